#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The seven lines of a certificate as the window places them: height and
// width in millimetres as typed (width 0 centres the line), the size in
// points as typed, the text, bold, italic, the font's place in the
// printer's font list and the print flag.
struct Urkundenzeile
{
    QString hoehe = QStringLiteral("0");
    QString breite = QStringLiteral("0");
    QString groesse = QStringLiteral("0");
    QString text;
    bool fett = true;
    bool kursiv = false;
    int schrift = 0;
    bool drucken = true;
};

// One layout set: the seven lines and the two boxes of the source frame.
struct Urkundenlayout
{
    static constexpr int zeilenanzahl = 7;
    std::array<Urkundenzeile, zeilenanzahl> zeilen;
    bool ohneAusschuss = true;
    bool nachnameVorVorname = false;
};

// Where the certificate data come from: the last tournament, the last club
// championship, or free text.
enum class Urkundenquelle { Wettschiessen = 0, Vereinsmeister = 1, Freitext = 2 };

namespace Urkundendruck {

// "Urkundendruck<n>.std" in the data folder, one per source.
QString layoutpfad(Urkundenquelle quelle);
// "Wettschiessen.urk" or "Vereinsmeister.urk"; empty for free text.
QString datendatei(Urkundenquelle quelle);

QStringList layoutzeilen(const Urkundenlayout& layout);
// Written as UTF-8 behind the byte-order mark: only this program reads the
// layouts, so a line's text keeps every letter; an older file without the
// mark reads as Windows-1252. False when the file could not be written;
// `fehler` names it and the reason.
bool layoutschreiben(const QString& pfad, const Urkundenlayout& layout, QString* fehler = nullptr);
// False with `fehler` naming the file when it cannot be read or has fewer
// than 58 lines; `layout` then stays as it was.
bool layoutlesen(const QString& pfad, Urkundenlayout& layout, QString& fehler);

// The texts of lines 0 to 5 from a row of the certificate data (cells c1
// to c8; missing cells are empty). Line 6 is free text and stays. The
// championship's result is the ring total alone "Ohne Ausschußergebnis",
// else rings "/" tie-break.
void zusammensetzen(const QStringList& zellen, Urkundenquelle quelle, bool ohneAusschuss,
                    bool nachnameVorVorname, std::array<QString, Urkundenlayout::zeilenanzahl>& texte);

// The size rule: empty becomes "10", above 99 "99", below 6 (or no
// number) "6".
QString schriftgroessepruefen(const QString& groesse);

// Millimetres to twips, a half going to the even neighbour.
double millimeterInTwips(const QString& millimeter);

// The place of a printed line in twips from the printable area's top left
// corner: its width 0 centres the printed text's width on the page width.
struct Druckstelle
{
    double x = 0;
    double y = 0;
};
Druckstelle druckstelle(const Urkundenzeile& zeile, double seitenbreite, double textbreite);

} // namespace Urkundendruck
