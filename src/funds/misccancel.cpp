#include "funds/misccancel.h"

#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/canceltexts.h"

namespace MiscCancel {

namespace {

// "NAME ON DATE : dd/MM/yyyy[ HH:mm:ss]"; a part missing is empty.
QString stamp(const QString &by, const QVariant &on)
{
    return by.trimmed() + QStringLiteral(" ON DATE : ") + FieldValues::dateCaption(on).trimmed();
}

} // namespace

CancelDeclaration declaration(MiscFunds::Kind kind)
{
    const bool payment = kind == MiscFunds::Kind::Payment;
    const QString cancelledBy = payment ? QStringLiteral("lbl_CNCLBy") : QStringLiteral("lbl_CNCLBY");
    CancelDeclaration d;
    d.windowName = payment ? "frm_CNCL_APCM01" : "frm_CNCL_FRDM01";
    d.caption =
        payment ? "CANCEL AMOUNT PAYMENT CREDIT FOR MISC EXPENSE ( APCM01 )" : "CANCEL FRDM01 DOCUMENTS";
    d.docCode = MiscFunds::codeOf(kind);
    d.buttonCaption = "&Cancel Document";
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = "A/C CODE DESC", .objectName = "lbl_AccDESC"},
                {.caption = "TO BANK", .objectName = "lbl_DepBank"},
                {.caption = "PAYMENT MODE", .objectName = "lbl_PayMode"},
                {.caption = "INSTRUMENT NO", .objectName = "lbl_InstrNO"},
                {.caption = "INSTRUMENT DATE", .objectName = "lbl_InstrDT"},
                {.caption = "BANK NAME", .objectName = "lbl_Bank"},
                {.caption = "AMOUNT INR /-", .objectName = "lbl_Amount", .empty = " 0.00"},
                {.caption = "AMOUNT IN WORD", .objectName = "lbl_AmountInWords", .lines = 2},
                {.caption = "REMARKS", .objectName = "lbl_Remarks", .lines = 2}};
    if (payment)
        d.fields << CancelField{.caption = "COLLECTED BY", .objectName = "lbl_CollectedBy"};
    d.fields << CancelField{.caption = "INSTR CLD (Y/N)", .objectName = "lbl_InstrCL"}
             << CancelField{.caption = "CLEARANCE DATE", .objectName = "lbl_InstrCLDT"}
             << CancelField{.caption = "DOCUMNT STATUS ", .objectName = "lbl_Status"}
             << CancelField{.caption = "CREATED BY/ ON", .objectName = "lbl_CreatedBy"}
             << CancelField{.caption = "UPDATED BY/ ON", .objectName = "lbl_UpdatedBy"}
             << CancelField{.caption = "CNCLD BY/ ON", .objectName = cancelledBy};
    d.notFoundText = MiscFunds::DocNoRefused;
    d.load = [kind, cancelledBy](qint64 no) -> std::optional<CancelShown> {
        const auto s = MiscFunds::find(Db::main(), kind, no);
        if (!s)
            return std::nullopt;
        CancelShown c;
        c.labels = {{"lbl_DocDate", CancelTexts::dateText(s->docDate)},
                    {"lbl_AccDESC", s->accDesc},
                    {"lbl_DepBank", s->depBank},
                    {"lbl_PayMode", s->payMode},
                    {"lbl_InstrNO", s->instrNo},
                    {"lbl_InstrDT", CancelTexts::dateText(s->instrDate)},
                    {"lbl_Bank", s->instrBank},
                    {"lbl_Amount", s->amount.value_or(Money()).toString()},
                    {"lbl_AmountInWords", s->words},
                    {"lbl_Remarks", s->remarks},
                    {"lbl_CollectedBy", s->collBy},
                    {"lbl_InstrCL", s->cleared},
                    {"lbl_InstrCLDT", CancelTexts::dateText(s->clearDate)},
                    {"lbl_Status", s->status},
                    {"lbl_CreatedBy", stamp(s->createdBy, s->createdOn)},
                    {"lbl_UpdatedBy", stamp(s->updateBy, s->updateOn)},
                    {cancelledBy, stamp(s->cancelBy, s->cancelOn)}};
        c.status = s->status;
        c.reason = s->reason;
        return c;
    };
    d.confirmation = [](const CancelWindow &w) {
        return CancelTexts::joined(QStringList{" YOU ARE ABOUT TO CANCEL DOCUMENT ..."} +
                                   CancelTexts::listed(w, {{" DOCUMENT NO : ", "txt_DocNO"},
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
