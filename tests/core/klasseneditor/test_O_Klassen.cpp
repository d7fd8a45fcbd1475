/*
 * Drives the class editor window through its own widgets and checks the places where a result
 * shows: the global arrays that hold the class slots, the list and fields of the window, and the
 * class file. The list counts its rows from 1 and the arrays count their slots from 0, so row 8
 * shows slot 7. A test fills the arrays, opens the window with oeffnen(), sets fields and clicks.
 * A question takes its answer from dialoge.antworten and gets "Nein" if none is queued, so "Ja"
 * has to be pushed before the click; fragen() and meldungen() then tell what was shown.
 */
#include "Editortest.h"

#include "core/KlassenDisziplinen.h"
#include "core/Textdatei.h"
#include "core/klasseneditor/O_Klassen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "support/Sonderdateien.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace {

class Klasseneditor : public Editortest
{
protected:
    // The caller owns the window. Without a callback the button Mtgdaten_aktualisieren stays
    // disabled, so only the hand-over test passes one.
    std::unique_ptr<O_Klassen> oeffnen(O_Klassen::Datenaktualisierung datenaktualisierung = {})
    {
        auto fenster = std::make_unique<O_Klassen>(std::move(datenaktualisierung));
        fenster->show();
        return fenster;
    }

    // Gives each slot values derived from its index, so a mix-up of slots shows at once: slot 7
    // becomes "Klasse 7" with the years 1957 and 1967 and a fee of 1007 cents.
    static void alleKlassenBelegen()
    {
        for (int slot = 0; slot < klassenanzahl; ++slot) {
            klassesetzen(slot, QStringLiteral("Klasse %1").arg(slot), QStringLiteral("%1").arg(slot),
                         QStringLiteral("W"), 1950 + slot, 1960 + slot);
            klassenbeitraege[slot] = Betrag::ausCent(1000 + slot);
        }
    }

    // `zeile` counts from 1. Moving the selection and loading the fields are two steps here; the
    // explicit zeileanzeigen() makes sure the fields hold this row before a test edits or stores
    // them.
    static void zeilewaehlen(O_Klassen& f, int zeile)
    {
        f.li->setAktuelleZeile(zeile);
        f.zeileanzeigen();
    }

    // Nine texts in the order name, number, sex, year from, year to and the four amounts.
    static QStringList feldtexte(const O_Klassen& f) { return f.feldtexte(); }
};

