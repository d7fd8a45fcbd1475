/*
 * Checks the detail tabs of the member editor, where honours, careers, weapons, pins and teams are
 * booked, changed, deleted and copied to other members. A test stores members, opens the editor in
 * a mode that brings one tab to the front, types into inputs found by name and index, and clicks
 * the real buttons and rows. It then compares the table rows in the database, the list in the tab
 * and the logged dialogs. The booking and checking rules run as parameterised cases, one set of
 * data per tab; the others cover single situations such as refused writes or a read-only login.
 */
#include "members/Mitgliederumgebung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Textprozeduren.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/details/Detailarten.h"
#include "members/details/Detaildaten.h"
#include "members/details/Detailreiter.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using Eingaben = std::vector<std::tuple<const char*, int, QString>>;
using Erwartet = std::vector<std::pair<const char*, QString>>;

// Sets the named inputs and leaves the others as they are, which lets a second call change just
// part of a row. An unknown name and index stop this helper, but not the test that called it.
void eingeben(Detailreiter& r, const Eingaben& eingaben)
{
    for (const auto& [name, index, text] : eingaben) {
        sevText* feld = r.eingabe(name, index);
        ASSERT_TRUE(feld) << name << index;
        feld->setText(text);
    }
}

// `zeile` counts from 1 like the list's own methods, while the model counts from 0. The row is
// scrolled into view first, because a click at the position of a row outside the viewport would
// miss it.
void zeileKlicken(roListBox& li, int zeile)
{
    const QModelIndex index = li.model()->index(zeile - 1, 0);
    li.scrollTo(index);
    QTest::mouseClick(li.viewport(), Qt::LeftButton, {}, li.visualRect(index).center());
}

// A composite input may hand the focus to a child widget, so a child counts as the input itself.
bool fokusIn(const QWidget& feld)
{
    const QWidget* fokus = QApplication::focusWidget();
    return fokus && (fokus == &feld || feld.isAncestorOf(fokus));
}

// A disabled button swallows a mouse click without a sign. The check turns that into a failure
// here instead of a puzzling one later.
void klicken(roCommand& knopf)
{
    ASSERT_TRUE(knopf.isEnabled()) << knopf.objectName().toStdString();
    QTest::mouseClick(&knopf, Qt::LeftButton);
}

} // namespace

// Opens the editor the way the menu does and reads back what it stored. The parameterised fixtures
// below build on it.
class Detailumgebung : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // Slot numbers, not names, are stored for teams: a booking with "Junioren" and
        // "Luftpistole" must end up as 3 and 5.
        klassesetzen(3, QStringLiteral("Junioren"), QStringLiteral("4"), QStringLiteral("E"), 2000, 2005);
        disziplinsetzen(5, QStringLiteral("Luftpistole"), QStringLiteral("2.10"));
    }

    // The editor as the menu opens it in `modus`, on the member of row `zeile`.
    std::unique_ptr<M_Mitgliedereingabe> oeffnen(int modus, int zeile = 1)
    {
        // The order matters: the mode and the list must be ready before the editor is built, since
        // it takes its tab and member from them, and it must be shown and active before
        // aktivieren(), or no input could receive the focus.
        aufrufmodus = modus;
        listefuellen(zeile);
        auto f = std::make_unique<M_Mitgliedereingabe>(liste);
        EXPECT_TRUE(f->geladen());
        f->show();
        QApplication::setActiveWindow(f.get());
        f->aktivieren();
        return f;
    }

    // `seite` must be the index of a tab that holds a Detailreiter (2, 3, 4, 7 or 8 in these
    // tests), since the result of the cast is dereferenced directly.
    static Detailreiter& reiter(M_Mitgliedereingabe& f, int seite)
    {
        return *qobject_cast<Detailreiter*>(f.reiter[seite]);
    }

    // The rows of a table that belong to a member, oldest first, with the
    // columns as their regional text.
    std::vector<QVariantMap> zeilen(const char* tabelle, int kennung)
    {
        std::vector<QVariantMap> ergebnis;
        // A table name cannot be bound as a parameter, so it is put into the text; the member's ID
        // is bound.
        auto rs = db.oeffnenRecordset(
            QStringLiteral("select * from %1 where Kennung = ? order by ID").arg(QLatin1String(tabelle)), {kennung});
        for (; rs && !rs->eof(); rs->moveNext()) {
            QVariantMap zeile;
            // As regional text a stored date reads "01.02.2020", so the cases can expect the very
            // text they typed.
            for (int i = 0; i < rs->feldanzahl(); ++i)
                zeile.insert(rs->felder().at(i).name, regionaltextbilden(rs->feld(i)));
            ergebnis.push_back(zeile);
        }
        return ergebnis;
    }

    // Compares only the listed columns. A column missing from the row reads as an empty text, so
    // an expected "" fits a null value and also a misspelt column name.
    static void erwarten(const QVariantMap& zeile, const Erwartet& erwartet)
    {
        for (const auto& [spalte, text] : erwartet)
            EXPECT_EQ(zeile.value(QString::fromUtf8(spalte)).toString(), text) << spalte;
    }
};

