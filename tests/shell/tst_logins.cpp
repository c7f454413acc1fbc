#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/counters.h"
#include "core/loginstate.h"
#include "core/refusal.h"
#include "shell/frm_AddLogins.h"
#include "shell/login_data.h"
#include "shell/shell_data.h"
#include "shell_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QToolBar>
#include <thread>

/// The logins window driven through its named controls.
struct LoginsWindow
{
    frm_AddLogins w;
    QLabel *id = w.findChild<QLabel *>("lbl_LoginID");
    QLineEdit *name = w.findChild<QLineEdit *>("txt_LoginName");
    QLineEdit *password = w.findChild<QLineEdit *>("txt_Password");
    QLineEdit *employee = w.findChild<QLineEdit *>("txt_EmplName");
    QComboBox *department = w.findChild<QComboBox *>("Cmb_Department");
    QComboBox *designation = w.findChild<QComboBox *>("Cmb_Designation");
    GridView *grid = w.findChild<GridView *>("Grid1");
    void select(int row, int column) { grid->setCurrentIndex(grid->rows()->index(row, column)); }

    void press(int button) { w.findChild<QToolBar *>("Toolbar1")->actions().at(button - 1)->trigger(); }
    void type(QLineEdit *box, const QString &text)
    {
        box->clear();
        QTest::keyClicks(box, text);
    }
    int rowOf(const QString &loginName) const
    {
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->text(r, 1) == loginName)
                return r;
        return -1;
    }
};

static int loginCount(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM MST_LOGINDETAILS").toInt();
}

