#pragma once

#include <QString>
#include <functional>

class QWidget;
class Refusal;

/// Every message box and Yes/No question of the program goes through here, so a test can read and answer
/// them.
namespace Msg {

inline const QString DefaultTitle = QStringLiteral("Delvor Orbilex");
/// The program's own name, the title of the few boxes that carry it.
inline const QString AppTitle = QStringLiteral("VORANTIK");

enum class Kind
{
    Information,
    Stop,
    Exclamation,
    Question,
    Plain // an OK box without icon
};

struct Record
{
    Kind kind;
    QString title;
    QString text;
};

void info(const QString &text, const QString &title = DefaultTitle);
void stop(const QString &text, const QString &title = DefaultTitle);
void exclaim(const QString &text, const QString &title = DefaultTitle);
/// An OK box of that kind (a question is asked with ask()).
void tell(Kind kind, const QString &text, const QString &title = DefaultTitle);
/// A Yes/No box without icon; true for Yes.
bool ask(const QString &text, const QString &title = DefaultTitle);
/// A refusal's text with the information icon; then the focus goes to the control of `window` it names.
void refused(const Refusal &refusal, QWidget *window);

/// Replaces the boxes: the hook gets every message and answers questions (its return value; ignored
/// otherwise).
using Hook = std::function<bool(const Record &)>;
void setHook(Hook hook);
bool hasHook();

} // namespace Msg

/// The file dialogs of the program, replaceable by a test.
namespace FileDialogs {

/// One file dialog as the program asks for it.
struct Request
{
    bool save = false;
    QString title;
    QString filter;   // "EXCEL SHEET (*.xls)|*.xls"
    QString proposed; // the name, or the path, the dialog starts with; empty for none
};

/// What the user chose: the path (empty when cancelled) and the pattern of the filter shown when the
/// choice was made ("*.xls").
struct Choice
{
    QString path;
    QString filter;
};

/// filter in the form "EXCEL SHEET (*.xls)|*.xls"; returns the chosen path or an empty text. The dialog
/// proposes `proposed` as the file's name.
QString saveFileName(QWidget *parent, const QString &title, const QString &filter,
                     const QString &proposed = {});
/// The same, with the filter chosen; the dialog adds that filter's extension to a name typed without one.
Choice saveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed = {});
QString openFileName(QWidget *parent, const QString &title, const QString &filter);

/// The path with the extension of a filter pattern ("*.xls") when its file name has none; a pattern without
/// one ("*.*", "*") leaves the path as it is.
QString withExtension(const QString &path, const QString &pattern);
/// The text with the marks a file name cannot hold (/ \ : * ? " < > | and control characters) turned
/// into "-" and the blanks simplified.
QString safeFileName(const QString &text);

/// True, after a Stop message naming the file, when a file written at `path` would land in the database
/// VORANTIK works in or in one of the files SQLite keeps beside it, by any name (a link, a hard link, a
/// linked folder): whatever would be written there is not.
bool refusedAsDatabase(const QString &path);

/// The hook receives every dialog instead of the user and returns the choice.
using Hook = std::function<Choice(const Request &)>;
void setHook(Hook hook);

} // namespace FileDialogs
