#include "invoices/frm_Regenerate_VHS003.h"

#include "core/clock.h"
#include "core/loginstate.h"
#include "invoices/frm_Dutysheet_GSTVHS003.h"
#include "invoices/invoicewidgets.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QString spacedValue(const QString &value)
{
    return ' ' + value.trimmed();
}

using InvoiceWidgets::valueLabel;

const QString DiscountChanged = QStringLiteral("CANNOT PROCEED AS DISC(%) ON TOUR WAS CHANGED AFTER THE LIST "
                                               "WAS GENERATED, PLEASE GENERATE LIST AGAIN ....");

} // namespace

frm_Regenerate_VHS003::frm_Regenerate_VHS003(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_Regenerate_VHS003");
    setWindowTitle("REGENERATE INVOICE ( VHS003 )");
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);

    Toolbar1 = RegisterWindow::makePictureToolbar(
        this, {{QStyle::SP_DialogCloseButton, "Close { ESC }"},
               {QStyle::SP_BrowserReload, "Generate List { F2 }"},
               {QStyle::SP_DialogSaveButton, "Re-Generate Invoice { F3 }"},
               {QStyle::SP_FileDialogDetailedView, "Print Invoice { F4 }"}});
    m_buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { ButtonClick(i); });
    root->addWidget(Toolbar1);

    QGridLayout *h = InvoiceWidgets::headerFrame(this);
    QWidget *Frame1 = h->parentWidget();
    auto box = [this, Frame1](const char *name, InputRule rule) {
        auto *b = new QLineEdit(Frame1);
        b->setObjectName(name);
        applyInputRule(b, rule);
        Select_Text(b);
        return b;
    };
    txt_InvoiceNO = box("txt_InvoiceNO", InputRule::Digits);
    RegisterWindow::onEnter(txt_InvoiceNO, [this] { Show_InvoiceDetails(); });
    txt_Disc = box("txt_Disc", InputRule::Quantity);
    txt_CGST_Per = box("txt_CGST_Per", InputRule::Quantity);
    txt_SGST_Per = box("txt_SGST_Per", InputRule::Quantity);
    txt_IGST_Per = box("txt_IGST_Per", InputRule::Quantity);
    // The rates are shown for information: each line takes its own class's rate from the rate table.
    for (QLineEdit *b : {txt_CGST_Per, txt_SGST_Per, txt_IGST_Per})
        setReadOnlyLook(b);
    lbl_Invdate = valueLabel("lbl_Invdate", Frame1);
    lbl_BilltoParty = valueLabel("lbl_BilltoParty", Frame1, 5000);
    lbl_PartyCode = valueLabel("lbl_PartyCode", Frame1);
    lbl_DSNO = valueLabel("lbl_DSNO", Frame1);
    lbl_MDSNO = valueLabel("lbl_MDSNO", Frame1);
    lbl_StateCode = valueLabel("lbl_StateCode", Frame1);
    lbl_DefStateCode = valueLabel("lbl_DefStateCode", Frame1);
    lbl_RevChrg = valueLabel("lbl_RevChrg", Frame1, 800);
    auto put = [h, Frame1](int row, int col, const QString &caption, QWidget *value, int span = 1) {
        auto *l = new QLabel(caption, Frame1);
        l->setBuddy(value);
        h->addWidget(l, row, col);
        h->addWidget(value, row, col + 1, 1, span);
    };
    put(0, 0, "INVOICE NO", txt_InvoiceNO);
    put(0, 2, "INVOICE DATE", lbl_Invdate);
    put(0, 4, "PARTY CODE", lbl_PartyCode);
    put(0, 6, "REVERSE CHRG", lbl_RevChrg);
    put(1, 0, "BILL TO PARTY", lbl_BilltoParty, 3);
    put(1, 4, "STATE CODE", lbl_StateCode);
    put(1, 6, "DEFAULT STATE CODE", lbl_DefStateCode);
    put(2, 0, "DUTYSHEET NO", lbl_DSNO);
    put(2, 2, "MDS NO", lbl_MDSNO);
    put(2, 4, "DISC(%) ON TOUR ", txt_Disc);
    put(3, 0, "CGST(%)", txt_CGST_Per);
    put(3, 2, "SGST(%)", txt_SGST_Per);
    put(3, 4, "IGST(%)", txt_IGST_Per);
    h->setColumnStretch(1, 1);
    h->setColumnStretch(3, 1);
    root->addWidget(Frame1);

    root->addWidget(GstGrids::makeListFrame(this, Grid1, Grid2), 1);

    const GstGrids::FigurePanel panel = GstGrids::makeFigurePanel(
        this, false, {{"CREATED BY", "lbl_CreatedBy"}, {"UPDATE BY", "lbl_UpdateByOn"}});
    m_labels = panel.labels;
    lbl_CreatedBy = panel.stamps.at(0);
    lbl_UpdateByOn = panel.stamps.at(1);
    lbl_RoundGST = panel.roundGst;
    lbl_RoundTotal = panel.roundTotal;
    root->addWidget(panel.frame);

    connect(txt_Disc, &QLineEdit::editingFinished, this, [this] {
        if (txt_Disc->text().trimmed().isEmpty())
            txt_Disc->setText("0");
    });
    // F2, F3 and F4 press their buttons wherever the focus is; Enter does not move between fields here.
    installWindowKeys(this, m_buttons, WindowKeyOptions{false});
    resize(twips(16500), twips(10500));

    Center_Form(this, ListWindows::mainWindow());
    Load_Init();
    Load_Grid1();
    txt_InvoiceNO->setFocus();
}

