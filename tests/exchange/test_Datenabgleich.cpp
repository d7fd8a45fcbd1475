#include "exchange/Austauschumgebung.h"

#include "core/Berichtsdatei.h"
#include "platform/Betrag.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "exchange/Datenabgleich.h"
#include "exchange/Datenabgleichsdatei.h"
#include "exchange/O_Datenabgleich.h"
#include "exchange/Zeilenstrom.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "support/Sonderdateien.h"

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

namespace {

class DatenabgleichTest : public Austauschumgebung
{
protected:
    void SetUp() override
    {
        Austauschumgebung::SetUp();
        ASSERT_TRUE(b.oeffnen(vereinB));
        // Club B keeps Jürgen Weiß with a fee claim of its own (remark
        // empty where club A's is Null) and its open amount in step, Änne Müller (written in other
        // letter case, member number empty rather than Null) with the
        // result 95.3 already stored; Karl Schmidt is not there.
        bWeiss = bMitglied(QStringLiteral("Weiß"), QStringLiteral("Jürgen"), QStringLiteral("7"));
        bMueller = bMitglied(QStringLiteral("MÜLLER"), QStringLiteral("änne"), QString());
        sql(b, QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, 0, 'B', '', ?)"),
            {QDate(2024, 2, 1), QVariant::fromValue(Betrag::ausCent(4000)), bWeiss});
        sql(b, QStringLiteral("update Mitglieder set Beitrag_offen = ? where ID = ?"),
            {QVariant::fromValue(Betrag::ausCent(4000)), bWeiss});
        sql(b, QStringLiteral("insert into Ergebnisse (Disziplin, Ergebnis, Datum, Art, Kennung) values (0, ?, ?, 'Training', ?)"),
            {95.3f, QDate(2024, 5, 10), bMueller});
    }
    void TearDown() override
    {
        b.schliessen();
        datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
        Austauschumgebung::TearDown();
    }

    int bMitglied(const QString& n, const QString& v, const QString& nr)
    {
        sql(b, QStringLiteral("insert into Mitglieder (Nachname, Vorname, Mitgliedsnr) values (?, ?, ?)"), {n, v, nr});
        return b.wert(QStringLiteral("select max(ID) from Mitglieder")).toInt();
    }

    // Runs the window's export on the club at `pfad`, answering Yes.
    void exportieren(const QString& pfad)
    {
        datenbankpfad = pfad;
        O_Datenabgleich fenster;
        ASSERT_TRUE(fenster.geladen());
        dialoge.antworten.push_back(Antwort::Ja);
        fenster.exportKlick();
        datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
    }
    // Runs the window's import into the club at `pfad`; the log's lines.
    QStringList importieren(const QString& pfad, std::initializer_list<int> ohne = {})
    {
        datenbankpfad = pfad;
        O_Datenabgleich fenster;
        EXPECT_TRUE(fenster.geladen());
        for (const int k : ohne)
            fenster.kon[std::size_t(k)]->setChecked(false);
        QFile::remove(datenordner + QStringLiteral("O_Datenabgleich.txt"));
        fenster.importKlick();
        datenbankpfad = datenordner + QStringLiteral("zeb7.mdb");
        return dateizeilen(datenordner + QStringLiteral("O_Datenabgleich.txt"));
    }
    QStringList kopf()
    {
        Berichtsdatei k(QStringLiteral("kopf"));
        listenkopfschreiben(k);
        return Textdatei::zeilenteilen(Textdatei::kodieren(k.inhalt()));
    }
    QStringList protokoll(const QStringList& zeilen) { return kopf() + zeilen; }
    // The warning that ends an import which left the member lines `benannte` out.
    static QString auslassungswarnung(const QStringList& benannte)
    {
        return "Die Daten wurden importiert, die folgender Mitglieder aber nicht: Ihr Name passt auf ein Mitglied oder "
               "mehrere Mitglieder der Datenbank, ihre Kennung aber auf keines davon. Von ihnen wurde nichts gebucht.\r\n\r\n"
               + benannte.join("\r\n")
               + "\r\n\r\nWelche Änderungen am Datenbestand vorgenommen wurden, wird Ihnen nach betätigen des "
                 "[OK]-Schalters angezeigt.";
    }
    QString abgleichsdatei() const { return stick() + QStringLiteral("O_Datenabgleich_ZEB7.ZEB"); }
    void dateisetzen(const QStringList& zeilen)
    {
        ASSERT_TRUE(Textdatei::schreiben(abgleichsdatei(), zeilen));
    }
    // The same with the headers of the sections not given put in their
    // places, so a file made by hand shows only what it is about.
    void abschnittesetzen(const QStringList& zeilen)
    {
        QStringList ganz;
        std::size_t naechster = 0;
        const auto bis = [&](std::size_t ende) {
            for (; naechster < ende; ++naechster)
                ganz << QStringLiteral("LISTE=") + Datenabgleichsdatei::abschnitte[naechster];
        };
        for (const QString& zeile : zeilen) {
            const auto* gefunden = std::find_if(Datenabgleichsdatei::abschnitte.begin(),
                                                Datenabgleichsdatei::abschnitte.end(),
                                                [&](const QString& name) { return zeile == "LISTE=" + name; });
            if (gefunden != Datenabgleichsdatei::abschnitte.end()) {
                bis(std::size_t(gefunden - Datenabgleichsdatei::abschnitte.begin()));
                ++naechster;
            }
            ganz << zeile;
        }
        bis(Datenabgleichsdatei::abschnitte.size());
        dateisetzen(ganz);
    }

    Datenbank b;
    int bWeiss = 0, bMueller = 0;
};

TEST_F(DatenabgleichTest, ExportSchreibtJedeTabelleInIhrerFormUndOhneZeilenbruch)
{
    vereinAfuellen();
    exportieren(datenbankpfad);
    const QString w = QString::number(weiss), m = QString::number(mueller), s = QString::number(schmidt);
    EXPECT_EQ(dateizeilen(abgleichsdatei()),
              (QStringList{
                  "LISTE=limitgl",
                  "Weiß\tJürgen\t7\t" + w,
                  "Müller\tÄnne\t\t" + m,
                  "Schmidt\tKarl\t12\t" + s,
                  "LISTE=liehr",
                  "01.01.2020\tGoldene Nadel\tVerein\t" + w,
                  "LISTE=lilauf",
                  "01.01.2019\t\tKassierer\t" + w,
                  "LISTE=liwaffe",
                  "W1\tLuftgewehr\t4,5mm\t01.03.2018\t\tHändler`s\tWBK 1\t\t" + w,
                  "LISTE=litrai",
                  "0\t95,3\t\t10.05.2024\tTraining\t1.50\tJ\t" + m + "\tSchuss  A",
                  "5\t380\t12,5\t11.05.2024\tKreis\t0.00\t\t" + m + "\t",
                  "LISTE=lileist",
                  "01.06.2023\tDSB\tLG\t40\tHerren\t380\tGold\t" + w,
                  "LISTE=limann",
                  "2023\t2024\t1\t0\tKreis\t2\t" + w,
                  "LISTE=lifin",
                  "01.02.2024\t25.00\t0.00\tB\t\t" + w,
                  "03.02.2024\t0.00\t10.00\tB\tZahlung d`Anna\t" + w,
                  "05.02.2024\t2.50\t0.00\tS\tArbeit dienst\t" + w,
                  "06.02.2024\t7.25\t0.00\tK\tKosten\t" + w,
              }));
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die Daten wurden erfolgreich exportiert!"));
}

