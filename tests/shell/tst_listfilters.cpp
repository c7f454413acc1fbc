#include "common/testmain.h"
#include "shell/listwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// What the probe list's filter builds, and the list's own button as the filter was handed it.
struct ProbeControls
{
    QComboBox *Cmb_Probe = nullptr;
    QPushButton *show = nullptr;
};

QComboBox *probeBox(QWidget *window, QGridLayout *area)
{
    auto *box = new QComboBox(window);
    box->setObjectName("Cmb_Probe");
    box->addItems({"ONE", "TWO"});
    area->addWidget(box, 0, 0);
    return box;
}

ListDeclaration probeList(QList<ListFilter> filters)
{
    ListDeclaration d;
    d.windowName = "frm_ProbeList";
    d.caption = "PROBE";
    // clang-format off
    d.columns = {{.caption = "",  .widthTwips = 120},
                 {.caption = "N", .widthTwips = 800, .format = GridColumn::Format::Integer, .field = "N"}};
    // clang-format on
    d.query = [](const ListInputs &) { return std::optional<SqlStatement>(); };
    d.filters = std::move(filters);
    return d;
}

ListDeclaration probeDeclaration(const std::shared_ptr<ProbeControls> &controls)
{
    return probeList({[controls](ListWindow *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        QComboBox *box = probeBox(window, area);
        *controls = {box, window->Cmd_Show};
        return [box](ListInputs &in) { in.values.insert("probe", box->currentText()); };
    }});
}

// A window that works its filter's controls, as the list windows do.
class ProbeWindow : public ListWindowWith<ProbeControls>
{
public:
    ProbeWindow() : ListWindowWith(&probeDeclaration, nullptr), Cmb_Probe(parts().Cmb_Probe) {}
    using ListWindowWith::parts;

    QComboBox *Cmb_Probe;
};

// A filter that is an object of its own.
class ProbeScope : public QObject
{
public:
    ProbeScope(QWidget *window, QGridLayout *area) : QObject(window), box(probeBox(window, area)) {}
    void read(ListInputs &in) const { in.values.insert("probe", box->currentText()); }

    QComboBox *box;
};

} // namespace

class TestListFilters : public QObject
{
    Q_OBJECT

private slots:
    // The window holds the very controls its filter built, its own and no other window's, with the list's
    // "&Show Record" handed to the filter; the controls keep their place in the tab order after the list's
    // buttons.
    void windowHoldsWhatItsFilterBuilt()
    {
        ProbeWindow first;
        ProbeWindow second;
        for (ProbeWindow *w : {&first, &second}) {
            QVERIFY(w->Cmb_Probe);
            QCOMPARE(w->Cmb_Probe, w->findChild<QComboBox *>("Cmb_Probe"));
            QCOMPARE(w->parts().show, w->Cmd_Show);
            QCOMPARE(w->Cmd_ExpXls->nextInFocusChain(), static_cast<QWidget *>(w->Cmb_Probe));
        }
        QVERIFY(first.Cmb_Probe != second.Cmb_Probe);
        second.Cmb_Probe->setCurrentText("TWO");
        QCOMPARE(first.inputs().value("probe").toString(), QString("ONE"));
        QCOMPARE(second.inputs().value("probe").toString(), QString("TWO"));
    }

    // A scope filter reads through its scope, and hands the scope to the window that keeps it.
    void scopeReadsAndIsHandedOver()
    {
        auto make = [](QWidget *window, QGridLayout *area) { return new ProbeScope(window, area); };
        ListWindow plain(probeList({ListFilters::scope<ProbeScope>(make)}), nullptr);
        QCOMPARE(plain.inputs().value("probe").toString(), QString("ONE"));

        auto kept = std::make_shared<ProbeScope *>();
        ListWindow keeping(probeList({ListFilters::scope<ProbeScope>(make, kept)}), nullptr);
        QVERIFY(*kept);
        QCOMPARE((*kept)->parent(), static_cast<QObject *>(&keeping));
        (*kept)->box->setCurrentText("TWO");
        QCOMPARE(keeping.inputs().value("probe").toString(), QString("TWO"));
    }
};

VORANTIK_TEST(TestListFilters)
#include "tst_listfilters.moc"
