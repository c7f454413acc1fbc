#pragma once

#include "packagetours/bookinglink.h"
#include "packagetours/sheetattach_data.h"

#include <QDialog>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

/// "MAINTAIN VEHICLE ALLOCATED FOR PACKAGE TOUR": attaches duty sheets, one at a time, to the booking the
/// booking window has open (a VBPT01 row each) and tells the booking window to list them again.
class frm_CBPT_Vehicle : public QDialog
{
    Q_OBJECT
public:
    static constexpr qint16 DutySheetPickerCode = 7;

    frm_CBPT_Vehicle(QWidget *parent, BookingLink *link);

    void Load_Init();
    void Show_Record();
    bool Save_Record();

private:
    void Toolbar1_ButtonClick(int button);
    void searchSheet();

    BookingLink *m_link;
    std::optional<SheetAttachment::Sheet> m_sheet; // the sheet shown
    QToolBar *Toolbar1;
    QLabel *lbl_DocCode, *lbl_DocNO;
    QLineEdit *txt_DocNO;
    QPushButton *Cmd_SrcDS;
    QLabel *lbl_VehType, *lbl_VehRegdNO, *lbl_DrvName, *lbl_DrvMobNO, *lbl_VOName, *lbl_VOMobNO;
    QLabel *lbl_DocDate, *lbl_MDSNO, *lbl_Status, *lbl_CreatedByOn, *lbl_UpdateByOn;
};
