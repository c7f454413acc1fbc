#pragma once

#include "advice/ancp05_data.h"

#include <QDialog>

class GridView;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolBar;

/// The tour-row editor of an advice note of one duty sheet (ANCP05, ANCP06): the sheet's tour rows, one per
/// tour, priced from the owner's rate chart 2. Rows are saved, recalled from the grid and deleted here; after
/// each change the advice window reloads its rows and totals (rowsChanged).
class TourRowEditor : public QDialog
{
    Q_OBJECT
public:
    TourRowEditor(const Ancp05::Kind &kind, const QString &name, const QString &caption,
                  const Ancp05::SheetDetails &sheet, const QDate &adviceDate, QWidget *parent = nullptr);

    void Load_Init(bool newRow);
    void Check_ParkFee();
    void Show_VehBrandFuel_ID();
    void Load_TourType();
    /// The tour type chosen in Cmb_TourType, and its chart-2 rates.
    void Show_TourCode();
    void Show_TourCharges_1();
    /// Overtime, distance, fuel-difference and lube figures from the boxes as they stand.
    void Calc_RunnChrg();
    void Load_Grid1();
    /// Recalls the row whose id lbl_SerialID shows.
    void Show_Record();
    void Save_Record();
    void Delete_Record();

    QAction *button(int index) const;
    /// The rows the grid lists, first row first.
    const QList<TourLines::TourLine> &listedRows() const { return m_rows; }

signals:
    void rowsChanged();

private:
    void buildUi();
    void ButtonClick(int index);
    void pickRow(int row);
    Ancp05::TourInput gather() const;
    void showChart();
    void boxLeft(QLineEdit *box, bool twoDecimals, const QString &empty);

    const Ancp05::Kind &m_kind;
    Ancp05::SheetDetails m_sheet;
    Ancp05::VehicleFuel m_vehicle;
    // The chart-2 figures the row is priced with: the lookup's, or the stored row's after a recall.
    Ancp05::TourInput m_chart;
    QList<TourLines::TourLine> m_rows;
    QList<QAction *> m_buttons;
    bool m_filling = false;

    QToolBar *Toolbar1 = nullptr;
    QDateEdit *txt_TourDate = nullptr;
    QComboBox *Cmb_TourType = nullptr;
    QLineEdit *txt_TourDesc, *txt_HrsWrkd, *txt_OTRate, *txt_DistToured, *txt_FuelPrice_Curr, *txt_TourRate,
        *txt_P_Rate, *txt_D_Rate, *txt_NH_Rate, *txt_ParkFee;
    QCheckBox *Chk_P_Rate, *Chk_D_Rate, *Chk_NH_Rate, *Chk_ParkFee;
    QLabel *lbl_DocNO, *lbl_DocDate, *lbl_SerialID, *lbl_CustomerName, *lbl_Billing_Customer,
        *lbl_Billing_CustomerID, *lbl_VehID, *lbl_VOName, *lbl_VOCode, *lbl_ChartType, *lbl_ChartTypeID,
        *lbl_VehBrand, *lbl_VehBrandID, *lbl_FulType, *lbl_FulTypeID, *lbl_TourShortCD, *lbl_TourID,
        *lbl_FuelPrice_Old, *lbl_Mileage, *lbl_WPFD, *lbl_FD, *lbl_DF, *lbl_Dist, *lbl_KMRate, *lbl_WrkHrs,
        *lbl_OTHrs, *lbl_OTAmount, *lbl_CondDist, *lbl_KMAmount, *lbl_KMAmount2, *lbl_KMAmount_Total,
        *lbl_LubeKM, *lbl_LubeLt, *lbl_LubeRate, *lbl_TotlLube, *lbl_LubeAmount;
    GridView *Grid1 = nullptr;
};
