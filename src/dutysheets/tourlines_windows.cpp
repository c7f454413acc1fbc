#include "dutysheets/tourlines_windows.h"

#include "core/clock.h"
#include "core/fields.h"
#include "dutysheets/frm_DutySheet.h"
#include "dutysheets/frm_DutySheet_Dep.h"
#include "dutysheets/frm_DutySheet_Details.h"
#include "dutysheets/frm_DutySheet_MiscInfo.h"
#include "dutysheets/frm_Dutysheet_FRDB04.h"
#include "dutysheets/frm_Dutysheet_FTCR04.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QLabel>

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

QList<GridColumn> tourLineColumns(const QStringList &maintenanceAndLubeHeads,
                                  const QList<GridColumn::Format> &kinds37To41)
{
    constexpr int MaintenanceColumn = 38;
    // clang-format off
    QList<GridColumn> columns{{.caption = "",                    .widthTwips = 120},
                              {.caption = "SLNO",                .widthTwips = 600},
                              {.caption = "TOUR ID",             .widthTwips = 800},
                              {.caption = "TOUR DT",             .widthTwips = 1200},
                              {.caption = "TOUR TYPE",           .widthTwips = 1200},
                              {.caption = "DESCRIPTION",         .widthTwips = 2800},
                              {.caption = "TOUR AMOUNT /-",      .widthTwips = 1500},
                              {.caption = "WRK HRS",             .widthTwips = 1200},
                              {.caption = "HRS WRKD",            .widthTwips = 1200},
                              {.caption = "O.T",                 .widthTwips = 1200},
                              {.caption = "O.T RATE /-",         .widthTwips = 1500},
                              {.caption = "O.T AMOUNT /-",       .widthTwips = 1800},
                              {.caption = "FUEL TYPE",           .widthTwips = 1200},
                              {.caption = "MILE",                .widthTwips = 1200},
                              {.caption = "DIST (KM)",           .widthTwips = 1500},
                              {.caption = "D.F",                 .widthTwips = 800},
                              {.caption = "D.F.R",               .widthTwips = 800},
                              {.caption = "UPTO",                .widthTwips = 1200},
                              {.caption = "CON DIST",            .widthTwips = 1200},
                              {.caption = "KM RATE /-",          .widthTwips = 1800},
                              {.caption = "KM CONS DIST (A) /-", .widthTwips = 1800},
                              {.caption = "FEC RATE /-",         .widthTwips = 1200},
                              {.caption = "FEC AMOUNT (B) /-",   .widthTwips = 1800},
                              {.caption = "EXCESS KM ",          .widthTwips = 1800},
                              {.caption = "EXCESS RATE /- ",     .widthTwips = 1800},
                              {.caption = "EX KM RATE (C) /- ",  .widthTwips = 1800},
                              {.caption = "KM AMT-1 (A+B+C) /-", .widthTwips = 1800},
                              {.caption = "WPFD",                .widthTwips = 1000},
                              {.caption = "T. F.P",              .widthTwips = 1000},
                              {.caption = "C.F.P",               .widthTwips = 1000},
                              {.caption = "D.F.P",               .widthTwips = 1000},
                              {.caption = "KM AMT-2 /-",         .widthTwips = 2000},
                              {.caption = "TOTL KM AMT /-",      .widthTwips = 2000},
                              {.caption = "PICKUP /-",           .widthTwips = 1800},
                              {.caption = "DROPING /-",          .widthTwips = 1800},
                              {.caption = "NIGHT HOLD /-",       .widthTwips = 1800},
                              {.caption = "PARKING FEE /-",      .widthTwips = 1800},
                              {.caption = "DRV ALLOWANCE /-",    .widthTwips = 1800},
                              {.caption = "",                    .widthTwips = 1800},
                              {.caption = "",                    .widthTwips = 1800},
                              {.caption = "",                    .widthTwips = 1800},
                              {.caption = "",                    .widthTwips = 1800},
                              {.caption = "TOTAL LUBE AMT",      .widthTwips = 1800},
                              {.caption = "TOTAL AMOUNT /-",     .widthTwips = 1800},
                              {.caption = "CREATED ON",          .widthTwips = 3000},
                              {.caption = "UPDATE ON",           .widthTwips = 3000}};
    // clang-format on
    for (int i = 0; i < 4; ++i)
        columns[MaintenanceColumn + i].caption = maintenanceAndLubeHeads.value(i);
    using F = GridColumn::Format;
    for (int c : {1, 2, 14, 17, 18, 23})
        columns[c].format = F::Integer;
    columns[3].format = F::Date;
    for (int c : {6, 10, 11, 19, 20, 21, 22, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 36, 42, 43})
        columns[c].format = F::Amount;
    for (int i = 0; i < kinds37To41.size() && i < 5; ++i)
        columns[37 + i].format = kinds37To41.at(i);
    return columns;
}