TEST_F(DatenabgleichTest, LeereDatenbankGibtAchtKopfzeilen_NeinSchreibtNichts)
{
    dateisetzen({QStringLiteral("alt")});
    O_Datenabgleich fenster;
    dialoge.antworten.push_back(Antwort::Nein);
    fenster.exportKlick();
    EXPECT_EQ(dateizeilen(abgleichsdatei()), QStringList{"alt"});
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("Stick (") + stick() + QStringLiteral(") ein.")));
    dialoge.antworten.push_back(Antwort::Ja);
    fenster.exportKlick();
    EXPECT_EQ(dateizeilen(abgleichsdatei()), (QStringList{"LISTE=limitgl", "LISTE=liehr", "LISTE=lilauf", "LISTE=liwaffe",
                                                          "LISTE=litrai", "LISTE=lileist", "LISTE=limann", "LISTE=lifin"}));
}

TEST_F(DatenabgleichTest, FehlgeschlagenerExportLaesstDieAlteDateiGanz)
{
    dateisetzen({QStringLiteral("LISTE=limitgl"), QStringLiteral("alt")});
    // The disk refuses to keep the new file.
    const QString neu = Dateiersetzung::zwischenname(abgleichsdatei());
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, neu, ENOSPC);
    O_Datenabgleich fenster;
    dialoge.antworten.push_back(Antwort::Ja);
    fenster.exportKlick();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, neu, 0);
    EXPECT_EQ(dateizeilen(abgleichsdatei()), (QStringList{"LISTE=limitgl", "alt"}));
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(
        QStringLiteral("Beim Kopieren ist ein Fehler aufgetreten oder die Diskette ist voll.")));
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(abgleichsdatei()));
    EXPECT_EQ(QDir(stick()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Export from A, import into B, import again, export from B and import
// into A: each record arrives once, open amounts follow, nothing doubles.
TEST_F(DatenabgleichTest, HinUndHerFuegtJedenSatzEinmalHinzu)
{
    vereinAfuellen();
    exportieren(datenbankpfad);
    const QStringList erstes = importieren(vereinB);
    EXPECT_EQ(erstes, protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:",
                                 "",
                                 "Änderungen von Weiß Jürgen",
                                 "Finanzbuchungen dazugebucht = 3",
                                 "Ehrungen dazugebucht = 1",
                                 "Laufbahnen dazugebucht = 1",
                                 "Waffen/Sportgeräte dazugebucht = 1",
                                 "Leistungsnadeln dazugebucht = 1",
                                 "Mannschaften dazugebucht = 1",
                                 "",
                                 "Änderungen von MÜLLER änne",
                                 "Trainings-/Wettkampfergebnisse dazugebucht = 1",
                                 "",
                                 "",
                                 "Die Daten der folgenden Mitglieder konnten nicht abgeglichen werden,",
                                 "weil die Mitglieder in der Datenbank nicht existieren.",
                                 "Schmidt Karl 12",
                                 ""}));
    const QString w = QString::number(bWeiss), m = QString::number(bMueller);
    EXPECT_EQ(zeilen(b, "select Datum, Zugang, Abgang, ART, Bemerkung, Kennung from Finanzen order by Datum"),
              (QStringList{"01.02.2024\t40\t0\tB\t\t" + w, "03.02.2024\t0\t10\tB\tZahlung d'Anna\t" + w,
                           "05.02.2024\t2,5\t0\tS\tArbeit dienst\t" + w, "06.02.2024\t7,25\t0\tK\tKosten\t" + w}));
    EXPECT_EQ(zeilen(b, "select Beitrag_offen, Stunden_offen, Kosten_offen from Mitglieder where ID = " + w),
              QStringList{"30\t2,5\t7,25"});
    EXPECT_EQ(zeilen(b, "select Disziplin, Ergebnis, Ausschuss, Datum, Art, Standgebühr, Bezahlt, Kennung, "
                        "Auswertemaschine from Ergebnisse order by Datum"),
              (QStringList{"0\t95,3\t\t10.05.2024\tTraining\t\t\t" + m + "\t",
                           "5\t380\t12,5\t11.05.2024\tKreis\t0\t\t" + m + "\t"}));
    EXPECT_EQ(zeilen(b, "select Datum, Datum_bis, Laufbahn from Laufbahnen"), QStringList{"01.01.2019\t\tKassierer"});
    EXPECT_EQ(zeilen(b, "select Waffennr, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, Bemerkung from Waffen"),
              QStringList{"W1\t01.03.2018\t\tHändler's\t"});
    offenStimmtMitJournal(b);
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, QStringLiteral("O_Datenabgleich.txt"));

    const QStringList stand = zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Ergebnisse")
                              + zeilen(b, "select * from Mitglieder");
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen", "", "Änderungen von MÜLLER änne", "", "",
                                               "Die Daten der folgenden Mitglieder konnten nicht abgeglichen werden,",
                                               "weil die Mitglieder in der Datenbank nicht existieren.",
                                               "Schmidt Karl 12", ""}));
    EXPECT_EQ(zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Ergebnisse") + zeilen(b, "select * from Mitglieder"),
              stand);

    // Back: B's file brings A nothing new, Null remark and 95,3 included.
    exportieren(vereinB);
    const QStringList vorher = zeilen(db, "select * from Finanzen") + zeilen(db, "select * from Ergebnisse")
                               + zeilen(db, "select * from Mitglieder");
    EXPECT_EQ(importieren(datenordner + QStringLiteral("zeb7.mdb")),
              protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                         "Änderungen von Weiß Jürgen", "", "Änderungen von Müller Änne", ""}));
    EXPECT_EQ(zeilen(db, "select * from Finanzen") + zeilen(db, "select * from Ergebnisse")
                  + zeilen(db, "select * from Mitglieder"),
              vorher);
    offenStimmtMitJournal(db);
}

TEST_F(DatenabgleichTest, NichtAngekreuzteArtenBleibenAussen)
{
    vereinAfuellen();
    exportieren(datenbankpfad);
    importieren(vereinB, {0, 1, 2, 3, 5, 6});
    EXPECT_EQ(b.wert("select count(*) from Finanzen").toInt(), 1);
    EXPECT_EQ(b.wert("select count(*) from Ehrungen").toInt(), 0);
    EXPECT_EQ(b.wert("select count(*) from Ergebnisse").toInt(), 2);
}

