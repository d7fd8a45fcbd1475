/*
 * Runs the conversion of Jet databases into this program's own format and reads the result back
 * through SQL. The sources are fixture files, or files Jetschreiber builds from table descriptions
 * in the test's home folder. Jetumwandlung::umwandeln reads a source path, writes a target path
 * and returns an Ergebnis; beside ok stand the reason for a refusal, the rows per table, the
 * losses and the remarks. The first test works one level lower and hands tabelleuebertragen two
 * databases it opened itself.
 */
#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankpruefung.h"
#include "core/Datenordner.h"
#include "core/Jetumwandlung.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"
#include "support/Jetschreiber.h"
#include "support/Jetvereinsdatei.h"
#include "support/Testpfade.h"
#include "support/Testumgebung.h"

#include <QDate>
#include <QFile>

#include <functional>

namespace {

class JetumwandlungTest : public Testumgebung
{
protected:
    QString pfad(const QString& name) const { return heimordner() + QLatin1Char('/') + name; }

    // Gives the first row only, one value per selected column in the order of the select. A failed
    // query or an empty result is recorded as a test failure and yields an empty list, so a caller
    // that indexes into the row asserts its size first.
    static QVariantList zeile(Datenbank& db, const QString& sql)
    {
        QVariantList werte;
        auto rs = db.oeffnenRecordset(sql);
        EXPECT_TRUE(rs && !rs->eof()) << sql.toStdString();
        if (rs && !rs->eof())
            for (int i = 0; i < rs->feldanzahl(); ++i)
                werte << rs->feld(i);
        return werte;
    }
};

// A table of the fixture files, copied into a table of this program's
// kinds: texts, whole numbers, the date as a date, the currency exact.
TEST_F(JetumwandlungTest, UebertraegtDieTypenEinerJettabelle)
{
    for (const char* datei : {"testV1997.mdb", "testV2000.mdb"}) {
        Jetdatei jet;
        ASSERT_TRUE(jet.oeffnen(testdatenordner() + QStringLiteral("/jet/") + QString::fromLatin1(datei)));
        const QString ziel = pfad(QStringLiteral("typen_%1").arg(QString::fromLatin1(datei)));
        Datenbank db;
        ASSERT_TRUE(db.anlegen(ziel));
        const Datenbankschema::Tabelle werte{"Werte",
                                             {{"A", "TEXT (50)"},
                                              {"B", "TEXT (100)"},
                                              {"C", "SHORT"},
                                              {"D", "SHORT"},
                                              {"E", "LONG"},
                                              {"G", "DATETIME"},
                                              {"H", "CURRENCY"},
                                              {"Neu", "TEXT (5)"}},
                                             {}};
        QStringList hinweise;
        QString fehler;
        ASSERT_TRUE(Jetumwandlung::tabelleuebertragen(db, jet, QStringLiteral("Table1"), werte, &hinweise, &fehler))
            << fehler.toStdString();
        EXPECT_EQ(hinweise.size(), 2); // F and I have no place
        EXPECT_TRUE(hinweise.join(QLatin1Char(' ')).contains(QStringLiteral("\"F\"")));
        const QVariantList b = zeile(db, QStringLiteral("select A, B, C, D, E, G, H, Neu from Werte where A = 'abcdefg'"));
        ASSERT_EQ(b.size(), 8);
        EXPECT_EQ(b[1], QVariant(QStringLiteral("hijklmnop")));
        EXPECT_EQ(b[2].toInt(), 2);
        EXPECT_EQ(b[3].toInt(), 222);
        EXPECT_EQ(b[4].toInt(), 333333333);
        EXPECT_EQ(b[5], QVariant(QDate(1974, 9, 21)));
        EXPECT_EQ(b[6].value<Betrag>(), Betrag::ausEinheiten(35000));
        // A null column reads as an invalid QVariant; an empty text would be a valid one and fail
        // here.
        EXPECT_FALSE(b[7].isValid());
    }
}

// The previous version's club database: members with their names, dates,
// exact amounts and notes, their detail rows, the IDs the detail rows
// point by; what the new database lacks is named; IBAN and BIC come from
// the start's upgrade as they do for an older database of this program.
TEST_F(JetumwandlungTest, WandeltEineVereinsdatenbankDesVorgaengersUm)
{
    const QString alt = pfad(QStringLiteral("zeb6.mdb"));
    ASSERT_TRUE(jetvereinsdateischreiben(alt));
    const QByteArray vorher = dateiinhalt(alt);
    const QString ziel = pfad(QStringLiteral("neu.mdb"));
    const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(alt, ziel);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.mitglieder, 2);
    EXPECT_EQ(dateiinhalt(alt), vorher);
    const QString verluste = ergebnis.verluste.join(QLatin1Char('\n'));
    EXPECT_TRUE(verluste.contains(QStringLiteral("\"Faxnummer2\""))) << verluste.toStdString();
    EXPECT_TRUE(verluste.contains(QStringLiteral("\"Einstellungen_alt\"")));
    EXPECT_TRUE(ergebnis.hinweise.join(QLatin1Char('\n')).contains(QStringLiteral("\"Waffen\"")));
    {
        // The block ends this connection before datenbankaktualisieren works on the same file
        // further down.
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(ziel));
        EXPECT_TRUE(db.pruefen());
        EXPECT_TRUE(fehlendevereinsspalten(db).isEmpty()) << fehlendevereinsspalten(db).join(", ").toStdString();
        const QVariantList joerg = zeile(db, QStringLiteral("select Nachname, Vorname, Ort, Geburtsdatum, Eintrittsdatum, "
                                                            "Beitrag, Pflichtstunden, Notiz, Klasse, Austrittsdatum "
                                                            "from Mitglieder where ID = 7"));
        ASSERT_EQ(joerg.size(), 10);
        EXPECT_EQ(joerg[0], QVariant(QStringLiteral("Groß")));
        EXPECT_EQ(joerg[1], QVariant(QStringLiteral("Jörg")));
        EXPECT_EQ(joerg[2], QVariant(QStringLiteral("Köln")));
        EXPECT_EQ(joerg[3], QVariant(QDate(1960, 12, 24)));
        EXPECT_EQ(joerg[4], QVariant(QDate(1985, 4, 1)));
        // 123456789 cents are 1234567,89, more digits than a 32-bit float holds, so an amount that
        // passed through one would differ.
        EXPECT_EQ(joerg[5].value<Betrag>(), Betrag::ausCent(123456789));
        EXPECT_EQ(joerg[6].toFloat(), 12.5f);
        EXPECT_EQ(joerg[7], QVariant(QStringLiteral("Schießt links")));
        EXPECT_EQ(joerg[8].toInt(), 3);
        EXPECT_FALSE(joerg[9].isValid());
        const QVariantList aenne = zeile(db, QStringLiteral("select Nachname, Geburtsdatum, Beitrag, Beitrag_offen "
                                                            "from Mitglieder where ID = 9"));
        EXPECT_EQ(aenne, (QVariantList{QStringLiteral("Weiß"), QDate(1964, 2, 29), QVariant::fromValue(Betrag::ausCent(1234)),
                                       QVariant::fromValue(Betrag::ausCent(-1))}));
        EXPECT_EQ(zeile(db, QStringLiteral("select Kennung, Ergebnis, Standgebühr from Ergebnisse")),
                  (QVariantList{7, 387.5f, QVariant::fromValue(Betrag::ausCent(250))}));
        EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Laufbahnen where Kennung = 9")).toInt(), 1);
        // The conversion itself must not add the IBAN column; it appears with the upgrade that
        // follows.
        EXPECT_FALSE(db.hatFeld(QStringLiteral("Mitglieder"), QStringLiteral("IBAN")));
    }
    // datenbankaktualisieren takes no path and works on the file that the shared datenbankpfad
    // names, so the path is set first. An empty text is its sign of success.
    datenbankpfad = ziel;
    EXPECT_EQ(datenbankaktualisieren(), QString());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(ziel));
    // A German IBAN is the country code, two check digits, the bank code of eight digits and the
    // account number filled up to ten: here DE, 89, 37040044 and 0532013000.
    EXPECT_EQ(zeile(db, QStringLiteral("select IBAN, BIC, Mandatsdatum from Mitglieder where ID = 7")),
              (QVariantList{QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"), QVariant()}));
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Laufbahnen"), QStringLiteral("Datum_bis")));
}

// The tables the previous version keeps besides its fixed ones: each
// cash-book account comes over with its bookings and the indexes the
// account window gives an account; a memo longer than libmdb's buffer and
// dates before 1900 come whole. What this version never reads is named,
// and so is a date that is no date; the counts say what came over.
TEST_F(JetumwandlungTest, UebernimmtKontenLangeTexteUndAlteDaten)
{
    QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
    // References into the vector: they are used only up to the point where further tables are
    // appended, since appending may move the elements and leave them dangling.
    Jetschreiber::Tabelle& mitglieder = tabellen[0];
    // Jet stores a date as a count of days from 30 December 1899, so this birthday is the negative
    // number -29 in the file.
    mitglieder.zeilen << jetzeile(mitglieder, {{"Nachname", QStringLiteral("Alt")},
                                               {"Geburtsdatum", QDate(1899, 12, 1)},
                                               {"ID", 11}});
    Jetschreiber::Tabelle& ergebnisse = tabellen[1];
    // 1e300 goes into the date column as a raw number that stands for no calendar day. The row
    // must still come over, with a null date, and the loss must be named with the row and the
    // column.
    ergebnisse.zeilen << jetzeile(ergebnisse, {{"Datum", 1e300}, {"Kennung", 7}, {"ID", 2}});
    QString eintrag;
    // Each piece carries the length reached so far, 0 in the first and 38 in the second, so no two
    // are alike and a piece dropped, doubled or swapped breaks the comparison. The umlaut, the
    // quotation marks and the euro sign take one UTF-16 unit each but more than one byte in UTF-8.
    while (eintrag.size() < 40000)
        eintrag += QStringLiteral("Gründung im Gasthaus „Zur Linde“ € %1. ").arg(eintrag.size());
    eintrag.truncate(40000);
    Jetschreiber::Tabelle tagebuch = jetaltetabelle("Tagebuch");
    // A column this version never reads that holds nothing loses nothing.
    tagebuch.spalten.append({QStringLiteral("Bildpfad"), Jettyp::Text, 20});
    tagebuch.zeilen << jetzeile(tagebuch, {{"Datum", QDate(1887, 5, 12)}, {"Ueberschrift", QStringLiteral("Gründung")},
                                           {"Inhalt", eintrag}, {"ID", 1}});
    const QVector<Jetschreiber::Spalte> kontospalten = {
        {QStringLiteral("Belegnr"), Jettyp::Long, 4},     {QStringLiteral("Datum"), Jettyp::Datum, 8},
        {QStringLiteral("Gruppe"), Jettyp::Text, 30},     {QStringLiteral("Verwendung"), Jettyp::Text, 50},
        {QStringLiteral("Einnahme"), Jettyp::Waehrung, 8}, {QStringLiteral("Ausgabe"), Jettyp::Waehrung, 8},
        {QStringLiteral("ID"), Jettyp::Long, 4}};
    const auto betrag = [](qint64 cent) { return QVariant::fromValue(Betrag::ausCent(cent)); };
    // Kasse has two bookings with a gap in their IDs, and Bank has none but must come over all the
    // same. The name Bar Kasse contains a space; that account is expected among the losses
    // although it too is empty.
    tabellen << Jetschreiber::Tabelle{QStringLiteral("Konto_Kasse"), kontospalten,
                                      {{0, QDate(1900, 1, 1), QStringLiteral("Neues Konto"), QStringLiteral("Anfangskontostand"), betrag(10000), betrag(0), 1},
                                       {7, QDate(2024, 3, 2), QStringLiteral("Feste"), QStringLiteral("Schützenfest"), betrag(0), betrag(2550), 4}}}
             << Jetschreiber::Tabelle{QStringLiteral("Konto_Bank"), kontospalten, {}}
             << Jetschreiber::Tabelle{QStringLiteral("Konto_Bar Kasse"), kontospalten, {}}
             << tagebuch;
    const QString alt = pfad(QStringLiteral("zeb6.mdb"));
    ASSERT_TRUE(Jetschreiber::schreiben(alt, tabellen));
    const QString ziel = pfad(QStringLiteral("neu.mdb"));
    const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(alt, ziel);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.mitglieder, 3);
    QStringList zaehlung;
    for (const Jetumwandlung::Tabellenstand& t : ergebnis.tabellen)
        zaehlung << Jetumwandlung::zaehlzeile(t.name, t.zeilen);
    // The accounts are listed after the diary, though the source has them before it. The wording
    // follows count and kind: 1 gives the singular, 0 and 2 the plural, and accounts count
    // Buchungen under their name without Konto_.
    EXPECT_EQ(zaehlung, (QStringList{"Tabelle \"Mitglieder\": 3 Zeilen übernommen.",
                                     "Tabelle \"Ergebnisse\": 2 Zeilen übernommen.",
                                     "Tabelle \"Laufbahnen\": 1 Zeile übernommen.",
                                     "Tabelle \"Tagebuch\": 1 Zeile übernommen.",
                                     "Kontodatei \"Kasse\": 2 Buchungen übernommen.",
                                     "Kontodatei \"Bank\": 0 Buchungen übernommen."}));
    EXPECT_FALSE(ergebnis.vollstaendig());
    const QString verluste = ergebnis.verluste.join(QLatin1Char('\n'));
    // The exact size catches a fifth, unexpected loss, which the search for the four names alone
    // would let pass.
    EXPECT_EQ(ergebnis.verluste.size(), 4) << verluste.toStdString();
    for (const char* genannt : {"\"Faxnummer2\"", "\"Einstellungen_alt\"", "\"Konto_Bar Kasse\"",
                                "In der Tabelle \"Ergebnisse\" steht in der Zeile 2 in der Spalte \"Datum\" kein Datum"})
        EXPECT_TRUE(verluste.contains(QString::fromUtf8(genannt))) << genannt << "\n" << verluste.toStdString();
    EXPECT_EQ(ergebnis.hinweise.filter(QStringLiteral("Die Spalte \"Bildpfad\" der Tabelle \"Tagebuch\" gibt es in ZEB "
                                                      "7.0 nicht; sie ist in jeder Zeile leer und entfällt."))
                  .size(),
              1)
        << ergebnis.hinweise.join(QLatin1Char('\n')).toStdString();

    Datenbank db;
    ASSERT_TRUE(db.oeffnen(ziel));
    EXPECT_EQ(zeile(db, QStringLiteral("select Geburtsdatum from Mitglieder where ID = 11")), QVariantList{QDate(1899, 12, 1)});
    EXPECT_EQ(zeile(db, QStringLiteral("select Datum, Inhalt from Tagebuch")), (QVariantList{QDate(1887, 5, 12), eintrag}));
    // A missing row would give an empty list, so the single null value shows that the row itself
    // was kept.
    EXPECT_EQ(zeile(db, QStringLiteral("select Datum from Ergebnisse where ID = 2")), QVariantList{QVariant()});
    // Belegnr 7 and ID 4 must come over as they stand, not be numbered anew from the row's place.
    EXPECT_EQ(zeile(db, QStringLiteral("select Belegnr, Datum, Verwendung, Einnahme, Ausgabe, ID from Konto_Kasse where ID = 4")),
              (QVariantList{7, QDate(2024, 3, 2), QStringLiteral("Schützenfest"), betrag(0), betrag(2550), 4}));
    // sqlite_master also lists the indexes SQLite makes itself for UNIQUE and some PRIMARY KEY
    // constraints, so a change to the account table's keys can alter this number.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from sqlite_master where type = 'index' and tbl_name = 'Konto_Kasse'")).toInt(), 5);
    EXPECT_TRUE(db.pruefen());
}

// A club's file in either version as years of use leave it: 600 members
// each changed three times (the stale copies of each left on later pages),
// one deleted, diary entries rewritten (one on a chain of pages), a table
// dropped. Each member comes over once with its newest values, every memo
// exact, and the counts say so; nothing is called lost.
TEST_F(JetumwandlungTest, WandeltEineGebrauchteVereinsdateiGanzUm)
{
    for (const Jetschreiber::Jetversion version : {Jetschreiber::Jetversion::Jet4, Jetschreiber::Jetversion::Jet3}) {
        // Jet4 gets 600 members, Jet3 gets 40. The number also goes into the file names, which
        // keeps the two passes apart in the same folder.
        const int anzahl = version == Jetschreiber::Jetversion::Jet4 ? 600 : 40;
        SCOPED_TRACE(anzahl);
        const QString alt = pfad(QStringLiteral("gebraucht%1.mdb").arg(anzahl));
        ASSERT_TRUE(Jetschreiber::schreiben(alt, jetgebrauchtevereinstabellen(anzahl), version));
        const QString ziel = pfad(QStringLiteral("gebraucht%1_neu.mdb").arg(anzahl));
        const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(alt, ziel);
        ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
        EXPECT_EQ(ergebnis.mitglieder, anzahl);
        EXPECT_TRUE(ergebnis.vollstaendig()) << ergebnis.verluste.join(QLatin1Char('\n')).toStdString();
        QStringList zaehlung;
        for (const Jetumwandlung::Tabellenstand& t : ergebnis.tabellen)
            zaehlung << Jetumwandlung::zaehlzeile(t.name, t.zeilen);
        // The list is compared as a whole, so a dropped table that came back would show as a third
        // line.
        EXPECT_EQ(zaehlung, (QStringList{QStringLiteral("Tabelle \"Mitglieder\": %1 Zeilen übernommen.").arg(anzahl),
                                         QStringLiteral("Tabelle \"Tagebuch\": 3 Zeilen übernommen.")}));
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(ziel));
        // The IDs run up to anzahl + 1 and one in the middle is deleted: 301 of 601, or 21 of 41.
        const int geloescht = anzahl / 2 + 1;
        // Ort and Nachname are compared with the row's own ID inside the query, so a row still
        // holding an older copy falls out of the count. With 600 members it must reach 600 without
        // ID 301, the same number the result reports, which leaves no room for the deleted row.
        EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Ort = 'Ort ' || ID and Nachname = "
                                         "'Nachname ' || ID and ID <> %1")
                              .arg(geloescht))
                      .toInt(),
                  anzahl);
        // The highest ID has its amount checked too: 1000 + 600 + 1 gives 1601 cents, or 16,01.
        EXPECT_EQ(db.wert(QStringLiteral("select Beitrag from Mitglieder where ID = %1").arg(anzahl + 1)).value<Betrag>(),
                  Betrag::ausCent(1000 + anzahl + 1));
        for (int id = 1; id <= 3; ++id)
            EXPECT_EQ(db.wert(QStringLiteral("select Inhalt from Tagebuch where ID = %1").arg(id)).toString(),
                      jettagebucheintrag(id))
                << id;
    }
}

