#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "packagetours/frm_CNCL_CBPT01.h"
#include "packagetours/frm_CNCL_CBPT03.h"
#include "packagetours/ptcancel_data.h"

using CancelTexts::joined;
using CancelTexts::listed;
using FieldValues::dateCaption;
using namespace PackageTourCancel;

namespace {

const QString NotFound = QStringLiteral("PLEASE ENTER DOCUMENT NO PROPERLY .....");

QString onBy(const QVariant &on, const QString &by)
{
    return dateCaption(on) + QStringLiteral(" - ") + by;
}

QString byOn(const QString &by, const QVariant &on)
{
    return by + QStringLiteral(" - ") + dateCaption(on);
}

QString asStored(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

CancelShown shownBooking(const ShownBooking &b)
{
    const ShownSheet sheet = b.sheet.value_or(ShownSheet{});
    CancelShown s;
    s.labels = {{"lbl_DocDate", dateCaption(b.docDate)},
                {"lbl_CustNO", QString::number(b.custId)},
                {"lbl_CustName", b.custName},
                {"lbl_CustType", b.custType},
                {"lbl_Desc", b.shortDesc},
                {"lbl_TourDate", dateCaption(b.tourDate)},
                {"lbl_TotlCust", QString::number(b.persons)},
                {"lbl_TourAmt", b.tour.toString()},
                {"lbl_ExtAmt", b.extra.toString()},
                {"lbl_WCTAmt", b.wct.toString()},
                {"lbl_STAmt", b.st.toString()},
                {"lbl_SCAmt", b.sc.toString()},
                {"lbl_DiscAmt", b.disc.toString()},
                {"lbl_GrandTotl", b.grand.toString()},
                {"lbl_BalAmt", b.balance.toString()},
                {"lbl_DSNO", asStored(b.dsNo)},
                {"lbl_MDSNO", sheet.mdsNo},
                {"lbl_DSDate", dateCaption(sheet.docDate)},
                {"lbl_VehType", sheet.vehicleType},
                {"lbl_VehRegdNO", sheet.regdNo},
                {"lbl_DrvName", sheet.driverName},
                {"lbl_VOName", sheet.ownerName},
                {"lbl_AmtPaid", b.paid.toString()},
                {"lbl_Status", b.status},
                {"lbl_CreatedOnBy", onBy(b.createdOn, b.createdBy)},
                {"lbl_UpdateOnBy", onBy(b.updateOn, b.updateBy)},
                {"lbl_CNCLOnBy", onBy(b.cnclOn, b.cnclBy)}};
    s.status = b.status;
    s.reason = b.reason;
    return s;
}

} // namespace

frm_CNCL_CBPT01::frm_CNCL_CBPT01(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_CBPT01::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_CBPT01";
    d.caption = "CANCEL CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )";
    d.docCode = "CBPT01";
    d.buttonCaption = "&Cancel Package Tour";
    d.numberCaption = "DOCUMNT NO";
    d.sayAlreadyCancelled = true;
    const QString zero = QStringLiteral(" 0.00");
    constexpr auto Right = CancelField::Place::Right;
    d.fields = {{"DOCUMNT DATE", "lbl_DocDate"},
                {"CUSTOMER NO", "lbl_CustNO"},
                {"CUSTOMER NAME", "lbl_CustName"},
                {"CUSTOMER TYPE", "lbl_CustType"},
                {"TOUR SHRT DESC", "lbl_Desc", 2},
                {"TOUR DATE", "lbl_TourDate"},
                {"TOTL PASSENGER", "lbl_TotlCust", 1, QStringLiteral(" 0")},
                {"TOUR AMOUNT", "lbl_TourAmt", 1, zero},
                {"EXT CHARGE", "lbl_ExtAmt", 1, zero},
                {"WT/VAT AMOUNT", "lbl_WCTAmt", 1, zero},
                {"SERV TAX AMT", "lbl_STAmt", 1, zero},
                {"SERV CHRG AMT", "lbl_SCAmt", 1, zero},
                {"DISCOUNT AMT", "lbl_DiscAmt", 1, zero},
                {"GRAND TOTAL", "lbl_GrandTotl", 1, zero},
                {"AMOUNT PAID", "lbl_AmtPaid", 1, zero},
                {"BALANCE AMT", "lbl_BalAmt", 1, zero},
                // The duty sheet and the stamps stand in a second column, so the window fits a small screen.
                {"DUTY-SHEET NO", "lbl_DSNO", 1, {}, Right},
                {"MDS NO", "lbl_MDSNO", 1, {}, Right},
                {"DUTY-SHEET DT", "lbl_DSDate", 1, {}, Right},
                {"VEHICLE TYPE", "lbl_VehType", 1, {}, Right},
                {"VEHICLE REGD NO", "lbl_VehRegdNO", 1, {}, Right},
                {"DRIVER NAME", "lbl_DrvName", 1, {}, Right},
                {"V.O NAME", "lbl_VOName", 1, {}, Right},
                {"DOCMNT STATUS", "lbl_Status", 1, {}, Right},
                {"CREATED ON-BY", "lbl_CreatedOnBy", 1, {}, Right},
                {"UPDATE ON-BY", "lbl_UpdateOnBy", 1, {}, Right},
                {"CNCL ON-BY", "lbl_CNCLOnBy", 1, {}, Right}};
    d.notFoundText = NotFound;
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto found = findBooking(Db::main(), no);
        if (!found)
            return std::nullopt;
        CancelShown s = shownBooking(*found);
        if (const auto refusal = bookingRefusal(Db::main(), no))
            s.refusal = refusal->text();
        return s;
    };
    const QList<QPair<QString, QString>> lines{
        {" DOCUMNT NO : ", "txt_DocNO"},         {" DOCUMNT DT : ", "lbl_DocDate"},
        {" CUSTOMER NAME : ", "lbl_CustName"},   {" CUSTOMER TYPE : ", "lbl_CustType"},
        {" SHORT DESC : ", "lbl_Desc"},          {" TOUR DATE : ", "lbl_TourDate"},
        {" TOTAL PASSENGER : ", "lbl_TotlCust"}, {" TOTAL AMOUNT : ", "lbl_GrandTotl"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return joined(QStringList{"YOU ARE ABOUT TO CANCEL PACKAGED TOUR ( CBPT ) "} + listed(w, lines) +
                      QStringList{" CANCELLATION IS IR-REVERSIBLE PROCESS, STILL WANT TO PROCEED (Y/N) ?"});
    };
    d.success = [lines](const CancelWindow &w) {
        return joined(QStringList{"CANCELLATION OF PACKAGED TOUR ( CBPT ) SUCCESSFULLY DONE.... "} +
                      listed(w, lines));
    };
    d.cancel = [](qint64 no, const QString &reason) {
        cancelBooking(Db::main(), no, Login().Login_FullName, reason);
    };
    return d;
}

frm_CNCL_CBPT03::frm_CNCL_CBPT03(QWidget *parent) : CancelWindow(declaration(), parent) {}

CancelDeclaration frm_CNCL_CBPT03::declaration()
{
    CancelDeclaration d;
    d.windowName = "frm_CNCL_CBPT03";
    d.caption = "CANCEL CBPT03 ( TAX INVOICE FOR PACKAGE TOUR )";
    d.docCode = "CBPT03";
    d.buttonCaption = "&Cancel CBPT03";
    d.sayAlreadyCancelled = true;
    d.askReason = false;
    const QString zero = QStringLiteral(" 0.00");
    d.fields = {{"DOCUMENT DATE", "lbl_DocDate"},
                {"CUSTOMER NAME", "lbl_CustName"},
                {"TOUR DESC", "lbl_TourDesc"},
                {"TOUR START DT", "lbl_StrtDt"},
                {"TOUR END DT", "lbl_EndDt"},
                {"TOTL TAX AMT", "lbl_TotlTax", 1, zero},
                {"GRAND TOTAL", "lbl_GrandTotal", 1, zero},
                {"DOC STATUS", "lbl_Status"},
                {"CREATED BY - ON", "lbl_CreatedByOn"},
                {"CNCL BY - ON", "lbl_CNCLByOn"}};
    d.notFoundText = NotFound;
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto i = findInvoice(Db::main(), no);
        if (!i)
            return std::nullopt;
        CancelShown s;
        s.labels = {{"lbl_DocDate", dateCaption(i->docDate)},
                    {"lbl_CustName", i->custName},
                    {"lbl_TourDesc", i->tourDesc},
                    {"lbl_StrtDt", dateCaption(i->tourStart)},
                    {"lbl_EndDt", dateCaption(i->tourEnd)},
                    {"lbl_TotlTax", i->totalTax.toString()},
                    {"lbl_GrandTotal", i->grand.toString()},
                    {"lbl_Status", i->status},
                    {"lbl_CreatedByOn", byOn(i->createdBy, i->createdOn)},
                    {"lbl_CNCLByOn", byOn(i->cnclBy, i->cnclOn)}};
        s.status = i->status;
        return s;
    };
    const QList<QPair<QString, QString>> lines{{" DOCUMNT NO : ", "txt_DocNO"},
                                               {" DOCUMNT DT : ", "lbl_DocDate"},
                                               {" CUSTOMER NAME : ", "lbl_CustName"},
                                               {" AMOUNT : ", "lbl_GrandTotal"}};
    d.confirmation = [lines](const CancelWindow &w) {
        return joined(QStringList{" YOU ARE ABOUT TO CANCEL CBPT03 "} + listed(w, lines) +
                      QStringList{" ARE YOU SURE WANT TO PROCEED (Y/N) ?"});
    };
    d.success = [](const CancelWindow &) { return QStringLiteral("CANCELLATION SUCCESSFULLY DONE ....."); };
    d.cancel = [](qint64 no, const QString &) { cancelInvoice(Db::main(), no, Login().Login_FullName); };
    return d;
}
