// The annual plan: its rows, exact totals, plan file and report, and the
// window's questions around saving, loading and starting a new plan.

#include "office/Bueroumgebung.h"

#include "core/Berichtsdatei.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Dateiauswahl.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "office/jahresplan/Jahresplan.h"
#include "office/jahresplan/S_Jahresplanung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <deque>

namespace {

// Drives the planning window through its slots and public controls. Message boxes are answered
// from the inherited answer queue, file dialogs from the name queue kept here.
class Jahresplanung : public Bueroumgebung
{
protected:
    // Path of a plan file in the data folder; the name must carry its extension.
    static QString plan(const char* name) { return datendatei(QString::fromLatin1(name)); }
    // Fills the five inputs in column order: date, club, kind, costs, income. Nothing enters the
    // plan until eingebenKlick is called. The texts are read as UTF-8 so that "€" arrives intact.
    static void eingeben(S_Jahresplanung& f, const char* datum, const char* verein, const char* art, const char* aus,
                         const char* ein)
    {
        f.t[0]->setText(QString::fromUtf8(datum));
        f.t[1]->setText(QString::fromUtf8(verein));
        f.t[2]->setText(QString::fromUtf8(art));
        f.t[3]->setText(QString::fromUtf8(aus));
        f.t[4]->setText(QString::fromUtf8(ein));
    }
    // Answers the name dialog and the file choice from a queue of names; an
    // empty name closes the dialog without one.
    void dateidialoge(std::deque<QString> namen)
    {
        m_namen = std::move(namen);
        // The handler stays installed after this function returns and takes one name for each
        // window opened. That is why the names are moved into a member and not captured from the
        // parameter.
        dialoge.fensterbehandlung = [this](QWidget& w) {
            // An exhausted queue acts like an empty name, so an unexpected dialog is closed
            // instead of waiting for input.
            const QString name = m_namen.empty() ? QString() : m_namen.front();
            if (!m_namen.empty())
                m_namen.pop_front();
            if (auto* speichern = dynamic_cast<S_Dateispeichern*>(&w)) {
                if (name.isEmpty())
                    speichern->beenden->click();
                else {
                    speichern->t->eingabefeld()->setText(name);
                    speichern->ok->click();
                }
            } else if (auto* auswahl = dynamic_cast<S_Dateiauswahl*>(&w)) {
                // The choice needs the full name as listed, such as "Alt.JP7", while the save
                // dialog is given just "Alt". A name not in the list closes the dialog without a
                // choice.
                const auto treffer = auswahl->Datei1->findItems(name, Qt::MatchExactly);
                if (treffer.isEmpty())
                    auswahl->beenden->click();
                else {
                    auswahl->Datei1->setCurrentItem(treffer.first());
                    auswahl->ok->click();
                }
            }
        };
    }
    std::deque<QString> m_namen;

    // Does not check whether reading succeeded, so the tests judge a plan by its lines.
    static QStringList planzeilen(const QString& pfad)
    {
        QStringList z;
        Textdatei::lesen(pfad, z);
        return z;
    }
};

// A QString, so that joining it to a plain literal builds a string; two literals could not be
// added with +.
const QString tab = QStringLiteral("\t");

} // namespace

TEST(Jahresplan, RowsFaultsAndExactTotals)
{
    // Texts are trimmed, and an amount loses its thousands point and currency sign: "1.234,50 €"
    // becomes "1234,50". An empty amount becomes "0,00".
    EXPECT_EQ(Jahresplan::zeile(QStringLiteral(" 05.03.2024 "), QStringLiteral(" SV "), QStringLiteral(" Fest "),
                                QStringLiteral("1.234,50 €"), QString()),
              (QStringList{"05.03.2024", "SV", "Fest", "1234,50", "0,00"}));
    // Both faults are returned together, date first. A kind of one blank counts as missing.
    EXPECT_EQ(Jahresplan::eingabefehler(QStringLiteral("30.02.2024"), QStringLiteral(" ")),
              (QStringList{"...das Datum nicht korrekt ist.", "...die Planungsart eingetragen werden muß."}));
    EXPECT_TRUE(Jahresplan::eingabefehler(QStringLiteral("29.02.2024"), QStringLiteral("Fest")).isEmpty());

    // Ten thousand rows of 0,10 must give exactly 1000,00. Binary fractions cannot hold 0,10
    // exactly, so a sum built on them could drift.
    QVector<QStringList> zeilen;
    for (int i = 0; i < 10000; ++i)
        zeilen.append({QStringLiteral("01.01.2024"), QString(), QStringLiteral("Kleinkram"), QStringLiteral("0,10"),
                       QStringLiteral("123456,01")});
    const Jahresplan::Summen s = Jahresplan::summenbilden(zeilen);
    EXPECT_EQ(s.ausgaben.text(2), QStringLiteral("1000,00"));
    EXPECT_EQ(s.einnahmen.text(2), QStringLiteral("1234560100,00")) << "every cent of a large plan";
    EXPECT_EQ(s.gesamt().anzeige(QStringLiteral("€")), QStringLiteral("1.234.559.100,00 €"));
}

