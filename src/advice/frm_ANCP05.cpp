#include "advice/frm_ANCP05.h"

#include "advice/frm_ANCP05_Details.h"
#include "core/clock.h"
#include "shell/windowroutines.h"

frm_ANCP05::frm_ANCP05(QWidget *parent)
    : SheetAdviceWindow({&Ancp05::kind(), "frm_ANCP05", "ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )",
                         "frm_SearchANCP05", "frm_LstDSWFANCP05", &LoginState::SrcANCP05_Caller,
                         &LoginState::SrcDSWFANCP05_Caller, "View Fund Transfer / Fund Recieve { F8 }",
                         "REPT_ANCP05", true, false},
                        parent)
{
    setUp();
}

std::optional<Refusal> frm_ANCP05::postRefusal(const Ancp05::PostInput &in, Money total) const
{
    return Ancp05::postRefusal(in, total);
}

QString frm_ANCP05::confirmText(const Ancp05::PostInput &in, const Ancp05::Figures &f) const
{
    return Ancp05::confirmText(in, f);
}

qint64 frm_ANCP05::post(const Ancp05::PostInput &in) const
{
    return Ancp05::postAdvice(Db::main(), in, Login().Login_FullName, Clock::today());
}

QString frm_ANCP05::successText(const Ancp05::SheetDetails &s, const Ancp05::SavedAdvice &a) const
{
    return Ancp05::successText(s, a);
}

ReportCommand frm_ANCP05::voucherCommand() const
{
    return Ancp05::ENV_ANCP05(Db::main());
}

void frm_ANCP05::runEditor()
{
    frm_ANCP05_Details editor(*m_sheet, adviceDate(), this);
    connect(&editor, &frm_ANCP05_Details::rowsChanged, this, &frm_ANCP05::Load_Grid1);
    Center_Form(&editor, window());
    editor.exec();
}
