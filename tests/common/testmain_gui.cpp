#include "common/testmain.h"

#include "shell/initsteps.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return TestRegistry::run(argc, argv, [](int &argc, char **argv) -> std::unique_ptr<QCoreApplication> {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        auto app = std::make_unique<QApplication>(argc, argv);
        app->setAttribute(Qt::AA_Use96Dpi, true);
        // A test database of the windows' tests holds the menu catalogue, as one made by --init-db does.
        registerInitSteps();
        return app;
    });
}
