#include "registration/frm_Search_VehicleOwner.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "registration/owner_grids.h"
#include "registration/owners_data.h"
#include "shell/listgrid.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

const QList<frm_Search_VehicleOwner::Caller> &frm_Search_VehicleOwner::callers()
{
    static const QList<Caller> table = {
        {1, "frm_VehicleOwner", "lbl_VO_ID", true, "Show_Record"},
        {2, "frm_LstVehicles", "txt_VOID", true, "Show_VOName"},
        {3, "frm_LstDrivers", "txt_VOID", true, "Show_VOName"},
        {4, "frm_FTCR04", "txt_VOCode", true, "Show_VOName"},
        {5, "frm_LstFTCR04", "txt_VOCode", true, "Show_VOName"},
        {6, "frm_FAAN04", "txt_VOCode", true, "Show_VOName"},
        {7, "frm_LstFAAN04", "txt_VOCode", true, "Show_VOName"},
        {8, "frm_LDOV04", "txt_VOCode", true, "Show_VOName"},
        {9, "frm_RateChart_2_Customer", "txt_CustID", true, "Show_CustomerRecord"},
        {10, "frm_LstANCP04", "txt_VOCode", true, "Show_VODetails"},
        {11, "frm_LstVHS003", "txt_VOCode", true, "Show_VOName"},
        {12, "frm_SearchInvoiceVHS003", "txt_VOCode", true, "Show_VOName"},
        {13, "frm_LstWIFANCP04", "txt_VOCode", true, "Show_VOName"},
        {14, "frm_FRDB04", "txt_VOCode", true, "Show_VOName"},
        {15, "frm_LstFRDB04", "txt_VOCode", true, "Show_CustomerName"},
        {16, "frm_LstDutySheet_VO", "txt_VOCode", false, "Show_VOName"},
        {17, "frm_LstDSWFANCP05", "txt_VOCode", false, "Show_VOName"},
        {18, "frm_LstANCP05", "txt_VOCode", false, "Show_VODetails"},
        {19, "frm_SearchANCP05", "txt_VOCode", false, "Show_VOName"},
        {20, "frm_SearchANCP06", "txt_VOCode", false, "Show_VOName"},
        {21, "frm_LstDSWFANCP06", "txt_VOCode", false, "Show_VOName"},
        {22, "frm_LstVHS003_Details", "txt_VOCode", true, "Show_VOName"},
        {23, "frm_LstVHS003_DSDate", "txt_VOCode", true, "Show_VOName"},
        {24, "frm_LstVO_HiringBetweenDates", "txt_VOCode", true, "Show_VOName"},
        {25, "frm_VO_Payable_ANCPWise", "txt_VOCode", true, "Show_VODetails"},
    };
    return table;
}

static const frm_Search_VehicleOwner::Caller *findCaller(qint16 code)
{
    for (const auto &c : frm_Search_VehicleOwner::callers())
        if (c.code == code)
            return &c;
    return nullptr;
}

QString frm_Search_VehicleOwner::handOverText(qint16 code, const QString &id)
{
    const Caller *c = findCaller(code);
    const QString trimmed = id.trimmed();
    return c && c->leadingBlank ? " " + trimmed : trimmed;
}

frm_Search_VehicleOwner::frm_Search_VehicleOwner(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frm_Search_VehicleOwner");
    setWindowTitle("SEARCH VEHICLE OWNER DETAILS");
    setModal(true);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *search = new QGridLayout(Frame1);
    auto option = [&](const QString &name, const QString &text, int row) {
        auto *o = new QRadioButton(text, Frame1);
        o->setObjectName(name);
        search->addWidget(o, row, 0);
        return o;
    };
    auto box = [&](const QString &name, int row) {
        auto *b = new QLineEdit(Frame1);
        b->setObjectName(name);
        search->addWidget(b, row, 1);
        return b;
    };
    Option1 = option("Option1", "SEARCH BY OWN&ER ID", 0);
    txt_VOCode = box("txt_VOCode", 0);
    Option2 = option("Option2", "SEARCH BY OWNER NAME LIKE", 1);
    txt_SrcOwner = box("txt_SrcOwner", 1);
    Option4 = option("Option4", "SEARCH BY PAN CARD NO", 2);
    txt_PANNO = box("txt_PANNO", 2);
    Option3 = option("Option3", "SEARCH BY PHONE 1", 3);
    txt_Phone1 = box("txt_Phone1", 3);
    Cmd_Search = new QPushButton("&Search Record", Frame1);
    Cmd_Search->setObjectName("Cmd_Search");
    Cmd_Search->setAutoDefault(false); // Enter searches only from the name box
    search->addWidget(Cmd_Search, 3, 2);
    search->setColumnMinimumWidth(1, 300);
    search->setColumnStretch(3, 1);
    Option1->setChecked(true);

    Frame2 = new QGroupBox("&Detailed List", this);
    Frame2->setObjectName("Frame2");
    Grid1 = new QTableWidget(Frame2);
    Grid1->setObjectName("Grid1");
    Grid1->setWordWrap(true);
    Grid1->verticalHeader()->setMinimumSectionSize(1); // an empty address row is 255 twips high
    (new QVBoxLayout(Frame2))->addWidget(Grid1);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addWidget(Frame2, 1);
    setFixedSize(twips(17300), twips(8400));

    applyInputRule(txt_VOCode, InputRule::Digits);
    applyInputRule(txt_Phone1, InputRule::Digits);
    applyInputRule(txt_SrcOwner, InputRule::UpperCase);
    applyInputRule(txt_PANNO, InputRule::UpperCase);
    for (QLineEdit *b : {txt_VOCode, txt_SrcOwner, txt_Phone1, txt_PANNO}) {
        Select_Text(b);
        b->installEventFilter(this);
    }
    const QList<QPair<QRadioButton *, QLineEdit *>> pairs = {
        {Option1, txt_VOCode}, {Option2, txt_SrcOwner}, {Option3, txt_Phone1}, {Option4, txt_PANNO}};
    for (const auto &[o, b] : pairs)
        connect(o, &QRadioButton::clicked, b, [b = b] { b->setFocus(); });
    connect(Cmd_Search, &QPushButton::clicked, this, &frm_Search_VehicleOwner::Load_Grid1);
    RegisterWindow::onGridPick(Grid1, [this] { handOver(); });

    Load_EmptyGrid1();
}

