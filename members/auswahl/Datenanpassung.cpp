/*
 * Reads the members table into a hash by ID, sends the rows of the main list through a
 * Klassenanpassung::Lauf and stores the changes it collected. The hash serves twice: the rules
 * judge members from it, and the writing takes from it the values that did not change. The
 * database is not written to until the pass over the list has ended. The report is a separate step
 * that works only from the tables in the Ausgang.
 */
#include "members/auswahl/Datenanpassung.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "platform/Datenbank.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace Datenanpassung {

namespace {

using Klassenanpassung::Mitglied;

// mitgliedLesen reads these columns by position. The four amounts must stay together from field 8
// on, in the order of the amount steps in Klassenanpassung.
const QString lesefrage = QStringLiteral(
    "select ID, Nachname, Vorname, Mitgliedsnr, Geburtsdatum, Geschlecht, Klasse, Beitragsatz, "
    "Pflichtstunden, Ersatzleistung, Standgeld, Beitrag from Mitglieder");
// The placeholders are filled by position from schreibwerte: the class, the four amounts in the
// order of the select, then the ID.
const QString schreibanweisung = QStringLiteral(
    "update Mitglieder set Klasse = ?, Pflichtstunden = ?, Ersatzleistung = ?, Standgeld = ?, Beitrag = ? "
    "where ID = ?");

// A missing or invalid date gives 0, which the rules report as a missing date of birth.
int jahrVon(const QVariant& datum)
{
    const QDate tag = datum.typeId() == QMetaType::QDateTime ? datum.toDateTime().date() : datum.toDate();
    return tag.isValid() ? tag.year() : 0;
}

// An empty field is kept apart from an amount of zero, because the rules adjust a stored zero but
// leave an empty field alone.
std::optional<Betrag> betragVon(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return std::nullopt;
    if (wert.typeId() == qMetaTypeId<Betrag>())
        return wert.value<Betrag>();
    return Betrag::ausDouble(wert.toDouble());
}

Mitglied mitgliedLesen(const Recordset& rs)
{
    Mitglied m;
    m.id = rs.feld(0).toInt();
    m.nachname = rs.feld(1).toString();
    m.vorname = rs.feld(2).toString();
    m.mitgliedsnr = rs.feld(3).toString();
    m.geburtsjahr = jahrVon(rs.feld(4));
    m.geschlecht = rs.feld(5).toString();
    m.klasse = rs.feld(6).toInt();
    m.beitragsatz = rs.feld(7).toInt();
    for (int art = 0; art < Klassenanpassung::betragsarten; ++art)
        m.betraege[art] = betragVon(rs.feld(8 + art));
    return m;
}

// Every member once, by ID.
std::optional<QHash<int, Mitglied>> mitgliederLesen(Datenbank& db)
{
    const auto rs = db.oeffnenRecordset(lesefrage);
    if (!rs)
        return std::nullopt;
    QHash<int, Mitglied> mitglieder;
    mitglieder.reserve(rs->recordCount());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        Mitglied m = mitgliedLesen(*rs);
        mitglieder.insert(m.id, std::move(m));
    }
    return mitglieder;
}

QVariant feldwert(const std::optional<Betrag>& betrag, bool stunden)
{
    if (!betrag)
        return {};
    return stunden ? QVariant(float(betrag->alsDouble())) : QVariant::fromValue(*betrag);
}

// The member's row as it stands after the change.
QVariantList schreibwerte(const Mitglied& m, const Klassenanpassung::Aenderung& a)
{
    // The update sets all five columns each time, so whatever the rules left alone is filled in
    // from the member as read. If only Beitrag changed, the class and the other three amounts go
    // back with their old values.
    QVariantList werte{a.klasse.value_or(m.klasse)};
    for (int art = 0; art < Klassenanpassung::betragsarten; ++art)
        werte << feldwert(a.betraege[art] ? a.betraege[art] : m.betraege[art], art == Klassenanpassung::Pflichtstunden);
    werte << m.id;
    return werte;
}

QString fehlertext(Datenbank& db)
{
    return db.letzterFehler() ? db.letzterFehler()->meldung : QString();
}

