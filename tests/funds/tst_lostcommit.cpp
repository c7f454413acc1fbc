#include "advice/advicefixture.h"
#include "advice/ancp05fixture.h"
#include "advice/frm_ANCP05.h"
#include "advice/sheetadvicetest.h"
#include "common/commitrelay.h"
#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/ownserver.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/counters.h"
#include "core/db.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/hirefixture.h"
#include "fundsfixture.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "invoices/invoicefixture.h"
#include "packagetours/frm_FRDB06.h"
#include "packagetours/ptmoney_data.h"
#include "packagetours/ptmoneyfixture.h"
#include "reports/printreport.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/shell_data.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <functional>
#include <memory>

using Cut = CommitRelay::Cut;
Q_DECLARE_METATYPE(CommitRelay::Cut)

namespace {

// The journal rows of the first receipt, read past the relay.
qint64 receiptRows(TestDb &t)
{
    return FundsFixture::count(t.second(), "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND "
                                           "DOC_CODE IN ('FRDB03', 'FRCR03')");
}

// The message a save gets when the server cannot be reached after the loss: why in the office's words, not
// the driver's lines; two documents ("X and Y") are looked for as "them".
bool saysMaybeSaved(const QString &said, const QString &name, const QString &where)
{
    const QString them = name.contains(" and ") ? "them" : "it";
    return said == "The connection to the database was lost as the save ended, and the database server "
                   "cannot be reached yet to say whether it was saved:\nThe database server does not answer: "
                   "it is stopped, or this computer cannot reach it.\n" +
                       name + " may have been saved. Once the server is back, look for " + them + " in " +
                       where + " before entering " + them + " again.";
}

// Types into a box as a user does, then Enter.
void typeIn(QWidget *w, const char *name, const QString &text)
{
    QLineEdit *box = FundsFixture::box(w, name);
    box->setFocus();
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// What each document window's test needs: its fixture, then the window opened and filled up to its save.
struct DocumentCase
{
    std::function<void(const QSqlDatabase &)> seed;
    QByteArray marker; // a statement of the save's own transaction
    QString countSql;  // how many of the saved document the database holds
    QString successStart;
};

// A package-tour receipt in cash against the Munnar booking.
PtMoney::ReceiptInput packageReceipt(const char *amount)
{
    PtMoney::ReceiptInput in;
    in.docDate = PtMoneyFixture::Today;
    in.bookingNo = PtMoneyFixture::Munnar;
    in.bookingDate = QDate(2026, 7, 1);
    in.custName = "ASHA NAIR";
    in.modeId = 1;
    in.modeName = "CASH";
    in.bankId = 1;
    in.bankName = "FEDERAL BANK";
    in.amount = Money::fromText(amount);
    return in;
}

// A package-tour receipt of 600.00 against the Munnar booking, to be cancelled.
void seedPackageReceipt(const QSqlDatabase &db)
{
    PtMoneyFixture::seed(db);
    PtMoney::postReceipt(db, packageReceipt("600"), "CLERK", PtMoneyFixture::Today);
}

// The DNRI sheet with its local trip priced (2049.38), waiting for its advice note.
void seedAdviceSheet(const QSqlDatabase &db)
{
    Ancp05Fixture::seed(db);
    Ancp05::saveTourRow(db, Ancp05Fixture::localTour(db), "CLERK", PtMoneyFixture::Today);
}

// What a save across a restart of the server needs: its fixture, a statement of its own transaction, what
// another workstation saves meanwhile, and the rows that tell the two saves apart.
struct RestartCase
{
    std::function<void(const QSqlDatabase &)> seed;
    QByteArray marker;
    std::function<void(const QSqlDatabase &)> otherDesk;
    QString ownSql;   // how many rows of this save the database holds
    QString otherSql; // how many of the other workstation's, under the same number
    QString name;     // as the messages name what was saved
};

// Duty sheet 7 of customer 500, its tour lines waiting for their invoice.
void seedInvoiceSheet(const QSqlDatabase &db)
{
    InvoiceFixture::seed(db);
    InvoiceFixture::addCustomer(db, 500, 1, "N", "Y", "Y");
    InvoiceFixture::addSheet(db, 7, 500);
    InvoiceFixture::addTourLine(db, 7, 1, 1, {{"TOUR_AMOUNT", "2000"}});
}

Invoice::SheetDetails invoiceSheet()
{
    Invoice::SheetDetails s;
    s.docNo = 7;
    s.docDate = QDate(2026, 5, 5);
    s.paxName = "ANIL KUMAR";
    s.billCustId = 500;
    s.billCustName = "CUSTOMER 500";
    s.vehId = 100;
    s.drvId = 1000;
    s.mds = "M7";
    return s;
}

} // namespace

/// A save whose COMMIT loses its answer says what the server, asked afterwards, says became of it: through a
/// relay that cuts the connection at the COMMIT, in windows opened as the menu opens them.
class TestLostCommit : public QObject
{
    Q_OBJECT

