#pragma once

#include <QDialog>

class GridView;
class QLabel;
class QPushButton;

/// "LIST FUND TRANSFER CREDIT & FUND TRANSFER DEBIT": the payments to the owner (FTCR04) and the money the
/// owner paid back (FRDB04) made against one duty sheet and not cancelled, newest first, each list with its
/// total; nothing shows until "&Show Record". Opened by the advice-note windows for their duty sheet.
class frm_FTCRDB : public QDialog
{
    Q_OBJECT
public:
    explicit frm_FTCRDB(qint64 sheetNo, QWidget *parent = nullptr);

    void Load_Grids();

private:
    qint64 m_sheetNo;
    QLabel *lbl_DocNO, *lbl_FTCR04, *lbl_FRDB04;
    QPushButton *Cmd_Show;
    GridView *Grid1, *Grid2;
};