QVariantList tourLineRow(int slno, const TourLines::TourLine &l, const QVariantList &columns37To41)
{
    auto a = [](const Money &m) { return QVariant::fromValue(m); };
    auto stamp = [](const QVariant &on, const QString &by) {
        return FieldValues::dateCaption(on) + " - " + by;
    };
    QVariantList row{QString(),           qint64(slno),      l.tourId,         l.tourDate,
                     l.shortCode,         l.tourDesc,        a(l.tourAmount),  l.wrkHrs,
                     l.hrsWrkd,           l.otHrs,           a(l.otRate),      a(l.otAmount),
                     l.fulType,           l.milPerLt,        l.distToured,     l.distFixed,
                     l.rateDistFixed,     l.distUpto,        l.consDist,       a(l.kmRate),
                     a(l.kmConsDist),     a(l.fecRate),      a(l.fecAmount),   l.excessDist,
                     a(l.rateExcessDist), a(l.kmExcessDist), a(l.kmAmount1),   l.wpfd,
                     a(l.tendrFulPrice),  a(l.currFulPrice), a(l.fulPricDiff), a(l.kmAmount2),
                     a(l.totalKmAmount),  a(l.pickAmount),   a(l.dropAmount),  a(l.nhAmount),
                     a(l.parkfeeAmount)};
    row << columns37To41;
    row << a(l.lubeAmount) << a(l.dsTotal) << stamp(l.createdOn, l.createdBy)
        << stamp(l.updateOn, l.updateBy);
    return row;
}

namespace {

// A window of the duty sheet shown in its opener, made from the sheet's context; the opener reloads what the
// window changed when it says it saved.
template <typename Window> QWidget *openedBySheet(QWidget *parent, void (frm_DutySheet::*reload)())
{
    auto *sheet = qobject_cast<frm_DutySheet *>(parent);
    if (!sheet)
        return nullptr;
    auto *w = new Window(sheet->sheetContext(), sheet);
    if (reload)
        QObject::connect(w, &Window::saved, sheet, reload);
    return w;
}

} // namespace

void registerTourLineWindows()
{
    using WindowRegistry::Mode;
    // Opened by the duty-sheet window only, for the sheet it shows.
    WindowRegistry::add("frm_DutySheet_Details", Mode::Modal, [](QWidget *parent) {
        return openedBySheet<frm_DutySheet_Details>(parent, &frm_DutySheet::Load_Grid1);
    });
    WindowRegistry::add("frm_DutySheet_Dep", Mode::Modal, [](QWidget *parent) {
        return openedBySheet<frm_DutySheet_Dep>(parent, &frm_DutySheet::Show_Record);
    });
    WindowRegistry::add("frm_DutySheet_MiscInfo", Mode::Modal, [](QWidget *parent) {
        return openedBySheet<frm_DutySheet_MiscInfo>(parent, nullptr);
    });
    // Toolbar buttons 11 and 12: a payment to the sheet's owner and money the owner pays back.
    WindowRegistry::add("frm_Dutysheet_FTCR04", Mode::Child, {.postsMoney = true, .governedBy = "mnu_FTCR04"},
                        [](QWidget *parent) { return openedBySheet<frm_Dutysheet_FTCR04>(parent, nullptr); });
    WindowRegistry::add("frm_Dutysheet_FRDB04", Mode::Child, {.postsMoney = true, .governedBy = "mnu_FRDB04"},
                        [](QWidget *parent) { return openedBySheet<frm_Dutysheet_FRDB04>(parent, nullptr); });
}
