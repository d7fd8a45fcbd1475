#include "members/Mitgliederumgebung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "members/M_Mitgliedereingabe.h"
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

void eingeben(Detailreiter& r, const Eingaben& eingaben)
{
    for (const auto& [name, index, text] : eingaben) {
        sevText* feld = r.eingabe(name, index);
        ASSERT_TRUE(feld) << name << index;
        feld->setText(text);
    }
}

void zeileKlicken(roListBox& li, int zeile)
{
    const QModelIndex index = li.model()->index(zeile - 1, 0);
    li.scrollTo(index);
    QTest::mouseClick(li.viewport(), Qt::LeftButton, {}, li.visualRect(index).center());
}

void klicken(roCommand& knopf)
{
    ASSERT_TRUE(knopf.isEnabled()) << knopf.objectName().toStdString();
    QTest::mouseClick(&knopf, Qt::LeftButton);
}

} // namespace

class Detailumgebung : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        klassesetzen(3, QStringLiteral("Junioren"), QStringLiteral("4"), QStringLiteral("E"), 2000, 2005);
        disziplinsetzen(5, QStringLiteral("Luftpistole"), QStringLiteral("2.10"));
    }

    // The editor as the menu opens it in `modus`, on the member of row `zeile`.
    std::unique_ptr<M_Mitgliedereingabe> oeffnen(int modus, int zeile = 1)
    {
        aufrufmodus = modus;
        listefuellen(zeile);
        auto f = std::make_unique<M_Mitgliedereingabe>(liste);
        EXPECT_TRUE(f->geladen());
        f->show();
        f->aktivieren();
        return f;
    }

    static Detailreiter& reiter(M_Mitgliedereingabe& f, int seite)
    {
        return *qobject_cast<Detailreiter*>(f.reiter[seite]);
    }

    // The rows of a table that belong to a member, oldest first, with the
    // columns as their regional text.
    std::vector<QVariantMap> zeilen(const char* tabelle, int kennung)
    {
        std::vector<QVariantMap> ergebnis;
        auto rs = db.oeffnenRecordset(
            QStringLiteral("select * from %1 where Kennung = ? order by ID").arg(QLatin1String(tabelle)), {kennung});
        for (; rs && !rs->eof(); rs->moveNext()) {
            QVariantMap zeile;
            for (int i = 0; i < rs->feldanzahl(); ++i)
                zeile.insert(rs->felder().at(i).name, regionaltextbilden(rs->feld(i)));
            ergebnis.push_back(zeile);
        }
        return ergebnis;
    }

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
    int modus;
    int seite;
    const char* tabelle;
    Eingaben a;
    Erwartet erwartetA;
    Eingaben b;
    Erwartet erwartetB;
};

class Detailbuchung : public Detailumgebung, public ::testing::WithParamInterface<Buchungsfall>
{
};

TEST_P(Detailbuchung, EinfuegenAendernLoeschen)
{
    const Buchungsfall& fall = GetParam();
    const int id = mitgliedanlegen({{"Nachname", "Adam"}});
    const int anderer = mitgliedanlegen({{"Nachname", "Berg"}});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (Kennung) values (?)").arg(QLatin1String(fall.tabelle)),
                              {anderer}));
    auto f = oeffnen(fall.modus);
    Detailreiter& r = reiter(*f, fall.seite);
    ASSERT_EQ(f->sstab->currentWidget(), &r);
    EXPECT_EQ(r.li->zeilenanzahl(), 0) << "another member's row is not shown";
    EXPECT_TRUE(r.anzahl->text().endsWith(QStringLiteral(": 0")));
    EXPECT_FALSE(r.buchen[1]->isEnabled());

    eingeben(r, fall.a);
    klicken(*r.buchen[0]);
    EXPECT_TRUE(dialoge.protokoll.empty()) << dialoge.meldungstexte().join(u'|').toStdString();
    auto gespeichert = zeilen(fall.tabelle, id);
    ASSERT_EQ(gespeichert.size(), 1u);
    erwarten(gespeichert[0], fall.erwartetA);
    ASSERT_EQ(r.li->zeilenanzahl(), 1);
    EXPECT_EQ(r.li->zelltext(1, r.li->spaltenanzahl()), gespeichert[0].value(QStringLiteral("ID")).toString());
    EXPECT_TRUE(r.anzahl->text().endsWith(QStringLiteral(": 1")));

    eingeben(r, fall.b);
    zeileKlicken(*r.li, 1);
    for (const auto& [name, index, text] : fall.a)
        EXPECT_EQ(r.eingabe(name, index)->text(), text) << "a row click shows the row: " << name << index;
    eingeben(r, fall.b);
    klicken(*r.buchen[1]);
    gespeichert = zeilen(fall.tabelle, id);
    ASSERT_EQ(gespeichert.size(), 1u);
    erwarten(gespeichert[0], fall.erwartetB);

    zeileKlicken(*r.li, 1);
    klicken(*r.buchen[2]);
    EXPECT_TRUE(zeilen(fall.tabelle, id).empty());
    EXPECT_EQ(r.li->zeilenanzahl(), 0);
    EXPECT_TRUE(r.anzahl->text().endsWith(QStringLiteral(": 0")));
    EXPECT_FALSE(r.buchen[2]->isEnabled());
    EXPECT_EQ(zeilen(fall.tabelle, anderer).size(), 1u);
}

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