TEST_F(Klasseneditor, OeffnetAufDerErstenFreienZeileUndLoeschtNurNachJa)
{
    alleKlassenBelegen();
    auto f = oeffnen();
    ASSERT_EQ(f->li->zeilenanzahl(), 31);
    EXPECT_EQ(f->li->aktuelleZeile(), 1); // no slot free
    EXPECT_EQ(f->kom[0]->text(), QStringLiteral("Klasse 0"));
    EXPECT_EQ(f->kom[2]->text(), QStringLiteral("Weiblich"));
    // Cells show the name as the slot stores it, padded with blanks to 20 characters; other checks
    // therefore trim it first.
    EXPECT_EQ(f->li->zelltext(8, 1), QStringLiteral("Klasse 7            "));
    // Column 6 is the fee, after name, number, sex and the two years: 1000 + 7 cents read "10,07".
    EXPECT_EQ(f->li->zelltext(8, 6), QStringLiteral("10,07"));

    zeilewaehlen(*f, 8);
    f->einfuegen[1]->click(); // the seam answers "Nein"
    EXPECT_EQ(klassennamen[7].trimmed(), QStringLiteral("Klasse 7"));
    dialoge.antworten.push_back(Antwort::Ja);
    f->einfuegen[1]->click();
    // Both clicks asked: the one answered "Nein" left the slot alone, the one answered "Ja"
    // cleared it.
    ASSERT_EQ(fragen().size(), 2u);
    EXPECT_EQ(fragen()[0], std::make_pair(QStringLiteral("Soll die markierte Klasse wirklich gelöscht werden?"),
                                          Antwort::Nein));
    EXPECT_TRUE(klassennamen[7].trimmed().isEmpty());
    // Year 0 stands for "not set"; the list and the fields show it as an empty text, not as "0".
    EXPECT_EQ(klassenjahrgaengevon[7], 0);
    EXPECT_EQ(klassenbeitraege[7], Betrag());
    EXPECT_EQ(klassennamen[8].trimmed(), QStringLiteral("Klasse 8")); // no other slot moves
    EXPECT_EQ(f->li->aktuelleZeile(), 8);
    EXPECT_EQ(feldtexte(*f), (QStringList{"", "", "Egal", "", "", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(f->li->zelltext(8, 4), QString());
}

// The question depends on the name in the slot: a free slot and a changed fee under the same name
// are stored at once, while another name over an occupied slot has to be confirmed.
TEST_F(Klasseneditor, EinfuegenErsetztEineAndereKlasseNurNachRueckfrage)
{
    klassenvorbelegen();
    auto f = oeffnen();
    EXPECT_EQ(f->li->aktuelleZeile(), 27); // slot 26, the first free one
    f->kom[0]->setText(QStringLiteral("Bogen"));
    f->kom[2]->setText(QStringLiteral("Egal"));
    f->einfuegen[0]->click();
    EXPECT_EQ(klassennamen[26].trimmed(), QStringLiteral("Bogen")); // a free slot needs no question
    // Storing moves the selection on to the next row, so several classes can be entered one after
    // the other.
    EXPECT_EQ(f->li->aktuelleZeile(), 28);

    zeilewaehlen(*f, 9); // "Herren I"
    f->tz[0]->setText(QStringLiteral("48,5"));
    f->einfuegen[0]->click();
    EXPECT_TRUE(fragen().empty()); // the same class with a new fee
    EXPECT_EQ(klassenbeitraege[8], Betrag::ausCent(4850));

    // The row has to be chosen again, because the entry stored just before moved the selection on.
    zeilewaehlen(*f, 9);
    f->kom[0]->setText(QStringLiteral("Damen I"));
    f->einfuegen[0]->click();
    // Just one question so far, which also proves that the two earlier entries asked nothing.
    ASSERT_EQ(fragen().size(), 1u);
    EXPECT_EQ(fragen()[0].second, Antwort::Nein);
    EXPECT_TRUE(fragen()[0].first.contains(QStringLiteral("die Klasse \"Herren I\"")));
    EXPECT_TRUE(fragen()[0].first.contains(QStringLiteral("\"Damen I\" ersetzt")));
    EXPECT_EQ(klassennamen[8].trimmed(), QStringLiteral("Herren I"));
    EXPECT_EQ(f->li->aktuelleZeile(), 9); // nothing stored, nothing refilled

    // After "Nein" the fields still hold "Damen I", so a second click with "Ja" queued is enough
    // to store it.
    dialoge.antworten.push_back(Antwort::Ja);
    f->einfuegen[0]->click();
    EXPECT_EQ(klassennamen[8].trimmed(), QStringLiteral("Damen I"));
    EXPECT_EQ(f->li->zelltext(9, 1).trimmed(), QStringLiteral("Damen I"));
    EXPECT_EQ(f->kom[0]->text(), QStringLiteral("Damen I")); // the fields keep what was typed
}

TEST_F(Klasseneditor, FalscheEingabenWerdenGemeldetUndNichtGespeichert)
{
    auto f = oeffnen();
    // Kept before the click, since a stored entry would move the selection; the slot behind this
    // row is `zeile - 1`.
    const int zeile = f->li->aktuelleZeile();
    f->kom[0]->setText(QStringLiteral("Jugend"));
    f->kom[2]->setText(QStringLiteral("Männlich"));
    f->t[0]->setText(QStringLiteral("2010"));
    f->t[1]->setText(QStringLiteral("2008"));
    f->einfuegen[0]->click();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(QStringLiteral("Die Datenübernahme ist nicht möglich weil...")));
    EXPECT_TRUE(meldungen()[0].contains(QStringLiteral("...das Jahr von nicht höher sein darf als das Jahr bis.")));
    EXPECT_TRUE(klassennamen[zeile - 1].trimmed().isEmpty());
    EXPECT_EQ(f->li->aktuelleZeile(), zeile);
}

// Loading the standard classes replaces names, numbers, sexes and years but leaves the amounts
// where they are, by slot: the 12,50 in slot 3 stays there whatever class the slot held before.
TEST_F(Klasseneditor, StandardwerteNurNachJaUndMitDenAltenBetraegen)
{
    klassenbeitraege[3] = Betrag::ausCent(1250);
    klassesetzen(28, QStringLiteral("Eigene"), QStringLiteral("99"), QStringLiteral("E"), 1990, 2000);
    auto f = oeffnen();
    f->comimport->click();
    ASSERT_EQ(fragen().size(), 1u);
    EXPECT_EQ(fragen()[0],
              std::make_pair(QStringLiteral("Sollen wirklich die Standardklassen des DSB geladen werden. Alle bisher "
                                            "eingetragenen Klassen werden dadurch gelöscht."),
                             Antwort::Nein));
    EXPECT_EQ(klassennamen[28].trimmed(), QStringLiteral("Eigene"));

    dialoge.antworten.push_back(Antwort::Ja);
    f->comimport->click();
    EXPECT_EQ(klassennamen[0].trimmed(), QStringLiteral("Schülerklasse m"));
    EXPECT_EQ(f->li->zeilentext(1),
              QStringLiteral("Schülerklasse m     \t20\tM\t2010\t2014\t0,00\t0,00\t0,00\t0,00"));
    EXPECT_EQ(klassenbeitraege[3], Betrag::ausCent(1250));
    // The standard set leaves slot 28 free, so the user's own class there is cleared rather than
    // kept beside the new ones.
    EXPECT_TRUE(klassennamen[28].trimmed().isEmpty());
    // Row 27 is slot 26, the first one the standard set leaves free.
    EXPECT_EQ(f->li->aktuelleZeile(), 27);
}

TEST_F(Klasseneditor, JahreszahlKnoepfeUndBetraegeLoeschen)
{
    klassesetzen(0, QStringLiteral("A"), QString(), QStringLiteral("M"), 2010, 0);
    klassenbeitraege[0] = Betrag::ausCent(500);
    // Another slot than the selected one, and hours instead of money: clearing the amounts must
    // reach beyond the current row and beyond the fee.
    klassenpflichtstunden[4] = 3;
    auto f = oeffnen();
    zeilewaehlen(*f, 1);
    // Button 0 adds a year and button 1 takes one off, so 2010 goes to 2011, then 2010, then 2009.
    // The unset year 0 must not turn into 1.
    f->jahreszahl[0]->click();
    EXPECT_EQ(klassenjahrgaengevon[0], 2011);
    EXPECT_EQ(klassenjahrgaengebis[0], 0);
    EXPECT_EQ(f->li->zelltext(1, 4), QStringLiteral("2011"));
    f->jahreszahl[1]->click();
    f->jahreszahl[1]->click();
    EXPECT_EQ(klassenjahrgaengevon[0], 2009);

    f->comloeschen->click();
    ASSERT_EQ(fragen().size(), 1u);
    EXPECT_EQ(fragen()[0].second, Antwort::Nein);
    EXPECT_EQ(klassenbeitraege[0], Betrag::ausCent(500));
    dialoge.antworten.push_back(Antwort::Ja);
    f->comloeschen->click();
    EXPECT_EQ(klassenbeitraege[0], Betrag());
    EXPECT_EQ(klassenpflichtstunden[4], 0.0f);
    EXPECT_EQ(f->li->zelltext(1, 6), QStringLiteral("0,00"));
}

TEST_F(Klasseneditor, SchliessenSchreibtDieDateiAuchOhneAenderung)
{
    klassenvorbelegen();
    // The file is compared byte for byte below, so an amount left in the arrays would make it
    // differ.
    klassenbetraegeleeren();
    auto f = oeffnen();
    f->abbv->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dateiinhalt(klassendateipfad()), alsUtf8(dateiinhalt(testdatei(QStringLiteral("Klassen_ZEB7_2024.ZEB")))));

    // The new window starts on the first free row, slot 26, and that is where the class typed
    // below is stored.
    f = oeffnen();
    f->kom[0]->setText(QStringLiteral("Eigene Klasse"));
    f->kom[1]->setText(QStringLiteral("99"));
    f->kom[2]->setText(QStringLiteral("Egal"));
    f->t[0]->setText(QStringLiteral("1990"));
    f->t[1]->setText(QStringLiteral("2000"));
    f->tz[0]->setText(QStringLiteral("12,5"));
    f->einfuegen[0]->click();
    f->reject(); // Escape closes like "&Schließen"
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(klassendateipfad(), zeilen));
    // 31 slots of nine lines each make 279 lines, free slots included.
    ASSERT_EQ(zeilen.size(), 279);
    EXPECT_EQ(zeilen.mid(26 * 9, 9), (QStringList{"Eigene Klasse       ", "99", "E", " 1990 ", " 2000 ",
                                                   "     12.50", "      0.00", "      0.00", "      0.00"}));
}

