#pragma once

#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QObject;
class QLineEdit;
class QPushButton;
class QWidget;

/// The customer code of the customer money windows: `txt_CustCode` (digits only) with its ":::" button that
/// opens the customer picker under the window's caller code (F1 in the box does the same while the button is
/// enabled), and `lbl_CustName`. Enter in the box and a pick both run the window's Show_CustomerName.
/// The owner money windows use the same field for a vehicle owner: `txt_VOCode` with the owner picker and
/// `lbl_VOName`, Enter and a pick running the window's Show_VOName.
struct CustomerField
{
    enum class Party
    {
        Customer,
        Owner,
    };
    Party party = Party::Customer;
    QLineEdit *txt_CustCode = nullptr; // txt_VOCode for an owner
    QPushButton *button = nullptr;
    QLabel *lbl_CustName = nullptr;
    QObject *keys = nullptr; // the box's F1 and Enter handling

    static CustomerField make(QWidget *window, QWidget *parent, qint16 pickerCode, const QString &buttonName,
                              std::function<void()> showCustomerName, Party party = Party::Customer);

    /// The id typed (nullopt for an empty or non-numeric code).
    std::optional<qint64> id() const;
    /// Empties the name, reads the customer of the code and shows " " + name; the name, or nullopt when no
    /// customer has the code (or the lookup failed: the failure is shown).
    std::optional<QString> lookUp() const;
    /// The name shown, trimmed.
    QString name() const;
};
