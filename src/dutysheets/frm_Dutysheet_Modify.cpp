#include "dutysheets/frm_Dutysheet_Modify.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "dutysheets/searchdutysheet_data.h"
#include "dutysheets/sheetmaint_data.h"
#include "dutysheets/sheetnumberwindow.h"
#include "registration/frm_ShowDriverListVO.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

using FieldValues::shown;

namespace {

const QString ConversionWindow = QStringLiteral("frm_DutysheetConvToDNRI");

} // namespace

frm_Dutysheet_Modify::frm_Dutysheet_Modify(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Dutysheet_Modify");
    setWindowTitle("MODIFY DUTYSHEET");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    Toolbar1 =
        RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }",
                                           "Search Record { F4 }", "Modify Passenger Name in Invoice"});

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    g->setVerticalSpacing(3);
    int row = 0;
    auto label = [Frame1](const char *name) { return RegisterWindow::makeReadOnlyLabel(name, Frame1); };
    // A box on no rule of its own given holds a figure, on the rule the table of figure boxes gives it.
    auto box = [Frame1](const char *name, int maxLength, std::optional<InputRule> rule = std::nullopt) {
        auto *b = new QLineEdit(Frame1);
        b->setObjectName(name);
        b->setMaxLength(maxLength);
        if (rule)
            applyInputRule(b, *rule);
        else
            applyFigureRule(b);
        Select_Text(b);
        return b;
    };
    auto picker = [Frame1](const char *name) {
        auto *b = new QPushButton(":::", Frame1);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    auto add = [&](const QString &caption, QWidget *w, QWidget *beside = nullptr, QWidget *third = nullptr) {
        auto *c = new QLabel(caption, Frame1);
        c->setBuddy(w);
        g->addWidget(c, row, 0);
        if (!beside) {
            g->addWidget(w, row, 1, 1, 3);
        } else {
            g->addWidget(w, row, 1);
            g->addWidget(beside, row, 2, 1, third ? 1 : 2);
            if (third)
                g->addWidget(third, row, 3);
        }
        ++row;
    };

    lbl_DocNO = label("lbl_DocNO");
    lbl_MDSNO = label("lbl_MDSNO");
    txt_DocDate = new QDateEdit(Frame1);
    txt_DocDate->setObjectName("txt_DocDate");
    txt_DocDate->setDisplayFormat("dd/MM/yyyy");
    txt_DocDate->setCalendarPopup(true);
    txt_NoOfDays = box("txt_NoOfDays", 4);
    lbl_EndDate = label("lbl_EndDate");
    txt_Time = new QDateTimeEdit(Frame1);
    txt_Time->setObjectName("txt_Time");
    txt_Time->setDisplayFormat("hh:mm AP");
    txt_Place = box("txt_Place", 40, InputRule::UpperCase);
    txt_BillPartyID = box("txt_BillPartyID", 18, InputRule::Digits);
    Cmd_SrcBillParty = picker("Cmd_SrcBillParty");
    lbl_PartyName = label("lbl_PartyName");
    txt_CustomerName = box("txt_CustomerName", 70, InputRule::UpperCase);
    txt_CustomerDesig = box("txt_CustomerDesig", 70, InputRule::UpperCase);
    txt_CustomerMob = box("txt_CustomerMob", 50, InputRule::UpperCase);
    txt_VehID = box("txt_VehID", 18, InputRule::Digits);
    Cmd_VehCode = picker("Cmd_VehCode");
    lbl_VehRegdNO = label("lbl_VehRegdNO");
    lbl_VehBrand = label("lbl_VehBrand");
    lbl_VOName = label("lbl_VOName");
    lbl_VOID = label("lbl_VOID");
    txt_DrvID = box("txt_DrvID", 18, InputRule::Digits);
    Cmd_DrvCode = picker("Cmd_DrvCode");
    lbl_DrvName = label("lbl_DrvName");
    lbl_DrvMob = label("lbl_DrvMob");
    Cmb_Status = new QComboBox(Frame1);
    Cmb_Status->setObjectName("Cmb_Status");
    lbl_CreatedOnBy = label("lbl_CreatedOnBy");
    lbl_UpdateOnBy = label("lbl_UpdateOnBy");
    lbl_CNCLOnBy = label("lbl_CNCLOnBy");

    add("DUTYHEET NO", lbl_DocNO);
    add("MDS NO", lbl_MDSNO);
    add("DUTYSHEET &DT", txt_DocDate);
    add("NO. OF DA&YS", txt_NoOfDays);
    add("END DATE", lbl_EndDate);
    add("REPORTING TIME", txt_Time);
    add("REPORTING &PLACE", txt_Place);
    add("BILL PARTY &CODE", txt_BillPartyID, Cmd_SrcBillParty);
    add("PARTY NAME", lbl_PartyName);
    add("CUSTOMER NAME", txt_CustomerName);
    add("CUSTOMER DESIG", txt_CustomerDesig);
    add("CUSTOMER MOBILE", txt_CustomerMob);
    add("VEHICLE CODE", txt_VehID, Cmd_VehCode);
    add("VEHICLE REGD NO", lbl_VehRegdNO);
    add("VEHICLE BRAND", lbl_VehBrand);
    add("VEHICLE OWNER", lbl_VOName, lbl_VOID);
    add("DRI&VER CODE", txt_DrvID, Cmd_DrvCode);
    add("DRIVER NAME", lbl_DrvName);
    add("DRIVER MOBILE NO", lbl_DrvMob);
    add("DOCUMNT STATUS", Cmb_Status);
    add("CREATED BY - ON", lbl_CreatedOnBy);
    add("UPDATE BY - ON", lbl_UpdateOnBy);
    add("CNCLD BY - ON", lbl_CNCLOnBy);
    g->setColumnStretch(2, 1);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Toolbar1);
    v->addWidget(Frame1);

    installWindowKeys(this, Toolbar1->actions(), WindowKeyOptions{false});
    RegisterWindow::onToolbarClick(Toolbar1, [this](int b) {
        switch (b) {
        case 1:
            RegisterWindow::closeWindow(this);
            break;
        case 2:
            Load_Init(true);
            break;
        case 3:
            Save_Record();
            break;
        case 4:
            Login().SrcDutySheet_Caller = 6;
            ListWindows::openPicker(DutySheetSearch::PickerName, this);
            break;
        case 5:
            if (WindowRegistry::has("frm_ModCustomerNameInvoice"))
                ListWindows::openPicker("frm_ModCustomerNameInvoice", this);
            break;
        }
    });
    connect(Cmd_SrcBillParty, &QPushButton::clicked, this, [this] { openPicker(txt_BillPartyID); });
    connect(Cmd_VehCode, &QPushButton::clicked, this, [this] { openPicker(txt_VehID); });
    connect(Cmd_DrvCode, &QPushButton::clicked, this, [this] { openPicker(txt_DrvID); });
    connect(txt_NoOfDays, &QLineEdit::textChanged, this, &frm_Dutysheet_Modify::endDateRule);
    connect(txt_DocDate, &QDateEdit::dateChanged, this, &frm_Dutysheet_Modify::endDateRule);
    for (QWidget *w : QList<QWidget *>{txt_BillPartyID, txt_VehID, txt_DrvID})
        w->installEventFilter(this);

    Picker::registerCaller(DutySheetSearch::PickerName, 6, this, [this](const QString &no) {
        lbl_DocNO->setText(shown(no));
        Show_DSDetails();
    });
    Picker::registerCaller("frm_SearchCustomer", 13, this, [this](const QString &id) {
        txt_BillPartyID->setText(id.trimmed());
        Show_BillPartyDetail();
    });
    Picker::registerCaller("frm_SearchVehicle", 2, this, [this](const QString &id) {
        txt_VehID->setText(id.trimmed());
        Show_VehicleDetails();
    });
    Picker::registerCaller("frm_ShowDriverListVO", 2, this, [this](const QString &id) {
        txt_DrvID->setText(id.trimmed());
        Show_DriverDetails();
    });
    frm_ShowDriverListVO::registerOpener(2, this, [this] {
        return DriverListContext{2, RegisterWindow::idOf(lbl_VOID), lbl_VOName->text().trimmed()};
    });

    Load_Init(true);
}

