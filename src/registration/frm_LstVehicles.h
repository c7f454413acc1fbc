#pragma once

#include "shell/listwindow.h"

#include <QObject>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QRadioButton;

/// The owner filter of the vehicle and driver lists: "FOR &ALL VEHICLE OWNERS", or "FOR &VEHICLE OWNER" with
/// the owner's id typed (Enter shows the name) or chosen through the owner picker (":::" or F1 in the box).
class OwnerScope : public QObject
{
    Q_OBJECT
public:
    OwnerScope(QWidget *window, QGridLayout *area, qint16 pickerCode);

    QRadioButton *Option1;
    QRadioButton *Option2;
    QLineEdit *txt_VOID;
    QPushButton *Cmd_Src;
    QLabel *lbl_VOName;

    void Show_VOName();
    /// ":::": selects "FOR &VEHICLE OWNER" and opens the owner picker under the list's code.
    void pickOwner();
    /// None for every owner, else the owner id as typed.
    std::optional<QString> owner() const;
    /// The owner into the inputs as "VO_ID" (absent for every owner).
    void read(ListInputs &in) const;

    /// The scope as a list filter: it builds itself into the list's filter area; `kept` receives it for the
    /// window that works it.
    static ListFilter filter(qint16 pickerCode, std::shared_ptr<OwnerScope *> kept);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_window;
    qint16 m_code;
};

/// "LIST OF VEHICLES REGISTERED BETWEEN DATES": the vehicles registered between two dates, of every owner or
/// of one, how many per brand and in all, and the export of the list.
class frm_LstVehicles : public ListWindowWith<OwnerScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 2;

    explicit frm_LstVehicles(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<OwnerScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOID (the owner picker calls it after a pick).
    void Show_VOName();

    OwnerScope *scope;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLineEdit *txt_VOID;
    QPushButton *Cmd_Src;
    QLabel *lbl_VOName;
};
