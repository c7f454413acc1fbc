#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "SEARCH ADVICE NOTE CREDIT POSTING - CBPT01 ( ANCP06 )": the live ANCP06 advice notes of a period, all of
/// them, one number or one owner's. Opened by the advice-note window (caller code 1), a pick hands the duty
/// sheet the advice note credits over to it; from the menu (code 0) it only browses.
class frm_SearchANCP06 : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    /// This window's caller code in the owner picker.
    static constexpr qint16 OwnerPickerCode = 20;

    explicit frm_SearchANCP06(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when found, runs the search.
    void Show_VOName();

    AdviceScope *scope;
};
