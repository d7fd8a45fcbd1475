#include "core/Datenbankaktualisierung.h"

#include "core/Bankbibliothek.h"
#include "core/Datenbankpruefung.h"
#include "core/Datenbankschema.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankNamen.h"
#include "platform/Dialoge.h"
#include "platform/bank/Bankdaten.h"

#include <QDate>
#include <QDir>

#include <algorithm>
#include <functional>

namespace {

constexpr int banknamenlaenge = 40;

const QString mitglieder = QStringLiteral("Mitglieder");

QString nurlesbarmeldung()
{
    return QStringLiteral("Die Datenbank\r\n\r\n%1\r\n\r\nkann nur gelesen werden (keine Schreibberechtigung oder ein "
                          "schreibgeschützter Datenträger). Sie können die Daten ansehen und Listen drucken; "
                          "Änderungen können aber nicht gespeichert werden.")
        .arg(QDir::toNativeSeparators(datenbankpfad));
}

QString schrittfehler(const QString& schritt, Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    // Another program's lock or a damaged page is a finding about the file,
    // said as the start's check says it.
    const Dateipruefung befund = fehlerbefund(fehler);
    if (befund.zustand == Dateipruefung::Zustand::Gesperrt || (fehler && fehler->art == Fehlerart::Beschaedigt))
        return pruefungsmeldung(datenbankpfad, befund);
    return QStringLiteral("Die Datenbank konnte nicht auf den aktuellen Stand gebracht werden.\r\n\r\n"
                          "Schritt: %1\r\n%2\r\n\r\nDie Datenbank bleibt so, wie sie vor diesem Schritt war. "
                          "ZEB 7.0 wird jetzt beendet.")
        .arg(schritt, fehler ? fehler->meldung : QString());
}

// Runs one step in its own transaction: it happens whole or not at all.
QString schrittausfuehren(Datenbank& db, const QString& schritt, const std::function<bool()>& arbeit)
{
    Transaktion transaktion(db);
    if (!transaktion.istAktiv() || !arbeit() || !transaktion.bestaetigen())
        return schrittfehler(schritt, db);
    return QString();
}

bool alleausfuehren(Datenbank& db, const QStringList& anweisungen)
{
    for (const QString& anweisung : anweisungen)
        if (!db.ausfuehren(anweisung))
            return false;
    return true;
}

// Members whose exit date has come (and who have not rejoined) have left.
const QString austrittsbedingung =
    QStringLiteral("Wiedereintrittsdatum is null and Austrittsdatum is not null and Aktiv is not null "
                   "and Aktiv <> '' and Aktiv <> 'Z' and substr(Austrittsdatum, 1, 10) <= ?");

QVariantList stichtagswert()
{
    const QDate stichtag = QDate::fromString(berechnungsdatum, QStringLiteral("dd.MM.yyyy"));
    return stichtag.isValid() ? QVariantList{stichtag.toString(Qt::ISODate)} : QVariantList{};
}

// Asked by reading alone: most starts change no status, and a start must
// not need a write lock (another program reading the file would hold it
// off) nor a writable file for that.
bool austrittefaellig(Datenbank& db)
{
    const QVariantList stichtag = stichtagswert();
    return !stichtag.isEmpty()
           && db.wert(QStringLiteral("select count(*) from Mitglieder where ") + austrittsbedingung, stichtag).toInt()
                  > 0;
}

bool austritteuebernehmen(Datenbank& db)
{
    return db.ausfuehren(QStringLiteral("update Mitglieder set Aktiv = 'Z' where ") + austrittsbedingung,
                         stichtagswert());
}

// The bank data of every member with bank code and account, derived once
// when the columns are added.
bool bankdatenergaenzen(Datenbank& db)
{
    if (!alleausfuehren(db, {QStringLiteral("ALTER TABLE Mitglieder ADD COLUMN IBAN TEXT(30)"),
                             QStringLiteral("ALTER TABLE Mitglieder ADD COLUMN BIC TEXT(11)")}))
        return false;
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID, BLZ, Kontonr, Bank, IBAN, BIC from Mitglieder"));
    if (!rs)
        return false;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString blz = feldtextlesen(rs->feld(QStringLiteral("BLZ")));
        const QString konto = feldtextlesen(rs->feld(QStringLiteral("Kontonr")));
        if (blz.isEmpty() || konto.isEmpty())
            continue;
        QString bankname, bic, iban;
        const bool bankbekannt = Bankdaten::bankinfo(blz, bankname, bic) == Bankdaten::ok;
        const bool ibanberechnet = Bankdaten::ibanberechnen(blz, konto, bic, iban) == Bankdaten::ok;
        if (!bankbekannt && !ibanberechnet)
            continue;
        if (!rs->edit())
            return false;
        if (bankbekannt)
            // Cut first, then trim, as the member editor does: no blank is
            // left at the end of a name cut inside a word gap.
            rs->setzeFeld(QStringLiteral("Bank"), bankname.left(banknamenlaenge).trimmed());
        if (ibanberechnet) {
            rs->setzeFeld(QStringLiteral("IBAN"), iban);
            rs->setzeFeld(QStringLiteral("BIC"), bic);
        }
        if (!rs->update())
            return false;
    }
    return true;
}

