// The restore window: its fields and keys, the server reached when it is chosen, the backup checked off the
// window's thread (a backup of ten years takes seconds to check) before the one question, and the engine's
// output shown as it comes. Closing the window while a restore runs asks first, saying what stopping it
// leaves, and a restore stopped goes with the window: none goes on replacing the office unseen.
#include "frm_RestoreDB.h"

#include "kolvet_ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QToolButton>

namespace {

// &HFFFFC0 of the display fields (BGR).
const QColor DisplayBackColor(0xC0, 0xFF, 0xFF);

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

void setDisplayLook(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, DisplayBackColor);
    p.setColor(QPalette::Base, DisplayBackColor);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

frm_RestoreDB::frm_RestoreDB(const Kolvet::Settings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings), m_engine(Kolvet::makeEngine(settings))
{
    setObjectName("frm_RestoreDB");
    setWindowTitle("RESTORE DATABASE");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont f("Arial");
    f.setPointSizeF(8.25);
    setFont(f);

    Cmb_SrvName = new QComboBox(this);
    Cmb_SrvName->setObjectName("Cmb_SrvName");
    Cmb_SrvName->setEditable(true);
    Cmb_SrvName->setInsertPolicy(QComboBox::NoInsert);
    Cmb_SrvName->setMinimumWidth(330);

    lbl_DBName = new QLabel(this);
    lbl_DBName->setObjectName("lbl_DBName");
    lbl_DBName->setFrameStyle(QFrame::Box | QFrame::Plain);
    lbl_DBName->setMinimumHeight(22);
    setDisplayLook(lbl_DBName);

    // A long path wraps anywhere over the field's lines.
    lbl_BakFile = new QPlainTextEdit(this);
    lbl_BakFile->setObjectName("lbl_BakFile");
    lbl_BakFile->setReadOnly(true);
    lbl_BakFile->setFrameStyle(QFrame::Box | QFrame::Plain);
    lbl_BakFile->setWordWrapMode(QTextOption::WrapAnywhere);
    lbl_BakFile->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbl_BakFile->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbl_BakFile->setFocusPolicy(Qt::NoFocus);
    lbl_BakFile->setFixedHeight(QFontMetrics(f).lineSpacing() * 3 + 10);
    setDisplayLook(lbl_BakFile);

    Cmd_Select = new QToolButton(this);
    Cmd_Select->setObjectName("Cmd_Select");
    Cmd_Select->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    Cmd_Select->setIconSize(QSize(24, 24));
    Cmd_Select->setFixedSize(36, 36);

    Cmd_Restore = new QPushButton("Restore Database", this);
    Cmd_Restore->setObjectName("Cmd_Restore");
    QFont bold("Arial", 9);
    bold.setBold(true);
    Cmd_Restore->setFont(bold);
    Cmd_Restore->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Cmd_Restore->setIconSize(QSize(24, 24));
    Cmd_Restore->setMinimumSize(170, 38);
    Cmd_Restore->setAutoDefault(false);

    // What the restore tool reports, as it comes.
    txt_Output = new QPlainTextEdit(this);
    txt_Output->setObjectName("txt_Output");
    txt_Output->setReadOnly(true);
    txt_Output->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txt_Output->setFixedHeight(QFontMetrics(txt_Output->font()).lineSpacing() * 8 + 10);
    txt_Output->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto *grid = new QGridLayout(this);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    grid->addWidget(caption("SERVER NAME", this), 0, 0);
    grid->addWidget(Cmb_SrvName, 0, 1, 1, 2);
    grid->addWidget(caption("DATABASE NAME", this), 1, 0);
    grid->addWidget(lbl_DBName, 1, 1, 1, 2);
    grid->addWidget(caption("SELECT FILE", this), 2, 0, Qt::AlignTop);
    grid->addWidget(lbl_BakFile, 2, 1);
    grid->addWidget(Cmd_Select, 2, 2, Qt::AlignTop);
    grid->addWidget(Cmd_Restore, 3, 0, 1, 3, Qt::AlignHCenter);
    grid->addWidget(txt_Output, 4, 0, 1, 3);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(Cmd_Select, &QToolButton::clicked, this, &frm_RestoreDB::Select_File);
    connect(Cmd_Restore, &QPushButton::clicked, this, &frm_RestoreDB::Cmd_Restore_Click);
    if (m_engine) {
        connect(m_engine.get(), &Kolvet::RestoreEngine::output, this, [this](const QString &text) {
            if (!text.isEmpty())
                txt_Output->appendPlainText(text);
        });
        connect(m_engine.get(), &Kolvet::RestoreEngine::finished, this, &frm_RestoreDB::restoreEnded);
    }
    Load_Servers();
}

frm_RestoreDB::~frm_RestoreDB()
{
    endCheck();
}

void frm_RestoreDB::Load_Servers()
{
    Cmb_SrvName->clear();
    const QStringList servers = m_engine ? m_engine->servers() : QStringList();
    for (const QString &s : servers)
        Cmb_SrvName->addItem(' ' + s);
    Cmb_SrvName->setCurrentIndex(servers.isEmpty() ? -1 : 0);
    lbl_DBName->setText(' ' + (m_engine ? m_engine->databaseName() : QStringLiteral("VORANTIK")));
}

void frm_RestoreDB::Select_File()
{
    const QString path = KolvetUi::openFileName(this, "Select Backup File", "Backup File(*.bak)|*.bak");
    if (!path.isEmpty())
        lbl_BakFile->setPlainText(' ' + path);
}

QString frm_RestoreDB::backupFile() const
{
    return lbl_BakFile->toPlainText().trimmed();
}

void frm_RestoreDB::Cmd_Restore_Click()
{
    if (backupFile().isEmpty()) {
        KolvetUi::info("Please select the Backup file to restore ...");
        return;
    }
    Conn_Server();
}

void frm_RestoreDB::Conn_Server()
{
    if (!m_settings.problem.isEmpty()) {
        KolvetUi::plain(m_settings.problem);
        return;
    }
    if (!m_engine) {
        KolvetUi::plain(
            QStringLiteral("The database driver %1 of the settings cannot be restored by this program.")
                .arg(m_settings.driver));
        return;
    }
    if (m_engine->isRunning() || m_check)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString problem = m_engine->connectServer(Cmb_SrvName->currentText());
    QApplication::restoreOverrideCursor();
    if (!problem.isEmpty()) {
        KolvetUi::plain(problem);
        return;
    }
    Restore_DB();
}

void frm_RestoreDB::Restore_DB()
{
    const QString file = backupFile();
    Cmd_Restore->setEnabled(false);
    Cmd_Select->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A backup of ten years takes seconds to check: the window answers meanwhile.
    Kolvet::RestoreEngine *engine = m_engine.get();
    m_check = QThread::create([this, engine, file] {
        QString problem = engine->checkBackup(file);
        if (problem.isEmpty())
            problem = engine->checkNotInUse();
        QMetaObject::invokeMethod(
            this, [this, file, problem] { checkEnded(file, problem); }, Qt::QueuedConnection);
    });
    m_check->start();
}

// Stops a check still running and waits for it: the window is closing, and the check touched nothing.
void frm_RestoreDB::endCheck()
{
    if (!m_check)
        return;
    m_engine->stopCheck();
    releaseCheck();
    m_engine->disconnectServer();
}

// The check's thread has ended or been told to: it is waited for and let go, and the window is free again.
void frm_RestoreDB::releaseCheck()
{
    m_check->wait();
    delete m_check;
    m_check = nullptr;
    QApplication::restoreOverrideCursor();
    Cmd_Restore->setEnabled(true);
    Cmd_Select->setEnabled(true);
}

void frm_RestoreDB::checkEnded(const QString &file, const QString &problem)
{
    if (!m_check)
        return;
    releaseCheck();
    if (!problem.isEmpty()) {
        m_engine->disconnectServer();
        KolvetUi::info(problem);
        return;
    }
    if (!KolvetUi::ask(m_engine->confirmText(file))) {
        m_engine->disconnectServer();
        return;
    }
    txt_Output->clear();
    Cmd_Restore->setEnabled(false);
    Cmd_Select->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_engine->start(file);
}

void frm_RestoreDB::restoreEnded(bool ok, const QString &message)
{
    QApplication::restoreOverrideCursor();
    Cmd_Restore->setEnabled(true);
    Cmd_Select->setEnabled(true);
    txt_Output->appendPlainText(ok ? Kolvet::SuccessText : QStringLiteral("RESTORE DATABASE FAILED"));
    KolvetUi::info(message);
    emit restoreFinished(ok);
}

void frm_RestoreDB::keyPressEvent(QKeyEvent *event)
{
    // The window handles no key: Esc and Enter do nothing here.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frm_RestoreDB::closeEvent(QCloseEvent *event)
{
    endCheck();
    if (m_engine && m_engine->isRunning()) {
        if (!KolvetUi::ask(m_engine->stopQuestion())) {
            m_engine->resume();
            event->ignore();
            return;
        }
        m_engine->stop();
        // Let go once back in the event loop: the close may come while the engine itself reports.
        m_engine->disconnect(this);
        m_engine.release()->deleteLater();
        QApplication::restoreOverrideCursor();
    }
    QDialog::closeEvent(event);
}

void frm_RestoreDB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
}
