#pragma once

#include "shell/listgrid.h"

#include <QPointer>
#include <QString>
#include <QStringList>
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

/// The 46 columns of a tour-line grid. The duty-sheet window and the tour-line window head the maintenance and
/// lube columns (38 to 41) each in their own words, given here in order.
QList<GridColumn> tourLineColumns(const QStringList &maintenanceAndLubeHeads);

/// Registers frm_DutySheet_Details, frm_DutySheet_Dep and frm_DutySheet_MiscInfo.
void registerTourLineWindows();
