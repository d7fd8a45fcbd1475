// Writes a generated club into a home folder, to look at the program with
// realistic data:
//   zeb_verein_erzeugen <heimordner> <mitglieder>
//   HOME=<heimordner> zeb7

#include "Vereinsgenerator.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    bool ok = false;
    const int mitglieder = argumente.value(2).toInt(&ok);
    if (argumente.size() != 3 || !ok || mitglieder < 0) {
        std::fprintf(stderr, "Aufruf: zeb_verein_erzeugen <heimordner> <mitglieder>\n");
        return 2;
    }
    const QString fehler = Vereinsgenerator::erzeugen(argumente[1], mitglieder);
    if (!fehler.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(fehler));
        return 1;
    }
    std::printf("%d Mitglieder in %s\n", mitglieder, qPrintable(Vereinsgenerator::datenordnerIn(argumente[1])));
    return 0;
}
