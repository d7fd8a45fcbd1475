/*
 * Runs the member editor window as a user would and checks what reaches the form, the member list,
 * the messages and the database. Most tests store members through the fixture, call listefuellen,
 * then open the editor with bearbeiten, whose callback types and clicks while the window is open.
 * After the window is gone they compare the stored columns with the expected ones. The scripted
 * dialogs in dialoge hold the messages shown and the answers to give, so a test that opens several
 * editors clears the record in between where it counts messages. The mode number passed on opening
 * decides between a new member (2) and a stored one, and which tab comes first.
 */
#include "Mitgliederumgebung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/Mitgliedervorgaben.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/KlassenDisziplinen.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "members/Listenknoepfe.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/details/Detailreiter.h"
#include "members/details/Notizen.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "members/Mitgliedbearbeitung.h"
#include "members/PersoenlicheDaten.h"
#include "platform/Betrag.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QHeaderView>
#include <QRegion>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QSet>
#include <QTabWidget>
#include <QTest>

#include <sqlite3.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// Shows the editor the way the menu does and hands it to `bedienen` while it
// is open (shown and active, so focus moves as it does for a user).
void bearbeiten(GeskripteteDialoge& dialoge, int modus, Mitgliederlistenzugriff& liste,
                const std::function<void(M_Mitgliedereingabe&)>& bedienen)
{
    // The checks of a test sit in bedienen, which runs inside the window handler. If the editor
    // never opened, none of them would run and the test would pass, so this flag is checked at the
    // end.
    bool gesehen = false;
    // The handler refers to locals of this function and is replaced by each call of bearbeiten. A
    // test that opens the editor by another route sets its own, as
    // OhneDatenbankBleibtEsBeiEinerMeldung does.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        auto* fenster = qobject_cast<M_Mitgliedereingabe*>(&w);
        if (!fenster) { // a window the editor opens, such as the help
            w.hide();
            return;
        }
        fenster->show();
        QApplication::setActiveWindow(fenster);
        gesehen = true;
        bedienen(*fenster);
        // A callback may have closed the editor already by clicking abbv. Hiding a hidden widget
        // changes nothing in Qt, so both ways of ending meet here. Hiding answers no question,
        // which is why a case that ends with the window still open adds no second message.
        fenster->hide();
    };
    mitgliedbearbeiten(modus, liste, nullptr);
    EXPECT_TRUE(gesehen);
}

// Chooses a pick-list entry with the arrow keys, as a user does.
void waehlen(sevText& feld, int eintrag)
{
    // The field must have a pick list, since the pointer is used unchecked, and eintrag must be an
    // existing entry counted from 0. Up and Down stop at the ends of the list, so an index outside
    // it would keep a loop running. One of the two loops at most does any work: from entry 2 to
    // entry 1 the first is skipped and the second sends one Up.
    QComboBox& liste = *feld.auswahlfeld();
    feld.setFocus(Qt::TabFocusReason);
    while (liste.currentIndex() < eintrag)
        QTest::keyClick(&liste, Qt::Key_Down);
    while (liste.currentIndex() > eintrag)
        QTest::keyClick(&liste, Qt::Key_Up);
}

// Sends a real press and release to the middle of the button, so a disabled button stays without
// effect as it does for a user. The button has to be on the tab in front; for buttons on tabs
// behind it ListenknoepfeRufenIhrenOeffnerMitHauptlisteUndEditor uses click() instead.
void klicken(QAbstractButton& knopf)
{
    QTest::mouseClick(&knopf, Qt::LeftButton);
}

// The columns whose values differ, with both values.
QStringList abweichendeSpalten(const QVariantMap& ist, const QVariantMap& soll)
{
    // Goes through the keys of soll, so a column that stands only in ist is not reported, while
    // one missing from ist counts as an invalid value. An entry reads like "Vorname=Zoë statt
    // Zoe". Comparing the result with an empty list makes a failing test print just the differing
    // columns instead of two whole rows.
    QStringList abweichend;
    for (auto it = soll.cbegin(); it != soll.cend(); ++it)
        if (ist.value(it.key()) != it.value())
            abweichend << it.key() + QLatin1Char('=') + ist.value(it.key()).toString() + QStringLiteral(" statt ")
                              + it.value().toString();
    return abweichend;
}

// Null, an empty text and a column name the map does not have all come out as an empty string.
// Where the difference matters, the tests look at isValid() of the value or compare whole maps.
QString text(const QVariantMap& zeile, const char* spalte)
{
    return zeile.value(QString::fromLatin1(spalte)).toString();
}

} // namespace

// GoogleTest creates a new fixture object for each test. The tests share the helper below and what
// the base class offers, such as db, liste and dialoge; a change one test makes to them must not
// be counted on by another.
class Mitgliedereingabe : public Mitgliederumgebung
{
protected:
    // A stored member with values that a careless load and write would
    // change: Null codes, a status letter of none of the options, an IBAN
    // that fails the check (unless bank data that pass are wanted), an
    // apostrophe, an amount with four decimals.
    int eigenwilligesMitglied(bool pruefbareBankdaten = false)
    {
        // Each value shows a particular loss if the form wrote back what it displays: 12,3456
        // would become 12,35 when rounded to the cent, and the quotes, the semicolon and the
        // apostrophe would break a statement put together as text.
        Spalten spalten{{QStringLiteral("Nachname"), QStringLiteral("D'Angelo")},
                        {QStringLiteral("Vorname"), QStringLiteral("Zoë")},
                        {QStringLiteral("Mitgliedsnr"), QStringLiteral("7")},
                        {QStringLiteral("Strasse"), QStringLiteral("Weg 5; \"Hof\"")},
                        {QStringLiteral("Aktiv"), QStringLiteral("X")},
                        {QStringLiteral("Beitrag"), QVariant::fromValue(*Betrag::lesen(u"12,3456"))},
                        {QStringLiteral("Pflichtstunden"), 1.25f},
                        {QStringLiteral("Beitragsatz"), 150}};
        // A caller that stores the member without touching its bank fields passes true, as
        // SchluesselfeldAufAnderemReiterWirdGespeichertOhneVerlust does. With false the caller has
        // to replace the bank code and the IBAN before it saves: the bank code here has seven
        // digits, which the form refuses.
        if (!pruefbareBankdaten)
            spalten.insert(spalten.end(), {{QStringLiteral("IBAN"), QStringLiteral("DE00123")},
                                           {QStringLiteral("BIC"), QStringLiteral("XYZ")},
                                           {QStringLiteral("BLZ"), QStringLiteral("1234567")}});
        return mitgliedanlegen(spalten);
    }
};

