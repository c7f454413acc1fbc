#include "advice/advicewindow.h"

#include "advice/advice_data.h"
#include "core/clock.h"
#include "core/dberror.h"
#include "core/fields.h"
#include "core/refusal.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/windowregistry.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QHash<QString, AdviceWindow::FundListFactory> &fundLists()
{
    static QHash<QString, AdviceWindow::FundListFactory> makers;
    return makers;
}

} // namespace

QList<GridColumn> adviceTourColumns(const QList<QPair<QString, int>> &columns,
                                    const std::function<bool(int)> &whole,
                                    const std::function<bool(int)> &amount, int dateColumn,
                                    Qt::Alignment align)
{
    using F = GridColumn::Format;
    QList<GridColumn> out;
    for (int c = 0; c < columns.size(); ++c) {
        const F format = whole(c) ? F::Integer : amount(c) ? F::Amount : c == dateColumn ? F::Date : F::Text;
        out << GridColumn{.caption = columns.at(c).first,
                          .widthTwips = columns.at(c).second,
                          .align = align,
                          .format = format};
    }
    return out;
}

AdviceWindow::AdviceWindow(QWidget *parent) : QWidget(parent) {}

QAction *AdviceWindow::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons.at(index - 1) : nullptr;
}

QLabel *AdviceWindow::valueLabel(const char *name, QWidget *parent, int widthTwips, bool amount)
{
    QLabel *l = RegisterWindow::makeReadOnlyLabel(QString::fromLatin1(name), parent);
    l->setMinimumWidth(twips(widthTwips));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (amount)
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QLineEdit *AdviceWindow::amountBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(15);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(twips(1500));
    applyFigureRule(e);
    Select_Text(e);
    return e;
}

void AdviceWindow::amountBoxLeft(QLineEdit *box)
{
    if (const auto form = FieldValues::amountBoxForm(box->text()); form && *form != box->text())
        box->setText(*form);
}

QLabel *AdviceWindow::caption(const QString &text, QWidget *parent, QWidget *buddy)
{
    auto *l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    return l;
}

QLineEdit *AdviceWindow::numberBox(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(twips(1600));
    applyInputRule(e, InputRule::Digits);
    Select_Text(e);
    return e;
}

QDateEdit *AdviceWindow::dateBox(const char *name, QWidget *parent)
{
    auto *d = new QDateEdit(parent);
    d->setObjectName(name);
    d->setDisplayFormat("dd/MM/yyyy");
    d->setCalendarPopup(true);
    return d;
}

QDate AdviceWindow::adviceDate() const
{
    return txt_DocDate->date();
}

void AdviceWindow::addToolbar(QVBoxLayout *root, std::function<void()> newRecord, std::function<void()> save,
                              const Search &search, const QList<OwnButton> &own)
{
    QList<RegisterWindow::ToolbarButton> buttons{
        {QStyle::SP_DialogCloseButton, "Close { ESC }"},
        {QStyle::SP_FileIcon, "New Record { F2 }"},
        {QStyle::SP_DialogSaveButton, "Save Record { F3 }"},
        {QStyle::SP_FileDialogContentsView, "Search Advice Notes { F4 }"}};
    m_clicks = {[this] { closeWindow(); }, std::move(newRecord), std::move(save),
                [this, search] { openPicker(search.caller, search.window); }};
    for (const OwnButton &b : own) {
        buttons.append({b.picture, b.tip});
        m_clicks.append(b.click);
    }
    Toolbar1 = RegisterWindow::makePictureToolbar(this, buttons);
    m_buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int i) { ButtonClick(i); });
    root->addWidget(Toolbar1);
}

void AdviceWindow::ButtonClick(int index)
{
    if (index >= 1 && index <= m_clicks.size() && m_clicks.at(index - 1))
        m_clicks.at(index - 1)();
}

void AdviceWindow::openPicker(qint16 LoginState::*caller, const QString &windowName)
{
    Login().*caller = PickerCode;
    openModal(windowName);
}

AdviceWindow::HeaderFrame AdviceWindow::addHeaderFrame(QVBoxLayout *root)
{
    auto *frame = new QGroupBox(this);
    frame->setObjectName("Frame1");
    auto *grid = new QGridLayout(frame);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    root->addWidget(frame);
    return {frame, grid};
}

