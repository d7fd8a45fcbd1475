// The due-date computation without windows: the repetitions, the
// anniversaries and their filters, the window of days, the refusals and the
// order of the found rows.

#include "office/termine/Terminberechnung.h"

#include "core/Berichtsdatei.h"
#include "office/termine/Terminliste.h"
#include "platform/Datenbank.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Text that is no real day, such as "" or "31.02.2024", gives an invalid QDate; the cases below
// use this for dates that are not set or are broken.
QDate d(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy"));
}

QStringList texte(const QVector<QDate>& daten)
{
    QStringList t;
    for (const QDate& datum : daten)
        t << datum.toString(QStringLiteral("dd.MM.yyyy"));
    return t;
}

// One stored date with its repetition and the rows expected from it. The window from beginn to
// ende includes both days, and erwartet is compared in order, so a missing, doubled or misplaced
// date fails.
struct Wiederholungsfall
{
    const char* was;
    const char* gespeichert;
    Wiederholung art;
    const char* beginn;
    const char* ende;
    QStringList erwartet;
};

class Wiederholungen : public testing::TestWithParam<Wiederholungsfall>
{
};

} // namespace

TEST_P(Wiederholungen, OccurInTheWindowAsTheCalendarAddsThem)
{
    const Wiederholungsfall& f = GetParam();
    const Terminfenster fenster{d(f.beginn), d(f.ende)};
    EXPECT_EQ(texte(termindaten(d(f.gespeichert), f.art, fenster)), f.erwartet) << f.was;
    // The direct way and the walk from the stored date agree.
    EXPECT_EQ(texte(termindatenSchrittweise(d(f.gespeichert), f.art, fenster)), f.erwartet) << f.was;
}

// Month steps count from the stored date, not from the row before: 31.01.2024 gives 29.02. and
// then 31.03. again, not 29.03. A month end is not kept as such either: 30.11.2023 plus six months
// is 30.05.2024, not 31.05. The weekly case from 2010 reaches 04.03.2024 after 739 whole weeks.
INSTANTIATE_TEST_SUITE_P(
    Termine, Wiederholungen,
    testing::Values(
        Wiederholungsfall{"month ends", "31.01.2024", Wiederholung::Monatlich, "01.01.2024", "31.05.2024",
                          {"31.01.2024", "29.02.2024", "31.03.2024", "30.04.2024", "31.05.2024"}},
        Wiederholungsfall{"29 February yearly", "29.02.2020", Wiederholung::Jaehrlich, "01.01.2021", "31.12.2024",
                          {"28.02.2021", "28.02.2022", "28.02.2023", "29.02.2024"}},
        Wiederholungsfall{"half-yearly", "15.01.2024", Wiederholung::Halbjaehrlich, "01.01.2024", "31.01.2025",
                          {"15.01.2024", "15.07.2024", "15.01.2025"}},
        Wiederholungsfall{"quarterly from a month end", "30.11.2023", Wiederholung::Vierteljaehrlich, "01.01.2024",
                          "31.08.2024", {"29.02.2024", "30.05.2024", "30.08.2024"}},
        Wiederholungsfall{"every two weeks", "01.03.2024", Wiederholung::Zweiwoechentlich, "01.03.2024", "31.03.2024",
                          {"01.03.2024", "15.03.2024", "29.03.2024"}},
        Wiederholungsfall{"weekly, stored years ago", "04.01.2010", Wiederholung::Woechentlich, "01.03.2024",
                          "15.03.2024", {"04.03.2024", "11.03.2024"}},
        Wiederholungsfall{"stored after the window", "16.03.2024", Wiederholung::Monatlich, "01.03.2024", "15.03.2024",
                          {}},
        Wiederholungsfall{"never before the stored date", "10.03.2024", Wiederholung::Woechentlich, "01.03.2024",
                          "20.03.2024", {"10.03.2024", "17.03.2024"}},
        Wiederholungsfall{"one-off on the last day", "15.03.2024", Wiederholung::Einmalig, "01.03.2024", "15.03.2024",
                          {"15.03.2024"}},
        Wiederholungsfall{"one-off before the window", "29.02.2024", Wiederholung::Einmalig, "01.03.2024",
                          "15.03.2024", {}}));

