#include "training/ergebnislisten/Rangliste.h"

#include "core/Berichtsdatei.h"
#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "platform/controls/roListBoxModell.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"

#include <QVector>

#include <unordered_map>

namespace Rangliste {

namespace {

enum Rangspalte { Punkte, Summe, Klasse, Anzahl, Nachname, Vorname };

// The ranking rows of one discipline, kept in order of points, highest
// first; rows with equal points keep the order of the main list.
class Arbeitstabelle
{
public:
    Arbeitstabelle()
    {
        for (const char* titel : {"Punkte", "Summe Ergebnis", "Klasse", "Anz. Serien", "Nachname", "Vorname"})
            m_modell.spalteHinzufuegen({QString::fromUtf8(titel), 1000, Sortierart::Text, Qt::AlignLeft});
        Listenspalte punkte = m_modell.spalte(Punkte);
        punkte.art = Sortierart::Betrag; // a decimal number with the decimal comma
        m_modell.setSpalte(Punkte, punkte);
    }

    void fuellen(const QVector<QStringList>& zeilen)
    {
        m_modell.setzeZeilen(zeilen);
        m_modell.sort(Punkte, Qt::DescendingOrder);
    }
    int anzahl() const { return m_modell.rowCount(); }
    QString zelle(int zeile, Rangspalte spalte) const { return m_modell.zelle(zeile, spalte); }

private:
    roListBoxModell m_modell;
};

// The number each stored result reads as, made once per value: the rows
// share a few hundred values.
class Ergebniszahlen
{
public:
    float zahl(const QVariant* wert)
    {
        auto it = m_zahlen.find(wert);
        if (it == m_zahlen.end())
            it = m_zahlen.emplace(wert, zahllesen(QVariant(feldtextlesen(*wert)))).first;
        return it->second;
    }

private:
    std::unordered_map<const QVariant*, float> m_zahlen;
};

// A row of the main list that counts, with its member and ID.
struct Teilnehmer
{
    int zeile;
    const Mitgliedseintrag* mitglied;
    int kennung;
};

QVector<Teilnehmer> teilnehmer(const Mitgliederlistenzugriff& liste, const Ergebnisauswahl& auswahl,
                               const Mitgliederbestand& mitglieder)
{
    const int spalte = Mitgliederlauf::selektionsspalte(liste);
    QVector<Teilnehmer> alle;
    for (int k = 1; k <= liste.zeilenanzahl(); ++k)
        if (const Mitgliedseintrag* m = Mitgliederlauf::zugelassen(liste, k, spalte, auswahl, mitglieder))
            alle.append({k, m, liste.zelltext(k, 1).trimmed().toInt()});
    return alle;
}

void tabelleschreiben(Berichtsdatei& datei, const Arbeitstabelle& tabelle, const QVector<int>& zeilen,
                      const QString& kopfzeile, const Optionen& o)
{
    if (zeilen.isEmpty())
        return;
    datei.zeile(QStringLiteral("Rangliste"));
    datei.zeile(kopfzeile);
    datei.zeile(o.serien != 0 ? QStringLiteral("Es wurden die ") + o.serientext
                                    + QStringLiteral(" besten Ergebnisse berücksichtigt.")
                              : QStringLiteral("Es wurde der Durchschnitt aller Ergebnisse berechnet."));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral(">Platz|<Nachname|<Vorname|>Anz|>Ringe|>Punkte|"));
    datei.zeile(QStringLiteral("#s#"));
    QString letztePunkte;
    for (int i = 0; i < zeilen.size(); ++i) {
        const int z = zeilen[i];
        const QString punkte = tabelle.zelle(z, Punkte);
        QString platz;
        if (i == 0 || punkte != letztePunkte) {
            platz = QString::number(i + 1);
            letztePunkte = punkte;
        }
        datei.zeile(berichtszeile({platz, tabelle.zelle(z, Nachname), tabelle.zelle(z, Vorname), tabelle.zelle(z, Anzahl),
                                   tabelle.zelle(z, Summe), punkte}));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
    datei.zeile();
}

} // namespace

QString schreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                  const Ergebnisauswahl& auswahl, const Optionen& o, const std::function<void(int)>& fortschritt)
{
    Mitgliederbestand mitglieder;
    Ergebnisbestand ergebnisse;
    if (!mitglieder.lesen(db)
        || !ergebnisse.lesen(db, auswahl, Ergebnisbestand::Reihenfolge::Ergebnis,
                             Ergebnisbestand::Gruppierung::MitgliedUndDisziplin, false))
        return ergebnisse.fehler().isEmpty() ? QStringLiteral("Die Mitglieder konnten nicht gelesen werden.")
                                             : ergebnisse.fehler();
    listenkopfschreiben(datei);
    const QVector<Teilnehmer> gezaehlt = teilnehmer(liste, auswahl, mitglieder);
    Ergebniszahlen zahlen;
    int gelaufen = 0;
    for (const int d : auswahl.gewaehlteDisziplinen()) {
        QVector<QStringList> zeilen;
        for (const Teilnehmer& t : gezaehlt) {
            if (fortschritt)
                fortschritt(gelaufen + t.zeile);
            const Mitgliedseintrag* m = t.mitglied;
            float summe = 0;
            int anzahl = 0;
            for (const int i : ergebnisse.gruppe(t.kennung, d)) {
                if (o.serien != 0 && anzahl >= o.serien)
                    break;
                const Ergebniszeile& z = ergebnisse.zeile(i);
                if (z.ergebnis->isNull() || !z.ergebnis->isValid())
                    continue;
                summe += zahlen.zahl(z.ergebnis);
                ++anzahl;
            }
            if (anzahl > 0 && anzahl >= o.serien)
                zeilen.append({zahlformatieren(QVariant(double(summe / float(anzahl))), 2),
                               zahlformatieren(QVariant(double(summe)), 1), feldtextlesen(m->klasse),
                               QString::number(anzahl), m->nachname, m->vorname});
        }
        gelaufen += liste.zeilenanzahl();
        if (zeilen.isEmpty())
            continue;
        Arbeitstabelle tabelle;
        tabelle.fuellen(zeilen);
        // The discipline and the table's class stand apart, so that the
        // heading reads "Luftgewehr - Schülerklasse m", not as one word.
        const QString disziplin = QStringLiteral("  ") + disziplinnamen[std::size_t(d)].trimmed() + QStringLiteral(" - ");
        if (!o.klassentrennung) {
            QVector<int> alle(tabelle.anzahl());
            for (int i = 0; i < alle.size(); ++i)
                alle[i] = i;
            tabelleschreiben(datei, tabelle, alle, disziplin + QStringLiteral("Alle Klassen"), o);
            continue;
        }
        // Each row's class read once; each class keeps the order of points.
        QVector<QVector<int>> inKlasse(klassenanzahl);
        for (int i = 0; i < tabelle.anzahl(); ++i) {
            const int c = int(zahllesen(QVariant(tabelle.zelle(i, Klasse)))) - 1;
            if (c >= 0 && c < klassenanzahl)
                inKlasse[c] << i;
        }
        for (int c = 0; c < klassenanzahl; ++c)
            tabelleschreiben(datei, tabelle, inKlasse[c], disziplin + klassennamen[std::size_t(c)], o);
    }
    return {};
}

} // namespace Rangliste
