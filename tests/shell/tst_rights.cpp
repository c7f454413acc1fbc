#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/loginstate.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/frm_GrantAccess.h"
#include "shell/menutable.h"
#include "shell/shell_data.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"
#include "shell_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using namespace ShellFixture;

/// The rights window driven through its named controls.
struct RightsWindow
{
    frm_GrantAccess w;
    QLineEdit *login = w.findChild<QLineEdit *>("txt_EmpID");
    GridView *grid = w.findChild<GridView *>("Grid1");

    void press(int button) { w.findChild<QToolBar *>("Toolbar1")->actions().at(button - 1)->trigger(); }
    void show(const QString &id)
    {
        login->setText(id);
        w.findChild<QPushButton *>("Cmd_Show")->click();
    }
    int rowOf(const QString &caption) const
    {
        for (int r = 0; r < grid->dataRowCount(); ++r)
            if (grid->text(r, 2) == caption)
                return r;
        return -1;
    }
    QString permission(const QString &caption) const { return grid->text(rowOf(caption), 3); }
    QVariant look(const QString &caption, int column, int role) const
    {
        return grid->rows()->data(grid->rows()->index(rowOf(caption), column), role);
    }
    void typeAt(const QString &caption, int column, const QString &keys)
    {
        grid->setCurrentIndex(grid->rows()->index(rowOf(caption), column));
        QTest::keyClicks(grid, keys);
    }
};

static int rightsRows(const QSqlDatabase &db, qint64 login)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_MENUSHOW WHERE LOGIN_ID = ?", {login}).toInt();
}

static int catalogueRows(const QSqlDatabase &db)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM M_TBL_MENUDETAILS").toInt();
}

static void pressSave(QWidget *w)
{
    w->findChild<QToolBar *>("Toolbar1")->actions().at(2)->trigger();
}

static void typeState(QWidget *w, const QString &name, const QString &code)
{
    w->findChild<QLineEdit *>("txt_StateName")->setText(name);
    w->findChild<QLineEdit *>("txt_StateCode")->setText(code);
    w->findChild<QComboBox *>("Cmb_Default")->setCurrentText("Y");
}

static int tableRows(const QSqlDatabase &db, const QString &table)
{
    return Db::scalar(db, "SELECT COUNT(*) FROM " + table).toInt();
}

