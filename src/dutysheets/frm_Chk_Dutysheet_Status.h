#pragma once

#include "dutysheets/sheetmaint_data.h"

#include <QHash>
#include <QWidget>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

/// "CHECK DUTYSHEET STATUS": finds one live duty sheet by its number or its MDS number and shows it with the
/// invoice, advice note and receipt its status calls for. Reads only.
class frm_Chk_Dutysheet_Status : public QWidget
{
    Q_OBJECT
public:
    explicit frm_Chk_Dutysheet_Status(QWidget *parent = nullptr);

    void Load_Init();
    void Show_DutySheet_Details();

    /// A value label's text, trimmed.
    QString shown(const QString &objectName) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Value
    {
        QString caption;
        QStringList names; // one or two labels on the row
        QStringList empties;
    };
    QGroupBox *makeFrame(const QString &name, const QString &caption, const QList<Value> &rows);
    void set(const QString &name, const QString &value);
    void setAmount(const QString &name, const Money &amount);
    void clearFrame(const QList<Value> &rows);
    void Show_Invoice_Details(qint64 sheetNo);
    void Show_ANCP04_Details();
    void Show_SheetAdvice_Details(const QString &code, qint64 sheetNo);
    void Show_FRDB05_Details(qint64 sheetNo);
    void showAdvice(const SheetMaint::JournalDoc &d, bool ownerAdvice);
    void openPicker();

    QRadioButton *Option1, *Option2;
    QLineEdit *txt_DSNO, *txt_MDSNO;
    QPushButton *Cmd_SrcNO;
    QHash<QString, QLabel *> m_labels;
    QList<Value> m_sheetRows, m_invoiceRows, m_adviceRows, m_receiptRows;
};
