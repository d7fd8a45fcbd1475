/*
 * Checks how the member list is read, filtered, counted and put in order. The window tests insert
 * members, pick a view through its menu action and read the cells, the counter labels and the
 * remembered view in einstellwerte. The start tests prepare the database or the settings file
 * first, since loading a window takes them up. The last tests compare the list's own sorting and
 * cell writing with what the query and the Recordset give for the same data. Rows and columns of
 * the list control count from 1, the cells of a Listenzeile from 0.
 */
#include "core/Mitgliederlistenzugriff.h"
#include "core/Passwortkodierung.h"
#include "core/Einstellslots.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/Startablauf.h"
#include "core/Textprozeduren.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Menuestruktur.h"
#include "mainwindow/Mitgliederliste.h"
#include "mainwindow/Testverein.h"
#include "mainwindow/passwort/O_Passwortabfrage.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "platform/controls/sevText.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"
#include "support/Testumgebung.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>

#include <array>
#include <sqlite3.h>
#include <memory>

namespace {

// Six members that cover every status, both sexes and every flag a view
// filters on. O'Brien's apostrophe shows as stored.
class Mitgliederliste_Fenster : public Hauptfenstertest
{
protected:
    // The six members are inserted out of alphabetical order, so a list that shows them sorted has
    // not merely kept the order of the keys. The window starts afterwards and reads them.
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        mueller = mitgliedEinfuegen(db, {.nachname = "Müller", .vorname = "Anna", .geschlecht = "W", .aktiv = "A",
                                         .ehrenmitglied = "X", .waffenkarteGelb = "X", .selektiert = "X",
                                         .hochzeitsdatum = QDate(1995, 5, 20), .beitragOffen = 12.5});
        meier = mitgliedEinfuegen(db, {.nachname = "Meier", .vorname = "Bernd", .geschlecht = "M", .aktiv = "P",
                                       .waffenkarteGruen = "X", .postsperre = "X"});
        mitgliedEinfuegen(db, {.nachname = "O'Brien", .vorname = "Carl", .geschlecht = "M", .aktiv = "V",
                               .verstorbenAm = QDate(2020, 1, 2)});
        mitgliedEinfuegen(db, {.nachname = "Schulz", .vorname = "Dora", .geschlecht = "W", .aktiv = "Z"});
        mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A",
                               .hochzeitsdatum = QDate(2001, 7, 7), .stundenOffen = 3.0});
        mitgliedEinfuegen(db, {.nachname = "Zander", .vorname = "Frieda", .geschlecht = "W", .aktiv = "P",
                               .ehrenmitglied = "X", .verstorbenAm = QDate(2023, 3, 4)});
        fensterStarten();
    }

    // Column 2 holds the surname. The rows are read in the order shown, so a comparison checks the
    // sorting as well as the filter.
    QStringList nachnamen() const
    {
        QStringList namen;
        for (int zeile = 1; zeile <= fenster->roli().zeilenanzahl(); ++zeile)
            namen << fenster->roli().zelltext(zeile, 2);
        return namen;
    }

    std::array<int, 7> zaehler() const
    {
        std::array<int, 7> werte{};
        for (int i = 0; i < 7; ++i)
            werte[i] = fenster->findChild<QLabel*>(QStringLiteral("bezstati_%1").arg(i))->text().toInt();
        return werte;
    }

    void ansichtKlicken(int ansicht)
    {
        fenster->aktion(Menuestruktur::ansichtsname(ansicht))->trigger();
    }

    int mueller = 0;
    int meier = 0;
};

// The first six counters cover the members shown, but the last one counts the whole table: view 3
// shows Abel and Müller, both alive, and still reports 2 deceased. Active and passive need not add
// up to the total, since O'Brien and Schulz have other states: view 0 has 6 against 2 and 2.
struct Ansichtsfall
{
    int ansicht;
    QStringList nachnamen;
    std::array<int, 7> zaehler; // Gesamt, Aktiv, Passiv, Männlich, Weiblich, Ehrenmtg, Verstorben
};

} // namespace