// A file made by hand: a stray apostrophe, texts of other letter case,
// lines whose date or number cannot be read, a second member line for the
// same member, detail lines of no member, a member reference that is no
// number and one that is a number only when read as one ("011").
TEST_F(DatenabgleichTest, HandgemachteDateiBindetWerteUndUebergehtUnlesbareZeilen)
{
    abschnittesetzen({"vorher", "LISTE=limitgl", "Weiß\tJürgen\t7\t11", "weiss\tJürgen\t7\t12", "WEIß\tJÜRGEN\t7\t11",
                 "Müller\tÄnne\t\tM1", "LISTE=lixyz", "Weiß\tJürgen\t7\t11", "LISTE=liehr",
                 "01.01.2020\tO'Neill-Preis\tVerein\t11", "31.02.2020\tKaputt\tVerein\t11",
                 "01.01.2021\tNiemand\tVerein\t99", "01.01.2022\tText-ID\tVerein\tM1",
                 "01.01.2023\tNullpreis\tVerein\t011", "LISTE=limann",
                 "2023\t2024\tx\t0\tKreis\t2\t11", "2023\t2024\t1\t0\tKreis\t99999\t11", "2023\t2024\t1\t0\tkreis\t2\t11",
                 "LISTE=lifin", "01.03.2024\t12,50\t0\tB\t\t11", "01.03.2024\t99\t0\tB\t\t11",
                 "02.03.2024\t5\t0\tS\tx'y\t11"});
    sql(b, "update Mitglieder set Stunden_offen = Null where ID = ?", {bWeiss});
    const QStringList log = importieren(vereinB);
    EXPECT_EQ(log, protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:",
                              "",
                              "Änderungen von Weiß Jürgen",
                              "Finanzbuchungen dazugebucht = 2",
                              "Ehrungen dazugebucht = 1",
                              "Mannschaften dazugebucht = 1",
                              "",
                              "Änderungen von Weiß Jürgen",
                              "",
                              "Änderungen von MÜLLER änne",
                              "Ehrungen dazugebucht = 1",
                              "",
                              "",
                              "Die Daten der folgenden Mitglieder konnten nicht abgeglichen werden,",
                              "weil die Mitglieder in der Datenbank nicht existieren.",
                              "weiss Jürgen 7",
                              "",
                              "Zeilen mit unlesbarem Datum oder unlesbarer Zahl übergangen = 3"}));
    EXPECT_EQ(zeilen(b, "select Ehrung from Ehrungen order by Datum"), (QStringList{"O'Neill-Preis", "Text-ID"}));
    EXPECT_EQ(zeilen(b, "select Bemerkung, Zugang from Finanzen where Datum = #3/1/2024#"), QStringList{"\t12,5"});
    EXPECT_EQ(zeilen(b, "select Beitrag_offen, Stunden_offen from Mitglieder where ID = " + QString::number(bWeiss)),
              QStringList{"52,5\t5"});
    offenStimmtMitJournal(b);
}

// A club exports its file and reads it back: every member is found by the
// line written for it, though the 8-bit file spells "Żółw Łukasz" as
// "Zólw Lukasz", "张伟" as "??" and "O'Brien" as "O`Brien"; nothing is
// added twice and every name stays as stored. Once a second member reads
// like one of them after that spelling ("Zólw Lukasz" stored as such), a
// line from elsewhere whose ID names neither is named and books nothing;
// a true stranger is reported.
TEST_F(DatenabgleichTest, JedesMitgliedWirdAnDerZeileSeinerDateiformGefunden)
{
    const QList<QStringList> namen{{"Żółw", "Łukasz", "1"}, {"张", "伟", "2"}, {"O'Brien", "Seán", "3"},
                                   {"Ἀλέξανδρος", "Νίκος", "4"}};
    QList<int> ids;
    for (const QStringList& n : namen) {
        ids << bMitglied(n[0], n[1], n[2]);
        sql(b, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (#1/1/2020#, ?, 'Verein', ?)",
            {n[0] + QStringLiteral("-Pokal"), ids.last()});
    }
    exportieren(vereinB);
    const QStringList vorher = zeilen(b, "select * from Mitglieder order by ID") + zeilen(b, "select * from Ehrungen order by ID");
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen", "", "Änderungen von MÜLLER änne", "",
                                               "Änderungen von Żółw Łukasz", "", "Änderungen von 张 伟", "",
                                               "Änderungen von O'Brien Seán", "", "Änderungen von Ἀλέξανδρος Νίκος", ""}));
    EXPECT_EQ(zeilen(b, "select * from Mitglieder order by ID") + zeilen(b, "select * from Ehrungen order by ID"), vorher);

    // A line from elsewhere: "O`Brien" is O'Brien, "Zólw Lukasz" fits the
    // member stored with those very letters as well as Żółw Łukasz, "Lüdtke"
    // nobody.
    bMitglied("Zólw", "Lukasz", "1");
    abschnittesetzen({"LISTE=limitgl", "O`Brien\tSeán\t3\t21", "Zólw\tLukasz\t1\t22", "Lüdtke\tO`Neil\t9\t23",
                      "LISTE=liehr", "01.01.2021\tO`Brien-Medaille\tVerein\t21", "01.01.2021\tZólw-Medaille\tVerein\t22"});
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von O'Brien Seán", "Ehrungen dazugebucht = 1", "", "",
                                               "Die Daten der folgenden Mitglieder konnten nicht abgeglichen werden,",
                                               "weil die Mitglieder in der Datenbank nicht existieren.",
                                               "Lüdtke O'Neil 9", "", "",
                                               "Die Daten der folgenden Mitglieder wurden nicht abgeglichen, weil ihr Name auf",
                                               "ein Mitglied oder mehrere Mitglieder der Datenbank passt,",
                                               "ihre Kennung aber auf keines davon.",
                                               "Zólw Lukasz 1: mehrere Mitglieder passen (Żółw Łukasz 1, Zólw Lukasz 1)", ""}));
    EXPECT_EQ(zeilen(b, "select Ehrung, Kennung from Ehrungen where Datum = #1/1/2021# order by Ehrung"),
              (QStringList{"O'Brien-Medaille\t" + QString::number(ids[2])}));
}

