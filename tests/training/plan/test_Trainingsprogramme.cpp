/*
 * Checks the training programmes from the text functions up to the window. The functions cut named
 * blocks out of a library, write the five parts of a programme as sections closed by "##ende" and
 * read them back; the window tests drive the same format through fields, pick lists, name dialog
 * and file list. Dialogs are answered by script, so a reply must be set before the click that
 * needs it. The flag `geaendert` links the steps: edits and inserted blocks set it, saving and
 * loading clear it.
 */
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/plan/Dokumentumgebung.h"
#include "training/plan/T_Trainingsprogramme.h"
#include "training/plan/Trainingsaufrufe.h"
#include "training/plan/Trainingsprogramm.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

using Trainingsprogramm::Teile;

// Blocks with the same name twice, a header inside a block, a block
// without its end line at the end of the file.
const QStringList bibliothek{
    QStringLiteral("Vorwort ohne Bedeutung"), QStringLiteral("##H Zielen"),     QStringLiteral("Zeile 1"),
    QStringLiteral("##S Ende im Text"),       QStringLiteral("##ende"),         QStringLiteral("##H Zielen"),
    QStringLiteral("anders"),                 QStringLiteral("##ende"),         QStringLiteral("##E"),
    QStringLiteral("##E Locker"),             QStringLiteral("ohne Ende"),
};

// Kind 0 is "##E", 1 is "##H" and 2 is "##S". Names come from header lines, even a nameless one or
// one inside another block, whereas a block's text runs to the next "##ende" or the end of the
// list and keeps inner headers as text. Of two blocks with the same name the first is returned,
// with its name as the first line.
TEST(Trainingsprogramm, BibliothekBausteineUndNamen)
{
    const auto namen = Trainingsprogramm::bausteinnamen(bibliothek);
    EXPECT_EQ(namen[0], (QStringList{QString(), QStringLiteral("Locker")}));
    EXPECT_EQ(namen[1], (QStringList{QStringLiteral("Zielen"), QStringLiteral("Zielen")}));
    EXPECT_EQ(namen[2], QStringList{QStringLiteral("Ende im Text")});
    EXPECT_EQ(Trainingsprogramm::baustein(bibliothek, 1, QStringLiteral("Zielen")),
              QStringLiteral("Zielen\nZeile 1\n##S Ende im Text\n"));
    EXPECT_EQ(Trainingsprogramm::baustein(bibliothek, 0, QStringLiteral("Locker")),
              QStringLiteral("Locker\nohne Ende\n"));
    // The kind counts as well as the name: "Zielen" exists only under kind 1.
    EXPECT_FALSE(Trainingsprogramm::baustein(bibliothek, 2, QStringLiteral("Zielen")));
}

// Parts with and without a final line break, blank parts, a part of line
// breaks only: written as the format says and read back with a line
// break after every line.
TEST(Trainingsprogramm, DateiHinUndZurueck)
{
    const Teile teile{QStringLiteral("Kopf"), QStringLiteral("a\nb\n"), QStringLiteral("   "), QStringLiteral("\n"),
                      QString()};
    const QStringList zeilen = Trainingsprogramm::dateizeilen(teile);
    // Each part gives its lines and one "##ende". A final break counts as one more, empty line, so
    // "a\nb\n" gives a, b and an empty line; a part of blanks gives no line, but "\n" gives two
    // empty ones.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Kopf"), QStringLiteral("##ende"), QStringLiteral("a"),
                                   QStringLiteral("b"), QString(), QStringLiteral("##ende"), QStringLiteral("##ende"),
                                   QString(), QString(), QStringLiteral("##ende"), QStringLiteral("##ende")}));
    // Reading closes each line with a break, so a part does not come back exactly: "Kopf" returns
    // as "Kopf\n", and "a\nb\n" gains a second break at its end.
    const Teile gelesen = Trainingsprogramm::teilelesen(zeilen);
    EXPECT_EQ(gelesen[0], QStringLiteral("Kopf\n"));
    EXPECT_EQ(gelesen[1], QStringLiteral("a\nb\n\n"));
    EXPECT_EQ(gelesen[2], QString());
    EXPECT_EQ(gelesen[3], QStringLiteral("\n\n"));
    EXPECT_EQ(gelesen[4], QString());
    // A damaged file: its last section without "##ende" runs to the end.
    EXPECT_EQ(Trainingsprogramm::teilelesen({QStringLiteral("x")})[0], QStringLiteral("x\n"));

    // A line "##ende" within a part would end its section early on reading, so such a part is
    // reported by name.
    EXPECT_EQ(Trainingsprogramm::teilfehler({QString(), QString(), QStringLiteral("a\n##ende\nb")}),
              QStringList{QStringLiteral("...der Teil \"Hauptteil\" die Zeile \"##ende\" enthält.")});
    // Empty parts are left out; one with text takes a blank line, its name, a rule of 58, its
    // lines and a rule of 70.
    EXPECT_EQ(Trainingsprogramm::berichtszeilen({QString(), QString(), QString(), QString(), QStringLiteral("am 1.5.")}),
              (QStringList{QString(), Trainingsprogramm::teilnamen[4], QString(58, QLatin1Char('=')),
                           QStringLiteral("am 1.5."), QString(70, QLatin1Char('-'))}));
}