// A cut copy of the old file that lacks the rows of a table this version
// knows (its pages: header, usage maps, catalogue, then per table its
// definition and its rows: the cut takes the results' rows), and another
// program's Access file, which is no club, are refused with their reason
// before anything is written; what stood at the target stays as it was.
TEST_F(JetumwandlungTest, WeistAbgeschnitteneUndFremdeDateienAbUndLaesstDasZielStehen)
{
    const QString alt = pfad(QStringLiteral("zeb6.mdb"));
    const QString ziel = pfad(QStringLiteral("zeb7.mdb"));
    // One refused source: schreiben puts it at alt and returns false if that fails, and grund is
    // how the error text must begin.
    struct Dateifall
    {
        std::function<bool()> schreiben;
        QString grund;
    };
    // Resizing to 7 * 2048 = 14336 bytes keeps the first seven pages of 2048 bytes. That case's
    // reason stops after the colon, because the cause of the read error follows there. The second
    // file is intact but has only the table Kunden.
    const std::vector<Dateifall> faelle = {
        {[&] { return jetvereinsdateischreiben(alt) && QFile(alt).resize(7 * 2048); },
         QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ").arg(QDir::toNativeSeparators(alt))},
        {[&] {
             return Jetschreiber::schreiben(
                 alt, {{QStringLiteral("Kunden"), {{QStringLiteral("Name"), Jettyp::Text, 40}}, {{QStringLiteral("Meier")}}}});
         },
         QStringLiteral("Die Datei \"%1\" ist keine Vereinsdatenbank von ZEB: ihr fehlt die Tabelle \"Mitglieder\".")
             .arg(QDir::toNativeSeparators(alt))},
    };
    for (const Dateifall& fall : faelle) {
        QFile::remove(alt);
        ASSERT_TRUE(fall.schreiben());
        {
            // The block closes the file, which flushes the text before the conversion meets the
            // target.
            QFile vorhanden(ziel);
            ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
            vorhanden.write("bisher");
        }
        const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(alt, ziel);
        EXPECT_FALSE(ergebnis.ok);
        EXPECT_TRUE(ergebnis.fehler.startsWith(fall.grund)) << ergebnis.fehler.toStdString();
        EXPECT_TRUE(ergebnis.tabellen.isEmpty());
        EXPECT_EQ(dateiinhalt(ziel), QByteArray("bisher"));
        // Source and target are the two files allowed in the folder. Hidden names are counted too,
        // so a temporary file left behind by a refused conversion would be found.
        EXPECT_EQ(QDir(heimordner()).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}

} // namespace
