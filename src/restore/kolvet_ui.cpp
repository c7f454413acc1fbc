// The message boxes (title "Delvor Orbilex" unless given) and Qt's own file dialog, set up as the main
// program's are, telling files by their names alone; each goes to its test hook when one is set.
#include "kolvet_ui.h"

#include "shell/filedialogsetup.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace KolvetUi {

static MessageHook g_messageHook;
static FileHook g_fileHook;

static bool show(Kind kind, const QString &text, const QString &title)
{
    if (g_messageHook)
        return g_messageHook(Message{kind, title, text});
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    if (kind == Kind::Information)
        box.setIcon(QMessageBox::Information);
    if (kind == Kind::Question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }
    box.exec();
    return true;
}

void info(const QString &text, const QString &title)
{
    show(Kind::Information, text, title);
}

void plain(const QString &text)
{
    // Qt needs a title; the program's own name stands for "no title of its own".
    show(Kind::Plain, text, QStringLiteral("VORANTIK_Kolvet"));
}

bool ask(const QString &text, const QString &title)
{
    return show(Kind::Question, text, title);
}

void setMessageHook(MessageHook hook)
{
    g_messageHook = std::move(hook);
}

// "Backup File(*.bak)|*.bak" → "Backup File(*.bak)"
static QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts.at(i);
        if (!desc.contains('('))
            desc += " (" + parts.at(i + 1) + ")";
        out << desc;
    }
    return out.join(";;");
}

void setUpFileDialogs()
{
    FileDialogSetup::install();
}

QString openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_fileHook)
        return g_fileHook(title, filter);
    const auto dialog = FileDialogSetup::make(parent, title, QString(), qtFilter(filter));
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

void setFileHook(FileHook hook)
{
    g_fileHook = std::move(hook);
}

} // namespace KolvetUi
