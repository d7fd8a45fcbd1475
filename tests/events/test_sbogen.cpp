#include "events/Bogenumgebung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/S_Dateiauswahl.h"
#include "platform/Dateiersetzung.h"
#include "events/Bogendatei.h"
#include "events/sbogen.h"
#include "events/sbogen_eschuss.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "support/Feldmasse.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <memory>

namespace {

const QString speicherfrage =
    QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?");
const QString schliessfrage =
    QStringLiteral("Die aktuellen Daten wurde geändert! Sollen die Änderungen gesichert werden?");

class Bogenfenstertest : public Dokumentumgebung
{
protected:
    void SetUp() override
    {
        Dokumentumgebung::SetUp();
        fenster = std::make_unique<sbogen>();
        fenster->aktivieren();
    }
    void TearDown() override
    {
        fenster.reset();
        Dokumentumgebung::TearDown();
    }
    sbogen& f() { return *fenster; }

    // Fields 2, 4 and 5 are the same for all archers. Index 0 of the buttons takes the input over
    // as a new row, index 1 changes the chosen one. Whether a row was added is not checked here,
    // so the helper also serves for entries that must be refused.
    void eintragen(const char* nachname, const char* vorname, const char* startnr, const char* bogen = "Recurve",
                   const char* platz = "")
    {
        f().t[0]->setText(QString::fromUtf8(nachname));
        f().t[1]->setText(QString::fromUtf8(vorname));
        f().t[2]->setText(QStringLiteral("SV Tell"));
        f().t[3]->setText(QString::fromUtf8(startnr));
        f().t[4]->setText(QStringLiteral("Schützenklasse"));
        f().t[5]->setText(QStringLiteral("70"));
        f().t[6]->setText(QString::fromUtf8(platz));
        f().t[7]->setText(QString::fromUtf8(bogen));
        f().eingebenKlick(0);
    }
    // Gives each row as surname/start number in list order, cut from columns 5 to 29 and 52 to 56
    // without the padding.
    QStringList namen() const
    {
        QStringList n;
        for (const QString& z : fenster->zeilen())
            n << Bogenzeile::stelle(z, 5, 29).trimmed() + QLatin1Char('/') + Bogenzeile::stelle(z, 52, 56).trimmed();
        return n;
    }
    QStringList meldungen()
    {
        const QStringList texte = dialoge.meldungstexte();
        dialoge.protokoll.clear();
        return texte;
    }

    std::unique_ptr<sbogen> fenster;
};

TEST_F(Bogenfenstertest, NewChangeAndDeleteAnArcher)
{
    EXPECT_EQ(f().t[3]->text(), QStringLiteral("1"));
    EXPECT_EQ(listendatei, QStringLiteral("BOGEN.TXT"));
    eintragen("Müller", "Hans", "1", "Compound", "02A");
    eintragen("Adler", "Eva", "5", "Recurve", "01B");
    // Adler was entered second but comes first, as both place and surname sort before Müller's.
    // The number proposed next is the highest plus one, 5 + 1 = 6, and not the count of rows plus
    // one.
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("Adler/5"), QStringLiteral("Müller/1")}));
    EXPECT_EQ(f().datengesichert, 0);
    EXPECT_EQ(f().t[0]->text(), QString());
    EXPECT_EQ(f().t[4]->index(), -1);
    EXPECT_EQ(f().t[3]->text(), QStringLiteral("6"));
    EXPECT_EQ(f().t[2]->eintragsanzahl(), 1); // "SV Tell", once
    EXPECT_TRUE(f().sichern->isEnabled());

    f().zeilewaehlen(1);
    EXPECT_EQ(f().t[0]->text(), QStringLiteral("Müller"));
    EXPECT_EQ(f().t[6]->text(), QStringLiteral("02A"));
    EXPECT_EQ(f().bezerg[2]->text(), QStringLiteral("110"));
    EXPECT_EQ(f().tb[0]->text(), QStringLiteral("Schützenklasse"));
    EXPECT_EQ(f().tb[1]->text(), QStringLiteral("Compound"));
    EXPECT_TRUE(f().loeschen->isEnabled());
    f().t[1]->setText(QStringLiteral("Hanna"));
    f().eingebenKlick(1);
    EXPECT_EQ(f().zeilen().size(), 2);
    EXPECT_TRUE(f().zeilen()[1].mid(30, 5) == QStringLiteral("Hanna"));
    EXPECT_FALSE(f().eingeben[1]->isEnabled());
    EXPECT_EQ(f().t[3]->text(), QString()); // no proposal after a change

    f().zeilewaehlen(0);
    dialoge.antworten = {Antwort::Nein};
    f().loeschenKlick();
    EXPECT_EQ(f().zeilen().size(), 2);
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    f().zeilewaehlen(0);
    dialoge.antworten = {Antwort::Ja};
    f().loeschenKlick();
    EXPECT_EQ(namen(), (QStringList{QStringLiteral("Müller/1")}));
    // With 5 deleted the highest number left is 1, so 2 is proposed; a number does not outlive its
    // row.
    EXPECT_EQ(f().t[3]->text(), QStringLiteral("2"));
}

