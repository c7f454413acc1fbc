#pragma once

#include "shell/gridmodel.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class GridView;

/// "SEARCH VEHICLE OWNER BY VEHICLE BRAND WISE": the owners with a vehicle of a brand and, for one of them,
/// the vehicle-and-driver pairs of that brand that ran together on duty sheets.
class frm_SearchVO_VehBrandWise : public QDialog
{
    Q_OBJECT
public:
    explicit frm_SearchVO_VehBrandWise(QWidget *parent = nullptr);

    static const QList<GridColumn> &grid1Columns();
    static const QList<GridColumn> &grid2Columns();
    void Load_VehBriand();
    void Show_BrandID();
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    void Load_Grid1();
    void Load_Grid2(qint64 ownerId, qint64 brandId);
    /// Double-click or Enter on an owner: its pairs of the brand.
    void showOwnerPairs();

    QGroupBox *Frame1;
    QLabel *Label1;
    QComboBox *Cmb_VehBrand;
    QLabel *lbl_VehBrandID;
    QPushButton *Cmd_Show;
    QGroupBox *Frame2;
    GridView *Grid1;
    QGroupBox *Frame3;
    GridView *Grid2;

private:
    /// The brand chosen in the list (its id travels as item data), 0 for none.
    qint64 brandId() const;
};