class TestLogins : public QObject
{
    Q_OBJECT
private slots:
    void addChangeDelete()
    {
        TestDb t;
        REQUIRE_DB(t);
        Db::exec(t.db(), "INSERT INTO Mst_Tbl_Department (Dept_Name) VALUES ('OFFICE'), ('ACCOUNTS')");
        MessageSpy spy;
        LoginsWindow lw;
        QVERIFY(!lw.w.findChild<QToolBar *>("Toolbar1")->actions().at(3)->isEnabled());
        QCOMPARE(lw.grid->dataRowCount(), 1);

        lw.press(2);
        QCOMPARE(lw.department->count(), 2);
        QCOMPARE(lw.department->currentText(), QString("ACCOUNTS"));
        QCOMPARE(lw.designation->currentText(), QString("ADMIN"));
        lw.designation->setCurrentText("OPERATOR");
        lw.type(lw.name, "clerk");
        lw.type(lw.password, "  secret ");
        lw.type(lw.employee, "john doe");
        QCOMPARE(lw.name->text(), QString("CLERK"));
        lw.press(3);
        QCOMPARE(spy.texts(), QStringList{"Successfully Saved Record ...."});
        QCOMPARE(lw.id->text(), QString("2"));
        QSqlQuery row =
            Db::exec(t.db(), "SELECT USER_NAME, USER_PASSWORD, FULL_NAME, Module_For, USER_DESIGNATION "
                             "FROM MST_LOGINDETAILS WHERE LOGIN_ID = 2");
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QString("CLERK"));
        QVERIFY(Passwords::isHash(row.value(1).toString()));
        QVERIFY(Passwords::verifyHash(row.value(1).toString(), "secret"));
        QCOMPARE(row.value(2).toString(), QString("JOHN DOE"));
        QCOMPARE(row.value(3).toString(), QString("ACCOUNTS"));
        QCOMPARE(row.value(4).toString(), QString("OPERATOR"));
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'LoginId'").toLongLong(),
                 2);
        // Sorted by employee name, one blank row after; no password anywhere in the list.
        QCOMPARE(lw.grid->rowCount(), 3);
        QCOMPARE(lw.grid->text(0, 2), QString("ADMINISTRATOR"));
        QCOMPARE(lw.grid->text(1, 2), QString("JOHN DOE"));
        for (const QString &cell : rowTexts(lw.grid, 1))
            QVERIFY(!cell.contains("argon"));
        // The new login signs in.
        QCOMPARE(checkLogin(t.db(), "clerk", "secret", QString()).status, LoginResult::Accepted);

        // A second save without "new" changes the same login.
        spy.clear();
        lw.type(lw.employee, "john a doe");
        lw.press(3);
        QCOMPARE(loginCount(t.db()), 2);
        QCOMPARE(Db::scalar(t.db(), "SELECT FULL_NAME FROM MST_LOGINDETAILS WHERE LOGIN_ID = 2").toString(),
                 QString("JOHN A DOE"));

        // Chosen from the list: the password box stays empty, and empty keeps the password.
        lw.select(lw.rowOf("ADMIN"), 1);
        lw.select(lw.rowOf("CLERK"), 1);
        QCOMPARE(lw.id->text(), QString("2"));
        QVERIFY(lw.password->text().isEmpty());
        QCOMPARE(lw.designation->currentText(), QString("OPERATOR"));
        lw.designation->setCurrentText("ADMIN");
        lw.press(3);
        QCOMPARE(checkLogin(t.db(), "CLERK", "secret", QString()).status, LoginResult::Accepted);
        QVERIFY(isAdministrator(t.db(), 2));
        lw.type(lw.password, "changed");
        lw.press(3);
        QCOMPARE(checkLogin(t.db(), "CLERK", "secret", QString()).status, LoginResult::WrongPassword);
        QCOMPARE(checkLogin(t.db(), "CLERK", "changed", QString()).status, LoginResult::Accepted);

        // Deleting keeps the login's rights rows.
        ShellFixture::setRight(t.db(), 2, "mnu_SetFinYear", "N");
        spy.clear();
        spy.answers = {true};
        lw.press(5);
        QCOMPARE(spy.texts(), QStringList({"Are U sure want delete login for JOHN A DOE",
                                           "Login is successfully deleted ...."}));
        QCOMPARE(loginCount(t.db()), 1);
        QCOMPARE(ShellFixture::rightOf(t.db(), 2, "mnu_SetFinYear"), QString("N"));
        QVERIFY(lw.id->text().isEmpty());
        QCOMPARE(lw.grid->rowCount(), 2);
        spy.clear();
        lw.press(5);
        QCOMPARE(spy.texts(), QStringList{"Please Login for Deletion...."});
    }

    void deleteAnsweredNo()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        LoginsWindow lw;
        lw.select(0, 1);
        spy.answers = {false};
        lw.press(5);
        QCOMPARE(loginCount(t.db()), 1);
        QCOMPARE(spy.records.size(), 1);
    }

    void incompleteEntries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "  "
                                 << "pw"
                                 << "A B"
                                 << "txt_LoginName";
        QTest::newRow("all blank: the name first") << ""
                                                   << ""
                                                   << ""
                                                   << "txt_LoginName";
        QTest::newRow("no password for a new login") << "NEW"
                                                     << "   "
                                                     << "A B"
                                                     << "txt_Password";
        QTest::newRow("no employee name") << "NEW"
                                          << "pw"
                                          << " "
                                          << "txt_EmplName";
    }
    void incompleteEntries()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, employee);
        QFETCH(QString, focus);
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        LoginsWindow lw;
        lw.w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lw.w));
        lw.w.activateWindow();
        lw.press(2);
        lw.name->setText(name);
        lw.password->setText(password);
        lw.employee->setText(employee);
        lw.press(3);
        QCOMPARE(spy.texts(), QStringList{"All the Records are Essential"});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(loginCount(t.db()), 1);
        QCOMPARE(Db::scalar(t.db(), "SELECT COUNTER FROM MST_COUNTER WHERE CODE = 'LoginId'").toLongLong(),
                 1);
    }

    void nameInUseIsRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        MessageSpy spy;
        LoginsWindow lw;
        lw.press(2);
        lw.name->setText("admin");
        lw.password->setText("pw");
        lw.employee->setText("SECOND ADMIN");
        lw.press(3);
        QCOMPARE(spy.texts(), QStringList{"Login Name is already in use ...."});
        QCOMPARE(loginCount(t.db()), 1);
        QVERIFY(lw.id->text().isEmpty());
        // The login itself may keep its own name.
        lw.select(0, 1);
        lw.press(3);
        QCOMPARE(spy.last(), QString("Successfully Saved Record ...."));
    }

    // After a failed insert the entry stays new: the next save must not update a login under the drawn id.
    void failedInsertStaysNew()
    {
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 2, "SQUATTER", "OPERATOR",
                               "SQUATTER"); // takes the id the counter draws next
        MessageSpy spy;
        LoginsWindow lw;
        lw.press(2);
        lw.name->setText("CLERK");
        lw.password->setText("pw");
        lw.employee->setText("CLERK ONE");
        lw.press(3);
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(spy.last() != "Successfully Saved Record ....");
        QVERIFY(lw.id->text().isEmpty());
        QCOMPARE(Db::scalar(t.db(), "SELECT USER_NAME FROM MST_LOGINDETAILS WHERE LOGIN_ID = 2").toString(),
                 QString("SQUATTER"));
        lw.press(3);
        QCOMPARE(spy.last(), QString("Successfully Saved Record ...."));
        QCOMPARE(lw.id->text(), QString("3"));
        QCOMPARE(Db::scalar(t.db(), "SELECT USER_NAME FROM MST_LOGINDETAILS WHERE LOGIN_ID = 2").toString(),
                 QString("SQUATTER"));
    }

    void operatorsAreRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        Login().Login_UserID = 7;
        MessageSpy spy;
        LoginsWindow lw;
        QCOMPARE(spy.texts(), QStringList{"THIS IS FOR ADMIN LOGINS ONLY...."});
        QCOMPARE(lw.grid->rowCount(), 1); // nothing listed
        QVERIFY(!lw.w.isEnabled());
    }

    // The signed-in administrator (login 1) deleted or saved as OPERATOR: refused, nothing written, unless
    // another login could still open CREATE LOGINS and GRANT MENU ACCESS RIGHTS.
    void lastAdministratorStays_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<QString>("other");        // the designation of a second login, or none
        QTest::addColumn<QString>("otherRefused"); // a control refused to that login, or none
        QTest::addColumn<bool>("refused");
        QTest::newRow("delete, no other login") << true << ""
                                                << "" << true;
        QTest::newRow("demote, no other login") << false << ""
                                                << "" << true;
        QTest::newRow("delete, the other login an OPERATOR") << true << "OPERATOR"
                                                             << "" << true;
        QTest::newRow("demote, the other refused GRANT MENU ACCESS RIGHTS") << false << "ADMIN"
                                                                            << "mnu_GrantMenuAccess" << true;
        QTest::newRow("delete, the other refused CREATE LOGINS") << true << "ADMIN"
                                                                 << "mnu_CreateLogin" << true;
        QTest::newRow("delete, the other refused the MASTER menu") << true << "ADMIN"
                                                                   << "mnu_Master" << true;
        QTest::newRow("delete, a second administrator") << true << "ADMIN"
                                                        << "" << false;
        QTest::newRow("demote, a second administrator") << false << "ADMIN"
                                                        << "" << false;
        QTest::newRow("demote, the other refused another entry") << false << "ADMIN"
                                                                 << "mnu_SetFinYear" << false;
    }
    void lastAdministratorStays()
    {
        QFETCH(bool, deleting);
        QFETCH(QString, other);
        QFETCH(QString, otherRefused);
        QFETCH(bool, refused);
        TestDb t;
        REQUIRE_DB(t);
        if (!other.isEmpty())
            ShellFixture::addLogin(t.db(), 2, "SECOND", other);
        if (!otherRefused.isEmpty())
            ShellFixture::setRight(t.db(), 2, otherRefused, "N");
        MessageSpy spy;
        spy.answers = {true};
        LoginsWindow lw;
        lw.select(lw.rowOf("ADMIN"), 1);
        QCOMPARE(lw.id->text(), QString("1"));
        if (deleting) {
            lw.press(5);
        } else {
            lw.designation->setCurrentText("OPERATOR");
            lw.press(3);
        }
        const QString nobody = QStringLiteral(
            ": no other login could then open CREATE LOGINS and GRANT MENU ACCESS RIGHTS ....");
        if (refused)
            QCOMPARE(spy.last(), (deleting ? "Login cannot be deleted" : "Login must stay ADMIN") + nobody);
        else
            QCOMPARE(spy.last(), QString(deleting ? "Login is successfully deleted ...."
                                                  : "Successfully Saved Record ...."));
        const QVariant stored =
            Db::scalar(t.db(), "SELECT USER_DESIGNATION FROM MST_LOGINDETAILS WHERE LOGIN_ID = 1");
        QCOMPARE(stored.isValid(), refused || !deleting);
        if (stored.isValid())
            QCOMPARE(stored.toString(), QString(refused ? "ADMIN" : "OPERATOR"));
        QCOMPARE(canAdministerLogins(t.db(), 1), refused);
    }

    // Two workstations each take one of two administrators away at once: the second waits for the first and
    // is refused, so one administrator stays.
    void twoWorkstationsLeaveOneAdministrator_data()
    {
        QTest::addColumn<bool>("thereDeletes"); // else the other workstation refuses login 2 the MASTER menu
        QTest::newRow("a delete there, a delete here") << true;
        QTest::newRow("rights there, a delete here") << false;
    }
    void twoWorkstationsLeaveOneAdministrator()
    {
        QFETCH(bool, thereDeletes);
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 2, "SECOND", "ADMIN");
        const qint64 master = ShellFixture::menuId(t.db(), "mnu_Master");
        QSemaphore written;
        QString error;
        std::thread there([&] {
            const QString name = QStringLiteral("other_workstation");
            {
                QString openError;
                if (!Db::open(t.settings(), name, &openError)) {
                    error = openError;
                    written.release();
                    return;
                }
                const QSqlDatabase db = QSqlDatabase::database(name, false);
                try {
                    Transaction tx(db);
                    if (thereDeletes)
                        deleteLogin(db, 2);
                    else
                        saveMenuRights(db, 2, {{master, "N"}});
                    written.release();
                    // Long enough for this workstation to reach its write and wait.
                    QThread::msleep(400);
                    tx.commit();
                } catch (const std::exception &e) {
                    error = QString::fromUtf8(e.what());
                    written.release();
                }
            }
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        });
        written.acquire();
        QString refusal;
        try {
            deleteLogin(t.db(), 1);
        } catch (const Refusal &r) {
            refusal = r.text();
        }
        there.join();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY2(refusal.startsWith("Login cannot be deleted"), qPrintable(refusal));
        QVERIFY(canAdministerLogins(t.db(), 1));
        QVERIFY(!canAdministerLogins(t.db(), 2));
    }

private:
};

VORANTIK_TEST(TestLogins)
#include "tst_logins.moc"
