#include "stock/Stockumgebung.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/Abschreibung.h"
#include "stock/F_Abschreibungen.h"
#include "support/Tastatur.h"

#include <QApplication>
#include <QLineEdit>

#include <tuple>
#include <vector>

namespace {

using Abschreibung::Werte;

class AbschreibungTest : public Stockumgebung
{
protected:
    static void objekt(F_Abschreibungen& f, const QString& name, const QString& datum, const QString& preis,
                       const QString& jahre, int knopf = 0)
    {
        f.t->setText(name);
        f.tdat->setText(datum);
        f.tz[0]->setText(preis);
        f.tz[2]->setText(jahre);
        f.tzVerlassen(2);
        f.lineuKlick(knopf);
    }
    // An object with its name, purchase date and price, before any
    // depreciation value.
    static void zeltGekauft(F_Abschreibungen& f)
    {
        f.aktivieren();
        f.t->setText(QStringLiteral("Zelt"));
        f.tdat->setText(QStringLiteral("15.11.2020"));
        f.tdatVerlassen();
        f.tz[0]->setText(QStringLiteral("1000"));
    }
};

TEST(Abschreibungsableitung, EachFieldDerivesTheOthers)
{
    struct Fall
    {
        const char* was;
        int feld;
        const char* datum;
        Werte vorher;
        Werte nachher;
        bool meldung;
    };
    const Fall faelle[] = {
        {"30 %", 1, "01.03.2020", {"1000", "30", "0", "0", "0"}, {"1000", "30", "3", "333,33", "2022"}, false},
        {"100 %", 1, "01.03.2020", {"1000", "100", "0", "0", "0"}, {"1000", "100", "1", "1000,00", "2020"}, false},
        {"15 %: six years", 1, "01.03.2020", {"1.000,00 €", "15", "0", "0", "0"},
         {"1.000,00 €", "15", "6", "166,67", "2025"}, false},
        {"4 years", 2, "01.03.2020", {"1000", "0", "4", "0", "0"}, {"1000", "25,00", "4", "250,00", "2023"}, false},
        {"3 years", 2, "01.03.2020", {"1000", "0", "3", "0", "0"}, {"1000", "33,33", "3", "333,33", "2022"}, false},
        {"300 a year", 3, "01.03.2020", {"1000", "0", "0", "300", "0"}, {"1000", "30,00", "3", "300", "2022"}, false},
        // A value of 0 derives nothing and leaves nothing derived from it
        // standing, without a message. A percentage or years of 0 clear
        // what follows from them (the object is refused when stored); a
        // yearly amount of 0 clears only the percentage and keeps the years
        // and the end year.
        {"percentage 0", 1, "01.03.2020", {"1000", "0", "2", "5", "7"}, {"1000", "0", "0", "0,00", "0"}, false},
        {"0 years", 2, "01.03.2020", {"1000", "25,00", "0", "250,00", "2023"}, {"1000", "0,00", "0", "0,00", "0"}, false},
        {"yearly amount 0", 3, "01.03.2020", {"1.000,00", "20,00", "5", "0", "2024"},
         {"1.000,00", "0,00", "5", "0", "2024"}, false},
        {"negative yearly amount", 3, "01.03.2020", {"1000", "25,00", "4", "-5", "2023"},
         {"1000", "0,00", "4", "-5", "2023"}, false},
        // Price and yearly amount are money as a German user types it.
        {"price 1.000, 5 years", 2, "01.03.2020", {"1.000", "0", "5", "0", "0"}, {"1.000", "20,00", "5", "200,00", "2024"},
         false},
        {"yearly amount 2.500,50 on 10.000", 3, "01.03.2020", {"10.000", "0", "0", "2.500,50", "0"},
         {"10.000", "25,01", "3", "2.500,50", "2022"}, false},
        {"yearly amount that is no amount: refused", 3, "01.03.2020", {"1000", "20,00", "5", "1.0000,00", "2024"},
         {"1000", "0,00", "0", "1.0000,00", "0"}, true},
        {"negative price: nothing from the yearly amount", 3, "01.03.2020", {"-5", "1", "2", "3", "4"},
         {"-5", "1", "2", "3", "4"}, false},
        // A refusal puts back what was derived from an earlier value; the
        // value typed stays.
        {"above 100 %: refused", 1, "01.03.2020", {"1000", "150", "2", "500,00", "2021"},
         {"1000", "150", "0", "0,00", "0"}, true},
        {"yearly amount above the price: refused", 3, "01.03.2020", {"1000", "10", "10", "1200", "2029"},
         {"1000", "0,00", "0", "1200", "0"}, true},
        {"0,11 %: 909 years still fit", 1, "01.03.2020", {"1000", "0,11", "0", "0", "0"},
         {"1000", "0,11", "909", "1,10", "2928"}, false},
        {"0,10 % gives 1000 years: refused", 1, "01.03.2020", {"1000", "0,10", "2", "500,00", "2021"},
         {"1000", "0,10", "0", "0,00", "0"}, true},
        {"0,05 %: refused", 1, "01.03.2020", {"1000", "0,05", "0", "0,00 €", "2019"},
         {"1000", "0,05", "0", "0,00", "0"}, true},
        {"a yearly amount for 1000 years: refused", 3, "01.03.2020", {"1000", "10", "10", "1", "2029"},
         {"1000", "0,00", "0", "1", "0"}, true},
        {"113 years: 100 / 113 = 0,8849... rounded once", 2, "01.03.2020", {"100", "0", "113", "0", "0"},
         {"100", "0,88", "113", "0,88", "2132"}, false},
        {"a yearly amount of 0,88 on 100: 0,88 %", 3, "01.03.2020", {"100", "0", "0", "0,88", "0"},
         {"100", "0,88", "113", "0,88", "2132"}, false},
        {"no valid date: end year stays", 2, "31.02.2020", {"1000", "0", "4", "0", "1999"},
         {"1000", "25,00", "4", "250,00", "1999"}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Werte w = f.vorher;
        QString meldung;
        Abschreibung::ableiten(f.feld, QString::fromUtf8(f.datum), w, meldung);
        EXPECT_EQ(w.preis, f.nachher.preis);
        EXPECT_EQ(w.prozent, f.nachher.prozent);
        EXPECT_EQ(w.jahre, f.nachher.jahre);
        EXPECT_EQ(w.jahresbetrag, f.nachher.jahresbetrag);
        EXPECT_EQ(w.ende, f.nachher.ende);
        EXPECT_EQ(!meldung.isEmpty(), f.meldung);
    }
}

// The percentage and the yearly amount from the years, each worked out here
// in whole cents and rounded once, half up: round(a / b) = (2a + b) / (2b).
TEST(Abschreibungsableitung, YearsGiveThePercentageAndYearlyAmountRoundedOnce)
{
    const auto cent = [](std::int64_t zaehler, std::int64_t nenner) { return (2 * zaehler + nenner) / (2 * nenner); };
    const auto text = [](std::int64_t c) {
        return QString::number(c / 100) + QLatin1Char(',') + QString::number(c % 100).rightJustified(2, QLatin1Char('0'));
    };
    struct Preis
    {
        const char* text;
        std::int64_t cent;
    };
    const Preis preise[] = {{"100", 10000}, {"1.234,56 €", 123456}, {"0,01", 1}, {"99999999,99", 9999999999}};
    for (int jahre = 1; jahre <= 999; ++jahre) {
        for (const Preis& preis : preise) {
            SCOPED_TRACE(QStringLiteral("%1 Jahre, Preis %2").arg(jahre).arg(QString::fromUtf8(preis.text)).toStdString());
            Werte w{QString::fromUtf8(preis.text), QStringLiteral("0"), QString::number(jahre), QStringLiteral("0"),
                    QStringLiteral("0")};
            QString meldung;
            Abschreibung::ableiten(2, QStringLiteral("15.11.2020"), w, meldung);
            ASSERT_TRUE(meldung.isEmpty());
            ASSERT_EQ(w.prozent, text(cent(100 * 100, jahre)));
            ASSERT_EQ(w.jahresbetrag, text(cent(preis.cent, jahre)));
            ASSERT_EQ(w.ende, QString::number(2020 + jahre - 1));
        }
    }
    // The years where rounding first to four decimals gave one cent more.
    for (const auto& [jahre, prozent] : {std::pair{113, "0,88"}, std::pair{177, "0,56"}, std::pair{274, "0,36"},
                                         std::pair{339, "0,29"}, std::pair{741, "0,13"}}) {
        Werte w{QStringLiteral("100"), QStringLiteral("0"), QString::number(jahre), QStringLiteral("0"),
                QStringLiteral("0")};
        QString meldung;
        Abschreibung::ableiten(2, QStringLiteral("15.11.2020"), w, meldung);
        EXPECT_EQ(w.prozent, QString::fromLatin1(prozent)) << jahre;
        EXPECT_EQ(w.jahresbetrag, QString::fromLatin1(prozent)) << jahre;
    }
}

// A price that is no amount is named as such, not as a missing price, in
// the place of the price's check; the yearly amount keeps its own line.
TEST(Abschreibungspruefung, APriceThatIsNoAmountIsNamedAsSuch)
{
    const QString keinPreis = QStringLiteral("...der Kaufpreis kein gültiger Betrag ist.");
    const QString ohnePreis = QStringLiteral("...ein Kaufpreis angegeben werden muß.");
    const QString keinJahresbetrag = QStringLiteral("...der Abschreibungsbetrag je Jahr keine gültige Zahl ist.");
    const std::vector<std::tuple<const char*, const char*, QStringList>> faelle{
        {"1.0000,00", "200,00", {keinPreis}}, {"abc", "200,00", {keinPreis}},
        {"1.0000,00", "1.0000,00", {keinPreis, keinJahresbetrag}}, {"0", "200,00", {ohnePreis}},
        {"", "200,00", {ohnePreis}}, {"-1.000", "200,00", {}}, {"1.000", "200,00", {}}};
    for (const auto& [preis, jahresbetrag, erwartet] : faelle) {
        SCOPED_TRACE(preis);
        const Werte w{QString::fromUtf8(preis), QStringLiteral("20,00"), QStringLiteral("5"),
                      QString::fromUtf8(jahresbetrag), QStringLiteral("2024")};
        EXPECT_EQ(Abschreibung::fehler(QStringLiteral("Zelt"), QStringLiteral("01.03.2020"), w), erwartet);
    }
}

// A depreciation that was refused, or that never got its years, is no
// object: "&Einfügen" and "&Ändern" name the fault and store nothing.
TEST_F(AbschreibungTest, ARefusedDepreciationStoresNothing)
{
    const QString kopf = QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n");
    F_Abschreibungen f;
    zeltGekauft(f);
    f.tz[1]->setText(QStringLiteral("0,05"));
    f.tzVerlassen(1);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Ein Abschreibungssatz von 0,05 % ergibt mehr als 999 "
                                                      "Abschreibungsjahre; so viele faßt das Feld \"Absch.Jahre\" nicht. "
                                                      "Es wird nichts berechnet.")});
    f.lineuKlick(0);
    EXPECT_EQ(meldungen(), QStringList{kopf + QStringLiteral("...keine Abschreibungsjahre (1 bis 999) angegeben sind.\r\n")});
    EXPECT_EQ(f.li->zeilenanzahl(), 0);

    // Years that were derived before the refusal do not stay behind it.
    f.tz[2]->setText(QStringLiteral("5"));
    f.tzVerlassen(2);
    f.tz[3]->setText(QStringLiteral("2000"));
    f.tzVerlassen(3);
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(f.tz[2]->text(), QStringLiteral("0"));
    f.lineuKlick(0);
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(f.li->zeilenanzahl(), 0);

    // An end year typed before the purchase.
    f.tz[2]->setText(QStringLiteral("5"));
    f.tzVerlassen(2);
    f.tz[4]->setText(QStringLiteral("2019"));
    f.lineuKlick(0);
    EXPECT_EQ(meldungen(), QStringList{kopf + QStringLiteral("...das Abschreibungsende vor dem Kaufjahr liegt.\r\n")});
    EXPECT_EQ(f.li->zeilenanzahl(), 0);

    f.abbvKlick();
    EXPECT_EQ(zeilen(QStringLiteral("Abschreibungen_ZEB7.ZEB")), QStringList{});
}

