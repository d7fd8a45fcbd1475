/*
 * Checks the layout arithmetic of the side panel and then drives the panel in a running main
 * window. The first test calls infobereichanordnen directly; the others share a fixture with three
 * members, trigger the window's actions and read the effect back from the panel's rows, the
 * settings array and the report file. Windows that open on the way reach the handler in
 * dialoge.fensterbehandlung, which must be set before the action is triggered.
 */
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Infobereich.h"
#include "mainwindow/O_Programminfos.h"
#include "mainwindow/Testverein.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QTest>

// Of the 9000 units given, 8800 are shared out. Shown and wide, the list takes 3000, the panel
// starts 100 further on at 3100 and gets the remaining 5700; shown and narrow it is 6000, 6100 and
// 2700. The value 1 shows the panel, while 2 hides it just like 0, whereas a width flag of 7
// counts as wide like 1.
TEST(Infobereichanordnung, BreiteDerListeUndDesBereichs)
{
    const struct
    {
        int einblenden, breit;
        Infoanordnung erwartet;
    } faelle[] = {
        {1, 1, {true, 3000, 3100, 5700}},
        {1, 0, {true, 6000, 6100, 2700}},
        {1, 7, {true, 3000, 3100, 5700}},
        {0, 1, {false, 8800, 0, 0}},
        {2, 0, {false, 8800, 0, 0}},
    };
    for (const auto& f : faelle) {
        const Infoanordnung a = infobereichanordnen(9000, f.einblenden, f.breit);
        EXPECT_EQ(a.sichtbar, f.erwartet.sichtbar) << f.einblenden << f.breit;
        EXPECT_EQ(a.listenbreite, f.erwartet.listenbreite) << f.einblenden << f.breit;
        EXPECT_EQ(a.bereichLinks, f.erwartet.bereichLinks) << f.einblenden << f.breit;
        EXPECT_EQ(a.bereichBreite, f.erwartet.bereichBreite) << f.einblenden << f.breit;
    }
}

namespace {

class Infobereich_Fenster : public Hauptfenstertest
{
protected:
    // The members go in before the window starts, so its first reading finds them. Sorted by
    // surname they stand as Abel in row 1, Meier in row 2 and Zander in row 3, the numbers the
    // tests use. Meier alone is not selected.
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        abel = mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .aktiv = "A", .selektiert = "X"});
        mitgliedEinfuegen(db, {.nachname = "Meier", .vorname = "Bernd", .aktiv = "P"});
        zander = mitgliedEinfuegen(db, {.nachname = "Zander", .vorname = "Frieda", .aktiv = "A", .selektiert = "X"});
        fensterStarten();
    }
    void TearDown() override
    {
        listenausgabeentladen();
        Hauptfenstertest::TearDown();
    }

    Infobereich& info() const { return fenster->infobereich(); }
    roListBox& roli() const { return fenster->roli(); }
    // Gives an empty text when the panel has no surname row, so a comparison with nachname() then
    // fails.
    QString nachnamenzeile() const
    {
        for (const QString& z : info().zeilen())
            if (z.startsWith(QStringLiteral("Nachname:")))
                return z;
        return {};
    }

    int abel = 0, zander = 0;
};

QString nachname(const QString& text)
{
    return QStringLiteral("Nachname:                ") + text;
}

} // namespace

TEST_F(Infobereich_Fenster, ZeigtDasAktuelleMitgliedUndBlaettertImKreis)
{
    info().mtginfo->click();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Bitte erst das Mitglied anklicken, von dem die Daten angezeigt werden sollen!")});
    EXPECT_TRUE(info().zeilen().isEmpty());

    roli().setAktuelleZeile(2);
    info().mtginfo->click();
    EXPECT_EQ(nachnamenzeile(), nachname(QStringLiteral("Meier")));
    EXPECT_EQ(info().zeilen().first(), QStringLiteral("Persönliche Daten:"));

    // Button 1 steps forward from row 2 to 3 and then wraps to 1; button 0 steps back from 1 and
    // wraps to 3. The list's current row moves along with the sheet.
    info().comvorher[1]->click();
    EXPECT_EQ(nachnamenzeile(), nachname(QStringLiteral("Zander")));
    info().comvorher[1]->click();
    EXPECT_EQ(roli().aktuelleZeile(), 1);
    EXPECT_EQ(nachnamenzeile(), nachname(QStringLiteral("Abel")));
    info().comvorher[0]->click();
    EXPECT_EQ(roli().aktuelleZeile(), 3);
    EXPECT_EQ(nachnamenzeile(), nachname(QStringLiteral("Zander")));
}

