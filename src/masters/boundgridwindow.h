#pragma once

#include "masters/lookup_data.h"

#include <QDialog>

class LookupTableModel;
class QFrame;
class QLabel;
class QTableView;

/// The make of the lookup-register windows: a grid bound to one table through a data control with its own
/// connection, edited in place, with a blank last row for new entries.
///
/// A changed row is written when the user leaves it (or closes the window); a refused write is explained and the
/// grid is read again. Del on a stored row deletes it once nothing refers to it.
class BoundGridWindow : public QDialog
{
    Q_OBJECT
public:
    BoundGridWindow(const LookupGridSpec &spec, QWidget *parent = nullptr);
    ~BoundGridWindow() override;

    LookupTableModel *model() const { return m_model; }
    QTableView *grid() const { return Grid1; }

    /// Writes the pending row, if any; false when the write was refused (the user has been told).
    bool submitPendingRow();
    /// Deletes the grid's current row after asking; false when nothing was deleted.
    bool deleteCurrentRow();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void Form_Load();
    void reload();
    void moveTo(int row, int column);

    LookupGridSpec m_spec;
    QString m_connectionName;
    LookupTableModel *m_model = nullptr;
    QFrame *Frame1 = nullptr;
    QTableView *Grid1 = nullptr;
    QWidget *m_dataControl = nullptr;
    QLabel *m_dataCaption = nullptr;
    bool m_submitting = false;
};
