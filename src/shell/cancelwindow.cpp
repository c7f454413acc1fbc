#include "shell/cancelwindow.h"

#include "core/dberror.h"
#include "core/journal.h"
#include "core/refusal.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

namespace {

constexpr int ReasonMax = 100;

/// Enter in the number box loads the document.
class CancelNumberKeys : public QObject
{
public:
    CancelNumberKeys(CancelWindow *window) : QObject(window), m_window(window) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_window->Show_Record();
                return true;
            }
        }
        return false;
    }

private:
    CancelWindow *m_window;
};

std::optional<qint64> numberOf(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return t.toLongLong();
}

} // namespace

CancelWindow::CancelWindow(const CancelDeclaration &declaration, QWidget *parent)
    : QDialog(parent), m_declaration(declaration)
{
    setObjectName(declaration.windowName);
    setWindowTitle(declaration.caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    using Place = CancelField::Place;
    const bool twoColumns = std::any_of(declaration.fields.cbegin(), declaration.fields.cend(),
                                        [](const CancelField &f) { return f.place == Place::Right; });
    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int row = 0;
    int rightRow = 0;
    // The number, the reason and the button run under both columns.
    auto caption = [&](const QString &text, QWidget *field, bool wide = false) {
        auto *l = new QLabel(text, this);
        l->setBuddy(field);
        grid->addWidget(l, row, 0, Qt::AlignTop);
        grid->addWidget(field, row, 1, 1, wide && twoColumns ? 3 : 1);
        ++row;
    };
    auto rightCaption = [&](const QString &text, QWidget *field) {
        auto *l = new QLabel(text, this);
        l->setBuddy(field);
        grid->addWidget(l, rightRow, 2, Qt::AlignTop);
        grid->addWidget(field, rightRow, 3);
        ++rightRow;
    };
    auto value = [&](const CancelField &f) {
        QLabel *l = RegisterWindow::makeReadOnlyLabel(f.objectName, this);
        l->setMinimumWidth(twips(f.place == Place::Left ? 5500 : 2500));
        if (f.lines > 1) {
            l->setWordWrap(true);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            l->setMinimumHeight(l->fontMetrics().lineSpacing() * f.lines + 6);
        }
        m_labels.insert(f.objectName, l);
        return l;
    };
    lbl_DocCode = RegisterWindow::makeReadOnlyLabel("lbl_DocCode", this);
    if (declaration.showDocCode)
        caption("DOCUMENT CODE", lbl_DocCode);
    else
        lbl_DocCode->hide();
    txt_DocNO = new QLineEdit(this);
    txt_DocNO->setObjectName("txt_DocNO");
    applyInputRule(txt_DocNO, InputRule::Digits);
    Select_Text(txt_DocNO);
    caption(declaration.numberCaption, txt_DocNO);
    const QList<CancelField> &fields = declaration.fields;
    auto besideNext = [&](qsizetype i) {
        return i + 1 < fields.size() && fields.at(i + 1).place == Place::Beside;
    };
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const CancelField &f = fields.at(i);
        QWidget *cell = value(f);
        if (besideNext(i)) {
            auto *box = new QWidget(this);
            auto *line = new QHBoxLayout(box);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(cell, 1);
            while (besideNext(i))
                line->addWidget(value(fields.at(++i)));
            cell = box;
        }
        if (f.place == Place::Right)
            rightCaption(f.caption, cell);
        else
            caption(f.caption, cell);
    }
    row = std::max(row, rightRow);
    if (declaration.askReason) {
        txt_Reason = new QLineEdit(this);
        txt_Reason->setObjectName("txt_Reason");
        txt_Reason->setMaxLength(ReasonMax);
        applyInputRule(txt_Reason, InputRule::UpperCase);
        Select_Text(txt_Reason);
        caption(declaration.reasonCaption, txt_Reason, true);
    }
    Cmd_CNCL = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                               declaration.buttonCaption, this);
    Cmd_CNCL->setObjectName("Cmd_CNCL");
    Cmd_CNCL->setAutoDefault(false);
    grid->addWidget(Cmd_CNCL, row, 1, 1, twoColumns ? 3 : 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    if (txt_Reason) {
        setTabOrder(txt_DocNO, txt_Reason);
        setTabOrder(txt_Reason, Cmd_CNCL);
    } else {
        setTabOrder(txt_DocNO, Cmd_CNCL);
    }
    txt_DocNO->installEventFilter(new CancelNumberKeys(this));
    connect(Cmd_CNCL, &QPushButton::clicked, this, [this] { CNCL_Record(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });
    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());

    Load_Init();
    txt_DocNO->setFocus();
}

