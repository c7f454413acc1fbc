#include "dutysheets/frm_DutySheet_Link.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "dutysheets/searchdutysheet_data.h"
#include "dutysheets/sheetnumberwindow.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using SheetMaint::Sheet;

namespace {

struct LinkDetail
{
    QString caption;
    QString suffix; // lbl_M_<suffix>, lbl_L_<suffix>
};

const QList<LinkDetail> &linkDetails()
{
    static const QList<LinkDetail> d = {
        {"DOCUMENT DATE", "DocDate"},     {"MDS NO", "MDSNO"},
        {"BILL TO PARTY", "BillParty"},   {"", "PartyCode"},
        {"VEH. REGD NO", "VehRegdNO"},    {"BRAND", "Brand"},
        {"DRIVER NAME", "DrvName"},       {"MOBILE", "DrvNO"},
        {"V.O NAME", "VOName"},           {"CODE", "VOCode"},
        {"DOC STATUS", "DocStatus"},      {"CREATED BY - ON", "CreatedByOn"},
        {"UPDATE BY - ON", "UpdateByOn"}, {"CNCL BY - ON", "CNCLByOn"},
    };
    return d;
}

QString detailValue(const Sheet &s, const QString &suffix)
{
    if (suffix == "DocDate")
        return SheetMaint::dateText(s.docDate);
    if (suffix == "MDSNO")
        return s.mds;
    if (suffix == "BillParty")
        return s.billPartyName;
    if (suffix == "PartyCode")
        return QString::number(s.billCustId);
    if (suffix == "VehRegdNO")
        return s.regdNo;
    if (suffix == "Brand")
        return s.brand;
    if (suffix == "DrvName")
        return s.drvName;
    if (suffix == "DrvNO")
        return s.drvMobile;
    if (suffix == "VOName")
        return s.voName;
    if (suffix == "VOCode")
        return QString::number(s.voId);
    if (suffix == "DocStatus")
        return s.status;
    if (suffix == "CreatedByOn")
        return SheetMaint::stampText(s.createdBy, SheetMaint::dateText(s.createdOn));
    if (suffix == "UpdateByOn")
        return SheetMaint::stampText(s.updateBy, SheetMaint::dateText(s.updateOn));
    return SheetMaint::stampText(s.cnclBy, SheetMaint::dateText(s.cnclOn));
}

QList<GridColumn> linkColumns()
{
    // clang-format off
    return {
        {.caption = "",                .widthTwips = 120},
        {.caption = "SLNO",            .widthTwips = 800},
        {.caption = "DOCUMNT NO",      .widthTwips = 1200},
        {.caption = "DOCUMNT DT",      .widthTwips = 1200},
        {.caption = "MDS NO",          .widthTwips = 2000},
        {.caption = "VEH REGD NO",     .widthTwips = 2000},
        {.caption = "VEH. BRAND",      .widthTwips = 2000},
        {.caption = "DRIVER NAME",     .widthTwips = 2000},
        {.caption = "MOBILE",          .widthTwips = 1200},
        {.caption = "VEH. OWNER",      .widthTwips = 2500},
        {.caption = "CREATED BY - ON", .widthTwips = 4500},
    };
    // clang-format on
}

} // namespace

