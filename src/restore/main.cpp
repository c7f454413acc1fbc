// The restore program VORANTIK_Kolvet: reads the settings file (--config, else VORANTIK_CONFIG, else the
// user's config folder), refuses one the main program would refuse, and opens the restore window. All else
// lives in kolvet_lib, where the tests drive it.
#include "frm_RestoreDB.h"
#include "kolvet_settings.h"
#include "kolvet_ui.h"

#include <QApplication>
#include <QCommandLineParser>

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
    KolvetUi::setUpFileDialogs();

    const QString path = Kolvet::settingsPath(p.value("config"));
    if (const QString problem = Kolvet::settingsFileProblem(path); !problem.isEmpty()) {
        KolvetUi::plain(problem);
        return 1;
    }
    frm_RestoreDB window(Kolvet::readSettings(path));
    window.show();
    return app.exec();
}
