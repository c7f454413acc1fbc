#include "funds/frm_CNCL_FRDB03.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "funds/customerfunds_data.h"

using namespace CustFunds;

namespace {

QString dateText(const QDate &d)
{
    return d.isValid() ? Clock::formatDate(d) : QString();
}

QString amountText(const std::optional<Money> &m)
{
    return m ? m->toString() : QString();
}

QString joined(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

// " LABEL : " + the trimmed text the window shows, for each pair.
QStringList listed(const CancelWindow &w, const QList<QPair<QString, QString>> &pairs)
{
    QStringList out;
    for (const auto &p : pairs)
        out << p.first + (p.second == QLatin1String("txt_DocNO") ? w.typedNumber() : w.shown(p.second));
    return out;
}

} // namespace

frm_CNCL_FRDB03::frm_CNCL_FRDB03(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FRDB03::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_FRDB03";
    d.caption = "CANCEL FUND RECEIVE DEBIT ( FRDB03 )";
    d.docCode = ReceiptCode;
    d.buttonCaption = "&Cancel FRDB03";
    d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},         {"CUSTOMER NAME", "lbl_CustName"},
                {"DEBIT TO BANK", "lbl_ToBank"},          {"PAYMENT MODE", "lbl_PaymentMode"},
                {"INSTR BANK", "lbl_InstrBank"},          {"INSTRUMENT NO", "lbl_InstrNO"},
                {"INSTRUMENT DT", "lbl_InstrDate"},       {"AMOUNT INR /-", "lbl_Amount"},
                {"AMT IN WORDS", "lbl_AmountInWords", 2}, {"INSTR CLEAR", "lbl_InstrCl"},
                {"CLEARING DATE", "lbl_ClrDT"},           {"DOC STATUS", "lbl_Status"},
                {"CREATED ON", "lbl_CreatedOn"}};
    d.notFoundText = "PLEASE ENTER DOCUMENT NO PROPERLY .....";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto r = findReceipt(Db::main(), no);
        if (!r)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", dateText(r->docDate)},
                    {"lbl_CustName", r->customerName},
                    {"lbl_ToBank", r->toBank},
                    {"lbl_PaymentMode", r->payMode},
                    {"lbl_InstrBank", r->instrBank},
                    {"lbl_InstrNO", r->instrNo},
                    {"lbl_InstrDate", dateText(r->instrDate)},
                    {"lbl_Amount", amountText(r->amount)},
                    {"lbl_AmountInWords", r->words},
                    {"lbl_InstrCl", r->cleared},
                    {"lbl_ClrDT", dateText(r->clearDate)},
                    {"lbl_Status", r->status},
                    {"lbl_CreatedOn", r->createdOnBy}};
        s.status = r->status;
        s.reason = r->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMENT NO : ", "txt_DocNO"},      {" DOCUMENT DT : ", "lbl_DocDate"},
        {" CUSTOMER NAME : ", "lbl_CustName"}, {" PAYMENT MODE : ", "lbl_PaymentMode"},
        {" INSTR BANK : ", "lbl_InstrBank"},   {" INSTRUMNT NO : ", "lbl_InstrNO"},
        {" INSTRUMNT DT : ", "lbl_InstrDate"}, {" AMOUNT INR /- : ", "lbl_Amount"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return joined(
            QStringList{"YOU ARE ABOUT TO CANCEL FUND RECEIVE DEBIT ( FRDB03 )...",
                        " CANCELLATION IS IR-REVERSIBLE, THIS WILL IMPACT IN CUSTOMER LEDGER ...."} +
            listed(w, lines) + QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [lines](const CancelWindow &w) {
        return joined(
            QStringList{"CANCELLATION OF  FUND RECEIVE DEBIT ( FRDB03 )...", " SUCCESSFULLY DONE ....."} +
            listed(w, lines));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        cancelReceipt(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}

frm_CNCL_FAAN03::frm_CNCL_FAAN03(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_FAAN03::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_FAAN03";
    d.caption = "CANCEL FUND ADJUSTMENT ADVICE NOTE ( FAAN03 )";
    d.docCode = AdjustmentCode;
    d.buttonCaption = "&Cancel FAAN03";
    d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},        {"ADJUSTMENT TYPE", "lbl_AdjType"},
                {"CUSTOMER CODE", "lbl_CustCode"},       {"CUSTOMER NAME", "lbl_CustName"},
                {"DESCRIPTION", "lbl_Desc", 4},          {"AMOUNT INR /-", "lbl_Amount", 1, " 0.00"},
                {"AMOUNT IN WORD", "lbl_AmtInWords", 2}, {"DOCUMNT STATUS", "lbl_Status"},
                {"CREATED ON - BY", "lbl_CreatedOn"},    {"CANCELD ON - BY", "lbl_CncldOn"}};
    d.notFoundText = "PLEASE ENTER FAAN03 DOCUMENT NO PROPERLY ...";
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto a = findAdjustment(Db::main(), no);
        if (!a)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", dateText(a->docDate)},
                    {"lbl_AdjType", a->type},
                    {"lbl_CustCode", QString::number(a->custId)},
                    {"lbl_CustName", a->customerName},
                    {"lbl_Desc", a->description},
                    {"lbl_Amount", amountText(a->amount)},
                    {"lbl_AmtInWords", a->words},
                    {"lbl_Status", a->status},
                    {"lbl_CreatedOn", a->createdOnBy},
                    {"lbl_CncldOn", a->cancelledOnBy}};
        s.status = a->status;
        s.reason = a->reason;
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMNT NO : ", "txt_DocNO"},       {" DOCUMNT DT : ", "lbl_DocDate"},
        {" ADJ TYPE : ", "lbl_AdjType"},       {" CUSTOMER CODE : ", "lbl_CustCode"},
        {" CUSTOMER NAME : ", "lbl_CustName"}, {" AMOUNT INR /- : ", "lbl_Amount"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return joined(QStringList{"YOU ARE ABOUT CANCEL FUND ADJ ADVICE NOTE ....",
                                  " CANCELLATION IR-REVERSIBLE, PLEASE READ INFORMATION CAREFULLY ..."} +
                      listed(w, lines) + QStringList{" ARE YOU STILL WANT TO PROCEED (Y/N) ? "});
    };
    d.success = [lines](const CancelWindow &w) {
        return joined(QStringList{"CANCELLATION OF FUND ADJ ADVICE NOTE SUCCESSFULLY DONE ...."} +
                      listed(w, lines));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        cancelAdjustment(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}