// Each tab books, changes and deletes one row of the member shown, through
// its buttons and a click on the row; another member's row stays as it is.
struct Buchungsfall
{
    // The mode has to be the one that opens the editor on `seite`; the test checks this before it
    // books.
    int modus;
    int seite;
    const char* tabelle;
    Eingaben a;
    Erwartet erwartetA;
    // Laid over `a` after the row was clicked, so inputs not named here keep the values of `a`,
    // and erwartetB may list those too.
    Eingaben b;
    Erwartet erwartetB;

    // GoogleTest finds this through the argument's type and prints the table name instead of the
    // bytes of the struct.
    friend void PrintTo(const Buchungsfall& fall, std::ostream* os) { *os << fall.tabelle; }
};

class Detailbuchung : public Detailumgebung, public ::testing::WithParamInterface<Buchungsfall>
{
};

TEST_P(Detailbuchung, EinfuegenAendernLoeschen)
{
    const Buchungsfall& fall = GetParam();
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    const int anderer = mitgliedanlegen({{"Nachname", "Berg"}});
    // This row has nothing but its owner. It must neither appear in the tab nor vanish when the
    // shown member's row is deleted.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (Kennung) values (?)").arg(QLatin1String(fall.tabelle)),
                              {anderer}));
    auto f = oeffnen(fall.modus);
    Detailreiter& r = reiter(*f, fall.seite);
    ASSERT_EQ(f->sstab->currentWidget(), &r);
    EXPECT_EQ(r.li->zeilenanzahl(), 0) << "another member's row is not shown";
    EXPECT_TRUE(r.anzahl->text().endsWith(QStringLiteral(": 0")));
    // Changing needs a chosen row, and the list is still empty.
    EXPECT_FALSE(r.buchen[1]->isEnabled());

    eingeben(r, fall.a);
    klicken(*r.buchen[0]);
    EXPECT_TRUE(dialoge.protokoll.empty()) << dialoge.meldungstexte().join(u'|').toStdString();
    auto gespeichert = zeilen(fall.tabelle, id);
    ASSERT_EQ(gespeichert.size(), 1u);
    erwarten(gespeichert[0], fall.erwartetA);
    ASSERT_EQ(r.li->zeilenanzahl(), 1);
    // The last column of the list carries the ID of the database row, which ties the line on
    // screen to the stored row.
    EXPECT_EQ(r.li->zelltext(1, r.li->spaltenanzahl()), gespeichert[0].value(QStringLiteral("ID")).toString());
    EXPECT_TRUE(r.anzahl->text().endsWith(QStringLiteral(": 1")));
    EXPECT_TRUE(fokusIn(*r.eingaben.front())) << "the refill of the tab in front puts the focus into its first input";

    // The inputs are filled with other values and the focus is moved away first. Otherwise the two
    // checks after the click would pass even if the click did nothing.
    eingeben(r, fall.b);
    r.buchen[0]->setFocus();
    zeileKlicken(*r.li, 1);
    EXPECT_TRUE(fokusIn(*r.eingaben.front())) << "after a click into the list the user types into the inputs";
    for (const auto& [name, index, text] : fall.a)
        EXPECT_EQ(r.eingabe(name, index)->text(), text) << "a row click shows the row: " << name << index;
    // The click has just put the values of `a` back, so the change is typed again before the
    // button is pressed.
    eingeben(r, fall.b);
    klicken(*r.buchen[1]);
    gespeichert = zeilen(fall.tabelle, id);
    ASSERT_EQ(gespeichert.size(), 1u);
    erwarten(gespeichert[0], fall.erwartetB);

    // The row is chosen afresh, because the change has filled the list anew.
    zeileKlicken(*r.li, 1);
    klicken(*r.buchen[2]);
    EXPECT_TRUE(zeilen(fall.tabelle, id).empty());
    EXPECT_EQ(r.li->zeilenanzahl(), 0);
    EXPECT_TRUE(r.anzahl->text().endsWith(QStringLiteral(": 0")));
    // With the row gone nothing is chosen, so deleting is blocked again.
    EXPECT_FALSE(r.buchen[2]->isEnabled());
    EXPECT_EQ(zeilen(fall.tabelle, anderer).size(), 1u);
}

