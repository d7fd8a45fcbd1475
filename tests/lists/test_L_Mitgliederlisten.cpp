#include "lists/Listenumgebung.h"
#include "platform/Dateiersetzung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "lists/L_Mitgliederlisten.h"
#include "lists/Mitgliederspalten.h"
#include "platform/controls/roCommand.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QRadioButton>

#include <initializer_list>

namespace {

const QString mitgliederbericht = QStringLiteral("MTGLIST.TXT");

// Adler (active, board and honorary member, selected), Bauer (passive),
// O'Neil (deceased, stored values past every pick list), Zorn (left the
// club, selected) and Leer (no status) in surname order.
class MitgliederlisteTest : public Listenumgebung
{
protected:
    void SetUp() override
    {
        Listenumgebung::SetUp();
        beitragsatzsetzen(1, beitragsatzzeilebilden(1, {QStringLiteral("Jugend"), *Betrag::lesen(u"30"), 5.0f,
                                                        *Betrag::lesen(u"10"), Betrag()}));
        adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 1, true);
        bauer = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("P"), 0);
        oneil = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Owen"), QStringLiteral("V"), 32);
        zorn = mitglied(QStringLiteral("Zorn"), QStringLiteral("Zita"), QStringLiteral("Z"), QVariant(), true);
        leer = mitglied(QStringLiteral("Leer"), QStringLiteral("Lea"), QString(), QVariant());
        for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"Vorstand", QStringLiteral("X")}, {"Ehrenmitglied", QStringLiteral("X")}, {"Beitragsatz", 2},
                 {"Waffenkarte_gelb", QStringLiteral("X")}, {"Waffenkarte_gruen", QStringLiteral("X")},
                 {"Zahlungsart", 1}, {"Pfand_1", 12.5}, {"Pfandart_1", QStringLiteral("Schlüssel")},
                 {"Strasse", QStringLiteral("Große Straße 1")}, {"Beitrag", QStringLiteral("1234,5")}})
            setzen(adler, QString::fromLatin1(feld), wert);
        setzen(bauer, QStringLiteral("Beitragsatz"), 1);
        setzen(bauer, QStringLiteral("Ehrenmitglied"), QStringLiteral("X"));
        setzen(oneil, QStringLiteral("Beitragsatz"), 150);
        setzen(zorn, QStringLiteral("Vorstand"), QStringLiteral("X"));
        hauptlistefuellen();
    }

    // Opens "Mitglieder listen" through its menu item; `handlung` works on it.
    void listen(const std::function<void(L_Mitgliederlisten&)>& handlung)
    {
        menuepunkt(QStringLiteral("Mmtglis"), [&](QDialog& w) {
            auto* f = qobject_cast<L_Mitgliederlisten*>(&w);
            ASSERT_NE(f, nullptr);
            handlung(*f);
        });
    }

    static void ankreuzen(L_Mitgliederlisten& f, std::initializer_list<int> spalten, std::array<bool, 4> status = {true, true, true, false})
    {
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        for (int i : spalten)
            f.kon[std::size_t(i)]->setChecked(true);
        for (std::size_t i = 0; i < 4; ++i)
            f.konaktpas[i]->setChecked(status[i]);
        f.optimtg[0]->setChecked(true);
        for (QCheckBox* k : f.konsonst)
            k->setChecked(false);
    }

    int adler = 0, bauer = 0, oneil = 0, zorn = 0, leer = 0;
};

