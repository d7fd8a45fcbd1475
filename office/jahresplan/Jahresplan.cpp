/*
 * Checks, converts, reads, totals and lists the rows of an annual plan. The functions share no
 * state: a row is a list of texts addressed by position, and the order set in zeile() is the one
 * the duplicate check, the sums and the report rely on. Input is meant to pass eingabefehler()
 * first, then zeile() turns it into a row.
 */
#include "office/jahresplan/Jahresplan.h"

#include "core/Berichtsdatei.h"
#include "core/Betragseingabe.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Zeilendatei.h"
#include "office/Kalenderdatum.h"

namespace Jahresplan {

QStringList eingabefehler(const QString& datum, const QString& art, const QString& ausgaben,
                          const QString& einnahmen)
{
    // Faults are collected instead of stopping at the first, so the user sees them together; an
    // empty list means the input is accepted. The club is not checked and may be empty.
    QStringList fehler;
    if (!kalendertaggueltig(datum))
        fehler << QStringLiteral("...das Datum nicht korrekt ist.");
    if (art.trimmed().isEmpty())
        fehler << QStringLiteral("...die Planungsart eingetragen werden muß.");
    if (!Betragseingabe::betraggueltig(ausgaben))
        fehler << QStringLiteral("...die Ausgaben keine gültige Zahl sind.");
    if (!Betragseingabe::betraggueltig(einnahmen))
        fehler << QStringLiteral("...die Einnahmen keine gültige Zahl sind.");
    return fehler;
}

QString betragstext(const QString& text)
{
    return Betragseingabe::feldtext(text);
}

QStringList zeile(const QString& datum, const QString& verein, const QString& art, const QString& ausgaben,
                  const QString& einnahmen)
{
    return {datum.trimmed(), verein.trimmed(), art.trimmed(), betragstext(ausgaben), betragstext(einnahmen)};
}

bool doppelt(const QVector<QStringList>& zeilen, const QString& datum, const QString& art, int ausser)
{
    // zeile() stores trimmed cells, so the input is trimmed the same way before comparing.
    const QString schluessel = datum.trimmed() + art.trimmed();
    for (int i = 0; i < zeilen.size(); ++i)
        if (i != ausser && zeilen[i].value(0) + zeilen[i].value(2) == schluessel)
            return true;
    return false;
}

Summen summenbilden(const QVector<QStringList>& zeilen)
{
    Summen s;
    for (const QStringList& z : zeilen) {
        s.ausgaben += betraglesen(QVariant(z.value(3)));
        s.einnahmen += betraglesen(QVariant(z.value(4)));
    }
    return s;
}

bool lesen(const QString& pfad, QVector<QStringList>& zeilen, QString* fehler)
{
    QStringList text;
    // Cleared before reading, so a failed read leaves the caller with no rows instead of old ones.
    zeilen.clear();
    if (!Textdatei::lesen(pfad, text, fehler))
        return false;
    for (const QString& t : text) {
        // Empty parts are kept, so cells hold their position: A, TAB, TAB, B gives three cells
        // with an empty second, and two more are appended.
        QStringList z = t.split(QLatin1Char('\t'));
        while (z.size() < zellen)
            z.append(QString());
        zeilen.append(z);
    }
    return true;
}

QStringList dateizeilen(const QVector<QStringList>& zeilen)
{
    QStringList text;
    for (const QStringList& z : zeilen)
        text.append(zellenzeile(z));
    return text;
}

QStringList eintraege(const QVector<QStringList>& zeilen, int spalte)
{
    QStringList werte;
    for (const QStringList& z : zeilen)
        if (!werte.contains(z.value(spalte)))
            werte.append(z.value(spalte));
    return werte;
}

void berichtschreiben(Berichtsdatei& datei, const QVector<QStringList>& zeilen)
{
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Datum|<Verein/Abteilung|<Planungsart|>Kosten|>Einnahmen|"));
    datei.zeile(QStringLiteral("#s#"));
    // Cells beyond the fifth, which lesen() keeps, are cut so that a row fits the five headings.
    for (const QStringList& z : zeilen)
        datei.zeile(berichtszeile(z.mid(0, zellen)));
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
    const Summen s = summenbilden(zeilen);
    // The labels are padded to nine characters so that the amounts start in the same column.
    datei.zeile(QStringLiteral("Ausgaben ") + betragausrichten(s.ausgaben, 12));
    datei.zeile(QStringLiteral("Einnahmen") + betragausrichten(s.einnahmen, 12));
    datei.zeile(QStringLiteral("Gesamt   ") + betragausrichten(s.gesamt(), 12));
}

} // namespace Jahresplan
