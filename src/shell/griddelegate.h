#pragma once

#include <QGlyphRun>
#include <QRawFont>
#include <QStyledItemDelegate>

#include <vector>

/// Paints a grid's cells as the item views of the style do, with one difference in how: a cell's text of
/// Latin-1 characters (cut short with an ellipsis where its cell is too narrow, as the style would) goes to
/// the screen as glyphs, advances and kerning looked up in tables made once for each font, not through a
/// text layout and shaping of its own. A page step through a list filling a 1920x1080 screen then paints
/// within one 60 Hz frame, where the style's own painting takes about one and a half, and at the office's
/// 1366x768 more than one too (bench_painting measures both, BENCH_WINDOW the smaller); any other text (one
/// that wraps, holds characters beyond Latin-1 or a pair the font joins into one glyph) is painted by the
/// style itself.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

    /// Cells the program has painted from the tables rather than through the style, since it started.
    static qint64 cellsFromTables();

    /// The glyphs and advances of one font's Latin-1 characters, and its kerning.
    struct Glyphs
    {
        QFont font;
        QRawFont raw;
        quint32 glyph[256] = {};
        qreal advance[256] = {};
        /// What the font's kerning adds to the advance of a character followed by another (first * 256 +
        /// second), for the pairs of printable ASCII characters (a text with any other pair goes to the
        /// style).
        std::vector<float> kerning = std::vector<float>(65536, 0.0f);
        std::vector<bool> kerned = std::vector<bool>(65536, false);
        float ellipsisKerning[256] = {};
        quint32 ellipsis = 0;
        qreal ellipsisAdvance = 0;
        qreal ascent = 0;
        int height = 0;
    };

private:
    static const Glyphs &glyphsOf(const QFont &font);
    static bool layOut(const QStyleOptionViewItem &option, int margin, QGlyphRun *run, QPointF *at);
};
