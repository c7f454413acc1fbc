#pragma once

#include "funds/customerfield.h"
#include "invoices/invoicelists_data.h"
#include "shell/listwindow.h"

#include <QObject>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

/// The selection of the invoice lists: the status (`Cmb_Status`, every status the journal holds, read when
/// the window opens, the first chosen) and one group of options: every customer, one customer
/// (`txt_CustCode`, its ":::" picker and `lbl_CustName`), one vehicle owner (`txt_VOCode`, its picker and
/// `lbl_VOName`) or one invoice number (`txt_InvoiceNO`). Putting the focus in a box, or opening its picker,
/// selects the box's option; a lookup that finds its code fills the lists under the option selected.
class InvoiceScope : public QObject
{
    Q_OBJECT
public:
    InvoiceScope(QWidget *window, QGridLayout *area, qint16 customerPickerCode, qint16 ownerPickerCode);

    /// The status and the option's code into the inputs ("nothing" when no invoice can match: no status, or
    /// a blank or non-numeric code under its option).
    void read(ListInputs &in) const;

    /// The customer's (owner's) name for the code typed; when found, "&Show Record".
    void Show_CustDetails();
    void Show_VOName();

    QLabel *Label3;
    QComboBox *Cmb_Status;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    CustomerField customer;
    CustomerField owner;
    QLineEdit *txt_InvoiceNO;

    /// The scope as a list filter; `kept` receives it for a window that works it.
    static ListFilter filter(qint16 customerPickerCode, qint16 ownerPickerCode,
                             std::shared_ptr<InvoiceScope *> kept = {});

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void show();
    QWidget *m_window;
};

namespace InvoiceListsUi {

/// The invoice selection from a window's inputs; none when nothing can match.
std::optional<InvoiceLists::Filter> filterOf(const ListInputs &in, InvoiceLists::DateOf dateOf);
/// A ListQuery from a statement builder of the data side.
ListQuery query(SqlStatement (*build)(const InvoiceLists::Filter &), InvoiceLists::DateOf dateOf);
/// `Grid3` of the invoice lists: the grand totals per status and customer.
ListTotals customerTotals(ListQuery query);

} // namespace InvoiceListsUi