// Typing 0 years over a derived depreciation leaves no percentage, yearly
// amount or end year of the earlier years on screen; the object is refused.
TEST_F(AbschreibungTest, ZeroYearsClearWhatTheEarlierYearsDerived)
{
    F_Abschreibungen f;
    zeltGekauft(f);
    f.tz[2]->setText(QStringLiteral("4"));
    f.tzVerlassen(2);
    ASSERT_EQ(f.tz[3]->text(), QStringLiteral("250,00"));
    f.tz[2]->setText(QStringLiteral("0"));
    f.tzVerlassen(2);
    EXPECT_EQ(f.tz[1]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.tz[3]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.tz[4]->text(), QStringLiteral("0"));
    EXPECT_TRUE(meldungen().isEmpty());
    f.lineuKlick(0);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n"
                                                      "...keine Abschreibungsjahre (1 bis 999) angegeben sind.\r\n")});
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
    f.abbvKlick();
}

// Price and yearly amount typed as a German user types them are stored as
// he means them, so the file reads them back as that amount; a text that
// is no amount is refused with the field's message and stores nothing.
TEST_F(AbschreibungTest, TypedAmountsAreStoredAsMeant)
{
    const struct
    {
        const char* getippt;
        const char* betrag; // nullptr: refused
        const char* jahresbetrag; // of 5 years
    } faelle[] = {{"1.000", "1000", "200,00"},
                  {"2.500,50", "2500,50", "500,10"},
                  {"12.5", "12,50", "2,50"},
                  {"1.0000,00", nullptr, nullptr}};
    F_Abschreibungen f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.aktivieren();
    ASSERT_TRUE(anklickenUndTippen(*f.tdat, QStringLiteral("01032020")));
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        const QString getippt = QString::fromUtf8(fall.getippt);
        f.t->setText(QStringLiteral("Zelt ") + getippt);
        ASSERT_TRUE(anklickenUndTippen(*f.tz[0], getippt));
        ASSERT_TRUE(anklickenUndTippen(*f.tz[2], QStringLiteral("5")));
        const int vorher = f.li->zeilenanzahl();
        if (!fall.betrag) {
            EXPECT_EQ(f.tz[3]->text(), QStringLiteral("0,00")); // no price, nothing a year
            ASSERT_TRUE(anklickenUndTippen(*f.tz[3], getippt));
            f.lineuKlick(0);
            EXPECT_EQ(meldungen(),
                      QStringList{QStringLiteral("Die Daten können nicht übernommen werden, weil...\r\n\r\n"
                                                 "...der Kaufpreis kein gültiger Betrag ist.\r\n"
                                                 "...der Abschreibungsbetrag je Jahr keine gültige Zahl ist.\r\n")});
            EXPECT_EQ(f.li->zeilenanzahl(), vorher);
            continue;
        }
        EXPECT_EQ(f.tz[3]->text(), QString::fromUtf8(fall.jahresbetrag));
        EXPECT_EQ(f.tz[4]->text(), QStringLiteral("2024"));
        // The yearly amount typed: here the whole price in one year.
        ASSERT_TRUE(anklickenUndTippen(*f.tz[3], getippt));
        EXPECT_EQ(f.tz[1]->text(), QStringLiteral("100,00"));
        EXPECT_EQ(f.tz[2]->text(), QStringLiteral("1"));
        EXPECT_TRUE(meldungen().isEmpty());
        f.lineuKlick(0);
        EXPECT_TRUE(meldungen().isEmpty());
        ASSERT_EQ(f.li->zeilenanzahl(), vorher + 1);
        const Betrag gemeint = *Betrag::lesen(QString::fromLatin1(fall.betrag));
        for (int zelle : {3, 6})
            EXPECT_EQ(betraglesen(QVariant(f.li->zelltext(vorher + 1, zelle))), gemeint) << zelle;
    }
    f.abbvKlick();
    const QStringList datei = zeilen(QStringLiteral("Abschreibungen_ZEB7.ZEB"));
    ASSERT_EQ(datei.size(), 3);
    EXPECT_EQ(datei[0], QStringLiteral("Zelt 1.000\t01.03.2020\t1000,00\t100,00\t1\t1000,00\t2020"));
}

