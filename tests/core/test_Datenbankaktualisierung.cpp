/*
 * Builds real database files in the test's home folder, runs datenbankaktualisieren() on them and
 * reads back what it left. The upgrade takes no arguments, so the fixture first points the globals
 * datenordner, datenbankpfad and berechnungsdatum at that folder and at a fixed date. Old files
 * come from altesSchema() plus rows of data, current ones from datenbankanlegen(). A test closes
 * its connection or lets it go out of scope before the upgrade and opens the file again for the
 * checks; only the lock test keeps one open on purpose.
 */
#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankschema.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "platform/Datenbank.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

// The schema of an older version: no IBAN, BIC, Mandatsdatum, Datum_bis, and
// whole-number results with their old index.
QStringList altesSchema()
{
    // Derived from the current schema, so a table or column added there later turns up here too. A
    // column the upgrade itself has to add must therefore join the skip list below, or the old
    // database already has it and the test shows nothing.
    QStringList anweisungen;
    for (const auto& tabelle : Datenbankschema::tabellen()) {
        QStringList spalten;
        for (const auto& s : tabelle.spalten) {
            const QString name = QString::fromUtf8(s.name);
            // Compared by column name alone: a column with one of these names is left out of
            // whichever table holds it.
            if (name == "IBAN" || name == "BIC" || name == "Mandatsdatum" || name == "Datum_bis")
                continue;
            QString typ = QString::fromUtf8(s.typ);
            if (QString::fromUtf8(tabelle.name) == "Ergebnisse" && (name == "Ergebnis" || name == "Ausschuss"))
                typ = QStringLiteral("SHORT");
            spalten << name + QLatin1Char(' ') + typ;
        }
        anweisungen << QStringLiteral("create table %1(%2)").arg(QString::fromUtf8(tabelle.name), spalten.join(", "));
    }
    // Must follow the tables, since it needs Ergebnisse. It covers a column whose type the upgrade
    // changes, and the tests expect ergebnis1 in its place.
    anweisungen << QStringLiteral("create index ergebnis on Ergebnisse(Ergebnis)");
    return anweisungen;
}

// Turns a query into one comparable text: fields joined by a bar, rows by a line break. A field
// without a value becomes empty text, so -3, nothing, 2 reads "-3||2"; null and an empty string
// look the same here. Rows come in the order the query gives them, so a fixed expected text for
// several rows needs an "order by".
QString abfrageinhalt(Datenbank& db, const QString& abfrage)
{
    QStringList zeilen;
    auto rs = db.oeffnenRecordset(abfrage);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList werte;
        for (int i = 0; i < rs->feldanzahl(); ++i)
            werte << rs->feld(i).toString();
        zeilen << werte.join(QLatin1Char('|'));
    }
    return zeilen.join(QLatin1Char('\n'));
}

const QString mitgliederabfrage = QStringLiteral(
    "select ID, Nachname, Aktiv, BLZ, Kontonr, Bank, IBAN, BIC, Mandatsdatum from Mitglieder order by ID");

} // namespace

class Datenbankaktualisierung : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // Ends in a slash because file names are appended to it directly, as on the next line.
        datenordner = heimordner() + QStringLiteral("/");
        datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
        // The member status test depends on this day: its exit dates lie on it, one day after it
        // and years before it.
        berechnungsdatum = QStringLiteral("15.03.2025");
    }

    // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The connection is
    // local, so it is gone before the caller starts the upgrade.
    void altedatenbankanlegen(const QStringList& daten)
    {
        Datenbank db;
        ASSERT_TRUE(db.anlegen(datenbankpfad));
        // The tables come first in the joined list, because the inserts in daten need them.
        for (const QString& anweisung : altesSchema() + daten)
            ASSERT_TRUE(db.ausfuehren(anweisung)) << anweisung.toStdString();
    }
};

