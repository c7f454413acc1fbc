#pragma once

#include "dutysheets/tourlines_windows.h"
#include "sheetbills/tourlines_data.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The tour lines of one duty sheet, entered one at a time and priced from the bill-to customer's rate
/// chart 1.
class frm_DutySheet_Details : public QDialog
{
    Q_OBJECT
public:
    explicit frm_DutySheet_Details(const DutySheetContext &sheet, QWidget *parent = nullptr);

    void Load_Init(bool newLine);
    void Save_Record();
    void Delete_Record();
    /// Calls back the line whose id stands in lbl_SerialID.
    void Show_Record();
    void Load_Grid1();
    /// What a double-click (or Enter) on a row of Grid1 does.
    void pickGridRow(int row);

    /// Toolbar button 1..4.
    QAction *button(int index) const;

signals:
    /// A line was stored or deleted.
    void saved();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void wireFields();
    void Load_EmptyGrid1();
    void Show_VehBrandFuel_ID();
    void Load_TourType();
    void Show_TourCode();
    void Show_TourCharges_1();
    void Check_ParkFee();
    void ButtonClick(int index);
    /// Works out every figure again from the inputs (the user changed one).
    void reprice();
    void showRates(const TourLines::ChartRates &rates);
    void showCharges(const TourLines::TourCharges &charges);
    TourLines::TourInputs inputs() const;
    TourLines::TourLineEntry entry() const;
    TourLines::LineTexts lineTexts() const;
    bool chart1() const;

    TourLines::VehicleFuel m_vehicle;
    TourLines::ChartRates m_rates;
    bool m_ratesFromLine = false; // the rates are a recalled line's own copy
    bool m_loading = false;

    QToolBar *Toolbar1 = nullptr;
    QList<QAction *> m_buttons;
    QLabel *lbl_DocNO, *lbl_CustomerName, *lbl_ChartType, *lbl_ChartTypeID;
    QLabel *lbl_DocDate, *lbl_Billing_Customer, *lbl_VehBrand, *lbl_VehBrandID;
    QLabel *lbl_SerialID, *lbl_Billing_CustomerID, *lbl_VehID, *lbl_FulType, *lbl_FulTypeID;
    QDateEdit *txt_TourDate;
    QLabel *lbl_FuelPrice_Old;
    QLineEdit *txt_FuelPrice_Curr;
    QLineEdit *txt_TourDesc;
    QLabel *lbl_Mileage;
    QComboBox *Cmb_TourType;
    QLabel *lbl_CondDist;
    QLineEdit *txt_TourRate;
    QLabel *lbl_TourShortCD, *lbl_TourID, *lbl_KMRate;
    QLineEdit *txt_FECRate;
    QCheckBox *Chk_P_Rate, *Chk_D_Rate, *Chk_NH_Rate, *Chk_ParkFee;
    QLineEdit *txt_P_Rate, *txt_D_Rate, *txt_NH_Rate, *txt_ParkFee;
    QLineEdit *txt_HrsWrkd;
    QLabel *lbl_KM_CON_DIST, *lbl_WrkHrs, *lbl_FEC, *lbl_OTHrs, *lbl_Ex_Rate, *lbl_Ex_Dist;
    QLabel *lbl_OTRate, *lbl_KM_EX_DIST, *lbl_OTAmount, *lbl_KMAmount;
    QLineEdit *txt_DrvAllowance, *txt_MChrg, *txt_DistToured;
    QLabel *lbl_WPFD, *lbl_FD, *lbl_DF, *lbl_Dist, *lbl_KMAmount2, *lbl_DFR, *lbl_RateDistFixed,
        *lbl_KMAmount_Total;
    QLabel *lbl_LubeKM, *lbl_LubeLt, *lbl_LubeRate, *lbl_TotlLube, *lbl_LubeAmount;
    GridView *Grid1;
};
