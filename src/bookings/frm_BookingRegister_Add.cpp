#include "bookings/frm_BookingRegister_Add.h"

#include "bookings/bookings_data.h"
#include "core/clock.h"
#include "core/loginstate.h"
#include "funds/customerfield.h"
#include "funds/fundwidgets.h"
#include "masters/masters_data.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

static void fillChoices(QComboBox *list, const QList<BookingChoice> &choices, bool blankFirst)
{
    list->clear();
    if (blankFirst)
        list->addItem(QString(), qint64(0));
    for (const BookingChoice &c : choices)
        list->addItem(c.name, c.id);
}

static void choose(QComboBox *list, qint64 id)
{
    const int i = list->findData(id);
    list->setCurrentIndex(i < 0 ? (list->count() > 0 ? 0 : -1) : i);
}

static qint64 chosenCode(const QComboBox *list)
{
    return list->currentIndex() < 0 ? 0 : list->currentData().toLongLong();
}

frm_BookingRegister_Add::frm_BookingRegister_Add(QWidget *parent)
    : MasterDialog(parent, "frm_BookingRegister_Add", "ADD DETAILS TO BOOKING REGISTER")
{
    auto *layout = m_layout;
    auto *form = m_form;
    lbl_BookNO = RegisterWindow::makeReadOnlyLabel("lbl_BookNO", Frame1);
    lbl_BookNO->setFixedWidth(twips(1500));
    txt_BookDate = FundWidgets::dateBox("txt_BookDate", Frame1);
    m_customer = new CustomerField(
        CustomerField::make(this, Frame1, PickerCode, "Cmd_SrcCust", [this] { Show_CustomerName(); }));
    txt_TravelDate = FundWidgets::dateBox("txt_TravelDate", Frame1);
    Cmb_Brand = FundWidgets::pickList("Cmb_Brand", Frame1);
    txt_Pickup = FundWidgets::textBox("txt_Pickup", Frame1, 200, true);
    txt_Details = new QPlainTextEdit(Frame1);
    txt_Details->setObjectName("txt_Details");
    txt_Details->setFixedHeight(twips(1000));
    RegisterWindow::limitLength(txt_Details, 1000);
    Cmb_Status = FundWidgets::pickList("Cmb_Status", Frame1);
    txt_Response = FundWidgets::textBox("txt_Response", Frame1, 500, true);
    lbl_CreatedOnBy = RegisterWindow::makeReadOnlyLabel("lbl_CreatedOnBy", Frame1);
    lbl_UpdateOnBy = RegisterWindow::makeReadOnlyLabel("lbl_UpdateOnBy", Frame1);

    auto *customerRow = new QWidget(Frame1);
    auto *h = new QHBoxLayout(customerRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(m_customer->txt_CustCode);
    h->addWidget(m_customer->button);
    h->addWidget(m_customer->lbl_CustName, 1);

    int row = 0;
    auto addRow = [form, this, &row](const QString &caption, QWidget *field) {
        auto *label = new QLabel(caption, Frame1);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row++, 1);
    };
    addRow("BOOKING NO", lbl_BookNO);
    addRow("BOOKING &DATE", txt_BookDate);
    addRow("CUSTOMER &CODE", customerRow);
    addRow("&TRAVEL DATE", txt_TravelDate);
    addRow("VEHICLE &BRAND", Cmb_Brand);
    addRow("&PICKUP PLACE", txt_Pickup);
    addRow("BOOKING D&ETAILS", txt_Details);
    addRow("BOOKING &STATUS", Cmb_Status);
    addRow("&RESPONSE", txt_Response);
    addRow("CREATED ON - BY", lbl_CreatedOnBy);
    addRow("UPDATE ON - BY", lbl_UpdateOnBy);
    form->setColumnMinimumWidth(1, twips(7000));
    layout->addWidget(Frame1);

    installWindowKeys(this, m_buttons);
    // The code's own Enter (the customer's name) runs before the window's Enter-as-Tab.
    m_customer->txt_CustCode->installEventFilter(m_customer->keys);
    loadLists();
    Load_Init(true);
}

frm_BookingRegister_Add::~frm_BookingRegister_Add()
{
    delete m_customer;
}

