#include "dutysheets/frm_CNCL_DutySht_Lnk.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "dutysheets/sheetnumberwindow.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

using SheetMaint::Sheet;

namespace {

struct CancelledDetail
{
    QString caption;
    QString suffix;
    std::function<QString(const Sheet &)> value;
};

const QList<CancelledDetail> &cancelledDetails()
{
    static const QList<CancelledDetail> d = {
        {"DOCUMENT NO", "DocNO", [](const Sheet &s) { return QString::number(s.docNo); }},
        {"DOCUMENT DATE", "DocDate", [](const Sheet &s) { return SheetMaint::dateText(s.docDate); }},
        {"MDS NO", "MDSNO", [](const Sheet &s) { return s.mds; }},
        {"BILL TO PARTY", "BillParty", [](const Sheet &s) { return s.billPartyName; }},
        {"", "PartyCode", [](const Sheet &s) { return QString::number(s.billCustId); }},
        {"VEH. REGD NO", "VehRegdNO", [](const Sheet &s) { return s.regdNo; }},
        {"BRAND", "Brand", [](const Sheet &s) { return s.brand; }},
        {"DRIVER NAME", "DrvName", [](const Sheet &s) { return s.drvName; }},
        {"MOBILE", "DrvNO", [](const Sheet &s) { return s.drvMobile; }},
        {"V.O NAME", "VOName", [](const Sheet &s) { return s.voName; }},
        {"CODE", "VOCode", [](const Sheet &s) { return QString::number(s.voId); }},
    };
    return d;
}

} // namespace

frm_CNCL_DutySht_Lnk::frm_CNCL_DutySht_Lnk(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_CNCL_DutySht_Lnk");
    setWindowTitle("CANCEL DUTYSHEET LINKAGE");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto readOnly = [this](const QString &name, QWidget *parent) {
        QLabel *l = RegisterWindow::makeReadOnlyLabel(name, parent);
        m_labels.insert(name, l);
        return l;
    };
    auto *Frame3 = new QGroupBox(this);
    Frame3->setObjectName("Frame3");
    auto *g3 = new QGridLayout(Frame3);
    txt_M_DocNO = new QLineEdit(Frame3);
    txt_M_DocNO->setObjectName("txt_M_DocNO");
    txt_L_DocNO = new QLineEdit(Frame3);
    txt_L_DocNO->setObjectName("txt_L_DocNO");
    for (QLineEdit *box : {txt_M_DocNO, txt_L_DocNO}) {
        applyInputRule(box, InputRule::Digits);
        Select_Text(box);
        box->installEventFilter(this);
    }
    g3->addWidget(new QLabel("M-DOCUMNT NO", Frame3), 0, 0);
    g3->addWidget(txt_M_DocNO, 0, 1);
    g3->addWidget(new QLabel("L-DOCUMNT NO", Frame3), 1, 0);
    g3->addWidget(txt_L_DocNO, 1, 1);
    g3->addWidget(new QLabel("DOCUMNT STATUS", Frame3), 0, 2);
    g3->addWidget(readOnly("lbl_DocStatus", Frame3), 0, 3);
    g3->addWidget(new QLabel("CREATED BY - ON", Frame3), 1, 2);
    g3->addWidget(readOnly("lbl_CreatedByOn", Frame3), 1, 3);
    g3->addWidget(new QLabel("CNCL BY - ON", Frame3), 2, 2);
    g3->addWidget(readOnly("lbl_CNCLByOn", Frame3), 2, 3);
    g3->setColumnStretch(3, 1);

    auto frame = [&](const QString &name, const QString &caption, const QString &prefix) {
        auto *f = new QGroupBox(caption, this);
        f->setObjectName(name);
        auto *g = new QGridLayout(f);
        g->setVerticalSpacing(2);
        int r = 0;
        for (const CancelledDetail &d : cancelledDetails()) {
            QLabel *l = readOnly("lbl_" + prefix + "_" + d.suffix, f);
            l->setMinimumWidth(twips(d.caption.isEmpty() ? 800 : 3000));
            if (d.caption.isEmpty()) {
                g->addWidget(l, r - 1, 2);
                continue;
            }
            g->addWidget(new QLabel(prefix == "L" && d.suffix == "DocNO" ? "DOCUMENT N&O" : d.caption, f), r,
                         0);
            g->addWidget(l, r, 1);
            ++r;
        }
        g->setColumnStretch(1, 1);
        return f;
    };
    auto *frames = new QHBoxLayout;
    frames->addWidget(frame("Frame1", "MASTER DOCUMENT DETAILS", "M"));
    frames->addWidget(frame("Frame2", "LINKAGE DOCUMENT DETAILS", "L"));

    txt_Reason = new QLineEdit(this);
    txt_Reason->setObjectName("txt_Reason");
    txt_Reason->setMaxLength(100);
    applyInputRule(txt_Reason, InputRule::UpperCase);
    Select_Text(txt_Reason);
    txt_Reason->installEventFilter(this);
    auto *reasonCaption = new QLabel("&REASON", this);
    reasonCaption->setBuddy(txt_Reason);
    Cmd_CNCL =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), "&Cancel DutySheet Link", this);
    Cmd_CNCL->setObjectName("Cmd_CNCL");
    Cmd_CNCL->setAutoDefault(false);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(reasonCaption);
    bottom->addWidget(txt_Reason, 1);
    bottom->addWidget(Cmd_CNCL);

    auto *v = new QVBoxLayout(this);
    v->addWidget(Frame3);
    v->addLayout(frames);
    v->addLayout(bottom);

    setTabOrder(txt_M_DocNO, txt_L_DocNO);
    setTabOrder(txt_L_DocNO, txt_Reason);
    setTabOrder(txt_Reason, Cmd_CNCL);
    connect(Cmd_CNCL, &QPushButton::clicked, this, [this] { CNCL_Record(); });
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { RegisterWindow::closeWindow(this); });
    RegisterWindow::centreOnFirstShow(this, ListWindows::mainWindow());
    Load_Init();
    txt_M_DocNO->setFocus();
}

