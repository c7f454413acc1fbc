#include "advice/frm_ANCP04_Details.h"

#include "core/clock.h"
#include "core/fields.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FieldValues::readAmount;
using FieldValues::shown;

namespace {

QLabel *adviceValueLabel(const char *name, QWidget *parent, int widthTwips = 1600, bool amount = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Box);
    l->setLineWidth(1);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, readOnlyBackColor());
    l->setPalette(p);
    l->setMinimumWidth(twips(widthTwips));
    if (amount)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *adviceAmountBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(15);
    e->setAlignment(Qt::AlignRight);
    applyFigureRule(e, parent->window()->objectName());
    Select_Text(e);
    return e;
}

} // namespace

frm_ANCP04_Details::frm_ANCP04_Details(const QList<Advice::TourRow> &rows, int first, QWidget *parent)
    : QDialog(parent), m_rows(rows)
{
    setObjectName("frm_ANCP04_Details");
    setWindowTitle("ADD/MODIFY DETAILS");
    buildUi();
    lbl_TotlRec->setText(shown(QString::number(m_rows.size())));
    setCounter(first);
    if (parent)
        Center_Form(this, parent->window());
}

void frm_ANCP04_Details::setCounter(int number)
{
    m_counter = number;
    lbl_RecNO->setText(shown(QString::number(number)));
}

void frm_ANCP04_Details::buildUi()
{
    auto *root = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel("RECORD NO", this));
    lbl_RecNO = adviceValueLabel("lbl_RecNO", this, 800);
    lbl_TotlRec = adviceValueLabel("lbl_TotlRec", this, 800);
    top->addWidget(lbl_RecNO);
    top->addWidget(lbl_TotlRec);
    top->addStretch();
    root->addLayout(top);

    lbl_TourID = adviceValueLabel("lbl_TourID", this);
    lbl_TourDate = adviceValueLabel("lbl_TourDate", this);
    lbl_TourType = adviceValueLabel("lbl_TourType", this);
    lbl_Desc = adviceValueLabel("lbl_Desc", this, 3000);
    lbl_FuelType = adviceValueLabel("lbl_FuelType", this);
    lbl_KMAmount = adviceValueLabel("lbl_KMAmount", this, 1600, true);
    lbl_OTAmount = adviceValueLabel("lbl_OTAmount", this, 1600, true);
    lbl_TotalAmount = adviceValueLabel("lbl_TotalAmount", this, 1600, true);
    // The fuel price and the driver allowance are kept in paise, the mileage and the overtime hours take a
    // point with two places, the distance is whole km; the other figures are typed whole, keeping the point
    // of the two-decimal form the row shows them in.
    txt_TourAmt = adviceAmountBox("txt_TourAmt", this);
    txt_FuelPrice = adviceAmountBox("txt_FuelPrice", this);
    txt_Mileage = adviceAmountBox("txt_Mileage", this);
    txt_DistKM = adviceAmountBox("txt_DistKM", this);
    txt_OT = adviceAmountBox("txt_OT", this);
    txt_OTRate = adviceAmountBox("txt_OTRate", this);
    txt_NH_Amt = adviceAmountBox("txt_NH_Amt", this);
    txt_AP_Amt = adviceAmountBox("txt_AP_Amt", this);
    txt_AD_Amt = adviceAmountBox("txt_AD_Amt", this);
    txt_PF_Amt = adviceAmountBox("txt_PF_Amt", this);
    txt_DrvAllowance = adviceAmountBox("txt_DrvAllowance", this);
    txt_MainChrg = adviceAmountBox("txt_MainChrg", this);

    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(3);
    auto put = [this, g](int row, int col, const QString &caption, QWidget *w) {
        auto *l = new QLabel(caption, this);
        l->setBuddy(w);
        g->addWidget(l, row, col);
        g->addWidget(w, row, col + 1);
    };
    put(0, 0, "TOUR ID", lbl_TourID);
    put(1, 0, "TOUR DATE", lbl_TourDate);
    put(2, 0, "TOUR TYPE", lbl_TourType);
    put(3, 0, "DESCRIPTION", lbl_Desc);
    put(4, 0, "T&OUR AMT / - ", txt_TourAmt);
    put(5, 0, "FUEL TYPE", lbl_FuelType);
    put(6, 0, "FUEL PRICE /-", txt_FuelPrice);
    put(7, 0, "KM MILEGE", txt_Mileage);
    put(8, 0, "DISTANCE (KM)", txt_DistKM);
    put(9, 0, "K.M AMOUNT /-", lbl_KMAmount);
    put(10, 0, "O.T &HRS", txt_OT);
    put(11, 0, "O.&T RATE /-", txt_OTRate);
    put(12, 0, "O.T AMOUNT /-", lbl_OTAmount);
    put(13, 0, "TOTAL AMOUNT", lbl_TotalAmount);
    put(0, 2, "N. HOLDIN&G /-", txt_NH_Amt);
    put(1, 2, "A. PIC&KUP /-", txt_AP_Amt);
    put(2, 2, "A. DROPI&NG /-", txt_AD_Amt);
    put(3, 2, "PARKING F&EE /-", txt_PF_Amt);
    put(4, 2, "DRV. ALLOWANCE /-", txt_DrvAllowance);
    put(5, 2, "MAINTENANCE CHRG /-", txt_MainChrg);
    root->addLayout(g);

    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    Cmd_Update = button("Cmd_Update", "&Update Record");
    Cmd_First = button("Cmd_First", "&FIRST");
    Cmd_Prev = button("Cmd_Prev", "&PREV");
    Cmd_Next = button("Cmd_Next", "&NEXT");
    Cmb_Last = button("Cmb_Last", "&LAST");
    root->addLayout(buttons);
    connect(Cmd_Update, &QPushButton::clicked, this, [this] { Update_Details(counter()); });
    connect(Cmd_First, &QPushButton::clicked, this, &frm_ANCP04_Details::Show_FirstRec);
    connect(Cmd_Prev, &QPushButton::clicked, this, &frm_ANCP04_Details::Show_PrevRec);
    connect(Cmd_Next, &QPushButton::clicked, this, &frm_ANCP04_Details::Show_NextRec);
    connect(Cmb_Last, &QPushButton::clicked, this, &frm_ANCP04_Details::Show_LastRec);

    for (QLineEdit *b : {txt_TourAmt, txt_OT, txt_OTRate, txt_NH_Amt, txt_AP_Amt, txt_AD_Amt, txt_PF_Amt})
        connect(b, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                Calc_Total();
        });
    for (QLineEdit *b : {txt_FuelPrice, txt_Mileage, txt_DistKM, txt_DrvAllowance, txt_MainChrg})
        connect(b, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                Calc_KMAmount();
        });
    const QList<QLineEdit *> order = {txt_TourAmt, txt_FuelPrice, txt_Mileage,      txt_DistKM,
                                      txt_OT,      txt_OTRate,    txt_NH_Amt,       txt_AP_Amt,
                                      txt_AD_Amt,  txt_PF_Amt,    txt_DrvAllowance, txt_MainChrg};
    for (QLineEdit *b : order)
        connect(b, &QLineEdit::editingFinished, this, [this, b] { boxLeft(b); });
    QWidget *previous = nullptr;
    for (QWidget *w :
         QList<QWidget *>{txt_TourAmt, txt_FuelPrice, txt_Mileage, txt_DistKM, txt_OT, txt_OTRate, txt_NH_Amt,
                          txt_AP_Amt, txt_AD_Amt, txt_PF_Amt, txt_DrvAllowance, txt_MainChrg, Cmd_Update,
                          Cmd_First, Cmd_Prev, Cmd_Next, Cmb_Last}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    // Esc closes without writing anything back; Enter moves on as Tab does.
    installWindowKeys(this, QList<QAbstractButton *>{});
}