TEST_F(Mitgliedereingabe, NeuesMitgliedWirdWieVonHandEingegebenGespeichert)
{
    // The salutation, the fee rate and the default fee are set before the editor opens, because
    // the form is expected to offer them from the start. Salutation 1 pairs "Frau" with "W", which
    // is the pair checked once the entry is chosen.
    anredesetzen(1, QStringLiteral("Frau"), QStringLiteral("W"));
    beitragsatzsetzen(1, beitragsatzzeilebilden(1, {QStringLiteral("Jugend"), *Betrag::lesen(u"10000"), 10.0f,
                                                    *Betrag::lesen(u"15,5"), *Betrag::lesen(u"20")}));
    vorgabebeitrag = QStringLiteral("50,00");
    listefuellen();
    // Mode 2 opens an empty form for a new member. There is no stored member to step from, so both
    // step buttons are off and the name choice is hidden.
    bearbeiten(dialoge, 2, liste, [&](M_Mitgliedereingabe& f) {
        EXPECT_EQ(f.sstab->currentIndex(), 0);
        EXPECT_TRUE(f.sstab->isTabEnabled(0));
        EXPECT_FALSE(f.naechstes[0]->isEnabled());
        EXPECT_FALSE(f.naechstes[1]->isEnabled());
        EXPECT_FALSE(f.komnamen->isVisible());
        EXPECT_FALSE(f.bez33->isVisible());
        EXPECT_FALSE(f.persoenlich->label->isVisible());
        EXPECT_FALSE(f.persoenlich->geaendert());

        eintippen(*f.persoenlich->t[0], QStringLiteral("O'Brien-Müßig"));
        eintippen(*f.persoenlich->t[1], QStringLiteral("Jürgen"));
        eintippen(*f.persoenlich->t[2], QStringLiteral("17"));
        waehlen(*f.persoenlich->kom[0], 1); // "Frau" brings the sex
        EXPECT_EQ(f.persoenlich->kom[7]->text(), QStringLiteral("W"));
        eintippen(*f.persoenlich->t[3], QStringLiteral("Am Anger 3; \"Hinterhaus\""));
        eintippen(*f.persoenlich->t[4], QStringLiteral("82110"));
        eintippen(*f.persoenlich->t[5], QStringLiteral("Germering"));
        eintippen(*f.persoenlich->t[6], QStringLiteral("089 123"));
        eintippen(*f.persoenlich->t[23], QStringLiteral("089 456"));
        eintippen(*f.persoenlich->t[22], QStringLiteral("089 789"));
        eintippen(*f.persoenlich->t[24], QStringLiteral("0171 1"));
        // A day and month without a year are completed on leaving the field; here "1.5" becomes
        // "01.05.2024". The later check of Geburtsdatum expects that same completed date in the
        // database.
        eintippen(*f.persoenlich->tdat[0], QStringLiteral("1.5"));
        EXPECT_EQ(f.persoenlich->tdat[0]->text(), QStringLiteral("01.05.2024"));
        eintippen(*f.persoenlich->tdat[3], QStringLiteral("12.06.2015"));
        eintippen(*f.persoenlich->tdat[1], QStringLiteral("01.01.2020"));
        eintippen(*f.persoenlich->t[26], QStringLiteral("Köln"));
        eintippen(*f.persoenlich->t[27], QStringLiteral("Büchsenmacherin"));
        eintippen(*f.persoenlich->t[25], QStringLiteral("j.obrien@example.de"));
        eintippen(*f.persoenlich->t[37], QStringLiteral("K-1"));
        eintippen(*f.persoenlich->t[38], QStringLiteral("V-2"));
        eintippen(*f.persoenlich->t[39], QStringLiteral("B-3"));
        // The IBAN is formed once both bank code and account number are there, so the checks wait
        // for the second of the two. It is DE, the check digits 89, the eight-digit bank code
        // 37040044 and the ten-digit account number 0532013000 in a row. The BIC and the bank name
        // come along without being typed.
        eintippen(*f.persoenlich->t[8], QStringLiteral("37040044"));
        eintippen(*f.persoenlich->t[7], QStringLiteral("0532013000"));
        EXPECT_EQ(f.persoenlich->t[40]->text(), QStringLiteral("DE89370400440532013000"));
        EXPECT_EQ(f.persoenlich->t[41]->text(), QStringLiteral("COBADEFFXXX"));
        EXPECT_EQ(f.persoenlich->kom[1]->text(), QStringLiteral("Commerzbank"));
        eintippen(*f.persoenlich->tdat[6], QStringLiteral("15.09.2024"));
        // This button builds the account holder from the first name and surname fields, so both
        // must have been typed before it is clicked.
        klicken(*f.persoenlich->rovonn);
        EXPECT_EQ(f.persoenlich->t[9]->text(), QStringLiteral("Jürgen O'Brien-Müßig"));
        // Choosing a rate overwrites the default fee of 50,00 and fills the replacement payment.
        // Entry 2 belongs to rate 1, so the list position is the rate number plus one, and the
        // position is what is stored: Beitragsatz is expected to be 2 below. The ten hours of the
        // rate turn up in Pflichtstunden.
        waehlen(*f.persoenlich->kom[3], 2); // fee rate 1 with a yearly fee of 10000.00
        EXPECT_EQ(f.persoenlich->t[10]->text(), QStringLiteral("10000,00"));
        EXPECT_EQ(f.persoenlich->t[12]->text(), QStringLiteral("15,50"));
        waehlen(*f.persoenlich->kom[6], 1);
        eintippen(*f.persoenlich->t[28], QStringLiteral("25,00"));
        eintippen(*f.persoenlich->t[30], QStringLiteral("Schlüssel"));
        eintippen(*f.persoenlich->t[29], QStringLiteral("5,5"));
        eintippen(*f.persoenlich->t[31], QStringLiteral("Spind €"));
        eintippen(*f.persoenlich->kom[4], QStringLiteral("Bogen"));
        waehlen(*f.persoenlich->kom[2], 1);
        eintippen(*f.persoenlich->kom[5], QStringLiteral("Schützenmeisterin"));
        eintippen(*f.persoenlich->t[13], QStringLiteral("Königin 2023"));
        eintippen(*f.persoenlich->t[14], QStringLiteral("SP-1"));
        eintippen(*f.persoenlich->t[15], QStringLiteral("WP-2"));
        // The second status option is stored as "P" in Aktiv. The check boxes clicked next each
        // store an "X" in a column of their own.
        klicken(*f.persoenlich->optia[1]);
        for (QCheckBox* k : {f.persoenlich->konvorstand, f.persoenlich->konkarte[0], f.persoenlich->konkarte[1], f.persoenlich->konehrmtg, f.persoenlich->konpostsperre, f.persoenlich->konstamm})
            klicken(*k);

        // Saving a new member leaves the window open with a fresh form, ready for the next one.
        // The fields go back to their defaults, so the fee shows 50,00 again and not the 10000,00
        // of the rate, and the fresh form does not count as changed.
        klicken(*f.persoenlich->ok);
        EXPECT_EQ(f.persoenlich->t[0]->text(), QString()) << "the form shows the defaults again";
        EXPECT_EQ(f.persoenlich->t[10]->text(), QStringLiteral("50,00"));
        EXPECT_EQ(f.persoenlich->kom[6]->index(), 1) << "the payment kind stays for the next member";
        EXPECT_FALSE(f.persoenlich->geaendert());
    });

    // The message list is checked before the columns, since a refused save would otherwise show up
    // only as a long row of wrong values. Joining the texts into the failure output names the
    // reason at once.
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    EXPECT_EQ(liste.alleNeuGelesen, 0);
    EXPECT_EQ(listenaktualisierung, 0) << "the new row is in the list; no whole re-read is due";
    // The member just saved is the one row in the table, so it is read without an id and its id is
    // then taken from the row.
    const QVariantMap m = spaltenAlle();
    ASSERT_FALSE(m.isEmpty());
    EXPECT_EQ(liste.neuGeleseneMitglieder, QList<int>{m.value("ID").toInt()}) << "the list shows the new member";
    const std::vector<std::pair<const char*, QString>> texte{
        {"Nachname", "O'Brien-Müßig"}, {"Vorname", "Jürgen"}, {"Mitgliedsnr", "17"}, {"Anrede", "Frau"},
        {"Strasse", "Am Anger 3; \"Hinterhaus\""}, {"PLZ", "82110"}, {"Ort", "Germering"},
        {"Tel_Privat", "089 123"}, {"Tel_Gesch", "089 456"}, {"FAX", "089 789"}, {"Tel_Funk", "0171 1"},
        {"Geburtsort", "Köln"}, {"Beruf", "Büchsenmacherin"}, {"Mail", "j.obrien@example.de"},
        {"MtgNrKreis", "K-1"}, {"MtgNrVerband", "V-2"}, {"MtgNrBund", "B-3"}, {"Kontonr", "0532013000"},
        {"BLZ", "37040044"}, {"IBAN", "DE89370400440532013000"}, {"BIC", "COBADEFFXXX"}, {"Bank", "Commerzbank"},
        {"Kontoinhaber", "Jürgen O'Brien-Müßig"}, {"Pfandart_1", "Schlüssel"}, {"Pfandart_2", "Spind €"},
        {"Abteilung", "Bogen"}, {"Rang", "Schützenmeisterin"}, {"Titel", "Königin 2023"},
        {"Sportpassnr", "SP-1"}, {"Wettkampfpassnr", "WP-2"}, {"Geschlecht", "W"}, {"Aktiv", "P"},
        {"Vorstand", "X"}, {"Waffenkarte_gelb", "X"}, {"Waffenkarte_gruen", "X"}, {"Ehrenmitglied", "X"},
        {"Postsperre", "X"}, {"Zweitmitglied", "X"}};
    // The column name goes into the failure output, because the compared texts alone would not
    // tell which of the many pairs differed.
    for (const auto& [spalte, erwartet] : texte)
        EXPECT_EQ(text(m, spalte), erwartet) << spalte;
    EXPECT_EQ(m.value("Geburtsdatum").toDate(), QDate(2024, 5, 1));
    EXPECT_EQ(m.value("Hochzeitsdatum").toDate(), QDate(2015, 6, 12));
    EXPECT_EQ(m.value("Eintrittsdatum").toDate(), QDate(2020, 1, 1));
    EXPECT_EQ(m.value("Mandatsdatum").toDate(), QDate(2024, 9, 15));
    EXPECT_FALSE(m.value("Austrittsdatum").isValid());
    EXPECT_EQ(m.value("Beitrag").value<Betrag>(), *Betrag::lesen(u"10000"));
    EXPECT_EQ(m.value("Ersatzleistung").value<Betrag>(), *Betrag::lesen(u"15,5"));
    EXPECT_FLOAT_EQ(m.value("Pflichtstunden").toFloat(), 10.0f);
    EXPECT_FLOAT_EQ(m.value("Pfand_2").toFloat(), 5.5f);
    EXPECT_EQ(m.value("Beitragsatz").toInt(), 2);
    EXPECT_EQ(m.value("Klasse").toInt(), 1);
    EXPECT_EQ(m.value("Zahlungsart").toInt(), 1);
    // Columns without input on this form have to stay Null and not become an empty text or 0. The
    // map also gives an invalid value for a name it does not know, so these names must match the
    // table's columns exactly or the check proves nothing.
    for (const char* leer : {"Notiz", "Notizdatum", "Passwort", "Selektiert", "Beitrag_offen"})
        EXPECT_FALSE(m.value(leer).isValid()) << leer;
}

