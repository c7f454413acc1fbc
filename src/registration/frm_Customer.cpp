#include "registration/frm_Customer.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/loginstate.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registers.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using RegisterWindow::makeReadOnlyLabel;

namespace {

// One caption and its control (or controls) on a row of a frame's grid.
void addRow(QGridLayout *grid, const QString &caption, const QList<QWidget *> &controls)
{
    const int row = grid->rowCount();
    auto *label = new QLabel(caption, grid->parentWidget());
    label->setBuddy(controls.first());
    grid->addWidget(label, row, 0);
    // The main control fills the row; the small read-only boxes beside it keep a fixed width.
    grid->addWidget(controls.first(), row, 1, 1, controls.size() == 1 ? 3 : 1);
    for (int i = 1; i < controls.size(); ++i) {
        controls.at(i)->setFixedWidth(twips(900));
        grid->addWidget(controls.at(i), row, i + 1, 1, i + 1 == controls.size() ? 3 - i : 1);
    }
}

QLineEdit *limitedBox(const QString &name, int maxLength, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setMaxLength(maxLength);
    return b;
}

QComboBox *list(const QString &name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(false);
    return c;
}

void selectCustomerText(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text.trimmed());
    if (i >= 0)
        combo->setCurrentIndex(i);
}

} // namespace

