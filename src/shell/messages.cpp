#include "shell/messages.h"

#include "core/refusal.h"
#include "core/sqlitelocks.h"
#include "shell/filedialogsetup.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace Msg {

static Hook g_hook;

static bool show(Kind kind, const QString &text, const QString &title)
{
    if (g_hook)
        return g_hook(Record{kind, title, text});
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Kind::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    case Kind::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Kind::Question:
        box.setIcon(QMessageBox::NoIcon);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        return box.exec() == QMessageBox::Yes;
    }
    box.exec();
    return true;
}

void info(const QString &text, const QString &title)
{
    show(Kind::Information, text, title);
}

void stop(const QString &text, const QString &title)
{
    show(Kind::Stop, text, title);
}

void exclaim(const QString &text, const QString &title)
{
    show(Kind::Exclamation, text, title);
}

void tell(Kind kind, const QString &text, const QString &title)
{
    show(kind == Kind::Question ? Kind::Information : kind, text, title);
}

void refused(const Refusal &refusal, QWidget *window)
{
    info(refusal.text());
    if (!window || refusal.focus().isEmpty())
        return;
    if (auto *w = window->findChild<QWidget *>(refusal.focus()))
        w->setFocus();
}

bool ask(const QString &text, const QString &title)
{
    return show(Kind::Question, text, title);
}

void setHook(Hook hook)
{
    g_hook = std::move(hook);
}

bool hasHook()
{
    return bool(g_hook);
}

} // namespace Msg

namespace FileDialogs {

static Hook g_hook;

namespace {

/// One choice of a filter: as the Qt dialog shows it and its pattern.
struct NamedFilter
{
    QString shown;
    QString pattern;
};

// "EXCEL SHEET (*.xls)|*.xls|ALL (*.*)|*.*" gives "EXCEL SHEET (*.xls)" / "*.xls" and "ALL (*.*)" / "*.*".
QList<NamedFilter> namedFilters(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QList<NamedFilter> out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts.at(i);
        const QString pattern = parts.at(i + 1);
        if (!desc.contains('(' + pattern + ')'))
            desc += " (" + QString(pattern).replace(';', ' ') + ')';
        out << NamedFilter{desc, pattern};
    }
    return out;
}

QString qtFilter(const QString &filter)
{
    QStringList shown;
    for (const NamedFilter &f : namedFilters(filter))
        shown << f.shown;
    return shown.isEmpty() ? filter : shown.join(";;");
}

// The extension a pattern gives a file ("*.xls" gives "xls"); empty for "*.*", "*" or several patterns.
QString extensionOf(const QString &pattern)
{
    static const QRegularExpression plain(QStringLiteral("^\\*\\.([A-Za-z0-9]+)$"));
    const auto m = plain.match(pattern.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
}

QString chosenPath(QFileDialog &dialog)
{
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

// Whoever answered the dialog, the user or the hook: a dialog that read the files of the database's
// folder has dropped the connections' locks, and they are made again before anything else runs.
void afterDialog()
{
    SqliteLocks::check();
}

// A save to the database's own file, or to one SQLite keeps beside it, would destroy the office's records (or
// leave the program writing to a file put aside); the name is said and nothing is saved. A name the callers
// give an extension to is judged with it.
bool refusedAsDatabase(const QString &path, const QString &pattern)
{
    if (path.trimmed().isEmpty())
        return false;
    const QString named = SqliteLocks::isDatabaseFile(path) ? path : withExtension(path, pattern);
    return FileDialogs::refusedAsDatabase(named);
}

// A name holding * or ? is a pattern of names, not a file: the dialog takes it as a filter, and one that
// reaches a caller anyway is refused rather than written as a file of that name.
bool refusedAsPattern(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!name.contains(u'*') && !name.contains(u'?'))
        return false;
    Msg::stop(QStringLiteral("%1 is not a file name: a name with * or ? chooses the files the dialog shows. "
                             "Please choose another name.")
                  .arg(QDir::toNativeSeparators(path)));
    return true;
}

// The check a save dialog runs when the user accepts a name, while it is still open.
FileDialogSetup::Accepting notOverTheDatabase(std::function<QString(QFileDialog &)> pattern)
{
    return [pattern = std::move(pattern)](QFileDialog &dialog, const QString &path) {
        return !refusedAsDatabase(path, pattern(dialog));
    };
}

} // namespace

QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    // The callers add the first filter's extension to a name typed without one.
    const QList<NamedFilter> filters = namedFilters(filter);
    const QString pattern = filters.isEmpty() ? QString() : filters.first().pattern;
    QString path;
    if (g_hook) {
        path = g_hook(Request{true, title, filter, proposed}).path;
    } else {
        const auto dialog =
            FileDialogSetup::make(parent, title, proposed, qtFilter(filter),
                                  notOverTheDatabase([pattern](QFileDialog &) { return pattern; }));
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        path = chosenPath(*dialog);
    }
    afterDialog();
    if (refusedAsPattern(path) || refusedAsDatabase(path, pattern))
        return {};
    return path;
}

