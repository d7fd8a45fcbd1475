/*
 * Each test opens the jubilee window through its menu entry, works its widgets by index and closes
 * it, then checks what the run left behind. That outcome lives outside the window: the global
 * arrays einstellwerte and einstelltexte, the report file, the collected messages and the count of
 * viewer openings. Members and settings have to be in place before listen() is called, because the
 * window takes them over while opening. Whatever an ok click produced is compared after listen()
 * has returned.
 */
#include "lists/Listenumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "lists/L_Jubilarelisten.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QFile>

namespace {

// The bare file name; datenordner is put before it where the file itself is looked for.
const QString bericht = QStringLiteral("JUBLIST.TXT");

// The window over the small club of the lists; reference date 20.09.2024.
class JubilarelistenTest : public Listenumgebung
{
protected:
    // Reaches the window by way of the menu, so the path from the menu entry to the dialog is
    // tested along with it. A failed ASSERT inside the lambda ends only the lambda: the handler is
    // then skipped, but the test body goes on after listen().
    void listen(const std::function<void(L_Jubilarelisten&)>& handlung)
    {
        menuepunkt(QStringLiteral("Mjublist"), [&](QDialog& w) {
            auto* f = qobject_cast<L_Jubilarelisten*>(&w);
            ASSERT_NE(f, nullptr);
            handlung(*f);
        });
    }

