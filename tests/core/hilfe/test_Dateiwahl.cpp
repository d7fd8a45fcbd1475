/*
 * Drives two file dialogs, one that picks an existing file and one that asks for a new name. A
 * handler set in dialoge receives each window and clicks in place of a user. The tests create
 * files in a data folder of their own, call dateiauswaehlen() or dateinamenabfragen() and compare
 * the returned path with the global dateipfad, which is kept, replaced or emptied depending on how
 * the call ends.
 */
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/S_Dateiauswahl.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <algorithm>

namespace {

class HilfeDateiwahl : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // The closing slash matters, because file names are appended to datenordner without a
        // separator.
        datenordner = heimordner() + QStringLiteral("/Daten/");
        QDir().mkpath(datenordner);
    }

    static void anlegen(const QString& name)
    {
        QFile datei(datenordner + name);
        // A failed ASSERT leaves only the function it stands in, so the calling test would still
        // go on without the file.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    }

    // Counts only the window entries of the log, so messages and questions do not disturb the
    // number.
    int gezeigteFenster() const
    {
        return int(std::count_if(dialoge.protokoll.begin(), dialoge.protokoll.end(), [](const auto& e) {
            return e.art == GeskripteteDialoge::Eintrag::Art::Fenster;
        }));
    }
};

TEST_F(HilfeDateiwahl, KeineDateiGibtStrichEineDateiDirektOhneFenster)
{
    anlegen(QStringLiteral("Liste.TXT"));
    // A folder with the right ending is no file and must not count as a match; together with
    // Liste.TXT this leaves no hit, which is reported as "-".
    QDir().mkpath(datenordner + QStringLiteral("Ordner.WE7"));
    EXPECT_EQ(dateiauswaehlen(QStringLiteral("*.WE7")), QStringLiteral("-"));

    anlegen(QStringLiteral("kreis.we7")); // case-blind as on Windows
    // With a single match the path is just returned. The marker text shows that dateipfad is not
    // touched on this way.
    dateipfad = QStringLiteral("unverändert");
    EXPECT_EQ(dateiauswaehlen(QStringLiteral("*.WE7")), datenordner + QStringLiteral("kreis.we7"));
    EXPECT_EQ(dateipfad, QStringLiteral("unverändert"));
    EXPECT_EQ(gezeigteFenster(), 0);
}

TEST_F(HilfeDateiwahl, MehrereDateienDieGewaehlteKommtZurueck)
{
    for (const char* name : {"Sommer.WE7", "herbst.WE7", "Anmerkung.TXT"})
        anlegen(QString::fromLatin1(name));
    QStringList angeboten;
    dialoge.fensterbehandlung = [&angeboten](QWidget& fenster) {
        // A cast to a reference throws std::bad_cast when another window arrives, so no null check
        // is needed.
        auto& auswahl = dynamic_cast<S_Dateiauswahl&>(fenster);
        EXPECT_EQ(auswahl.windowTitle(), QStringLiteral("Datei-Auswahl"));
        EXPECT_FALSE(auswahl.windowFlags() & Qt::WindowCloseButtonHint);
        for (int i = 0; i < auswahl.Datei1->count(); ++i)
            angeboten << auswahl.Datei1->item(i)->text();

        const QString vorher = dateipfad;
        auswahl.ok->click(); // nothing marked yet: the window stays
        EXPECT_EQ(auswahl.result(), 0);
        EXPECT_EQ(dateipfad, vorher);

        // Row 1 is Sommer.WE7, because the list is sorted without regard to case. By character
        // code the capital S would come before the small h, and row 1 would be herbst.WE7.
        auswahl.Datei1->setCurrentRow(1);
        auswahl.ok->click();
    };

    // Here the chosen path arrives twice, as the result and in dateipfad, unlike the case of a
    // single match.
    EXPECT_EQ(dateiauswaehlen(QStringLiteral("*.WE7")), datenordner + QStringLiteral("Sommer.WE7"));
    EXPECT_EQ(dateipfad, datenordner + QStringLiteral("Sommer.WE7"));
    EXPECT_EQ(angeboten, (QStringList{QStringLiteral("herbst.WE7"), QStringLiteral("Sommer.WE7")}));
    EXPECT_EQ(gezeigteFenster(), 1);
}

TEST_F(HilfeDateiwahl, SchliessenGibtLeerUndDerBisherigePfadBleibt)
{
    anlegen(QStringLiteral("a.MAI"));
    anlegen(QStringLiteral("b.MAI"));
    dateipfad = datenordner + QStringLiteral("offen.MAI");
    dialoge.fensterbehandlung = [](QWidget& fenster) {
        auto& auswahl = dynamic_cast<S_Dateiauswahl&>(fenster);
        // A row is marked on purpose: closing must give an empty result even when a choice was
        // already made.
        auswahl.Datei1->setCurrentRow(0);
        auswahl.beenden->click();
        // While the window is still being handled dateipfad is empty. The former path is back once
        // dateiauswaehlen() has returned.
        EXPECT_EQ(dateipfad, QString());
    };

    EXPECT_EQ(dateiauswaehlen(QStringLiteral("*.MAI")), QString());
    EXPECT_EQ(dateipfad, datenordner + QStringLiteral("offen.MAI"));
}

