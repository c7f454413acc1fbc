#pragma once

#include "dutysheets/sheetmaint_data.h"

#include <QDialog>
#include <QHash>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

/// "CANCEL DUTYSHEET LINKAGE": cancels the live link between a monthly duty sheet and its replacement sheet.
class frm_CNCL_DutySht_Lnk : public QDialog
{
    Q_OBJECT
public:
    explicit frm_CNCL_DutySht_Lnk(QWidget *parent = nullptr);

    void Load_Init();
    void Show_Record();
    void CNCL_Record();

    /// A label's text, trimmed.
    QString shown(const QString &objectName) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Chk_DocStatus();
    void fill(const QString &prefix, const std::optional<SheetMaint::Sheet> &sheet);

    QLineEdit *txt_M_DocNO, *txt_L_DocNO, *txt_Reason;
    QPushButton *Cmd_CNCL;
    QHash<QString, QLabel *> m_labels;
    std::optional<SheetMaint::Link> m_link;
    bool m_masterShown = false, m_linkedShown = false;
};
