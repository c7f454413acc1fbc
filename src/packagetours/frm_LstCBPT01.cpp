#include "packagetours/frm_LstCBPT01.h"

#include "funds/fundlistscope.h"
#include "packagetours/optionboxes.h"
#include "packagetours/ptlistlooks.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using F = GridColumn::Format;

enum BookingColumn
{
    BalanceColumn = 11,
    StatusColumn = 13,
    PaidColumn = 25
};

const QString RegdDate = QStringLiteral("REGD DATE");
const QString TourDate = QStringLiteral("TOUR DATE");

// The date basis, the status pattern and the six searches, built into the filter area and handed to
// `controls`; the reader hands them over at each "&Show Record".
ListFilter bookingFilter(const std::shared_ptr<BookingSearchControls> &controls)
{
    return [controls](QWidget *window, QGridLayout *area) -> std::function<void(ListInputs &)> {
        auto *o = new OptionBoxes(window, area, [window] {
            if (auto *w = qobject_cast<frm_LstCBPT01 *>(window))
                w->search();
        });
        QComboBox *srcBy = o->addList("Label5", "SEARCH B&Y", "Cmb_SrcBy");
        srcBy->addItems({RegdDate, TourDate});
        QComboBox *status = o->addList("Label3", "STAT&US", "Cmb_Status");
        OptionBoxes::fill(status, [] {
            const QStringList found = PackageTourLists::bookingStatuses(Db::main());
            return found.isEmpty() ? found : QStringList{"%"} + found;
        });
        o->add("&ALL TOURS BETWEEN DATES");
        o->add("DOCUMNT &NO", "txt_DocNO");
        o->add("CUSTOMER &NAME LIKE", "txt_CustName");
        o->add("CUSTOMER &CODE", "txt_CustCode");
        o->add("CUSTOMER MO&BILE-1", "txt_Mob1");
        o->add("&TOUR DESC LIKE", "txt_TourDesc");
        for (int n : {2, 4})
            applyInputRule(o->box(n), InputRule::Digits);
        for (int n : {3, 6})
            applyInputRule(o->box(n), InputRule::UpperCase);
        *controls = {srcBy, status, o};
        return [o, srcBy, status](ListInputs &in) {
            in.values.insert("basis", int(srcBy->currentText().trimmed() == TourDate
                                              ? PackageTourLists::DateBasis::Tour
                                              : PackageTourLists::DateBasis::Registered));
            in.values.insert("status", status->currentText().trimmed());
            in.values.insert("mode", o->chosen());
            in.values.insert("value", o->chosenText().trimmed());
        };
    };
}

PackageTourLists::BookingFilter bookingFilterOf(const ListInputs &in)
{
    return {PackageTourLists::DateBasis(in.value("basis").toInt()),
            in.from,
            in.to,
            in.value("status").toString(),
            PackageTourLists::BookingSearch(in.value("mode").toInt()),
            in.value("value").toString()};
}

ListQuery bookingQuery(SqlStatement (*build)(const PackageTourLists::BookingFilter &))
{
    return [build](const ListInputs &in) -> std::optional<SqlStatement> {
        const PackageTourLists::BookingFilter f = bookingFilterOf(in);
        if (PackageTourLists::checkBookingFilter(f))
            return std::nullopt;
        return build(f);
    };
}

} // namespace

