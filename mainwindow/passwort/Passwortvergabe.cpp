/*
 * Turns the ten coded global entries into plain rows for editing, checks the edited rows and codes
 * them back. Index k means the same entry in the rows and in the program-wide `passwoerter` and
 * `benutzernamen`. passwortzeilenuebernehmen() checks nothing itself, so masterpasswortfehlt() and
 * passwortzeilenpruefen() have to be asked before it overwrites the old values.
 */
#include "mainwindow/passwort/Passwortvergabe.h"

#include "core/Passwortkodierung.h"
#include "core/Anmeldung.h"
#include "mainwindow/passwort/Passworteintrag.h"

namespace {

constexpr int niedrigsteLesestufe = 5;

} // namespace

QString passwortzeilenname(int k)
{
    if (k == 0)
        return QStringLiteral("MASTER");
    if (k < niedrigsteLesestufe)
        return QStringLiteral("USER %1").arg(k);
    // The numbering starts again at 1 here: k = 5 gives "LESEN 1", k = 9 gives "LESEN 5".
    return QStringLiteral("LESEN %1").arg(k - niedrigsteLesestufe + 1);
}

Passwortzeilen passwortzeilenlesen()
{
    Passwortzeilen zeilen;
    for (int k = 0; k < 10; ++k) {
        const Passworteintrag eintrag = passworteintraglesen(passwoerter[k]);
        zeilen[k] = {eintrag.passwort, passwortkodieren(benutzernamen[k], 0), eintrag.keineaenderung(),
                     eintrag.finanzengesperrt()};
    }
    return zeilen;
}

bool masterpasswortfehlt(const Passwortzeilen& zeilen, bool abfrageaktiv)
{
    // Blanks alone count as missing, since trimming would store them as an empty password.
    return abfrageaktiv && zeilen[0].passwort.trimmed().isEmpty();
}

QStringList passwortzeilenpruefen(const Passwortzeilen& zeilen)
{
    QStringList fehler;
    for (int k = 0; k < 10; ++k) {
        const QString name = passwortzeilenname(k);
        fehler << zeichenfehler(QStringLiteral("das Passwort %1").arg(name), zeilen[k].passwort.trimmed())
               << zeichenfehler(QStringLiteral("der Benutzername zu %1").arg(name),
                                zeilen[k].benutzername.trimmed());
    }
    // zeichenfehler() returns an empty text where it finds nothing; without this step the list
    // would never be empty and would always look like a fault.
    fehler.removeAll(QString());
    return fehler;
}

void passwortzeilenuebernehmen(const Passwortzeilen& zeilen, bool abfrageaktiv)
{
    for (int k = 0; k < 10; ++k) {
        const Passwortzeile& zeile = zeilen[k];
        // An empty password with both rights off is stored as the coded form of "00", so it reads
        // back as an entry with rights but no password.
        passwoerter[k] = passworteintragbilden(zeile.passwort.trimmed(),
                                               rechteziffern(zeile.keineaenderung, zeile.finanzengesperrt));
        benutzernamen[k] = passwortkodieren(zeile.benutzername.trimmed(), 1);
    }
    passwortabfrage = abfrageaktiv ? 1 : 0;
}

QStringList personenpasswortpruefen(const QString& passwort)
{
    QStringList fehler{zeichenfehler(QStringLiteral("das personenbezogene Passwort"), passwort.trimmed())};
    fehler.removeAll(QString());
    return fehler;
}
