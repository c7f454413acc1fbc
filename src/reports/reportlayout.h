#pragma once

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace Reports {

/// A face, size and style as the layouts name them (sizes in points, weight 400 regular, 600 semibold, 700
/// bold).
struct FontSpec
{
    QString family = QStringLiteral("Arial");
    double size = 8.25;
    int weight = 400;
    bool italic = false;
    bool underline = false;
};

/// Where a piece of printed text comes from.
enum class Source
{
    Literal,    // the text itself
    Column,     // a column of the current row or of a row above it
    Letterhead, // letterhead.NAME
    Param,      // param.NAME: a parameter of the print
    Sum,        // sum(COLUMN): exact sum of a child column over the rows under the current row
    Page,       // %p, @page
    Pages,      // %P, @pages
    Date,       // %d, @date: dd/MM/yyyy
    Time,       // %t, @time: HH:mm
    LongDate,   // %D: 05 March 2026
    LongTime,   // %T: 14:05:09
    Title       // %i, @title: the title the printing window gives
};

/// One run of a text element: a literal or a value with its format.
struct TextPiece
{
    Source source = Source::Literal;
    QString text; // the literal, or the column / letterhead / parameter name
    QString format;
};

enum class ElementKind
{
    Label,
    Field,
    Line,
    Box,
    Image
};
enum class Align
{
    Left,
    Center,
    Right
};

/// One printed thing of a band, at (left, top, width × height) twips from the band's top-left corner.
struct ReportElement
{
    ElementKind kind = ElementKind::Label;
    QString name;
    QRect at;
    QList<TextPiece> pieces; // label and field
    QString format;
    QString source; // image: letterhead.LOGO / letterhead.BACKGROUND / a file or resource path
    FontSpec font;
    Align align = Align::Left;
    bool border = false;
    bool grow = false;
    double shrink = 0; // points: a text too wide for its line is set smaller down to this size, then wraps
    bool visible = true;
    bool stretch = false; // image: fill the box instead of keeping the picture's proportions
    QColor color = Qt::black;
    QColor fill;        // box: invalid for none
    int lineWidth = 10; // twips

    bool isText() const { return kind == ElementKind::Label || kind == ElementKind::Field; }
};

/// A horizontal strip of the page, printed as a whole: never split across two pages.
struct ReportBand
{
    QString name;
    int height = 0;
    bool visible = true;
    QList<ReportElement> elements;

    bool prints() const { return visible && height > 0; }
};

/// The bands of one level of the data: header and detail before the level's child rows, footer after them.
struct ReportLevel
{
    QString command;
    ReportBand header;
    ReportBand detail;
    ReportBand footer;
};

/// A banded layout (`REPT_` name), read from its JSON file.
struct ReportLayout
{
    QString name;
    QString caption;
    QList<TextPiece>
        documentName; // names one printed copy (its preview, PDF title and file) from its first row
    QStringList requiredLetterhead; // letterhead values without which the document may not print (FIRM_NAME…)
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int width = 0;
    QMargins margins;
    FontSpec font;
    ReportBand reportHeader;
    ReportBand pageHeader;
    QList<ReportLevel> levels;
    ReportBand pageFooter;
    ReportBand reportFooter;

    /// The paper in twips, turned for landscape.
    QSize paperTwips() const;
    /// Every band with a label for messages ("pageHeader", "levels[1].detail").
    QList<QPair<QString, const ReportBand *>> bands() const;
};

/// Parses and checks a layout; on failure returns nullopt with the cause (the file's name is the caller's).
std::optional<ReportLayout> parseLayout(const QByteArray &json, QString *error);
/// Reads a layout by its name (":/reports/layouts/NAME.json") or by a path (":/…" or "/…").
std::optional<ReportLayout> loadLayout(const QString &nameOrPath, QString *error);
/// The layouts the program carries.
QStringList layoutNames();
/// What is wrong with a parsed layout (elements outside their band, text without source, a band wider
/// than the paper); empty when nothing is.
QStringList checkLayout(const ReportLayout &layout);
/// An element as a message names it: "element NAME", or "element N" (counted from 1) when it has no name.
QString elementLabel(const ReportElement &e, int index);

} // namespace Reports
