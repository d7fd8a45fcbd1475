/*
 * Follows a member's note and its date between the database, the notes tab and the member editor.
 * The tests create their own members through the fixture, then call Notizdaten::laden directly,
 * drive a lone Notizen tab, or click the button inside a whole M_Mitgliedereingabe. The editor
 * test reads the row back with spalten, so it proves what reached the database and not just what
 * the widgets show.
 */
#include "members/Mitgliederumgebung.h"

#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/details/Notizdaten.h"
#include "members/details/Notizen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>

using Notizreiter = Mitgliederumgebung;

TEST_F(Notizreiter, NotizWirdWieGespeichertGeladen)
{
    const int mit = mitgliedanlegen({{"Notiz", "Zeile 1\r\nO'Brien €"}, {"Notizdatum", QDate(2023, 2, 1)}});
    const int ohne = mitgliedanlegen({{"Nachname", "Leer"}});
    struct Fall
    {
        int id;
        const char* text;
        const char* datum;
    };
    // The id ohne + 1 comes after the last one handed out here. Loading it must still succeed,
    // with both fields empty, just as for a member without a note.
    for (const Fall& f : {Fall{mit, "Zeile 1\r\nO'Brien €", "01.02.2023"}, Fall{ohne, "", ""}, Fall{ohne + 1, "", ""}}) {
        const auto n = Notizdaten::laden(db, f.id);
        ASSERT_TRUE(n) << f.id;
        EXPECT_EQ(n->text, QString::fromUtf8(f.text));
        EXPECT_EQ(n->datum, QString::fromLatin1(f.datum));
    }
}

TEST_F(Notizreiter, TippenSetztDasDatumZeigenNicht)
{
    const int id = mitgliedanlegen({{"Notiz", "alt"}, {"Notizdatum", QDate(2023, 2, 1)}});
    Notizen reiter(db);
    reiter.mitgliedZeigen(id);
    EXPECT_EQ(reiter.notiz->toPlainText(), QStringLiteral("alt"));
    EXPECT_EQ(reiter.td4->text(), QStringLiteral("01.02.2023")) << "showing a note is no change";

    // A real key press is needed, since the date has to react to typing while mitgliedZeigen,
    // which also changes the text, must leave it at 01.02.2023.
    QTest::keyClick(reiter.notiz, Qt::Key_X);
    EXPECT_EQ(reiter.td4->text(), berechnungsdatum);

    reiter.mitgliedZeigen(0);
    EXPECT_EQ(reiter.notiz->toPlainText(), QString());
    EXPECT_EQ(reiter.td4->text(), QString());
}

// "&Übernehmen" on the notes tab of the editor stores note and date; a
// date that is no date is refused like every other date field, a blank
// one is stored as none.
TEST_F(Notizreiter, UebernehmenSpeichertNurEinGueltigesDatum)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Notiz", "alt"}, {"Notizdatum", QDate(2023, 2, 1)}});
    // Mode and list are set before the editor is built from them; the two assertions then make
    // sure it opened on the notes tab.
    aufrufmodus = 7;
    listefuellen();
    M_Mitgliedereingabe f(liste);
    f.aktivieren();
    ASSERT_EQ(f.sstab->currentWidget(), f.notizen);
    ASSERT_TRUE(f.sstab->isTabEnabled(5));
    struct Fall
    {
        const char* datum;
        const char* gespeichert; // nullptr: refused
    };
    // The refused case has to come first: its check expects the row still to hold "alt", which the
    // accepted cases overwrite.
    for (const Fall& fall : {Fall{"31.02.2024", nullptr}, Fall{"3.4.2024", "03.04.2024"}, Fall{"  ", ""}}) {
        SCOPED_TRACE(fall.datum);
        dialoge.protokoll.clear();
        // The date is part of the note, so every round stores a different text and a row left over
        // from the round before cannot pass.
        f.notizen->notiz->setPlainText(QStringLiteral("Zeile 1\nZeile 2 ") + QString::fromLatin1(fall.datum));
        f.notizen->td4->setText(QString::fromLatin1(fall.datum));
        QTest::mouseClick(f.notizen->buchennotiz, Qt::LeftButton);
        const QVariantMap zeile = spalten(id);
        if (!fall.gespeichert) {
            EXPECT_EQ(dialoge.meldungstexte(),
                      QStringList{weilMeldungstext(QStringLiteral("Die Notiz kann nicht übernommen werden weil..."),
                                                   {QStringLiteral("...das Datum der letzten Änderung nicht korrekt ist.")})});
            EXPECT_EQ(zeile.value(QStringLiteral("Notiz")).toString(), QStringLiteral("alt"));
            continue;
        }
        EXPECT_TRUE(dialoge.protokoll.empty());
        // The line break typed as \n is stored as \r\n, and trailing blanks survive, as the third
        // case shows.
        EXPECT_EQ(zeile.value(QStringLiteral("Notiz")).toString(),
                  QStringLiteral("Zeile 1\r\nZeile 2 ") + QString::fromLatin1(fall.datum));
        EXPECT_EQ(regionaltextbilden(zeile.value(QStringLiteral("Notizdatum"))), QString::fromLatin1(fall.gespeichert));
    }
}
