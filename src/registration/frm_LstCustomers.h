#pragma once

#include "shell/listwindow.h"

/// "LIST OF CUSTOMERS REGISTERED BETWEEN DATES": the customers registered between two dates, how many per
/// party category and in all, and the export of the list.
class frm_LstCustomers : public ListWindow
{
    Q_OBJECT
public:
    explicit frm_LstCustomers(QWidget *parent = nullptr);

    static const QList<GridColumn> &grid1Columns();
    static const QList<GridColumn> &grid2Columns();
    void Load_EmptyGrid1();
    void Load_EmptyGrid2();
    /// The detailed list; false when its query failed (and said so).
    bool Load_Grid1();
    /// The summary by party category and the total of the period.
    void Load_Grid2();

protected:
    void showRecords() override;

private:
    void setTotal(const QString &total);
};
