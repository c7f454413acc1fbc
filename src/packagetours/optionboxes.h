#pragma once

#include "core/db.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

/// A list's search options, one of them chosen at a time, each but the first with a text box of its own:
/// entering a box chooses its option, choosing an option moves the focus into its box, and Enter in a box
/// runs the search where the list asks for it.
class OptionBoxes : public QObject
{
    Q_OBJECT
public:
    OptionBoxes(QWidget *window, QGridLayout *area, std::function<void()> onEnter = {});

    /// Adds option `OptionN` (N counting from 1) on the next row, with its box where a name is given.
    QRadioButton *add(const QString &caption, const char *boxName = nullptr);
    /// The chosen option, counting from 1, and its box's text as typed (empty for an option without one).
    int chosen() const;
    QString chosenText() const;
    QLineEdit *box(int option) const { return m_boxes.value(option - 1); }

    /// A caption and a drop-down list (objectName `name`) on the next row of the area.
    QComboBox *addList(const char *labelName, const QString &caption, const char *name);
    /// Fills a list from the database (its failure said); the first item is chosen.
    static void fill(QComboBox *list, const std::function<QStringList()> &read);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *m_window;
    QGridLayout *m_area;
    std::function<void()> m_onEnter;
    QButtonGroup *m_group;
    QList<QRadioButton *> m_options;
    QList<QLineEdit *> m_boxes; // one per option, null where it has none
    int m_row = 0;
};