TEST_F(Klasseneditor, UnschreibbareDateiBleibtUnveraendertUndDasFensterOffen)
{
    // Writes a valid file first, so that there are bytes a failed save could damage.
    ASSERT_TRUE(klassenspeichern());
    const QByteArray vorher = dateiinhalt(klassendateipfad());
    klassenjahrgaengevon[2] = 70000; // more than the file's 16-bit years hold
    auto f = oeffnen();
    f->abbv->click();
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].contains(QStringLiteral("konnte nicht geschrieben werden, weil der Wert 70000")));
    // After the failure the window asks whether to close all the same. "Nein" keeps it open with
    // the entries; "Ja" further down closes it without touching the file.
    ASSERT_EQ(fragen().size(), 1u);
    EXPECT_EQ(fragen()[0].second, Antwort::Nein);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dateiinhalt(klassendateipfad()), vorher);

    dialoge.antworten.push_back(Antwort::Ja);
    f->abbv->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(dateiinhalt(klassendateipfad()), vorher);
}

// A class file that stood there but could not be read is not replaced by
// the entries this run holds without a question that names it and says
// its content will be replaced: "Nein" keeps it byte for byte (and the
// window asks whether to close all the same), "Ja" replaces it, after
// which a save asks no more.
TEST_F(Klasseneditor, UnlesbareDateiWirdNurNachRueckfrageErsetzt)
{
    klassenvorbelegen();
    ASSERT_TRUE(klassenspeichern());
    const QByteArray vorher = dateiinhalt(klassendateipfad());
    {
        // Read permission is missing only within this block. The fallback table is set up before
        // the load, so the failed load leaves those entries in the arrays, and the file can be
        // read again for the comparisons below.
        const Leserechteentzug entzug(klassendateipfad(), heimordner());
        tabellenfallbackeinrichten();
        klassenladen();
    }
    // Drops what the failed load reported, so the counts below cover the window alone.
    dialoge.protokoll.clear();
    auto f = oeffnen();
    // The first answer refuses to replace the file, the second refuses to close the window without
    // saving.
    dialoge.antworten = {Antwort::Nein, Antwort::Nein};
    f->abbv->click();
    // Kept in a variable because the names bound below refer into it.
    const auto gefragt = fragen();
    ASSERT_EQ(gefragt.size(), 2u);
    const auto& [frage, vorbelegt] = gefragt[0];
    EXPECT_EQ(vorbelegt, Antwort::Nein);
    for (const QString& wort :
         {QStringLiteral("Die Klassendatei\r\n\r\n%1\r\n\r\nkonnte nicht gelesen werden:")
              .arg(QDir::toNativeSeparators(klassendateipfad())),
          QStringLiteral("Lesen von \"%1\": keine Berechtigung").arg(klassendateipfad()),
          QStringLiteral("Wenn Sie jetzt speichern, wird ihr Inhalt durch die Einträge dieses Fensters ersetzt.")})
        EXPECT_TRUE(frage.contains(wort)) << wort.toStdString() << "\n" << frage.toStdString();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Datei %1 wurde nicht gespeichert; sie bleibt, wie sie war.")
                                           .arg(QDir::toNativeSeparators(klassendateipfad()))});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(dateiinhalt(klassendateipfad()), vorher);

    dialoge.protokoll.clear();
    // One answer is enough now: once the save succeeds, the question about closing is not asked.
    dialoge.antworten = {Antwort::Ja};
    f->abbv->click();
    EXPECT_EQ(fragen().size(), 1u);
    EXPECT_FALSE(f->isVisible());
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(klassendateipfad(), zeilen));
    EXPECT_EQ(zeilen.value(0).trimmed(), QStringLiteral("Schüler")); // the fallback the run held
    EXPECT_NE(dateiinhalt(klassendateipfad()), vorher);

    dialoge.protokoll.clear();
    f = oeffnen();
    f->abbv->click();
    EXPECT_TRUE(fragen().empty());
    EXPECT_FALSE(f->isVisible());
}

