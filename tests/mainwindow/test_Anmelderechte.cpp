// What each kind of login reaches, through the real login at start: the
// menus, the member editor, the finance tab, the mail window, the settings
// and "Letzte Liste".

#include "core/Berichtsdatei.h"
#include "core/Anmeldung.h"
#include "biathlon/Biathlonmenue.h"
#include "competitions/Wettkampffenster.h"
#include "core/klasseneditor/O_Disziplinen.h"
#include "core/klasseneditor/O_Klassen.h"
#include "events/S_Ausscheidungsschiessen.h"
#include "events/sbogen.h"
#include "events/srwk.h"
#include "exchange/L_Onlinezebdaten.h"
#include "exchange/O_Datensicherung.h"
#include "exchange/Pocketexport.h"
#include "exchange/Z6_ZEB_Update.h"
#include "office/antrag/S_Antraege.h"
#include "office/jahresplan/S_Jahresplanung.h"
#include "office/serienbrief/S_Serienbrief.h"
#include "office/tagebuch/S_Tagebuch.h"
#include "office/termine/S_Terminplaner.h"
#include "office/urkunde/S_Urkundendruck.h"
#include "support/Mitgliederlistenattrappe.h"
#include "training/plan/Trainingsaufrufe.h"
#include "core/Einstellslots.h"
#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/Programmvariablen.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "mainwindow/Hauptmenue.h"
#include "mainwindow/Mitgliederliste.h"
#include "mainwindow/Anmeldetest.h"
#include "mainwindow/Testverein.h"
#include "mainwindow/passwort/O_Passwortabfrage.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "output/mail/S_Mailausgabe.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Mailablage.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>

class Anmelderechte : public Anmeldetest
{
protected:
    // Opens the member editor through "Mitglied ändern" and hands it over.
    void editorBedienen(const std::function<void(M_Mitgliedereingabe&)>& bedienen)
    {
        bool gesehen = false;
        dialoge.fensterbehandlung = [&](QWidget& w) {
            if (auto* editor = qobject_cast<M_Mitgliedereingabe*>(&w)) {
                gesehen = true;
                bedienen(*editor);
                editor->hide();
            } else if (auto* dialog = qobject_cast<QDialog*>(&w)) {
                dialog->reject();
            }
        };
        ASSERT_TRUE(an("mmtgändern"));
        fenster->aktion(QStringLiteral("mmtgändern"))->trigger();
        dialoge.fensterbehandlung = nullptr;
        EXPECT_TRUE(gesehen);
    }

};

// Items whose windows are still to come stay disabled for every login and
// are left out here; menuesteuern's own test covers their rules. The table
// of the closing note, checked item by item: "1" enabled, "0"
// disabled, in the order MASTER, users 00 / 01 / 10, read only 00 / 01,
// personal 00 / 01.
TEST_F(Anmelderechte, MenuepunkteNachAnmeldung)
{
    const std::pair<const char*, const char*> tabelle[] = {
        {"mneuesmitglied", "11100000"},      {"mmtgändern", "11111111"},     {"mmtglöschen_0", "11100000"},
        {"mmtglöschen_1", "11100000"},       {"csuchen", "11111100"},        {"M_BIC_aus_BLZ", "11000000"},
        {"mklasänd", "11100000"},            {"Mfinanzen", "11011000"},      {"fbuchungen", "11010000"},
        {"Mbeitrag", "11011000"},            {"Mgesamtaus", "11011000"},     {"FF_Kostenabrechnung", "11010000"},
        {"Mdatenaus_SEPA", "11010000"},      {"Mjahrab", "11010000"},        {"memailfunktion", "11110000"},
        {"Meinst", "11110000"},              {"opasswort", "10000000"},      {"Mspezial", "11111100"},
        {"Moptionen", "11111100"},           {"Mranglist", "11111111"},      {"menue_neu", "11100000"},
        {"menue_loeschen", "11100000"},      {"menue_finanzen", "11010000"}, {"menue_einstellungen", "11110000"},
        {"menue_aendern", "11111111"},       {"popzeile_1", "11100000"},     {"popzeile_2", "11111111"},
        {"popzeile_4", "11010000"},          {"popzeile_13", "11110011"},
        {"datensicherung", "11000000"},      {"mdatenbankkomprimieren", "11000000"},
        {"mdatenwinzeb40", "11000000"},      {"Msrwk", "11110000"},          {"o_exportpocket", "11010000"},
        {"mexportozeb", "11110000"},         {"Mjublist", "11111100"},       {"mmannschaften", "11110000"},
    };
    for (int k = 0; k < 8; ++k) {
        const Anmeldung& a = *alleAnmeldungen[k];
        SCOPED_TRACE(a.name);
        programmvariablenzuruecksetzen();
        ASSERT_TRUE(startImNeuenOrdner());
        anmelden(a);
        for (const auto& [name, erwartet] : tabelle)
            EXPECT_EQ(an(name), erwartet[k] == '1') << name;
        const bool finanzspaltenBreit = fenster->roli().spaltenbreite(Mitgliederliste::ersteFinanzspalte) > 0;
        EXPECT_EQ(finanzspaltenBreit, QByteArray("11011010")[k] == '1');
        fenster->close();
        fenster.reset();
    }
}

