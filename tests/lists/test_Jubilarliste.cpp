/*
 * Checks the jubilee list from its small calculations up to the finished report text. The tests
 * build a Jubilartabelle from short literal rows and a Jubilarauswahl from checkbox numbers; lauf
 * then writes a report and returns its lines. zeilenUnter and namenUnter cut the rows of one
 * titled table out of those lines, so that expectations can be plain string lists. Other tests
 * call the header, row, time and checking functions directly. Each test makes its own table, but
 * the runs inside one test share it by non-const reference.
 */
#include "support/Testumgebung.h"

#include "core/Berichtsdatei.h"
#include "lists/Jubilarliste.h"
#include "lists/Jubilartabelle.h"
#include "lists/Jubilarzeilen.h"
#include "platform/Dialoge.h"

#include <QDate>

namespace {

// One member of the table: name, status and the four dates with the
// re-entry; the address only where a test lists it.
struct M
{
    const char* nachname;
    const char* vorname;
    // Rows are written as positional initialisers, so the order of these members matters to the
    // tables below, and a later date needs "" for the ones left out before it. The default "A"
    // lets a short row pass a selection with box 8.
    const char* status = "A";
    const char* geburt = "";
    const char* eintritt = "";
    const char* austritt = "";
    const char* hochzeit = "";
    const char* wieder = "";
};

// The literals may hold umlauts as UTF-8 bytes; fromUtf8 makes them comparable with the
// QStringLiteral texts on the other side.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Number, street and postcode come from the position in the list, so an expected row can be worked
// out by hand: the first member gets 101, "Weg 1", 77771 and "Ort".
Jubilartabelle tabelle(std::initializer_list<M> mitglieder)
{
    QVector<Jubilartabelle::Zeile> zeilen;
    int nummer = 0;
    for (const M& m : mitglieder) {
        ++nummer;
        // Zeile has an order of its own: the status follows the wedding date, and the re-entry
        // comes last, behind the address. The members of M therefore have to be placed one by one.
        zeilen.append({u(m.nachname), u(m.vorname), QString::number(100 + nummer), u(m.geburt), u(m.eintritt),
                       u(m.austritt), u(m.hochzeit), u(m.status), QString(), QStringLiteral("Weg %1").arg(nummer),
                       QStringLiteral("7777%1").arg(nummer), QStringLiteral("Ort"), u(m.wieder)});
    }
    Jubilartabelle t;
    t.setzeZeilen(zeilen);
    return t;
}

// Ticks boxes by their index in kon, where kinds of list, status and options stand side by side:
// {0, 8} is the list by birth date for members with status "A".
Jubilarauswahl auswahl(std::initializer_list<int> kaestchen)
{
    Jubilarauswahl a;
    for (const int i : kaestchen)
        a.kon[std::size_t(i)] = true;
    // The numbers for the kinds that ask for one: box 3 lists the age of 50, box 6 a membership of
    // 25 years. A test that needs another number overwrites the entry afterwards.
    a.t = {QStringLiteral("50"), QStringLiteral("25"), QStringLiteral("10"), QStringLiteral("25")};
    return a;
}

// The status boxes; 8 takes in "A" and 27 takes in "Z". On their own they choose no list, which
// the check reports as an error.
constexpr std::initializer_list<int> alleStatus{8, 9, 22, 27};

// The report behind its head, line by line.
QStringList lauf(Jubilartabelle& t, const Jubilarauswahl& a, const QString& stichtag = QStringLiteral("10.12.2026"))
{
    Berichtsdatei datei(QStringLiteral("jub"));
    // The year is handed over apart from the date: mid(6, 4) of "10.12.2026" is "2026". This needs
    // a reference date in the ten-character form.
    jubilarlisteschreiben(datei, t, a, stichtag, stichtag.mid(6, 4));
    // The head is written a second time on its own, and its length tells how much to drop from the
    // report. That works as long as the report begins with exactly what listenkopfschreiben
    // writes.
    Berichtsdatei kopf(QStringLiteral("kopf"));
    listenkopfschreiben(kopf);
    // The report ends in a line break, so split leaves an empty string as the last element; a
    // comparison of the whole report has to expect it.
    return datei.inhalt().mid(kopf.inhalt().size()).split(QStringLiteral("\r\n"));
}

// The rows of the table under `titel` (between "#s#" and "#e#").
QStringList zeilenUnter(const QStringList& bericht, const QString& titel)
{
    // indexOf on a string list compares whole lines, so a title must match to the last character,
    // spaces and hyphens included.
    const qsizetype start = bericht.indexOf(titel);
    // A missing title gives one telling row instead of an empty list, so it can't pass for a table
    // without rows. With no "|" in the title, namenUnter hands this row on unchanged.
    if (start < 0)
        return {QStringLiteral("<kein Titel ") + titel + QLatin1Char('>')};
    // The search for "#s#" starts at the title and the one for "#e#" behind it, which keeps the
    // tables before and after out. In an empty table "#e#" stands right at rumpf, so the length is
    // 0.
    const qsizetype rumpf = bericht.indexOf(QStringLiteral("#s#"), start) + 1;
    return bericht.mid(rumpf, bericht.indexOf(QStringLiteral("#e#"), rumpf) - rumpf);
}

// The surnames of those rows.
QStringList namenUnter(const QStringList& bericht, const QString& titel)
{
    QStringList namen;
    for (const QString& zeile : zeilenUnter(bericht, titel))
        namen << zeile.section(QLatin1Char('|'), 0, 0);
    return namen;
}

// Adds nothing to Testumgebung but the name of the test group. TEST_F builds a new object for each
// test, and the tables are local, so no test depends on the order of another.
class JubilarlisteTest : public Testumgebung
{
};

TEST_F(JubilarlisteTest, GenaueJahreUndMitgliedszeit)
{
    const QDate stichtag(2026, 12, 10);
    // 18440 days lie between the two dates; at 365.25 days a year that is about 50.486, written
    // with a comma and two places.
    EXPECT_EQ(genauerWert(genaueJahre(QDate(1976, 6, 15), stichtag)), QStringLiteral("50,49"));
    // One day less a quarter of a day: not nothing, so the cell is written.
    const float tag = genaueJahre(QDate(2000, 12, 31), QDate(2001, 1, 1));
    // Number and text part ways here: a span below half a hundredth of a year is written as 0,00
    // without being zero. Whether there is a time at all must be asked of the number, not of the
    // text.
    EXPECT_NE(tag, 0.0f);
    EXPECT_EQ(genauerWert(tag), QStringLiteral("0,00"));

    struct Fall
    {
        const char* eintritt;
        const char* austritt;
        const char* wieder;
        const char* zeit;
    };
    // From 01.03.1980 to the reference date it is 46,78 years; the gap from 30.06.2005 to
    // 01.01.2008 takes off about 2,51, which leaves 44,27. Without an entry date the time runs
    // from the re-entry alone, 18,94 years, and the exit plays no part.
    const Fall faelle[] = {
        {"01.03.1980", "30.06.2005", "01.01.2008", "44,27"}, // without the gap
        {"01.03.1980", "30.06.2005", "", "25,33"},           // left for good
        {"01.03.1980", "", "01.01.2008", "46,78"},           // a re-entry without an exit is no gap
        {"01.03.1980", "", "", "46,78"},
        {"", "30.06.2005", "01.01.2008", "18,94"},
        {"10.12.2026", "", "", "0,00"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(genauerWert(mitgliedszeit(u(f.eintritt), u(f.austritt), u(f.wieder), stichtag)), u(f.zeit))
            << f.eintritt << " " << f.austritt << " " << f.wieder;
    // An entry on the reference date has to give exactly 0, unlike the single day above. The row
    // of such a member then has no membership cell, as Tabellenzeilen shows.
    EXPECT_EQ(mitgliedszeit(QStringLiteral("10.12.2026"), QString(), QString(), stichtag), 0.0f);
}

// One date column per table; the exact columns only where they belong.
TEST_F(JubilarlisteTest, KopfzeilenJeListenart)
{
    // The flags in their order: address, exact age in the birth date lists, exact age in the entry
    // date lists, and membership time without the gap.
    const Jubilarspalten alle{true, true, true, true};
    const Jubilarspalten keine{};
    const QString name = QStringLiteral("<Nachname|<Vorname|");
    const QString anschrift = QStringLiteral("<Mitgliedsnr|<Straße|<PLZ|<Wohnort|");
    struct Fall
    {
        int art;
        Jubilarspalten spalten;
        QString kopf;
    };
    // Kinds 4 and 7 list missing dates and get no exact columns even with all flags set; the exit
    // and wedding lists have none either. Text and date columns begin with "<", the exact figures
    // with ">".
    const Fall faelle[] = {
        {0, keine, name + QStringLiteral("<Geburtsdatum|")},
        {0, alle, name + anschrift + QStringLiteral("<Geburtsdatum|>Alter|")},
        {26, alle, name + anschrift + QStringLiteral("<Geburtsdatum|<Jubiläum|>Alter|")},
        {2, keine, name + QStringLiteral("<Geburtsdatum|<Jubiläum|")},
        {4, alle, name + anschrift + QStringLiteral("<Geburtsdatum|")},
        {6, alle, name + anschrift + QStringLiteral("<Eintrittsdatum|>Alter|>Eintrittszeit|")},
        {11, {false, false, false, true}, name + QStringLiteral("<Eintrittsdatum|>Eintrittszeit|")},
        {7, alle, name + anschrift + QStringLiteral("<Eintrittsdatum|")},
        {13, alle, name + anschrift + QStringLiteral("<Austrittsdatum|")},
        {17, alle, name + anschrift + QStringLiteral("<Hochzeitsdatum|")},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(jubilarkopfzeile(f.art, f.spalten), f.kopf) << f.art;
}

TEST_F(JubilarlisteTest, Tabellenzeilen)
{
    Jubilartabelle t = tabelle({{"Adler", "Änne", "A", "15.06.1976", "01.03.1980", "30.06.2005", "", "01.01.2008"},
                                {"Neu", "Nina", "A", "", "10.12.2026"},
                                {"Rand|Stein", "Rita"}});
    const QDate stichtag(2026, 12, 10);
    const Jubilarspalten alle{true, true, true, true};
    // The jubilee is taken from the last argument and not worked out from the birth date: with 0
    // the text says 0, although this member was born in 1976.
    EXPECT_EQ(jubilarzeile(t, 1, 2, {}, stichtag, 0), QStringLiteral("Adler|Änne|15.06.1976| 0-jähriges Geburts-Jubiläum|"));
    EXPECT_EQ(jubilarzeile(t, 1, 26, {false, true}, stichtag, 50),
              QStringLiteral("Adler|Änne|15.06.1976| 50-jähriges Geburts-Jubiläum|50,49|"));
    // Both figures start at the entry date: 46,78 counts straight through, 44,27 leaves out the
    // time between exit and re-entry.
    EXPECT_EQ(jubilarzeile(t, 1, 6, alle, stichtag),
              QStringLiteral("Adler|Änne|101|Weg 1|77771|Ort|01.03.1980|46,78|44,27|"));
    // The kind decides about the exact cells, not the date: this member has an entry date and all
    // flags are set, yet kind 7 writes neither figure.
    EXPECT_EQ(jubilarzeile(t, 1, 7, alle, stichtag), QStringLiteral("Adler|Änne|101|Weg 1|77771|Ort|01.03.1980|"));
    EXPECT_EQ(jubilarzeile(t, 1, 12, alle, stichtag), QStringLiteral("Adler|Änne|101|Weg 1|77771|Ort|30.06.2005|"));
    // An entry on the reference date: no membership time, one cell short.
    EXPECT_EQ(jubilarzeile(t, 2, 5, {false, false, true, true}, stichtag), QStringLiteral("Neu|Nina|10.12.2026|0,00|"));
    // The missing birth date: one empty cell; a "|" in a name stays in its cell.
    EXPECT_EQ(jubilarzeile(t, 3, 4, {}, stichtag), QStringLiteral("Rand¦Stein|Rita||"));
}

TEST_F(JubilarlisteTest, PruefungenInIhrerReihenfolge)
{
    const QString keineArt = QStringLiteral("...keine Jubiläumsliste gewünscht wurde.");
    const QString keinStatus = QStringLiteral("...im Rahmen 'Status' mindestens ein Feld aktiviert sein muß.");
    const auto falsch = [](const char* rahmen) {
        return QStringLiteral("...bei den ") + u(rahmen) + QStringLiteral(" falsche Datumeingaben eingegeben wurden.");
    };
    const auto verkehrt = [](const char* rahmen) {
        return QStringLiteral("...bei den ") + u(rahmen) + QStringLiteral(" das Datum 'von' vor dem Datum 'bis' sein muß.");
    };
    struct Fall
    {
        Jubilarauswahl a;
        QStringList fehler;
    };
    // Four ticked ranges, birth, entry, exit and wedding, each with a pair of 'von' and 'bis' in
    // tdat. A ticked range counts as a kind of list, so with status box 8 only the messages about
    // dates can come. The last pair also shows that "5.5.2000" is read as 05.05.2000.
    Jubilarauswahl bereiche = auswahl({10, 11, 14, 20, 8});
    bereiche.tdat = {QStringLiteral("01.01.2000"), QString(),            // empty: not a date
                     QStringLiteral("02.01.2000"), QStringLiteral("01.01.2000"), // reversed
                     QStringLiteral("31.02.2000"), QStringLiteral("01.03.2000"), // no such day
                     QStringLiteral("5.5.2000"), QStringLiteral("05.05.2000")};  // equal dates pass
    Jubilarauswahl unbenutzt = auswahl({0, 9});
    unbenutzt.tdat.fill(QStringLiteral("x")); // ranges not ticked are not checked
    // The messages add up instead of stopping at the first: with nothing ticked both come, the
    // kind before the status. The ranges report in the order of their pairs, one message for each
    // bad range here.
    const Fall faelle[] = {
        {auswahl({}), {keineArt, keinStatus}},
        {auswahl(alleStatus), {keineArt}},
        {auswahl({26}), {keinStatus}},
        {bereiche, {falsch("Geburtsdaten"), verkehrt("Eintrittsdaten"), falsch("Austrittsdaten")}},
        {unbenutzt, {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(jubilarlistepruefen(f.a), f.fehler) << f.fehler.join(QLatin1Char('\n')).toStdString();
}

// By name: surname then first name in the German order; dates as dates,
// empty ones first; a sort already applied is not applied again.
TEST_F(JubilarlisteTest, ReihenfolgenDerTabelle)
{
    Jubilartabelle t = tabelle({{"Zorn", "Anna", "A", "02.01.1990"},
                                {"Ärmel", "Otto", "A", "01.02.1980"},
                                {"Adler", "Zoe", "A", ""},
                                {"adler", "Ben", "A", "31.12.1979"}});
    // Reads one column from top to bottom. Rows count from 1, and t is captured by reference, so
    // each call sees the order left by the latest sort.
    const auto spalte = [&](int s) {
        QStringList z;
        for (int r = 1; r <= t.zeilenanzahl(); ++r)
            z << t.zelle(r, s);
        return z;
    };
    t.sortieren(Jubilartabelle::Reihenfolge::Name);
    // "Ärmel" sorts among the A names, behind "Adler" and before "Zorn"; by character code it
    // would come last. Upper and lower case don't separate the two Adlers, so Ben precedes Zoe.
    EXPECT_EQ(spalte(Jubilartabelle::Vorname),
              (QStringList{QStringLiteral("Ben"), QStringLiteral("Zoe"), QStringLiteral("Otto"), QStringLiteral("Anna")}));
    t.sortieren(Jubilartabelle::Reihenfolge::Geburtsdatum);
    // Compared as text, 31.12.1979 would come last; as a date it is the earliest and stands right
    // behind the empty one.
    EXPECT_EQ(spalte(Jubilartabelle::Vorname),
              (QStringList{QStringLiteral("Zoe"), QStringLiteral("Ben"), QStringLiteral("Otto"), QStringLiteral("Anna")}));
    // Zoe now has the latest birth date and would go to the end in a real sort. She stays in row 1
    // because setZelle leaves the remembered order as it is, and the second call with the same
    // order does nothing.
    t.setZelle(1, Jubilartabelle::Geburtsdatum, QStringLiteral("01.01.2020"));
    t.sortieren(Jubilartabelle::Reihenfolge::Geburtsdatum);
    EXPECT_EQ(t.zelle(1, Jubilartabelle::Vorname), QStringLiteral("Zoe"));
}

// Ten- and five-year birthdays: every age from 0 to 120, the youngest
// first, by name within an age; members who left never; the target year
// moves with "next year".
TEST_F(JubilarlisteTest, ZehnUndFuenferJubilare)
{
    // In 2026 Wiege reaches 0, Halb 45, Spaet 49, Bach, Mitte and Fort 50, Greis 120 and Uralt
    // 130; Leer has no age at all.
    Jubilartabelle t = tabelle({{"Wiege", "Willi", "A", "03.03.2026"},
                                {"Greis", "Gustav", "P", "01.01.1906"},
                                {"Uralt", "Ulla", "A", "01.01.1896"},
                                {"Mitte", "Max", "A", "15.06.1976"},
                                {"Bach", "Berta", "V", "20.02.1976"},
                                {"Fort", "Franz", "Z", "15.06.1976"},
                                {"Halb", "Hans", "A", "01.01.1981"},
                                {"Spaet", "Sven", "A", "01.01.1977"},
                                {"Leer", "Lena", "A", ""}});
    const QString zehner = QStringLiteral("Geburtsdatumliste (10er-Jubilare)");
    const QString fuenfer = QStringLiteral("Geburtsdatumliste (5er-Jubilare)");
    QStringList bericht = lauf(t, auswahl({2, 26, 8, 9, 22, 27}));
    // The jubilee title has an empty line between itself and "#t#", which the two lists in
    // StatusUndLeereTabellen don't have. zeilenUnter copes with both because it looks for "#s#".
    EXPECT_EQ(bericht.mid(0, 5), (QStringList{zehner, QString(), QStringLiteral("#t#"),
                                              QStringLiteral("<Nachname|<Vorname|<Geburtsdatum|<Jubiläum|"),
                                              QStringLiteral("#s#")}));
    // Uralt falls out with 130, beyond the upper limit, and Fort with status "Z", although box 27
    // is ticked.
    EXPECT_EQ(zeilenUnter(bericht, zehner),
              (QStringList{QStringLiteral("Wiege|Willi|03.03.2026| 0-jähriges Geburts-Jubiläum|"),
                           QStringLiteral("Bach|Berta|20.02.1976| 50-jähriges Geburts-Jubiläum|"),
                           QStringLiteral("Mitte|Max|15.06.1976| 50-jähriges Geburts-Jubiläum|"),
                           QStringLiteral("Greis|Gustav|01.01.1906| 120-jähriges Geburts-Jubiläum|")}));
    // A multiple of ten is one of five too, so this list repeats the one above and adds Halb with
    // 45.
    EXPECT_EQ(namenUnter(bericht, fuenfer),
              (QStringList{QStringLiteral("Wiege"), QStringLiteral("Halb"), QStringLiteral("Bach"),
                           QStringLiteral("Mitte"), QStringLiteral("Greis")}));

    // Box 28 moves the target year to 2027. Spaet then reaches 50, while the others leave the
    // round ages, Mitte with 51 and Halb with 46.
    bericht = lauf(t, auswahl({2, 26, 8, 9, 22, 27, 28}));
    EXPECT_EQ(namenUnter(bericht, zehner), QStringList{QStringLiteral("Spaet")});
    EXPECT_EQ(namenUnter(bericht, fuenfer), QStringList{QStringLiteral("Spaet")});
    // Only Fort has a ticked status, and he still isn't listed. The empty list, not the marker
    // from zeilenUnter, proves that the title was written.
    EXPECT_EQ(zeilenUnter(lauf(t, auswahl({2, 27})), zehner), QStringList{});
}

// Silver and golden weddings look at the target year; the title keeps the
// year the window named; the exact age still measures to the reference date.
TEST_F(JubilarlisteTest, HochzeitenUndNaechstesJahr)
{
    Jubilartabelle t = tabelle({{"Silber", "Sina", "A", "15.06.1976", "", "", "01.05.2001"},
                                {"Spaet", "Sepp", "A", "", "", "", "01.05.2002"},
                                {"Gold", "Gerd", "P", "", "", "", "31.12.1977"},
                                {"Ohne", "Olga", "V"}});
    const QString silber = QStringLiteral("Silberne Hochzeiten 2026");
    const QString gold = QStringLiteral("Goldene Hochzeiten 2026");
    Jubilarauswahl a = auswahl({16, 17, 19, 8, 9, 22, 0, 21});
    QStringList bericht = lauf(t, a);
    EXPECT_EQ(namenUnter(bericht, silber), QStringList{QStringLiteral("Silber")});
    EXPECT_EQ(namenUnter(bericht, gold), QStringList{});
    EXPECT_EQ(namenUnter(bericht, QStringLiteral("Mitglieder ohne Hochzeitsdatum")), QStringList{QStringLiteral("Ohne")});
    // In 2026 only Silber fits, with 2026 - 2001 = 25. The target year 2027 gives 25 for Spaet,
    // married in 2002, and 50 for Gold, married in 1977.
    a.kon[28] = true;
    bericht = lauf(t, a);
    EXPECT_EQ(namenUnter(bericht, silber), QStringList{QStringLiteral("Spaet")});
    EXPECT_EQ(namenUnter(bericht, gold), QStringList{QStringLiteral("Gold")});
    // Only Silber has a birth date, and box 21 adds the exact age. Measured to a day in 2027 it
    // would be about a year more than 50,49.
    EXPECT_EQ(zeilenUnter(bericht, QStringLiteral("Mitglieder nach dem Geburtsdatum sortiert")),
              QStringList{QStringLiteral("Silber|Sina|15.06.1976|50,49|")});
}

// Years of membership count without the time between exit and re-entry.
TEST_F(JubilarlisteTest, VereinszugehoerigkeitOhneAustrittszeit)
{
    // In calendar years, Wieder has 2008 - 1980 = 28 less the 3 from 2005 to 2008, which makes 25.
    // Treu has 2008 - 1983 = 25, and her re-entry without an exit takes nothing off. In 2005 Treu
    // has only 22, and so has Wieder once the gap is taken off.
    Jubilartabelle t = tabelle({{"Wieder", "Wim", "A", "", "01.03.1980", "30.06.2005", "", "01.01.2008"},
                                {"Treu", "Tina", "A", "", "01.03.1983", "", "", "01.01.2008"},
                                {"Ohne", "Olaf", "A"}});
    const QString titel = QStringLiteral("Mitglieder-Vereinszugehörigkeit von 25 Jahren");
    // The first pair fixes the element type, so the second can be written in plain braces. Treu
    // comes before Wieder by name; the table order and the entry dates would both put Wieder
    // first.
    for (const auto& [stichtag, namen] :
         {std::pair{"01.07.2005", QStringList{}}, {"01.07.2008", QStringList{QStringLiteral("Treu"), QStringLiteral("Wieder")}}})
        EXPECT_EQ(namenUnter(lauf(t, auswahl({6, 8}), u(stichtag)), titel), namen) << stichtag;
    Jubilarauswahl a = auswahl({6, 8});
    a.t[1] = QStringLiteral("24,5"); // a count with a fraction never matches
    EXPECT_EQ(namenUnter(lauf(t, a, QStringLiteral("01.07.2008")), QStringLiteral("Mitglieder-Vereinszugehörigkeit von 24,5 Jahren")),
              QStringList{});
    EXPECT_EQ(namenUnter(lauf(t, auswahl({7, 8})), QStringLiteral("Mitglieder mit fehlenden Eintrittsdatum")),
              QStringList{QStringLiteral("Ohne")});
}

// Monthly: by month and day, the same day in name order, the older first.
TEST_F(JubilarlisteTest, GeburtstageMonatlich)
{
    // 31 January comes before 5 March, so the month weighs more than the day. Of the four born on
    // 5 March, Alma from 1950 leads; the three from 1990 follow by surname and first name, with
    // Anton Berg ahead of Bea Berg against the table order. Leer has no date and is left out.
    Jubilartabelle t = tabelle({{"Zoll", "Zeno", "A", "05.03.1990"},
                                {"Berg", "Bea", "A", "05.03.1990"},
                                {"Berg", "Anton", "A", "05.03.1990"},
                                {"Alt", "Alma", "A", "05.03.1950"},
                                {"Jan", "Jana", "A", "31.01.2000"},
                                {"Dez", "Dirk", "A", "01.12.1960"},
                                {"Leer", "Lutz", "A", ""}});
    const QStringList bericht = lauf(t, auswahl({1, 8}));
    QStringList vornamen;
    // Takes the second cell, the first name, because two members share the surname Berg.
    for (const QString& z : zeilenUnter(bericht, QStringLiteral("Geburtsdatumliste monatlich sortiert")))
        vornamen << z.section(QLatin1Char('|'), 1, 1);
    EXPECT_EQ(vornamen, (QStringList{QStringLiteral("Jana"), QStringLiteral("Alma"), QStringLiteral("Anton"),
                                     QStringLiteral("Bea"), QStringLiteral("Zeno"), QStringLiteral("Dirk")}));
}

// Missing dates list exactly the members without one; the date lists never
// do. Ranges include both ends and place a two-digit year in its century.
TEST_F(JubilarlisteTest, FehlendeDatenUndBereiche)
{
    // Kurz has the year as 76, which must be read as 1976 to fall into the range of birth dates.
    // His entry lies one day before the range of entry dates.
    Jubilartabelle t = tabelle({{"Kurz", "Karl", "A", "15.06.76", "01.01.1990", "", "", ""},
                                {"Lang", "Lisa", "A", "15.06.1976", "02.01.1990", "03.03.2003"},
                                {"Leer", "Leo", "A", ""},
                                {"Fremd", "Fritz", "X", ""}});
    Jubilarauswahl a = auswahl({0, 1, 3, 4, 10, 11, 14, 8, 9, 22, 27});
    // Pairs for birth, entry and exit; the last pair can stay empty because box 20 isn't ticked.
    a.tdat = {QStringLiteral("01.01.1976"), QStringLiteral("31.12.1976"), QStringLiteral("02.01.1990"),
              QStringLiteral("02.01.1990"), QStringLiteral("03.03.2003"), QStringLiteral("03.03.2003"),
              QString(), QString()};
    const QStringList bericht = lauf(t, a);
    // Fremd has no birth date either, but his status "X" belongs to none of the ticked boxes.
    EXPECT_EQ(namenUnter(bericht, QStringLiteral("Mitglieder mit fehlenden Geburtsdatum")),
              QStringList{QStringLiteral("Leer")});
    EXPECT_EQ(zeilenUnter(bericht, QStringLiteral("Mitglieder mit fehlenden Geburtsdatum")),
              QStringList{QStringLiteral("Leer|Leo||")});
    for (const char* titel : {"Mitglieder nach dem Geburtsdatum sortiert", "Geburtsdatumliste monatlich sortiert",
                              "Mitglieder im Alter von 50 Jahren"})
        EXPECT_FALSE(namenUnter(bericht, u(titel)).contains(QStringLiteral("Leer"))) << titel;
    EXPECT_EQ(namenUnter(bericht, QStringLiteral("Mitglieder-Geburtsdatum vom 01.01.1976 bis 31.12.1976")),
              (QStringList{QStringLiteral("Kurz"), QStringLiteral("Lang")}));
    // With 'von' and 'bis' on the same day, that one day still counts. This title has spaces
    // around its hyphen, unlike the other two ranges, and the lookup needs them.
    EXPECT_EQ(namenUnter(bericht, QStringLiteral("Mitglieder - Eintrittsdatum vom 02.01.1990 bis 02.01.1990")),
              QStringList{QStringLiteral("Lang")});
    EXPECT_EQ(namenUnter(bericht, QStringLiteral("Mitglieder-Austrittsdatum vom 03.03.2003 bis 03.03.2003")),
              QStringList{QStringLiteral("Lang")});
}

// A status box takes its members in; a status of none of the four codes
// is never listed; a kind without members still has its title and head.
TEST_F(JubilarlisteTest, StatusUndLeereTabellen)
{
    Jubilartabelle t = tabelle({{"Aktiv", "Anna", "A", "01.01.1980"},
                                {"Weg", "Willi", "Z", "01.01.1981"},
                                {"Fremd", "Fritz", "X", "01.01.1982"}});
    const QString titel = QStringLiteral("Mitglieder nach dem Geburtsdatum sortiert");
    EXPECT_EQ(namenUnter(lauf(t, auswahl({0, 8})), titel), QStringList{QStringLiteral("Aktiv")});
    EXPECT_EQ(namenUnter(lauf(t, auswahl({0, 27})), titel), QStringList{QStringLiteral("Weg")});
    EXPECT_EQ(namenUnter(lauf(t, auswahl({0, 8, 9, 22, 27})), titel),
              (QStringList{QStringLiteral("Aktiv"), QStringLiteral("Weg")}));
    // No member has the status of box 9, so both tables are empty: title, "#t#", head, "#s#",
    // "#e#" and three empty lines. The fourth empty string at the end comes from the split after
    // the last line break.
    EXPECT_EQ(lauf(t, auswahl({12, 19, 9})),
              (QStringList{QStringLiteral("Mitglieder nach dem Austrittsdatum sortiert"), QStringLiteral("#t#"),
                           QStringLiteral("<Nachname|<Vorname|<Austrittsdatum|"), QStringLiteral("#s#"),
                           QStringLiteral("#e#"), QString(), QString(), QString(),
                           QStringLiteral("Mitglieder ohne Hochzeitsdatum"), QStringLiteral("#t#"),
                           QStringLiteral("<Nachname|<Vorname|<Hochzeitsdatum|"), QStringLiteral("#s#"),
                           QStringLiteral("#e#"), QString(), QString(), QString(), QString()}));
}

// One run over all kinds makes each member's row once per frame: the
// kinds of a frame show the same row, the jubilees and the missing dates
// their own, whichever kind came first.
TEST_F(JubilarlisteTest, ZeilenJeArtInEinemLauf)
{
    // Adler fits the date lists, the age of 50 and both jubilees; Bruch lacks birth and entry date
    // and fills the lists of missing ones.
    Jubilartabelle t = tabelle({{"Adler", "Anna", "A", "15.06.1976", "01.03.1980"},
                                {"Bruch", "Bert", "A", "", "", "30.06.2005", "", "01.01.2008"}});
    const QStringList bericht = lauf(t, auswahl({0, 2, 26, 3, 4, 5, 7, 8, 21, 24, 25}));
    const QString geburt = QStringLiteral("Adler|Anna|15.06.1976|50,49|");
    const QString jubilaeum = QStringLiteral("Adler|Anna|15.06.1976| 50-jähriges Geburts-Jubiläum|50,49|");
    // The two figures agree because Adler has no gap to take off.
    const QString eintritt = QStringLiteral("Adler|Anna|01.03.1980|46,78|46,78|");
    // Bruch's rows end with the empty date cell although the exact columns are ticked. His
    // re-entry alone would give a membership time, but the list of missing entry dates doesn't
    // show it.
    const std::pair<const char*, QStringList> faelle[] = {
        {"Mitglieder nach dem Geburtsdatum sortiert", {geburt}},
        {"Geburtsdatumliste (10er-Jubilare)", {jubilaeum}},
        {"Geburtsdatumliste (5er-Jubilare)", {jubilaeum}},
        {"Mitglieder im Alter von 50 Jahren", {geburt}},
        {"Mitglieder mit fehlenden Geburtsdatum", {QStringLiteral("Bruch|Bert||")}},
        {"Mitglieder nach dem Eintrittsdatum sortiert", {eintritt}},
        {"Mitglieder mit fehlenden Eintrittsdatum", {QStringLiteral("Bruch|Bert||")}},
    };
    for (const auto& [titel, zeilen] : faelle)
        EXPECT_EQ(zeilenUnter(bericht, u(titel)), zeilen) << titel;
}

// The monthly keys compare as text: a birth date with a two-digit year
// gives a shorter key, which does not sort as a smaller number would.
TEST_F(JubilarlisteTest, MonatlichMitZweistelligemJahr)
{
    Jubilartabelle t = tabelle({{"Kurz", "Karl", "A", "15.06.76"},
                                {"Lang", "Lisa", "A", "15.06.1976"},
                                {"Mai", "Mia", "A", "01.05.1990"}});
    // Month and day are equal for Lang and Kurz, so the text of the year decides: "1976" comes
    // before "76" because "1" comes before "7". As a number 76 would be the smaller, and by name
    // Kurz would come first as well.
    EXPECT_EQ(namenUnter(lauf(t, auswahl({1, 8})), QStringLiteral("Geburtsdatumliste monatlich sortiert")),
              (QStringList{QStringLiteral("Mai"), QStringLiteral("Lang"), QStringLiteral("Kurz")}));
}

} // namespace