// Each case changes only some inputs and expects the rest to survive: the weapon keeps its "9 mm"
// while number and sale date change. The apostrophe in "O'Neill-Preis" would break a statement
// with the text pasted between quotes. The career is given an end of 31.12.2018 before its start
// of 01.01.2019, and that is accepted. The table name serves as the test name, so it must be
// unique and consist of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Reiter, Detailbuchung,
    ::testing::Values(
        Buchungsfall{4, 2, "Ehrungen",
                     {{"td", 1, "01.02.2020"}, {"te", 1, "Silberne Ehrennadel"}, {"komb", 0, "Verein"}},
                     {{"Datum", "01.02.2020"}, {"Ehrung", "Silberne Ehrennadel"}, {"Art", "Verein"}},
                     {{"td", 1, "03.04.2021"}, {"te", 1, "O'Neill-Preis"}},
                     {{"Datum", "03.04.2021"}, {"Ehrung", "O'Neill-Preis"}, {"Art", "Verein"}}},
        Buchungsfall{5, 3, "Laufbahnen",
                     {{"td", 2, "01.01.2019"}, {"td", 8, ""}, {"te", 2, "Kassenwart"}},
                     {{"Datum", "01.01.2019"}, {"Datum_bis", ""}, {"Laufbahn", "Kassenwart"}},
                     {{"td", 8, "31.12.2018"}, {"te", 2, "Schriftführer"}},
                     {{"Datum", "01.01.2019"}, {"Datum_bis", "31.12.2018"}, {"Laufbahn", "Schriftführer"}}},
        Buchungsfall{6, 4, "Waffen",
                     {{"t", 16, "W-1"}, {"te", 3, "Pistole"}, {"te", 4, "9 mm"}, {"td", 3, "05.06.2018"},
                      {"td", 7, ""}, {"te", 11, "Huber"}, {"te", 12, "WBK 1"}, {"te", 5, "neu"}},
                     {{"Waffennr", "W-1"}, {"Waffenart", "Pistole"}, {"Kaliber", "9 mm"},
                      {"Erwerbsdatum", "05.06.2018"}, {"Verkaufsdatum", ""}, {"VorNachbesitzer", "Huber"},
                      {"WBK", "WBK 1"}, {"Bemerkung", "neu"}},
                     {{"td", 7, "07.08.2022"}, {"t", 16, "W-2"}},
                     {{"Waffennr", "W-2"}, {"Verkaufsdatum", "07.08.2022"}, {"Kaliber", "9 mm"}}},
        Buchungsfall{8, 7, "Leistungsnadeln",
                     {{"td", 6, "09.10.2023"}, {"te", 6, "DSB"}, {"te", 7, "Luftgewehr"}, {"t", 20, "40"},
                      {"te", 8, "Schützen"}, {"t", 21, "380"}, {"te", 9, "Gold"}},
                     {{"Datum", "09.10.2023"}, {"Schuetzenverband", "DSB"}, {"Disziplin", "Luftgewehr"},
                      {"Anzahl_Schuß", "40"}, {"Klasse", "Schützen"}, {"Ringe", "380"}, {"Nadel", "Gold"}},
                     {{"t", 21, "385"}, {"te", 9, "Silber"}},
                     {{"Ringe", "385"}, {"Nadel", "Silber"}, {"Anzahl_Schuß", "40"}}},
        Buchungsfall{9, 8, "Mannschaften",
                     {{"t", 32, "2020"}, {"t", 33, ""}, {"komb", 3, "Junioren"}, {"komb", 4, "Luftpistole"},
                      {"te", 10, "Kreis"}, {"t", 34, "2"}},
                     {{"Jahr_von", "2020"}, {"Jahr_bis", ""}, {"Klasse", "3"}, {"Disziplin", "5"},
                      {"Bereich", "Kreis"}, {"MS_Nr", "2"}},
                     {{"t", 33, "2022"}, {"t", 34, "3"}},
                     {{"Jahr_von", "2020"}, {"Jahr_bis", "2022"}, {"Klasse", "3"}, {"MS_Nr", "3"}}}),
    [](const auto& fall) { return std::string(fall.param.tabelle); });

// The fault lines of each tab's check, in its order; what is not checked
// (the pins' number of shots, a career ending before it began) passes.
struct Pruefungsfall
{
    // Selects the kind of detail through Detailarten::fuerReiter, whose inputs and checks then
    // apply.
    int seite;
    Eingaben eingaben; // the others stay empty
    // The complete list in order; an empty one means that the booking passes.
    std::vector<const char*> zeilen;

    friend void PrintTo(const Pruefungsfall& fall, std::ostream* os) { *os << "Reiter " << fall.seite; }
};

class Detailpruefung : public Detailumgebung, public ::testing::WithParamInterface<Pruefungsfall>
{
};

