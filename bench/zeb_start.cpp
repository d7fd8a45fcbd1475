// The program's start as a user meets it, as one whole process: Qt's start,
// the start-up, the main window shown and activated, the member list filled
// and painted once; then the process ends. scripts/bench times it against
// the sqlite3 shell running the list's query in the same German order, and
// reads its peak memory.
//   HOME=<heimordner> zeb_start
//   zeb_start --abfrage      the list's query as the engine runs it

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
    explicit ErsterAnstrich(const roListBox& liste) : m_liste(liste) {}

    bool eventFilter(QObject* ziel, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Paint && !m_gemalt) {
            m_gemalt = true;
            QTimer::singleShot(0, qApp, [this] {
                std::printf("%d\n", m_liste.zeilenanzahl());
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(ziel, ereignis);
    }

private:
    const roListBox& m_liste;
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
    QApplication app(argc, argv);
    programmumgebungeinrichten(app);
    GeskripteteDialoge dialoge;          // a message would wait for a user
    AufzeichnendesBetriebssystem system; // with a printer, as on a desk
    A_Startmodul hauptfenster;
    if (!hauptfenster.laden())
        return 1;
    ErsterAnstrich anstrich(hauptfenster.roli());
    hauptfenster.roli().viewport()->installEventFilter(&anstrich);
    hauptfenster.show();
    hauptfenster.aktivieren();
    return app.exec();
}
