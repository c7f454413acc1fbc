#pragma once

#include "dutysheets/dutysheet_data.h"
#include "shell/gridmodel.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLabel;
class QWidget;

/// The duty sheet that the tour-line, deposition and miscellaneous-information windows serve, as the
/// duty-sheet window hands it over when it opens them (each of those windows tells its opener through its
/// saved() signal).
struct DutySheetContext
{
    qint64 docNo = 0;
    QDate docDate;
    qint64 billCustId = 0;
    qint64 vehId = 0;
    QString customerName, billCustName, chartFormat, mds, vehRegdNo, vehBrand, drvName;
    qint64 voId = 0;
    qint64 drvId = 0;
    QString ownerName;
};

/// A label that shows a value: sunken, on the back colour &HFFFFC0.
QLabel *sheetValueLabel(const char *name, QWidget *parent, int widthTwips = 1300);

/// The 46 columns of a tour-line grid. The duty-sheet window and the tour-line window head the maintenance
/// and lube columns (38 to 41) each in their own words, and show columns 37 to 41 each as their own kind;
/// both given here in order.
QList<GridColumn> tourLineColumns(const QStringList &maintenanceAndLubeHeads,
                                  const QList<GridColumn::Format> &kinds37To41);
/// The column of a tour-line grid holding the line's total.
inline constexpr int TourLineTotalColumn = 43;
/// One row of a tour-line grid: the row number, the line's values, and the window's own values for columns 37
/// to 41.
QVariantList tourLineRow(int slno, const TourLines::TourLine &line, const QVariantList &columns37To41);

/// Registers frm_DutySheet_Details, frm_DutySheet_Dep, frm_DutySheet_MiscInfo and the payment and return
/// windows of the sheet (frm_Dutysheet_FTCR04, frm_Dutysheet_FRDB04).
void registerTourLineWindows();
