/*
 * Tests the login by running the real login procedure and acting on its window while it is open. A
 * test passes a list of steps; the fixture plays them from the handler for modal windows and
 * returns the outcome of the login. Results are then read from global state such as level and
 * rights, from the member list, the dialog log and the files on disk. An entry is a password
 * followed by two rights digits, so "Kasse01" is typed as "Kasse" and gives the rights "01".
 */
#include "core/Passwortkodierung.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/Startablauf.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "mainwindow/passwort/O_Passwortabfrage.h"
#include "mainwindow/passwort/Passworttest.h"
#include "mainwindow/passwort/Passwortpruefung.h"
#include "platform/controls/sevText.h"

#include <QAction>
#include <QFile>

#include <functional>
#include <vector>

namespace {

using Schritt = std::function<void(O_Passwortabfrage&)>;

// One click of "&OK" with these texts in the password fields; member row 0
// is "Globales Passwort".
Schritt ok(const QString& passwort, int mitglied = 0, const QString& neu = QString(),
           const QString& bestaetigung = QStringLiteral("="))
{
    // Copies the texts, because the step runs later, when the arguments are gone.
    return [=](O_Passwortabfrage& f) {
        f.t[0]->setText(passwort);
        f.t[1]->setText(neu);
        // "=" is the default and means that the new password is confirmed correctly; another text
        // plays a mistyped confirmation.
        f.t[2]->setText(bestaetigung == QStringLiteral("=") ? neu : bestaetigung);
        f.kom->setIndex(mitglied);
        f.okKlick();
    };
}

} // namespace

// Global entries 0, 2 and 6 are filled, which covers MASTER, an ordinary user and a read-only user
// with different rights digits.
class Passwortabfrage : public Passworttest
{
protected:
    void SetUp() override
    {
        Passworttest::SetUp();
        passwortabfrage = 1;
        globaleintragsetzen(0, QStringLiteral("Chef00"), QStringLiteral("Vorsitzender"));
        globaleintragsetzen(2, QStringLiteral("Kasse01"), QStringLiteral("Kassenwart"));
        globaleintragsetzen(6, QStringLiteral("Nur lesen10"), QStringLiteral("Gast"));
    }

    // Runs the login; every step acts on the window while it is shown, the
    // last one must close it or the login counts as broken off.
    bool anmelden(std::vector<Schritt> schritte)
    {
        // The steps run inside the login call below, while the window waits for input.
        dialoge.fensterbehandlung = [&](QWidget& w) {
            // The cast to a reference throws if another window opens, so a step never acts on the
            // wrong one.
            auto& fenster = dynamic_cast<O_Passwortabfrage&>(w);
            // Counted before the first step, because the window is out of reach once the login
            // returns.
            kom = fenster.kom->eintragsanzahl();
            for (const Schritt& s : schritte) {
                // A step needs a window that is still undecided; if an earlier one has closed it,
                // the handler stops here with a failure.
                ASSERT_EQ(fenster.ausgang(), O_Passwortabfrage::Ausgang::Offen);
                s(fenster);
                // Records what the step left in the fields, for the next step to check.
                felder = {fenster.t[0]->text(), fenster.t[1]->text(), fenster.t[2]->text()};
            }
        };
        return anmeldungdurchfuehren(liste, &verwaltung);
    }

    QAction verwaltung;
    // Number of rows in the pick list, including row 0 for the global password.
    int kom = 0;
    QStringList felder;
};