// "Żółw Łukasz" and "Żółw Lukasz", without member numbers, both travel as
// "Zólw Lukasz": the ID each line carries tells them apart in the club that
// wrote the file and in a copy of it, so each keeps its own bookings and
// honours. Where the IDs name neither (the two entered anew), both lines
// are named, nothing of them is booked, and the import does not end as a
// plain success.
TEST_F(DatenabgleichTest, DoppelgaengerWerdenNurAnIhrerKennungErkannt)
{
    const QStringList teile{"eins", "zwei"};
    const auto anlegen = [&] {
        QList<int> ids{bMitglied("Żółw", "Łukasz", QString()), bMitglied("Żółw", "Lukasz", QString())};
        for (int i = 0; i < 2; ++i) {
            sql(b, "insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (#3/1/2024#, ?, 0, 'B', ?, ?)",
                {QVariant::fromValue(Betrag::ausCent(1000 * (i + 1))), "Beitrag " + teile[i], ids[i]});
            sql(b, "update Mitglieder set Beitrag_offen = ? where ID = ?", {QVariant::fromValue(Betrag::ausCent(1000 * (i + 1))), ids[i]});
            sql(b, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (#1/1/2020#, ?, 'Verein', ?)",
                {"Nadel " + teile[i], ids[i]});
        }
        return ids;
    };
    const auto eigene = [&](Datenbank& verein, const QList<int>& ids) {
        QStringList z;
        for (int i = 0; i < 2; ++i)
            z << zeilen(verein, "select Bemerkung, Zugang from Finanzen where Kennung = " + QString::number(ids[i]))
                     + zeilen(verein, "select Ehrung from Ehrungen where Kennung = " + QString::number(ids[i]));
        return z;
    };
    const QStringList erwartet{"Beitrag eins\t10", "Nadel eins", "Beitrag zwei\t20", "Nadel zwei"};
    const auto details = [&](Datenbank& verein) {
        return zeilen(verein, "select * from Finanzen order by ID") + zeilen(verein, "select * from Ehrungen order by ID")
               + zeilen(verein, "select * from Mitglieder order by ID");
    };
    const QList<int> ids = anlegen();
    const QString kopie = heimordner() + QStringLiteral("/kopie.mdb");
    ASSERT_TRUE(b.komprimierenNach(kopie));
    exportieren(vereinB);

    const QStringList vorher = details(b);
    dialoge.protokoll.clear();
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen", "", "Änderungen von MÜLLER änne", "",
                                               "Änderungen von Żółw Łukasz", "", "Änderungen von Żółw Lukasz", ""}));
    EXPECT_EQ(details(b), vorher);
    EXPECT_TRUE(dialoge.meldungstexte().value(0).startsWith("Die Daten wurden erfolgreich importiert!"));

    // The copy without their rows gets each one's own back.
    Datenbank c;
    ASSERT_TRUE(c.oeffnen(kopie));
    for (const char* tabelle : {"Finanzen", "Ehrungen"})
        sql(c, QStringLiteral("delete from %1 where Kennung in (%2, %3)").arg(tabelle).arg(ids[0]).arg(ids[1]));
    sql(c, QStringLiteral("update Mitglieder set Beitrag_offen = 0 where ID in (%1, %2)").arg(ids[0]).arg(ids[1]));
    const QStringList gefunden = importieren(kopie);
    EXPECT_EQ(gefunden.mid(gefunden.indexOf("Änderungen von Żółw Łukasz")),
              (QStringList{"Änderungen von Żółw Łukasz", "Finanzbuchungen dazugebucht = 1", "Ehrungen dazugebucht = 1", "",
                           "Änderungen von Żółw Lukasz", "Finanzbuchungen dazugebucht = 1", "Ehrungen dazugebucht = 1", ""}));
    EXPECT_EQ(eigene(c, ids), erwartet);
    offenStimmtMitJournal(c);
    c.schliessen();

    // Entered anew, they have IDs the file does not know.
    dialoge.protokoll.clear();
    sql(b, QStringLiteral("delete from Mitglieder where ID in (%1, %2)").arg(ids[0]).arg(ids[1]));
    for (const char* tabelle : {"Finanzen", "Ehrungen"})
        sql(b, QStringLiteral("delete from %1 where Kennung in (%2, %3)").arg(tabelle).arg(ids[0]).arg(ids[1]));
    bMitglied("Żółw", "Łukasz", QString());
    bMitglied("Żółw", "Lukasz", QString());
    const QStringList ohne = details(b);
    const QString benannt = "Zólw Lukasz: mehrere Mitglieder passen (Żółw Łukasz, Żółw Lukasz)";
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen", "", "Änderungen von MÜLLER änne", "", "",
                                               "Die Daten der folgenden Mitglieder wurden nicht abgeglichen, weil ihr Name auf",
                                               "ein Mitglied oder mehrere Mitglieder der Datenbank passt,",
                                               "ihre Kennung aber auf keines davon.",
                                               benannt, benannt, ""}));
    EXPECT_EQ(details(b), ohne);
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{auslassungswarnung({benannt, benannt})});
}