frm_DutySheet_Link::frm_DutySheet_Link(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_DutySheet_Link");
    setWindowTitle("DUTYSHEET LINKAGE FORM");
    Toolbar1 =
        RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"});

    auto frame = [this](const QString &name, const QString &caption, const QString &prefix,
                        const QString &boxName, const QString &boxCaption, QLineEdit *&box,
                        QPushButton *&src) {
        auto *f = new QGroupBox(caption, this);
        f->setObjectName(name);
        auto *g = new QGridLayout(f);
        g->setVerticalSpacing(2);
        box = new QLineEdit(f);
        box->setObjectName(boxName);
        applyInputRule(box, InputRule::Digits);
        Select_Text(box);
        src = new QPushButton(":::", f);
        src->setObjectName(prefix == "M" ? "M_Cmd_Src" : "L_Cmd_Src");
        src->setAutoDefault(false);
        auto *numberCaption = new QLabel(boxCaption, f);
        numberCaption->setBuddy(box);
        g->addWidget(numberCaption, 0, 0);
        g->addWidget(box, 0, 1);
        g->addWidget(src, 0, 2);
        int r = 1;
        for (const LinkDetail &d : linkDetails()) {
            QLabel *l = RegisterWindow::makeReadOnlyLabel("lbl_" + prefix + "_" + d.suffix, f);
            m_labels.insert(l->objectName(), l);
            if (d.caption.isEmpty()) {
                g->addWidget(l, r - 1, 2); // the party code beside the party's name
                continue;
            }
            g->addWidget(new QLabel(d.caption, f), r, 0);
            g->addWidget(l, r, 1);
            ++r;
        }
        g->setColumnStretch(1, 1);
        return f;
    };
    QGroupBox *m = frame("Frame1", "MASTER DOCUMENT DETAILS", "M", "txt_M_DocNO", "DOCUMENT &NO", txt_M_DocNO,
                         M_Cmd_Src);
    QGroupBox *l = frame("Frame2", "LINKAGE DOCUMENT DETAILS", "L", "txt_L_DocNO", "DOCUMENT N&O",
                         txt_L_DocNO, L_Cmd_Src);
    QGroupBox *list = RegisterWindow::makeGridFrame(this, "&Detailed List", Grid1);
    list->setObjectName("Frame3");

    auto *frames = new QHBoxLayout;
    frames->addWidget(m);
    frames->addWidget(l);
    auto *v = new QVBoxLayout(this);
    v->addWidget(Toolbar1);
    v->addLayout(frames);
    v->addWidget(list, 1);

    const QList<QAction *> buttons = Toolbar1->actions();
    installWindowKeys(this, buttons, WindowKeyOptions{false});
    RegisterWindow::onToolbarClick(Toolbar1, [this](int b) {
        if (b == 1)
            RegisterWindow::closeWindow(this);
        else if (b == 2)
            Load_Init(true);
        else if (b == 3)
            Save_Record();
    });
    txt_M_DocNO->installEventFilter(this);
    txt_L_DocNO->installEventFilter(this);
    connect(M_Cmd_Src, &QPushButton::clicked, this, [this] { openPicker(8); });
    connect(L_Cmd_Src, &QPushButton::clicked, this, [this] { openPicker(9); });
    Picker::registerCaller(DutySheetSearch::PickerName, 8, this, [this](const QString &no) {
        txt_M_DocNO->setText(no);
        Show_M_DutySht();
    });
    Picker::registerCaller(DutySheetSearch::PickerName, 9, this, [this](const QString &no) {
        txt_L_DocNO->setText(no);
        Show_L_DutySht();
    });

    Load_Init(true);
}

QAction *frm_DutySheet_Link::button(int number) const
{
    return Toolbar1->actions().value(number - 1);
}

QString frm_DutySheet_Link::shown(const QString &objectName) const
{
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

bool frm_DutySheet_Link::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txt_M_DocNO)
                Show_M_DutySht();
            else
                Show_L_DutySht();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frm_DutySheet_Link::openPicker(qint16 code)
{
    Login().SrcDutySheet_Caller = code;
    ListWindows::openPicker(DutySheetSearch::PickerName, this);
}

void frm_DutySheet_Link::Load_EmptyGrid1()
{
    Grid1->setColumns(linkColumns());
}

void frm_DutySheet_Link::Fram2_Lck(bool lock)
{
    setReadOnlyLook(txt_L_DocNO, lock);
    L_Cmd_Src->setEnabled(!lock);
    (lock ? txt_M_DocNO : txt_L_DocNO)->setFocus();
}

void frm_DutySheet_Link::Load_Init(bool newRecord)
{
    if (newRecord)
        Load_EmptyGrid1();
    fill("M", std::nullopt);
    fill("L", std::nullopt);
    button(3)->setEnabled(false);
    Fram2_Lck(true);
}

void frm_DutySheet_Link::fill(const QString &prefix, const std::optional<Sheet> &sheet)
{
    (prefix == "M" ? m_master : m_linked) = sheet;
    for (const LinkDetail &d : linkDetails())
        m_labels.value("lbl_" + prefix + "_" + d.suffix)
            ->setText(sheet ? " " + detailValue(*sheet, d.suffix) : QString());
}

