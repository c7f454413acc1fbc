#include "shell/frm_ExpImpMenuDetails.h"

#include "core/db.h"
#include "core/userfile.h"
#include "shell/menutable.h"
#include "shell/messages.h"
#include "shell/registerwindow.h"
#include "shell/shell_data.h"
#include "shell/shellhelpers.h"
#include "shell/windowroutines.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <unistd.h>

static const char *FileConnection = "MenuDetailsFile";

frm_ExpImpMenuDetails::frm_ExpImpMenuDetails(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_ExpImpMenuDetails");
    setWindowTitle("Export - Import Menu Details");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Option1 = new QRadioButton("E&XPORT MENU", Frame1);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("I&MPORT MENIU", Frame1);
    Option2->setObjectName("Option2");
    Cmd_Browse = new QPushButton("&Select File", Frame1);
    Cmd_Browse->setObjectName("Cmd_Browse");
    Cmd_Browse->setAutoDefault(false);
    lbl_FilePath = new QLabel(Frame1);
    lbl_FilePath->setObjectName("lbl_FilePath");
    lbl_FilePath->setFrameShape(QFrame::StyledPanel);
    lbl_FilePath->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    Cmd_Proceed = new QPushButton(Frame1);
    Cmd_Proceed->setObjectName("Cmd_Proceed");
    Cmd_Proceed->setAutoDefault(false);
    auto *g = new QGridLayout(Frame1);
    g->addWidget(Option1, 0, 0);
    g->addWidget(Option2, 0, 1);
    g->addWidget(Cmd_Browse, 1, 0);
    g->addWidget(lbl_FilePath, 1, 1);
    g->addWidget(Cmd_Proceed, 2, 0, 1, 2);
    g->setColumnStretch(1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName("Frame2");
    lbl_Msg = new QLabel(Frame2);
    lbl_Msg->setObjectName("lbl_Msg");
    lbl_Msg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbl_Msg->setWordWrap(true);
    auto *m = new QVBoxLayout(Frame2);
    m->addWidget(lbl_Msg);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);
    setFixedSize(twips(7600), twips(5200));

    connect(Option1, &QRadioButton::clicked, this, &frm_ExpImpMenuDetails::Option_Click);
    connect(Option2, &QRadioButton::clicked, this, &frm_ExpImpMenuDetails::Option_Click);
    connect(Cmd_Browse, &QPushButton::clicked, this, &frm_ExpImpMenuDetails::Select_File);
    connect(Cmd_Proceed, &QPushButton::clicked, this, &frm_ExpImpMenuDetails::ConnectDB);
    Load_Init();
}

frm_ExpImpMenuDetails::~frm_ExpImpMenuDetails() = default;

void frm_ExpImpMenuDetails::Load_Init()
{
    lbl_FilePath->clear();
    Option1->setChecked(true);
    Cmd_Proceed->setText("&Proceed Export Menu");
    Cmd_Proceed->setEnabled(false);
    lbl_Msg->clear();
}

void frm_ExpImpMenuDetails::Option_Click()
{
    Cmd_Proceed->setText(Option1->isChecked() ? "&Proceed Export Menu" : "&Proceed Import Menu");
}

QString frm_ExpImpMenuDetails::filePath() const
{
    return lbl_FilePath->text().trimmed();
}

void frm_ExpImpMenuDetails::Select_File()
{
    const QString title = QStringLiteral("SELECT FILE FOR EXPORT/IMPORT");
    const QString filter = QStringLiteral("SELECT FILES (*.dat)|*.dat");
    // An export may go to a new file, so it asks as a save dialog does.
    QString path = (Option1->isChecked() ? FileDialogs::saveFileName(this, title, filter)
                                         : FileDialogs::openFileName(this, title, filter))
                       .trimmed();
    if (path.isEmpty())
        return;
    if (Option1->isChecked() && QFileInfo(path).suffix().isEmpty())
        path += ".dat";
    lbl_FilePath->setText(" " + path);
    Cmd_Proceed->setEnabled(true);
}

void frm_ExpImpMenuDetails::setStatus(const QString &text)
{
    lbl_Msg->setText(text);
    lbl_Msg->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The export writes a file of its own beside the chosen name, holding what an earlier file of that name holds
// (its other tables stay), and renames it over the name once the export is whole: a failed export leaves the
// earlier file as it was. An earlier file that is no database (an empty one becomes one) is refused by its
// first bytes, SQLite's header, before the export goes on.
bool frm_ExpImpMenuDetails::startExportFile(const QString &path)
{
    m_exportFile = std::make_unique<UserFile>(path);
    if (!m_exportFile->create())
        return false;
    if (m_exportFile->hasEarlier()) {
        // The earlier file the walk found, not the name again.
        QFile earlier;
        const int fd = m_exportFile->openEarlier();
        if (fd < 0 || !earlier.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0)
                ::close(fd);
            m_exportFile->fail(QStringLiteral("the earlier file of that name cannot be read."));
            return false;
        }
        static const QByteArray header("SQLite format 3", 16);
        QByteArray block;
        for (bool first = true; !(block = earlier.read(1 << 20)).isEmpty(); first = false) {
            if (first && !block.startsWith(header)) {
                m_exportFile->fail(MenuExchange::notExchangeFileText());
                return false;
            }
            if (m_exportFile->write(block) != block.size())
                break;
        }
        if (earlier.error() != QFileDevice::NoError) {
            m_exportFile->fail(QStringLiteral("the earlier file of that name cannot be read."));
            return false;
        }
    }
    return m_exportFile->closePart();
}

