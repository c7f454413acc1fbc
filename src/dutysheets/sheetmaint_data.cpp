#include "dutysheets/sheetmaint_data.h"

#include "core/db.h"
#include "core/fields.h"
#include "core/textbounds.h"
#include "dutysheets/dutysheet_data.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace SheetMaint {

namespace {

const QString SheetSelect = QStringLiteral(
    "SELECT S.DOC_NO, S.DOC_DATE, S.MDS_NO, S.NOOF_DAYS, S.END_DATE, S.REPORT_TIME, S.REPORT_PLACE, "
    "S.BILL_CUST_ID, S.CUSTOMER_NAME, S.CUST_DESIG, S.CUST_PHONENO, S.VEH_ID, S.VO_ID, S.DRV_ID, S.IN_DOCNO, "
    "S.IN_DOCDATE, S.SHEET_RETURN, S.RETURN_DATE, S.DOC_STATUS, S.REASON_CNCL, S.CREATED_ON, S.CREATED_BY, "
    "S.UPDATE_ON, S.UPDATE_BY, S.CNCL_ON, S.CNCL_BY, C.CUSTOMER_NAME AS BILL_PARTYNAME, C.CUST_TYPE, "
    "V.VEH_REGDNO, B.VEH_BRAND, D.DRV_NAME, D.DRV_MOBILENO, O.VO_NAME "
    "FROM M_TBL_DUTYSHEET S "
    "LEFT JOIN M_TBL_CUSTOMER C ON C.CUST_ID = S.BILL_CUST_ID "
    "LEFT JOIN M_TBL_VEHICLE_OWNER V ON V.VEH_ID = S.VEH_ID "
    "LEFT JOIN MST_VEHICLEBRANDTYPE B ON B.VEH_BRANDID = V.VEH_BRANDID "
    "LEFT JOIN M_TBL_VO_DRIVER D ON D.DRV_ID = S.DRV_ID "
    "LEFT JOIN M_TBL_VEHICLEOWNER O ON O.VO_ID = S.VO_ID "
    "WHERE S.DOC_CODE = 'VHS001' ");

using FieldValues::text;
using FieldValues::whole;

std::optional<Sheet> readSheet(const QSqlDatabase &db, const QString &where, const QVariantList &values)
{
    QSqlQuery q = Db::exec(db, SheetSelect + where + " ORDER BY S.DOC_DATE DESC, S.DOC_NO DESC", values);
    if (!q.next())
        return std::nullopt;
    Sheet s;
    s.docNo = whole(q, "DOC_NO");
    s.docDate = q.value("DOC_DATE");
    s.mds = text(q, "MDS_NO");
    s.noofDays = whole(q, "NOOF_DAYS");
    s.endDate = q.value("END_DATE");
    s.reportTime = q.value("REPORT_TIME");
    s.place = text(q, "REPORT_PLACE");
    s.billCustId = whole(q, "BILL_CUST_ID");
    s.customerName = text(q, "CUSTOMER_NAME");
    s.desig = text(q, "CUST_DESIG");
    s.phone = text(q, "CUST_PHONENO");
    s.vehId = whole(q, "VEH_ID");
    s.voId = whole(q, "VO_ID");
    s.drvId = whole(q, "DRV_ID");
    if (!q.value("IN_DOCNO").isNull())
        s.inDocNo = whole(q, "IN_DOCNO");
    s.inDocDate = q.value("IN_DOCDATE");
    s.sheetReturn = text(q, "SHEET_RETURN");
    s.returnDate = q.value("RETURN_DATE");
    s.status = text(q, "DOC_STATUS");
    s.reason = text(q, "REASON_CNCL");
    s.createdOn = q.value("CREATED_ON");
    s.createdBy = text(q, "CREATED_BY");
    s.updateOn = q.value("UPDATE_ON");
    s.updateBy = text(q, "UPDATE_BY");
    s.cnclOn = q.value("CNCL_ON");
    s.cnclBy = text(q, "CNCL_BY");
    s.billPartyName = text(q, "BILL_PARTYNAME");
    s.custType = text(q, "CUST_TYPE");
    s.regdNo = text(q, "VEH_REGDNO");
    s.brand = text(q, "VEH_BRAND");
    s.drvName = text(q, "DRV_NAME");
    s.drvMobile = text(q, "DRV_MOBILENO");
    s.voName = text(q, "VO_NAME");
    return s;
}

/// The sheet's status read inside a write's transaction, the row locked where the engine locks rows.
std::optional<QString> lockedStatus(const QSqlDatabase &db, qint64 docNo)
{
    const QVariant v = Db::scalar(db,
                                  "SELECT DOC_STATUS FROM M_TBL_DUTYSHEET WHERE DOC_CODE = 'VHS001' AND "
                                  "DOC_NO = ?" +
                                      Dialect::forUpdate(db),
                                  {docNo});
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

std::optional<JournalDoc> readJournal(const QSqlDatabase &db, const QString &where,
                                      const QVariantList &values)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT DOC_CODE, DOC_NO, DOC_DATE, GRAND_TOTAL, TOTAL_AMOUNT, EXT_AMOUNT, "
                           "TDS_AMOUNT, DISC_AMOUNT, DB_AMT, DOC_STATUS, CREATED_ON, CREATED_BY "
                           "FROM M_TBL_TRANSACTION WHERE " +
                               where + " ORDER BY DOC_DATE DESC, DOC_NO DESC",
                           values);
    if (!q.next())
        return std::nullopt;
    JournalDoc d;
    d.docCode = text(q, "DOC_CODE");
    d.docNo = whole(q, "DOC_NO");
    d.docDate = q.value("DOC_DATE");
    d.grandTotal = Money::fromVariant(q.value("GRAND_TOTAL"));
    d.totalAmount = Money::fromVariant(q.value("TOTAL_AMOUNT"));
    d.extAmount = Money::fromVariant(q.value("EXT_AMOUNT"));
    d.tdsAmount = Money::fromVariant(q.value("TDS_AMOUNT"));
    d.discAmount = Money::fromVariant(q.value("DISC_AMOUNT"));
    d.dbAmount = Money::fromVariant(q.value("DB_AMT"));
    d.status = text(q, "DOC_STATUS");
    d.createdOn = q.value("CREATED_ON");
    d.createdBy = text(q, "CREATED_BY");
    return d;
}