QAction *frm_Dutysheet_Modify::button(int number) const
{
    return Toolbar1->actions().value(number - 1);
}

bool frm_Dutysheet_Modify::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1) {
            openPicker(static_cast<QWidget *>(watched));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txt_BillPartyID)
                Show_BillPartyDetail();
            else if (watched == txt_VehID)
                Show_VehicleDetails();
            else
                Show_DriverDetails();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_Dutysheet_Modify::openPicker(QWidget *box)
{
    if (box == txt_BillPartyID) {
        Login().SrcCust_Caller = 13;
        ListWindows::openPicker("frm_SearchCustomer", this);
    } else if (box == txt_VehID) {
        Login().SrcVeh_Caller = 2;
        ListWindows::openPicker("frm_SearchVehicle", this);
    } else if (box == txt_DrvID) {
        Login().SrcDrvList_Caller = 2;
        ListWindows::openPicker("frm_ShowDriverListVO", this);
    }
}

void frm_Dutysheet_Modify::Load_Init(bool newRecord)
{
    if (newRecord)
        lbl_DocNO->setText(shown("0"));
    lbl_MDSNO->clear();
    {
        // The end date stays empty here, although the days box holds 1.
        QSignalBlocker days(txt_NoOfDays), date(txt_DocDate);
        txt_NoOfDays->setText("1");
        txt_DocDate->setDate(Clock::today());
    }
    for (QLineEdit *b : {txt_BillPartyID, txt_CustomerName, txt_CustomerDesig, txt_CustomerMob, txt_VehID,
                         txt_DrvID, txt_Place})
        b->clear();
    for (QLabel *l : {lbl_PartyName, lbl_VehRegdNO, lbl_VehBrand, lbl_VOName, lbl_EndDate, lbl_DrvName,
                      lbl_DrvMob, lbl_CreatedOnBy, lbl_UpdateOnBy, lbl_CNCLOnBy})
        l->clear();
    lbl_VOID->setText(shown("0"));
    txt_Time->setDateTime(Clock::now());
    Cmb_Status->clear();
    Cmb_Status->addItem(QString());
    m_loadedStatus.clear();
    Chk_DocStatus();
}

