#include "frm_RestoreDB.h"
#include "kolvet_settings.h"
#include "kolvet_ui.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("VORANTIK_Kolvet");
    app.setOrganizationName("vorantik");
    QCommandLineParser p;
    p.setApplicationDescription("VORANTIK database restore");
    p.addHelpOption();
    p.addOption({"config", "Settings file.", "file"});
    p.process(app);

    const QString path = Kolvet::settingsPath(p.value("config"));
    const QFileInfo info(path);
    if (info.exists() && !info.isReadable()) {
        KolvetUi::plain(QStringLiteral("The settings file %1 cannot be read.").arg(path));
        return 1;
    }
    frm_RestoreDB window(Kolvet::readSettings(path));
    window.show();
    return app.exec();
}