Link readLink(const QSqlQuery &q)
{
    Link l;
    l.masterNo = whole(q, "M_DOCNO");
    l.linkedNo = whole(q, "MS_DOCNO");
    l.status = text(q, "DOC_STATUS");
    l.createdOn = q.value("CREATED_ON");
    l.createdBy = text(q, "CREATED_BY");
    l.cnclOn = q.value("CNCL_ON");
    l.cnclBy = text(q, "CNCL_BY");
    l.reason = text(q, "REASON_CNCL");
    return l;
}

} // namespace

std::optional<Sheet> findSheet(const QSqlDatabase &db, qint64 docNo)
{
    return readSheet(db, "AND S.DOC_NO = ?", {docNo});
}

std::optional<Sheet> findLiveSheet(const QSqlDatabase &db, qint64 docNo)
{
    return readSheet(db, "AND S.DOC_NO = ? AND S.DOC_STATUS <> 'CNCL'", {docNo});
}

std::optional<Sheet> findLiveSheetByMds(const QSqlDatabase &db, const QString &mds)
{
    const QString key = mdsForm(mds);
    if (key.isEmpty())
        return std::nullopt;
    return readSheet(db, "AND S.MDS_NO = ? AND S.DOC_STATUS <> 'CNCL'", {key});
}

std::optional<qint64> numberOf(const QString &text)
{
    return FieldValues::readId(text);
}

QString dateText(const QVariant &value)
{
    return FieldValues::dateCaption(value);
}

QString stampText(const QString &first, const QString &second)
{
    return first.trimmed() + " - " + second.trimmed();
}

// ---------------------------------------------------------------- modification

bool modifiable(const QString &status)
{
    const QString s = status.trimmed();
    return s == "DOFE" || s == "DNRI" || s == "CBPT";
}

QStringList statusChoices(const QString &status, bool mayConvert)
{
    const QString s = status.trimmed();
    if (!modifiable(s))
        return {};
    QStringList out{s};
    if (s == "DOFE" && mayConvert)
        out << "DNRI";
    return out;
}