// With a price and 5 years, typing 0 as the yearly amount clears the
// percentage it derives and keeps the years and the end year typed before.
TEST_F(AbschreibungTest, AYearlyAmountOfZeroKeepsTheYears)
{
    F_Abschreibungen f;
    f.show();
    QApplication::setActiveWindow(&f);
    zeltGekauft(f);
    f.tz[0]->setText(QStringLiteral("1.000,00"));
    ASSERT_TRUE(anklickenUndTippen(*f.tz[2], QStringLiteral("5")));
    ASSERT_EQ(f.tz[3]->text(), QStringLiteral("200,00"));
    ASSERT_EQ(f.tz[4]->text(), QStringLiteral("2024"));
    ASSERT_TRUE(anklickenUndTippen(*f.tz[3], QStringLiteral("0")));
    EXPECT_EQ(f.tz[1]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.tz[2]->text(), QStringLiteral("5"));
    EXPECT_EQ(f.tz[4]->text(), QStringLiteral("2024"));
    EXPECT_TRUE(meldungen().isEmpty());
    f.abbvKlick();
}

TEST_F(AbschreibungTest, ObjectsAreCheckedStoredAndTheButtonsFollowTheRows)
{
    F_Abschreibungen f;
    f.aktivieren();
    EXPECT_FALSE(f.abschreibungberechnen->isEnabled());
    EXPECT_FALSE(f.lilsch->isEnabled());

    f.t->setText(QStringLiteral(" "));
    f.tdat->setText(QStringLiteral("1.1.2020"));
    f.tz[0]->setText(QStringLiteral("0,00 €"));
    f.lineuKlick(0);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Die Daten können nicht übernommen werden, weil...\r\n\r\n...das Abschreibungs-Objekt "
                               "fehlt.\r\n...das Kaufdatum nicht korrekt ist.\r\n...ein Kaufpreis angegeben werden "
                               "muß.\r\n...keine Abschreibungsjahre (1 bis 999) angegeben sind.\r\n")});

    objekt(f, QStringLiteral("Zelt"), QStringLiteral("15.11.2020"), QStringLiteral("1000"), QStringLiteral("3"));
    objekt(f, QStringLiteral("Grill"), QStringLiteral("01.01.2021"), QStringLiteral("-50"), QStringLiteral("1"));
    EXPECT_TRUE(meldungen().isEmpty()); // a negative price is stored
    EXPECT_EQ(f.li->zeilentext(1), QStringLiteral("Zelt\t15.11.2020\t1000\t33,33\t3\t333,33\t2022"));
    EXPECT_EQ(f.tz[2]->text(), QStringLiteral("1"));
    EXPECT_TRUE(f.abschreibungberechnen->isEnabled());

    // The same name asks; No changes nothing. A changed row moves to the end
    // and keeps its own name without asking.
    dialoge.antworten.push_back(Antwort::Nein);
    objekt(f, QStringLiteral("Grill"), QStringLiteral("01.01.2021"), QStringLiteral("5"), QStringLiteral("1"));
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(f.li->zeilenanzahl(), 2);
    f.li->setAktuelleZeile(1);
    objekt(f, QStringLiteral("Zelt"), QStringLiteral("15.11.2020"), QStringLiteral("1200"), QStringLiteral("3"), 1);
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(f.li->zelltext(2, 3), QStringLiteral("1200"));

    // After a deletion "&Löschen" is off until a row is chosen again.
    f.li->setAktuelleZeile(1);
    dialoge.antworten.push_back(Antwort::Ja);
    f.lilschKlick();
    EXPECT_FALSE(f.lilsch->isEnabled());
    EXPECT_FALSE(f.lineu[1]->isEnabled());
    f.lilschKlick();
    EXPECT_EQ(f.li->zeilenanzahl(), 1);

    f.tz[5]->setText(QStringLiteral("2010"));
    f.tz[6]->setText(QStringLiteral("2005"));
    f.tzVerlassen(5);
    EXPECT_EQ(f.tz[6]->text(), QStringLiteral("2010"));
    f.abbvKlick();
    EXPECT_EQ(zeilen(QStringLiteral("Abschreibungen_ZEB7.ZEB")),
              QStringList{QStringLiteral("Zelt\t15.11.2020\t1200\t33,33\t3\t400,00\t2022")});
    EXPECT_EQ(einstelltexte[Einstelltextslot::abschreibungsjahrbis], QStringLiteral("2010"));
}