QAction *frm_Regenerate_VHS003::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

void frm_Regenerate_VHS003::clearHeader()
{
    for (QLabel *l : {lbl_Invdate, lbl_BilltoParty, lbl_PartyCode, lbl_DSNO, lbl_MDSNO, lbl_StateCode,
                      lbl_CreatedBy, lbl_UpdateByOn})
        l->clear();
    lbl_RevChrg->setText(spacedValue(Gst::No));
    lbl_RoundGST->setText(spacedValue(Gst::Yes));
    lbl_RoundTotal->setText(spacedValue(Gst::Yes));
}

void frm_Regenerate_VHS003::Load_Init()
{
    clearHeader();
    txt_Disc->setText("0");
    txt_InvoiceNO->setText("0");
    m_figures = {};
    m_labels.clear();
    m_invoice.reset();
    m_preview.reset();
    InvoiceWidgets::read([this] {
        const QVariant home = Db::scalar(
            Db::main(), "SELECT STATE_CODE FROM M_TBL_STATE WHERE STATE_DEFAULT = 'Y' ORDER BY SYS_CODE");
        if (home.isValid())
            lbl_DefStateCode->setText(spacedValue(home.toString()));
        QSqlQuery q = Db::exec(Db::main(), "SELECT CGST, SGST, IGST FROM M_TBL_GST WHERE SLNO = 1");
        if (q.next()) {
            txt_CGST_Per->setText(Gst::plainNumber(Money::fromVariant(q.value(0))));
            txt_SGST_Per->setText(Gst::plainNumber(Money::fromVariant(q.value(1))));
            txt_IGST_Per->setText(Gst::plainNumber(Money::fromVariant(q.value(2))));
        }
    });
}

void frm_Regenerate_VHS003::Show_InvoiceDetails()
{
    clearHeader();
    m_invoice.reset();
    m_preview.reset();
    std::optional<InvoiceMaint::Regeneration> r;
    if (const auto no = InvoiceMaint::readNumber(txt_InvoiceNO->text()))
        InvoiceWidgets::read([&r, no] { r = InvoiceMaint::loadRegeneration(Db::main(), *no); });
    if (!r) {
        // Nothing is shown that F3 or F4 could act on.
        Load_Grid1();
        return;
    }
    m_invoice = r;
    lbl_Invdate->setText(spacedValue(Clock::formatDate(r->docDate)));
    lbl_BilltoParty->setText(spacedValue(r->billParty));
    lbl_PartyCode->setText(spacedValue(r->custId ? QString::number(*r->custId) : QString()));
    lbl_DSNO->setText(spacedValue(QString::number(r->sheetNo)));
    lbl_MDSNO->setText(spacedValue(r->mds));
    lbl_StateCode->setText(spacedValue(r->tax.stateCode));
    if (!r->tax.homeStateCode.isEmpty())
        lbl_DefStateCode->setText(spacedValue(r->tax.homeStateCode));
    lbl_RevChrg->setText(spacedValue(r->tax.reverseCharge));
    lbl_RoundGST->setText(spacedValue(r->tax.roundGst));
    lbl_RoundTotal->setText(spacedValue(r->tax.roundTotal));
    lbl_CreatedBy->setText(spacedValue(r->createdByOn));
    lbl_UpdateByOn->setText(spacedValue(r->updateByOn));
    txt_Disc->setText(r->discountPercent.isEmpty() ? QStringLiteral("0") : r->discountPercent);
    Load_Grid1();
}

