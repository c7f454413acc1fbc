#include "shell/frm_AddLogins.h"

#include "core/db.h"
#include "core/refusal.h"
#include "shell/gridview.h"
#include "shell/inputrules.h"
#include "shell/listwindow.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/shell_data.h"
#include "shell/shellhelpers.h"
#include "shell/windowroutines.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

static const QString Essential = QStringLiteral("All the Records are Essential");

frm_AddLogins::frm_AddLogins(QWidget *parent) : QWidget(parent)
{
    setObjectName("frm_AddLogins");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Manage Logins");

    Toolbar1 = RegisterWindow::makePictureToolbar(this, {{QStyle::SP_DialogCloseButton, "Quit Form"},
                                                         {QStyle::SP_FileIcon, "Add New Record"},
                                                         {QStyle::SP_DialogSaveButton, "Save Record"},
                                                         {QStyle::SP_FileDialogContentsView, "Search Record"},
                                                         {QStyle::SP_TrashIcon, "Delete Record"}});

    Frame1 = new QGroupBox("Employee &Details", this);
    Frame1->setObjectName("Frame1");
    lbl_LoginID = new QLabel(Frame1);
    lbl_LoginID->setObjectName("lbl_LoginID");
    lbl_LoginID->setAutoFillBackground(true);
    QPalette p = lbl_LoginID->palette();
    p.setColor(QPalette::Window, readOnlyBackColor());
    lbl_LoginID->setPalette(p);
    lbl_LoginID->setFrameShape(QFrame::StyledPanel);
    lbl_LoginID->setMinimumWidth(twips(1500));
    txt_LoginName = new QLineEdit(Frame1);
    txt_LoginName->setObjectName("txt_LoginName");
    txt_LoginName->setMaxLength(10);
    // The login window takes names in capitals, so they are kept in capitals here too.
    applyInputRule(txt_LoginName, InputRule::UpperCase);
    txt_Password = new QLineEdit(Frame1);
    txt_Password->setObjectName("txt_Password");
    txt_Password->setEchoMode(QLineEdit::Password);
    txt_EmplName = new QLineEdit(Frame1);
    txt_EmplName->setObjectName("txt_EmplName");
    txt_EmplName->setMaxLength(50);
    applyInputRule(txt_EmplName, InputRule::UpperCase);
    Cmb_Department = new QComboBox(Frame1);
    Cmb_Department->setObjectName("Cmb_Department");
    Cmb_Department->setEditable(true);
    Cmb_Designation = new QComboBox(Frame1);
    Cmb_Designation->setObjectName("Cmb_Designation");
    Cmb_Designation->setEditable(true);

    auto *form = new QFormLayout(Frame1);
    auto addRow = [form, this](const QString &label, QWidget *field) {
        auto *l = new QLabel(label, Frame1);
        l->setBuddy(field);
        form->addRow(l, field);
    };
    addRow("Login ID", lbl_LoginID);
    addRow("Login &Name", txt_LoginName);
    addRow("Passwo&rd", txt_Password);
    addRow("Em&ployee Name", txt_EmplName);
    addRow("Depar&tment", Cmb_Department);
    addRow("Des&ignation", Cmb_Designation);

    Frame2 = new QGroupBox("Employee &Login Details", this);
    Frame2->setObjectName("Frame2");
    Grid1 = new GridView(Frame2);
    auto *gridLayout = new QVBoxLayout(Frame2);
    gridLayout->addWidget(Grid1);

    auto *top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setMenuBar(Toolbar1);
    layout->addLayout(top);
    layout->addWidget(Frame2, 1);
    resize(twips(13000), twips(8500));

    const QList<QAction *> buttons = Toolbar1->actions();
    RegisterWindow::onToolbarClick(Toolbar1, [this](int button) { Toolbar1_ButtonClick(button); });
    installWindowKeys(this, buttons);
    connect(Grid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { Grid1_SelChange(); });
    connect(Grid1, &QAbstractItemView::clicked, this, [this] { Grid1_SelChange(); });

    using F = GridColumn::Format;
    // clang-format off
    Grid1->setColumns({{.caption = "LOGIN ID",      .widthTwips = 800,  .format = F::Integer, .field = "LOGIN_ID"},
                       {.caption = "LOGIN NAME",    .widthTwips = 1500, .format = F::Text,    .field = "USER_NAME"},
                       {.caption = "EMPLOYEE NAME", .widthTwips = 2500, .format = F::Text,    .field = "FULL_NAME"},
                       {.caption = "DEPARTMENT",    .widthTwips = 1600, .format = F::Text,    .field = "Module_For"},
                       {.caption = "DESIGNATION",   .widthTwips = 1600, .format = F::Text,    .field = "USER_DESIGNATION"},
                       {.caption = "LOGIN DATE",    .widthTwips = 1500, .format = F::Date,    .field = "LAST_LOGIN"},
                       {.caption = "LOGIN TIME",    .widthTwips = 1500, .format = F::Text,    .field = "Last_LoginTime"}});
    // clang-format on
    Form_Load();
}

