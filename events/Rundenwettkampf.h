#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The league match sheet "Rundenwettkampf": match data, two teams of four
// scoring shooters and two substitutes, the team totals, the ".RWK" file,
// the individual ranking "LISTE.TXT" and the result mail.
namespace Rundenwettkampf {

constexpr int feldanzahl = 22;    // sevt(0) to sevt(21)
constexpr int ergebnisanzahl = 12; // tz(0) to tz(11)
constexpr int zeilenanzahl = 34;

struct Blatt
{
    std::array<QString, feldanzahl> sevt;
    std::array<QString, ergebnisanzahl> tz;
};

// The pick lists of sevt(1) to sevt(4), each beginning with the empty entry.
QStringList auswahl(int feld);

// The total of four result fields from `erstes` on: their numeric values
// added, the running sum brought to the nearest whole number (a half to
// the even one) after each addition.
int summe(const Blatt& blatt, int erstes);

// The name field a result field belongs to: sevt(i + 7) for a scoring
// shooter, sevt(i + 10) for a substitute.
int namensfeld(int ergebnisfeld);

// The 34 lines of the file.
QStringList zeilen(const Blatt& blatt);
// Reads 25, 26 or 34 and more lines; the fields a shorter file lacks keep
// what `blatt` held. False, and `blatt` untouched, for any other count.
bool lesen(const QStringList& zeilen, Blatt& blatt);

// What the scoring machine's hand-back puts into the result field: the
// last three digits of the four-digit ring total; nothing after a cancel.
std::optional<QString> maschinenergebnis(QString uebergabe, const QString& zehntel);

// "LISTE.TXT": the heading and the scoring shooters with a result, best
// first, numbered.
QStringList einzelwertung(const Blatt& blatt);

extern const QString betreff;
// The body of the result mail, lines joined by CR LF.
QString mailtext(const Blatt& blatt, const QString& heimgesamt, const QString& gastgesamt);
// "mailto:" with recipient, subject and body percent-encoded as UTF-8
// (RFC 6068), so "&", "#", "%", "?" or "+" in a name cannot cut the mail.
QString mailverweis(const QString& empfaenger, const QString& betreffzeile, const QString& text);

// The remembered pick-list files of sevt(15) to sevt(17).
QString auswahldatei(int feld);
// Adds the text as the last entry when no entry equals it (case counts).
bool eintragmerken(QStringList& eintraege, const QString& text);

} // namespace Rundenwettkampf
