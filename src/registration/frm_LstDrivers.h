#pragma once

#include "registration/frm_LstVehicles.h"

/// "LIST OF DRIVERS REGISTERED BETWEEN DATES": the drivers registered between two dates, of every owner or of
/// one, how many per owner name and in all, and the export of the list.
class frm_LstDrivers : public ListWindowWith<OwnerScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 3;

    explicit frm_LstDrivers(QWidget *parent = nullptr);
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
