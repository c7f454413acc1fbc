#include "packagetours/frm_CFPT01.h"

#include "core/clock.h"
#include "core/fields.h"
#include "core/figures.h"
#include "core/loginstate.h"
#include "funds/fundwidgets.h"
#include "packagetours/ptmoney_data.h"
#include "packagetours/ptwidgets.h"
#include "shell/gridview.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using FieldValues::shown;

namespace {

QList<GridColumn> tourChargeColumns()
{
    using F = GridColumn::Format;
    // clang-format off
    return {{.caption = "",                .widthTwips = 120},
            {.caption = "SLNO",            .widthTwips = 700,  .format = F::Integer},
            {.caption = "TOUR DT",         .widthTwips = 1200, .format = F::Date,    .field = "DOC_DATE"},
            {.caption = "DOCUMNT NO",      .widthTwips = 1300, .format = F::Integer, .field = "DOC_NO"},
            {.caption = "A/C DESCRIPTION", .widthTwips = 3500, .format = F::Text,    .field = "ACCOUNT_DESC"},
            {.caption = "DESC-1",          .widthTwips = 2000, .format = F::Text,    .field = "DESC_1"},
            {.caption = "DESC-2",          .widthTwips = 2000, .format = F::Text,    .field = "DESC_2"},
            {.caption = "AMOUNT /-",       .widthTwips = 1800, .format = F::Amount,  .field = "GRAND_TOTAL"},
            {.caption = "REMARKS",         .widthTwips = 4000, .format = F::Text,    .field = "REMARKS"},
            {.caption = "CREATED BY - ON", .widthTwips = 4000},
            {.caption = "UPDATE BY - ON",  .widthTwips = 4000}};
    // clang-format on
}

ListCell chargeStampCell(int column, const QString &by, const QString &on)
{
    return ListCell::made(column, {by, on}, [](const QVariantList &v) {
        return QVariant(PtMoney::byOn(v.value(0).toString(), v.value(1)));
    });
}

} // namespace

frm_CFPT01::frm_CFPT01(BookingLink *link, QWidget *parent)
    : DocumentWindow("frm_CFPT01", "CHARGES / COSTING FOR PACKAGE TOUR ( CFPT01 )", false, parent),
      m_link(link)
{
    QWidget *f = Frame1;
    lbl_DocCode = valueLabel("lbl_DocCode", f);
    txt_TourDate = FundWidgets::dateBox("txt_TourDate", f);
    Cmb_AccCode = FundWidgets::pickList("Cmb_AccCode", f);
    lbl_AccDesc = valueLabel("lbl_AccDesc", f, 4000);
    txt_Desc1 = FundWidgets::textBox("txt_Desc1", f, 50, true);
    txt_Desc2 = FundWidgets::textBox("txt_Desc2", f, 50, true);
    txt_Amount = PtWidgets::amountBox("txt_Amount", f, PtMoney::ChargeCode);
    txt_Amount->setMaxLength(50);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", f, 6000);
    lbl_AmtInWords->setWordWrap(true);
    txt_Remarks = FundWidgets::textBox("txt_Remarks", f, 500, true);
    lbl_CreatedByOn = valueLabel("lbl_CreatedByOn", f, 4000);
    lbl_UpdateByOn = valueLabel("lbl_UpdateByOn", f, 4000);
    lbl_CustCode = valueLabel("lbl_CustCode", f);
    lbl_CustName = valueLabel("lbl_CustName", f, 4000);
    lbl_MobNO = valueLabel("lbl_MobNO", f);
    lbl_InDocCode = valueLabel("lbl_InDocCode", f);
    lbl_InDocNO = valueLabel("lbl_InDocNO", f);

    addField("DOCUMENT CODE", lbl_DocCode, new QLabel("DOC CODE", f), lbl_InDocCode);
    addField("DOCUMENT NO", lbl_DocNO, new QLabel("IN-DOC NO", f), lbl_InDocNO);
    addField("TOUR &DATE", txt_TourDate, new QLabel("CUSTOMER NAME", f), lbl_CustName);
    addField("ACCOUNT &CODE", Cmb_AccCode, new QLabel("MOBILE NO", f), lbl_MobNO);
    addField("DESCRIPTION", lbl_AccDesc, new QLabel("CUST CODE", f), lbl_CustCode);
    addField("DESCRIPTION-1", txt_Desc1, new QLabel("CREATED BY - ON", f), lbl_CreatedByOn);
    addField("DESCRIPTION-2", txt_Desc2, new QLabel("UPDATE BY - ON", f), lbl_UpdateByOn);
    addField("AMOUNT /-", txt_Amount);
    addField("AMT IN WORDS", lbl_AmtInWords);
    addField("REMAR&KS", txt_Remarks);

    Grid1 = new GridView(this);
    Grid1->styleAsList();
    Grid1->setMinimumHeight(twips(3000));
    if (auto *root = qobject_cast<QVBoxLayout *>(layout()))
        root->addWidget(Grid1, 2);

    const QList<QWidget *> order{txt_TourDate, Cmb_AccCode, txt_Desc1, txt_Desc2,
                                 txt_Amount,   txt_Remarks, Grid1};
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));

    PtWidgets::accountHeads(Cmb_AccCode, lbl_AccDesc);
    connect(txt_Amount, &QLineEdit::textChanged, this,
            [this] { PtWidgets::showPaymentWords(lbl_AmtInWords, txt_Amount->text()); });
    connect(txt_Amount, &QLineEdit::editingFinished, this,
            [this] { FundWidgets::normaliseAmount(txt_Amount); });
    connect(Grid1, &GridView::picked, this, [this](int row) {
        if (row < 0 || row >= Grid1->dataRowCount())
            return;
        const qint64 no = Grid1->rows()->whole(row, 3);
        if (no <= 0)
            return;
        lbl_DocNO->setText(RegisterWindow::idText(no));
        Show_Record();
    });

    Load_Init(true);
    Load_Grid1();
    resize(twips(11500), twips(10000));
}

