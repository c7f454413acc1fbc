#pragma once

#include "funds/customerfield.h"
#include "funds/customerfunds_data.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;

/// What makes one party's receipt window: its names, the receipt pair it posts, the party's field and
/// captions, whether it takes remarks and a typed "N" (instrument still to clear), and its voucher.
struct ReceiptWindowSpec
{
    QString windowName;
    QString caption;
    CustFunds::ReceiptKind kind;
    CustomerField::Party party = CustomerField::Party::Customer;
    qint16 pickerCode = 0;
    QString codeCaption; // "CUSTOMER CODE"
    QString nameCaption; // "CUSTOMER NAME"
    QString codeLine;    // " CUSTOMER CODE : " in the confirmation
    QString nameLine;    // " CUSTOMER NAME : "
    bool remarks = true;
    bool typedClearing = false; // "Y" offered, "N" typed
    QString voucher;
    std::function<ReportCommand()> command;
};

/// The receipt window of a party (a customer's FRDB03, an owner's FRDB04): the party by code or picker with
/// the party's balance, the instrument fields, the amount and its words, the cleared flag with its date and
/// status; Save posts the pair, Print shows the voucher.
class ReceiptWindow : public DocumentWindow
{
    Q_OBJECT
public:
    ReceiptWindow(const ReceiptWindowSpec &spec, QWidget *parent);

    void Show_Balance();
    void Load_Init();
    void Chk_InstrCl();
    void Save_Record();

    /// The confirmation's and success message's lines of a receipt after the party's: mode, bank, instrument
    /// and amount (in two decimals, or as the box holds it when given).
    static QStringList instrumentLines(const CustFunds::ReceiptInput &in, const QString &instrDateText,
                                       const QString &amountText = QString());

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override { Save_Record(); }
    void printDocument() override;
    /// The party's lookup (its Show_CustomerName or Show_VOName).
    void showParty();

private:
    ReceiptWindowSpec m_spec;
    CustomerField m_party;
    FundWidgets::InstrumentFields m_instrument;
    QLabel *lbl_DocCode, *lbl_BalanceAmt, *lbl_AmtInWords, *lbl_ClrDt, *lbl_Status;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_InstrCl;
    QLineEdit *txt_Amount, *txt_Remarks = nullptr;
};
