#include "packagetours/frm_CBPT_Vehicle.h"

#include "core/clock.h"
#include "core/db.h"
#include "core/dberror.h"
#include "core/fields.h"
#include "core/loginstate.h"
#include "packagetours/sheetattach_data.h"
#include "shell/documentwindow.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/picker.h"
#include "shell/registerwindow.h"
#include "shell/windowroutines.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frm_CBPT_Vehicle::frm_CBPT_Vehicle(QWidget *parent, BookingLink *link) : QDialog(parent), m_link(link)
{
    setObjectName("frm_CBPT_Vehicle");
    setWindowTitle("MAINTAIN VEHICLE ALLOCATED FOR PACKAGE TOUR");
    auto *root = new QVBoxLayout(this);
    using SP = QStyle::StandardPixmap;
    Toolbar1 = RegisterWindow::makePictureToolbar(this, {{SP::SP_DialogCloseButton, "Close { ESC }"},
                                                         {SP::SP_FileIcon, "New Record { F2 }"},
                                                         {SP::SP_DialogSaveButton, "Save Record { F3 }"}});
    RegisterWindow::onToolbarClick(Toolbar1, [this](int button) { Toolbar1_ButtonClick(button); });
    root->addWidget(Toolbar1);

    auto *Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    auto *form = new QGridLayout(Frame1);
    auto value = [Frame1](const char *name, int width = 2500) {
        return DocumentWindow::valueLabel(name, Frame1, width);
    };
    lbl_DocCode = value("lbl_DocCode", 1200);
    lbl_DocNO = value("lbl_DocNO", 1200);
    txt_DocNO = new QLineEdit(Frame1);
    txt_DocNO->setObjectName("txt_DocNO");
    applyInputRule(txt_DocNO, InputRule::Digits);
    Select_Text(txt_DocNO);
    Cmd_SrcDS = new QPushButton(":::", Frame1);
    Cmd_SrcDS->setObjectName("Cmd_SrcDS");
    Cmd_SrcDS->setAutoDefault(false);
    Cmd_SrcDS->setFixedWidth(twips(450));
    lbl_VehType = value("lbl_VehType");
    lbl_VehRegdNO = value("lbl_VehRegdNO");
    lbl_DrvName = value("lbl_DrvName");
    lbl_DrvMobNO = value("lbl_DrvMobNO");
    lbl_VOName = value("lbl_VOName");
    lbl_VOMobNO = value("lbl_VOMobNO");
    lbl_DocDate = value("lbl_DocDate", 1500);
    lbl_MDSNO = value("lbl_MDSNO", 1500);
    lbl_Status = value("lbl_Status", 1500);
    lbl_CreatedByOn = value("lbl_CreatedByOn", 3500);
    lbl_UpdateByOn = value("lbl_UpdateByOn", 3500);

    auto sheetBox = new QWidget(Frame1);
    auto *h = new QHBoxLayout(sheetBox);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(txt_DocNO, 1);
    h->addWidget(Cmd_SrcDS);
    const QList<std::pair<const char *, QWidget *>> left = {
        {"DOCUMNT CODE", lbl_DocCode}, {"DOCUMNT NO", lbl_DocNO},       {"DUTYSHEET &NO", sheetBox},
        {"VEHICLE TYPE", lbl_VehType}, {"VEHICLE REGD", lbl_VehRegdNO}, {"DRIVER NAME", lbl_DrvName},
        {"MOBILE NO", lbl_DrvMobNO},   {"V.O NAME", lbl_VOName},        {"V.O MOBILE NO", lbl_VOMobNO}};
    const QList<std::pair<const char *, QWidget *>> right = {{"DOCUMNT DATE", lbl_DocDate},
                                                             {"MDS NO", lbl_MDSNO},
                                                             {"DS - STATUS", lbl_Status},
                                                             {"CREATED BY-ON", lbl_CreatedByOn},
                                                             {"UPDATE BY-ON", lbl_UpdateByOn}};
    for (int r = 0; r < left.size(); ++r) {
        auto *l = new QLabel(left.at(r).first, Frame1);
        l->setBuddy(left.at(r).second == sheetBox ? static_cast<QWidget *>(txt_DocNO) : left.at(r).second);
        form->addWidget(l, r, 0);
        form->addWidget(left.at(r).second, r, 1);
    }
    for (int r = 0; r < right.size(); ++r) {
        form->addWidget(new QLabel(right.at(r).first, Frame1), r, 2);
        form->addWidget(right.at(r).second, r, 3);
    }
    root->addWidget(Frame1);

    installWindowKeys(this, Toolbar1->actions(), WindowKeyOptions{false});
    RegisterWindow::onEnter(txt_DocNO, [this] { Show_Record(); });
    connect(Cmd_SrcDS, &QPushButton::clicked, this, &frm_CBPT_Vehicle::searchSheet);
    Picker::registerCaller("frm_SearchDutySheet", DutySheetPickerCode, this, [this](const QString &no) {
        txt_DocNO->setText(no.trimmed());
        Show_Record();
    });

    Center_Form(this, ListWindows::mainWindow());
    Load_Init();
    txt_DocNO->setFocus();
}

