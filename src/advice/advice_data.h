#pragma once

#include "advice/ownerpricing_data.h"
#include "core/bynameonly.h"
#include "core/db.h"
#include "core/journal.h"
#include "core/money.h"
#include "core/refusal.h"
#include "reports/report_data.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class QSqlQuery;

/// The advice note to a vehicle owner (ANCP04): the owner is credited for the tours of an invoiced duty
/// sheet. Invoice lookup, the owner's tour rows, totals and balances, the save, the balance snapshot and the
/// voucher's data; and the shape every advice note shares (ANCP05 and ANCP06 build on it). No widgets: the
/// window gathers its controls and shows what returns.
namespace Advice {

inline const QString DocCode = QStringLiteral("ANCP04");
inline const QString InvoiceCode = QStringLiteral("VHS003");
inline const QString SheetCode = QStringLiteral("VHS001");
inline const QString Live = QStringLiteral("APPRV");
inline const QString Cancelled = QStringLiteral("CNCL");

inline const QString NoInvoice = QStringLiteral("PLEASE ENTER INVOICE NO PROPERLY ....");
inline const QString GrandTotalZero = QStringLiteral("SORRY CANNOT PROCEED AS GRAND TOTAL IS ZERO ....");
inline const QString GrandTotalNegative =
    QStringLiteral("SORRY CANNOT PROCEED AS GRAND TOTAL IS LESS THAN ZERO ....");
inline const QString AlreadyCredited =
    QStringLiteral("SORRY CANNOT PROCEED AS ADVICE NOTE IS ALREADY GENERATED FOR THIS INVOICE ....");
inline const QString InvoiceNotLive =
    QStringLiteral("SORRY CANNOT PROCEED AS INVOICE IS NOT IN APPRV STATUS ....");
inline const QString AmountsNotNumbers =
    QStringLiteral("PLEASE ENTER DEDUCTION AND EXTRA CHARGE PROPERLY ....");
inline const QString NumberTaken =
    QStringLiteral("SORRY CANNOT PROCEED AS ADVICE NOTE NO IS ALREADY USED ....");
inline const QString Saved =
    QStringLiteral("GENERATION OF ADVICE NOTE CREDIT POSTING SUCCESSFULLY DONE ....");
inline const QString PrintPrefix = QStringLiteral("ANCP Print : ");
/// "INVOICE NO : 12 NOT FOUND ....".
QString invoiceNotFound(const QString &number);

// ---------------------------------------------------------------- what every advice note shares

/// The duty sheet an advice note credits the owner for, with its bill-to customer, the traveller, the owner,
/// the vehicle with its brand and fuel, and the driver. Texts trimmed.
struct SheetParties
{
    qint64 sheetNo = 0;
    QDate sheetDate;
    QString mdsNo;
    qint64 custId = 0;
    QString billParty;    // the customer register's name
    QString customerName; // the traveller, as the document carries it
    qint64 voId = 0;
    QString voName;
    qint64 brandId = 0;
    QString brand;
    qint64 vehId = 0;
    QString regdNo;
    qint64 drvId = 0;
    QString drvName;
    qint64 fulId = 0;
    QString fulType;
};
/// Reads the MDS number, the traveller and the owner's, vehicle's, brand's, driver's and fuel's ids and
/// names from their usual columns (MDS_NO, CUSTOMER_NAME, VO_ID, VO_NAME, VEH_BRANDID, VEH_BRAND, VEH_ID,
/// VEH_REGDNO, DRV_ID, DRV_NAME, FUL_ID, FUL_TYPE).
void readParties(const QSqlQuery &q, SheetParties &p);

/// A posted advice note (its journal row) as its window shows it.
struct SavedNote
{
    qint64 docNo = 0;
    QDate docDate;
    QString status;
    QString createdOnBy; // "dd/MM/yyyy - NAME"
    QString cancelledOnBy;
    Money total, extCharge, discPercent, discOnAmount, discAmount, total2, grandTotal;
    QString words;
};
/// Reads those columns of the note's journal row.
void readSavedNote(const QSqlQuery &q, SavedNote &s);

/// What every advice note works out from its total and the three amount boxes.
struct AmountFigures
{
    Money discPercent; // the percent as a two-decimal figure
    Money discOnAmount, discAmount, extCharge, total2, grandTotal;
    QString words; // " Rupees ... Only /-"
};
/// None when a box does not read as a number.
std::optional<AmountFigures> amountFigures(Money total, const QString &discPercent,
                                           const QString &discOnAmount, const QString &extCharge);
/// Why a note of those figures cannot be posted: boxes that are no numbers, a grand total of 0 (the kind's
/// `zeroText`) or less than 0.
std::optional<Refusal> figuresRefusal(const std::optional<AmountFigures> &f, const QString &zeroText);

/// The journal row that credits the owner with the note's grand total.
struct Credit
{
    QString docCode;
    qint64 adviceNo = 0;
    QDate docDate;
    QString inDocCode; // the document the note stands on
    qint64 inDocNo = 0;
    QDate inDocDate;
    QString narration, deductionText;
    Money total;
};
Journal::JournalRow creditRow(const Credit &c, const SheetParties &p, const AmountFigures &f,
                              const QString &by, const QDate &today);

/// The parts of the voucher's data command every advice note shares: the parent row's columns from the party
/// to the owner; its message column, which ends with the note's journal row `a`; the joins of that row's
/// vehicle (e), brand (d), driver (f) and owner (g); a line's description and charges up to the parking fee.
QString voucherPartyColumns();
QString voucherMessage();
QString voucherJoins();
QString voucherLineColumns(const QSqlDatabase &db);
/// The charge columns of a totals grid from "TOUR AMOUNT /-" to "P. FEE /-".
QList<QPair<QString, int>> chargeTotalsColumns();

// ---------------------------------------------------------------- invoice lookup

/// The invoice (its VHS003 journal row) with the duty sheet it billed, the bill-to customer, the vehicle with
/// its brand, fuel and owner, and the sheet's driver (drvName empty when the driver row is gone).
struct InvoiceDetails : SheetParties
{
    qint64 invoiceNo = 0;
    QDate invoiceDate;
    Money invoiceAmount;
    QString invoiceStatus;
};

/// The invoice of that document number; none when there is no such invoice or it has no duty sheet, customer,
/// vehicle, brand, owner or fuel. A driver who has since moved to another owner (or whose row is gone) does
/// not hide the invoice. Throws DbError.
std::optional<InvoiceDetails> findInvoice(const QSqlDatabase &db, qint64 invoiceNo);

/// The invoice's live advice note (its journal row), as the window shows it.
using SavedAdvice = SavedNote;
/// The advice note of the invoice that is not cancelled (the latest, should there be two). Throws DbError.
std::optional<SavedAdvice> findLiveAdvice(const QSqlDatabase &db, qint64 invoiceNo);

// ---------------------------------------------------------------- the owner's tour rows

/// One row of the advice window's tour grid (`Advice_TourRow`).
struct TourRow
{
    qint64 tourId = 0;
    QDate tourDate;
    QString tourType; // the tour type's short code
    QString description;
    std::optional<Money> chart1Rate; // the customer's chart-1 rate; none when the customer has no row
    std::optional<Money>
        billedAmount;                // what the customer was billed for the tour; none when its line is gone
    std::optional<Money> difference; // chart-1 rate less the billed amount
    QString diffFlag;                // "Y" when they differ, "N" when equal, empty without a chart-1 rate
    Money voTourAmount;
    QString wrkHrs, hrsWrkd, otHrs; // as stored ("8", "2.5")
    Money otRate, otAmount;
    QString fuelType;
    QString mileage;  // km a litre from the owner's chart
    QString distance; // km toured
    QString distFixed, distUpto, consDist;
    Money kmRate, kmAmount1;
    QString wpfd;
    Money tenderFuelPrice, currFuelPrice, fuelPriceDiff, kmAmount2, totalKmAmount;
    Money pickup, drop, nightHold, parkFee, drvAllowance, maintenance;
    Money total;
    QString createdOnBy, updateOnBy; // saved rows only
    qint64 chartId = 0;              // the owner's chart-2 row; 0 when there is none
    qint64 tourTypeId = 0;
    qint64 custId = 0;