ListDeclaration frm_LstCBPT01::declaration(const std::shared_ptr<BookingSearchControls> &controls)
{
    ListDeclaration d;
    d.windowName = "frm_LstCBPT01";
    d.caption = "LIST OF CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )";
    // clang-format off
    d.columns = {{.caption = "",                .widthTwips = 120},
                 {.caption = "SLNO",            .widthTwips = 900,  .format = F::Integer},
                 {.caption = "TOUR DT",         .widthTwips = 1300, .format = F::Date,    .field = "TOUR_STRT_DT"},
                 {.caption = "DOCUMNT DT",      .widthTwips = 1300, .format = F::Date,    .field = "DOC_DATE"},
                 {.caption = "DOCUMNT NO",      .widthTwips = 1500, .format = F::Integer, .field = "DOC_NO"},
                 {.caption = "DS NO",           .widthTwips = 1500, .format = F::Integer, .field = "DS_NO"},
                 {.caption = "MDS NO",          .widthTwips = 1500, .format = F::Text,    .field = "MDS_NO"},
                 {.caption = "TOUR SHORT DESC", .widthTwips = 3500, .format = F::Text,    .field = "TOUR_SHORTDESC"},
                 {.caption = "CUST CODE",       .widthTwips = 1500, .format = F::Integer, .field = "CUST_ID"},
                 {.caption = "CUSTOMER NAME",   .widthTwips = 3500, .format = F::Text,    .field = "CUSTOMER_NAME"},
                 {.caption = "MOBILE-1",        .widthTwips = 1500, .format = F::Text,    .field = "CUST_PHONE1"},
                 {.caption = "BALANCE AMT",     .widthTwips = 1800, .format = F::Amount},
                 {.caption = "NOOF PERSON",     .widthTwips = 1200, .format = F::Integer, .field = "NOOF_CUST"},
                 {.caption = "STATUS",          .widthTwips = 1000, .format = F::Text,    .field = "DOC_STATUS"}};
    // clang-format on
    d.cells = {ListCell::serial(1),
               ListCell::made(BalanceColumn, {"GRAND_TOTAL", "PAID_PAISE"}, [](const QVariantList &v) {
                   return QVariant::fromValue(Money::fromVariant(v.value(0)) -
                                              Money::fromPaiseVariant(v.value(1)));
               })};
    // The journal row's figures in the workstation's own number form.
    const QList<QPair<const char *, const char *>> regional{{"TOUR AMT /-", "TOTAL_AMOUNT"},
                                                            {"EXT CHRG /-", "EXT_AMOUNT"},
                                                            {"WCT PER", "WCT_PER"},
                                                            {"WCT AMT /-", "WCT_AMOUNT"},
                                                            {"ST PER", "ST_PER"},
                                                            {"ST AMT /-", "ST_AMOUNT"},
                                                            {"SC PER", "SC_PER"},
                                                            {"SC AMT /-", "SC_AMOUNT"},
                                                            {"DISC PER", "DISC_PER"},
                                                            {"DISC AMT/-", "DISC_AMOUNT"},
                                                            {"GRAND TOTAL", "GRAND_TOTAL"}};
    for (const auto &[caption, field] : regional) {
        d.cells << PackageTourListsUi::regional(int(d.columns.size()), field);
        d.columns << GridColumn{.caption = caption,
                                .widthTwips = QByteArray(field).endsWith("_PER") ? 1200 : 1800};
    }
    d.cells << FundLists::paiseAmount(PaidColumn, "PAID_PAISE");
    d.columns << GridColumn{
        .caption = "PAID AMOUNT /-", .widthTwips = 1800, .align = Qt::AlignLeft, .format = F::Amount};
    for (const auto &[caption, on, by] : {std::tuple("CREATED ON - BY", "CREATED_ON", "CREATED_BY"),
                                          std::tuple("UPDATE ON - BY", "UPDATE_ON", "UPDATE_BY"),
                                          std::tuple("CNCL ON - BY", "CNCL_ON", "CNCL_BY")}) {
        d.cells << FundLists::stamp(int(d.columns.size()), on, by);
        d.columns << GridColumn{.caption = caption, .widthTwips = 4000};
    }
    d.columns << GridColumn{.caption = "REASON FOR CANCEL",
                            .widthTwips = 3000,
                            .align = Qt::AlignLeft,
                            .format = F::Text,
                            .field = "REASON_CNCL"};

    d.placeholder = QStringList(d.columns.size(), QString());
    for (int c : {11, 14, 15, 17, 19, 21, 23, 24, 25})
        d.placeholder[c] = "0.00";
    for (int c : {12, 16, 18, 20, 22})
        d.placeholder[c] = "0";
    d.placeholder[StatusColumn] = "STATUS";
    d.query = bookingQuery(&PackageTourLists::bookingList);
    d.filters = {bookingFilter(controls)};

    ListTotals byStatus;
    // clang-format off
    byStatus.columns = {
        {.caption = "",          .widthTwips = 120},
        {.caption = "STATUS",    .widthTwips = 1200, .format = F::Text,    .field = "DOC_STATUS"},
        {.caption = "TOTL NOS",  .widthTwips = 1000, .format = F::Integer, .field = "TOTL_NOS"},
        {.caption = "AMOUNT /-", .widthTwips = 2500, .format = F::Amount}};
    // clang-format on
    byStatus.cells = {FundLists::paiseAmount(3, "TOTL_AMT")};
    byStatus.placeholder = {"", "", "0", "0.00"};
    byStatus.query = bookingQuery(&PackageTourLists::bookingStatusTotals);
    d.totals = byStatus;

    ListTotals sums;
    sums.columns = {{.caption = "", .widthTwips = 120}};
    sums.placeholder = {""};
    const QList<QPair<const char *, const char *>> summed{
        {"TOTAL AMT /-", "TOTAL_AMOUNT"}, {"DISC AMT /-", "DISC_AMOUNT"}, {"WCT/VAT AMT /-", "WCT_AMOUNT"},
        {"S.T AMT /-", "ST_AMOUNT"},      {"S.C AMT /-", "SC_AMOUNT"},    {"GRAND TOTAL /-", "GRAND_TOTAL"}};
    for (const auto &[caption, field] : summed) {
        sums.cells << FundLists::paiseAmount(int(sums.columns.size()), field);
        sums.columns << GridColumn{
            .caption = caption, .widthTwips = 2000, .align = Qt::AlignLeft, .format = F::Amount};
        sums.placeholder << "0.00";
    }
    sums.query = bookingQuery(&PackageTourLists::bookingAmountTotals);
    d.totals3 = sums;
    d.looks = PackageTourListsUi::bookingStatusLooks();
    return d;
}

