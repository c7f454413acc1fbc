#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QDialog;
class QGridLayout;
class QLabel;
class QWidget;

/// Small widget pieces the invoice windows share.
namespace InvoiceWidgets {

/// A display-only box: back colour &HFFFFC0, single border, at least that wide.
QLabel *valueLabel(const QString &objectName, QWidget *parent, int widthTwips = 1500);

/// Names and captions a fixed-size dialog and gives it its one frame `Frame1`; returns the frame's grid.
QGridLayout *dialogFrame(QDialog *dialog, const QString &objectName, const QString &caption);

/// A header frame `Frame1` without caption; returns its grid.
QGridLayout *headerFrame(QWidget *parent);

/// Runs an action that writes or builds, with the busy pointer: a refusal is shown as refusals are (focus on
/// the control it names in window), a failing database with its own text; either gives false. A write whose
/// COMMIT lost its answer is told as RegisterWindow::committing tells it, naming the invoice of number
/// `invoiceDocNo` (0: the window itself).
bool act(QWidget *window, const std::function<void()> &action, qint64 invoiceDocNo = 0);

/// Runs a read with the busy pointer; a failing database is said aloud and gives false.
bool read(const std::function<void()> &reading);

/// The value labels of a window by objectName: each shows one blank and its value, and reads back trimmed.
class ValueLabels
{
public:
    QLabel *add(const QString &objectName, QWidget *parent, int widthTwips = 1500);
    QString text(const QString &objectName) const;
    void set(const QString &objectName, const QString &value) const;
    void clear(const QString &objectName) const;

private:
    QHash<QString, QLabel *> m_labels;
};

} // namespace InvoiceWidgets