namespace {

std::optional<Sheet> lookUp(const QString &text)
{
    const auto no = SheetMaint::numberOf(text);
    if (!no)
        return std::nullopt;
    try {
        RegisterWindow::BusyCursor busy;
        return SheetMaint::findSheet(Db::main(), *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return std::nullopt;
    }
}

} // namespace

void frm_DutySheet_Link::Show_M_DutySht()
{
    Load_Init(true);
    const auto sheet = lookUp(txt_M_DocNO->text());
    if (!sheet)
        return;
    fill("M", sheet);
    Load_Grid1();
    Fram2_Lck(sheet->status == "CNCL" || !SheetMaint::isMonthlyMaster(sheet->mds));
}

void frm_DutySheet_Link::Show_L_DutySht()
{
    fill("L", std::nullopt);
    const auto sheet = lookUp(txt_L_DocNO->text());
    if (!sheet)
        return;
    fill("L", sheet);
    button(3)->setEnabled(sheet->status != "CNCL");
}

void frm_DutySheet_Link::Load_Grid1()
{
    Load_EmptyGrid1();
    const auto master = SheetMaint::numberOf(txt_M_DocNO->text());
    if (!master)
        return;
    QList<SheetMaint::LinkedSheet> rows;
    try {
        RegisterWindow::BusyCursor busy;
        rows = SheetMaint::linkedSheets(Db::main(), *master);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    QList<QVariantList> values;
    int n = 0;
    for (const SheetMaint::LinkedSheet &r : rows) {
        const Sheet &s = r.sheet;
        values << QVariantList{QString(),
                               QString::number(++n),
                               QString::number(s.docNo),
                               SheetMaint::dateText(s.docDate),
                               s.mds,
                               s.regdNo,
                               s.brand,
                               s.drvName,
                               s.drvMobile,
                               s.voName,
                               r.link.createdBy + " - " + SheetMaint::dateText(r.link.createdOn)};
    }
    Grid1->rows()->appendRows(values);
}

void frm_DutySheet_Link::Save_Record()
{
    Show_M_DutySht();
    Show_L_DutySht();
    if (auto r = SheetMaint::checkLinkPair(m_master, m_linked)) {
        Msg::refused(*r, this);
        return;
    }
    const QStringList lines = {
        " YOU ARE ABOUT LINK DUTYSHHET ... ",
        " MASTER DOCUMNT NO : " + txt_M_DocNO->text().trimmed(),
        " MASTER MDS NO : " + shown("lbl_M_MDSNO"),
        " MASTER DOCUMNT DT : " + shown("lbl_M_DocDate"),
        " MASTER VEH REGD NO : " + shown("lbl_M_VehRegdNO"),
        " LINK DOCUMNT NO : " + txt_L_DocNO->text().trimmed(),
        " LINK MDS NO : " + shown("lbl_L_MDSNO"),
        " LINK DOCUMNT DT : " + shown("lbl_L_DocDate"),
        " LINK VEH REGD NO : " + shown("lbl_L_VehRegdNO"),
        " DO YOU WANT TO PROCEED (Y/N) ?",
    };
    if (!Msg::ask(lines.join("\r\n")))
        return;
    SheetMaint::LinkOutcome outcome = SheetMaint::LinkOutcome::Created;
    if (!runSheetWrite(this, m_linked->docNo, [&] {
            outcome = SheetMaint::linkSheets(Db::main(), m_master->docNo, m_linked->docNo,
                                             Login().Login_FullName, Clock::now());
        }))
        return;
    switch (outcome) {
    case SheetMaint::LinkOutcome::Created:
        Msg::info(SheetMaint::LinkedText);
        break;
    case SheetMaint::LinkOutcome::ExistsLive:
        Msg::info(SheetMaint::LinkExistsText);
        break;
    case SheetMaint::LinkOutcome::ExistsCancelled:
        Msg::info(SheetMaint::LinkCancelledText);
        break;
    }
    Load_Grid1();
}