// Every kind of cell, in the main list's order, with the numbering: the
// fee rate and class by their pick lists (values past them give empty
// cells), both weapon cards in one cell, the deposits as four cells, an
// apostrophe as stored; left members and members without status
// are not listed.
TEST_F(MitgliederlisteTest, ZellenAllerArtenInDerReihenfolgeDerHauptliste)
{
    listen([](L_Mitgliederlisten& f) {
        ankreuzen(f, {0, 1, 3, 23, 24, 30, 31, 33, 39, 40});
        f.konsonst[2]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, mitgliederbericht);
    const QString schueler = QStringLiteral("Schüler").leftJustified(20, QLatin1Char(' '));
    EXPECT_EQ(berichtstext(mitgliederbericht),
              erwartet({QStringLiteral("Mitglieder-Liste"), QString(), QStringLiteral("#t#"),
                        QStringLiteral(">Nr.|<Nachname|<Vorname|<Straße|<Beitragsatz|>Beitrag|<Zahlungsart|>Pfand|<Pfand "
                                       "für|>Pfand|<Pfand für|<Klasse|<Status|<Waffenbesitzkarten|"),
                        QStringLiteral("#s#"),
                        QStringLiteral("1|Adler|Änne|Große Straße 1|Jugend|1234,50|Bar|12,50|Schlüssel|0,00||")
                            + schueler + QStringLiteral("|Aktiv|GelbGrün|"),
                        QStringLiteral("2|Bauer|Bernd||Klassenabhängig|0,00|Einzug|0,00||0,00||Ohne Klasse|Passiv||"),
                        QStringLiteral("3|O'Neil|Owen|||0,00|Einzug|0,00||0,00|||Verst.||"), QStringLiteral("#e#"),
                        QString(), QString(), QStringLiteral("Anzahl der gelisteten Mitglieder: 3")}));
}

// The selection, the board and honorary filters together, as an
// attendance list: a signature cell of 25 blanks and a separator row
// after each member; "Ausgetretene" counts only when ticked.
TEST_F(MitgliederlisteTest, AnwesenheitslisteDerSelektiertenVorstaende)
{
    listen([](L_Mitgliederlisten& f) {
        ankreuzen(f, {0}, {true, true, true, true});
        f.optimtg[1]->setChecked(true);
        f.konsonst[0]->setChecked(true);
        f.konsonst[1]->setChecked(true);
        f.ok->click();
        f.konsonst[3]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    const QString unterschrift = QString(25, QLatin1Char(' ')) + QLatin1Char('|');
    EXPECT_EQ(berichtstext(mitgliederbericht),
              erwartet({QStringLiteral("Mitglieder-Liste"), QString(), QStringLiteral("#t#"),
                        QStringLiteral("<Nachname|<Unterschrift|"), QStringLiteral("#s#"),
                        QStringLiteral("Adler|") + unterschrift, QStringLiteral("#s#"), QStringLiteral("#e#"),
                        QString(), QString(), QStringLiteral("Anzahl der gelisteten Mitglieder: 1")}));
    EXPECT_EQ(viewerGeoeffnet(), 2);
}

// The 30-field count and the checks in their order: a refused list shows
// one message and leaves the old file as it was; exactly 30 is accepted.
TEST_F(MitgliederlisteTest, PruefungenUndFeldgrenze)
{
    struct Fall
    {
        const char* was;
        int erste; // boxes 0 .. erste-1 ticked
        bool nummern, status, extras;
        QString meldung; // empty: the list is made
    };
    const QString grenze = QStringLiteral("Es dürfen insgesamt max. 30 Auswahlfelder aktiviert werden. Sie haben ");
    const Fall faelle[] = {
        {"no status", 1, false, false, false,
         QStringLiteral("Bitte mindestens eine Auswahl im Mitglieder-Status (Aktiv, Passiv, Verstorben, Ausgetreten) "
                        "auswählen!")},
        {"numbering and attendance alone", 0, false, true, true,
         QStringLiteral("Bitte mindestens ein zu listendes Datenfeld auswählen!")},
        {"28 boxes and both extras", 28, false, true, true, QString()},
        {"29 boxes and both extras", 29, false, true, true, grenze + QStringLiteral("31 Felder aktiviert")},
        {"member numbers weigh three, 27 more", 27, true, true, false, QString()},
        {"member numbers weigh three, 28 more", 28, true, true, false, grenze + QStringLiteral("31 Felder aktiviert")},
    };
    for (const Fall& fall : faelle) {
        QFile alt(datenordner + mitgliederbericht);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        alt.write("alt");
        alt.close();
        dialoge.protokoll.clear();
        listen([&](L_Mitgliederlisten& f) {
            ankreuzen(f, {}, {fall.status, false, false, false});
            for (int i = 0; i < fall.erste; ++i)
                f.kon[std::size_t(i)]->setChecked(true);
            f.kon[mitgliedsnummernspalte]->setChecked(fall.nummern);
            f.konsonst[1]->setChecked(fall.extras);
            f.konsonst[2]->setChecked(fall.extras);
            f.ok->click();
            f.reject();
        });
        const bool gemacht = fall.meldung.isEmpty();
        if (!gemacht) {
            EXPECT_EQ(meldungen(), QStringList{fall.meldung}) << fall.was;
        }
        EXPECT_EQ(berichtstext(mitgliederbericht) == QLatin1String("alt"), !gemacht) << fall.was;
        EXPECT_EQ(viewerGeoeffnet(), gemacht ? 1 : 0) << fall.was;
    }
}

// A row of more than 30 cells (choices of two and four cells weigh 1):
// one message says so, and the file keeps every cell.
TEST_F(MitgliederlisteTest, MehrAlsDreissigZellenWerdenGemeldetUndBleibenInDerDatei)
{
    listen([](L_Mitgliederlisten& f) {
        ankreuzen(f, {});
        for (int i = 0; i < 28; ++i)
            f.kon[std::size_t(i) + 4]->setChecked(true); // 4 .. 31: with both bank pairs and the deposits
        f.konsonst[1]->setChecked(true);
        f.konsonst[2]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    // 28 boxes, three of them with two cells and one with four, plus two.
    const int zellen = 28 + 1 + 1 + 1 + 3 + 2;
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].contains(QString::number(zellen) + QStringLiteral(" Spalten"))) << meldungen()[0].toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 1);
    const QStringList zeilen = berichtszeilen(mitgliederbericht);
    const int kopf = int(zeilen.indexOf(QStringLiteral("#t#"))) + 1;
    ASSERT_GT(kopf, 0);
    EXPECT_EQ(zeilen[kopf].count(QLatin1Char('|')), zellen);
    EXPECT_TRUE(zeilen[kopf].endsWith(QLatin1String("<Unterschrift|")));
    EXPECT_EQ(zeilen[kopf + 2].count(QLatin1Char('|')), zellen);
}

// A login that may not see finance data: the frame "Finanzdaten" is hidden,
// its boxes count for nothing and write no column, and their slots stay as
// they were when the window is closed.
TEST_F(MitgliederlisteTest, VerborgeneFinanzdatenZaehlenNichtUndBleibenGemerkt)
{
    benutzerrechte = QStringLiteral("01");
    for (int i = 19; i <= 31; ++i)
        einstellwerte[std::size_t(Einstellslot::mitgliederlisteSpalten + i)] = 1;
    einstellwerte[Einstellslot::mitgliederlisteStandgeld] = 1;
    listen([](L_Mitgliederlisten& f) {
        EXPECT_TRUE(f.frame1[1]->isHidden());
        for (std::size_t i = 0; i < 4; ++i)
            f.konaktpas[i]->setChecked(i == 0);
        for (int i = 0; i < 18; ++i)
            f.kon[std::size_t(i)]->setChecked(true); // 18 + 14 hidden would pass 30
        f.kon[0]->setChecked(true);
        f.ok->click();
        f.abbvKlick();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    const QString text = berichtstext(mitgliederbericht);
    EXPECT_TRUE(text.contains(QStringLiteral("<Nachname|")));
    for (const char* finanz : {"<Konto|", ">Beitrag|", ">Standgeld|", "<Beitragsatz|", "1234,50", "Jugend"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(finanz))) << finanz;
    for (int i = 19; i <= 31; ++i)
        EXPECT_EQ(einstellwerte[std::size_t(Einstellslot::mitgliederlisteSpalten + i)], 1) << i;
    EXPECT_EQ(einstellwerte[Einstellslot::mitgliederlisteStandgeld], 1);
}

// A report file that cannot be written: one message, no viewer.
TEST_F(MitgliederlisteTest, NichtSchreibbareListeWirdGemeldet)
{
    ASSERT_TRUE(QDir(datenordner).mkdir(mitgliederbericht));
    listen([](L_Mitgliederlisten& f) {
        ankreuzen(f, {0});
        f.ok->click();
        f.reject();
    });
    // The list's sentence, then the step that failed and the system's reason.
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(QStringLiteral("Die Liste MTGLIST.TXT konnte nicht geschrieben werden.") + QStringLiteral("\r\n\r\n"))) << meldungen()[0].toStdString();
    EXPECT_TRUE(meldungen()[0].endsWith(Dateiersetzung::systemgrund(EISDIR))) << meldungen()[0].toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 0);
    EXPECT_TRUE(QFileInfo(datenordner + mitgliederbericht).isDir());
}

// "&Schließen" keeps the choices, "Ausgetretene" excepted; closing
// otherwise keeps nothing. The member choice and statuses are the ones the
// other lists show.
TEST_F(MitgliederlisteTest, NurSchliessenMerktDieWahl)
{
    listen([](L_Mitgliederlisten& f) {
        ankreuzen(f, {2, 40}, {false, true, false, true});
        f.optimtg[1]->setChecked(true);
        f.konsonst[3]->setChecked(true);
        f.reject();
    });
    EXPECT_EQ(einstellwerte[Einstellslot::mitgliederwahl], 0);
    listen([](L_Mitgliederlisten& f) {
        ankreuzen(f, {2, 40}, {false, true, false, true});
        f.optimtg[1]->setChecked(true);
        f.konsonst[3]->setChecked(true);
        f.abbvKlick();
    });
    listen([](L_Mitgliederlisten& f) {
        EXPECT_TRUE(f.optimtg[1]->isChecked());
        EXPECT_FALSE(f.konaktpas[0]->isChecked());
        EXPECT_TRUE(f.konaktpas[1]->isChecked());
        EXPECT_FALSE(f.konaktpas[3]->isChecked());
        EXPECT_TRUE(f.konsonst[3]->isChecked());
        EXPECT_TRUE(f.kon[2]->isChecked() && f.kon[40]->isChecked() && !f.kon[0]->isChecked());
        f.reject();
    });
    menuepunkt(QStringLiteral("Mnotizlist"), [](QDialog& w) {
        EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("opti_1"))->isChecked());
        EXPECT_TRUE(w.findChild<QCheckBox*>(QStringLiteral("kon_1"))->isChecked());
        EXPECT_FALSE(w.findChild<QCheckBox*>(QStringLiteral("kon_0"))->isChecked());
        w.close();
    });
}

} // namespace

// The window opens wide enough for every column box's caption: a minimum
// width set for its title must not take the place of its layout's.
TEST_F(MitgliederlisteTest, KeineSpaltenbeschriftungIstAbgeschnitten)
{
    listen([](L_Mitgliederlisten& f) {
        f.show();
        QApplication::processEvents();
        for (QCheckBox* k : f.kon)
            EXPECT_GE(k->width(), k->sizeHint().width()) << k->text().toStdString();
        f.reject();
    });
}