void frm_ANCP04_Details::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (counter() > 0)
        Show_Record(counter());
}

Advice::RowEdit frm_ANCP04_Details::edit() const
{
    Advice::RowEdit e;
    e.tourAmount = txt_TourAmt->text();
    e.fuelPrice = txt_FuelPrice->text();
    e.mileage = txt_Mileage->text();
    e.distance = txt_DistKM->text();
    e.otHours = txt_OT->text();
    e.otRate = txt_OTRate->text();
    e.nightHold = txt_NH_Amt->text();
    e.pickup = txt_AP_Amt->text();
    e.drop = txt_AD_Amt->text();
    e.parkFee = txt_PF_Amt->text();
    e.drvAllowance = txt_DrvAllowance->text();
    e.maintenance = txt_MainChrg->text();
    return e;
}

void frm_ANCP04_Details::Show_Record(int row)
{
    if (row < 1 || row > rowCount())
        return;
    const Advice::TourRow r = m_rows.at(row - 1);
    m_filling = true;
    lbl_TourID->setText(shown(QString::number(r.tourId)));
    lbl_TourDate->setText(shown(Clock::formatDate(r.tourDate)));
    lbl_TourType->setText(shown(r.tourType));
    lbl_Desc->setText(shown(r.description));
    lbl_FuelType->setText(shown(r.fuelType));
    // The boxes show the row as the grid holds it: amounts with a blank before them, the fuel price, mileage
    // and distance as they stand; the readers take the blank off again.
    txt_TourAmt->setText(shown(r.voTourAmount.toString()));
    txt_FuelPrice->setText(r.currFuelPrice.toString());
    txt_Mileage->setText(r.mileage.isEmpty() ? QStringLiteral("0") : r.mileage);
    txt_DistKM->setText(r.distance.isEmpty() ? QStringLiteral("0") : r.distance);
    txt_OT->setText(r.otHrs.isEmpty() ? QStringLiteral("0") : shown(r.otHrs));
    for (const auto &[b, amount] : {std::pair{txt_OTRate, r.otRate},
                                    {txt_NH_Amt, r.nightHold},
                                    {txt_AP_Amt, r.pickup},
                                    {txt_AD_Amt, r.drop},
                                    {txt_PF_Amt, r.parkFee},
                                    {txt_DrvAllowance, r.drvAllowance},
                                    {txt_MainChrg, r.maintenance}})
        b->setText(shown(amount.toString()));
    // What the row holds stands until the boxes compute something else.
    lbl_KMAmount->setText(shown(r.totalKmAmount.toString()));
    lbl_OTAmount->setText(shown(r.otAmount.toString()));
    lbl_TotalAmount->setText(shown(r.total.toString()));
    m_filling = false;
    Calc_KMAmount();
}