void AdviceWindow::makeHeaderFields(QWidget *frame, int nameWidth, bool amounts)
{
    txt_DocDate = dateBox("txt_DocDate", frame);
    lbl_DSDate = valueLabel("lbl_DSDate", frame);
    lbl_MDSNO = valueLabel("lbl_MDSNO", frame);
    lbl_CustCode = valueLabel("lbl_CustCode", frame);
    lbl_BillParty = valueLabel("lbl_BillParty", frame, 3500);
    lbl_CustName = valueLabel("lbl_CustName", frame, 3500);
    lbl_VOName = valueLabel("lbl_VOName", frame, 3500);
    lbl_VOID = valueLabel("lbl_VOID", frame, 800);
    lbl_BrandName = valueLabel("lbl_BrandName", frame, nameWidth);
    lbl_BrandID = valueLabel("lbl_BrandID", frame, 800);
    lbl_VehRegdNO = valueLabel("lbl_VehRegdNO", frame, nameWidth);
    lbl_VehID = valueLabel("lbl_VehID", frame, 800);
    lbl_DrvName = valueLabel("lbl_DrvName", frame, nameWidth);
    lbl_DrvID = valueLabel("lbl_DrvID", frame, 800);
    lbl_FulType = valueLabel("lbl_FulType", frame, nameWidth);
    lbl_FulID = valueLabel("lbl_FulID", frame, 800);
    lbl_DocCode = valueLabel("lbl_DocCode", frame);
    lbl_DocNO = valueLabel("lbl_DocNO", frame);
    lbl_DocStatus = valueLabel("lbl_DocStatus", frame);
    lbl_CreatedOnBy = valueLabel("lbl_CreatedOnBy", frame, 2600);
    lbl_CncldOnBy = valueLabel("lbl_CncldOnBy", frame, 2600);
    lbl_AmtPaid = valueLabel("lbl_AmtPaid", frame, 1400, amounts);
    lbl_AmtReturn = valueLabel("lbl_AmtReturn", frame, 1400, amounts);
}

void AdviceWindow::showParties(const Advice::SheetParties &p)
{
    using FieldValues::shown;
    lbl_DSDate->setText(shown(Clock::formatDate(p.sheetDate)));
    lbl_MDSNO->setText(shown(p.mdsNo));
    lbl_CustCode->setText(shown(QString::number(p.custId)));
    lbl_BillParty->setText(shown(p.billParty));
    lbl_CustName->setText(shown(p.customerName));
    lbl_VOName->setText(shown(p.voName));
    lbl_VOID->setText(shown(QString::number(p.voId)));
    lbl_BrandName->setText(shown(p.brand));
    lbl_BrandID->setText(shown(QString::number(p.brandId)));
    lbl_VehRegdNO->setText(shown(p.regdNo));
    lbl_VehID->setText(shown(QString::number(p.vehId)));
    lbl_DrvName->setText(shown(p.drvName));
    lbl_DrvID->setText(shown(QString::number(p.drvId)));
    lbl_FulType->setText(shown(p.fulType));
    lbl_FulID->setText(shown(QString::number(p.fulId)));
}

void AdviceWindow::showSavedNote(const Advice::SavedNote &s)
{
    lbl_DocNO->setText(FieldValues::shown(QString::number(s.docNo)));
    txt_DocDate->setDate(s.docDate);
    lbl_DocStatus->setText(FieldValues::shown(s.status));
    lbl_CncldOnBy->setText(' ' + s.cancelledOnBy);
}

void AdviceWindow::showSettlement(Money paid, Money returned)
{
    lbl_AmtPaid->setText(FieldValues::shown(paid.toString()));
    lbl_AmtReturn->setText(FieldValues::shown(returned.toString()));
}

void AdviceWindow::clearHeader()
{
    for (QLabel *l :
         {lbl_DSDate, lbl_MDSNO, lbl_CustCode, lbl_BillParty, lbl_CustName, lbl_VOName, lbl_BrandName,
          lbl_VehRegdNO, lbl_DrvName, lbl_FulType, lbl_DocStatus, lbl_CreatedOnBy, lbl_CncldOnBy})
        l->clear();
    for (QLabel *l : {lbl_VOID, lbl_BrandID, lbl_VehID, lbl_DrvID, lbl_FulID})
        l->setText(" 0");
}

void AdviceWindow::placeRow(QGridLayout *grid, QWidget *frame, int row, const QList<Cell> &cells)
{
    int column = 0;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const Cell &c = cells.at(i);
        if (c.field) {
            grid->addWidget(c.field, row, column, 1, c.span);
        } else if (!c.text.isEmpty()) {
            QWidget *buddy =
                c.text.contains(QLatin1Char('&')) && i + 1 < cells.size() ? cells.at(i + 1).field : nullptr;
            grid->addWidget(caption(c.text, frame, buddy), row, column);
        }
        column += c.span;
    }
}

AdviceWindow::DetailFrame AdviceWindow::addDetailFrame(QVBoxLayout *root)
{
    DetailFrame d;
    d.frame = new QGroupBox("&Detailed List", this);
    d.frame->setObjectName("Frame2");
    auto *column = new QVBoxLayout(d.frame);
    d.tours = new GridView(d.frame, "Grid1");
    d.tours->styleAsList();
    d.totals = new GridView(d.frame, "Grid2");
    d.totals->styleAsList();
    d.totals->setMaximumHeight(twips(900));
    column->addWidget(d.tours, 1);
    column->addWidget(d.totals);
    d.figures = new QGridLayout;
    d.figures->setHorizontalSpacing(6);
    d.figures->setVerticalSpacing(3);
    column->addLayout(d.figures);
    root->addWidget(d.frame, 1);
    return d;
}

