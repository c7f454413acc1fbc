#include "advice/frm_LstANCP04.h"

#include "advice/advice_data.h"
#include "funds/fundlistscope.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowregistry.h"

using Kind = AdviceScope::Kind;

frm_LstANCP04::frm_LstANCP04(QWidget *parent) : ListWindow(declaration(), parent)
{
    scope = AdviceScope::of(this);
}

ListDeclaration frm_LstANCP04::declaration()
{
    using F = GridColumn::Format;
    ListDeclaration d;
    d.windowName = "frm_LstANCP04";
    d.caption = "LIST OF ADVICE NOT CREDIT POSTING - VO ( ANCP04 )";
    d.columns = AdviceListsUi::leadColumns();
    d.columns << QList<GridColumn>{
        {"MDS SLNO", 1200, Qt::AlignLeft, F::Text, "MDS_NO"},
        {"V.O CODE", 1000, Qt::AlignLeft, F::Integer, "VO_ID"},
        {"V.O NAME", 2500, Qt::AlignLeft, F::Text, "VO_NAME"},
        {"PAN CARD NO", 1500, Qt::AlignLeft, F::Text, "VO_PANNO"},
        {"PARTY NAME", 3000, Qt::AlignLeft, F::Text, "PARTY_NAME"},
        {"CUSTOMER NAME", 2500, Qt::AlignLeft, F::Text, "TRAVELLER"},
        {"VEHICLE BRAND", 1800, Qt::AlignLeft, F::Text, "VEH_BRAND"},
        {"VEH REGD NO", 1500, Qt::AlignLeft, F::Text, "VEH_REGDNO"},
        {"DRIVER NAME", 2000, Qt::AlignLeft, F::Text, "DRV_NAME"},
    };
    AdviceListsUi::adviceColumns(d, 17, 26);
    d.columns << GridColumn{"REASON FOR CANCEL", 3000, Qt::AlignLeft, F::Text, "REASON_CNCL"};
    d.query = AdviceListsUi::query(&AdviceLists::adviceList);

    AdviceScope::Declaration s;
    s.statusCaption = " STATUS";
    s.options = {{"Option1", "FOR &ALL VEHICLE OWNERS"},
                 {"Option2", "FOR VEH OWNER &CODE", Kind::Owner, "txt_VOCode"},
                 {"Option3", "FOR DUT&YSHEET NO", Kind::Sheet, "txt_DSNO"},
                 {"Option4", "FOR MDS SERIA&L NO", Kind::Mds, "txt_MDSNO"}};
    s.pickerButton = "Cmd_SrcCust";
    s.pickerCode = OwnerPickerCode;
    s.pickSelectsOption = true;
    d.filters = {AdviceScope::filter(s)};

    d.totals = AdviceListsUi::statusTotals();
    d.totals3 = ListTotals{{{"", 120},
                            {"STATUS", 1000, Qt::AlignLeft, F::Text, "DOC_STATUS"},
                            {"V.O CODE", 1000, Qt::AlignLeft, F::Integer, "TO_CUSTID"},
                            {"VEH OWNER NAME", 3000, Qt::AlignLeft, F::Text, "VO_NAME"},
                            {"GRAND TOTAL /-", 1800, Qt::AlignLeft, F::Amount}},
                           AdviceListsUi::query(&AdviceLists::ownerTotals),
                           {"", "", "", "", "0.00"},
                           -1,
                           {FundLists::paiseAmount(4, "GRAND_TOTAL")}};
    d.totals4 = AdviceListsUi::lineTotals({{"", 120}}, AdviceListsUi::query(&AdviceLists::lineTotals));
    d.onPick = [](QWidget *window, const GridModel &rows, int row) {
        const qint64 no = rows.whole(row, 3);
        if (no > 0)
            Print_ANCP(window, no);
    };
    return d;
}

void frm_LstANCP04::Show_VODetails()
{
    scope->lookUp();
}

void frm_LstANCP04::Print_ANCP(QWidget *window, qint64 adviceNo)
{
    // The snapshot is a write to the journal: only a login that may make advice notes brings it up to date.
    // Any other prints the figures as they were last stored.
    if (WindowRegistry::allowed(QStringLiteral("frm_ANCP04"))) {
        try {
            RegisterWindow::BusyCursor busy;
            Advice::Gen_ANCP_Balance(Db::main(), adviceNo);
        } catch (const Refusal &r) {
            Msg::info(Advice::PrintPrefix + r.text());
            return;
        } catch (const DbError &e) {
            Msg::info(Advice::PrintPrefix + e.text());
            return;
        }
    }
    AdviceListsUi::printVoucher(window, adviceNo);
}
