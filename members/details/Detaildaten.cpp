/*
 * Reads, checks and writes the table rows of one tab, whose table and columns come from the
 * Detailart passed in. Table and column names are put into the query text from those constants,
 * while member numbers and row IDs are bound as parameters. Inputs and values are matched by
 * position, so werte needs an entry for each input of the tab; at() throws if one is missing.
 * Insert, change and copy all take their columns from spaltenwerte, and none of them checks the
 * inputs, so pruefen has to run before.
 */
#include "members/details/Detaildaten.h"

#include "core/Datumprozeduren.h"
#include "core/KlassenDisziplinen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <memory>

namespace Detaildaten {

using namespace Detailarten;

namespace {

// A Null is caught first because its conversion could give 0 and so show the name of slot 0. With
// anzahl 31, the value 30 still gives a name, while 31, -1 or a text that is no number gives an
// empty cell.
QString slotname(const QVariant& wert, const QString* namen, int anzahl)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    bool zahl = false;
    const int slot = wert.toInt(&zahl);
    return zahl && slot >= 0 && slot < anzahl ? namen[slot].trimmed() : QString();
}

bool datumgueltig(const QString& text)
{
    return regionaldatumlesen(text).isValid();
}

bool regelTrifft(const Pruefung& p, const Eingabewerte& werte)
{
    const QString& text = werte.at(p.eingabe).text;
    switch (p.regel) {
    case Regel::DatumUngueltig: return !datumgueltig(text);
    case Regel::DatumGefuelltUngueltig: return !text.trimmed().isEmpty() && !datumgueltig(text);
    case Regel::Leer: return text.trimmed().isEmpty();
    case Regel::NichtsGewaehlt: return text.isEmpty();
    case Regel::NichtVierstellig: return text.size() != 4;
    case Regel::GefuelltNichtVierstellig: return !text.isEmpty() && text.size() != 4;
    case Regel::BisVorVon: {
        const QString& von = werte.at(p.zweite).text;
        // With four characters on both sides the order of the texts is the order of the years:
        // "1999" is below "2005". An empty or wrongly long year never gets this far, so it is not
        // reported twice. Only this rule reads zweite; its default -1 would make at() throw.
        return text.size() == 4 && von.size() == 4 && text < von;
    }
    case Regel::NullWert: return zahllesen(text) == 0;
    }
    return false;
}

QVariant spaltenwert(const Eingabe& eingabe, const Eingabewert& wert)
{
    switch (eingabe.wert) {
    case Wert::Text: return wert.text;
    // An empty QVariant is written as Null, so a date left blank is told apart from one that was
    // entered.
    case Wert::Datum: return wert.text.trimmed().isEmpty() ? QVariant() : QVariant(regionaldatumlesen(wert.text));
    case Wert::Zahl: return zahllesen(wert.text);
    case Wert::Slot: return wert.index;
    }
    return {};
}

std::unique_ptr<Recordset> zeileoeffnen(Datenbank& db, const Detailart& art, const QString& zeilenid)
{
    bool zahl = false;
    const int id = zeilenid.trimmed().toInt(&zahl);
    // A text that is no number becomes ID -1. This relies on no row having that ID: einfuegen
    // passes an empty text on purpose, to get an empty recordset with the table's columns for its
    // new row.
    return db.oeffnenRecordset(QStringLiteral("select * from %1 where ID = ?").arg(QLatin1String(art.tabelle)),
                               {zahl ? id : -1});
}

std::unique_ptr<Recordset> mitgliedszeilen(Datenbank& db, const Detailart& art, int mitglied)
{
    return db.oeffnenRecordset(QStringLiteral("select * from %1 where Kennung = ?").arg(QLatin1String(art.tabelle)),
                               {mitglied});
}

// The caller must have called addNew or edit on the recordset before; only update() sends the
// fields set here.
bool schreiben(Recordset& rs, const std::vector<std::pair<QString, QVariant>>& spalten)
{
    for (const auto& [name, wert] : spalten)
        rs.setzeFeld(name, wert);
    return rs.update();
}

// Two Nulls are equal, a Null and a value are not. Values are compared as regional texts, because
// the type read from the table may differ from the type the input yields.
bool gleich(const QVariant& gespeichert, const QVariant& neu)
{
    const bool leer1 = gespeichert.isNull() || !gespeichert.isValid();
    const bool leer2 = neu.isNull() || !neu.isValid();
    if (leer1 || leer2)
        return leer1 == leer2;
    return regionaltextbilden(gespeichert) == regionaltextbilden(neu);
}

// Whether the member already holds a row with exactly these values.
std::optional<bool> zeilevorhanden(Datenbank& db, const Detailart& art, int mitglied,
                                   const std::vector<std::pair<QString, QVariant>>& spalten)
{
    auto rs = mitgliedszeilen(db, art, mitglied);
    if (!rs)
        return std::nullopt;
    for (; !rs->eof(); rs->moveNext()) {
        bool alle = true;
        // The row's ID is not among the compared columns, so it cannot make two otherwise equal
        // rows differ. After the first difference the remaining fields are no longer read.
        for (const auto& [name, wert] : spalten)
            alle = alle && gleich(rs->feld(name), wert);
        if (alle)
            return true;
    }
    return false;
}

} // namespace

