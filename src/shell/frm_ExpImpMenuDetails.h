#pragma once

#include <QDialog>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class UserFile;

/// "Export - Import Menu Details": writes the menu catalogue to an exchange file, or merges one into it.
class frm_ExpImpMenuDetails : public QDialog
{
    Q_OBJECT
public:
    explicit frm_ExpImpMenuDetails(QWidget *parent = nullptr);
    ~frm_ExpImpMenuDetails() override;

    void Load_Init();
    void Select_File();
    void ConnectDB();

private:
    void ExpData();
    void ImpData();
    void CompactDB();
    void setStatus(const QString &text);
    void Option_Click();
    QString filePath() const;
    bool startExportFile(const QString &path);
    void dropExportFile(const QString &cause);

    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option1, *Option2;
    QPushButton *Cmd_Browse, *Cmd_Proceed;
    QLabel *lbl_FilePath, *lbl_Msg;
    QString m_compactResult;
    // The export's file, written beside the chosen name and renamed over it once the export is whole.
    std::unique_ptr<UserFile> m_exportFile;
};
