#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

// The goods stock: goods rows (group, product, quantity, minimum, unit,
// supplier) and the journal of stock bookings (date, group, product,
// receipt, issue), with the arithmetic that keeps each quantity following
// its bookings. Quantities are read exactly by the rules of `zahllesen`
// (a text that is no number is 0) and written with two decimals.
namespace Warenbuch {

QString dateiname(); // "F_Waren_ZEB7.ZEB"

// Cells of a goods row and of a booking (0-based).
enum Warenzelle { gruppe = 0, artikel, bestand, mindest, einheit, lieferant, warenzellen };
enum Buchungszelle { datum = 0, bgruppe, bartikel, eingang, ausgang, buchungszellen };

struct Buchung
{
    QStringList zellen;
    // The order of entry: the file's order, then each new or changed
    // booking after all others. It decides which bookings are the oldest
    // when dates are equal, whatever order the list shows.
    qint64 nr = 0;
};

struct Bestand
{
    QVector<QStringList> waren;
    QVector<Buchung> buchungen;
    qint64 naechsteNr = 0;
};

// A booking's cells as views into its line of the file: UTF-8 bytes when
// the file begins with the byte-order mark (see utf8::markiert), else
// Windows-1252.
using Buchungszellen = std::array<QByteArrayView, buchungszellen>;
using Buchungsablage = std::function<void(const Buchungszellen& zellen, qint64 nr)>;

// The file's content: the count of goods rows, the rows, the count of
// bookings, the bookings. A damaged file gives what can be read, and
// `schaden` says what was wrong with it. The goods rows come back in the
// stock; each booking goes to `buchung` with its number in the order of
// entry, to be put straight where the reader shows it (a short line's
// missing cells empty, cells beyond the last left out, as writing leaves
// them out), its bytes never decoded on the way. The file is written as
// UTF-8 behind the byte-order mark (only this program reads it, so every
// letter of a name stays); an older one without the mark reads as
// Windows-1252.
Bestand lesen(QByteArrayView inhalt, QString& schaden, const Buchungsablage& buchung);
QStringList zeilen(const Bestand& b);
QString zaehlzeile(int anzahl); // " 12 "

Betrag menge(const QString& text);
QString mengetext(Betrag menge); // two decimals, decimal comma
// The largest quantity stored: a written quantity must read back as
// itself, and far larger ones would read back as 0.
inline constexpr Betrag hoechstmenge = Betrag::ausCent(99'999'999'999'999); // 999999999999,99

// The goods row of a group and product: the last one in list order, -1 when none.
int warenzeile(const Bestand& b, const QString& gruppe, const QString& artikel);

struct Wareneingabe
{
    QString gruppe, artikel, bestand, mindest, einheit, lieferant;
};
QStringList warenfehler(const Wareneingabe& e);

enum class Warenergebnis { uebernommen, doppelt };
// Inserts (`alt` -1) or changes the goods row `alt`; a changed row's
// bookings follow its new names. The new row is appended; the window's
// list sorts it in.
Warenergebnis wareSpeichern(Bestand& b, const Wareneingabe& e, int alt);
// Removes the goods row and every booking of its group and product; no
// quantity changes.
void wareLoeschen(Bestand& b, int index);

struct Buchungseingabe
{
    QString datum, gruppe, artikel, eingang, ausgang; // group and product empty: none chosen
};
QStringList buchungsfehler(const Buchungseingabe& e);
// The fault line when the booking (new with `alt` -1, else in place of the
// booking `alt`) would take its goods row above `hoechstmenge`.
QStringList mengenfehler(const Bestand& b, const QStringList& zellen, int alt);
QStringList buchungbilden(const Buchungseingabe& e);

// A checked booking inserted, the booking `index` changed, or deleted;
// each corrects the quantities of its goods rows (never below 0).
void buchen(Bestand& b, const QStringList& zellen);
void buchungAendern(Bestand& b, int index, const QStringList& zellen);
void buchungLoeschen(Bestand& b, int index);

// Removes the `anzahl` bookings with the earliest dates (equal dates: the
// earliest entered); the others keep their order. No quantity changes.
void aeltesteLoeschen(Bestand& b, int anzahl = 100);

} // namespace Warenbuch