void modifySheet(const QSqlDatabase &db, qint64 docNo, const QString &loadedStatus, const HeaderEdit &edit,
                 bool mayConvert, const QString &by, const QDate &today)
{
    const QString to = edit.status.trimmed();
    if (to.isEmpty())
        throw Refusal(QStringLiteral("PLEASE SELECT DOCUMENT STATUS PROPERLY ....."), "Cmb_Status");
    if (!statusChoices(loadedStatus, mayConvert).contains(to))
        throw Refusal(QStringLiteral("CANNOT PROCEED AS DUTYSHEET STATUS CANNOT BE CHANGED FROM ") +
                          loadedStatus.trimmed() + " TO " + to + " HERE ....",
                      "Cmb_Status");
    const auto text = [&db](const char *column, const QString &value, const char *label, const char *box) {
        return TextBounds::bounded(db, "M_TBL_DUTYSHEET", column, value, {label, box});
    };
    const QString place = text("REPORT_PLACE", edit.place, "REPORTING &PLACE", "txt_Place");
    const QString name = text("CUSTOMER_NAME", edit.customerName, "CUSTOMER NAME", "txt_CustomerName");
    const QString desig = text("CUST_DESIG", edit.desig, "CUSTOMER DESIG", "txt_CustomerDesig");
    const QString phone = text("CUST_PHONENO", edit.phone, "CUSTOMER MOBILE", "txt_CustomerMob");
    Transaction t(db);
    QSqlQuery q = Db::exec(
        db,
        "UPDATE M_TBL_DUTYSHEET SET DOC_DATE = ?, NOOF_DAYS = ?, END_DATE = ?, REPORT_TIME = ?, "
        "REPORT_PLACE = ?, BILL_CUST_ID = ?, CUSTOMER_NAME = ?, CUST_DESIG = ?, CUST_PHONENO = ?, VEH_ID = "
        "?, "
        "VO_ID = ?, DRV_ID = ?, DOC_STATUS = ?, UPDATE_ON = ?, UPDATE_BY = ? "
        "WHERE DOC_CODE = 'VHS001' AND DOC_NO = ? AND DOC_STATUS = ? AND DOC_STATUS IN ('DOFE', 'DNRI', "
        "'CBPT')",
        {edit.docDate, edit.noofDays, edit.endDate, FieldValues::dateTimeParam(edit.reportTime), place,
         edit.billCustId, name, desig, phone, edit.vehId, edit.voId, edit.drvId, to, today, by, docNo,
         loadedStatus.trimmed()});
    if (q.numRowsAffected() != 1)
        throw Refusal(ChangedMeanwhileText);
    t.commit();
}

// ---------------------------------------------------------------- cancellation

bool cancellable(const QString &status)
{
    const QString s = status.trimmed();
    return s == "DOFE" || s == "DNRI";
}

const QStringList &dependentKinds()
{
    // Advice notes crediting the owner for the sheet, the DNRI receipt, and payments to or money back from
    // the owner made from the sheet: each must be cancelled first, or it stays live for a hire that is gone.
    static const QStringList kinds = {"ANCP05", "ANCP06", "FRDB05", "FTCR04", "FRCR04"};
    return kinds;
}

std::optional<Dependent> liveDependent(const QSqlDatabase &db, qint64 docNo)
{
    for (const QString &code : dependentKinds()) {
        const QVariant no = Db::scalar(db,
                                       "SELECT MIN(DOC_NO) FROM M_TBL_TRANSACTION WHERE DOC_CODE = ? AND "
                                       "IN_DOCNO = ? AND DOC_STATUS <> 'CNCL'",
                                       {code, docNo});
        if (no.isValid() && !no.isNull())
            return Dependent{code, no.toLongLong()};
    }
    return std::nullopt;
}

QString dependentRefusalText(const Dependent &d)
{
    return "CANNOT PROCEED AS " + d.docCode + " NO : " + QString::number(d.docNo) +
           " IS LIVE AGAINST THIS DUTYSHEET, PLEASE CANCEL IT FIRST ....";
}

std::optional<QString> bookingStatus(const QSqlDatabase &db, qint64 docNo)
{
    const QVariant v = Db::scalar(db,
                                  "SELECT DOC_STATUS FROM M_TBL_PACKAGE_BOOKINGS WHERE DS_NO = ? ORDER BY "
                                  "DOC_NO",
                                  {docNo});
    if (!v.isValid())
        return std::nullopt;
    return v.toString().trimmed();
}