TEST_F(Datenbankaktualisierung, AlteDatenbankWirdOhneWertverlustUmgebaut)
{
    // The five members are the cases for the bank data: complete, no account, no bank code,
    // unknown bank code, and a bank name too long for its column. The checks below walk through
    // them by ID in this order. The third result has no Ausschuss, to show that a missing value
    // survives the rebuild as missing.
    altedatenbankanlegen({
        "insert into Mitglieder(Nachname, Aktiv, BLZ, Kontonr, Bank) values ('Bank', 'A', '37040044', '532013000', 'Alt')",
        "insert into Mitglieder(Nachname, Aktiv, BLZ, Bank) values ('OhneKonto', 'A', '37040044', 'Alt')",
        "insert into Mitglieder(Nachname, Aktiv, Kontonr) values ('OhneBLZ', 'A', '1234')",
        "insert into Mitglieder(Nachname, Aktiv, BLZ, Kontonr, Bank) values ('Unbekannt', 'A', '99999999', '1234', 'Alt')",
        "insert into Mitglieder(Nachname, Aktiv, BLZ, Kontonr, Bank) values ('Lang', 'A', '10120800', '1234', 'Alt')",
        "insert into Ergebnisse(Datum, Disziplin, Ergebnis, Ausschuss, Art, Kennung) values (#3/1/2024#, 0, 95, 7, 'Training', 1)",
        "insert into Ergebnisse(Datum, Disziplin, Ergebnis, Ausschuss, Art, Kennung) values (#3/2/2024#, 1, 400, 0, 'Training', 1)",
        "insert into Ergebnisse(Datum, Disziplin, Ergebnis, Art, Kennung) values (#3/3/2024#, 1, -3, 'Training', 2)",
        "insert into Laufbahnen(Datum, Laufbahn, Kennung) values (#1/1/2020#, 'Kassenwart', 1)",
    });

    // Success is an empty text; anything else is the error message, which the failing assertion
    // then prints.
    ASSERT_EQ(datenbankaktualisieren(), QString());
    EXPECT_TRUE(dialoge.protokoll.empty());

    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    for (const char* spalte : {"IBAN", "BIC", "Mandatsdatum"})
        EXPECT_TRUE(db.hatFeld(QStringLiteral("Mitglieder"), QString::fromUtf8(spalte))) << spalte;
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Laufbahnen"), QStringLiteral("Datum_bis")));
    for (const Feldinfo& f : db.felder(QStringLiteral("Ergebnisse"))) {
        if (f.name == "Ergebnis" || f.name == "Ausschuss") {
            // Both columns were created as SHORT by altesSchema(), so Single here can only come
            // from the upgrade.
            EXPECT_EQ(f.typ, Feldtyp::Single) << f.name.toStdString();
        }
    }
    QStringList indexe = db.indexe(QStringLiteral("Ergebnisse"));
    EXPECT_TRUE(indexe.contains(QStringLiteral("ergebnis1")));
    EXPECT_FALSE(indexe.contains(QStringLiteral("ergebnis")));

    auto rs = db.oeffnenRecordset(QStringLiteral("select Nachname, Bank, IBAN, BIC from Mitglieder order by ID"));
    rs->moveFirst();
    // The IBAN is DE, two check digits, the bank code and the account number filled up to ten
    // digits: 37040044 and 532013000 give 37040044 0532013000, with 89 as check digits.
    EXPECT_EQ(rs->feld("IBAN").toString(), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(rs->feld("BIC").toString(), QStringLiteral("COBADEFFXXX"));
    EXPECT_TRUE(rs->feld("Bank").toString().startsWith(QStringLiteral("Commerzbank")));
    rs->moveNext(); // bank code without account: untouched
    EXPECT_EQ(rs->feld("Bank").toString(), QStringLiteral("Alt"));
    // isValid() tells a field without a value from one holding empty text: the upgrade must leave
    // the IBAN unset, not write an empty one.
    EXPECT_FALSE(rs->feld("IBAN").isValid());
    rs->moveNext();
    EXPECT_FALSE(rs->feld("IBAN").isValid());
    rs->moveNext(); // unknown bank code: no invented IBAN, bank name kept
    EXPECT_EQ(rs->feld("Bank").toString(), QStringLiteral("Alt"));
    EXPECT_FALSE(rs->feld("IBAN").isValid());
    rs->moveNext(); // a name longer than 40 characters with a blank at 40: cut, then trimmed
    // The expected name has 39 characters: 40 are kept, and the last of them is the blank that the
    // trim removes.
    EXPECT_EQ(rs->feld("Bank").toString(), QStringLiteral("BNP Paribas Ndl. Deutschland former VON"));

    EXPECT_EQ(abfrageinhalt(db, QStringLiteral("select Ergebnis, Ausschuss, Kennung from Ergebnisse order by ID")),
              QStringLiteral("95|7|1\n400|0|1\n-3||2"));
    auto ergebnis = db.oeffnenRecordset(QStringLiteral("select Ergebnis from Ergebnisse order by ID"));
    ergebnis->moveFirst();
    // Looks at the value as it is read back, not just at the declared column type checked above.
    EXPECT_EQ(ergebnis->feld(0).typeId(), QMetaType::Float);

    // A second start changes nothing.
    const QString vorher = abfrageinhalt(db, mitgliederabfrage) + abfrageinhalt(db, QStringLiteral("select * from Ergebnisse"));
    // Closed so that the second upgrade meets no open connection of this test; the same object is
    // opened again afterwards.
    db.schliessen();
    ASSERT_EQ(datenbankaktualisieren(), QString());
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    EXPECT_EQ(abfrageinhalt(db, mitgliederabfrage) + abfrageinhalt(db, QStringLiteral("select * from Ergebnisse")), vorher);
}

TEST_F(Datenbankaktualisierung, NeueDatenbankBleibtUnveraendert)
{
    ASSERT_EQ(datenbankanlegen(), QString());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    // Both values have fractions that a float holds exactly. A detour through whole numbers would
    // lose them and show in the last check.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ergebnisse(Ergebnis, Ausschuss) values (95.5, 7.25)")));
    // Collects table and field names in the order the database lists them, so an added, lost or
    // moved column makes the lists differ. Types are not part of this comparison.
    QStringList schemaVorher;
    for (const QString& t : db.tabellen())
        for (const Feldinfo& f : db.felder(t))
            schemaVorher << t + f.name;
    db.schliessen();
    ASSERT_EQ(datenbankaktualisieren(), QString());
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    QStringList schemaNachher;
    for (const QString& t : db.tabellen())
        for (const Feldinfo& f : db.felder(t))
            schemaNachher << t + f.name;
    EXPECT_EQ(schemaNachher, schemaVorher);
    EXPECT_EQ(abfrageinhalt(db, QStringLiteral("select Ergebnis, Ausschuss from Ergebnisse")), QStringLiteral("95.5|7.25"));
}

TEST_F(Datenbankaktualisierung, AusgetreteneMitgliederBekommenStatusZ)
{
    ASSERT_EQ(datenbankanlegen(), QString());
    {
        // The block ends this connection before the upgrade runs.
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        // Dates between # signs are month/day/year, so #3/15/2025# is the reference date itself
        // and #3/16/2025# the day after.
        for (const char* sql : {
                 "insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) values ('Heute', 'A', #3/15/2025#)",
                 "insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) values ('Morgen', 'A', #3/16/2025#)",
                 "insert into Mitglieder(Nachname, Aktiv, Austrittsdatum, Wiedereintrittsdatum) "
                 "values ('Wieder', 'P', #1/1/2020#, #1/1/2019#)",
                 "insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) values ('Verstorben', 'V', #1/1/2020#)",
                 "insert into Mitglieder(Nachname, Austrittsdatum) values ('OhneStatus', #1/1/2020#)",
                 "insert into Mitglieder(Nachname, Aktiv) values ('Aktiv', 'A')",
             })
            ASSERT_TRUE(db.ausfuehren(QString::fromUtf8(sql)));
    }
    ASSERT_EQ(datenbankaktualisieren(), QString());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    // An exit date up to and including the reference day gives Z, and V is replaced as well as A.
    // Wieder keeps P because a re-entry date is present, even though it lies before the exit.
    // OhneStatus has an old exit date but no status to replace, and stays without one.
    EXPECT_EQ(abfrageinhalt(db, QStringLiteral("select Nachname, Aktiv from Mitglieder order by ID")),
              QStringLiteral("Heute|Z\nMorgen|A\nWieder|P\nVerstorben|Z\nOhneStatus|\nAktiv|A"));
}

TEST_F(Datenbankaktualisierung, FehlgeschlagenerSchrittLaesstDieDatenbankWieSieWar)
{
    altedatenbankanlegen({"insert into Ergebnisse(Ergebnis, Ausschuss) values (95, 7)"});
    Wartezeitvorgabe kurz(50);
    Datenbank sperre;
    ASSERT_TRUE(sperre.oeffnen(datenbankpfad));
    // Takes SQLite's write lock at once without changing anything. Other connections can still
    // read, so the upgrade gets as far as its first write and is refused there.
    ASSERT_TRUE(sperre.ausfuehren(QStringLiteral("begin immediate")));
    const QString fehler = datenbankaktualisieren();
    // Another program writing is no damage: the message names its lock.
    EXPECT_TRUE(fehler.contains(QStringLiteral("wird gerade von einem anderen Programm benutzt"))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Schreibsperre"))) << fehler.toStdString();
    // Gives up the lock without having written, so whatever the checks below find was left by the
    // upgrade alone.
    sperre.ausfuehren(QStringLiteral("rollback"));
    sperre.schliessen();
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    // Neither a new column nor a changed result may remain: the old schema without IBAN is still
    // in place.
    EXPECT_FALSE(db.hatFeld(QStringLiteral("Mitglieder"), QStringLiteral("IBAN")));
    EXPECT_EQ(abfrageinhalt(db, QStringLiteral("select Ergebnis, Ausschuss from Ergebnisse")), QStringLiteral("95|7"));
}

// Older databases carry the index on the results under the program's name,
// under its plain name or under another tool's; it must not stop the rebuild.
TEST_F(Datenbankaktualisierung, AlterErgebnisindexGehtWieImmerErHeisst)
{
    // Each entry is SQL run on a freshly built old database. The DROP statements show the name
    // under which the dialect's "create index ergebnis on Ergebnisse" is stored:
    // Ergebnisse_ergebnis.
    const char* umbenennungen[] = {
        "", // as the program's dialect stores it
        "DROP INDEX Ergebnisse_ergebnis; CREATE INDEX ergebnis ON Ergebnisse(Ergebnis); "
        "CREATE INDEX ausschuss_alt ON Ergebnisse(Ausschuss)",
        // another tool's names, with what closes a quoted name inside
        "DROP INDEX Ergebnisse_ergebnis; CREATE INDEX \"erg]ebnis\" ON Ergebnisse(Ergebnis); "
        "CREATE INDEX \"aus`schuss\" ON Ergebnisse(Ausschuss)",
    };
    for (const char* umbenennung : umbenennungen) {
        SCOPED_TRACE(umbenennung);
        // Each round needs a new file, since the create table statements would fail on tables left
        // from the round before.
        QFile::remove(datenbankpfad);
        altedatenbankanlegen({"insert into Ergebnisse(Ergebnis, Ausschuss) values (95, 7)"});
        {
            Datenbank db;
            ASSERT_TRUE(db.oeffnen(datenbankpfad));
            // Goes straight to SQLite, past the program's own dialect, so the index names arrive
            // exactly as written. One call runs all statements of the entry.
            ASSERT_EQ(sqlite3_exec(db.handle(), umbenennung, nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(datenbankaktualisieren(), QString());
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        // Compares the whole list: the extra index on Ausschuss must be gone too, not just the one
        // on Ergebnis.
        EXPECT_EQ(db.indexe(QStringLiteral("Ergebnisse")), QStringList{QStringLiteral("ergebnis1")});
        EXPECT_EQ(abfrageinhalt(db, QStringLiteral("select Ergebnis, Ausschuss from Ergebnisse")), QStringLiteral("95|7"));
    }
}

// The upgrade writes nothing before it knows the file is a club database.
TEST_F(Datenbankaktualisierung, FremdeDateiBleibtBytegleich)
{
    // The first case has just the Mitglieder columns that the status change needs, so a check of
    // that table's columns alone would not stop it. The second has every table of the old schema
    // and lacks a single column.
    const std::pair<const char*, QStringList> faelle[] = {
        {"fremde Mitgliedertabelle",
         {"create table Mitglieder(Nachname TEXT (40), Aktiv TEXT (1), Austrittsdatum DATETIME, "
          "Wiedereintrittsdatum DATETIME, ID COUNTER)",
          "insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) values ('Fremd', 'A', #1/1/2000#)"}},
        {"Vereinsdatenbank ohne Ausschuss", altesSchema()},
    };
    for (const auto& [name, anweisungen] : faelle) {
        SCOPED_TRACE(name);
        QFile::remove(datenbankpfad);
        {
            Datenbank db;
            ASSERT_TRUE(db.anlegen(datenbankpfad));
            for (const QString& anweisung : anweisungen)
                ASSERT_TRUE(db.ausfuehren(anweisung)) << anweisung.toStdString();
            // Picks out the second case by its statements; Ausschuss is removed after the tables
            // exist.
            if (anweisungen == altesSchema()) {
                ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop index ergebnis on Ergebnisse")));
                ASSERT_TRUE(db.ausfuehren(QStringLiteral("ALTER TABLE Ergebnisse DROP Ausschuss")));
            }
            // This member left long before the reference date, so a status change made too early
            // would turn A into Z and alter the bytes compared below.
            ASSERT_TRUE(db.ausfuehren(
                QStringLiteral("insert into Mitglieder(Nachname, Aktiv, Austrittsdatum) values ('Alt', 'A', #1/1/2000#)")));
        }
        const QByteArray vorher = Testumgebung::dateiinhalt(datenbankpfad);
        const QString fehler = datenbankaktualisieren();
        EXPECT_TRUE(fehler.contains(QStringLiteral("keine Vereinsdatenbank"))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("bleibt unverändert"))) << fehler.toStdString();
        EXPECT_EQ(Testumgebung::dateiinhalt(datenbankpfad), vorher);
    }
    // The file of the last round is still there, unchanged by the refused upgrade, so a second
    // attempt gives the same refusal. The message must name the missing column together with its
    // table.
    EXPECT_TRUE(datenbankaktualisieren().contains(QStringLiteral("Ergebnisse.Ausschuss")));
}
