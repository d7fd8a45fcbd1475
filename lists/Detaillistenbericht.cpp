#include "lists/Detaillistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/Mitgliederverzeichnis.h"
#include "lists/Tabellenleser.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include <QDate>

namespace {

const QString keineDaten = QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden");

struct Zeitraum
{
    bool an = false;
    QString von, bis; // the keys yyyymmdd

    bool enthaelt(const QString& datum) const
    {
        const QString schluessel = sortierdatumbilden(jahrergaenzen(datum));
        return von <= schluessel && schluessel <= bis;
    }
};

// The detail rows as texts, in the query's order, each with its member.
struct Detailzeilen
{
    Textzeilen zeilen;
    std::vector<qint64> kennungen; // one per row of `zeilen`
    // The rows by member, each member's in the query's order: `jeMitglied`
    // gives the range of a member's rows in `folge`.
    std::vector<int> folge;
    Mitgliederverzeichnis<std::pair<int, int>> jeMitglied;

    void gruppieren()
    {
        folge.resize(kennungen.size());
        std::iota(folge.begin(), folge.end(), 0);
        std::stable_sort(folge.begin(), folge.end(),
                         [this](int a, int b) { return kennungen[std::size_t(a)] < kennungen[std::size_t(b)]; });
        for (std::size_t i = 0; i < folge.size();) {
            const qint64 kennung = kennungen[std::size_t(folge[i])];
            std::size_t j = i + 1;
            while (j < folge.size() && kennungen[std::size_t(folge[j])] == kennung)
                ++j;
            jeMitglied.einfuegen(kennung, {int(i), int(j)});
            i = j;
        }
        jeMitglied.ordnen();
    }
};

// The members with detail rows, their status, names and number as read,
// and where their detail rows lie in `Detailzeilen::folge`.
struct Mitglieder
{
    enum { aktiv, nachname, vorname, nummer };
    Textzeilen texte;
    std::vector<std::pair<int, int>> details; // one per row of `texte`
    Mitgliederverzeichnis<int> nachId;        // the row in `texte`
};

// The members with detail rows and a status the list takes: no other is
// listed. IDs are the table's key, each member's once.
bool mitgliederlesen(Datenbank& db, const Detailzeilen& details, const Listenmitgliederwahl& wahl,
                     Mitglieder& mitglieder, QString& fehler)
{
    const bool gelesen = textzeilenlesen(db, QStringLiteral("Mitglieder"),
                                         {QStringLiteral("Aktiv"), QStringLiteral("Nachname"),
                                          QStringLiteral("Vorname"), QStringLiteral("Mitgliedsnr")},
                                         QStringLiteral("ID"), QString(), {}, mitglieder.texte,
                                         [&](std::optional<qint64> id, int zeile) {
                                             const qint64 schluessel = id.value_or(0);
                                             const auto* eigene = details.jeMitglied.finden(schluessel);
                                             if (!eigene
                                                 || !wahl.statuspasst(
                                                     mitglieder.texte.zelle(zeile, Mitglieder::aktiv).toString()))
                                                 return false;
                                             mitglieder.details.push_back(*eigene);
                                             mitglieder.nachId.einfuegen(schluessel, zeile);
                                             return true;
                                         },
                                         fehler);
    mitglieder.nachId.ordnen();
    return gelesen;
}

bool detailslesen(Datenbank& db, const Detaillistenart& art, const Detaillistenwahl& wahl, Detailzeilen& details,
                  QString& fehler)
{
    // Without a marked kind or honour no row can match (an empty honours
    // table offers none): nothing to read.
    if (art.mitAuswahllisten && (wahl.artwerte.isEmpty() || wahl.ehrungswerte.isEmpty())) {
        details.gruppieren();
        return true;
    }
    // A row without a member belongs to no block and no overview line.
    const bool gelesen = textzeilenlesen(db, art.tabelle, art.felder, QStringLiteral("Kennung"),
                                         art.abfragerest(wahl), art.abfragewerte(wahl), details.zeilen,
                                         [&details](std::optional<qint64> kennung, int) {
                                             if (kennung)
                                                 details.kennungen.push_back(*kennung);
                                             return kennung.has_value();
                                         },
                                         fehler);
    details.gruppieren();
    return gelesen;
}

bool imZeitraum(const Detaillistenart& art, const Zeitraum& zeitraum, const Textzeile& zeile)
{
    if (!zeitraum.an)
        return true;
    for (int feld : art.zeitraumfelder)
        if (zeitraum.enthaelt(zeile[feld].toString()))
            return true;
    return false;
}

// The members the list takes, as rows of `mitglieder.texte` in the main
// list's order.
std::vector<int> listenreihe(const Mitgliederlistenzugriff& liste, const Detaillistenwahl& wahl,
                             const Mitglieder& mitglieder, const std::function<void(int)>& fortschritt)
{
    std::vector<int> reihe;
    inListenfolge(liste, wahl.mitglieder.selektierte, mitglieder.nachId, fortschritt,
                  [&reihe](int zeile) { reihe.push_back(zeile); });
    return reihe;
}

void blockschreiben(Berichtsdatei& datei, const Detaillistenart& art, const Detaillistenwahl& wahl,
                    const Textzeile& m, const std::vector<Textzeile>& zeilen)
{
    QString kopf = art.blockpraefix;
    for (const int feld : {Mitglieder::nachname, Mitglieder::vorname, Mitglieder::nummer}) {
        if (feld != Mitglieder::nachname)
            kopf += QLatin1Char(' ');
        kopf += m[feld];
    }
    datei.zeile(kopf);
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(art.blockkopf(wahl));
    datei.zeile(QStringLiteral("#s#"));
    Zeichenfolge linie;
    for (const Textzeile& z : zeilen) {
        linie.leeren();
        art.blockzeile(z, wahl, linie);
        datei.text(linie.ansicht());
        datei.zeile();
    }
    datei.zeile(QStringLiteral("#e#"));
    if (zeilen.size() > 3)
        datei.zeile(art.zaehlbeschriftung + QLatin1Char(' ') + QString::number(qsizetype(zeilen.size())));
    datei.zeile();
    datei.zeile();
}

// A block for each member taken that has rows in the period. Whether one
// was written.
bool bloeckeschreiben(Berichtsdatei& datei, const Detaillistenart& art, const Detaillistenwahl& wahl,
                      const Zeitraum& zeitraum, const Mitglieder& mitglieder, const Detailzeilen& details,
                      const std::vector<int>& reihe)
{
    bool gelistet = false;
    std::vector<Textzeile> passend;
    for (const int m : reihe) {
        passend.clear();
        const auto [anfang, ende] = mitglieder.details[std::size_t(m)];
        for (int i = anfang; i < ende; ++i)
            if (const Textzeile z(details.zeilen, details.folge[std::size_t(i)]); imZeitraum(art, zeitraum, z))
                passend.push_back(z);
        if (passend.empty())
            continue;
        gelistet = true;
        blockschreiben(datei, art, wahl, Textzeile(mitglieder.texte, m), passend);
    }
    return gelistet;
}

// A line of the overview: its sort key, where its member stands in the
// main list, its detail row, and where its text lies in `Uebersicht::text`.
struct Uebersichtszeile
{
    steuerelemente::Sortierschluessel schluessel;
    int platz = 0;
    int zeile = 0;
    std::size_t anfang = 0, laenge = 0;
};

// The overview's lines in their order, their texts one after another.
struct Uebersicht
{
    std::vector<Uebersichtszeile> zeilen;
    Zeichenfolge text;
};

// A detail row's member as the overview needs it.
struct Zeilenmitglied
{
    int platz = -1; // in the main list; -1: the member is not listed
    QStringView nachname, vorname;
};

// Each detail row's member, handed from the members to their rows in one
// pass over the members as they were read: the rows are then made in the
// query's order without a look-up of their member each, which in a large
// club would reach all over its tables for every row.
std::vector<Zeilenmitglied> zeilenmitglieder(const Mitglieder& mitglieder, const Detailzeilen& details,
                                             const std::vector<int>& reihe)
{
    std::vector<int> platz(std::size_t(mitglieder.texte.zeilenanzahl()), -1);
    for (std::size_t r = 0; r < reihe.size(); ++r)
        platz[std::size_t(reihe[r])] = int(r);
    std::vector<Zeilenmitglied> jeZeile(std::size_t(details.zeilen.zeilenanzahl()));
    for (std::size_t m = 0; m < platz.size(); ++m) {
        if (platz[m] < 0)
            continue;
        const Textzeile t(mitglieder.texte, int(m));
        const Zeilenmitglied mitglied{platz[m], t[Mitglieder::nachname], t[Mitglieder::vorname]};
        const auto [anfang, ende] = mitglieder.details[m];
        for (int i = anfang; i < ende; ++i)
            jeZeile[std::size_t(details.folge[std::size_t(i)])] = mitglied;
    }
    return jeZeile;
}

steuerelemente::Sortierschluessel uebersichtsschluessel(const Uebersichtssortierung& sortierung, const Textzeile& z,
                                                        const Zeilenmitglied& m)
{
    if (!sortierung.mitName && sortierung.felder.size() == 1)
        return steuerelemente::sortierschluessel(z[sortierung.felder[0]], sortierung.art);
    QString zelle;
    for (const int feld : sortierung.felder) {
        zelle += z[feld];
        zelle += QLatin1Char('|');
    }
    if (sortierung.mitName)
        for (const QStringView name : {m.nachname, m.vorname}) {
            zelle += name;
            zelle += QLatin1Char('|');
        }
    return steuerelemente::sortierschluessel(zelle, sortierung.art);
}

// The lines by their sort keys, lines of equal keys by their members'
// places in the main list, then as the query gave them. Mostly the query
// gives them in the order of their keys already: then only the lines of
// each key are put in order, a few at a time.
void zeilenordnen(std::vector<Uebersichtszeile>& zeilen)
{
    const auto vergleich = [](const Uebersichtszeile& a, const Uebersichtszeile& b) {
        return steuerelemente::schluesselVergleich(a.schluessel, b.schluessel);
    };
    const auto nachPlatz = [](const Uebersichtszeile& a, const Uebersichtszeile& b) {
        return a.platz != b.platz ? a.platz < b.platz : a.zeile < b.zeile;
    };
    if (!std::is_sorted(zeilen.begin(), zeilen.end(), [&](const auto& a, const auto& b) { return vergleich(a, b) < 0; })) {
        std::sort(zeilen.begin(), zeilen.end(), [&](const Uebersichtszeile& a, const Uebersichtszeile& b) {
            const int c = vergleich(a, b);
            return c != 0 ? c < 0 : nachPlatz(a, b);
        });
        return;
    }
    for (auto anfang = zeilen.begin(); anfang != zeilen.end();) {
        const auto ende = std::find_if(anfang + 1, zeilen.end(), [&](const auto& z) { return vergleich(*anfang, z) != 0; });
        std::sort(anfang, ende, nachPlatz);
        anfang = ende;
    }
}

// The overview's lines, sorted by the sort cell, lines that sort equal by
// their members' order in the main list, a member's own in the query's
// order. The detail rows are walked as read, their texts go into one
// buffer, and the lines are sorted once at the end: with the query's
// order close to the report's, the report is then written from that
// buffer front to back.
Uebersicht uebersichtbilden(const Detaillistenart& art, const Detaillistenwahl& wahl, const Zeitraum& zeitraum,
                            const Mitglieder& mitglieder, const Detailzeilen& details, const std::vector<int>& reihe)
{
    const std::vector<Zeilenmitglied> jeZeile = zeilenmitglieder(mitglieder, details, reihe);
    const Uebersichtssortierung sortierung = art.uebersichtssortierung(wahl);
    Uebersicht u;
    u.zeilen.reserve(jeZeile.size());
    for (int i = 0; i < int(jeZeile.size()); ++i) {
        // The names of a row some way ahead are fetched while this one is
        // made: they lie wherever their member's row does.
        if (std::size_t(i) + 16 < jeZeile.size())
            __builtin_prefetch(jeZeile[std::size_t(i) + 16].nachname.data());
        const Zeilenmitglied& m = jeZeile[std::size_t(i)];
        const Textzeile z(details.zeilen, i);
        if (m.platz < 0 || !imZeitraum(art, zeitraum, z))
            continue;
        const std::size_t anfang = u.text.laenge();
        art.uebersichtslinie(z, m.nachname, m.vorname, wahl, u.text);
        u.zeilen.push_back({uebersichtsschluessel(sortierung, z, m), m.platz, i, anfang, u.text.laenge() - anfang});
    }
    zeilenordnen(u.zeilen);
    return u;
}

// The overview table with its sum line after more than three lines.
// Whether it has a line.
bool uebersichtschreiben(Berichtsdatei& datei, const Detaillistenart& art, const Detaillistenwahl& wahl,
                         const Zeitraum& zeitraum, const Mitglieder& mitglieder, const Detailzeilen& details,
                         const std::vector<int>& reihe)
{
    const Uebersicht u = uebersichtbilden(art, wahl, zeitraum, mitglieder, details, reihe);
    if (u.zeilen.empty())
        return false;
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(art.uebersichtskopf(wahl));
    datei.zeile(QStringLiteral("#s#"));
    for (const Uebersichtszeile& z : u.zeilen) {
        datei.text(u.text.ansicht(z.anfang, z.laenge));
        datei.zeile();
    }
    datei.zeile(QStringLiteral("#e#"));
    if (u.zeilen.size() > 3) {
        datei.zeile();
        datei.zeile(art.summenbeschriftung + QLatin1Char(' ') + QString::number(qsizetype(u.zeilen.size())));
    }
    return true;
}

} // namespace

