#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/canceltexts.h"
#include "packagetours/frm_CNCL_CBPT01.h"
#include "packagetours/frm_CNCL_CBPT03.h"
#include "packagetours/ptcancel_data.h"

using CancelTexts::joined;
using CancelTexts::listed;
using FieldValues::dateCaption;

namespace {

const QString NotFound = QStringLiteral("PLEASE ENTER DOCUMENT NO PROPERLY .....");

QString onBy(const QVariant &on, const QString &by)
{
    return dateCaption(on) + QStringLiteral(" - ") + by;
}

QString byOnText(const QString &by, const QVariant &on)
{
    return by + QStringLiteral(" - ") + dateCaption(on);
}

QString trimmedOrEmpty(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

CancelShown shownBooking(const PackageTourCancel::ShownBooking &b)
{
    const PackageTourCancel::ShownSheet sheet = b.sheet.value_or(PackageTourCancel::ShownSheet{});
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
                {"lbl_DSNO", trimmedOrEmpty(b.dsNo)},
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
    d.fields = {{.caption = "DOCUMNT DATE", .objectName = "lbl_DocDate"},
                {.caption = "CUSTOMER NO", .objectName = "lbl_CustNO"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "CUSTOMER TYPE", .objectName = "lbl_CustType"},
                {.caption = "TOUR SHRT DESC", .objectName = "lbl_Desc", .lines = 2},
                {.caption = "TOUR DATE", .objectName = "lbl_TourDate"},
                {.caption = "TOTL PASSENGER", .objectName = "lbl_TotlCust", .empty = QStringLiteral(" 0")},
                {.caption = "TOUR AMOUNT", .objectName = "lbl_TourAmt", .empty = zero},
                {.caption = "EXT CHARGE", .objectName = "lbl_ExtAmt", .empty = zero},
                {.caption = "WT/VAT AMOUNT", .objectName = "lbl_WCTAmt", .empty = zero},
                {.caption = "SERV TAX AMT", .objectName = "lbl_STAmt", .empty = zero},
                {.caption = "SERV CHRG AMT", .objectName = "lbl_SCAmt", .empty = zero},
                {.caption = "DISCOUNT AMT", .objectName = "lbl_DiscAmt", .empty = zero},
                {.caption = "GRAND TOTAL", .objectName = "lbl_GrandTotl", .empty = zero},
                {.caption = "AMOUNT PAID", .objectName = "lbl_AmtPaid", .empty = zero},
                {.caption = "BALANCE AMT", .objectName = "lbl_BalAmt", .empty = zero},
                // The duty sheet and the stamps stand in a second column, so the window fits a small screen.
                {.caption = "DUTY-SHEET NO", .objectName = "lbl_DSNO", .place = Right},
                {.caption = "MDS NO", .objectName = "lbl_MDSNO", .place = Right},
                {.caption = "DUTY-SHEET DT", .objectName = "lbl_DSDate", .place = Right},
                {.caption = "VEHICLE TYPE", .objectName = "lbl_VehType", .place = Right},
                {.caption = "VEHICLE REGD NO", .objectName = "lbl_VehRegdNO", .place = Right},
                {.caption = "DRIVER NAME", .objectName = "lbl_DrvName", .place = Right},
                {.caption = "V.O NAME", .objectName = "lbl_VOName", .place = Right},
                {.caption = "DOCMNT STATUS", .objectName = "lbl_Status", .place = Right},
                {.caption = "CREATED ON-BY", .objectName = "lbl_CreatedOnBy", .place = Right},
                {.caption = "UPDATE ON-BY", .objectName = "lbl_UpdateOnBy", .place = Right},
                {.caption = "CNCL ON-BY", .objectName = "lbl_CNCLOnBy", .place = Right}};
    d.notFoundText = NotFound;
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto found = PackageTourCancel::findBooking(Db::main(), no);
        if (!found)
            return std::nullopt;
        CancelShown s = shownBooking(*found);
        if (const auto refusal = PackageTourCancel::bookingRefusal(Db::main(), no))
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
        PackageTourCancel::cancelBooking(Db::main(), no, Login().Login_FullName, reason);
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
    d.fields = {{.caption = "DOCUMENT DATE", .objectName = "lbl_DocDate"},
                {.caption = "CUSTOMER NAME", .objectName = "lbl_CustName"},
                {.caption = "TOUR DESC", .objectName = "lbl_TourDesc"},
                {.caption = "TOUR START DT", .objectName = "lbl_StrtDt"},
                {.caption = "TOUR END DT", .objectName = "lbl_EndDt"},
                {.caption = "TOTL TAX AMT", .objectName = "lbl_TotlTax", .empty = zero},
                {.caption = "GRAND TOTAL", .objectName = "lbl_GrandTotal", .empty = zero},
                {.caption = "DOC STATUS", .objectName = "lbl_Status"},
                {.caption = "CREATED BY - ON", .objectName = "lbl_CreatedByOn"},
                {.caption = "CNCL BY - ON", .objectName = "lbl_CNCLByOn"}};
    d.notFoundText = NotFound;
    d.load = [](qint64 no) -> std::optional<CancelShown> {
        const auto i = PackageTourCancel::findInvoice(Db::main(), no);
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
                    {"lbl_CreatedByOn", byOnText(i->createdBy, i->createdOn)},
                    {"lbl_CNCLByOn", byOnText(i->cnclBy, i->cnclOn)}};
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
    d.cancel = [](qint64 no, const QString &) {
        PackageTourCancel::cancelInvoice(Db::main(), no, Login().Login_FullName);
    };
    return d;
}
