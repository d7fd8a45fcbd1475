/*
 * Works out what a serving person's voucher blocks sold and brought in, and turns the person into
 * one fixed-width line and back. Each block is counted on its own, the takings are summed, and the
 * sum closes the line. `bilden` refuses nothing itself, so `fehler` has to run first. `lesen`
 * leaves the stored total aside, since `summetext` can work it out again from the blocks.
 */
#include "stock/Bedienungszeile.h"

#include "core/Betragseingabe.h"
#include "core/Textprozeduren.h"
#include "stock/Seitendatei.h"

#include <QRegularExpression>

namespace Bedienungszeile {

namespace {

// The person's fields fill 31 + 21 + 21 + 11 + 8 + 8 = 100 characters; then come four groups of 20
// cells, six characters each, so each group starts 120 further on. `bilden` must write exactly
// these widths, and Bonliste cuts the same line at literal positions, so a changed width has to be
// changed there too.
constexpr int wertpos = 100, vonpos = 220, bispos = 340, rueckpos = 460, summepos = 580;

// A voucher's value is typed money: read as every money field reads it
// ("1.000" is a thousand, refused as too high, never 1,00).
std::optional<Betrag> wertgelesen(const QString& text)
{
    return Betragseingabe::betragvon(text);
}

QString nummer(const QString& text)
{
    return zahlausrichten(ganzzahllesen(QVariant(text)), 6);
}

bool zeitgueltig(const QString& text)
{
    static const QRegularExpression muster(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d$"));
    return muster.match(text.trimmed()).hasMatch();
}

} // namespace

QString standarddateiname()
{
    return QStringLiteral("F_Bon_Personen_ZEB7.STD");
}

Blockergebnis blockberechnen(const Block& b)
{
    Blockergebnis e;
    const qint64 von = ganzzahllesen(QVariant(b.von));
    const qint64 bis = ganzzahllesen(QVariant(b.bis));
    const qint64 rueck = ganzzahllesen(QVariant(b.rueck));
    // The text "0" stands for no returned voucher. The trim matters because the number may come
    // with padding blanks.
    const bool zurueck = b.rueck.trimmed() != QLatin1String("0");
    // A return number must lie within the block, both ends included; without one, only the order
    // of the two ends is tested.
    if ((zurueck && (rueck > bis || rueck < von)) || bis < von) {
        e.fehlerhaft = true;
        e.anzahltext = QString(6, QLatin1Char('?'));
        e.einnahmetext = QString(9, QLatin1Char('?'));
        return e;
    }
    // The return number is the first unsold voucher, so it is not counted: 101 to 200 with 151
    // returned gives 50. Without a return both ends count, giving 100. Equal ends count as 0,
    // which keeps an untouched block (0 to 0) out of the takings.
    if (zurueck)
        e.anzahl = int(rueck - von);
    else if (b.bis.trimmed() != b.von.trimmed())
        e.anzahl = int(bis - von + 1);
    e.anzahltext = zahlausrichten(e.anzahl, 6);
    e.einnahme = (wertgelesen(b.wert).value_or(Betrag()) * e.anzahl).gerundet(2);
    e.einnahmetext = e.einnahme.text(2);
    return e;
}

QString summetext(const Bedienung& b)
{
    Betrag summe;
    for (const Block& block : b.block) {
        const Blockergebnis e = blockberechnen(block);
        // One faulty block makes the whole total unknown; a partial sum is never shown.
        if (e.fehlerhaft)
            return QString(10, QLatin1Char('?'));
        summe += e.einnahme;
    }
    return summe.text(2);
}

QStringList fehler(const Bedienung& b)
{
    QStringList f;
    if (b.name.trimmed().isEmpty())
        f << QStringLiteral("...der Name der Bedienung eingegeben werden muß.");
    if (!Seitendatei::datumgueltig(b.datum))
        f << QStringLiteral("...das Datum nicht korrekt ist.");
    if (!zeitgueltig(b.zeitvon) || !zeitgueltig(b.zeitbis))
        f << QStringLiteral("...die Zeiten im Format hh:mm:ss angegeben werden müssen.");
    // The flags collect over all twenty blocks, so each message appears at most once.
    bool wertungueltig = false, wertzuhoch = false, wertzugenau = false, nummerzulang = false;
    for (const Block& block : b.block) {
        const std::optional<Betrag> gelesen = wertgelesen(block.wert);
        wertungueltig = wertungueltig || !gelesen;
        const Betrag w = gelesen.value_or(Betrag()).gerundet(2);
        // 999,99 just fills the six characters of a value cell; 1000,00 would push everything
        // behind it out of place. Negative values are caught here as well. An unreadable value
        // counts as 0 and so raises only its own message.
        wertzuhoch = wertzuhoch || w < Betrag() || w > Betrag::ausCent(99999);
        // The stored field keeps two decimals: a finer value would be
        // stored rounded while the takings were counted with it unrounded.
        wertzugenau = wertzugenau || gelesen.value_or(Betrag()) != w;
        for (const QString* n : {&block.von, &block.bis, &block.rueck})
            nummerzulang = nummerzulang || ganzzahllesen(QVariant(*n)) > 999999;
    }
    if (wertungueltig)
        f << QStringLiteral("...der Wert eines Bons keine gültige Zahl ist.");
    if (wertzuhoch)
        f << QStringLiteral("...der Wert eines Bons zwischen 0,00 und 999,99 liegen muß.");
    if (wertzugenau)
        f << QStringLiteral("...der Wert eines Bons höchstens zwei Nachkommastellen haben darf.");
    if (nummerzulang)
        f << QStringLiteral("...die Bon-Nummern höchstens 6 Stellen haben dürfen.");
    // The ten question marks of a faulty block are within this limit, so such a person passes
    // here.
    if (summetext(b).size() > 10)
        f << QStringLiteral("...die Gesamteinnahmen höchstens 10 Stellen haben dürfen.");
    return f;
}

QString bilden(const Bedienung& b)
{
    QString z = textauffuellen(b.name, 30) + QLatin1Char(' ') + textauffuellen(b.strasse.left(20), 21)
                + textauffuellen(b.ort.left(20), 21) + textauffuellen(b.datum.trimmed(), 10) + QLatin1Char(' ')
                + textauffuellen(b.zeitvon.trimmed(), 8) + textauffuellen(b.zeitbis.trimmed(), 8);
    // The line is grouped by field, not by block: all values, then all first, last and return
    // numbers. The third block's value is thus at 112 and its first number at 232.
    for (const Block& block : b.block)
        z += betragausrichten(wertgelesen(block.wert).value_or(Betrag()).gerundet(2), 6);
    for (const Block& block : b.block)
        z += nummer(block.von);
    for (const Block& block : b.block)
        z += nummer(block.bis);
    for (const Block& block : b.block)
        z += nummer(block.rueck);
    return z + summetext(b);
}

Bedienung lesen(const QString& zeile)
{
    Bedienung b;
    b.name = zeile.mid(0, 30).trimmed();
    b.strasse = zeile.mid(31, 20).trimmed();
    b.ort = zeile.mid(52, 20).trimmed();
    b.datum = zeile.mid(73, 10);
    b.zeitvon = zeile.mid(84, 8);
    b.zeitbis = zeile.mid(92, 8);
    for (int k = 0; k < bloecke; ++k) {
        Block& block = b.block[std::size_t(k)];
        block.wert = betraglesen(QVariant(zeile.mid(wertpos + 6 * k, 6))).text(2);
        block.von = zeile.mid(vonpos + 6 * k, 6).trimmed();
        block.bis = zeile.mid(bispos + 6 * k, 6).trimmed();
        block.rueck = zeile.mid(rueckpos + 6 * k, 6).trimmed();
    }
    return b;
}

std::array<QString, bloecke> standardwertelesen(const QStringList& zeilen)
{
    std::array<QString, bloecke> werte;
    // `value` gives an empty text for a line the file does not have, so a short list needs no
    // check of its own.
    for (int k = 0; k < bloecke; ++k)
        werte[std::size_t(k)] = betraglesen(QVariant(zeilen.value(k))).text(2);
    return werte;
}

QStringList standardwerteschreiben(const Bedienung& b)
{
    QStringList z;
    for (const Block& block : b.block)
        z << block.wert;
    return z;
}

} // namespace Bedienungszeile
