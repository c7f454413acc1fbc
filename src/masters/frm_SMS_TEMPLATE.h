#pragma once

#include <QWidget>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class GridView;
class QToolBar;

/// The SMS templates: numbered texts of at most 480 characters (a line break counts two) with their stamps.
class frm_SMS_TEMPLATE : public QWidget
{
    Q_OBJECT
public:
    explicit frm_SMS_TEMPLATE(QWidget *parent = nullptr);

    void Count_SMSChr();
    void Load_EmptyGrid1();
    void Load_Grid1();
    void Load_Init(bool newTemplate);
    bool Save_Record();
    void Show_Record();

private:
    void Toolbar1_ButtonClick(int button);
    void Grid1_DblClick(qint64 key);
    void keepWithinLimit(int position, int added);

    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1, *Frame2;
    QLabel *lbl_SMSTmpID, *lbl_SMSCharCount, *lbl_CreatedByOn, *lbl_UpdateByOn;
    QPlainTextEdit *txt_SMS_Template;
    GridView *Grid1;
    bool m_limiting = false;
};
