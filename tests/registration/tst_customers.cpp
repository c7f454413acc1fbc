#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "registration/frm_Customer.h"
#include "shell/MDI_VORANTIK.h"
#include "tst_lists_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>

/// The customer window: the save's checks, a new and an existing customer, the invoice bank account, and
/// customers whose master rows are missing.
class TestCustomers : public QObject
{
    Q_OBJECT

    static const QDate today() { return QDate(2026, 5, 10); }

    // Two party types, two states (KARNATAKA the home state), two invoice accounts and SMS template 3.
    static void masters()
    {
        RegFixture::partyType(1, "CORPORATE");
        RegFixture::partyType(2, "INDIVIDUAL");
        RegFixture::state(1, "KARNATAKA", 29, true);
        RegFixture::state(2, "KERALA", 32, false);
        RegFixture::invoiceBank(1, "1000111", "STATE BANK");
        RegFixture::invoiceBank(2, "2000222", "CANARA BANK");
        RegFixture::smsTemplate(3);
    }

    static qint64 customerCount()
    {
        return Db::scalar(Db::main(), "SELECT COUNT(*) FROM M_TBL_CUSTOMER").toLongLong();
    }

    static QVariant counter()
    {
        return Db::scalar(Db::main(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'CUST'");
    }

    static void fillValid(frm_Customer &w)
    {
        w.txt_CustomerName->setText("SUNRISE HOLIDAYS");
        w.txt_CustPhone1->setText("9845012345");
    }

private slots:
    void init() { Clock::setFixed(QDateTime(today(), QTime(11, 0))); }
    void cleanup() { Clock::setFixed(QDateTime()); }

    void saveChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("templateId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name first, before an empty phone") << ""
                                                           << ""
                                                           << "0"
                                                           << "PLEASE ENTER CUSTOMER NAME....."
                                                           << "txt_CustomerName";
        QTest::newRow("blank name") << "   "
                                    << "9845012345"
                                    << "0"
                                    << "PLEASE ENTER CUSTOMER NAME....."
                                    << "txt_CustomerName";
        QTest::newRow("no mobile") << "A"
                                   << ""
                                   << "0"
                                   << "PLEASE ENTER CUSTOMER MOBILE NO ....."
                                   << "txt_CustPhone1";
        QTest::newRow("nine digits") << "A"
                                     << "984501234"
                                     << "0"
                                     << "PLEASE ENTER CUSTOMER MOBILE NO CORRECTLY OF 10 DIGITS  ....."
                                     << "txt_CustPhone1";
        QTest::newRow("ten characters, not digits")
            << "A"
            << "98450-1234"
            << "0"
            << "PLEASE ENTER CUSTOMER MOBILE NO CORRECTLY OF 10 DIGITS  ....."
            << "txt_CustPhone1";
        QTest::newRow("template that does not exist") << "A"
                                                      << "9845012345"
                                                      << "4"
                                                      << "SORRY SMS TEMPLATE CODE DOESNT EXITS ...."
                                                      << "txt_TmpCode";
    }
    void saveChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(QString, templateId);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestDb t;
        REQUIRE_DB(t);
        masters();
        frm_Customer w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.txt_CustomerName->setText(name);
        w.txt_CustPhone1->setText(phone);
        w.txt_TmpCode->setText(templateId);
        MessageSpy spy;
        w.toolbarActions.at(2)->trigger();
        QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(spy.records.first().kind, Msg::Kind::Information);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(customerCount(), 0);
        QVERIFY(!counter().isValid() || counter().toLongLong() == 0);
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 0"));
    }

