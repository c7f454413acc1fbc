// Measures the duty-sheet picker over ten years of sheets (100,000): the time until its first screen shows,
// the time until every row is in, against its statement alone (executed and every value of every row read),
// and the memory the listed rows take. SQLite always; PostgreSQL too when VORANTIK_TEST_PG names a server.
#include "core/db.h"
#include "core/loginstate.h"
#include "core/schema.h"
#include "datagen.h"
#include "dutysheets/frm_SearchDutySheet.h"
#include "dutysheets/searchdutysheet_data.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"

#include <QApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

static QTextStream out(stdout);

// Resident memory of the process in MB.
static double residentMb()
{
    QFile f("/proc/self/statm");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

static bool benchmark(const QString &engine)
{
    QSqlDatabase db = Db::main();
    Schema::create(db);
    DataGen::Sizes sizes;
    sizes.dutySheets = 100000;
    sizes.days = 3650;
    DataGen::generate(db, sizes);
    // Every sheet billed to a customer, with the traveller's name, mobile and MDS number typed.
    Db::exec(db,
             "UPDATE M_TBL_DUTYSHEET SET BILL_CUST_ID = 1 + DOC_NO % ?, CUSTOMER_NAME = 'TRAVELLER ' || "
             "DOC_NO, CUST_PHONENO = '98610' || DOC_NO, MDS_NO = 'M-' || DOC_NO, SHEET_RETURN = 'Y'",
             {sizes.customers});

    DutySheetSearch::Criteria c;
    c.from = sizes.lastDay.addDays(-sizes.days);
    c.to = sizes.lastDay;
    const SqlStatement st = *DutySheetSearch::statement(c);
    auto sqlAlone = [&st] {
        QElapsedTimer t;
        t.start();
        QSqlQuery q = ListWindows::open(st.sql, st.values);
        const int n = q.record().count();
        qsizetype sink = 0;
        int rows = 0;
        while (q.next()) {
            ++rows;
            for (int i = 0; i < n; ++i)
                sink += q.value(i).toString().size();
        }
        Q_UNUSED(sink);
        return std::pair<double, int>(t.nsecsElapsed() / 1e6, rows);
    };
    sqlAlone(); // warms the engine's cache

    Login().SrcDutySheet_Caller = 0;
    frm_SearchDutySheet picker;
    picker.findChild<QDateEdit *>("txt_FrmDate")->setDate(c.from);
    picker.findChild<QDateEdit *>("txt_ToDate")->setDate(c.to);
    auto *grid = picker.findChild<GridView *>("Grid1");
    picker.show();
    bool within = true;
    for (int run = 0; run < 3; ++run) {
        const auto [sqlMs, rows] = sqlAlone();
        grid->rows()->clearRows();
        QCoreApplication::processEvents();
        const double before = residentMb();
        QElapsedTimer t;
        t.start();
        picker.findChild<QPushButton *>("Cmd_Show")->click();
        QCoreApplication::processEvents(); // the first paint
        const double firstMs = t.nsecsElapsed() / 1e6;
        if (grid->rows()->isFilling()) {
            QEventLoop loop;
            QObject::connect(grid->rows(), &GridModel::filled, &loop, &QEventLoop::quit);
            loop.exec();
        }
        const double allMs = t.nsecsElapsed() / 1e6;
        const double mb = residentMb() - before;
        const bool ok = firstMs < 100 && allMs <= 1.5 * sqlMs && mb < 100 && grid->dataRowCount() == rows;
        within = within && ok;
        out << QString(
                   "%1 rows %2 (sql %3)  sql ms %4  first screen ms %5  all rows ms %6  ratio %7  rows MB "
                   "%8%9\n")
                   .arg(engine)
                   .arg(grid->dataRowCount())
                   .arg(rows)
                   .arg(sqlMs, 0, 'f', 1)
                   .arg(firstMs, 0, 'f', 1)
                   .arg(allMs, 0, 'f', 1)
                   .arg(allMs / qMax(sqlMs, 0.001), 0, 'f', 2)
                   .arg(mb, 0, 'f', 1)
                   .arg(ok ? "" : "  OVER");
        out.flush();
    }
    return within;
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    return DataGen::runOnEngines(benchmark);
}
