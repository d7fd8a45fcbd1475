#pragma once

#include "core/Fehlersammlung.h"
#include "platform/Betrag.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

class Datenbank;

// A member's training and competition results in `Ergebnisse`: date,
// discipline slot, ring result, tie-break value (`Ausschuss`), kind
// ("Training" or a competition kind), range fee (`Standgebühr`) with its
// paid mark, and the shot memo `Auswertemaschine`. What the results tab
// reads, checks and writes, callable without the window.
namespace Ergebnisdaten {

// The kind whose rows count as training units.
extern const QString training;

// The 60 ring fields of the memo, two characters each, then the shot
// records of the scoring machine.
constexpr int ringfelder = 60;
using Schussringe = std::array<int, 61>;

// One row of the results list: the cells "Datum", "Disziplin", "Ergebnis",
// "Ausschuß", "Art", "Standgebühr", "Bezahlt", "ID", and the stored slot
// (-1 when the field is empty or names no slot of the table).
struct Listenzeile
{
    QStringList zellen;
    int disziplin = -1;
};

struct Liste
{
    QVector<Listenzeile> zeilen;
    int training = 0; // rows whose kind is exactly "Training"
    int rest = 0;     // every other row, an empty kind included
};

// The discipline cell of a stored slot: the name at that index of
// `disziplinen`; empty for an empty field or a number outside the list.
// `slot` receives the index or -1.
QString disziplinzelle(const QVariant& wert, const QStringList& disziplinen, int* slot = nullptr);

// The member's results with the counts of the labels; empty for member 0
// (no query is made); nothing when the table cannot be read.
std::optional<Liste> listelesen(Datenbank& db, int mitglied, const QStringList& disziplinen);

// The inputs of the tab as typed: date `td(5)`, chosen discipline entry of
// `komb(1)` (-1 for none), result `t(18)`, tie-break `t(19)`, kind
// `komb(2)`, range fee `t(35)`, paid mark `komb(5)`.
struct Eingabe
{
    QString datum;
    int disziplin = -1;
    QString ergebnis;
    QString ausschuss;
    QString art;
    QString standgebuehr;
    QString bezahlt;
};

// A checked result as it is stored.
struct Satz
{
    QDate datum;
    int disziplin = 0;
    float ergebnis = 0;
    float ausschuss = 0;
    QString art;
    Betrag standgebuehr;
    QString bezahlt;
};

// "Die Buchung kann nicht ausgeführt werden weil..."
extern const QString pruefueberschrift;

// Every fault of the inputs, in order: no real date, no discipline, no
// kind, a range fee without its paid mark; then a result, tie-break value
// or range fee that is no number.
Fehlersammlung pruefen(const Eingabe& eingabe);
// The result the inputs stand for; call it after a check without faults.
Satz satz(const Eingabe& eingabe);

// The shot memo: the 60 ring values of shots 1 to 60 as two characters
// each (a one-digit value with a blank in front), then the shot records.
QString schussmemo(const Schussringe& ringe, const QString& schussdaten);
// Whether a shot window handed over shots since the inputs were last
// reset: a ring value or a shot record is there.
bool schuessevorhanden(const Schussringe& ringe, const QString& schussdaten);

enum class Ausgang { erledigt, nichtgefunden, fehler };

// Writes a new result of the member with the memo.
Ausgang einfuegen(Datenbank& db, int mitglied, const Satz& satz, const QString& memo);
// Rewrites the member's result with the ID from the inputs; the stored
// memo stays unless a new one is given.
Ausgang aendern(Datenbank& db, int mitglied, int id, const Satz& satz, const std::optional<QString>& memo);
Ausgang loeschen(Datenbank& db, int mitglied, int id);

// The member's range fee `Standgeld`; nothing when it cannot be read (0
// for a member not stored).
std::optional<Betrag> standgeld(Datenbank& db, int mitglied);
bool standgeldspeichern(Datenbank& db, int mitglied, Betrag betrag);

// The range fee typed into the booking as it is booked and kept for the
// member: to the cent, as the member editor keeps the member's fee.
Betrag standgeldvon(const QString& getippt);

// The question after a booking whose range fee `gebucht` (as typed) is
// not 0 and differs to the cent from the member's stored fee; nothing
// otherwise. It names both fees to the cent, as they are kept.
std::optional<QString> standgeldfrage(const QString& gebucht, Betrag gespeichert);

// The entry of the paid-mark list a cell chooses: "J" 1, "N" 2, else 0.
int bezahltindex(const QString& zelle);

} // namespace Ergebnisdaten