// Only the sending club has the look-alike: Żółw Lukasz, entered after
// Żółw Łukasz, travels as the same "Zólw Lukasz". A copy that holds only
// Żółw Łukasz takes from the two lines only the one that carries his ID,
// with its rows of all seven kinds; the other line is named as having no
// member here, nothing of it lands on him, and the import ends with the
// warning. A file with one line of that key still finds him by name and
// number, whatever ID it carries; two lines of a key this club lacks are
// both plainly missing.
TEST_F(DatenabgleichTest, DoppelgaengerNurImSendendenVereinLandetNichtBeimVorhandenen)
{
    const int lukasz = bMitglied("Żółw", "Łukasz", QString());
    const QString kopie = heimordner() + QStringLiteral("/kopie.mdb");
    ASSERT_TRUE(b.komprimierenNach(kopie));
    const int lukasz2 = bMitglied("Żółw", "Lukasz", QString());
    // One row of each kind, told apart by a text of its own.
    const QList<std::pair<QString, QString>> spalten{{"Finanzen", "Bemerkung"}, {"Ehrungen", "Ehrung"},
                                                      {"Laufbahnen", "Laufbahn"}, {"Waffen", "Waffennr"},
                                                      {"Ergebnisse", "Art"},      {"Leistungsnadeln", "Disziplin"},
                                                      {"Mannschaften", "Bereich"}};
    const auto alleArten = [&](int id, const QString& teil) {
        const int betrag = teil == "eins" ? 1000 : 2000;
        sql(b, "insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (#3/1/2024#, ?, 0, 'B', ?, ?)",
            {QVariant::fromValue(Betrag::ausCent(betrag)), "Beitrag " + teil, id});
        sql(b, "update Mitglieder set Beitrag_offen = ? where ID = ?", {QVariant::fromValue(Betrag::ausCent(betrag)), id});
        sql(b, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (#1/1/2020#, ?, 'Verein', ?)", {"Nadel " + teil, id});
        sql(b, "insert into Laufbahnen (Datum, Laufbahn, Kennung) values (#1/1/2019#, ?, ?)", {"Kassierer " + teil, id});
        sql(b, "insert into Waffen (Waffennr, Waffenart, Kaliber, Kennung) values (?, 'LG', '4,5mm', ?)", {"W " + teil, id});
        sql(b, "insert into Ergebnisse (Disziplin, Ergebnis, Datum, Art, Kennung) values (0, ?, #5/10/2024#, ?, ?)",
            {95.0f, "Training " + teil, id});
        sql(b, "insert into Leistungsnadeln (Datum, Schuetzenverband, Disziplin, Kennung) values (#6/1/2023#, 'DSB', ?, ?)",
            {"LG " + teil, id});
        sql(b, "insert into Mannschaften (Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr, Kennung) "
               "values ('2023', '2024', 1, 0, ?, 2, ?)",
            {"Kreis " + teil, id});
    };
    alleArten(lukasz, "eins");
    alleArten(lukasz2, "zwei");
    const auto eigene = [&](Datenbank& verein, int id) {
        QStringList z;
        for (const auto& [tabelle, spalte] : spalten)
            z << zeilen(verein, QStringLiteral("select %1 from %2 where Kennung = %3").arg(spalte, tabelle).arg(id));
        return z;
    };
    const QStringList seine = eigene(b, lukasz);
    ASSERT_EQ(seine.size(), 7);
    exportieren(vereinB);

    Datenbank c;
    ASSERT_TRUE(c.oeffnen(kopie));
    const QString andereMitglieder = "select * from Mitglieder where ID <> " + QString::number(lukasz) + " order by ID";
    const QStringList andere = zeilen(c, andereMitglieder);
    dialoge.protokoll.clear();
    const QString benannt = "Zólw Lukasz: kein Mitglied dieses Namens mit der Kennung " + QString::number(lukasz2)
                            + " in der Datenbank, nur dem Namen nach passt (Żółw Łukasz)";
    QStringList erwartet{"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                         "Änderungen von Weiß Jürgen", "", "Änderungen von MÜLLER änne", "", "Änderungen von Żółw Łukasz"};
    for (const QString& text : Datenabgleich::protokolltexte)
        erwartet << text + " 1";
    erwartet << "" << "" << "Die Daten der folgenden Mitglieder wurden nicht abgeglichen, weil ihr Name auf"
             << "ein Mitglied oder mehrere Mitglieder der Datenbank passt," << "ihre Kennung aber auf keines davon." << benannt << "";
    EXPECT_EQ(importieren(kopie), protokoll(erwartet));
    EXPECT_EQ(eigene(c, lukasz), seine);
    for (const auto& [tabelle, spalte] : spalten)
        EXPECT_EQ(zeilen(c, QStringLiteral("select %1 from %2 where %1 like '%zwei'").arg(spalte, tabelle)), QStringList())
            << tabelle.toStdString();
    EXPECT_EQ(zeilen(c, andereMitglieder), andere);
    offenStimmtMitJournal(c);
    ASSERT_FALSE(dialoge.protokoll.empty());
    const auto& schluss = dialoge.protokoll.front();
    EXPECT_EQ(schluss.symbol, Symbol::Warnung);
    EXPECT_FALSE(schluss.text.contains("erfolgreich")) << schluss.text.toStdString();
    EXPECT_TRUE(schluss.text.contains(benannt)) << schluss.text.toStdString();
    EXPECT_EQ(dialoge.meldungstexte().size(), 1) << dialoge.meldungstexte().join('\n').toStdString();

    // One line of the key: found by name, whatever its ID; two lines of a
    // key not here: both missing.
    dialoge.protokoll.clear();
    abschnittesetzen({"LISTE=limitgl", "Zólw\tLukasz\t\t999", "Zólw\tLukasz\t\t998", "Nowak\tJan\t\t997",
                      "Nowak\tJan\t\t996", "LISTE=liehr", "01.01.2021\tNadel drei\tVerein\t999"});
    EXPECT_EQ(importieren(kopie), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "", "",
                                             "Die Daten der folgenden Mitglieder konnten nicht abgeglichen werden,",
                                             "weil die Mitglieder in der Datenbank nicht existieren.",
                                             "Nowak Jan ", "Nowak Jan ", "", "",
                                             "Die Daten der folgenden Mitglieder wurden nicht abgeglichen, weil ihr Name auf",
                                             "ein Mitglied oder mehrere Mitglieder der Datenbank passt,",
                                             "ihre Kennung aber auf keines davon.",
                                             "Zólw Lukasz: kein Mitglied dieses Namens mit der Kennung 999 in der Datenbank, nur dem Namen "
                                             "nach passt (Żółw Łukasz)",
                                             "Zólw Lukasz: kein Mitglied dieses Namens mit der Kennung 998 in der Datenbank, nur dem Namen "
                                             "nach passt (Żółw Łukasz)",
                                             ""}));
    abschnittesetzen({"LISTE=limitgl", "Zólw\tLukasz\t\t999", "LISTE=liehr", "01.01.2021\tNadel drei\tVerein\t999"});
    const QStringList einzeln = importieren(kopie);
    EXPECT_EQ(einzeln.mid(einzeln.indexOf("Durch den Datenabgleich wurden folgende Änderungen vorgenommen:")),
              (QStringList{"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                           "Änderungen von Żółw Łukasz", "Ehrungen dazugebucht = 1", ""}));
    EXPECT_EQ(zeilen(c, "select Ehrung from Ehrungen where Kennung = " + QString::number(lukasz) + " order by Ehrung"),
              (QStringList{"Nadel drei", "Nadel eins"}));
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith("Die Daten wurden erfolgreich importiert!"));
}

// IDs of two installations run side by side, so the ID of a sender's
// look-alike mostly names some member here of another name. The line is
// still left out, nothing of it lands on that member either, and the
// reason does not claim the database lacks a member of that ID.
TEST_F(DatenabgleichTest, KennungEinesAnderenMitgliedsNimmtDerZeileNichtDenGrund)
{
    const QString m = QString::number(bMueller);
    abschnittesetzen({"LISTE=limitgl", "Weiß\tJürgen\t7\t" + m, "Weiß\tJürgen\t7\t" + QString::number(bWeiss),
                      "LISTE=liehr", "01.01.2021\tNadel fremd\tVerein\t" + m});
    const QString benannt = "Weiß Jürgen 7: kein Mitglied dieses Namens mit der Kennung " + m
                            + " in der Datenbank, nur dem Namen nach passt (Weiß Jürgen 7)";
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen", "", "",
                                               "Die Daten der folgenden Mitglieder wurden nicht abgeglichen, weil ihr Name auf",
                                               "ein Mitglied oder mehrere Mitglieder der Datenbank passt,",
                                               "ihre Kennung aber auf keines davon.",
                                               benannt, ""}));
    EXPECT_EQ(zeilen(b, "select Ehrung from Ehrungen"), QStringList());
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{auslassungswarnung({benannt})}) << "one member of the name here";
}

