/*
 * Runs the discipline editor on the program-wide table and opens both editors from the menu of the
 * main window. Grid rows count from 1 and table slots from 0, so row 44 belongs to
 * disziplinnamen[43]. A test fills the table before it opens the window, clicks the buttons and
 * compares table, grid and fields; leaving through abbv writes the file.
 */
#include "Editortest.h"

#include "core/KlassenDisziplinen.h"
#include "core/klasseneditor/O_Disziplinen.h"
#include "core/klasseneditor/O_Klassen.h"
#include "mainwindow/Testverein.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"

#include <QAction>

#include <memory>

namespace {

class Disziplineneditor : public Editortest
{
protected:
    std::unique_ptr<O_Disziplinen> oeffnen()
    {
        auto fenster = std::make_unique<O_Disziplinen>();
        fenster->show();
        return fenster;
    }
};

TEST_F(Disziplineneditor, OeffnetHinterDenVorgabenUndSpeichertDorthin)
{
    disziplinenvorbelegen();
    auto f = oeffnen();
    ASSERT_EQ(f->li->zeilenanzahl(), 61);
    // The editor opens on row 44, behind the presets, where slot 43 is still free for a new entry.
    EXPECT_EQ(f->li->aktuelleZeile(), 44);
    EXPECT_EQ(f->feldtexte(), (QStringList{"", ""}));
    EXPECT_EQ(f->li->zeilentext(1), QStringLiteral("Luftgewehr               \t1.10"));
    EXPECT_EQ(f->kom[0]->eintrag(0), QStringLiteral("Armbrust 10m")); // suggestions in sorted order
    EXPECT_EQ(f->kom[0]->eintragsanzahl(), 33);
    EXPECT_EQ(f->kom[1]->eintragsanzahl(), 34);

    // A name made of blanks counts as missing: a message appears and the slot stays empty.
    f->kom[0]->setText(QStringLiteral("   "));
    f->einfuegen[0]->click();
    EXPECT_EQ(meldungen(),
              QStringList{"Die Datenübernahme ist nicht möglich, weil die Angabe der Disziplin fehlt."});
    EXPECT_TRUE(disziplinnamen[43].trimmed().isEmpty());

    f->kom[0]->setText(QStringLiteral("Blasrohr"));
    f->einfuegen[0]->click();
    EXPECT_EQ(disziplinnamen[43].trimmed(), QStringLiteral("Blasrohr"));
    // After the entry is taken over the grid moves on one row, from 44 to 45.
    EXPECT_EQ(f->li->aktuelleZeile(), 45);
    EXPECT_TRUE(fragen().empty());

    f->abbv->click();
    // The presets overwrite the table first, so "Blasrohr" can only come back from the file.
    disziplinenvorbelegen();
    disziplinenladen();
    EXPECT_EQ(disziplinnamen[43].trimmed(), QStringLiteral("Blasrohr"));
}

TEST_F(Disziplineneditor, StandardwerteLeerenAuchDieHinterenSlots)
{
    // Slot 50 lies behind the presets, so it would keep its entry if the import only wrote over
    // the slots it has values for.
    disziplinsetzen(50, QStringLiteral("Blasrohr"), QStringLiteral("9.99"));
    auto f = oeffnen();
    // No answer is queued for this first click, and the table stays as it was, in line with the
    // preselected Nein.
    f->comimport->click();
    ASSERT_EQ(fragen().size(), 1u);
    EXPECT_EQ(fragen()[0].second, Antwort::Nein);
    EXPECT_EQ(disziplinnamen[50].trimmed(), QStringLiteral("Blasrohr"));
    dialoge.antworten.push_back(Antwort::Ja);
    f->comimport->click();
    EXPECT_TRUE(disziplinnamen[50].trimmed().isEmpty());
    EXPECT_EQ(f->li->zelltext(34, 1).trimmed(), QStringLiteral("Doppteltrap"));
    f->abbv->click();
    // The reference file is converted to UTF-8 before the bytes are compared.
    EXPECT_EQ(dateiinhalt(disziplinendateipfad()), alsUtf8(dateiinhalt(testdatei(QStringLiteral("Disziplinen_ZEB7.ZEB")))));
}

TEST_F(Disziplineneditor, LoeschenLaesstDieAnderenSlotsStehen)
{
    // Each slot carries its own number, so a shift is easy to see: if deleting moved the rest up,
    // slot 5 would hold "D6".
    for (int slot = 0; slot < disziplinanzahl; ++slot)
        disziplinsetzen(slot, QStringLiteral("D%1").arg(slot), QStringLiteral("%1").arg(slot));
    auto f = oeffnen();
    // With every slot taken there is no free row to go to, and the editor starts on row 1.
    EXPECT_EQ(f->li->aktuelleZeile(), 1);
    f->li->setAktuelleZeile(6);
    f->zeileanzeigen();
    EXPECT_EQ(f->feldtexte(), (QStringList{"D5", "5"}));
    dialoge.antworten.push_back(Antwort::Ja);
    f->einfuegen[1]->click();
    EXPECT_TRUE(disziplinnamen[5].trimmed().isEmpty());
    EXPECT_EQ(disziplinnamen[6].trimmed(), QStringLiteral("D6"));
    EXPECT_EQ(f->li->aktuelleZeile(), 6);
    EXPECT_EQ(f->feldtexte(), (QStringList{"", ""}));
}

// The two items of the menu "&Optionen" open the editors modally, and
// leaving them writes their files; the class editor hands over to the
// automatic adjustment.
class Editormenue : public Hauptfenstertest
{
};

TEST_F(Editormenue, OptionenOeffnenDieEditoren)
{
    fensterStarten();
    QStringList geoeffnet;
    dialoge.fensterbehandlung = [&](QWidget& editor) {
        geoeffnet << editor.objectName();
        // The click opens M_Datenaktualisierung, and this same handler runs for it before click()
        // returns. That is why its name stands between the two editors.
        if (auto* klassen = qobject_cast<O_Klassen*>(&editor))
            klassen->Mtgdaten_aktualisieren->click(); // over the editor, with the club's members
        static_cast<QDialog&>(editor).reject();
    };
    // Both files are removed first, so that finding them at the end proves the editors wrote them,
    // even though the windows were left with reject().
    QFile::remove(klassendateipfad());
    QFile::remove(disziplinendateipfad());
    fenster->aktion(QStringLiteral("Mklassendaten"))->trigger();
    fenster->aktion(QStringLiteral("Mschießdis"))->trigger();
    EXPECT_EQ(geoeffnet, (QStringList{"O_Klassen", "M_Datenaktualisierung", "O_Disziplinen"}));
    EXPECT_TRUE(QFile::exists(klassendateipfad()));
    EXPECT_TRUE(QFile::exists(disziplinendateipfad()));
}

} // namespace
