#include "training/ergebnislisten/Ergebnisliste.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"

#include <QVector>

#include <algorithm>

namespace Ergebnisliste {

const QString ranglistenueberschrift =
    QStringLiteral("TEILER  DATUM       SCHÜTZE") + QString(35, QLatin1Char(' ')) + QStringLiteral("SCHIESSART");

namespace {

QString einstellig(const QVariant& wert)
{
    return zahlformatieren(QVariant(double(zahllesen(QVariant(feldtextlesen(wert))))), 1);
}

struct Teilerplatz
{
    QString teiler;
    QString datum;
    QString name;
    QString art;
};

void kopfschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, const Optionen& o)
{
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Ergebnislisten mit folgenden Kriterien:"));
    datei.zeile(auswahl.zeitraum ? QStringLiteral("Ergebnisse vom ") + auswahl.vom + QStringLiteral(" bis ") + auswahl.bis
                                 : QStringLiteral("Gesamter Zeitbereich (alles)"));
    datei.zeile(QStringLiteral("Max. zu listende Serien je Disziplin: ")
                + (o.serientext == QLatin1String("0") ? QStringLiteral("Alle") : o.serientext));
    datei.zeile(QStringLiteral("Sortierung nach ") + (o.nachDatum ? QStringLiteral("Datum") : QStringLiteral("Ergebnis")));
    datei.zeile();
    datei.zeile();
}

QString eintrag(const Ergebniszeile& z, const Optionen& o, const QString& bewertung)
{
    QString text;
    if (o.datum)
        text += feldtextlesen(z.datum);
    text += textrechtsausrichten(einstellig(z.ergebnis), 7);
    if (o.ausschuss)
        text += QStringLiteral(" /") + textrechtsausrichten(einstellig(z.ausschuss), 7);
    text += QStringLiteral("    ");
    if (o.art)
        text += textlinksausrichten(feldtextlesen(z.art), 22);
    return text + bewertung;
}

void unterstrichen(Berichtsdatei& datei, const QString& zeile, QChar strich)
{
    datei.zeile(zeile);
    datei.zeile(QString(zeile.size(), strich));
}

// One discipline's results: C to a line, the last line ended after the
// last result.
void disziplinschreiben(Berichtsdatei& datei, const QString& disziplin, const QStringList& eintraege, int spalten)
{
    unterstrichen(datei, QStringLiteral("Disziplin: ") + disziplin, QLatin1Char('-'));
    int aufDerZeile = 0;
    for (int i = 0; i < eintraege.size(); ++i) {
        datei.text(eintraege[i]);
        ++aufDerZeile;
        const bool letzter = i == eintraege.size() - 1;
        if (letzter || aufDerZeile >= spalten) {
            datei.zeile();
            aufDerZeile = 0;
        }
    }
    datei.zeile();
}

void ranglisteschreiben(Berichtsdatei& datei, const QVector<Teilerplatz>& plaetze, int zeilen)
{
    datei.zeile(ranglistenueberschrift);
    datei.zeile(QString(72, QLatin1Char('=')));
    for (int r = 0; r < zeilen && r < plaetze.size(); ++r) {
        const Teilerplatz& p = plaetze[r];
        datei.zeile(p.teiler + QStringLiteral("  ") + textlinksausrichten(p.datum, 12) + textlinksausrichten(p.name, 40)
                    + QStringLiteral("  ") + p.art);
    }
}

} // namespace

QString schreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& o, const std::function<void(int)>& fortschritt)
{
    Mitgliederbestand mitglieder;
    Ergebnisbestand ergebnisse;
    const bool mitMemo = o.bewertung.irgendeine();
    if (!mitglieder.lesen(db)
        || !ergebnisse.lesen(db, auswahl,
                             o.nachDatum ? Ergebnisbestand::Reihenfolge::Datum : Ergebnisbestand::Reihenfolge::Ergebnis,
                             Ergebnisbestand::Gruppierung::MitgliedUndDisziplin, mitMemo))
        return ergebnisse.fehler().isEmpty() ? QStringLiteral("Die Mitglieder konnten nicht gelesen werden.")
                                             : ergebnisse.fehler();
    kopfschreiben(datei, auswahl, o);

    const int spalte = Mitgliederlauf::selektionsspalte(liste);
    const QVector<int> disziplinen = auswahl.gewaehlteDisziplinen();
    QVector<Teilerplatz> plaetze;
    for (int k = 1; k <= liste.zeilenanzahl(); ++k) {
        if (fortschritt)
            fortschritt(k * int(disziplinen.size()));
        const Mitgliedseintrag* m = Mitgliederlauf::zugelassen(liste, k, spalte, auswahl, mitglieder);
        if (!m)
            continue;
        const int kennung = liste.zelltext(k, 1).trimmed().toInt();
        const QString name = m->nachname + QLatin1Char(' ') + m->vorname;
        bool kopfGeschrieben = false;
        for (const int d : disziplinen) {
            QStringList eintraege;
            for (const int i : ergebnisse.gruppe(kennung, d)) {
                const Ergebniszeile& z = ergebnisse.zeile(i);
                if (z.ergebnis.isNull() || !z.ergebnis.isValid())
                    continue;
                if (o.serien != 0 && eintraege.size() >= o.serien)
                    break;
                const Schussbewertung::Schuesse schuesse =
                    mitMemo ? Schussbewertung::lesen(z.memo) : Schussbewertung::Schuesse{};
                if (o.teilerrangliste)
                    for (const QString& teiler : Schussbewertung::teilerbis50(schuesse))
                        plaetze.append({teiler, feldtextlesen(z.datum), name, feldtextlesen(z.art)});
                eintraege << eintrag(z, o, Schussbewertung::bewerten(schuesse, o.bewertung));
            }
            if (o.teilerrangliste || eintraege.isEmpty())
                continue;
            if (!kopfGeschrieben)
                unterstrichen(datei, QStringLiteral("Ergebnisse von ") + name, QLatin1Char('='));
            kopfGeschrieben = true;
            disziplinschreiben(datei, disziplinnamen[std::size_t(d)].trimmed(), eintraege, std::max(o.spalten, 1));
        }
        if (kopfGeschrieben) {
            datei.zeile();
            datei.zeile();
        }
    }
    if (o.teilerrangliste) {
        std::stable_sort(plaetze.begin(), plaetze.end(),
                         [](const Teilerplatz& a, const Teilerplatz& b) { return a.teiler < b.teiler; });
        ranglisteschreiben(datei, plaetze, o.ranglistenzeilen);
    }
    return {};
}

} // namespace Ergebnisliste
