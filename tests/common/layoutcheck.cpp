#include "common/layoutcheck.h"

#include "reports/reportrender.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace LayoutCheck {

using Reports::RecordingDevice;
using Reports::PrintedLine;
using Reports::ReportItem;
using Entry = RecordingDevice::Entry;

namespace {

// The ink of a drawn text: what its letters cover, not the line's full ascent and descent.
QRectF ink(const Entry &e)
{
    return QFontMetricsF(e.font).tightBoundingRect(e.text).translated(e.baseline);
}

bool meet(const QRectF &a, const QRectF &b)
{
    const QRectF both = a.intersected(b);
    return both.width() > 0.5 && both.height() > 0.5;
}

QString where(const Entry &e)
{
    return QStringLiteral("page %1 \"%2\" at (%3, %4)")
        .arg(e.page)
        .arg(e.text)
        .arg(qRound(e.rect.left()))
        .arg(qRound(e.rect.top()));
}

// A rule as the band of paper its pen covers (the pen is 10 twips unless the layout says otherwise).
QList<QRectF> ruleBands(const Entry &e)
{
    const qreal half = 5;
    auto band = [half](QPointF a, QPointF b) {
        return QRectF(QPointF(qMin(a.x(), b.x()) - half, qMin(a.y(), b.y()) - half),
                      QPointF(qMax(a.x(), b.x()) + half, qMax(a.y(), b.y()) + half));
    };
    if (e.kind == Entry::Kind::Line)
        return {band(e.rect.topLeft(), e.rect.bottomRight())};
    const QRectF r = e.rect;
    return {band(r.topLeft(), r.topRight()), band(r.bottomLeft(), r.bottomRight()),
            band(r.topLeft(), r.bottomLeft()), band(r.topRight(), r.bottomRight())};
}

} // namespace

QStringList faults(const Reports::ReportDocument &doc)
{
    QStringList out;
    RecordingDevice dev(doc.paperTwips);
    renderRecording(doc, dev);

    QList<Entry> texts, rules;
    for (const Entry &e : dev.entries) {
        if (e.kind == Entry::Kind::Text && e.color == Qt::black && !e.text.trimmed().isEmpty())
            texts << e;
        else if (e.kind == Entry::Kind::Line || e.kind == Entry::Kind::Rect)
            rules << e;
    }
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF a = ink(texts.at(i));
        for (int j = i + 1; j < texts.size(); ++j)
            if (texts.at(j).page == texts.at(i).page && meet(a, ink(texts.at(j))))
                out << where(texts.at(i)) + " overlaps " + where(texts.at(j));
        for (const Entry &r : rules)
            if (r.page == texts.at(i).page)
                for (const QRectF &band : ruleBands(r))
                    if (meet(a, band)) {
                        out << QStringLiteral("a rule at (%1, %2)-(%3, %4) runs through %5")
                                   .arg(qRound(r.rect.left()))
                                   .arg(qRound(r.rect.top()))
                                   .arg(qRound(r.rect.right()))
                                   .arg(qRound(r.rect.bottom()))
                                   .arg(where(texts.at(i)));
                        break;
                    }
    }

    // Boxes come from the document: every drawn line must lie across its box, nothing may be cut off, and a
    // text wraps between words only.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int p = 0; p < doc.pages.size(); ++p) {
        for (const ReportItem &item : doc.pages.at(p).items) {
            if (item.kind != ReportItem::Kind::Text)
                continue;
            const QFontMetricsF m(item.font);
            QString shown;
            for (const PrintedLine &line : item.lines) {
                shown += line.text;
                const qreal left = line.baseline.x(), right = left + m.horizontalAdvance(line.text);
                if (left < item.rect.left() - 0.5 || right > item.rect.right() + 0.5)
                    out << QStringLiteral("page %1 \"%2\" is %3 twips wide, its box (%4, %5) %6")
                               .arg(p + 1)
                               .arg(line.text)
                               .arg(qRound(right - left))
                               .arg(qRound(item.rect.left()))
                               .arg(qRound(item.rect.top()))
                               .arg(qRound(item.rect.width()));
            }
            QStringList lines;
            for (const PrintedLine &line : item.lines)
                lines << line.text;
            if (QString(shown).remove(blanks) == QString(item.text).remove(blanks) &&
                lines.join(' ').simplified() != item.text.simplified())
                out << QStringLiteral("page %1 \"%2\" is broken inside a word: \"%3\"")
                           .arg(p + 1)
                           .arg(item.text, lines.join("|"));
            else if (QString(shown).remove(blanks) != QString(item.text).remove(blanks))
                out << QStringLiteral("page %1 \"%2\" is cut off by its box (%3, %4, %5 × %6)")
                           .arg(p + 1)
                           .arg(item.text)
                           .arg(qRound(item.rect.left()))
                           .arg(qRound(item.rect.top()))
                           .arg(qRound(item.rect.width()))
                           .arg(qRound(item.rect.height()));
        }
    }
    return out;
}

QStringList crowded(const Reports::ReportDocument &doc, qreal top, qreal apart)
{
    RecordingDevice dev(doc.paperTwips);
    renderRecording(doc, dev);
    QList<Entry> texts;
    for (const Entry &e : dev.entries)
        if (e.kind == Entry::Kind::Text && e.color == Qt::black && !e.text.trimmed().isEmpty() &&
            e.baseline.y() > top)
            texts << e;
    auto span = [](const Entry &e) {
        return QStringLiteral("page %1 \"%2\" from %3 to %4")
            .arg(e.page)
            .arg(e.text)
            .arg(qRound(e.rect.left()))
            .arg(qRound(e.rect.right()));
    };
    QStringList out;
    for (int i = 0; i < texts.size(); ++i) {
        const Entry &a = texts.at(i);
        const QRectF inkA = ink(a);
        for (int j = i + 1; j < texts.size(); ++j) {
            const Entry &b = texts.at(j);
            const QRectF inkB = ink(b);
            if (b.page != a.page || inkB.top() >= inkA.bottom() || inkA.top() >= inkB.bottom())
                continue;
            const qreal gap = qMax(b.rect.left() - a.rect.right(), a.rect.left() - b.rect.right());
            if (gap < apart)
                out << QStringLiteral("%1 and %2 are %3 twips apart").arg(span(a), span(b)).arg(qRound(gap));
        }
    }
    return out;
}

} // namespace LayoutCheck