class TestRights : public QObject
{
    Q_OBJECT
private slots:
    void grantAndSave()
    {
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR", "JOHN DOE");
        Db::exec(t.db(), "UPDATE MST_LOGINDETAILS SET USER_DEPARTMENT = 'ACCOUNTS' WHERE LOGIN_ID = 7");
        MessageSpy spy;
        RightsWindow rw;
        // Opened empty: the whole catalogue, all "Y".
        QCOMPARE(rw.grid->dataRowCount(), catalogueRows(t.db()));
        QVERIFY(rw.grid->isColumnHidden(0));
        QCOMPARE(rw.grid->columns().at(3).caption, QString("PERMISSION (Y/N)"));

        rw.show("7");
        QCOMPARE(rw.w.findChild<QLabel *>("lbl_EmplName")->text(), QString(" JOHN DOE"));
        QCOMPARE(rw.w.findChild<QLabel *>("lbl_Desig")->text(), QString(" OPERATOR"));
        QCOMPARE(rw.w.findChild<QLabel *>("lbl_Dept")->text(), QString(" ACCOUNTS"));
        QCOMPARE(rw.permission("SET FINANCIAL YEAR"), QString("Y"));

        rw.typeAt("SET FINANCIAL YEAR", 3, "n");
        QCOMPARE(rw.permission("SET FINANCIAL YEAR"), QString("N"));
        QCOMPARE(rw.look("SET FINANCIAL YEAR", 1, Qt::BackgroundRole).value<QColor>(),
                 colorFromBgr(0x80C0FF));
        QVERIFY(rw.look("SET FINANCIAL YEAR", 3, Qt::FontRole).value<QFont>().bold());
        rw.typeAt("CREATE LOGINS", 3, "x");
        QCOMPARE(rw.permission("CREATE LOGINS"), QString("Y"));
        rw.typeAt("CREATE LOGINS", 2, "n");
        QCOMPARE(rw.permission("CREATE LOGINS"), QString("Y"));
        rw.typeAt("MASTER", 3, "N");
        rw.typeAt("MASTER", 3, "y");
        QCOMPARE(rw.permission("MASTER"), QString("Y"));
        QCOMPARE(rw.look("MASTER", 2, Qt::BackgroundRole).value<QColor>(), colorFromBgr(0xFFFFC0));

        rw.press(3);
        QCOMPARE(spy.last(), QString("Successfully Saved ...."));
        QCOMPARE(rightsRows(t.db(), 7), catalogueRows(t.db()));
        QCOMPARE(rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
        QCOMPARE(
            Db::scalar(t.db(), "SELECT MENU_DISP FROM M_TBL_MENUSHOW WHERE LOGIN_ID = 7 AND SHOW_MENU = 'N'")
                .toString(),
            QString(".Enabled=FALSE"));
        QCOMPARE(rightOf(t.db(), 7, "mnu_Master"), QString("Y"));
        QCOMPARE(deniedMenuNames(t.db(), 7), QSet<QString>{"MNU_SETFINYEAR"});
        // Reloaded from the database.
        QCOMPARE(rw.permission("SET FINANCIAL YEAR"), QString("N"));

        // Deleting, after the question, empties the login's rights and shows every entry "Y".
        spy.clear();
        spy.answers = {true};
        rw.press(4);
        QCOMPARE(spy.texts(),
                 QStringList({"DO WANT TO DELETE ACL FOR JOHN DOE", "Successfully Deleted ACL ...."}));
        QCOMPARE(rightsRows(t.db(), 7), 0);
        QCOMPARE(rw.permission("SET FINANCIAL YEAR"), QString("Y"));
    }

    // The rights are saved for the login the grid was loaded for, not whatever the box holds by then.
    void savesTheLoginTheGridShows()
    {
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        addLogin(t.db(), 8, "OTHER", "OPERATOR");
        MessageSpy spy;
        RightsWindow rw;
        rw.press(3);
        QCOMPARE(spy.texts(), QStringList{"PLEASE SHOW THE ACCESS LIST OF A LOGIN FIRST...."});
        rw.show("7");
        QCOMPARE(rw.w.loadedLogin(), std::optional<qint64>(7));
        rw.typeAt("SET FINANCIAL YEAR", 3, "n");
        rw.login->setText("8");
        rw.press(3);
        QCOMPARE(rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
        QCOMPARE(rightsRows(t.db(), 8), 0);
        QCOMPARE(rw.login->text(), QString("7"));
        // A box that holds no login number lists the catalogue and saves nothing.
        rw.show("abc");
        QVERIFY(!rw.w.loadedLogin());
        spy.clear();
        rw.press(3);
        QCOMPARE(spy.texts(), QStringList{"PLEASE SHOW THE ACCESS LIST OF A LOGIN FIRST...."});
    }

    // A save that fails part-way leaves the login's rights as they were: a missing row would mean "enabled".
    void saveIsAtomic()
    {
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        setRight(t.db(), 7, "mnu_SetFinYear", "N");
        setRight(t.db(), 7, "mnu_CreateLogin", "N");
        MessageSpy spy;
        RightsWindow rw;
        rw.show("7");
        // Two lines for one entry: the second insert fails after the delete and the first inserts.
        const int last = rw.grid->dataRowCount() - 1;
        rw.grid->rows()->setValue(last, 0, rw.grid->rows()->value(0, 0));
        rw.press(3);
        QCOMPARE(spy.records.size(), 1);
        QVERIFY(spy.last() != "Successfully Saved ....");
        QCOMPARE(rightsRows(t.db(), 7), 2);
        QCOMPARE(rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
        QCOMPARE(rightOf(t.db(), 7, "mnu_CreateLogin"), QString("N"));
    }

    // Entries added to the catalogue after the login's rights were saved are listed and can be refused.
    void newCatalogueEntriesAreListed()
    {
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        setRight(t.db(), 7, "mnu_SetFinYear", "N");
        const QList<MenuRight> rights = readMenuRights(t.db(), 7);
        QCOMPARE(rights.size(), catalogueRows(t.db()));
        int refused = 0;
        for (const MenuRight &r : rights)
            refused += r.show == "N";
        QCOMPARE(refused, 1);
        // Catalogue order: by group, then menu id.
        QCOMPARE(rights.first().caption, QString("MASTER"));
        QCOMPARE(rights.at(1).caption, QString("SET FINANCIAL YEAR"));
    }

    // Another workstation takes a right away, or the login itself, while the login works: its next save and
    // its next window read the rights as they stand then, and the menu follows.
    void rightsTakenAwayWhileWorking_data()
    {
        QTest::addColumn<bool>("loginRemoved");
        QTest::newRow("the state window refused since") << false;
        QTest::newRow("the login removed since") << true;
    }
    void rightsTakenAwayWhileWorking()
    {
        QFETCH(bool, loginRemoved);
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        Login().Login_UserID = 7;
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        main->show();
        QPointer<QWidget> state = main->openWindow("frm_State");
        QPointer<QWidget> brand = main->openWindow("frm_VehicleBrand");
        QVERIFY(state && brand);

        const QSqlDatabase other = t.second("other");
        if (loginRemoved)
            deleteLogin(other, 7);
        else
            setRight(other, 7, "mnu_State", "N");
        const QString refusal = loginRemoved ? MDI_VORANTIK::LoginRemovedText : WindowRegistry::DeniedText;

        MessageSpy spy;
        typeState(state, "KERALA", "32");
        pressSave(state);
        QCOMPARE(spy.texts(), QStringList{refusal});
        QCOMPARE(tableRows(t.db(), "M_TBL_STATE"), 0);
        QVERIFY(!main->isControlAvailable("mnu_State"));
        QCOMPARE(main->isControlAvailable("mnu_VehicleBrand"), !loginRemoved);
        QCOMPARE(main->loginRemoved(), loginRemoved);

        spy.clear();
        brand->findChild<QLineEdit *>("txt_BrandName")->setText("INNOVA AC");
        pressSave(brand);
        QCOMPARE(tableRows(t.db(), "MST_VEHICLEBRANDTYPE"), loginRemoved ? 0 : 1);
        QCOMPARE(spy.last(), loginRemoved ? refusal : QString("VEHICLE BRAND SUCCESSFULLY UPDATED ...."));

        // Either may still be closed; opened again, the refused one stays shut.
        state->close();
        brand->close();
        QTRY_VERIFY(!state && !brand);
        spy.clear();
        QVERIFY(!main->openWindow("frm_State"));
        QCOMPARE(spy.texts(), QStringList{refusal});
        spy.clear();
        brand = main->openWindow("frm_VehicleBrand");
        QCOMPARE(brand.isNull(), loginRemoved);
        QCOMPARE(spy.texts(), loginRemoved ? QStringList{refusal} : QStringList());
        closeMain(main);
    }

    // The menu follows a right given back at the next window opened, not only one taken away.
    void rightGivenBackOpensAtTheNextWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        setRight(t.db(), 7, "mnu_State", "N");
        Login().Login_UserID = 7;
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        main->show();
        QVERIFY(!main->isControlAvailable("mnu_State"));
        Db::exec(t.second("other"), "UPDATE M_TBL_MENUSHOW SET SHOW_MENU = 'Y' WHERE LOGIN_ID = 7");
        MessageSpy spy;
        QVERIFY(main->openWindow("frm_VehicleBrand"));
        QVERIFY(main->isControlAvailable("mnu_State"));
        QVERIFY(spy.texts().isEmpty());
        closeMain(main);
    }

    // Every window another one opens to post money names an entry of the menu whose right governs it, and a
    // money window that none governs is refused however it is reached.
    void moneyWindowsOpenOnlyUnderAnEntry()
    {
        for (const auto &[window, control] : MenuTable::declaredRights()) {
            const MenuTable::Item *entry = MenuTable::find(control);
            QVERIFY2(entry && entry->kind == MenuTable::Kind::Window, qPrintable(control));
            QVERIFY2(!MenuTable::findByWindow(window), qPrintable(window));
        }
        TestDb t;
        REQUIRE_DB(t);
        QApplication::setQuitOnLastWindowClosed(false);
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        main->show();
        MessageSpy spy;
        QVERIFY(WindowRegistry::has("frm_CNCL_CBPT03"));
        QVERIFY(!main->openWindow("frm_CNCL_CBPT03"));
        QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
        QVERIFY(!QApplication::activeModalWidget());
        closeMain(main);
    }

    // The only administrator cannot save "N" on what opens the logins and rights windows; with a second
    // administrator, or on any other entry, the save goes through.
    void lastAdministratorKeepsAdministration_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("secondAdministrator");
        QTest::addColumn<bool>("refused");
        QTest::newRow("MASTER") << "MASTER" << false << true;
        QTest::newRow("CREATE LOGINS") << "CREATE LOGINS" << false << true;
        QTest::newRow("GRANT MENU ACCESS RIGHTS") << "GRANT MENU ACCESS RIGHTS" << false << true;
        QTest::newRow("another entry") << "SET FINANCIAL YEAR" << false << false;
        QTest::newRow("GRANT MENU ACCESS RIGHTS, a second administrator")
            << "GRANT MENU ACCESS RIGHTS" << true << false;
    }
    void lastAdministratorKeepsAdministration()
    {
        QFETCH(QString, caption);
        QFETCH(bool, secondAdministrator);
        QFETCH(bool, refused);
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        if (secondAdministrator)
            addLogin(t.db(), 2, "SECOND", "ADMIN");
        MessageSpy spy;
        RightsWindow rw;
        rw.show("1");
        rw.typeAt(caption, 3, "n");
        rw.press(3);
        if (refused) {
            QCOMPARE(spy.last(), QString("NO OTHER LOGIN COULD THEN OPEN CREATE LOGINS AND GRANT MENU ACCESS "
                                         "RIGHTS: KEEP \"Y\" ON MASTER, CREATE LOGINS AND GRANT MENU ACCESS "
                                         "RIGHTS FOR THIS LOGIN ...."));
            QCOMPARE(rightsRows(t.db(), 1), 0);
            QCOMPARE(rw.permission(caption), QString("N")); // the grid keeps what was typed
        } else {
            QCOMPARE(spy.last(), QString("Successfully Saved ...."));
            QCOMPARE(rightsRows(t.db(), 1), catalogueRows(t.db()));
        }
        QCOMPARE(canAdministerLogins(t.db(), 1), refused || caption == "SET FINANCIAL YEAR");
    }

    // The controls the last administrator keeps are those the main window asks for before it opens either
    // window: each window's entry and every menu above it.
    void administrationControlsOpenBothWindows()
    {
        QSet<QString> needed;
        for (const char *window : {"frm_AddLogins", "frm_GrantAccess"})
            for (const MenuTable::Item *i = MenuTable::findByWindow(window); i;
                 i = *i->parent ? MenuTable::find(i->parent) : nullptr)
                needed.insert(QString::fromLatin1(i->control).toUpper());
        const QStringList kept = administrationControls();
        QCOMPARE(needed, QSet<QString>(kept.cbegin(), kept.cend()));
    }

    void operatorsAreRefused()
    {
        TestDb t;
        REQUIRE_DB(t);
        addLogin(t.db(), 7, "CLERK", "OPERATOR");
        Login().Login_UserID = 7;
        MessageSpy spy;
        RightsWindow rw;
        QCOMPARE(spy.texts(), QStringList{"THIS IS FOR ADMIN LOGINS ONLY...."});
        QCOMPARE(rw.grid->dataRowCount(), 0);
        QVERIFY(!rw.w.isEnabled());
    }
};

VORANTIK_TEST(TestRights)
#include "tst_rights.moc"