QString frm_CNCL_DutySht_Lnk::shown(const QString &objectName) const
{
    const QLabel *l = m_labels.value(objectName);
    return l ? l->text().trimmed() : QString();
}

bool frm_CNCL_DutySht_Lnk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && watched == txt_Reason) {
            if (Cmd_CNCL->isEnabled())
                Cmd_CNCL->setFocus();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Show_Record();
            (watched == txt_M_DocNO ? static_cast<QWidget *>(txt_L_DocNO) : txt_Reason)->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frm_CNCL_DutySht_Lnk::Load_Init()
{
    for (QLabel *l : std::as_const(m_labels))
        l->clear();
    Cmd_CNCL->setEnabled(false);
    m_link.reset();
    m_masterShown = m_linkedShown = false;
}

void frm_CNCL_DutySht_Lnk::fill(const QString &prefix, const std::optional<Sheet> &sheet)
{
    if (!sheet)
        return;
    for (const CancelledDetail &d : cancelledDetails())
        m_labels.value("lbl_" + prefix + "_" + d.suffix)->setText(" " + d.value(*sheet));
}

void frm_CNCL_DutySht_Lnk::Show_Record()
{
    const bool wasCancelled = m_link && m_link->status == "CNCL";
    Load_Init();
    const auto m = SheetMaint::numberOf(txt_M_DocNO->text());
    const auto l = SheetMaint::numberOf(txt_L_DocNO->text());
    if (!m || !l)
        return;
    std::optional<Sheet> master, linked;
    try {
        RegisterWindow::BusyCursor busy;
        m_link = SheetMaint::findLink(Db::main(), *m, *l);
        if (!m_link)
            return;
        master = SheetMaint::findSheet(Db::main(), *m);
        linked = SheetMaint::findSheet(Db::main(), *l);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    fill("M", master);
    fill("L", linked);
    m_masterShown = master.has_value();
    m_linkedShown = linked.has_value();
    m_labels.value("lbl_DocStatus")->setText(" " + m_link->status);
    m_labels.value("lbl_CreatedByOn")
        ->setText(" " + SheetMaint::stampText(m_link->createdBy, SheetMaint::dateText(m_link->createdOn)));
    m_labels.value("lbl_CNCLByOn")
        ->setText(" " + SheetMaint::stampText(m_link->cnclBy, SheetMaint::dateText(m_link->cnclOn)));
    // A stored reason is its link's own: it is not offered again as the reason of the next link loaded.
    if (!m_link->reason.isEmpty())
        txt_Reason->setText(m_link->reason);
    else if (wasCancelled)
        txt_Reason->clear();
    Chk_DocStatus();
}

void frm_CNCL_DutySht_Lnk::Chk_DocStatus()
{
    const bool cancelled = shown("lbl_DocStatus") == QLatin1String("CNCL");
    setReadOnlyLook(txt_Reason, cancelled);
    Cmd_CNCL->setEnabled(!cancelled);
}

void frm_CNCL_DutySht_Lnk::CNCL_Record()
{
    // The link cancelled is the one shown: numbers typed since without Enter name no link yet.
    const bool boxesShowLink = m_link && SheetMaint::numberOf(txt_M_DocNO->text()) == m_link->masterNo &&
                               SheetMaint::numberOf(txt_L_DocNO->text()) == m_link->linkedNo;
    if (!boxesShowLink || !m_masterShown) {
        Msg::info("PLEASE ENTER MASTER - DUTYSHEET NO PROPERLY ....");
        txt_M_DocNO->setFocus();
        return;
    }
    if (!m_linkedShown) {
        Msg::info("PLEASE ENTER LINKED - DUTYSHEET NO PROPERLY ....");
        txt_L_DocNO->setFocus();
        return;
    }
    const QString reason = txt_Reason->text().trimmed();
    if (reason.isEmpty()) {
        Msg::info("PLEASE ENTER REASON FOR CANCELLATION ....");
        txt_Reason->setFocus();
        return;
    }
    const QStringList lines = {
        " YOU ARE ABOUT TO CANCELL DUTYSHEET LINKAGE.... ",
        " MASTER - DOCUMNT NO : " + txt_M_DocNO->text().trimmed(),
        " MASTER - DOCUMNT DT : " + shown("lbl_M_DocDate"),
        " MASTER - MDS NO : " + shown("lbl_M_MDSNO"),
        " MASTER - BILL PARTY : " + shown("lbl_M_BillParty"),
        " LINKED - DOCUMNT NO : " + txt_L_DocNO->text().trimmed(),
        " LINKED - DOCUMNT DT : " + shown("lbl_L_DocDate"),
        " LINKED - MDS NO : " + shown("lbl_L_MDSNO"),
        " LINKED - BILL PARTY : " + shown("lbl_L_BillParty"),
        " ARE YOU WANT TO PROCEED WITH CANCELLATION (Y/N) ?",
    };
    if (!Msg::ask(lines.join("\r\n")))
        return;
    const SheetMaint::Link link = *m_link;
    if (!runSheetWrite(this, link.linkedNo, [&] {
            SheetMaint::cancelLink(Db::main(), link.masterNo, link.linkedNo, reason, Login().Login_FullName);
        })) {
        Show_Record();
        return;
    }
    Msg::info(lines.mid(0, 9).join("\r\n"));
    Show_Record();
}
