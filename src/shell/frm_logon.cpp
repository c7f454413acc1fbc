#include "shell/frm_logon.h"

#include "core/db.h"
#include "core/loginstate.h"
#include "core/settings.h"
#include "shell/MDI_VORANTIK.h"
#include "shell/inputrules.h"
#include "shell/login_data.h"
#include "shell/messages.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QProxyStyle>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <memory>

bool acquireSingleCopyLock()
{
    static std::unique_ptr<QLockFile> lock;
    if (lock)
        return true;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    const QString user = qEnvironmentVariable("USER", "user");
    auto l = std::make_unique<QLockFile>(dir + "/vorantik-" + user + ".lock");
    l->setStaleLockTime(0);
    if (!l->tryLock(0))
        return false;
    lock = std::move(l);
    return true;
}

namespace {
/// Shows "$" for every typed character of the password, as the office is used to.
class DollarPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '$';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

frm_logon::frm_logon(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frm_logon");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(" ");

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Label1 = new QLabel("&Login Name", Frame1);
    Label1->setObjectName("Label1");
    txt_UsrName = new QLineEdit(Frame1);
    txt_UsrName->setObjectName("txt_UsrName");
    txt_UsrName->setMaxLength(10);
    Label1->setBuddy(txt_UsrName);
    Label2 = new QLabel("&Password", Frame1);
    Label2->setObjectName("Label2");
    txt_Password = new QLineEdit(Frame1);
    txt_Password->setObjectName("txt_Password");
    txt_Password->setEchoMode(QLineEdit::Password);
    auto *dollar = new DollarPasswordStyle;
    dollar->setParent(txt_Password);
    txt_Password->setStyle(dollar);
    Label2->setBuddy(txt_Password);
    Cmd_Login = new QPushButton("LOGIN INTO SYSTEM", Frame1);
    Cmd_Login->setObjectName("Cmd_Login");
    Cmd_Cancel = new QPushButton("&CANCEL OR ABORT", Frame1);
    Cmd_Cancel->setObjectName("Cmd_Cancel");
    Label3 = new QLabel(this);
    Label3->setObjectName("Label3");
    Label3->setAlignment(Qt::AlignCenter);
    QFont big = Label3->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    Label3->setFont(big);
    Label4 = new QLabel(Frame1);
    Label4->setObjectName("Label4");

    auto *grid = new QGridLayout(Frame1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txt_UsrName, 0, 1);
    grid->addWidget(Label4, 1, 1);
    grid->addWidget(Label2, 2, 0);
    grid->addWidget(txt_Password, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Cmd_Login);
    buttons->addWidget(Cmd_Cancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Label3);
    outer->addWidget(Frame1);
    setFixedSize(420, 230);

    applyInputRule(txt_UsrName, InputRule::UpperCase);
    Select_Text(txt_UsrName);
    txt_UsrName->installEventFilter(this);
    txt_Password->installEventFilter(this);
    Cmd_Login->installEventFilter(this);
    Cmd_Cancel->installEventFilter(this);
    installWindowKeys(this, QList<QAbstractButton *>{Cmd_Cancel}, {.enterMovesFocus = false});

    connect(Cmd_Login, &QPushButton::clicked, this, &frm_logon::Validate_Passwd);
    connect(Cmd_Cancel, &QPushButton::clicked, this, &QWidget::close);
}

void frm_logon::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        Center_Form(this);
        Form_Load();
    }
}