class Trainingsprogrammfenster : public Dokumentumgebung
{
protected:
    // The base environment must stand before the window is built, and TearDown drops the window
    // before that environment goes.
    void SetUp() override
    {
        Dokumentumgebung::SetUp();
        fenster = std::make_unique<T_Trainingsprogramme>();
        fenster->show();
    }
    void TearDown() override
    {
        fenster.reset();
        Dokumentumgebung::TearDown();
    }
    void namensdialog(const QString& name) { namensdialogSkripten(dialoge, name); }
    // Making an item current is no click for the widget, so the handler is called by hand. A
    // failed assertion leaves only this helper, not the calling test.
    void dateiKlicken(const QString& name)
    {
        const auto treffer = fenster->ldatei->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1);
        fenster->ldatei->setCurrentItem(treffer.first());
        fenster->ldateiGeklickt();
    }

    std::unique_ptr<T_Trainingsprogramme> fenster;
};

} // namespace

// The shipped library fills the pick lists; a block replaces its field.
TEST_F(Trainingsprogrammfenster, BausteinErsetztDasFeld)
{
    for (sevText* k : fenster->kom)
        EXPECT_GE(k->eintragsanzahl(), 2);
    fenster->t[2]->setPlainText(QStringLiteral("BISHERIGER TEXT"));
    // Pick list 1 serves field 2, and the block's name arrives as the first line of the field.
    fenster->kom[1]->setIndex(0);
    EXPECT_TRUE(fenster->t[2]->toPlainText().startsWith(fenster->kom[1]->eintrag(0) + QLatin1Char('\n')));
    EXPECT_FALSE(fenster->t[2]->toPlainText().contains(QStringLiteral("BISHERIGER TEXT")));
    EXPECT_EQ(fenster->geaendert, 1);
}

// Any edit marks the programme changed (not only typed keys); a save
// whose name dialog was cancelled or whose name is taken keeps it changed,
// and closing then asks before the text is dropped.
TEST_F(Trainingsprogrammfenster, SpeichernUndSchliessenVerlierenNichts)
{
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Alt.TPG"), {QStringLiteral("##ende")}));
    fenster->t[0]->insertPlainText(QStringLiteral("Überschrift")); // as a paste with the mouse does
    EXPECT_EQ(fenster->geaendert, 1);
    EXPECT_TRUE(fenster->sichern->isEnabled());

    namensdialog(QString());
    EXPECT_FALSE(fenster->sichernKlick());
    EXPECT_EQ(fenster->geaendert, 1);

    namensdialog(QStringLiteral("Alt"));
    EXPECT_FALSE(fenster->sichernKlick());
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Datei existiert bereits. Bitte vergeben Sie einen anderen Dateinamen."));
    EXPECT_EQ(fenster->geaendert, 1);

    dialoge.protokoll.clear();
    // The question must offer "Nein" as its default, so that a hasty Enter keeps the text.
    dialoge.antworten = {Antwort::Nein};
    fenster->abbv->click();
    EXPECT_TRUE(fenster->isVisible());
    ASSERT_FALSE(dialoge.protokoll.empty());
    EXPECT_EQ(dialoge.protokoll.back().vorbelegt, Antwort::Nein);

    // The name is scripted once for both attempts: the first is refused because of the "##ende"
    // line inside a part and leaves no file, the second passes with the new text.
    fenster->t[2]->setPlainText(QStringLiteral("x\n##ende\ny"));
    namensdialog(QStringLiteral("Neu"));
    EXPECT_FALSE(fenster->sichernKlick());
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("Neu.TPG")));
    fenster->t[2]->setPlainText(QStringLiteral("Zielen"));
    EXPECT_TRUE(fenster->sichernKlick());
    // Byte order mark, \r\n breaks and five end lines: the empty parts 1, 3 and 4 keep theirs,
    // because reading assigns sections to parts by position.
    EXPECT_EQ(dateiinhalt(datenordner + QStringLiteral("Neu.TPG")),
              QStringLiteral("\uFEFFÜberschrift\r\n##ende\r\n##ende\r\nZielen\r\n##ende\r\n##ende\r\n##ende\r\n").toUtf8());
    EXPECT_EQ(fenster->geaendert, 0);
    fenster->abbv->click();
    EXPECT_FALSE(fenster->isVisible());
}

