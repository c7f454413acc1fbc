#pragma once

#include "funds/misc_data.h"
#include "shell/cancelwindow.h"

/// The cancellation of a miscellaneous payment or receipt: the document shown by its number, a reason, and
/// the one row marked "CNCL".
namespace MiscCancel {
CancelDeclaration declaration(MiscFunds::Kind kind);
}

/// "CANCEL AMOUNT PAYMENT CREDIT FOR MISC EXPENSE ( APCM01 )".
class frm_CNCL_APCM01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_APCM01(QWidget *parent = nullptr);
};

/// "CANCEL FRDM01 DOCUMENTS".
class frm_CNCL_FRDM01 : public CancelWindow
{
    Q_OBJECT
public:
    explicit frm_CNCL_FRDM01(QWidget *parent = nullptr);
};
