#include "common/messagespy.h"
#include "common/ownserver.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/money.h"
#include "masters/frm_Bank.h"
#include "masters/frm_Counter.h"
#include "masters/frm_DocCode_Masters.h"
#include "masters/frm_Fuel.h"
#include "masters/frm_INV_BANK.h"
#include "masters/frm_PartyType.h"
#include "masters/frm_PaymentMode.h"
#include "masters/frm_Tax.h"
#include "masters/frm_TourType.h"
#include "masters/frm_VehicleColor.h"
#include "masters/lookuptablemodel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

namespace {

std::unique_ptr<BoundGridWindow> open(const QString &name)
{
    static const QMap<QString, std::function<BoundGridWindow *()>> make{
        {"frm_Fuel", [] { return new frm_Fuel; }},
        {"frm_VehicleColor", [] { return new frm_VehicleColor; }},
        {"frm_PartyType", [] { return new frm_PartyType; }},
        {"frm_Bank", [] { return new frm_Bank; }},
        {"frm_TourType", [] { return new frm_TourType; }},
        {"frm_Tax", [] { return new frm_Tax; }},
        {"frm_PaymentMode", [] { return new frm_PaymentMode; }},
        {"frm_DocCode_Masters", [] { return new frm_DocCode_Masters; }},
        {"frm_INV_BANK", [] { return new frm_INV_BANK; }},
        {"frm_Counter", [] { return new frm_Counter; }},
    };
    return std::unique_ptr<BoundGridWindow>(make.value(name)());
}

// A valid value for every column of the register; texts in small letters, the key as given.
QVariantList sampleRow(const LookupGridSpec &spec, const QVariant &key)
{
    QVariantList row{key};
    for (int i = 1; i < spec.columns.size(); ++i) {
        switch (spec.columns.at(i).kind) {
        case LookupColumn::Kind::Integer:
            row << 7;
            break;
        case LookupColumn::Kind::Amount:
            row << "12.5";
            break;
        case LookupColumn::Kind::Flag:
            row << "y";
            break;
        case LookupColumn::Kind::Text:
            row << (spec.columns.at(i).field == "DOC_CODE" ? "d" + key.toString() : QString("abc"));
            break;
        }
    }
    return row;
}

void typeRow(LookupTableModel *model, int row, const QVariantList &values)
{
    const LookupGridSpec &spec = model->spec();
    for (int i = 0; i < spec.columns.size(); ++i)
        QVERIFY(model->setData(model->index(row, model->fieldIndex(spec.columns.at(i).field)), values.at(i)));
}

int rowOfKey(LookupTableModel *model, const QString &key)
{
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->originalOf(r).value(0).toString().trimmed() == key)
            return r;
    return -1;
}

int count(const QString &table)
{
    return Db::scalar(Db::main(), "SELECT COUNT(*) FROM " + table).toInt();
}

} // namespace

