#include "funds/customerfield.h"

#include "core/fields.h"
#include "core/loginstate.h"
#include "funds/customerfunds_data.h"
#include "funds/ownerfunds_data.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString PickerName = QStringLiteral("frm_SearchCustomer");
const QString OwnerPickerName = QStringLiteral("frm_Search_VehicleOwner");

/// F1 opens the picker while its button is enabled; Enter looks the customer up and then moves on.
class CodeKeys : public QObject
{
public:
    CodeKeys(QPushButton *button, std::function<void()> show, QObject *parent)
        : QObject(parent), m_button(button), m_show(std::move(show))
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_F1) {
            if (m_button->isEnabled())
                m_button->click();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            m_show();
        return false;
    }

private:
    QPushButton *m_button;
    std::function<void()> m_show;
};

} // namespace

CustomerField CustomerField::make(QWidget *window, QWidget *parent, qint16 pickerCode,
                                  const QString &buttonName, std::function<void()> showCustomerName,
                                  Party party)
{
    const bool owner = party == Party::Owner;
    CustomerField f;
    f.party = party;
    f.txt_CustCode = new QLineEdit(parent);
    f.txt_CustCode->setObjectName(owner ? "txt_VOCode" : "txt_CustCode");
    f.txt_CustCode->setMaxLength(18);
    f.txt_CustCode->setMaximumWidth(twips(1800));
    applyInputRule(f.txt_CustCode, InputRule::Digits);
    Select_Text(f.txt_CustCode);
    f.button = new QPushButton(":::", parent);
    f.button->setObjectName(buttonName);
    f.button->setFixedWidth(twips(500));
    f.button->setFocusPolicy(Qt::TabFocus);
    // Enter moves on from the button as from every field; only a click or F1 opens the picker.
    f.button->setAutoDefault(false);
    f.lbl_CustName = RegisterWindow::makeReadOnlyLabel(owner ? "lbl_VOName" : "lbl_CustName", parent);
    f.lbl_CustName->setMinimumWidth(twips(4000));

    QLineEdit *box = f.txt_CustCode;
    const QString picker = owner ? OwnerPickerName : PickerName;
    QObject::connect(f.button, &QPushButton::clicked, window, [window, pickerCode, owner, picker] {
        if (owner)
            Login().SrcVO_Caller = pickerCode;
        else
            Login().SrcCust_Caller = pickerCode;
        ListWindows::openPicker(picker, window);
    });
    Picker::registerCaller(picker, pickerCode, window, [box, showCustomerName](const QString &id) {
        // The id as the picker hands it: with a leading blank or without, as the caller's code says.
        box->setText(id);
        showCustomerName();
    });
    f.keys = new CodeKeys(f.button, showCustomerName, box);
    box->installEventFilter(f.keys);
    return f;
}

std::optional<qint64> CustomerField::id() const
{
    return FieldValues::readId(txt_CustCode->text());
}

std::optional<QString> CustomerField::lookUp() const
{
    lbl_CustName->clear();
    const auto custId = id();
    if (!custId)
        return std::nullopt;
    try {
        RegisterWindow::BusyCursor busy;
        const auto found = party == Party::Owner ? OwnerFunds::ownerName(Db::main(), *custId)
                                                 : CustFunds::customerName(Db::main(), *custId);
        if (found)
            lbl_CustName->setText(" " + *found);
        return found;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return std::nullopt;
    }
}

QString CustomerField::name() const
{
    return lbl_CustName->text().trimmed();
}