// Every stored date of two years against windows all over a decade: the
// direct ways give exactly the rows of the walks, for every repetition and
// for anniversaries.
TEST(Terminberechnung, DirectWaysGiveTheSameRowsAsTheWalks)
{
    const QDate erster = d("27.02.2019");
    // Stored dates lie a week apart, from 27.02.2019 to 24.02.2021, so they all fall on the same
    // weekday.
    for (int s = 0; s < 730; s += 7) {
        const QDate gespeichert = erster.addDays(s);
        // Window starts run from 01.01.2018 to 30.10.2027, so windows wholly before the stored
        // date, where nothing may be found, are compared too.
        for (int b = 0; b < 3650; b += 97) {
            // Length 0 is a window of a single day, as both ends count; 400 is longer than a year,
            // so a yearly date can fall into it twice.
            for (int laenge : {0, 13, 40, 400}) {
                const Terminfenster f{d("01.01.2018").addDays(b), d("01.01.2018").addDays(b + laenge)};
                // The numbers 0 to 6 are cast to Wiederholung, so the loop depends on the
                // numbering of the enum; a value numbered 7 would be covered only with a higher
                // bound.
                for (int art = 0; art < 7; ++art)
                    ASSERT_EQ(termindaten(gespeichert, Wiederholung(art), f),
                              termindatenSchrittweise(gespeichert, Wiederholung(art), f))
                        << art << " " << texte({gespeichert, f.beginn, f.ende}).join(' ').toStdString();
                ASSERT_EQ(jubilaeen(gespeichert, f), jubilaeenSchrittweise(gespeichert, f))
                    << texte({gespeichert, f.beginn, f.ende}).join(' ').toStdString();
            }
        }
    }
}

TEST(Terminberechnung, AnniversaryFiltersPassTheirYears)
{
    // kasten is the index of the one box ticked, zugelassen the years out of jahre that must pass
    // it; every other year in jahre must be refused.
    struct Fall
    {
        int kasten;
        QList<int> zugelassen;
    };
    const QList<int> jahre{1, 5, 10, 15, 25, 45, 50, 75, 100, 125};
    // Box 4 lets every year pass, box 5 the multiples of five. Boxes 6 and 7 overlap at 50 only:
    // 100 passes 6 but not 7, and 25 passes 7 but not 6.
    const Fall faelle[] = {
        {4, jahre},
        {5, {5, 10, 15, 25, 45, 50, 75, 100, 125}},
        {6, {10, 50, 100}},
        {7, {25, 50, 75, 125}},
    };
    for (const Fall& f : faelle) {
        Terminkaesten k{};
        k[std::size_t(f.kasten)] = true;
        for (int j : jahre)
            EXPECT_EQ(jubilaeumzulassen(k, j), f.zugelassen.contains(j)) << f.kasten << " " << j;
    }
}

TEST(Terminberechnung, DayCountsRoundHalfToEvenAndFitSixteenBits)
{
    struct Fall
    {
        const char* text;
        std::optional<int> tage;
    };
    // Empty or unreadable text counts as 0, while a number too large gives no value at all, so
    // callers have to tell the two apart. The comma is the decimal sign, and a half goes to the
    // even neighbour: "2,5" becomes 2, "3,5" becomes 4.
    const Fall faelle[] = {{"14", 14}, {"", 0}, {"abc", 0}, {"2,5", 2}, {"3,5", 4}, {"-5", -5},
                           {" 7 ", 7}, {"32767", 32767}, {"40000", std::nullopt}};
    for (const Fall& f : faelle)
        EXPECT_EQ(tagelesen(QString::fromLatin1(f.text)), f.tage) << f.text;
}