Choice saveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    Choice choice;
    if (g_hook) {
        choice = g_hook(Request{true, title, filter, proposed});
    } else {
        const QList<NamedFilter> filters = namedFilters(filter);
        auto patternOf = [&filters](const QString &shown) {
            for (const NamedFilter &f : filters)
                if (f.shown == shown)
                    return f.pattern;
            return filters.isEmpty() ? QString() : filters.first().pattern;
        };
        const auto dialog = FileDialogSetup::make(parent, title, proposed, qtFilter(filter),
                                                  notOverTheDatabase([patternOf](QFileDialog &shown) {
                                                      return patternOf(shown.selectedNameFilter());
                                                  }));
        QFileDialog *d = dialog.get();
        d->setAcceptMode(QFileDialog::AcceptSave);
        d->setFileMode(QFileDialog::AnyFile);
        // The dialog itself adds the extension, so that it asks before replacing the file that name means.
        d->setDefaultSuffix(extensionOf(patternOf(d->selectedNameFilter())));
        QObject::connect(d, &QFileDialog::filterSelected, d, [d, patternOf](const QString &f) {
            d->setDefaultSuffix(extensionOf(patternOf(f)));
        });
        choice.path = chosenPath(*d);
        if (!choice.path.isEmpty())
            choice.filter = patternOf(d->selectedNameFilter());
    }
    afterDialog();
    if (refusedAsPattern(choice.path) || refusedAsDatabase(choice.path, choice.filter))
        return {};
    return choice;
}

QString openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    QString path;
    if (g_hook) {
        path = g_hook(Request{false, title, filter, QString()}).path;
    } else {
        const auto dialog = FileDialogSetup::make(parent, title, QString(), qtFilter(filter));
        dialog->setFileMode(QFileDialog::ExistingFile);
        path = chosenPath(*dialog);
    }
    afterDialog();
    return path;
}

QString withExtension(const QString &path, const QString &pattern)
{
    const QString extension = extensionOf(pattern);
    if (path.trimmed().isEmpty() || extension.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + '.' + extension;
}

QString safeFileName(const QString &text)
{
    static const QRegularExpression unfit(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    return QString(text).replace(unfit, QStringLiteral("-")).simplified();
}

bool refusedAsDatabase(const QString &path)
{
    if (!SqliteLocks::isDatabaseFile(path))
        return false;
    Msg::stop(QStringLiteral("%1 is the database VORANTIK is working in, or one of the files SQLite keeps "
                             "beside it: saving there would destroy the office's records. Please choose "
                             "another name.")
                  .arg(QDir::toNativeSeparators(path)));
    return true;
}

void setHook(Hook hook)
{
    g_hook = std::move(hook);
}

} // namespace FileDialogs