void frm_Regenerate_VHS003::showLines(const QList<Invoice::ListedLine> &lines, const Gst::LineSums &sums)
{
    GstGrids::Load_EmptyGrid1(Grid1);
    GstGrids::Load_EmptyGrid2(Grid2);
    GstGrids::fillLines(Grid1, lines);
    GstGrids::fillSums(Grid2, sums);
}

void frm_Regenerate_VHS003::Load_Grid1()
{
    GstGrids::Load_EmptyGrid1(Grid1);
    GstGrids::Load_EmptyGrid2(Grid2);
    m_figures = {};
    m_labels.clear();
    if (!m_invoice)
        return;
    QList<Invoice::ListedLine> lines;
    if (!InvoiceWidgets::read(
            [this, &lines] { lines = Invoice::sheetLines(Db::main(), m_invoice->sheetNo); }))
        return;
    GstGrids::fillLines(Grid1, lines);
    Load_Grid2();
}

void frm_Regenerate_VHS003::Load_Grid2()
{
    GstGrids::Load_EmptyGrid2(Grid2);
    if (!m_invoice)
        return;
    if (!InvoiceWidgets::read(
            [this] { GstGrids::fillSums(Grid2, Invoice::sheetSums(Db::main(), m_invoice->sheetNo)); }))
        return;
    Calc_Amount();
}

void frm_Regenerate_VHS003::Calc_Amount()
{
    m_figures = {};
    m_labels.clear();
    if (!m_invoice)
        return;
    if (m_preview) {
        m_figures = m_preview->figures;
    } else if (!InvoiceWidgets::read(
                   [this] { m_figures = InvoiceMaint::storedFigures(Db::main(), *m_invoice); })) {
        return;
    }
    m_labels.show(m_figures);
}

void frm_Regenerate_VHS003::Generate_List()
{
    if (!m_invoice) {
        Msg::info(InvoiceMaint::NoInvoice);
        txt_InvoiceNO->setFocus();
        return;
    }
    if (txt_Disc->text().trimmed().isEmpty())
        txt_Disc->setText("0");
    InvoiceMaint::Preview p;
    QList<Invoice::ListedLine> listed;
    const bool built = InvoiceWidgets::act(this, [this, &p, &listed] {
        p = InvoiceMaint::previewLines(Db::main(), *m_invoice, txt_Disc->text());
        listed = InvoiceMaint::listedLines(Db::main(), p.lines);
    });
    if (!built)
        return;
    m_preview = p;
    showLines(listed, Invoice::sumLines(p.lines));
    Calc_Amount();
}

void frm_Regenerate_VHS003::Prepare_Invoice()
{
    // The grand total is checked first: a window with no invoice shows a zero total and says so.
    if (const auto r = InvoiceMaint::rewriteRefusal(m_figures)) {
        Msg::refused(*r, this);
        return;
    }
    if (!m_invoice) {
        Msg::info(InvoiceMaint::NoInvoice);
        txt_InvoiceNO->setFocus();
        return;
    }
    // The figures shown were worked with the percent of the last F2; the box must still say so.
    if (m_preview && Gst::readDiscount(txt_Disc->text()) != m_preview->discountBasisPoints) {
        Msg::refused(Refusal(DiscountChanged, QStringLiteral("txt_Disc")), this);
        return;
    }
    if (!Msg::ask(QStringList{"YOU ARE ABOUT re-GENERATE INVOICE FOR DUTYSHEET ....",
                              " PLEASE VERIFY THE DETAILS CAREFULLY AS LATER IT CANNOT BE MODIFIED ...",
                              " ARE YOU SURE WANT TO PROCEED (Y/N) ? "}
                      .join(QStringLiteral("\r\n"))))
        return;
    const bool written = InvoiceWidgets::act(
        this,
        [this] {
            InvoiceMaint::rewriteInvoice(Db::main(), *m_invoice, m_preview, m_figures, Login().Login_FullName,
                                         Clock::now());
        },
        m_invoice->docNo);
    if (!written)
        return;
    // The lines shown are the stored ones now.
    m_preview.reset();
    Msg::info(QStringLiteral("INVOICE SUCCESSFULLY RE-GENERATED ...."));
}

void frm_Regenerate_VHS003::Print_Invoice()
{
    repaint();
    if (m_invoice)
        printInvoiceVHS003(m_invoice->docNo, this);
}

void frm_Regenerate_VHS003::ButtonClick(int index)
{
    switch (index) {
    case 1:
        RegisterWindow::closeWindow(this);
        return;
    case 2:
        Generate_List();
        return;
    case 3:
        Prepare_Invoice();
        return;
    case 4:
        Print_Invoice();
        return;
    default:
        return;
    }
}
