// The painting of a list's grid as a user scrolls it: a grid of 100,000 rows styled as a list, its columns
// filling a 1920x1080 window, painted by the program's item delegate, by the style's own
// (QStyledItemDelegate) and by the style with its texts kept as QStaticText, in turn frame by frame. Each
// frame: (a) the whole viewport painted again, (b) one wheel step (3 rows) and the paint it causes, (c) one
// page step and its paint; the wall and the GUI thread's CPU time of each, against one 60 Hz frame.
// BENCH_FRAMES frames a case and way (200 unless set), BENCH_ONLY one case, BENCH_WINDOW another size of
// window ("1366x768", the office's screens). No database.
//
// Instructions, which the load of a shared machine does not change, are counted under callgrind (the figures
// are read from its dumps, one a frame, written to the current folder and removed once read):
//   QT_QPA_PLATFORM=offscreen BENCH_FRAMES=10 valgrind --tool=callgrind build/bench/bench_painting
#include "benchkit.h"
#include "shell/gridview.h"

#include <QApplication>
#include <QDir>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWheelEvent>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else // built without valgrind's headers: never under callgrind
#define RUNNING_ON_VALGRIND 0
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

using namespace Bench;

namespace {

constexpr double FrameBudgetMs = 1000.0 / 60;
constexpr int Rows = 100000;

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

enum class Case
{
    Repaint,
    Wheel,
    Page
};

QString caseName(Case c)
{
    switch (c) {
    case Case::Repaint:
        return "full repaint";
    case Case::Wheel:
        return "wheel step (3 rows)";
    case Case::Page:
        return "page step";
    }
    return {};
}

// The rows the viewport painted since it was last asked (the height of what its paint events covered).
class PaintWatch : public QObject
{
public:
    int takeRows(int rowHeight)
    {
        const int rows = (m_height + rowHeight - 1) / rowHeight;
        m_height = 0;
        return rows;
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            m_height += static_cast<QPaintEvent *>(e)->region().boundingRect().height();
        return false;
    }

private:
    int m_height = 0;
};

// The style's painting with each cell's text laid out once and kept (QStaticText): the cell's back, selection
// and focus by the style, the text, cut short as the style would, drawn from the cache (emptied at 50,000
// texts). A right-aligned text lies up to a pixel off the style's (aligned by its rounded width): close
// enough to weigh what the cache saves.
class StaticTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (opt.text.isEmpty() || (opt.features & QStyleOptionViewItem::WrapText) || !opt.icon.isNull() ||
            (opt.features & QStyleOptionViewItem::HasCheckIndicator)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = option.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        // Without an icon or a check box the text has the whole cell (the style's own text rectangle lays the
        // text out to find its size).
        const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
        const QString key = opt.text + QChar(0x1F) + QString::number(box.width()) + opt.font.key();
        auto it = m_texts.find(key);
        if (it == m_texts.end()) {
            if (m_texts.size() > 50000)
                m_texts.clear();
            QStaticText text(QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, box.width()));
            text.setTextFormat(Qt::PlainText);
            text.prepare(painter->transform(), opt.font);
            it = m_texts.insert(key, text);
        }
        opt.text.clear();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(
            group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(opt.rect, Qt::IntersectClip);
        const QRect at = QStyle::alignedRect(opt.direction, opt.displayAlignment, it->size().toSize(), box);
        painter->drawStaticText(at.topLeft(), *it);
        painter->restore();
    }

private:
    mutable QHash<QString, QStaticText> m_texts;
};

struct Frame
{
    double wallMs = 0;
    double cpuMs = 0;        // the GUI thread's
    double processCpuMs = 0; // every thread's: Qt's raster engine hands large fills to a pool of threads
    int rows = 0;
    qint64 instructions = -1;
};

// One way of painting: its own window and grid over the same rows.
struct Variant
{
    QString name;
    std::unique_ptr<QWidget> window;
    GridView *grid = nullptr;
    PaintWatch watch;
    QMap<Case, QList<Frame>> frames;
};