// Quick entry of a family: the next new member keeps the payment kind, and
// the window says so when it is "Barzahler"; a mandate belongs to the one
// member who gave it and never passes to the next.
TEST_F(Mitgliedereingabe, NeuesMitgliedErbtKeinMandat)
{
    listefuellen();
    bearbeiten(dialoge, 2, liste, [&](M_Mitgliedereingabe& f) {
        PersoenlicheDaten& p = *f.persoenlich;
        EXPECT_FALSE(p.zahlungsarthinweis->isVisible());
        // Enters and saves one member of the family. An empty mandate or a negative payment kind
        // means that the field is left as the form presents it, which is how the test sees what
        // the save before it has left behind.
        const auto eingeben = [&](const char* vorname, const QString& mandat, int zahlungsart) {
            eintippen(*p.t[0], QStringLiteral("Huber"));
            eintippen(*p.t[1], QString::fromUtf8(vorname));
            if (!mandat.isEmpty())
                eintippen(*p.tdat[6], mandat);
            if (zahlungsart >= 0)
                waehlen(*p.kom[6], zahlungsart);
            klicken(*p.ok);
        };
        // The mandate field is compared with another date field that was not typed into, so the
        // test needs no knowledge of how an empty date field displays itself. Payment kind 0 is
        // carried over too, but shows no hint.
        eingeben("Vater", QStringLiteral("15.09.2024"), 0);
        EXPECT_EQ(p.tdat[6]->text(), p.tdat[4]->text()) << "the next member's mandate date is empty";
        EXPECT_EQ(p.kom[6]->index(), 0);
        EXPECT_FALSE(p.zahlungsarthinweis->isVisible());
        eingeben("Mutter", QString(), 1);
        EXPECT_EQ(p.kom[6]->index(), 1) << "the payment kind stays for the next member";
        EXPECT_TRUE(p.zahlungsarthinweis->isVisible());
        // The son is saved with -1, so his stored kind 1 comes from the mother's entry. The hint
        // is still there after his save, because the kind is handed on once more to the next form.
        eingeben("Sohn", QString(), -1);
        EXPECT_TRUE(p.zahlungsarthinweis->isVisible());
        // Choosing kind 0 by hand removes the hint, and the daughter then stores 0. Her own
        // mandate date is typed, which shows that a mandate can be given again after members
        // without one.
        waehlen(*p.kom[6], 0);
        EXPECT_FALSE(p.zahlungsarthinweis->isVisible()) << "a kind chosen is no longer the one taken over";
        eingeben("Tochter", QStringLiteral("01.10.2024"), -1);
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    // An empty QDate stands for no mandate, since a Null column converts to a null date. The
    // relatives share the surname Huber, so each row is found by its first name.
    const std::vector<std::tuple<const char*, QDate, int>> erwartet{{"Vater", QDate(2024, 9, 15), 0},
                                                                    {"Mutter", QDate(), 1},
                                                                    {"Sohn", QDate(), 1},
                                                                    {"Tochter", QDate(2024, 10, 1), 0}};
    for (const auto& [vorname, mandat, zahlungsart] : erwartet) {
        const QVariant id = db.wert("select ID from Mitglieder where Vorname = ?", {QString::fromUtf8(vorname)});
        ASSERT_TRUE(id.isValid()) << vorname;
        const QVariantMap m = spalten(id.toInt());
        EXPECT_EQ(m.value("Mandatsdatum").toDate(), mandat) << vorname;
        EXPECT_EQ(m.value("Zahlungsart").toInt(), zahlungsart) << vorname;
    }
}

TEST_F(Mitgliedereingabe, GeaendertesMitgliedWirdGespeichertUnveraendertesNie)
{
    // Called without pruefbareBankdaten, so the member starts with bank data that the form would
    // refuse. Opening and browsing must cope with that; only the save further down needs better
    // values.
    const int id = eigenwilligesMitglied();
    listefuellen();
    const QVariantMap vorher = spalten(id);
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        EXPECT_TRUE(f.persoenlich->label->isVisible());
        EXPECT_TRUE(f.komnamen->isVisible());
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("D'Angelo"));
        EXPECT_FALSE(f.persoenlich->geaendert());
        // okKlick returns false both when a save is refused and when there is nothing to save.
        // Here it is the second case, and the empty message list checked after the window closes
        // tells the two apart.
        EXPECT_FALSE(f.persoenlich->okKlick());
        // With a single member in the list, a step forward and a step back both end on that
        // member. Each step leaves the member and loads it again, which would write if loading
        // alone counted as a change.
        klicken(*f.naechstes[1]);
        klicken(*f.naechstes[0]);
        EXPECT_EQ(spalten(id), vorher) << "browsing stores nothing";

        eintippen(*f.persoenlich->t[6], QStringLiteral("0815"));
        // The eight-digit bank code and the emptied IBAN take the place of the stored values that
        // fail the check, so the save can go through. They are set directly, without keystrokes.
        f.persoenlich->t[8]->setText(QStringLiteral("12345678"));
        f.persoenlich->t[40]->setText(QString());
        klicken(*f.persoenlich->ok);
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    EXPECT_EQ(listenaktualisierung, 0) << "no whole re-read is due when the main window is active again";
    EXPECT_EQ(liste.neuGeleseneMitglieder, QList<int>{id}) << "one row is re-read, not the whole list";
    EXPECT_EQ(liste.alleNeuGelesen, 0);
    QVariantMap nachher = spalten(id);
    EXPECT_EQ(text(nachher, "Tel_Privat"), QStringLiteral("0815"));
    EXPECT_EQ(text(nachher, "BLZ"), QStringLiteral("12345678"));
    EXPECT_EQ(text(nachher, "IBAN"), QString());
    // The three changed columns are taken out of both maps, so the rest can be compared as a
    // whole. This also catches a Null turned into an empty text, the status "X" replaced by an
    // option's letter, or 12,3456 rounded to 12,35.
    for (const char* geaendert : {"Tel_Privat", "BLZ", "IBAN"})
        nachher.remove(QString::fromLatin1(geaendert));
    QVariantMap erwartet = vorher;
    for (const char* geaendert : {"Tel_Privat", "BLZ", "IBAN"})
        erwartet.remove(QString::fromLatin1(geaendert));
    EXPECT_EQ(nachher, erwartet) << "the columns the user did not touch keep their stored values";
}

// A stored member whose fields the completions would change: a bank name
// other than the bank-code file's, no IBAN, a past exit date with status
// "A", a postal code whose town another member gives, a birth year for
// which a class is proposed. Tabbing through every field without typing
// and stepping on writes nothing.
// On a 1280x800 screen, less the frame a window manager puts around the
// window, the tab headings, "Übernehmen", the name choice and the buttons
// beneath stay in view without scrolling; the finance and results tabs
// keep their lists' column headings in view. On a lower screen the window
// still fits and only the personal form scrolls.
TEST_F(Mitgliedereingabe, PasstMitRahmenAufEinenNiedrigenBildschirm)
{
    // The long double name makes the name choice as wide as it may get, since a short name would
    // let the window look narrower than it is with real members.
    mitgliedanlegen({{"Nachname", "Müller-Lüdenscheidt-Überhausen"}, {"Vorname", "Hans-Jürgen"}});
    listefuellen();
    // visibleRegion() is the part of a widget that its parents and the windows' edges do not cut
    // off. Only when it equals the whole rectangle is nothing hidden by scrolling or clipping;
    // isVisible() alone would also be true for a widget that is scrolled out of view.
    const auto ganzZuSehen = [](QWidget* element) {
        return element->isVisible() && element->visibleRegion() == QRegion(element->rect());
    };
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        // The two sizes leave 2 pixels of width and 21 of height for the window frame, so the
        // editor gets 1278x779 and then 1278x699.
        for (const QSize platz : {QSize(1280 - 2, 800 - 21), QSize(1280 - 2, 720 - 21)}) {
            SCOPED_TRACE(platz.height());
            // The window cannot be made smaller than either its layout's minimum or a minimum set
            // by hand, so the larger of both counts. Without this check the resize below could end
            // in a bigger window, and the visibility checks would pass for the wrong size.
            const QSize kleinste = f.minimumSizeHint().expandedTo(f.minimumSize());
            EXPECT_LE(kleinste.width(), platz.width());
            EXPECT_LE(kleinste.height(), platz.height());
            f.resize(platz);
            f.sstab->setCurrentIndex(0);
            // Layouts are brought up to date by events. Without handling them here, the visible
            // regions would still belong to the size or tab before.
            QApplication::processEvents();
            for (QWidget* element : {static_cast<QWidget*>(f.sstab->tabBar()), static_cast<QWidget*>(f.persoenlich->ok),
                                     static_cast<QWidget*>(f.komnamen), static_cast<QWidget*>(f.naechstes[0]),
                                     static_cast<QWidget*>(f.naechstes[1])})
                EXPECT_TRUE(ganzZuSehen(element)) << element->objectName().toStdString();
            for (const int reiter : {1, 6}) {
                f.sstab->setCurrentIndex(reiter);
                QApplication::processEvents();
                const QList<QHeaderView*> koepfe = f.sstab->currentWidget()->findChildren<QHeaderView*>();
                // Counts the headers that were really examined. A tab without a visible horizontal
                // header would otherwise pass because the loop had nothing to check. The viewport
                // is tested, as it is the part of a header that draws the headings.
                int gesehen = 0;
                for (QHeaderView* kopf : koepfe)
                    if (kopf->orientation() == Qt::Horizontal && kopf->isVisible()) {
                        EXPECT_TRUE(ganzZuSehen(kopf->viewport())) << reiter;
                        ++gesehen;
                    }
                EXPECT_GT(gesehen, 0) << reiter;
            }
        }
    });
}

