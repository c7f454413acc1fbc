#include "shell/masterdialog.h"

#include "core/dberror.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QToolBar>
#include <QVBoxLayout>

MasterDialog::MasterDialog(QWidget *parent, const QString &name, const QString &title)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(name);
    RegisterWindow::centreOnFirstShow(this);
    setWindowTitle(title);
    m_layout = new QVBoxLayout(this);
    m_layout->setSizeConstraint(QLayout::SetFixedSize);

    Toolbar1 = RegisterWindow::makeToolbar(this, {"Close { ESC }", "New Record { F2 }", "Save Record { F3 }"},
                                           [this](int button) { Toolbar1_ButtonClick(button); });
    m_buttons = Toolbar1->actions();
    m_layout->addWidget(Toolbar1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    m_form = new QGridLayout(Frame1);
}

void MasterDialog::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        close();
        break;
    case 2:
        newRecord();
        break;
    case 3:
        // The last guard of a save that does not go through RegisterWindow::save: a failure is said, it never
        // leaves the slot.
        RegisterWindow::sayingFailures(this, [this] { Save_Record(); });
        break;
    default:
        break;
    }
}
