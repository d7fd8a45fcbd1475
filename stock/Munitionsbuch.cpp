/*
 * Checks ammunition sales, turns them into stored rows, closes the book at the year's end and
 * writes two reports from the rows. An input goes through `fehler` first and then through `zeile`,
 * whose cell order the reports rely on. The closing keeps its progress in a note file instead of
 * in memory: `jahresabschluss` writes it ahead of the archive, and `abschlussvollenden` compares
 * it with the files at the next start to decide between finishing, taking back and merely tidying
 * up. Both reports sort their own copy of the rows and end with the same total.
 */
#include "stock/Munitionsbuch.h"

#include "core/Berichtsdatei.h"
#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/controls/roListBoxModell.h"
#include "stock/Seitendatei.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace Munitionsbuch {

namespace {

const QString waehrungszeichen = QStringLiteral("€");

Betrag preis(const QString& text)
{
    return betraglesen(QVariant(text));
}

// Comes after the last table row: both reports write "#t#" ahead of their column heads, and the
// "#e#" here follows the rows, so that the total stands below the table.
void summeschreiben(Berichtsdatei& d, Betrag summe)
{
    d.zeile(QStringLiteral("#e#"));
    d.zeile();
    d.zeile(QStringLiteral("Summe der Einnahmen:  ") + summe.anzeige(waehrungszeichen));
}

// The note of a closing under way.
QString vermerkpfad(const QString& ordner)
{
    // Plain concatenation, so `ordner` has to end with "/".
    return ordner + QStringLiteral("F_Munitionsabschluss_ZEB7.ZEB");
}

// What tells the book's content apart: its checksum, or "-" when there is
// no book. A copy or a restore of the same book keeps it.
QString inhaltskennung(const QString& pfad)
{
    QFile datei(pfad);
    // The hexadecimal checksum has 64 digits, so it can never equal "-". An existing but empty
    // book has a checksum of its own and is thus told apart from a missing one.
    if (!datei.open(QIODevice::ReadOnly))
        return QStringLiteral("-");
    return QString::fromLatin1(QCryptographicHash::hash(datei.readAll(), QCryptographicHash::Sha256).toHex());
}

} // namespace

QString dateiname()
{
    return QStringLiteral("F_Munitionsverkauf_ZEB7.ZEB");
}

QStringList fehler(const Eingabe& e)
{
    // Each text finishes a sentence that the caller begins, and all faults are gathered so that
    // the user sees them together. An empty list means the sale can be stored.
    QStringList f;
    if (e.kaeufer.trimmed().isEmpty())
        f << QStringLiteral("...der Käufer fehlt.");
    if (e.art.trimmed().isEmpty())
        f << QStringLiteral("...die Munitionsart fehlt.");
    if (!Seitendatei::datumgueltig(e.datum))
        f << QStringLiteral("...das Datum nicht korrekt ist.");
    if (ganzzahllesen(QVariant(e.anzahl)) < 1)
        f << QStringLiteral("...die Anzahl größer 0 sein muß.");
    if (!Betragseingabe::betraggueltig(e.preis))
        f << QStringLiteral("...der Kaufpreis keine gültige Zahl ist.");
    return f;
}

// Expects an input that `fehler` has passed, because a price that cannot be read would become 0,00
// here. The cells are 0 date, 1 buyer, 2 kind, 3 count, 4 price and 5 remark; both reports address
// them by these numbers.
QStringList zeile(const Eingabe& e)
{
    return {e.datum, e.kaeufer, e.art, e.anzahl, Betragseingabe::betragvon(e.preis).value_or(Betrag()).text(2),
            e.bemerkung};
}

QString archivnamefehler(const QString& name, bool& leer)
{
    // Set on each call. An empty name also skips the loop and yields the empty text, so a caller
    // has to look at `leer` before taking an empty result as consent.
    leer = name.isEmpty();
    // Upper case is used for the test alone, so small letters pass: "Verkauf1" is accepted,
    // "Verkauf-1" fails at the hyphen. Dots and slashes fail as well, which keeps a folder or an
    // extension out of the name.
    for (const QChar c : name.toUpper())
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
            return QStringLiteral("Es dürfen nur Buchstaben(A bis Z, 0 bis 9) eingegeben werden. Der Jahresabschluß "
                                  "wird nicht ausgeführt!");
    return QString();
}

bool jahresabschluss(const QString& archivpfad, const QString& buchpfad, const QVector<QStringList>& zeilen)
{
    const QString vermerk = vermerkpfad(QFileInfo(buchpfad).path() + QLatin1Char('/'));
    if (!Seitendatei::schreiben(vermerk, {QFileInfo(archivpfad).fileName(), inhaltskennung(buchpfad)}))
        return false;
    if (!Seitendatei::schreiben(archivpfad, Seitendatei::zeilenverbinden(zeilen))) {
        Dateiersetzung::entfernen(vermerk);
        return false;
    }
    QString fehler;
    if (!Textdatei::schreiben(buchpfad, {}, &fehler)) {
        // Without its archive the note undoes nothing more; where the
        // archive stays, the note has the next start complete the closing.
        if (Dateiersetzung::entfernen(archivpfad))
            Dateiersetzung::entfernen(vermerk);
        meldung(Textdatei::schreibfehlermeldung(Seitendatei::schreibfehlertext(buchpfad, QString())
                                                    + QStringLiteral(" Der Jahresabschluß wird nicht ausgeführt."),
                                                fehler),
                Symbol::Kritisch);
        return false;
    }
    // A note that stays names a book content that is gone: the next start
    // then only removes it.
    Dateiersetzung::entfernen(vermerk);
    return true;
}

