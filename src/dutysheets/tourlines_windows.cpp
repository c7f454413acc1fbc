#include "dutysheets/tourlines_windows.h"

#include "core/clock.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_Dep.h"
#include "dutysheets/frm_DutySheet_Details.h"
#include "dutysheets/frm_DutySheet_MiscInfo.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString SheetWindowName = QStringLiteral("frm_DutySheet");

// The trimmed text a control of the duty-sheet window shows: a label's caption, a box's text, a picker's
// date.
QString controlText(QWidget *sheet, const char *name)
{
    QWidget *w = sheet->findChild<QWidget *>(QString::fromLatin1(name));
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text().trimmed();
    if (auto *d = qobject_cast<QDateEdit *>(w))
        return Clock::formatDate(d->date());
    if (auto *b = qobject_cast<QLineEdit *>(w))
        return b->text().trimmed();
    return {};
}

} // namespace

DutySheetContext DutySheetContext::fromWindow(QWidget *sheet)
{
    DutySheetContext c;
    if (!sheet)
        return c;
    c.sheetWindow = sheet;
    c.docNo = controlText(sheet, "lbl_DocNO");
    c.docDate = controlText(sheet, "txt_DocDate");
    c.customerName = controlText(sheet, "txt_CustomerName");
    c.billCustName = controlText(sheet, "lbl_BillCustName");
    c.billCustId = controlText(sheet, "txt_BillCustID");
    c.chartFormat = controlText(sheet, "lbl_ChartFormat");
    c.vehId = controlText(sheet, "txt_VehID");
    c.mds = controlText(sheet, "txt_MDS");
    c.vehRegdNo = controlText(sheet, "lbl_VehRegdNO");
    c.vehBrand = controlText(sheet, "lbl_VehBrand");
    c.drvName = controlText(sheet, "lbl_DrvName");
    return c;
}

QWidget *DutySheetContext::findSheetWindow(QWidget *from)
{
    for (QWidget *w = from; w; w = w->parentWidget())
        if (w->objectName() == SheetWindowName)
            return w;
    // The main window keeps one duty-sheet window, inside its work area or on its own.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == SheetWindowName)
            return top;
        if (auto *w = top->findChild<QWidget *>(SheetWindowName))
            return w;
    }
    return nullptr;
}

void DutySheetContext::refreshLines() const
{
    if (auto *w = qobject_cast<frm_DutySheet *>(sheetWindow.data()))
        w->Load_Grid1();
}

void DutySheetContext::refreshSheet() const
{
    if (auto *w = qobject_cast<frm_DutySheet *>(sheetWindow.data()))
        w->Show_Record();
}

QLabel *sheetValueLabel(const char *name, QWidget *parent, int widthTwips)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, readOnlyBackColor());
    l->setPalette(p);
    l->setMinimumWidth(twips(widthTwips));
    return l;
}

QList<GridColumn> tourLineColumns(const QStringList &maintenanceAndLubeHeads)
{
    constexpr int MaintenanceColumn = 38;
    QList<GridColumn> columns{{"", 120},
                              {"SLNO", 600},
                              {"TOUR ID", 800},
                              {"TOUR DT", 1200},
                              {"TOUR TYPE", 1200},
                              {"DESCRIPTION", 2800},
                              {"TOUR AMOUNT /-", 1500},
                              {"WRK HRS", 1200},
                              {"HRS WRKD", 1200},
                              {"O.T", 1200},
                              {"O.T RATE /-", 1500},
                              {"O.T AMOUNT /-", 1800},
                              {"FUEL TYPE", 1200},
                              {"MILE", 1200},
                              {"DIST ( KM )", 1500},
                              {"D.F", 800},
                              {"D.F.R", 800},
                              {"UPTO", 1200},
                              {"CON DIST", 1200},
                              {"KM RATE /-", 1800},
                              {"KM CONS DIST (A) /-", 1800},
                              {"FEC RATE /-", 1200},
                              {"FEC AMOUNT (B) /-", 1800},
                              {"EXCESS KM ", 1800},
                              {"EXCESS RATE /- ", 1800},
                              {"EX KM RATE (C) /- ", 1800},
                              {"KM AMT-1 (A+B+C) /-", 1800},
                              {"WPFD", 1000},
                              {"T. F.P", 1000},
                              {"C.F.P", 1000},
                              {"D.F.P", 1000},
                              {"KM AMT-2 /-", 2000},
                              {"TOTL KM AMT /-", 2000},
                              {"PICKUP /-", 1800},
                              {"DROPING /-", 1800},
                              {"NIGHT HOLD /-", 1800},
                              {"PARKING FEE /-", 1800},
                              {"DRV ALLOWANCE /-", 1800},
                              {"", 1800},
                              {"", 1800},
                              {"", 1800},
                              {"", 1800},
                              {"TOTAL LUBE AMT", 1800},
                              {"TOTAL AMOUNT /-", 1800},
                              {"CREATED ON", 3000},
                              {"UPDATE ON", 3000}};
    for (int i = 0; i < 4; ++i)
        columns[MaintenanceColumn + i].caption = maintenanceAndLubeHeads.value(i);
    return columns;
}

void registerTourLineWindows()
{
    using WindowRegistry::Mode;
    // Each opens over the duty-sheet window that shows it and serves that window's sheet.
    WindowRegistry::add("frm_DutySheet_Details", Mode::Modal, [](QWidget *parent) -> QWidget * {
        return new frm_DutySheet_Details(
            DutySheetContext::fromWindow(DutySheetContext::findSheetWindow(parent)), parent);
    });
    WindowRegistry::add("frm_DutySheet_Dep", Mode::Modal, [](QWidget *parent) -> QWidget * {
        return new frm_DutySheet_Dep(DutySheetContext::fromWindow(DutySheetContext::findSheetWindow(parent)),
                                     parent);
    });
    WindowRegistry::add("frm_DutySheet_MiscInfo", Mode::Modal, [](QWidget *parent) -> QWidget * {
        return new frm_DutySheet_MiscInfo(
            DutySheetContext::fromWindow(DutySheetContext::findSheetWindow(parent)), parent);
    });
}