QList<QVariantList> listRows()
{
    QRandomGenerator rng(7);
    QList<QVariantList> rows;
    rows.reserve(Rows);
    const QDate first(2016, 4, 1);
    for (int r = 0; r < Rows; ++r) {
        const qint64 amount = 80000 + rng.bounded(600000);
        rows << QVariantList{
            qint64(r + 1),
            first.addDays(r / 28),
            DataGen::surnames().at(r % 21) + " " + DataGen::firms().at(r % 10) + " " + QString::number(r),
            QString::number(9100000000LL + r),
            QString("KA%1AB%2").arg(r % 60).arg(r, 5, 10, QChar('0')),
            "RAMESH " + DataGen::surnames().at(r % 21),
            QVariant::fromValue(Money::fromPaise(amount)),
            QVariant::fromValue(Money::fromPaise(amount / 20)),
            QVariant::fromValue(Money::fromPaise(amount + amount / 20)),
            qint64(40 + rng.bounded(400)),
            qint64(1 + rng.bounded(5)),
            QString(r % 7 ? "APPRV" : "DNRI"),
            first.addDays(r / 28).toString("dd/MM/yyyy") + " - ADMINISTRATOR",
            r % 3 ? QString("AIRPORT DROP, WAITING %1 HRS, TOLL AND PARKING EXTRA").arg(r % 5) : QString()};
    }
    return rows;
}

// A list of fourteen columns as wide as the screen: numbers, dates, names (a few cut short), amounts.
QList<GridColumn> listColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {
        {.caption = "DOC NO",          .widthTwips = 1200, .align = Qt::AlignRight, .format = F::Integer, .field = {}},
        {.caption = "DOC DATE",        .widthTwips = 1200,                          .format = F::Date,    .field = {}},
        {.caption = "CUSTOMER NAME",   .widthTwips = 3500,                          .format = F::Text,    .field = {}},
        {.caption = "MOBILE NO",       .widthTwips = 1500,                          .format = F::Text,    .field = {}},
        {.caption = "VEH REGD NO",     .widthTwips = 1500,                          .format = F::Text,    .field = {}},
        {.caption = "DRIVER NAME",     .widthTwips = 2500,                          .format = F::Text,    .field = {}},
        {.caption = "TOUR AMOUNT",     .widthTwips = 1500, .align = Qt::AlignRight, .format = F::Amount,  .field = {}},
        {.caption = "GST",             .widthTwips = 1200, .align = Qt::AlignRight, .format = F::Amount,  .field = {}},
        {.caption = "GRAND TOTAL",     .widthTwips = 1500, .align = Qt::AlignRight, .format = F::Amount,  .field = {}},
        {.caption = "KMS",             .widthTwips = 900,  .align = Qt::AlignRight, .format = F::Integer, .field = {}},
        {.caption = "TOUR DAYS",       .widthTwips = 1000, .align = Qt::AlignRight, .format = F::Integer, .field = {}},
        {.caption = "STATUS",          .widthTwips = 900,                           .format = F::Text,    .field = {}},
        {.caption = "CREATED ON - BY", .widthTwips = 3000,                          .format = F::Text,    .field = {}},
        {.caption = "REMARKS",         .widthTwips = 7000,                          .format = F::Text,    .field = {}}};
    // clang-format on
}

// The window's size: 1920x1080 unless BENCH_WINDOW says another ("1366x768").
QSize windowSize()
{
    const QStringList asked = qEnvironmentVariable("BENCH_WINDOW").split(u'x');
    const QSize size = asked.size() == 2 ? QSize(asked.at(0).toInt(), asked.at(1).toInt()) : QSize();
    return size.isValid() && !size.isEmpty() ? size : QSize(1920, 1080);
}

