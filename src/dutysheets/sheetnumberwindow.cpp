#include "dutysheets/sheetnumberwindow.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "dutysheets/dutysheet_data.h"
#include "dutysheets/searchdutysheet_data.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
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

namespace {

/// Enter in the number box loads the sheet; F1 there opens the picker.
class SheetNumberKeys : public QObject
{
public:
    SheetNumberKeys(QObject *parent, std::function<void()> load, std::function<void()> pick)
        : QObject(parent), m_load(std::move(load)), m_pick(std::move(pick))
    {
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_load();
            return true;
        }
        if (key == Qt::Key_F1) {
            m_pick();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_load, m_pick;
};

} // namespace

SheetNumberWindow::SheetNumberWindow(const QString &name, const QString &caption, qint16 callerCode,
                                     QWidget *parent)
    : QDialog(parent), m_callerCode(callerCode)
{
    setObjectName(name);
    setWindowTitle(caption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    m_grid = new QGridLayout(this);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(4);
    m_grid->setColumnStretch(1, 1);
    txt_DocNO = new QLineEdit(this);
    txt_DocNO->setObjectName("txt_DocNO");
    applyInputRule(txt_DocNO, InputRule::Digits);
    Select_Text(txt_DocNO);
    txt_DocNO->installEventFilter(new SheetNumberKeys(
        this, [this] { Show_Record(); }, [this] { openPicker(); }));
    Cmd_SrcDutySheet = new QPushButton(":::", this);
    Cmd_SrcDutySheet->setObjectName("Cmd_SrcDutySheet");
    Cmd_SrcDutySheet->setAutoDefault(false);
    connect(Cmd_SrcDutySheet, &QPushButton::clicked, this, [this] { openPicker(); });
    Picker::registerCaller(DutySheetSearch::PickerName, callerCode, this, [this](const QString &no) {
        txt_DocNO->setText(no);
        Show_Record();
    });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });
    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());
}

void SheetNumberWindow::addRow(const QString &caption, QWidget *field)
{
    auto *l = new QLabel(caption, this);
    l->setBuddy(field);
    m_grid->addWidget(l, m_row, 0, Qt::AlignTop);
    m_grid->addWidget(field, m_row, 1);
    ++m_row;
}

void SheetNumberWindow::addNumberRow(bool pickerButtonShown)
{
    auto *box = new QWidget(this);
    auto *h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(txt_DocNO);
    h->addWidget(Cmd_SrcDutySheet);
    h->addStretch(1);
    Cmd_SrcDutySheet->setVisible(pickerButtonShown);
    addRow("DOCUMENT &NO", box);
}

void SheetNumberWindow::addFields(const QList<Field> &fields)
{
    for (const Field &f : fields) {
        QLabel *l = RegisterWindow::makeReadOnlyLabel(f.objectName, this);
        l->setMinimumWidth(twips(5500));
        m_labels.insert(f.objectName, l);
        m_fields << f;
        addRow(f.caption, l);
    }
}

void SheetNumberWindow::addBeside(const Field &field)
{
    QLabel *l = RegisterWindow::makeReadOnlyLabel(field.objectName, this);
    l->setMinimumWidth(twips(900));
    m_labels.insert(field.objectName, l);
    m_fields << field;
    m_grid->addWidget(l, m_row - 1, 2);
}

void SheetNumberWindow::addButton(QPushButton *button)
{
    button->setAutoDefault(false);
    m_grid->addWidget(button, m_row, 1, 1, 2, Qt::AlignRight);
    ++m_row;
}

