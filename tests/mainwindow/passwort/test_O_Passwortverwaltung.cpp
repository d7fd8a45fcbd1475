/*
 * Tests the window that manages passwords, by setting its fields and calling its click handlers
 * directly. Saving with OK encodes the global entries anew and writes them to memory and the
 * settings file, while a personal password is assigned separately and goes to the database.
 * Rejected input must leave both untouched, so the tests compare the stored values as well as the
 * messages. Questions and inputs are answered from scripted queues, which have to be filled before
 * the click that asks. The last tests cover showing and deleting the list of logins.
 */
#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "mainwindow/passwort/O_Passwortverwaltung.h"
#include "mainwindow/passwort/Passwortpruefung.h"
#include "mainwindow/passwort/Passworttest.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>

class Passwortverwaltung : public Passworttest
{
protected:
    void SetUp() override
    {
        Passworttest::SetUp();
        passwortabfrage = 1;
        globaleintragsetzen(0, QStringLiteral("Chef01"), QStringLiteral("Vorsitzender"));
        // Shorter than the two rights digits, to test how a damaged entry is loaded and saved.
        globaleintragsetzen(3, QStringLiteral("x"));
        adler = mitgliedanlegen(QStringLiteral("Adler"), QStringLiteral("Anna"));
        berg = mitgliedanlegen(QStringLiteral("Berg"), QStringLiteral("Bernd"), QStringLiteral("Schuss10"));
    }

    // Decoded global entry with its digits, for example "Chef01".
    static QString klar(int k) { return passwortkodieren(passwoerter[k], 0); }

    QString adler;
    QString berg;
};

TEST_F(Passwortverwaltung, LadenZeigtEintraegeRechteUndMitglieder)
{
    O_Passwortverwaltung fenster(liste);
    EXPECT_EQ(fenster.t[0]->text(), QStringLiteral("Chef"));
    EXPECT_EQ(fenster.tn[0]->text(), QStringLiteral("Vorsitzender"));
    // The first digit belongs to `konkae` and the second to `konfb`: "01" leaves one box clear and
    // ticks the other.
    EXPECT_FALSE(fenster.konkae[0]->isChecked());
    EXPECT_TRUE(fenster.konfb[0]->isChecked());
    EXPECT_EQ(fenster.t[3]->text(), QString()); // too short to hold the digits
    EXPECT_FALSE(fenster.konfb[3]->isChecked());
    EXPECT_TRUE(fenster.passaktiv->isChecked());
    // Unlike the login's list this one has no global row, so Berg is at index 1, and nothing is
    // selected at first.
    ASSERT_EQ(fenster.kom->eintragsanzahl(), 2);
    EXPECT_EQ(fenster.kom->eintrag(1), QStringLiteral("Berg Bernd"));
    EXPECT_EQ(fenster.kom->index(), -1);
    EXPECT_EQ(listendatei, datenordner + QStringLiteral("USER.TXT"));
}

TEST_F(Passwortverwaltung, OkKodiertAlleZehnEintraegeNeuUndSpeichert)
{
    // Entry 5 is never touched by the test; its old value shows later that saving encodes unused
    // entries too.
    const QString vorher = passwoerter[5];
    O_Passwortverwaltung fenster(liste);
    // Blanks around password and name are trimmed on saving; with the second box ticked the entry
    // becomes "Kasse01".
    fenster.t[1]->setText(QStringLiteral(" Kasse "));
    fenster.tn[1]->setText(QStringLiteral(" Kassenwart "));
    fenster.konfb[1]->setChecked(true);
    fenster.konkae[0]->setChecked(true);
    fenster.okKlick();

    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    EXPECT_TRUE(dialoge.protokoll.empty()); // the MASTER password stayed: no confirmation
    EXPECT_EQ(klar(0), QStringLiteral("Chef11"));
    EXPECT_EQ(klar(1), QStringLiteral("Kasse01"));
    EXPECT_EQ(passwortkodieren(benutzernamen[1], 0), QStringLiteral("Kassenwart"));
    // The damaged "x" was shown as an empty field and is saved as an empty password with the
    // digits "00".
    EXPECT_EQ(klar(3), QStringLiteral("00"));
    EXPECT_EQ(klar(5), QStringLiteral("00"));
    EXPECT_NE(passwoerter[5], vorher);
    EXPECT_EQ(passwortabfrage, 1);
    const Einstellungen gespeichert = Einstellungsdatei::lesen(Einstellungsdatei::pfad()).einstellungen;
    // Compares the encoded values, so file and memory must match exactly and not just after
    // decoding.
    EXPECT_EQ(gespeichert.passwoerter, passwoerter);
    EXPECT_EQ(gespeichert.benutzernamen, benutzernamen);
    // A cleared entry lets no one in.
    EXPECT_FALSE(globalanmelden(passwoerter, QString()).angemeldet());
}