TEST_F(Mitgliedereingabe, DurchblaetternOhneTippenSchreibtNichts)
{
    // Together with the class for men born from 1960 to 1979, this gives the form a class to
    // propose for Adam, who is entered as male and born in 1970. If tabbing applied the proposal,
    // the comparison with vorher would fail.
    klassenautomatik(true);
    klassesetzen(0, QStringLiteral("Herren"), QStringLiteral("1"), QStringLiteral("M"), 1960, 1979);
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}, {"Aktiv", "A"},
                                    {"Austrittsdatum", QDate(2020, 1, 1)}, {"Geburtsdatum", QDate(1970, 1, 1)},
                                    {"Geschlecht", "M"}, {"Bank", "Hausbank"}, {"BLZ", "37040044"},
                                    {"Kontonr", "0532013000"}, {"PLZ", "82110"}});
    // Bauer has the same postal code with the town Germering. That is the town Adam's empty field
    // would receive if leaving the postal code unchanged set off the completion.
    mitgliedanlegen({{"Nachname", "Bauer"}, {"Vorname", "Max"}, {"PLZ", "82110"}, {"Ort", "Germering"}});
    listefuellen(1);
    const QVariantMap vorher = spalten(id);
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        f.persoenlich->t[0]->setFocus(Qt::TabFocusReason);
        QWidget* erstes = QApplication::focusWidget();
        // An ASSERT inside the callback leaves just the callback. The code after bearbeiten still
        // runs, so its checks have to hold up after an early end as well.
        ASSERT_NE(erstes, nullptr);
        QSet<QWidget*> besucht;
        // The start widget is entered in the set before the first Tab, and the walk ends when the
        // focus returns to it. The limit of 500 different widgets ends a walk that keeps reaching
        // new ones.
        do {
            besucht.insert(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (QApplication::focusWidget() != erstes && besucht.size() < 500);
        // Makes sure that the walk really went through the fields with completions, as an
        // untouched row would prove little if Tab had skipped them. The focus lies on a field's
        // inner input or on its pick list, so either of the two counts as visited.
        for (sevText* feld : {f.persoenlich->t[4], f.persoenlich->t[7], f.persoenlich->t[8], f.persoenlich->t[40], f.persoenlich->tdat[0], f.persoenlich->tdat[2], f.persoenlich->kom[7]})
            EXPECT_TRUE(besucht.contains(feld->eingabefeld()) || besucht.contains(feld->auswahlfeld()))
                << feld->objectName().toStdString();
        for (QWidget* stopp : besucht)
            EXPECT_EQ(qobject_cast<QScrollArea*>(stopp), nullptr) << "Tab stopped on a scroll area";
        EXPECT_FALSE(f.persoenlich->geaendert());
        EXPECT_EQ(f.persoenlich->t[5]->text(), QString());
        EXPECT_TRUE(f.persoenlich->optia[0]->isChecked());
        // Stepping on is the moment at which a changed member would be stored, so the comparison
        // with vorher after the window closes covers the tabbing and this step together.
        klicken(*f.naechstes[1]);
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Bauer"));
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    EXPECT_EQ(spalten(id), vorher);
    EXPECT_EQ(listenaktualisierung, 0);
}

TEST_F(Mitgliedereingabe, NavigationLaeuftImKreisUndNamenswahlTrifftDieZeile)
{
    for (const char* name : {"Adam", "Bauer", "Clausen"})
        mitgliedanlegen({{"Nachname", name}, {"Vorname", "Eva"}});
    listefuellen(3);
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        // List rows count from 1 and the entries of the name choice from 0, so Clausen in row 3 is
        // entry 2. The step forward from row 3 wraps to row 1, and the step back from there wraps
        // to row 3. Choosing entry 1 then leads to row 2, Bauer.
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Clausen"));
        EXPECT_EQ(f.komnamen->index(), 2);
        klicken(*f.naechstes[1]);
        EXPECT_EQ(liste.aktuelleZeile(), 1);
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Adam"));
        klicken(*f.naechstes[0]);
        EXPECT_EQ(liste.aktuelleZeile(), 3);
        waehlen(*f.komnamen, 1);
        EXPECT_EQ(liste.aktuelleZeile(), 2);
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Bauer"));
    });
    EXPECT_EQ(listenaktualisierung, 0);
}

// A list that re-reads a stored member's row in surname order, as the main
// window's does, so the row can move.
class SortierendeListe : public Mitgliederlistenattrappe
{
public:
    // Has to be set before the first re-read, because calling an empty std::function throws.
    std::function<void()> neuLesen;
    void mitgliedNeuLesen(int id) override
    {
        // The order matters: the rows are read anew first, and the member's row is looked up
        // afterwards. Asked before neuLesen, zeileVon would give the old place, where another
        // member may stand after sorting.
        Mitgliederlistenattrappe::mitgliedNeuLesen(id);
        neuLesen();
        aktuelleZeileSetzen(zeileVon(id));
    }
};

TEST_F(Mitgliedereingabe, NamenswahlFolgtDerNeuGelesenenZeile)
{
    for (const char* name : {"Adam", "Bauer", "Clausen"})
        mitgliedanlegen({{"Nachname", name}, {"Vorname", "Eva"}});
    SortierendeListe sortiert;
    // Fills the fixture's own list from the database and copies its rows over. The current row is
    // not copied, which is why the test sets it on sortiert separately after the first read.
    sortiert.neuLesen = [&] {
        listefuellen();
        sortiert.zeilen = liste.zeilen;
    };
    sortiert.neuLesen();
    sortiert.aktuelleZeileSetzen(1);
    bearbeiten(dialoge, 3, sortiert, [&](M_Mitgliedereingabe& f) {
        // Renaming Adam to Zeller moves the row from place 1 to place 3, giving Bauer, Clausen,
        // Zeller. The name choice has to follow to entry 2, and its first entry must now be Bauer.
        eintippen(*f.persoenlich->t[0], QStringLiteral("Zeller"));
        klicken(*f.persoenlich->ok);
        EXPECT_EQ(sortiert.aktuelleZeile(), 3);
        EXPECT_EQ(f.komnamen->index(), 2);
        EXPECT_TRUE(f.komnamen->text().contains(QLatin1String("Zeller")));
        // An entry is taken apart at its blanks: the part with index 2 is the surname, and the
        // first name begins at index 4. A change to the layout of the entries has to be followed
        // here and in the check for "Ina".
        EXPECT_EQ(f.komnamen->eintrag(0).section(QLatin1Char(' '), 2, 2), QStringLiteral("Bauer"));
        // From row 3 the step wraps to row 1, now Bauer. Had the editor gone on from the old row
        // 1, it would show Clausen in row 2.
        klicken(*f.naechstes[1]);
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Bauer")) << "the step goes on from the member's new row";
        eintippen(*f.persoenlich->t[1], QStringLiteral("Ina"));
        klicken(*f.persoenlich->ok);
        EXPECT_EQ(f.komnamen->eintrag(0).section(QLatin1Char(' '), 4), QStringLiteral("Ina"));
    });
}

TEST_F(Mitgliedereingabe, AbteilungslisteBietetDieGespeichertenWerte)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Abteilung", "Luft"}, {"Rang", "Kassier"}});
    mitgliedanlegen({{"Nachname", "Bauer"}, {"Abteilung", "Bogen"}});
    listefuellen(1);
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        PersoenlicheDaten& p = *f.persoenlich;
        // Luft and Bogen are on offer at first. After the click only Bogen is left in the list,
        // while the field keeps its text Luft and the member does not count as changed, so closing
        // would ask nothing.
        klicken(*p.mtgpapierkorb[0]); // the shown member's department goes from the list only
        ASSERT_EQ(p.kom[4]->eintragsanzahl(), 1);
        EXPECT_EQ(p.kom[4]->eintrag(0), QStringLiteral("Bogen"));
        EXPECT_EQ(p.kom[4]->text(), QStringLiteral("Luft"));
        // The rank list is examined with the focus in its field. It holds a blank entry and
        // Kassier, so the shown member's rank is entry 1.
        p.kom[5]->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(p.kom[5]->eintragsanzahl(), 2);
        EXPECT_EQ(p.kom[5]->eintrag(0), QString());
        EXPECT_EQ(p.kom[5]->index(), 1) << "the member's rank is chosen";
        EXPECT_FALSE(p.geaendert());
    });
}

// A blank typed or pasted after the mail address is no part of it: the
// check on leaving the field says nothing, and the address is stored
// without it, so the mail window sends to it.
TEST_F(Mitgliedereingabe, MailadresseWirdOhneLeerzeichenGespeichert)
{
    const int id = mitgliedanlegen({{"Nachname", "O'Brien"}, {"Vorname", "Seán"}, {"Mail", "sean@obrien.de"}});
    listefuellen();
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        sevText& mail = *f.persoenlich->t[Maskenfeld::mail];
        // The new address differs from the stored one in its ending too, so the check of the
        // column proves a real save. The message list is looked at here for the check on leaving
        // the field, and after the window closes for the one on saving.
        eintippen(mail, QStringLiteral("sean@obrien.ie "));
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
        klicken(*f.persoenlich->ok);
        EXPECT_EQ(mail.text(), QStringLiteral("sean@obrien.ie"));
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    EXPECT_EQ(text(spalten(id), "Mail"), QStringLiteral("sean@obrien.ie"));
}