// A column with an index cannot be dropped. Older databases carry the index
// on the results under more than one name (with or without the table's
// prefix, or another tool's name), so every index on the two old columns
// goes, whatever it is called.
bool alteergebnisindexeloeschen(Datenbank& db)
{
    auto rs = db.oeffnenRecordset(QStringLiteral(
        "select distinct il.name from pragma_index_list('Ergebnisse') il, pragma_index_info(il.name) ii "
        "where lower(ii.name) in ('ergebnis', 'ausschuss')"));
    if (!rs)
        return false;
    QStringList namen;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        namen << rs->feld(0).toString();
    for (const QString& name : namen)
        if (!db.ausfuehren(QStringLiteral("DROP INDEX ") + sqlname(name)))
            return false;
    return true;
}

// Older databases keep results as whole numbers; they become single
// precision without losing a value.
bool ergebnisspaltenumbauen(Datenbank& db)
{
    return alleausfuehren(db, {QStringLiteral("ALTER TABLE Ergebnisse ADD COLUMN Ergebnis1 SINGLE"),
                               QStringLiteral("ALTER TABLE Ergebnisse ADD COLUMN Ausschuss1 SINGLE"),
                               QStringLiteral("create index ergebnis1 on Ergebnisse(Ergebnis1)"),
                               QStringLiteral("UPDATE Ergebnisse SET Ergebnis1 = Ergebnis"),
                               QStringLiteral("UPDATE Ergebnisse SET Ausschuss1 = Ausschuss")})
           && alteergebnisindexeloeschen(db)
           && alleausfuehren(db, {QStringLiteral("ALTER TABLE Ergebnisse DROP Ergebnis"),
                                  QStringLiteral("ALTER TABLE Ergebnisse DROP Ausschuss")})
           && db.spalteUmbenennen(QStringLiteral("Ergebnisse"), QStringLiteral("Ergebnis1"), QStringLiteral("Ergebnis"))
           && db.spalteUmbenennen(QStringLiteral("Ergebnisse"), QStringLiteral("Ausschuss1"),
                                  QStringLiteral("Ausschuss"));
}

bool ergebnisganzzahlig(const Datenbank& db)
{
    for (const Feldinfo& feld : db.felder(QStringLiteral("Ergebnisse")))
        if (feld.name.compare(QStringLiteral("Ergebnis"), Qt::CaseInsensitive) == 0)
            return feld.typ == Feldtyp::Short;
    return false;
}

QString fremdedatei(const QStringList& fehlend)
{
    return QStringLiteral("Die Datenbank ist keine Vereinsdatenbank von ZEB 7.0; es fehlen: %1.\r\n\r\n"
                          "Die Datei bleibt unverändert. ZEB 7.0 wird jetzt beendet.")
        .arg(fehlend.join(QStringLiteral(", ")));
}

} // namespace

bool spaltekommtspaeter(const QString& tabelle, const QString& spalte)
{
    static const QStringList spaeter = {QStringLiteral("Mitglieder.IBAN"), QStringLiteral("Mitglieder.BIC"),
                                        QStringLiteral("Mitglieder.Mandatsdatum"),
                                        QStringLiteral("Laufbahnen.Datum_bis")};
    return spaeter.contains(tabelle + QLatin1Char('.') + spalte, Qt::CaseInsensitive);
}

