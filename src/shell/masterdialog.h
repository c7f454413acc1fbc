#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QGridLayout;
class QGroupBox;
class QToolBar;
class QVBoxLayout;

/// A small register window kept as a fixed-size dialog: the toolbar Close / New Record / Save Record (Esc,
/// F2, F3), the entry frame `Frame1` under it and whatever the window adds below (its list). The window lays
/// its fields into `m_form` and calls `installWindowKeys` once its own fields are made.
class MasterDialog : public QDialog
{
    Q_OBJECT
public:
    virtual void Load_Init(bool newRecord) = 0;
    virtual bool Save_Record() = 0;

protected:
    MasterDialog(QWidget *parent, const QString &name, const QString &title);
    /// Toolbar button 2.
    virtual void newRecord() { Load_Init(true); }

    QVBoxLayout *m_layout;
    QToolBar *Toolbar1;
    QList<QAction *> m_buttons;
    QGroupBox *Frame1;
    QGridLayout *m_form;

private:
    void Toolbar1_ButtonClick(int button);
};