    std::unique_ptr<OwnServer> m_server;
    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CommitRelay> m_relay;
    std::unique_ptr<MDI_VORANTIK> m_main;

    static bool failsTheServer()
    {
        return qstrcmp(QTest::currentTestFunction(), "saveAcrossAServerRestart") == 0 ||
               qstrcmp(QTest::currentTestFunction(), "saveAcrossABackendCrash") == 0;
    }

    // The test database with Main_Conn through the relay and the main window over it; false when the test
    // cannot run here (it has said why).
    bool openThroughRelay(const std::function<void(const QSqlDatabase &)> &seed = FundsFixture::seed)
    {
        if (!TestDb::usingPostgres()) {
            QTest::qSkip("an embedded database answers its own COMMIT: no connection can lose the answer",
                         __FILE__, __LINE__);
            return false;
        }
        m_db = std::make_unique<TestDb>();
        if (!m_db->ok()) {
            QTest::qFail(qPrintable("test database: " + m_db->error()), __FILE__, __LINE__);
            return false;
        }
        seed(m_db->db());
        m_relay = std::make_unique<CommitRelay>(*m_db);
        QString error;
        if (!m_relay->routeMainConnection(&error)) {
            QTest::qFail(qPrintable("relay: " + error), __FILE__, __LINE__);
            return false;
        }
        QApplication::setQuitOnLastWindowClosed(false);
        m_main = std::make_unique<MDI_VORANTIK>();
        m_main->show();
        return true;
    }

