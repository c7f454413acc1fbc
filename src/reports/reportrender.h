#pragma once

#include "reports/reportdocument.h"

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace Reports {

/// Draws the pages with a painter whose device has its origin at the paper's top-left corner; newPage is
/// called between two pages and stops the drawing when it fails.
bool paintDocument(const ReportDocument &doc, QPainter &painter, const std::function<bool()> &newPage);

/// Gives the printer the document's paper and orientation, with the origin at the paper's corner.
void setUpPrinter(QPrinter *printer, const ReportDocument &doc);
/// Prints every page on a printer set up with setUpPrinter (the preview's printer too).
bool printDocument(const ReportDocument &doc, QPrinter *printer);
/// Writes the document as a PDF file, replacing a file of that name only once written whole (UserFile);
/// false with the office's words for what was not written and why otherwise.
bool renderPdf(const ReportDocument &doc, const QString &path, QString *error = nullptr);

class RecordingEngine;

/// A paint device that remembers every text, rule, box and picture drawn on it, with its page and its place
/// in twips from the paper's corner, so that a test reads what a printer would have printed.
class RecordingDevice : public QPaintDevice
{
public:
    /// One thing drawn.
    struct Entry
    {
        enum class Kind
        {
            Text,
            Line,
            Rect,
            Image,
            Path
        };
        Kind kind = Kind::Text;
        int page = 1; // from 1
        QString text;
        QRectF rect;      // text: from its top (baseline less ascent) to its bottom, as wide as drawn
        QPointF baseline; // text: the baseline's left end
        QFont font;
        QColor color; // text: the pen it was drawn with
    };

    explicit RecordingDevice(QSize paperTwips);
    ~RecordingDevice() override;

    QPaintEngine *paintEngine() const override;
    /// Moves on to the next sheet.
    bool newPage();
    int pageCount() const { return m_page; }

    QList<Entry> entries;
    QStringList texts(int page = 0) const; // every page for 0
    QList<Entry> find(const QString &text) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_paper;
    int m_page = 1;
    std::unique_ptr<RecordingEngine> m_engine;
    friend class RecordingEngine;
};

/// Draws the document on a recording device.
void renderRecording(const ReportDocument &doc, RecordingDevice &device);

} // namespace Reports