TEST(Jahresplan, ReportTableAndTotals)
{
    // The bar separates the cells of a report row, so one inside a text has to be replaced by "¦"
    // or the row would gain a cell. Costs add up to 100,00 + 1134,50 = 1234,50; with no income the
    // total is negative.
    const QVector<QStringList> zeilen{{"05.03.2024", "SV", "Fest", "100,00", "0,00"},
                                      {"06.03.2024", "Jugend", "Zelt|lager", "1134,50", "0,00"}};
    // The report is compared through inhalt(), so the file name plays no part.
    Berichtsdatei datei(QStringLiteral("unbenutzt.txt"));
    Jahresplan::berichtschreiben(datei, zeilen);
    EXPECT_EQ(datei.inhalt(), QStringLiteral("#t#\r\n<Datum|<Verein/Abteilung|<Planungsart|>Kosten|>Einnahmen|\r\n#s#\r\n"
                                             "05.03.2024|SV|Fest|100,00|0,00|\r\n06.03.2024|Jugend|Zelt¦lager|1134,50|0,00|\r\n"
                                             "#e#\r\n\r\nAusgaben      1234.50\r\nEinnahmen        0.00\r\n"
                                             "Gesamt       -1234.50\r\n"));
}

TEST_F(Jahresplanung, InsertChangeDeleteWithTotalsAndQuestions)
{
    S_Jahresplanung f;
    f.aktivieren();
    EXPECT_FALSE(f.berechnen->isEnabled());
    EXPECT_FALSE(f.sichern[0]->isEnabled());
    EXPECT_EQ(f.summe[0]->text(), QStringLiteral("0,00 €"));
    // An impossible date and a missing kind are gathered into one message, and the row is not
    // taken over; the sums and row count further down would show it.
    eingeben(f, "31.02.2024", "", "", "0", "0");
    f.eingebenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die Eingabe kann nicht übernommen werden, weil...\r\n\r\n"
                                                             "...das Datum nicht korrekt ist.\r\n"
                                                             "...die Planungsart eingetragen werden muß.\r\n"));
    eingeben(f, "05.03.2024", "SV", "Fest", "100", "");
    f.eingebenKlick(0);
    EXPECT_EQ(f.summe[0]->text(), QStringLiteral("100,00 €"));
    EXPECT_EQ(f.summe[1]->text(), QStringLiteral("0,00 €"));
    EXPECT_EQ(f.summe[2]->text(), QStringLiteral("-100,00 €"));
    EXPECT_EQ(f.t[0]->text(), QStringLiteral("05.03.2024")) << "the date stays for the next row";
    EXPECT_EQ(f.t[3]->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(f.sichern[0]->isEnabled());

    // The first answer refuses the duplicate, the second accepts it. Date and kind alone make a
    // duplicate: the club differs here and the question still comes.
    dialoge.antworten = {Antwort::Nein, Antwort::Ja};
    eingeben(f, "05.03.2024", "Jugend", "Fest", "0", "50");
    f.eingebenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Dieser Eintrag (Datum und Planungsart) existiert bereits. Soll "
                                                             "der Eintrag trotzdem übernommen werden?"));
    EXPECT_EQ(f.roli->zeilenanzahl(), 1);
    // Clicks again without typing, which works because a refused entry leaves the inputs filled.
    f.eingebenKlick(0);
    EXPECT_EQ(f.roli->zeilenanzahl(), 2);
    const int fragen = int(dialoge.meldungstexte().size());
    eingeben(f, "05.03.2024", "SV", "Umzug", "1.234,50 €", "0");
    f.eingebenKlick(0);
    EXPECT_EQ(dialoge.meldungstexte().size(), fragen) << "another kind on the same date needs no question";
    // Plan rows count from 1, so 3 is the row just added.
    EXPECT_EQ(f.roli->zeilentext(3), "05.03.2024" + tab + "SV" + tab + "Umzug" + tab + "1234,50" + tab + "0,00");
    // Three rows but two entries in each pick list: SV and Fest occur twice and are offered once.
    EXPECT_EQ(f.t[1]->eintragsanzahl(), 2);
    EXPECT_EQ(f.t[2]->eintragsanzahl(), 2);

    // Selecting a row brings its values into the inputs, ready to be changed.
    f.roli->setAktuelleZeile(1);
    EXPECT_EQ(f.t[3]->text(), QStringLiteral("100,00"));
    f.t[3]->setText(QStringLiteral("200"));
    dialoge.antworten = {Antwort::Ja}; // row 2 has the same date and kind; the current row itself is none
    // Argument 1 changes the selected row, where 0 adds a new one.
    f.eingebenKlick(1);
    EXPECT_EQ(f.roli->zelltext(1, 4), QStringLiteral("200,00"));
    // 200,00 + 0,00 + 1.234,50 after the change from 100 to 200.
    EXPECT_EQ(f.summe[0]->text(), QStringLiteral("1.434,50 €"));

    f.roli->setAktuelleZeile(3);
    dialoge.antworten = {Antwort::Ja};
    f.loeschenKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Soll der markierte Datensatz wirklich gelöscht werden?"));
    EXPECT_EQ(f.roli->zeilenanzahl(), 2);
    // The two rows left have 200,00 costs and 50,00 income, so 50 - 200 = -150.
    EXPECT_EQ(f.summe[2]->text(), QStringLiteral("-150,00 €"));
}