void frm_BookingRegister_Add::loadLists()
{
    try {
        RegisterWindow::BusyCursor busy;
        // The brand is optional: a blank first entry asks for none.
        fillChoices(Cmb_Brand, BookingRegister::brands(Db::main()), true);
        fillChoices(Cmb_Status, BookingStatuses::choices(Db::main()), false);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

void frm_BookingRegister_Add::Load_Init(bool newBooking)
{
    if (newBooking)
        lbl_BookNO->setText(RegisterWindow::idText(0));
    txt_BookDate->setDate(Clock::today());
    txt_TravelDate->setDate(Clock::today());
    m_customer->txt_CustCode->clear();
    m_customer->lbl_CustName->clear();
    choose(Cmb_Brand, 0);
    choose(Cmb_Status, Cmb_Status->count() > 0 ? Cmb_Status->itemData(0).toLongLong() : 0);
    txt_Pickup->clear();
    txt_Details->clear();
    txt_Response->clear();
    lbl_CreatedOnBy->clear();
    lbl_UpdateOnBy->clear();
}

void frm_BookingRegister_Add::Show_CustomerName()
{
    m_customer->lookUp();
}

void frm_BookingRegister_Add::showBooking(qint64 bookNo)
{
    lbl_BookNO->setText(RegisterWindow::idText(bookNo));
    Show_Record();
}

void frm_BookingRegister_Add::Show_Record()
{
    RegisterWindow::LoadSteps steps;
    steps.idLabel = lbl_BookNO;
    steps.show = [this](qint64 no) {
        const auto e = BookingRegister::read(Db::main(), no);
        if (!e)
            return false;
        Load_Init(false);
        txt_BookDate->setDate(e->bookDate);
        m_customer->txt_CustCode->setText(" " + QString::number(e->custId));
        Show_CustomerName();
        txt_TravelDate->setDate(e->travelDate);
        choose(Cmb_Brand, e->brandCode);
        choose(Cmb_Status, e->statusCode);
        txt_Pickup->setText(e->pickup);
        txt_Details->setPlainText(e->details);
        txt_Response->setText(e->response);
        lbl_CreatedOnBy->setText(" " + stampText(e->createdOn) + " - " + e->createdBy);
        lbl_UpdateOnBy->setText(" " + stampText(e->updateOn) + " - " + e->updateBy);
        return true;
    };
    steps.notFoundText = [](qint64 no) { return QStringLiteral("BOOKING NO : %1 NOT FOUND .....").arg(no); };
    steps.newRecord = [this] { Load_Init(true); };
    RegisterWindow::load(steps);
}

bool frm_BookingRegister_Add::Save_Record()
{
    BookingRegister::Entry e;
    e.bookDate = txt_BookDate->date();
    e.custId = m_customer->id().value_or(0);
    e.travelDate = txt_TravelDate->date();
    e.brandCode = chosenCode(Cmb_Brand);
    e.pickup = txt_Pickup->text();
    e.details = txt_Details->toPlainText();
    e.statusCode = chosenCode(Cmb_Status);
    e.response = txt_Response->text();
    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.checks = [this, &e] {
        try {
            if (const auto refusal = BookingRegister::check(Db::main(), e)) {
                Msg::refused(*refusal, this);
                return false;
            }
        } catch (const DbError &err) {
            Msg::info(err.text());
            return false;
        }
        return true;
    };
    steps.confirmation =
        "YOU ARE ABOUT TO UPDATE/ADD BOOKING REGISTER...\r\n CUSTOMER : " + m_customer->name() +
        "\r\n TRAVEL DATE : " + Clock::formatDate(e.travelDate) +
        "\r\n STATUS : " + Cmb_Status->currentText() + "\r\n ARE YOU SURE WANT TO PROCEED (Y/N) ?";
    steps.counterCode = BookingRegister::Counter;
    steps.idLabel = lbl_BookNO;
    steps.write = [&e](qint64 no) {
        e.bookNo = no;
        BookingRegister::save(Db::main(), e, Login().Login_FullName, Clock::today());
    };
    steps.successText = [] { return QStringLiteral("BOOKING REGISTER SUCCESSFULLY UPDATED ...."); };
    steps.afterSave = [this] {
        Show_Record();
        emit saved();
    };
    return RegisterWindow::save(steps);
}
