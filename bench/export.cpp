// Export_Grid of a grid of 100,000 rows and 12 columns (texts, dates, amounts and whole numbers) against one
// plain write of the same bytes to a file in the same folder. No database.
#include "benchkit.h"
#include "shell/gridmodel.h"
#include "shell/listgrid.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace Bench;

// Takes every byte and keeps none: the export's own work without the file's.
class Discard : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override { return size; }
};

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Msg::setHook([](const Msg::Record &) { return true; });
    // Under the build folder rather than /tmp: the same disk the office's exports would go to.
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + "/export-XXXXXX");

    using F = GridColumn::Format;
    const QList<GridColumn> columns = {
        {"DOC NO", 1200, Qt::AlignRight, F::Integer, {}},
        {"DOC DATE", 1200, Qt::AlignLeft, F::Date, {}},
        {"CUSTOMER NAME", 3000, Qt::AlignLeft, F::Text, {}},
        {"MOBILE NO", 1200, Qt::AlignLeft, F::Text, {}},
        {"VEH REGD NO", 1500, Qt::AlignLeft, F::Text, {}},
        {"DRIVER NAME", 3000, Qt::AlignLeft, F::Text, {}},
        {"TOUR AMOUNT", 1500, Qt::AlignRight, F::Amount, {}},
        {"GST", 1200, Qt::AlignRight, F::Amount, {}},
        {"GRAND TOTAL", 1500, Qt::AlignRight, F::Amount, {}},
        {"KMS", 1000, Qt::AlignRight, F::Integer, {}},
        {"TOUR DAYS", 1000, Qt::AlignRight, F::Integer, {}},
        {"STATUS", 1000, Qt::AlignLeft, F::Text, {}},
    };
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
    double ours = 1e300, alone = 1e300, text = 1e300, blocks = 1e300, mb = 0;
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
    }
    QFile check(exported);
    check.open(QIODevice::ReadOnly);
    const bool same = check.readAll() == bytes;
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
    if (!same)
        table.info("  the file differs from the grid's export text", "", "", "must match");
    table.print();
    out() << table.failures() << " target(s) missed\n";
    return table.failures() == 0 && same ? 0 : 1;
}