// Calls the check directly, with no window and no booked row, so a failure here points to the
// rules and not to the tab.
TEST_P(Detailpruefung, NenntDieFehlerInDerReihenfolgeDerPruefung)
{
    const Pruefungsfall& fall = GetParam();
    const Detailarten::Detailart& art = *Detailarten::fuerReiter(fall.seite);
    // The values have no names of their own: werte[i] belongs to art.eingaben[i], so each typed
    // text has to be brought to the position of its input.
    Detaildaten::Eingabewerte werte(art.eingaben.size());
    for (const auto& [name, index, text] : fall.eingaben) {
        bool gefunden = false;
        for (std::size_t i = 0; i < art.eingaben.size(); ++i)
            if (QLatin1String(art.eingaben[i].name) == QLatin1String(name) && art.eingaben[i].index == index) {
                werte[i].text = text;
                gefunden = true;
            }
        // A misspelt input would otherwise stay empty unnoticed and could even produce the
        // expected line.
        ASSERT_TRUE(gefunden) << name << index;
    }
    QStringList erwartet;
    for (const char* zeile : fall.zeilen)
        erwartet << QString::fromUtf8(zeile);
    EXPECT_EQ(Detaildaten::pruefen(art, werte), erwartet);
}

// A date must exist in the calendar, so 31.02.2020 fails, and blanks count as empty. An empty end
// or sale date passes, but one that is filled in must be valid. "1.1.19" is accepted and may lie
// before the start. For teams the length of the year is tested before the order: "19" after 2020
// gives only the line about four digits, while "2019" gives the one about being smaller. A team
// number of 0 is refused. Names come from the index, as tabs occur repeatedly.
INSTANTIATE_TEST_SUITE_P(
    Reiter, Detailpruefung,
    ::testing::Values(
        Pruefungsfall{2, {{"td", 1, "31.02.2020"}, {"te", 1, "  "}},
                      {"...das Buchungsdatum nicht korrekt ist.", "...kein Ehrungstext eingetragen ist.",
                       "...keine Ehrungsart ausgewählt ist."}},
        Pruefungsfall{3, {{"td", 2, "01.01.2020"}, {"td", 8, "1.1.19"}, {"te", 2, "Kassenwart"}}, {}},
        Pruefungsfall{3, {{"td", 2, ""}, {"td", 8, "32.01.2020"}},
                      {"...das Datum nicht korrekt ist.", "...das Datum bis nicht korrekt ist.",
                       "...kein Laufbahntext eingetragen ist."}},
        Pruefungsfall{4, {{"t", 16, "W1"}, {"td", 3, "01.01.2020"}, {"td", 7, "13.13.2020"}},
                      {"...das Verkaufsdatum nicht korrekt ist."}},
        Pruefungsfall{4, {{"td", 7, "  "}}, {"...die Waffen-Nummer fehlt.", "...das Buchungsdatum nicht korrekt ist."}},
        Pruefungsfall{7,
                      {{"td", 6, "01.01.2020"}, {"te", 6, "DSB"}, {"te", 7, "LG"}, {"te", 8, "S"}, {"te", 9, "Gold"}},
                      {"...die Ringe fehlen."}},
        Pruefungsfall{7, {{"t", 21, "1"}},
                      {"...das Datum nicht korrekt ist.", "...der Schützenverband fehlt.", "...die Disziplin fehlt.",
                       "...der Klasse (Schützenklasse) fehlt.", "...Nadel (Gold - Silber - Broce etc) fehlt."}},
        Pruefungsfall{8, {{"t", 32, "2020"}, {"t", 33, "2019"}, {"komb", 3, "A"}, {"komb", 4, "B"}, {"t", 34, "1"}},
                      {"...das Jahr bis nicht kleiner sein darf als das Jahr von."}},
        Pruefungsfall{8, {{"t", 32, "2020"}, {"t", 33, "19"}, {"komb", 3, "A"}, {"komb", 4, "B"}, {"t", 34, "1"}},
                      {"...Jahr bis entweder 4-stellig oder leer sein muß."}},
        Pruefungsfall{8, {{"t", 32, "20"}, {"t", 34, "0"}},
                      {"...Jahr von immer 4-stellig eingegeben muß.", "...die Klasse fehlt.", "...die Disziplin fehlt.",
                       "...die Mannschaftsnummer größer 0 sein muß."}}),
    [](const auto& fall) { return std::to_string(fall.index); });

