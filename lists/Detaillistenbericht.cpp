#include "lists/Detaillistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "lists/Mitgliederverzeichnis.h"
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
    for (const Textzeile& z : zeilen)
        datei.zeile(art.blockzeile(z, wahl));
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

// A line of the overview: its detail row, its member, its sort key and
// where its member stands in the main list.
struct Uebersichtszeile
{
    steuerelemente::Sortierschluessel schluessel;
    int platz = 0;
    int zeile = 0;
    int mitglied = 0;
};

steuerelemente::Sortierschluessel uebersichtsschluessel(const Uebersichtssortierung& sortierung, const Textzeile& z,
                                                        const Textzeile& m)
{
    if (!sortierung.mitName && sortierung.felder.size() == 1)
        return steuerelemente::sortierschluessel(z[sortierung.felder[0]], sortierung.art);
    QString zelle;
    for (const int feld : sortierung.felder) {
        zelle += z[feld];
        zelle += QLatin1Char('|');
    }
    if (sortierung.mitName)
        for (const int feld : {Mitglieder::nachname, Mitglieder::vorname}) {
            zelle += m[feld];
            zelle += QLatin1Char('|');
        }
    return steuerelemente::sortierschluessel(zelle, sortierung.art);
}

// The overview's lines in their order: by the sort cell, lines that sort
// equal by their members' order in the main list, a member's own in the
// query's order. The detail rows are walked as read and each finds its
// member's place in a plain array, the lines sorted once at the end.
std::vector<Uebersichtszeile> uebersichtszeilen(const Detaillistenart& art, const Detaillistenwahl& wahl,
                                                const Zeitraum& zeitraum, const Mitglieder& mitglieder,
                                                const Detailzeilen& details, const std::vector<int>& reihe)
{
    std::vector<int> platz(std::size_t(mitglieder.texte.zeilenanzahl()), -1);
    for (std::size_t r = 0; r < reihe.size(); ++r)
        platz[std::size_t(reihe[r])] = int(r);
    const Uebersichtssortierung sortierung = art.uebersichtssortierung(wahl);
    std::vector<Uebersichtszeile> zeilen;
    zeilen.reserve(std::size_t(details.zeilen.zeilenanzahl()));
    for (int i = 0; i < details.zeilen.zeilenanzahl(); ++i) {
        const int* mitglied = mitglieder.nachId.finden(details.kennungen[std::size_t(i)]);
        if (!mitglied || platz[std::size_t(*mitglied)] < 0)
            continue;
        const Textzeile z(details.zeilen, i);
        if (!imZeitraum(art, zeitraum, z))
            continue;
        zeilen.push_back({uebersichtsschluessel(sortierung, z, Textzeile(mitglieder.texte, *mitglied)),
                          platz[std::size_t(*mitglied)], i, *mitglied});
    }
    std::sort(zeilen.begin(), zeilen.end(), [](const Uebersichtszeile& a, const Uebersichtszeile& b) {
        if (const int c = steuerelemente::schluesselVergleich(a.schluessel, b.schluessel); c != 0)
            return c < 0;
        return a.platz != b.platz ? a.platz < b.platz : a.zeile < b.zeile;
    });
    return zeilen;
}

// The overview table with its sum line after more than three lines.
// Whether it has a line.
bool uebersichtschreiben(Berichtsdatei& datei, const Detaillistenart& art, const Detaillistenwahl& wahl,
                         const Zeitraum& zeitraum, const Mitglieder& mitglieder, const Detailzeilen& details,
                         const std::vector<int>& reihe)
{
    const std::vector<Uebersichtszeile> zeilen = uebersichtszeilen(art, wahl, zeitraum, mitglieder, details, reihe);
    if (zeilen.empty())
        return false;
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(art.uebersichtskopf(wahl));
    datei.zeile(QStringLiteral("#s#"));
    for (const Uebersichtszeile& u : zeilen)
        datei.zeile(art.uebersichtslinie(Textzeile(details.zeilen, u.zeile),
                                         mitglieder.texte.zelle(u.mitglied, Mitglieder::nachname),
                                         mitglieder.texte.zelle(u.mitglied, Mitglieder::vorname), wahl));
    datei.zeile(QStringLiteral("#e#"));
    if (zeilen.size() > 3) {
        datei.zeile();
        datei.zeile(art.summenbeschriftung + QLatin1Char(' ') + QString::number(qsizetype(zeilen.size())));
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