TEST_F(Mitgliedereingabe, FehlerhafteAenderungHaeltDieNavigationAufMitEinerMeldung)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    mitgliedanlegen({{"Nachname", "Bauer"}, {"Vorname", "Max"}});
    listefuellen();
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        // A bank code has eight digits and this one has seven. The step tries to store the changed
        // member first, and the refusal keeps both the list row and the form on Adam. One message
        // in total shows that leaving the field and saving do not both complain.
        eintippen(*f.persoenlich->t[8], QStringLiteral("1234567"));
        klicken(*f.naechstes[1]);
        EXPECT_EQ(liste.aktuelleZeile(), 1);
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Adam"));
    });
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].endsWith(QStringLiteral("...die Bankleitzahl ungültig ist\r\n")));
    EXPECT_EQ(listenaktualisierung, 0);
}

namespace {

// The amount a money column holds: a currency column gives it exactly, a
// single-precision one (the deposits) as near as its precision allows.
Betrag gespeicherterBetrag(const QVariant& wert)
{
    // A value such as 0,01 read from a single-precision column is about 0.0099999998 as a double.
    // Turning it into a Betrag first allows an exact comparison with the expected amount, whereas
    // comparing the raw numbers would fail.
    return wert.metaType() == QMetaType::fromType<Betrag>() ? wert.value<Betrag>() : Betrag::ausDouble(wert.toDouble());
}

} // namespace

// Money typed as a German user types it is stored as he means it, rounded
// to the cent: a point before three digits is a thousands point, before
// one or two the decimal mark; a text that is neither is refused with the
// field's message and nothing of it is stored. The deposits are money too,
// though their columns are single-precision.
TEST_F(Mitgliedereingabe, GetippteBetraegeWerdenGespeichertWieGemeint)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    // Links a position in the form's field array with the column it is stored in and the reason
    // the message gives for it. A new money field is covered by the whole test once it has a line
    // here.
    const struct
    {
        int feld;
        const char* spalte;
        const char* meldung;
    } felder[] = {{10, "Beitrag", "...der Mitgliedsbeitragswert ungültig ist"},
                  {12, "Ersatzleistung", "...der Ersatzleistungswert ungültig ist"},
                  {36, "Standgeld", "...die Standgebühr ungültig ist"},
                  {28, "Pfand_1", "...die erste Pfandauslage ungültig ist"},
                  {29, "Pfand_2", "...die zweite Pfandauslage ungültig ist"}};
    // The amounts with 0,005 show that half a cent is rounded away from zero for both signs. In
    // "1.0000,00" the point stands before four digits, so it is neither a thousands point nor a
    // decimal mark. Each case differs from what the one before it stored, so there is a change to
    // save.
    const struct
    {
        const char* getippt;
        const char* gespeichert; // nullptr: refused
    } faelle[] = {{"1.000", "1000"}, {"-1.000", "-1000"}, {"2.500,50", "2500,50"}, {"12.5", "12,50"},
                  {"0,005", "0,01"}, {"-0,005", "-0,01"}, {"1.0000,00", nullptr}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        // The record of messages lasts longer than one editor, so it is emptied for each case.
        // Otherwise the count of exactly one message for the refused case would include those of
        // earlier ones.
        dialoge.protokoll.clear();
        const QVariantMap vorher = spalten(id);
        bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
            for (const auto& feld : felder)
                eintippen(*f.persoenlich->t[std::size_t(feld.feld)], QString::fromUtf8(fall.getippt));
            klicken(*f.persoenlich->ok);
        });
        const QVariantMap nachher = spalten(id);
        if (!fall.gespeichert) {
            // The five wrong fields are reported together in one message, and the row stays as it
            // was. There is no expected amount for this case, so the comparison of the columns is
            // skipped.
            ASSERT_EQ(dialoge.meldungstexte().size(), 1);
            const QString meldung = dialoge.meldungstexte()[0];
            for (const auto& feld : felder)
                EXPECT_TRUE(meldung.contains(QString::fromUtf8(feld.meldung))) << meldung.toStdString();
            EXPECT_EQ(nachher, vorher);
            continue;
        }
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
        for (const auto& feld : felder)
            EXPECT_EQ(gespeicherterBetrag(nachher.value(QString::fromLatin1(feld.spalte))),
                      *Betrag::lesen(QString::fromLatin1(fall.gespeichert)))
                << feld.spalte;
    }
}

TEST_F(Mitgliedereingabe, SchliessenMitAenderungenFragtVorher)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    struct Fall
    {
        Antwort antwort;
        bool offen;
        const char* gespeichert;
    };
    // Yes comes last because it stores "Evi". In a case after it, typing "Evi" would no longer be
    // a change and no question would be asked. Cancel keeps the window open; No closes it and
    // leaves "Eva" in the database.
    for (const Fall& fall : {Fall{Antwort::Abbrechen, true, "Eva"}, Fall{Antwort::Nein, false, "Eva"},
                             Fall{Antwort::Ja, false, "Evi"}}) {
        dialoge.protokoll.clear();
        dialoge.antworten = {fall.antwort};
        bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
            eintippen(*f.persoenlich->t[1], QStringLiteral("Evi"));
            klicken(*f.abbv);
            EXPECT_EQ(f.isVisible(), fall.offen);
        });
        EXPECT_EQ(dialoge.meldungstexte().size(), 1);
        EXPECT_EQ(text(spalten(id), "Vorname"), QString::fromLatin1(fall.gespeichert));
    }
}

TEST_F(Mitgliedereingabe, RechteSperrenSpeichernUndVerbergenFinanzen)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    // In this text of digits a 1 in the first place blocks saving and a 1 in the second place
    // hides the finances, as the two halves of the test show. "10" therefore leaves the finance
    // data visible and turns off the buttons that write.
    benutzerrechte = QStringLiteral("10");
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        for (roCommand* k : {f.persoenlich->ok, f.finanzen->standgeldumbuchen, f.persoenlich->mtgpapierkorb[0], f.persoenlich->mtgpapierkorb[1]})
            EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
        EXPECT_TRUE(f.persoenlich->finanzdaten->isVisible());
        eintippen(*f.persoenlich->t[1], QStringLiteral("Evi"));
        // The step loads the member again, and that must not switch the save button back on.
        // Without the right to store, the typed change is dropped by the step.
        klicken(*f.naechstes[1]);
        EXPECT_FALSE(f.persoenlich->ok->isEnabled());
        klicken(*f.abbv);
        EXPECT_FALSE(f.isVisible()) << "nothing can be stored, so nothing is asked";
    });
    EXPECT_EQ(db.wert(QStringLiteral("select Vorname from Mitglieder")).toString(), QStringLiteral("Eva"));

    benutzerrechte = QStringLiteral("01");
    // Mode 501 asks for the finance tab, which is turned off with these rights. bez37 belongs to
    // the personal tab and can be visible only when that tab is in front, so the editor has come
    // up there instead.
    bearbeiten(dialoge, 501, liste, [&](M_Mitgliedereingabe& f) {
        EXPECT_FALSE(f.persoenlich->finanzdaten->isVisible());
        EXPECT_TRUE(f.persoenlich->bez37->isVisible());
        EXPECT_FALSE(f.sstab->isTabEnabled(1));
        EXPECT_TRUE(f.persoenlich->ok->isEnabled());
    });
}

// A read-only login may open a member to look at it; nothing it types is
// stored, whatever its rights digits say. Other levels keep saving.
TEST_F(Mitgliedereingabe, NurLesenZeigtAberSpeichertNichts)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    mitgliedanlegen({{"Nachname", "Berg"}, {"Vorname", "Udo"}});
    for (const auto& [stufe, speichert] : {std::pair{7, false}, std::pair{5, false}, std::pair{9, false},
                                           std::pair{2, true}, std::pair{0, true}}) {
        SCOPED_TRACE(stufe);
        // The levels that may save leave "Evi" behind, so the first name is set back before each
        // round. The rights are "00" throughout, which blocks nothing; what is refused here is
        // refused because of the login level.
        db.ausfuehren(QStringLiteral("update Mitglieder set Vorname = 'Eva' where Nachname = 'Adam'"));
        listefuellen();
        passwortstufe = stufe;
        benutzerrechte = QStringLiteral("00");
        bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
            EXPECT_EQ(f.persoenlich->ok->isEnabled(), speichert);
            if (!speichert) {
                EXPECT_FALSE(f.finanzen->standgeldumbuchen->isEnabled());
            }
            EXPECT_TRUE(f.naechstes[1]->isEnabled()) << "stepping through the members stays open";
            eintippen(*f.persoenlich->t[1], QStringLiteral("Evi"));
            // Where saving is allowed, this step stores the change without asking, and closing
            // afterwards finds nothing left to ask about. At the read-only levels the same step
            // goes on to the next member and the typed text is lost.
            klicken(*f.naechstes[1]);
            klicken(*f.abbv);
        });
        EXPECT_EQ(db.wert(QStringLiteral("select Vorname from Mitglieder where Nachname = 'Adam'")).toString(),
                  speichert ? QStringLiteral("Evi") : QStringLiteral("Eva"));
    }
}