// The level is the index of the matching entry: "Kasse" sits in entry 2 and gives level 2 with the
// rights "01". Only the MASTER login leaves the administration action enabled, and only level 6
// brings the read-only notice.
TEST_F(Passwortabfrage, GlobaleAnmeldungSetztStufeUndRechteDesEintrags)
{
    struct Fall
    {
        QString passwort;
        int stufe;
        QString rechte;
        bool verwaltungAn;
        bool nurLesenMeldung;
    };
    const Fall faelle[] = {
        {QStringLiteral("Chef"), 0, QStringLiteral("00"), true, false},
        {QStringLiteral("Kasse"), 2, QStringLiteral("01"), false, false},
        {QStringLiteral("Nur lesen"), 6, QStringLiteral("10"), false, true},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.passwort.toStdString());
        // The previous case may have disabled the action, and its messages would count for this
        // one.
        verwaltung.setEnabled(true);
        dialoge.protokoll.clear();
        EXPECT_TRUE(anmelden({ok(fall.passwort)}));
        EXPECT_EQ(passwortstufe, fall.stufe);
        EXPECT_EQ(benutzerrechte, fall.rechte);
        EXPECT_EQ(verwaltung.isEnabled(), fall.verwaltungAn);
        EXPECT_EQ(dialoge.meldungstexte().contains(QStringLiteral(
                      "Sie benutzen ein 'NUR LESEN' Passwort. Deshalb sind für Sie die meisten Module gesperrt!")),
                  fall.nurLesenMeldung);
        EXPECT_EQ(passwortabfragegeladen, 1);
    }
}

// Entries 0 and 6 share the password "Chef". The MASTER entry wins, so its own rights "00" apply
// and not the "11" of entry 6, and no read-only notice appears.
TEST_F(Passwortabfrage, GleichesPasswortInMasterUndLesenGibtMaster)
{
    globaleintragsetzen(6, QStringLiteral("Chef11"));
    EXPECT_TRUE(anmelden({ok(QStringLiteral("Chef"))}));
    EXPECT_EQ(passwortstufe, 0);
    EXPECT_EQ(benutzerrechte, QStringLiteral("00"));
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

// Needs no fixture, because globalanmelden gets its entries as an argument.
TEST(Globalanmeldung, VergleichtGenauUndUeberspringtKurzeEintraege)
{
    std::array<QString, 10> eintraege;
    eintraege[1] = passwortkodieren(QStringLiteral("x"), 1);        // too short for the digits
    // Without its two digits this entry has an empty password, which an empty input must not
    // match.
    eintraege[2] = passwortkodieren(QStringLiteral("10"), 1);       // saved with an empty password
    eintraege[3] = passwortkodieren(QStringLiteral("Abc01"), 1);
    eintraege[4] = passwortkodieren(QStringLiteral("x11"), 1);
    struct Fall
    {
        QString eingabe;
        bool angemeldet;
        int stufe;
    };
    // Case and blanks count, so "abc" and "Abc " fail against "Abc01". "x" passes over the short
    // entry 1 and matches "x11" in entry 4. The level in a failing row is just a filler and is not
    // compared.
    const Fall faelle[] = {
        {QStringLiteral("Abc"), true, 3},   {QStringLiteral("abc"), false, 0}, {QStringLiteral("Abc "), false, 0},
        {QStringLiteral(" Abc"), false, 0}, {QString(), false, 0},             {QStringLiteral("x"), true, 4},
    };
    for (const Fall& fall : faelle) {
        const Anmeldeergebnis ergebnis = globalanmelden(eintraege, fall.eingabe);
        EXPECT_EQ(ergebnis.angemeldet(), fall.angemeldet) << fall.eingabe.toStdString();
        if (fall.angemeldet) {
            EXPECT_EQ(ergebnis.stufe, fall.stufe);
        }
    }
}

TEST_F(Passwortabfrage, FalschesGlobalesPasswortBeendetOhneEtwasZuSchreiben)
{
    // The trailing blank makes the password wrong: global passwords are compared untrimmed, unlike
    // the personal ones further down.
    EXPECT_FALSE(anmelden({ok(QStringLiteral("Chef "))}));
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Es wurde ein falsches Passwort eingegeben. ZEB wird beendet!\r\n\r\n"
                                         "Bitte beachten Sie, daß Sie bei personenbezogenen Paßwörtern auch der "
                                         "Name ausgewählt werdem muß!")});
    // Level 0 is also the level of MASTER, so it does not show on its own that nobody is logged
    // in; the empty rights and `erfolgt` do.
    EXPECT_EQ(passwortstufe, 0);
    EXPECT_TRUE(benutzerrechte.isEmpty());
    EXPECT_FALSE(anmeldestand.erfolgt);
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));
    EXPECT_FALSE(QFile::exists(benutzerprotokollpfad()));
}