TEST_F(Bogenfenstertest, StartNumbersAndDuplicates)
{
    eintragen("A", "a", "3");
    eintragen("B", "b", "12");
    eintragen("C", "c", "7");
    eintragen("D", "d", "0");
    // Numbers are compared by value: 12 is the highest of 3, 12, 7 and 0, while a comparison as
    // text would put 7 on top and propose 8.
    EXPECT_EQ(f().t[3]->text(), QStringLiteral("13"));
    meldungen();

    const QString vergeben = QStringLiteral("Die Startnummer existiert bereits unter einem anderen Namen. Bitte geben "
                                            "Sie eine neue Startnummer (oder die Startnummer 0) ein!");
    eintragen("E", "e", "12");
    EXPECT_EQ(meldungen(), QStringList{vergeben});
    eintragen("E", "e", "07"); // the same number as "7", typed otherwise
    EXPECT_EQ(meldungen(), QStringList{vergeben});
    EXPECT_EQ(f().zeilen().size(), 4);
    eintragen("F", "f", "0"); // 0 is never compared
    eintragen("A", "a", "3", "Compound"); // the same person may hold it twice
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_EQ(f().zeilen().size(), 6);

    // The same head with other arrows is the same entry.
    f().eschuss().pfeiltaste(0, '9');
    eintragen("A", "a", "3", "Compound");
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Dieser Schütze existiert bereits!")});
    f().t[0]->setText(QStringLiteral(" "));
    f().eingebenKlick(0);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Bitte geben Sie zuerst mindestens den Vor- und Nachname des Schützen ein!")});

    // A changed row keeps its number as typed and is not compared with itself.
    f().zeilewaehlen(f().zeilen().indexOf(f().zeilen().filter(QStringLiteral("    C ")).value(0)));
    f().t[3]->setText(QStringLiteral("07"));
    f().eingebenKlick(1);
    EXPECT_EQ(meldungen(), QStringList());
    EXPECT_TRUE(namen().contains(QStringLiteral("C/07")));
}

