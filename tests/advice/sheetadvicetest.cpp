#include "sheetadvicetest.h"

#include "advice/sheetadvicewindow.h"
#include "advice/tourroweditor.h"
#include "common/layoutcheck.h"
#include "core/db.h"
#include "core/refusal.h"
#include "reports/printreport.h"
#include "reports/reportrender.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>

namespace SheetAdviceTest {

qint64 count(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    return Db::scalar(db, sql, values).toLongLong();
}

QString refusalOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Refusal &r) {
        return r.text();
    }
    return {};
}

Ancp05::PostInput postInput(const Ancp05::SheetDetails &sheet, const QList<TourLines::TourLine> &rows,
                            const QDate &date, const QString &percent, const QString &on,
                            const QString &extra)
{
    Ancp05::PostInput in;
    in.sheet = sheet;
    in.docDate = date;
    in.discPercent = percent;
    in.discOnAmount = on;
    in.extCharge = extra;
    in.shownTotal = DutySheet::sumTourLines(rows).total;
    in.shownRows = rows.size();
    return in;
}

QStringList voucherTexts(const QString &layout, const ReportCommand &command, qint64 no)
{
    Reports::ReportOptions options;
    options.letterhead = Letterhead{};
    options.letterhead->firmName = "DELVOR ORBILEX TRAVELS";
    QString error;
    const auto doc = Reports::buildReport(layout, command, {{"Param1", no}}, &error, options);
    if (!doc) {
        qWarning() << error;
        return {};
    }
    const QStringList faults = LayoutCheck::faults(*doc);
    if (!faults.isEmpty()) {
        qWarning() << faults;
        return {};
    }
    Reports::RecordingDevice dev(doc->paperTwips);
    Reports::renderRecording(*doc, dev);
    return dev.texts();
}

QString label(const QWidget *w, const char *name)
{
    const auto *l = w->findChild<QLabel *>(name);
    return l ? l->text() : QStringLiteral("<no %1>").arg(name);
}

QLineEdit *box(const QWidget *w, const char *name)
{
    return w->findChild<QLineEdit *>(name);
}

void bringUp(SheetAdviceWindow &w, const QString &sheet)
{
    box(&w, "txt_DSNO")->setText(sheet);
    w.Show_DSDetails();
}

void follow(TourRowEditor &editor, SheetAdviceWindow &window)
{
    QObject::connect(&editor, &TourRowEditor::rowsChanged, &window, &SheetAdviceWindow::Load_Grid1);
}

void enter(TourRowEditor &e, const Entry &in)
{
    auto *type = e.findChild<QComboBox *>("Cmb_TourType");
    type->setCurrentIndex(in.tourType);
    e.Show_TourCode();
    box(&e, "txt_TourDesc")->setText(in.desc);
    box(&e, "txt_HrsWrkd")->setText(in.hours);
    box(&e, "txt_DistToured")->setText(in.km);
    box(&e, "txt_FuelPrice_Curr")->setText(in.fuel);
    e.findChild<QCheckBox *>("Chk_P_Rate")->setChecked(in.pickup);
    e.findChild<QCheckBox *>("Chk_NH_Rate")->setChecked(in.nightHold);
    e.findChild<QCheckBox *>("Chk_ParkFee")->setChecked(in.parking);
    if (in.parking)
        box(&e, "txt_ParkFee")->setText(in.parkFee);
}

} // namespace SheetAdviceTest
