#pragma once

#include "dutysheets/sheetmaint_data.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <optional>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

/// What the duty-sheet windows that name one sheet by its number share: the number box `txt_DocNO` (digits;
/// Enter loads the sheet; F1 opens the duty-sheet picker under the window's caller code), its picker button
/// `Cmd_SrcDutySheet`, the value labels filled from the sheet, and the sheet last loaded, which is the one
/// every command acts on.
class SheetNumberWindow : public QDialog
{
    Q_OBJECT
public:
    /// Loads the sheet whose number stands in the box; false when none was found (the labels stay empty).
    bool Show_Record();
    /// The sheet the labels show, as it was read.
    const std::optional<SheetMaint::Sheet> &shownSheet() const { return m_sheet; }
    /// A value label's text, trimmed.
    QString shown(const QString &objectName) const;

protected:
    struct Field
    {
        QString caption;
        QString objectName;
        std::function<QString(const SheetMaint::Sheet &)> value;
    };

    SheetNumberWindow(const QString &name, const QString &caption, qint16 callerCode, QWidget *parent);

    void addNumberRow(bool pickerButtonShown);
    void addFields(const QList<Field> &fields);
    /// A label beside the one of the last row (the bill-to party's code).
    void addBeside(const Field &field);
    void addRow(const QString &caption, QWidget *field);
    void addButton(QPushButton *button);
    /// The rows every one of these windows shows first: date, traveller, designation and bill-to party
    /// (with the party's type where asked).
    static QList<Field> headerFields(bool withCustType);
    /// The rows that follow them: vehicle, driver, invoice and status.
    static QList<Field> sheetFields();
    /// A confirmation: the first two lines, the sheet's number, date, traveller, bill-to party, brand and
    /// registration (extra lines after the date), and the question.
    QString confirmText(const QString &first, const QString &second, const QStringList &afterDate = {}) const;
    /// Called after every load, found (sheet set) or not.
    virtual void afterLoad() {}

    QLineEdit *txt_DocNO = nullptr;
    QPushButton *Cmd_SrcDutySheet = nullptr;

private:
    void Load_Init();
    void openPicker();

    qint16 m_callerCode;
    QGridLayout *m_grid = nullptr;
    int m_row = 0;
    QList<Field> m_fields;
    QHash<QString, QLabel *> m_labels;
    std::optional<SheetMaint::Sheet> m_sheet;
};

/// Runs one write of a maintenance window to duty sheet `sheetNo` with the hourglass: a refusal is shown as
/// Msg::refused shows it, a database error with its own text, a COMMIT whose answer was lost as
/// RegisterWindow::committing says it, naming the sheet and the list of duty sheets. True when the write went
/// through.
bool runSheetWrite(QWidget *window, qint64 sheetNo, const std::function<void()> &write);

/// Texts of the sheet's values as the maintenance windows' labels show them.
namespace SheetTexts {
QString invoiceNo(const SheetMaint::Sheet &s);
QString createdOnBy(const SheetMaint::Sheet &s);
QString updateOnBy(const SheetMaint::Sheet &s);
QString cancelledOnBy(const SheetMaint::Sheet &s);
} // namespace SheetTexts