// The window shows the lines under their heading and writes nothing.
TEST_F(Detailumgebung, FehlerhafteBuchungWirdGemeldetUndNichtGeschrieben)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    auto f = oeffnen(4);
    Detailreiter& r = reiter(*f, 2);
    // Two of the three inputs are wrong, as February has no 30th day and the text is empty; the
    // kind is valid and must add no third line.
    eingeben(r, {{"td", 1, "30.02.2021"}, {"te", 1, ""}, {"komb", 0, "Verein"}});
    klicken(*r.buchen[0]);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{weilMeldungstext(QStringLiteral("Die Buchung kann nicht ausgeführt werden weil..."),
                                           {QStringLiteral("...das Buchungsdatum nicht korrekt ist."),
                                            QStringLiteral("...kein Ehrungstext eingetragen ist.")})});
    EXPECT_TRUE(zeilen("Ehrungen", id).empty());
    EXPECT_EQ(r.eingabe("td", 1)->text(), QStringLiteral("30.02.2021")) << "the inputs keep what was typed";
}

// The copy gives every member marked "Selektiert" in the main list the row
// (the member shown only when marked himself), all in one transaction: a
// failure leaves nobody with it, and a second run gives nobody a second one.
TEST_F(Detailumgebung, KopieAnSelektierteIstGanzOderGarNichtUndNieDoppelt)
{
    const int adam = mitgliedanlegen({{"Nachname", "Adam"}});
    const int berg = mitgliedanlegen({{"Nachname", "Berg"}});
    const int cron = mitgliedanlegen({{"Nachname", "Cron"}});
    const int dorn = mitgliedanlegen({{"Nachname", "Dorn"}});
    auto f = oeffnen(5);
    // Marked after the editor was opened, so the copy has to read the marks at the click. Adam in
    // row 1 is the member shown and stays unmarked.
    for (const int zeile : {2, 3, 4})
        liste.zeilen[zeile - 1].selektiert = true;
    Detailreiter& r = reiter(*f, 3);
    eingeben(r, {{"td", 2, "01.03.2022"}, {"td", 8, ""}, {"te", 2, "Jugendleiter"}});
    const auto anzahl = [&](int id) { return zeilen("Laufbahnen", id).size(); };

    // The copy asks before it writes, and Nein must leave the table alone.
    dialoge.antworten = {Antwort::Nein};
    klicken(*r.buchen[3]);
    EXPECT_EQ(anzahl(berg) + anzahl(cron) + anzahl(dorn), 0u);

    // Only Dorn's row is refused, and he is the last one marked. If the members are written in
    // list order, Berg's and Cron's rows are already in by then, and only the rollback of the
    // whole copy removes them.
    sqlite3_exec(db.handle(),
                 QStringLiteral("create trigger halt before insert on Laufbahnen when new.Kennung = %1 "
                                "begin select raise(abort, 'kaputt'); end")
                     .arg(dorn).toUtf8().constData(), nullptr, nullptr, nullptr);
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    klicken(*r.buchen[3]);
    EXPECT_EQ(anzahl(berg) + anzahl(cron) + anzahl(dorn), 0u) << "nothing half-done";
    // The first entry is the question, the second the report of the fault.
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[1].symbol, Symbol::Kritisch);

    sqlite3_exec(db.handle(), "drop trigger halt", nullptr, nullptr, nullptr);
    // The second run meets rows equal to the ones it would write. It reports the same 3 members,
    // yet each of them still has one row.
    for (int lauf = 0; lauf < 2; ++lauf) {
        dialoge.protokoll.clear();
        dialoge.antworten = {Antwort::Ja};
        klicken(*r.buchen[3]);
        // Entry 0 is the question. value() gives an empty text if the message is missing, so the
        // check fails instead of reading past the end.
        EXPECT_EQ(dialoge.meldungstexte().value(1),
                  QStringLiteral("Es waren 3 Mitglieder selektiert, auf die die Buchung übertragen wurde!"));
        for (const int id : {berg, cron, dorn}) {
            ASSERT_EQ(anzahl(id), 1u) << id << " run " << lauf;
            erwarten(zeilen("Laufbahnen", id)[0], {{"Datum", "01.03.2022"}, {"Datum_bis", ""}, {"Laufbahn", "Jugendleiter"}});
        }
        EXPECT_EQ(anzahl(adam), 0u) << "the member shown is not selected";
    }
}

