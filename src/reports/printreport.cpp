#include "reports/printreport.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/userfile.h"
#include "reports/reportengine.h"
#include "reports/reportlayout.h"
#include "reports/reportrender.h"
#include "shell/messages.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <memory>

namespace Reports {

static PreviewHook g_hook;

void setPreviewHook(PreviewHook hook)
{
    g_hook = std::move(hook);
}

QString printFailureText(const QString &layout, const QString &cause)
{
    return QStringLiteral("REPORT %1 CANNOT BE PRINTED.\n%2").arg(layout, cause);
}

QString missingLetterhead(const ReportLayout &layout, const Letterhead &letterhead, bool fromSettings)
{
    QStringList keys;
    for (const QString &field : layout.requiredLetterhead)
        if (letterhead.field(field).trimmed().isEmpty())
            keys << field.toLower();
    if (keys.isEmpty())
        return {};
    const QString file = fromSettings ? QStringLiteral("the settings file %1").arg(AppSettings::filePath())
                                      : QStringLiteral("the settings file");
    return QStringLiteral("The [letterhead] settings lack %1: set %2 in %3.")
        .arg(keys.join(", "), keys.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"), file);
}

std::optional<ReportDocument> buildReport(const QString &layout, const ReportCommand &command,
                                          const QVariantMap &params, QString *error,
                                          const ReportOptions &options)
{
    QString cause;
    const auto parsed = loadLayout(layout, &cause);
    const Letterhead letterhead = options.letterhead ? *options.letterhead : Firm_Letterhead();
    if (parsed && !(cause = missingLetterhead(*parsed, letterhead, !options.letterhead)).isEmpty()) {
        // Refused before the command runs: nothing of it would be printed.
    } else if (parsed) {
        try {
            const ReportData data =
                runReportCommand(command, params, options.db.isValid() ? options.db : Db::main());
            PrintContext context;
            context.letterhead = letterhead;
            context.params = params;
            context.title = options.title;
            context.printedAt = Clock::now();
            return layOutReport(*parsed, data, context);
        } catch (const ReportError &e) {
            cause = e.text();
        } catch (const DbError &e) {
            cause = e.text();
        }
    }
    if (error)
        *error = cause;
    return std::nullopt;
}

QString pdfFileName(const ReportDocument &doc)
{
    return doc.name + QStringLiteral(".pdf");
}

// Qt's print dialog checks a "Print to File" name by opening the file (for appending, then closing it), asks
// whether to overwrite one that exists, and its Print writes the PDF there. On the office's database, its log
// or what SQLite keeps beside it, by any name, the opening alone drops the program's locks on the file and
// the PDF destroys the office: such a name is refused before Qt's checks, with the dialog left open. The
// dialog is the one Qt makes for the preview's Print, so it is taken as it shows.
class PrintToFileGuard final : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QPrintDialog *>(watched))
                guard(dialog);
        return false;
    }

private:
    static void guard(QPrintDialog *dialog)
    {
        static const char *const guarded = "vorantik_printToFileGuarded";
        if (dialog->property(guarded).toBool())
            return;
        dialog->setProperty(guarded, true);
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QString(), Qt::FindDirectChildrenOnly);
        // A Qt that checks otherwise keeps its own way; the printing itself still refuses the office's file.
        if (!buttons || !QObject::disconnect(buttons, SIGNAL(accepted()), dialog, SLOT(_q_checkFields())))
            return;
        QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, [dialog] {
            if (printsOverTheDatabase(dialog) || !throughLinks(dialog))
                return;
            QMetaObject::invokeMethod(dialog, "_q_checkFields");
        });
    }

    // Qt's check removes the name it opened when no file was there before: a symbolic link to a file not made
    // yet would go, and the PDF be written in its place. It is given the file the link leads to instead,
    // which the PDF is written at (UserFile), the link kept. The link is judged by the same walk that finds
    // its end: one the kernel would not follow (another login's, in a shared folder) is refused, false after
    // the Stop message, before Qt's check opens the name, which would follow it.
    static bool throughLinks(QPrintDialog *dialog)
    {
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!line || !line->isEnabled() || QDir::isRelativePath(line->text()))
            return true;
        QString refused;
        const QString end = linkedTo(line->text(), &refused);
        if (!refused.isEmpty()) {
            Msg::stop(refused);
            return false;
        }
        if (!end.isEmpty())
            line->setText(end);
        return true;
    }

    static bool printsOverTheDatabase(QPrintDialog *dialog)
    {
        auto *line = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!line || !line->isEnabled() || line->text().trimmed().isEmpty())
            return false;
        const QString typed = line->text();
        if (!QDir::isRelativePath(typed))
            return FileDialogs::refusedAsDatabase(typed);
        // Qt writes a relative name in the home folder, and its own check opens it in the current one.
        return FileDialogs::refusedAsDatabase(QDir::homePath() + u'/' + typed) ||
               FileDialogs::refusedAsDatabase(QDir::currentPath() + u'/' + typed);
    }
};

