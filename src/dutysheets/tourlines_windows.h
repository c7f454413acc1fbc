#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

/// The duty sheet that the tour-line, deposition and miscellaneous-information windows serve: read (trimmed)
/// from the duty-sheet window's controls when they open, with that window to refresh after a save.
struct DutySheetContext
{
    QString docNo, docDate, customerName, billCustName, billCustId, chartFormat, vehId;
    QString mds, vehRegdNo, vehBrand, drvName;
    QPointer<QWidget> sheetWindow;

    /// Reads the controls of the duty-sheet window (a null window gives an empty context).
    static DutySheetContext fromWindow(QWidget *sheet);
    /// The open duty-sheet window: the widget itself or one of its parents, else any open window so named.
    static QWidget *findSheetWindow(QWidget *from);

    /// The duty-sheet window lists its tour lines and totals again (its Load_Grid1).
    void refreshLines() const;
    /// The duty-sheet window reloads the sheet (its Show_Record).
    void refreshSheet() const;
};

/// A label that shows a value: sunken, on the back colour &HFFFFC0.
QLabel *sheetValueLabel(const char *name, QWidget *parent, int widthTwips = 1300);

/// The hourglass while the database is read or written; the normal pointer again whatever the outcome.
struct BusyCursor
{
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

/// Registers frm_DutySheet_Details, frm_DutySheet_Dep and frm_DutySheet_MiscInfo.
void registerTourLineWindows();
