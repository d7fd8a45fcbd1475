#include "lists/Detaillistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "lists/Mitgliederverzeichnis.h"
#include "lists/Tabellenleser.h"

#include <algorithm>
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

// The members with detail rows, their status, names and number as read.
struct Mitglieder
{
    enum { aktiv, nachname, vorname, nummer };
    Textzeilen texte;
    Mitgliederverzeichnis<int> nachId; // the row in `texte`
};

// The detail rows as texts, grouped by member in the query's order.
struct Detailzeilen
{
    Textzeilen zeilen;
    std::vector<std::pair<qint64, int>> kennungen; // each row with a member, as read
    Mitgliederverzeichnis<QVector<int>> jeMitglied;

    // The rows of each member, in the order they were read.
    void gruppieren()
    {
        std::stable_sort(kennungen.begin(), kennungen.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < kennungen.size();) {
            QVector<int> eigene;
            std::size_t j = i;
            for (; j < kennungen.size() && kennungen[j].first == kennungen[i].first; ++j)
                eigene.append(kennungen[j].second);
            jeMitglied.einfuegen(kennungen[i].first, std::move(eigene));
            i = j;
        }
        jeMitglied.ordnen();
    }
};

// The members with detail rows: no other is listed. IDs are the table's
// key, each member's once.
bool mitgliederlesen(Datenbank& db, const Detailzeilen& details, Mitglieder& mitglieder, QString& fehler)
{
    const bool gelesen = textzeilenlesen(db, QStringLiteral("Mitglieder"),
                                         {QStringLiteral("Aktiv"), QStringLiteral("Nachname"),
                                          QStringLiteral("Vorname"), QStringLiteral("Mitgliedsnr")},
                                         QStringLiteral("ID"), QString(), {}, mitglieder.texte,
                                         [&](std::optional<qint64> id, int zeile) {
                                             const qint64 schluessel = id.value_or(0);
                                             if (!details.jeMitglied.enthaelt(schluessel))
                                                 return false;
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
    const bool gelesen = textzeilenlesen(db, art.tabelle, art.felder, QStringLiteral("Kennung"),
                                         art.abfragerest(wahl), art.abfragewerte(wahl), details.zeilen,
                                         [&details](std::optional<qint64> kennung, int zeile) {
                                             if (kennung)
                                                 details.kennungen.push_back({*kennung, zeile});
                                             return true;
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

void uebersichtschreiben(Berichtsdatei& datei, const Detaillistenart& art, const Detaillistenwahl& wahl,
                         roListBoxModell& verborgen)
{
    const int anzahl = verborgen.rowCount();
    if (anzahl == 0)
        return;
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(art.uebersichtskopf(wahl));
    datei.zeile(QStringLiteral("#s#"));
    for (int r = 0; r < anzahl; ++r)
        datei.zeile(art.uebersichtslinie(verborgen.zeile(r), wahl));
    datei.zeile(QStringLiteral("#e#"));
    if (anzahl > 3) {
        datei.zeile();
        datei.zeile(art.summenbeschriftung + QLatin1Char(' ') + QString::number(anzahl));
    }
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
    if (!detailslesen(db, art, wahl, details, fehler) || !mitgliederlesen(db, details, mitglieder, fehler))
        return false;
    const Zeitraum zeitraum{wahl.zeitraum, sortierdatumbilden(wahl.von.trimmed()),
                            sortierdatumbilden(wahl.bis.trimmed())};

    listenkopfschreiben(datei);
    datei.zeile(art.berichtstitel);
    datei.zeile();
    datei.zeile();

    roListBoxModell verborgen;
    for (const Listenspalte& s : art.uebersichtsspalten)
        verborgen.spalteHinzufuegen(s);
    bool gelistet = false;
    std::vector<Textzeile> passend;
    const int zeilen = liste.zeilenanzahl();
    for (int r = 1; r <= zeilen; ++r) {
        if (fortschritt)
            fortschritt(r);
        if (wahl.mitglieder.selektierte && !liste.selektiert(r))
            continue;
        const qint64 id = liste.mitgliedsnummer(r);
        const int* zeile = mitglieder.nachId.finden(id);
        if (!zeile)
            continue;
        const Textzeile m(mitglieder.texte, *zeile);
        if (!wahl.mitglieder.statuspasst(m[Mitglieder::aktiv].toString()))
            continue;
        passend.clear();
        if (const QVector<int>* eigene = details.jeMitglied.finden(id))
            for (int i : *eigene)
                if (const Textzeile z(details.zeilen, i); imZeitraum(art, zeitraum, z))
                    passend.push_back(z);
        if (passend.empty())
            continue;
        gelistet = true;
        if (!wahl.uebersicht) {
            blockschreiben(datei, art, wahl, m, passend);
            continue;
        }
        for (const Textzeile& z : std::as_const(passend))
            verborgen.zeileHinzufuegen(art.uebersichtszellen(z, m[Mitglieder::nachname], m[Mitglieder::vorname]));
    }
    if (wahl.uebersicht) {
        verborgen.sort(art.sortierspalte(wahl));
        uebersichtschreiben(datei, art, wahl, verborgen);
    }
    if (!gelistet)
        datei.zeile(keineDaten);
    return true;
}
