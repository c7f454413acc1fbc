#include "common/commitrelay.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/clock.h"
#include "core/db.h"
#include "fundsfixture.h"
#include "shell/MDI_VORANTIK.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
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

// The message a save gets when the server cannot be reached after the loss: the driver's own words in the
// middle.
bool saysMaybeSaved(const QString &said, const QString &name, const QString &where)
{
    const QStringList around = DbText::MaybeSaved.arg(QStringLiteral("\x1f"), name, where).split('\x1f');
    return said.startsWith(around.at(0)) && said.endsWith(around.at(1));
}

} // namespace

/// A save whose COMMIT loses its answer says what the server, asked afterwards, says became of it: through a
/// relay that cuts the connection at the COMMIT, in windows opened as the menu opens them.
class TestLostCommit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    std::unique_ptr<CommitRelay> m_relay;
    std::unique_ptr<MDI_VORANTIK> m_main;

    // The test database with Main_Conn through the relay and the main window over it; false when the test
    // cannot run here (it has said why).
    bool openThroughRelay()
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
        FundsFixture::seed(m_db->db());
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
    void init() { Clock::setFixed(QDateTime(FundsFixture::Today, QTime(11, 0))); }
    void cleanup()
    {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
        m_main.reset();
        m_relay.reset();
        m_db.reset();
        Clock::setFixed({});
    }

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
            QVERIFY2(
                saysMaybeSaved(spy.last(), "FRDB03 No 1", "the list \"LIST FUND RECEIVE DEBIT ( FRDB03 )\""),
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
};

VORANTIK_TEST(TestLostCommit)
#include "tst_lostcommit.moc"