frm_Customer::frm_Customer(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_Customer");
    requireRegisters(
        this, {Registers::Register::PartyType, Registers::Register::State, Registers::Register::InvoiceBank});
    setWindowTitle("CUSTOMER REGISTRATION");

    Toolbar1 = RegisterWindow::makeToolbar(
        this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }", "Search Record { F4 }"});
    toolbarActions = Toolbar1->actions();

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g1 = new QGridLayout(Frame1);
    lbl_CustomerID = makeReadOnlyLabel("lbl_CustomerID", Frame1);
    txt_CustomerName = limitedBox("txt_CustomerName", 100, Frame1);
    Cmb_PartyType = list("Cmb_PartyType", Frame1);
    lbl_PartyTypeID = makeReadOnlyLabel("lbl_PartyTypeID", Frame1);
    lbl_CustType = makeReadOnlyLabel("lbl_CustType", Frame1);
    txt_GSTIN = limitedBox("txt_GSTIN", 15, Frame1);
    Cmb_State = list("Cmb_State", Frame1);
    lbl_StateCode = makeReadOnlyLabel("lbl_StateCode", Frame1);
    lbl_SysCode = makeReadOnlyLabel("lbl_SysCode", Frame1);
    // The first phone is the customer's mobile, the number SMS texts go to: ten digits.
    txt_CustPhone1 = limitedBox("txt_CustPhone1", 10, Frame1);
    txt_CustPhone2 = limitedBox("txt_CustPhone2", 15, Frame1);
    txt_CustEmailAdd = limitedBox("txt_CustEmailAdd", 100, Frame1);
    txt_PassportNO = limitedBox("txt_PassportNO", 50, Frame1);
    txt_UIDNO = limitedBox("txt_UIDNO", 50, Frame1);
    txt_PANNO = limitedBox("txt_PANNO", 50, Frame1);
    txt_DrvLicense = limitedBox("txt_DrvLicense", 50, Frame1);
    txt_ContPersonName = limitedBox("txt_ContPersonName", 70, Frame1);
    txt_PersonPhone1 = limitedBox("txt_PersonPhone1", 15, Frame1);
    txt_PersonPhone2 = limitedBox("txt_PersonPhone2", 15, Frame1);
    txt_Address = new QPlainTextEdit(Frame1);
    txt_Address->setObjectName("txt_Address");
    txt_Address->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_Address->setTabChangesFocus(true);
    txt_Address->setFixedHeight(60);
    RegisterWindow::limitLength(txt_Address, 500);
    txt_Note = limitedBox("txt_Note", 500, Frame1);
    lbl_CreatedOn = makeReadOnlyLabel("lbl_CreatedOn", Frame1);
    lbl_UpdateOn = makeReadOnlyLabel("lbl_UpdateOn", Frame1);
    addRow(g1, "CUSTOMER CODE", {lbl_CustomerID});
    addRow(g1, "CUSTOMER NAME", {txt_CustomerName});
    addRow(g1, "PARTY &TYPE", {Cmb_PartyType});
    addRow(g1, "PARTY TYPE ID", {lbl_PartyTypeID, lbl_CustType});
    addRow(g1, "GSTIN / UNIQUE NO", {txt_GSTIN});
    addRow(g1, "STATE &NAME", {Cmb_State, lbl_StateCode, lbl_SysCode});
    addRow(g1, "PHONE -1 ( MOBILE )", {txt_CustPhone1});
    addRow(g1, "CUSTOMER PHONE -2", {txt_CustPhone2});
    addRow(g1, "CUST EMAIL ADD", {txt_CustEmailAdd});
    addRow(g1, "PASSPORT NO", {txt_PassportNO});
    addRow(g1, "ADHAAR CARDNO", {txt_UIDNO});
    addRow(g1, "PAN CARD NO", {txt_PANNO});
    addRow(g1, "DRI&VING LICENSE", {txt_DrvLicense});
    addRow(g1, "CONT PERSON NAME", {txt_ContPersonName});
    addRow(g1, "PHONE 1 ( MOBILE )", {txt_PersonPhone1});
    addRow(g1, "PERSON PHONE 2", {txt_PersonPhone2});
    addRow(g1, "CUSTOMER ADD&RESS", {txt_Address});
    addRow(g1, "SPECIAL NOTE", {txt_Note});
    addRow(g1, "CREATED ON - BY", {lbl_CreatedOn});
    addRow(g1, "UPDATE ON - BY", {lbl_UpdateOn});
    g1->setColumnMinimumWidth(1, 260);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    auto *g2 = new QGridLayout(Frame2);
    Cmb_RevChrg = list("Cmb_RevChrg", Frame2);
    Cmb_RateChart = list("Cmb_RateChart", Frame2);
    txt_TmpCode = limitedBox("txt_TmpCode", 15, Frame2);
    Cmb_RoundGST = list("Cmb_RoundGST", Frame2);
    Cmb_RoundTotl = list("Cmb_RoundTotl", Frame2);
    addRow(g2, "REVERSE CHRG (Y/N)", {Cmb_RevChrg});
    addRow(g2, "RATE CHART FORMAT", {Cmb_RateChart});
    addRow(g2, "SMS TEM&PLATE ID", {txt_TmpCode});
    addRow(g2, "ROUNDING GST (Y/N)", {Cmb_RoundGST});
    addRow(g2, "ROUND TOTAL (Y/N)", {Cmb_RoundTotl});

    Frame3 = new QGroupBox("BANK DETAILS FOR INVOICE", this);
    Frame3->setObjectName("Frame3");
    auto *g3 = new QGridLayout(Frame3);
    Cmb_BankAccNO = list("Cmb_BankAccNO", Frame3);
    lbl_BankID = makeReadOnlyLabel("lbl_BankID", Frame3);
    lbl_AccName = makeReadOnlyLabel("lbl_AccName", Frame3);
    lbl_BankName = makeReadOnlyLabel("lbl_BankName", Frame3);
    lbl_BranchName = makeReadOnlyLabel("lbl_BranchName", Frame3);
    lbl_IFSCode = makeReadOnlyLabel("lbl_IFSCode", Frame3);
    addRow(g3, "INVOICE BANK A/C NO", {Cmb_BankAccNO});
    addRow(g3, "INVOICE BANK CODE", {lbl_BankID});
    addRow(g3, "ACCOUNT NAME", {lbl_AccName});
    addRow(g3, "BANK NAME", {lbl_BankName});
    addRow(g3, "BRANCH NAME", {lbl_BranchName});
    addRow(g3, "BANK IFS CODE", {lbl_IFSCode});
    g3->setColumnMinimumWidth(1, 220);

    auto *right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Frame3);
    right->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(Frame1, 3);
    body->addLayout(right, 2);
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(Toolbar1);
    layout->addLayout(body);

    for (QLineEdit *b :
         {txt_CustomerName, txt_GSTIN, txt_PassportNO, txt_UIDNO, txt_PANNO, txt_ContPersonName}) {
        Select_Text(b);
        applyInputRule(b, InputRule::UpperCase);
    }
    for (QLineEdit *b : {txt_CustPhone2, txt_CustEmailAdd})
        Select_Text(b);
    for (QLineEdit *b : {txt_CustPhone1, txt_PersonPhone1, txt_PersonPhone2, txt_TmpCode}) {
        Select_Text(b);
        applyInputRule(b, InputRule::Digits);
    }
    Select_Text(txt_Address);
    connect(txt_Address, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = txt_Address->toPlainText();
        if (t.size() > 500)
            txt_Address->setPlainText(t.left(500));
    });
    connect(txt_TmpCode, &QLineEdit::editingFinished, this, [this] {
        if (txt_TmpCode->text().trimmed().isEmpty())
            txt_TmpCode->setText("0");
    });
    connect(Cmb_PartyType, &QComboBox::currentIndexChanged, this, [this] { Show_PartyID(); });
    connect(Cmb_State, &QComboBox::currentIndexChanged, this, [this] { Show_StateCode(); });
    connect(Cmb_BankAccNO, &QComboBox::currentIndexChanged, this, [this] { Show_InvBankDetails(); });

    QWidget *order[] = {
        txt_CustomerName, Cmb_PartyType,    txt_GSTIN,     Cmb_State,    txt_CustPhone1, txt_CustPhone2,
        txt_CustEmailAdd, txt_PassportNO,   txt_UIDNO,     txt_PANNO,    txt_DrvLicense, txt_ContPersonName,
        txt_PersonPhone1, txt_PersonPhone2, txt_Address,   txt_Note,     Cmb_RevChrg,    Cmb_RateChart,
        txt_TmpCode,      Cmb_RoundGST,     Cmb_RoundTotl, Cmb_BankAccNO};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(toolbarActions.at(0), &QAction::triggered, this, [this] { RegisterWindow::closeWindow(this); });
    connect(toolbarActions.at(1), &QAction::triggered, this, [this] { Load_Init(true); });
    connect(toolbarActions.at(2), &QAction::triggered, this, [this] { Save_Record(); });
    connect(toolbarActions.at(3), &QAction::triggered, this, [this] { openPicker(); });
    installWindowKeys(this, toolbarActions);

    Picker::registerCaller("frm_SearchCustomer", PickerCode, this, [this](const QString &id) {
        lbl_CustomerID->setText(id);
        Show_Record();
    });

    Load_ChartFormat();
    Load_PartyType();
    Load_State();
    Load_RevChrg();
    Load_RoundGST();
    Load_RoundTotl();
    Load_InvBankAccNO();
    Load_Init(true);
    setFixedSize(sizeHint());
}