    QWidget *openByMenu(const QString &control)
    {
        m_main->controlAction(control)->trigger();
        QWidget *w = QApplication::activeModalWidget();
        return w && QTest::qWaitForWindowActive(w) ? w : nullptr;
    }

private slots:
    void init()
    {
        // The server of the tests' own serves every row of the two tests that fail it, each row a schema of
        // its own on it (it is back after each failure); the other tests use the run's server.
        if (!failsTheServer())
            m_server.reset();
        Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0)));
    }
    void cleanup()
    {
        Reports::setPreviewHook({});
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
        m_main.reset();
        m_relay.reset();
        m_db.reset();
        if (QTest::currentTestFailed())
            m_server.reset(); // the next row fails a server of its own, whatever this one left behind
        Clock::setFixed({});
    }
    void cleanupTestCase() { m_server.reset(); }

    void receiptWhoseCommitLostItsAnswer_data()
    {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<int>("rows");
        QTest::newRow("server committed: saved, shown saved") << Cut::AfterCommit << false << 2;
        QTest::newRow("commit never reached the server: not saved") << Cut::BeforeCommit << false << 0;
        QTest::newRow("server session left open: ended, not saved") << Cut::BeforeCommitKept << false << 0;
        QTest::newRow("server committed, then not reachable: may be saved") << Cut::AfterCommit << true << 2;
        QTest::newRow("not committed, then not reachable: may be saved") << Cut::BeforeCommit << true << 0;
    }

    // The user is told what is true, and the journal holds the receipt once or not at all; a receipt not
    // saved is saved by the next press, under its number, once.
    void receiptWhoseCommitLostItsAnswer()
    {
        QFETCH(Cut, cut);
        QFETCH(bool, unreachable);
        QFETCH(int, rows);
        if (!openThroughRelay())
            return;
        MessageSpy spy;
        QWidget *w = openByMenu("mnu_FRDB03");
        QVERIFY(w);
        QCOMPARE(w->objectName(), QString("frm_FRN003"));
        FundsFixture::enter(w, "txt_CustCode", "501");
        FundsFixture::box(w, "txt_Amount")->setText("500");
        spy.clear();
        m_relay->arm(cut, "INSERT INTO M_TBL_TRANSACTION", unreachable);
        QTest::keyClick(w, Qt::Key_F3);
        QVERIFY(m_relay->cut());

        QCOMPARE(receiptRows(*m_db), qint64(rows));
        QVERIFY(spy.records.at(0).text.endsWith(" ARE YOU SURE WANT TO PROCEED (Y/N) ? "));
        QAction *save = w->findChild<QAction *>("Toolbar1_Button3");
        if (unreachable) {
            QCOMPARE(spy.records.size(), 2);
            QVERIFY2(saysMaybeSaved(spy.last(), "FRDB03 No 1 and FRCR03 No 1",
                                    "the list \"LIST FUND RECEIVE DEBIT ( FRDB03 )\""),
                     qPrintable(spy.last()));
            // Left as after a failed save, its number kept: a second press cannot post the receipt twice.
            QVERIFY(save->isEnabled());
            QCOMPARE(FundsFixture::label(w, "lbl_DocNO"), QString(" 1"));
            return;
        }
        if (rows) {
            QCOMPARE(spy.records.size(), 3);
            QCOMPARE(spy.records.at(1).text, DbText::SavedAfterLoss.arg("FRDB03 No 1"));
            QVERIFY(spy.records.at(2).text.startsWith(
                "FUND RECEIVE DEBIT SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1\r\n"));
            QVERIFY(!save->isEnabled());
            QVERIFY(FundsFixture::box(w, "txt_Amount")->isReadOnly());
            QCOMPARE(FundsFixture::label(w, "lbl_BalanceAmt"), QString(" 800.00"));
            return;
        }
        QCOMPARE(spy.texts().mid(1), QStringList{DbText::NotSavedAfterLoss});
        QVERIFY(save->isEnabled());
        QVERIFY(!FundsFixture::box(w, "txt_Amount")->isReadOnly());
        QCOMPARE(FundsFixture::label(w, "lbl_BalanceAmt"), QString(" 1300.00"));
        spy.clear();
        QTest::keyClick(w, Qt::Key_F3);
        QVERIFY2(spy.last().startsWith("FUND RECEIVE DEBIT SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1\r\n"),
                 qPrintable(spy.last()));
        QCOMPARE(receiptRows(*m_db), qint64(2));
    }

    void registerSaveWhoseCommitLostItsAnswer_data()
    {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<int>("rows");
        QTest::newRow("server committed: saved") << Cut::AfterCommit << false << 1;
        QTest::newRow("commit never reached the server: not saved") << Cut::BeforeCommit << false << 0;
        QTest::newRow("server committed, then not reachable: may be saved") << Cut::AfterCommit << true << 1;
    }

    // A register window says the same through the one save of every register: a state saved without a word
    // of its own on a good save is named by its number.
    void registerSaveWhoseCommitLostItsAnswer()
    {
        QFETCH(Cut, cut);
        QFETCH(bool, unreachable);
        QFETCH(int, rows);
        if (!openThroughRelay())
            return;
        MessageSpy spy;
        QWidget *w = openByMenu("mnu_State");
        QVERIFY(w);
        w->findChild<QLineEdit *>("txt_StateName")->setText("KERALA");
        w->findChild<QLineEdit *>("txt_StateCode")->setText("32");
        w->findChild<QComboBox *>("Cmb_Default")->setCurrentText("Y");
        spy.clear();
        m_relay->arm(cut, "INSERT INTO M_TBL_STATE", unreachable);
        QTest::keyClick(w, Qt::Key_F3);
        QVERIFY(m_relay->cut());

        QCOMPARE(FundsFixture::count(m_db->second(), "SELECT COUNT(*) FROM M_TBL_STATE WHERE STATE_NAME = ?",
                                     {"KERALA"}),
                 qint64(rows));
        QCOMPARE(spy.records.size(), 1);
        if (unreachable)
            QVERIFY2(saysMaybeSaved(spy.last(), "No 1", "the window \"STATE MAINTENANCE\""),
                     qPrintable(spy.last()));
        else
            QCOMPARE(spy.last(), rows ? DbText::SavedAfterLoss.arg("No 1") : DbText::NotSavedAfterLoss);
    }

    // A register kept as a child window of the main window names its own list.
    void customerSaveMayHaveBeenSaved()
    {
        if (!openThroughRelay())
            return;
        MessageSpy spy;
        QWidget *w = m_main->openWindow("frm_Customer");
        QVERIFY(w);
        w->findChild<QLineEdit *>("txt_CustomerName")->setText("SUNRISE HOLIDAYS");
        w->findChild<QLineEdit *>("txt_CustPhone1")->setText("9845012345");
        spy.clear();
        m_relay->arm(Cut::AfterCommit, "INSERT INTO M_TBL_CUSTOMER", true);
        w->findChild<QAction *>("Toolbar1_Button3")->trigger();
        QVERIFY(m_relay->cut());
        const QString id = FundsFixture::label(w, "lbl_CustomerID").trimmed();
        QCOMPARE(FundsFixture::count(m_db->second(),
                                     "SELECT COUNT(*) FROM M_TBL_CUSTOMER WHERE CUST_ID = ? AND "
                                     "CUSTOMER_NAME = ?",
                                     {id.toLongLong(), "SUNRISE HOLIDAYS"}),
                 qint64(1));
        QCOMPARE(spy.records.size(), 2);
        QVERIFY2(saysMaybeSaved(spy.last(), "No " + id, "the list \"LIST CUSTOMERS REGISTERED\""),
                 qPrintable(spy.last()));
    }

    void documentWindowSaveWhoseCommitLostItsAnswer_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("list");
        const QString advice = "LIST ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )";
        const QString invoices = "LIST INVOICES ( VHS003 )";
        const QString sheets = "LIST OF DUTY-SHEETS - MDS SLNO";
        const QString receipts = "LIST OF FUND RECV DEBIT - CBPT ( FRDB06 )";
        for (const bool unreachable : {false, true}) {
            const char *how = unreachable ? "may be saved" : "saved";
            QTest::addRow("advice note: %s", how) << "frm_ANCP04" << unreachable << "ANCP04 No 1" << advice;
            QTest::addRow("GST invoice: %s", how)
                << "frm_Dutysheet_GSTVHS003" << unreachable << "VHS003 No 1" << invoices;
            QTest::addRow("duty sheet: %s", how) << "frm_DutySheet" << unreachable << "VHS001 No 1" << sheets;
            QTest::addRow("package-tour receipt cancelled: %s", how)
                << "frm_CNCL_FRDB06" << unreachable << "The cancellation of FRDB06 No 1" << receipts;
        }
        // Two documents under one number: each is named, the one its list shows first.
        QTest::addRow("package-tour receipt: may be saved")
            << "frm_FRDB06" << true << "FRDB06 No 1 and FRCR06 No 1" << receipts;
    }

    // The windows that save a document by their own steps say what the server says of a COMMIT whose answer
    // was lost as the shared save does: kept, "saved as" the document and then the window's own success;
    // not known yet, the document that may have been saved and the list it shows in. Either way the server
    // committed, and the database holds the document once.
    void documentWindowSaveWhoseCommitLostItsAnswer()
    {
        QFETCH(QString, window);
        QFETCH(bool, unreachable);
        QFETCH(QString, name);
        QFETCH(QString, list);
        const QHash<QString, DocumentCase> cases{
            {"frm_ANCP04",
             {AdviceFixture::seed, "INSERT INTO M_TBL_TRANSACTION",
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP04' AND IN_DOCNO = 40",
              "GENERATION OF ADVICE NOTE CREDIT POSTING SUCCESSFULLY DONE ....\r\n"}},
            {"frm_Dutysheet_GSTVHS003",
             {seedInvoiceSheet, "INSERT INTO M_TBL_TRANSACTION",
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'VHS003' AND IN_DOCNO = 7",
              "INVOICE SUCCESSFULLY GENERATED FOR DUTYSHEET ....\r\n INVOICE NO : 1\r\n"}},
            {"frm_DutySheet",
             {HireFixture::seed, "INSERT INTO M_TBL_DUTYSHEET",
              "SELECT COUNT(*) FROM M_TBL_DUTYSHEET WHERE DOC_NO = 1 AND CUSTOMER_NAME = 'P K MISHRA'",
              "BOOKING OF VEHICLE FOR CUSTOMER SUCCESSFULLY DONE ... \r\n DOCUMENT NO : 1 "}},
            {"frm_CNCL_FRDB06",
             {seedPackageReceipt, "UPDATE M_TBL_TRANSACTION",
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB06' AND DOC_NO = 1 AND "
              "DOC_STATUS = 'CNCL'",
              ""}},
            {"frm_FRDB06",
             {PtMoneyFixture::seed, "INSERT INTO M_TBL_TRANSACTION",
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB06' AND DOC_NO = 1 AND DB_AMT = "
              "600",
              "FUND RECEIVE DEBIT SUCCESSFULLY DONE .....\r\n DOCUMENT NO : 1\r\n"}},
        };
        const DocumentCase c = cases.value(window);
        if (!openThroughRelay(c.seed))
            return;
        Reports::setPreviewHook([](const Reports::ReportDocument &) {});
        MessageSpy spy;
        std::unique_ptr<QWidget> own;
        QWidget *w = nullptr;
        std::function<void()> save;
        BookingLink link;
        if (window == "frm_ANCP04") {
            m_main->controlAction("mnu_ANCP04")->trigger();
            w = m_main->findChild<QWidget *>(window);
            QVERIFY(w);
            typeIn(w, "txt_InvNO", "40");
            save = [w] { w->findChild<QAction *>("Toolbar1_Button3")->trigger(); };
        } else if (window == "frm_Dutysheet_GSTVHS003") {
            // Opened by the duty-sheet window over the sheet it shows; its lines generated first.
            own = std::make_unique<frm_Dutysheet_GSTVHS003>(invoiceSheet(), m_main.get());
            w = own.get();
            QVERIFY(FundsFixture::showActive(w));
            QTest::keyClick(w, Qt::Key_F2);
            save = [w] { QTest::keyClick(w, Qt::Key_F3); };
        } else if (window == "frm_DutySheet") {
            m_main->controlAction("mnu_DutySheetPreparation")->trigger();
            w = m_main->findChild<QWidget *>(window);
            QVERIFY(w);
            FundsFixture::box(w, "txt_CustomerName")->setText("P K MISHRA");
            FundsFixture::box(w, "txt_CustDesig")->setText("GM");
            FundsFixture::box(w, "txt_CustMobile")->setText("9861012345");
            FundsFixture::box(w, "txt_Place")->setText("AIRPORT");
            typeIn(w, "txt_BillCustID", "500");
            auto *status = w->findChild<QComboBox *>("Cmb_DocStatus");
            status->setCurrentIndex(status->findText("WFTC"));
            save = [w] { static_cast<frm_DutySheet *>(w)->button(DutySheet::BtnSave)->trigger(); };
        } else if (window == "frm_FRDB06") {
            // Opened by the booking window over the booking it shows.
            link.booking = PtMoneyFixture::booking(PtMoneyFixture::Munnar);
            own = std::make_unique<frm_FRDB06>(&link);
            w = own.get();
            QVERIFY(FundsFixture::showActive(w));
            FundsFixture::box(w, "txt_Amount")->setText("600");
            save = [w] { QTest::keyClick(w, Qt::Key_F3); };
        } else {
            w = openByMenu("mnu_CNCL_FRDB06");
            QVERIFY(w);
            typeIn(w, "txt_DocNO", "1");
            FundsFixture::box(w, "txt_Reason")->setText("GUEST WITHDREW");
            save = [w] { w->findChild<QPushButton *>("Cmd_CNCL")->click(); };
        }
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join("|")));
        m_relay->arm(Cut::AfterCommit, c.marker, unreachable);
        save();
        QVERIFY(m_relay->cut());

        QCOMPARE(FundsFixture::count(m_db->second(), c.countSql), qint64(1));
        QVERIFY2(spy.records.size() >= 2, qPrintable(spy.texts().join("|")));
        QVERIFY(spy.records.at(0).kind == Msg::Kind::Question);
        if (unreachable) {
            QCOMPARE(spy.records.size(), 2);
            QVERIFY2(saysMaybeSaved(spy.last(), name, QStringLiteral("the list \"%1\"").arg(list)),
                     qPrintable(spy.last()));
            return;
        }
        QVERIFY2(spy.records.size() >= 3, qPrintable(spy.texts().join("|")));
        const QString savedAs = name.startsWith("The ") ? "t" + name.mid(1) : name;
        QCOMPARE(spy.records.at(1).text, DbText::SavedAfterLoss.arg(savedAs));
        QVERIFY2(spy.records.at(2).text.startsWith(c.successStart), qPrintable(spy.records.at(2).text));
    }

