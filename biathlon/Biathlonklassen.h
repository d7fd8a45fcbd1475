#pragma once

#include <QString>
#include <QStringList>

// The rules of the event's class rows ("Klassenzeile": Wettbewerb, Klasse,
// Alter von, Alter bis, Strecke km, Schießen, Zeitgutschr. Einzellader Sek.)
// and of the participants that name their class by its key.
namespace biathlonklassen {

inline constexpr int spalteWettbewerb = 1;
inline constexpr int spalteKlasse = 2;
inline constexpr int spalteAltervon = 3;
inline constexpr int spalteAlterbis = 4;
inline constexpr int spalteStrecke = 5;
inline constexpr int spalteSchiessen = 6;
inline constexpr int spalteGutschrift = 7;

// The participant row's columns a class change rewrites.
inline constexpr int teilnehmerKlasse = 7;
inline constexpr int teilnehmerStrecke = 8;
inline constexpr int teilnehmerSchiessen = 9;
inline constexpr int teilnehmerGutschrift = 19;

// The cell `spalte` (from 1) of a TAB row; "" beyond its end.
QString zelle(const QString& zeile, int spalte);
QString zelleSetzen(const QString& zeile, int spalte, const QString& text);

// Wettbewerb, two blanks, Klasse.
QString schluessel(const QString& wettbewerb, const QString& klasse);
QString schluesselVon(const QString& klassenzeile);

// What the classes window's fields hold.
struct Klassenfelder
{
    QString wettbewerb;
    QString klasse;
    QString altervon;
    QString alterbis;
    QString strecke;
    QString schiessen;
    QString gutschrift;
};

Klassenfelder felderVon(const QString& klassenzeile);

// The fault lines of the fields, in the window's order; empty when the
// fields may be taken. Blanks around the shooting sequence do not count.
QStringList klassenfehler(const Klassenfelder& felder);
inline const QString fehlerueberschrift = QStringLiteral("Die Daten können nicht übernommen werden, weil...");

// The class row of the fields: class, distance and sequence trimmed, every
// cell cleaned of TAB and line ends.
QString klassenzeileBilden(const Klassenfelder& felder);

// Whether "Ändern" from `alteZeile` to `neueZeile` touches the participants
// (a change of competition, class, distance, sequence or credit).
bool aendertTeilnehmer(const QString& alteZeile, const QString& neueZeile);
// Carries the change of the class row into the participant rows that name
// the old key: the new key, distance, sequence and credit. The rows changed.
int teilnehmerNachfuehren(QStringList& teilnehmer, const QString& alteZeile, const QString& neueZeile);

// How many participant rows name the class.
int teilnehmerZaehlen(const QStringList& teilnehmer, const QString& schluessel);

inline const QString aenderungsmeldung = QStringLiteral(
    "Sie haben Änderungen an der Wettbewerbsart, Klasse, Strecke km, Schießenarten oder Zeitgutschrift für "
    "Mehrlader vorgenommen. Die Änderungen werden deshalb auch bei den betroffenen Schützen vorgenommen!");
QString loeschverbottext(int anzahl);
QString loeschfrage(const QString& schluessel);
QString standardverbottext(int anzahl);

// The competitions of the window's pick list and its class proposals.
QStringList wettbewerbe();
QStringList klassenvorschlaege();

// The built-in standard sets.
QStringList dsbklassen();
QStringList hessenklassen();

// The club's own standard set "F_Biathk_ZEB7.ZEB" in the data folder.
QString standarddateipfad();
QStringList standardLesen();
// False when it could not be written; `fehler` names the file and the reason.
bool standardSchreiben(const QStringList& klassen, QString* fehler = nullptr);

} // namespace biathlonklassen
