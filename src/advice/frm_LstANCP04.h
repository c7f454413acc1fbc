#pragma once

#include "advice/advicescope.h"
#include "shell/listwindow.h"

/// "LIST OF ADVICE NOT CREDIT POSTING - VO ( ANCP04 )": the advice notes of a period and status, of every
/// owner or of one owner, duty sheet or MDS number, with the duty sheet each was made for; their totals per
/// status, per owner and of their line amounts; the export; and the reprint, which first brings the advice
/// note's balance figures up to date.
class frm_LstANCP04 : public ListWindowWith<AdviceScope *>
{
    Q_OBJECT
public:
    static constexpr qint16 OwnerPickerCode = 10;

    explicit frm_LstANCP04(QWidget *parent = nullptr);
    static ListDeclaration declaration(const std::shared_ptr<AdviceScope *> &kept);

    /// Shows the name of the owner whose id stands in txt_VOCode and, when found, reloads the lists.
    void Show_VODetails();
    /// Writes a live advice note's balance snapshot (where the login may open the advice-note window) and
    /// prints its voucher; a cancelled one prints as it stands.
    static void Print_ANCP(QWidget *window, qint64 adviceNo);

    AdviceScope *scope;
};
