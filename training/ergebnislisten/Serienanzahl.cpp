/*
 * Counts the chosen results of the members in the main list and writes the counts as a report.
 * Members and results are read first, then the rows of the main list are tested one by one, and
 * those that pass go into the caller's table model. That model does the sorting and the report's
 * lines are read back from it, so the table and the report share one order.
 */
#include "training/ergebnislisten/Serienanzahl.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "platform/controls/roListBoxModell.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"

namespace Serienanzahl {

QString schreiben(Berichtsdatei& datei, roListBoxModell& tabelle, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& o, const std::function<void(int)>& fortschritt)
{
    Mitgliederbestand mitglieder;
    Ergebnisbestand ergebnisse;
    // Both reads come before the first report line, so a fault leaves the report and the table
    // untouched. When the members fail, the results are not read and have no fault text, hence the
    // fixed one.
    if (!mitglieder.lesen(db)
        || !ergebnisse.lesen(db, auswahl, Ergebnisbestand::Reihenfolge::Keine,
                             Ergebnisbestand::Gruppierung::Mitglied, false))
        return ergebnisse.fehler().isEmpty() ? QStringLiteral("Die Mitglieder konnten nicht gelesen werden.")
                                             : ergebnisse.fehler();
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Anzahl Trainingseinheiten"));
    datei.zeile(auswahl.zeitraum ? QStringLiteral("Ergebnisse vom ") + auswahl.vom + QStringLiteral(" bis ") + auswahl.bis
                                 : QStringLiteral("Gesamter Zeitbereich (alles)"));
    if (o.mindesttext != QLatin1String("0"))
        datei.zeile(QStringLiteral("Nur Schützen ab ") + o.mindesttext + QStringLiteral(" Serien berücksichtigt"));
    datei.zeile();
    datei.zeile();

    const int spalte = Mitgliederlauf::selektionsspalte(liste);
    QVector<QStringList> zeilen;
    for (int k = 1; k <= liste.zeilenanzahl(); ++k) {
        if (fortschritt)
            fortschritt(k);
        const Mitgliedseintrag* m = Mitgliederlauf::zugelassen(liste, k, spalte, auswahl, mitglieder);
        if (!m)
            continue;
        const int anzahl = int(ergebnisse.gruppe(m->id).size());
        // With a minimum of 3, a member with 2 results is left out. Members without results can
        // only appear at a minimum of 0, as they miss any higher one.
        if ((o.mindestens == 0 || anzahl >= o.mindestens) && (anzahl > 0 || o.ohneSerienListen))
            zeilen.append({QString::number(anzahl),
                           berichtszeile({m->nachname, m->vorname})});
    }
    tabelle.setzeZeilen(zeilen);
    if (o.nachAnzahl)
        tabelle.sort(0, Qt::DescendingOrder);
    else
        tabelle.sort(1, Qt::AscendingOrder);

    if (tabelle.rowCount() == 0) {
        datei.zeile(QStringLiteral("Keine Daten gefunden."));
        return {};
    }
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral(">Nr.|>Anzahl|<Nachname|<Vorname|"));
    datei.zeile(QStringLiteral("#s#"));
    // The second cell already holds both names with their bars, so a row reads
    // "1|12|Nachname|Vorname|" and fills the four columns.
    for (int i = 0; i < tabelle.rowCount(); ++i)
        datei.zeile(QString::number(i + 1) + QLatin1Char('|') + tabelle.zelle(i, 0) + QLatin1Char('|')
                    + tabelle.zelle(i, 1));
    datei.zeile(QStringLiteral("#e#"));
    return {};
}

} // namespace Serienanzahl