// Ends a failed export: the file's connection closed, what SQLite kept beside the part removed with it
// (UserFile).
void frm_ExpImpMenuDetails::dropExportFile(const QString &cause)
{
    MenuExchange::close(FileConnection);
    if (!m_exportFile)
        return;
    m_exportFile->fail(cause);
}

void frm_ExpImpMenuDetails::ConnectDB()
{
    const bool importing = Option2->isChecked();
    // The import rewrites the catalogue and the rights: an administrator's task.
    if (importing && !requireAdministrator())
        return;
    const QString path = filePath();
    m_exportFile.reset();
    if (!importing && !startExportFile(path)) {
        Msg::stop(m_exportFile->errorText());
        m_exportFile.reset();
        return;
    }
    try {
        MenuExchange::open(importing ? path : m_exportFile->partPath(), FileConnection, importing);
    } catch (const DbError &e) {
        m_exportFile.reset();
        Msg::info(e.text());
        return;
    }
    lbl_Msg->setText("Connection is established with " + QFileInfo(path).fileName());
    if (!Msg::ask("Want to proceed preparing Data(Y/N)?")) {
        MenuExchange::close(FileConnection);
        m_exportFile.reset();
        lbl_Msg->clear();
        return;
    }
    if (importing)
        ImpData();
    else
        ExpData();
}

void frm_ExpImpMenuDetails::ExpData()
{
    MenuExchange::Result result = MenuExchange::Result::Done;
    QString error;
    {
        RegisterWindow::BusyCursor wait;
        try {
            result = MenuExchange::exportCatalogue(QSqlDatabase::database(FileConnection, false), Db::main(),
                                                   [this](const QString &s) { setStatus(s); });
        } catch (const DbError &e) {
            error = e.text();
        }
    }
    if (!error.isEmpty()) {
        dropExportFile(error);
        Msg::info("EXPDATA : " + m_exportFile->errorText());
        m_exportFile.reset();
        Load_Init();
        return;
    }
    if (result == MenuExchange::Result::Done)
        CompactDB();
    MenuExchange::close(FileConnection);
    const bool written = m_exportFile->commit();
    const QString notWritten = m_exportFile->errorText();
    m_exportFile.reset();
    if (!written) {
        Msg::stop(notWritten);
        Load_Init();
        return;
    }
    if (result == MenuExchange::Result::NoRecords) {
        Msg::tell(Msg::Kind::Plain, "NO RECORDS AVAILABLE FOR EXPORTING ....", Msg::AppTitle);
        Load_Init();
        return;
    }
    Msg::info("EXPORT SUCCESSFULLY DONE...");
    Load_Init();
    lbl_Msg->setText(m_compactResult);
}

void frm_ExpImpMenuDetails::CompactDB()
{
    m_compactResult.clear();
    if (!m_exportFile || m_exportFile->partPath().isEmpty())
        return;
    const auto sizes =
        MenuExchange::compact(QSqlDatabase::database(FileConnection, false), m_exportFile->partPath());
    if (!sizes) {
        m_compactResult = "Compacting database Failed!";
        return;
    }
    m_compactResult = QStringList{"Compacting Database Result", QString(43, '-'),
                                  "Size Before Compact: " + QString::number(sizes->first) + " bytes",
                                  "Siza After Compact: " + QString::number(sizes->second) + " bytes"}
                          .join('\n');
}

// What the import's message adds about the rows it left out, or nothing when it took every row.
static QString notTakenReport(const QList<MenuExchange::NotTaken> &rows)
{
    if (rows.isEmpty())
        return QString();
    QStringList lines{QString(), QString(), "NOT IMPORTED, THE MENU RIGHTS HERE STAY WITH THEIR MENUS:"};
    for (const MenuExchange::NotTaken &n : rows) {
        const QString row = "MENU ID : " + QString::number(n.row.menuId) + ", MENU NAME: " + n.row.menuName +
                            ", CAPTION: " + n.row.caption.trimmed();
        lines << (n.hereName.isEmpty()
                      ? row + " - HERE " + n.row.menuName + " IS MENU ID " + QString::number(n.hereId)
                      : row + " - HERE MENU ID " + QString::number(n.row.menuId) + " IS " + n.hereName);
    }
    return lines.join("\r\n");
}

void frm_ExpImpMenuDetails::ImpData()
{
    MenuExchange::Result result = MenuExchange::Result::Done;
    QString error;
    QList<MenuExchange::NotTaken> notTaken;
    {
        RegisterWindow::BusyCursor wait;
        try {
            result = MenuExchange::importCatalogue(
                QSqlDatabase::database(FileConnection, false), Db::main(), MenuTable::controlNames(),
                [this](const QString &s) { setStatus(s); }, &notTaken);
        } catch (const DbError &e) {
            error = e.text();
        }
    }
    if (!error.isEmpty()) {
        MenuExchange::close(FileConnection);
        Msg::info("IMPDATA : " + error);
        Load_Init();
        return;
    }
    MenuExchange::close(FileConnection);
    if (result == MenuExchange::Result::NoRecords) {
        Msg::tell(Msg::Kind::Plain, "NO RECORDS AVAILABLE FOR IMPORT ....", Msg::AppTitle);
        Load_Init();
        return;
    }
    const QString report = notTakenReport(notTaken);
    Msg::info("IMPORT SUCCESSFULLY DONE..." + report);
    Load_Init();
    lbl_Msg->setText(report.trimmed());
}
