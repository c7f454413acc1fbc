#pragma once

#include <QString>
#include <functional>
#include <memory>

class QFileDialog;
class QWidget;

/// What every file dialog of VORANTIK and of its restore program is: Qt's own dialog, telling each file's
/// type and icon by its name alone. A dialog that reads a file to tell its type (a platform's dialog, which
/// runs in this process, or Qt's own asking for icons the ordinary way) opens and closes it, and closing any
/// descriptor of a file drops every POSIX lock the process holds on it: the program's SQLite connections lose
/// their locks on a database in the folder shown, and another process then deletes the write-ahead log they
/// still write to.
namespace FileDialogSetup {

/// Asked when the user accepts a file in a save dialog, before the dialog asks whether to replace a file of
/// that name: false keeps the dialog open (the check has said why).
using Accepting = std::function<bool(QFileDialog &dialog, const QString &path)>;

/// A file dialog of the program, set up before it lists anything: `directory` and `filter` as QFileDialog
/// takes them (a directory, or a file's path or name to propose; "PDF FILE (*.pdf)"). In a save dialog a
/// name typed with * or ? chooses the files listed, as a filter does, and is never given back as a file.
std::unique_ptr<QFileDialog> make(QWidget *parent, const QString &title, const QString &directory,
                                  const QString &filter, Accepting accepting = {});

/// From now on every file dialog of the process is Qt's own and tells types by name, the ones Qt opens by
/// itself (the print dialog's "print to file") included, and so does every other file system model (the
/// completer of the print dialog's file line); `closed` runs each time any dialog has closed, a message box
/// included. Called once at start; a second call changes `closed` only.
void install(std::function<void()> closed = {});

} // namespace FileDialogSetup