// What counts as "already there": texts case-blind, an apostrophe as the
// file's grave accent, Null as the empty text, a result's value at single
// precision, and a result without a discipline whatever discipline is
// stored; anything else is a row of its own.
TEST_F(DatenabgleichTest, VorhandeneZeilenWerdenWieInDerDatenbankVerglichen)
{
    sql(b, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (#1/1/2020#, 'O''Neill-Preis', 'verein', ?)", {bWeiss});
    sql(b, "insert into Waffen (Waffennr, Waffenart, Kaliber, Kennung) values ('Ä-1', 'Pistole', Null, ?)", {bWeiss});
    sql(b, "insert into Ergebnisse (Disziplin, Ergebnis, Datum, Art, Kennung) values (5, ?, #5/10/2024#, 'Training', ?)",
        {95.3f, bWeiss});
    abschnittesetzen({"LISTE=limitgl", "Weiß\tJürgen\t7\t11",
                 "LISTE=liehr", "01.01.2020\tO`NEILL-PREIS\tVerein\t11",
                 "LISTE=liwaffe", "ä-1\tPISTOLE\t\t\t\t\t\t\t11",
                 "LISTE=litrai", "\t95,3\t\t10.05.2024\tTRAINING\t\t\t11\t", "5\t95.3\t\t10.05.2024\ttraining\t\t\t11\t",
                 "6\t95,3\t\t10.05.2024\tTraining\t\t\t11\t", "5\t95,4\t\t10.05.2024\tTraining\t\t\t11\t",
                 "\t95,4\t\t10.05.2024\tTraining\t\t\t11\t",
                 "LISTE=lifin", "01.02.2024\t40.00\t0\tb\t\t11"});
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen",
                                               "Trainings-/Wettkampfergebnisse dazugebucht = 2", ""}));
    EXPECT_EQ(zeilen(b, "select Disziplin, Ergebnis from Ergebnisse where Kennung = " + QString::number(bWeiss)
                            + " order by Disziplin, Ergebnis"),
              (QStringList{"5\t95,3", "5\t95,4", "6\t95,3"}));
    offenStimmtMitJournal(b);
}

// The file is 8-bit Windows text: its characters beyond Latin-1 (€, „ “)
// arrive as such, in a compared text and in one only written, and leave
// as such again.
TEST_F(DatenabgleichTest, ZeichenDerWindowsCodeseiteKommenUnverfaelschtAn)
{
    sql(b, "insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (#1/1/2020#, '100 € Preis', 'Verein', ?)", {bWeiss});
    abschnittesetzen({"LISTE=limitgl", "Weiß\tJürgen\t7\t11",
                 "LISTE=liehr", "01.01.2020\t100 € Preis\tVerein\t11",
                 "LISTE=liwaffe", "W-1\tPistole\t9 mm\t\t\t„Müller“\t\tfür 500 €\t11"});
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen", "Waffen/Sportgeräte dazugebucht = 1", ""}));
    EXPECT_EQ(zeilen(b, "select VorNachbesitzer, Bemerkung from Waffen where Kennung = " + QString::number(bWeiss)),
              QStringList{"„Müller“\tfür 500 €"});
    exportieren(vereinB);
    QFile datei(abgleichsdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_TRUE(datei.readAll().contains(QByteArray("\x84M\xfcller\x93\t\tf\xfcr 500 \x80\t")));
}

TEST_F(DatenabgleichTest, FehlendeFremdeOderUnlesbareDateiAendertNichts)
{
    struct Fall
    {
        QStringList inhalt; // empty: no file
        QString meldung;
    };
    const std::vector<Fall> faelle{
        {{}, "Im Laufwerk Stick (" + stick() + ") befindet sich keine Datenabgleichsdatei."},
        {{"Nachname;Vorname", "Weiß;Jürgen"}, "Die Datei " + abgleichsdatei() + " ist keine Datenabgleichsdatei."},
    };
    for (const Fall& fall : faelle) {
        QFile::remove(abgleichsdatei());
        if (!fall.inhalt.isEmpty())
            dateisetzen(fall.inhalt);
        EXPECT_TRUE(importieren(vereinB).isEmpty());
        EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(fall.meldung)) << dialoge.meldungstexte().last().toStdString();
        EXPECT_EQ(viewerGeoeffnet(), 0);
    }
    // A folder where the file should be cannot be read as one.
    QFile::remove(abgleichsdatei());
    ASSERT_TRUE(QDir().mkpath(abgleichsdatei()));
    EXPECT_TRUE(importieren(vereinB).isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("kann nicht gelesen werden")));
}

