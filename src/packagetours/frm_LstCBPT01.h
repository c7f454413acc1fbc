#pragma once

#include "packagetours/ptlists_data.h"
#include "shell/listwindow.h"

class OptionBoxes;
class QComboBox;
class QLabel;

/// The date basis, the status pattern and the six searches.
struct BookingSearchControls
{
    QComboBox *Cmb_SrcBy = nullptr;
    QComboBox *Cmb_Status = nullptr;
    OptionBoxes *options = nullptr;
};

/// "LIST OF CUSTOMER BOOKED FOR PACKAGE TOUR ( CBPT01 )": the package-tour bookings of a period, by their
/// registration or tour date, of a status pattern and one of six searches, with what each received and
/// still owes; the count and grand total per status (`Grid2`), the sums of the amount columns (`Grid3`) and
/// the totals of the bookings not cancelled.
class frm_LstCBPT01 : public ListWindowWith<BookingSearchControls>
{
    Q_OBJECT
public:
    explicit frm_LstCBPT01(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<BookingSearchControls> &controls);

    /// The filter as the controls hold it now.
    PackageTourLists::BookingFilter filter() const;
    /// "&Show Record" (and Enter in a search box): a number search without a number is refused, the lists
    /// left as they are.
    void search();

    QComboBox *Cmb_SrcBy = nullptr;
    QComboBox *Cmb_Status = nullptr;
    OptionBoxes *options = nullptr;
    QLabel *lbl_TotlAmount = nullptr;
    QLabel *lbl_AmountPaid = nullptr;
    QLabel *lbl_BalanceAmount = nullptr;

private:
    void showTotals();
};
