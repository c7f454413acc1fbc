#include "shell/messages.h"

#include "core/refusal.h"

#include <QApplication>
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

} // namespace

QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    if (g_hook)
        return g_hook(Request{true, title, filter, proposed}).path;
    return QFileDialog::getSaveFileName(parent, title, proposed, qtFilter(filter));
}

Choice saveFile(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    if (g_hook)
        return g_hook(Request{true, title, filter, proposed});
    const QList<NamedFilter> filters = namedFilters(filter);
    auto patternOf = [&filters](const QString &shown) {
        for (const NamedFilter &f : filters)
            if (f.shown == shown)
                return f.pattern;
        return filters.isEmpty() ? QString() : filters.first().pattern;
    };
    QFileDialog dialog(parent, title, proposed, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog itself adds the extension, so that it asks before replacing the file that name means.
    dialog.setDefaultSuffix(extensionOf(patternOf(dialog.selectedNameFilter())));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, patternOf](const QString &f) {
        dialog.setDefaultSuffix(extensionOf(patternOf(f)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return Choice{dialog.selectedFiles().first(), patternOf(dialog.selectedNameFilter())};
}

QString openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_hook)
        return g_hook(Request{false, title, filter, QString()}).path;
    return QFileDialog::getOpenFileName(parent, title, QString(), qtFilter(filter));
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

void setHook(Hook hook)
{
    g_hook = std::move(hook);
}

} // namespace FileDialogs