TEST_F(Mitgliedereingabe, NeuesMitgliedMitVorhandenemSchluesselWirdAbgelehnt)
{
    // The stored first name has blanks around it and the typed surname gets one at its end. Both
    // sides are therefore compared without outer blanks, so "Müller " with "Hans" and 17 meets the
    // stored key. With "müller" the key is a different one, and the second member is stored.
    mitgliedanlegen({{"Nachname", "Müller"}, {"Vorname", " Hans "}, {"Mitgliedsnr", "17"}});
    listefuellen();
    bearbeiten(dialoge, 2, liste, [&](M_Mitgliedereingabe& f) {
        f.persoenlich->t[0]->setText(QStringLiteral("Müller "));
        f.persoenlich->t[1]->setText(QStringLiteral("Hans"));
        f.persoenlich->t[2]->setText(QStringLiteral("17"));
        EXPECT_FALSE(f.persoenlich->okKlick());
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Müller")) << "the surname is trimmed like the other keys";
        f.persoenlich->t[0]->setText(QStringLiteral("müller"));
        EXPECT_TRUE(f.persoenlich->okKlick()) << "upper and lower case differ";
    });
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(dialoge.meldungstexte()[0], QStringLiteral("Die Eingabe kann nicht übernommen werden, weil der "
                                                         "Nachname + Vorname + Mitgliedsnummer bereits existiert!"));
    EXPECT_EQ(mitgliederanzahl(), 2);
}

TEST_F(Mitgliedereingabe, LeeresNeuesFormularNenntWasFehlt)
{
    listefuellen();
    // Surname and first name are the required fields; a missing member number is not named. The
    // message gathers what is missing in the order of the fields, and nothing is inserted.
    bearbeiten(dialoge, 2, liste, [&](M_Mitgliedereingabe& f) { klicken(*f.persoenlich->ok); });
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(dialoge.meldungstexte()[0], QStringLiteral("Die Eingaben können nicht übernommen werden weil...\r\n\r\n"
                                                         "...der Nachname fehlt\r\n...der Vorname fehlt\r\n"));
    EXPECT_EQ(mitgliederanzahl(), 0);
}

TEST_F(Mitgliedereingabe, FalscheIbanVerweigertDasSpeichernUndBleibtGespeichert)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}, {"IBAN", "DE89370400440532013000"}});
    listefuellen();
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        // The last digit is changed from 0 to 1, so the check digits 89 no longer fit. The message
        // quotes the number and the field keeps it, which lets the user correct it.
        f.persoenlich->t[40]->setText(QStringLiteral("DE89370400440532013001"));
        EXPECT_FALSE(f.persoenlich->okKlick());
        EXPECT_EQ(f.persoenlich->t[40]->text(), QStringLiteral("DE89370400440532013001")) << "the field is not emptied";
        // Written in groups of four, this is the stored valid IBAN again. The blanks do not count
        // against it, so the second refusal names the BIC, whose seven letters match neither of
        // the permitted lengths of 8 and 11.
        f.persoenlich->t[40]->setText(QStringLiteral("DE89 3704 0044 0532 0130 00"));
        f.persoenlich->t[41]->setText(QStringLiteral("NOTABIC"));
        EXPECT_FALSE(f.persoenlich->okKlick());
    });
    ASSERT_EQ(dialoge.meldungstexte().size(), 2);
    EXPECT_TRUE(dialoge.meldungstexte()[0].endsWith(QStringLiteral("\r\n...die IBAN DE89370400440532013001 ungültig ist\r\n")));
    EXPECT_TRUE(dialoge.meldungstexte()[1].endsWith(QStringLiteral("\r\n...die BIC ungültig ist\r\n")));
    EXPECT_EQ(text(spalten(id), "IBAN"), QStringLiteral("DE89370400440532013000"));
}

TEST_F(Mitgliedereingabe, DatenbankfehlerBeimSpeichernLaesstDieZeileUnveraendert)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    // The triggers make SQLite itself refuse changes and inserts, so the error arises in the
    // middle of saving and not in the form's own checks. They are created after the member is
    // stored, as the second one would block that too.
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "create trigger sperre before update on Mitglieder begin select raise(abort, 'gesperrt'); end;"
                           "create trigger sperre2 before insert on Mitglieder begin select raise(abort, 'gesperrt'); end;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const QVariantMap vorher = spalten(id);
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        eintippen(*f.persoenlich->t[1], QStringLiteral("Evi"));
        EXPECT_FALSE(f.persoenlich->okKlick());
        // After a failed save the form must keep the text and still count as changed. If it were
        // taken as stored, a further attempt would find nothing to save and the entry would be
        // lost on closing.
        EXPECT_EQ(f.persoenlich->t[1]->text(), QStringLiteral("Evi")) << "what was typed stays to try again";
        EXPECT_TRUE(f.persoenlich->geaendert());
    });
    EXPECT_EQ(spalten(id), vorher);
    EXPECT_EQ(listenaktualisierung, 0);
    ASSERT_GE(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Das Mitglied kann nicht gespeichert werden.")));

    dialoge.protokoll.clear();
    // The same for a new member, where the insert trigger strikes. The form must not go back to
    // its defaults as it does after a successful save, and the count stays at the one member
    // stored before.
    bearbeiten(dialoge, 2, liste, [&](M_Mitgliedereingabe& f) {
        f.persoenlich->t[0]->setText(QStringLiteral("Neu"));
        f.persoenlich->t[1]->setText(QStringLiteral("Nina"));
        EXPECT_FALSE(f.persoenlich->okKlick());
        EXPECT_EQ(f.persoenlich->t[0]->text(), QStringLiteral("Neu"));
    });
    EXPECT_EQ(mitgliederanzahl(), 1);
}

TEST_F(Mitgliedereingabe, LangeTexteWerdenAufDieSpaltenlaengeGekuerzt)
{
    listefuellen();
    // Fifty umlauts show that the length is counted in characters: 40 of them are 80 bytes in
    // UTF-8, so a cut by bytes would keep only 20. The long text is shortened without a message
    // and okKlick still returns true. The account holder has a smaller limit, 25.
    const QString lang = QStringLiteral("Ä").repeated(50);
    bearbeiten(dialoge, 2, liste, [&](M_Mitgliedereingabe& f) {
        f.persoenlich->t[0]->setText(lang);
        f.persoenlich->t[1]->setText(QStringLiteral("Eva"));
        f.persoenlich->t[9]->setText(lang);
        f.persoenlich->kom[4]->setText(lang);
        EXPECT_TRUE(f.persoenlich->okKlick());
    });
    const QVariantMap m = spaltenAlle();
    EXPECT_EQ(text(m, "Nachname"), lang.left(40));
    EXPECT_EQ(text(m, "Kontoinhaber"), lang.left(25));
    EXPECT_EQ(text(m, "Abteilung"), lang.left(40));
}

TEST_F(Mitgliedereingabe, HilfeLaedtBeiDerRueckkehrNichtsNeu)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        eintippen(*f.persoenlich->t[1], QStringLiteral("Evi"));
        // The help window goes through the same handler as the editor and is hidden at once there.
        // Back in the editor, the typed first name must still stand, and hilfetext must be empty
        // so that no return guard is left over for a later activation.
        klicken(*f.hilfe);
        EXPECT_EQ(f.persoenlich->t[1]->text(), QStringLiteral("Evi"));
        EXPECT_TRUE(hilfetext.isEmpty());
    });
}

TEST_F(Mitgliedereingabe, ModusBestimmtDenReiterUndLadenLoestKeineRegelAus)
{
    beitragsatzsetzen(1, beitragsatzzeilebilden(1, {QStringLiteral("Voll"), *Betrag::lesen(u"99"), 0,
                                                    Betrag(), Betrag()}));
    // The member has rate 2 in the list, which is the rate with a fee of 99, but a fee of 5 of its
    // own. Loading selects the rate without applying it, so the fee field shows 5,00. If the rule
    // ran on loading, the member's own fee would be replaced and the form would count as changed.
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}, {"Beitragsatz", 2},
                     {"Beitrag", QVariant::fromValue(*Betrag::lesen(u"5"))}});
    listefuellen();
    // Pairs a mode with the tab expected in front. An unknown mode such as 42 ends on the personal
    // tab, and the label belongs to mode 3 alone.
    for (const auto& [modus, reiter] : {std::pair{3, 0}, std::pair{501, 1}, std::pair{4, 2}, std::pair{3001, 6},
                                        std::pair{9, 8}, std::pair{42, 0}}) {
        bearbeiten(dialoge, modus, liste, [&, modus = modus, reiter = reiter](M_Mitgliedereingabe& f) {
            EXPECT_EQ(f.sstab->currentIndex(), reiter) << modus;
            EXPECT_EQ(f.persoenlich->label->isVisibleTo(&f), modus == 3) << modus;
            EXPECT_TRUE(f.naechstes[1]->isEnabled());
            EXPECT_EQ(f.persoenlich->kom[3]->index(), 2);
            EXPECT_EQ(f.persoenlich->t[10]->text(), QStringLiteral("5,00"));
            EXPECT_FALSE(f.persoenlich->geaendert());
        });
    }
}