// A stored slot number names its class or discipline; a number outside the
// tables, or none, shows an empty cell. A click on a row whose class name
// several slots share (the free slots all have the empty name) chooses the
// last of them.
TEST_F(Detailumgebung, MannschaftZeigtSlotnamenUndLeereZellenAusserhalbDerListe)
{
    // Also clears the slots 3 and 5 set by the fixture, so every slot not filled below shares the
    // empty name.
    for (int slot = 0; slot < klassenanzahl; ++slot)
        klassesetzen(slot, QString(), QString(), QString(), 0, 0);
    for (int slot = 0; slot < disziplinanzahl; ++slot)
        disziplinsetzen(slot, QString(), QString());
    disziplinsetzen(5, QStringLiteral("Luftpistole"), QStringLiteral("2.10"));
    klassesetzen(0, QStringLiteral("Schüler"), QStringLiteral("1"), QStringLiteral("E"), 2010, 2014);
    disziplinsetzen(0, QStringLiteral("Luftgewehr"), QStringLiteral("1.10"));
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    // The first row uses slot 0 for both, which must show its names and not be taken for "no
    // entry". The others mix numbers such as 40, -1 and 61 with a null, each of which must give an
    // empty cell and leave its neighbour alone.
    for (const auto& [von, klasse, disziplin] :
         {std::tuple{"2001", QVariant(0), QVariant(0)}, std::tuple{"2002", QVariant(40), QVariant(-1)},
          std::tuple{"2003", QVariant(), QVariant(5)}, std::tuple{"2004", QVariant(7), QVariant(61)}})
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mannschaften (Jahr_von, Klasse, Disziplin, MS_Nr, Kennung) "
                                                 "values (?, ?, ?, 1, ?)"),
                                  {QString::fromLatin1(von), klasse, disziplin, id}));
    auto f = oeffnen(9);
    Detailreiter& r = reiter(*f, 8);
    ASSERT_EQ(r.li->zeilenanzahl(), 4);
    const QStringList klassen{"Schüler", "", "", ""};
    const QStringList disziplinen{"Luftgewehr", "", "Luftpistole", ""};
    for (int zeile = 1; zeile <= 4; ++zeile) {
        EXPECT_EQ(r.li->zelltext(zeile, 3), klassen[zeile - 1]) << zeile;
        EXPECT_EQ(r.li->zelltext(zeile, 4), disziplinen[zeile - 1]) << zeile;
    }

    sevText& klasse = *r.eingabe("komb", 3);
    sevText& disziplin = *r.eingabe("komb", 4);
    zeileKlicken(*r.li, 1);
    EXPECT_EQ(klasse.index(), 0);
    EXPECT_EQ(disziplin.index(), 0);
    // The class and discipline cells of row 4 are empty, and the empty name is looked up among the
    // slots, so the last free slot is chosen and not the stored 7 or 61.
    zeileKlicken(*r.li, 4);
    EXPECT_EQ(klasse.index(), klassenanzahl - 1) << "the last of the equal names";
    EXPECT_EQ(disziplin.index(), disziplinanzahl - 1);
    zeileKlicken(*r.li, 3);
    // "Luftpistole" occurs once, so the name leads back to the stored slot 5.
    EXPECT_EQ(disziplin.index(), 5);
}

// In new-member mode the lists stay empty and nothing is read; without a
// member no query is made at all.
TEST_F(Detailumgebung, OhneMitgliedBleibenDieListenLeer)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ehrungen (Ehrung, Kennung) values ('x', ?)"), {id}));
    // Mode 2 starts a new member. Adam and his honour exist in the database all the same, so a tab
    // that read the table without regard to the mode could show his row.
    auto f = oeffnen(2);
    for (const int seite : {2, 3, 4, 7, 8}) {
        Detailreiter& r = reiter(*f, seite);
        EXPECT_FALSE(f->sstab->isTabEnabled(seite));
        EXPECT_EQ(r.li->zeilenanzahl(), 0) << seite;
        EXPECT_EQ(r.anzahl->text(), QString()) << seite;
    }
    // This database was never opened, so a query on it must fail. Getting an empty list for member
    // 0 therefore proves that no query was tried.
    Datenbank geschlossen;
    for (const Detailarten::Detailart& art : Detailarten::alle()) {
        // Hides the fixture's method of the same name inside the loop.
        const auto zeilen = Detaildaten::zeilenlesen(geschlossen, art, 0);
        ASSERT_TRUE(zeilen) << art.tabelle;
        EXPECT_TRUE(zeilen->isEmpty());
    }
    // The counterpart: with a real ID the query is tried and fails, and the result has no value,
    // which callers can tell from an empty list.
    EXPECT_FALSE(Detaildaten::zeilenlesen(geschlossen, Detailarten::alle()[0], id)) << "a member's rows are read";
}

