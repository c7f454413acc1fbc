#include "masters/frm_Package_Master.h"

#include "core/clock.h"
#include "core/keyfilters.h"
#include "core/loginstate.h"
#include "masters/masterlist.h"
#include "masters/masters_data.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QToolBar>
#include <QVBoxLayout>

// The empty list's blank row shows a rate of 0.00.
static const QStringList EmptyPackageRow{"", "", "", "", "", "0.00"};

// The rate as the box shows it on leaving: blank is "0.00", a number gets two decimals.
static QString rateText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0.00");
    const auto m = Money::parse(t);
    return m && isDecimalText(t) ? m->toString() : text;
}

// The grid's columns of the package code (handed over by a pick) and of the description (rows wrap it).
static constexpr int PackCodeColumn = 2;
static constexpr int DescriptionColumn = 4;

frm_Package_Master::frm_Package_Master(QWidget *parent)
    : MasterDialog(parent, "frm_Package_Master", "MAINTAIN PACKAGE DETAILS")
{
    // Drawn at one fixed size rather than fitted to its fields.
    m_layout->setSizeConstraint(QLayout::SetDefaultConstraint);
    setFixedSize(twips(11550), twips(9000));
    auto *layout = m_layout;
    auto *form = m_form;
    lbl_PackCode = RegisterWindow::makeReadOnlyLabel("lbl_PackCode", Frame1);
    lbl_PackCode->setFixedWidth(twips(1500));
    lbl_CreatedOnBy = RegisterWindow::makeReadOnlyLabel("lbl_CreatedOnBy", Frame1);
    lbl_UpdateOnBy = RegisterWindow::makeReadOnlyLabel("lbl_UpdateOnBy", Frame1);
    txt_SubCode = new QLineEdit(Frame1);
    txt_SubCode->setObjectName("txt_SubCode");
    txt_SubCode->setMaxLength(50);
    txt_Desc = new QLineEdit(Frame1);
    txt_Desc->setObjectName("txt_Desc");
    txt_Desc->setMaxLength(500);
    txt_Rate = new QLineEdit(Frame1);
    txt_Rate->setObjectName("txt_Rate");
    txt_Rate->setFixedWidth(twips(1800));
    txt_Rate->setAlignment(Qt::AlignRight);
    for (QLineEdit *box : {txt_SubCode, txt_Desc, txt_Rate})
        Select_Text(box);
    applyInputRule(txt_SubCode, InputRule::UpperCase);
    applyInputRule(txt_Desc, InputRule::UpperCase);
    applyFigureRule(txt_Rate);
    InputRuleBox::of(txt_Rate)->setRupeeDigits(13);
    txt_Rate->installEventFilter(this);
    auto addRow = [form, this](int row, const QString &caption, QWidget *field, bool wide) {
        auto *label = new QLabel(caption, Frame1);
        label->setBuddy(field);
        form->addWidget(label, row, 0);
        form->addWidget(field, row, 1, 1, wide ? 2 : 1, wide ? Qt::Alignment() : Qt::AlignLeft);
    };
    addRow(0, "PACKAGE CODE", lbl_PackCode, false);
    addRow(1, "PACK SUB&CODE", txt_SubCode, true);
    addRow(2, "PACKAGE &DESC", txt_Desc, true);
    addRow(3, "PACKAGE RATE", txt_Rate, false);
    addRow(4, "CREATED ON-BY", lbl_CreatedOnBy, true);
    addRow(5, "UPDATE ON-BY", lbl_UpdateOnBy, true);
    form->setColumnStretch(2, 1);
    setTabOrder(txt_SubCode, txt_Desc);
    setTabOrder(txt_Desc, txt_Rate);
    layout->addWidget(Frame1);

    Frame2 = MasterList::make(this, Grid1, PackCodeColumn, [this](qint64 code) { Grid1_DblClick(code); });
    Grid1->setWordWrap(true);
    layout->addWidget(Frame2, 1);

    installWindowKeys(this, m_buttons);

    Load_Init(true);
    Load_Grid1();
}

void frm_Package_Master::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        if (parentWidget())
            Center_Form(this, parentWidget()->window());
        txt_SubCode->setFocus();
    }
}

bool frm_Package_Master::eventFilter(QObject *o, QEvent *e)
{
    if (o == txt_Rate && e->type() == QEvent::FocusOut)
        txt_Rate->setText(rateText(txt_Rate->text()));
    return QDialog::eventFilter(o, e);
}

void frm_Package_Master::Load_Init(bool newPackage)
{
    if (newPackage)
        lbl_PackCode->setText(RegisterWindow::idText(0));
    txt_SubCode->clear();
    txt_Desc->clear();
    txt_Rate->setText("0.00");
    lbl_CreatedOnBy->clear();
    lbl_UpdateOnBy->clear();
    if (isVisible())
        txt_SubCode->setFocus();
}

