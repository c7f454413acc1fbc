#pragma once

#include "reports/report_data.h"

#include <QString>
#include <QStringList>

/// The printed voucher of a money document: one journal row of the document (its bank-side row where it has
/// two) as the single level of the data command, with the document code's printed title (DOC_HEADER), every
/// column of the row (the amount in words among them, as the document stored it) and the mark printed across
/// its face from its status. Masters that are only shown are joined outer, so a row whose master is missing
/// still prints.
namespace Voucher {

/// MESSAGE: "CANCELLED VOUCHER" for "CNCL", "PENDING VOUCHER" for the pending statuses ("NC" unless told),
/// "" for "APPRV", nothing otherwise.
QString markColumn(const QString &statusColumn,
                   const QString &cancelledText = QStringLiteral("CANCELLED VOUCHER"),
                   const QStringList &pending = {QStringLiteral("NC")});

/// The data command `envName` with one level `levelName`: the journal row a of `docCode` whose DOC_NO is
/// :Param1, with d.DOC_HEADER, a.*, the extra columns (from the joined masters) and the mark (naming the
/// document when cancelled). `joins` are LEFT JOINs on a.
ReportCommand command(const QString &envName, const QString &levelName, const QString &docCode,
                      const QString &extraColumns, const QString &joins,
                      const QString &cancelledText = QStringLiteral("CANCELLED VOUCHER"),
                      const QStringList &pending = {QStringLiteral("NC")});

} // namespace Voucher
