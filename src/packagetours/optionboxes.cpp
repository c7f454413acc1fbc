#include "packagetours/optionboxes.h"

#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

OptionBoxes::OptionBoxes(QWidget *window, QGridLayout *area, std::function<void()> onEnter)
    : QObject(window), m_window(window), m_area(area), m_onEnter(std::move(onEnter)),
      m_group(new QButtonGroup(this))
{
}

QRadioButton *OptionBoxes::add(const QString &caption, const char *boxName)
{
    auto *option = new QRadioButton(caption, m_window);
    option->setObjectName(QStringLiteral("Option%1").arg(m_options.size() + 1));
    m_group->addButton(option);
    QLineEdit *box = nullptr;
    if (boxName) {
        box = new QLineEdit(m_window);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setMinimumWidth(twips(2500));
        Select_Text(box);
        box->installEventFilter(this);
        connect(option, &QRadioButton::clicked, box, [option, box] {
            if (option->isChecked())
                box->setFocus();
        });
    }
    m_area->addWidget(option, m_row, 0, 1, box ? 1 : 2);
    if (box)
        m_area->addWidget(box, m_row, 1);
    ++m_row;
    if (m_options.isEmpty())
        option->setChecked(true);
    m_options << option;
    m_boxes << box;
    return option;
}

QComboBox *OptionBoxes::addList(const char *labelName, const QString &caption, const char *name)
{
    auto *label = new QLabel(caption, m_window);
    label->setObjectName(QString::fromLatin1(labelName));
    auto *list = new QComboBox(m_window);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->setMinimumWidth(twips(1500));
    label->setBuddy(list);
    m_area->addWidget(label, m_row, 0);
    m_area->addWidget(list, m_row++, 1);
    return list;
}

void OptionBoxes::fill(QComboBox *list, const std::function<QStringList()> &read)
{
    list->clear();
    try {
        RegisterWindow::BusyCursor busy;
        list->addItems(read());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (list->count() > 0)
        list->setCurrentIndex(0);
}

int OptionBoxes::chosen() const
{
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i)->isChecked())
            return i + 1;
    return 1;
}

QString OptionBoxes::chosenText() const
{
    const QLineEdit *b = m_boxes.value(chosen() - 1);
    return b ? b->text() : QString();
}

bool OptionBoxes::eventFilter(QObject *o, QEvent *e)
{
    const int i = int(m_boxes.indexOf(qobject_cast<QLineEdit *>(o)));
    if (i >= 0 && e->type() == QEvent::FocusIn) {
        m_options.at(i)->setChecked(true);
    } else if (i >= 0 && e->type() == QEvent::KeyPress && m_onEnter) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_onEnter();
            return true;
        }
    }
    return QObject::eventFilter(o, e);
}
