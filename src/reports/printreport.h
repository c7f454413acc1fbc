#pragma once

#include "reports/report_data.h"
#include "reports/reportdocument.h"
#include "reports/reportlayout.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class QPrintPreviewDialog;
class QWidget;

namespace Reports {

/// What a print may add to its layout, command and parameters.
struct ReportOptions
{
    QString title;   // %i: the title the window sets ("CREDIT - DEBIT LISTING FROM : ...")
    QSqlDatabase db; // the connection to run the command on; `Main_Conn` when not valid
    std::optional<Letterhead> letterhead; // `Firm_Letterhead()` when not given
};

/// Loads the layout, runs the command afresh and lays the pages out. On failure returns nullopt with the
/// cause; nothing of the report is kept.
std::optional<ReportDocument> buildReport(const QString &layout, const ReportCommand &command,
                                          const QVariantMap &params, QString *error,
                                          const ReportOptions &options = {});

/// Why the letterhead cannot serve the layout: the settings keys it requires that are empty, named as the
/// settings file spells them; empty when nothing is missing.
QString missingLetterhead(const ReportLayout &layout, const Letterhead &letterhead, bool fromSettings);

/// The file name "Save as PDF" proposes: the document's name and ".pdf".
QString pdfFileName(const ReportDocument &doc);

/// Shows a built document in a modeless preview (captioned with the document's name) from which the user
/// prints or saves a PDF; the preview deletes itself when closed. With a preview hook set, the hook gets the
/// document and nothing is shown (nullptr).
QPrintPreviewDialog *showPreview(const ReportDocument &doc, QWidget *parent = nullptr);

/// Replaces the preview, for tests: the hook receives every document instead (an empty hook restores it).
using PreviewHook = std::function<void(const ReportDocument &)>;
void setPreviewHook(PreviewHook hook);

/// The message a failed print shows: the layout and the cause.
QString printFailureText(const QString &layout, const QString &cause);

} // namespace Reports

/// The print step of every printed document: runs the data command with its parameters and shows the layout
/// in its preview; the caller may keep the preview open as long as it likes, and every call reads the data
/// anew. A layout that cannot be read, a field without a column or a failing command is reported through Msg
/// (naming the layout and the cause) and nothing is shown: the result is then nullptr, as it is with a
/// preview hook.
QPrintPreviewDialog *Print_Report(const QString &layout, const ReportCommand &command,
                                  const QVariantMap &params, const Reports::ReportOptions &options = {},
                                  QWidget *parent = nullptr);