void frm_Package_Master::Load_EmptyGrid1()
{
    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "",                    .widthTwips = 120},
                       {.caption = "SLNO",                .widthTwips = 800,  .format = F::Integer},
                       {.caption = "PACK CODE",           .widthTwips = 1200, .format = F::Integer, .field = "PACK_CODE"},
                       {.caption = "PACK SUBCODE",        .widthTwips = 1800, .format = F::Text,    .field = "PACK_SUBCODE"},
                       {.caption = "PACKAGE DESCRIPTION", .widthTwips = 4000, .format = F::Text,    .field = "PACK_DESC"},
                       {.caption = "RATE",                .widthTwips = 1800, .format = F::Amount,  .field = "PACK_RATE"},
                       {.caption = "CREATED ON - BY",     .widthTwips = 4500},
                       {.caption = "UPDATE ON - BY",      .widthTwips = 4500}});
    // clang-format on
    Grid1->rows()->setPlaceholder(EmptyPackageRow);
}

void frm_Package_Master::Load_Grid1()
{
    Load_EmptyGrid1();
    MasterList::load(Grid1, Packages::listStatement(),
                     {ListCell::serial(1), MasterList::onBy(6, "CREATED_ON", "CREATED_BY"),
                      MasterList::onBy(7, "UPDATE_ON", "UPDATE_BY")},
                     EmptyPackageRow);
    // A long description makes its row as high as the wrapped text.
    MasterList::wrapRows(Grid1, DescriptionColumn);
}

void frm_Package_Master::Show_Record()
{
    Load_Init(false);
    try {
        const auto r = Packages::read(Db::main(), RegisterWindow::idOf(lbl_PackCode));
        if (!r)
            return;
        lbl_PackCode->setText(RegisterWindow::idText(r->code));
        txt_SubCode->setText(r->subCode);
        txt_Desc->setText(r->description);
        txt_Rate->setText(r->rate.toString());
        lbl_CreatedOnBy->setText(" " + stampText(r->createdOn) + " - " + r->createdBy);
        lbl_UpdateOnBy->setText(" " + stampText(r->updateOn) + " - " + r->updateBy);
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
}

bool frm_Package_Master::Save_Record()
{
    Packages::Row row;
    row.subCode = txt_SubCode->text().trimmed();
    row.description = txt_Desc->text().trimmed();
    const QString rate = txt_Rate->text().trimmed();
    const auto parsed = Money::parse(rate);
    row.rate = parsed.value_or(Money());
    RegisterWindow::SaveSteps steps;
    steps.checks = [this, row, rate, parsed] {
        if (row.subCode.isEmpty()) {
            Msg::info("PLEASE ENTER PACKAGE SUB-CODE ....");
            txt_SubCode->setFocus();
            return false;
        }
        if (row.description.isEmpty()) {
            Msg::info("PLEASE ENTER PACKAGE DESCRIPTION .....");
            txt_Desc->setFocus();
            return false;
        }
        if (!rate.isEmpty() && (!parsed || !isDecimalText(rate))) {
            Msg::info("PACKAGE RATE MUST BE A NUMBER ....");
            txt_Rate->setFocus();
            return false;
        }
        if (rate.isEmpty() || parsed->roundedToRupee(Money::Rounding::HalfEven).isZero()) {
            Msg::info("PACKAGE RATE CANNOT BE ZERO OR BLANK ....");
            txt_Rate->setFocus();
            return false;
        }
        return true;
    };
    steps.confirmation =
        QStringList{" YOU ARE GOING TO UPDATE PACKAGE MASTER WITH DETAILS .....",
                    "PACKAGE SUB-CODE : " + row.subCode, "PACKAGE DESC : " + row.description,
                    "PACKAGE RATE /- : " + row.rate.toString(), " ARE YOU SURE WANT TO PROCEED (Y/N) ?"}
            .join("\r\n");
    steps.counterCode = "PACK";
    steps.idLabel = lbl_PackCode;
    steps.write = [row](qint64 id) mutable {
        row.code = id;
        Packages::save(Db::main(), row, Login().Login_FullName, Clock::today());
    };
    steps.successText = [this, row] {
        return QStringList{" UPDATION O FPACKAGE MASTER SUCCESSFULLY DONE .....",
                           "PACKAGE CODE : " + lbl_PackCode->text().trimmed(),
                           "PACKAGE SUB-CODE : " + row.subCode, "PACKAGE DESC : " + row.description,
                           "PACKAGE RATE /- : " + row.rate.toString()}
            .join("\r\n");
    };
    // The entries stay on the saved package, so a further save updates it.
    steps.afterSave = [this] {
        txt_SubCode->setFocus();
        Load_Grid1();
    };
    return RegisterWindow::save(steps);
}

void frm_Package_Master::Grid1_DblClick(qint64 code)
{
    lbl_PackCode->setText(RegisterWindow::idText(code));
    Show_Record();
}
