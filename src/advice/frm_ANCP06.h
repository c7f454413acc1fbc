#pragma once

#include "advice/ancp06_data.h"
#include "advice/sheetadvicewindow.h"

/// "ADVICE NOTE CREDIT POSTING ( ANCP06 ) - CBPT ": credits a vehicle owner for the tours of a duty sheet
/// billed to a package-tour customer. Loads the sheet with the booking it was made for (or its live advice
/// note, read-only), refuses a sheet of any other customer, lists the tour rows that the tour-row editor
/// enters, totals them with the deduction and extra charge, posts and prints.
class frm_ANCP06 : public SheetAdviceWindow
{
    Q_OBJECT
public:
    static void setFundList(FundListFactory make)
    {
        AdviceWindow::setFundList("frm_ANCP06", std::move(make));
    }

    explicit frm_ANCP06(QWidget *parent = nullptr);

    void Print_ANCP06() { printAdvice(); }

protected:
    void addHeaderFields(QGridLayout *h, QWidget *frame, int middleRows, int rightRows) override;
    void clearOwnFields() override;
    bool acceptSheet(const Ancp05::SheetDetails &sheet) override;
    void showOwnFields(const Ancp05::SheetDetails &sheet) override;

    std::optional<Refusal> postRefusal(const Ancp05::PostInput &in, Money total) const override;
    QString confirmText(const Ancp05::PostInput &in, const Ancp05::Figures &f) const override;
    qint64 post(const Ancp05::PostInput &in) const override;
    QString successText(const Ancp05::SheetDetails &s, const Ancp05::SavedAdvice &a) const override;
    ReportCommand voucherCommand() const override;

private:
    void runEditor() override;

    QLabel *lbl_CBPTNo = nullptr, *lbl_CBPTDt = nullptr, *lbl_Desc = nullptr;
};
