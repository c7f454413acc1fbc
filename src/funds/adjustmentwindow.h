#pragma once

#include "funds/customerfield.h"
#include "funds/customerfunds_data.h"
#include "shell/documentwindow.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

/// What tells one party's adjustment advice note from another's: names, captions, the party's field and
/// picker, the document code, and the refusal and posting of the note.
struct AdjustmentShape
{
    QString windowName;
    QString caption;
    CustomerField::Party party = CustomerField::Party::Customer;
    qint16 pickerCode = 0;
    QString pickerButtonName;
    QString codeCaption; // "CUSTOMER &CODE"
    QString nameCaption;
    QString codeLine; // " CUSTOMER CODE : " in the confirmation and the success message
    QString nameLine;
    QString docCode;
    QString noPartyText;
    std::function<std::optional<Refusal>(const CustFunds::AdjustmentInput &)> refusal;
    std::function<void(const QSqlDatabase &, const CustFunds::AdjustmentInput &, qint64, const QString &,
                       const QDate &)>
        post;
};

/// A fund adjustment advice note: one journal row that debits or credits a party's account, with a free
/// description; shows the party's balance before and after.
class AdjustmentWindow : public DocumentWindow
{
    Q_OBJECT
public:
    AdjustmentWindow(const AdjustmentShape &shape, QWidget *parent);

    void Show_Balance();
    void Load_Init(bool newRecord = true);
    void Save_Record();

protected:
    void newDocument() override { Load_Init(true); }
    void saveDocument() override { Save_Record(); }
    /// Shows the name of the party in the code box and its balance.
    void showParty();

private:
    AdjustmentShape m_shape;
    CustomerField m_party;
    QLabel *lbl_DocCode, *lbl_BalanceAmt, *lbl_InWords;
    QDateEdit *txt_DocDate;
    QComboBox *Cmb_AdjType;
    QPlainTextEdit *txt_Desc;
    QLineEdit *txt_Amount;
};
