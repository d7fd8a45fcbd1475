// The program's start as a user meets it, as one whole process: Qt's start,
// the start-up, the main window shown and activated, the member list filled
// and painted once; then the process ends and prints the list's rows and
// how many page checks the start made. scripts/bench times it against the
// sqlite3 shell running the list's query in the same German order, and
// reads its peak memory.
//   HOME=<heimordner> zeb_start
//   HOME=<heimordner> zeb_start --ordentlich   ends as the program's own end
//                            does (the note of the checked state written)
//   zeb_start --abfrage      the list's query as the engine runs it

#include "core/Datenbankpruefung.h"
#include "core/Programmstart.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Mitgliederliste.h"
#include "platform/Betriebssystem.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/roListBox.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Ends the process once the list has been painted: the shut-down is no
// part of the start (and writes nothing into the club's files).
class ErsterAnstrich : public QObject
{
public:
    ErsterAnstrich(A_Startmodul& fenster, bool ordentlich)
        : m_fenster(fenster)
        , m_ordentlich(ordentlich)
    {
    }

    bool eventFilter(QObject* ziel, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && !m_gemalt) {
            m_gemalt = true;
            QTimer::singleShot(0, qApp, [this] {
                std::printf("%d %d\n", m_fenster.roli().zeilenanzahl(), seitenpruefungsanzahl());
                std::fflush(stdout);
                if (m_ordentlich)
                    m_fenster.beendenvorbereiten();
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(ziel, ereignis);
    }

private:
    A_Startmodul& m_fenster;
    bool m_ordentlich;
    bool m_gemalt = false;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--abfrage") == 0) {
        std::printf("%s;\n", qPrintable(Datenbank::uebersetzen(Mitgliederliste::abfrage(0))));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    programmumgebungvorbereiten();
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    GeskripteteDialoge dialoge;          // a message would wait for a user
    AufzeichnendesBetriebssystem system; // with a printer, as on a desk
    A_Startmodul hauptfenster;
    if (!hauptfenster.laden())
        return 1;
    ErsterAnstrich anstrich(hauptfenster, argc > 1 && std::strcmp(argv[1], "--ordentlich") == 0);
    hauptfenster.roli().viewport()->installEventFilter(&anstrich);
    hauptfenster.show();
    hauptfenster.aktivieren();
    return app.exec();
}
