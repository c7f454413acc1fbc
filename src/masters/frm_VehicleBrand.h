#pragma once

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class GridView;
class QToolBar;

/// The vehicle brands: numbered from the counter "VEHBRND", named, listed by name.
class frm_VehicleBrand : public QDialog
{
    Q_OBJECT
public:
    explicit frm_VehicleBrand(QWidget *parent = nullptr);

    void Load_EmptyGrid1();
    void Load_Grid1();
    void Load_Init(bool newBrand);
    bool Save_Record();
    void Show_Record();

private:
    void Toolbar1_ButtonClick(int button);
    void Grid1_DblClick(qint64 key);

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1, *Frame2;
    QLabel *lbl_BrandID;
    QLineEdit *txt_BrandName;
    GridView *Grid1;
};
