// The file dialogs' set-up. Qt's dialog asks an icon provider for each file it lists, and Qt's own provider
// reads the first bytes of any file whose name does not say its type (an SQLite database, its -wal and its
// -shm among them), as a platform theme's icons and a platform's dialog do: each such read opens and closes
// the file in this process. This provider decides by the name alone, and the platform's dialogs are never
// used. Every other file system model of the process gets the same provider: the one behind the completer
// of Qt's print dialog's file line, rooted at the home folder, lists each folder as its path is typed.
#include "shell/filedialogsetup.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QChildEvent>
#include <QCompleter>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMimeDatabase>
#include <QPointer>
#include <vector>

namespace FileDialogSetup {

namespace {

class NameOnlyIcons final : public QFileIconProvider
{
public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType type = byName(info);
        QIcon shown = QIcon::fromTheme(type.iconName());
        if (shown.isNull())
            shown = QIcon::fromTheme(type.genericIconName());
        return shown.isNull() ? icon(File) : shown;
    }

    QString type(const QFileInfo &info) const override
    {
        // A drive, a folder or a link to nothing is told without reading anything.
        if (!info.isFile())
            return QFileIconProvider::type(info);
        const QMimeType type = byName(info);
        return type.comment().isEmpty() ? type.name() : type.comment();
    }

private:
    static QMimeType byName(const QFileInfo &info)
    {
        return QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
};

NameOnlyIcons *icons()
{
    static NameOnlyIcons *provider = [] {
        auto *made = new NameOnlyIcons;
        qAddPostRoutine([] { delete icons(); });
        return made;
    }();
    return provider;
}

// A file system model, or the one a proxy or a completer shows, told to know files by their names.
void listByName(QAbstractItemModel *model)
{
    while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    if (auto *files = qobject_cast<QFileSystemModel *>(model); files && files->iconProvider() != icons())
        files->setIconProvider(icons());
}

void listByName(QObject *object)
{
    if (auto *model = qobject_cast<QAbstractItemModel *>(object))
        listByName(model);
    else if (auto *completer = qobject_cast<QCompleter *>(object))
        listByName(completer->model());
    else if (auto *view = qobject_cast<QAbstractItemView *>(object))
        listByName(view->model());
}

// Every file system model of the process's GUI thread gets the name-only provider before the files of a
// folder reach it, and every dialog says when it has closed. A model lists its folder on a thread of its own
// and takes the files in from the event loop; the model is caught as it is given its parent (a completer's
// line, a dialog), once made, from the event loop too and so before those files; a window shown looks over
// its models, its completers and its views' models as well (a model without a parent). A file dialog,
// Qt's own ones included, gets the provider as a whole too (its side bar).
class DialogWatch final : public QObject
{
public:
    std::function<void()> closed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ChildAdded:
            // Still being made: what it is is told once it is.
            if (QObject *child = static_cast<QChildEvent *>(event)->child(); child && !child->isWidgetType())
                added(child);
            break;
        case QEvent::Show:
            if (auto *dialog = qobject_cast<QFileDialog *>(watched);
                dialog && dialog->iconProvider() != icons())
                dialog->setIconProvider(icons());
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
                listByName(watched);
                for (QObject *child : watched->findChildren<QObject *>())
                    listByName(child);
            }
            break;
        case QEvent::Hide:
            if (closed && qobject_cast<QDialog *>(watched))
                closed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void added(QObject *child)
    {
        m_added.emplace_back(child);
        if (m_added.size() > 1)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                std::vector<QPointer<QObject>> added;
                added.swap(m_added);
                for (const QPointer<QObject> &object : added)
                    if (object)
                        listByName(object.data());
            },
            Qt::QueuedConnection);
    }

    std::vector<QPointer<QObject>> m_added;
};

// A save dialog whose accepted name is looked at first: a pattern typed into the name line lists the
// files it matches (the filters' list stays as it is until another filter is chosen), and the program's own
// check may keep the dialog open. Both come before Qt's dialog asks whether to replace a file.
class CheckedDialog final : public QFileDialog
{
public:
    CheckedDialog(QWidget *parent, const QString &title, const QString &directory, const QString &filter,
                  Accepting accepting)
        : QFileDialog(parent, title, directory, filter), m_accepting(std::move(accepting))
    {
    }

    void accept() override
    {
        if (acceptMode() == AcceptSave && patternTyped())
            return;
        const QString path = selectedFiles().value(0);
        if (acceptMode() == AcceptSave && m_accepting && !path.isEmpty() && !QFileInfo(path).isDir() &&
            !m_accepting(*this, path))
            return;
        QFileDialog::accept();
    }

private:
    bool patternTyped()
    {
        auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text().trimmed() : QString();
        if (!typed.contains(u'*') && !typed.contains(u'?'))
            return false;
        const qsizetype slash = typed.lastIndexOf(u'/');
        const QString pattern = typed.mid(slash + 1);
        if (slash >= 0) {
            const QString folder = directory().absoluteFilePath(typed.left(slash + 1));
            if (QFileInfo(folder).isDir())
                setDirectory(folder);
        }
        if (auto *files = findChild<QFileSystemModel *>())
            files->setNameFilters(pattern.split(u' ', Qt::SkipEmptyParts));
        edit->clear();
        return true;
    }

    Accepting m_accepting;
};

void useQtDialogs()
{
    // A platform's dialog is made inside QFileDialog's constructor, and lists its folder from then on.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

} // namespace

std::unique_ptr<QFileDialog> make(QWidget *parent, const QString &title, const QString &directory,
                                  const QString &filter, Accepting accepting)
{
    useQtDialogs();
    std::unique_ptr<QFileDialog> dialog =
        std::make_unique<CheckedDialog>(parent, title, directory, filter, std::move(accepting));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setIconProvider(icons());
    return dialog;
}

void install(std::function<void()> closed)
{
    useQtDialogs();
    static QPointer<DialogWatch> watch;
    if (!watch && QCoreApplication::instance()) {
        watch = new DialogWatch;
        watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watch);
    }
    if (watch)
        watch->closed = std::move(closed);
}

} // namespace FileDialogSetup