TEST_F(Mitgliederliste_Fenster, JedeAnsichtZeigtIhreMitgliederUndZaehltSie)
{
    const std::vector<Ansichtsfall> faelle{
        {0, {"Abel", "Meier", "Müller", "O'Brien", "Schulz", "Zander"}, {6, 2, 2, 3, 3, 2, 2}},
        {1, {"Abel", "Meier", "O'Brien"}, {3, 1, 1, 3, 0, 0, 2}},
        {2, {"Müller", "Schulz", "Zander"}, {3, 1, 1, 0, 3, 2, 2}},
        {3, {"Abel", "Müller"}, {2, 2, 0, 1, 1, 1, 2}},
        {4, {"Meier", "Zander"}, {2, 0, 2, 1, 1, 1, 2}},
        {5, {"Abel", "Meier", "Müller", "Zander"}, {4, 2, 2, 2, 2, 2, 2}},
        {6, {"O'Brien"}, {1, 0, 0, 1, 0, 0, 2}},
        {7, {"Schulz"}, {1, 0, 0, 0, 1, 0, 2}},
        {8, {"Abel", "Müller"}, {2, 2, 0, 1, 1, 1, 2}},
        {9, {"Meier", "O'Brien", "Schulz", "Zander"}, {4, 0, 2, 2, 2, 1, 2}},
        {10, {"Müller"}, {1, 1, 0, 0, 1, 1, 2}},
        {11, {"Müller"}, {1, 1, 0, 0, 1, 1, 2}},
        {12, {"Meier"}, {1, 0, 1, 1, 0, 0, 2}},
        {13, {"Meier"}, {1, 0, 1, 1, 0, 0, 2}},
        {14, {"Abel", "Meier", "Müller", "Zander"}, {4, 2, 2, 2, 2, 2, 2}},
    };
    // The views run one after another in the same window, so each also has to replace what the one
    // before left in the list, the counters and the check mark.
    for (const Ansichtsfall& fall : faelle) {
        SCOPED_TRACE(fall.ansicht);
        ansichtKlicken(fall.ansicht);
        EXPECT_EQ(nachnamen(), fall.nachnamen);
        EXPECT_EQ(zaehler(), fall.zaehler);
        EXPECT_EQ(einstellwerte[Einstellslot::mitgliederansicht], fall.ansicht);
        EXPECT_TRUE(fenster->aktion(Menuestruktur::ansichtsname(fall.ansicht))->isChecked());
        // The neighbour is taken modulo 15, so view 14 looks at view 0.
        EXPECT_FALSE(fenster->aktion(Menuestruktur::ansichtsname((fall.ansicht + 1) % 15))->isChecked());
    }
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());

    // "Alle" counts the whole table, whatever the view shows.
    fenster->findChild<QRadioButton*>(QStringLiteral("optianzeige_1"))->click();
    EXPECT_EQ(zaehler(), (std::array<int, 7>{6, 2, 2, 3, 3, 2, 2}));
}

TEST_F(Mitgliederliste_Fenster, ZellenZeigenSchluesselMarkenBetraegeUndDaten)
{
    roListBox& roli = fenster->roli();
    ASSERT_EQ(roli.spaltenanzahl(), 43);
    EXPECT_EQ(roli.spaltentitel(1), QStringLiteral("ID"));
    EXPECT_EQ(roli.spalteSuchen(QStringLiteral("Selektiert")), 35);
    // indexOf counts from 0 and the rows from 1, hence the + 1; a missing Müller would give row 0.
    const int zeile = nachnamen().indexOf(QStringLiteral("Müller")) + 1;
    const auto zelle = [&](const char* titel) { return roli.zelltext(zeile, roli.spalteSuchen(QString::fromLatin1(titel))); };
    EXPECT_EQ(roli.zelltext(zeile, 1), QString::number(mueller));
    EXPECT_EQ(zelle("Selektiert"), QStringLiteral("X"));
    // Amounts carry two decimals, and those not given at the insert read 0.00, whereas a missing
    // date leaves the cell empty.
    EXPECT_EQ(zelle("Beitrag_offen"), QStringLiteral("12.50"));
    EXPECT_EQ(zelle("Kosten_offen"), QStringLiteral("0.00"));
    EXPECT_EQ(zelle("Stunden_offen"), QStringLiteral("0.00"));
    EXPECT_EQ(zelle("Hochzeitsdatum"), QStringLiteral("20.05.1995"));
    EXPECT_EQ(zelle("Austrittsdatum"), QString());
    EXPECT_EQ(roli.zeilentext(zeile).count(QLatin1Char('\t')), 42);
}

