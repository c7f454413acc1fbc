#include "funds/misccancel.h"

#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/canceltexts.h"

using namespace MiscFunds;
using namespace CancelTexts;

namespace MiscCancel {

namespace {

// "NAME ON DATE : dd/MM/yyyy[ HH:mm:ss]"; a part missing is empty.
QString stamp(const QString &by, const QVariant &on)
{
    return by.trimmed() + QStringLiteral(" ON DATE : ") + FieldValues::dateCaption(on).trimmed();
}

} // namespace

CancelDeclaration declaration(Kind kind)
{
    const bool payment = kind == Kind::Payment;
    const QString cancelledBy = payment ? QStringLiteral("lbl_CNCLBy") : QStringLiteral("lbl_CNCLBY");
    CancelDeclaration d;
    d.windowName = payment ? "frm_CNCL_APCM01" : "frm_CNCL_FRDM01";
    d.caption =
        payment ? "CANCEL AMOUNT PAYMENT CREDIT FOR MISC EXPENSE ( APCM01 )" : "CANCEL FRDM01 DOCUMENTS";
    d.docCode = codeOf(kind);
    d.buttonCaption = "&Cancel Document";
    d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},
                {"A/C CODE DESC", "lbl_AccDESC"},
                {"TO BANK", "lbl_DepBank"},
                {"PAYMENT MODE", "lbl_PayMode"},
                {"INSTRUMENT NO", "lbl_InstrNO"},
                {"INSTRUMENT DATE", "lbl_InstrDT"},
                {"BANK NAME", "lbl_Bank"},
                {"AMOUNT INR /-", "lbl_Amount", 1, " 0.00"},
                {"AMOUNT IN WORD", "lbl_AmountInWords", 2},
                {"REMARKS", "lbl_Remarks", 2}};
    if (payment)
        d.fields << CancelField{"COLLECTED BY", "lbl_CollectedBy"};
    d.fields << CancelField{"INSTR CLD (Y/N)", "lbl_InstrCL"}
             << CancelField{"CLEARANCE DATE", "lbl_InstrCLDT"} << CancelField{"DOCUMNT STATUS ", "lbl_Status"}
             << CancelField{"CREATED BY/ ON", "lbl_CreatedBy"}
             << CancelField{"UPDATED BY/ ON", "lbl_UpdatedBy"} << CancelField{"CNCLD BY/ ON", cancelledBy};
    d.notFoundText = DocNoRefused;
    d.load = [kind, cancelledBy](qint64 no) -> std::optional<CancelShown> {
        const auto s = find(Db::main(), kind, no);
        if (!s)
            return std::nullopt;
        CancelShown c;
        c.labels = {{"lbl_DocDate", dateText(s->docDate)},
                    {"lbl_AccDESC", s->accDesc},
                    {"lbl_DepBank", s->depBank},
                    {"lbl_PayMode", s->payMode},
                    {"lbl_InstrNO", s->instrNo},
                    {"lbl_InstrDT", dateText(s->instrDate)},
                    {"lbl_Bank", s->instrBank},
                    {"lbl_Amount", s->amount.value_or(Money()).toString()},
                    {"lbl_AmountInWords", s->words},
                    {"lbl_Remarks", s->remarks},
                    {"lbl_CollectedBy", s->collBy},
                    {"lbl_InstrCL", s->cleared},
                    {"lbl_InstrCLDT", dateText(s->clearDate)},
                    {"lbl_Status", s->status},
                    {"lbl_CreatedBy", stamp(s->createdBy, s->createdOn)},
                    {"lbl_UpdatedBy", stamp(s->updateBy, s->updateOn)},
                    {cancelledBy, stamp(s->cancelBy, s->cancelOn)}};
        c.status = s->status;
        c.reason = s->reason;
        return c;
    };
    d.confirmation = [](const CancelWindow &w) {
        return joined(QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ..."} +
                      listed(w, {{" DOCUMENT NO : ", "txt_DocNO"},
                                 {" DOCUMENT DT : ", "lbl_DocDate"},
                                 {" A/C DESC : ", "lbl_AccDESC"},
                                 {" AMOUNT : ", "lbl_Amount"}}) +
                      QStringList{" CANCELLATION IS IR-REVERSIBLE WANT TO PROCEED (Y/N) ?"});
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ...."); };
    d.cancel = [kind](qint64 no, const QString &reason) {
        MiscFunds::cancel(Db::main(), kind, no, Login().Login_FullName, reason);
    };
    return d;
}

} // namespace MiscCancel

frm_CNCL_APCM01::frm_CNCL_APCM01(QWidget *parent)
    : CancelWindow(MiscCancel::declaration(MiscFunds::Kind::Payment), parent)
{
}

frm_CNCL_FRDM01::frm_CNCL_FRDM01(QWidget *parent)
    : CancelWindow(MiscCancel::declaration(MiscFunds::Kind::Receipt), parent)
{
}
