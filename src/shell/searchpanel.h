#pragma once

#include "core/db.h"
#include "shell/gridmodel.h"

#include <QString>

class GridView;
class QDateEdit;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

/// The two frames of a picker that searches between two dates. Frame1 holds the dates under their captions
/// (Label1, Label2) and the Show button in its first column; the picker lays out its options and their boxes
/// beside them. Frame2 ("&Detailed List") holds the list, Grid1. Esc closes the picker, which opens over the
/// main window with both dates today.
class SearchPanel
{
public:
    /// Frame1 in the dialog, with the dates and the Show button over `showRows` rows.
    explicit SearchPanel(QDialog *dialog, int showRows = 1);

    QDateEdit *dateBox(const char *name) const;
    QRadioButton *option(const char *name, const char *caption) const;
    /// A criterion's box: its text selected on entry; `watcher` sees its focus and its keys.
    QLineEdit *box(const char *name, QObject *watcher) const;
    /// Frame2 with the list under Frame1, rows coloured by `looks`; then sizes and places the picker. Called
    /// once the picker has made its own fields, which come before the list in the tab order.
    void addList(const FillLooks &looks);

    /// Fills a picker's list from the statement, its first screenful at once and the rest from the event
    /// loop, and puts the cursor on its last row once that is in; the rows shown so far (-1 when the
    /// statement fails, which the list says).
    static int fill(GridView *list, const SqlStatement &statement, const QList<ListCell> &cells);
    /// The document number (column 3) of a listed row; empty for the blank row or one without a number.
    static QString pickedNo(const GridView *list, int row);

    QGroupBox *Frame1;
    QGridLayout *fields;
    QDateEdit *txt_FrmDate, *txt_ToDate;
    QLabel *Label1, *Label2;
    QPushButton *Cmd_Show;
    GridView *Grid1 = nullptr;

private:
    QDialog *m_dialog;
    QVBoxLayout *m_root;
};
