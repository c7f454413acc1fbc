#include "common/testmain.h"
#include "shell/windowregistry.h"

#include "common/messagespy.h"

#include <QLabel>
#include <QTest>
#include <memory>

namespace {

struct SheetContext
{
    qint64 sheetNo = 0;
    int runs = 0;
};
struct OtherContext
{
    qint64 sheetNo = 0;
};

} // namespace

// Windows opened by name with what their opener holds: the context reaches the window as handed, only under
// the type it was added with, and the login's rights gate it as every other window.
class TestWindowRegistryContexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        WindowRegistry::addFor<SheetContext>("tst_ContextWindow", [](QWidget *parent, SheetContext &c) {
            ++c.runs;
            return new QLabel(QString::number(c.sheetNo), parent);
        });
        // A modal money window that no entry governs, run to its end inside its factory.
        WindowRegistry::addFor<SheetContext>("frm_TstMoneyNoEntry",
                                             {.postsMoney = true, .openToNoLogin = true},
                                             [](QWidget *, SheetContext &c) -> QWidget * {
                                                 ++c.runs;
                                                 return nullptr;
                                             });
    }
    void cleanup() { WindowRegistry::setGate({}); }

    void handsTheContextUnderItsType()
    {
        SheetContext sheet{42};
        const std::unique_ptr<QWidget> made(WindowRegistry::createFor("tst_ContextWindow", nullptr, sheet));
        auto *label = qobject_cast<QLabel *>(made.get());
        QVERIFY(label);
        QCOMPARE(label->text(), QString("42"));
        QCOMPARE(sheet.runs, 1);

        QVERIFY(WindowRegistry::hasFor<SheetContext>("tst_ContextWindow"));
        QVERIFY(!WindowRegistry::hasFor<OtherContext>("tst_ContextWindow"));
        QVERIFY(!WindowRegistry::hasFor<SheetContext>("tst_NoSuchWindow"));
        // Not a plain window: the menu cannot open it without its context.
        QVERIFY(!WindowRegistry::has("tst_ContextWindow"));
        OtherContext other{42};
        QCOMPARE(WindowRegistry::createFor("tst_ContextWindow", nullptr, other), nullptr);
        QCOMPARE(WindowRegistry::createFor("tst_NoSuchWindow", nullptr, sheet), nullptr);
        QCOMPARE(sheet.runs, 1);
    }

    void theRightsGateIt()
    {
        WindowRegistry::setGate([](const QString &name) { return name != "tst_ContextWindow"; });
        MessageSpy spy;
        SheetContext sheet{7};
        QCOMPARE(WindowRegistry::createFor("tst_ContextWindow", nullptr, sheet), nullptr);
        QCOMPARE(sheet.runs, 0);
        QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
    }

    // A money window that no entry governs is refused before its factory runs, whatever the login may open,
    // and saves under no opener's right.
    void moneyWithNoEntryIsRefused()
    {
        WindowRegistry::setGate([](const QString &) { return true; });
        MessageSpy spy;
        SheetContext sheet{7};
        QCOMPARE(WindowRegistry::createFor("frm_TstMoneyNoEntry", nullptr, sheet), nullptr);
        QCOMPARE(sheet.runs, 0);
        QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});

        spy.clear();
        QWidget opener;
        opener.setObjectName("frm_FRDB05");
        auto *money = new QWidget(&opener);
        money->setObjectName("frm_TstMoneyNoEntry");
        QVERIFY(!WindowRegistry::maySave(new QLabel(money)));
        QCOMPARE(spy.texts(), QStringList{WindowRegistry::DeniedText});
        QVERIFY(WindowRegistry::maySave(new QLabel(&opener)));
    }
};

VORANTIK_TEST(TestWindowRegistryContexts)
#include "tst_windowregistry.moc"