TEST_F(Jahresplanung, SaveUnderAsksBeforeOverwritingAndLoadFillsThePickLists)
{
    // The second line stops after the kind, to show how a plan with missing amounts is loaded.
    ASSERT_TRUE(Textdatei::schreiben(plan("Alt.JP7"), {"01.01.2024" + tab + "SV" + tab + "Fest" + tab + "1,00" + tab + "0,00",
                                                       "02.01.2024" + tab + "Jugend" + tab + "Fest",
                                                       "03.01.2024" + tab + "SV" + tab + "Zelt" + tab + "2,00" + tab + "0,00"}));
    S_Jahresplanung f;
    eingeben(f, "05.03.2024", "SV", "Neu", "5", "0");
    f.eingebenKlick(0);
    dateidialoge({QStringLiteral("Alt")});
    dialoge.antworten = {Antwort::Nein};
    // Argument 1 saves under a new name and so asks for one even before the plan has a path; "Alt"
    // leads to the existing Alt.JP7.
    f.sichernKlick(1);
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"));
    EXPECT_EQ(f.pfad(), QString()) << "a refused overwrite drops the new name";
    EXPECT_EQ(planzeilen(plan("Alt.JP7")).size(), 3);

    // Saving and loading below raise no question, so this answer waits for the delete near the end
    // of the test.
    dialoge.antworten = {Antwort::Ja};
    const int fragen = int(dialoge.meldungstexte().size());
    // Laden saves first (asking for a name), then chooses among two files.
    ASSERT_TRUE(Textdatei::schreiben(plan("Zweit.JP7"), {}));
    // Two names for two dialogs, in the order they open: the save name for the unnamed plan, then
    // the plan to load.
    dateidialoge({QStringLiteral("Neu"), QStringLiteral("Alt.JP7")});
    f.ladenKlick();
    EXPECT_EQ(dialoge.meldungstexte().size(), fragen) << "a new name of no existing file needs no question";
    EXPECT_EQ(planzeilen(plan("Neu.JP7")), QStringList{"05.03.2024" + tab + "SV" + tab + "Neu" + tab + "5,00" + tab + "0,00"});
    EXPECT_EQ(f.pfad(), plan("Alt.JP7"));
    // The shared path has to follow the window's own path.
    EXPECT_EQ(dateipfad, plan("Alt.JP7"));
    ASSERT_EQ(f.roli->zeilenanzahl(), 3);
    EXPECT_EQ(f.roli->zelltext(2, 4), QString()) << "a short line gets empty cells";
    EXPECT_EQ(f.t[1]->eintragsanzahl(), 2);
    EXPECT_EQ(f.t[1]->eintrag(1), QStringLiteral("Jugend"));
    EXPECT_EQ(f.t[2]->eintragsanzahl(), 2);
    // 1,00 + 2,00; the row without amounts adds nothing.
    EXPECT_EQ(f.summe[0]->text(), QStringLiteral("3,00 €"));

    // "Speichern" of a loaded plan overwrites without a question.
    f.roli->setAktuelleZeile(2);
    f.loeschenKlick();
    f.sichernKlick(0);
    EXPECT_EQ(dialoge.meldungstexte().size(), fragen + 1) << "only the delete question";
    EXPECT_EQ(planzeilen(plan("Alt.JP7")).size(), 2);
}