void frm_Search_VehicleOwner::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_centred) {
        m_centred = true;
        Center_Form(this, parentWidget() ? parentWidget()->window() : nullptr);
    }
}

bool frm_Search_VehicleOwner::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == txt_VOCode)
            Option1->setChecked(true);
        else if (o == txt_SrcOwner)
            Option2->setChecked(true);
        else if (o == txt_Phone1)
            Option3->setChecked(true);
        else if (o == txt_PANNO)
            Option4->setChecked(true);
    } else if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == txt_SrcOwner)
                Load_Grid1();
            return true; // Enter in the other search boxes does nothing
        }
    }
    return QDialog::eventFilter(o, e);
}

void frm_Search_VehicleOwner::Load_EmptyGrid1()
{
    ListGrid::setup(Grid1, {
                               {"", 120},
                               {"OWNER ID", 1200},
                               {"OWNER NAME", 2500},
                               {"PAN CARD", 1500},
                               {"PHONE NO-1", 1500},
                               {"ADDRESS", 3000},
                               {"PHONE NO-2", 1500},
                               {"PARTY TYPE", 1000},
                               {"CONT PERSON", 2000},
                               {"PHONE NO-1", 1500, Qt::AlignLeft | Qt::AlignTop},
                               {"PHONE NO-2", 1500, Qt::AlignLeft | Qt::AlignTop},
                           });
}

void frm_Search_VehicleOwner::Load_Grid1()
{
    Load_EmptyGrid1();
    Owners::SearchBy by = Owners::SearchBy::OwnerId;
    QString value = txt_VOCode->text();
    if (Option2->isChecked()) {
        by = Owners::SearchBy::NameLike;
        value = txt_SrcOwner->text();
    } else if (Option3->isChecked()) {
        by = Owners::SearchBy::Phone1;
        value = txt_Phone1->text();
    } else if (Option4->isChecked()) {
        by = Owners::SearchBy::PanNo;
        value = txt_PANNO->text();
    }
    QList<Owners::OwnerFound> found;
    try {
        RegisterWindow::BusyCursor busy;
        found = Owners::searchOwners(by, value, Db::main());
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    QList<QStringList> rows;
    for (const Owners::OwnerFound &f : found)
        rows << QStringList{QString(),    f.id,         f.name,      f.panNo,
                            f.phone1,     f.address,    f.phone2,    f.partyCategory,
                            f.contPerson, f.contPhone1, f.contPhone2};
    ListGrid::setRows(Grid1, rows);
    for (int r = 0; r < found.size(); ++r) {
        // A row tall enough for the whole address wrapped in its column; a missing address keeps the height.
        if (!found.at(r).addressIsNull)
            Grid1->setRowHeight(r, RegisterWindow::wrappedRowHeight(Grid1, 5, found.at(r).address, 10, 255));
    }
}

void frm_Search_VehicleOwner::handOver()
{
    const QString id = OwnerGrids::currentCell(Grid1, 1);
    if (id.isEmpty())
        return;
    const qint16 code = Login().SrcVO_Caller;
    if (code == 0)
        return; // opened from the menu: browsing only
    if (findCaller(code)) {
        try {
            Picker::handBack(PickerName, code, handOverText(code, id));
        } catch (const std::exception &e) {
            // The caller's failure is its own; the picker closes all the same.
            qWarning("owner picker: caller %d failed: %s", int(code), e.what());
        }
    }
    accept();
}
