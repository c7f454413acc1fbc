#pragma once

#include "reports/reportlayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace Reports {

/// One line of a text box as it is drawn: its baseline's left end and its characters.
struct PrintedLine
{
    QPointF baseline;
    QString text;
};

/// One thing drawn on a page, in twips from the paper's top-left corner.
struct ReportItem
{
    enum class Kind
    {
        Text,
        Line,
        Rect,
        Image
    };
    Kind kind = Kind::Text;
    QRectF rect;              // line: from topLeft() to bottomRight()
    QString text;             // text: everything the box holds
    QList<PrintedLine> lines; // text: the lines drawn (those that fit, unless the box grows)
    QFont font;
    Align align = Align::Left;
    QColor color = Qt::black;
    QColor fill;
    qreal penWidth = 10;
    QImage image;
};

/// What one sheet shows, in drawing order.
struct ReportPage
{
    QList<ReportItem> items;
};

/// A report laid out into pages, ready for the preview, the printer, a PDF file or a test.
struct ReportDocument
{
    QString layoutName;
    QString caption;
    QString
        name; // this copy's name, fit for a file name ("INV-2026-27-1"): preview caption, PDF title and file
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSize paperTwips;
    QList<ReportPage> pages;

    int pageCount() const { return int(pages.size()); }
    /// The texts of one page (every page for -1), in drawing order.
    QStringList texts(int page = -1) const;
    /// The text items that hold exactly this text, with their page numbers counted from 1.
    QList<QPair<int, ReportItem>> find(const QString &text) const;
};

} // namespace Reports
