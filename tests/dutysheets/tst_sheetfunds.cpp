#include "common/messagespy.h"
#include "common/testdb.h"
#include "common/testmain.h"
#include "common/typedamount.h"
#include "core/clock.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_Dutysheet_FRDB04.h"
#include "dutysheets/frm_Dutysheet_FTCR04.h"
#include "dutysheets/tourlines_windows.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/windowregistry.h"
#include "tst_tourlines_fixture.h"

#include "../shell/shell_fixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

QString labelText(const QWidget *w, const char *name)
{
    if (const auto *l = w->findChild<QLabel *>(name))
        return l->text();
    return QStringLiteral("<none>");
}

qint64 rows(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return Db::scalar(db, sql, values).toLongLong();
}

QStringList trimmedTexts(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q = Db::exec(db, sql, values);
    QStringList out;
    while (q.next())
        out << q.value(0).toString().trimmed();
    return out;
}

// The main window shown, and the duty sheet opened inside it as its menu opens it, showing sheet no.
frm_DutySheet *sheetShown(MDI_VORANTIK &main, qint64 no)
{
    QApplication::setQuitOnLastWindowClosed(false);
    main.show();
    auto *sheet = qobject_cast<frm_DutySheet *>(main.openWindow("frm_DutySheet"));
    if (!sheet)
        return nullptr;
    sheet->findChild<QLabel *>("lbl_DocNO")->setText(" " + QString::number(no));
    sheet->Show_Record();
    // The sheet's opening settles, as it has before a clerk presses its keys: a window it opens then keeps
    // the focus.
    QCoreApplication::processEvents();
    return sheet;
}

} // namespace