void frm_CFPT01::Load_Init(bool newCharge)
{
    if (newCharge) {
        lbl_DocNO->setText(" 0");
        FundWidgets::selectFirst(Cmb_AccCode);
    }
    const BookingContext booking = m_link ? m_link->booking : BookingContext{};
    QString mobile;
    try {
        mobile = PtMoney::bookingExtras(Db::main(), booking.docNo, booking.custId).mobile;
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    lbl_CustName->setText(shown(booking.custName));
    lbl_MobNO->setText(shown(mobile));
    lbl_CustCode->setText(shown(QString::number(booking.custId)));
    lbl_InDocCode->setText(shown(PtMoney::BookingCode));
    lbl_InDocNO->setText(shown(QString::number(booking.docNo)));
    lbl_DocCode->setText(shown(PtMoney::ChargeCode));
    txt_TourDate->setDate(Clock::today());
    txt_Desc1->clear();
    txt_Desc2->clear();
    txt_Remarks->clear();
    txt_Amount->setText("0.00");
    lbl_AmtInWords->clear();
    lbl_CreatedByOn->clear();
    lbl_UpdateByOn->clear();
    // Nothing here ever locks: the save stays open for the next charge.
    button(3)->setEnabled(true);
    txt_TourDate->setFocus();
}

void frm_CFPT01::Load_EmptyGrid1()
{
    Grid1->setColumns(tourChargeColumns());
    QStringList blank(11, QString());
    blank[7] = "0.00";
    Grid1->rows()->setPlaceholder(blank);
}

void frm_CFPT01::Load_Grid1()
{
    Load_EmptyGrid1();
    const qint64 custId = m_link ? m_link->booking.custId : 0;
    RegisterWindow::BusyCursor busy;
    ListWindows::fill(Grid1, PtMoney::liveCharges(custId),
                      {ListCell::serial(1), chargeStampCell(9, "CREATED_BY", "CREATED_ON"),
                       chargeStampCell(10, "UPDATE_BY", "UPDATE_ON")});
}

void frm_CFPT01::Show_Record()
{
    Load_Init(false);
    std::optional<PtMoney::ShownCharge> c;
    try {
        RegisterWindow::BusyCursor busy;
        c = PtMoney::findCharge(Db::main(), docNo());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!c)
        return;
    txt_TourDate->setDate(c->tourDate);
    if (const int i = Cmb_AccCode->findData(c->accCode); i >= 0)
        Cmb_AccCode->setCurrentIndex(i);
    txt_Desc1->setText(c->desc1);
    txt_Desc2->setText(c->desc2);
    txt_Amount->setText(shown(c->amount.toString()));
    txt_Remarks->setText(c->remarks);
    lbl_AmtInWords->setText(shown(c->words));
    lbl_CreatedByOn->setText(shown(PtMoney::byOn(c->createdBy, c->createdOn)));
    lbl_UpdateByOn->setText(shown(PtMoney::byOn(c->updateBy, c->updateOn)));
}

void frm_CFPT01::Save_Record()
{
    const BookingContext booking = m_link ? m_link->booking : BookingContext{};
    PtMoney::ChargeInput in;
    in.docNo = docNo();
    in.tourDate = txt_TourDate->date();
    in.custId = booking.custId;
    in.bookingNo = booking.docNo;
    in.accCode = Cmb_AccCode->currentIndex() >= 0 ? Cmb_AccCode->currentData().toString() : QString();
    in.desc1 = txt_Desc1->text().trimmed();
    in.desc2 = txt_Desc2->text().trimmed();
    in.amount = TypedFigures::read(TypedFigures::ofDocument(PtMoney::ChargeCode), txt_Amount->text())
                    .value_or(Money());
    in.remarks = txt_Remarks->text().trimmed();
    if (const auto r = PtMoney::chargeRefusal(in)) {
        Msg::refused(*r, this);
        return;
    }
    setClosingQuestion(" ARE YOU SURE WANT TO PROCEED (Y/N) ?");
    const bool done = post(
        {" YOU ARE ABOUT TO UPDATE CHARGES FOR PACKAGE TOUR ( CFPT01 ) ",
         " CUSTOMER NAME : " + booking.custName.trimmed(), " TOUR DATE : " + Clock::formatDate(in.tourDate),
         " A/C DESCRIPTION : " + lbl_AccDesc->text().trimmed(), " AMOUNT /- :" + in.amount.toString()},
        QString(),
        [&](qint64) {
            const qint64 no = PtMoney::saveCharge(Db::main(), in, Login().Login_FullName, Clock::today());
            lbl_DocNO->setText(RegisterWindow::idText(no));
        },
        [](qint64) { return QStringList{"UPDATION OF CHARGES FOR PACKAGE TOUR SUCCESSFULLY DONE ...."}; });
    if (!done)
        return;
    Load_Init(true);
    Load_Grid1();
    if (m_link)
        emit m_link->chargesChanged();
}