void cancelSheet(const QSqlDatabase &db, qint64 docNo, const QString &reason, const QString &by,
                 const QDateTime &now)
{
    Transaction t(db);
    const std::optional<QString> status = lockedStatus(db, docNo);
    if (!status)
        throw Refusal(QStringLiteral("PLEASE ENTER DOCUMENT NO PROPERLY ...."), "txt_DocNO");
    if (!cancellable(*status))
        throw Refusal("CANNOT PROCEED AS DUTYSHEET IS IN " + *status + " STATUS ....", "txt_DocNO");
    if (const auto d = liveDependent(db, docNo))
        throw Refusal(dependentRefusalText(*d), "txt_DocNO");
    const QString custType =
        Db::scalar(db,
                   "SELECT C.CUST_TYPE FROM M_TBL_DUTYSHEET S JOIN M_TBL_CUSTOMER C ON C.CUST_ID = "
                   "S.BILL_CUST_ID WHERE S.DOC_CODE = 'VHS001' AND S.DOC_NO = ?",
                   {docNo})
            .toString()
            .trimmed();
    if (custType == "CBPT") {
        if (bookingStatus(db, docNo) == QStringLiteral("APPRV"))
            throw Refusal(BookingApprovedText, "txt_DocNO");
        const QVariant booking = Db::scalar(db,
                                            "SELECT DOC_NO FROM M_TBL_PACKAGE_BOOKINGS WHERE DS_NO = ? AND "
                                            "DOC_STATUS NOT IN ('APPRV', 'CNCL') ORDER BY DOC_NO",
                                            {docNo});
        if (booking.isValid())
            Db::exec(db,
                     "UPDATE M_TBL_PACKAGE_BOOKINGS SET DS_NO = 0, DS_DATE = NULL, DOC_STATUS = 'PTWA' WHERE "
                     "DOC_CODE = ? AND DOC_NO = ?",
                     {DutySheet::BookingCode, booking});
    }
    QSqlQuery q = Db::exec(db,
                           "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'CNCL', CNCL_ON = ?, CNCL_BY = ?, "
                           "REASON_CNCL = ? WHERE DOC_CODE = 'VHS001' AND DOC_NO = ? AND DOC_STATUS IN "
                           "('DOFE', 'DNRI')",
                           {FieldValues::dateTimeParam(now), by,
                            TextBounds::bounded(db, "M_TBL_DUTYSHEET", "REASON_CNCL", reason.trimmed(),
                                                {"&REASONS", "txt_Reason"}),
                            docNo});
    if (q.numRowsAffected() != 1)
        throw Refusal(ChangedMeanwhileText, "txt_DocNO");
    t.commit();
}

// ---------------------------------------------------------------- conversion and MDS number

void convertToDnri(const QSqlDatabase &db, qint64 docNo, const QString &by, const QDate &today)
{
    Transaction t(db);
    QSqlQuery q = Db::exec(db,
                           "UPDATE M_TBL_DUTYSHEET SET DOC_STATUS = 'DNRI', UPDATE_ON = ?, UPDATE_BY = ? "
                           "WHERE DOC_CODE = 'VHS001' AND DOC_NO = ? AND DOC_STATUS = 'DOFE'",
                           {today, by, docNo});
    if (q.numRowsAffected() != 1)
        throw Refusal(NotDofeText, "txt_DocNO");
    t.commit();
}

QString mdsForm(const QString &text)
{
    return FieldValues::mdsForm(text).toUpper();
}

void updateMds(const QSqlDatabase &db, qint64 docNo, const QString &mds, const QString &by,
               const QDate &today)
{
    const QString value =
        TextBounds::bounded(db, "M_TBL_DUTYSHEET", "MDS_NO", mdsForm(mds), {"M&DS SL &NO", "txt_MDSNO"});
    if (value.isEmpty())
        throw Refusal(QStringLiteral("SORRY MDS NO CANNOT BE LEFT BLANK...."), "txt_MDSNO");
    Transaction t(db);
    QSqlQuery q = Db::exec(db,
                           "UPDATE M_TBL_DUTYSHEET SET MDS_NO = ?, UPDATE_ON = ?, UPDATE_BY = ? WHERE "
                           "DOC_CODE = 'VHS001' AND DOC_NO = ? AND DOC_STATUS <> 'CNCL'",
                           {value, today, by, docNo});
    if (q.numRowsAffected() != 1)
        throw Refusal(MdsCancelledText, "txt_DocNO");
    t.commit();
}

// ---------------------------------------------------------------- documents of a sheet

std::optional<JournalDoc> sheetInvoice(const QSqlDatabase &db, qint64 sheetNo)
{
    return readJournal(db, "DOC_CODE = 'VHS003' AND IN_DOCNO = ? AND DOC_STATUS = 'APPRV'", {sheetNo});
}

std::optional<JournalDoc> invoiceAdvice(const QSqlDatabase &db, qint64 invoiceNo)
{
    return readJournal(db,
                       "DOC_CODE = 'ANCP04' AND IN_DOCCODE = 'VHS003' AND IN_DOCNO = ? AND DOC_STATUS = "
                       "'APPRV'",
                       {invoiceNo});
}

std::optional<JournalDoc> sheetAdvice(const QSqlDatabase &db, const QString &code, qint64 sheetNo)
{
    return readJournal(db, "DOC_CODE = ? AND IN_DOCCODE = 'VHS001' AND IN_DOCNO = ? AND DOC_STATUS = 'APPRV'",
                       {code, sheetNo});
}