void frm_Dutysheet_Modify::Chk_DocStatus()
{
    const bool open = SheetMaint::modifiable(m_loadedStatus);
    txt_DocDate->setEnabled(open);
    for (QLineEdit *b : {txt_NoOfDays, txt_BillPartyID, txt_CustomerName, txt_CustomerDesig, txt_CustomerMob,
                         txt_VehID, txt_DrvID})
        setReadOnlyLook(b, !open);
    Cmb_Status->setEnabled(open);
    button(3)->setEnabled(open);
    for (QPushButton *b : {Cmd_SrcBillParty, Cmd_VehCode, Cmd_DrvCode})
        b->setEnabled(open);
}

void frm_Dutysheet_Modify::endDateRule()
{
    const QString days = txt_NoOfDays->text().trimmed();
    if (DutySheet::tourDaysForm(days) != days) {
        txt_NoOfDays->setText(DutySheet::tourDaysForm(days)); // runs the rule again
        return;
    }
    // A count its box refuses moves no date until it is mended.
    if (holdsRefusedFigure({txt_NoOfDays})) {
        lbl_EndDate->clear();
        return;
    }
    const QDate end = DutySheet::endDate(txt_DocDate->date(), days);
    if (end.isValid())
        lbl_EndDate->setText(shown(Clock::formatDate(end)));
}