TEST_F(Passwortverwaltung, AbfrageNurMitMasterAusschaltenMitHinweis)
{
    O_Passwortverwaltung fenster(liste);
    // Blanks count as an empty MASTER password. While the prompt is active, OK must refuse that
    // and keep "Chef01".
    fenster.t[0]->setText(QStringLiteral("  "));
    // A scripted input that repeats the blanks, in case the changed MASTER field has to be
    // confirmed.
    dialoge.eingaben.push_back(QStringLiteral("  "));
    fenster.okKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Wenn die Passwortabfrage aktiviert ist (links unten), dann muß mindestens "
                                         "ein MASTER-Passwort eingegeben werden!")});
    EXPECT_NE(fenster.result(), QDialog::Accepted);
    EXPECT_EQ(klar(0), QStringLiteral("Chef01"));

    dialoge.protokoll.clear();
    // With the prompt switched off the same empty MASTER field is accepted, after a notice.
    fenster.passaktiv->setChecked(false);
    fenster.okKlick();
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(
        QStringLiteral("HINWEIS\r\n\r\nIn der aktuellen Einstellung")));
    EXPECT_EQ(passwortabfrage, 0);
    // The switch must reach the file too, or the next start would ask for a password again.
    EXPECT_EQ(Einstellungsdatei::lesen(Einstellungsdatei::pfad()).einstellungen.passwortabfrage, 0);
}

TEST_F(Passwortverwaltung, NeuesMasterpasswortMussBestaetigtWerden)
{
    O_Passwortverwaltung fenster(liste);
    fenster.t[0]->setText(QStringLiteral("Neu"));
    // One answer per OK click: "Nue" does not match and is refused, "Neu" matches on the second
    // click.
    dialoge.eingaben = {QStringLiteral("Nue"), QStringLiteral("Neu")};
    fenster.okKlick();
    EXPECT_NE(fenster.result(), QDialog::Accepted);
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Die Bestätigung ist nicht korrekt! Bitte korrekt bestätigen!"));
    EXPECT_EQ(klar(0), QStringLiteral("Chef01"));
    // The refused click must not save anything, not even the unchanged entries.
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));

    fenster.okKlick();
    EXPECT_EQ(fenster.result(), QDialog::Accepted);
    // The digits come from the boxes, which were loaded from "Chef01", so the new entry is
    // "Neu01".
    EXPECT_EQ(klar(0), QStringLiteral("Neu01"));
    ASSERT_EQ(dialoge.protokoll.front().art, GeskripteteDialoge::Eintrag::Art::Eingabe);
    EXPECT_TRUE(dialoge.protokoll.front().text.startsWith(QStringLiteral("Sie haben ein neues Masterpasswort")));
}

TEST_F(Passwortverwaltung, UnspeicherbareZeichenWerdenAbgelehnt)
{
    O_Passwortverwaltung fenster(liste);
    // Two bad fields must be reported in one message. Index 4 is named USER 4, while index 6 is
    // named LESEN 2, as the read-only entries are counted from index 5.
    fenster.t[4]->setText(QStringLiteral("Pass\u00e8"));
    fenster.tn[6]->setText(QStringLiteral("Ren\u00e2"));
    fenster.okKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral(
                  "Die Passwörter können nicht übernommen werden weil...\r\n\r\n"
                  "...das Passwort USER 4 enthält Zeichen, die nicht gespeichert werden können: \"\u00e8\"\r\n"
                  "...der Benutzername zu LESEN 2 enthält Zeichen, die nicht gespeichert werden können: "
                  "\"\u00e2\"\r\n")});
    EXPECT_NE(fenster.result(), QDialog::Accepted);
    // No field is taken over if one of them is refused.
    EXPECT_TRUE(passwoerter[4].isEmpty());
}

