#include "shell/messages.h"

#include "core/refusal.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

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

// "EXCEL SHEET (*.xls)|*.xls|ALL (*.*)|*.*" → "EXCEL SHEET (*.xls);;ALL (*.*)"
static QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts.at(i);
        const QString pattern = parts.at(i + 1);
        if (!desc.contains('(' + pattern + ')'))
            desc += " (" + QString(pattern).replace(';', ' ') + ')';
        out << desc;
    }
    return out.isEmpty() ? filter : out.join(";;");
}

QString saveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    if (g_hook)
        return g_hook(true, title, filter);
    return QFileDialog::getSaveFileName(parent, title, proposed, qtFilter(filter));
}

QString openFileName(QWidget *parent, const QString &title, const QString &filter)
{
    if (g_hook)
        return g_hook(false, title, filter);
    return QFileDialog::getOpenFileName(parent, title, QString(), qtFilter(filter));
}

void setHook(Hook hook)
{
    g_hook = std::move(hook);
}

} // namespace FileDialogs
