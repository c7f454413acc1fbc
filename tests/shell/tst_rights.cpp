#include "common/gridtexts.h"
#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "core/loginstate.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/cancelwindow.h"
#include "shell/documentwindow.h"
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
#include <memory>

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

namespace {
// A window's registration as the walk over them reads it.
struct Registered
{
    QString window;
    WindowRegistry::Rights rights;
    bool forContext = false;
};
} // namespace

Q_DECLARE_METATYPE(WindowRegistry::Rights)

// Every registration the program makes: by name, and for a context.
static QList<Registered> registrations()
{
    registerAllWindows();
    QList<Registered> all;
    for (const QString &name : WindowRegistry::names())
        all.append({name, WindowRegistry::rights(name)});
    for (const WindowRegistry::ContextWindow &w : WindowRegistry::contextWindows())
        all.append({w.windowName, w.rights, true});
    return all;
}

// What the registrations declare wrong, one line a window: one that posts money with no window entry of the
// menu governing it (unless it says no login opens it), or a named entry that is none or that the window's
// own entry makes moot.
static QStringList faultsOf(const QList<Registered> &registered)
{
    QStringList faults;
    for (const auto &[name, rights, forContext] : registered) {
        const QString window = forContext ? name + " (with a context)" : name;
        const MenuTable::Item *own = MenuTable::findByWindow(name);
        const QString control = own ? QString::fromLatin1(own->control) : rights.governedBy;
        const MenuTable::Item *entry = control.isEmpty() ? nullptr : MenuTable::find(control);
        if (own && !rights.governedBy.isEmpty())
            faults << window + ": names " + rights.governedBy + ", but the menu opens it";
        else if (!control.isEmpty() && (!entry || entry->kind != MenuTable::Kind::Window))
            faults << window + ": governed by " + control + ", which opens no window of the menu";
        else if (rights.openToNoLogin && (!rights.postsMoney || entry))
            faults << window + ": open to no login, yet " +
                          (entry ? "governed by " + control : "posts nothing");
        else if (rights.postsMoney && !entry && !rights.openToNoLogin)
            faults << window + ": posts money under no entry";
    }
    return faults;
}

class TestRights : public QObject
{
    Q_OBJECT
private slots:
    void grantAndSave()
    {
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR", "JOHN DOE");
        Db::exec(t.db(), "UPDATE MST_LOGINDETAILS SET USER_DEPARTMENT = 'ACCOUNTS' WHERE LOGIN_ID = 7");
        MessageSpy spy;
        RightsWindow rw;
        // Opened empty: the whole catalogue, all "Y".
        QCOMPARE(rw.grid->dataRowCount(), ShellFixture::catalogueRows(t.db()));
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
        QCOMPARE(rightsRows(t.db(), 7), ShellFixture::catalogueRows(t.db()));
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
        QCOMPARE(
            Db::scalar(t.db(), "SELECT MENU_DISP FROM M_TBL_MENUSHOW WHERE LOGIN_ID = 7 AND SHOW_MENU = 'N'")
                .toString(),
            QString(".Enabled=FALSE"));
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_Master"), QString("Y"));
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
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::addLogin(t.db(), 8, "OTHER", "OPERATOR");
        MessageSpy spy;
        RightsWindow rw;
        rw.press(3);
        QCOMPARE(spy.texts(), QStringList{"PLEASE SHOW THE ACCESS LIST OF A LOGIN FIRST...."});
        rw.show("7");
        QCOMPARE(rw.w.loadedLogin(), std::optional<qint64>(7));
        rw.typeAt("SET FINANCIAL YEAR", 3, "n");
        rw.login->setText("8");
        rw.press(3);
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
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
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::setRight(t.db(), 7, "mnu_SetFinYear", "N");
        ShellFixture::setRight(t.db(), 7, "mnu_CreateLogin", "N");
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
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_SetFinYear"), QString("N"));
        QCOMPARE(ShellFixture::rightOf(t.db(), 7, "mnu_CreateLogin"), QString("N"));
    }

    // Entries added to the catalogue after the login's rights were saved are listed and can be refused.
    void newCatalogueEntriesAreListed()
    {
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::setRight(t.db(), 7, "mnu_SetFinYear", "N");
        const QList<MenuRight> rights = readMenuRights(t.db(), 7);
        QCOMPARE(rights.size(), ShellFixture::catalogueRows(t.db()));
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
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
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
            ShellFixture::setRight(other, 7, "mnu_State", "N");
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
        ShellFixture::closeMain(main);
    }

    // The menu follows a right given back at the next window opened, not only one taken away.
    void rightGivenBackOpensAtTheNextWindow()
    {
        TestDb t;
        REQUIRE_DB(t);
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        ShellFixture::setRight(t.db(), 7, "mnu_State", "N");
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
        ShellFixture::closeMain(main);
    }

