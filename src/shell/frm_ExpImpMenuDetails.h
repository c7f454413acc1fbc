#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

/// "Export - Import Menu Details": writes the menu catalogue to an exchange file, or merges one into it.
class frm_ExpImpMenuDetails : public QDialog
{
    Q_OBJECT
public:
    explicit frm_ExpImpMenuDetails(QWidget *parent = nullptr);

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

    QGroupBox *Frame1, *Frame2;
    QRadioButton *Option1, *Option2;
    QPushButton *Cmd_Browse, *Cmd_Proceed;
    QLabel *lbl_FilePath, *lbl_Msg;
    QString m_compactResult;
};
