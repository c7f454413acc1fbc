#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "INVOICES WAITING FOR ADVICE NOTE CREDIT POSTING - VO ( ANCP04 )": the live invoices of a period that no
/// live advice note credits yet, of every owner or of one owner, MDS number or duty sheet. Opened by the
/// advice-note window (caller code 1), a pick hands the invoice's number over to it; from the menu (code 0)
/// it only browses.
class frm_LstWIFANCP04 : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 13;

    explicit frm_LstWIFANCP04(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when found, loads the list.
    void Show_VOName();

    AdviceScope *scope;
};