private:
    // What a save across a failure of the server writes and how the messages name it, for each window.
    static RestartCase serverFailureCase(const QString &window)
    {
        const QHash<QString, RestartCase> cases{
            {"frm_FRDB06",
             {PtMoneyFixture::seed, "INSERT INTO M_TBL_TRANSACTION",
              [](const QSqlDatabase &db) {
                  PtMoney::postReceipt(db, packageReceipt("300"), "OTHER DESK", PtMoneyFixture::Today);
              },
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB06' AND DB_AMT = 600",
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'FRDB06' AND DOC_NO = 1 AND DB_AMT = "
              "300",
              "FRDB06 No 1"}},
            {"frm_ANCP05",
             {seedAdviceSheet, "INSERT INTO M_TBL_TRANSACTION",
              [](const QSqlDatabase &db) {
                  const Ancp05::SheetDetails sheet = *Ancp05::findSheet(db, Ancp05Fixture::Sheet);
                  Ancp05::postAdvice(
                      db,
                      SheetAdviceTest::postInput(sheet, Ancp05::tourRows(db, sheet.sheetNo, sheet.custId),
                                                 PtMoneyFixture::Today, "0.00", "0.00", "100.00"),
                      "OTHER DESK", PtMoneyFixture::Today);
              },
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP05' AND CR_AMT = 2049",
              "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE DOC_CODE = 'ANCP05' AND DOC_NO = 1 AND CR_AMT = "
              "2149",
              "ANCP05 No 1"}},
            {"frm_State",
             {FundsFixture::seed, "INSERT INTO M_TBL_STATE",
              [](const QSqlDatabase &db) {
                  Transaction tx(db);
                  Db::exec(db, "INSERT INTO M_TBL_STATE (SYS_CODE, STATE_NAME, STATE_CODE, STATE_DEFAULT) "
                               "VALUES (2, 'TAMIL NADU', '33', 'N')");
                  tx.commit();
              },
              "SELECT COUNT(*) FROM M_TBL_STATE WHERE STATE_NAME = 'KERALA'",
              "SELECT COUNT(*) FROM M_TBL_STATE WHERE STATE_NAME = 'TAMIL NADU'", "No 1"}},
            // The removal of a clerk's login, in a transaction of its own; meanwhile another
            // desk adds a login.
            {"frm_AddLogins",
             {[](const QSqlDatabase &db) {
                  FundsFixture::seed(db);
                  insertLogin(db, {"CLERK", "secret", "JOHN DOE", "", "OPERATOR"});
              },
              "DELETE FROM MST_LOGINDETAILS",
              [](const QSqlDatabase &db) {
                  insertLogin(db, {"CASHIER", "secret", "MARY ROY", "", "OPERATOR"});
              },
              "SELECT 1 - COUNT(*) FROM MST_LOGINDETAILS WHERE USER_NAME = 'CLERK'",
              "SELECT COUNT(*) FROM MST_LOGINDETAILS WHERE USER_NAME = 'CASHIER'", "what this action wrote"}},
        };
        return cases.value(window);
    }

    enum class ServerFailure
    {
        Restart,      // the server stops at once and starts again: a new postmaster
        BackendCrash, // another backend is killed: every session ends, the postmaster recovers and stays
    };

    // The server fails while the save's COMMIT is on its way. A save it kept is told saved. One it lost is
    // told not saved, though another workstation saved meanwhile: a document under the number the lost save
    // had drawn inside its transaction, or any save, which may be given the lost transaction's id.
    void saveWhileTheServerFails(const QString &window, bool kept, ServerFailure failure)
    {
        if (!TestDb::usingPostgres())
            QSKIP("an embedded database answers its own COMMIT and has no server to fail");
        if (!m_server)
            m_server = std::make_unique<OwnServer>();
        if (!m_server->error().isEmpty())
            QSKIP(qPrintable("no server of the test's own to fail: " + m_server->error()));
        const RestartCase c = serverFailureCase(window);
        if (!openThroughRelay(c.seed))
            return;
        MessageSpy spy;
        BookingLink link;
        std::unique_ptr<QWidget> own;
        std::function<void()> save;
        if (window == "frm_FRDB06") {
            link.booking = PtMoneyFixture::booking(PtMoneyFixture::Munnar);
            own = std::make_unique<frm_FRDB06>(&link);
            QVERIFY(FundsFixture::showActive(own.get()));
            FundsFixture::box(own.get(), "txt_Amount")->setText("600");
            save = [&own] { QTest::keyClick(own.get(), Qt::Key_F3); };
        } else if (window == "frm_ANCP05") {
            auto *advice = new frm_ANCP05;
            own.reset(advice);
            SheetAdviceTest::bringUp(*advice, QString::number(Ancp05Fixture::Sheet));
            save = [advice] { advice->button(3)->trigger(); };
        } else if (window == "frm_AddLogins") {
            QWidget *w = m_main->openWindow(window);
            QVERIFY(w);
            QVERIFY(selectGridRow(w->findChild<GridView *>("Grid1"), 1, "CLERK"));
            save = [w] { w->findChild<QToolBar *>("Toolbar1")->actions().at(4)->trigger(); };
        } else {
            QWidget *w = openByMenu("mnu_State");
            QVERIFY(w);
            w->findChild<QLineEdit *>("txt_StateName")->setText("KERALA");
            w->findChild<QLineEdit *>("txt_StateCode")->setText("32");
            w->findChild<QComboBox *>("Cmb_Default")->setCurrentText("Y");
            save = [w] { QTest::keyClick(w, Qt::Key_F3); };
        }
        QVERIFY2(spy.records.isEmpty(), qPrintable(spy.texts().join("|")));

        // On the relay's thread, while the program waits for the COMMIT's answer. A save kept is asked about
        // while a crashed server may still be recovering; another desk saves once it takes connections.
        QString failed;
        const auto failAndSave = [this, &c, kept, failure, &failed] {
            const bool down = failure == ServerFailure::Restart ? m_server->restartAtOnce(&failed)
                                                                : m_server->crashABackend(&failed);
            if (!down || kept || !m_server->waitUntilAccepting(&failed))
                return;
            const QString desk = QStringLiteral("other_desk");
            if (!Db::open(m_db->settings(), desk, &failed))
                return;
            try {
                c.otherDesk(QSqlDatabase::database(desk, false));
            } catch (const std::exception &e) {
                failed = QString::fromUtf8(e.what());
            }
            Db::close(desk);
        };
        m_relay->arm(kept ? Cut::AfterCommit : Cut::BeforeCommit, c.marker, false, failAndSave);
        save();
        QVERIFY(m_relay->cut());
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY2(m_server->waitUntilAccepting(&failed), qPrintable(failed));

        const QSqlDatabase after = m_db->second("after_failure");
        QCOMPARE(FundsFixture::count(after, c.ownSql), qint64(kept ? 1 : 0));
        if (!kept)
            QCOMPARE(FundsFixture::count(after, c.otherSql), qint64(1));
        const QStringList said = spy.texts();
        QVERIFY2(said.contains(DbText::SavedAfterLoss.arg(c.name)) == kept, qPrintable(said.join("|")));
        QVERIFY2(said.contains(DbText::NotSavedAfterLoss) != kept, qPrintable(said.join("|")));
    }

    static void serverFailureRows(const QStringList &windows)
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("kept");
        for (const QString &window : windows) {
            QTest::addRow("%s: kept by the server", qPrintable(window)) << window << true;
            QTest::addRow("%s: lost, another desk saved since", qPrintable(window)) << window << false;
        }
    }

