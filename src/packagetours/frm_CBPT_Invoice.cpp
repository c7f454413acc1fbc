#include "packagetours/frm_CBPT_Invoice.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/dberror.h"
#include "core/fields.h"
#include "core/journal.h"
#include "core/loginstate.h"
#include "reports/printreport.h"
#include "shell/documentwindow.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QList<GridColumn> lineColumns()
{
    using F = GridColumn::Format;
    const Qt::Alignment a = Qt::AlignLeft | Qt::AlignBottom;
    auto c = [a](const char *caption, int width, F format) {
        return GridColumn{.caption = caption, .widthTwips = width, .align = a, .format = format, .field = {}};
    };
    return {
        {.caption = "", .widthTwips = 120}, c("SLNO", 800, F::Integer),     c("DESCRIPTION", 3000, F::Text),
        c("SAC CODE", 1300, F::Text),       c("AMOUNT", 1800, F::Amount),   c("CGST(%)", 1000, F::Text),
        c("CGST AMT", 1200, F::Amount),     c("SGST(%)", 1000, F::Text),    c("SGST AMT", 1200, F::Amount),
        c("IGST(%)", 1000, F::Text),        c("IGST AMT", 1200, F::Amount), c("GRAND TOTAL", 1800, F::Amount),
        c("A/C CODE", 1800, F::Text)};
}

QString figure(Money m)
{
    return Gst::figure(m);
}

QString rate(qint64 basisPoints)
{
    return " " + Gst::rateText(basisPoints);
}

// A field of a frame's grid with its caption before it, the caption taking the field's Alt-key.
struct InvoiceField
{
    int row, column;
    const char *caption;
    QWidget *widget;
};

void addFields(QGridLayout *form, std::initializer_list<InvoiceField> fields)
{
    for (const InvoiceField &f : fields) {
        auto *l = new QLabel(f.caption, f.widget->parentWidget());
        l->setBuddy(f.widget);
        form->addWidget(l, f.row, f.column);
        form->addWidget(f.widget, f.row, f.column + 1);
    }
}

} // namespace