TEST_F(Passwortabfrage, AbbrechenBeendetDasProgramm)
{
    EXPECT_FALSE(anmelden({[](O_Passwortabfrage& f) { f.abbvKlick(); }}));
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Passworteingabe wurde abgebrochen. ZEB wird beendet!")});
    EXPECT_EQ(passwortstufe, 0);
}

TEST_F(Passwortabfrage, FensterOhneKnopfGeschlossenLaesstNiemandenHinein)
{
    // Closing the window without a button must count as a failed login, not as a pass.
    EXPECT_FALSE(anmelden({[](O_Passwortabfrage& f) { f.reject(); }}));
}

TEST_F(Passwortabfrage, OhneAbfrageOderOhneMasterEintragKeinFenster)
{
    passwortabfrage = 0;
    // No steps are needed, since the login succeeds without a window; the empty log below confirms
    // that none was opened.
    EXPECT_TRUE(anmelden({}));
    passwortabfrage = 1;
    // With the prompt on but no MASTER entry the login is skipped as well.
    passwoerter[0].clear();
    EXPECT_TRUE(anmelden({}));
    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_EQ(benutzertext(), QStringLiteral("Ohne Passwort"));
}

TEST_F(Passwortabfrage, LeeresPasswortUndFalscheBestaetigungLassenDasFensterOffen)
{
    // Two rejected clicks, a look at the fields and a valid login share one window. The third step
    // sees in `felder` what the wrong confirmation left: three cleared fields.
    EXPECT_TRUE(anmelden({ok(QString()),
                          ok(QStringLiteral("Chef"), 0, QStringLiteral("Neu1"), QStringLiteral("Neu2")),
                          [&](O_Passwortabfrage&) {
                              EXPECT_EQ(felder, (QStringList{QString(), QString(), QString()}));
                          },
                          ok(QStringLiteral("Chef"))}));
    EXPECT_EQ(dialoge.meldungstexte(),
              (QStringList{QStringLiteral("Bitte geben Sie ein Passwort ein"),
                           QStringLiteral("Sie haben ein neues Passwort gewünscht und dieses falsch bestätigt. "
                                          "Bitte geben Sie alle Eingaben nochmals ein!")}));
    // "Chef" was right in the second click, yet the failed confirmation kept the old entry.
    EXPECT_EQ(passwortkodieren(passwoerter[0], 0), QStringLiteral("Chef00"));
}

TEST_F(Passwortabfrage, NeuesGlobalesPasswortBehaeltRechteUndWirdGespeichert)
{
    EXPECT_TRUE(anmelden({ok(QStringLiteral("Kasse"), 0, QStringLiteral("Kasse2025"))}));
    // The old digits are put behind the new password: "Kasse2025" and "01" give "Kasse202501".
    EXPECT_EQ(passwortkodieren(passwoerter[2], 0), QStringLiteral("Kasse202501"));
    EXPECT_EQ(passwortkodieren(benutzernamen[2], 0), QStringLiteral("Kassenwart"));
    // Reads the file back, to show that the change went beyond memory and that the MASTER entry
    // was saved along with it.
    const Einstellungen gespeichert = Einstellungsdatei::lesen(Einstellungsdatei::pfad()).einstellungen;
    EXPECT_EQ(passwortkodieren(gespeichert.passwoerter[2], 0), QStringLiteral("Kasse202501"));
    EXPECT_EQ(passwortkodieren(gespeichert.passwoerter[0], 0), QStringLiteral("Chef00"));
}

TEST_F(Passwortabfrage, NeuesPasswortMitUnspeicherbarenZeichenOderRandblankWirdAbgelehnt)
{
    // The old password is right in each click; the first two fail because of the new one. The
    // emoji takes two UTF-16 units in a QString but has to be reported as one character.
    EXPECT_TRUE(anmelden({ok(QStringLiteral("Kasse"), 0, QStringLiteral("Caf\u00e8\U0001F600")),
                          ok(QStringLiteral("Kasse"), 0, QStringLiteral("neu ")), ok(QStringLiteral("Kasse"))}));
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 2);
    EXPECT_EQ(texte[0], QStringLiteral("Das neue Passwort kann nicht übernommen werden weil...\r\n\r\n"
                                       "...das neue Passwort enthält Zeichen, die nicht gespeichert werden "
                                       "können: \"\u00e8\", \"\U0001F600\"\r\n"));
    EXPECT_TRUE(texte[1].contains(QStringLiteral("...das neue Passwort beginnt oder endet mit einem Leerzeichen")));
    EXPECT_EQ(passwortkodieren(passwoerter[2], 0), QStringLiteral("Kasse01"));
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));
}

