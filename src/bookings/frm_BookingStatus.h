#pragma once

#include "shell/masterdialog.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class GridView;
class QToolBar;

/// The booking statuses of the register, each with the back and fore colour its bookings are listed in:
/// numbered from the counter "BOOKSTAT", named, coloured by typing red, green and blue or through the colour
/// chooser.
class frm_BookingStatus : public MasterDialog
{
    Q_OBJECT
public:
    explicit frm_BookingStatus(QWidget *parent = nullptr);

    void Load_Init(bool newStatus) override;
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Show_Record();
    bool Save_Record() override;

private:
    void Grid1_DblClick(qint64 code);
    /// Opens the colour chooser for the back colour (1) or the fore colour (2) and takes what it hands back.
    void pickColour(int caller);
    /// Shows the sample in the colours the boxes hold.
    void showSample();

    QGroupBox *Frame2;
    QLabel *lbl_StatusCode, *lbl_Sample, *lbl_CreatedOnBy, *lbl_UpdateOnBy;
    QLineEdit *txt_Status;
    QLineEdit *txt_R, *txt_G, *txt_B, *txt_FR, *txt_FG, *txt_FB;
    QPushButton *Cmb_PickColor, *Cmb_PickColor2;
    GridView *Grid1;
};