    void newCustomerWithInvoiceAccount()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        Login().Login_FullName = "ASHA RAO";
        frm_Customer w;
        QCOMPARE(w.Cmb_State->currentText(), QString("KARNATAKA"));
        QCOMPARE(w.lbl_SysCode->text(), QString(" 1"));
        QCOMPARE(w.lbl_StateCode->text(), QString(" 29"));
        QCOMPARE(w.Cmb_BankAccNO->currentText(), QString("1000111"));
        fillValid(w);
        w.Cmb_PartyType->setCurrentIndex(w.Cmb_PartyType->findText("INDIVIDUAL"));
        w.Cmb_State->setCurrentIndex(w.Cmb_State->findText("KERALA"));
        w.Cmb_BankAccNO->setCurrentIndex(1);
        QCOMPARE(w.lbl_BankID->text(), QString(" 2"));
        QCOMPARE(w.lbl_BankName->text(), QString(" CANARA BANK"));
        w.txt_TmpCode->setText("3");
        w.Cmb_RoundGST->setCurrentIndex(1);
        w.txt_Address->setPlainText("12 MG ROAD\nBENGALURU");
        MessageSpy spy;
        spy.answers << true;
        w.Save_Record();
        QCOMPARE(
            spy.texts(),
            (QStringList{
                "YOU ARE ABOUT TO UPDATE CUSTOMER DETAILS ....\r\n CUSTOMER NAME : SUNRISE HOLIDAYS\r\n"
                " PARTY TYPE : INDIVIDUAL\r\n PHONE NO - 1 : 9845012345\r\n ARE YOU SURE WANT TO PROCEED "
                "(Y/N) ?",
                "UPDATION SUCCESSFULLY DONE ....\r\n CUSTOMER CODE : 1\r\n CUSTOMER NAME : SUNRISE "
                "HOLIDAYS\r\n PARTY TYPE : INDIVIDUAL\r\n PHONE NO - 1 : 9845012345"}));
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 1"));
        QSqlQuery q = Db::exec(
            Db::main(),
            "SELECT CUST_TYPE, PARTY_ID, SYS_CODE, SMS_TMPID, ROUND_GST, REVERSE_CHRG, INV_BANKCODE, "
            "CUST_ADDRESS, CREATED_ON, CREATED_BY, UPDATE_ON, UPDATE_BY FROM M_TBL_CUSTOMER "
            "WHERE CUST_ID = 1");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("CFDH"));
        QCOMPARE(q.value(1).toLongLong(), 2);
        QCOMPARE(q.value(2).toLongLong(), 2);
        QCOMPARE(q.value(3).toLongLong(), 3);
        QCOMPARE(q.value(4).toString(), QString("N"));
        QCOMPARE(q.value(5).toString(), QString("Y"));
        QCOMPARE(q.value(6).toLongLong(), 2);
        QCOMPARE(q.value(7).toString(), QString("12 MG ROAD\nBENGALURU"));
        QCOMPARE(q.value(8).toString().left(10), QString("2026-05-10"));
        QCOMPARE(q.value(9).toString(), QString("ASHA RAO"));
        QCOMPARE(q.value(10).toString().left(10), QString("2026-05-10"));
        QCOMPARE(q.value(11).toString(), QString("ASHA RAO"));

        // Shown again (the save reloads it), the stored account is the one selected.
        QCOMPARE(w.Cmb_BankAccNO->currentText(), QString("2000222"));
        QCOMPARE(w.Cmb_State->currentText(), QString("KERALA"));
        QCOMPARE(w.lbl_CustType->text(), QString(" CFDH"));
        QCOMPARE(w.lbl_CreatedOn->text(), QString(" 10/05/2026 BY ASHA RAO"));

        // A second save updates the same row; "New" then keeps party type and state and resets the rest.
        spy.clear();
        w.Cmb_BankAccNO->setCurrentIndex(0);
        w.Save_Record();
        QCOMPARE(customerCount(), 1);
        QCOMPARE(
            Db::scalar(Db::main(), "SELECT INV_BANKCODE FROM M_TBL_CUSTOMER WHERE CUST_ID = 1").toLongLong(),
            1);
        w.toolbarActions.at(1)->trigger();
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 0"));
        QCOMPARE(w.Cmb_PartyType->currentText(), QString("INDIVIDUAL"));
        QCOMPARE(w.Cmb_State->currentText(), QString("KERALA"));
        QCOMPARE(w.Cmb_RoundGST->currentText(), QString("Y"));
        QCOMPARE(w.txt_TmpCode->text(), QString("0"));
        QVERIFY(w.txt_CustomerName->text().isEmpty());
        QCOMPARE(w.Cmb_BankAccNO->currentText(), QString("1000111"));
    }

    void answeringNoWritesNothing()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        frm_Customer w;
        fillValid(w);
        MessageSpy spy;
        spy.answers << false;
        w.Save_Record();
        QCOMPARE(spy.records.size(), 1);
        QCOMPARE(customerCount(), 0);
        QVERIFY(!counter().isValid() || counter().toLongLong() == 0);
        QCOMPARE(w.txt_CustomerName->text(), QString("SUNRISE HOLIDAYS"));
    }

    // A package-tour customer leaves the window's own columns empty: it shows their defaults, and a save here
    // fills them while keeping its type and creation stamps.
    void packageTourCustomerKeepsTypeAndStamps()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        RegFixture::customer(17, "GOA TRIP GROUP", 4, QDate(2026, 1, 2), "9123456780", "CBPT");
        frm_Customer w;
        w.lbl_CustomerID->setText(" 17");
        w.Show_Record();
        QCOMPARE(w.txt_CustomerName->text(), QString("GOA TRIP GROUP"));
        QCOMPARE(w.lbl_CustType->text(), QString(" CBPT"));
        QCOMPARE(w.Cmb_PartyType->currentText(), QString("PACKAGE TOUR CUSTOMER"));
        QCOMPARE(w.lbl_PartyTypeID->text(), QString(" 4"));
        QCOMPARE(w.Cmb_RevChrg->currentText(), QString("Y"));
        QCOMPARE(w.txt_TmpCode->text(), QString("0"));
        MessageSpy spy;
        w.Save_Record();
        QSqlQuery q =
            Db::exec(Db::main(), "SELECT CUST_TYPE, CREATED_BY, REVERSE_CHRG, SMS_TMPID, INV_BANKCODE "
                                 "FROM M_TBL_CUSTOMER WHERE CUST_ID = 17");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("CBPT"));
        QCOMPARE(q.value(1).toString(), QString("CLERK"));
        QCOMPARE(q.value(2).toString(), QString("Y"));
        QCOMPARE(q.value(3).toLongLong(), 0);
        QCOMPARE(q.value(4).toLongLong(), 1);
    }

    // A customer whose party type and state rows have gone is still shown, and saving it keeps both ids: the
    // save must not overwrite them with whatever the lists showed before.
    void missingMastersAreShownAndKept()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        RegFixture::customer(5, "OLD FIRM", 9, QDate(2026, 1, 2), "9123456780");
        Db::exec(Db::main(), "UPDATE M_TBL_CUSTOMER SET SYS_CODE = 8 WHERE CUST_ID = 5");
        frm_Customer w;
        w.Cmb_PartyType->setCurrentIndex(1);
        w.lbl_CustomerID->setText(" 5");
        w.Show_Record();
        QCOMPARE(w.txt_CustomerName->text(), QString("OLD FIRM"));
        QCOMPARE(w.Cmb_PartyType->currentIndex(), -1);
        QCOMPARE(w.lbl_PartyTypeID->text(), QString(" 9"));
        QCOMPARE(w.Cmb_State->currentIndex(), -1);
        QCOMPARE(w.lbl_SysCode->text(), QString(" 8"));
        MessageSpy spy;
        w.Save_Record();
        QSqlQuery q = Db::exec(Db::main(), "SELECT PARTY_ID, SYS_CODE FROM M_TBL_CUSTOMER WHERE CUST_ID = 5");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 9);
        QCOMPARE(q.value(1).toLongLong(), 8);
    }

    void failedLoad_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("databaseFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("no customer has the code") << qint64(99) << false << "CUSTOMER CODE 99 NOT FOUND ....";
        QTest::newRow("the database fails") << qint64(5) << true << QString();
    }
    // The customer window after a failed load is back at a new record: a save then writes a new customer and
    // never the one that could not be loaded.
    void failedLoad()
    {
        QFETCH(qint64, id);
        QFETCH(bool, databaseFails);
        QFETCH(QString, message);
        TestDb t;
        REQUIRE_DB(t);
        masters();
        RegFixture::customer(5, "OLD FIRM", 1, QDate(2026, 1, 2), "9123456780");
        frm_Customer w;
        w.lbl_CustomerID->setText(" 5");
        w.Show_Record();
        QCOMPARE(w.txt_CustomerName->text(), QString("OLD FIRM"));

        MessageSpy spy;
        if (databaseFails)
            Db::exec(Db::main(), "ALTER TABLE M_TBL_CUSTOMER RENAME TO M_TBL_CUSTOMER_AWAY");
        w.lbl_CustomerID->setText(" " + QString::number(id));
        w.Show_Record();
        if (databaseFails)
            Db::exec(Db::main(), "ALTER TABLE M_TBL_CUSTOMER_AWAY RENAME TO M_TBL_CUSTOMER");
        QCOMPARE(spy.records.size(), 1);
        if (!message.isEmpty())
            QCOMPARE(spy.texts(), QStringList{message});
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 0"));
        QVERIFY(w.txt_CustomerName->text().isEmpty());
        QVERIFY(w.lbl_CreatedOn->text().isEmpty());

        spy.clear();
        w.txt_CustomerName->setText("NEW FIRM");
        w.txt_CustPhone1->setText("9845012345");
        w.Save_Record();
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 1"));
        QCOMPARE(customerCount(), 2);
        QCOMPARE(
            Db::scalar(Db::main(), "SELECT CUSTOMER_NAME FROM M_TBL_CUSTOMER WHERE CUST_ID = 5").toString(),
            QString("OLD FIRM"));
        QVERIFY(!Db::scalar(Db::main(), "SELECT 1 FROM M_TBL_CUSTOMER WHERE CUST_ID = 99").isValid());
    }

    // A number drawn for a save that then fails stays in the window, and the next save writes the row under
    // it.
    // The address box holds no more than its column: a paste past the limit loses what went past it, and the
    // saved address is whole on every engine (PostgreSQL would refuse a longer one, SQLite keep it).
    void addressBoxTakesNoMoreThanItsColumn()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        frm_Customer w;
        fillValid(w);
        w.txt_Address->insertPlainText(QString(490, 'A'));
        w.txt_Address->insertPlainText(QString(20, 'B'));
        QCOMPARE(w.txt_Address->toPlainText(), QString(490, 'A') + QString(10, 'B'));
        w.txt_Address->setPlainText(QString(600, 'C'));
        QCOMPARE(w.txt_Address->toPlainText(), QString(500, 'C'));
        MessageSpy spy;
        w.Save_Record();
        QVERIFY2(spy.last().startsWith("UPDATION SUCCESSFULLY DONE"), qPrintable(spy.last()));
        QCOMPARE(Db::scalar(Db::main(), "SELECT CUST_ADDRESS FROM M_TBL_CUSTOMER").toString(),
                 QString(500, 'C'));
    }

    // Two workstations open customer 500: B saves a new phone, then A saves a new name. A's save is refused
    // with who changed it and when, B's phone stays, and A's window keeps what A typed; once A loads the
    // record again the save goes through.
    void anotherUsersSaveIsNotOverwritten()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        RegFixture::customer(500, "SUNRISE HOLIDAYS", 1, QDate(2026, 1, 2));
        frm_Customer w;
        w.lbl_CustomerID->setText(" 500");
        w.Show_Record();
        Db::exec(t.second(),
                 "UPDATE M_TBL_CUSTOMER SET CUST_PHONE1 = ?, UPDATE_BY = ?, UPDATE_ON = ? WHERE CUST_ID = ?",
                 {"9845099999", "SUNIL", today(), 500});
        w.txt_CustomerName->setText("SUNRISE TOURS");
        MessageSpy spy;
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2); // the confirmation, then the refusal
        QCOMPARE(spy.last(),
                 QString("THIS RECORD WAS CHANGED BY ANOTHER USER (SUNIL ON 10/05/2026) SINCE IT "
                         "WAS LOADED.\r\nYOUR CHANGES ARE NOT SAVED; LOAD THE RECORD AGAIN AND MAKE "
                         "THEM ONCE MORE ...."));
        QSqlQuery q =
            Db::exec(Db::main(), "SELECT CUSTOMER_NAME, CUST_PHONE1 FROM M_TBL_CUSTOMER WHERE CUST_ID = 500");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("SUNRISE HOLIDAYS"));
        QCOMPARE(q.value(1).toString(), QString("9845099999"));
        QCOMPARE(w.txt_CustomerName->text(), QString("SUNRISE TOURS"));
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 500"));

        w.Show_Record();
        QCOMPARE(w.txt_CustPhone1->text(), QString("9845099999"));
        w.txt_CustomerName->setText("SUNRISE TOURS");
        spy.clear();
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY2(spy.last().startsWith("UPDATION SUCCESSFULLY DONE"), qPrintable(spy.last()));
        q = Db::exec(Db::main(), "SELECT CUSTOMER_NAME, CUST_PHONE1 FROM M_TBL_CUSTOMER WHERE CUST_ID = 500");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("SUNRISE TOURS"));
        QCOMPARE(q.value(1).toString(), QString("9845099999"));
    }

    // An address pasted from elsewhere with control characters in it (a NUL, an escape) is saved without
    // them on every engine, and the user reads the office's own message, never the statement's values.
    void pastedAddressIsSavedWithoutControls()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        QApplication::setQuitOnLastWindowClosed(false);
        MDI_VORANTIK main;
        main.show();
        main.controlAction("mnu_CustomerRegistration")->trigger();
        auto *w = main.findChild<frm_Customer *>("frm_Customer");
        QVERIFY(w);
        fillValid(*w);
        QApplication::clipboard()->setText("12 MG ROAD" + QString(QChar(0)) + "\x1b\nBANGALORE\a");
        w->txt_Address->setFocus();
        w->txt_Address->paste();
        QVERIFY(w->txt_Address->toPlainText().contains(QChar(0)));
        MessageSpy spy;
        w->toolbarActions.at(2)->trigger();
        QCOMPARE(spy.records.size(), 2);
        QVERIFY2(spy.last().startsWith("UPDATION SUCCESSFULLY DONE"), qPrintable(spy.last()));
        QCOMPARE(Db::scalar(Db::main(), "SELECT CUST_ADDRESS FROM M_TBL_CUSTOMER").toString(),
                 QString("12 MG ROAD\nBANGALORE"));
    }

    void failedWriteKeepsDrawnNumber()
    {
        TestDb t;
        REQUIRE_DB(t);
        masters();
        frm_Customer w;
        fillValid(w);
        Db::exec(Db::main(), "ALTER TABLE M_TBL_CUSTOMER RENAME TO M_TBL_CUSTOMER_AWAY");
        MessageSpy spy;
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(w.lbl_CustomerID->text(), QString(" 1"));
        Db::exec(Db::main(), "ALTER TABLE M_TBL_CUSTOMER_AWAY RENAME TO M_TBL_CUSTOMER");
        spy.clear();
        w.Save_Record();
        QCOMPARE(spy.records.size(), 2);
        QCOMPARE(Db::scalar(Db::main(), "SELECT CUST_ID FROM M_TBL_CUSTOMER").toLongLong(), 1);
        QCOMPARE(counter().toLongLong(), 1);
    }
};

VORANTIK_TEST(TestCustomers)
#include "tst_customers.moc"
