#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/loginstate.h"
#include "masters/Colour_Picker.h"
#include "masters/colour_data.h"
#include "masters/frm_DocCode_Acc_Combination.h"
#include "masters/frm_GSTMaintenance.h"
#include "masters/frm_Package_Master.h"
#include "masters/frm_SMS_TEMPLATE.h"
#include "masters/frm_State.h"
#include "masters/frm_VehicleBrand.h"
#include "masters/masters_data.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

namespace {

template <class T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    if (!c)
        qFatal("no control %s", name);
    return c;
}

QString text(QWidget *w, const char *label)
{
    return child<QLabel>(w, label)->text();
}

// Presses toolbar button n (1 = close, 2 = new, 3 = save, 4 = delete).
void press(QWidget *w, int n)
{
    child<QToolBar>(w, "Toolbar1")->actions().at(n - 1)->trigger();
}

// A double-click (Enter) on the grid row whose given column holds the text.
void pick(QWidget *w, int column, const QString &value)
{
    auto *grid = child<GridView>(w, "Grid1");
    if (!selectGridRow(grid, column, value))
        qFatal("no grid row holds %s", qPrintable(value));
    QTest::keyClick(grid, Qt::Key_Return);
}

qint64 counter(const QString &code)
{
    return Db::scalar(Db::main(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?", {code}).toLongLong();
}

void selectRow(GridView *grid, int row)
{
    grid->setCurrentIndex(grid->rows()->index(row, 0));
}

QStringList column(QWidget *w, int c)
{
    return columnTexts(child<GridView>(w, "Grid1"), c);
}

} // namespace

class TestMasterWindows : public QObject
{
    Q_OBJECT
private slots:
    void init() { Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(10, 30, 15))); }

    void homeState()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_State w;
        auto *name = child<QLineEdit>(&w, "txt_StateName");
        auto *code = child<QLineEdit>(&w, "txt_StateCode");
        auto *home = child<QComboBox>(&w, "Cmb_Default");

        // The first state must be the home state: with none, every invoice would charge IGST.
        name->setText("KERALA");
        code->setText("32");
        QVERIFY(!w.Save_Record());
        QCOMPARE(
            spy.last(),
            QString("NO DEFAULT (HOME) STATE IS SET YET. SAVE THE HOME STATE WITH DEFAULT \"Y\" FIRST ...."));
        QCOMPARE(counter("STATE"), 0);

        home->setCurrentText("Y");
        QVERIFY(w.Save_Record());
        QCOMPARE(text(&w, "lbl_Code"), QString(" 0"));
        name->setText("TAMIL NADU");
        code->setText("33");
        QVERIFY(w.Save_Record());
        QCOMPARE(spy.records.size(), 1); // no message on a good save
        // Saving a second state as home takes the mark off the first: one home state only.
        name->setText("KARNATAKA");
        code->setText("29");
        home->setCurrentText("Y");
        QVERIFY(w.Save_Record());
        QCOMPARE(
            Db::scalar(t.db(), "SELECT SYS_CODE FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y'").toLongLong(), 3);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y'").toInt(), 1);
        QCOMPARE(counter("STATE"), 3);
        QCOMPARE(column(&w, 2), (QStringList{"KARNATAKA", "KERALA", "TAMIL NADU"}));
        QCOMPARE(column(&w, 1), (QStringList{"1", "2", "3"}));
        QCOMPARE(column(&w, 5), (QStringList{"3", "1", "2"}));

        // Clearing the only home state is refused; the picked state keeps its code.
        pick(&w, 5, "3");
        QCOMPARE(text(&w, "lbl_Code"), QString(" 3"));
        QCOMPARE(home->currentText(), QString("Y"));
        QCOMPARE(text(&w, "lbl_CreatedByOn"), QString(" ADMINISTRATOR - 04/05/2026 10:30:15"));
        home->setCurrentText("N");
        QVERIFY(!w.Save_Record());
        QVERIFY(spy.last().startsWith("THIS IS THE ONLY DEFAULT (HOME) STATE."));
        QCOMPARE(Db::scalar(t.db(), "SELECT STATE_DEFAULT FROM M_TBL_STATE WHERE SYS_CODE = 3").toString(),
                 QString("Y"));
        // The data side holds the rule too, inside its transaction.
        States::Row row{3, "29", "KARNATAKA", "N", {}, {}, {}, {}};
        try {
            States::save(t.db(), row, "X", Clock::now());
            QFAIL("the last home state was cleared");
        } catch (const Refusal &r) {
            QVERIFY(r.text().startsWith("THIS IS THE ONLY DEFAULT (HOME) STATE."));
            QCOMPARE(r.focus(), QString("Cmb_Default"));
        }

        // Re-saving a picked state keeps its code and creation stamp and draws no number.
        Clock::setFixed(QDateTime(QDate(2026, 5, 5), QTime(9, 0, 0)));
        pick(&w, 5, "1");
        name->setText("KERALA STATE");
        QVERIFY(w.Save_Record());
        QCOMPARE(counter("STATE"), 3);
        const auto kerala = States::read(t.db(), 1);
        QVERIFY(kerala);
        QCOMPARE(kerala->name, QString("KERALA STATE"));
        QCOMPARE(stampText(kerala->createdOn), QString("04/05/2026 10:30:15"));
        QCOMPARE(stampText(kerala->updateOn), QString("05/05/2026 09:00:00"));

        // Checks come in order, before any number is drawn.
        spy.clear();
        press(&w, 2);
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.texts(), QStringList{"STATE NAME CANNOT BE BLANK ...."});
        name->setText("GOA");
        code->setText("3O");
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.last(), QString("STATE CODE MUST BE A WHOLE NUMBER ...."));
        QCOMPARE(counter("STATE"), 3);
    }

    void gstSave()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_GSTMaintenance w;
        QCOMPARE(column(&w, 1), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "101"}));

        // Save with no row picked says so and asks nothing.
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.texts(), QStringList{"PLEASE SELECT A ROW FROM THE LIST TO UPDATE ...."});

        pick(&w, 1, "3");
        QCOMPARE(text(&w, "lbl_SlNO"), QString(" 3"));
        QCOMPARE(text(&w, "lbl_Entity"), QString(" OVERTIME"));
        child<QLineEdit>(&w, "txt_HSNCode")->setText("996601");
        child<QLineEdit>(&w, "txt_UOM")->setText("HRS");
        child<QLineEdit>(&w, "txt_CGST")->setText("2.5");
        child<QLineEdit>(&w, "txt_SGST")->setText("2.5");
        child<QLineEdit>(&w, "txt_ICGST")->setText("");

        // No: nothing changes.
        spy.clear();
        spy.answers = {false};
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().kind, Msg::Kind::Question);
        QCOMPARE(spy.last(),
                 QString(" YOU ARE ABOUT UPDATE GST TABLE .... \r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(Db::scalar(t.db(), "SELECT HSN_CODE FROM M_TBL_GST WHERE SLNO = 3").toString(), QString());

        spy.clear();
        QVERIFY(w.Save_Record());
        QCOMPARE(spy.last(), QString("UPDATION OF GST TABLE SUCCESSFULLY DONE ...."));
        const auto row = GstRates::read(t.db(), 3);
        QVERIFY(row);
        QCOMPARE(row->hsnCode, QString("996601"));
        QCOMPARE(row->uom, QString("HRS"));
        QCOMPARE(row->cgst, QString("2.50"));
        QCOMPARE(row->sgst, QString("2.50"));
        QCOMPARE(row->igst, QString("0.00"));
        QCOMPARE(row->entity, QString("OVERTIME"));
        QCOMPARE(row->updatedBy, QString("ADMINISTRATOR"));
        QCOMPARE(stampText(row->updateOn), QString("04/05/2026 10:30:15"));
        // The window is back on no row and the list shows the new values.
        QCOMPARE(text(&w, "lbl_SlNO"), QString(" 0"));
        QCOMPARE(column(&w, 5).at(2), QString("2.50"));
        QCOMPARE(column(&w, 8).at(2), QString("ADMINISTRATOR - 04/05/2026 10:30:15"));

        // A rate that is not a number is refused before the question.
        pick(&w, 1, "1");
        child<QLineEdit>(&w, "txt_SGST")->setText("9..");
        spy.clear();
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.texts(), QStringList{"SGST RATE IS NOT A NUMBER ...."});
        QCOMPARE(GstRates::formatRate(" "), QString("0.00"));
        QCOMPARE(GstRates::formatRate("5"), QString("5.00"));
    }

    void convertToRgb_data()
    {
        QTest::addColumn<qint32>("value");
        QTest::addColumn<int>("red");
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("blue");
        QTest::newRow("black") << qint32(0) << 0 << 0 << 0;
        QTest::newRow("white") << qint32(0xFFFFFF) << 255 << 255 << 255;
        QTest::newRow("red in the low byte") << qint32(0x0000FF) << 255 << 0 << 0;
        QTest::newRow("green") << qint32(0x00FF00) << 0 << 255 << 0;
        QTest::newRow("blue in the high byte") << qint32(0xFF0000) << 0 << 0 << 255;
        QTest::newRow("mixed") << qint32(0x123456) << 0x56 << 0x34 << 0x12;
        QTest::newRow("negative keeps 8 bits") << qint32(-1) << 255 << 255 << 255;
    }
    void convertToRgb()
    {
        QFETCH(qint32, value);
        QFETCH(int, red);
        QFETCH(int, green);
        QFETCH(int, blue);
        QCOMPARE(ColourMath::convertToRgb(value), (ColourMath::Channels{red, green, blue}));
        if (value >= 0)
            QCOMPARE(ColourMath::rgb(red, green, blue), value);
    }

    void colourChooser()
    {
        MessageSpy spy;
        Login().SrcColour_Caller = 1;
        Colour_Picker w;
        auto *red = child<QLineEdit>(&w, "R_Value");
        auto *green = child<QLineEdit>(&w, "G_Value");
        auto *blue = child<QLineEdit>(&w, "B_Value");
        QCOMPARE(red->text(), QString("255"));

        // 300 is out of range: the message, then the box is cut back to 30.
        red->clear();
        QTest::keyClicks(red, "300");
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(spy.records.first().title, QString("Can't Set Red"));
        QCOMPARE(spy.last(), QString("Invalid value. Range must be within (0-255)."));
        QCOMPARE(red->text(), QString("30"));
        QCOMPARE(int(w.Selected_R), 30);
        QCOMPARE(-child<QScrollBar>(&w, "Adjust_R")->value(), 30);
        green->setText("256");
        QCOMPARE(spy.records.last().title, QString("Can't Set Green"));
        QCOMPARE(green->text(), QString("25"));

        // Leading zeros go once the value changes; letters never reach the box.
        blue->clear();
        QCOMPARE(blue->text(), QString("0"));
        QTest::keyClicks(blue, "07x");
        QCOMPARE(blue->text(), QString("7"));
        QCOMPARE(w.Selected_Col, ColourMath::rgb(30, 25, 7));

        // The spinner steps the channel and rewrites its box.
        child<QScrollBar>(&w, "Adjust_B")->setValue(-200);
        QCOMPARE(blue->text(), QString("200"));
        QCOMPARE(int(w.Selected_B), 200);

        // Palettes: the pixel 10 to the left of the pointer; nothing when that is off the picture.
        w.pickFromPalette(1, QPointF(12, 2)); // the white corner of the wheel
        QCOMPARE(red->text() + "," + green->text() + "," + blue->text(), QString("255,255,255"));
        w.pickFromPalette(0, QPointF(10 + 25, 5)); // the pure red swatch
        QCOMPARE(red->text() + "," + green->text() + "," + blue->text(), QString("255,0,0"));
        w.pickFromPalette(0, QPointF(5, 5));
        QCOMPARE(red->text(), QString("255"));

        // An emptied box whose value is already 0 stays empty, and hands over "0".
        green->clear();
        QCOMPARE(green->text(), QString());
        child<QPushButton>(&w, "cmdOK")->click();
        QVERIFY(w.choice());
        QCOMPARE(w.choice()->caller, 1);
        QCOMPARE(w.choice()->red + "," + w.choice()->green + "," + w.choice()->blue, QString("255,0,0"));
        QCOMPARE(ColourMath::handedOver(" "), QString("0"));

        // Another caller code writes nothing.
        Login().SrcColour_Caller = 0;
        Colour_Picker other;
        child<QPushButton>(&other, "cmdApply")->click();
        QVERIFY(!other.choice());
        Login().SrcColour_Caller = 0;
    }

    void brandNumbering()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_VehicleBrand w;
        auto *name = child<QLineEdit>(&w, "txt_BrandName");
        QCOMPARE(text(&w, "lbl_BrandID"), QString(" 0"));

        name->setText("   ");
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.texts(), QStringList{"PLEASE ENTER VEHICLE BRAND NAME ....."});
        spy.clear();
        name->clear();
        QTest::keyClicks(name, "  innova ac ");
        spy.answers = {false};
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.last(),
                 QString("YOU ARE ABOUT TO UPDATE/ADD VEHICLE BRAND...\r\n VEHICLE BRAND : INNOVA AC\r\n ARE "
                         "YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(counter("VEHBRND"), 0);

        QVERIFY(w.Save_Record());
        QCOMPARE(spy.last(), QString("VEHICLE BRAND SUCCESSFULLY UPDATED ...."));
        QCOMPARE(text(&w, "lbl_BrandID"), QString(" 1"));
        // The window stays on the saved brand: a second save rewrites it without drawing.
        name->setText("INNOVA CRYSTA AC");
        QVERIFY(w.Save_Record());
        QCOMPARE(counter("VEHBRND"), 1);
        press(&w, 2);
        name->setText("DZIRE");
        QVERIFY(w.Save_Record());
        QCOMPARE(text(&w, "lbl_BrandID"), QString(" 2"));
        QCOMPARE(column(&w, 2), (QStringList{"DZIRE", "INNOVA CRYSTA AC"}));
        QCOMPARE(
            Db::scalar(t.db(), "SELECT VEH_BRAND FROM MST_VEHICLEBRANDTYPE WHERE VEH_BRANDID = 1").toString(),
            QString("INNOVA CRYSTA AC"));
        pick(&w, 1, "1");
        QCOMPARE(name->text(), QString("INNOVA CRYSTA AC"));
    }

    void packageNumbering()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_Package_Master w;
        auto *sub = child<QLineEdit>(&w, "txt_SubCode");
        auto *desc = child<QLineEdit>(&w, "txt_Desc");
        auto *rate = child<QLineEdit>(&w, "txt_Rate");
        QCOMPARE(column(&w, 5), QStringList{}); // only the blank row, with 0.00 under RATE
        QCOMPARE(child<GridView>(&w, "Grid1")->text(0, 5), QString("0.00"));

        sub->setText("KL01");
        desc->setText("MUNNAR 3 DAYS");
        rate->setText("0.40");
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.last(), QString("PACKAGE RATE CANNOT BE ZERO OR BLANK ...."));
        rate->setText("750");
        QVERIFY(w.Save_Record());
        QCOMPARE(
            spy.records.at(1).text,
            QString(
                " YOU ARE GOING TO UPDATE PACKAGE MASTER WITH DETAILS .....\r\nPACKAGE SUB-CODE : KL01\r\n"
                "PACKAGE DESC : MUNNAR 3 DAYS\r\nPACKAGE RATE /- : 750.00\r\n ARE YOU SURE WANT TO PROCEED "
                "(Y/N) ?"));
        QCOMPARE(
            spy.last(),
            QString(" UPDATION O FPACKAGE MASTER SUCCESSFULLY DONE .....\r\nPACKAGE CODE : 1\r\n"
                    "PACKAGE SUB-CODE : KL01\r\nPACKAGE DESC : MUNNAR 3 DAYS\r\nPACKAGE RATE /- : 750.00"));
        QCOMPARE(text(&w, "lbl_PackCode"), QString(" 1"));
        QCOMPARE(
            Money::fromVariant(Db::scalar(t.db(), "SELECT PACK_RATE FROM M_TBL_PACKAGE WHERE PACK_CODE = 1")),
            Money::fromRupees(750));

        // A second save updates the same package; New starts package 2.
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(8, 0)));
        rate->setText("800.00");
        QVERIFY(w.Save_Record());
        QCOMPARE(counter("PACK"), 1);
        const auto first = Packages::read(t.db(), 1);
        QCOMPARE(stampText(first->createdOn), QString("04/05/2026"));
        QCOMPARE(stampText(first->updateOn), QString("06/05/2026"));
        QCOMPARE(first->rate, Money::fromRupees(800));
        press(&w, 2);
        QCOMPARE(text(&w, "lbl_PackCode"), QString(" 0"));
        QCOMPARE(rate->text(), QString("0.00"));
        sub->setText("KL02");
        desc->setText("ALLEPPEY HOUSEBOAT");
        rate->setText("1200");
        spy.answers = {false};
        QVERIFY(!w.Save_Record());
        QCOMPARE(counter("PACK"), 1);
        QVERIFY(w.Save_Record());
        QCOMPARE(text(&w, "lbl_PackCode"), QString(" 2"));
        QCOMPARE(column(&w, 3), (QStringList{"KL02", "KL01"})); // by description
        pick(&w, 2, "1");
        QCOMPARE(desc->text(), QString("MUNNAR 3 DAYS"));
        QCOMPARE(rate->text(), QString("800.00"));
        QCOMPARE(text(&w, "lbl_CreatedOnBy"), QString(" 04/05/2026 - ADMINISTRATOR"));
    }

    // A list that cannot be read says so and shows no rows, rather than an empty list that looks true.
    void listFailureIsShown()
    {
        TestDb t;
        REQUIRE_DB(t);
        frm_SMS_TEMPLATE w;
        auto *box = child<QPlainTextEdit>(&w, "txt_SMS_Template");
        box->setPlainText("HELLO");
        MessageSpy spy;
        QVERIFY(w.Save_Record());
        QCOMPARE(column(&w, 3), QStringList{"HELLO"});
        Db::exec(t.db(), "DROP TABLE M_TBL_SMS_TEMPLATE");
        spy.clear();
        w.Load_Grid1();
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(column(&w, 3), QStringList{});
    }

    void smsTemplates()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_SMS_TEMPLATE w;
        auto *box = child<QPlainTextEdit>(&w, "txt_SMS_Template");
        QCOMPARE(text(&w, "lbl_SMSCharCount"), QString("max 480 Char | Current Char 0 | Char Left : 480"));
        box->setPlainText("  AB  ");
        QCOMPARE(text(&w, "lbl_SMSCharCount"), QString("max 480 Char | Current Char 2 | Char Left : 478"));
        QCOMPARE(SmsTemplates::countChars("A\nB"), 4);

        box->setPlainText("    ");
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.texts(), QStringList{"SMS TEMPLATE MESSAGE CANNOT BE BLANK..."});
        QCOMPARE(counter("SMSTMP"), 0);

        box->setPlainText("  DEAR CUSTOMER\nYOUR CAB IS ON THE WAY  ");
        spy.clear();
        QVERIFY(w.Save_Record());
        QCOMPARE(
            spy.records.first().text,
            QString(" YOU ARE AOBUT UPDATE SMS TEMPLATE MESSAGE \r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(spy.last(), QString(" UPDATION OF SMS TEMPLATE MESSAGE SUCCESSFULLY DONE "));
        QCOMPARE(text(&w, "lbl_SMSTmpID"), QString(" 0"));
        QCOMPARE(box->toPlainText(), QString());
        QCOMPARE(
            Db::scalar(t.db(), "SELECT SMS_MSGTMP FROM M_TBL_SMS_TEMPLATE WHERE SMS_TMPID = 1").toString(),
            QString("DEAR CUSTOMER\r\nYOUR CAB IS ON THE WAY"));
        QCOMPARE(column(&w, 3), QStringList{"DEAR CUSTOMER\nYOUR CAB IS ON THE WAY"});
        QCOMPARE(column(&w, 4), QStringList{"ADMINISTRATOR - 04/05/2026 10:30:15"});

        // A newer template lists first; an edited one keeps its place and its number.
        Clock::setFixed(QDateTime(QDate(2026, 5, 4), QTime(11, 0)));
        box->setPlainText("SECOND");
        QVERIFY(w.Save_Record());
        QCOMPARE(column(&w, 2), (QStringList{"2", "1"}));
        pick(&w, 2, "1");
        QCOMPARE(text(&w, "lbl_SMSTmpID"), QString(" 1"));
        QCOMPARE(box->toPlainText(), QString("DEAR CUSTOMER\nYOUR CAB IS ON THE WAY"));
        box->setPlainText("FIRST AGAIN");
        QVERIFY(w.Save_Record());
        QCOMPARE(counter("SMSTMP"), 2);
        QCOMPARE(column(&w, 2), (QStringList{"2", "1"}));

        // The box holds at most 480 characters, a line break counting two.
        box->setPlainText(QString(500, 'X'));
        QCOMPARE(box->toPlainText().size(), 480);
        box->setPlainText(QString(478, 'X'));
        box->moveCursor(QTextCursor::End);
        box->insertPlainText("\nY");
        QCOMPARE(box->toPlainText(), QString(478, 'X') + "\n");
        QCOMPARE(text(&w, "lbl_SMSCharCount"), QString("max 480 Char | Current Char 480 | Char Left : 0"));
    }

    void accountPairs()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        frm_DocCode_Acc_Combination w;
        auto *codes = child<QComboBox>(&w, "Cmb_DocCode");
        auto *acc = child<QLineEdit>(&w, "txt_AccCode");
        auto *desc = child<QLineEdit>(&w, "txt_AccDesc");
        codes->setCurrentIndex(codes->findData("PAPT01"));
        QCOMPARE(text(&w, "lbl_DocDesc"), QString(" PAYMENT AGAINST PACKAGE TOUR"));

        acc->setText("HOTEL");
        desc->setText("");
        QVERIFY(!w.Save_Record());
        QCOMPARE(spy.last(), QString("SORRY ACCOUNT DESCRIPTION CANNOT BE BLANK...."));
        desc->setText("  hotel charges ");
        QVERIFY(w.Save_Record());
        QCOMPARE(spy.last(), QString("UPDATION SUCCESSFULLY DONE ...."));
        acc->setText("HOTEL");
        desc->setText("HOTEL STAY");
        QVERIFY(w.Save_Record());
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = 'PAPT01'")
                .toInt(),
            1);
        QCOMPARE(column(&w, 4), QStringList{"HOTEL STAY"});

        // A package-tour charge draws on the payment heads; cancelled or not, it keeps the pair.
        Db::exec(t.db(), "INSERT INTO M_TBL_TRANSACTION (DOC_CODE, DOC_NO, TO_ACC, DOC_STATUS) "
                         "VALUES ('CFPT01', 1, 'HOTEL', 'CNCL')");
        selectRow(child<GridView>(&w, "Grid1"), 0);
        QVERIFY(!w.Delete_Record());
        QCOMPARE(spy.last(), QString("DOCUMENT CODE : PAPT01\r\n AND A/C CODE : HOTEL\r\n CANNOT BE DELETED "
                                     "AS THEY ARE BEING IN USE...."));
        Db::exec(t.db(), "DELETE FROM M_TBL_TRANSACTION");
        spy.clear();
        QVERIFY(w.Delete_Record());
        QCOMPARE(spy.records.first().text,
                 QString("ARE YOU SURE WANT TO DELETE ...\r\n DOCUMNT CODE : PAPT01\r\n ACCOUNT "
                         "CODE : HOTEL\r\n DELETION IS IRREVERSIBLE, WANT TO PROCEED (Y/N) ?"));
        QCOMPARE(spy.last(), QString("DELETION COMPLETED SUCCESSFULLY ...."));
        QCOMPARE(
            Db::scalar(t.db(), "SELECT COUNT(*) FROM M_TBL_DOCUMENTACCOUNT_COMB WHERE DOC_CODE = 'PAPT01'")
                .toInt(),
            0);
        selectRow(child<GridView>(&w, "Grid1"), 0);
        QVERIFY(!w.Delete_Record());
        QCOMPARE(spy.last(), QString("PLEASE SELECT FROM LIST TO DELETE THE RECORD...."));

        // The four locked codes only show their pairs.
        Db::exec(
            t.db(),
            "INSERT INTO MST_DOCUMENTCODES (SLNO, DOC_CODE, DOC_DESCRIPTION) VALUES (90, 'LIDB01', 'X')");
        w.Load_DocumentCode();
        codes->setCurrentIndex(codes->findData("LIDB01"));
        QVERIFY(!acc->isEnabled());
        auto actions = child<QToolBar>(&w, "Toolbar1")->actions();
        QVERIFY(!actions.at(2)->isEnabled());
        QVERIFY(!actions.at(3)->isEnabled());
        press(&w, 2);
        QVERIFY(acc->isEnabled());
        QVERIFY(actions.at(2)->isEnabled());
    }
};

VORANTIK_TEST(TestMasterWindows)
#include "tst_masterwindows.moc"