void open(Variant &v, const QList<QVariantList> &rows)
{
    v.window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(v.window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    v.grid = new GridView(v.window.get());
    layout->addWidget(v.grid);
    v.grid->styleAsList();
    v.grid->setColumns(listColumns());
    v.grid->rows()->appendRows(rows);
    v.window->resize(windowSize());
    v.window->show();
    QApplication::processEvents();
    v.grid->viewport()->installEventFilter(&v.watch);
}

// The step a frame shows; then the paint it asked for, as the event loop would deliver it next.
void step(GridView *grid, Case c)
{
    switch (c) {
    case Case::Repaint:
        grid->viewport()->repaint();
        return;
    case Case::Wheel: {
        const QPointF at(grid->viewport()->width() / 2.0, grid->viewport()->height() / 2.0);
        QWheelEvent wheel(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid->viewport(), &wheel);
        break;
    }
    case Case::Page:
        grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    }
    QCoreApplication::sendPostedEvents();
}

// Where each case starts: a repaint in the middle of the list, the scrolling at its top.
void startCase(Variant &v, Case c)
{
    v.grid->verticalScrollBar()->setValue(c == Case::Repaint ? Rows / 2 : 0);
    QCoreApplication::sendPostedEvents();
    v.grid->viewport()->repaint();
    v.watch.takeRows(1);
}

Frame measure(Variant &v, Case c, int index, bool counted)
{
    const int rowHeight = std::max(1, v.grid->verticalHeader()->defaultSectionSize());
    const QString dumpName = QString("%1|%2|%3").arg(v.name, caseName(c)).arg(index);
    if (counted)
        CALLGRIND_ZERO_STATS;
    QElapsedTimer t;
    const double cpu = threadCpuMs(), processCpu = cpuMs();
    t.start();
    step(v.grid, c);
    Frame f;
    f.wallMs = t.nsecsElapsed() / 1e6;
    f.cpuMs = threadCpuMs() - cpu;
    f.processCpuMs = cpuMs() - processCpu;
    if (counted)
        CALLGRIND_DUMP_STATS_AT(dumpName.toUtf8().constData());
    f.rows = v.watch.takeRows(rowHeight);
    return f;
}

// Under callgrind: each frame's instructions from its dump (callgrind.out.<pid>.<n> in the current folder,
// its description the frame's name), the dumps removed once read.
void readInstructions(QList<Variant *> &variants)
{
    QDir here;
    const QString prefix = QString("callgrind.out.%1.").arg(QCoreApplication::applicationPid());
    int read = 0;
    for (const QString &file : here.entryList({prefix + "*"}, QDir::Files)) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QString name;
        qint64 total = -1;
        while (!f.atEnd()) {
            const QByteArray line = f.readLine().trimmed();
            if (line.startsWith("desc: Trigger: Client Request: "))
                name = QString::fromUtf8(line.mid(31));
            else if (line.startsWith("totals:") || line.startsWith("summary:"))
                total = line.split(' ').value(1).toLongLong();
        }
        f.close();
        const QStringList parts = name.split('|');
        if (parts.size() != 3 || total < 0)
            continue;
        for (Variant *v : variants)
            for (auto it = v->frames.begin(); it != v->frames.end(); ++it)
                if (v->name == parts.at(0) && caseName(it.key()) == parts.at(1) &&
                    parts.at(2).toInt() < it.value().size()) {
                    it.value()[parts.at(2).toInt()].instructions = total;
                    ++read;
                }
        here.remove(file);
    }
    out() << "callgrind: instructions of " << read << " frames read\n";
}

