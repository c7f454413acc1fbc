#include "shell/griddelegate.h"

#include <QApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// Where the kerning tables keep a pair of characters.
int pairOf(QChar first, QChar second)
{
    return (int(first.unicode()) << 8) | second.unicode();
}

// The pen positions of a line of text as the font's shaping sets its glyphs, one for each character; none
// where some characters became one glyph.
std::optional<QList<qreal>> shapedPositions(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<qreal> xs;
    xs.reserve(text.size());
    for (const QGlyphRun &run : layout.glyphRuns())
        for (const QPointF &p : run.positions())
            xs << p.x();
    if (xs.size() != text.size())
        return std::nullopt;
    std::sort(xs.begin(), xs.end());
    return xs;
}

// A line in which every ordered pair of `n` symbols stands side by side once: a de Bruijn sequence of
// order two, built by joining the Lyndon words of length one and two in order, and closed by its first
// symbol (n * n + 1 symbols).
QList<int> everyPair(int n)
{
    QList<int> line;
    line.reserve(n * n + 1);
    for (int first = 0; first < n; ++first) {
        line << first;
        for (int second = first + 1; second < n; ++second)
            line << first << second;
    }
    if (!line.isEmpty())
        line << line.first();
    return line;
}

// Kerning of every pair of the printable ASCII characters the font has, from one shaped line that holds each
// pair once. A font that joins some pairs into one glyph (a ligature) is learned a character at a time, and
// the pairs it joins are marked: a text holding one goes to the style.
bool learnKerning(GridDelegate::Glyphs &g)
{
    QList<char16_t> chars;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        if (g.glyph[c])
            chars << c;
    auto learn = [&g](const QString &line, const QList<qreal> &xs) {
        for (qsizetype i = 0; i + 1 < line.size(); ++i) {
            const int pair = pairOf(line.at(i), line.at(i + 1));
            g.kerning[pair] = float(xs.at(i + 1) - xs.at(i) - g.advance[line.at(i).unicode()]);
            g.kerned[pair] = true;
        }
    };
    QString line;
    for (int i : everyPair(int(chars.size())))
        line += QChar(chars.at(i));
    if (const auto xs = shapedPositions(line, g.font)) {
        learn(line, *xs);
    } else {
        for (char16_t x : chars) {
            // "x c1 x c2 ... x": every pair that starts with x.
            QString row;
            for (char16_t c : chars)
                row.append(QChar(x)).append(QChar(c));
            row.append(QChar(x));
            if (const auto xs = shapedPositions(row, g.font)) {
                learn(row, *xs);
                continue;
            }
            for (char16_t c : chars) {
                const QString pair = QString(QChar(x)).append(QChar(c));
                if (const auto xs = shapedPositions(pair, g.font))
                    learn(pair, *xs);
            }
        }
    }
    if (g.ellipsis) {
        QString before;
        for (char16_t c : chars)
            before.append(QChar(c)).append(QChar(0x2026));
        const auto at = shapedPositions(before, g.font);
        if (!at)
            return false;
        for (qsizetype i = 0; i < chars.size(); ++i)
            g.ellipsisKerning[chars.at(i)] =
                float(at->at(2 * i + 1) - at->at(2 * i) - g.advance[chars.at(i)]);
    }
    return true;
}

} // namespace

// The tables of the fonts grids have painted with, made once for the whole program: learning a font's
// kerning shapes a line of nine thousand characters. Grids are painted on the GUI thread alone.
const GridDelegate::Glyphs &GridDelegate::glyphsOf(const QFont &font)
{
    static QList<std::shared_ptr<Glyphs>> fonts;
    for (const auto &g : std::as_const(fonts))
        if (g->font == font)
            return *g;
    auto g = std::make_shared<Glyphs>();
    g->font = font;
    g->raw = QRawFont::fromFont(font, QFontDatabase::Latin);
    if (g->raw.isValid()) {
        QString all;
        for (int c = 0x20; c < 0x100; ++c)
            all += QChar(c);
        const QList<quint32> indexes = g->raw.glyphIndexesForString(all);
        if (indexes.size() == all.size()) {
            const QList<QPointF> advances = g->raw.advancesForGlyphIndexes(indexes);
            for (int i = 0; i < int(indexes.size()); ++i) {
                g->glyph[0x20 + i] = indexes.at(i);
                g->advance[0x20 + i] = advances.value(i).x();
            }
        }
        const QList<quint32> ellipsis = g->raw.glyphIndexesForString(QString(QChar(0x2026)));
        if (ellipsis.size() == 1 && ellipsis.at(0)) {
            g->ellipsis = ellipsis.at(0);
            g->ellipsisAdvance = g->raw.advancesForGlyphIndexes(ellipsis).value(0).x();
        }
        g->ascent = g->raw.ascent();
        g->height = int(std::ceil(g->raw.ascent() + g->raw.descent()));
        if (!learnKerning(*g))
            g->raw = QRawFont();
    }
    fonts.append(g);
    return *g;
}