// Booked texts are offered at once, an exact equal only once; the stored
// texts are offered from the start; the wastebasket removes the chosen
// proposal only.
TEST_F(Detailumgebung, VorschlaegeWachsenMitDenBuchungenUndDerPapierkorbNimmtDenGewaehlten)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ehrungen (Ehrung, Art, Kennung) values ('Ehrennadel', 'Kreis', ?)"),
                              {id}));
    auto f = oeffnen(4);
    Detailreiter& r = reiter(*f, 2);
    sevText& ehrung = *r.eingabe("te", 1);
    const auto eintraege = [](const sevText& feld) {
        QStringList texte;
        for (int i = 0; i < feld.eintragsanzahl(); ++i)
            texte << feld.eintrag(i);
        return texte;
    };
    EXPECT_EQ(eintraege(ehrung), QStringList{"Ehrennadel"});
    EXPECT_EQ(eintraege(*r.eingabe("komb", 0)), QStringList{"Kreis"});
    // The same text booked twice adds one proposal, while a different case counts as a new text.
    // With "Ehrennadel" that makes 3 proposals, but 4 rows in the table, since each booking is
    // stored.
    for (const char* text : {"Zinnteller", "Zinnteller", "zinnteller"}) {
        eingeben(r, {{"te", 1, QString::fromUtf8(text)}, {"komb", 0, "Verein"}});
        klicken(*r.buchen[0]);
    }
    EXPECT_EQ(eintraege(ehrung), (QStringList{"Ehrennadel", "Zinnteller", "zinnteller"}));
    EXPECT_EQ(eintraege(*r.eingabe("komb", 0)), (QStringList{"Kreis", "Verein"}));
    EXPECT_EQ(zeilen("Ehrungen", id).size(), 4u);

    // This text is not among the proposals, so the wastebasket has nothing to remove and all 3
    // stay.
    ehrung.setText(QStringLiteral("etwas anderes"));
    // The bins are kept by the index of their input, here 1 for "te" 1; at() throws if there is
    // none.
    klicken(*r.compapierkorb.at(1));
    EXPECT_EQ(eintraege(ehrung).size(), 3);
    ehrung.setText(QStringLiteral("Zinnteller"));
    klicken(*r.compapierkorb.at(1));
    // Only the exact spelling goes; "zinnteller" stays.
    EXPECT_EQ(eintraege(ehrung), (QStringList{"Ehrennadel", "zinnteller"}));
    EXPECT_EQ(zeilen("Ehrungen", id).size(), 4u) << "the database keeps its rows";
}

// Every input of every tab stands under the column it edits, a bin
// within that column, right of its text.
TEST_F(Detailumgebung, EingabenStehenUnterIhrenSpalten)
{
    mitgliedanlegen({{"Nachname", "Adam"}});
    auto f = oeffnen(4);
    f->resize(1400, 800);
    for (const Detailarten::Detailart& art : Detailarten::alle()) {
        // The tab is brought to the front and the pending events are handled first, because
        // positions are only valid once its layout has run.
        f->sstab->setCurrentIndex(art.reiter);
        QApplication::processEvents();
        Detailreiter& r = reiter(*f, art.reiter);
        const auto links = [&](const QWidget& w) { return w.mapTo(&r, QPoint(0, 0)).x(); };
        for (const Detailarten::Eingabe& e : art.eingaben) {
            SCOPED_TRACE(std::string(e.name) + std::to_string(e.index));
            // Columns count from 1 in the description of the inputs, but from 0 in the view.
            const int spalte = e.spalte - 1;
            // The column's position is relative to the viewport of the list. Mapping it into the
            // tab makes it comparable with the inputs and takes in the frame of the list.
            const int anfang = r.li->viewport()->mapTo(&r, QPoint(r.li->columnViewportPosition(spalte), 0)).x();
            const int ende = anfang + r.li->columnWidth(spalte);
            const sevText& feld = *r.eingabe(e.name, e.index);
            EXPECT_EQ(links(feld), anfang);
            const auto korb = r.compapierkorb.find(e.index);
            // The bins are found by index alone, and a date input can share its index with a text
            // input, as "td" 1 and "te" 1 do. Without the check of the name, the date would be
            // measured against the other input's bin.
            if (QLatin1String(e.name) == QLatin1String("te") && korb != r.compapierkorb.end()) {
                EXPECT_GE(links(*korb->second), links(feld) + feld.width());
                EXPECT_EQ(links(*korb->second) + korb->second->width(), ende);
            } else {
                // Without a bin the input fills its column to the right edge.
                EXPECT_EQ(links(feld) + feld.width(), ende);
            }
        }
    }
}

// A read-only login sees the rows but can neither book nor change them,
// also after a click on a row.
TEST_F(Detailumgebung, NurLesenZeigtDieZeilenOhneKnoepfe)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Waffen (Waffennr, Kennung) values ('W1', ?)"), {id}));
    // Set before the editor is opened, so that it is built under the read-only login.
    passwortstufe = 7;
    auto f = oeffnen(6);
    Detailreiter& r = reiter(*f, 4);
    ASSERT_EQ(r.li->zeilenanzahl(), 1);
    // The click would normally release the buttons for changing and deleting. Here it may fill the
    // inputs, but no more.
    zeileKlicken(*r.li, 1);
    EXPECT_EQ(r.eingabe("t", 16)->text(), QStringLiteral("W1"));
    for (roCommand* k : r.buchen)
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
}

