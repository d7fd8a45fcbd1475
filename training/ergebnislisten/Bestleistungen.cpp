/*
 * Writes a table of the best results for each chosen discipline. Members and results are both read
 * before the first line is written, so a read fault leaves the report without any line. The
 * results arrive already ordered and grouped by discipline; the loop only filters them by member
 * and status and numbers them up to the limit.
 */
#include "training/ergebnislisten/Bestleistungen.h"

#include "core/Berichtsdatei.h"
#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"

namespace Bestleistungen {

namespace {

QString wert(const QVariant& feld)
{
    return textrechtsausrichten(zahlformatieren(QVariant(double(zahllesen(QVariant(feldtextlesen(feld))))), 1), 6);
}

QString zeitraumzeile(const Ergebnisauswahl& a)
{
    return a.zeitraum ? QStringLiteral("Ergebnisse vom ") + a.vom + QStringLiteral(" bis ") + a.bis
                      : QStringLiteral("Gesamter Zeitbereich (alles)");
}

} // namespace

QString schreiben(Berichtsdatei& datei, Datenbank& db, const Ergebnisauswahl& auswahl, const Optionen& o,
                  const std::function<void(int)>& fortschritt)
{
    Mitgliederbestand mitglieder;
    Ergebnisbestand ergebnisse;
    // The members are read first and `||` stops at the first failure, so the results then have no
    // fault text; an empty one is therefore taken to mean the members.
    if (!mitglieder.lesen(db)
        || !ergebnisse.lesen(db, auswahl, Ergebnisbestand::Reihenfolge::Ergebnis,
                             Ergebnisbestand::Gruppierung::Disziplin, false))
        return ergebnisse.fehler().isEmpty() ? QStringLiteral("Die Mitglieder konnten nicht gelesen werden.")
                                             : ergebnisse.fehler();
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Bestleistungen der ") + o.serientext + QStringLiteral(" besten Serien je Disziplin"));
    datei.zeile(zeitraumzeile(auswahl));
    datei.zeile(QStringLiteral("Max. zu listende Serien je Disziplin: ") + o.serientext);
    datei.zeile();
    datei.zeile();
    int fertig = 0;
    for (const int d : auswahl.gewaehlteDisziplinen()) {
        // Called before the discipline's rows are written, and for disciplines without rows too,
        // so the count reaches the number chosen.
        if (fortschritt)
            fortschritt(++fertig);
        // Counts written rows, not results looked at: with a limit of 10 and two results skipped,
        // the twelfth still appears. A limit of 0 ends the loop at once.
        int nummer = 0;
        for (const int i : ergebnisse.gruppe(d)) {
            if (nummer >= o.serien)
                break;
            const Ergebniszeile& z = ergebnisse.zeile(i);
            if (z.ergebnis->isNull() || !z.ergebnis->isValid() || !z.mitKennung)
                continue;
            const Mitgliedseintrag* m = mitglieder.finden(z.kennung);
            if (!m || !Mitgliederlauf::statuserlaubt(auswahl.status, m->aktiv))
                continue;
            // The heading waits for the first accepted row, so a discipline whose results all drop
            // out gets neither heading nor end line.
            if (++nummer == 1) {
                datei.zeile(QStringLiteral("Disziplin: ") + disziplinnamen[std::size_t(d)].trimmed());
                datei.zeile(QStringLiteral("#t#"));
                datei.zeile(QStringLiteral(">LNr|>Ergebnis|<Datum|<Nachname|<Vorname|<Schießart|"));
                datei.zeile(QStringLiteral("#s#"));
            }
            QString ergebnis = wert(*z.ergebnis);
            if (o.ausschuss)
                ergebnis += QLatin1Char('/') + wert(*z.ausschuss);
            datei.zeile(berichtszeile({QString::number(nummer), ergebnis, feldtextlesen(*z.datum), m->nachname,
                                       m->vorname, feldtextlesen(*z.art)}));
        }
        if (nummer == 0)
            continue;
        datei.zeile(QStringLiteral("#e#"));
        // Depends on the limit, not on the rows written: with a limit of 20 and three rows the
        // line is still added.
        if (o.serien >= 20)
            datei.zeile(QStringLiteral("#"));
        datei.zeile();
        datei.zeile();
    }
    return {};
}

} // namespace Bestleistungen
