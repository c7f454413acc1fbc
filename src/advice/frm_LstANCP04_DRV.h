#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "LIST OF ADVICE NOTE CREDIT POSTING ( ANCP04 ) - DRIVER WISE": the advice notes of a period and status, of
/// every driver or of one, with their totals per status, per driver and of their line amounts per driver;
/// the export; and the print of an advice note with the balance figures as last stored.
class frm_LstANCP04_DRV : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 DriverPickerCode = 1;

    explicit frm_LstANCP04_DRV(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the driver whose id stands in txt_DRVCode and, when found, reloads the lists.
    void Show_DRVDetails();

    AdviceScope *scope;
};
