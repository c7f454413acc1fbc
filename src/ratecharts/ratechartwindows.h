#pragma once

#include "core/loginstate.h"
#include "ratecharts/ratecharts_data.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class GridView;
class QToolBar;
class RateChartDetailsWindow;

/// What the windows of the two charts differ in: names, captions, the picker and the party window's legend.
struct ChartWindowTexts
{
    int number = 1;
    QString partyWindow;    // frm_RateChart_1_Customer
    QString detailsWindow;  // frm_RateChart_1_Details
    QString partyCaption;   // "HIRING RATE CHART - 1 FOR CUSTOMER"
    QString detailsCaption; // "RATE CHART - 1 DETAILS"
    QString codeCaption;    // party window: "CUSTOMER &CODE"
    QString nameCaption;
    QString addressCaption;
    QString phoneCaption;
    QString emailCaption;
    QString legend;
    QString picker;                             // frm_SearchCustomer
    qint16 LoginState::*pickerCaller = nullptr; // SrcCust_Caller
    qint16 pickerCode = 0;
    QString detailsCodeCaption; // entry window: "CUSTOMER CODE"
    QString detailsNameCaption;
    QString distFixedCaption; // Chk_DF
};

const ChartWindowTexts &chartWindowTexts(int number);

/// The rate rows of one party as the four rate chart grids show them: the chart's columns, the party window
/// of chart 2 without "MILEAGE".
namespace RateChartGrid {

/// The grid as the rate charts show it: their font, row height and read-only look.
void style(GridView *grid);
/// Headers and widths, and line 1 holding the default texts (`Load_EmptyGrid1`).
void setupEmpty(GridView *grid, int chart, bool entryWindow);
/// The party's rows, numbered from 1, then one empty line (`Load_Grid1`); the default texts stay while there
/// are none. Returns the number of rows, or -1 when the read failed (the failure was shown).
int load(GridView *grid, int chart, bool entryWindow, qint64 partyId);
/// The grid's column of "CODE" (the chart id), the same in every chart grid.
inline constexpr int CodeColumn = 2;

} // namespace RateChartGrid

/// What the entry window works on: the party the party window looked up.
struct RateChartParty
{
    qint64 id = 0;
    QString name;
};

/// The party window of a rate chart: a customer (chart 1) or a vehicle owner (chart 2) chosen by code or
/// picker, with its contacts and rate rows; its second button opens the chart's entry window for that party.
class RateChartPartyWindow : public QWidget
{
    Q_OBJECT
public:
    RateChartPartyWindow(int chart, QWidget *parent);

    /// Looks up the party whose code txt_CustID holds, shows it and lists its rows; called by the pickers
    /// too.
    void Show_CustomerRecord();
    void Load_Init();
    void Load_EmptyGrid1();
    void Load_Grid1();

    /// The party the last successful lookup found; 0 while none is shown. The entry window works on this one.
    qint64 foundPartyId() const { return m_foundId; }
    /// Toolbar button n (1 or 2).
    QAction *button(int n) const;
    /// The entry window button 2 opened, while it is open.
    RateChartDetailsWindow *detailsWindow() const { return m_details; }
    /// Button 2: the entry window, modal over this one.
    void openDetails();
    /// The ":::" button and F1 in the code box: the chart's picker, handing its choice back to this window.
    void openPicker();

    const RateCharts::ChartKind &kind() const { return m_kind; }
    const ChartWindowTexts &texts() const { return m_texts; }

    QToolBar *Toolbar1;
    QGroupBox *Frame1;
    QLineEdit *txt_CustID;
    QPushButton *Cmd_Src;
    QLabel *lbl_CustName;
    QLabel *lbl_Address;
    QLabel *lbl_Phone1;
    QLabel *lbl_EmailAddress;
    QGroupBox *Frame2;
    GridView *Grid1;
    QLabel *Label3;

protected:
    /// The chart's entry window for the party, modal over this one.
    virtual RateChartDetailsWindow *makeDetailsWindow(const RateChartParty &party) = 0;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const RateCharts::ChartKind &m_kind;
    const ChartWindowTexts &m_texts;
    QList<QAction *> m_buttons;
    qint64 m_foundId = 0;
    QPointer<RateChartDetailsWindow> m_details;
};

/// The entry window of a rate chart: one rate row of the party chosen in the party window, typed in, shown
/// from its grid, and saved; it tells its opener through saved().
class RateChartDetailsWindow : public QDialog
{
    Q_OBJECT
public:
    RateChartDetailsWindow(int chart, const RateChartParty &party, QWidget *parent);

    const RateChartParty &party() const { return m_partyContext; }

    void Load_Init(bool resetChartCode);
    void Load_VehcileBrand();
    void Load_FuelType();
    void Load_TourType();
    void Show_VehBrandID();
    void Show_FuelTypeID();
    void Show_TourType();
    /// Chart 2: the distance box is open only while "RATE IS FIXED FOR DISTANCE UPTO " is ticked.
    void Check_DF();
    void Save_Record();
    void Show_Record();
    void Load_EmptyGrid1();
    void Load_Grid1();

    /// Toolbar button n (1 to 3).
    QAction *button(int n) const;
    /// The row double-click: shows the row of that grid line (a line without a code is ignored).
    void pickGridRow(int row);

    QToolBar *Toolbar1;
    QLabel *lbl_CustID;
    QLabel *lbl_CustName;
    QLabel *lbl_ChartID;
    QComboBox *Cmb_VehBrand;
    QLabel *lbl_BrandID;
    QComboBox *Cmb_FuelType;
    QLabel *lbl_FuelID;
    QComboBox *Cmb_TourType;
    QLabel *lbl_TourTypeID;
    QLabel *lbl_ShortCode;
    QLabel *lbl_CreatedOn;
    QLabel *lbl_UpdateOn;
    QCheckBox *Chk_WPFD;
    QCheckBox *Chk_DF;
    QCheckBox *Chk_DFR = nullptr; // chart 1
    GridView *Grid1;
    /// The rate boxes by name (txt_FuelRate ...); chart 2 has no txt_KMRate2, txt_DrvAllowance, txt_MChrg or
    /// lubricant.
    QLineEdit *box(const QString &name) const;

signals:
    /// A rate row of the party was written.
    void saved(qint64 chartId);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addBoxes();
    void layOut();
    void setFocusOrder();
    void setListById(QComboBox *list, qint64 id);
    QString listText(const QComboBox *list) const;
    QString confirmationText() const;
    QString partyAndCombination() const;

    const RateCharts::ChartKind &m_kind;
    const ChartWindowTexts &m_texts;
    RateChartParty m_partyContext;
    QList<QAction *> m_buttons;
    QList<QLineEdit *> m_boxes;
    bool m_centred = false;
};

/// Registers the two party windows with the main window.
void registerRateChartWindows();
