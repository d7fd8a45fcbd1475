#include "core/Finanzkonto.h"

#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <QHash>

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

// The IDs of all stored members; nothing when they cannot be read.
std::optional<QSet<int>> gespeichertemitglieder(Datenbank& db)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID from Mitglieder"));
    if (!rs)
        return std::nullopt;
    QSet<int> ids;
    ids.reserve(rs->recordCount());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        ids.insert(rs->feld(0).toInt());
    return ids;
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
    auto buchungen = db.oeffnenRecordset(
        QStringLiteral("select Kennung, Zugang, Abgang from Finanzen where ART = ?"), {artbuchstabe(art)});
    auto mitglieder = db.oeffnenRecordset(QStringLiteral("select ID, %1 from Mitglieder").arg(offenspalte(art)));
    if (!buchungen || !mitglieder)
        return false;
    QHash<int, Betrag> offen;
    for (buchungen->moveFirst(); !buchungen->eof(); buchungen->moveNext())
        offen[buchungen->feld(0).toInt()] += betraglesen(buchungen->feld(1)) - betraglesen(buchungen->feld(2));
    for (mitglieder->moveFirst(); !mitglieder->eof(); mitglieder->moveNext()) {
        const int id = mitglieder->feld(0).toInt();
        const Betrag soll = offen.value(id);
        if ((nur && !nur->contains(id)) || offenstimmt(art, mitglieder->feld(1), soll))
            continue;
        if (!mitglieder->edit())
            return false;
        mitglieder->setzeFeld(offenspalte(art), offenwert(art, soll));
        if (!mitglieder->update())
            return false;
    }
    return true;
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
    Transaktion transaktion(db);
    const auto gespeichert = gespeichertemitglieder(db);
    auto rs = buchungoeffnen(db, 0);
    if (!transaktion.istAktiv() || !gespeichert || !rs)
        return std::nullopt;
    QSet<int> gebucht;
    for (const int mitglied : mitglieder) {
        if (gebucht.contains(mitglied) || !gespeichert->contains(mitglied))
            continue;
        if (!rs->addNew())
            return std::nullopt;
        buchungschreiben(*rs, mitglied, art, buchung);
        if (!rs->update())
            return std::nullopt;
        gebucht.insert(mitglied);
    }
    if (!offenneuberechnen(db, art, &gebucht) || !transaktion.bestaetigen())
        return std::nullopt;
    return int(gebucht.size());
}

} // namespace Finanzkonto