frm_Customer::~frm_Customer()
{
    // Hiding the window as it goes takes the focus from the code box: its handler must not run on a window
    // that is no longer one.
    txt_TmpCode->disconnect(this);
}

void frm_Customer::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        Center_Form(this, ListWindows::mainWindow());
        txt_CustomerName->setFocus();
    }
}

void frm_Customer::openPicker()
{
    Login().SrcCust_Caller = PickerCode;
    ListWindows::openPicker("frm_SearchCustomer", this);
}

void frm_Customer::Load_PartyType()
{
    RegisterWindow::BusyCursor busy;
    const QSignalBlocker block(Cmb_PartyType);
    Cmb_PartyType->clear();
    try {
        for (const Customers::Choice &c : Customers::partyTypes(Db::main()))
            Cmb_PartyType->addItem(c.name, c.id);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Cmb_PartyType->setCurrentIndex(Cmb_PartyType->count() > 0 ? 0 : -1);
    Show_PartyID();
}

// The id travels with the entry, so two party types of one name keep apart.
void frm_Customer::Show_PartyID()
{
    const QVariant id = Cmb_PartyType->currentData();
    lbl_PartyTypeID->setText(RegisterWindow::idText(id.isValid() ? id.toLongLong() : 0));
}

void frm_Customer::Load_ChartFormat()
{
    Cmb_RateChart->clear();
    Cmb_RateChart->addItems({"CHART-1", "CHART-2"});
    Cmb_RateChart->setCurrentIndex(0);
}

void frm_Customer::Load_State()
{
    RegisterWindow::BusyCursor busy;
    const QSignalBlocker block(Cmb_State);
    Cmb_State->clear();
    m_states.clear();
    try {
        m_states = Customers::states(Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    int selected = -1;
    for (int i = 0; i < m_states.size(); ++i) {
        Cmb_State->addItem(m_states.at(i).name, m_states.at(i).sysCode);
        if (m_states.at(i).isDefault)
            selected = i;
    }
    Cmb_State->setCurrentIndex(selected);
    Show_StateCode();
}

void frm_Customer::Show_StateCode()
{
    lbl_StateCode->clear();
    lbl_SysCode->setText(" 0");
    const int i = Cmb_State->currentIndex();
    if (i < 0 || i >= m_states.size())
        return;
    lbl_StateCode->setText(" " + QString::number(m_states.at(i).stateCode));
    lbl_SysCode->setText(" " + QString::number(m_states.at(i).sysCode));
}

static void loadYesNo(QComboBox *combo)
{
    combo->clear();
    combo->addItems({"Y", "N"});
    combo->setCurrentIndex(0);
}

void frm_Customer::Load_RevChrg()
{
    loadYesNo(Cmb_RevChrg);
}

void frm_Customer::Load_RoundGST()
{
    loadYesNo(Cmb_RoundGST);
}

void frm_Customer::Load_RoundTotl()
{
    loadYesNo(Cmb_RoundTotl);
}

void frm_Customer::Load_InvBankAccNO()
{
    RegisterWindow::BusyCursor busy;
    const QSignalBlocker block(Cmb_BankAccNO);
    Cmb_BankAccNO->clear();
    m_banks.clear();
    try {
        m_banks = Customers::invoiceBanks(Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    for (const Customers::InvoiceBank &b : m_banks)
        Cmb_BankAccNO->addItem(b.accountNo, b.code);
    Cmb_BankAccNO->setCurrentIndex(-1);
}

void frm_Customer::Show_InvBankDetails()
{
    lbl_BankID->setText(" 0");
    for (QLabel *l : {lbl_AccName, lbl_BankName, lbl_BranchName, lbl_IFSCode})
        l->clear();
    const int i = Cmb_BankAccNO->currentIndex();
    if (i < 0 || i >= m_banks.size())
        return;
    const Customers::InvoiceBank &b = m_banks.at(i);
    lbl_BankID->setText(" " + QString::number(b.code));
    lbl_AccName->setText(" " + b.accountName);
    lbl_BankName->setText(" " + b.bankName);
    lbl_BranchName->setText(" " + b.branch);
    lbl_IFSCode->setText(" " + b.ifsc);
}

void frm_Customer::Load_Init(bool newCustomer)
{
    if (newCustomer)
        lbl_CustomerID->setText(" 0");
    for (QLineEdit *b : {txt_CustomerName, txt_GSTIN, txt_CustPhone1, txt_CustPhone2, txt_CustEmailAdd,
                         txt_PassportNO, txt_UIDNO, txt_PANNO, txt_DrvLicense, txt_ContPersonName,
                         txt_PersonPhone1, txt_PersonPhone2, txt_Note})
        b->clear();
    lbl_CustType->clear();
    txt_Address->clear();
    txt_TmpCode->setText("0");
    for (QComboBox *c : {Cmb_RateChart, Cmb_RevChrg, Cmb_RoundGST, Cmb_RoundTotl})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    if (Cmb_BankAccNO->count() > 0 && Cmb_BankAccNO->currentIndex() != 0)
        Cmb_BankAccNO->setCurrentIndex(0);
    else
        Show_InvBankDetails();
    lbl_CreatedOn->clear();
    lbl_UpdateOn->clear();
    txt_CustomerName->setFocus();
}

static QString stampText(const QDate &on, const QString &by)
{
    return " " + (on.isValid() ? Clock::formatDate(on) : QString()) + " BY " + by;
}

void frm_Customer::Show_Record()
{
    Load_Init(false);
    RegisterWindow::LoadSteps steps;
    steps.idLabel = lbl_CustomerID;
    steps.show = [this](qint64 id) {
        // Read before the record: a save made in between then refuses rather than being overwritten.
        m_loaded = Customers::stored(Db::main(), id);
        const std::optional<Customers::CustomerRecord> r = Customers::load(Db::main(), id);
        if (r)
            showCustomer(*r);
        return r.has_value();
    };
    steps.notFoundText = [](qint64 id) { return "CUSTOMER CODE " + QString::number(id) + " NOT FOUND ...."; };
    steps.newRecord = [this] { Load_Init(true); };
    RegisterWindow::load(steps);
}

void frm_Customer::showCustomer(const Customers::CustomerRecord &customer)
{
    const Customers::CustomerInput &v = customer.values;
    txt_CustomerName->setText(v.name);
    // A party type or state whose row has gone shows no entry but keeps the stored id, so a save keeps it
    // too.
    if (const int i = Cmb_PartyType->findData(v.partyId.value_or(-1)); v.partyId && i >= 0) {
        Cmb_PartyType->setCurrentIndex(i);
        Show_PartyID();
    } else {
        const QSignalBlocker block(Cmb_PartyType);
        Cmb_PartyType->setCurrentIndex(-1);
        lbl_PartyTypeID->setText(RegisterWindow::idText(v.partyId.value_or(0)));
    }
    txt_GSTIN->setText(v.gstin);
    if (const int i = Cmb_State->findData(v.sysCode.value_or(-1)); v.sysCode && i >= 0) {
        Cmb_State->setCurrentIndex(i);
        Show_StateCode();
    } else {
        const QSignalBlocker block(Cmb_State);
        Cmb_State->setCurrentIndex(-1);
        lbl_StateCode->clear();
        lbl_SysCode->setText(RegisterWindow::idText(v.sysCode.value_or(0)));
    }
    txt_CustPhone1->setText(v.phone1);
    txt_CustPhone2->setText(v.phone2);
    txt_CustEmailAdd->setText(v.email);
    lbl_CustType->setText(" " + customer.type);
    txt_PassportNO->setText(v.passportNo);
    txt_UIDNO->setText(v.uidNo);
    txt_PANNO->setText(v.panNo);
    txt_DrvLicense->setText(v.drvLicense);
    txt_ContPersonName->setText(v.contPerson);
    txt_PersonPhone1->setText(v.contPhone1);
    txt_PersonPhone2->setText(v.contPhone2);
    txt_Address->setPlainText(v.address);
    txt_Note->setText(v.note);
    txt_TmpCode->setText(v.smsTemplateId);
    selectCustomerText(Cmb_RevChrg, v.reverseCharge);
    selectCustomerText(Cmb_RateChart, v.rateChart);
    selectCustomerText(Cmb_RoundGST, v.roundGst);
    selectCustomerText(Cmb_RoundTotl, v.roundTotal);
    if (v.invoiceBank) {
        if (const int i = Cmb_BankAccNO->findData(*v.invoiceBank); i >= 0)
            Cmb_BankAccNO->setCurrentIndex(i);
    }
    lbl_CreatedOn->setText(stampText(customer.createdOn, customer.createdBy));
    lbl_UpdateOn->setText(stampText(customer.updateOn, customer.updateBy));
}

Customers::CustomerInput frm_Customer::input() const
{
    Customers::CustomerInput in;
    in.name = txt_CustomerName->text().trimmed();
    in.partyId = RegisterWindow::idOf(lbl_PartyTypeID);
    in.gstin = txt_GSTIN->text().trimmed();
    in.sysCode = RegisterWindow::idOf(lbl_SysCode);
    in.phone1 = txt_CustPhone1->text().trimmed();
    in.phone2 = txt_CustPhone2->text().trimmed();
    in.email = txt_CustEmailAdd->text().trimmed();
    in.passportNo = txt_PassportNO->text().trimmed();
    in.uidNo = txt_UIDNO->text().trimmed();
    in.panNo = txt_PANNO->text().trimmed();
    in.drvLicense = txt_DrvLicense->text().trimmed();
    in.contPerson = txt_ContPersonName->text().trimmed();
    in.contPhone1 = txt_PersonPhone1->text().trimmed();
    in.contPhone2 = txt_PersonPhone2->text().trimmed();
    in.address = txt_Address->toPlainText().trimmed();
    in.note = txt_Note->text().trimmed();
    in.smsTemplateId = txt_TmpCode->text().trimmed();
    in.reverseCharge = Cmb_RevChrg->currentText().trimmed();
    in.roundGst = Cmb_RoundGST->currentText().trimmed();
    in.roundTotal = Cmb_RoundTotl->currentText().trimmed();
    in.rateChart = Cmb_RateChart->currentText().trimmed();
    const QVariant bank = Cmb_BankAccNO->currentData();
    if (bank.isValid())
        in.invoiceBank = bank.toLongLong();
    return in;
}

void frm_Customer::Save_Record()
{
    const Customers::CustomerInput in = input();
    const QString crlf = QStringLiteral("\r\n");
    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.checks = [this, &in] {
        std::optional<Refusal> refusal;
        try {
            refusal = Customers::check(Db::main(), in);
        } catch (const DbError &e) {
            Msg::info(e.text());
            return false;
        }
        if (refusal)
            Msg::refused(*refusal, this);
        return !refusal;
    };
    const QString party = " PARTY TYPE : " + Cmb_PartyType->currentText().trimmed();
    const QString phone = " PHONE NO - 1 : " + in.phone1;
    steps.confirmation =
        QStringList{"YOU ARE ABOUT TO UPDATE CUSTOMER DETAILS ....", " CUSTOMER NAME : " + in.name, party,
                    phone, " ARE YOU SURE WANT TO PROCEED (Y/N) ?"}
            .join(crlf);
    steps.counterCode = Customers::Counter;
    steps.idLabel = lbl_CustomerID;
    steps.write = [this, &in](qint64 id) {
        Customers::write(Db::main(), id, in, Login().Login_FullName.trimmed(), Clock::today(),
                         m_loaded.found && m_loaded.id.toLongLong() == id ? &m_loaded : nullptr);
    };
    steps.successText = [&] {
        return QStringList{"UPDATION SUCCESSFULLY DONE ....",
                           " CUSTOMER CODE : " + lbl_CustomerID->text().trimmed(),
                           " CUSTOMER NAME : " + in.name, party, phone}
            .join(crlf);
    };
    steps.afterSave = [this] { Show_Record(); };
    RegisterWindow::save(steps);
}