// A file cut or damaged on its way is refused whole with its reason: a
// cut last line would still read as a booking, its member reference
// shortened, and go to another member.
TEST_F(DatenabgleichTest, AbgeschnitteneOderBeschaedigteDateiWirdGanzAbgewiesen)
{
    vereinAfuellen();
    exportieren(datenbankpfad);
    QFile datei(abgleichsdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray ganz = datei.readAll();
    datei.close();
    ASSERT_TRUE(ganz.endsWith("\r\n"));
    const auto ohne = [&](const QByteArray& von, const QByteArray& bis) {
        const qsizetype a = ganz.indexOf(von), e = bis.isEmpty() ? ganz.size() : ganz.indexOf(bis);
        return ganz.left(a) + ganz.mid(e);
    };
    const qsizetype letzteFinanzzeile = ganz.lastIndexOf("\r\n", ganz.size() - 3) + 2;
    struct Fall
    {
        QByteArray inhalt;
        QString grund;
    };
    const std::vector<Fall> faelle{
        {ganz.chopped(3), "Ihre letzte Zeile endet nicht mit einem Zeilenende: die Datei wurde abgeschnitten."},
        {ganz.chopped(1), "Ihre letzte Zeile endet nicht mit einem Zeilenende: die Datei wurde abgeschnitten."},
        {ganz.left(ganz.indexOf("LISTE=limann")), "Der Abschnitt LISTE=limann fehlt."},
        {ohne("LISTE=lilauf", "LISTE=liwaffe"), "Der Abschnitt LISTE=lilauf fehlt."},
        {ganz + "LISTE=liehr\r\n", "Der Abschnitt LISTE=liehr steht doppelt oder nicht an seiner Stelle."},
        {ganz.left(letzteFinanzzeile) + "01.03.2024\t12.50\t0.00\tB\r\n",
         "Zeile " + QString::number(ganz.count('\n')) + " (Abschnitt LISTE=lifin) hat 4 statt 6 Felder."},
        {ganz + "\r\n", "Zeile " + QString::number(ganz.count('\n') + 1) + " (Abschnitt LISTE=lifin) hat 1 statt 6 Felder."},
    };
    const QStringList vorher = zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Mitglieder")
                               + zeilen(b, "select * from Ehrungen") + zeilen(b, "select * from Ergebnisse");
    for (const Fall& fall : faelle) {
        ASSERT_TRUE(Dateiersetzung::schreiben(abgleichsdatei(), fall.inhalt));
        EXPECT_TRUE(importieren(vereinB).isEmpty());
        EXPECT_EQ(dialoge.meldungstexte().last(),
                  "Die Datenabgleichsdatei " + abgleichsdatei()
                      + " ist unvollständig oder beschädigt und wird nicht eingelesen. Es wurde nichts verändert.\r\n\r\n"
                      + fall.grund);
        EXPECT_EQ(viewerGeoeffnet(), 0);
    }
    EXPECT_EQ(zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Mitglieder")
                  + zeilen(b, "select * from Ehrungen") + zeilen(b, "select * from Ergebnisse"),
              vorher);
}

// A file larger than the pieces it is read in, for Weiß (member 11 in the
// file): a shot record longer than a piece that crosses the first piece's
// end, then bookings with remarks of their own up to a line whose CR is
// the second piece's last byte and its LF the third piece's first, and
// more bookings behind it, which the merge reads back across its own
// window's ends.
struct GrosseDatei
{
    QByteArray bytes;
    QByteArray schussbild;  // the long shot record
    QStringList bemerkungen; // the bookings' remarks in file order
    qsizetype geteilteZeile = 0; // where the line ended across two pieces starts
};

GrosseDatei grosseDatei()
{
    GrosseDatei d;
    const qsizetype stueck = Zeilenstrom::stueck;
    for (qsizetype i = 0; i < stueck * 3 / 2; ++i)
        d.schussbild += char('0' + i % 10);
    d.bytes = "LISTE=limitgl\r\nWei\xdf\tJ\xfcrgen\t7\t11\r\nLISTE=liehr\r\nLISTE=lilauf\r\nLISTE=liwaffe\r\n"
              "LISTE=litrai\r\n5\t380\t0\t11.05.2024\tKreis\t0\tN\t11\t"
              + d.schussbild + "\r\nLISTE=lileist\r\nLISTE=limann\r\nLISTE=lifin\r\n";
    EXPECT_LT(d.bytes.indexOf(d.schussbild), stueck);
    // A booking line of `laenge` bytes, its line end included.
    const auto buchung = [&](qsizetype laenge) {
        const QByteArray vorn = "02.01.2024\t0\t0\tX\t", hinten = "\t11\r\n";
        QByteArray bemerkung = "Buchung " + QByteArray::number(d.bemerkungen.size()) + ':';
        bemerkung += QByteArray(std::max<qsizetype>(0, laenge - vorn.size() - hinten.size() - bemerkung.size()), 'b');
        d.bemerkungen << QString::fromLatin1(bemerkung);
        d.bytes += vorn + bemerkung + hinten;
    };
    const qsizetype cr = 2 * stueck - 1;
    while (cr - d.bytes.size() > 400)
        buchung(60 + d.bemerkungen.size() % 97);
    d.geteilteZeile = d.bytes.size();
    buchung(cr + 2 - d.bytes.size());
    EXPECT_EQ(d.bytes.indexOf("\r\n", d.geteilteZeile), cr);
    while (d.bytes.size() < 3 * stueck)
        buchung(60 + d.bemerkungen.size() % 89);
    return d;
}

TEST_F(DatenabgleichTest, ZeilenUeberDieGrenzenDerLesestueckeKommenGanzAn)
{
    const GrosseDatei datei = grosseDatei();
    ASSERT_TRUE(Dateiersetzung::schreiben(abgleichsdatei(), datei.bytes));
    EXPECT_EQ(importieren(vereinB), protokoll({"Durch den Datenabgleich wurden folgende Änderungen vorgenommen:", "",
                                               "Änderungen von Weiß Jürgen",
                                               "Finanzbuchungen dazugebucht = "
                                                   + QString::number(datei.bemerkungen.size()),
                                               "Trainings-/Wettkampfergebnisse dazugebucht = 1", ""}));
    EXPECT_EQ(b.wert("select Auswertemaschine from Ergebnisse where Kennung = ?", {bWeiss}).toString().toLatin1(),
              datei.schussbild);
    EXPECT_EQ(zeilen(b, "select Bemerkung from Finanzen where ART = 'X' order by ID"), datei.bemerkungen);
}

// A large file cut in the middle of a section is refused whole, in the
// middle of a line as at a line's end: nothing of the sections read
// before the cut arrives.
TEST_F(DatenabgleichTest, ImAbschnittAbgeschnitteneGrosseDateiAendertNichts)
{
    const GrosseDatei datei = grosseDatei();
    const QString abgewiesen = "Die Datenabgleichsdatei " + abgleichsdatei()
                               + " ist unvollständig oder beschädigt und wird nicht eingelesen. Es wurde nichts "
                                 "verändert.\r\n\r\n";
    const qsizetype schuss = datei.bytes.indexOf(datei.schussbild);
    const std::vector<std::pair<QByteArray, QString>> faelle{
        {datei.bytes.left(datei.geteilteZeile + 30), Textdatei::abgeschnittengrund()},
        {datei.bytes.left(schuss + Zeilenstrom::stueck), Textdatei::abgeschnittengrund()},
        {datei.bytes.left(schuss + datei.schussbild.size() + 2), "Der Abschnitt LISTE=lileist fehlt."},
        {datei.bytes.left(datei.geteilteZeile + 15) + "\r\n" + datei.bytes.mid(datei.geteilteZeile),
         "Zeile " + QString::number(datei.bytes.left(datei.geteilteZeile).count('\n') + 1)
             + " (Abschnitt LISTE=lifin) hat 4 statt 6 Felder."},
    };
    const QStringList vorher = zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Ergebnisse")
                               + zeilen(b, "select * from Mitglieder");
    for (const auto& [inhalt, grund] : faelle) {
        ASSERT_TRUE(Dateiersetzung::schreiben(abgleichsdatei(), inhalt));
        EXPECT_TRUE(importieren(vereinB).isEmpty());
        EXPECT_EQ(dialoge.meldungstexte().last(), abgewiesen + grund);
    }
    // A file cut while it is merged: the lines read back come short.
    ASSERT_TRUE(Dateiersetzung::schreiben(abgleichsdatei(), datei.bytes));
    Datenabgleichsdatei::Inhalt inhalt;
    ASSERT_EQ(Datenabgleichsdatei::lesen(abgleichsdatei(), inhalt), Datenabgleichsdatei::Lesefehler::keiner);
    ASSERT_TRUE(QFile::resize(abgleichsdatei(), datei.geteilteZeile + 30));
    std::array<bool, Datenabgleich::kategorienanzahl> alle{};
    alle.fill(true);
    QString fehler;
    EXPECT_FALSE(Datenabgleich::zusammenfuehren(b, inhalt, alle, {}, &fehler));
    EXPECT_EQ(fehler, "Die Datenabgleichsdatei " + abgleichsdatei()
                          + " kann nicht mehr gelesen werden: sie ist kürzer geworden.");
    EXPECT_EQ(zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Ergebnisse")
                  + zeilen(b, "select * from Mitglieder"),
              vorher);
    EXPECT_EQ(viewerGeoeffnet(), 0);
}

TEST_F(DatenabgleichTest, DatenbankfehlerNimmtAllesZurueckUndSchreibtKeinProtokoll)
{
    vereinAfuellen();
    exportieren(datenbankpfad);
    schreibsperre(b, QStringLiteral("Mannschaften"));
    const QStringList vorher = zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Mitglieder")
                               + zeilen(b, "select * from Ehrungen");
    EXPECT_TRUE(importieren(vereinB).isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(
        QStringLiteral("Der Datenabgleich konnte nicht ausgeführt werden; die Datenbank ist unverändert.")));
    EXPECT_EQ(zeilen(b, "select * from Finanzen") + zeilen(b, "select * from Mitglieder") + zeilen(b, "select * from Ehrungen"),
              vorher);
    EXPECT_EQ(viewerGeoeffnet(), 0);
}

TEST_F(DatenabgleichTest, FensterZeigtHinweisKategorienUndLaufwerke)
{
    O_Datenabgleich fenster;
    EXPECT_TRUE(fenster.t->toPlainText().startsWith(QStringLiteral("Hinweise zum Datenabgleich!\n\n")));
    EXPECT_EQ(fenster.t->toPlainText().split(QLatin1Char('\n')).size(), 26);
    for (QCheckBox* k : fenster.kon)
        EXPECT_TRUE(k->isChecked());
    EXPECT_EQ(fenster.Drive->count(), 1);
    EXPECT_EQ(fenster.kon[3]->text(), QStringLiteral("Waffen / Sportgeräte"));
}

} // namespace