// A personal login is that member's own view: after a change takes its
// row out of the view, "Nächstes" still shows the member itself, and
// "Übernehmen" writes nothing to anyone else.
TEST_F(Anmelderechte, PersoenlicheAnmeldungBearbeitetNurDasEigeneMitglied)
{
    anmelden(person00);
    ASSERT_EQ(fenster->roli().zeilenanzahl(), 1);
    const QString adlerVorher = text(QStringLiteral("select Vorname from Mitglieder where ID = %1").arg(ids[0]));
    QStringList gezeigt;
    editorBedienen([&](M_Mitgliedereingabe& e) {
        gezeigt << e.t[0]->text();
        e.persoenlich->optia[1]->setChecked(true); // "Passiv": leaves "Aktiven Mitglieder"
        ASSERT_TRUE(e.persoenlich->okKlick());
        e.naechstesKlick(1);
        gezeigt << e.t[0]->text();
        e.t[1]->setText(QStringLiteral("Geändert"));
        e.persoenlich->okKlick();
        gezeigt << e.t[0]->text();
    });
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Berg"), QStringLiteral("Berg"), QStringLiteral("Berg")}));
    EXPECT_EQ(text(QStringLiteral("select Vorname from Mitglieder where ID = %1").arg(ids[0])), adlerVorher);
    EXPECT_EQ(text(QStringLiteral("select Aktiv from Mitglieder where ID = %1").arg(ids[1])), QStringLiteral("P"));
}

// Booking, changing and the range-fee transfer on the finance tab: only
// logins of levels 0 to 4 that see finance data; a personal login cannot
// clear its own open fees.
TEST_F(Anmelderechte, FinanzreiterBuchtNurFuerBerechtigte)
{
    const std::pair<const Anmeldung*, bool> faelle[] = {
        {&master, true}, {&benutzer00, true}, {&benutzer10, true}, {&lesen00, false}, {&person00, false}};
    for (const auto& [a, bucht] : faelle) {
        SCOPED_TRACE(a->name);
        programmvariablenzuruecksetzen();
        ASSERT_TRUE(startImNeuenOrdner());
        anmelden(*a);
        const QString vorher = text(QStringLiteral("select count(*) from Finanzen"));
        editorBedienen([&](M_Mitgliedereingabe& e) {
            Finanzbuchungen& f = *e.finanzen;
            EXPECT_EQ(f.buchen1[0]->isEnabled(), bucht);
            EXPECT_EQ(f.buchen1[3]->isEnabled(), bucht);
            EXPECT_EQ(f.standgeldumbuchen->isEnabled(), bucht && a != &benutzer10);
            f.tz[1]->setText(QStringLiteral("40.00"));
            f.buchen1Klick(0);
        });
        const int gebucht = text(QStringLiteral("select count(*) from Finanzen")).toInt() - vorher.toInt();
        EXPECT_EQ(gebucht, bucht ? 1 : 0);
        fenster->close();
        fenster.reset();
    }
}

// The mail window sends nothing below the users' levels, and a read-only
// login stores no letter.
TEST_F(Anmelderechte, MailfensterSendetNurFuerBenutzer)
{
    Mailablage ablage;
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Mail = 'a@verein.de'")));
    const std::tuple<const Anmeldung*, bool, bool> faelle[] = {
        {&master, true, true}, {&benutzer10, true, true}, {&lesen00, false, false}, {&person00, false, true}};
    for (const auto& [a, sendet, speichert] : faelle) {
        SCOPED_TRACE(a->name);
        programmvariablenzuruecksetzen();
        ASSERT_TRUE(startImNeuenOrdner());
        anmelden(*a);
        const std::size_t vorher = ablage.post().size();
        S_Mailausgabe mail;
        EXPECT_EQ(mail.drucken->isEnabled(), sendet);
        EXPECT_EQ(mail.sichern[0]->isEnabled(), speichert);
        mail.auswahlKlick(0);
        mail.te[3]->setText(QStringLiteral("Rundbrief"));
        mail.druckenKlick();
        EXPECT_EQ(ablage.post().size() - vorher, sendet ? std::size_t(4) : std::size_t(0));
        fenster->close();
        fenster.reset();
    }
}