TEST_F(Jahresplanung, ANamedPlanEmptiedIsWrittenEmpty)
{
    ASSERT_TRUE(Textdatei::schreiben(plan("Leer.JP7"), {"01.01.2024" + tab + "SV" + tab + "Fest" + tab + "1,00" + tab + "0,00"}));
    S_Jahresplanung f;
    // No name is queued, so a choice dialog would be closed without a result. The plan is loaded
    // all the same, because a single file needs no choice.
    dateidialoge({});
    f.ladenKlick();
    dialoge.antworten = {Antwort::Ja};
    f.roli->setAktuelleZeile(1);
    f.loeschenKlick();
    // Closing writes a plan that already has a path, without a click on save. An emptied plan must
    // be written too, or the old row would still be in the file.
    f.beendenKlick();
    EXPECT_TRUE(QFile::exists(plan("Leer.JP7")));
    EXPECT_EQ(dateiinhalt(plan("Leer.JP7")), QByteArray()) << "the deleted rows do not come back";
}

TEST_F(Jahresplanung, NewPlanAsksBeforeAnUnnamedPlanIsDropped)
{
    S_Jahresplanung f;
    eingeben(f, "05.03.2024", "SV", "Fest", "5", "0");
    f.eingebenKlick(0);
    // Three outcomes follow on the same unsaved plan: cancel, save without giving a name, and
    // drop. Only the last may empty it.
    dialoge.antworten = {Antwort::Abbrechen};
    f.neuedateianlegenKlick();
    EXPECT_TRUE(dialoge.protokoll.back().mitAbbrechen);
    EXPECT_EQ(f.roli->zeilenanzahl(), 1) << "cancel keeps the plan";

    dialoge.antworten = {Antwort::Ja};
    dateidialoge({QString()}); // the name dialog closed without a name
    f.neuedateianlegenKlick();
    EXPECT_EQ(f.roli->zeilenanzahl(), 1) << "no name given: the plan stays";

    dialoge.antworten = {Antwort::Nein};
    f.neuedateianlegenKlick();
    EXPECT_EQ(f.roli->zeilenanzahl(), 0);
    // The pick lists are emptied with the rows, and the empty plan counts as saved.
    EXPECT_EQ(f.t[1]->eintragsanzahl(), 0);
    EXPECT_TRUE(f.gesichert());
}

TEST_F(Jahresplanung, LoadWithoutPlanFilesSaysSoAndListingWritesTheReport)
{
    S_Jahresplanung f;
    // With no plan file in the folder the window reports it and opens no choice.
    f.ladenKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Es befinden sich keine Datei auf dem Datenträger"));
    eingeben(f, "05.03.2024", "SV", "Fest", "1234,5", "0");
    f.eingebenKlick(0);
    f.aktivieren();
    QStringList fenster;
    // Records which windows open and operates none of them; the report must lead to the text
    // output window alone.
    dialoge.fensterbehandlung = [&](QWidget& w) { fenster << w.objectName(); };
    f.berechnenKlick();
    EXPECT_EQ(fenster, QStringList{QStringLiteral("A_Textausgabe")});
    // Only the end of the report is compared, so whatever stands above the rows is left open. The
    // typed "1234,5" appears with two decimals.
    EXPECT_TRUE(dateitext(datendatei(QStringLiteral("JAHRPLAN.TXT")))
                    .endsWith(QStringLiteral("05.03.2024|SV|Fest|1234,50|0,00|\r\n#e#\r\n\r\nAusgaben      1234.50\r\n"
                                             "Einnahmen        0.00\r\nGesamt       -1234.50\r\n")));
}

TEST_F(Jahresplanung, AFileThatCannotBeWrittenKeepsThePlanUnsaved)
{
    // A folder bearing the plan's name: the path exists, so the overwrite question comes, but it
    // cannot be opened as a file for writing.
    ASSERT_TRUE(QDir().mkpath(plan("Ordner.JP7")));
    S_Jahresplanung f;
    eingeben(f, "05.03.2024", "SV", "Fest", "5", "0");
    f.eingebenKlick(0);
    dateidialoge({QStringLiteral("Ordner")});
    dialoge.antworten = {Antwort::Ja};
    f.sichernKlick(0);
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("kann nicht geschrieben werden")));
    EXPECT_FALSE(f.gesichert());
    // Saving must remain possible after the failure, since the plan exists only in the window.
    EXPECT_TRUE(f.sichern[0]->isEnabled());
    dialoge.antworten = {Antwort::Ja}; // overwrite what stands there
    f.beendenKlick();
    EXPECT_EQ(f.result(), 0) << "closing does not drop what could not be written";
}