    // Every window another one opens to post money names an entry of the menu whose right governs it, and a
    // money window that none governs is refused however it is reached.
    void moneyWindowsOpenOnlyUnderAnEntry()
    {
        for (const auto &[window, rights, forContext] : registrations()) {
            if (rights.governedBy.isEmpty())
                continue;
            const QString &control = rights.governedBy;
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
        ShellFixture::closeMain(main);
    }

    // Every window the program registers declares its rights soundly; and each made from the shared
    // document-entry or cancellation window is registered as posting money, so that with no entry governing
    // it the gate refuses it rather than open it under its opener's right.
    void registrationsDeclareTheirRights()
    {
        const QList<Registered> all = registrations();
        QCOMPARE(faultsOf(all), QStringList());
        // The gate judges a window by its name: one added for a context as well declares the same in both.
        for (const WindowRegistry::ContextWindow &w : WindowRegistry::contextWindows())
            if (WindowRegistry::has(w.windowName))
                QVERIFY2(WindowRegistry::rights(w.windowName) == w.rights, qPrintable(w.windowName));
        // The dialogs that post a sheet's invoice, a booking's invoice and a booking's sheets.
        for (const char *window : {"frm_Dutysheet_GSTVHS003", "frm_CBPT_Invoice", "frm_CBPT_Vehicle"})
            QVERIFY2(WindowRegistry::rights(window).postsMoney, window);

        TestDb t;
        REQUIRE_DB(t);
        QApplication::setQuitOnLastWindowClosed(false);
        MessageSpy spy;
        for (const QString &name : WindowRegistry::names()) {
            // The two web pages post nothing, and would start a browser.
            if (name == "frm_SMSStatus" || name == "frm_WebChat")
                continue;
            const std::unique_ptr<QWidget> w(WindowRegistry::create(name, nullptr));
            if (qobject_cast<DocumentWindow *>(w.get()) || qobject_cast<CancelWindow *>(w.get()))
                QVERIFY2(WindowRegistry::rights(name).postsMoney, qPrintable(name));
        }
    }

    // The walk over the registrations fails each way a declaration can leave a money window to its opener's
    // right or name a right that is none.
    void walkFindsUnsoundRights_data()
    {
        using Rights = WindowRegistry::Rights;
        QTest::addColumn<QString>("window");
        QTest::addColumn<Rights>("rights");
        QTest::addColumn<QString>("fault");
        QTest::newRow("posts under its own entry") << "frm_FRDB05" << WindowRegistry::PostsMoney << "";
        QTest::newRow("posts under a named entry")
            << "frm_NewMoney" << Rights{.postsMoney = true, .governedBy = "mnu_FTCR04"} << "";
        QTest::newRow("posts, open to no login")
            << "frm_NewMoney" << Rights{.postsMoney = true, .openToNoLogin = true} << "";
        QTest::newRow("a picker under its opener's right") << "frm_NewPicker" << Rights{} << "";
        QTest::newRow("posts under no entry")
            << "frm_NewMoney" << WindowRegistry::PostsMoney << "frm_NewMoney: posts money under no entry";
        QTest::newRow("names no control")
            << "frm_NewMoney" << Rights{.postsMoney = true, .governedBy = "mnu_NoSuchEntry"}
            << "frm_NewMoney: governed by mnu_NoSuchEntry, which opens no window of the menu";
        QTest::newRow("names a menu, not an entry")
            << "frm_NewMoney" << Rights{.postsMoney = true, .governedBy = "mnu_Transaction"}
            << "frm_NewMoney: governed by mnu_Transaction, which opens no window of the menu";
        QTest::newRow("names another entry, but the menu opens it")
            << "frm_FRDB05" << Rights{.postsMoney = true, .governedBy = "mnu_FTCR04"}
            << "frm_FRDB05: names mnu_FTCR04, but the menu opens it";
        QTest::newRow("open to no login, but the menu opens it")
            << "frm_FRDB05" << Rights{.postsMoney = true, .openToNoLogin = true}
            << "frm_FRDB05: open to no login, yet governed by mnu_FRDB05";
    }
    void walkFindsUnsoundRights()
    {
        QFETCH(QString, window);
        QFETCH(WindowRegistry::Rights, rights);
        QFETCH(QString, fault);
        QCOMPARE(faultsOf({{window, rights}}), fault.isEmpty() ? QStringList() : QStringList{fault});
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
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
        if (secondAdministrator)
            ShellFixture::addLogin(t.db(), 2, "SECOND", "ADMIN");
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
            QCOMPARE(rightsRows(t.db(), 1), ShellFixture::catalogueRows(t.db()));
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
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR");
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
