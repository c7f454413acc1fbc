#include "funds/canceltexts.h"

#include "core/clock.h"

namespace CancelTexts {

QString dateText(const QDate &d)
{
    return d.isValid() ? Clock::formatDate(d) : QString();
}

QString amountText(const std::optional<Money> &m)
{
    return m ? m->toString() : QString();
}

QString joined(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QStringList listed(const CancelWindow &w, const QList<QPair<QString, QString>> &pairs)
{
    QStringList out;
    for (const auto &p : pairs)
        out << p.first + (p.second == QLatin1String("txt_DocNO") ? w.typedNumber() : w.shown(p.second));
    return out;
}

} // namespace CancelTexts
