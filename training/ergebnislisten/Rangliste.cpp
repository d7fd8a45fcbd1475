#include "training/ergebnislisten/Rangliste.h"

#include "core/Berichtsdatei.h"
#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/Mitgliederverzeichnis.h"
#include "platform/controls/roListBoxModell.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"

#include <QVector>

#include <algorithm>
#include <bit>
#include <span>
#include <unordered_map>

namespace Rangliste {

namespace {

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

// A member's score in one discipline: the sum of his first N usable results
// in the statement's order (his best), and how many there were.
struct Wertung
{
    float summe = 0;
    int anzahl = 0;
};

// Every member's score in discipline `d`, made in one walk over the groups
// in the order their rows stand: the walk over the main list then finds
// each member's score in one step, where a look-up of his results would
// wait on the memory for each of a large club's members.
Mitgliederverzeichnis<Wertung> wertungen(const Ergebnisbestand& ergebnisse, int d, const Optionen& o,
                                         Ergebniszahlen& zahlen)
{
    Mitgliederverzeichnis<Wertung> alle;
    ergebnisse.gruppenDurchgehen([&](int mitglied, int disziplin, std::span<const int> zeilen) {
        if (disziplin != (d & 0xff))
            return;
        Wertung w;
        for (const int i : zeilen) {
            if (o.serien != 0 && w.anzahl >= o.serien)
                break;
            const Ergebniszeile& z = ergebnisse.zeile(i);
            if (z.ergebnis->isNull() || !z.ergebnis->isValid())
                continue;
            w.summe += zahlen.zahl(z.ergebnis);
            ++w.anzahl;
        }
        alle.einfuegen(mitglied, w);
    });
    alle.ordnen();
    return alle;
}

// The points as the table shows them, with the key the ranking sorts by:
// the value the shown text reads as, so that equal texts share a place.
struct Punkte
{
    QString text;
    steuerelemente::Sortierschluessel schluessel;
};

// The texts of the values the rows share, each made once: a ranking of a
// large club repeats a few thousand sums and averages.
class Rangtexte
{
public:
    const Punkte* punkte(float wert)
    {
        const quint32 bits = std::bit_cast<quint32>(wert);
        auto it = m_punkte.find(bits);
        if (it == m_punkte.end()) {
            const QString text = zahlformatieren(QVariant(double(wert)), 2);
            it = m_punkte.emplace(bits, Punkte{text, steuerelemente::sortierschluessel(text, Sortierart::Betrag)}).first;
        }
        return &it->second;
    }

    const QString& summe(float wert)
    {
        auto it = m_summen.find(std::bit_cast<quint32>(wert));
        if (it == m_summen.end())
            it = m_summen.emplace(std::bit_cast<quint32>(wert), zahlformatieren(QVariant(double(wert)), 1)).first;
        return it->second;
    }

    const QString& anzahl(int n)
    {
        auto it = m_anzahlen.find(n);
        if (it == m_anzahlen.end())
            it = m_anzahlen.emplace(n, QString::number(n)).first;
        return it->second;
    }

private:
    std::unordered_map<quint32, Punkte> m_punkte; // by the value's bits
    std::unordered_map<quint32, QString> m_summen;
    std::unordered_map<int, QString> m_anzahlen;
};

// A row of the main list that counts, with its member and the index of
// its age class (-1 when it has none of the list).
struct Teilnehmer
{
    int zeile;
    const Mitgliedseintrag* mitglied;
    int klasse;
};

QVector<Teilnehmer> teilnehmer(const Mitgliederlistenzugriff& liste, const Ergebnisauswahl& auswahl,
                               const Mitgliederbestand& mitglieder, bool mitKlasse)
{
    const int spalte = Mitgliederlauf::selektionsspalte(liste);
    QVector<Teilnehmer> alle;
    for (int k = 1; k <= liste.zeilenanzahl(); ++k)
        if (const Mitgliedseintrag* m = Mitgliederlauf::zugelassen(liste, k, spalte, auswahl, mitglieder)) {
            // The class as the table shows it, read back as a number.
            const int klasse = mitKlasse ? int(zahllesen(QVariant(feldtextlesen(m->klasse)))) - 1 : -1;
            alle.append({k, m, klasse});
        }
    return alle;
}

// A row of a discipline's ranking.
struct Rangzeile
{
    const Teilnehmer* teilnehmer;
    const Punkte* punkte;
    const QString* summe;
    const QString* anzahl;
};

// The rows by points, highest first; rows with equal points keep the order
// of the main list.
void nachPunktenOrdnen(QVector<Rangzeile>& zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Rangzeile& a, const Rangzeile& b) {
        return a.punkte != b.punkte
            && steuerelemente::schluesselVergleich(a.punkte->schluessel, b.punkte->schluessel) > 0;
    });
}

