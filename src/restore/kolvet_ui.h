// The restore program's message boxes and its file dialog in one place, so a test records every message,
// answers every question and chooses the file without a dialog on the screen.
#pragma once

#include <QString>
#include <functional>

class QWidget;

/// The restore program's message boxes and file dialog, replaceable by a test.
namespace KolvetUi {

inline const QString DefaultTitle = QStringLiteral("Delvor Orbilex");

enum class Kind
{
    Information, // information icon
    Plain,       // no icon, the program's own name as title
    Question     // Yes/No, no icon
};

struct Message
{
    Kind kind;
    QString title;
    QString text;
};

void info(const QString &text, const QString &title = DefaultTitle);
void plain(const QString &text);
/// True for Yes.
bool ask(const QString &text, const QString &title = DefaultTitle);

/// The hook receives every message and answers questions with its return value.
using MessageHook = std::function<bool(const Message &)>;
void setMessageHook(MessageHook hook);

/// Makes every file dialog of the program Qt's own, telling files by name; called once at start.
void setUpFileDialogs();
/// filter in the form "Backup File(*.bak)|*.bak"; returns the chosen path or an empty text.
QString openFileName(QWidget *parent, const QString &title, const QString &filter);
/// The hook receives (title, filter) and returns the path.
using FileHook = std::function<QString(const QString &title, const QString &filter)>;
void setFileHook(FileHook hook);

} // namespace KolvetUi