class TestLookupGrids : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(10, 30))); }

    void windows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("dataCaption");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("lowKey");
        QTest::addColumn<QString>("highKey");
        QTest::addColumn<bool>("upper");

        QTest::newRow("fuel") << "frm_Fuel" << "FUEL MASTER" << "FUEL MAINTENANCE"
                              << QStringList{"ID", "FUEL TYPE", "FUEL RATE INR /-"} << "8" << "71" << true;
        QTest::newRow("colour") << "frm_VehicleColor" << "VEHICLE COLOR" << "VEHICLE COLOR MAINTENANCE"
                                << QStringList{"COLOR ID", "COLOR NAME"} << "8" << "71" << true;
        QTest::newRow("party type") << "frm_PartyType" << "PARTY TYPE" << "PARTY TYPE"
                                    << QStringList{"PARTY ID", "PARTY CATEGORY"} << "8" << "71" << true;
        QTest::newRow("bank") << "frm_Bank" << "BANK MAINTENANCE" << "BANK MAINTENANCE"
                              << QStringList{"BANK ID", "BANK NAME"} << "8" << "71" << true;
        QTest::newRow("tour type") << "frm_TourType" << "TOUR TYPE" << "TOUR TYPE"
                                   << QStringList{"TOUR ID", "TOUR TYPE", "SHORT CODE ( 5 Char )"} << "8" << "71"
                                   << true;
        QTest::newRow("tax") << "frm_Tax" << "TAX MAINTENANCE" << "TAX MAINTENANCE"
                             << QStringList{"TAX CODE", "TAX DESCRIPTION", "TAX %"} << "AA" << "ZZ" << true;
        QTest::newRow("payment mode") << "frm_PaymentMode" << "PAYMENT MODES" << "PAYMENT MODES"
                                      << QStringList{"ID", "PAYMENT MODE", "INSTA CLR (Y/N)"} << "8" << "71" << true;
        QTest::newRow("document codes")
            << "frm_DocCode_Masters" << "DOCUMENT CODES MAINTENANCE MASTER" << "DOCUMENT CODE MAINTENANCE"
            << QStringList{"SL NO", "DOC CODE", "DESCRIPTION", "HEADER CAPTION"} << "80" << "710" << true;
        QTest::newRow("invoice bank")
            << "frm_INV_BANK" << "INVOICE BANK DETAILS" << "INVOICE BANK DETAILS"
            << QStringList{"CODE", "BANK A/C NAME", "BANK A/C NO", "BANK NAME", "BRANCH NAME", "IFS CODE"} << "8"
            << "71" << true;
        QTest::newRow("counter") << "frm_Counter" << "Counter Details" << "Counter"
                                 << QStringList{"CODE", "COUNTER"} << "AATEST" << "ZZTEST" << false;
    }
    void windows()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QString, dataCaption);
        QFETCH(QStringList, headers);
        QFETCH(QString, lowKey);
        QFETCH(QString, highKey);
        QFETCH(bool, upper);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        const LookupGridSpec &spec = LookupGrids::spec(window);
        // Stored high key first: the grid must still list the low key first.
        for (const QString &key : {highKey, lowKey}) {
            if (spec.editable)
                LookupGrids::insertRow(t.db(), spec, sampleRow(spec, key));
            else
                Db::exec(t.db(), "INSERT INTO MST_COUNTER (CODE, COUNTER) VALUES (?, 3)", {key});
        }

        auto w = open(window);
        QCOMPARE(w->objectName(), window);
        QCOMPARE(w->windowTitle(), caption);
        auto *control = w->findChild<QWidget *>(spec.dataControl);
        QVERIFY(control);
        QCOMPARE(control->findChild<QLabel *>("lbl_Caption")->text(), dataCaption);
        LookupTableModel *model = w->model();
        QStringList shown;
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(shown, headers);
        QVERIFY(rowOfKey(model, lowKey) >= 0);
        QVERIFY(rowOfKey(model, lowKey) < rowOfKey(model, highKey));
        QVERIFY(spy.records.isEmpty());

        if (!upper) {
            // Counters are drawn by the counter routines only: no blank row, no editable cell.
            QCOMPARE(model->blankRow(), -1);
            QVERIFY(!(model->flags(model->index(0, 1)) & Qt::ItemIsEditable));
            return;
        }
        // A new row typed in small letters is stored in capitals.
        const int blank = model->blankRow();
        QCOMPARE(blank, model->rowCount() - 1);
        const QString newKey = spec.columns.first().kind == LookupColumn::Kind::Text ? "mm" : "555";
        typeRow(model, blank, sampleRow(spec, newKey));
        QVERIFY(w->submitPendingRow());
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        const int textColumn = spec.columns.at(1).kind == LookupColumn::Kind::Text ? 1 : -1;
        QVERIFY(textColumn > 0);
        const QString stored =
            Db::scalar(t.db(),
                       QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                           .arg(spec.columns.at(textColumn).field, spec.table, spec.key),
                       {newKey.toUpper()})
                .toString();
        QCOMPARE(stored, spec.columns.at(1).field == "DOC_CODE" ? "D" + newKey : QString("ABC"));
        // The grid was read again and ends with a fresh blank row.
        QVERIFY(rowOfKey(model, newKey.toUpper()) >= 0);
        QCOMPARE(model->blankRow(), model->rowCount() - 1);
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters in a rate") << "frm_Fuel" << "FUL_RATE" << "12a" << "FUEL RATE INR /- MUST BE A NUMBER ....";
        QTest::newRow("letters in an id") << "frm_Fuel" << "FUL_ID" << "x1" << "ID MUST BE A WHOLE NUMBER ....";
        QTest::newRow("blank name") << "frm_Bank" << "BANK_NAME" << "  " << "BANK NAME CANNOT BE BLANK ....";
        QTest::newRow("duplicate key") << "frm_Bank" << "BANK_ID" << "0" << "BANK ID 0 ALREADY EXISTS ....";
        QTest::newRow("duplicate document code")
            << "frm_DocCode_Masters" << "DOC_CODE" << "vhs001" << "DOC CODE VHS001 ALREADY EXISTS ....";
        QTest::newRow("flag not Y or N") << "frm_PaymentMode" << "INST_CL" << "x"
                                         << "INSTA CLR (Y/N) MUST BE Y OR N ....";
        QTest::newRow("tax rate with two points") << "frm_Tax" << "TAX_PER" << "1.2.3" << "TAX % MUST BE A NUMBER ....";
        QTest::newRow("short code too long") << "frm_TourType" << "SHORT_CODE" << "abcdef"
                                             << "SHORT CODE ( 5 Char ) CAN HOLD AT MOST 5 CHARACTERS ....";
    }
    void badInput()
    {
        QFETCH(QString, window);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        auto w = open(window);
        LookupTableModel *model = w->model();
        const LookupGridSpec &spec = model->spec();
        const int before = count(spec.table);
        QVariantList row = sampleRow(spec, spec.columns.first().kind == LookupColumn::Kind::Text ? "q1" : "901");
        row[spec.columnIndex(field)] = value;
        typeRow(model, model->blankRow(), row);
        QVERIFY(!w->submitPendingRow());
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(count(spec.table), before);
        // The window is still usable: a good row goes in.
        spy.clear();
        QVERIFY(!model->rowChanged(model->blankRow()));
        typeRow(model, model->blankRow(), sampleRow(spec, spec.columns.first().kind == LookupColumn::Kind::Text ? "q2" : "902"));
        QVERIFY(w->submitPendingRow());
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(count(spec.table), before + 1);
    }

    void typingIntoTheGrid()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        Db::exec(t.db(), "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'PETROL', '100.00')");
        auto w = open("frm_Fuel");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTableView *grid = w->grid();
        LookupTableModel *model = w->model();
        grid->setFocus();
        grid->setCurrentIndex(model->index(model->blankRow(), 0));
        // F2 opens the cell editor; Tab moves on; letters come out in capitals; digits only in numbers.
        QTest::keyClick(grid, Qt::Key_F2);
        auto *editor = grid->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, "3x1");
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "cng gas");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "75.5a");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCOMPARE(count("MST_FUEL"), 1); // still on the row
        // Leaving the row writes it.
        QTest::keyClick(grid, Qt::Key_Up);
        QTRY_COMPARE(count("MST_FUEL"), 2);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(Db::scalar(t.db(), "SELECT FUL_TYPE FROM MST_FUEL WHERE FUL_ID = 31").toString(), QString("CNG GAS"));
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(), "SELECT FUL_RATE FROM MST_FUEL WHERE FUL_ID = 31")),
                 Money::fromPaise(7550));
        QCOMPARE(model->blankRow(), 2);
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    // An amount typed key by key into its cell and the row written: the amount stored is the amount typed;
    // the tax percent keeps its rule (no point as the first key).
    void amountTypedIntoTheGrid_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("cells"); // typed before the amount, Tab after each
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the cell's editor holds
        QTest::addColumn<QString>("saved");
        for (const char *keys : TypedAmount::Keys) {
            const QString typed = TypedAmount::shown(keys);
            QTest::addRow("fuel rate \"%s\"", keys)
                << "frm_Fuel" << QStringList{"31", "cng"} << keys << typed << Money::parse(typed)->toString();
        }
        // A point typed first is "0.": half a percent, never five.
        QTest::newRow("tax percent, point first") << "frm_Tax" << QStringList{"g5", "gst five"} << ".5"
                                                  << "0.5"
                                                  << "0.50";
        QTest::newRow("tax percent, two places") << "frm_Tax" << QStringList{"g6", "gst six"} << "5.255"
                                                 << "5.25"
                                                 << "5.25";
    }
    void amountTypedIntoTheGrid()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, cells);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        const LookupGridSpec &spec = LookupGrids::spec(window);
        const int before = count(spec.table);
        auto w = open(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTableView *grid = w->grid();
        LookupTableModel *model = w->model();
        grid->setFocus();
        grid->setCurrentIndex(model->index(model->blankRow(), 0));
        QTest::keyClick(grid, Qt::Key_F2);
        for (const QString &cell : cells) {
            QTest::keyClicks(QApplication::focusWidget(), cell);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QTest::keyClicks(editor, keys);
        QCOMPARE(editor->text(), typed);
        QTest::keyClick(editor, Qt::Key_Tab);
        QTRY_COMPARE(count(spec.table), before + 1);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(spec.columns.last().field, spec.table, spec.key);
        const QVariant key = spec.columns.first().kind == LookupColumn::Kind::Integer
                                 ? QVariant(cells.first().toLongLong())
                                 : QVariant(cells.first().toUpper());
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(), sql, {key})).toString(), saved);
    }

    // Tab from the last cell of the new row writes it and moves on to a fresh one, so the next row typed is a
    // row of its own, whether the grid was empty or not; Enter does the same where it acts as Tab.
    void typingRowAfterRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("rowStored"); // a row in the table when the window opens
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("tour type, empty grid")
            << "frm_TourType" << false << int(Qt::Key_Tab) << QStringList{"1", "local", "loc"}
            << QStringList{"2", "outstation", "out"};
        QTest::newRow("invoice bank, empty grid")
            << "frm_INV_BANK" << false << int(Qt::Key_Tab)
            << QStringList{"1", "travels main", "1001", "sbi", "fort", "sbin0001"}
            << QStringList{"2", "travels tours", "1002", "hdfc", "andheri", "hdfc0002"};
        QTest::newRow("tour type, a row stored")
            << "frm_TourType" << true << int(Qt::Key_Tab) << QStringList{"3", "local", "loc"}
            << QStringList{"4", "outstation", "out"};
        QTest::newRow("document codes, Enter")
            << "frm_DocCode_Masters" << false << int(Qt::Key_Return)
            << QStringList{"901", "zz1", "one", "one"} << QStringList{"902", "zz2", "two", "two"};
    }
    void typingRowAfterRow()
    {
        QFETCH(QString, window);
        QFETCH(bool, rowStored);
        QFETCH(int, key);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        const LookupGridSpec &spec = LookupGrids::spec(window);
        if (rowStored)
            LookupGrids::insertRow(t.db(), spec, sampleRow(spec, "9"));
        const int before = count(spec.table);
        auto w = open(window);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTableView *grid = w->grid();
        LookupTableModel *model = w->model();
        grid->setFocus();
        grid->setCurrentIndex(model->index(model->blankRow(), 0));
        QTest::keyClick(grid, Qt::Key_F2);
        for (const QStringList &row : {first, second}) {
            for (const QString &cell : row) {
                QTest::keyClicks(QApplication::focusWidget(), cell);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
            }
        }
        QTRY_COMPARE(count(spec.table), before + 2);
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                .arg(spec.columns.at(1).field, spec.table, spec.key);
        for (const QStringList &row : {first, second})
            QCOMPARE(Db::scalar(t.db(), sql, {row.first()}).toString(), row.at(1).toUpper());
        if (rowStored)
            QCOMPARE(Db::scalar(t.db(), sql, {9}).toString(), QString("ABC"));
        // The cursor waits on the fresh new row.
        QCOMPARE(grid->currentIndex().row(), model->blankRow());
        QCOMPARE(grid->currentIndex().column(), 0);
        QVERIFY(!model->rowChanged(model->blankRow()));
    }

    void rowChangedByAnotherUserIsNotOverwritten()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        Db::exec(t.db(), "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'PETROL', '100.00')");
        Db::exec(t.db(), "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (2, 'DIESEL', '90.00')");
        auto w = open("frm_Fuel");
        LookupTableModel *model = w->model();
        const int rateColumn = model->fieldIndex("FUL_RATE");

        // Another workstation changes the petrol price after the grid was read.
        QSqlDatabase other = t.second();
        Db::exec(other, "UPDATE MST_FUEL SET FUL_RATE = '105.00' WHERE FUL_ID = 1");
        QVERIFY(model->setData(model->index(rowOfKey(model, "1"), rateColumn), "110"));
        QVERIFY(!w->submitPendingRow());
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(spy.last().contains("CHANGED OR REMOVED BY ANOTHER USER"));
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(), "SELECT FUL_RATE FROM MST_FUEL WHERE FUL_ID = 1")),
                 Money::fromRupees(105));
        // The grid was read again: it shows the other user's price, and a change made now goes through.
        QCOMPARE(model->data(model->index(rowOfKey(model, "1"), rateColumn)).toString(), QString("105.00"));
        spy.clear();
        QVERIFY(model->setData(model->index(rowOfKey(model, "1"), rateColumn), "110"));
        QVERIFY(w->submitPendingRow());
        QCOMPARE(Money::fromVariant(Db::scalar(t.db(), "SELECT FUL_RATE FROM MST_FUEL WHERE FUL_ID = 1")),
                 Money::fromRupees(110));

        // A row another user removed is not written back either.
        Db::exec(other, "DELETE FROM MST_FUEL WHERE FUL_ID = 2");
        QVERIFY(model->setData(model->index(rowOfKey(model, "2"), model->fieldIndex("FUL_TYPE")), "HSD"));
        QVERIFY(!w->submitPendingRow());
        QVERIFY(spy.last().contains("CHANGED OR REMOVED BY ANOTHER USER"));
        QCOMPARE(count("MST_FUEL"), 1);
    }

    void deleteRefusedWhileReferenced()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (5, 'STATE BANK')");
        Db::exec(t.db(), "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (6, 'CANARA BANK')");
        // Even a cancelled document still shows its bank in lists.
        Db::exec(t.db(), "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, TO_BANKID, DOC_STATUS) "
                         "VALUES ('FRDB03', 1, 5, 'CNCL')");
        auto w = open("frm_Bank");
        LookupTableModel *model = w->model();
        QTableView *grid = w->grid();

        grid->setCurrentIndex(model->index(rowOfKey(model, "5"), 1));
        QVERIFY(!w->deleteCurrentRow());
        QCOMPARE(spy.last(), QString("THIS ROW CANNOT BE DELETED AS IT IS IN USE IN M_TBL_TRANSACTION ...."));
        QVERIFY(Db::scalar(t.db(), "SELECT 1 FROM MST_BANK WHERE BANK_ID = 5").isValid());

        // Its id cannot move away from the rows that point at it either.
        QVERIFY(model->setData(model->index(rowOfKey(model, "5"), model->fieldIndex("BANK_ID")), "7"));
        QVERIFY(!w->submitPendingRow());
        QCOMPARE(spy.last(), QString("BANK ID CANNOT BE CHANGED AS IT IS IN USE IN M_TBL_TRANSACTION ...."));

        // The "no bank" row is the system's own.
        grid->setCurrentIndex(model->index(rowOfKey(model, "0"), 1));
        QVERIFY(!w->deleteCurrentRow());
        QCOMPARE(spy.last(), QString("THE SYSTEM NEEDS THIS ROW: IT CANNOT BE DELETED ...."));

        // An unused bank goes after the question; answering No keeps it.
        grid->setCurrentIndex(model->index(rowOfKey(model, "6"), 1));
        spy.answers = {false};
        QVERIFY(!w->deleteCurrentRow());
        QCOMPARE(spy.records.last().kind, Msg::Kind::Question);
        QVERIFY(spy.last().endsWith("DELETION IS IRREVERSIBLE, WANT TO PROCEED (Y/N) ?"));
        grid->setCurrentIndex(model->index(rowOfKey(model, "6"), 1));
        QVERIFY(w->deleteCurrentRow());
        QCOMPARE(spy.last(), QString("DELETION COMPLETED SUCCESSFULLY ...."));
        QVERIFY(!Db::scalar(t.db(), "SELECT 1 FROM MST_BANK WHERE BANK_ID = 6").isValid());
        QCOMPARE(rowOfKey(model, "6"), -1);

        // A document code with account heads is referred to by its code.
        Db::exec(t.db(), "INSERT INTO M_TBL_DOCUMENTACCOUNT_COMB (DOC_CODE, ACC_CODE, ACCOUNT_DESC) "
                         "VALUES ('APCM01', 'SAL', 'SALARY')");
        auto docs = open("frm_DocCode_Masters");
        const int apcm = [&] {
            for (int r = 0; r < docs->model()->rowCount(); ++r)
                if (docs->model()->originalOf(r).value(1).toString() == "APCM01")
                    return r;
            return -1;
        }();
        QVERIFY(apcm >= 0);
        docs->grid()->setCurrentIndex(docs->model()->index(apcm, 0));
        QVERIFY(!docs->deleteCurrentRow());
        QCOMPARE(spy.last(), QString("THIS ROW CANNOT BE DELETED AS IT IS IN USE IN M_TBL_DOCUMENTACCOUNT_COMB ...."));
    }

    // A grid declared elsewhere could name any table for the lookup writers: the journal is refused however it is
    // written, and so is any table of no register, before a row is read or written.
    void journalNeverARegistersTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("refusal");
        for (const char *write : {"insert", "update", "delete"}) {
            QTest::addRow("%s, the journal", write) << "M_TBL_TRANSACTION" << write << "is the journal";
            QTest::addRow("%s, in small letters", write) << "m_tbl_transaction" << write << "is the journal";
            QTest::addRow("%s, quoted with its schema", write)
                << "main.\"M_TBL_TRANSACTION\"" << write << "is the journal";
        }
        QTest::newRow("a table of no register") << "M_TBL_CHART_1"
                                                << "insert"
                                                << "is no lookup register's table";
    }
    void journalNeverARegistersTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, write);
        QFETCH(QString, refusal);
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, CUSTOMER_NAME, DOC_STATUS) "
                         "VALUES ('FRDB03', 1, 'ASHA', 'APPRV')");
        // A register the journal's columns would fit: without the refusal each write below reaches the
        // journal.
        LookupGridSpec spec = LookupGrids::spec("frm_Fuel");
        spec.table = table;
        spec.orderBy = spec.key = "DOC_NO";
        spec.columns = {{"DOC_NO", "DOC NO", LookupColumn::Kind::Integer, 0, true},
                        {"DOC_CODE", "DOC CODE", LookupColumn::Kind::Text, 10, true},
                        {"CUSTOMER_NAME", "NAME", LookupColumn::Kind::Text, 200},
                        {"DOC_STATUS", "STATUS", LookupColumn::Kind::Text, 5}};
        const QVariantList stored{1, "FRDB03", "ASHA", "APPRV"};
        try {
            if (write == "insert")
                LookupGrids::insertRow(t.db(), spec, {2, "FRDB03", "RAVI", "APPRV"});
            else if (write == "update")
                LookupGrids::updateRow(t.db(), spec, stored, {1, "FRDB03", "RAVI", "APPRV"});
            else
                LookupGrids::deleteRow(t.db(), spec, stored);
            QFAIL("written");
        } catch (const DbError &e) {
            QVERIFY2(e.text().contains(refusal), qPrintable(e.text()));
        }
        QCOMPARE(count("M_TBL_TRANSACTION"), 1);
        QCOMPARE(Db::scalar(t.db(), "SELECT CUSTOMER_NAME FROM M_TBL_TRANSACTION").toString(),
                 QString("ASHA"));
    }

    // The server ends the program's session (an administrator's kill, a restart) before a master window
    // opens: the window's own connection works in the office, the row typed is saved in the office's schema,
    // never in the server's default one, though that holds a table of the same name (another office's).
    void windowOpenedAfterTheProgramsSessionEnded_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::newRow("session ended") << false;
        QTest::newRow("server restarted") << true;
    }
    void windowOpenedAfterTheProgramsSessionEnded()
    {
        QFETCH(bool, restart);
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database has no session for a server to end");
        std::unique_ptr<OwnServer> own;
        if (restart) {
            own = std::make_unique<OwnServer>();
            QVERIFY2(own->error().isEmpty(), qPrintable(own->error()));
        }
        TestDb t;
        REQUIRE_DB(t);
        const QString office = t.settings().schema;
        QVERIFY(!office.isEmpty());
        Db::exec(t.db(), "INSERT INTO MST_FUEL (FUL_ID, FUL_TYPE, FUL_RATE) VALUES (1, 'PETROL', '100.00')");
        QSqlDatabase admin = QSqlDatabase::database("testdb_admin", false);
        Db::exec(admin, QString("CREATE TABLE public.MST_FUEL (LIKE %1.MST_FUEL INCLUDING ALL)").arg(office));
        const auto dropped = qScopeGuard([&admin] { Db::exec(admin, "DROP TABLE public.MST_FUEL"); });
        QString error;
        if (restart) {
            QVERIFY2(own->restartAtOnce(&error), qPrintable(error));
        } else {
            const qint64 pid = Db::scalar(t.db(), "SELECT pg_backend_pid()").toLongLong();
            Db::exec(admin, "SELECT pg_terminate_backend(?)", {pid});
            QTRY_COMPARE(
                Db::scalar(admin, "SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?", {pid}).toInt(), 0);
        }
        MessageSpy spy;
        auto w = open("frm_Fuel");
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        LookupTableModel *model = w->model();
        QCOMPARE(rowOfKey(model, "1"), 0);
        QTableView *grid = w->grid();
        grid->setFocus();
        grid->setCurrentIndex(model->index(model->blankRow(), 0));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), "31");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "cng gas");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "75.50");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(grid, Qt::Key_Up);
        QTRY_COMPARE(
            Db::scalar(admin, QString("SELECT FUL_TYPE FROM %1.MST_FUEL WHERE FUL_ID = 31").arg(office))
                .toString(),
            QString("CNG GAS"));
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.last()));
        QCOMPARE(Db::scalar(admin, "SELECT COUNT(*) FROM public.MST_FUEL").toInt(), 0);
    }

    void seedRowsTheSystemAssumes()
    {
        TestDb t;
        REQUIRE_DB(t);
        QCOMPARE(Db::scalar(t.db(), "SELECT BANK_NAME FROM MST_BANK WHERE BANK_ID = 0").toString(), QString("."));
        QVERIFY(Db::scalar(t.db(), "SELECT 1 FROM MST_PAYMODE WHERE PAY_MODE = 'CASH'").isValid());
        QVERIFY(Db::scalar(t.db(), "SELECT 1 FROM MST_PARTYTYPE WHERE PARTYTYPE_ID = 4").isValid());
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_GST WHERE SLNO BETWEEN 1 AND 9 OR SLNO = 101").toInt(),
                 10);
        for (const char *code : {"VHS001", "VHS003", "ANCP04", "ANCP05", "ANCP06", "FRDB03", "FRCR03", "FAAN03",
                                 "FTCR04", "FTDB04", "FAAN04", "FRCR04", "FRDB04", "FRDB05", "APCM01", "FRDM01",
                                 "BCAP01", "BDAP01", "FTCB01", "FTDB01", "CBPT01", "CBPT03", "FRDB06", "FRCR06",
                                 "PAPT01", "CFPT01"})
            QVERIFY2(Db::scalar(t.db(), "SELECT 1 FROM MST_DOCUMENTCODES WHERE DOC_CODE = ? AND DOC_HEADER <> ''", {code})
                         .isValid(),
                     code);
    }
};

VORANTIK_TEST(TestLookupGrids)
#include "tst_lookupgrids.moc"