// Each "Listen" button calls its own opener with the main list (not the
// member shown) and the editor as the parent, and leaves the return guard.
TEST_F(Mitgliedereingabe, ListenknoepfeRufenIhrenOeffnerMitHauptlisteUndEditor)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    // Keeps the addresses of the list and the parent, so the test can tell that the very same
    // objects were handed over and not copies.
    struct Aufruf
    {
        QString oeffner;
        const Mitgliederlistenzugriff* liste;
        QWidget* parent;
    };
    std::vector<Aufruf> aufrufe;
    auto oeffner = [&aufrufe](const char* name) {
        return [&aufrufe, name](const Mitgliederlistenzugriff& l, QWidget* parent) {
            aufrufe.push_back({QString::fromLatin1(name), &l, parent});
        };
    };
    // The openers are assigned by position, so their order here has to match that of the table's
    // fields. The name given to each comes back in the recorded call and shows which one was run.
    listenknoepfe() = {oeffner("buchungslisten"), oeffner("ergebnislisten"), oeffner("ehrungen"),
                       oeffner("laufbahnen"),     oeffner("sportgeraete"),   oeffner("nadeln"),
                       oeffner("notizen"),        oeffner("mannschaften")};
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        // The cast is unchecked and holds for tabs that are a Detailreiter, so it may be used with
        // the indexes listed below and not with those of the finance, results or notes tabs.
        const auto detailknopf = [&f](int reiter) { return static_cast<Detailreiter*>(f.reiter[reiter])->comlisten; };
        const std::pair<roCommand*, const char*> faelle[] = {{f.finanzen->comlisten_finanzen, "buchungslisten"},
                                                             {f.ergebnisse->comlisten_training, "ergebnislisten"},
                                                             {detailknopf(2), "ehrungen"},
                                                             {detailknopf(3), "laufbahnen"},
                                                             {detailknopf(4), "sportgeraete"},
                                                             {detailknopf(7), "nadeln"},
                                                             {detailknopf(8), "mannschaften"},
                                                             {f.notizen->comlisten_notizen, "notizen"}};
        for (const auto& [knopf, name] : faelle) {
            aufrufe.clear();
            // Emptied before each click, so that the "x" found afterwards was set by this button.
            // That text is the return guard.
            hilfetext.clear();
            ASSERT_TRUE(knopf->isEnabled()) << name;
            // click() needs no mouse position, so it reaches buttons on tabs that are not in
            // front. It does nothing on a disabled button, which is why that is ruled out first.
            knopf->click();
            ASSERT_EQ(aufrufe.size(), 1u) << name;
            EXPECT_EQ(aufrufe[0].oeffner, QString::fromLatin1(name));
            EXPECT_EQ(aufrufe[0].liste, &liste) << name;
            EXPECT_EQ(aufrufe[0].parent, &f) << name;
            EXPECT_EQ(hilfetext, QStringLiteral("x")) << name;
        }
    });
}

// Without an opener set a list button does nothing: no message, and no
// return guard that would keep the next activation from loading.
TEST_F(Mitgliedereingabe, ListenknopfOhneOeffnerTutNichts)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    listenknoepfe() = {};
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        // Emptied after the window has opened, so that the check looks at the two clicks alone.
        hilfetext.clear();
        f.finanzen->comlisten_finanzen->click();
        f.ergebnisse->comlisten_training->click();
        EXPECT_TRUE(hilfetext.isEmpty());
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(Mitgliedereingabe, OhneDatenbankBleibtEsBeiEinerMeldung)
{
    datenbankpfad = heimordner() + QStringLiteral("/fehlt.mdb");
    bool gezeigt = false;
    // bearbeiten cannot be used here, because it expects the editor to appear. This handler just
    // notes whether a window came up.
    dialoge.fensterbehandlung = [&](QWidget&) { gezeigt = true; };
    mitgliedbearbeiten(2, liste, nullptr);
    EXPECT_FALSE(gezeigt);
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Die Datenbank ")));
    // A wait cursor set while opening has to be taken back on the failing path too, or it would
    // stay over the whole application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Opening the editor on a member's personal data builds no other tab and
// reads none of their tables: with those tables gone nothing complains.
TEST_F(Mitgliedereingabe, UngezeigteReiterSindNichtGebautUndLesenNichts)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    const char* const tabellen[] = {"Finanzen", "Ergebnisse", "Ehrungen", "Laufbahnen",
                                    "Waffen", "Leistungsnadeln", "Mannschaften"};
    // With the tables renamed, a read of one of them fails and would leave a message. The empty
    // message list at the end is thus the proof that nothing was read.
    for (const char* tabelle : tabellen)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("alter table %1 rename to %1_weg").arg(QLatin1String(tabelle))));
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        EXPECT_EQ(f.t[0]->text(), QStringLiteral("Adam"));
        EXPECT_EQ(f.sstab->currentWidget(), f.persoenlich);
        // gebauterReiter returns null for a tab that has not been built, so asking does not
        // disturb what is being tested. The count of Mitgliedsreiter children confirms it from the
        // side of the widgets: the personal tab is the one there is.
        for (int seite = 1; seite < M_Mitgliedereingabe::reiteranzahl; ++seite)
            EXPECT_EQ(f.gebauterReiter(seite), nullptr) << seite;
        EXPECT_EQ(f.findChildren<Mitgliedsreiter*>().size(), 1);
        EXPECT_TRUE(f.sstab->isTabEnabled(2)) << "a tab not built yet can still be chosen";
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
}

// A tab is built when it is first shown, with the member shown by then
// (not the one the editor opened on) and the rows stored by then; it is
// kept and follows the members stepped to from then on.
TEST_F(Mitgliedereingabe, ReiterEntstehtBeimZeigenMitDemGezeigtenMitglied)
{
    const int adam = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    const int berg = mitgliedanlegen({{"Nachname", "Berg"}, {"Vorname", "Udo"}});
    // The honours are stored with the same date, so that date gives them no order among
    // themselves. The function returns nothing, as the ASSERT inside it requires.
    const auto ehrung = [this](int mitglied, const char* text) {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ehrungen (Datum, Art, Ehrung, Kennung) "
                                                 "values ('2020-05-01', 'Verein', ?, ?)"),
                                  {QString::fromLatin1(text), mitglied}));
    };
    ehrung(adam, "Silber");
    ehrung(berg, "Gold");
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) "
                                             "values ('2024-01-02', 60, 0, 'B', 'Beitrag', ?)"),
                              {berg}));
    listefuellen(1);
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) {
        klicken(*f.naechstes[1]);
        ASSERT_EQ(f.t[0]->text(), QStringLiteral("Berg"));
        // Stored while the editor is open and after the step to Berg. It can appear in the tab
        // only if the rows are read when the tab is built, not when the window opened.
        ehrung(berg, "Ehrenamt");
        ASSERT_EQ(f.gebauterReiter(2), nullptr);

        f.sstab->setCurrentIndex(2);
        auto* ehrungen = qobject_cast<Detailreiter*>(f.gebauterReiter(2));
        ASSERT_NE(ehrungen, nullptr);
        EXPECT_EQ(f.sstab->currentWidget(), ehrungen);
        EXPECT_EQ(f.sstab->currentIndex(), 2);
        EXPECT_EQ(f.sstab->tabText(2), QStringLiteral("Ehrungen"));
        EXPECT_EQ(ehrungen->mitglied(), berg);
        ASSERT_EQ(ehrungen->li->zeilenanzahl(), 2);
        EXPECT_EQ(ehrungen->anzahl->text(), QStringLiteral("Anzahl Ehrungen: 2"));
        // Rows count from 1 and column 3 holds the honour. The texts are sorted before the
        // comparison, as the order of two rows with equal dates is not fixed.
        QStringList texte{ehrungen->li->zelltext(1, 3), ehrungen->li->zelltext(2, 3)};
        texte.sort();
        EXPECT_EQ(texte, (QStringList{QStringLiteral("Ehrenamt"), QStringLiteral("Gold")}));
        EXPECT_EQ(f.gebauterReiter(1), nullptr) << "only the tab shown is built";

        f.sstab->setCurrentIndex(1);
        auto* finanzen = qobject_cast<Finanzbuchungen*>(f.gebauterReiter(1));
        ASSERT_NE(finanzen, nullptr);
        EXPECT_EQ(finanzen->li1->zeilenanzahl(), 1);

        // Adam has no bookings, so the finance tab must go from one row to none, which shows that
        // a tab already built follows the step. The honours tab, built earlier and now behind, has
        // to show Adam's single row when it is chosen again.
        klicken(*f.naechstes[0]);
        ASSERT_EQ(f.t[0]->text(), QStringLiteral("Adam"));
        EXPECT_EQ(finanzen->li1->zeilenanzahl(), 0);
        f.sstab->setCurrentIndex(2);
        EXPECT_EQ(f.gebauterReiter(2), ehrungen) << "a tab is built once";
        ASSERT_EQ(ehrungen->li->zeilenanzahl(), 1);
        EXPECT_EQ(ehrungen->li->zelltext(1, 3), QStringLiteral("Silber"));
    });
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
}