QString schreiben(Datenbank& db, const QHash<int, Mitglied>& mitglieder,
                  const QVector<Klassenanpassung::Aenderung>& aenderungen)
{
    if (aenderungen.isEmpty())
        return {};
    // bestaetigen() at the end is the only place that confirms the transaction; the early returns
    // on an error leave without it.
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return fehlertext(db);
    // Written in the order of the keys, not of the list: the rows are then
    // visited front to back through the file, each page of the table once,
    // however large the club. A member listed twice keeps the list's order.
    QVector<const Klassenanpassung::Aenderung*> nachSchluessel;
    // The pointers refer to elements of `aenderungen`, which is not changed here, so sorting moves
    // no change itself.
    nachSchluessel.reserve(aenderungen.size());
    for (const Klassenanpassung::Aenderung& a : aenderungen)
        nachSchluessel.append(&a);
    std::stable_sort(nachSchluessel.begin(), nachSchluessel.end(),
              [](const auto* a, const auto* b) { return a->id < b->id; });
    Serienanweisung anweisung(db, schreibanweisung);
    // Each change got its ID from a member of this same hash, so the lookup finds it. An ID from
    // elsewhere would dereference the end iterator.
    for (const Klassenanpassung::Aenderung* a : nachSchluessel)
        if (!anweisung.ausfuehren(schreibwerte(*mitglieder.constFind(a->id), *a)))
            return fehlertext(db);
    return transaktion.bestaetigen() ? QString() : fehlertext(db);
}

// Keeps a message from breaking off after its colon when the database supplied no error text.
QString ohneAngabe(QString text)
{
    return text.isEmpty() ? QStringLiteral("unbekannter Fehler") : text;
}

} // namespace

bool berichtschreiben(const QString& datei, const Ausgang& ausgang, QString* fehler)
{
    Berichtsdatei bericht(datei);
    listenkopfschreiben(bericht);
    for (const QString& zeile : Klassenanpassung::berichtszeilen(ausgang.tabellen))
        bericht.zeile(zeile);
    // The single lines are not checked as they are written; the result of closing stands for the
    // whole file, so the error text is fetched after it.
    const bool geschrieben = bericht.schliessen();
    if (fehler)
        *fehler = bericht.fehler();
    return geschrieben;
}

Ausgang anpassen(Datenbank& db, const Mitgliederlistenzugriff& liste, const Klassenanpassung::Optionen& optionen,
                 const QStringList& beitragsatzzeilen, const Klassenanpassung::Rueckfrage& rueckfrage,
                 const std::function<void(const Beobachtung&)>& beobachter)
{
    Ausgang ausgang;
    if (optionen.nurSelektierte && !liste.selektionsspalteVorhanden()) {
        ausgang.fehler = QStringLiteral("Die Mitgliederliste hat keine Spalte \"Selektiert\", daher sind keine "
                                        "Mitglieder selektiert. Wählen Sie \"Alle Mitglieder\".");
        return ausgang;
    }
    const auto mitglieder = mitgliederLesen(db);
    if (!mitglieder) {
        ausgang.fehler = QStringLiteral("Die Mitglieder konnten nicht gelesen werden: ") + ohneAngabe(fehlertext(db));
        return ausgang;
    }
    Klassenanpassung::Lauf lauf(optionen, beitragsatzzeilen, rueckfrage);
    // Points into the hash, which is const during the pass, so the address stays valid. If row 1
    // was found and row 2 takes no part, the observer gets row number 2 with the member of row 1.
    const Mitglied* zuletzt = nullptr;
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile) {
        const bool nimmtTeil = !optionen.nurSelektierte || liste.selektiert(zeile);
        // A row that takes no part and a number missing from the table both end at cend(), so the
        // one test below skips either.
        const auto gefunden = nimmtTeil ? mitglieder->constFind(liste.mitgliedsnummer(zeile)) : mitglieder->cend();
        if (gefunden != mitglieder->cend()) {
            zuletzt = &*gefunden;
            // The break also skips the observer for this row; the changes from earlier rows still
            // go on to be written.
            if (!lauf.bearbeiten(*gefunden))
                break;
        }
        if (beobachter && zuletzt)
            beobachter({zeile, zuletzt->mitgliedsnr, zuletzt->nachname, zuletzt->vorname, lauf.klasseAlt(),
                        lauf.klasseNeu()});
        else if (beobachter)
            beobachter({zeile, {}, {}, {}, {}, {}});
    }
    // A reported failure returns before the tables are handed over, so the Ausgang lists no
    // changes that were not stored.
    if (const QString fehler = schreiben(db, *mitglieder, lauf.aenderungen()); !fehler.isEmpty()) {
        ausgang.fehler = QStringLiteral("Die Änderungen konnten nicht gespeichert werden; kein Mitglied wurde "
                                        "geändert: ") + fehler;
        return ausgang;
    }
    // The tables can hold rows even when this is false, for instance for members with a fault or
    // for class changes the user declined.
    ausgang.geaendert = !lauf.aenderungen().isEmpty();
    ausgang.tabellen = lauf.tabellen();
    return ausgang;
}

} // namespace Datenanpassung
