#pragma once

#include "dutysheets/sheetmaint_data.h"

#include <QHash>
#include <QWidget>

class GridView;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

/// "DUTYSHEET LINKAGE FORM": links a monthly replacement duty sheet ("MR-") to its monthly master ("M-") of
/// the same bill-to customer, and lists the master's live links.
class frm_DutySheet_Link : public QWidget
{
    Q_OBJECT
public:
    explicit frm_DutySheet_Link(QWidget *parent = nullptr);

    void Load_Init(bool newRecord);
    void Show_M_DutySht();
    void Show_L_DutySht();
    void Save_Record();
    void Load_Grid1();

    /// A detail field's text, trimmed.
    QString shown(const QString &objectName) const;
    GridView *grid() const { return Grid1; }
    QAction *button(int number) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load_EmptyGrid1();
    void Fram2_Lck(bool lock);
    void fill(const QString &prefix, const std::optional<SheetMaint::Sheet> &sheet);
    void openPicker(qint16 code);

    QToolBar *Toolbar1;
    QLineEdit *txt_M_DocNO, *txt_L_DocNO;
    QPushButton *M_Cmd_Src, *L_Cmd_Src;
    GridView *Grid1;
    QHash<QString, QLabel *> m_labels;
    std::optional<SheetMaint::Sheet> m_master, m_linked;
};
