#pragma once

#include "funds/customerfield.h"
#include "shell/listwindow.h"

#include <QObject>

class QComboBox;
class QRadioButton;

/// The filters of the package-tour money lists: one status always applied (the statuses read when the window
/// opens), all customers or the one whose code is typed (found through the customer picker or the booking
/// picker), and for the charges one account head or all ("%").
class PtListScope : public QObject
{
    Q_OBJECT
public:
    enum class Picker
    {
        Customer, // frm_SearchCustomer under the window's caller code
        Booking   // frm_SearchCBPT01 under caller code 2: the booking's customer
    };
    struct Spec
    {
        QString allCaption;
        QString oneCaption;
        QString statusCaption;
        QStringList statusCodes; // the statuses of these codes' rows; empty: of every row
        bool accountHeads = false;
        Picker picker = Picker::Customer;
        qint16 pickerCode = 0;
        QString buttonName = QStringLiteral("Cmd_SrcCust");
    };
    PtListScope(QWidget *window, QGridLayout *area, const Spec &spec);

    /// "status", "custId" (with the one-customer option), "account"; "nothing" when the option asks for a
    /// customer and the code is blank or no number.
    void read(ListInputs &in) const;
    /// Looks the customer of the code up and shows the name.
    void showCustomer() const { customer.lookUp(); }
    /// The one-customer option with a blank code.
    bool customerCodeMissing() const;

    QRadioButton *Option1 = nullptr, *Option2 = nullptr;
    QComboBox *Cmb_Status = nullptr, *Cmb_AccCode = nullptr;
    CustomerField customer;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

/// "LIST OF FUND RECV DEBIT - CBPT ( FRDB06 )".
class frm_LstFRDB06 : public ListWindowWith<PtListScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 14;
    explicit frm_LstFRDB06(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<PtListScope *> &kept);
    void Show_CustName();

    PtListScope *scope;
};

/// "LIST OF PAYMENT AGAINST PACKAGE TOUR ( PAPT01 )".
class frm_LstPAPT01 : public ListWindowWith<PtListScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 2;
    explicit frm_LstPAPT01(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<PtListScope *> &kept);
    void Show_Customer();

    PtListScope *scope;
};

/// "LIST OF COST/CHARGES FOR PACKAGE TOUR BETWEEN DATES ( CFPT01 )".
class frm_LstCFPT01 : public ListWindowWith<PtListScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 PickerCode = 15;
    explicit frm_LstCFPT01(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<PtListScope *> &kept);
    void Show_CustName();

    PtListScope *scope;
};