frm_CBPT_Invoice::frm_CBPT_Invoice(QWidget *parent, qint64 bookingNo)
    : QDialog(parent), m_bookingNo(bookingNo)
{
    setObjectName("frm_CBPT_Invoice");
    setWindowTitle("GENERATE CBPT INVOICE");
    auto *root = new QVBoxLayout(this);
    using SP = QStyle::StandardPixmap;
    Toolbar1 =
        RegisterWindow::makePictureToolbar(this, {{SP::SP_DialogCloseButton, "Close { ESC }"},
                                                  {SP::SP_FileDialogNewFolder, "Add Items { F2 }"},
                                                  {SP::SP_TrashIcon, "Delete Items { F3 }"},
                                                  {SP::SP_DialogApplyButton, "Prepare Invoice { F4 }"},
                                                  {SP::SP_FileDialogDetailedView, "Print Invoice { F5 }"}});
    RegisterWindow::onToolbarClick(Toolbar1, [this](int button) { Toolbar1_ButtonClick(button); });
    m_buttons = Toolbar1->actions();
    root->addWidget(Toolbar1);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *head = new QGridLayout(Frame1);
    auto value = [](const char *name, QWidget *parent, int width = 1500) {
        return DocumentWindow::valueLabel(name, parent, width);
    };
    lbl_CustCode = value("lbl_CustCode", Frame1);
    lbl_CustName = value("lbl_CustName", Frame1, 4000);
    lbl_GSTIN = value("lbl_GSTIN", Frame1, 2500);
    lbl_StateName = value("lbl_StateName", Frame1, 2500);
    lbl_StateCode = value("lbl_StateCode", Frame1, 600);
    lbl_Desc = value("lbl_Desc", Frame1, 4000);
    lbl_DefStateCode = value("lbl_DefStateCode", Frame1, 600);
    lbl_DocNO = value("lbl_DocNO", Frame1);
    lbl_InvNO = value("lbl_InvNO", Frame1);
    lbl_CreatedByOn = value("lbl_CreatedByOn", Frame1, 3500);
    lbl_CNCLByOn = value("lbl_CNCLByOn", Frame1, 3500);
    lbl_Status = value("lbl_Status", Frame1);
    lbl_DocCode = value("lbl_DocCode", Frame1);
    txt_Invdate = new QDateEdit(Frame1);
    txt_Invdate->setObjectName("txt_Invdate");
    txt_Invdate->setDisplayFormat("dd/MM/yyyy");
    txt_Invdate->setCalendarPopup(true);
    addFields(head, {{0, 0, "CUSTOMER CODE", lbl_CustCode},
                     {1, 0, "CUSTOMER NAME", lbl_CustName},
                     {2, 0, "GSTIN / UNIQUE NO", lbl_GSTIN},
                     {3, 0, "STATE NAME - CODE", lbl_StateName},
                     {4, 0, "DESCRIPTION", lbl_Desc},
                     {0, 3, "DEFAULT STATE CODE", lbl_DefStateCode},
                     {0, 5, "DOCUMENT NO", lbl_DocNO},
                     {1, 5, "INVOICE NO", lbl_InvNO},
                     {2, 5, "CREATED BY - ON", lbl_CreatedByOn},
                     {3, 5, "CNCL BY - ON", lbl_CNCLByOn},
                     {4, 5, "STATUS", lbl_Status},
                     {0, 7, "DOCUMENT CODE", lbl_DocCode},
                     {1, 7, "INVOICE DATE", txt_Invdate}});
    head->addWidget(lbl_StateCode, 3, 2);
    root->addWidget(Frame1);

    auto *Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    auto *entry = new QGridLayout(Frame2);
    Cmb_Item = new QComboBox(Frame2);
    Cmb_Item->setObjectName("Cmb_Item");
    lbl_ItemCode = value("lbl_ItemCode", Frame2, 900);
    txt_Amount = new QLineEdit(Frame2);
    txt_Amount->setObjectName("txt_Amount");
    // At most ten digits of rupees, typed or pasted: a text that is no amount never reaches a line.
    applyDocumentAmountRule(txt_Amount, PackageInvoice::DocCode);
    InputRuleBox::of(txt_Amount)->setRupeeDigits(10);
    Select_Text(txt_Amount);
    lbl_TotlAmt = value("lbl_TotlAmt", Frame2);
    lbl_CGSTPer = value("lbl_CGSTPer", Frame2, 800);
    lbl_SGSTPer = value("lbl_SGSTPer", Frame2, 800);
    lbl_IGSTPer = value("lbl_IGSTPer", Frame2, 800);
    lbl_CGSTAmount = value("lbl_CGSTAmount", Frame2);
    lbl_SGSTAmount = value("lbl_SGSTAmount", Frame2);
    lbl_IGSTAmount = value("lbl_IGSTAmount", Frame2);
    addFields(entry, {{0, 0, "SELECT ITEM", Cmb_Item},
                      {1, 0, "&AMOUNT INR /-", txt_Amount},
                      {2, 0, "TOTAL AMOUNT /-", lbl_TotlAmt},
                      {0, 3, "CGST (%)", lbl_CGSTPer},
                      {0, 5, "CGST AMOUNT", lbl_CGSTAmount},
                      {1, 3, "SGST (%)", lbl_SGSTPer},
                      {1, 5, "SGST AMOUNT", lbl_SGSTAmount},
                      {2, 3, "IGST (%)", lbl_IGSTPer},
                      {2, 5, "IGST AMOUNT", lbl_IGSTAmount}});
    entry->addWidget(lbl_ItemCode, 0, 2);
    Grid1 = new GridView(Frame2);
    ListWindows::styleGrid(Grid1);
    entry->addWidget(Grid1, 3, 0, 1, 8);
    entry->setRowStretch(3, 1);
    lbl_TaxibleAmt = value("lbl_TaxibleAmt", Frame2);
    lbl_TotlCGST = value("lbl_TotlCGST", Frame2);
    lbl_TotlSGST = value("lbl_TotlSGST", Frame2);
    lbl_TotlIGST = value("lbl_TotlIGST", Frame2);
    lbl_TotlGST = value("lbl_TotlGST", Frame2);
    lbl_GrandTotal = value("lbl_GrandTotal", Frame2);
    lbl_AmtInWords = value("lbl_AmtInWords", Frame2, 9000);
    addFields(entry, {{4, 0, "TAXIBLE AMOUNT", lbl_TaxibleAmt},
                      {4, 2, "CGST AMOUNT", lbl_TotlCGST},
                      {4, 4, "SGST AMOUNT", lbl_TotlSGST},
                      {4, 6, "IGST AMOUNT", lbl_TotlIGST},
                      {5, 0, "TOTAL GST AMT", lbl_TotlGST},
                      {5, 2, "GRAND TOTAL", lbl_GrandTotal}});
    auto *words = new QLabel("AMNT IN WORDS", Frame2);
    entry->addWidget(words, 6, 0);
    entry->addWidget(lbl_AmtInWords, 6, 1, 1, 7);
    root->addWidget(Frame2, 1);
    resize(1100, 700);

    installWindowKeys(this, m_buttons, WindowKeyOptions{false});
    connect(Cmb_Item, &QComboBox::currentIndexChanged, this, [this] { Show_ItemCode(); });
    connect(txt_Amount, &QLineEdit::textChanged, this, [this] { Calc_Amount(); });
    connect(txt_Amount, &QLineEdit::editingFinished, this, [this] { validateAmount(); });
    connect(Grid1, &GridView::picked, this, &frm_CBPT_Invoice::pick);

    Center_Form(this, ListWindows::mainWindow());
    txt_Invdate->setDate(Clock::today());
    Load_Items();
    try {
        lbl_DefStateCode->setText(" " + PackageInvoice::homeStateCode(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Load_Init(true);
    Load_Grid1();
    Show_Invoice();
}

qint64 frm_CBPT_Invoice::invoiceNo() const
{
    return lbl_InvNO->text().trimmed().toLongLong();
}

void frm_CBPT_Invoice::Load_Init(bool newInvoice)
{
    if (newInvoice)
        lbl_InvNO->setText(" 0");
    lbl_DocCode->setText(" " + PackageInvoice::DocCode);
    lbl_DocNO->setText(" " + QString::number(m_bookingNo));
    std::optional<PackageInvoice::Booking> b;
    std::optional<Gst::Rates> classRates;
    try {
        b = PackageInvoice::booking(Db::main(), m_bookingNo);
        classRates = PackageInvoice::packageRates(Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    const PackageInvoice::Booking shown = b.value_or(PackageInvoice::Booking{});
    lbl_CustCode->setText(" " + QString::number(shown.custId));
    lbl_CustName->setText(" " + shown.custName);
    lbl_GSTIN->setText(" " + shown.gstin);
    lbl_StateName->setText(" " + shown.stateName);
    lbl_StateCode->setText(" " + shown.stateCode);
    lbl_Desc->setText(" " + shown.shortDesc);
    clearLine();
    for (QLabel *l : {lbl_TaxibleAmt, lbl_TotlCGST, lbl_TotlSGST, lbl_TotlIGST, lbl_TotlGST, lbl_GrandTotal})
        l->setText(" 0.00");
    lbl_AmtInWords->clear();
    // The rates are chosen once, for every line entered here.
    m_rates = Gst::applicableRates(classRates.value_or(Gst::Rates{}), lbl_StateCode->text(),
                                   lbl_DefStateCode->text());
    lbl_CGSTPer->setText(rate(m_rates.cgst));
    lbl_SGSTPer->setText(rate(m_rates.sgst));
    lbl_IGSTPer->setText(rate(m_rates.igst));
    Calc_Amount();
}

void frm_CBPT_Invoice::Load_Items()
{
    const QSignalBlocker block(Cmb_Item);
    Cmb_Item->clear();
    try {
        for (const PackageInvoice::Item &i : PackageInvoice::items(Db::main()))
            Cmb_Item->addItem(i.desc, i.code);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Cmb_Item->setCurrentIndex(Cmb_Item->count() > 0 ? 0 : -1);
    Show_ItemCode();
}

void frm_CBPT_Invoice::Show_ItemCode()
{
    const QString code = Cmb_Item->currentData().toString().trimmed();
    lbl_ItemCode->setText(" " + (code.isEmpty() ? QStringLiteral("0") : code));
}

void frm_CBPT_Invoice::Calc_Amount()
{
    const auto amount = Money::parse(txt_Amount->text().trimmed());
    if (!amount)
        return;
    showLineFigures(PackageInvoice::computeLine(*amount, m_rates));
}

void frm_CBPT_Invoice::showLineFigures(const PackageInvoice::Line &l)
{
    lbl_CGSTAmount->setText(figure(l.cgst));
    lbl_SGSTAmount->setText(figure(l.sgst));
    lbl_IGSTAmount->setText(figure(l.igst));
    lbl_TotlAmt->setText(figure(l.total));
}

void frm_CBPT_Invoice::clearLine()
{
    txt_Amount->setText("0.00");
    showLineFigures(PackageInvoice::Line{});
}

void frm_CBPT_Invoice::validateAmount()
{
    const QString t = txt_Amount->text().trimmed();
    if (const auto m = Money::parse(t.isEmpty() ? QStringLiteral("0") : t))
        txt_Amount->setText(m->toString());
}

void frm_CBPT_Invoice::Load_EmptyGrid1()
{
    Grid1->setColumns(lineColumns());
    QStringList blank(13);
    for (int c : {4, 6, 8, 10, 11})
        blank[c] = QStringLiteral("0.00");
    for (int c : {5, 7, 9})
        blank[c] = QStringLiteral("0");
    Grid1->rows()->setPlaceholder(blank);
}

void frm_CBPT_Invoice::Load_Grid1()
{
    Load_EmptyGrid1();
    m_lines.clear();
    try {
        RegisterWindow::BusyCursor busy;
        // An invoice shows the lines it took; before one, the lines waiting for it.
        const auto live = PackageInvoice::liveInvoice(Db::main(), m_bookingNo);
        m_lines =
            PackageInvoice::lines(Db::main(), m_bookingNo, live ? std::optional(live->docNo) : std::nullopt);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    QList<QVariantList> rows;
    for (int i = 0; i < m_lines.size(); ++i) {
        const PackageInvoice::Line &l = m_lines.at(i);
        auto money = [](Money m) { return QVariant::fromValue(m); };
        rows.append(QVariantList{QString(), qint64(i + 1), l.description, l.hsnCode, money(l.amount),
                                 Gst::rateText(l.rates.cgst), money(l.cgst), Gst::rateText(l.rates.sgst),
                                 money(l.sgst), Gst::rateText(l.rates.igst), money(l.igst), money(l.total),
                                 l.accCode});
    }
    if (!rows.isEmpty()) {
        Grid1->rows()->setPlaceholder({});
        Grid1->rows()->appendRows(rows);
    }
    Calc_GrandTotal();
}

void frm_CBPT_Invoice::Calc_GrandTotal()
{
    const PackageInvoice::Totals t = PackageInvoice::totals(m_lines);
    lbl_TaxibleAmt->setText(figure(t.taxable));
    lbl_TotlCGST->setText(figure(t.cgst));
    lbl_TotlSGST->setText(figure(t.sgst));
    lbl_TotlIGST->setText(figure(t.igst));
    lbl_TotlGST->setText(figure(t.gst));
    lbl_GrandTotal->setText(figure(t.grand));
    lbl_AmtInWords->setText(t.words);
}

void frm_CBPT_Invoice::Load_Init_Details()
{
    if (Cmb_Item->count() > 0)
        Cmb_Item->setCurrentIndex(0);
    Show_ItemCode();
    clearLine();
}

void frm_CBPT_Invoice::pick(int row)
{
    if (row < 0 || row >= Grid1->dataRowCount())
        return;
    const QString code = Grid1->text(row, 12).trimmed();
    if (code.isEmpty())
        return;
    lbl_ItemCode->setText(" " + code);
    Show_Record();
}

void frm_CBPT_Invoice::Show_Record()
{
    const QString code = lbl_ItemCode->text().trimmed();
    Load_Init_Details();
    std::optional<PackageInvoice::Line> l;
    for (const PackageInvoice::Line &shown : m_lines)
        if (shown.accCode == code)
            l = shown;
    if (!l)
        return;
    const int item = Cmb_Item->findData(l->accCode);
    if (item >= 0)
        Cmb_Item->setCurrentIndex(item);
    lbl_ItemCode->setText(" " + l->accCode);
    txt_Amount->setText(l->amount.toString());
    // The stored amounts are what the fields show.
    showLineFigures(*l);
}

bool frm_CBPT_Invoice::Add_ToList()
{
    const auto amount = Money::parse(txt_Amount->text().trimmed());
    PackageInvoice::Line l = PackageInvoice::computeLine(amount.value_or(Money()), m_rates);
    if (!amount || l.total.isZero()) {
        Msg::info(PackageInvoice::ZeroLineText);
        txt_Amount->setFocus();
        return false;
    }
    l.accCode = lbl_ItemCode->text().trimmed();
    l.description = Cmb_Item->currentText().trimmed();
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        PackageInvoice::addLine(Db::main(), m_bookingNo, l, Login().Login_FullName, Clock::now());
    };
    if (!RegisterWindow::saving(this, write,
                                [&l] { return RegisterWindow::SaveNaming{"The line " + l.description}; }))
        return false;
    Msg::info(l.description + " ADDED SUCCESSFULLY .....");
    Load_Grid1();
    return true;
}

bool frm_CBPT_Invoice::Delete_Record()
{
    const QString item = Cmb_Item->currentText().trimmed();
    auto two = [](const QString &t) {
        const auto m = Money::parse(t.trimmed());
        return m ? m->toString() : t.trimmed();
    };
    if (!Msg::ask(DocumentWindow::messageText(
            {" YOU ARE ABOUT TO DELETE ... ", " DESC : " + item, " AMOUNT : " + two(txt_Amount->text()),
             " CGST AMOUNT : " + two(lbl_CGSTAmount->text()), " SGST AMOUNT : " + two(lbl_SGSTAmount->text()),
             " IGST AMOUNT : " + two(lbl_IGSTAmount->text()), " TOTAL AMOUNT : " + two(lbl_TotlAmt->text()),
             " ARE YOU SURE WANT TO DELETE (Y/N) ?"})))
        return false;
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        PackageInvoice::deleteLine(Db::main(), m_bookingNo, lbl_ItemCode->text());
    };
    if (!RegisterWindow::saving(this, write,
                                [&item] { return RegisterWindow::SaveNaming{"The deletion of " + item}; }))
        return false;
    Msg::info(item + " DELETED SUCCESSFULLY .....");
    Load_Init_Details();
    Load_Grid1();
    return true;
}

void frm_CBPT_Invoice::Chk_DocStatus()
{
    const QString status = lbl_Status->text().trimmed();
    bool open = true;
    if (status == Journal::Live)
        open = false;
    else if (!status.isEmpty())
        return;
    QPalette p = txt_Amount->palette();
    p.setColor(QPalette::Base, open ? QApplication::palette().color(QPalette::Base) : readOnlyBackColor());
    for (QWidget *w : {static_cast<QWidget *>(Cmb_Item), static_cast<QWidget *>(txt_Amount),
                       static_cast<QWidget *>(txt_Invdate)})
        w->setPalette(p);
    Cmb_Item->setEnabled(open);
    txt_Amount->setReadOnly(!open);
    txt_Invdate->setEnabled(open);
    for (int b : {2, 3, 4})
        m_buttons.at(b - 1)->setEnabled(open);
    m_buttons.at(4)->setEnabled(!open);
}

void frm_CBPT_Invoice::Show_Invoice()
{
    try {
        RegisterWindow::BusyCursor busy;
        if (const auto i = PackageInvoice::liveInvoice(Db::main(), m_bookingNo)) {
            lbl_InvNO->setText(" " + QString::number(i->docNo));
            lbl_CreatedByOn->setText(" " + i->createdBy + " " + FieldValues::dateCaption(i->createdOn));
            lbl_CNCLByOn->setText(" " + i->cnclBy + " " + FieldValues::dateCaption(i->cnclOn));
            lbl_Status->setText(" " + i->status);
        }
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    Chk_DocStatus();
}

bool frm_CBPT_Invoice::Prepare_Invoice()
{
    if (PackageInvoice::totals(m_lines).grand.isZero()) {
        Msg::info(PackageInvoice::ZeroTotalText);
        return false;
    }
    if (!Msg::ask(DocumentWindow::messageText(
            {" YOU ARE ABOUT TO PROCEED WITH INVOICE ... ", " ARE YOU SURE WANT TO PROCEED (Y/N) ?"})))
        return false;
    // The invoice's journal row names it when the answer to the COMMIT is lost.
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        PackageInvoice::generate(Db::main(), m_bookingNo, txt_Invdate->date(), Login().Login_FullName,
                                 Clock::now());
    };
    if (!RegisterWindow::saving(this, write))
        return false;
    Msg::info("INVOICE SUCCESSFULLY GENERATED.....");
    Show_Invoice();
    Load_Grid1();
    return true;
}

void printInvoiceCBPT03(qint64 invoiceNo, QWidget *over)
{
    if (invoiceNo <= 0)
        return;
    Print_Report("REPT_CBPT03", PackageInvoice::ENV_CBPT03(Db::main()),
                 PackageInvoice::printParams(invoiceNo, PackageInvoice::Firm_BankDetails()), {}, over);
}

void frm_CBPT_Invoice::printInvoice()
{
    printInvoiceCBPT03(invoiceNo(), this);
}

void frm_CBPT_Invoice::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        close();
        break;
    case 2:
        Add_ToList();
        break;
    case 3:
        Delete_Record();
        break;
    case 4:
        Prepare_Invoice();
        break;
    case 5:
        repaint();
        printInvoice();
        break;
    default:
        break;
    }
}