QString zelltext(const Spalte& spalte, const QVariant& wert)
{
    switch (spalte.zelle) {
    case Zelle::Klassenslot: return slotname(wert, klassennamen.data(), klassenanzahl);
    case Zelle::Disziplinslot: return slotname(wert, disziplinnamen.data(), disziplinanzahl);
    case Zelle::Text: break;
    }
    return regionaltextbilden(wert);
}

std::optional<Listenzeilen> zeilenlesen(Datenbank& db, const Detailart& art, int mitglied)
{
    Listenzeilen zeilen;
    if (mitglied <= 0)
        return zeilen;
    auto rs = mitgliedszeilen(db, art, mitglied);
    if (!rs)
        return std::nullopt;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList zellen;
        // The cells follow art.spalten, whose last entry is the ID; the tab reads it back from
        // there to change or delete the row.
        for (const Spalte& spalte : art.spalten)
            zellen << zelltext(spalte, rs->feld(QString::fromUtf8(spalte.feld)));
        zeilen << zellen;
    }
    return zeilen;
}

QStringList vorschlaege(Datenbank& db, const Detailart& art, const Eingabe& eingabe)
{
    const QString feld = QString::fromUtf8(eingabe.feld);
    auto rs = db.oeffnenRecordset(
        QStringLiteral("select distinct %1 from %2 order by %1").arg(feld, QLatin1String(art.tabelle)));
    QStringList texte;
    // If the query fails, rs is empty and the loop does not start: the field then simply has no
    // proposals, and no error is reported.
    for (; rs && !rs->eof(); rs->moveNext())
        if (const QString text = regionaltextbilden(rs->feld(0)); !text.isEmpty())
            texte << text;
    return texte;
}

QStringList pruefen(const Detailart& art, const Eingabewerte& werte)
{
    QStringList fehler;
    for (const Pruefung& p : art.pruefungen)
        if (regelTrifft(p, werte))
            fehler << QString::fromUtf8(p.zeile);
    return fehler;
}

std::vector<std::pair<QString, QVariant>> spaltenwerte(const Detailart& art, const Eingabewerte& werte, int mitglied)
{
    std::vector<std::pair<QString, QVariant>> spalten;
    for (std::size_t i = 0; i < art.eingaben.size(); ++i)
        spalten.emplace_back(QString::fromUtf8(art.eingaben[i].feld), spaltenwert(art.eingaben[i], werte.at(i)));
    spalten.emplace_back(QStringLiteral("Kennung"), mitglied);
    return spalten;
}

bool einfuegen(Datenbank& db, const Detailart& art, int mitglied, const Eingabewerte& werte)
{
    auto rs = zeileoeffnen(db, art, QString());
    return rs && rs->addNew() && schreiben(*rs, spaltenwerte(art, werte, mitglied));
}

Ausgang aendern(Datenbank& db, const Detailart& art, const QString& zeilenid, int mitglied,
                const Eingabewerte& werte)
{
    auto rs = zeileoeffnen(db, art, zeilenid);
    if (!rs)
        return Ausgang::Fehler;
    if (rs->eof() || !rs->istAktualisierbar())
        return Ausgang::NichtGefunden;
    // Kennung is among the columns written, so the row belongs to the member passed in afterwards,
    // whoever held it before.
    return rs->edit() && schreiben(*rs, spaltenwerte(art, werte, mitglied)) ? Ausgang::Geschrieben : Ausgang::Fehler;
}

Ausgang loeschen(Datenbank& db, const Detailart& art, const QString& zeilenid)
{
    auto rs = zeileoeffnen(db, art, zeilenid);
    if (!rs)
        return Ausgang::Fehler;
    if (rs->eof() || !rs->istAktualisierbar())
        return Ausgang::NichtGefunden;
    return rs->delete_() ? Ausgang::Geschrieben : Ausgang::Fehler;
}

bool kopieren(Datenbank& db, const Detailart& art, const QVector<int>& mitglieder, const Eingabewerte& werte)
{
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return false;
    for (const int mitglied : mitglieder) {
        // Built anew for each member, since the last column, Kennung, holds the member's own
        // number.
        const auto spalten = spaltenwerte(art, werte, mitglied);
        const auto vorhanden = zeilevorhanden(db, art, mitglied, spalten);
        // An unreadable table must not pass for "row not there", or a second row might be added.
        // Each return before bestaetigen gives up the whole transaction, including the rows of
        // members already handled.
        if (!vorhanden)
            return false;
        if (!*vorhanden && !einfuegen(db, art, mitglied, werte))
            return false;
    }
    return transaktion.bestaetigen();
}

} // namespace Detaildaten
