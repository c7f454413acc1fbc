#include "shell/MDI_VORANTIK.h"

#include "core/loginstate.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>

MDI_VORANTIK::MDI_VORANTIK(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("MDI_VORANTIK");
    setAttribute(Qt::WA_DeleteOnClose);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName("mdiArea");
    setCentralWidget(m_mdi);
    resize(1024, 720);
    MDIForm_Load();
}

void MDI_VORANTIK::MDIForm_Load()
{
    m_mdi->setBackground(colorFromBgr(0xEAD4C2));
    setWindowTitle("WELCOME " + Login().Login_FullName.trimmed() + " TO " + Login().Loc_Name.trimmed());
}

void MDI_VORANTIK::closeEvent(QCloseEvent *e)
{
    m_mdi->closeAllSubWindows();
    // Modal and top-level windows of the program close with the main window.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible())
            w->close();
    e->accept();
}
