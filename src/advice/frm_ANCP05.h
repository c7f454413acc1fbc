#pragma once

#include "advice/sheetadvicewindow.h"

/// "ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )": credits a vehicle owner for the tours of a duty sheet that
/// gets no customer invoice. Loads the DNRI sheet (or its live advice note, read-only), lists the tour rows
/// that the tour-row editor enters, totals them with the deduction and extra charge, posts and prints.
class frm_ANCP05 : public SheetAdviceWindow
{
    Q_OBJECT
public:
    static void setFundList(FundListFactory make)
    {
        AdviceWindow::setFundList("frm_ANCP05", std::move(make));
    }

    explicit frm_ANCP05(QWidget *parent = nullptr);

    void Print_ANCP05() { printAdvice(); }

protected:
    std::optional<Refusal> postRefusal(const Ancp05::PostInput &in, Money total) const override;
    QString confirmText(const Ancp05::PostInput &in, const Ancp05::Figures &f) const override;
    qint64 post(const Ancp05::PostInput &in) const override;
    QString successText(const Ancp05::SheetDetails &s, const Ancp05::SavedAdvice &a) const override;
    ReportCommand voucherCommand() const override;

private:
    void runEditor() override;
};