bool kalenderdatum(const QString& text)
{
    const QString schluessel = sortierdatumbilden(text.trimmed());
    return schluessel.size() == 8 && QDate::fromString(schluessel, QStringLiteral("yyyyMMdd")).isValid();
}

QStringList detaillistepruefen(const Detaillistenwahl& wahl)
{
    QStringList fehler;
    if (wahl.mitglieder.ohneStatus())
        fehler << QStringLiteral("...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben werden "
                                 "muß.");
    if (wahl.zeitraum) {
        if (!kalenderdatum(wahl.von) || !kalenderdatum(wahl.bis))
            fehler << QStringLiteral("...ein Datum nicht korrekt ist.");
        else if (sortierdatumbilden(wahl.von.trimmed()) > sortierdatumbilden(wahl.bis.trimmed()))
            fehler << QStringLiteral("...das Datum 'von' kleiner sein muß als das Datum 'bis'.");
    }
    return fehler;
}

bool detaillisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                          const Detaillistenart& art, const Detaillistenwahl& wahl, QString& fehler,
                          const std::function<void(int)>& fortschritt)
{
    Mitglieder mitglieder;
    Detailzeilen details;
    if (!detailslesen(db, art, wahl, details, fehler)
        || !mitgliederlesen(db, details, wahl.mitglieder, mitglieder, fehler))
        return false;
    const Zeitraum zeitraum{wahl.zeitraum, sortierdatumbilden(wahl.von.trimmed()),
                            sortierdatumbilden(wahl.bis.trimmed())};

    listenkopfschreiben(datei);
    datei.zeile(art.berichtstitel);
    datei.zeile();
    datei.zeile();
    const std::vector<int> reihe = listenreihe(liste, wahl, mitglieder, fortschritt);
    const bool gelistet = wahl.uebersicht
                              ? uebersichtschreiben(datei, art, wahl, zeitraum, mitglieder, details, reihe)
                              : bloeckeschreiben(datei, art, wahl, zeitraum, mitglieder, details, reihe);
    if (!gelistet)
        datei.zeile(keineDaten);
    return true;
}
