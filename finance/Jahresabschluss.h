#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

class Berichtsdatei;
class Betrag;
class Datenbank;

// The year-end closing: charge the annual fee and the duty hours, turn open
// hours into costs, clear bookings and old detail records. A run is one
// transaction: a failure at any step leaves the database as it was, and the
// change list is written only after the commit.
namespace Jahresabschluss {

// Open hours priced at a rate per hour (taken with two decimals), rounded
// half away from zero to the currency's 1/10000.
Betrag stundenkosten(Betrag stunden, Betrag satz);

// A kind of results or honours as stored (an invalid QVariant for Null)
// and as the list shows it.
struct Art
{
    QVariant gespeichert;
    QString anzeige;
};
// The distinct kinds of a table ("Ergebnisse", "Ehrungen") in order.
QVector<Art> artenlesen(Datenbank& db, const QString& tabelle);

// What the user chose. `kon` by the window's indexes: 0 fee, 3 hours into
// costs, 4 duty hours, 5/6/7 clear fee/cost/hour bookings, 1 results of
// `ergebnisarten`, 9 weapons, 10 notes, 8 honours of `ehrungsarten`, 12
// careers, 2 pins, 11 teams, 13 the limit date `grenzdatum`.
struct Auswahl
{
    std::array<bool, 14> kon{};
    QVector<Art> ergebnisarten;
    QVector<Art> ehrungsarten;
    QString grenzdatum;
};

enum class Pruefung { gut, keineKriterien, falscherCode, falschesDatum };
// The checks before the question (criteria, code) and after it (date).
Pruefung kriterienpruefen(const Auswahl& a, const QString& code);
bool datumpruefen(const Auswahl& a);

extern const QString kriterienmeldung;
extern const QString codemeldung;
extern const QString datummeldung;
QString frage();

// The engine's page cache during a run, in KiB. The charging steps change
// every charged member's row and add journal rows to a table with six
// indexes, about 110 MB of the file's pages for 100,000 members; with room
// for them the changed pages stay in memory until the commit instead of
// being written out and read back in the middle of the run. Only the pages
// a run touches take memory.
constexpr int seitenspeicherKiB = 256 * 1024;

// The ticked steps in their order, in one transaction; `stichtag` is the
// booking date ("dd.mm.yyyy"). Gives the body of the change list (the lines
// after the report head), or nothing when the database failed, which is
// then as it was. `fortschritt` is called after each of the thirteen steps.
std::optional<QStringList> ausfuehren(Datenbank& db, const Auswahl& a, const QString& stichtag,
                                      const std::function<void(int)>& fortschritt = {});

// The change list "JAHRAB.TXT" of a run: the report head, the title and
// the body `ausfuehren` gave.
void aenderungslisteschreiben(Berichtsdatei& datei, const QStringList& zeilen);

} // namespace Jahresabschluss