void frm_Dutysheet_Modify::Show_DSDetails()
{
    Load_Init(false);
    const auto no = SheetMaint::numberOf(lbl_DocNO->text());
    if (!no)
        return;
    std::optional<SheetMaint::Sheet> found;
    try {
        RegisterWindow::BusyCursor busy;
        found = SheetMaint::findSheet(Db::main(), *no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!found)
        return;
    const SheetMaint::Sheet &s = *found;
    lbl_MDSNO->setText(shown(s.mds));
    txt_DocDate->setDate(FieldValues::readDateTime(s.docDate).date());
    txt_NoOfDays->setText(QString::number(s.noofDays));
    lbl_EndDate->setText(shown(SheetMaint::dateText(s.endDate)));
    const QDateTime at = FieldValues::readDateTime(s.reportTime);
    if (at.isValid())
        txt_Time->setDateTime(at);
    txt_Place->setText(s.place);
    txt_BillPartyID->setText(QString::number(s.billCustId));
    lbl_PartyName->setText(shown(s.billPartyName));
    txt_CustomerName->setText(s.customerName);
    txt_CustomerDesig->setText(s.desig);
    txt_CustomerMob->setText(s.phone);
    txt_VehID->setText(QString::number(s.vehId));
    lbl_VehRegdNO->setText(shown(s.regdNo));
    lbl_VehBrand->setText(shown(s.brand));
    lbl_VOName->setText(shown(s.voName));
    lbl_VOID->setText(RegisterWindow::idText(s.voId));
    txt_DrvID->setText(QString::number(s.drvId));
    lbl_DrvName->setText(shown(s.drvName));
    lbl_DrvMob->setText(shown(s.drvMobile));
    lbl_CreatedOnBy->setText(shown(SheetMaint::stampText(SheetMaint::dateText(s.createdOn), s.createdBy)));
    lbl_UpdateOnBy->setText(shown(SheetMaint::stampText(SheetMaint::dateText(s.updateOn), s.updateBy)));
    lbl_CNCLOnBy->setText(shown(SheetMaint::stampText(SheetMaint::dateText(s.cnclOn), s.cnclBy)));
    // Only the moves this sheet may make are offered: its own status, and DOFE to DNRI for a login that may
    // convert sheets.
    const QStringList choices =
        SheetMaint::statusChoices(s.status, WindowRegistry::allowed(ConversionWindow));
    Cmb_Status->addItems(choices);
    if (!choices.isEmpty())
        Cmb_Status->setCurrentIndex(1);
    m_loadedStatus = s.status;
    Chk_DocStatus();
}

void frm_Dutysheet_Modify::Show_BillPartyDetail()
{
    lbl_PartyName->clear();
    try {
        RegisterWindow::BusyCursor busy;
        if (const auto c = DutySheet::findCustomer(Db::main(), txt_BillPartyID->text()))
            lbl_PartyName->setText(shown(c->name));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_Dutysheet_Modify::Show_VehicleDetails()
{
    for (QLabel *l : {lbl_VehRegdNO, lbl_VehBrand, lbl_VOName})
        l->clear();
    lbl_VOID->setText(shown("0"));
    try {
        RegisterWindow::BusyCursor busy;
        if (const auto v = DutySheet::findVehicle(Db::main(), txt_VehID->text())) {
            lbl_VehRegdNO->setText(shown(v->regdNo));
            lbl_VehBrand->setText(shown(v->brand));
            lbl_VOID->setText(RegisterWindow::idText(v->voId));
            lbl_VOName->setText(shown(v->ownerName));
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_Dutysheet_Modify::Show_DriverDetails()
{
    lbl_DrvName->clear();
    lbl_DrvMob->clear();
    std::optional<DutySheet::Driver> d;
    try {
        RegisterWindow::BusyCursor busy;
        d = DutySheet::findDriver(Db::main(), txt_DrvID->text());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!d)
        return;
    if (!DutySheet::driverOfOwner(*d, lbl_VOID->text())) {
        Msg::tell(Msg::Kind::Plain, DutySheet::driverRefusalText(lbl_VOName->text()), Msg::AppTitle);
        return;
    }
    lbl_DrvName->setText(shown(d->name));
    lbl_DrvMob->setText(shown(d->mobile));
}

QString frm_Dutysheet_Modify::summary() const
{
    const QStringList lines = {
        " MDS NO : " + lbl_MDSNO->text().trimmed(),
        " DOCUMNT DT : " + Clock::formatDate(txt_DocDate->date()),
        " BILL PARTY CODE : " + txt_BillPartyID->text().trimmed(),
        " BILL PARTY NAME : " + lbl_PartyName->text().trimmed(),
        " CUSTOMER NAME : " + txt_CustomerName->text().trimmed(),
        " CUSTOMER DESIG : " + txt_CustomerDesig->text().trimmed(),
        " MOBILE NO : " + txt_CustomerMob->text().trimmed(),
        " VEHICLE REGD NO : " + lbl_VehRegdNO->text().trimmed(),
        " VEHICLE BRAND : " + lbl_VehBrand->text().trimmed(),
        " VEHICLE OWNER : " + lbl_VOName->text().trimmed(),
        " DRIVER NAME : " + lbl_DrvName->text().trimmed(),
        " MOBILE NO :" + lbl_DrvMob->text().trimmed(),
        " STATUS : " + Cmb_Status->currentText().trimmed(),
    };
    return lines.join("\r\n");
}

void frm_Dutysheet_Modify::Save_Record()
{
    if (!figuresHold(this))
        return;
    if (!SheetMaint::modifiable(m_loadedStatus))
        return;
    Show_BillPartyDetail();
    Show_VehicleDetails();
    Show_DriverDetails();
    struct Check
    {
        bool fails;
        const char *text;
        QWidget *focus;
    };
    const Check checks[] = {
        {lbl_PartyName->text().trimmed().isEmpty(), "PLEASE ENTER BILL TO PARTY CODE PROPERLY ....",
         txt_BillPartyID},
        {txt_CustomerName->text().trimmed().isEmpty(), "PLEASE ENTER CUSTOMER NAME PROPERLY .....",
         txt_CustomerName},
        {txt_CustomerDesig->text().trimmed().isEmpty(), "PLEASE ENTER CUSTOMER DESIGNATION PROPERLY .....",
         txt_CustomerDesig},
        {txt_CustomerMob->text().trimmed().size() < 10, "PLEASE ENTER CUSTOMER MOBILE NO PROPERLY ......",
         txt_CustomerMob},
        {lbl_VehRegdNO->text().trimmed().isEmpty(), "PLEASE ENTER VEHICLE REGISTRATION NO PROPERLY .......",
         txt_VehID},
        {txt_Place->text().trimmed().isEmpty(), "PLEASE ENTER REPORTING PLACE ....", txt_Place},
        {lbl_DrvName->text().trimmed().isEmpty(), "PLEASE ENTER DRIVER CODE PROPERLY ......", txt_DrvID},
    };
    for (const Check &c : checks)
        if (c.fails) {
            Msg::info(c.text);
            c.focus->setFocus();
            return;
        }
    bool ofOwner = false;
    try {
        RegisterWindow::BusyCursor busy;
        const auto d = DutySheet::findDriver(Db::main(), txt_DrvID->text());
        ofOwner = d && DutySheet::driverOfOwner(*d, lbl_VOID->text());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!ofOwner) {
        Msg::info("CANNOT PROCEED AS DRIVER : " + lbl_DrvName->text().trimmed() + " - ( " +
                  txt_DrvID->text().trimmed() + ") DONT BELONG" + " TO VEHICLE OWNER : " +
                  lbl_VOName->text().trimmed() + " - (" + lbl_VOID->text().trimmed() + ")");
        return;
    }
    const QString docNo = lbl_DocNO->text().trimmed();
    if (!Msg::ask(" YOU ARE ABOUT TO MODIFY DUTYSHEET  DOCUMENT NO : " + docNo + "\r\n" + summary() + "\r\n" +
                  " ARE YOU SURE WANT TO UPDATE (Y/N) ?"))
        return;
    SheetMaint::HeaderEdit e;
    e.docDate = txt_DocDate->date();
    e.noofDays = txt_NoOfDays->text().trimmed().toLongLong();
    e.endDate = Clock::parseDate(lbl_EndDate->text().trimmed());
    e.reportTime = txt_Time->dateTime();
    e.place = txt_Place->text().trimmed();
    e.billCustId = txt_BillPartyID->text().trimmed().toLongLong();
    e.customerName = txt_CustomerName->text().trimmed();
    e.desig = txt_CustomerDesig->text().trimmed();
    e.phone = txt_CustomerMob->text().trimmed();
    e.vehId = txt_VehID->text().trimmed().toLongLong();
    e.voId = RegisterWindow::idOf(lbl_VOID);
    e.drvId = txt_DrvID->text().trimmed().toLongLong();
    e.status = Cmb_Status->currentText().trimmed();
    if (!runSheetWrite(this, docNo.toLongLong(), [&] {
            SheetMaint::modifySheet(Db::main(), docNo.toLongLong(), m_loadedStatus, e,
                                    WindowRegistry::allowed(ConversionWindow), Login().Login_FullName,
                                    Clock::today());
        }))
        return;
    Show_DSDetails();
    Msg::info(" MODIFICATION OF DUTYSHEET SUCCESSFULLY DONE .... DOCUMENT NO : " +
              lbl_DocNO->text().trimmed() + "\r\n" + summary());
}
