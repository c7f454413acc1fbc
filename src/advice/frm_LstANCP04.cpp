#include "advice/frm_LstANCP04.h"

#include "advice/advice_data.h"

frm_LstANCP04::frm_LstANCP04(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts()) {}

ListDeclaration frm_LstANCP04::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    // The first two pages from the cursor, the rest from the statement itself: with each note finding its
    // sheet through its invoice, every row came so in 0.56-0.70 times the time the cursor alone took over a
    // year and in 0.57-0.67 times over ten years, the statistics fresh or stale, the first screen as soon;
    // a month's notes (767) the cursor alone reads sooner, 1.30 times its time from the statement. The ANCP05
    // and ANCP06 lists, whose notes name no invoice, keep the cursor alone (bench/README.md).
    return AdviceListsUi::ownerWiseList(
        {"frm_LstANCP04", "LIST OF ADVICE NOT CREDIT POSTING - VO ( ANCP04 )", AdviceListsUi::leadColumns(),
         &AdviceLists::adviceList, &AdviceLists::adviceTotals, &AdviceLists::ownerTotals,
         &AdviceLists::lineTotals, OwnerPickerCode, &Print_ANCP, kept, RowCursor::Plan::FirstPagesThenAll});
}

void frm_LstANCP04::Show_VODetails()
{
    scope->lookUp();
}

void frm_LstANCP04::Print_ANCP(QWidget *window, qint64 adviceNo)
{
    AdviceListsUi::reprint(window,
                           {QStringLiteral("frm_ANCP04"),
                            [](const QSqlDatabase &db, qint64 no) {
                                try {
                                    Advice::Gen_ANCP_Balance(db, no);
                                    return true;
                                } catch (const Refusal &) {
                                    return false; // not live: nothing to bring up to date
                                }
                            },
                            QStringLiteral("REPT_ANCP04"), &Advice::ENV_ANCP04},
                           adviceNo);
}