// The pop-up's first item fills the panel while it is hidden; showing it
// afterwards shows that sheet. The toolbar switches keep their settings.
TEST_F(Infobereich_Fenster, PanelUmschaltenUndVerborgenFuellen)
{
    fenster->aktion(QStringLiteral("menue_mtgausblenden"))->trigger();
    EXPECT_EQ(einstellwerte[Einstellslot::infobereich], 0);
    EXPECT_TRUE(info().isHidden());
    roli().setAktuelleZeile(3);
    fenster->aktion(QStringLiteral("popzeile_0"))->trigger();
    EXPECT_EQ(nachnamenzeile(), nachname(QStringLiteral("Zander")));

    // The width starts at 0 and the panel is hidden: the first click shows it and sets the width
    // to 1, the second takes the width back to 0.
    einstellwerte[Einstellslot::infobreite] = 0;
    fenster->aktion(QStringLiteral("cominfosbreite"))->trigger();
    EXPECT_EQ(einstellwerte[Einstellslot::infobereich], 1);
    EXPECT_EQ(einstellwerte[Einstellslot::infobreite], 1);
    EXPECT_FALSE(info().isHidden());
    EXPECT_EQ(nachnamenzeile(), nachname(QStringLiteral("Zander")));
    fenster->aktion(QStringLiteral("cominfosbreite"))->trigger();
    EXPECT_EQ(einstellwerte[Einstellslot::infobreite], 0);
    fenster->aktion(QStringLiteral("menue_mtgeinblenden"))->trigger();
    EXPECT_EQ(einstellwerte[Einstellslot::infobereich], 1);
    EXPECT_EQ(einstellwerte[Einstellslot::infobreite], 0);
}

// The sheets of the selected members go to the report viewer, one after
// the other with a page break between them, and the panel is emptied.
TEST_F(Infobereich_Fenster, SelektierteInfosImBerichtsfenster)
{
    // Meier's sheet is in the panel beforehand, so finding it empty later shows that the action
    // cleared it. He is unselected and must be missing from the file.
    roli().setAktuelleZeile(2);
    info().mtginfo->click();
    ASSERT_FALSE(info().zeilen().isEmpty());
    bool gezeigt = false;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        gezeigt = w.objectName() == QLatin1String("A_Textausgabe");
        w.hide();
    };
    fenster->aktion(QStringLiteral("mselektinfo"))->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(listendatei, datenordner + QStringLiteral("INFO.TXT"));
    EXPECT_TRUE(info().zeilen().isEmpty());
    const QString blatt = QString::fromLatin1(dateiinhalt(listendatei));
    EXPECT_TRUE(blatt.contains(nachname(QStringLiteral("Abel"))));
    EXPECT_TRUE(blatt.contains(QStringLiteral("\r\n#\r\n")));
    EXPECT_TRUE(blatt.contains(nachname(QStringLiteral("Zander"))));
    EXPECT_FALSE(blatt.contains(QStringLiteral("Meier")));
}

TEST_F(Infobereich_Fenster, ProgramminformationenZaehlenDieZeilenDerAnsicht)
{
    berechnungsdatum = QStringLiteral("20.09.2024");
    // The view holds Abel and Zander, hence the 2 below although the table has three members.
    fenster->ansichtWaehlen(3); // "Aktiven Mitglieder"
    QStringList werte;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        // A failed ASSERT leaves just this lambda. werte then stays empty, and the comparison
        // after the trigger fails as well.
        auto* infos = qobject_cast<O_Programminfos*>(&w);
        ASSERT_NE(infos, nullptr);
        EXPECT_EQ(infos->windowTitle(), QStringLiteral("Zur Information"));
        for (QLabel* bez : infos->bez)
            werte << bez->text();
        QTest::mouseClick(infos->picture, Qt::LeftButton);
        infos->ok->click();
    };
    fenster->aktion(QStringLiteral("Mproginf"))->trigger();
    EXPECT_EQ(werte, (QStringList{"ZEB 7.0", " 2", "20.09.2024"}));
    EXPECT_EQ(os.aufrufe, QStringList{QStringLiteral("url:") + produktseite()});

    O_Programminfos leer(0);
    EXPECT_EQ(leer.bez[1]->text(), QStringLiteral(" 0"));
}