TEST_F(Passwortabfrage, PersoenlicheAnmeldungLaesstNurDasEigeneMitgliedUebrig)
{
    // Czech has the same password as Berg but other digits, so the rights "10" show that the
    // selected member decides. Row 2 is Berg because row 0 is the global entry.
    mitgliedanlegen(QStringLiteral("Adler"), QStringLiteral("Anna"));
    const QString id = mitgliedanlegen(QStringLiteral("Berg"), QStringLiteral("Bernd"), QStringLiteral("Schuss10"));
    mitgliedanlegen(QStringLiteral("Czech"), QStringLiteral("Carla"), QStringLiteral("Schuss00"));

    // The wrong password leaves the window open; the second try succeeds because blanks around a
    // personal password are ignored.
    EXPECT_TRUE(anmelden({ok(QStringLiteral("falsch"), 2), ok(QStringLiteral("  Schuss "), 2)}));
    // The global row and three members.
    EXPECT_EQ(kom, 4);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{
                  QStringLiteral("Das eingegebene Paßwort stimmt mit dem angegebenen Benutzer nicht überein!")});
    EXPECT_EQ(passwortstufe, 10);
    EXPECT_EQ(benutzerrechte, QStringLiteral("10"));
    // The list shrinks to the member who logged in; cells count from 1, so (1, 1) is the ID.
    ASSERT_EQ(liste.zeilenanzahl(), 1);
    EXPECT_EQ(liste.zelltext(1, 1), id);
    EXPECT_EQ(anmeldestand.mitgliedid, id);
    EXPECT_FALSE(verwaltung.isEnabled());
    EXPECT_EQ(benutzertext(), QStringLiteral("Berg Bernd N-Berg"));
}

TEST_F(Passwortabfrage, MitgliedOhnePersoenlichesPasswortKommtNichtHinein)
{
    mitgliedanlegen(QStringLiteral("Adler"), QStringLiteral("Anna"));
    mitgliedanlegen(QStringLiteral("Berg"), QStringLiteral("Bernd"), QStringLiteral("11")); // digits only
    // Neither click closes the window, so the last step has to cancel. Typing Berg's "11" does not
    // help, because those are rights digits with no password in front.
    EXPECT_FALSE(anmelden({ok(QStringLiteral("   "), 1), ok(QStringLiteral("11"), 2),
                           [](O_Passwortabfrage& f) { f.abbvKlick(); }}));
    const QStringList texte = dialoge.meldungstexte();
    // Two refusals with the same text and the notice about cancelling.
    ASSERT_EQ(texte.size(), 3);
    EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Für den ausgewählten Schützen ist kein personenbezogenes")));
    EXPECT_EQ(texte[1], texte[0]);
    EXPECT_EQ(liste.zeilenanzahl(), 2);
}

TEST_F(Passwortabfrage, NeuesPersoenlichesPasswortWirdSofortGeschrieben)
{
    const QString id = mitgliedanlegen(QStringLiteral("Berg"), QStringLiteral("Bernd"), QStringLiteral("alt01"));
    EXPECT_TRUE(anmelden({ok(QStringLiteral("alt"), 1, QStringLiteral("neu"))}));
    // A personal password goes into the member's database row with its digits kept, so "alt01"
    // becomes "neu01" and no settings file is needed.
    EXPECT_EQ(personenpasswort(id), QStringLiteral("neu01"));
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));
}

TEST_F(Passwortabfrage, BenutzerprotokollNenntDenBenutzerDesEintrags)
{
    EXPECT_TRUE(anmelden({ok(QStringLiteral("Kasse"))}));
    // The log line takes the user from the login state, so the login must come first.
    startzeileschreiben();
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(benutzerprotokollpfad(), zeilen));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("  Kassenwart")));
    // Looks for the entry with its digits, since "Kasse" alone is also part of "Kassenwart".
    EXPECT_FALSE(zeilen[0].contains(QStringLiteral("Kasse01")));
}
