#include "reports/voucher_data.h"

namespace Voucher {

QString markColumn(const QString &statusColumn, const QString &cancelledText)
{
    return QStringLiteral("CASE WHEN %1 = 'APPRV' THEN '' WHEN %1 = 'CNCL' THEN '%2' WHEN %1 = 'NC' THEN "
                          "'PENDING VOUCHER' END AS MESSAGE")
        .arg(statusColumn, QString(cancelledText).replace(QLatin1Char('\''), QStringLiteral("''")));
}

ReportCommand command(const QString &envName, const QString &levelName, const QString &docCode,
                      const QString &extraColumns, const QString &joins, const QString &cancelledText)
{
    // The code travels as a literal of the program's own, never as typed text; the number is bound.
    const QString code = QString(docCode).replace(QLatin1Char('\''), QStringLiteral("''"));
    QString columns = QStringLiteral("d.DOC_HEADER, a.*");
    if (!extraColumns.trimmed().isEmpty())
        columns += QStringLiteral(", ") + extraColumns;
    const QString sql =
        QStringLiteral("SELECT %1, %2 FROM M_TBL_TRANSACTION a LEFT JOIN MST_DOCUMENTCODES d ON d.DOC_CODE = "
                       "a.DOC_CODE %3 WHERE a.DOC_CODE = '%4' AND a.DOC_NO = :Param1")
            .arg(columns, markColumn(QStringLiteral("a.DOC_STATUS"), cancelledText), joins, code);
    return ReportCommand{envName, {{levelName, sql, {}}}};
}

} // namespace Voucher