TEST_F(Mitgliederliste_Fenster, LeereAnsichtSchaltetAufAlleUndMerktSichDieGewaehlte)
{
    // View 13 goes by this field, and Meier alone had it set; now the view finds nobody.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Postsperre = Null")));
    ansichtKlicken(13);
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(dialoge.meldungstexte().first(),
              QStringLiteral("In der aktuellen Ansicht wurden keine Mitglieder gefunden. Die Ansicht wird auf "
                             "'Alle Mitglieder' geschaltet!"));
    EXPECT_EQ(fenster->roli().zeilenanzahl(), 6);
    EXPECT_TRUE(fenster->aktion(Menuestruktur::ansichtsname(0))->isChecked());
    EXPECT_FALSE(fenster->aktion(Menuestruktur::ansichtsname(13))->isChecked());
    // Just the display falls back to view 0; the remembered choice stays 13.
    EXPECT_EQ(einstellwerte[Einstellslot::mitgliederansicht], 13);
}

// The counters follow an emptied table instead of keeping the last numbers.
TEST_F(Mitgliederliste_Fenster, LeereTabelleZaehltNull)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder")));
    // View 3 finds nobody here either, but in an empty table switching to all members would not
    // help, so no message may appear.
    ansichtKlicken(3);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
    EXPECT_EQ(fenster->roli().zeilenanzahl(), 0);
    EXPECT_EQ(zaehler(), (std::array<int, 7>{}));
}

TEST_F(Mitgliederliste_Fenster, PersoenlicheAnmeldungZeigtBeiJedemLesenNurDasEigeneMitglied)
{
    // The login is imitated through the globals. The window was started without it and shows all
    // six members until it reads again.
    passwortstufe = 10;
    anmeldestand.erfolgt = true;
    anmeldestand.mitgliedid = QString::number(meier);
    fenster->datenzeblesen();
    EXPECT_EQ(nachnamen(), QStringList{QStringLiteral("Meier")});

    // A value of 1 makes the next activation read the list again, and this path has to keep the
    // restriction too.
    listenaktualisierung = 1;
    fenster->aktivieren();
    EXPECT_EQ(nachnamen(), QStringList{QStringLiteral("Meier")});

    ansichtKlicken(4); // passive members: Meier is one
    EXPECT_EQ(nachnamen(), QStringList{QStringLiteral("Meier")});
    ansichtKlicken(2); // women: empty for him, so back to all members, still only him
    EXPECT_EQ(nachnamen(), QStringList{QStringLiteral("Meier")});
    EXPECT_EQ(zaehler()[0], 1);
}

TEST_F(Mitgliederliste_Fenster, AktivierungLiestNeuBehaeltDasMitgliedUndSortiert)
{
    roListBox& roli = fenster->roli();
    // Row 3 is Müller, after Abel and Meier. Aaron Meier is sorted in at row 2 and pushes her to
    // row 4, so keeping the row number alone would leave the list on another member.
    roli.setAktuelleZeile(3);
    const int mitglied = fenster->mitgliederliste().mitgliedsnummer(3);
    mitgliedEinfuegen(db, {.nachname = "Meier", .vorname = "Aaron", .geschlecht = "M", .aktiv = "A"});
    listenaktualisierung = 1;
    fenster->aktivieren();
    EXPECT_EQ(listenaktualisierung, 0);
    EXPECT_EQ(fenster->mitgliederliste().aktuellesMitglied(), mitglied); // a row was added above it
    EXPECT_EQ(nachnamen(), (QStringList{"Abel", "Meier", "Meier", "Müller", "O'Brien", "Schulz", "Zander"}));

    // Sorted by the key in between: the next activation gives surname and
    // first-name order again.
    roli.setSortierspalte(1);
    EXPECT_EQ(roli.zelltext(1, 2), QStringLiteral("Müller"));
    // No new reading is requested this time, as the flag is back to 0; the activation alone
    // restores the order.
    fenster->aktivieren();
    EXPECT_EQ(nachnamen(), (QStringList{"Abel", "Meier", "Meier", "Müller", "O'Brien", "Schulz", "Zander"}));
    // Aaron has the highest key of the seven and still stands before Bernd, so the first name
    // decides between equal surnames.
    EXPECT_EQ(roli.zelltext(2, 3), QStringLiteral("Aaron"));
    EXPECT_EQ(roli.zelltext(3, 3), QStringLiteral("Bernd"));
}