// The text where the style would lay it out: inside the focus margins, aligned in its cell, on the baseline
// of one line centred (or set to the top or bottom) in the cell's height. False leaves the text to the style.
bool GridDelegate::layOut(const QStyleOptionViewItem &option, int margin, QGlyphRun *run, QPointF *at)
{
    const QString &text = option.text;
    const Glyphs &g = glyphsOf(option.font);
    if (!g.raw.isValid())
        return false;
    QList<quint32> glyphs(text.size());
    QList<QPointF> positions(text.size());
    // Each character's advance, kerned against the next.
    QVarLengthArray<qreal, 64> advances(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0x100 || !g.glyph[c])
            return false;
        advances[i] = g.advance[c];
        if (i > 0) {
            const int pair = pairOf(text.at(i - 1), text.at(i));
            if (!g.kerned[pair])
                return false;
            advances[i - 1] += g.kerning[pair];
        }
    }
    qreal x = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        glyphs[i] = g.glyph[text.at(i).unicode()];
        positions[i] = QPointF(x, 0);
        x += advances[i];
    }
    // Spaces at the end take no room in the style's layout.
    qreal width = x;
    for (qsizetype i = text.size() - 1; i >= 0 && text.at(i) == u' '; --i)
        width -= advances[i];

    const QRect box = option.rect.adjusted(margin, 0, -margin, 0);
    // A text that wraps is the style's; one that fits on its line lies as it would without wrapping.
    if (width > box.width() && (option.features & QStyleOptionViewItem::WrapText))
        return false;
    if (width > box.width()) {
        // As much of the text as leaves room for the ellipsis, character by character.
        if (option.textElideMode != Qt::ElideRight || !g.ellipsis)
            return false;
        const qreal room = box.width() - g.ellipsisAdvance;
        qsizetype kept = 0;
        width = 0;
        while (kept < text.size() && width + advances[kept] < room)
            width += advances[kept++];
        // The text cut short is kerned again: its last character now stands before the ellipsis.
        if (kept > 0)
            width += g.ellipsisKerning[text.at(kept - 1).unicode()] -
                     g.kerning[pairOf(text.at(kept - 1), text.at(kept))];
        glyphs.resize(kept + 1);
        positions.resize(kept + 1);
        glyphs[kept] = g.ellipsis;
        positions[kept] = QPointF(width, 0);
        width += g.ellipsisAdvance;
    }

    const Qt::Alignment align = QStyle::visualAlignment(option.direction, option.displayAlignment);
    qreal left = box.x();
    if (align & Qt::AlignRight)
        left += box.width() - width;
    else if (align & Qt::AlignHCenter)
        left += (box.width() - width) / 2;
    const QRect line =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment & Qt::AlignVertical_Mask,
                            QSize(box.width(), g.height), box);
    run->setRawFont(g.raw);
    run->setGlyphIndexes(glyphs);
    run->setPositions(positions);
    *at = QPointF(left, line.top() + g.ascent);
    return true;
}

namespace {
qint64 g_cellsFromTables = 0;
}

qint64 GridDelegate::cellsFromTables()
{
    return g_cellsFromTables;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = option.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    QGlyphRun run;
    QPointF at;
    // The cell with the focus frame, which the style draws over its text, is left to the style too, and so is
    // any painting on a device other than a screen's (a printer, a scaled screen): the tables hold the font
    // as the screen lays it out.
    const QPaintDevice *device = painter->device();
    const bool screenLike = device && device->devicePixelRatioF() == 1.0 && widget &&
                            device->logicalDpiY() == widget->logicalDpiY();
    const bool plain = screenLike && opt.icon.isNull() &&
                       !(opt.features & QStyleOptionViewItem::HasCheckIndicator) &&
                       !(opt.state & (QStyle::State_HasFocus | QStyle::State_Selected));
    // A plain cell's back is the style's panel: its brush from the cell's top left, or nothing (the row's
    // back is the view's).
    const auto paintBack = [&] {
        if (opt.backgroundBrush.style() == Qt::NoBrush)
            return;
        const QPointF origin = painter->brushOrigin();
        painter->setBrushOrigin(opt.rect.topLeft());
        painter->fillRect(opt.rect, opt.backgroundBrush);
        painter->setBrushOrigin(origin);
    };
    if (plain && opt.text.isEmpty()) {
        paintBack();
        return;
    }
    if (!screenLike || opt.text.isEmpty() || !opt.icon.isNull() ||
        (opt.features & QStyleOptionViewItem::HasCheckIndicator) || (opt.state & QStyle::State_HasFocus) ||
        !layOut(opt, style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1, &run, &at)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The style paints a selected cell's back; then the glyphs go on top in the colour the style would have
    // chosen.
    if (plain) {
        paintBack();
    } else {
        QStyleOptionViewItem blank = opt;
        blank.text.clear();
        blank.features &= ~QStyleOptionViewItem::HasDisplay;
        style->drawControl(QStyle::CE_ItemViewItem, &blank, painter, widget);
    }
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    painter->setClipRect(opt.rect, Qt::IntersectClip);
    painter->drawGlyphRun(at, run);
    painter->restore();
    ++g_cellsFromTables;
}