/// The duty sheet's buttons 11 and 12: a payment to the sheet's owner and money the owner pays back, each
/// posted as its pair of rows naming the sheet, and the owner's balance after each.
class TestSheetFunds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerTourLineWindows(); }
    void cleanup() { Clock::setFixed({}); }

    void paymentAndReturnFromTheSheet()
    {
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = TourLineFixture::seed(db);
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        Login().Login_FullName = "TESTER";
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(17, 45)));
        frm_DutySheet sheet;
        sheet.findChild<QLabel *>("lbl_DocNO")->setText(" " + QString::number(no));
        sheet.Show_Record();
        const qint64 owner = FieldValues::readId(labelText(&sheet, "lbl_VOID")).value_or(0);
        QVERIFY(owner > 0);
        const Money before = VO_Balance(owner, db);

        MessageSpy spy;
        Money expected = before;
        struct Case
        {
            const char *window, *bankCode, *ownerCode;
            Money balanceMove; // what the owner's balance moves by
            const char *words; // both spell the amount as their menu windows do
        };
        for (const Case &c : {Case{"frm_Dutysheet_FTCR04", "FTCR04", "FTDB04", Money::fromText("750.00"),
                                   "Rupees Seven Hundred and Fifty Only /-"},
                              Case{"frm_Dutysheet_FRDB04", "FRDB04", "FRCR04", Money::fromText("-200.00"),
                                   "Rupees Two Hundred Only /-"}}) {
            std::unique_ptr<QWidget> opened(WindowRegistry::create(c.window, &sheet));
            auto *w = qobject_cast<SheetFundWindow *>(opened.get());
            QVERIFY(w);
            // The sheet as the duty-sheet window showed it.
            QCOMPARE(labelText(w, "lbl_DSNO"), " " + QString::number(no));
            QCOMPARE(labelText(w, "lbl_VOID"), " " + QString::number(owner));
            QCOMPARE(labelText(w, "lbl_OwnerName"), labelText(&sheet, "lbl_OwnerName"));
            QCOMPARE(labelText(w, "lbl_DrvName"), labelText(&sheet, "lbl_DrvName"));
            const Money amount = c.balanceMove < Money() ? Money() - c.balanceMove : c.balanceMove;
            w->findChild<QLineEdit *>("txt_Amount")->setText(amount.toString());
            spy.clear();
            w->button(3)->trigger();
            QCOMPARE(spy.records.size(), 2);
            QVERIFY(spy.records.at(0).text.contains(" DUTYSHEET NO : " + QString::number(no) + "\r\n"));
            QCOMPARE(labelText(w, "lbl_DocNO"), QString(" 1"));
            const QString pair =
                "FROM M_TBL_TRANSACTION WHERE DOC_NO = 1 AND DOC_CODE IN (?, ?) AND IN_DOCCODE = "
                "'VHS001' AND IN_DOCNO = ? AND TO_CUSTID = ? AND DOC_STATUS = 'APPRV' AND "
                "CREATED_BY = 'TESTER'";
            const QVariantList values{c.bankCode, c.ownerCode, no, owner};
            QCOMPARE(rows(db, "SELECT COUNT(*) " + pair, values), qint64(2));
            QCOMPARE(Money::fromVariant(Db::scalar(db, "SELECT MIN(GRAND_TOTAL) " + pair, values)), amount);
            QCOMPARE(Money::fromVariant(Db::scalar(db, "SELECT MAX(GRAND_TOTAL) " + pair, values)), amount);
            QVERIFY(!w->button(3)->isEnabled());
            QCOMPARE(labelText(w, "lbl_AmtInWords"), " " + QString(c.words));
            QCOMPARE(Db::scalar(db,
                                "SELECT AMT_INWORDS FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND DOC_NO = 1",
                                {c.bankCode})
                         .toString()
                         .trimmed(),
                     QString(c.words));
            expected += c.balanceMove;
            QCOMPARE(VO_Balance(owner, db), expected);
        }
        QCOMPARE(expected, before + Money::fromText("550.00"));
    }

    // The sheet's payment and return typed key by key with paise, left and posted: the amount shown and
    // posted is the amount typed.
    void amountTypedWithPaise_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("bankCode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("typed"); // what the box holds before it is left
        for (const char *keys : TypedAmount::Keys) {
            const QString typed = TypedAmount::shown(keys);
            QTest::addRow("payment \"%s\"", keys) << "frm_Dutysheet_FTCR04"
                                                  << "FTCR04" << keys << typed;
            QTest::addRow("return \"%s\"", keys) << "frm_Dutysheet_FRDB04"
                                                 << "FRDB04" << keys << typed;
        }
    }
    void amountTypedWithPaise()
    {
        QFETCH(QString, window);
        QFETCH(QString, bankCode);
        QFETCH(QString, keys);
        QFETCH(QString, typed);
        const QString amount = Money::parse(typed)->toString();
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = TourLineFixture::seed(db);
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(17, 45)));
        frm_DutySheet sheet;
        sheet.findChild<QLabel *>("lbl_DocNO")->setText(" " + QString::number(no));
        sheet.Show_Record();
        MessageSpy spy;
        std::unique_ptr<QWidget> opened(WindowRegistry::create(window, &sheet));
        auto *w = qobject_cast<SheetFundWindow *>(opened.get());
        QVERIFY(w);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto *b = w->findChild<QLineEdit *>("txt_Amount");
        TypedAmount::typeAndLeave(b, keys);
        if (QTest::currentTestFailed())
            return;
        spy.clear();
        w->button(3)->trigger();
        QVERIFY2(spy.records.size() == 2, qPrintable(spy.texts().join(" | ")));
        QCOMPARE(Money::fromVariant(Db::scalar(db,
                                               "SELECT GRAND_TOTAL FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? "
                                               "AND DOC_NO = 1 AND IN_DOCNO = ?",
                                               {bankCode, no}))
                     .toString(),
                 amount);
    }

    // The same document made from the sheet (F11, F12) and from the menu with the same keys: the box shows
    // the same once left, the same amount stands on both of its rows with the same words, or the same
    // refusal comes; the menu's voucher prints the amount and its words, paise too.
    void sameKeysFromSheetAndMenu_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("menuWindow");
        QTest::addColumn<QString>("bankCode");
        QTest::addColumn<QString>("ownerCode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("left"); // what the box shows once the focus has left it
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("words"); // on both rows and the menu's voucher; "" when nothing is posted
        const struct
        {
            int button;
            const char *window, *bankCode, *ownerCode;
        } documents[] = {{11, "frm_FTCR04", "FTCR04", "FTDB04"}, {12, "frm_FRDB04", "FRDB04", "FRCR04"}};
        const struct
        {
            const char *keys, *left, *outcome, *words;
        } amounts[] = {
            {"1940.50", "1940.50", "1940.50",
             "Rupees One Thousand Nine Hundred and Forty and Paise Fifty Only /-"},
            {"0.25", "0.25", "0.25", "Rupees Zero and Paise Twenty Five Only /-"},
            {"1940", "1940.00", "1940.00", "Rupees One Thousand Nine Hundred and Forty Only /-"},
            {"12.", "12.00", "12.00", "Rupees Twelve Only /-"},
            {"0", "0.00", "SORRY CANNOT PROCEED AS AMOUNT IS ZERO ....", ""},
        };
        for (const auto &d : documents)
            for (const auto &a : amounts)
                QTest::addRow("%s \"%s\"", d.bankCode, a.keys)
                    << d.button << d.window << d.bankCode << d.ownerCode << a.keys << a.left << a.outcome
                    << a.words;
    }
    void sameKeysFromSheetAndMenu()
    {
        QFETCH(int, button);
        QFETCH(QString, menuWindow);
        QFETCH(QString, bankCode);
        QFETCH(QString, ownerCode);
        QFETCH(QString, keys);
        QFETCH(QString, left);
        QFETCH(QString, outcome);
        QFETCH(QString, words);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = TourLineFixture::seed(db);
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        {
            QSettings s(t.writeSettingsFile(), QSettings::IniFormat);
            s.setValue("letterhead/firm_name", "DELVOR ORBILEX TRAVELS");
        }
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(17, 45)));
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        frm_DutySheet *sheet = sheetShown(*main, no);
        QVERIFY(sheet);
        const QString owner = labelText(sheet, "lbl_VOID").trimmed();
        MessageSpy spy;

        // What a window's save came to: the amounts of the document's two rows, or what it said; and the
        // box once left, and the words both rows store.
        QString leftBox, stored;
        auto typedAndSaved = [&](DocumentWindow *w) -> QString {
            leftBox.clear();
            stored.clear();
            QLineEdit *amount = w->findChild<QLineEdit *>("txt_Amount");
            amount->setFocus();
            if (!QTest::qWaitFor([amount] { return amount->hasFocus(); }))
                return QStringLiteral("<the box takes no focus>");
            amount->selectAll();
            QTest::keyClicks(amount, keys);
            QTest::keyClick(amount, Qt::Key_Tab);
            leftBox = amount->text();
            spy.clear();
            w->button(3)->trigger();
            if (spy.records.size() != 2)
                return spy.texts().join(" | ");
            const QVariant docNo = labelText(w, "lbl_DocNO").trimmed().toLongLong();
            auto amountOf = [&](const QString &code, const char *column) {
                return Money::fromVariant(
                           Db::scalar(
                               db,
                               QStringLiteral("SELECT %1 FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND "
                                              "DOC_NO = ?")
                                   .arg(column),
                               {code, docNo}))
                    .toString();
            };
            const QStringList both{amountOf(bankCode, "GRAND_TOTAL"), amountOf(ownerCode, "GRAND_TOTAL"),
                                   amountOf(ownerCode, "DB_AMT + CR_AMT")};
            const QStringList words = trimmedTexts(
                db, "SELECT AMT_INWORDS FROM M_TBL_TRANSACTION WHERE DOC_CODE IN (?, ?) AND DOC_NO = ?",
                {bankCode, ownerCode, docNo});
            stored = words.count(words.value(0)) == 2 ? words.value(0) : words.join(" / ");
            return both.count(both.first()) == both.size() ? both.first() : both.join(" / ");
        };

        sheet->button(button)->trigger();
        auto *fromSheet = main->findChild<SheetFundWindow *>();
        QVERIFY(fromSheet);
        QCOMPARE(typedAndSaved(fromSheet), outcome);
        QCOMPARE(leftBox, left);
        QCOMPARE(stored, words);

        auto *fromMenu = qobject_cast<DocumentWindow *>(main->openWindow(menuWindow));
        QVERIFY(fromMenu);
        QLineEdit *code = fromMenu->findChild<QLineEdit *>("txt_VOCode");
        code->setFocus();
        QTest::keyClicks(code, owner);
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(typedAndSaved(fromMenu), outcome);
        QCOMPARE(leftBox, left);
        QCOMPARE(stored, words);

        if (!words.isEmpty()) {
            QList<Reports::ReportDocument> printed;
            Reports::setPreviewHook([&printed](const Reports::ReportDocument &d) { printed << d; });
            fromMenu->button(4)->trigger();
            Reports::setPreviewHook({});
            QVERIFY2(printed.size() == 1, qPrintable(spy.texts().join(" | ")));
            Reports::RecordingDevice dev(printed.at(0).paperTwips);
            Reports::renderRecording(printed.at(0), dev);
            const QStringList texts = dev.texts();
            QVERIFY2(texts.contains(Money::parse(outcome)->toString()), qPrintable(texts.join(" | ")));
            QVERIFY2(texts.contains(words), qPrintable(texts.join(" | ")));
        }
        ShellFixture::closeMain(main);
    }

    // A clerk who may prepare duty sheets but not post the owner's payment or receipt cannot post them from
    // the sheet's F11 and F12 either: each road asks the right of its document's own entry, when it opens and
    // again when it saves.
    void sheetRoadsAskTheDocumentsOwnRight_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>(
            "refused"); // "" allowed, "before" refused from the start, "since" once open
        for (const auto &[button, window, control, code] :
             {std::tuple(11, "frm_Dutysheet_FTCR04", "mnu_FTCR04", "FTCR04"),
              std::tuple(12, "frm_Dutysheet_FRDB04", "mnu_FRDB04", "FRDB04")})
            for (const char *refused : {"", "before", "since"})
                QTest::addRow("%s %s", code, *refused ? refused : "allowed")
                    << button << QString(window) << QString(control) << QString(refused);
    }
    void sheetRoadsAskTheDocumentsOwnRight()
    {
        QFETCH(int, button);
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, refused);
        TestDb t;
        REQUIRE_DB(t);
        const QSqlDatabase db = t.db();
        const qint64 no = TourLineFixture::seed(db);
        Db::exec(db, "INSERT INTO MST_BANK (BANK_ID, BANK_NAME) VALUES (1, 'STATE BANK')");
        ShellFixture::addLogin(db, 7, "CLERK", "OPERATOR", "A CLERK");
        if (refused == "before")
            ShellFixture::setRight(db, 7, control, "N");
        Login().Login_UserID = 7;
        Login().Login_FullName = "A CLERK";
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        frm_DutySheet *sheet = sheetShown(*main, no);
        QVERIFY(sheet);
        QVERIFY(sheet->button(button)->isEnabled());

        MessageSpy spy;
        sheet->button(button)->trigger();
        QPointer<SheetFundWindow> w = main->findChild<SheetFundWindow *>(window);
        if (refused == "before") {
            QVERIFY(!w);
            QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
        } else {
            QVERIFY(w);
            QVERIFY(spy.texts().isEmpty());
            if (refused == "since")
                ShellFixture::setRight(t.second("other"), 7, control, "N");
            w->findChild<QLineEdit *>("txt_Amount")->setText("300.00");
            w->button(3)->trigger();
            if (refused == "since")
                QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
            else
                QCOMPARE(spy.records.size(), 2); // the question, then the success
        }
        QCOMPARE(rows(db,
                      "SELECT COUNT(*) FROM M_TBL_TRANSACTION WHERE IN_DOCCODE = 'VHS001' AND IN_DOCNO = ?",
                      {no}),
                 refused.isEmpty() ? 2 : 0);
        ShellFixture::closeMain(main);
    }

    // The invoice the sheet prepares is the sheet's own document: refused the sheet's entry since the sheet
    // was opened, the invoice window does not open.
    void sheetInvoiceAsksTheSheetsRight()
    {
        TestDb t;
        REQUIRE_DB(t);
        const qint64 no = TourLineFixture::seed(t.db());
        ShellFixture::addLogin(t.db(), 7, "CLERK", "OPERATOR", "A CLERK");
        Login().Login_UserID = 7;
        QPointer<MDI_VORANTIK> main = new MDI_VORANTIK;
        frm_DutySheet *sheet = sheetShown(*main, no);
        QVERIFY(sheet);
        QVERIFY(sheet->button(DutySheet::BtnPrepareInvoice)->isEnabled());
        ShellFixture::setRight(t.second("other"), 7, "mnu_DutySheetPreparation", "N");
        MessageSpy spy;
        bool opened = false;
        QTimer::singleShot(0, sheet, [&opened] {
            if (QWidget *m = QApplication::activeModalWidget()) {
                opened = true;
                m->close();
            }
        });
        sheet->button(DutySheet::BtnPrepareInvoice)->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
        ShellFixture::closeMain(main);
    }
};

VORANTIK_TEST(TestSheetFunds)
#include "tst_sheetfunds.moc"
