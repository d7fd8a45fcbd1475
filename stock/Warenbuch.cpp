/*
 * Keeps the goods and their bookings in a `Bestand`: reads it from the file's bytes, turns it back
 * into lines and applies the user's changes. The file holds a count line and the goods rows, then
 * a count line and the booking rows. Bookings refer to their goods by the text of group and
 * article, and each goods row carries a running stock that booking changes adjust. The functions
 * ending in "fehler" only return messages; the changing functions do not call them, so the caller
 * has to check first.
 */
#include "stock/Warenbuch.h"

#include "core/Datumprozeduren.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Zeilendatei.h"
#include "platform/Zeichensatz.h"
#include "stock/Seitendatei.h"

#include <algorithm>
#include <numeric>

namespace Warenbuch {

namespace {

// A line of the file as text, in the file's encoding.
QString text(QByteArrayView zeile, bool utf8)
{
    // `fromRawData` does not copy, so the line's bytes must stay alive during the decoding.
    return utf8 ? QString::fromUtf8(zeile) : windows1252::dekodieren(QByteArray::fromRawData(zeile.data(), zeile.size()));
}

// A count line: the number in it, blanks around it allowed; nothing when
// it holds no number.
std::optional<int> zaehlerlesen(QByteArrayView zeile)
{
    bool ok = false;
    // Digits and blanks have the same bytes in both encodings, so the count is read without asking
    // for the mark.
    const int n = text(zeile, false).trimmed().toInt(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

// Reads `anzahl` rows from the next line on, each split straight into
// place by `ablegen` (which sets `kurz` for a short row); fewer when the
// file ends first.
template<typename Ablage>
void zeilenlesen(Textdatei::Zeilenfolge& folge, int anzahl, QString& schaden, Ablage ablegen)
{
    int vorhanden = 0;
    bool kurz = false;
    for (; vorhanden < anzahl && !folge.ende(); ++vorhanden) {
        const QByteArrayView zeile = folge.naechste();
        // Rows beyond the limit are still consumed and counted, though not stored. That way the
        // count line of the bookings is found where it belongs, and `zeilenteilenMelden` sees the
        // true number.
        if (vorhanden < Seitendatei::hoechstzeilen)
            ablegen(zeile, kurz);
    }
    if (vorhanden < anzahl && schaden.isEmpty())
        schaden = QStringLiteral("weniger Zeilen als angegeben");
    Seitendatei::zeilenteilenMelden(vorhanden, kurz, schaden);
}

// A booking's cells in one scan of its line.
Buchungszellen buchungszellenTeilen(QByteArrayView zeile, bool& kurz)
{
    // The cells are views into the line, not copies; cells a short row lacks stay empty.
    Buchungszellen zellen{};
    std::size_t n = 0;
    const char* anfang = zeile.begin();
    const char* const ende = zeile.end();
    // The last cell ends at the next TAB too: cells beyond it are left out.
    for (;;) {
        const char* tab = std::find(anfang, ende, '\t');
        zellen[n++] = QByteArrayView(anfang, tab - anfang);
        if (tab == ende || n == zellen.size())
            break;
        anfang = tab + 1;
    }
    kurz = kurz || n < zellen.size();
    return zellen;
}

// Changes the running stock of one goods row and never leaves it below 0: 3 with a change of -5
// becomes 0. A `ware` of -1, the "not found" of `warenzeile`, changes nothing.
void mengeAendern(Bestand& b, int ware, Betrag aenderung)
{
    if (ware < 0)
        return;
    QString& zelle = b.waren[ware][bestand];
    Betrag q = menge(zelle) + aenderung;
    if (q < Betrag())
        q = Betrag();
    zelle = mengetext(q);
}

// What a booking does to the stock: 10 in and 3 out give +7. Undoing a booking applies the
// negative.
Betrag wirkung(const QStringList& zellen)
{
    return menge(zellen[eingang]) - menge(zellen[ausgang]);
}

} // namespace

QString dateiname()
{
    return QStringLiteral("F_Waren_ZEB7.ZEB");
}

QString zaehlzeile(int anzahl)
{
    return QStringLiteral(" %1 ").arg(anzahl);
}

Betrag menge(const QString& text)
{
    return betraglesen(QVariant(text));
}

QString mengetext(Betrag m)
{
    return m.text(2);
}

// Returns at the first point where the structure breaks, with the goods read so far. Bookings are
// not stored here but handed to `buchung` one by one; the views it gets point into `inhalt`, so it
// must copy what it keeps beyond the life of those bytes.
Bestand lesen(QByteArrayView inhalt, QString& schaden, const Buchungsablage& buchung)
{
    Bestand b;
    // The mark stands before the first line only, yet tells every line's
    // encoding.
    const bool utf8 = utf8::markiert(inhalt);
    Textdatei::Zeilenfolge folge(utf8 ? inhalt.sliced(utf8::marke.size()) : inhalt);
    if (folge.ende())
        return b;
    const auto n = zaehlerlesen(folge.naechste());
    if (!n) {
        schaden = QStringLiteral("die Anzahl der Waren ist keine Zahl");
        return b;
    }
    // Capped, so that a huge number in a damaged count line does not reserve memory for rows that
    // are never stored.
    b.waren.reserve(std::min(*n, Seitendatei::hoechstzeilen));
    zeilenlesen(folge, *n, schaden, [&b, utf8](QByteArrayView z, bool& kurz) {
        b.waren.append(Seitendatei::zeileteilen(text(z, utf8), warenzellen, kurz));
    });
    if (folge.ende()) {
        if (schaden.isEmpty())
            schaden = QStringLiteral("die Buchungen fehlen");
        return b;
    }
    const auto m = zaehlerlesen(folge.naechste());
    if (!m) {
        if (schaden.isEmpty())
            schaden = QStringLiteral("die Anzahl der Buchungen ist keine Zahl");
        return b;
    }
    zeilenlesen(folge, *m, schaden,
                [&](QByteArrayView z, bool& kurz) { buchung(buchungszellenTeilen(z, kurz), b.naechsteNr++); });
    return b;
}

QStringList zeilen(const Bestand& b)
{
    QStringList ergebnis;
    ergebnis.reserve(b.waren.size() + b.buchungen.size() + 2);
    // Count lines and rows must keep the order in which `lesen` expects them.
    ergebnis.append(zaehlzeile(int(b.waren.size())));
    ergebnis += Seitendatei::zeilenverbinden(b.waren);
    ergebnis.append(zaehlzeile(int(b.buchungen.size())));
    for (const Buchung& z : b.buchungen)
        ergebnis.append(zellenzeile(z.zellen));
    return ergebnis;
}

// Compares the text exactly and searches from the end, so of two equal rows the last one counts.
int warenzeile(const Bestand& b, const QString& g, const QString& a)
{
    for (int i = int(b.waren.size()) - 1; i >= 0; --i)
        if (b.waren[i][gruppe] == g && b.waren[i][artikel] == a)
            return i;
    return -1;
}

QStringList warenfehler(const Wareneingabe& e)
{
    QStringList f;
    if (e.artikel.trimmed().isEmpty() || e.gruppe.trimmed().isEmpty())
        f << QStringLiteral("...die Warengruppe und das Produkt angegeben werden muß.");
    if (!(menge(e.mindest) > Betrag()))
        f << QStringLiteral("...die Mindesteinheiten über 0 sein müssen.");
    if (menge(e.bestand) < Betrag())
        f << QStringLiteral("...der aktuelle Bestand nicht unter 0 sein darf.");
    return f;
}

Warenergebnis wareSpeichern(Bestand& b, const Wareneingabe& e, int alt)
{
    const QStringList neu{e.gruppe.trimmed(), e.artikel.trimmed(), e.bestand.trimmed(),
                          e.mindest.trimmed(), e.einheit, e.lieferant};
    // Runs before any change, so `doppelt` leaves the stock book as it was. The row being edited,
    // `alt`, is skipped; a negative `alt` means new goods.
    for (int i = 0; i < b.waren.size(); ++i)
        if (i != alt && b.waren[i][gruppe] == neu[gruppe] && b.waren[i][artikel] == neu[artikel])
            return Warenergebnis::doppelt;
    if (alt >= 0) {
        const QString altgruppe = b.waren[alt][gruppe];
        const QString altartikel = b.waren[alt][artikel];
        b.waren.removeAt(alt);
        // Bookings know their goods only by these texts, so a rename must be carried into them or
        // they would lose their goods row. The edited row itself moves to the end, which shifts
        // indexes.
        if (altgruppe != neu[gruppe] || altartikel != neu[artikel])
            for (Buchung& z : b.buchungen)
                if (z.zellen[bgruppe] == altgruppe && z.zellen[bartikel] == altartikel) {
                    z.zellen[bgruppe] = neu[gruppe];
                    z.zellen[bartikel] = neu[artikel];
                }
    }
    b.waren.append(neu);
    return Warenergebnis::uebernommen;
}

void wareLoeschen(Bestand& b, int index)
{
    // Copied before the row goes, because its bookings are then found by these texts.
    const QString g = b.waren[index][gruppe];
    const QString a = b.waren[index][artikel];
    b.waren.removeAt(index);
    b.buchungen.removeIf([&](const Buchung& z) { return z.zellen[bartikel] == a && z.zellen[bgruppe] == g; });
}

QStringList buchungsfehler(const Buchungseingabe& e)
{
    QStringList f;
    if (e.artikel.isEmpty() || e.gruppe.isEmpty())
        f << QStringLiteral("...eine Waregruppe/Artikel ausgewählt werden muß.");
    if (!Seitendatei::datumgueltig(e.datum))
        f << QStringLiteral("...das Datum nicht korrekt ist.");
    const Betrag ein = menge(e.eingang), aus = menge(e.ausgang);
    if (ein < Betrag() || aus < Betrag())
        f << QStringLiteral("...die Warenein- und ausgänge nicht unter 0 sein dürfen.");
    if (ein.istNull() && aus.istNull())
        f << QStringLiteral("...Wareneingang und Warenausgang nicht 0 sein dürfen.");
    return f;
}

QStringList mengenfehler(const Bestand& b, const QStringList& zellen, int alt)
{
    const int g = warenzeile(b, zellen[bgruppe], zellen[bartikel]);
    if (g < 0)
        return {};
    // The stock as it would be after the booking. For a change the old effect comes off, but only
    // if it was on the same goods: stock 10, old entry 4 in, new entry 6 in gives 12.
    Betrag q = menge(b.waren[g][bestand]) + wirkung(zellen);
    if (alt >= 0) {
        const QStringList& vorher = b.buchungen[alt].zellen;
        if (warenzeile(b, vorher[bgruppe], vorher[bartikel]) == g)
            q -= wirkung(vorher);
    }
    if (q > hoechstmenge)
        return {QStringLiteral("...der Bestand durch die Buchung höchstens 999999999999,99 erreichen darf.")};
    return {};
}

QStringList buchungbilden(const Buchungseingabe& e)
{
    // The order must match the cell indexes such as `bgruppe` and `eingang`.
    return {e.datum, e.gruppe, e.artikel, e.eingang.trimmed(), e.ausgang.trimmed()};
}

void buchen(Bestand& b, const QStringList& zellen)
{
    mengeAendern(b, warenzeile(b, zellen[bgruppe], zellen[bartikel]), wirkung(zellen));
    b.buchungen.append({zellen, b.naechsteNr++});
}

void buchungAendern(Bestand& b, int index, const QStringList& zellen)
{
    const QStringList alt = b.buchungen[index].zellen;
    const int o = warenzeile(b, alt[bgruppe], alt[bartikel]);
    const int g = warenzeile(b, zellen[bgruppe], zellen[bartikel]);
    // Stock 4, with 10 in corrected to 8 in, becomes 2; in two steps it would stop at 0 and end at
    // 8.
    if (o == g) {
        // One correction, clamped once after the whole sum.
        mengeAendern(b, g, wirkung(zellen) - wirkung(alt));
    } else {
        mengeAendern(b, o, -wirkung(alt));
        mengeAendern(b, g, wirkung(zellen));
    }
    b.buchungen.removeAt(index);
    // A changed booking gets a new number and so counts as the newest of its date.
    b.buchungen.append({zellen, b.naechsteNr++});
}

void buchungLoeschen(Bestand& b, int index)
{
    const QStringList& alt = b.buchungen[index].zellen;
    // Must come before the removal, since `alt` refers into the booking itself.
    mengeAendern(b, warenzeile(b, alt[bgruppe], alt[bartikel]), -wirkung(alt));
    b.buchungen.removeAt(index);
}

// Drops the `anzahl` oldest bookings but leaves the running stock of the goods alone, unlike
// `buchungLoeschen`. Only indexes are sorted, by date key and then number, so the remaining
// bookings keep their order. An `anzahl` above the number of bookings removes them all.
void aeltesteLoeschen(Bestand& b, int anzahl)
{
    QVector<int> folge(b.buchungen.size());
    std::iota(folge.begin(), folge.end(), 0);
    QVector<QString> schluessel(b.buchungen.size());
    for (int i = 0; i < b.buchungen.size(); ++i)
        schluessel[i] = sortierdatumbilden(b.buchungen[i].zellen[datum]);
    std::sort(folge.begin(), folge.end(), [&](int x, int y) {
        if (schluessel[x] != schluessel[y])
            return schluessel[x] < schluessel[y];
        return b.buchungen[x].nr < b.buchungen[y].nr;
    });
    QVector<bool> weg(b.buchungen.size(), false);
    for (int i = 0; i < std::min<int>(anzahl, int(folge.size())); ++i)
        weg[folge[i]] = true;
    QVector<Buchung> rest;
    for (int i = 0; i < b.buchungen.size(); ++i)
        if (!weg[i])
            rest.append(b.buchungen[i]);
    b.buchungen = std::move(rest);
}

} // namespace Warenbuch