    /// The charges the row total is the sum of.
    OwnerPricing::Charges charges() const;
};

/// The tour grid's columns in order, as tourGridColumns() heads them; Count closes the list, so a column put
/// in moves every later one with it.
namespace TourColumn {
enum Column : int
{
    Blank,
    SlNo,
    TourId,
    TourDate,
    TourType,
    Description,
    Chart1Rate,
    BilledAmount,
    Difference,
    DiffFlag,
    VoTourAmount,
    WrkHrs,
    HrsWrkd,
    OtHrs,
    OtRate,
    OtAmount,
    FuelType,
    Mileage,
    Distance,
    DistFixed,
    DistUpto,
    ConsDist,
    KmRate,
    KmAmount1,
    Wpfd,
    TenderFuelPrice,
    CurrFuelPrice,
    FuelPriceDiff,
    KmAmount2,
    TotalKmAmount,
    Pickup,
    Drop,
    NightHold,
    ParkFee,
    DrvAllowance,
    Maintenance,
    Total,
    CreatedOnBy,
    UpdateOnBy,
    ChartId,
    TourTypeId,
    CustId,
    Count
};
} // namespace TourColumn
constexpr int TourColumns = TourColumn::Count;
/// The values of a row, one a column (Blank empty, SlNo the serial number): whole numbers as qint64, amounts
/// as Money, the tour date as QDate, the rest as text; an invalid QVariant for an empty cell.
QVariantList tourRowValues(const TourRow &row, int serial);
/// The same as the grid shows them.
QStringList tourRowCells(const TourRow &row, int serial);
/// The row of initial texts of an empty tour grid.
QStringList emptyTourRowCells();
/// Column headers and widths in twips, column 0 included.
QList<QPair<QString, int>> tourGridColumns();

/// A tour grid's header written beside the name of the column it heads.
struct TourHeader
{
    [[no_unique_address]] ByNameOnly byNameOnly;
    int column = -1;
    const char *caption = "";
    int widthTwips = 0;
};
/// The headers and widths in twips in their columns' order, column 0 included. Every one of the grid's count
/// columns is headed exactly once: a header put in or taken out without its column would show every later
/// value under the wrong header, so such a grid stops the program where it is first laid out.
QList<QPair<QString, int>> tourHeaders(const QList<TourHeader> &headers, int count);

/// The runs of headers every advice note's tour-row grid shares, over the named columns of the grid's own
/// Column: the fixed column with the serial, id, date, type and description; the hours, km, fuel and extras
/// from "WRK HRS" to "PARKING FEE /-"; the row total with the two stamps.
template <typename Column> QList<TourHeader> tourGridLead()
{
    return {{.column = Column::Blank, .caption = "", .widthTwips = 120},
            {.column = Column::SlNo, .caption = "SLNO", .widthTwips = 700},
            {.column = Column::TourId, .caption = "TOUR ID", .widthTwips = 1200},
            {.column = Column::TourDate, .caption = "TOUR DT", .widthTwips = 1200},
            {.column = Column::TourType, .caption = "TOUR TYPE", .widthTwips = 900},
            {.column = Column::Description, .caption = "DESCRIPTION", .widthTwips = 2000}};
}
template <typename Column> QList<TourHeader> tourGridCharges()
{
    return {{.column = Column::WrkHrs, .caption = "WRK HRS", .widthTwips = 900},
            {.column = Column::HrsWrkd, .caption = "HRS WRKD", .widthTwips = 900},
            {.column = Column::OtHrs, .caption = "O.T", .widthTwips = 700},
            {.column = Column::OtRate, .caption = "O.T RATE /-", .widthTwips = 1200},
            {.column = Column::OtAmount, .caption = "O.T AMOUNT /-", .widthTwips = 1200},
            {.column = Column::FuelType, .caption = "FUEL TYPE", .widthTwips = 1200},
            {.column = Column::Mileage, .caption = "MILE", .widthTwips = 800},
            {.column = Column::Distance, .caption = "DIST ( KM )", .widthTwips = 1000},
            {.column = Column::DistFixed, .caption = "D.F", .widthTwips = 700},
            {.column = Column::DistUpto, .caption = "UPTO", .widthTwips = 700},
            {.column = Column::ConsDist, .caption = "CON DIST", .widthTwips = 800},
            {.column = Column::KmRate, .caption = "KM RATE /-", .widthTwips = 1200},
            {.column = Column::KmAmount1, .caption = "KM AMT-1 /-", .widthTwips = 1200},
            {.column = Column::Wpfd, .caption = "WPFD", .widthTwips = 700},
            {.column = Column::TenderFuelPrice, .caption = "T. F.P", .widthTwips = 1000},
            {.column = Column::CurrFuelPrice, .caption = "C.F.P", .widthTwips = 1000},
            {.column = Column::FuelPriceDiff, .caption = "D.F.P", .widthTwips = 1000},
            {.column = Column::KmAmount2, .caption = "KM AMT-2 /-", .widthTwips = 1200},
            {.column = Column::TotalKmAmount, .caption = "TOTL KM AMT /-", .widthTwips = 1500},
            {.column = Column::Pickup, .caption = "PICKUP /-", .widthTwips = 1200},
            {.column = Column::Drop, .caption = "DROPING /-", .widthTwips = 1200},
            {.column = Column::NightHold, .caption = "NIGHT HOLD /-", .widthTwips = 1200},
            {.column = Column::ParkFee, .caption = "PARKING FEE /-", .widthTwips = 1200}};
}
template <typename Column> QList<TourHeader> tourGridStamps()
{
    return {{.column = Column::Total, .caption = "TOTAL AMOUNT /-", .widthTwips = 2000},
            {.column = Column::CreatedOnBy, .caption = "CREATED ON", .widthTwips = 3000},
            {.column = Column::UpdateOnBy, .caption = "UPDATE ON", .widthTwips = 3000}};
}
/// Why the owner cannot be credited for this row yet (no chart-2 row, or its mileage is 0); empty when
/// priced.
QString unpricedReason(const TourRow &row);

/// The owner's rows for a new advice note: one per tour line of the duty sheet the invoice billed, latest
/// tour first, priced for the vehicle's owner from rate chart 2 beside the customer's chart-1 rate. A line
/// whose owner has no chart-2 row (or a mileage of 0) is kept with the chart's amounts at 0: see
/// unpricedReason(). Throws DbError.
QList<TourRow> newTourRows(const QSqlDatabase &db, qint64 invoiceNo);
/// The stored lines of an advice note, latest tour first, as they were saved. Throws DbError.
QList<TourRow> savedTourRows(const QSqlDatabase &db, qint64 adviceNo);

/// The row editor's boxes as typed (trimmed by the readers).
struct RowEdit
{
    QString tourAmount, fuelPrice, mileage, distance, otHours, otRate;
    QString nightHold, pickup, drop, parkFee, drvAllowance, maintenance;
};
/// Fuel price ÷ mileage × distance of the editor's boxes; none when one is no number or the mileage is 0.
std::optional<Money> editKmAmount(const RowEdit &e);
/// Overtime hours × rate; none when either is no number.
std::optional<Money> editOtAmount(const RowEdit &e);
/// The row total of the editor by the one rule, with the km and overtime amounts as the editor shows them;
/// none when a box is no number.
std::optional<Money> editTotal(const RowEdit &e, Money km, Money overtime);
/// Writes the editor's figures into the row: tour amount, overtime hours, rate and amount, mileage, distance,
/// km amount, the six charges and the total. Every box is read first: one that is no number is named in the
/// returned refusal and the row is left as it was.
std::optional<QString> applyEdit(TourRow &row, const RowEdit &e, Money km, Money overtime);

// ---------------------------------------------------------------- totals and balances

/// The column totals of the tour rows (`Advice_Totals`, the totals grid).
struct ColumnTotals
{
    int tdCount = 0; // rows whose chart-1 rate differs from the billed amount
    Money tour, km, overtime, nightHold, pickup, drop, parkFee, drvAllowance, maintenance, total;
    /// What the row totals carry beyond the owner's tour amounts.
    Money driverPart() const { return total - tour; }
};
ColumnTotals sumTourRows(const QList<TourRow> &rows);
/// The 12 values of the totals grid's one row (the count a whole number, the rest Money), and their texts.
QVariantList totalsValues(const ColumnTotals &t);
QStringList totalsCells(const ColumnTotals &t);
QList<QPair<QString, int>> totalsGridColumns();

/// Paid to the owner against the duty sheet (FTCR04 rows not cancelled), as the window shows it.
Money DS_AmtPaid(const QSqlDatabase &db, qint64 sheetNo);
/// Returned by the owner against the duty sheet (FRDB04 rows not cancelled), as the window shows it.
Money DS_AmtReturn(const QSqlDatabase &db, qint64 sheetNo);

/// percent × amount × 0.01 to paise (halves away from zero); none when either text is no number.
std::optional<Money> deduction(const QString &percent, const QString &onAmount);
/// The grand total: whole rupees, halves to even.
Money grandTotalOf(Money total2);
/// " Rupees <words> Only /-"; empty for a negative grand total.
QString wordsOf(Money grandTotal);
/// Driver payable: the driver part and the net paid each made whole (halves to even), then subtracted.
Money driverPayable(Money driverPart, Money netPaid);

/// Every figure of the note, from its rows and the three amount boxes.
struct Figures : AmountFigures
{
    ColumnTotals totals;
};
/// None when a box does not read as a number.
std::optional<Figures> figuresOf(const QList<TourRow> &rows, const QString &discPercent,
                                 const QString &discOnAmount, const QString &extCharge);

// ---------------------------------------------------------------- saving

/// What the save takes from the window: the invoice as the last lookup found it, the date, the three boxes
/// and the rows.
struct AdviceInput
{
    InvoiceDetails invoice;
    QDate docDate;
    QString discPercent, discOnAmount, extCharge;
    QList<TourRow> rows;
};

/// Why the note cannot be saved as it stands (checked before the question, and again by saveAdvice): rows the
/// owner has no rate for (listed), amounts that are no numbers, a grand total of 0 or less. Empty when it
/// can. No invoice names txt_InvNO.
std::optional<Refusal> saveRefusal(const AdviceInput &in);
/// The question before saving.
QString confirmText(const AdviceInput &in, const Figures &f);
/// The report after saving (the saved note's figures, no number).
QString successText(const InvoiceDetails &invoice, const SavedAdvice &saved);

/// The journal row's narration and deduction text.
QString narration(const AdviceInput &in, const Figures &f, qint64 adviceNo);
QString deductionText(const AdviceInput &in);

/// Draws the next advice number (counter ANCP04). Outside any transaction.
qint64 drawAdviceNumber(const QSqlDatabase &db);
/// Writes the note's lines and its credit row in one transaction, re-checking there that the invoice is live,
/// has no live advice note (also one saved meanwhile by another workstation) and that the number is unused,
/// and the checks of saveRefusal. Throws Refusal with the message, DbError on failure; nothing stays
/// half-written.
void saveAdvice(const QSqlDatabase &db, const AdviceInput &in, qint64 adviceNo, const QString &by,
                const QDate &today);

// ---------------------------------------------------------------- print

/// The settlement of an advice note at the moment of printing, as written into its journal row.
struct BalanceSnapshot
{
    Money paid;       // TOTL_AMTPAID: FTCR04 rows of the duty sheet, APPRV
    Money returned;   // TOTL_AMTRET: FRCR04 rows of the duty sheet, APPRV
    Money grandTotal; // the note's grand total
    Money ownerShare; // OWNER_BALANCE: the lines' tour amounts
    Money balance;    // TOTL_BALAMT: grand total less (paid less returned)
    qint64 driverBalance =
        0; // DRV_BALANCE: whole(grand total − owner share) − (whole(paid) − whole(returned))
};
/// `Gen_ANCP_Balance`: works the snapshot out for the live advice note of that number and writes it into its
/// journal row, in one transaction. Throws Refusal when the note is not live (unsaved, cancelled),
/// DbError on failure or when a whole-rupee figure leaves the 32-bit range.
BalanceSnapshot Gen_ANCP_Balance(const QSqlDatabase &db, qint64 adviceNo);
/// The figures of the snapshot of those of the numbered notes that are live, for AdviceSnapshot::read.
SqlStatement snapshotFigures(const QSqlDatabase &db, const QList<qint64> &adviceNos);

/// The voucher's data command: one parent row per advice note (its header, figures and snapshot), the lines
/// below it. `:Param1` is the advice number.
ReportCommand ENV_ANCP04(const QSqlDatabase &db);

} // namespace Advice
