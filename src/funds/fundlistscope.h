#pragma once

#include "funds/customerfield.h"
#include "funds/customerfunds_data.h"
#include "shell/gridmodel.h"
#include "shell/listwindow.h"

#include <QObject>

class QComboBox;
class QRadioButton;

/// The filters of the customer money lists: the statuses found on the document's rows (read when the window
/// opens) and a customer code with its picker. As an option group (the receipts: all, one status, one
/// customer) or as a status always applied with all customers or one (the adjustments).
class FundListScope : public QObject
{
    Q_OBJECT
public:
    enum class Shape
    {
        AllStatusOrCustomer,
        AllStatusOrOwner, // as AllStatusOrCustomer, for a vehicle owner (txt_VOCode, the owner picker)
        StatusThenCustomer,
        StatusThenOwner, // as StatusThenCustomer, for a vehicle owner (txt_VOCode, the owner picker)
    };
    FundListScope(QWidget *window, QGridLayout *area, Shape shape, const QStringList &docCodes,
                  qint16 pickerCode);

    /// The status and customer the options select into the inputs ("status", "custId"; "nothing" when the
    /// chosen filter can match nothing: a blank or unknown code, no status).
    void read(ListInputs &in) const;

    void Show_CustomerName();

    QRadioButton *Option1 = nullptr, *Option2 = nullptr, *Option3 = nullptr;
    QComboBox *statusList = nullptr; // Cmb_DocStatus or Cmb_Status
    CustomerField customer;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    Shape m_shape;
    QRadioButton *m_customerOption = nullptr;
};

namespace FundLists {

/// The list filter of the customer money documents read from a list's inputs; nullopt when nothing can
/// match.
std::optional<CustFunds::ListFilter> filterOf(const ListInputs &in);
/// Row colours by DOC_STATUS: "APPRV" &HFFFFC0, "CNCL" &H80C0FF and, where asked, "IWFC" &HC0FFC0.
FillLooks statusLooks(bool withIwfc);
/// A column holding an exact sum in paise, shown as an amount.
ListCell paiseAmount(int column, const QString &field);
/// "dd/MM/yyyy[ HH:mm:ss] - NAME" from a stamp's date and user.
ListCell stamp(int column, const QString &onField, const QString &byField);
/// The placeholder row of an empty list: "0.00" under the columns of the amount fields named, blank
/// elsewhere.
QStringList zeroAmounts(const QList<GridColumn> &columns, const QStringList &amountFields);
/// The filter and the installer of a list's scope, for a ListDeclaration.
ListFilter scopeFilter(FundListScope::Shape shape, const QStringList &docCodes, qint16 pickerCode);

/// What makes a receipt list (FRDB03 of the customers, FRDB04 of the owners): its names, the party's
/// captions and name column, whether the receipts carry remarks, and the voucher a double-click reprints.
struct ReceiptListSpec
{
    QString windowName;
    QString caption;
    QStringList docCodes;       // the bank-side code first, then the party's
    QString partyCaption;       // "CUSTOMER NAME"
    QString partyNoCaption;     // "CUSTOMER NO"
    QString partyNameField;     // the register's name column in the totals: "CUSTOMER_NAME"
    QString totalsPartyCaption; // "CUSTOMER NAME" in the totals per party
    bool remarks = true;
    FundListScope::Shape shape = FundListScope::Shape::AllStatusOrCustomer;
    qint16 pickerCode = 0;
    std::function<SqlStatement(const CustFunds::ListFilter &)> list, byStatus, byParty;
    QString voucher;
    std::function<ReportCommand()> command;
};
ListDeclaration receiptList(const ReceiptListSpec &spec);

} // namespace FundLists
