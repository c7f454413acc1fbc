#include "reports/voucher_data.h"

namespace Voucher {

static QString literal(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

QString markColumn(const QString &statusColumn, const QString &cancelledText, const QStringList &pending)
{
    QStringList statuses;
    for (const QString &p : pending)
        statuses << literal(p);
    QString sql = QStringLiteral("CASE WHEN %1 = 'APPRV' THEN '' WHEN %1 = 'CNCL' THEN %2")
                      .arg(statusColumn, literal(cancelledText));
    if (!statuses.isEmpty())
        sql += QStringLiteral(" WHEN %1 IN (%2) THEN 'PENDING VOUCHER'")
                   .arg(statusColumn, statuses.join(QStringLiteral(", ")));
    return sql + QStringLiteral(" END AS MESSAGE");
}

ReportCommand command(const QString &envName, const QString &levelName, const QString &docCode,
                      const QString &extraColumns, const QString &joins, const QString &cancelledText,
                      const QStringList &pending)
{
    // The code travels as a literal of the program's own, never as typed text; the number is bound.
    const QString code = QString(docCode).replace(QLatin1Char('\''), QStringLiteral("''"));
    QString columns = QStringLiteral("d.DOC_HEADER, a.*");
    if (!extraColumns.trimmed().isEmpty())
        columns += QStringLiteral(", ") + extraColumns;
    const QString sql =
        QStringLiteral("SELECT %1, %2 FROM M_TBL_TRANSACTION a LEFT JOIN MST_DOCUMENTCODES d ON d.DOC_CODE = "
                       "a.DOC_CODE %3 WHERE a.DOC_CODE = '%4' AND a.DOC_NO = :Param1")
            .arg(columns, markColumn(QStringLiteral("a.DOC_STATUS"), cancelledText, pending), joins, code);
    return ReportCommand{envName, {{levelName, sql, {}}}};
}

} // namespace Voucher