TEST_F(Passwortverwaltung, PersoenlichesPasswortZeigenUndZuordnen)
{
    O_Passwortverwaltung fenster(liste);
    // No member is selected yet, so assigning is refused with the first message.
    fenster.t[10]->setText(QStringLiteral("neu"));
    fenster.passwortzuordnenKlick();
    // Selecting a member loads the stored entry over the typed text: "Schuss10" fills the field
    // with "Schuss" and ticks just the first box.
    fenster.kom->setIndex(1);
    EXPECT_EQ(fenster.t[10]->text(), QStringLiteral("Schuss"));
    EXPECT_TRUE(fenster.konkae[10]->isChecked());
    EXPECT_FALSE(fenster.konfb[10]->isChecked());

    fenster.kom->setIndex(0); // a member without a password clears the boxes
    EXPECT_EQ(fenster.t[10]->text(), QString());
    EXPECT_FALSE(fenster.konkae[10]->isChecked());
    // Blanks alone count as no password and give the second message.
    fenster.t[10]->setText(QStringLiteral("   "));
    fenster.passwortzuordnenKlick();
    // The third refusal is for a character that cannot be stored.
    fenster.t[10]->setText(QStringLiteral("\u00ecgel"));
    fenster.passwortzuordnenKlick();
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 3);
    EXPECT_EQ(texte[0], QStringLiteral("Bitte wählen Sie noch den Schützen aus, auf den sich das personenbezogene "
                                       "Paßwort bezieht!"));
    EXPECT_EQ(texte[1], QStringLiteral("Bitte geben Sie noch das personenbezogene Paßwort ein (max. 30 Zeichen)!"));
    EXPECT_TRUE(texte[2].startsWith(QStringLiteral("Das Passwort kann nicht zugeordnet werden weil...")));
    // After three refusals the member still has no password in the database.
    EXPECT_EQ(personenpasswort(adler), QString());

    fenster.t[10]->setText(QStringLiteral(" Anna1 "));
    fenster.konfb[10]->setChecked(true);
    fenster.passwortzuordnenKlick();
    // The trimmed "Anna1" and the digits "01" give "Anna101"; only the last two characters are
    // rights, so a password may itself end in a digit.
    EXPECT_EQ(personenpasswort(adler), QStringLiteral("Anna101"));
    // A successful assignment shows no message, so the count stays at three.
    EXPECT_EQ(dialoge.meldungstexte().size(), 3);

    // Logs in through a separate object on the same database, which proves that the stored form
    // can be used for a login.
    Personenpasswoerter personen(db);
    const Anmeldeergebnis ergebnis = personen.anmelden(adler, QStringLiteral("Anna1"));
    EXPECT_TRUE(ergebnis.angemeldet());
    EXPECT_EQ(ergebnis.rechte, QStringLiteral("01"));
}

TEST_F(Passwortverwaltung, AnmeldelisteLoeschenFragtNurWennSieExistiert)
{
    O_Passwortverwaltung fenster(liste);
    // Without a log file there is nothing to delete, and no question may appear.
    fenster.userloeschenKlick();
    EXPECT_TRUE(dialoge.protokoll.empty());

    ASSERT_TRUE(Textdatei::schreiben(benutzerprotokollpfad(), {QStringLiteral("Sitzung gestartet: ...")}));
    // The first answer keeps the file and the second deletes it. The file must exist before the
    // click, as otherwise nothing is asked.
    dialoge.antworten = {Antwort::Nein, Antwort::Ja};
    fenster.userloeschenKlick();
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].text, QStringLiteral("Soll die User-Liste wirklich gelöscht werden?"));
    // No is the preselected answer, so a hasty Enter does not delete the list.
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_TRUE(QFile::exists(benutzerprotokollpfad()));
    fenster.userloeschenKlick();
    EXPECT_FALSE(QFile::exists(benutzerprotokollpfad()));
}

// A log kept elsewhere as a link is emptied where the link leads: the
// link stays, and the next start goes on writing through it.
TEST_F(Passwortverwaltung, VerknuepfteAnmeldelisteWirdGeleertUndBleibtVerknuepft)
{
    const QString ablage = datenordner + QStringLiteral("Ablage/USER.TXT");
    // The folder has to exist before the file can be written into it.
    ASSERT_TRUE(QDir().mkpath(datenordner + QStringLiteral("Ablage")));
    ASSERT_TRUE(Textdatei::schreiben(ablage, {QStringLiteral("Sitzung gestartet: ...")}));
    // The first argument is the real file and the second the link, which takes the place of the
    // usual log.
    ASSERT_TRUE(QFile::link(ablage, benutzerprotokollpfad()));
    O_Passwortverwaltung fenster(liste);
    dialoge.antworten = {Antwort::Ja};
    fenster.userloeschenKlick();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Soll die User-Liste wirklich gelöscht werden?")});
    EXPECT_TRUE(QFileInfo(benutzerprotokollpfad()).isSymLink());
    // Size 0 shows that the content is gone while the target file remains.
    EXPECT_EQ(QFileInfo(ablage).size(), 0);
}

TEST_F(Passwortverwaltung, AnmeldelisteAnzeigenOeffnetDenBerichtsbetrachter)
{
    ASSERT_TRUE(Textdatei::schreiben(benutzerprotokollpfad(), {QStringLiteral("Sitzung gestartet: ...")}));
    O_Passwortverwaltung fenster(liste);
    // The constructor has already set this path, so it is cleared to show that the click sets it
    // again.
    listendatei.clear();
    fenster.userlisteKlick();
    EXPECT_EQ(listendatei, benutzerprotokollpfad());
    ASSERT_FALSE(dialoge.protokoll.empty());
    // An opened window is logged under its object name.
    EXPECT_EQ(dialoge.protokoll.back().text, QStringLiteral("A_Textausgabe"));
    // Unloads the report output before the fixture tears down the environment.
    listenausgabeentladen();
}
