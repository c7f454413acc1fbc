#include "shell/documentwindow.h"

#include "core/dberror.h"
#include "core/journal.h"
#include "core/refusal.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

DocumentWindow::DocumentWindow(const QString &windowName, const QString &caption, bool prints,
                               QWidget *parent, bool inertSearch)
    : QDialog(parent)
{
    setObjectName(windowName);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    QList<RegisterWindow::ToolbarButton> buttons{{QStyle::SP_DialogCloseButton, "Close { ESC }"},
                                                 {QStyle::SP_FileIcon, "New Record { F2 }"},
                                                 {QStyle::SP_DialogSaveButton, "Save Record { F3 }"}};
    if (inertSearch)
        buttons.append({QStyle::SP_FileDialogDetailedView, "Search Record { F4 }"});
    if (prints) {
        buttons.append({QStyle::SP_FileDialogContentsView, inertSearch ? "Print { F5 }" : "Print { F4 }"});
        m_printIndex = int(buttons.size());
    }
    Toolbar1 = RegisterWindow::makePictureToolbar(this, buttons);
    m_buttons = Toolbar1->actions();
    if (inertSearch)
        m_buttons.at(3)->setEnabled(false);
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { pressed(i); });

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    m_fields = new QGridLayout(Frame1);
    m_fields->setHorizontalSpacing(6);
    m_fields->setVerticalSpacing(4);
    m_fields->setColumnStretch(1, 1);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    root->addWidget(Toolbar1);
    root->addWidget(Frame1, 1);

    lbl_DocNO = valueLabel("lbl_DocNO", Frame1);
    lbl_DocNO->setText(" 0");

    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());
}

void DocumentWindow::showEvent(QShowEvent *e)
{
    // Once the document's own fields exist: Esc and F2 always, F3 and F4 while their button is enabled,
    // Enter moving on as Tab does.
    if (!m_keysInstalled) {
        m_keysInstalled = true;
        installWindowKeys(this, m_buttons);
        // The filter installed last runs first.
        for (const auto &f : m_firstFilters) {
            f.first->removeEventFilter(f.second);
            f.first->installEventFilter(f.second);
        }
    }
    QDialog::showEvent(e);
}

QAction *DocumentWindow::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

QString DocumentWindow::confirmationText(const QStringList &lines)
{
    return messageText(QStringList(lines) << QStringLiteral(" ARE YOU SURE WANT TO PROCEED (Y/N) ? "));
}

QString DocumentWindow::messageText(const QStringList &lines)
{
    return lines.join(QStringLiteral("\r\n"));
}

QLabel *DocumentWindow::valueLabel(const QString &objectName, QWidget *parent, int widthTwips)
{
    QLabel *l = RegisterWindow::makeReadOnlyLabel(objectName, parent);
    l->setMinimumWidth(twips(widthTwips));
    return l;
}

qint64 DocumentWindow::docNo() const
{
    return RegisterWindow::idOf(lbl_DocNO);
}

void DocumentWindow::addField(const QString &caption, QWidget *field, QWidget *beside, QWidget *beside2)
{
    const int row = m_fields->rowCount();
    auto *label = new QLabel(caption, Frame1);
    label->setBuddy(field);
    m_fields->addWidget(label, row, 0);
    if (!beside) {
        m_fields->addWidget(field, row, 1, 1, 3);
        return;
    }
    m_fields->addWidget(field, row, 1);
    m_fields->addWidget(beside, row, 2, 1, beside2 ? 1 : 2);
    if (beside2)
        m_fields->addWidget(beside2, row, 3);
}

void DocumentWindow::lockInputs(bool locked)
{
    m_locked = locked;
    for (QWidget *w : m_lockable) {
        if (auto *box = qobject_cast<QLineEdit *>(w)) {
            setReadOnlyLook(box, locked);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(w)) {
            text->setReadOnly(locked);
            QPalette p = text->palette();
            p.setColor(QPalette::Base, locked ? readOnlyBackColor() : palette().color(QPalette::Base));
            text->setPalette(p);
        } else {
            // Combo boxes, date pickers and picker buttons take no input while locked.
            w->setEnabled(!locked);
        }
    }
    if (locked) {
        button(3)->setEnabled(false);
        // A focus left on a control just disabled would leave the window's keys (F2, F4, Esc) with no taker.
        QWidget *focus = QApplication::focusWidget();
        if (!focus || !focus->isEnabled() || focus->window() != window())
            setFocus();
    }
}

bool DocumentWindow::post(const QStringList &confirmation, const QString &counterCode,
                          const std::function<void(qint64)> &write,
                          const std::function<QStringList(qint64)> &success)
{
    RegisterWindow::SaveSteps steps;
    steps.window = this;
    steps.confirmation = m_closingQuestion.isNull()
                             ? confirmationText(confirmation)
                             : messageText(QStringList(confirmation) << m_closingQuestion);
    steps.counterCode = counterCode;
    steps.idLabel = lbl_DocNO;
    steps.write = [this, &write](qint64 no) {
        try {
            write(no);
        } catch (const Journal::NumberTaken &) {
            lbl_DocNO->setText(RegisterWindow::idText(0));
            throw;
        }
    };
    steps.successText = [this, &success] { return messageText(success(docNo())); };
    steps.afterSave = [this] { lockInputs(true); };
    return RegisterWindow::save(steps);
}

void DocumentWindow::pressed(int index)
{
    // The document's own steps before and after the shared save (gathering the fields, printing) fail with
    // a message, never out of the slot.
    RegisterWindow::sayingFailures(this, [this, index] { act(index); });
}

void DocumentWindow::act(int index)
{
    switch (index) {
    case 1:
        RegisterWindow::closeWindow(this);
        return;
    case 2:
        lockInputs(false);
        newDocument();
        return;
    case 3:
        // A figure its box refuses (typed paise in whole rupees, a fraction in a count) is refused before
        // the document reads its boxes.
        if (const auto r = figuresRefusal(this))
            throw *r;
        saveDocument();
        return;
    default:
        if (index == m_printIndex)
            printDocument();
        return;
    }
}