void frm_AddLogins::Form_Load()
{
    m_allowed = requireAdministrator();
    if (!m_allowed) {
        setEnabled(false);
        QTimer::singleShot(0, this, [this] { RegisterWindow::closeWindow(this); });
        return;
    }
    Load_EmplLogins();
    Toolbar1->actions().at(3)->setEnabled(false);
}

void frm_AddLogins::Toolbar1_ButtonClick(int button)
{
    switch (button) {
    case 1:
        RegisterWindow::closeWindow(this);
        break;
    case 2:
        Load_NewRec();
        Load_DepartmentDetails();
        Load_Designation();
        txt_LoginName->setFocus();
        break;
    case 3:
        Save_Rec();
        break;
    case 5:
        Del_Login();
        break;
    default:
        break;
    }
}

void frm_AddLogins::Load_EmplLogins()
{
    // Reading the list again must not load a row into the entry fields.
    const QSignalBlocker block(Grid1->selectionModel());
    ListWindows::fill(Grid1, loginsStatement());
}

void frm_AddLogins::Load_NewRec()
{
    lbl_LoginID->clear();
    txt_LoginName->clear();
    txt_Password->clear();
    txt_EmplName->clear();
    Cmb_Department->clear();
    Cmb_Designation->clear();
}

void frm_AddLogins::Load_DepartmentDetails()
{
    try {
        Cmb_Department->addItems(listDepartments(Db::main()));
    } catch (const DbError &e) {
        Msg::info(e.text());
    }
    if (Cmb_Department->count() > 0)
        Cmb_Department->setCurrentIndex(0);
}

void frm_AddLogins::Load_Designation()
{
    Cmb_Designation->addItem("ADMIN");
    Cmb_Designation->addItem("OPERATOR");
    Cmb_Designation->setCurrentIndex(0);
}

void frm_AddLogins::Grid1_SelChange()
{
    const int row = Grid1->currentIndex().row();
    if (row < 0)
        return;
    // The blank last row gives empty texts: a new login.
    auto cell = [this, row](int c) { return Grid1->text(row, c).trimmed(); };
    lbl_LoginID->setText(cell(0));
    txt_LoginName->setText(cell(1));
    txt_EmplName->setText(cell(2));
    Cmb_Department->setCurrentText(cell(3));
    Cmb_Designation->setCurrentText(cell(4));
    txt_Password->clear();
}

void frm_AddLogins::Save_Rec()
{
    const bool isNew = lbl_LoginID->text().trimmed().isEmpty();
    if (txt_LoginName->text().trimmed().isEmpty()) {
        Msg::info(Essential);
        txt_LoginName->setFocus();
        return;
    }
    // An existing login keeps its password when the box is left empty.
    if (isNew && txt_Password->text().trimmed().isEmpty()) {
        Msg::info(Essential);
        txt_Password->setFocus();
        return;
    }
    if (txt_EmplName->text().trimmed().isEmpty()) {
        Msg::info(Essential);
        txt_EmplName->setFocus();
        return;
    }
    if (!requireAdministrator())
        return;
    const qint64 id = isNew ? 0 : lbl_LoginID->text().trimmed().toLongLong();
    const LoginInput in{txt_LoginName->text(), txt_Password->text(), txt_EmplName->text(),
                        Cmb_Department->currentText(), Cmb_Designation->currentText()};
    try {
        if (loginNameTaken(Db::main(), in.userName, id)) {
            Msg::info("Login Name is already in use ....");
            txt_LoginName->setFocus();
            return;
        }
        const auto write = [&] {
            RegisterWindow::BusyCursor wait;
            if (isNew)
                lbl_LoginID->setText(QString::number(insertLogin(Db::main(), in)));
            else
                updateLogin(Db::main(), id, in);
        };
        const auto naming = [&in] {
            return RegisterWindow::SaveNaming{
                QStringLiteral("The login %1").arg(in.userName.trimmed().toUpper())};
        };
        if (!RegisterWindow::committing(this, write, naming))
            return;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const std::exception &e) {
        // A new login stays new: a later save must not update some other login under the drawn id.
        if (isNew)
            lbl_LoginID->clear();
        Msg::info(QString::fromUtf8(e.what()));
        return;
    }
    Msg::info("Successfully Saved Record ....");
    Load_EmplLogins();
}

void frm_AddLogins::Del_Login()
{
    if (lbl_LoginID->text().trimmed().isEmpty()) {
        Msg::info("Please Login for Deletion....");
        return;
    }
    if (!Msg::ask("Are U sure want delete login for " + txt_EmplName->text().trimmed()))
        return;
    if (!requireAdministrator())
        return;
    try {
        const auto write = [&] {
            RegisterWindow::BusyCursor wait;
            deleteLogin(Db::main(), lbl_LoginID->text().trimmed().toLongLong());
        };
        if (!RegisterWindow::committing(this, write))
            return;
    } catch (const Refusal &r) {
        Msg::refused(r, this);
        return;
    } catch (const DbError &e) {
        Msg::info(e.text());
        return;
    }
    Msg::info("Login is successfully deleted ....");
    Load_NewRec();
    Load_EmplLogins();
}