void CancelWindow::Load_Init()
{
    lbl_DocCode->setText(" " + m_declaration.docCode);
    for (const CancelField &f : m_declaration.fields)
        m_labels.value(f.objectName)->setText(f.empty);
    m_status.clear();
    m_refused = false;
    m_shownNo.reset();
}

QString CancelWindow::shown(const QString &objectName) const
{
    if (objectName == QLatin1String("lbl_DocCode"))
        return lbl_DocCode->text().trimmed();
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

QString CancelWindow::typedNumber() const
{
    return txt_DocNO->text().trimmed();
}

bool CancelWindow::Show_Record(bool keepReason)
{
    const std::optional<qint64> previous = m_shownNo;
    Load_Init();
    const std::optional<qint64> no = numberOf(txt_DocNO->text());
    if (!no)
        return false;
    std::optional<CancelShown> doc;
    try {
        RegisterWindow::BusyCursor busy;
        doc = m_declaration.load(*no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return false;
    }
    if (!doc)
        return false;
    for (auto it = doc->labels.cbegin(); it != doc->labels.cend(); ++it)
        if (QLabel *l = m_labels.value(it.key()))
            l->setText(" " + it.value().trimmed());
    m_status = doc->status.trimmed();
    m_shownNo = no;
    // A stored reason is the document's own; a reason typed for another document is not this one's.
    if (txt_Reason && !doc->reason.trimmed().isEmpty())
        txt_Reason->setText(doc->reason.trimmed());
    else if (txt_Reason && !keepReason && previous != no)
        txt_Reason->clear();
    if (!doc->refusal.isEmpty()) {
        m_refused = true;
        Cmd_CNCL->setEnabled(false);
        if (!m_quiet)
            Msg::info(doc->refusal);
        return true;
    }
    Chk_DocStatus();
    return true;
}

void CancelWindow::Chk_DocStatus()
{
    const bool cancelled = m_status == QLatin1String("CNCL");
    if (txt_Reason)
        setReadOnlyLook(txt_Reason, cancelled);
    Cmd_CNCL->setEnabled(!cancelled);
}

void CancelWindow::CNCL_Record()
{
    const bool shownLive =
        m_shownNo && numberOf(txt_DocNO->text()) == m_shownNo && m_status != QLatin1String("CNCL");
    if (!Show_Record(true)) {
        Msg::info(m_declaration.notFoundText);
        txt_DocNO->setFocus();
        return;
    }
    // The reload has said what stands against it.
    if (m_refused)
        return;
    if (m_status == QLatin1String("CNCL")) {
        if (shownLive && m_declaration.sayAlreadyCancelled)
            Msg::info(Journal::alreadyCancelledText(m_declaration.docCode, *m_shownNo));
        return;
    }
    const QString reason = txt_Reason ? txt_Reason->text().trimmed() : QString();
    if (txt_Reason && reason.isEmpty()) {
        Msg::info(QStringLiteral("PLEASE ENTER REASON FOR CANCELLATION ...."));
        txt_Reason->setFocus();
        return;
    }
    if (!Msg::ask(m_declaration.confirmation(*this)))
        return;
    try {
        const qint64 no = *m_shownNo;
        const auto cancel = [&] {
            RegisterWindow::BusyCursor busy;
            m_declaration.cancel(no, reason);
        };
        if (!RegisterWindow::committing(this, cancel, [this, no] {
                return RegisterWindow::SaveNaming::cancellation(m_declaration.docCode, no);
            }))
            return;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        // The refusal was said once; the reload only shows the document as it now stands.
        m_quiet = true;
        Show_Record(true);
        m_quiet = false;
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    } catch (const std::exception &e) {
        // Whatever the cancellation ran into, its transaction is rolled back: nothing is cancelled.
        Msg::info(RegisterWindow::unexpectedFailureText(e.what()));
        return;
    }
    Msg::info(m_declaration.success(*this));
    Show_Record(true);
}
