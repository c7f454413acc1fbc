#include "advice/frm_LstANCP05.h"

#include "advice/ancp05_data.h"
#include "advice/ancp05lists_data.h"
#include "core/fields.h"

#include <QLineEdit>

frm_LstANCP05::frm_LstANCP05(QWidget *parent) : ListWindowWith(&declaration, parent), scope(parts())
{
    // The MDS number is left as it is searched: trimmed, without blanks.
    if (QLineEdit *mds = scope ? scope->box(AdviceScope::Kind::Mds) : nullptr)
        connect(mds, &QLineEdit::editingFinished, mds, [mds] {
            const QString tidy = FieldValues::mdsForm(mds->text());
            if (tidy != mds->text())
                mds->setText(tidy);
        });
}

ListDeclaration frm_LstANCP05::declaration(const std::shared_ptr<AdviceScope *> &kept)
{
    return AdviceListsUi::ownerWiseList(
        {"frm_LstANCP05", "LIST OF ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )",
         AdviceListsUi::sheetLeadColumns(), &Ancp05Lists::adviceList, &Ancp05Lists::adviceTotals,
         &Ancp05Lists::ownerTotals, &Ancp05Lists::lineTotals, OwnerPickerCode, &Print_ANCP, kept});
}

void frm_LstANCP05::Show_VODetails()
{
    scope->lookUp();
}

void frm_LstANCP05::Print_ANCP(QWidget *window, qint64 adviceNo)
{
    AdviceListsUi::reprint(
        window,
        {QStringLiteral("frm_ANCP05"),
         [](const QSqlDatabase &db, qint64 no) { return Ancp05::Gen_ANCP_Balance(db, no).has_value(); },
         QStringLiteral("REPT_ANCP05"), &Ancp05::ENV_ANCP05},
        adviceNo);
}