// What stands under the exchange file's name yet cannot be read is told
// as unreadable with the reason, not as missing or foreign: a pipe is not
// opened (it would keep the import waiting for a writer), and a file
// larger than the bound is refused from its size before a byte of it is
// read, in the words every side file gets, without the memory growing by
// what it holds.
TEST_F(DatenabgleichTest, WasNichtGelesenWerdenKannWirdMitGrundAbgewiesen)
{
    const Wachhund wachhund(60);
    const QString sparsam = QStringLiteral("die Datei ist zu groß (mehr als 256 MB)");
    struct Fall
    {
        const char* name;
        qint64 groesse; // of a sparse file; 0 for a pipe
        QString grund;
    };
    for (const Fall& fall : {Fall{"Pipe", 0, QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe")},
                             Fall{"ein Byte zu groß", Textdatei::hoechstgroesse + 1, sparsam},
                             Fall{"ein Gigabyte", qint64(1) << 30, sparsam}}) {
        SCOPED_TRACE(fall.name);
        QFile::remove(abgleichsdatei());
        std::unique_ptr<Pipe> rohr;
        if (fall.groesse == 0) {
            rohr = std::make_unique<Pipe>(abgleichsdatei());
            ASSERT_TRUE(rohr->angelegt());
        } else {
            QFile datei(abgleichsdatei());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly) && datei.resize(fall.groesse));
        }
        const QString fehler = QStringLiteral("Lesen von \"%1\": %2").arg(abgleichsdatei(), fall.grund);
        const Speicherspitze speicher;
        Datenabgleichsdatei::Inhalt inhalt;
        EXPECT_EQ(Datenabgleichsdatei::lesen(abgleichsdatei(), inhalt), Datenabgleichsdatei::Lesefehler::unlesbar);
        EXPECT_EQ(inhalt.mangel, fehler);
        EXPECT_TRUE(importieren(vereinB).isEmpty());
        EXPECT_LT(speicher.zuwachs(), Textdatei::hoechstgroesse / 8);
        EXPECT_EQ(dialoge.meldungstexte().last(), "Die Datenabgleichsdatei " + abgleichsdatei()
                                                      + " kann nicht gelesen werden. Es wurde nichts verändert.\r\n\r\n"
                                                      + fehler);
        if (rohr) {
            EXPECT_FALSE(rohr->geoeffnet());
        }
    }
}

// A line far longer than the pieces the stream reads costs work in
// proportion to its length: each byte is searched for a line end once and
// the line is moved to the buffer's front once, not once per piece read
// behind it. The lines around it come out whole, CR LF split across two
// pieces included; a file that grows past the bound ends the stream.
TEST(Zeilenstrom, LangeZeileKostetArbeitNachIhrerLaenge)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("lang.ZEB"));
    const QByteArray lang(qsizetype(3) << 20, 'x');
    const QByteArray bytes = "kurz\r\n" + lang + "\r\nnach\rdem\nEnde";
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_EQ(datei.write(bytes), bytes.size());
    }
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    Zeilenstrom strom(datei, Textdatei::hoechstgroesse, 4096);
    QList<QByteArray> zeilen;
    QList<qint64> anfaenge;
    QByteArrayView zeile;
    qint64 anfang = 0;
    while (strom.naechste(zeile, anfang)) {
        zeilen << zeile.toByteArray();
        anfaenge << anfang;
    }
    EXPECT_TRUE(strom.ok());
    EXPECT_FALSE(strom.letzteZeileBeendet());
    EXPECT_EQ(zeilen, (QList<QByteArray>{"kurz", lang, "nach", "dem", "Ende"}));
    EXPECT_EQ(anfaenge, (QList<qint64>{0, 6, 6 + lang.size() + 2, 6 + lang.size() + 7, 6 + lang.size() + 11}));
    // Two kinds of line end, each looked for in every byte at most once.
    EXPECT_LE(strom.durchsucht(), 2 * bytes.size());
    EXPECT_LE(strom.verschoben(), bytes.size());

    ASSERT_TRUE(datei.seek(0));
    Zeilenstrom begrenzt(datei, bytes.size() - 1, 4096);
    while (begrenzt.naechste(zeile))
        ;
    EXPECT_FALSE(begrenzt.ok());
    EXPECT_TRUE(begrenzt.zugross());
}

// The progress goes up step by step to the number of member lines, also
// with kinds left out and members not found.
TEST_F(DatenabgleichTest, FortschrittSteigtBisZurZahlDerMitgliedszeilen)
{
    vereinAfuellen();
    exportieren(datenbankpfad);
    Datenabgleichsdatei::Inhalt inhalt;
    ASSERT_EQ(Datenabgleichsdatei::lesen(abgleichsdatei(), inhalt), Datenabgleichsdatei::Lesefehler::keiner);
    const qsizetype mitgliedszeilen = inhalt.abschnitt(QStringLiteral("limitgl")).size();
    ASSERT_EQ(mitgliedszeilen, 3);
    std::array<bool, Datenabgleich::kategorienanzahl> einige{};
    einige[0] = einige[4] = true;
    std::vector<int> gemeldet;
    QString fehler;
    const auto ergebnis =
        Datenabgleich::zusammenfuehren(b, inhalt, einige, [&](int n) { gemeldet.push_back(n); }, &fehler);
    ASSERT_TRUE(ergebnis) << fehler.toStdString();
    ASSERT_FALSE(gemeldet.empty());
    EXPECT_TRUE(std::is_sorted(gemeldet.begin(), gemeldet.end()));
    EXPECT_EQ(std::adjacent_find(gemeldet.begin(), gemeldet.end()), gemeldet.end()) << "each value once";
    EXPECT_EQ(gemeldet.back(), mitgliedszeilen);
    EXPECT_EQ(ergebnis->gefunden.size(), 2);
    EXPECT_EQ(ergebnis->fehlende.size(), 1);
}