    // Clears every box before ticking the listed ones, so the result does not hang on the choices
    // remembered from an earlier opening. An empty list leaves all boxes unticked.
    static void nurAnkreuzen(L_Jubilarelisten& f, std::initializer_list<int> kaestchen)
    {
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        for (const int i : kaestchen)
            f.kon[std::size_t(i)]->setChecked(true);
    }
};

// The choices come back as they were left; the boxes that are not kept
// start unticked; a year count never stored shows as 10; halves of a
// typed count go to the even number.
TEST_F(JubilarelistenTest, GemerkteWahl)
{
    // With everything at zero, the first year count is one never stored, which is why t[0] shows
    // 10 below while t[1] shows the 25 set next.
    einstellwerte.fill(0);
    einstellwerte[Einstellslot::jubilarjahre + 1] = 25;
    // The offset into jubilarlistenauswahl is the index of the box: slot + 16 belongs to kon[16].
    einstellwerte[Einstellslot::jubilarlistenauswahl + 16] = 1;
    einstelltexte[Einstelltextslot::jubilardaten + 3] = QStringLiteral("31.12.1999");
    listen([](L_Jubilarelisten& f) {
        EXPECT_EQ(f.t[0]->text(), QStringLiteral("10"));
        EXPECT_EQ(f.t[1]->text(), QStringLiteral("25"));
        EXPECT_EQ(f.tdat[3]->text(), QStringLiteral("31.12.1999"));
        EXPECT_TRUE(f.kon[16]->isChecked());
        EXPECT_FALSE(f.kon[3]->isChecked()); // filling its field does not tick it
        // The year in both captions is that of the reference date, 20.09.2024.
        EXPECT_EQ(f.kon[16]->text(), QStringLiteral("Silberne Hochzeiten 2024"));
        EXPECT_EQ(f.kon[17]->text(), QStringLiteral("Goldene Hochzeiten 2024"));
        // These five are the boxes that are not kept; they are ticked here so that the second
        // opening can show them unticked again.
        for (int i : {24, 25, 26, 27, 28})
            f.kon[std::size_t(i)]->setChecked(true);
        f.kon[16]->setChecked(false);
        f.kon[23]->setChecked(true);
        // Two halves are needed to tell the rounding apart: 2,5 gives 2 and 3,5 gives 4, where
        // rounding up would give 3 and 4 and cutting off 2 and 3.
        f.t[0]->setText(QStringLiteral("2,5"));
        f.t[2]->setText(QStringLiteral("3,5"));
        // An empty count is stored as 0, and the next opening shows that 0 as 10 again.
        f.t[3]->setText(QString());
        f.tdat[0]->setText(QStringLiteral("01.02.2003"));
        // The choices are stored on leaving through abbv too, without a list having been run.
        f.abbv->click();
    });
    EXPECT_EQ(einstellwerte[Einstellslot::jubilarjahre], 2);
    EXPECT_EQ(einstellwerte[Einstellslot::jubilarjahre + 2], 4);
    EXPECT_EQ(einstellwerte[Einstellslot::jubilarjahre + 3], 0);
    EXPECT_EQ(einstellwerte[Einstellslot::jubilarlistenauswahl + 16], 0);
    EXPECT_EQ(einstellwerte[Einstellslot::jubilarlistenauswahl + 23], 1);
    EXPECT_EQ(einstelltexte[Einstelltextslot::jubilardaten], QStringLiteral("01.02.2003"));
    listen([](L_Jubilarelisten& f) {
        for (int i : {24, 25, 26, 27, 28})
            EXPECT_FALSE(f.kon[std::size_t(i)]->isChecked()) << i;
        EXPECT_TRUE(f.kon[23]->isChecked());
        EXPECT_EQ(f.t[3]->text(), QStringLiteral("10"));
        f.reject();
    });
}

// "Alle" and "Keine" per frame; typing ticks the kind of a field and never
// unticks; leaving a date field completes its date.
TEST_F(JubilarelistenTest, KnoepfeUndEingaben)
{
    listen([](L_Jubilarelisten& f) {
        // A field completes its date when it loses the focus, and Qt moves the keyboard focus only
        // within an active window, so the test waits for activation before it types.
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        nurAnkreuzen(f, {});
        f.alleg[0]->click();
        for (int i : {0, 1, 2, 3, 4, 10, 21})
            EXPECT_TRUE(f.kon[std::size_t(i)]->isChecked()) << i;
        EXPECT_FALSE(f.kon[26]->isChecked());
        // Ticked by hand to show that the clearing button alleg[1] passes over box 26 just as
        // alleg[0] did.
        f.kon[26]->setChecked(true);
        f.alleg[1]->click();
        EXPECT_FALSE(f.kon[0]->isChecked());
        EXPECT_TRUE(f.kon[26]->isChecked());
        f.allee[0]->click();
        for (int i : {5, 6, 7, 11, 24, 25})
            EXPECT_TRUE(f.kon[std::size_t(i)]->isChecked()) << i;
        // First all, then none: the boxes 15 to 20 are ticked in between, so finding them unticked
        // is the work of alleh[1] and not their starting state.
        f.alleh[0]->click();
        f.alleh[1]->click();
        for (int i = 15; i <= 20; ++i)
            EXPECT_FALSE(f.kon[std::size_t(i)]->isChecked()) << i;
        EXPECT_FALSE(f.kon[12]->isChecked()); // the exit frame has no buttons

        eintippen(*f.t[2], QStringLiteral("7"));
        eintippen(*f.t[2], QString());
        EXPECT_TRUE(f.kon[13]->isChecked());
        // The missing year is taken from the reference date, so 1.2 becomes 01.02.2024.
        eintippen(*f.tdat[0], QStringLiteral("1.2"));
        EXPECT_EQ(f.tdat[0]->text(), QStringLiteral("01.02.2024"));
        EXPECT_TRUE(f.kon[10]->isChecked());
        // Four parts make no date, so the field is emptied on leaving; box 20 stays ticked because
        // the typing had already ticked it.
        eintippen(*f.tdat[7], QStringLiteral("1.2.3.4"));
        EXPECT_EQ(f.tdat[7]->text(), QString());
        EXPECT_TRUE(f.kon[20]->isChecked());
        f.reject();
    });
}

// A run over the club database: every member once, texts as the database
// holds them (an apostrophe too), the address columns.
TEST_F(JubilarelistenTest, ListeAusDerDatenbank)
{
    const int adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0);
    const int oneil = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Owen"), QStringLiteral("P"), 0);
    const int weg = mitglied(QStringLiteral("Weg"), QStringLiteral("Walter"), QStringLiteral("Z"), 0);
    setzen(adler, QStringLiteral("Geburtsdatum"), datum("14.03.1974"));
    setzen(adler, QStringLiteral("Mitgliedsnr"), QStringLiteral("7"));
    setzen(adler, QStringLiteral("Strasse"), QStringLiteral("Hauptstraße 1"));
    setzen(adler, QStringLiteral("PLZ"), QStringLiteral("12345"));
    setzen(adler, QStringLiteral("Ort"), QStringLiteral("Mühlbach"));
    setzen(oneil, QStringLiteral("Geburtsdatum"), datum("01.01.1984"));
    // Weg reaches 60 in 2024, a multiple of ten like the 40 and 50 of the others, so his absence
    // from the report comes from the ticked boxes and not from his age.
    setzen(weg, QStringLiteral("Geburtsdatum"), datum("01.01.1964"));
    listen([](L_Jubilarelisten& f) {
        // Counted before any click: the table is filled on opening and holds Weg as well, who is
        // left out only when the list is made.
        EXPECT_EQ(f.tabelle().zeilenanzahl(), 3);
        nurAnkreuzen(f, {2, 8, 9, 27, 23});
        f.ok->click();
        f.reject();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    // Empty cells keep their bar: after Owen come five, one closing the first name and four for
    // the missing number, street, postcode and town. The rows do not follow the surname, as O'Neil
    // stands before Adler.
    EXPECT_EQ(berichtstext(bericht),
              erwartet({QStringLiteral("Geburtsdatumliste (10er-Jubilare)"), QString(), QStringLiteral("#t#"),
                        QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|<Straße|<PLZ|<Wohnort|<Geburtsdatum|<Jubiläum|"),
                        QStringLiteral("#s#"),
                        QStringLiteral("O'Neil|Owen|||||01.01.1984| 40-jähriges Geburts-Jubiläum|"),
                        QStringLiteral("Adler|Änne|7|Hauptstraße 1|12345|Mühlbach|14.03.1974| 50-jähriges "
                                       "Geburts-Jubiläum|"),
                        QStringLiteral("#e#"), QString(), QString(), QString()}));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, bericht);
}

// The faults in one message; no file, no viewer.
TEST_F(JubilarelistenTest, FehlerOhneDatei)
{
    // The window stays open after a refused run, so both attempts fit into one opening. Ticking
    // box 8 for the second removes the fault about the status frame and leaves the one about the
    // missing kind of list.
    listen([](L_Jubilarelisten& f) {
        nurAnkreuzen(f, {});
        f.ok->click();
        nurAnkreuzen(f, {8});
        f.ok->click();
        f.reject();
    });
    const QString kopf = QStringLiteral("Die Jubilare können nicht gelistet werden, weil...");
    EXPECT_EQ(meldungen(),
              (QStringList{weilMeldungstext(kopf, {QStringLiteral("...keine Jubiläumsliste gewünscht wurde."),
                                                   QStringLiteral("...im Rahmen 'Status' mindestens ein Feld "
                                                                  "aktiviert sein muß.")}),
                           weilMeldungstext(kopf, {QStringLiteral("...keine Jubiläumsliste gewünscht wurde.")})}));
    EXPECT_FALSE(QFile::exists(datenordner + bericht));
    EXPECT_EQ(viewerGeoeffnet(), 0);
}

} // namespace