QString SheetNumberWindow::shown(const QString &objectName) const
{
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

void SheetNumberWindow::Load_Init()
{
    for (QLabel *l : std::as_const(m_labels))
        l->clear();
    m_sheet.reset();
}

bool SheetNumberWindow::Show_Record()
{
    Load_Init();
    if (const auto no = SheetMaint::numberOf(txt_DocNO->text())) {
        try {
            RegisterWindow::BusyCursor busy;
            m_sheet = SheetMaint::findSheet(Db::main(), *no);
        } catch (const DbError &e) {
            Msg::info(e.text());
        }
    }
    if (m_sheet)
        for (const Field &f : std::as_const(m_fields))
            m_labels.value(f.objectName)->setText(" " + f.value(*m_sheet));
    afterLoad();
    return m_sheet.has_value();
}

void SheetNumberWindow::openPicker()
{
    Login().SrcDutySheet_Caller = m_callerCode;
    ListWindows::openPicker(DutySheetSearch::PickerName, this);
}

QList<SheetNumberWindow::Field> SheetNumberWindow::headerFields(bool withCustType)
{
    using SheetMaint::Sheet;
    QList<Field> f = {
        {"DOCUMENT DATE", "lbl_DocDate", [](const Sheet &s) { return SheetMaint::dateText(s.docDate); }},
        {"CUSTOMER NAME", "lbl_CustName", [](const Sheet &s) { return s.customerName; }},
        {"DESIGNATION", "lbl_Desig", [](const Sheet &s) { return s.desig; }},
        {"BILL TO PARTY", "lbl_BillParty", [](const Sheet &s) { return s.billPartyName; }},
    };
    if (withCustType)
        f << Field{"CUSTOMER TYPE", "lbl_CustType", [](const Sheet &s) { return s.custType; }};
    return f;
}

QList<SheetNumberWindow::Field> SheetNumberWindow::sheetFields()
{
    using SheetMaint::Sheet;
    return {
        {"VEHICLE BRAND", "lbl_VehBrand", [](const Sheet &s) { return s.brand; }},
        {"VEHICLE REGD", "lbl_RegdNO", [](const Sheet &s) { return s.regdNo; }},
        {"DRIVER NAME", "lbl_DriverName", [](const Sheet &s) { return s.drvName; }},
        {"INVOICE NO", "lbl_InvoiceNO", SheetTexts::invoiceNo},
        {"INVOICE DATE", "lbl_InvoiceDt", [](const Sheet &s) { return SheetMaint::dateText(s.inDocDate); }},
        {"DOC STATUS", "lbl_Status", [](const Sheet &s) { return s.status; }},
    };
}

QString SheetNumberWindow::confirmText(const QString &first, const QString &second,
                                       const QStringList &afterDate) const
{
    QStringList lines = {first, second, " DOCUMENT NO : " + txt_DocNO->text().trimmed(),
                         " DOCUMENT DATE : " + shown("lbl_DocDate")};
    lines << afterDate;
    lines << " CUSTOMER NAME : " + shown("lbl_CustName") << " BILL TO PARTY : " + shown("lbl_BillParty")
          << " VEHICLE BRAND : " + shown("lbl_VehBrand") << " REGD NO : " + shown("lbl_RegdNO")
          << " DO YOU STILL WANT TO PROCEED (Y/N) ? ";
    return lines.join("\r\n");
}

bool runSheetWrite(QWidget *window, qint64 sheetNo, const std::function<void()> &write)
{
    return RegisterWindow::saving(
        window,
        [&] {
            RegisterWindow::BusyCursor busy;
            write();
        },
        [sheetNo] {
            return RegisterWindow::SaveNaming{{}, DutySheet::DocCode, sheetNo};
        });
}

namespace SheetTexts {

QString invoiceNo(const SheetMaint::Sheet &s)
{
    return s.inDocNo ? QString::number(*s.inDocNo) : QString();
}

QString createdOnBy(const SheetMaint::Sheet &s)
{
    return SheetMaint::stampText(SheetMaint::dateText(s.createdOn), s.createdBy);
}

QString updateOnBy(const SheetMaint::Sheet &s)
{
    return SheetMaint::stampText(SheetMaint::dateText(s.updateOn), s.updateBy);
}

QString cancelledOnBy(const SheetMaint::Sheet &s)
{
    return SheetMaint::stampText(SheetMaint::dateText(s.cnclOn), s.cnclBy);
}

} // namespace SheetTexts
