#include "dutysheets/frm_SearchDutySheet.h"

#include "dutysheets/frm_LstDutySheet.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

static QList<GridColumn> sheetSearchColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {{.caption = "",              .widthTwips = 120},
            {.caption = "DOC NO",        .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
            {.caption = "DOC DATE",      .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
            {.caption = "MDS NO",        .widthTwips = 1500, .format = F::Text,    .field = "MDS_NO"},
            {.caption = "CUSTOMER NAME", .widthTwips = 3000, .format = F::Text,    .field = "CUSTOMER_NAME"},
            {.caption = "MOBILE NO",     .widthTwips = 1200, .format = F::Text,    .field = "CUST_PHONENO"},
            {.caption = "BILLING TO",    .widthTwips = 3000, .format = F::Text,    .field = "BILL_PARTYNAME"},
            {.caption = "MOBILE NO",     .widthTwips = 1200, .format = F::Text,    .field = "CUST_PHONE1"},
            {.caption = "VEHICLE BRAND", .widthTwips = 3000, .format = F::Text,    .field = "VEH_BRAND"},
            {.caption = "VEH REGD NO",   .widthTwips = 2000, .format = F::Text,    .field = "VEH_REGDNO"},
            {.caption = "DRIVER NAME",   .widthTwips = 3000, .format = F::Text,    .field = "DRV_NAME"},
            {.caption = "MOBILE NO",     .widthTwips = 1200, .format = F::Text,    .field = "DRV_MOBILENO"},
            {.caption = "OWNER NAME",    .widthTwips = 3000, .format = F::Text,    .field = "VO_NAME"},
            {.caption = "STATUS",        .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"}};
    // clang-format on
}

frm_SearchDutySheet::frm_SearchDutySheet(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SearchDutySheet");
    setWindowTitle("SEARCH DUTY SHEET");
    auto *root = new QVBoxLayout(this);

    auto *criteria = new QGroupBox(this);
    auto *g = new QGridLayout(criteria);
    auto *Label1 = new QLabel("&FROM DATE", criteria);
    Label1->setObjectName("Label1");
    txt_FrmDate = new QDateEdit(criteria);
    txt_FrmDate->setObjectName("txt_FrmDate");
    auto *Label2 = new QLabel("&TO DATE", criteria);
    Label2->setObjectName("Label2");
    txt_ToDate = new QDateEdit(criteria);
    txt_ToDate->setObjectName("txt_ToDate");
    for (QDateEdit *d : {txt_FrmDate, txt_ToDate}) {
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
    }
    Label1->setBuddy(txt_FrmDate);
    Label2->setBuddy(txt_ToDate);
    Cmd_Show = new QPushButton("&Search Record", criteria);
    Cmd_Show->setObjectName("Cmd_Show");

    auto option = [criteria](const char *name, const char *text) {
        auto *o = new QRadioButton(text, criteria);
        o->setObjectName(name);
        return o;
    };
    Option1 = option("Option1", "SHOW ALL RECORD");
    Option2 = option("Option2", "SEARCH BY DO&CUMENT NO");
    Option7 = option("Option7", "SEARCH BY M&DS NO");
    Option3 = option("Option3", "SEARCH BY CUST &MOBILE NO");
    Option4 = option("Option4", "SEARCH BY BILL TO PARTY ID");
    Option5 = option("Option5", "SEARCH FOR SHEET RETURND");
    Option6 = option("Option6", "SEARCH FOR DOC STAT&US");
    auto box = [criteria](const char *name) {
        auto *b = new QLineEdit(criteria);
        b->setObjectName(name);
        Select_Text(b);
        return b;
    };
    txt_DocNO = box("txt_DocNO");
    txt_MDSNO = box("txt_MDSNO");
    txt_CustMob = box("txt_CustMob");
    txt_CustMob->setMaxLength(10);
    txt_CustID = box("txt_CustID");
    applyInputRule(txt_DocNO, InputRule::Digits);
    applyInputRule(txt_CustMob, InputRule::Digits);
    applyInputRule(txt_CustID, InputRule::Digits);
    applyInputRule(txt_MDSNO, InputRule::UpperCase);
    Cmd_SrcCustomer = new QPushButton(":::", criteria);
    Cmd_SrcCustomer->setObjectName("Cmd_SrcCustomer");
    Cmd_SrcCustomer->setFixedWidth(twips(450));
    auto *Label4 = new QLabel("PARTY NAME", criteria);
    Label4->setObjectName("Label4");
    lbl_CustName = new QLabel(criteria);
    lbl_CustName->setObjectName("lbl_CustName");
    lbl_CustName->setFrameShape(QFrame::Panel);
    lbl_CustName->setFrameShadow(QFrame::Sunken);
    lbl_CustName->setAutoFillBackground(true);
    {
        QPalette p = lbl_CustName->palette();
        p.setColor(QPalette::Window, readOnlyBackColor());
        lbl_CustName->setPalette(p);
    }
    Cmb_Retrun = new QComboBox(criteria);
    Cmb_Retrun->setObjectName("Cmb_Retrun");
    Cmb_Status = new QComboBox(criteria);
    Cmb_Status->setObjectName("Cmb_Status");
    for (QPushButton *b : {Cmd_Show, Cmd_SrcCustomer}) {
        // Enter in the boxes runs their own rules, never a default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    g->addWidget(Label1, 0, 0);
    g->addWidget(txt_FrmDate, 1, 0);
    g->addWidget(Label2, 2, 0);
    g->addWidget(txt_ToDate, 3, 0);
    g->addWidget(Cmd_Show, 5, 0, 2, 1);
    g->addWidget(Option1, 0, 1);
    g->addWidget(Option2, 1, 1);
    g->addWidget(txt_DocNO, 1, 2);
    g->addWidget(Option7, 2, 1);
    g->addWidget(txt_MDSNO, 2, 2);
    g->addWidget(Option3, 3, 1);
    g->addWidget(txt_CustMob, 3, 2);
    g->addWidget(Option4, 4, 1);
    auto *party = new QHBoxLayout;
    party->addWidget(txt_CustID, 1);
    party->addWidget(Cmd_SrcCustomer);
    g->addLayout(party, 4, 2);
    g->addWidget(Label4, 5, 1);
    g->addWidget(lbl_CustName, 5, 2);
    g->addWidget(Option5, 6, 1);
    g->addWidget(Cmb_Retrun, 6, 2);
    g->addWidget(Option6, 7, 1);
    g->addWidget(Cmb_Status, 7, 2);
    g->setColumnStretch(2, 1);
    root->addWidget(criteria);

    auto *frame = new QGroupBox("&Detailed List", this);
    auto *fl = new QVBoxLayout(frame);
    Grid1 = new GridView(frame);
    QPalette p = Grid1->palette();
    p.setColor(QPalette::Base, readOnlyBackColor());
    Grid1->setPalette(p);
    Grid1->rows()->setFillLooks(DutySheetLists::detailLooks(true));
    fl->addWidget(Grid1);
    root->addWidget(frame, 1);
    resize(1000, 620);

    connect(Cmd_Show, &QPushButton::clicked, this, &frm_SearchDutySheet::Load_Grid1);
    connect(txt_DocNO, &QLineEdit::returnPressed, this, [this] {
        Option2->setChecked(true);
        Load_Grid1();
    });
    connect(txt_CustMob, &QLineEdit::returnPressed, this, [this] {
        Option3->setChecked(true);
        Load_Grid1();
    });
    connect(txt_CustID, &QLineEdit::returnPressed, this, [this] {
        Option4->setChecked(true);
        Show_CustomerDetails();
        Load_Grid1();
    });
    connect(Grid1, &GridView::picked, this, &frm_SearchDutySheet::handOver);
    Cmb_Status->installEventFilter(this);

    // Opening: today's range, nothing listed yet.
    Center_Form(this, parent ? parent->window() : nullptr);
    txt_FrmDate->setDate(Clock::today());
    txt_ToDate->setDate(Clock::today());
    Option1->setChecked(true);
    Load_EmptyGrid1();
    Sheet_Return();
    Load_Status();
}

bool frm_SearchDutySheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Cmb_Status && event->type() == QEvent::FocusIn)
        Option6->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

void frm_SearchDutySheet::Load_EmptyGrid1()
{
    Grid1->setColumns(sheetSearchColumns());
}

void frm_SearchDutySheet::Sheet_Return()
{
    Cmb_Retrun->clear();
    Cmb_Retrun->addItems({"N", "Y"});
    Cmb_Retrun->setCurrentIndex(0);
}

void frm_SearchDutySheet::Load_Status()
{
    Cmb_Status->clear();
    try {
        Cmb_Status->addItems(DutySheetSearch::statusList(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_Status->count() > 0)
        Cmb_Status->setCurrentIndex(0);
}

void frm_SearchDutySheet::Show_CustomerDetails()
{
    lbl_CustName->clear();
    try {
        if (const auto name = DutySheetSearch::partyName(Db::main(), txt_CustID->text()))
            lbl_CustName->setText(' ' + *name);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

DutySheetSearch::Option frm_SearchDutySheet::chosenOption() const
{
    if (Option2->isChecked())
        return DutySheetSearch::Option::DocNo;
    if (Option3->isChecked())
        return DutySheetSearch::Option::CustMobile;
    if (Option4->isChecked())
        return DutySheetSearch::Option::BillParty;
    if (Option5->isChecked())
        return DutySheetSearch::Option::Returned;
    if (Option6->isChecked())
        return DutySheetSearch::Option::Status;
    if (Option7->isChecked())
        return DutySheetSearch::Option::Mds;
    return DutySheetSearch::Option::All;
}

void frm_SearchDutySheet::Load_Grid1()
{
    Load_EmptyGrid1();
    DutySheetSearch::Criteria c;
    c.from = txt_FrmDate->date();
    c.to = txt_ToDate->date();
    c.option = chosenOption();
    switch (c.option) {
    case DutySheetSearch::Option::DocNo:
        c.value = txt_DocNO->text();
        break;
    case DutySheetSearch::Option::CustMobile:
        c.value = txt_CustMob->text();
        break;
    case DutySheetSearch::Option::BillParty:
        c.value = txt_CustID->text();
        break;
    case DutySheetSearch::Option::Returned:
        c.value = Cmb_Retrun->currentText();
        break;
    case DutySheetSearch::Option::Status:
        if (Cmb_Status->currentIndex() < 0)
            return;
        c.value = Cmb_Status->currentText();
        break;
    case DutySheetSearch::Option::Mds:
        c.value = txt_MDSNO->text();
        break;
    case DutySheetSearch::Option::All:
        break;
    }
    const auto st = DutySheetSearch::statement(c);
    if (!st) {
        ListWindows::sayIfNoneFound(0); // a number or mobile that is none finds nothing
        return;
    }
    RegisterWindow::BusyCursor busy;
    ListWindows::sayIfNoneFound(
        ListWindows::fillIncrementally(Grid1, *st, {}, RowCursor::Plan::FirstPageThenAll));
}

void frm_SearchDutySheet::handOver(int row)
{
    const QString no = Grid1->text(row, 1).trimmed();
    if (no.isEmpty())
        return;
    const qint16 code = Login().SrcDutySheet_Caller;
    if (Picker::handBack(DutySheetSearch::PickerName, code, DutySheetSearch::handOverText(code, no)) ==
        Picker::Outcome::Browse)
        return;
    accept();
}