void frm_logon::Form_Load()
{
    m_userAccepted = false;
    if (!acquireSingleCopyLock()) {
        Msg::info("Program is already running.");
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    try {
        if (auto loc = readLocation(Db::main())) {
            Label3->setText(loc->name);
            Login().Loc_Name = loc->name;
            Login().Loc_Prefix = loc->prefix;
            Login().Loc_FinYear = loc->finYear;
        }
    } catch (const DbError &e) {
        Msg::info("Cannot Establish a Connection\n" + e.text());
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    txt_UsrName->setFocus();
}

bool frm_logon::eventFilter(QObject *o, QEvent *e)
{
    const auto *keyEvent = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent *>(e) : nullptr;
    const bool tab =
        keyEvent && keyEvent->key() == Qt::Key_Tab && !(keyEvent->modifiers() & Qt::ShiftModifier);
    const bool backtab =
        keyEvent && (keyEvent->key() == Qt::Key_Backtab ||
                     (keyEvent->key() == Qt::Key_Tab && keyEvent->modifiers() & Qt::ShiftModifier));
    if (o == txt_UsrName && keyEvent) {
        const int key = keyEvent->key();
        // Tab checks the name as Enter does: moved on by Tab unchecked, the focus would come straight back
        // here with the name selected, and the password typed next would replace it in clear text.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || tab) {
            Validate_UsrName();
            if (m_userAccepted)
                txt_Password->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    if (o == txt_Password && backtab) {
        txt_UsrName->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (o == txt_Password && keyEvent) {
        const int key = keyEvent->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter in the password box logs in, as the login button would.
            Cmd_Login->setFocus();
            Cmd_Login->click();
            return true;
        }
    }
    if ((o == Cmd_Login || o == Cmd_Cancel) && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            static_cast<QPushButton *>(o)->click();
            return true;
        }
    }
    if (o == txt_Password && e->type() == QEvent::FocusIn && !m_userAccepted) {
        // Reached by the keyboard (Shift+Tab from the buttons), the user takes this for the password box: the
        // name is checked first, so the password never goes into the name box unawares. A click is sent back.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        QTimer::singleShot(0, txt_UsrName, [this, byKeyboard] {
            if (byKeyboard && !m_userAccepted && txt_Password->hasFocus())
                Validate_UsrName();
            if (!m_userAccepted)
                txt_UsrName->setFocus();
        });
    }
    return QWidget::eventFilter(o, e);
}

void frm_logon::Validate_UsrName()
{
    if (txt_UsrName->text().trimmed().isEmpty()) {
        Msg::info("Username is necessary ....");
        txt_UsrName->setFocus();
        return;
    }
    std::optional<QString> fullName;
    try {
        fullName = findLoginFullName(Db::main(), txt_UsrName->text());
    } catch (const DbError &e) {
        Msg::stop("The login could not be looked up.\n" + e.text());
        m_userAccepted = false;
        return;
    }
    if (!fullName) {
        Msg::stop("Invalid Username .......");
        m_userAccepted = false;
        txt_UsrName->setFocus();
        return;
    }
    Label4->setText(*fullName);
    m_userAccepted = true;
}

void frm_logon::Validate_Passwd()
{
    if (txt_UsrName->text().trimmed().isEmpty()) {
        Msg::info("Username is necessary ....");
        txt_UsrName->setFocus();
        return;
    }
    if (txt_Password->text().trimmed().isEmpty()) {
        Msg::info("Password is necessary ....");
        m_userAccepted = true; // the password box may take the focus
        txt_Password->setFocus();
        return;
    }
    LoginResult r;
    try {
        QString err;
        auto settings = AppSettings::open(&err);
        const QString key = settings ? AppSettings::passwordKey(*settings) : QString();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        r = checkLogin(Db::main(), txt_UsrName->text(), txt_Password->text(), key);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        // A failure after the row was found must not open the main window half logged in.
        Msg::stop(QStringLiteral("The login could not be completed.\n") + QString::fromUtf8(e.what()));
        return;
    }
    if (r.status != LoginResult::Accepted) {
        Msg::stop("Invalid Password .......");
        txt_Password->setFocus();
        return;
    }
    Login().Login_UserID = r.loginId;
    Login().Login_FullName = r.fullName;
    auto *main = new MDI_VORANTIK();
    main->showMaximized();
    emit mainWindowOpened(main);
    close();
}
