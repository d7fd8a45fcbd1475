#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The evaluation of the shot records a scoring machine left in a stored
// result's memo: the decimal total, the sums of the complete 10-shot
// series (whole or decimal rings), the best Teiler, all Teiler, the best x
// Teiler or their sum. A memo that ends early or holds damaged records is
// read as far as it goes: a ring field that is not three digits counts 0,
// a Teiler field that is not five digits is invalid.
namespace Schussbewertung {

enum class Teilerwahl { Keine, Beste5, Alle, BesteX, SummeX };

struct Optionen
{
    bool kommawertung = false;  // the decimal total
    bool serien = false;        // 10-shot series, whole rings
    bool serienKomma = false;   // 10-shot series with tenths
    Teilerwahl teiler = Teilerwahl::Keine;
    int x = 1;

    bool irgendeine() const { return kommawertung || serien || serienKomma || teiler != Teilerwahl::Keine; }
};

// The text an invalid Teiler shows.
extern const QString ungueltigerTeiler; // "????.?"

struct Schuesse
{
    QStringList ringe;  // "10.5", shot order
    QVector<float> ringwerte; // 0 for a damaged ring field
    // Valid Teiler ascending ("0123.4"), then the invalid ones.
    QStringList teiler;
    int gueltigeTeiler = 0;
};

// The shots of a memo; none when it holds no records (120 characters or
// fewer, after the blank a memo may have lost in front).
Schuesse lesen(const QString& memo);

// The evaluation text for the options; empty when no option is chosen or
// the memo holds no records.
QString bewerten(const Schuesse& schuesse, const Optionen& optionen);
QString bewerten(const QString& memo, const Optionen& optionen);

// The Teiler of at most 50.0 in ascending order, for the best-Teiler
// ranking; invalid Teiler are never ranked.
QStringList teilerbis50(const Schuesse& schuesse);

} // namespace Schussbewertung