frm_LstCBPT01::frm_LstCBPT01(QWidget *parent)
    : ListWindowWith(&declaration, parent), Cmb_SrcBy(parts().Cmb_SrcBy), Cmb_Status(parts().Cmb_Status),
      options(parts().options)
{
    // The three totals under the lists, of the bookings listed that are not cancelled.
    auto *totals = new QHBoxLayout;
    auto total = [&](const char *labelName, const QString &caption, const char *name) {
        auto *l = new QLabel(caption, Frame2);
        l->setObjectName(QString::fromLatin1(labelName));
        auto *value = new QLabel(Frame2);
        value->setObjectName(QString::fromLatin1(name));
        value->setFrameShape(QFrame::Box);
        value->setAutoFillBackground(true);
        QPalette p = value->palette();
        p.setColor(QPalette::Window, readOnlyBackColor());
        value->setPalette(p);
        value->setMinimumWidth(twips(2000));
        totals->addWidget(l);
        totals->addWidget(value);
        return value;
    };
    lbl_TotlAmount = total("Label4", "TOTAL AMOUNT INR /-", "lbl_TotlAmount");
    lbl_AmountPaid = total("Label6", "AMOUNT PAID INR /-", "lbl_AmountPaid");
    lbl_BalanceAmount = total("Label8", "BALANCE AMOUNT /-", "lbl_BalanceAmount");
    totals->addStretch(1);
    static_cast<QVBoxLayout *>(Frame2->layout())->addLayout(totals);

    // "&Show Record" checks the search first.
    disconnect(Cmd_Show, &QPushButton::clicked, this, nullptr);
    connect(Cmd_Show, &QPushButton::clicked, this, [this] { search(); });
    connect(this, &ListWindow::finished, this, [this] { showTotals(); });
    showTotals();
}

PackageTourLists::BookingFilter frm_LstCBPT01::filter() const
{
    return bookingFilterOf(inputs());
}

void frm_LstCBPT01::search()
{
    if (const auto refusal = PackageTourLists::checkBookingFilter(filter())) {
        Msg::refused(*refusal, this);
        return;
    }
    showRecords();
}

void frm_LstCBPT01::showTotals()
{
    Money grand, paid, balance;
    const GridModel *rows = Grid1->rows();
    for (int r = 0; r < rows->dataRowCount(); ++r) {
        if (rows->text(r, StatusColumn) == QLatin1String("CNCL"))
            continue;
        paid += rows->amount(r, PaidColumn);
        balance += rows->amount(r, BalanceColumn);
    }
    grand = paid + balance;
    lbl_TotlAmount->setText(" " + grand.toString());
    lbl_AmountPaid->setText(" " + paid.toString());
    lbl_BalanceAmount->setText(" " + balance.toString());
}
