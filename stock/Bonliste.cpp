/*
 * Writes the takings of serving persons as a table, working directly on their stored fixed-width
 * lines. The lines are first narrowed to the chosen date, then written row by row while a running
 * subtotal and the grand total grow. The caller supplies the lines with each person's entries next
 * to each other, as nothing is sorted here.
 */
#include "stock/Bonliste.h"

#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "stock/Seitendatei.h"

#include <algorithm>

namespace Bonliste {

namespace {

const QString euro = QStringLiteral("€");

// The stored total rounded to cents; ten question marks read as 0.
Betrag einnahme(const QString& zeile)
{
    return betraglesen(QVariant(zeile.mid(580, 10))).gerundet(2);
}

// The label, then one empty cell for each ticked column before the takings.
QString summenzeile(const QString& titel, const Wahl& w, Betrag betrag)
{
    // With name and street ticked, "Gesamtsumme: ||" puts the label in the first cell and the
    // amount in the third. With only the takings ticked, label and amount share one cell.
    QString z = titel;
    for (std::size_t i = 0; i < 5; ++i)
        if (w.spalten[i])
            z += QLatin1Char('|');
    return z + betrag.anzeige(euro) + QLatin1Char('|');
}

} // namespace

QStringList fehler(const Wahl& w)
{
    QStringList f;
    if (std::none_of(w.spalten.begin(), w.spalten.end(), [](bool b) { return b; }))
        f << QStringLiteral("...mindestens eine Listenauswahl getroffen werden muß.");
    if (w.nurDatum && !Seitendatei::datumgueltig(w.datum))
        f << QStringLiteral("...das zu berücksichtigende Buchungsdatum nicht korrekt ist.");
    return f;
}

void schreiben(Berichtsdatei& d, const QStringList& zeilen, const Wahl& w)
{
    // Heads, `spalten` and the cells below share one index order; moving one entry means moving it
    // in all three.
    static const std::array<const char*, 6> kopf{"<Bedienung (Name)|", "<Straße|", "<Wohnort|", "<Bed.-Datum|",
                                                 "<Bed.-Zeit von-bis|", ">Einnahmen|"};
    d.zeile(QStringLiteral("#t#"));
    QString k;
    for (std::size_t i = 0; i < kopf.size(); ++i)
        if (w.spalten[i])
            k += QString::fromUtf8(kopf[i]);
    d.zeile(k);
    d.zeile(QStringLiteral("#s#"));
    // Filtering comes before the loop so that the look at the next line for a subtotal meets only
    // listed lines. The date must match character for character.
    QStringList gelistet;
    for (const QString& z : zeilen)
        if (!w.nurDatum || z.mid(73, 10) == w.datum)
            gelistet.append(z);
    Betrag summe, zwischensumme;
    for (int i = 0; i < gelistet.size(); ++i) {
        const QString& z = gelistet[i];
        const std::array<QString, 5> zellen{z.mid(0, 30).trimmed(), z.mid(31, 20).trimmed(), z.mid(52, 20).trimmed(),
                                            z.mid(73, 10), z.mid(84, 8) + QLatin1Char(' ') + z.mid(92, 8)};
        // Read even when the takings column is not ticked, because the sums need it.
        const Betrag betrag = einnahme(z);
        QString zeile;
        for (std::size_t s = 0; s < 5; ++s)
            if (w.spalten[s])
                zeile += zellen[s] + QLatin1Char('|');
        if (w.spalten[5])
            zeile += betrag.anzeige(euro) + QLatin1Char('|');
        d.zeile(zeile);
        summe += betrag;
        zwischensumme += betrag;
        // The first 72 characters hold name, street and town, so one person's lines on different
        // dates share a subtotal.
        const bool letzte = i + 1 == gelistet.size() || gelistet[i + 1].left(72) != z.left(72);
        if (w.zwischensummen && letzte) {
            d.zeile(summenzeile(QStringLiteral("Zwischensumme: "), w, zwischensumme));
            d.zeile(QStringLiteral("#s#"));
            zwischensumme = Betrag();
        }
    }
    // Each subtotal has already written its own separator.
    if (!w.zwischensummen)
        d.zeile(QStringLiteral("#s#"));
    d.zeile(summenzeile(QStringLiteral("Gesamtsumme: "), w, summe));
    d.zeile(QStringLiteral("#e#"));
}

} // namespace Bonliste
