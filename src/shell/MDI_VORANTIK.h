#pragma once

#include <QMainWindow>

class QMdiArea;

/// The main window: holds every other window, greets the user and applies the login's menu rights.
class MDI_VORANTIK : public QMainWindow
{
    Q_OBJECT
public:
    explicit MDI_VORANTIK(QWidget *parent = nullptr);
    QMdiArea *mdiArea() const { return m_mdi; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void MDIForm_Load();
    QMdiArea *m_mdi;
};
