#pragma once

#include "platform/controls/roListBoxZeile.h"

#include <QString>
#include <QVector>

class Datenbank;
class Mitgliederlistenzugriff;

// The rules of the member search and the member selection: which columns
// may be searched, which rows a text or a letter range finds, which marks a
// selection run sets, and how the marks are stored and shown. They work on
// the rows of the main list as it shows them, never on members outside it.
namespace Selektionsregeln {

// The columns offered for searching and selecting, in column order: every
// column but those whose values the user's rights keep from the user.
QVector<int> angeboteneSpalten(const Mitgliederlistenzugriff& liste);

// The text of the field without blanks at either end, in capitals.
QString suchtextBilden(const QString& eingabe);

// The rows whose cell in `spalte` contains `suchtext` (as suchtextBilden
// gives it), in display order; case is ignored, umlauts included. A column
// the rights lock finds nothing.
QVector<int> zeilenMitText(const Mitgliederlistenzugriff& liste, int spalte, const QString& suchtext);

// The rows of the list named by `zeilen`, whole with every column of the
// list, each built once into a row of its own; a column the rights lock
// stays empty.
QVector<Listenzeile> zeilenKopieren(const Mitgliederlistenzugriff& liste, const QVector<int>& zeilen);

// The modes of the selection window, numbered as its buttons.
enum class Modus { Text = 0, Alle = 1, Invertieren = 2, Keine = 3, Anfangsbuchstaben = 4 };

struct Marke
{
    int zeile = 0;
    bool selektiert = false;
};

// What stops a selection run before it starts (the message), or the
// empty text: a list without a "Selektiert" column, or no text for the
// modes that need one.
QString hindernis(const Mitgliederlistenzugriff& liste, Modus modus, const QString& eingabe);

// The marks a run sets, in display order. `eingabe` is the field's text as
// typed; `spalte` the column of mode Text.
QVector<Marke> markenBilden(const Mitgliederlistenzugriff& liste, Modus modus, const QString& eingabe, int spalte);

// Stores the marks in `Mitglieder.Selektiert` in one transaction, then
// shows them in the list for the members stored; on a failure nothing
// changes and the message says why. Gives the rows shown, or nothing.
struct Speicherung
{
    QVector<int> gezeigt;
    QString fehler;
};
Speicherung speichernUndZeigen(Datenbank& db, Mitgliederlistenzugriff& liste, const QVector<Marke>& marken);

} // namespace Selektionsregeln