// A report an earlier run wrote (here: the MASTER's fee list with every
// member's bank data) is shown through "Letzte Liste" only to the MASTER;
// every other login sees only what it wrote itself.
TEST_F(Anmelderechte, LetzteListeZeigtNurEigeneBerichte)
{
    const QString bericht = datenordner + QStringLiteral("BLBEIT.TXT");
    {
        Berichtsdatei alt(bericht);
        alt.zeile(QStringLiteral("Adler DE02120300000000202051 offen 40,00"));
        ASSERT_TRUE(alt.schliessen());
    }
    for (const Anmeldung* a : alleAnmeldungen) {
        SCOPED_TRACE(a->name);
        programmvariablenzuruecksetzen(); // a new run: nothing written yet
        ASSERT_TRUE(startImNeuenOrdner());
        anmelden(*a);
        int gezeigt = 0;
        dialoge.fensterbehandlung = [&](QWidget& w) {
            if (qobject_cast<A_Textausgabe*>(&w))
                ++gezeigt;
            w.hide();
        };
        listendatei = bericht;
        listenausgabezeigen();
        EXPECT_EQ(gezeigt, a->stufe == 0 ? 1 : 0);
        Berichtsdatei eigene(bericht);
        eigene.zeile(QStringLiteral("eigene Liste"));
        ASSERT_TRUE(eigene.schliessen());
        listenausgabezeigen();
        EXPECT_EQ(gezeigt, a->stufe == 0 ? 2 : 1);
        dialoge.fensterbehandlung = nullptr;
        fenster->close();
        fenster.reset();
    }
}

// The fee rates of the settings are finance data.
TEST_F(Anmelderechte, BeitragssaetzeNurMitFinanzdaten)
{
    for (const Anmeldung* a : {&master, &benutzer00, &benutzer01}) {
        SCOPED_TRACE(a->name);
        programmvariablenzuruecksetzen();
        ASSERT_TRUE(startImNeuenOrdner());
        anmelden(*a);
        einstellungsfenster().aktivieren();
        EXPECT_EQ(einstellungsfenster().sstab->isTabEnabled(O_Einstellungen::beitragsreiter), a != &benutzer01);
        fenster->close();
        fenster.reset();
    }
}

// Reached however it may be, a window that writes the club's files or
// replaces the database refuses a login that may not do so, and opens
// nothing.
TEST_F(Anmelderechte, DateifensterWeisenNichtBerechtigteAb)
{
    const Mitgliederlistenattrappe liste;
    using Aufruf = std::function<void()>;
    const std::vector<std::pair<const char*, Aufruf>> dateifenster{
        {"Rundenwettkampf", [] { rundenwettkampfzeigen(nullptr); }},
        {"Bogen", [] { bogenzeigen(nullptr); }},
        {"Urkunden", [] { urkundendruckzeigen([](const QString&) { return QStringList(); }, nullptr); }},
        {"Pocket-Export", [] { pocketdatenexportieren(); }},
        {"Online-Export", [] { onlineexportzeigen(nullptr); }},
        {"Ausscheidungsschießen", [] { ausscheidungzeigen(nullptr); }},
        {"Biathlon", [] { biathlonzeigen(nullptr); }},
        {"Wettschießen", [&liste] { wettschiessenoeffnen(liste, nullptr); }},
        {"Vereinsmeister", [&liste] { vereinsmeisteroeffnen(liste, nullptr); }},
        {"Trainings-Programme", [] { trainingsprogrammezeigen(nullptr); }},
        {"Ballistik", [] { ballistikzeigen(nullptr); }},
        {"Klassendaten", [] { klasseneditorzeigen(nullptr, {}); }},
        {"Schießdisziplinen", [] { disziplineneditorzeigen(nullptr); }},
        {"Anträge", [] { antraegezeigen(nullptr); }},
        {"Serienbrief", [&liste] { serienbriefzeigen(304, &liste, nullptr); }},
        {"Etiketten", [&liste] { serienbriefzeigen(305, &liste, nullptr); }},
        {"Terminplaner", [] { terminplanerzeigen(nullptr); }},
        {"Tagebuch", [] { tagebuchzeigen(nullptr); }},
        {"Jahresplanung", [] { jahresplanungzeigen(nullptr); }}};
    const std::vector<std::pair<const char*, Aufruf>> datenbestand{
        {"Datensicherung", [] { datensicherungzeigen({}, nullptr); }},
        {"Datenübernahme", [] { datenuebernahmezeigen({}, nullptr); }}};
    // Level and rights; whether the login may write the club's files.
    const std::tuple<int, const char*, bool> anmeldungen[] = {
        {5, "00", false}, {9, "01", false}, {10, "00", false}, {2, "01", true}, {3, "10", true}};
    for (const auto& [stufe, rechte, dateienErlaubt] : anmeldungen) {
        passwortstufe = stufe;
        benutzerrechte = QString::fromLatin1(rechte);
        auto aufrufe = datenbestand;
        if (!dateienErlaubt)
            aufrufe.insert(aufrufe.end(), dateifenster.begin(), dateifenster.end());
        for (const auto& [name, aufruf] : aufrufe) {
            SCOPED_TRACE(testing::Message() << stufe << "/" << rechte << " " << name);
            dialoge.protokoll.clear();
            aufruf();
            ASSERT_EQ(dialoge.protokoll.size(), 1u);
            EXPECT_EQ(dialoge.protokoll[0].art, GeskripteteDialoge::Eintrag::Art::Meldung);
            EXPECT_TRUE(dialoge.protokoll[0].text.startsWith(QStringLiteral("Mit Ihrer Anmeldung ")));
        }
    }
}
