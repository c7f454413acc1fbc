#pragma once

#include "registration/owners_data.h"

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class GridView;
class QToolBar;

/// "DRIVER MAINTENANCE FORM": registers and edits the drivers of one vehicle owner.
class frm_Vehicle_Driver_Registration : public QDialog
{
    Q_OBJECT
public:
    frm_Vehicle_Driver_Registration(qint64 ownerId, const QString &ownerName, QWidget *parent = nullptr);

    void Load_Init(bool newRecord);
    void Save_Record();
    void Show_Record();
    void Load_Grid1();
    /// Loads the driver of the grid's current row (double-click or Enter on the grid).
    void pickFromGrid();

    QAction *button(int n) const;

    QToolBar *Toolbar1;
    QGroupBox *Frame1;
    QLabel *lbl_OwnerID;
    QLabel *lbl_OwnerName;
    QLabel *lbl_DriverID;
    QLineEdit *txt_DriverName;
    QLineEdit *txt_LicenseNO;
    QLineEdit *txt_MobileNO;
    QPlainTextEdit *txt_Address;
    QLabel *lbl_CreatedOn;
    QLabel *lbl_UpdatedOn;
    GridView *Grid1;

signals:
    /// A driver of the owner was saved: the owner window refreshes its driver grid.
    void driverSaved(qint64 ownerId);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    StoredRow m_loaded; // the row as the shown record was read, for the save to tell another user's change
    void Form_Load();
    void Load_EmptyGrid1();
    void showDriver(const Owners::DriverRecord &driver);
    qint64 m_ownerId;
};