void frm_CBPT_Vehicle::Load_Init()
{
    lbl_DocCode->setText(" " + SheetAttachment::DocCode);
    lbl_DocNO->setText(" " + QString::number(m_link ? m_link->booking.docNo : 0));
    m_sheet.reset();
    for (QLabel *l : {lbl_VehType, lbl_VehRegdNO, lbl_DrvName, lbl_DrvMobNO, lbl_VOName, lbl_VOMobNO,
                      lbl_DocDate, lbl_MDSNO, lbl_Status, lbl_CreatedByOn, lbl_UpdateByOn})
        l->clear();
}

void frm_CBPT_Vehicle::Show_Record()
{
    Load_Init();
    bool ok = false;
    const qint64 no = txt_DocNO->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    std::optional<SheetAttachment::Sheet> s;
    try {
        RegisterWindow::BusyCursor busy;
        s = SheetAttachment::sheet(Db::main(), no);
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    if (!s)
        return;
    m_sheet = s;
    auto show = [](QLabel *l, const QString &v) { l->setText(" " + v); };
    show(lbl_VehType, s->brand);
    show(lbl_VehRegdNO, s->regdNo);
    show(lbl_DrvName, s->driver);
    show(lbl_DrvMobNO, s->driverMobile);
    show(lbl_VOName, s->owner);
    show(lbl_VOMobNO, s->ownerPhone);
    show(lbl_DocDate, s->docDate.toString("dd/MM/yyyy"));
    show(lbl_MDSNO, s->mdsNo);
    show(lbl_Status, s->status);
    show(lbl_CreatedByOn, s->createdBy + " - " + FieldValues::dateCaption(s->createdOn));
    show(lbl_UpdateByOn, s->updateBy + " - " + FieldValues::dateCaption(s->updateOn));
}

bool frm_CBPT_Vehicle::Save_Record()
{
    // The number in the box is read afresh, typed or picked, shown or not.
    Show_Record();
    if (!m_sheet || lbl_VehRegdNO->text().trimmed().isEmpty()) {
        Msg::info(SheetAttachment::NotFoundText);
        txt_DocNO->setFocus();
        return false;
    }
    const SheetAttachment::Sheet s = *m_sheet;
    const qint64 no = s.docNo;
    const QStringList details = SheetAttachment::detailLines(s);
    if (!Msg::ask(DocumentWindow::messageText(
            QStringList{" YOU ARE ABOUT TO ADD DUTYSHEET NO FOR PACKAGE TOUR ... "}
            << details << " DO YOU WANT TO PROCEED (Y/N) ?")))
        return false;
    const auto write = [&] {
        RegisterWindow::BusyCursor busy;
        SheetAttachment::attach(Db::main(), lbl_DocNO->text().trimmed().toLongLong(), no,
                                Login().Login_FullName, Clock::today());
    };
    if (!RegisterWindow::saving(this, write, [no] {
            return RegisterWindow::SaveNaming{QStringLiteral("The duty sheet VHS001 No %1 added").arg(no),
                                              QStringLiteral("VHS001"), no};
        }))
        return false;
    Msg::info(DocumentWindow::messageText(
        QStringList{" DUTYSHEET NO ADDED SUCCESSFULLY FOR PACKAGE TOUR ... "} << details));
    if (m_link)
        emit m_link->sheetsChanged();
    return true;
}

void frm_CBPT_Vehicle::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        close();
        break;
    case 2:
        Load_Init();
        break;
    case 3:
        Save_Record();
        break;
    default:
        break;
    }
}

void frm_CBPT_Vehicle::searchSheet()
{
    Login().SrcDutySheet_Caller = DutySheetPickerCode;
    ListWindows::openPicker("frm_SearchDutySheet", this);
}
