#include "dutysheets/frm_DutySheet_MiscInfo.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "dutysheets/sheetfacts_data.h"
#include "shell/inputrules.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using FieldValues::readId;
using FieldValues::shown;
using RegisterWindow::BusyCursor;

namespace {

QLineEdit *infoBox(const char *name, QWidget *parent)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    Select_Text(b);
    return b;
}

} // namespace

frm_DutySheet_MiscInfo::frm_DutySheet_MiscInfo(const DutySheetContext &sheet, QWidget *parent)
    : QDialog(parent)
{
    setObjectName("frm_DutySheet_MiscInfo");
    setWindowTitle("Dutysheet Miscellaneous Info");

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(4, 4, 4, 4);
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setIconSize(QSize(24, 24));
    const QStyle::StandardPixmap icons[] = {QStyle::SP_DialogCloseButton, QStyle::SP_DialogSaveButton};
    const QString tips[] = {"Close { ESC }", "Save Record { F2 }"};
    for (int i = 1; i <= 2; ++i) {
        auto *a = Toolbar1->addAction(style()->standardIcon(icons[i - 1]), QString());
        a->setObjectName(QStringLiteral("Button%1").arg(i));
        a->setToolTip(tips[i - 1]);
        m_buttons << a;
    }
    connect(m_buttons.at(0), &QAction::triggered, this, &QDialog::close);
    connect(m_buttons.at(1), &QAction::triggered, this, &frm_DutySheet_MiscInfo::Save_Record);
    root->addWidget(Toolbar1);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *g = new QGridLayout(Frame1);
    lbl_DocNO = sheetValueLabel("lbl_DocNO", Frame1);
    lbl_DocDate = sheetValueLabel("lbl_DocDate", Frame1);
    lbl_MDSNO = sheetValueLabel("lbl_MDSNO", Frame1);
    lbl_CustName = sheetValueLabel("lbl_CustName", Frame1, 4000);
    lbl_BillParty = sheetValueLabel("lbl_BillParty", Frame1, 4000);
    lbl_VehBrandReg = sheetValueLabel("lbl_VehBrandReg", Frame1, 4000);
    lbl_DrvName = sheetValueLabel("lbl_DrvName", Frame1, 4000);
    txt_DaysToured = infoBox("txt_DaysToured", Frame1);
    applyFigureRule(txt_DaysToured);
    txt_DaysToured->setMaxLength(5);
    txt_MStart = infoBox("txt_MStart", Frame1);
    applyFigureRule(txt_MStart);
    txt_MStart->setMaxLength(12);
    txt_MEnd = infoBox("txt_MEnd", Frame1);
    applyFigureRule(txt_MEnd);
    txt_MEnd->setMaxLength(12);
    lbl_TotlKM = sheetValueLabel("lbl_TotlKM", Frame1);
    txt_BookMode = infoBox("txt_BookMode", Frame1);
    applyInputRule(txt_BookMode, InputRule::UpperCase);
    txt_BookMode->setMaxLength(45);
    lbl_DocStatus = sheetValueLabel("lbl_DocStatus", Frame1);
    lbl_CreateByOn = sheetValueLabel("lbl_CreateByOn", Frame1, 4000);
    lbl_UpdateByOn = sheetValueLabel("lbl_UpdateByOn", Frame1, 4000);

    auto put = [g, Frame1](int row, const QString &caption, QWidget *field, int col = 0, int span = 1) {
        auto *l = new QLabel(caption, Frame1);
        if (qobject_cast<QLineEdit *>(field))
            l->setBuddy(field); // the access key of the caption; value labels show their caption as written
        g->addWidget(l, row, col);
        g->addWidget(field, row, col + 1, 1, span);
    };
    put(0, "DOCUMENT NO", lbl_DocNO);
    put(0, "DOCUMENT DT", lbl_DocDate, 2);
    put(1, "MDS NO", lbl_MDSNO);
    put(1, "DOCUMNT STATUS", lbl_DocStatus, 2);
    put(2, "CUSTOMER NAME", lbl_CustName, 0, 3);
    put(3, "BILL TO PARTY", lbl_BillParty, 0, 3);
    put(4, "VEH BRAND & REG", lbl_VehBrandReg, 0, 3);
    put(5, "DRIVER NAME", lbl_DrvName, 0, 3);
    put(6, "DA&YS TOURED", txt_DaysToured);
    put(7, "METER ( S&TART )", txt_MStart);
    put(7, "METER ( &END )", txt_MEnd, 2);
    put(8, "TOTAL KM", lbl_TotlKM);
    put(9, "BOO&KING MODE", txt_BookMode, 0, 3);
    put(10, "CREATED BY - ON", lbl_CreateByOn, 0, 3);
    put(11, "UPDATE BY - ON", lbl_UpdateByOn, 0, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    root->addWidget(Frame1);

    setTabOrder(txt_DaysToured, txt_MStart);
    setTabOrder(txt_MStart, txt_MEnd);
    setTabOrder(txt_MEnd, txt_BookMode);
    connect(txt_MStart, &QLineEdit::textChanged, this, &frm_DutySheet_MiscInfo::Calc_TotlKM);
    connect(txt_MEnd, &QLineEdit::textChanged, this, &frm_DutySheet_MiscInfo::Calc_TotlKM);
    connect(txt_DaysToured, &QLineEdit::editingFinished, this, [this] {
        if (txt_DaysToured->text().trimmed().isEmpty())
            txt_DaysToured->setText("1");
    });
    installWindowKeys(this, m_buttons);

    lbl_DocNO->setText(shown(QString::number(sheet.docNo)));
    lbl_DocDate->setText(shown(Clock::formatDate(sheet.docDate)));
    lbl_MDSNO->setText(shown(sheet.mds));
    lbl_CustName->setText(shown(sheet.customerName));
    lbl_BillParty->setText(shown(sheet.billCustName));
    lbl_VehBrandReg->setText(shown(sheet.vehRegdNo + "( " + sheet.vehBrand + " )"));
    lbl_DrvName->setText(shown(sheet.drvName));
    Show_Record();
}

QAction *frm_DutySheet_MiscInfo::button(int index) const
{
    return m_buttons.value(index - 1);
}

void frm_DutySheet_MiscInfo::Load_Init()
{
    txt_DaysToured->setText("1");
    txt_MStart->setText("0");
    txt_MEnd->setText("0");
    txt_BookMode->clear();
    lbl_DocStatus->clear();
    lbl_CreateByOn->clear();
    lbl_UpdateByOn->clear();
}

void frm_DutySheet_MiscInfo::Calc_TotlKM()
{
    lbl_TotlKM->setText(shown("0"));
    // A meter box is never left empty.
    for (QLineEdit *b : {txt_MStart, txt_MEnd})
        if (b->text().trimmed().isEmpty()) {
            b->setText("0");
            b->selectAll(); // the next digit typed replaces it
        }
    // A reading its box refuses is counted in no total until it is mended.
    if (holdsRefusedFigure({txt_MStart, txt_MEnd}))
        lbl_TotlKM->clear();
    else
        lbl_TotlKM->setText(MiscInfo::totalKmCaption(txt_MStart->text(), txt_MEnd->text()));
}

void frm_DutySheet_MiscInfo::Show_Record()
{
    Load_Init();
    const auto docNo = readId(lbl_DocNO->text());
    if (!docNo)
        return;
    std::optional<MiscInfo::Stored> s;
    try {
        BusyCursor busy;
        s = MiscInfo::load(Db::main(), *docNo);
    } catch (const DbError &) {
        return; // the window keeps what it shows
    }
    if (!s)
        return;
    auto put = [](QLineEdit *b, const QVariant &v) {
        if (!v.isNull())
            b->setText(v.toString().trimmed());
    };
    put(txt_DaysToured, s->daysToured);
    put(txt_MStart, s->meterStart);
    put(txt_MEnd, s->meterEnd);
    // The stored total is what shows last (empty for a sheet whose facts were never saved).
    lbl_TotlKM->setText(shown(s->totalKm.isNull() ? QString() : s->totalKm.toString()));
    txt_BookMode->setText(s->bookingMode);
    lbl_DocStatus->setText(shown(s->status));
    lbl_CreateByOn->setText(shown(s->createdBy + " - " + FieldValues::dateCaption(s->createdOn)));
    lbl_UpdateByOn->setText(shown(s->updateBy + " - " + FieldValues::dateCaption(s->updateOn)));
}

void frm_DutySheet_MiscInfo::Save_Record()
{
    if (!figuresHold(this))
        return;
    const auto docNo = readId(lbl_DocNO->text());
    if (!docNo || *docNo == 0) {
        Msg::info(MiscInfo::NoDocument);
        return;
    }
    MiscInfo::Facts f;
    f.daysToured = readId(txt_DaysToured->text()).value_or(1);
    f.meterStart = readId(txt_MStart->text()).value_or(0);
    f.meterEnd = readId(txt_MEnd->text()).value_or(0);
    f.bookingMode = txt_BookMode->text().trimmed();
    const auto write = [&] {
        BusyCursor busy;
        MiscInfo::save(Db::main(), *docNo, f, Login().Login_FullName, Clock::now());
    };
    if (!RegisterWindow::saving(this, write, [&docNo] {
            return RegisterWindow::SaveNaming{{}, DutySheet::DocCode, *docNo};
        }))
        return;
    Msg::info(MiscInfo::Done);
    Show_Record();
    emit saved();
}