// The viewport at the top of the list as painted, its window the active one (the current cell's focus frame
// shows).
QImage shot(Variant &v)
{
    QApplication::setActiveWindow(v.window.get());
    v.grid->setFocus();
    v.grid->verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    QImage image(v.grid->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    v.grid->viewport()->render(&image);
    return image;
}

qint64 pixelsDiffering(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return -1;
    qint64 n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

QString millions(const QList<Frame> &frames, bool greatest)
{
    QList<double> v;
    for (const Frame &f : frames)
        if (f.instructions >= 0)
            v << f.instructions / 1e6;
    if (v.isEmpty())
        return "-";
    return QString::number(greatest ? std::ranges::max(v) : median(v), 'f', 1) + " M";
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenQt();
    QApplication app(argc, argv);
    const bool callgrind = RUNNING_ON_VALGRIND;
    const int framesAsked = qEnvironmentVariableIntValue("BENCH_FRAMES");
    const int frames = framesAsked > 0 ? framesAsked : 200;
    out() << "load average at the start: " << loadAverage() << " (" << QThread::idealThreadCount()
          << " cores); " << frames << " frames a case and way of painting\n";
    out().flush();

    const QList<QVariantList> rows = listRows();
    Variant program, style, cached;
    program.name = "program's delegate";
    style.name = "style (QStyledItemDelegate)";
    cached.name = "style, texts kept as QStaticText";
    QList<Variant *> variants{&program, &style, &cached};
    for (Variant *v : variants)
        open(*v, rows);
    style.grid->setItemDelegate(new QStyledItemDelegate(style.grid));
    cached.grid->setItemDelegate(new StaticTextDelegate(cached.grid));
    QApplication::processEvents();

    // How far each way's picture is from the style's.
    const QImage styleShot = shot(style);
    QMap<Variant *, qint64> differing;
    for (Variant *v : variants)
        differing[v] = pixelsDiffering(shot(*v), styleShot);

    QMap<Case, QString> loads;
    for (Case c : {Case::Repaint, Case::Wheel, Case::Page}) {
        if (!wanted(caseName(c)))
            continue;
        for (Variant *v : variants) {
            startCase(*v, c);
            for (int i = 0; i < 3; ++i)
                measure(*v, c, -1, false);
            startCase(*v, c);
        }
        // Frame by frame, each way first in turn.
        for (int i = 0; i < frames; ++i)
            for (qsizetype k = 0; k < variants.size(); ++k) {
                Variant &v = *variants.at((i + k) % variants.size());
                v.frames[c] << measure(v, c, i, callgrind);
            }
        loads[c] = loadAverage();
    }
    if (callgrind)
        readInstructions(variants);

    Table t(QString("Grid painting, %1 rows, %2 columns, %3x%4 (floor: the style's own painting)")
                .arg(Rows)
                .arg(listColumns().size())
                .arg(windowSize().width())
                .arg(windowSize().height()));
    for (auto it = loads.cbegin(); it != loads.cend(); ++it) {
        const Case c = it.key();
        const auto figures = [&](const Variant &v, auto field) {
            QList<double> r;
            for (const Frame &f : v.frames.value(c))
                r << field(f);
            return r;
        };
        const auto cpu = [](const Frame &f) { return f.cpuMs; };
        const auto processCpu = [](const Frame &f) { return f.processCpuMs; };
        const auto wall = [](const Frame &f) { return f.wallMs; };
        const auto painted = [](const Frame &f) { return double(f.rows); };
        for (Variant *v : variants) {
            const bool isStyle = v == &style;
            const QString name = QString("%1: %2").arg(caseName(c), v->name);
            const double cpuMax = std::ranges::max(figures(*v, cpu));
            const double styleCpuMax = std::ranges::max(figures(style, cpu));
            // Times under callgrind say nothing of the frame budget; only the program's own painting is held
            // to it, the others are what it is weighed against.
            if (callgrind || v != variants.front())
                t.info(name + ", greatest frame's CPU", Table::ms(cpuMax),
                       isStyle ? "-" : Table::ms(styleCpuMax), callgrind ? "under callgrind" : "-");
            else
                t.limit(name + ", greatest frame's CPU", cpuMax, isStyle ? -1 : styleCpuMax, FrameBudgetMs,
                        "ms");
            const auto both = [&](const QString &what, auto field, bool greatest) {
                const auto of = [&](const Variant &x) {
                    const QList<double> f = figures(x, field);
                    return greatest ? std::ranges::max(f) : median(f);
                };
                t.info(what, Table::ms(of(*v)), isStyle ? "-" : Table::ms(of(style)));
            };
            both("  CPU, median frame", cpu, false);
            both("  CPU of every thread, median frame", processCpu, false);
            both("  CPU of every thread, greatest frame", processCpu, true);
            both("  wall, median frame", wall, false);
            both("  wall, greatest frame", wall, true);
            t.info("  rows painted, median frame", QString::number(median(figures(*v, painted))), "-");
            if (callgrind) {
                t.info("  instructions, median frame", millions(v->frames.value(c), false),
                       isStyle ? "-" : millions(style.frames.value(c), false));
                t.info("  instructions, greatest frame", millions(v->frames.value(c), true),
                       isStyle ? "-" : millions(style.frames.value(c), true));
            }
        }
        t.info(QString("%1: load average at the case's end").arg(caseName(c)), it.value(), "-");
    }
    for (Variant *v : variants)
        if (v != &style)
            t.info(QString("%1: pixels unlike the style's on the first screen").arg(v->name),
                   QString::number(differing.value(v)), "-");
    t.print();
    out() << "load average at the end: " << loadAverage() << "\n";
    out() << t.failures() << " target(s) missed\n";
    return t.failures() == 0 ? 0 : 1;
}