// Opened on another tab, the editor builds no personal tab, yet shows the
// member in the key fields and takes the size it would take with the whole
// personal form built; the tab, reached late, carries the member, the pick
// lists, the label and the rights as if it had been built with the window.
TEST_F(Mitgliedereingabe, OhnePersoenlichenReiterGeoeffnetFehltNichts)
{
    beitragsatzsetzen(1, beitragsatzzeilebilden(1, {QStringLiteral("Voll"), *Betrag::lesen(u"99"), 0,
                                                    Betrag(), Betrag()}));
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}, {"Mitgliedsnr", "12"}, {"Beitragsatz", 2}});
    mitgliedanlegen({{"Nachname", "Berg"}, {"Vorname", "Udo"}});
    listefuellen();
    bearbeiten(dialoge, 3, liste, [](M_Mitgliedereingabe&) {}); // the session's first editor measures its size
    for (const char* rechte : {"00", "10"}) {
        SCOPED_TRACE(rechte);
        benutzerrechte = QString::fromLatin1(rechte);
        bearbeiten(dialoge, 501, liste, [&](M_Mitgliedereingabe& f) {
            EXPECT_EQ(f.sstab->currentIndex(), 1);
            EXPECT_EQ(f.gebauterReiter(0), nullptr);
            EXPECT_EQ(f.t[0]->text(), QStringLiteral("Adam"));
            EXPECT_EQ(f.t[1]->text(), QStringLiteral("Eva"));
            EXPECT_EQ(f.t[2]->text(), QStringLiteral("12"));
            // Taken before stepping and before the personal tab is built, as this is the size the
            // editor chose without having that form.
            const QSize geoeffnet = f.size();
            klicken(*f.naechstes[1]);
            EXPECT_EQ(f.t[0]->text(), QStringLiteral("Berg"));
            EXPECT_EQ(f.t[2]->text(), QString());
            klicken(*f.naechstes[0]);
            ASSERT_EQ(f.t[0]->text(), QStringLiteral("Adam"));
            EXPECT_EQ(f.gebauterReiter(0), nullptr) << "stepping through members builds nothing";

            f.sstab->setCurrentIndex(0);
            ASSERT_NE(f.gebauterReiter(0), nullptr);
            EXPECT_EQ(f.sstab->currentWidget(), f.persoenlich);
            // The personal form has just been added. Activating the layout makes sizeHint() count
            // it, so the size at opening can be compared with the one the complete window asks
            // for, limited to the screen less the window frame.
            f.layout()->activate();
            const QRect platz = f.screen()->availableGeometry().marginsRemoved(fensterbau::fensterrahmen(f));
            EXPECT_EQ(geoeffnet, f.sizeHint().boundedTo(platz.size()));
            EXPECT_EQ(f.persoenlich->kom[3]->index(), 2) << "the pick lists came before the member";
            EXPECT_FALSE(f.persoenlich->label->isVisibleTo(&f));
            EXPECT_FALSE(f.persoenlich->geaendert());
            // The first digit of the rights decides, so "00" leaves the buttons on and "10" turns
            // them off. The rights were applied to the window before this tab existed, and the tab
            // has to take them over when it is built.
            EXPECT_EQ(f.persoenlich->ok->isEnabled(), rechte[0] == '0');
            EXPECT_EQ(f.persoenlich->mtgpapierkorb[0]->isEnabled(), rechte[0] == '0');
        });
    }
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
}

// A change typed into a key field while another tab is in front is a
// change of the member like one typed on the personal tab: leaving the
// member stores it, closing asks about it. The personal tab is never shown,
// and every other column keeps its stored value.
TEST_F(Mitgliedereingabe, SchluesselfeldAufAnderemReiterWirdGespeichertOhneVerlust)
{
    const int id = eigenwilligesMitglied(true);
    mitgliedanlegen({{"Nachname", "Zander"}, {"Vorname", "Udo"}});
    listefuellen();
    // This map is kept over the three cases and only Vorname is updated in it. Each case therefore
    // also shows that the saves before it have left the other columns alone.
    QVariantMap erwartet = spalten(id);
    struct Fall
    {
        const char* bedienung;
        const char* getippt;
        std::vector<Antwort> antworten;
        const char* gespeichert;
    };
    // A case without answers steps to the next member, which stores without a question; the others
    // close the window and answer it. In the last one "Zeno" is given up, so "Zoey" from the case
    // before remains.
    for (const Fall& fall : {Fall{"weiter", "Zoe", {}, "Zoe"}, Fall{"schließen, Ja", "Zoey", {Antwort::Ja}, "Zoey"},
                             Fall{"schließen, Nein", "Zeno", {Antwort::Nein}, "Zoey"}}) {
        SCOPED_TRACE(fall.bedienung);
        dialoge.protokoll.clear();
        dialoge.antworten = {fall.antworten.begin(), fall.antworten.end()};
        const QString getippt = QString::fromLatin1(fall.getippt);
        // The first case ends on Zander, so the list is put back to the row with the member under
        // test.
        liste.aktuelleZeileSetzen(1);
        bearbeiten(dialoge, 501, liste, [&](M_Mitgliedereingabe& f) {
            ASSERT_EQ(f.t[0]->text(), QStringLiteral("D'Angelo"));
            eintippen(*f.t[1], getippt);
            EXPECT_EQ(f.t[1]->text(), getippt);
            EXPECT_EQ(f.sstab->currentIndex(), 1);
            if (fall.antworten.empty()) {
                klicken(*f.naechstes[1]);
                EXPECT_EQ(f.t[0]->text(), QStringLiteral("Zander"));
            } else {
                klicken(*f.abbv);
                EXPECT_FALSE(f.isVisible());
            }
        });
        EXPECT_EQ(dialoge.meldungstexte().size(), int(fall.antworten.size()))
            << dialoge.meldungstexte().join(u'|').toStdString();
        erwartet[QStringLiteral("Vorname")] = QString::fromLatin1(fall.gespeichert);
        EXPECT_EQ(abweichendeSpalten(spalten(id), erwartet), QStringList());
    }
}

// Tab goes through a personal tab built late in the same order as through
// one built with the window: from the key fields over the tab headings into
// the form and from there to the name choice and the buttons.
TEST_F(Mitgliedereingabe, SpaetGebauterReiterStehtInDerFokusfolgeWieMitDemFenster)
{
    mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    listefuellen();
    // Under a font no editor has measured itself with yet, the first one
    // builds its personal form with the window.
    struct Schriftwahl
    {
        // Read before the constructor body changes the font, and put back by the destructor. That
        // also happens when a failing ASSERT leaves the test early, so later tests do not run
        // under the other font.
        QFont vorher = QApplication::font();
        Schriftwahl()
        {
            QFont neu = vorher;
            neu.setPointSizeF(vorher.pointSizeF() + 0.25);
            QApplication::setFont(neu);
        }
        ~Schriftwahl() { QApplication::setFont(vorher); }
    } schrift;
    const auto fokusfolge = [](M_Mitgliedereingabe& f) {
        QStringList folge;
        f.t[0]->setFocus(Qt::TabFocusReason);
        QWidget* erstes = QApplication::focusWidget();
        do {
            QWidget* w = QApplication::focusWidget();
            // The focus often lies on an inner widget without a name. Climbing to the nearest
            // named parent gives the field's own name, so the two orders can be compared as lists
            // of names.
            while (w && w->objectName().isEmpty())
                w = w->parentWidget();
            folge << (w ? w->objectName() : QString());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } while (QApplication::focusWidget() != erstes && folge.size() < 500);
        return folge;
    };
    QStringList mitFenster;
    // The order with the personal form built along with the window is the measure. The second
    // editor opens on tab 1 and gets that form on switching to tab 0, and it has to give the same
    // list.
    bearbeiten(dialoge, 3, liste, [&](M_Mitgliedereingabe& f) { mitFenster = fokusfolge(f); });
    QStringList spaeter;
    bearbeiten(dialoge, 501, liste, [&](M_Mitgliedereingabe& f) {
        ASSERT_EQ(f.gebauterReiter(0), nullptr);
        f.sstab->setCurrentIndex(0);
        spaeter = fokusfolge(f);
    });
    EXPECT_EQ(spaeter.join(u' ').toStdString(), mitFenster.join(u' ').toStdString());
    // The key fields, the tab headings, the form, then what stands beneath.
    EXPECT_EQ(mitFenster.mid(0, 3), (QStringList{QStringLiteral("t_0"), QStringLiteral("t_1"), QStringLiteral("t_2")}));
    // Places 0 to 2 are the key fields and place 3 is the tab headings, so the form begins at
    // place 4.
    EXPECT_EQ(mitFenster.value(4), QStringLiteral("kom_0"));
    // indexOf gives -1 for a name that is not there, which would also be less than the place of
    // komnamen. The check that follows, for a place beyond 4, rules this out for "ok".
    EXPECT_LT(mitFenster.indexOf(QStringLiteral("ok")), mitFenster.indexOf(QStringLiteral("komnamen")));
    EXPECT_GT(mitFenster.indexOf(QStringLiteral("ok")), 4);
}