static void guardPrintToFile()
{
    static QPointer<PrintToFileGuard> guard;
    if (guard || !QCoreApplication::instance())
        return;
    guard = new PrintToFileGuard;
    guard->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

// True, after the Stop message, when the printer would write its PDF over the office's database: the last
// check before the file is opened, whichever way its name was set. The preview's own drawing writes nothing.
static bool printsOverTheDatabase(QPrinter *printer)
{
    const QPaintEngine *engine = printer->paintEngine();
    return printer->outputFormat() == QPrinter::PdfFormat && engine && engine->type() == QPaintEngine::Pdf &&
           FileDialogs::refusedAsDatabase(printer->outputFileName());
}

// Whether the PDF file at `path` is whole as Qt's engine writes one: it ends with its cross-reference table's
// offset and "%%EOF" and a line feed, the table lies at that offset, and every object the table lists starts
// where it says. The engine counts the bytes it hands over, not those the disk took, so a write refused
// anywhere shows.
static bool pdfIsWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = file.readAll();
    if (!pdf.startsWith("%PDF-"))
        return false;
    const QByteArray tail = pdf.right(64);
    if (!tail.endsWith("%%EOF\n"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    const qsizetype xref = tail.mid(at + 9, tail.size() - 6 - at - 9).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= pdf.size() || pdf.mid(xref, 4) != "xref")
        return false;
    // "xref", "0 COUNT", then one line of twenty bytes an object: "OFFSET GENERATION n" for one in use.
    qsizetype line = pdf.indexOf('\n', xref) + 1;
    const qsizetype countEnd = pdf.indexOf('\n', line);
    const QList<QByteArray> header = pdf.mid(line, countEnd - line).trimmed().split(' ');
    const qsizetype count = header.size() == 2 ? header.at(1).toLongLong(&ok) : 0;
    if (!ok || count <= 0)
        return false;
    line = countEnd + 1;
    for (qsizetype object = 0; object < count; ++object, line += 20) {
        const QByteArray entry = pdf.mid(line, 20);
        if (entry.size() < 18)
            return false;
        if (entry.at(17) != 'n')
            continue;
        const qsizetype offset = entry.left(10).toLongLong(&ok);
        if (!ok || !pdf.mid(offset, 32).startsWith(QByteArray::number(object) + " 0 obj"))
            return false;
    }
    return true;
}

// The print dialog's Print to File: Qt's printer writes the PDF into a part of ours beside the chosen name,
// renamed over it only once the printing succeeded and the file is whole (Qt reports no failed write of its
// own); else the user is told, and the earlier file stays as it was.
static void printToFile(const ReportDocument &doc, QPrinter *printer)
{
    const QString name = printer->outputFileName();
    UserFile file(name);
    if (!file.create() || !file.closePart()) {
        Msg::stop(file.errorText());
        return;
    }
    printer->setOutputFileName(file.partPath());
    const bool printed = printDocument(doc, printer);
    printer->setOutputFileName(name);
    if (!printed || !pdfIsWhole(file.partPath()))
        file.fail();
    else if (file.commit())
        return;
    Msg::stop(file.errorText());
}

// True when the printer writes a PDF file of the user's name rather than the preview's pages or a printer's.
static bool printsToFile(QPrinter *printer)
{
    const QPaintEngine *engine = printer->paintEngine();
    return printer->outputFormat() == QPrinter::PdfFormat && engine && engine->type() == QPaintEngine::Pdf &&
           !printer->outputFileName().isEmpty();
}

// A page is read, not looked at from afar: the preview takes the main window's place (the screen's free area
// without one) and shows the page as wide as that.
static void fitPreview(QPrintPreviewDialog *preview, QWidget *parent)
{
    QWidget *main = parent ? parent->window() : QApplication::activeWindow();
    while (main && main->parentWidget())
        main = main->parentWidget()->window();
    QRect area;
    if (main && main->isVisible() && !main->isMinimized())
        area = main->geometry();
    else if (QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (!area.isEmpty())
        preview->setGeometry(area);
    if (auto *fitWidth = preview->findChild<QAction *>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
}

QPrintPreviewDialog *showPreview(const ReportDocument &doc, QWidget *parent)
{
    if (g_hook) {
        g_hook(doc);
        return nullptr;
    }
    auto shared = std::make_shared<const ReportDocument>(doc);
    auto *printer = new QPrinter(QPrinter::HighResolution);
    setUpPrinter(printer, doc);
    auto *preview = new QPrintPreviewDialog(printer, parent);
    QObject::connect(preview, &QObject::destroyed, [printer] { delete printer; });
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::NonModal);
    preview->setWindowTitle(doc.name);
    guardPrintToFile();
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, preview, [shared](QPrinter *p) {
        if (printsOverTheDatabase(p))
            return;
        // The print dialog may change the paper; the drawing still counts from the paper's corner.
        p->setFullPage(true);
        if (printsToFile(p))
            printToFile(*shared, p);
        else
            printDocument(*shared, p);
    });
    if (auto *bar = preview->findChild<QToolBar *>()) {
        bar->addSeparator();
        QAction *pdf = bar->addAction(QStringLiteral("Save as PDF"));
        pdf->setObjectName("act_SavePdf");
        QObject::connect(pdf, &QAction::triggered, preview, [preview, shared] {
            const FileDialogs::Choice choice =
                FileDialogs::saveFile(preview, QStringLiteral("SAVE AS PDF"),
                                      QStringLiteral("PDF FILE (*.pdf)|*.pdf"), pdfFileName(*shared));
            if (choice.path.isEmpty())
                return;
            const QString path = FileDialogs::withExtension(choice.path, choice.filter);
            QString error;
            if (!renderPdf(*shared, path, &error))
                Msg::stop(error);
        });
    }
    fitPreview(preview, parent);
    preview->show();
    return preview;
}

} // namespace Reports

QPrintPreviewDialog *Print_Report(const QString &layout, const ReportCommand &command,
                                  const QVariantMap &params, const Reports::ReportOptions &options,
                                  QWidget *parent)
{
    QString error;
    std::optional<Reports::ReportDocument> doc;
    {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        doc = Reports::buildReport(layout, command, params, &error, options);
        QGuiApplication::restoreOverrideCursor();
    }
    if (!doc) {
        Msg::stop(Reports::printFailureText(layout, error));
        return nullptr;
    }
    return Reports::showPreview(*doc, parent);
}