Abschlussnachlauf abschlussvollenden(const QString& ordner)
{
    const QString vermerk = vermerkpfad(ordner);
    QStringList zeilen;
    if (!QFile::exists(vermerk) || !Textdatei::lesen(vermerk, zeilen))
        return {};
    const QString archiv = zeilen.value(0);
    const QString buch = ordner + dateiname();
    // The test for an empty name is needed because `ordner` plus nothing is the folder itself,
    // which exists. `value(0)` above gives an empty text when the note has no lines.
    const bool archivda = !archiv.isEmpty() && QFile::exists(ordner + archiv);
    if (!archivda) {
        Dateiersetzung::entfernen(vermerk);
        return {QStringLiteral("Ein unterbrochener Jahresabschluß des Munitions-Verkaufsbuchs wurde zurückgenommen: "
                               "alle Buchungen stehen weiter im Verkaufsbuch. Bitte führen Sie den Jahresabschluß "
                               "erneut aus."),
                true};
    }
    if (inhaltskennung(buch) != zeilen.value(1)) {
        // The book was emptied (and maybe written again since): the
        // closing was whole, only its note stayed.
        Dateiersetzung::entfernen(vermerk);
        return {};
    }
    QString fehler;
    // A failure returns before the note is removed, so the next start finds the same state and
    // tries again.
    if (!Textdatei::schreiben(buch, {}, &fehler))
        return {QStringLiteral("Ein unterbrochener Jahresabschluß des Munitions-Verkaufsbuchs kann nicht vollendet "
                               "werden: ")
                    + fehler + QStringLiteral(" Die Buchungen stehen schon in der Datei ") + archiv
                    + QStringLiteral("; das Verkaufsbuch wird erst geöffnet, wenn es geleert werden kann."),
                false};
    // Only now may the note go: removed before the book was emptied, it would leave the sales in
    // both files with nothing to tell of it.
    Dateiersetzung::entfernen(vermerk);
    return {QStringLiteral("Ein unterbrochener Jahresabschluß des Munitions-Verkaufsbuchs wurde vollendet: alle "
                           "Buchungen stehen in der Datei ")
                + archiv + QStringLiteral(", das Verkaufsbuch ist leer."),
            true};
}

void buchungslisteschreiben(Berichtsdatei& d, QVector<QStringList> zeilen, const QString& quelle)
{
    // Sorts the function's own copy; the caller's rows keep their order. The stable sort leaves
    // sales of the same day as they came, and the running number is given afterwards, so it is the
    // place in this report and not in the book.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList& a, const QStringList& b) {
        return steuerelemente::zellenVergleich(a[0], b[0], Sortierart::Datum) < 0;
    });
    d.zeile(QStringLiteral("Buchungsliste ") + quelle);
    d.zeile();
    d.zeile(QStringLiteral("#t#"));
    d.zeile(QStringLiteral(">LNr|<Datum|<Käufer|<Munitionsart|>Anzahl|>Preis|<Bemerkung|"));
    d.zeile(QStringLiteral("#s#"));
    Betrag summe;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList& z = zeilen[i];
        const Betrag p = preis(z[4]);
        // The seven fields match the seven column heads above, in the same order; a change to one
        // line needs the same change in the other.
        d.zeile(QString::number(i + 1) + QLatin1Char('|') + z[0] + QLatin1Char('|') + z[1] + QLatin1Char('|') + z[2]
                + QLatin1Char('|') + z[3] + QLatin1Char('|') + p.anzeige(waehrungszeichen) + QLatin1Char('|') + z[5]
                + QLatin1Char('|'));
        summe += p;
    }
    summeschreiben(d, summe);
}

void statistikschreiben(Berichtsdatei& d, QVector<QStringList> zeilen, const QString& quelle)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const QStringList& a, const QStringList& b) {
        // Case-blind as the list sorts, and equal kinds side by side:
        // the group break compares exact texts.
        const int vergleich = steuerelemente::textVergleich(a[2], b[2]);
        return vergleich != 0 ? vergleich < 0 : a[2] < b[2];
    });
    d.zeile(QStringLiteral("Verkaufs-Statistik ") + quelle);
    d.zeile();
    d.zeile(QStringLiteral("#t#"));
    d.zeile(QStringLiteral("<Munitionsart|>Anzahl|>Preis|"));
    d.zeile(QStringLiteral("#s#"));
    Betrag summe, art;
    qint64 anzahl = 0;
    for (int i = 0; i < zeilen.size(); ++i) {
        const QStringList& z = zeilen[i];
        anzahl += ganzzahllesen(QVariant(z[3]));
        // The price already covers the whole sale, so it is not multiplied by the count. Two sales
        // of one kind, 50 for 20,00 and 100 for 35,00, give one line with 150 and 55,00.
        art += preis(z[4]);
        // A group ends at the last row or where the next row has another kind. The test for the
        // last row comes first and keeps `zeilen[i + 1]` within the list. Without rows no group is
        // written and the total is zero.
        if (i + 1 == zeilen.size() || zeilen[i + 1][2] != z[2]) {
            d.zeile(z[2] + QStringLiteral("| ") + QString::number(anzahl) + QLatin1Char('|') + art.anzeige(waehrungszeichen)
                    + QLatin1Char('|'));
            summe += art;
            art = Betrag();
            anzahl = 0;
        }
    }
    summeschreiben(d, summe);
}

} // namespace Munitionsbuch
