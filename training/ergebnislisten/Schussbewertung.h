#pragma once

#include <QHash>
#include <QString>
#include <QStringView>
#include <QVector>

#include <string_view>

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

// The shots of one result, read once from the memo's characters: a report
// evaluates thousands of memos, so no text is made per shot.
struct Schuesse
{
    QVector<qint16> ringzehntel; // shot order; 0 for a damaged ring field
    QVector<qint32> teiler;      // the valid Teiler in tenths, ascending
    int ungueltigeTeiler = 0;    // the invalid ones, which stand behind them

    int anzahl() const { return int(ringzehntel.size()); }
    bool leer() const { return ringzehntel.isEmpty(); }
};

// The shots of a memo; none when it holds no records (120 characters or
// fewer, after the blank a memo may have lost in front).
Schuesse lesen(QStringView memo);
// The same from the memo as the database holds it (UTF-8).
Schuesse lesen(std::string_view utf8);

// A Teiler in tenths as the reports write it: four digits, a point and
// one digit ("0123.4").
QString teilertext(qint32 zehntel);

// One-decimal texts with the decimal comma (the format "0.0") of the
// single-precision sums, kept per value: a run writes the same sums over
// and over.
class Zahltexte
{
public:
    const QString& einstellig(float wert);

private:
    QHash<quint32, QString> m_texte;
};

// Appends the evaluation text for the options; nothing when no option is
// chosen or the result holds no shots.
void bewerten(const Schuesse& schuesse, const Optionen& optionen, Zahltexte& zahlen, QString& ziel);
QString bewerten(const QString& memo, const Optionen& optionen);

// The Teiler of at most 50.0 in ascending order, in tenths, for the
// best-Teiler ranking; invalid Teiler are never ranked.
QVector<qint32> teilerbis50(const Schuesse& schuesse);

} // namespace Schussbewertung
