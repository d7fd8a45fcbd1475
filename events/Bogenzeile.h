#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One archer of an archery tournament as the fixed-width line of 259
// characters that is at once the row of the archery list, the line of the
// "*.BOG" file and the only input of the rankings and start cards.
namespace Bogenzeile {

constexpr int laenge = 259;
constexpr int pfeilanzahl = 72;
constexpr int passenanzahl = 12;

// The entry fields and the score sheet as the archery window holds them.
struct Schuetze
{
    QString startplatz; // "01A"
    QString nachname;
    QString vorname;
    QString startnr;
    QString verein;
    QString entfernung;
    QString bogen;
    QString mannschaft;
    QString klasse;
    std::array<QString, pfeilanzahl> pfeile; // "" none, "10", "X", "0".."9", "*"
    std::array<QString, 9> gsumme;           // the nine result boxes of the sheet
    QString schreiber;
};

// The characters at 1-based positions `von` to `bis`; short lines give
// what they have.
QString stelle(const QString& zeile, int von, int bis);

// Text cut and filled to the width, left or right aligned. Line breaks,
// which a paste can bring into a field, become blanks, so a line never
// splits in the file.
QString links(const QString& text, int breite);
QString rechts(const QString& text, int breite);

// The cell of one arrow: "10" as "+", empty as a blank, else the first
// character of the entry; and back.
QChar pfeilzelle(const QString& pfeil);
QString pfeilausZelle(QChar zelle);

// Whether an arrow is an X, an inner ten, compared blind to case.
bool istX(const QString& pfeil);

QString zeilebilden(const Schuetze& s);
Schuetze zeilelesen(const QString& zeile);

// Positions 1-134: what makes two entries the same.
QString kopf(const QString& zeile);
QString kopfbilden(const Schuetze& s);
// Positions 5-51: what makes two entries the same person.
QString namensschluessel(const QString& nachname, const QString& vorname);

// The numeric value of a field's text: blanks ignored, an empty or
// non-numeric text is 0.
int zahl(const QString& text);

// The fixed choice tables, without the empty first entry.
const QStringList& bogenklassen();
const QStringList& klassennummern();
const QStringList& bogenarten();
const QStringList& bogenentfernungen();
const QStringList& startplaetze();

// The class number with the bow's digit in front; empty for an empty or
// unknown class and an empty bow type.
QString kennzahlbilden(const QString& klasse, const QString& bogen);

} // namespace Bogenzeile