using Mitgliederliste_Start = Testumgebung;

// The login at start reduces the list to the member and counts only them.
TEST_F(Mitgliederliste_Start, PersoenlicheAnmeldungBeimStart)
{
    // Everything the login needs has to exist before the window starts: the members, Meier's
    // encoded password, a settings file that switches the password query on, and the handler that
    // answers the dialog.
    ASSERT_TRUE(startImNeuenOrdner());
    Datenbank db;
    ASSERT_TRUE(vereinsdatenbankOeffnen(db));
    for (const char* name : {"Abel", "Meier", "Zander"})
        mitgliedEinfuegen(db, {.nachname = name, .vorname = "X", .geschlecht = "M", .aktiv = "A"});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Passwort = ? where Nachname = 'Meier'"),
                              {passwortkodieren(QStringLiteral("geheim00"), 1)}));
    Einstellungen einstellungen;
    einstellungen.passwortabfrage = 1;
    einstellungen.passwoerter[0] = passwortkodieren(QStringLiteral("Chef00"), 1);
    ASSERT_TRUE(Einstellungsdatei::schreiben(Einstellungsdatei::pfad(), einstellungen));
    dialoge.fensterbehandlung = [](QWidget& w) {
        // The cast to a reference throws if some other window turns up, instead of going on with a
        // null pointer.
        auto& login = dynamic_cast<O_Passwortabfrage&>(w);
        login.t[0]->setText(QStringLiteral("geheim"));
        login.kom->setIndex(2); // Meier, the list's second row
        login.okKlick();
    };
    A_Startmodul fenster;
    ASSERT_TRUE(fenster.laden());
    fenster.aktivieren();
    EXPECT_EQ(passwortstufe, 10);
    ASSERT_EQ(fenster.roli().zeilenanzahl(), 1);
    EXPECT_EQ(fenster.roli().zelltext(1, 2), QStringLiteral("Meier"));
    EXPECT_EQ(fenster.findChild<QLabel*>(QStringLiteral("bezstati_0"))->text(), QStringLiteral("1"));
    EXPECT_FALSE(fenster.aktion(QStringLiteral("opasswort"))->isEnabled());
    fenster.close();
}

TEST_F(Mitgliederliste_Start, GemerkteAnsichtAusserhalbDerFuenfzehnZeigtAlle)
{
    ASSERT_TRUE(startImNeuenOrdner());
    // The views run from 0 to 14. 15 is the first number past the end, -1 lies before the start
    // and 234 far outside; for each of them the window shows view 0 and einstellwerte is set to 0.
    for (const int gemerkt : {15, -1, 234}) {
        SCOPED_TRACE(gemerkt);
        Einstellungen einstellungen;
        einstellungen.einstellwerte[Einstellslot::mitgliederansicht] = gemerkt;
        ASSERT_TRUE(Einstellungsdatei::schreiben(Einstellungsdatei::pfad(), einstellungen));
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        EXPECT_TRUE(fenster.aktion(Menuestruktur::ansichtsname(0))->isChecked());
        EXPECT_EQ(einstellwerte[Einstellslot::mitgliederansicht], 0);
        EXPECT_EQ(fenster.roli().spaltenanzahl(), 43);
        fenster.close();
    }
}