namespace {

// Dates left out become invalid and so count as not set. The first name is fixed, which is why
// "Anna" stands in every expected member row.
Terminmitglied mitglied(const char* nachname, const char* geburt, const char* eintritt = "",
                        const char* hochzeit = "", const char* tod = "")
{
    return {QString::fromUtf8(nachname), QStringLiteral("Anna"), d(geburt), d(eintritt), d(hochzeit), d(tod)};
}

// Stands in for the member table, counts how often it is read and can report a failed reading.
struct Quelle
{
    QVector<Terminmitglied> mitglieder;
    int aufrufe = 0;
    bool gelingt = true;
    Mitgliederquelle funktion()
    {
        // The function holds a pointer to this Quelle, so the Quelle must outlive it; members
        // changed after funktion() was called are still seen. The result is returned only after
        // every member was visited.
        return [this](const std::function<void(const Terminmitglied&)>& besucher) {
            ++aufrufe;
            for (const Terminmitglied& m : mitglieder)
                besucher(m);
            return gelingt;
        };
    }
};

// kaesten holds the indexes of the boxes to tick: 0 to 3 choose the kinds of member dates, 4 to 7
// filter the anniversaries. Each entry of termine is text, date and the name of the repetition.
Terminplanerwerte planer(const char* vor, const char* nach, std::initializer_list<int> kaesten,
                         QVector<QStringList> termine = {})
{
    Terminplanerwerte w;
    w.tageVor = QString::fromLatin1(vor);
    w.tageNach = QString::fromLatin1(nach);
    w.termine = std::move(termine);
    for (int k : kaesten)
        w.kontermin[std::size_t(k)] = true;
    return w;
}

// Keeps the order of the rows, so the comparisons below check the sequence as well as the content.
QStringList zeilentexte(const Terminergebnis& e)
{
    QStringList t;
    for (const Fundzeile& z : e.zeilen)
        t << z.datum + QLatin1Char(' ') + z.text;
    return t;
}

} // namespace

TEST(Terminberechnung, WindowAroundTheReferenceDateWithBothEnds)
{
    Quelle q;
    // Two members sit exactly on the ends of the window and two a day outside. Three days back
    // from 01.03.2024 is 27.02.2024, as the leap day counts.
    q.mitglieder = {mitglied("Vorher", "26.02.1990"), mitglied("Anfang", "27.02.1990"), mitglied("Ende", "15.03.1990"),
                    mitglied("Danach", "16.03.1990")};
    Terminplanerwerte w = planer("3", "14", {0, 4});
    const Terminergebnis e = termineberechnen(w, d("01.03.2024"), q.funktion());
    EXPECT_EQ(e.beginn, d("27.02.2024"));
    EXPECT_EQ(e.ende, d("15.03.2024"));
    EXPECT_EQ(zeilentexte(e), (QStringList{"27.02.2024 Anfang Anna Geburtstag (34)", "15.03.2024 Ende Anna Geburtstag (34)"}));
}

TEST(Terminberechnung, MemberKindsAndTheirRules)
{
    Quelle q;
    // Muster turns 50 and has been married 25 years, but joined zero years ago. Tot has a
    // birthday, an entry and a wedding date inside the window as well, so those rows would appear
    // if the date of death did not suppress them.
    q.mitglieder = {
        mitglied("Muster", "15.03.1974", "01.03.2024", "05.03.1999"),
        mitglied("Schalt", "29.02.1964"),
        mitglied("Tot", "10.03.1950", "10.03.1980", "10.03.1975", "02.03.2014"),
        mitglied("O'Neil", "12.03.2000"),
    };
    // The empty number of days before counts as 0, so the window starts on the reference date
    // itself.
    Terminplanerwerte w = planer("", "14", {0, 1, 2, 3}, {{"Sitzung", "05.03.2024", "Einmalig"}});
    const Terminergebnis e = termineberechnen(w, d("01.03.2024"), q.funktion());
    // termineberechnen writes to the planner values passed in: with boxes 0 to 3 ticked but none
    // of the filters, it ticks box 4 itself.
    EXPECT_TRUE(w.kontermin[4]) << "no filter ticked: every anniversary";
    // Rows are not sorted by date: planner rows come first, then member by member in the order of
    // the source, so Muster's 15.03. stands before his 05.03.
    EXPECT_EQ(zeilentexte(e), (QStringList{
                                  "05.03.2024 Sitzung",
                                  "15.03.2024 Muster Anna Geburtstag (50)",
                                  "05.03.2024 Muster Anna Hochzeitsjubiläum (25)",
                                  "02.03.2024 Tot Anna Verstorben seit (10)",
                                  "12.03.2024 O'Neil Anna Geburtstag (24)",
                              }))
        << "joining on the reference date is no anniversary; 29.02.1964 falls outside; the deceased has "
           "only the death row";

    // In a year without a leap day the birthday moves to 28.02., inside the window from 25.02. to
    // 02.03.2023, and the age is 2023 - 1964 = 59.
    Terminplanerwerte kein = planer("", "5", {0});
    Quelle schalt;
    schalt.mitglieder = {mitglied("Schalt", "29.02.1964")};
    EXPECT_EQ(zeilentexte(termineberechnen(kein, d("25.02.2023"), schalt.funktion())),
              QStringList{"28.02.2023 Schalt Anna Geburtstag (59)"});
}

