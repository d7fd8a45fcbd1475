#include "core/Finanzkonto.h"

#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederverzeichnis.h"
#include "core/Tabellenzeilen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankWerte.h"

#include <algorithm>
#include <vector>

namespace Finanzkonto {

namespace {

struct Kontoart
{
    const char* buchstabe;
    const char* offenspalte;
};

constexpr std::array<Kontoart, artenanzahl> kontoarten{{
    {"B", "Beitrag_offen"},
    {"S", "Stunden_offen"},
    {"K", "Kosten_offen"},
}};

const Kontoart& kontoart(int art)
{
    return kontoarten.at(std::size_t(art));
}

// The kind of a stored letter, -1 for none of the three.
int artvon(const QString& buchstabe)
{
    for (int art = 0; art < artenanzahl; ++art)
        if (buchstabe.compare(QLatin1String(kontoart(art).buchstabe), Qt::CaseInsensitive) == 0)
            return art;
    return -1;
}

void buchungschreiben(Recordset& rs, int mitglied, int art, const Buchung& buchung)
{
    rs.setzeFeld(QStringLiteral("Datum"), buchung.datum);
    rs.setzeFeld(QStringLiteral("Zugang"), QVariant::fromValue(buchung.zugang));
    rs.setzeFeld(QStringLiteral("Abgang"), QVariant::fromValue(buchung.abgang));
    rs.setzeFeld(QStringLiteral("Bemerkung"), buchung.bemerkung.isNull() ? QStringLiteral("") : buchung.bemerkung);
    rs.setzeFeld(QStringLiteral("ART"), artbuchstabe(art));
    rs.setzeFeld(QStringLiteral("Kennung"), mitglied);
}

// The row to change or delete, the only row of an editable recordset.
std::unique_ptr<Recordset> buchungoeffnen(Datenbank& db, int buchungsid)
{
    return db.oeffnenRecordset(QStringLiteral("select * from Finanzen where ID = ?"), {buchungsid});
}

// Hours are kept in single precision, money exactly.
QVariant offenwert(int art, Betrag offen)
{
    return art == stunden ? QVariant(offen.alsDouble()) : QVariant::fromValue(offen);
}

bool offenstimmt(int art, const QVariant& gespeichert, Betrag offen)
{
    if (!gespeichert.isValid() || gespeichert.isNull())
        return false;
    if (art == stunden)
        return gespeichert.toFloat() == float(offen.alsDouble());
    return betraglesen(gespeichert) == offen;
}

// Below this many members each one's rows are read on their own; above
// it one pass over the whole journal is quicker.
constexpr int einzelnbis = 50;

// What a Recordset stores in the table's column for the value: the same
// conversion, for rows written by a prepared statement. Nothing when the
// value does not fit the column.
std::optional<QVariant> spaltenwert(const QVector<Feldinfo>& felder, const QString& spalte, const QVariant& wert)
{
    for (const Feldinfo& feld : felder)
        if (feld.name.compare(spalte, Qt::CaseInsensitive) == 0) {
            QString fehler;
            return Datenbankwerte::speicherwert(wert, feld, &fehler);
        }
    return wert;
}

// One member's open amount as a pass over the journal finds it.
struct Offenstand
{
    int mitglied = 0;
    QVariant gespeichert;
    Betrag soll;
};

// The open amounts of the stored members `betroffen` accepts, in the
// order the table keeps them, each with the sum of its bookings of the
// kind; nothing when a table cannot be read. The sums are looked up by
// member ID through a plain array: a large club's journal is long.
template <typename Betroffen>
std::optional<std::vector<Offenstand>> offenstaendelesen(Datenbank& db, int art, Betroffen&& betroffen)
{
    std::vector<Offenstand> staende;
    Mitgliederverzeichnis<std::size_t> platz;
    Tabellenzeilen mitglieder(db, QStringLiteral("Mitglieder"), {QStringLiteral("ID"), offenspalte(art)});
    while (mitglieder.naechste()) {
        const int id = mitglieder.ganz(0);
        if (!betroffen(id))
            continue;
        platz.einfuegen(id, staende.size());
        staende.push_back({id, mitglieder.wert(1), Betrag()});
    }
    if (!mitglieder.ok())
        return std::nullopt;
    platz.ordnen();
    Tabellenzeilen buchungen(db, QStringLiteral("Finanzen"),
                             {QStringLiteral("Kennung"), QStringLiteral("Zugang"), QStringLiteral("Abgang")},
                             QStringLiteral(" where ART = ?"), {artbuchstabe(art)});
    while (buchungen.naechste())
        if (const std::size_t* p = platz.finden(buchungen.ganz(0)))
            staende[*p].soll += buchungen.betrag(1) - buchungen.betrag(2);
    if (!buchungen.ok())
        return std::nullopt;
    return staende;
}

// Stores the open amount of every member `betroffen` accepts whose stored
// value is not yet right, from one pass over the journal.
template <typename Betroffen>
bool offenstaendespeichern(Datenbank& db, int art, Betroffen&& betroffen)
{
    const auto staende = offenstaendelesen(db, art, std::forward<Betroffen>(betroffen));
    if (!staende)
        return false;
    const QString spalte = offenspalte(art);
    const QVector<Feldinfo> felder = db.felder(QStringLiteral("Mitglieder"));
    Serienanweisung schreiben(db, QStringLiteral("update Mitglieder set %1 = ? where ID = ?").arg(spalte));
    for (const Offenstand& stand : *staende) {
        if (offenstimmt(art, stand.gespeichert, stand.soll))
            continue;
        const auto wert = spaltenwert(felder, spalte, offenwert(art, stand.soll));
        if (!wert || !schreiben.ausfuehren({*wert, stand.mitglied}))
            return false;
    }
    return true;
}

// Each stored member, marked once a copied booking is written for him.
struct Kopiermarke
{
    bool gebucht = false;
};

// The stored members; nothing when they cannot be read.
std::optional<Mitgliederverzeichnis<Kopiermarke>> gespeichertemitglieder(Datenbank& db)
{
    Mitgliederverzeichnis<Kopiermarke> marken;
    Tabellenzeilen mitglieder(db, QStringLiteral("Mitglieder"), {QStringLiteral("ID")});
    while (mitglieder.naechste())
        marken.einfuegen(mitglieder.ganz(0), Kopiermarke());
    if (!mitglieder.ok())
        return std::nullopt;
    marken.ordnen();
    return marken;
}

const QStringList buchungsspalten{QStringLiteral("Datum"), QStringLiteral("Zugang"), QStringLiteral("Abgang"),
                                  QStringLiteral("Bemerkung"), QStringLiteral("ART"), QStringLiteral("Kennung")};

// The values a booking's row stores, without the member (the last
// column), as a Recordset writes them; nothing when one does not fit.
std::optional<QVariantList> kopierwerte(Datenbank& db, int art, const Buchung& buchung)
{
    const QVector<Feldinfo> felder = db.felder(QStringLiteral("Finanzen"));
    const QVariantList werte{buchung.datum, QVariant::fromValue(buchung.zugang), QVariant::fromValue(buchung.abgang),
                             buchung.bemerkung.isNull() ? QStringLiteral("") : buchung.bemerkung, artbuchstabe(art)};
    QVariantList gespeichert;
    for (qsizetype i = 0; i < werte.size(); ++i) {
        const auto wert = spaltenwert(felder, buchungsspalten[i], werte[i]);
        if (!wert)
            return std::nullopt;
        gespeichert.append(*wert);
    }
    return gespeichert;
}

QString kopieranweisung()
{
    return QStringLiteral("insert into Finanzen (%1) values (%2)")
        .arg(buchungsspalten.join(QStringLiteral(", ")),
             QStringList(buchungsspalten.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

} // namespace

QString artbuchstabe(int art)
{
    return QString::fromLatin1(kontoart(art).buchstabe);
}

QString offenspalte(int art)
{
    return QString::fromLatin1(kontoart(art).offenspalte);
}

QStringList Kontozeile::zellen() const
{
    return {datum, zugang.text(2), abgang.text(2), offen.text(2), bemerkung, QString::number(id)};
}

std::optional<QVector<Kontozeile>> kontolesen(Datenbank& db, int mitglied, int art)
{
    QVector<Kontozeile> zeilen;
    if (mitglied == 0)
        return zeilen;
    auto rs = db.oeffnenRecordset(QStringLiteral("select Datum, Zugang, Abgang, Bemerkung, ID from Finanzen "
                                                 "where Kennung = ? and ART = ? order by Datum, ID"),
                                  {mitglied, artbuchstabe(art)});
    if (!rs)
        return std::nullopt;
    zeilen.reserve(rs->recordCount());
    Betrag offen;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        Kontozeile zeile;
        zeile.datum = regionaltextbilden(rs->feld(0));
        zeile.zugang = betraglesen(rs->feld(1));
        zeile.abgang = betraglesen(rs->feld(2));
        offen += zeile.zugang - zeile.abgang;
        zeile.offen = offen;
        zeile.bemerkung = regionaltextbilden(rs->feld(3)); // exact, so a change keeps it
        zeile.id = rs->feld(4).toInt();
        zeilen.append(zeile);
    }
    return zeilen;
}

std::optional<std::array<QString, 3>> saetzelesen(Datenbank& db, int mitglied)
{
    auto rs = db.oeffnenRecordset(
        QStringLiteral("select Beitrag, Pflichtstunden, Ersatzleistung from Mitglieder where ID = ?"), {mitglied});
    if (!rs)
        return std::nullopt;
    std::array<QString, 3> saetze;
    for (int i = 0; i < 3; ++i)
        saetze[i] = zahlformatieren(rs->eof() ? QVariant() : rs->feld(i), 2);
    return saetze;
}

const QString pruefueberschrift = QStringLiteral("Die Buchung kann nicht ausgeführt werden weil...");

Fehlersammlung pruefen(const Eingabe& eingabe)
{
    Fehlersammlung fehler(pruefueberschrift);
    fehler.pruefen(!regionaldatumlesen(eingabe.datum).isValid(),
                   QStringLiteral("...das Buchungsdatum nicht korrekt ist."));
    const auto zugang = Betragseingabe::betragvon(eingabe.zugang);
    const auto abgang = Betragseingabe::betragvon(eingabe.abgang);
    if (!zugang || !abgang) {
        fehler.hinzufuegen(QStringLiteral("...ein Buchungsfeld keine gültige Zahl enthält."));
        return fehler;
    }
    fehler.pruefen(zugang->istNull() && abgang->istNull(), QStringLiteral("...kein Buchungsfeld einen Wert enthält."));
    fehler.pruefen(*zugang < Betrag() || *abgang < Betrag(),
                   QStringLiteral("...nicht alle Buchungsfelder positive Werte enthalten."));
    return fehler;
}

Buchung buchung(const Eingabe& eingabe)
{
    return {regionaldatumlesen(eingabe.datum), Betragseingabe::betragvon(eingabe.zugang).value_or(Betrag()),
            Betragseingabe::betragvon(eingabe.abgang).value_or(Betrag()), eingabe.bemerkung};
}

std::optional<Betrag> offenerbetrag(Datenbank& db, int mitglied, int art)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select Zugang, Abgang from Finanzen where Kennung = ? and ART = ?"),
                                  {mitglied, artbuchstabe(art)});
    if (!rs)
        return std::nullopt;
    Betrag offen;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        offen += betraglesen(rs->feld(0)) - betraglesen(rs->feld(1));
    return offen;
}

bool offenspeichern(Datenbank& db, int mitglied, int art)
{
    const auto offen = offenerbetrag(db, mitglied, art);
    if (!offen)
        return false;
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID, %1 from Mitglieder where ID = ?").arg(offenspalte(art)),
                                  {mitglied});
    if (!rs)
        return false;
    if (rs->eof())
        return true;
    if (!rs->edit())
        return false;
    rs->setzeFeld(offenspalte(art), offenwert(art, *offen));
    return rs->update();
}

