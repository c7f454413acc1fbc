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
struct CustomerField
{
    QLineEdit *txt_CustCode = nullptr;
    QPushButton *button = nullptr;
    QLabel *lbl_CustName = nullptr;
    QObject *keys = nullptr; // the box's F1 and Enter handling
    bool owner = false;      // a vehicle owner rather than a customer

    static CustomerField make(QWidget *window, QWidget *parent, qint16 pickerCode, const QString &buttonName,
                              std::function<void()> showCustomerName);
    /// The same for a vehicle owner: `txt_VOCode`, `lbl_VOName` and the owner picker under SrcVO_Caller.
    static CustomerField makeOwner(QWidget *window, QWidget *parent, qint16 pickerCode,
                                   const QString &buttonName, std::function<void()> showOwnerName);

    /// The id typed (nullopt for an empty or non-numeric code).
    std::optional<qint64> id() const;
    /// Empties the name, reads the customer of the code and shows " " + name; the name, or nullopt when no
    /// customer has the code (or the lookup failed: the failure is shown).
    std::optional<QString> lookUp() const;
    /// The name shown, trimmed.
    QString name() const;
};