// S_Dateispeichern driven with a name: OK, then "&Schließen" when OK refused.
struct Namensfall
{
    const char* fall;
    QString name;
    QString fehler; // the start of the fault line the refusal must hold
};

void PrintTo(const Namensfall& fall, std::ostream* os)
{
    *os << fall.fall;
}

class HilfeDateiname : public HilfeDateiwahl, public ::testing::WithParamInterface<Namensfall>
{
};

TEST_P(HilfeDateiname, UnzulaessigerNameWirdBeiOkAbgelehnt)
{
    // GetParam() is a static function, so the lambda can use it without capturing the test.
    dialoge.fensterbehandlung = [](QWidget& fenster) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(fenster);
        speichern.t->eingabefeld()->setText(GetParam().name); // as if pasted
        speichern.ok->click();
        // A result of 0 means that OK did not accept the name; the window is then left through
        // beenden.
        EXPECT_EQ(speichern.result(), 0);
        speichern.beenden->click();
    };
    dateipfad = QStringLiteral("alt");

    EXPECT_EQ(dateinamenabfragen(), QString());
    // Unlike the picker, the name dialog does not bring the former path back: "alt" is gone after
    // closing.
    EXPECT_EQ(dateipfad, QString());
    // An ASSERT, because first() on an empty list is not allowed. One message also shows that
    // closing after the refusal does not complain again.
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    const QString text = dialoge.meldungstexte().first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Der Dateiname kann nicht übernommen werden weil...\r\n\r\n...")))
        << text.toStdString();
    // The line break in front makes sure that the fault opens a line of its own.
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + GetParam().fehler)) << text.toStdString();
}

// A name may break several rules, and the row then names just one of them: "../x" has a separator,
// a leading point and two points in a row. The row " .versteckt" shows that leading blanks are
// dropped before the first character is judged.
INSTANTIATE_TEST_SUITE_P(
    Hilfe, HilfeDateiname,
    ::testing::Values(Namensfall{"leer", "", "...kein Dateiname eingegeben wurde"},
                      Namensfall{"nurLeerzeichen", "   ", "...kein Dateiname eingegeben wurde"},
                      Namensfall{"elternordner", "../x", "...der Name keinen Ordner"},
                      Namensfall{"schraegstrich", "a/b", "...der Name keinen Ordner"},
                      Namensfall{"rueckstrich", "a\\b", "...der Name keinen Ordner"},
                      Namensfall{"stern", "*", "...der Name keine Platzhalter"},
                      Namensfall{"fragezeichen", "x?", "...der Name keine Platzhalter"},
                      Namensfall{"fuehrenderPunkt", " .versteckt", "...der Name nicht mit einem Punkt beginnen darf"},
                      Namensfall{"zweiPunkte", "a..b", "...der Name keine zwei Punkte hintereinander"},
                      Namensfall{"laufwerk", "c:x", "...der Name keines der Zeichen"}),
    [](const ::testing::TestParamInfo<Namensfall>& fall) { return std::string(fall.param.fall); });

TEST_F(HilfeDateiwahl, GuterNameGibtDatenordnerUndNamen)
{
    dialoge.fensterbehandlung = [](QWidget& fenster) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(fenster);
        EXPECT_EQ(speichern.windowTitle(), QStringLiteral("Datei speichern"));
        EXPECT_FALSE(speichern.windowFlags() & Qt::WindowCloseButtonHint);
        QTest::keyClicks(speichern.t->eingabefeld(), QStringLiteral("Sommer Fest"));
        EXPECT_EQ(speichern.t->text(), QStringLiteral("Sommer Fest")); // the blank is written out as "_"
        // Outer blanks are cut off, while a single point inside the name is allowed. The path ends
        // in "Sommer_Fest.2025", with no ending added.
        speichern.t->eingabefeld()->setText(QStringLiteral("  Sommer_Fest.2025 "));
        speichern.ok->click();
    };

    EXPECT_EQ(dateinamenabfragen(), datenordner + QStringLiteral("Sommer_Fest.2025"));
    EXPECT_EQ(dateipfad, datenordner + QStringLiteral("Sommer_Fest.2025"));
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST(HilfeDateinamenfehler, MehrereFehlerStehenZusammenInFesterFolge)
{
    EXPECT_EQ(dateinamenfehler(QStringLiteral("../*")),
              (QStringList{QStringLiteral("...der Name keinen Ordner (\"/\" oder \"\\\") enthalten darf"),
                           QStringLiteral("...der Name keine Platzhalter (\"*\" oder \"?\") enthalten darf"),
                           QStringLiteral("...der Name nicht mit einem Punkt beginnen darf"),
                           QStringLiteral("...der Name keine zwei Punkte hintereinander enthalten darf")}));
    EXPECT_TRUE(dateinamenfehler(QStringLiteral("Kreismeisterschaft_2025")).isEmpty());
}

} // namespace
