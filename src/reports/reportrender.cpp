#include "reports/reportrender.h"

#include "core/userfile.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QTextItem>

namespace Reports {

static void paintItem(QPainter &p, const ReportItem &item)
{
    switch (item.kind) {
    case ReportItem::Kind::Text:
        p.setFont(item.font);
        p.setPen(item.color);
        for (const PrintedLine &line : item.lines)
            p.drawText(line.baseline, line.text);
        break;
    case ReportItem::Kind::Line:
        p.setPen(QPen(item.color, item.penWidth, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(item.rect.topLeft(), item.rect.bottomRight());
        break;
    case ReportItem::Kind::Rect:
        p.setPen(QPen(item.color, item.penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        p.drawRect(item.rect);
        p.setBrush(Qt::NoBrush);
        break;
    case ReportItem::Kind::Image:
        p.drawImage(item.rect, item.image);
        break;
    }
}

bool paintDocument(const ReportDocument &doc, QPainter &painter, const std::function<bool()> &newPage)
{
    QPaintDevice *device = painter.device();
    const qreal sx = device->logicalDpiX() / 1440.0;
    const qreal sy = device->logicalDpiY() / 1440.0;
    for (int i = 0; i < doc.pages.size(); ++i) {
        if (i > 0 && !newPage())
            return false;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(sx, sy);
        for (const ReportItem &item : doc.pages.at(i).items)
            paintItem(painter, item);
        painter.restore();
    }
    return true;
}

void setUpPrinter(QPrinter *printer, const ReportDocument &doc)
{
    printer->setFullPage(true);
    printer->setPageLayout(QPageLayout(QPageSize(doc.paper), doc.orientation, QMarginsF(0, 0, 0, 0)));
    printer->setDocName(doc.name);
}

bool printDocument(const ReportDocument &doc, QPrinter *printer)
{
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const bool ok = paintDocument(doc, painter, [printer] { return printer->newPage(); });
    painter.end();
    return ok;
}

bool renderPdf(const ReportDocument &doc, const QString &path, QString *error)
{
    // Qt's PDF engine reports no failed write, and its own file would be written at the name itself: it
    // writes into a part of ours instead, whose every write is checked, renamed over the name once whole.
    UserFile file(path);
    bool ok = file.create();
    if (ok) {
        QPdfWriter writer(&file);
        writer.setPageLayout(QPageLayout(QPageSize(doc.paper), doc.orientation, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(doc.name);
        writer.setCreator(QStringLiteral("VORANTIK"));
        QPainter painter;
        ok = painter.begin(&writer) && paintDocument(doc, painter, [&writer] { return writer.newPage(); });
        if (painter.isActive())
            ok = painter.end() && ok;
    }
    if (ok && file.commit())
        return true;
    if (file.errorText().isEmpty())
        file.fail();
    if (error)
        *error = file.errorText();
    return false;
}

/// The engine behind RecordingDevice: it keeps what the painter asks for instead of drawing it.
class RecordingEngine : public QPaintEngine
{
public:
    explicit RecordingEngine(RecordingDevice *device) : QPaintEngine(AllFeatures), m_device(device) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
        if (state.state() & DirtyFont)
            m_font = state.font();
        if (state.state() & DirtyPen)
            m_pen = state.pen();
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        RecordingDevice::Entry e;
        e.kind = RecordingDevice::Entry::Kind::Text;
        e.text = item.text();
        e.baseline = m_transform.map(p);
        const QPointF topLeft = m_transform.map(QPointF(p.x(), p.y() - item.ascent()));
        const QPointF bottomRight = m_transform.map(QPointF(p.x() + item.width(), p.y() + item.descent()));
        e.rect = QRectF(topLeft, bottomRight);
        e.font = item.font();
        e.color = m_pen.color();
        add(e);
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            RecordingDevice::Entry e;
            e.kind = RecordingDevice::Entry::Kind::Line;
            e.rect = QRectF(m_transform.map(lines[i].p1()), m_transform.map(lines[i].p2()));
            add(e);
        }
    }

    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            RecordingDevice::Entry e;
            e.kind = RecordingDevice::Entry::Kind::Rect;
            e.rect = m_transform.mapRect(rects[i]);
            add(e);
        }
    }

    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { addImage(r); }
    void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        addImage(r);
    }

    void drawPath(const QPainterPath &path) override
    {
        RecordingDevice::Entry e;
        e.kind = RecordingDevice::Entry::Kind::Path;
        e.rect = m_transform.map(path).boundingRect();
        add(e);
    }

    void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << points[i];
        RecordingDevice::Entry e;
        e.kind = RecordingDevice::Entry::Kind::Path;
        e.rect = m_transform.map(polygon).boundingRect();
        add(e);
    }

private:
    RecordingDevice *m_device;
    QTransform m_transform;
    QFont m_font;
    QPen m_pen;

    void add(RecordingDevice::Entry e)
    {
        e.page = m_device->m_page;
        m_device->entries.append(e);
    }

    void addImage(const QRectF &r)
    {
        RecordingDevice::Entry e;
        e.kind = RecordingDevice::Entry::Kind::Image;
        e.rect = m_transform.mapRect(r);
        add(e);
    }
};

RecordingDevice::RecordingDevice(QSize paperTwips)
    : m_paper(paperTwips), m_engine(std::make_unique<RecordingEngine>(this))
{
}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return m_engine.get();
}

bool RecordingDevice::newPage()
{
    ++m_page;
    return true;
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_paper.width();
    case PdmHeight:
        return m_paper.height();
    case PdmWidthMM:
        return qRound(m_paper.width() * 25.4 / 1440);
    case PdmHeightMM:
        return qRound(m_paper.height() * 25.4 / 1440);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 1440;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return 0;
    }
}

QStringList RecordingDevice::texts(int page) const
{
    QStringList out;
    for (const Entry &e : entries)
        if (e.kind == Entry::Kind::Text && (page == 0 || e.page == page))
            out << e.text;
    return out;
}

QList<RecordingDevice::Entry> RecordingDevice::find(const QString &text) const
{
    QList<Entry> out;
    for (const Entry &e : entries)
        if (e.kind == Entry::Kind::Text && e.text == text)
            out << e;
    return out;
}

void renderRecording(const ReportDocument &doc, RecordingDevice &device)
{
    QPainter painter(&device);
    paintDocument(doc, painter, [&device] { return device.newPage(); });
}

} // namespace Reports