void tabelleschreiben(Berichtsdatei& datei, const QVector<const Rangzeile*>& zeilen, const QString& kopfzeile,
                      const Optionen& o)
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
    const QString* letztePunkte = nullptr;
    for (int i = 0; i < zeilen.size(); ++i) {
        const Rangzeile& z = *zeilen[i];
        const QString& punkte = z.punkte->text;
        QString platz;
        if (i == 0 || punkte != *letztePunkte) {
            platz = QString::number(i + 1);
            letztePunkte = &punkte;
        }
        const Mitgliedseintrag* m = z.teilnehmer->mitglied;
        datei.zeile(berichtszeile({platz, m->nachname, m->vorname, *z.anzahl, *z.summe, punkte}));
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
    const QVector<Teilnehmer> gezaehlt = teilnehmer(liste, auswahl, mitglieder, o.klassentrennung);
    Ergebniszahlen zahlen;
    Rangtexte texte;
    int gelaufen = 0;
    for (const int d : auswahl.gewaehlteDisziplinen()) {
        const Mitgliederverzeichnis<Wertung> wertung = wertungen(ergebnisse, d, o, zahlen);
        QVector<Rangzeile> zeilen;
        for (const Teilnehmer& t : gezaehlt) {
            if (fortschritt)
                fortschritt(gelaufen + t.zeile);
            const Wertung* w = wertung.finden(t.mitglied->id);
            if (w && w->anzahl > 0 && w->anzahl >= o.serien)
                zeilen.append({&t, texte.punkte(w->summe / float(w->anzahl)), &texte.summe(w->summe),
                               &texte.anzahl(w->anzahl)});
        }
        gelaufen += liste.zeilenanzahl();
        if (zeilen.isEmpty())
            continue;
        nachPunktenOrdnen(zeilen);
        // The discipline and the table's class stand apart, so that the
        // heading reads "Luftgewehr - Schülerklasse m", not as one word.
        const QString disziplin = QStringLiteral("  ") + disziplinnamen[std::size_t(d)].trimmed() + QStringLiteral(" - ");
        if (!o.klassentrennung) {
            QVector<const Rangzeile*> alle;
            alle.reserve(zeilen.size());
            for (const Rangzeile& z : std::as_const(zeilen))
                alle << &z;
            tabelleschreiben(datei, alle, disziplin + QStringLiteral("Alle Klassen"), o);
            continue;
        }
        // Each class keeps the order of points.
        QVector<QVector<const Rangzeile*>> inKlasse(klassenanzahl);
        for (const Rangzeile& z : std::as_const(zeilen)) {
            const int c = z.teilnehmer->klasse;
            if (c >= 0 && c < klassenanzahl)
                inKlasse[c] << &z;
        }
        for (int c = 0; c < klassenanzahl; ++c)
            tabelleschreiben(datei, inKlasse[c], disziplin + klassennamen[std::size_t(c)], o);
    }
    return {};
}

} // namespace Rangliste
