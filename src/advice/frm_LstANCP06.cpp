#include "advice/frm_LstANCP06.h"

#include "advice/ancp06_data.h"
#include "advice/ancp06lists_data.h"

frm_LstANCP06::frm_LstANCP06(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts()) {}

ListDeclaration frm_LstANCP06::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    return AdviceListsUi::ownerWiseList(
        {"frm_LstANCP06", "LIST OF ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT",
         AdviceListsUi::sheetLeadColumns(), &Ancp06Lists::adviceList, &Ancp06Lists::adviceTotals,
         &Ancp06Lists::ownerTotals, &Ancp06Lists::lineTotals, OwnerPickerCode, &Print_ANCP, kept});
}

void frm_LstANCP06::Show_VODetails()
{
    scope->lookUp();
}

void frm_LstANCP06::Print_ANCP(QWidget *window, qint64 adviceNo)
{
    AdviceListsUi::reprint(
        window,
        {QStringLiteral("frm_ANCP06"),
         [](const QSqlDatabase &db, qint64 no) { return Ancp06::Gen_ANCP_Balance(db, no).has_value(); },
         QStringLiteral("REPT_ANCP06"), &Ancp06::ENV_ANCP06},
        adviceNo);
}