private slots:
    void saveAcrossAServerRestart_data() { serverFailureRows({"frm_FRDB06", "frm_ANCP05", "frm_State"}); }

    void saveAcrossAServerRestart()
    {
        QFETCH(QString, window);
        QFETCH(bool, kept);
        saveWhileTheServerFails(window, kept, ServerFailure::Restart);
    }

    void saveAcrossABackendCrash_data()
    {
        serverFailureRows({"frm_FRDB06", "frm_ANCP05", "frm_State", "frm_AddLogins"});
    }

    // The server's start is the same after the crash: only the save's token can tell it was kept.
    void saveAcrossABackendCrash()
    {
        QFETCH(QString, window);
        QFETCH(bool, kept);
        saveWhileTheServerFails(window, kept, ServerFailure::BackendCrash);
    }

    void newLoginWhoseAnswerIsLost_data()
    {
        QTest::addColumn<bool>("unreachable");
        QTest::newRow("server asked: saved") << false;
        QTest::newRow("server not reachable: may have been saved") << true;
    }

    // A new login is written in a transaction of its own. Its answer lost, the server is asked
    // as after any lost COMMIT: the login is told saved, or that it may have been, never refused as its own
    // duplicate.
    void newLoginWhoseAnswerIsLost()
    {
        QFETCH(bool, unreachable);
        if (!openThroughRelay())
            return;
        MessageSpy spy;
        QWidget *w = m_main->openWindow("frm_AddLogins");
        QVERIFY(w);
        w->findChild<QLineEdit *>("txt_LoginName")->setText("CLERK");
        w->findChild<QLineEdit *>("txt_Password")->setText("secret");
        w->findChild<QLineEdit *>("txt_EmplName")->setText("JOHN DOE");
        spy.clear();
        m_relay->arm(Cut::AfterWrite, "INSERT INTO MST_LOGINDETAILS", unreachable);
        w->findChild<QToolBar *>("Toolbar1")->actions().at(2)->trigger();
        QVERIFY(m_relay->cut());

        QCOMPARE(FundsFixture::count(m_db->second(),
                                     "SELECT COUNT(*) FROM MST_LOGINDETAILS WHERE USER_NAME = ?", {"CLERK"}),
                 qint64(1));
        if (unreachable) {
            QCOMPARE(spy.records.size(), 1);
            QVERIFY2(saysMaybeSaved(spy.last(), "The login CLERK", "the window \"CREATE LOGINS\""),
                     qPrintable(spy.last()));
            return;
        }
        QCOMPARE(spy.texts(), (QStringList{DbText::SavedAfterLoss.arg("the login CLERK"),
                                           "Successfully Saved Record ...."}));
    }

    // A number is drawn in a transaction of its own, its value read before the COMMIT. Its answer lost, the
    // server is asked: the number it kept is handed out and the next draw follows it; the server not
    // reachable, the draw says the number may have been taken.
    void numberWhoseAnswerIsLost_data() { newLoginWhoseAnswerIsLost_data(); }

    void numberWhoseAnswerIsLost()
    {
        QFETCH(bool, unreachable);
        if (!openThroughRelay())
            return;
        m_relay->arm(Cut::AfterWrite, "INSERT INTO MST_COUNTER", unreachable);
        if (unreachable) {
            QVERIFY_THROWS_EXCEPTION(CommitUnknown, Get_Counter("LOSTNO"));
            QVERIFY(m_relay->cut());
            QCOMPARE(FundsFixture::count(m_db->second(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = ?",
                                         {"LOSTNO"}),
                     qint64(1));
            return;
        }
        QCOMPARE(Get_Counter("LOSTNO"), qint64(1));
        QVERIFY(m_relay->cut());
        QCOMPARE(Get_Counter("LOSTNO"), qint64(2));
    }
};

VORANTIK_TEST(TestLostCommit)
#include "tst_lostcommit.moc"
