#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "LIST OF ADVICE NOTE CREDIT POSTING - DNRI ( ANCP05 )": the ANCP05 advice notes of a period and status, of
/// every owner or of one owner, duty sheet or MDS number, with their duty sheet; their totals per status, per
/// owner and of the sheets' tour rows; the export; and the reprint, which first brings a live note's balance
/// figures up to date.
class frm_LstANCP05 : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 18;

    explicit frm_LstANCP05(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when found, reloads the lists.
    void Show_VODetails();
    /// Writes a live advice note's balance snapshot (where the login may open the advice-note window) and
    /// prints its voucher; a cancelled one prints as it stands.
    static void Print_ANCP(QWidget *window, qint64 adviceNo);

    AdviceScope *scope;
};
