/*
 * Prepares the environment around creating the application object and enters the event loop only
 * once the window has loaded.
 */
#include <QApplication>

#include "core/Programmstart.h"
#include "mainwindow/A_Startmodul.h"

int main(int argc, char** argv)
{
    programmumgebungvorbereiten();
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    A_Startmodul hauptfenster;
    if (!hauptfenster.laden())
        return 1;
    hauptfenster.show();
    hauptfenster.aktivieren();
    return app.exec();
}