TEST(Terminberechnung, FiltersActOnMembersOnlyAndPlannerRowsComeFirst)
{
    Quelle q;
    // The ages reached in 2024 are 45, 50, 75 and 25. 45 passes neither of the ticked boxes 6 and
    // 7 and is left out; passing one of them is enough, as 75 and 25 pass only box 7.
    q.mitglieder = {mitglied("Fuenf", "10.03.1979"), mitglied("Zehn", "11.03.1974"), mitglied("Drei", "12.03.1949"),
                    mitglied("Vier", "13.03.1999")};
    Terminplanerwerte w = planer("", "14", {0, 6, 7}, {{"Training", "01.01.2024", "Wöchentlich"}});
    const Terminergebnis e = termineberechnen(w, d("01.03.2024"), q.funktion());
    EXPECT_FALSE(w.kontermin[4]);
    EXPECT_EQ(zeilentexte(e), (QStringList{"04.03.2024 Training", "11.03.2024 Training", "11.03.2024 Zehn Anna Geburtstag (50)",
                                           "12.03.2024 Drei Anna Geburtstag (75)", "13.03.2024 Vier Anna Geburtstag (25)"}));
}

TEST(Terminberechnung, RefusalsAndFailures)
{
    Quelle q;
    // Empty text reads as 0, so all three are refused alike: the window needs at least one day
    // after the reference date.
    for (const char* nach : {"", "0", "-5"}) {
        Terminplanerwerte w = planer("", nach, {0});
        EXPECT_EQ(termineberechnen(w, d("01.03.2024"), q.funktion()).art, Terminergebnis::Art::ZeitraumUngueltig) << nach;
        EXPECT_FALSE(w.kontermin[4]) << "a refused run changes nothing";
    }
    // The same impossible date fails the whole run when it has to be repeated, but as a one-off it
    // is merely not found.
    Terminplanerwerte kaputt = planer("", "14", {}, {{"Kaputt", "31.02.2024", "Monatlich"}});
    EXPECT_EQ(termineberechnen(kaputt, d("01.03.2024"), q.funktion()).art, Terminergebnis::Art::Rechenfehler);
    Terminplanerwerte einmalig = planer("", "14", {}, {{"Kaputt", "31.02.2024", "Einmalig"}});
    EXPECT_EQ(termineberechnen(einmalig, d("01.03.2024"), q.funktion()).art, Terminergebnis::Art::Gefunden);
    // 999 days after 20.12.9998 lie in the year 10001; the run fails on the window alone, with no
    // appointment and no box given.
    Terminplanerwerte weit = planer("", "999", {});
    EXPECT_EQ(termineberechnen(weit, d("20.12.9998"), q.funktion()).art, Terminergebnis::Art::Rechenfehler);
    // This covers the refused runs of the loop too: they had box 0 ticked, yet were turned down
    // before the source was asked.
    EXPECT_EQ(q.aufrufe, 0) << "without a member box the members are not read";
    Quelle fehler;
    // The source is empty and reports failure, so the result must come from its return value and
    // not from the lack of rows.
    fehler.gelingt = false;
    Terminplanerwerte mitglieder = planer("", "14", {1});
    EXPECT_EQ(termineberechnen(mitglieder, d("01.03.2024"), fehler.funktion()).art, Terminergebnis::Art::Rechenfehler);
}

