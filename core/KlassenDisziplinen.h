#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QVector>

#include <array>

// The age-class table (31 slots) and the discipline table (61 slots) of the
// run. Records keep slot positions, never names, so a slot keeps its place
// for ever; a slot whose name is blank after trimming is free.

constexpr int klassenanzahl = 31;
constexpr int disziplinanzahl = 61;
constexpr int klassennamenbreite = 20;
constexpr int klassennummernbreite = 2;
constexpr int disziplinnamenbreite = 25;
constexpr int disziplinnummernbreite = 4;

extern std::array<QString, klassenanzahl> klassennamen;        // width 20, blank-padded
extern std::array<QString, klassenanzahl> klassennummern;      // width 2
extern std::array<QString, klassenanzahl> klassengeschlechter; // width 1: "M", "W", "E" or blank
extern std::array<int, klassenanzahl> klassenjahrgaengevon;    // first birth year, 0 = not set
extern std::array<int, klassenanzahl> klassenjahrgaengebis;    // last birth year, 0 = not set
extern std::array<Betrag, klassenanzahl> klassenbeitraege;
extern std::array<float, klassenanzahl> klassenpflichtstunden;
extern std::array<Betrag, klassenanzahl> klassenersatzleistungen;
extern std::array<Betrag, klassenanzahl> klassenstandgelder;

extern std::array<QString, disziplinanzahl> disziplinnamen;    // width 25
extern std::array<QString, disziplinanzahl> disziplinnummern;  // width 4

// A text padded with blanks or cut to exactly `breite` characters.
QString feldbreite(const QString& text, int breite);

// Sets the class slot's name, number and sex at their fixed widths.
void klassesetzen(int slot, const QString& name, const QString& nummer, const QString& geschlecht,
                  int jahrgangvon, int jahrgangbis);
void disziplinsetzen(int slot, const QString& name, const QString& nummer);

// The class slots that fit a member, ascending: a slot with a name, whose
// sex is `geschlecht` or "E" (either sex), whose first birth year is not
// after and whose last birth year is not before `geburtsjahr`.
QVector<int> passendeklassen(int geburtsjahr, const QString& geschlecht);

// The start's contents before the files are read: everything cleared, then
// five classes and four disciplines that carry a club without files.
void tabellenfallbackeinrichten();

void klassenvorbelegen();      // the 26 default classes; amounts stay
void klassenbetraegeleeren();  // the four amounts of every slot to 0
void disziplinenvorbelegen();  // the 43 default disciplines

QString klassendateipfad();    // datenordner + "Klassen_ZEB7.ZEB"
QString disziplinendateipfad();

// False when the file could not be written; `grund` then names a value the
// file cannot hold (a year beyond 16 bits, an amount wider than its column),
// or stays empty when the disk refused, and `dateifehler` says what it
// refused (the step, the file and the system's reason). The old file then
// stays as it was.
bool klassenspeichern(QString* grund = nullptr, QString* dateifehler = nullptr);
void klassenladen();
bool disziplinenspeichern(QString* dateifehler = nullptr);
void disziplinenladen();

// Whether the table of this run came from a file that ended early or could
// not be read whole (reported and kept as a copy on loading). Saving the
// table whole clears it. Whatever assigns classes or fees by the table
// refuses to run while the class table is so.
bool klassentabellebeschaedigt();
bool disziplintabellebeschaedigt();

// Whether the table file `pfad` (klassendateipfad() or
// disziplinendateipfad()) may be written with this run's table. When the
// run does not hold what the file holds and keeps no copy of it (it stood
// there but could not be read, or its damage could not be copied), the
// user is asked first, the question naming the file and saying that its
// content will be replaced; "Nein" keeps it as it is.
bool tabellendateiueberschreiben(const QString& pfad);