std::optional<JournalDoc> sheetReceipt(const QSqlDatabase &db, qint64 sheetNo)
{
    return readJournal(db,
                       "DOC_CODE = 'FRDB05' AND IN_DOCCODE = 'VHS001' AND IN_DOCNO = ? AND DOC_STATUS = "
                       "'APPRV'",
                       {sheetNo});
}

// ---------------------------------------------------------------- monthly links

bool isMonthlyMaster(const QString &mds)
{
    return mds.trimmed().startsWith(MasterPrefix);
}

bool isMonthlyReplacement(const QString &mds)
{
    return mds.trimmed().startsWith(ReplacementPrefix);
}

std::optional<Refusal> checkLinkPair(const std::optional<Sheet> &master, const std::optional<Sheet> &linked)
{
    if (!master || !isMonthlyMaster(master->mds))
        return Refusal(NotMasterText, "txt_M_DocNO");
    if (!linked || !isMonthlyReplacement(linked->mds))
        return Refusal(NotReplacementText, "txt_L_DocNO");
    if (master->billCustId != linked->billCustId)
        return Refusal(OtherPartyText, "txt_L_DocNO");
    if (master->status == "CNCL")
        return Refusal(SheetCancelledText, "txt_M_DocNO");
    if (linked->status == "CNCL")
        return Refusal(SheetCancelledText, "txt_L_DocNO");
    return std::nullopt;
}

LinkOutcome linkSheets(const QSqlDatabase &db, qint64 masterNo, qint64 linkedNo, const QString &by,
                       const QDateTime &now)
{
    Transaction t(db);
    if (auto r = checkLinkPair(findSheet(db, masterNo), findSheet(db, linkedNo)))
        throw *r;
    if (const auto existing = findLink(db, masterNo, linkedNo))
        return existing->status == "CNCL" ? LinkOutcome::ExistsCancelled : LinkOutcome::ExistsLive;
    Db::exec(
        db,
        "INSERT INTO M_TBL_DUTYSHEET_LINK (M_DOCNO, MS_DOCNO, DOC_STATUS, CREATED_ON, CREATED_BY) VALUES "
        "(?, ?, 'APPRV', ?, ?)",
        {masterNo, linkedNo, FieldValues::dateTimeParam(now), by});
    t.commit();
    return LinkOutcome::Created;
}

std::optional<Link> findLink(const QSqlDatabase &db, qint64 masterNo, qint64 linkedNo)
{
    QSqlQuery q = Db::exec(db,
                           "SELECT M_DOCNO, MS_DOCNO, DOC_STATUS, CREATED_ON, CREATED_BY, CNCL_ON, CNCL_BY, "
                           "REASON_CNCL FROM M_TBL_DUTYSHEET_LINK WHERE M_DOCNO = ? AND MS_DOCNO = ?",
                           {masterNo, linkedNo});
    if (!q.next())
        return std::nullopt;
    return readLink(q);
}

QList<LinkedSheet> linkedSheets(const QSqlDatabase &db, qint64 masterNo)
{
    QList<Link> links;
    QSqlQuery q = Db::exec(db,
                           "SELECT M_DOCNO, MS_DOCNO, DOC_STATUS, CREATED_ON, CREATED_BY, CNCL_ON, CNCL_BY, "
                           "REASON_CNCL FROM M_TBL_DUTYSHEET_LINK WHERE M_DOCNO = ? AND DOC_STATUS = 'APPRV' "
                           "ORDER BY MS_DOCNO DESC",
                           {masterNo});
    while (q.next())
        links << readLink(q);
    QList<LinkedSheet> out;
    for (const Link &l : links)
        if (auto s = findSheet(db, l.linkedNo))
            out << LinkedSheet{*s, l};
    return out;
}

void cancelLink(const QSqlDatabase &db, qint64 masterNo, qint64 linkedNo, const QString &reason,
                const QString &by)
{
    Transaction t(db);
    QSqlQuery q =
        Db::exec(db,
                 "UPDATE M_TBL_DUTYSHEET_LINK SET DOC_STATUS = 'CNCL', CNCL_ON = " + Dialect::now(db) +
                     ", CNCL_BY = ?, REASON_CNCL = ? WHERE M_DOCNO = ? AND MS_DOCNO = ? AND "
                     "DOC_STATUS = 'APPRV'",
                 {by,
                  TextBounds::bounded(db, "M_TBL_DUTYSHEET_LINK", "REASON_CNCL", reason.trimmed(),
                                      {"&REASON", "txt_Reason"}),
                  masterNo, linkedNo});
    if (q.numRowsAffected() != 1)
        throw Refusal(LinkNotLiveText, "txt_M_DocNO");
    t.commit();
}

} // namespace SheetMaint
