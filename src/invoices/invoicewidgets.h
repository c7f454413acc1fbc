#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QWidget;

/// Small widget pieces the invoice windows share.
namespace InvoiceWidgets {

/// A display-only box: back colour &HFFFFC0, single border, at least that wide.
QLabel *valueLabel(const QString &objectName, QWidget *parent, int widthTwips = 1500);

/// Enter (or Return) in the box runs the action, and goes no further.
void onEnter(QLineEdit *box, std::function<void()> action);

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
