#include "competitions/Startgeldabrechnung.h"

#include "support/Testumgebung.h"

#include <gtest/gtest.h>

namespace {

// Nachname, Vorname, Verein/Ort, discipline, fee.
QStringList z(const char* nachname, const char* vorname, const char* verein, const char* disziplin, const char* geld)
{
    return {QString::fromUtf8(nachname), QString::fromUtf8(vorname), QString(), QString(), QString(),
            QString::fromUtf8(verein), QString::fromUtf8(disziplin), QString::fromUtf8(geld)};
}

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Müller from two clubs (5 and 7), Abel without fees, Zorn with a fee
// typed with a point and one with a comma.
const QVector<QStringList> zeilen{z("Müller", "Hans", "A", "LG", "5,00"), z("Abel", "Eva", "", "LG", "0,00"),
                                  z("Zorn", "Udo", "B", "LP", "2.50"), z("Müller", "Hans", "B", "LP", "7,00"),
                                  z("Zorn", "Udo", "B", "LG", "0,10")};

const QString kopf4 = QStringLiteral("<Verein/Ort|<Nachname|<Vorname|>GesamtKosten|");
const QString kopf6 = kopf4 + QStringLiteral("<Disziplin|>Einzelkosten|");

struct Fall
{
    const char* name;
    int art;
    bool positionen;
    const char* wahl; // kom(2) or kom(3)
    QStringList erwartet;
};

void PrintTo(const Fall& fall, std::ostream* os)
{
    *os << fall.name;
}

std::vector<Fall> faelle()
{
    return {
        {"EveryShooterOnePageEach", 0, false, "",
         {u("#t#"), kopf4, u("#s#"), u("B|Zorn|Udo|2,60|"), u("#e#"), u("#"), QString(), u("#t#"), kopf4, u("#s#"),
          u("B|Müller|Hans|12,00|"), u("#e#"), u("#"), QString(), u("#t#"), kopf4, u("#s#"), u("#e#")}},
        {"EveryShooterOnePageEachWithPositions", 0, true, "",
         {u("#t#"), kopf6, u("#s#"), u("B|Zorn|Udo||LP|2.50|"), u("B|Zorn|Udo||LG|0,10|"), u("B|Zorn|Udo|2,60|||"),
          u("#s#"), u("#e#"), u("#"), QString(), u("#t#"), kopf6, u("#s#"), u("A|Müller|Hans||LG|5,00|"),
          u("B|Müller|Hans||LP|7,00|"), u("B|Müller|Hans|12,00|||"), u("#s#"), u("#e#"), u("#"), QString(), u("#t#"),
          kopf6, u("#s#"), u("#e#")}},
        {"EveryShooterOneListWithPositions", 1, true, "",
         {u("#t#"), kopf6, u("#s#"), u("B|Zorn|Udo||LP|2.50|"), u("B|Zorn|Udo||LG|0,10|"), u("B|Zorn|Udo|2,60|||"),
          u("#s#"), u("A|Müller|Hans||LG|5,00|"), u("B|Müller|Hans||LP|7,00|"), u("B|Müller|Hans|12,00|||"), u("#s#"),
          u("#e#")}},
        {"EveryShooterOneList", 1, false, "",
         {u("#t#"), kopf4, u("#s#"), u("B|Zorn|Udo|2,60|"), u("B|Müller|Hans|12,00|"), u("#e#")}},
        {"OneShooterWithoutFees", 2, false, "Abel Eva", {u("#t#"), kopf4, u("#s#"), u("|Abel|Eva|0,00|"), u("#e#")}},
        {"OneShooterWithPositions", 2, true, "Müller Hans",
         {u("#t#"), kopf6, u("#s#"), u("A|Müller|Hans||LG|5,00|"), u("B|Müller|Hans||LP|7,00|"), u("#s#"),
          u("B|Müller|Hans|12,00|||"), u("#e#")}},
        {"EveryTeamOnePageEach", 3, false, "",
         {u("Startgeldberechung für die Mannschaft: A"), QString(), u("#t#"), kopf4, u("#s#"), u("Gesamt|||5,00|"),
          u("#e#"), QString(), QString(), u("#"), u("Startgeldberechung für die Mannschaft: "), QString(), u("#t#"),
          kopf4, u("#s#"), u("Gesamt|||0,00|"), u("#e#"), QString(), QString(), u("#"),
          u("Startgeldberechung für die Mannschaft: B"), QString(), u("#t#"), kopf4, u("#s#"), u("Gesamt|||9,60|"),
          u("#e#"), QString(), QString(), u("#")}},
        {"EveryTeamOnePageEachWithPositions", 3, true, "",
         {u("Startgeldberechung für die Mannschaft: A"), QString(), u("#t#"), kopf6, u("#s#"),
          u("A|Müller|Hans||LG|5,00|"), u("#s#"), u("Gesamt|||5,00|||"), u("#e#"), QString(), QString(), u("#"),
          u("Startgeldberechung für die Mannschaft: "), QString(), u("#t#"), kopf6, u("#s#"), u("#s#"),
          u("Gesamt|||0,00|||"), u("#e#"), QString(), QString(), u("#"), u("Startgeldberechung für die Mannschaft: B"),
          QString(), u("#t#"), kopf6, u("#s#"), u("B|Zorn|Udo||LP|2.50|"), u("B|Müller|Hans||LP|7,00|"),
          u("B|Zorn|Udo||LG|0,10|"), u("#s#"), u("Gesamt|||9,60|||"), u("#e#"), QString(), QString(), u("#")}},
        {"OneTeamWithoutNameOrFees", 4, false, "",
         {u("Startgeldberechung für die Mannschaft: "), QString(), u("#t#"), kopf4, u("#s#"), u("Gesamt|||0,00|"),
          u("#e#"), QString(), QString()}},
        {"OneTeamWithPositions", 4, true, "B",
         {u("Startgeldberechung für die Mannschaft: B"), QString(), u("#t#"), kopf6, u("#s#"), u("B|Zorn|Udo||LP|2.50|"),
          u("B|Müller|Hans||LP|7,00|"), u("B|Zorn|Udo||LG|0,10|"), u("#s#"), u("Gesamt|||9,60|||"), u("#e#"), QString(),
          QString()}},
    };
}

class Startgeldfall : public ::testing::TestWithParam<Fall>
{
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Arten, Startgeldfall, ::testing::ValuesIn(faelle()),
                         [](const auto& fall) { return std::string(fall.param.name); });

TEST_P(Startgeldfall, StatementLineByLine)
{
    const Fall& fall = GetParam();
    Startgeldoptionen o;
    o.art = fall.art;
    o.positionen = fall.positionen;
    QStringList schuetzen;
    startgeldabrechnung::auswahlBilden(zeilen, schuetzen, o.mannschaften);
    o.schuetze = o.mannschaft = QString::fromUtf8(fall.wahl);
    o.schuetzeGewaehlt = o.mannschaftGewaehlt = true;
    EXPECT_EQ(startgeldabrechnung::abrechnen(zeilen, o), fall.erwartet);
}

TEST(Startgeldabrechnung, PicksInOrderOfFirstUseAndRefusalsWithoutAChoice)
{
    QStringList schuetzen, mannschaften;
    startgeldabrechnung::auswahlBilden(zeilen, schuetzen, mannschaften);
    EXPECT_EQ(schuetzen, (QStringList{u("Müller Hans"), u("Abel Eva"), u("Zorn Udo")}));
    EXPECT_EQ(mannschaften, (QStringList{u("A"), QString(), u("B")}));
    Startgeldoptionen o;
    o.art = 2;
    EXPECT_EQ(startgeldabrechnung::auswahlfehler(o),
              u("Bitte wählen Sie den Schützen aus, von dem die Startgelder berechnet werden sollen!"));
    o.art = 4;
    EXPECT_EQ(startgeldabrechnung::auswahlfehler(o),
              u("Bitte wählen Sie die Mannschaft aus, von der die Startgelder berechnet werden sollen!"));
    o.mannschaftGewaehlt = true; // the empty team is a choice
    EXPECT_TRUE(startgeldabrechnung::auswahlfehler(o).isEmpty());
}

TEST(Startgeldabrechnung, ManySmallFeesAddUpExactly)
{
    QVector<QStringList> viele;
    for (int i = 0; i < 1000; ++i)
        viele << z("Abel", "Eva", "A", "LG", "0,10");
    Startgeldoptionen o;
    o.art = 1;
    EXPECT_EQ(startgeldabrechnung::abrechnen(viele, o).value(3), u("A|Abel|Eva|100,00|"));
}

// What a user typed stays in its cell: a "|" or a line break in a name or
// a club shifts no column and starts no line.
TEST(Startgeldabrechnung, TypedSeparatorsStayInTheirCell)
{
    const QVector<QStringList> eingaben{z("Mei|er", "Hans\r\nPeter", "SV|1", "LG|x", "5,00")};
    Startgeldoptionen o;
    o.art = 1;
    o.positionen = true;
    const QStringList zeilen = startgeldabrechnung::abrechnen(eingaben, o);
    EXPECT_EQ(zeilen.value(3), u("SV¦1|Mei¦er|Hans  Peter||LG¦x|5,00|"));
    EXPECT_EQ(zeilen.value(4), u("SV¦1|Mei¦er|Hans  Peter|5,00|||"));
}