TEST(Terminberechnung, ReportHeadingShowsTheReferenceDateNotTheStart)
{
    Quelle q;
    // The text holds the column separator of the report; it has to come out as "¦", or the row
    // would gain a column.
    Terminplanerwerte w = planer("3", "14", {}, {{"Jahres|feier", "02.03.2024", "Einmalig"}});
    const Terminergebnis e = termineberechnen(w, d("01.03.2024"), q.funktion());
    Berichtsdatei datei(QStringLiteral("unbenutzt.txt"));
    // The window of e starts on 27.02.2024, but the heading takes its first date from the text
    // passed here and only the last one from e.
    terminberichtschreiben(datei, e, QStringLiteral("01.03.2024"));
    EXPECT_EQ(datei.inhalt(), QStringLiteral("Termine vom 01.03.2024 bis 15.03.2024\r\n\r\n#t#\r\n<Datum|<Termin|\r\n#s#\r\n"
                                             "02.03.2024|Jahres¦feier|\r\n#e#\r\n"));
}

namespace {

// The dates as the table keeps them: ISO text, a time of day after it
// ignored; an impossible day, another form or nothing counts as not set.
TEST(Terminmitglieder, DatenWieDieTabelleSieFuehrt)
{
    // Removes the folder with the database when it goes out of scope, so it has to outlive the
    // reading below.
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("zeb7.mdb"));
    {
        // The inner block closes this connection before terminmitgliederlesen opens the same file.
        Datenbank db;
        ASSERT_TRUE(db.anlegen(pfad));
        // The date columns are text, so the table accepts days and forms that no date type would
        // hold.
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT(50), Vorname TEXT(50), "
                                                 "Geburtsdatum TEXT(30), Eintrittsdatum TEXT(30), "
                                                 "Hochzeitsdatum TEXT(30), Verstorben_am TEXT(30))")));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder values (?, ?, ?, ?, ?, ?)"),
                                  {QStringLiteral("Ärmel"), QStringLiteral("Jö"), QStringLiteral("1970-05-17"),
                                   QStringLiteral("1999-12-31 08:15:00"), QStringLiteral("2024-02-30"),
                                   QStringLiteral("2024-13-01")}));
        // The second value has a letter O in place of the zero, the wedding date is null, and year
        // 1 is early but a real date.
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder values (?, ?, ?, ?, ?, ?)"),
                                  {QStringLiteral("B"), QString(), QStringLiteral("17.05.1970"),
                                   QStringLiteral("2O24-01-01"), QVariant(), QStringLiteral("0001-01-01")}));
    }
    QVector<Terminmitglied> gelesen;
    ASSERT_TRUE(terminmitgliederlesen(pfad, [&gelesen](const Terminmitglied& m) { gelesen.append(m); }));
    // Must stop the test on failure, since both entries are indexed below; these checks also
    // expect the rows in the order of insertion.
    ASSERT_EQ(gelesen.size(), 2);
    EXPECT_EQ(gelesen[0].nachname, QStringLiteral("Ärmel"));
    EXPECT_EQ(gelesen[0].vorname, QStringLiteral("Jö"));
    EXPECT_EQ(gelesen[0].geburtsdatum, QDate(1970, 5, 17));
    EXPECT_EQ(gelesen[0].eintrittsdatum, QDate(1999, 12, 31));
    EXPECT_FALSE(gelesen[0].hochzeitsdatum.isValid());
    EXPECT_FALSE(gelesen[0].verstorbenAm.isValid());
    EXPECT_FALSE(gelesen[1].geburtsdatum.isValid());
    EXPECT_FALSE(gelesen[1].eintrittsdatum.isValid());
    EXPECT_FALSE(gelesen[1].hochzeitsdatum.isValid());
    // Only what cannot be read as a day counts as not set; 01.01.0001 is kept and not taken for an
    // empty value.
    EXPECT_EQ(gelesen[1].verstorbenAm, QDate(1, 1, 1));
}

} // namespace