bool offenneuberechnen(Datenbank& db, int art, const QSet<int>* nur)
{
    if (nur && nur->size() <= einzelnbis) {
        for (const int mitglied : *nur)
            if (!offenspeichern(db, mitglied, art))
                return false;
        return true;
    }
    return offenstaendespeichern(db, art, [nur](int id) { return !nur || nur->contains(id); });
}

namespace {

// Changes the stored booking with the ID in one transaction with the
// open amount of the account it belonged to.
template <typename Aenderung>
Ergebnis anbuchung(Datenbank& db, int buchungsid, Aenderung aenderung)
{
    Transaktion transaktion(db);
    auto rs = buchungoeffnen(db, buchungsid);
    if (!transaktion.istAktiv() || !rs)
        return Ergebnis::fehler;
    if (rs->eof())
        return Ergebnis::nichtgefunden;
    const int mitglied = rs->feld(QStringLiteral("Kennung")).toInt();
    const int art = artvon(regionaltextbilden(rs->feld(QStringLiteral("ART"))));
    if (!aenderung(*rs) || (art >= 0 && !offenspeichern(db, mitglied, art)))
        return Ergebnis::fehler;
    return transaktion.bestaetigen() ? Ergebnis::erledigt : Ergebnis::fehler;
}

} // namespace