TEST_F(Klasseneditor, UebergabeSchreibtDieDateiVorDerDatenaktualisierung)
{
    // This window lives only until the end of the statement.
    EXPECT_FALSE(oeffnen()->Mtgdaten_aktualisieren->isEnabled()); // nothing to hand over to

    QByteArray beimOeffnen;
    int aufrufe = 0;
    QWidget* darueber = nullptr;
    // The callback stands in for the module to be opened. It reads the file at the moment of the
    // call, which shows whether the save came first.
    auto f = oeffnen([&](QWidget& eltern) {
        ++aufrufe;
        darueber = &eltern;
        beimOeffnen = dateiinhalt(klassendateipfad());
    });
    // Changed behind the open window, so the name can reach the file only through the save that
    // the button makes.
    klassesetzen(10, QStringLiteral("Neu"), QString(), QStringLiteral("E"), 0, 0);
    ASSERT_TRUE(f->Mtgdaten_aktualisieren->isEnabled());
    f->Mtgdaten_aktualisieren->click();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(darueber, f.get());
    EXPECT_TRUE(beimOeffnen.contains("Neu                 \r\n"));
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(QStringLiteral("Es wird jetzt ein Modul geöffnet.")));
    EXPECT_TRUE(f->isVisible()); // the editor is active again afterwards

    // Below the range of a 16-bit year, so the save fails and the callback must not run a second
    // time.
    klassenjahrgaengebis[0] = -70000;
    f->Mtgdaten_aktualisieren->click();
    EXPECT_EQ(aufrufe, 1); // not handed over on a table its file cannot hold
}

} // namespace