QStringList fehlendevereinsspalten(const QString& tabelle, const QStringList& spalten)
{
    QStringList fehlend;
    for (const Datenbankschema::Tabelle& t : Datenbankschema::tabellen()) {
        const QString name = QString::fromUtf8(t.name);
        if (name.compare(tabelle, Qt::CaseInsensitive) != 0)
            continue;
        for (const Datenbankschema::Spalte& spalte : t.spalten) {
            const QString s = QString::fromUtf8(spalte.name);
            if (!spaltekommtspaeter(name, s) && !spalten.contains(s, Qt::CaseInsensitive))
                fehlend << name + QLatin1Char('.') + s;
        }
    }
    return fehlend;
}

QStringList fehlendevereinsspalten(const Datenbank& db)
{
    QStringList fehlend;
    for (const Datenbankschema::Tabelle& tabelle : Datenbankschema::tabellen()) {
        const QString name = QString::fromUtf8(tabelle.name);
        QStringList spalten;
        for (const Feldinfo& feld : db.felder(name))
            spalten << feld.name;
        if (spalten.isEmpty())
            fehlend << name;
        else
            fehlend << fehlendevereinsspalten(name, spalten);
    }
    return fehlend;
}

// Whether a step below must change the file's structure.
bool umbaunoetig(Datenbank& db)
{
    return !db.hatFeld(mitglieder, QStringLiteral("IBAN")) || !db.hatFeld(mitglieder, QStringLiteral("Mandatsdatum"))
           || !db.hatFeld(QStringLiteral("Laufbahnen"), QStringLiteral("Datum_bis")) || ergebnisganzzahlig(db);
}

// The upgrade changes the file in place through the engine, one
// transaction per step; it never replaces the file. A database kept as a
// link is therefore changed where the link leads (the engine opens the
// file the link names and keeps its journal beside that file), and the
// link stays.
QString datenbankaktualisieren()
{
    bankbibliothekstarten();
    Datenbank db;
    // A file that is no club database is left alone here; opening the main
    // connection reports it.
    if (!db.oeffnen(datenbankpfad))
        return QString();
    // Before the first step writes anything: is this a club database at all?
    const QStringList fehlend = fehlendevereinsspalten(db);
    if (!fehlend.isEmpty())
        return fremdedatei(fehlend);

    if (db.nurLesbar()) {
        if (umbaunoetig(db))
            return nurlesbarmeldung() + QStringLiteral("\r\n\r\nSie muss aber erst auf den aktuellen Stand gebracht "
                                                       "werden. ZEB 7.0 wird jetzt beendet.");
        meldung(nurlesbarmeldung(), Symbol::Warnung);
        return QString();
    }
    QString fehler;
    if (austrittefaellig(db))
        fehler = schrittausfuehren(db, QStringLiteral("Status ausgetretener Mitglieder"),
                                   [&] { return austritteuebernehmen(db); });
    if (fehler.isEmpty() && !db.hatFeld(mitglieder, QStringLiteral("IBAN")))
        fehler = schrittausfuehren(db, QStringLiteral("Spalten IBAN und BIC"), [&] { return bankdatenergaenzen(db); });
    if (fehler.isEmpty() && !db.hatFeld(mitglieder, QStringLiteral("Mandatsdatum")))
        fehler = schrittausfuehren(db, QStringLiteral("Spalte Mandatsdatum"), [&] {
            return db.ausfuehren(QStringLiteral("ALTER TABLE Mitglieder ADD COLUMN Mandatsdatum DATETIME"));
        });
    if (fehler.isEmpty() && !db.hatFeld(QStringLiteral("Laufbahnen"), QStringLiteral("Datum_bis")))
        fehler = schrittausfuehren(db, QStringLiteral("Spalte Datum_bis der Laufbahnen"), [&] {
            return db.ausfuehren(QStringLiteral("ALTER TABLE Laufbahnen ADD COLUMN Datum_bis DATETIME"));
        });
    if (fehler.isEmpty() && ergebnisganzzahlig(db))
        fehler = schrittausfuehren(db, QStringLiteral("Ergebnisse mit Nachkommastellen"),
                                   [&] { return ergebnisspaltenumbauen(db); });
    return fehler;
}
