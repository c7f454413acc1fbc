#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "SEARCH ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )": the ANCP05 advice notes of a period and status, of
/// every owner or one owner's. Opened by the advice-note window (caller code 1), a pick hands the duty sheet
/// the advice note credits over to it; from the menu (code 0) it only browses.
class frm_SearchANCP05 : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    /// This window's caller code in the owner picker.
    static constexpr qint16 OwnerPickerCode = 19;

    explicit frm_SearchANCP05(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when found, runs the search.
    void Show_VOName();

    AdviceScope *scope;
};