TEST_F(Bogenfenstertest, ScoreSheetKeysAndTheQuestionAfterIt)
{
    sbogen_eschuss& s = f().eschuss();
    const char tasten[] = {'9', '+', 'x', '0', '5', 'X'};
    // Runs while the score sheet would wait for its user, so everything must be typed and
    // confirmed in here before pfeileKlick goes on. A failed ASSERT leaves only the lambda, not
    // the test.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        ASSERT_EQ(w.objectName(), QStringLiteral("sbogen_eschuss"));
        for (int i = 0; i < 6; ++i)
            s.pfeiltaste(i, tasten[i]);
        s.pfeiltaste(71, '7');
        s.pfeiltaste(71, '8'); // a second key replaces the entry
        s.okKlick();
    };
    f().t[0]->setText(QStringLiteral("Neu"));
    f().t[1]->setText(QStringLiteral("Nina"));
    dialoge.antworten = {Antwort::Ja};
    f().pfeileKlick();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Sollen die Daten gleich gespeichert werden?")});
    ASSERT_EQ(f().zeilen().size(), 1);
    const QString z = f().zeilen()[0];
    // Arrow i is kept in column 135 + i, so arrow 71 is in column 206. The small x is stored as X,
    // while the plus sign stays a plus.
    EXPECT_EQ(Bogenzeile::stelle(z, 135, 140), QStringLiteral("9+X05X"));
    EXPECT_EQ(Bogenzeile::stelle(z, 206, 206), QStringLiteral("8"));
    // 9 + 10 + 10 + 0 + 5 + 10 + 8 = 52: plus and X count ten each, and the replaced 7 is left
    // out. The 2 behind it matches the two X, not the three tens.
    EXPECT_EQ(Bogenzeile::stelle(z, 224, 228), QStringLiteral(" 52 2"));
    EXPECT_FALSE(f().eingabeoffen());
    EXPECT_EQ(s.esumme[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(s.gsumme[6]->text(), QString());
    EXPECT_EQ(f().bezerg[0]->text(), QString());

    // Without a typed key no question; with a row chosen the other one.
    dialoge.protokoll.clear();
    dialoge.fensterbehandlung = [&](QWidget&) { s.okKlick(); };
    f().pfeileKlick();
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
    f().zeilewaehlen(0);
    EXPECT_EQ(s.t[0]->text(), QStringLiteral("9"));
    // The sheet shows the value 10 where the row has the plus sign.
    EXPECT_EQ(s.t[1]->text(), QStringLiteral("10"));
    EXPECT_EQ(f().bezerg[0]->text(), QStringLiteral("52"));
    dialoge.fensterbehandlung = [&](QWidget&) {
        // Arrow 6 was empty, so a ten raises 52 to 62. The window shows the new sum although the
        // question is answered with No.
        s.pfeiltaste(6, '+');
        s.okKlick();
    };
    dialoge.antworten = {Antwort::Nein};
    f().pfeileKlick();
    EXPECT_EQ(dialoge.meldungstexte().value(0).left(40), QStringLiteral("Sollen die Daten dem aktuell ausgewählte"));
    EXPECT_EQ(f().bezerg[0]->text(), QStringLiteral("62"));
    EXPECT_TRUE(f().eingabeoffen()); // No keeps the input in the window
}

TEST_F(Bogenfenstertest, ScoreSheetHalvesAndEmptying)
{
    sbogen_eschuss& s = f().eschuss();
    s.tx->setText(QStringLiteral("Schreiber Sam"));
    // No arrow is typed here: the two halves are entered by hand, 320 + 315 = 635. OK has to keep
    // them and not put the sum of the empty arrow fields in their place.
    s.gsumme[0]->setText(QStringLiteral("320"));
    s.gsumme[3]->setText(QStringLiteral("315"));
    EXPECT_EQ(s.gsumme[6]->text(), QStringLiteral("635"));
    s.okKlick();
    EXPECT_EQ(s.gsumme[0]->text(), QStringLiteral("320"));
    EXPECT_EQ(s.gsumme[6]->text(), QStringLiteral("635"));
    EXPECT_EQ(f().bezerg[0]->text(), QStringLiteral("635"));
    s.pfeiltaste(71, '9');
    // The star is an entry of its own: it replaces the 9 and is shown unchanged.
    s.pfeiltaste(71, '*');
    EXPECT_EQ(s.t[71]->text(), QStringLiteral("*"));
    EXPECT_TRUE(f().eingabeoffen());
    s.leeren->click();
    EXPECT_FALSE(f().eingabeoffen());
    EXPECT_EQ(s.tx->text(), QStringLiteral("Schreiber Sam"));
    for (auto* g : s.gsumme)
        EXPECT_EQ(g->text(), QString());
    // A paste into an arrow field keeps one entry.
    s.t[3]->setText(QString());
    // Emitted by hand to act as a paste; of the two characters the last one stays, so x5 becomes
    // 5.
    emit s.t[3]->textEdited(QStringLiteral("x5"));
    EXPECT_EQ(s.t[3]->text(), QStringLiteral("5"));
}

TEST_F(Bogenfenstertest, SaveLoadAndTheirQuestions)
{
    dialoge.antworten = {};
    EXPECT_EQ(f().sichernKlick(), sbogen::Sicherung::nichts); // an empty list saves nothing
    EXPECT_TRUE(dialoge.protokoll.empty());

    eintragen("Müller", "Hans", "1");
    namensdialogSkripten(dialoge, QStringLiteral("Turnier"));
    EXPECT_EQ(f().sichernKlick(), sbogen::Sicherung::gesichert);
    const QString pfad = datenordner + QStringLiteral("Turnier.BOG");
    EXPECT_EQ(dateipfad, pfad);
    EXPECT_EQ(meldungen().last(), QStringLiteral("Die Daten wurden in der Datei ") + pfad + QStringLiteral(" gesichert!"));
    EXPECT_EQ(f().datengesichert, 1);
    // The file is UTF-8 with a byte order mark, and even the last row ends with CR LF.
    EXPECT_EQ(dateiinhalt(pfad), "\xEF\xBB\xBF" + f().zeilen()[0].toUtf8() + "\r\n");

    // Saving again under its own name asks nothing.
    eintragen("Adler", "Eva", "2");
    dialoge.fensterbehandlung = nullptr;
    EXPECT_EQ(f().sichernKlick(), sbogen::Sicherung::gesichert);
    // The one message is the confirmation, so the overwrite question did not come although the
    // file exists.
    EXPECT_EQ(meldungen().size(), 1);

    // Load: the changed question with Cancel, then No goes on.
    eintragen("Zander", "Zoe", "3");
    dialoge.antworten = {Antwort::Abbrechen};
    f().ladenKlick();
    // Cancel keeps all three rows, the unsaved Zander among them. No gives that entry up: the two
    // rows of the file come back, and after 1 and 2 the next number is 3.
    EXPECT_EQ(f().zeilen().size(), 3);
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_TRUE(dialoge.protokoll[0].mitAbbrechen);
    meldungen();
    dialoge.antworten = {Antwort::Nein};
    f().ladenKlick();
    EXPECT_EQ(f().zeilen().size(), 2);
    EXPECT_EQ(f().datengesichert, 1);
    EXPECT_EQ(f().t[3]->text(), QStringLiteral("3"));

    // A new tournament under an existing name: No writes nothing and asks again.
    fenster = std::make_unique<sbogen>();
    eintragen("Neu", "Nina", "1");
    namensdialogSkripten(dialoge, QStringLiteral("Turnier"));
    const QByteArray vorher = dateiinhalt(pfad);
    meldungen();
    dialoge.antworten = {Antwort::Nein};
    EXPECT_EQ(f().sichernKlick(), sbogen::Sicherung::nichts);
    EXPECT_EQ(dateiinhalt(pfad), vorher);
    dialoge.fensterbehandlung = nullptr;
    dialoge.antworten = {Antwort::Ja};
    EXPECT_EQ(f().sichernKlick(), sbogen::Sicherung::gesichert);
    EXPECT_EQ(meldungen().first(), speicherfrage);
    EXPECT_NE(dateiinhalt(pfad), vorher);
}

TEST_F(Bogenfenstertest, LoadRefusalsKeepTheTournament)
{
    eintragen("Müller", "Hans", "1");
    // A made-up path as a marker: a refused load must leave it standing, or a later save would go
    // to a different file.
    dateipfad = QStringLiteral("bisher");
    dialoge.antworten = {Antwort::Nein};
    f().ladenKlick();
    // The question about the unsaved Müller comes before the refusal, hence last() here and below.
    EXPECT_EQ(meldungen().last(),
              QStringLiteral("Es befinden sich keine Dateien mit den Endung *.BOG auf dem Datenträger"));
    EXPECT_EQ(dateipfad, QStringLiteral("bisher"));
    EXPECT_EQ(f().zeilen().size(), 1);

    // A file deleted after it was listed: one message naming it.
    for (const char* name : {"A.BOG", "B.BOG"})
        ASSERT_TRUE(Textdatei::schreiben(datenordner + QString::fromLatin1(name), {bogenzeile({"", "X", "y"})}));
    // The list is read before the file is removed, so row 0 still names A.BOG and OK picks a file
    // that no longer exists. The cast to a reference throws if some other window is opened.
    dialoge.fensterbehandlung = [](QWidget& w) {
        auto& wahl = dynamic_cast<S_Dateiauswahl&>(w);
        wahl.auffrischen();
        QFile::remove(datenordner + QStringLiteral("A.BOG"));
        wahl.Datei1->setCurrentRow(0);
        wahl.ok->click();
    };
    dialoge.antworten = {Antwort::Nein};
    f().ladenKlick();
    EXPECT_EQ(meldungen().last(), Bogendatei::lesefehlertext(datenordner + QStringLiteral("A.BOG")));
    EXPECT_EQ(dateipfad, QStringLiteral("bisher"));
    EXPECT_EQ(f().zeilen().size(), 1);
}

TEST_F(Bogenfenstertest, FailedSaveKeepsTheWindowAndAsksAgain)
{
    eintragen("Müller", "Hans", "1");
    // The folder does not exist, so writing fails with ENOENT. Answering Yes must then not close
    // the window, as the entry is still only in memory.
    dateipfad = datenordner + QStringLiteral("fehlt/Turnier.BOG");
    dialoge.antworten = {Antwort::Ja};
    f().beendenKlick();
    const QStringList texte = meldungen();
    ASSERT_EQ(texte.size(), 2);
    EXPECT_EQ(texte[0], schliessfrage);
    // The folder is missing: the message names the file and says so.
    EXPECT_EQ(texte[1], Bogendatei::schreibfehlertext(dateipfad, QStringLiteral("Anlegen von \"") + dateipfad
                                                                      + QStringLiteral("\": ")
                                                                      + Dateiersetzung::systemgrund(ENOENT)));
    EXPECT_EQ(f().datengesichert, 0);
    EXPECT_NE(f().result(), int(QDialog::Accepted));

    dateipfad = datenordner + QStringLiteral("Turnier.BOG");
    dialoge.antworten = {Antwort::Ja};
    // The failed save left the data marked as changed, so the same question comes again; this time
    // saving succeeds, and the dialog is accepted.
    f().beendenKlick();
    EXPECT_EQ(meldungen().first(), schliessfrage);
    EXPECT_TRUE(QFile::exists(dateipfad));
    EXPECT_EQ(f().result(), int(QDialog::Accepted));
}

// The picks show each of their entries whole, the "nicht übernommen" mark
// takes no room from the buttons beside it, and the heading above the
// list is set in the list's fixed-pitch font, so its names stand over
// the columns they name.
TEST_F(Bogenfenstertest, PicksButtonsAndHeadingShowWhole)
{
    f().show();
    // Sizes can be relied on only after the window is shown and the pending layout events have
    // run.
    QApplication::processEvents();
    for (sevText* pick : {f().t[4], f().t[5], f().t[6], f().t[7], f().tb[0], f().tb[1], f().tb[2]}) {
        SCOPED_TRACE(pick->objectName().toStdString());
        // A pick without entries would pass the next check without proving anything.
        ASSERT_GT(pick->eintragsanzahl(), 0);
        EXPECT_TRUE(zeigtJedenEintragGanz(*pick->auswahlfeld()));
    }
    // At its narrowest, in a larger font, as on a small screen where the
    // window cannot grow.
    QFont groesser = f().font();
    groesser.setPointSizeF(groesser.pointSizeF() * 1.25);
    f().setFont(groesser);
    // A width of 1 is raised to the smallest the window allows. That depends on the font, so the
    // larger font is set first.
    f().resize(1, f().height());
    QApplication::processEvents();
    const std::array<const QAbstractButton*, 5> knoepfe{f().eingeben[0], f().eingeben[1], f().loeschen, f().drucken,
                                                        f().pfeile};
    std::vector<QRect> vorher;
    for (const QAbstractButton* knopf : knoepfe)
        vorher.push_back(knopf->geometry());
    const QWidget* rahmen = f().eingeben[0]->parentWidget();
    const int breite = rahmen->width();
    QTest::keyClick(f().t[0]->eingabefeld(), Qt::Key_A); // the mark shows what is not yet taken over
    QApplication::processEvents();
    // If the mark stayed hidden, buttons that have not moved would prove nothing, hence ASSERT.
    ASSERT_TRUE(f().bild1->isVisible());
    EXPECT_TRUE(zeigtGanz(*f().bild1));
    EXPECT_EQ(rahmen->width(), breite);
    for (std::size_t i = 0; i < knoepfe.size(); ++i) {
        SCOPED_TRACE(knoepfe[i]->text().toStdString());
        EXPECT_TRUE(zeigtGanz(*knoepfe[i]));
        EXPECT_EQ(knoepfe[i]->geometry(), vorher[i]);
    }
    const QLabel* kopf = f().findChild<QLabel*>(QStringLiteral("listenkopf"));
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->font(), f().li->font());
}

} // namespace