// The optional second argument is a member's key and adds one more condition. The brackets in view
// 5 matter: as "and" binds tighter than "or" in SQL, without them key 7 would restrict the passive
// members alone and each active one would be read too.
TEST(Mitgliederliste, AbfrageEinerAnsichtUndDesPersoenlichenMitglieds)
{
    const QString ordnung = QStringLiteral(" order by Nachname, Vorname, ID");
    EXPECT_TRUE(Mitgliederliste::abfrage(0).startsWith(QStringLiteral("select ID, Nachname, Vorname, Mitgliedsnr, ")));
    EXPECT_TRUE(Mitgliederliste::abfrage(0).endsWith(QStringLiteral("Mail from Mitglieder") + ordnung));
    EXPECT_TRUE(Mitgliederliste::abfrage(0, 7).endsWith(QStringLiteral(" from Mitglieder where ID = 7") + ordnung));
    EXPECT_TRUE(Mitgliederliste::abfrage(5).endsWith(QStringLiteral(" where (Aktiv = 'A' or Aktiv = 'P')") + ordnung));
    EXPECT_TRUE(Mitgliederliste::abfrage(5, 7).endsWith(
        QStringLiteral(" where (Aktiv = 'A' or Aktiv = 'P') and ID = 7") + ordnung));
    EXPECT_EQ(Mitgliederliste::ansichtstitel(12), QStringLiteral("Mit gründer Waffenbesitzkarte"));
}

