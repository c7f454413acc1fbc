#pragma once

#include "core/money.h"
#include "dutysheets/tourlines_windows.h"
#include "funds/fundwidgets.h"
#include "shell/documentwindow.h"

class QDateEdit;
class QLabel;
class QLineEdit;

/// The money windows of one duty sheet (a payment to its owner, money its owner pays back): the sheet, its
/// owner and driver as the duty-sheet window handed them over, kept for the sheet it was opened for; the
/// document date, the instrument fields, the amount and its words, and the owner's balance. Each document
/// posts and prints in its own way.
class SheetFundWindow : public DocumentWindow
{
    Q_OBJECT
public:
    SheetFundWindow(const QString &windowName, const QString &caption, const QString &docCode,
                    const DutySheetContext &sheet, QWidget *parent);

    void Load_Init();
    void Show_Balance();
    const DutySheetContext &sheet() const { return m_sheet; }

signals:
    void saved();

protected:
    void newDocument() override { Load_Init(); }
    void saveDocument() override;
    /// Posts the document under the number: the choices and the amount as gathered, the sheet as opened.
    virtual void write(qint64 docNo, const FundWidgets::InstrumentFields &choices, Money amount) = 0;
    /// The first line of the confirmation and of the success message.
    virtual QString confirmHead() const = 0;
    virtual QString successHead() const = 0;

    FundWidgets::InstrumentFields m_instrument;
    QDateEdit *txt_DocDate = nullptr;

private:
    DutySheetContext m_sheet;
    QString m_docCode;
    QLabel *lbl_DocCode, *lbl_DSNO, *lbl_DSDate, *lbl_MDS, *lbl_VOID, *lbl_OwnerName, *lbl_DrvID,
        *lbl_DrvName, *lbl_VehBrand, *lbl_VehRegdNO, *lbl_BalanceAmt, *lbl_AmtInWords;
    QLineEdit *txt_Amount;
};
