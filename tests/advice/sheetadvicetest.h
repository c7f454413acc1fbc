#pragma once

#include "advice/ancp05_data.h"
#include "reports/report_data.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
class QWidget;
class SheetAdviceWindow;
class TourRowEditor;

/// What the DNRI (ANCP05) and package-tour (ANCP06) advice-note tests share: counting rows, a refusal's
/// text, the posting input the window builds and the voucher's texts; for the windows, their fields, a sheet
/// brought up and a tour row typed into the editor.
namespace SheetAdviceTest {

qint64 count(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
/// The text of the refusal the call throws; empty when it throws none.
QString refusalOf(const std::function<void()> &f);
/// What the advice window posts for the sheet on that date: the deduction and extra charge as typed, and
/// the total and number of the rows it shows.
Ancp05::PostInput postInput(const Ancp05::SheetDetails &sheet, const QList<TourLines::TourLine> &rows,
                            const QDate &date, const QString &percent, const QString &on,
                            const QString &extra);
/// The texts of advice note `no`'s voucher as printed under the firm DELVOR ORBILEX TRAVELS; none (with a
/// warning) when the voucher cannot be built or its layout has faults.
QStringList voucherTexts(const QString &layout, const ReportCommand &command, qint64 no);

QString label(const QWidget *w, const char *name);
QLineEdit *box(const QWidget *w, const char *name);
/// The sheet typed into the window's sheet box and looked up.
void bringUp(SheetAdviceWindow &w, const QString &sheet);

/// A tour row as typed into the editor.
struct Entry
{
    QString desc;
    int tourType; // index in the editor's list: 0 LOCAL TRIP, 1 OUTSTATION
    QString hours, km, fuel;
    bool pickup, nightHold, parking;
    QString parkFee;
};
/// The fixtures' local trip: 10 hours, 90 km, diesel at 95.25 (2049.38).
inline const Entry LocalTrip{"CITY RUN", 0, "10", "90", "95.25", false, false, false, {}};

/// The editor's changes reload the window's rows and totals, as the window's own F5 wires them.
void follow(TourRowEditor &editor, SheetAdviceWindow &window);
void enter(TourRowEditor &e, const Entry &in);

} // namespace SheetAdviceTest
