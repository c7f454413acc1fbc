#include "advice/frm_ANCP06.h"

#include "advice/frm_ANCP06_Details.h"
#include "core/clock.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QLabel>

using FieldValues::shown;

frm_ANCP06::frm_ANCP06(QWidget *parent)
    : SheetAdviceWindow({&Ancp06::kind(), "frm_ANCP06", "ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT ",
                         "frm_SearchANCP06", "frm_LstDSWFANCP06", &LoginState::SrcANCP06_Caller,
                         &LoginState::SrcDSWFANCP06_Caller, "View Fund Transfer / Fund Receive { F8 }",
                         "REPT_ANCP06", false, true},
                        parent)
{
    setUp();
}

void frm_ANCP06::addHeaderFields(QGridLayout *h, QWidget *frame, int middleRows, int rightRows)
{
    lbl_CBPTNo = valueLabel("lbl_CBPTNo", frame, 800);
    lbl_CBPTDt = valueLabel("lbl_CBPTDt", frame, 1400);
    lbl_Desc = valueLabel("lbl_Desc", frame, 2600);
    lbl_Desc->setWordWrap(true);
    lbl_Desc->setMinimumHeight(2 * lbl_CBPTNo->minimumHeight());
    h->addWidget(new QLabel("CBPT01 NO", frame), middleRows, 2);
    h->addWidget(lbl_CBPTNo, middleRows, 3);
    h->addWidget(lbl_CBPTDt, middleRows, 4);
    h->addWidget(new QLabel("SHORT DESC", frame), rightRows, 5);
    h->addWidget(lbl_Desc, rightRows, 6, 2, 1);
}

void frm_ANCP06::clearOwnFields()
{
    lbl_CBPTNo->setText(" 0");
    lbl_CBPTDt->clear();
    lbl_Desc->clear();
}

bool frm_ANCP06::acceptSheet(const Ancp05::SheetDetails &sheet)
{
    if (Ancp06::isPackageTour(sheet))
        return true;
    Msg::info(Ancp06::NotPackageTour);
    return false;
}

void frm_ANCP06::showOwnFields(const Ancp05::SheetDetails &sheet)
{
    std::optional<Ancp06::Booking> b;
    try {
        b = Ancp06::findBooking(Db::main(), sheet.sheetNo);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (!b)
        return;
    lbl_CBPTNo->setText(shown(QString::number(b->docNo)));
    lbl_CBPTDt->setText(shown(Clock::formatDate(b->docDate)));
    lbl_Desc->setText(shown(b->shortDesc));
}

std::optional<Refusal> frm_ANCP06::postRefusal(const Ancp05::PostInput &in, Money total) const
{
    return Ancp06::postRefusal(in, total);
}

QString frm_ANCP06::confirmText(const Ancp05::PostInput &in, const Ancp05::Figures &f) const
{
    return Ancp06::confirmText(in, f);
}

qint64 frm_ANCP06::post(const Ancp05::PostInput &in) const
{
    return Ancp06::postAdvice(Db::main(), in, Login().Login_FullName, Clock::today());
}

QString frm_ANCP06::successText(const Ancp05::SheetDetails &s, const Ancp05::SavedAdvice &a) const
{
    return Ancp06::successText(s, a);
}

ReportCommand frm_ANCP06::voucherCommand() const
{
    return Ancp06::ENV_ANCP06(Db::main());
}

void frm_ANCP06::runEditor()
{
    frm_ANCP06_Details editor(*m_sheet, adviceDate(), this);
    connect(&editor, &frm_ANCP06_Details::rowsChanged, this, &frm_ANCP06::Load_Grid1);
    Center_Form(&editor, window());
    editor.exec();
}
