// The program start computes the due dates when the planner file exists and
// "Termine bei Programmstart berechnen" is ticked: before the start line of
// the usage log, with its question, and without storing anything of the
// planner.

#include "mainwindow/Testverein.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Laufzustand.h"
#include "core/Einstellwerte.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "office/termine/Terminliste.h"

#include <QFile>

namespace {

// The fixture puts one member with a coming birthday into the club database before the window
// starts. Each test then prepares the planner file and the settings, hooks into the windows with
// beobachten and only then calls fensterStarten, because the start reads the settings and shows
// its windows within that call.
class Terminstart : public Hauptfenstertest
{
protected:
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        // A global that outlives a test in the same process; without the reset, the checks for 0
        // below could see an earlier test's value.
        terminplanergeladen = 0;
        // The birthday falls three days from today and is the fortieth: run on 10.05.2025 this
        // gives 13.05.1985. The date moves with the clock, so the report's "Geburtstag (40)" holds
        // on whatever day the test runs.
        const QDate geburt = QDate::currentDate().addDays(3).addYears(-40);
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Vorname, Geburtsdatum, Aktiv) "
                                                 "values ('Muster', 'Anna', ?, 'A')"),
                                  {geburt}));
    }

    static QString planerdatei() { return datenordner + QStringLiteral("S_Terminplaner_ZEB7.ZEB"); }

    // The settings the start reads: the box and the planner's member boxes.
    static void einstellen(bool terminelistenAn)
    {
        einstellungsobjekt().terminelisten = terminelistenAn;
        // Only the first of four neighbouring slots is set; the first test checks that the start
        // leaves exactly this pattern, 1 0 0 0.
        einstellwerte[Einstellslot::terminplanerMitgliedsdaten] = 1;
        ASSERT_TRUE(einstellungenspeichern());
    }

    // Reads the log afresh at each call, so it can be asked in the middle of the start as well as
    // after it.
    static int startzeilen()
    {
        QStringList zeilen;
        Textdatei::lesen(benutzerprotokollpfad(), zeilen);
        return int(zeilen.filter(QStringLiteral("Sitzung gestartet")).size());
    }

    QStringList gezeigt;
    // -1 stays when no report was shown, which keeps that case apart from 0, a report shown before
    // the start line was written.
    int startzeilenBeimBericht = -1;

    void beobachten()
    {
        dialoge.fensterbehandlung = [this](QWidget& w) {
            gezeigt << w.objectName();
            if (w.objectName() == QLatin1String("A_Textausgabe")) {
                startzeilenBeimBericht = startzeilen();
                fenster->aktivieren(); // the viewer closing activates the main window again
            }
        };
    }
};

} // namespace

TEST_F(Terminstart, AsksBeforeTheUsageLogShowsTheReportAndStoresNothing)
{
    ASSERT_TRUE(Textdatei::schreiben(planerdatei(), {QString(), QStringLiteral("14")}));
    const QByteArray planer = Testumgebung::dateiinhalt(planerdatei());
    einstellen(true);
    beobachten();
    dialoge.antworten = {Antwort::Ja};
    fensterStarten();
    // Must stop the test here, as the next line takes the first message by index.
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Im ausgewählten Termin-Zeitraum")));
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("A_Textausgabe")});
    EXPECT_EQ(startzeilenBeimBericht, 0) << "the report comes before the start line";
    EXPECT_EQ(startzeilen(), 1) << "the start tasks ran once";
    EXPECT_EQ(startabgeschlossen, 1);
    // Compared byte for byte with the copy taken before the start, so storing the planner with any
    // other content would show.
    EXPECT_EQ(Testumgebung::dateiinhalt(planerdatei()), planer);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(einstellwerte[std::size_t(Einstellslot::terminplanerMitgliedsdaten + i)], i == 0 ? 1 : 0) << i;
        EXPECT_EQ(einstellwerte[std::size_t(Einstellslot::terminplanerJubilaeen + i)], 0) << i;
    }
    EXPECT_TRUE(Testumgebung::dateiinhalt(datenordner + QStringLiteral("TERMINE.TXT")).contains("Muster Anna Geburtstag (40)"));
}

TEST_F(Terminstart, WithoutTheFileNothingIsComputed)
{
    einstellen(true);
    beobachten();
    fensterStarten();
    // Filters for the planner's wording, so other messages of the start do not disturb the check.
    EXPECT_TRUE(dialoge.meldungstexte().filter(QStringLiteral("Termin")).isEmpty());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(terminplanergeladen, 0);
    EXPECT_FALSE(QFile::exists(planerdatei()));
}

TEST_F(Terminstart, WithoutTheBoxNothingIsComputed)
{
    // The counterpart of the test before: the file exists and only the box is off, so the box
    // alone must stop the computation.
    ASSERT_TRUE(Textdatei::schreiben(planerdatei(), {QString(), QStringLiteral("14")}));
    einstellen(false);
    beobachten();
    fensterStarten();
    EXPECT_TRUE(dialoge.meldungstexte().filter(QStringLiteral("Termin")).isEmpty());
    EXPECT_TRUE(gezeigt.isEmpty());
    EXPECT_EQ(terminplanergeladen, 0);
}

TEST_F(Terminstart, TheSpecialMenuOpensPlannerDiaryAndAnnualPlan)
{
    EXPECT_EQ(menuepunkteOeffnen({"Mtermin", "stagebuchprotokoll", "sjahresplanung"}),
              (QStringList{"S_Terminplaner", "S_Tagebuch", "S_Jahresplanung"}));
}