// Clicking a file loads it ("*.tpg" finds ".TPG" files too); with changes
// pending "Nein" keeps the text; deleting leaves the text in the fields.
TEST_F(Trainingsprogrammfenster, LadenNeuLoeschenUndListe)
{
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("Plan.TPG"),
                                     {QStringLiteral("Kopf"), QStringLiteral("##ende"), QStringLiteral("##ende"),
                                      QStringLiteral("##ende"), QStringLiteral("##ende"), QStringLiteral("Notiz"),
                                      QStringLiteral("##ende")}));
    // The window from SetUp was built before Plan.TPG existed, so a new one is made that lists the
    // file.
    fenster = std::make_unique<T_Trainingsprogramme>();
    ASSERT_EQ(fenster->ldatei->count(), 1);
    fenster->t[1]->setPlainText(QStringLiteral("eigen"));
    dialoge.antworten = {Antwort::Nein};
    dateiKlicken(QStringLiteral("Plan.TPG"));
    EXPECT_EQ(fenster->t[1]->toPlainText(), QStringLiteral("eigen"));
    EXPECT_EQ(dialoge.protokoll.back().vorbelegt, Antwort::Nein);

    dialoge.antworten = {Antwort::Ja};
    dateiKlicken(QStringLiteral("Plan.TPG"));
    EXPECT_EQ(fenster->t[0]->toPlainText(), QStringLiteral("Kopf\n"));
    EXPECT_EQ(fenster->t[1]->toPlainText(), QString());
    EXPECT_EQ(fenster->t[4]->toPlainText(), QStringLiteral("Notiz\n"));
    EXPECT_EQ(fenster->geaendert, 0);
    EXPECT_EQ(fenster->programmdatei, datenordner + QStringLiteral("Plan.TPG"));
    EXPECT_TRUE(fenster->loeschen->isEnabled());

    fenster->erstellenKlick();
    QStringList bericht;
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("FPROGRAM.TXT"), bericht));
    // Two filled parts of six lines each: "Kopf\n" and "Notiz\n" count as two lines, plus a blank
    // line, the name and two rules. The three empty parts add nothing.
    EXPECT_EQ(bericht.size(), 12);
    EXPECT_EQ(bericht[1], Trainingsprogramm::teilnamen[0]);
    EXPECT_EQ(dialoge.protokoll.back().text, QStringLiteral("A_Textausgabe"));

    dialoge.antworten = {Antwort::Ja};
    fenster->loeschenKlick();
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("Plan.TPG")));
    EXPECT_EQ(fenster->ldatei->count(), 0);
    EXPECT_FALSE(fenster->loeschen->isEnabled());
    EXPECT_EQ(fenster->t[0]->toPlainText(), QStringLiteral("Kopf\n"));

    fenster->neuKlick();
    EXPECT_EQ(fenster->t[0]->toPlainText(), QString());
    EXPECT_EQ(fenster->programmdatei, QString());
    dialoge.protokoll.clear();
    fenster->erstellenKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Bitte geben Sie erst die Textfelder ein oder übernehmen Sie "
                                         "Trainings-Programmteile in die Textfelder!")});
}

TEST_F(Trainingsprogrammfenster, OhneBibliothekOeffnetDasMenueNichts)
{
    // Points the program folder to a place without the library after SetUp has built its window;
    // the single log entry shows that no further dialog follows the message.
    programmordner = heimordner() + QStringLiteral("/leer/");
    trainingsprogrammezeigen(nullptr);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Datei T_Trainingsprogramme_ZEB7.ZEB existiert nicht! Das "
                                         "Trainingsprogramm kann nicht gestartet werden!")});
    EXPECT_EQ(dialoge.protokoll.size(), 1u);
}
