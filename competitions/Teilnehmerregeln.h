#pragma once

#include "competitions/Wettkampfart.h"

#include <QString>
#include <QStringList>
#include <QVector>

class roListBoxModell;

// What the entry line under the participant list holds: t(0) .. t(5),
// kom(0) and kom(1). The championship has no t(5).
struct Teilnehmereingabe
{
    QString nachname, vorname, startnr, ringe, teiler, gruppe, disziplin, startgeld;
};

namespace teilnehmerregeln {

// A typed or pasted TAB or line break would split a row into wrong cells or
// the document into wrong lines: they are taken out before a row is built.
QString feldbereinigen(const QString& text);

// Empty when the entry may be taken, else the refusal message.
QString eingabefehler(const Teilnehmereingabe& e);

// The row's text, cells joined by TAB, as the entry builds it.
QString zeileBilden(const Wettkampfart& art, const Teilnehmereingabe& e);

// The fields a row click fills from row `zeile` (TAB-separated cells).
Teilnehmereingabe eingabeAusZeile(const Wettkampfart& art, const QString& zeile);

// Whether a row other than `auslassen` (0-based, -1 none) carries the
// entry's key of duplicate check `pruefung` (2 .. 5; 0 none ticked).
bool doppelteingabe(const roListBoxModell& zeilen, const Teilnehmereingabe& e, int pruefung, int auslassen);

// One more than the largest start number of the rows, 1 for none.
int startnummervorschlag(const Wettkampfart& art, const roListBoxModell& zeilen);

// The result fields as they read after leaving them (empty stays empty).
QString dezimalfeldformatieren(const QString& text); // 95,5 -> 95.5
QString meisterschaftsringeformatieren(const QString& text); // 95 -> 0095000

// A new document's pick lists: the empty entry, then the table's names.
QStringList neueGruppenliste(const Wettkampfart& art);
QStringList neueDisziplinliste();
// Adds the text when the list holds no equal entry (exact comparison).
void auswahlErgaenzen(QStringList& liste, const QString& text);
// Both pick lists rebuilt from the rows' cells 6 and 7.
void auswahllistenAnpassen(const roListBoxModell& zeilen, QStringList& gruppen, QStringList& disziplinen);

} // namespace teilnehmerregeln
