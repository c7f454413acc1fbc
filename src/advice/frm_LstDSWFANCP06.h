#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "LIST OF DUTYSHEET - CBPT WAITING FOR ANCP06": the package-tour duty sheets of a period that no live
/// ANCP06 advice note credits yet, all of them, one MDS number's or one owner's. Opened by the advice-note
/// window (caller code 1), a pick hands the sheet over to it; otherwise (code 0) it only browses.
class frm_LstDSWFANCP06 : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    /// This window's caller code in the owner picker.
    static constexpr qint16 OwnerPickerCode = 21;

    explicit frm_LstDSWFANCP06(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when found, reloads the list.
    void Show_VOName();

    AdviceScope *scope;
};
