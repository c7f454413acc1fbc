#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

/// A document as a cancellation window shows it: the texts of its value labels by objectName (shown with a
/// leading blank), its status and its stored cancellation reason; and, when something still stands against
/// cancelling it, what the window says about that (the button stays disabled while it is shown).
struct CancelShown
{
    QHash<QString, QString> labels;
    QString status;
    QString reason;
    QString refusal;
};

/// One value label of a cancellation window: its caption, objectName, height in lines, its text while no
/// document is shown and where it stands.
struct CancelField
{
    /// Under the field before it in the left column; in the right column, whose fields stand beside the left
    /// column's first rows; or on the same row as the field before it, under that one's caption.
    enum class Place
    {
        Left,
        Right,
        Beside
    };
    QString caption;
    QString objectName;
    int lines = 1;
    QString empty;
    Place place = Place::Left;
};

/// What makes one cancellation window: its names and texts, how it reads a document and how it cancels one.
struct CancelDeclaration
{
    QString windowName;
    QString caption;
    QString docCode;       // shown in lbl_DocCode
    QString buttonCaption; // "&Cancel FRDB03"
    QString numberCaption = QStringLiteral("DOCUMENT &NO");
    /// Says so when the button finds the document it showed live cancelled meanwhile (by another
    /// workstation), rather than stopping in silence.
    bool sayAlreadyCancelled = false;
    QString reasonCaption = QStringLiteral("&REASON");
    /// Whether a reason is asked for at all (no reason box without).
    bool askReason = true;
    bool showDocCode = true; // the document code shown above the number
    QList<CancelField> fields;
    QString notFoundText; // Cancel with a number that finds nothing
    /// Reads the document of the number; nullopt when there is none. Throws DbError.
    std::function<std::optional<CancelShown>(qint64 docNo)> load;
    /// The confirmation's and the success message's texts, from what the window shows.
    std::function<QString(const class CancelWindow &)> confirmation;
    std::function<QString(const class CancelWindow &)> success;
    /// Cancels the document with the reason as typed; throws Refusal (reason, status re-checked inside its
    /// transaction) or DbError.
    std::function<void(qint64 docNo, const QString &reason)> cancel;
};

/// The cancellation window of a money document: the number typed in `txt_DocNO` (Enter loads it), the
/// document's value labels, the reason `txt_Reason` (capitals, at most 100 characters, locked while the
/// document shown is cancelled) and the button `Cmd_CNCL` (disabled then). Cancel reloads the document,
/// checks, confirms, cancels and reloads again. Loading another number with Enter clears a reason typed for
/// the one before; the reload inside Cancel keeps it.
class CancelWindow : public QDialog
{
    Q_OBJECT
public:
    CancelWindow(const CancelDeclaration &declaration, QWidget *parent);

    void Load_Init();
    /// Loads the document whose number stands in txt_DocNO; false when none was found.
    bool Show_Record(bool keepReason = false);
    void Chk_DocStatus();
    void CNCL_Record();

    /// A value label's text, trimmed ("" for an unknown name).
    QString shown(const QString &objectName) const;
    /// The number box, trimmed.
    QString typedNumber() const;

private:
    CancelDeclaration m_declaration;
    QLabel *lbl_DocCode = nullptr;
    QLineEdit *txt_DocNO = nullptr;
    QLineEdit *txt_Reason = nullptr;
    QPushButton *Cmd_CNCL = nullptr;
    QHash<QString, QLabel *> m_labels;
    QString m_status;
    bool m_refused = false; // the document shown has something standing against its cancellation
    bool m_quiet = false;   // a reload that does not repeat what stands against it
    std::optional<qint64> m_shownNo;
};