// The list sorts the rows it read in key order itself; they stand as the
// query's German order puts them: case and marks aside ("Ärger" by "arger",
// "Strauß" as "Strauss"), an absent name before an empty one, namesakes
// by key, in every view.
TEST_F(Mitgliederliste_Start, AnsichtStehtInDerOrdnungDerAbfrage)
{
    ASSERT_TRUE(startImNeuenOrdner());
    Datenbank db;
    ASSERT_TRUE(vereinsdatenbankOeffnen(db));
    // Each text is the value list of an insert for surname, first name and sex, written as SQL so
    // that Null and the empty text stay distinct. The order gives the keys, which decide between
    // namesakes.
    const char* namen[] = {
        "'Strauss', 'Anna', 'W'", "'Strauß', 'anna', 'M'", "'Ärger', 'Zoe', 'W'", "'arger', 'Zoë', 'M'",
        "'Arger', '', 'M'",       "'Arger', NULL, 'W'",    "'', 'Bert', 'M'",    "NULL, 'Bert', 'W'",
        "NULL, NULL, 'W'",        "'strauss', 'ANNA', 'W'", "'Æsop', 'x', 'M'",  "'Aesop', 'X', 'W'",
        "'Meier', 'Hans-Jürgen', 'M'", "'Meier', 'Hans Jürgen', 'W'", "'Meier', 'Hansjürgen', 'M'",
    };
    for (const char* werte : namen)
        ASSERT_EQ(sqlite3_exec(db.handle(),
                               (QStringLiteral("insert into Mitglieder (Nachname, Vorname, Geschlecht) values (")
                                + QString::fromUtf8(werte) + QLatin1Char(')'))
                                   .toUtf8()
                                   .constData(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    // idspalte counts from 1 and the cells from 0, hence the - 1. A failed reading becomes an
    // empty list, which the size check below then reports.
    const auto ids = [](const std::optional<QVector<Listenzeile>>& zeilen) {
        QStringList ergebnis;
        for (const Listenzeile& zeile : zeilen.value_or(QVector<Listenzeile>()))
            ergebnis << zeile.zelle(Mitgliederliste::idspalte - 1);
        return ergebnis;
    };
    // Every third one has left: the active and passive members are read
    // by a pass over the whole table, not through the status index.
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "update Mitglieder set Aktiv = case ID % 3 when 0 then 'Z' when 1 then 'A' else 'P' end",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Of the 15 members 7 are men and 8 women. The update gave every third key, 5 in all, the
    // status Z, which leaves 10 for view 5.
    for (const int ansicht : {0, 1, 2, 5}) {
        // The expected order comes from the query, sorted by the database; ansichtLesen has to
        // reach the same keys by its own sorting.
        const QStringList erwartet = ids(Mitgliederliste::zeilenLesen(db, Mitgliederliste::abfrage(ansicht)));
        ASSERT_EQ(erwartet.size(), ansicht == 0 ? 15 : ansicht == 1 ? 7 : ansicht == 2 ? 8 : 10);
        EXPECT_EQ(ids(Mitgliederliste::ansichtLesen(db, ansicht)), erwartet) << ansicht;
    }
    const QStringList einer = ids(Mitgliederliste::ansichtLesen(db, 0, 3));
    EXPECT_EQ(einer, QStringList{QStringLiteral("3")});
}

// Cells are written from the stored values as the Recordset's values read
// through the program's text procedures would give them, for every shape a
// value may have in the file (rounding halves, a tiny single, a time, a
// date before the year 1000, an impossible date, a number in a text
// column, an apostrophe, Null).
TEST_F(Mitgliederliste_Start, ZellenGleichenDenTextenDerRecordsetWerte)
{
    ASSERT_TRUE(startImNeuenOrdner());
    Datenbank db;
    ASSERT_TRUE(vereinsdatenbankOeffnen(db));
    // The values fill the ten columns named in the insert below. Among them are halves to be
    // rounded such as 12.345 and -0.015, numbers in exponent form, the impossible 30 February and
    // a date stored as the number 20201231.
    const char* zeilen[] = {
        "'O''Neil', 'Änne', 12.345, 0.005, 2.675, -0.004, '2020-12-31', '2020-02-30', 12345, 'a''b'",
        "'Zahl', 'X', 1e-5, 123456789.125, -7.5, 0.0049, '2020-12-31 10:30:00', '0999-01-01', 7, ''",
        "'Leer', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL",
        "'Gross', 'Y', 3e20, -0.015, 1e15, 99999.99995, '1900-01-01', 20201231, 'x', 'ß'",
    };
    for (const char* werte : zeilen)
        ASSERT_EQ(sqlite3_exec(db.handle(),
                               (QStringLiteral("insert into Mitglieder (Nachname, Vorname, Stunden_offen, Beitrag, "
                                               "Beitrag_offen, Kosten_offen, Geburtsdatum, Eintrittsdatum, PLZ, Ort) "
                                               "values (")
                                + QString::fromUtf8(werte) + QLatin1Char(')'))
                                   .toUtf8()
                                   .constData(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    const QString sql = Mitgliederliste::abfrage(Mitgliederliste::alleMitglieder);
    const auto gelesen = Mitgliederliste::zeilenLesen(db, sql);
    ASSERT_TRUE(gelesen.has_value());
    // The same query is read a second time through the Recordset, so its rows and fields match the
    // rows and cells of the first reading one to one.
    const std::unique_ptr<Recordset> rs = db.oeffnenRecordset(sql);
    ASSERT_NE(rs, nullptr);
    ASSERT_EQ(gelesen->size(), 4);
    const QVector<Feldinfo> felder = rs->felder();
    int zeile = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext(), ++zeile) {
        ASSERT_EQ((*gelesen)[zeile].zellenanzahl(), Mitgliederliste::spaltenanzahl);
        for (int i = 0; i < felder.size(); ++i) {
            // Single and Currency fields are expected with two decimals; the other types go
            // through feldtextlesen.
            const bool dezimal = felder[i].typ == Feldtyp::Single || felder[i].typ == Feldtyp::Currency;
            const QString erwartet = dezimal ? dezimaltextbilden(rs->feld(i), 2, 1) : feldtextlesen(rs->feld(i));
            EXPECT_EQ((*gelesen)[zeile].zelle(i), erwartet) << zeile << " " << felder[i].name.toStdString();
        }
    }
    // Sorted by surname the rows are Gross, Leer, O'Neil and Zahl, so index 1 is the row whose
    // inserted values are all Null apart from the surname.
    const Listenzeile& leer = (*gelesen)[1];
    ASSERT_EQ(leer.zelle(1), QStringLiteral("Leer"));
    // Fixed texts are checked as well, since an error common to both readings would not show in
    // the comparison: a Null amount reads 0.00, a Null date is empty.
    EXPECT_EQ(leer.zelle(28), QStringLiteral("0.00")); // Stunden_offen
    EXPECT_EQ(leer.zelle(11), QString());              // Geburtsdatum
    // The doubled quote in the insert is how SQL writes one apostrophe, so the cell shows a single
    // one.
    EXPECT_EQ((*gelesen)[2].zelle(1), QStringLiteral("O'Neil"));
}
