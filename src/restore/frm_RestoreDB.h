// The restore program's one window, as the office knows it: the server (or database file) and the backup
// file chosen, then "Restore Database". The window only gathers and shows; the engine of the settings'
// driver does the checks and the restore (restore_engine.h).
#pragma once

#include "kolvet_settings.h"
#include "restore_engine.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;
class QToolButton;

/// The restore program's one window: choose the server and the backup file, then restore the database.
class frm_RestoreDB : public QDialog
{
    Q_OBJECT
public:
    explicit frm_RestoreDB(const Kolvet::Settings &settings, QWidget *parent = nullptr);
    ~frm_RestoreDB() override;

    void Load_Servers();
    void Select_File();
    void Conn_Server();
    void Restore_DB();

    /// The chosen backup file, without the display blank.
    QString backupFile() const;
    Kolvet::RestoreEngine *engine() const { return m_engine.get(); }
    /// True while the backup is checked, before the question.
    bool isChecking() const { return m_check; }

signals:
    /// A restore that was started has ended (after its message was shown).
    void restoreFinished(bool ok);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Cmd_Restore_Click();
    void checkEnded(const QString &file, const QString &problem);
    void endCheck();
    void releaseCheck();
    void restoreEnded(bool ok, const QString &message);

    Kolvet::Settings m_settings;
    std::unique_ptr<Kolvet::RestoreEngine> m_engine;
    QComboBox *Cmb_SrvName = nullptr;
    QLabel *lbl_DBName = nullptr;
    QPlainTextEdit *lbl_BakFile = nullptr;
    QToolButton *Cmd_Select = nullptr;
    QPushButton *Cmd_Restore = nullptr;
    QPlainTextEdit *txt_Output = nullptr;
    QThread *m_check = nullptr;
    bool m_centred = false;
};
