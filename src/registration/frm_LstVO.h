#pragma once

#include "shell/listwindow.h"

/// "LIST OF VEHICLE OWNER REGISTERED BETWEEN DATE": the owners registered between two dates with their
/// numbers of vehicles and drivers, how many per party category, and the export of the list.
class frm_LstVO : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstVO(QWidget *parent = nullptr);

    static const QList<GridColumn> &grid1Columns();
    static const QList<GridColumn> &grid2Columns();
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    /// The detailed list, with each owner's vehicles and drivers counted in the same statement; false when
    /// its query failed (and said so).
    bool Load_Grid1();
    void Load_Grid2();

protected:
    void showRecords() override;
};
