// Export_Grid of a grid of 100,000 rows and 12 columns (texts, dates, amounts and whole numbers) against one
// plain write of the same bytes to a file in the same folder. No database.
#include "benchkit.h"
#include "core/gridexport.h"
#include "shell/gridcells.h"
#include "shell/gridmodel.h"
#include "shell/listgrid.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <unistd.h>

using namespace Bench;

// Takes every byte and keeps none: the export's own work without the file's.
class Discard : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override { return size; }
};

// The same export text written the plain way, to weigh the program's writer (digit pairs, a day spelled
// once for a run of rows, one raw buffer sized for the worst case) against it: each cell through the grid's
// value() and text(), appended to a QByteArray with QByteArray::number and the grid's own day text, handed
// to the device a block at a time. It pays for a QVariant a cell and a QString a text cell, which a plain
// writer inside the model would not: what it costs beyond the program's writer is the most a plain one
// would.
static bool plainExport(const GridModel &grid, QIODevice &device, const QString &separator,
                        const QString &quote)
{
    constexpr qsizetype Block = 1 << 18;
    QByteArray out;
    out.reserve(Block + 4096);
    const auto latin1 = [&out](QStringView text) {
        for (QChar c : text)
            out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
    };
    const bool oneQuote = quote.size() == 1 && quote.at(0).unicode() <= 0xFF;
    const auto quoted = [&](QStringView text) {
        if (quote.size() > 1) {
            latin1(text.toString().replace(quote, quote + quote));
            return;
        }
        for (QChar c : text) {
            if (oneQuote && c == quote.at(0))
                out.append(char(c.unicode()));
            out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
        }
    };
    const auto whole = [&out](qint64 n) { out.append(QByteArray::number(n)); };
    const auto line = [&](int row, bool header) {
        for (int c = 0; c < grid.columnCount(); ++c) {
            if (c > 0)
                latin1(separator);
            latin1(quote);
            if (header) {
                quoted(grid.columns().at(c).caption);
            } else if (row == grid.dataRowCount()) {
                quoted(grid.text(row, c));
            } else if (const QVariant v = grid.value(row, c); v.isValid()) {
                if (v.typeId() == QMetaType::LongLong) {
                    whole(v.toLongLong());
                } else if (v.typeId() == qMetaTypeId<Money>()) {
                    const qint64 paise = v.value<Money>().paise();
                    const quint64 a = paise < 0 ? quint64(-(paise + 1)) + 1 : quint64(paise);
                    if (paise < 0)
                        out.append('-');
                    out.append(QByteArray::number(a / 100)).append('.');
                    if (a % 100 < 10)
                        out.append('0');
                    out.append(QByteArray::number(a % 100));
                } else if (v.typeId() == QMetaType::QDate) {
                    latin1(GridCells::dayText(v.toDate().toJulianDay()));
                } else {
                    const QString text = v.toString();
                    if (GridCells::startsFormula(text))
                        out.append('\'');
                    quoted(text);
                }
            }
            latin1(quote);
        }
        out.append("\r\n");
        if (out.size() < Block)
            return true;
        const bool written = device.write(out) == out.size();
        out.resize(0); // keeps its room
        return written;
    };
    if (!line(0, true))
        return false;
    for (int r = 0; r < grid.dataRowCount(); ++r)
        if (!line(r, false))
            return false;
    if (grid.hasBlankRow() && !line(grid.dataRowCount(), false))
        return false;
    return device.write(out) == out.size();
}

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::setHook([](const Msg::Record &) { return true; });
    // Under the build folder rather than /tmp: the same disk the office's exports would go to.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/export-XXXXXX");

    using F = GridColumn::Format;
    // clang-format off
    const QList<GridColumn> columns = {
        {.caption = "DOC NO",        .widthTwips = 1200, .align = Qt::AlignRight, .format = F::Integer, .field = {}},
        {.caption = "DOC DATE",      .widthTwips = 1200,                          .format = F::Date,    .field = {}},
        {.caption = "CUSTOMER NAME", .widthTwips = 3000,                          .format = F::Text,    .field = {}},
        {.caption = "MOBILE NO",     .widthTwips = 1200,                          .format = F::Text,    .field = {}},
        {.caption = "VEH REGD NO",   .widthTwips = 1500,                          .format = F::Text,    .field = {}},
        {.caption = "DRIVER NAME",   .widthTwips = 3000,                          .format = F::Text,    .field = {}},
        {.caption = "TOUR AMOUNT",   .widthTwips = 1500, .align = Qt::AlignRight, .format = F::Amount,  .field = {}},
        {.caption = "GST",           .widthTwips = 1200, .align = Qt::AlignRight, .format = F::Amount,  .field = {}},
        {.caption = "GRAND TOTAL",   .widthTwips = 1500, .align = Qt::AlignRight, .format = F::Amount,  .field = {}},
        {.caption = "KMS",           .widthTwips = 1000, .align = Qt::AlignRight, .format = F::Integer, .field = {}},
        {.caption = "TOUR DAYS",     .widthTwips = 1000, .align = Qt::AlignRight, .format = F::Integer, .field = {}},
        {.caption = "STATUS",        .widthTwips = 1000,                          .format = F::Text,    .field = {}},
    };
    // clang-format on
    GridModel grid;
    grid.setColumns(columns);
    QRandomGenerator rng(7);
    const QDate first(2016, 4, 1);
    for (int r = 0; r < 100000; ++r) {
        const qint64 amount = 80000 + rng.bounded(600000);
        grid.appendRow(QVariantList{
            qint64(r + 1), first.addDays(r / 28),
            DataGen::surnames().at(r % 21) + " " + DataGen::firms().at(r % 10) + " " + QString::number(r),
            QString::number(9100000000LL + r), QString("KA%1AB%2").arg(r % 60).arg(r, 5, 10, QChar('0')),
            "RAMESH " + DataGen::surnames().at(r % 21), QVariant::fromValue(Money::fromPaise(amount)),
            QVariant::fromValue(Money::fromPaise(amount / 20)),
            QVariant::fromValue(Money::fromPaise(amount + amount / 20)), qint64(40 + rng.bounded(400)),
            qint64(1 + rng.bounded(5)), QString("DNRI")});
    }

    Table table("Export_Grid, 100,000 rows x 12 columns");
    const QString exported = dir.filePath("grid.xls"), plain = dir.filePath("plain.xls");
    const QByteArray bytes = grid.exportText("\t", "\"");
    double ours = 1e300, alone = 1e300, flushed = 1e300, text = 1e300, blocks = 1e300, mb = 0;
    Discard discard;
    discard.open(QIODevice::WriteOnly);
    // Measuring memory hands the free heap back to the system first, and the export would pay for taking it
    // again: the peak memory comes from an export of its own.
    {
        PeakMemory mem;
        mem.start();
        Export_Grid(grid, exported, "\t", "\"");
        mb = mem.growthMB();
    }
    for (int i = 0; i < 5; ++i) {
        ours = std::min(ours, msOf([&] { Export_Grid(grid, exported, "\t", "\""); }));
        text = std::min(text, msOf([&] { grid.exportText("\t", "\""); }));
        blocks = std::min(blocks, msOf([&] { grid.exportTo(discard, "\t", "\""); }));
        alone = std::min(alone, msOf([&] {
                             QFile f(plain);
                             f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                             f.write(bytes);
                             f.close();
                         }));
        flushed = std::min(flushed, msOf([&] {
                               QFile f(plain);
                               f.open(QIODevice::WriteOnly | QIODevice::Truncate);
                               f.write(bytes);
                               f.flush();
                               ::fsync(f.handle());
                               f.close();
                           }));
    }
    // The program's writer against the plain one (plainExport), in alternating pairs, to a file through the
    // same rename and to no file at all: wall and CPU time of each, the median of the pairs' ratios.
    const QString plainWriter = dir.filePath("plainwriter.xls");
    struct Run
    {
        double wall, cpu;
    };
    const auto timed = [](const std::function<void()> &f) {
        const double cpu = cpuMs();
        const double wall = msOf(f);
        return Run{wall, cpuMs() - cpu};
    };
    const int pairs = qMax(5, pairCount());
    for (const bool toFile : {true, false}) {
        QList<Run> program, plainRuns;
        const auto ourRun = [&] {
            return timed([&] {
                if (toFile)
                    Export_Grid(grid, exported, "\t", "\"");
                else
                    grid.exportTo(discard, "\t", "\"");
            });
        };
        const auto plainRun = [&] {
            return timed([&] {
                if (toFile)
                    writeGridExport(
                        plainWriter, [&](QIODevice &out) { return plainExport(grid, out, "\t", "\""); },
                        nullptr);
                else
                    plainExport(grid, discard, "\t", "\"");
            });
        };
        ourRun();
        plainRun();
        for (int i = 0; i < pairs; ++i) {
            program << ourRun();
            plainRuns << plainRun();
        }
        QList<double> ratios, differences, wall, cpu, plainWall, plainCpu;
        for (int i = 0; i < pairs; ++i) {
            ratios << program.at(i).wall / plainRuns.at(i).wall;
            differences << plainRuns.at(i).wall - program.at(i).wall;
            wall << program.at(i).wall;
            cpu << program.at(i).cpu;
            plainWall << plainRuns.at(i).wall;
            plainCpu << plainRuns.at(i).cpu;
        }
        table.info(QString("  the program's writer against a plain one, %1 (%2 pairs)")
                       .arg(toFile ? "to the file" : "no file")
                       .arg(pairs),
                   Table::ms(median(wall)), Table::ms(median(plainWall)),
                   QString("%1x [%2-%3], plain %4 ms slower")
                       .arg(median(ratios), 0, 'f', 2)
                       .arg(*std::min_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                       .arg(*std::max_element(ratios.begin(), ratios.end()), 0, 'f', 2)
                       .arg(median(differences), 0, 'f', 1));
        table.info("    CPU time: the program's writer / the plain one", Table::ms(median(cpu)),
                   Table::ms(median(plainCpu)));
    }
    // What the plain writer pays for reading each cell through value(), which one inside the model would not.
    {
        QList<double> reads;
        qsizetype cells = 0;
        for (int i = 0; i < pairs; ++i)
            reads << msOf([&] {
                for (int r = 0; r < grid.dataRowCount(); ++r)
                    for (int c = 0; c < grid.columnCount(); ++c)
                        cells += grid.value(r, c).isValid();
            });
        table.info("    of the plain one's, every cell read through value() alone", Table::ms(median(reads)),
                   cells > 0 ? "-" : "no cell");
    }
    QFile check(exported), checkPlain(plainWriter);
    check.open(QIODevice::ReadOnly);
    checkPlain.open(QIODevice::ReadOnly);
    const QByteArray written = check.readAll();
    const bool same = written == bytes;
    const bool samePlain = checkPlain.readAll() == written;
    if (!samePlain)
        table.info("  the plain writer's file differs from the program's", "", "", "must match");
    // The user starts an export from a file dialog: within a tenth of a second of writing the same bytes
    // (or 3x, for a larger file) no one can tell it from the write itself.
    table.limit(
        QString("Export_Grid, %1 MB (plain write of the same bytes)").arg(bytes.size() / 1e6, 0, 'f', 1),
        ours, alone, std::max(3 * alone, alone + 100), "ms");
    table.info("  the text written a block at a time, no file (GridModel::exportTo)", Table::ms(blocks),
               Table::ms(alone));
    table.info("  the whole text in one new buffer (GridModel::exportText)", Table::ms(text),
               Table::ms(alone));
    table.info("  its peak memory (RSS growth)", Table::fmt(mb, "MB"), "-");
    // The export is not flushed to disk (writeGridExport): what a flush would add to it.
    table.info("  the plain write flushed to disk (fsync)", Table::ms(flushed), Table::ms(alone));
    if (!same)
        table.info("  the file differs from the grid's export text", "", "", "must match");
    table.print();
    out() << table.failures() << " target(s) missed\n";
    return table.failures() == 0 && same && samePlain ? 0 : 1;
}