void AdviceWindow::makeFigureFields(QWidget *frame, const char *totalName, const char *total2Name,
                                    int wordsWidth, bool amounts)
{
    lbl_TotalAmount = valueLabel(totalName, frame, 1500, amounts);
    makeAmountBoxes(frame);
    lbl_Disc_Amount = valueLabel("lbl_Disc_Amount", frame, 1500, amounts);
    lbl_TotalAmount2 = valueLabel(total2Name, frame, 1500, amounts);
    lbl_GrandTotal = valueLabel("lbl_GrandTotal", frame, 1500, amounts);
    lbl_AmtInWords = valueLabel("lbl_AmtInWords", frame, wordsWidth);
    lbl_AmtPayable = valueLabel("lbl_AmtPayable", frame, 1500, amounts);
    lbl_DrvBalance = valueLabel("lbl_DrvBalance", frame, 1500, amounts);
}

void AdviceWindow::clearFigures()
{
    showAmounts({}, {}, {});
    for (QLabel *l : {lbl_TotalAmount, lbl_Disc_Amount, lbl_TotalAmount2, lbl_GrandTotal, lbl_AmtPaid,
                      lbl_AmtReturn, lbl_AmtPayable, lbl_DrvBalance})
        l->setText(" 0.00");
    lbl_AmtInWords->clear();
}

void AdviceWindow::makeAmountBoxes(QWidget *parent)
{
    txt_ExtChrg = amountBox("txt_ExtChrg", parent);
    txt_Disc_Per = amountBox("txt_Disc_Per", parent);
    txt_Disc_OnAmt = amountBox("txt_Disc_OnAmt", parent);
    for (QLineEdit *box : {txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt}) {
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_fillingAmounts)
                Calc_GrandTotal();
        });
        connect(box, &QLineEdit::editingFinished, this, [box] { amountBoxLeft(box); });
    }
}

void AdviceWindow::showAmounts(Money extCharge, Money discPercent, Money discOnAmount)
{
    const QScopedValueRollback<bool> filling(m_fillingAmounts, true);
    txt_ExtChrg->setText(extCharge.toString());
    txt_Disc_Per->setText(discPercent.toString());
    txt_Disc_OnAmt->setText(discOnAmount.toString());
}

void AdviceWindow::lockAmounts(bool locked)
{
    for (QLineEdit *box : {txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt})
        setReadOnlyLook(box, locked);
}

AdviceWindow::AmountTexts AdviceWindow::savedAmounts()
{
    for (QLineEdit *box : {txt_ExtChrg, txt_Disc_Per, txt_Disc_OnAmt})
        amountBoxLeft(box);
    return {txt_Disc_Per->text().trimmed(), txt_Disc_OnAmt->text().trimmed(), txt_ExtChrg->text().trimmed()};
}

void AdviceWindow::showDeduction(QLabel *label) const
{
    if (const auto cut = Advice::deduction(txt_Disc_Per->text(), txt_Disc_OnAmt->text()))
        label->setText(FieldValues::shown(cut->toString()));
}

void AdviceWindow::installKeys()
{
    installWindowKeys(this, m_buttons);
}

void AdviceWindow::watchNumberBox(QLineEdit *box, std::function<void()> lookUp, int searchButton)
{
    m_numberBox = box;
    m_lookUp = std::move(lookUp);
    m_searchButton = searchButton;
    box->installEventFilter(this);
}

void AdviceWindow::setTabChain(const QList<QWidget *> &chain)
{
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

bool AdviceWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_numberBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F1 && m_searchButton > 0) {
            button(m_searchButton)->trigger();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_lookUp();
            return false; // the shared Enter moves on
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool AdviceWindow::postNote(const std::function<void()> &write)
{
    // The note posts its journal rows, which name it and its list when the answer to the COMMIT is lost.
    return RegisterWindow::saving(this, [&] {
        AdviceBusy busy;
        write();
    });
}

void AdviceWindow::openModal(const QString &windowName)
{
    if (!WindowRegistry::has(windowName))
        return;
    QPointer<QWidget> w = WindowRegistry::create(windowName, this);
    if (!w)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(w.data())) {
        Center_Form(dialog, window());
        dialog->exec();
        delete w.data();
        return;
    }
    w->setWindowModality(Qt::ApplicationModal);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setParent(window(), w->windowFlags() | Qt::Window);
    w->show();
}

void AdviceWindow::setFundList(const QString &windowName, FundListFactory make)
{
    fundLists()[windowName] = std::move(make);
}

bool AdviceWindow::hasFundList(const QString &windowName)
{
    return bool(fundLists().value(windowName));
}

void AdviceWindow::openFundList(const QString &windowName, qint64 sheetNo)
{
    const FundListFactory make = fundLists().value(windowName);
    if (!make)
        return;
    QPointer<QDialog> dialog = make(sheetNo, this);
    if (!dialog)
        return;
    Center_Form(dialog, window());
    dialog->exec();
    delete dialog.data();
}

void AdviceWindow::closeWindow()
{
    RegisterWindow::closeWindow(this);
}