// Every date input completes a short date when the user leaves it.
TEST_F(Detailumgebung, DatumsfelderErgaenzenBeimVerlassen)
{
    mitgliedanlegen({{"Nachname", "Adam"}});
    auto f = oeffnen(3);
    QApplication::setActiveWindow(f.get());
    for (const Detailarten::Detailart& art : Detailarten::alle()) {
        // An input on a tab in the background cannot take the focus, and the completion depends on
        // losing it.
        f->sstab->setCurrentIndex(art.reiter);
        for (const Detailarten::Eingabe& e : art.eingaben) {
            if (e.art != Detailarten::Eingabeart::Datum)
                continue;
            sevText& feld = *reiter(*f, art.reiter).eingabe(e.name, e.index);
            // Four digits are read as day and month: "0102" becomes 01.02., and the year is added.
            eintippen(feld, QStringLiteral("0102"));
            EXPECT_EQ(feld.text(), QStringLiteral("01.02.2024")) << e.name << e.index;
        }
    }
}

// A write the database refuses is reported as a fault; the list and the
// inputs stay as they were, so nothing reads as booked.
TEST_F(Detailumgebung, VerweigerteSchreibvorgaengeWerdenGemeldet)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Waffen (Waffennr, Erwerbsdatum, Kennung) values ('W0', '2020-01-01', ?)"),
                              {id}));
    auto f = oeffnen(6);
    Detailreiter& r = reiter(*f, 4);
    // Created only after the row W0 was stored, since the insert trigger would have refused that
    // one too.
    for (const char* art : {"insert", "update", "delete"})
        sqlite3_exec(db.handle(),
                     QStringLiteral("create trigger halt_%1 before %1 on Waffen begin select raise(abort, 'gesperrt'); end")
                         .arg(QLatin1String(art)).toUtf8().constData(), nullptr, nullptr, nullptr);
    // The buttons 0, 1 and 2 insert, change and delete, so each meets its own trigger.
    for (const int knopf : {0, 1, 2}) {
        SCOPED_TRACE(knopf);
        dialoge.protokoll.clear();
        // The row is clicked before typing: the click enables changing and deleting, but it also
        // overwrites the inputs with W0.
        zeileKlicken(*r.li, 1);
        eingeben(r, {{"t", 16, "W1"}, {"td", 3, "01.01.2021"}});
        klicken(*r.buchen[knopf]);
        ASSERT_EQ(dialoge.protokoll.size(), 1u);
        EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Kritisch);
        EXPECT_EQ(r.li->zeilenanzahl(), 1);
        // W1 is what was typed, W0 what is stored. Still seeing W1 shows that the inputs were not
        // refilled after the refusal.
        EXPECT_EQ(r.eingabe("t", 16)->text(), QStringLiteral("W1"));
    }
    ASSERT_EQ(zeilen("Waffen", id).size(), 1u);
    EXPECT_EQ(zeilen("Waffen", id)[0].value(QStringLiteral("Waffennr")).toString(), QStringLiteral("W0"));
}

// Stepping to another member shows that member's rows, with their count.
TEST_F(Detailumgebung, NaechstesMitgliedZeigtSeineZeilen)
{
    const int adam = mitgliedanlegen({{"Nachname", "Adam"}});
    const int berg = mitgliedanlegen({{"Nachname", "Berg"}});
    // Adam gets one row and Berg two, so both the texts and the count must change on the step.
    for (const auto& [id, text] : {std::pair{adam, "A1"}, std::pair{berg, "B1"}, std::pair{berg, "B2"}})
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Laufbahnen (Laufbahn, Kennung) values (?, ?)"),
                                  {QString::fromLatin1(text), id}));
    auto f = oeffnen(5);
    Detailreiter& r = reiter(*f, 3);
    ASSERT_EQ(r.li->zeilenanzahl(), 1);
    EXPECT_EQ(r.li->zelltext(1, 3), QStringLiteral("A1"));
    // Steps forward from Adam in row 1 to Berg in row 2.
    QTest::mouseClick(f->naechstes[1], Qt::LeftButton);
    ASSERT_EQ(r.li->zeilenanzahl(), 2);
    // Joining the two cells checks their order as well: B1 was stored first and must stand first.
    EXPECT_EQ(r.li->zelltext(1, 3) + r.li->zelltext(2, 3), QStringLiteral("B1B2"));
    EXPECT_EQ(r.anzahl->text(), QStringLiteral("Anzahl Einträge: 2"));
}