TEST_F(AbschreibungTest, YearlyTableAndObjectList)
{
    seitendatei(QStringLiteral("Abschreibungen_ZEB7.ZEB"),
                "Zelt\t15.11.2020\t1000\t33,33\t3\t333,33\t2022\r\n"
                "Grill\t01.01.2022\t1.000,00 \x80\t50\t2\t500,00 \x80\t2023\r\n");
    F_Abschreibungen f;
    f.aktivieren();
    f.tz[5]->setText(QStringLiteral("2019"));
    f.tz[6]->setText(QStringLiteral("2024"));
    f.abschreibungberechnenKlick();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(bericht(QStringLiteral("FABSCHL.TXT")),
              (QStringList{"#t#", "<Abschreibungs-Objekt|<Kaufdatum|>Kaufpreis|>Abschr%|>2019|>2020|>2021|>2022|>2023|>2024|",
                           "#s#",
                           "Zelt|15.11.2020|1000|33,33|0.00 €|333.33|333.33|333.33|0.00 €|0.00 €|",
                           "Grill|01.01.2022|1.000,00 €|50|0.00 €|0.00 €|0.00 €|500.00 €|500.00 €|0.00 €|",
                           "#s#",
                           "Jahres-Summen||||0,00 €|333,33 €|333,33 €|833,33 €|500,00 €|0,00 €|", "#e#"}));

    f.abschreibunglistenKlick();
    EXPECT_EQ(bericht(QStringLiteral("FABSCHL.TXT")),
              (QStringList{"#t#", "<Abschreibungs-Objekt|<Kaufdatum|>Kaufpreis|>Absch%|>Jahre|>AbschjeJahr|>AbschrEnde|",
                           "#s#", "Zelt|15.11.2020|1000|33,33|3|333,33|2022|",
                           "Grill|01.01.2022|1.000,00 €|50|2|500,00 €|2023|", "#e#"}));

    struct Fall
    {
        const char* von;
        const char* bis;
        QStringList fehler;
    };
    const Fall faelle[] = {
        {"2000", "2020", {}},
        {"2000", "2021", {"...die Berechnung für max. 20 Jahre erstellt werden darf."}},
        {"2010", "2005", {"...das 'Jahr von' nicht größer sein darf als das 'Jahr bis'."}},
        {"0", "202",
         {"...bei den Jahresangaben sind nur 4-stellige Werte erlaubt sind.",
          "...die Berechnung für max. 20 Jahre erstellt werden darf."}},
        {"2020", "2020", {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.von);
        EXPECT_EQ(Abschreibung::tabellenfehler(QString::fromUtf8(fall.von), QString::fromUtf8(fall.bis)), fall.fehler);
    }
    f.tz[5]->setText(QStringLiteral("2000"));
    f.tz[6]->setText(QStringLiteral("2020"));
    f.abschreibungberechnenKlick();
    EXPECT_EQ(bericht(QStringLiteral("FABSCHL.TXT")).value(1).count(QLatin1Char('>')), 2 + 21);
}

// Typed as a user types: a purchase date typed as bare digits becomes a
// date when he leaves it and lets him on to the values; a missing or
// impossible date sends him back to it with its message, and nothing he
// typed is lost on the way, the date he got wrong included.
TEST_F(AbschreibungTest, TypedDigitsBecomeTheDateAndARefusalKeepsWhatWasTyped)
{
    const QString kaufdatumFehlt = QStringLiteral("Bitte geben Sie vor den Abschreibungswerten das Kaufdatum ein!");
    F_Abschreibungen f;
    f.show();
    QApplication::setActiveWindow(&f);
    f.aktivieren();
    ASSERT_TRUE(anklickenUndTippen(*f.t, QStringLiteral("Zelt")));
    ASSERT_TRUE(anklickenUndTippen(*f.tdat, QStringLiteral("01012019")));
    ASSERT_TRUE(anklickenUndTippen(*f.tz[0], QStringLiteral("1500")));
    ASSERT_TRUE(anklickenUndTippen(*f.tz[2], QStringLiteral("3")));
    EXPECT_EQ(f.tz[4]->text(), QStringLiteral("2021"));

    ASSERT_TRUE(anklickenUndTippen(*f.tdat, QStringLiteral("15112020")));
    EXPECT_EQ(f.tdat->text(), QStringLiteral("15.11.2020"));
    EXPECT_EQ(QApplication::focusWidget(), f.tz[0]->eingabefeld()); // on to the price
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("1500"));
    EXPECT_EQ(f.tz[4]->text(), QStringLiteral("2022"));
    EXPECT_TRUE(meldungen().isEmpty());

    struct Fall
    {
        const char* getippt;
        const char* gezeigt;
    };
    for (const Fall& fall : {Fall{"\b", ""}, Fall{"32132020", "32.13.2020"}}) {
        SCOPED_TRACE(fall.gezeigt);
        ASSERT_TRUE(anklickenUndTippen(*f.tdat, QStringLiteral("15112020")));
        ASSERT_TRUE(anklickenUndTippen(*f.tz[0], QStringLiteral("2000")));
        ASSERT_TRUE(anklickenUndTippen(*f.tdat, QString::fromLatin1(fall.getippt)));
        EXPECT_EQ(meldungen(), QStringList{kaufdatumFehlt});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.tdat->eingabefeld()); // back to the date
        EXPECT_EQ(f.tdat->text(), QString::fromLatin1(fall.gezeigt));
        EXPECT_EQ(f.t->text(), QStringLiteral("Zelt"));
        EXPECT_EQ(f.tz[0]->text(), QStringLiteral("2000"));
        EXPECT_EQ(f.tz[2]->text(), QStringLiteral("3"));
    }

    ASSERT_TRUE(anklickenUndTippen(*f.tdat, QStringLiteral("15112020")));
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("2000"));
    f.lineu[0]->click(); // the yearly amount follows the new price as the percentage was left

    EXPECT_EQ(f.li->zeilentext(1), QStringLiteral("Zelt\t15.11.2020\t2000\t33,33\t3\t666,67\t2022"));
}

} // namespace