Ergebnis einfuegen(Datenbank& db, int mitglied, int art, const Buchung& buchung)
{
    Transaktion transaktion(db);
    auto rs = buchungoeffnen(db, 0);
    if (!transaktion.istAktiv() || !rs || !rs->addNew())
        return Ergebnis::fehler;
    buchungschreiben(*rs, mitglied, art, buchung);
    if (!rs->update() || !offenspeichern(db, mitglied, art) || !transaktion.bestaetigen())
        return Ergebnis::fehler;
    return Ergebnis::erledigt;
}

Ergebnis aendern(Datenbank& db, int buchungsid, int mitglied, int art, const Buchung& buchung)
{
    return anbuchung(db, buchungsid, [&](Recordset& rs) {
        if (!rs.edit())
            return false;
        buchungschreiben(rs, mitglied, art, buchung);
        return rs.update() && offenspeichern(db, mitglied, art);
    });
}

Ergebnis loeschen(Datenbank& db, int buchungsid)
{
    return anbuchung(db, buchungsid, [](Recordset& rs) { return rs.delete_(); });
}

std::optional<int> kopieren(Datenbank& db, const QVector<int>& mitglieder, int art, const Buchung& buchung)
{
    // A booking for a whole club lands all over the journal's index on
    // the member: its pages stay in memory until the end.
    const Seitenspeichervorgabe seitenspeicher(db);
    Transaktion transaktion(db);
    auto gespeichert = gespeichertemitglieder(db);
    auto werte = kopierwerte(db, art, buchung);
    if (!transaktion.istAktiv() || !gespeichert || !werte)
        return std::nullopt;
    // In the list's order, so the bookings' IDs follow the order the user sees.
    Serienanweisung einfuegen(db, kopieranweisung());
    QVector<int> gebucht;
    werte->append(QVariant());
    for (const int mitglied : mitglieder) {
        Kopiermarke* marke = gespeichert->finden(mitglied);
        if (!marke || marke->gebucht)
            continue;
        werte->last() = mitglied;
        if (!einfuegen.ausfuehren(*werte))
            return std::nullopt;
        marke->gebucht = true;
        gebucht.append(mitglied);
    }
    const bool neuberechnet = gebucht.size() <= einzelnbis
        ? std::all_of(gebucht.cbegin(), gebucht.cend(), [&](int mitglied) { return offenspeichern(db, mitglied, art); })
        : offenstaendespeichern(db, art, [&](int id) {
              const Kopiermarke* marke = gespeichert->finden(id);
              return marke && marke->gebucht;
          });
    if (!neuberechnet || !transaktion.bestaetigen())
        return std::nullopt;
    return int(gebucht.size());
}

} // namespace Finanzkonto