void frm_ANCP04_Details::Calc_KMAmount()
{
    // A figure its box refuses is counted in no amount until it is mended.
    if (holdsRefusedFigure({txt_FuelPrice, txt_Mileage, txt_DistKM}))
        lbl_KMAmount->clear();
    else if (const auto km = Advice::editKmAmount(edit()))
        lbl_KMAmount->setText(shown(km->toString()));
    Calc_Total();
}

void frm_ANCP04_Details::Calc_Total()
{
    const Advice::RowEdit e = edit();
    if (holdsRefusedFigure({txt_OT, txt_OTRate}))
        lbl_OTAmount->clear();
    else if (const auto ot = Advice::editOtAmount(e))
        lbl_OTAmount->setText(shown(ot->toString()));
    if (holdsRefusedFigure({txt_TourAmt, txt_FuelPrice, txt_Mileage, txt_DistKM, txt_OT, txt_OTRate,
                            txt_NH_Amt, txt_AP_Amt, txt_AD_Amt, txt_PF_Amt, txt_DrvAllowance,
                            txt_MainChrg})) {
        lbl_TotalAmount->clear();
        return;
    }
    const auto km = readAmount(lbl_KMAmount->text());
    const auto ot = readAmount(lbl_OTAmount->text());
    if (!km || !ot)
        return;
    if (const auto total = Advice::editTotal(e, *km, *ot))
        lbl_TotalAmount->setText(shown(total->toString()));
}

void frm_ANCP04_Details::boxLeft(QLineEdit *b)
{
    if (b->text().trimmed().isEmpty()) {
        b->setText(b == txt_Mileage ? QStringLiteral("0") : QStringLiteral("0.00"));
        return;
    }
    if (b == txt_Mileage || b == txt_DistKM || b == txt_FuelPrice)
        return; // kept as typed
    if (const auto form = FieldValues::amountBoxForm(b->text()); form && *form != b->text())
        b->setText(*form);
}

void frm_ANCP04_Details::Show_FirstRec()
{
    setCounter(1);
    Show_Record(1);
}

void frm_ANCP04_Details::Show_PrevRec()
{
    const int n = counter();
    if (n != 1)
        setCounter(n - 1);
    Show_Record(counter());
}

void frm_ANCP04_Details::Show_NextRec()
{
    const int n = counter();
    if (n != rowCount())
        setCounter(n + 1);
    Show_Record(counter());
}

void frm_ANCP04_Details::Show_LastRec()
{
    setCounter(rowCount());
    Show_Record(rowCount());
}

void frm_ANCP04_Details::Update_Details(int row)
{
    if (row < 1 || row > rowCount())
        return;
    if (!figuresHold(this))
        return;
    const Advice::RowEdit e = edit();
    const auto km = readAmount(lbl_KMAmount->text());
    const auto ot = readAmount(lbl_OTAmount->text());
    Advice::TourRow r = m_rows.at(row - 1);
    // Every box is read before anything is asked or written: a row is never left half changed.
    if (!km || !ot) {
        Msg::info(QStringLiteral("PLEASE ENTER O.T AND K.M DETAILS PROPERLY ...."));
        return;
    }
    if (const auto why = Advice::applyEdit(r, e, *km, *ot)) {
        Msg::info(*why);
        return;
    }
    const QStringList details = {
        " TOUR ID : " + lbl_TourID->text().trimmed(),     " TOUR DT : " + lbl_TourDate->text().trimmed(),
        " TOUR TYPE : " + lbl_TourType->text().trimmed(), " DECRIPTION : " + lbl_Desc->text().trimmed(),
        " TOUR AMOUNT /- : " + r.voTourAmount.toString(), " K.M AMOUNT /- : " + r.totalKmAmount.toString(),
        " O.T AMOUNT /- : " + r.otAmount.toString(),      " N.H AMOUNT /- : " + r.nightHold.toString(),
        " PICKUP AMOUNT /- : " + r.pickup.toString(),     " DROPING AMOUNT /- : " + r.drop.toString(),
        " PARKING AMOUNT /- : " + r.parkFee.toString(),   " TOTAL AMOUNT /- : " + r.total.toString()};
    QStringList question = {" YOU ARE ABOUT MODIFY TOUR DETAILS FOR ...."};
    question << details << " ARE YOU SURE WANT TO PROCEED (Y/N) ?";
    if (!Msg::ask(question.join(QStringLiteral("\r\n"))))
        return;
    m_rows[row - 1] = r;
    emit rowConfirmed(row, r);
    QStringList done = {" TOUR DETAILS MODIFICATION SUCCESSFULLY UPDATED ...."};
    done << details;
    Msg::info(done.join(QStringLiteral("\r\n")));
}
