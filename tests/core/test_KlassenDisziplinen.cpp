/*
 * Exercises the tables of classes and disciplines, which live in shared arrays indexed by slot,
 * and the two text files they are saved to. The tests fill the arrays, save, change or damage one
 * side, load and compare. Loading reports trouble in two ways: as messages, which the tests read
 * from dialoge after clearing its protocol, and as a mark per table. Slots that a file does not
 * reach keep what they held, so the tests that look at such slots set up the fallback first.
 */
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "support/Sonderdateien.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <utility>

#include <unistd.h>

class KlassenDisziplinen : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // File names are appended to the folder directly, so it carries a trailing slash.
        datenordner = heimordner() + QStringLiteral("/");
    }
};

// The birth years of the presets depend on berechnungsdatum, so it is fixed to a day of 2024, the
// year of the reference file. Slot 14 then spans 1904 to 1963, which lie 120 and 61 years before
// 2024.
TEST_F(KlassenDisziplinen, VorgabenWerdenByteGenauGeschrieben)
{
    berechnungsdatum = QStringLiteral("15.03.2024");
    klassenvorbelegen();
    // klassenvorbelegen leaves the amounts alone, so they are cleared in a step of their own;
    // leftovers in the shared arrays would otherwise end up in the file.
    klassenbetraegeleeren();
    disziplinenvorbelegen();
    ASSERT_TRUE(klassenspeichern());
    ASSERT_TRUE(disziplinenspeichern());
    // The reference files are in the older encoding. alsUtf8 brings them to the one the program
    // writes, and after that the bytes must agree.
    EXPECT_EQ(dateiinhalt(klassendateipfad()), alsUtf8(dateiinhalt(testdatei(QStringLiteral("Klassen_ZEB7_2024.ZEB")))));
    EXPECT_EQ(dateiinhalt(disziplinendateipfad()), alsUtf8(dateiinhalt(testdatei(QStringLiteral("Disziplinen_ZEB7.ZEB")))));
    EXPECT_EQ(klassenjahrgaengevon[14], 1904);
    EXPECT_EQ(klassenjahrgaengebis[14], 1963);
    EXPECT_EQ(disziplinnamen[15], QStringLiteral("Großkaliber Freigewehr (G"));
}

// Presetting empties the name and years of a slot without a preset, such as 28, but must leave the
// amounts of both kinds of slot: 12,50 in slot 3 and 3,00 in slot 28 survive.
TEST_F(KlassenDisziplinen, VorbelegenLaesstBetraegeStehen)
{
    klassenbeitraege[3] = Betrag::ausCent(1250);
    klassenstandgelder[28] = Betrag::ausCent(300);
    klassesetzen(28, QStringLiteral("Eigene"), QStringLiteral("99"), QStringLiteral("E"), 1990, 2000);
    klassenvorbelegen();
    EXPECT_EQ(klassenbeitraege[3], Betrag::ausCent(1250));
    EXPECT_EQ(klassenstandgelder[28], Betrag::ausCent(300));
    EXPECT_EQ(klassennamen[28].trimmed(), QString());
    EXPECT_EQ(klassenjahrgaengevon[28], 0);
}

// Saves two changed slots, alters a third only in memory and loads again: the load has to bring
// back the first two and undo the third. Class texts are held to a fixed width on the way: the
// long name is cut to 20 characters and the number 7 is padded to two.
TEST_F(KlassenDisziplinen, LadenUndSpeichernGebenAllesZurueck)
{
    klassesetzen(30, QStringLiteral("Königsklasse mit überlangem Namen"), QStringLiteral("7"),
                 QStringLiteral("E"), -5, 2020);
    klassenbeitraege[30] = *Betrag::lesen(u"1234567,89");
    klassenpflichtstunden[30] = 12.5f;
    klassenersatzleistungen[30] = *Betrag::lesen(u"10000");
    disziplinsetzen(60, QStringLiteral("Blasrohr €"), QStringLiteral("9.99"));
    ASSERT_TRUE(klassenspeichern());
    ASSERT_TRUE(disziplinenspeichern());
    klassesetzen(3, QStringLiteral("Nur im Speicher"), QString(), QStringLiteral("M"), 1, 2);
    klassenladen();
    disziplinenladen();
    EXPECT_EQ(klassennamen[30], QStringLiteral("Königsklasse mit übe"));
    EXPECT_EQ(klassennummern[30], QStringLiteral("7 "));
    EXPECT_EQ(klassenjahrgaengevon[30], -5);
    EXPECT_EQ(klassenbeitraege[30], *Betrag::lesen(u"1234567,89"));
    EXPECT_FLOAT_EQ(klassenpflichtstunden[30], 12.5f);
    EXPECT_EQ(klassenersatzleistungen[30], *Betrag::lesen(u"10000"));
    EXPECT_EQ(klassennamen[3].trimmed(), QStringLiteral("Schützenklasse")); // every slot is read anew
    EXPECT_EQ(disziplinnamen[60].trimmed(), QStringLiteral("Blasrohr €"));
}

// A class takes nine lines: name, number, letter, first and last birth year, then contribution,
// hours, substitute payment and stand fee. A number line that cannot be read gives 0 and leaves
// its neighbours alone: abc becomes the year 0, while 2000 with blanks around it still counts and
// 2.25 becomes 225 cents.
TEST_F(KlassenDisziplinen, BeschaedigteDateienWerdenSoweitMoeglichGelesen)
{
    // Two whole blocks, the first with garbage in its number lines, then a cut-off block.
    QStringList zeilen{QStringLiteral("Erste"), QStringLiteral("1"), QStringLiteral("M"), QStringLiteral("abc"),
                       QStringLiteral(" 2000 "), QStringLiteral("x.y"), QStringLiteral(""), QStringLiteral("1.5"),
                       QStringLiteral("2.25")};
    zeilen << QStringLiteral("Zweite") << QStringLiteral("2") << QStringLiteral("W") << QStringLiteral(" 1990 ")
           << QStringLiteral(" 1999 ") << QStringLiteral("10.00") << QStringLiteral("2.00")
           << QStringLiteral("0.00") << QStringLiteral("0.00");
    // Two of nine lines make no block: the name Halb must not reach slot 2, which keeps Junioren
    // from the fallback. The discipline file with its single line is treated alike and leaves
    // Luftgewehr in slot 0.
    zeilen << QStringLiteral("Halb") << QStringLiteral("3");
    ASSERT_TRUE(Textdatei::schreiben(klassendateipfad(), zeilen));
    ASSERT_TRUE(Textdatei::schreiben(disziplinendateipfad(), {QStringLiteral("Nur ein Name")}));
    tabellenfallbackeinrichten();
    klassenladen();
    disziplinenladen();
    EXPECT_EQ(klassennamen[0].trimmed(), QStringLiteral("Erste"));
    EXPECT_EQ(klassenjahrgaengevon[0], 0);
    EXPECT_EQ(klassenjahrgaengebis[0], 2000);
    EXPECT_EQ(klassenbeitraege[0], Betrag());
    EXPECT_EQ(klassenstandgelder[0], Betrag::ausCent(225));
    EXPECT_EQ(klassennamen[1].trimmed(), QStringLiteral("Zweite"));
    EXPECT_EQ(klassenbeitraege[1], Betrag::ausCent(1000));
    EXPECT_EQ(klassennamen[2].trimmed(), QStringLiteral("Junioren")); // not reached: fallback stays
    EXPECT_EQ(disziplinnamen[0].trimmed(), QStringLiteral("Luftgewehr"));
}

namespace {

// Finds the copies kept of a damaged table by its file stem, such as Klassen_ZEB7; the wildcard
// covers the part of the name that varies.
QStringList kopien(const QString& stamm)
{
    return QDir(datenordner).entryList({stamm + QStringLiteral("_beschaedigt_*.ZEB")}, QDir::Files);
}

} // namespace

// A table that ends early or holds unreadable lines is reported and kept as
// a copy (one per damaged content, however often it is loaded), and the
// class table is marked so that nothing assigns classes by it; a whole table
// is read without a word, and saving the table whole clears the mark.
TEST_F(KlassenDisziplinen, BeschaedigteTabelleWirdGemeldetAufbewahrtUndMarkiert)
{
    klassenvorbelegen();
    disziplinenvorbelegen();
    ASSERT_TRUE(klassenspeichern());
    ASSERT_TRUE(disziplinenspeichern());
    const QByteArray klassenganz = dateiinhalt(klassendateipfad());
    const QByteArray disziplinenganz = dateiinhalt(disziplinendateipfad());

    // One pair of file contents with the marks expected after loading them; the expected number of
    // messages is the sum of the two marks.
    struct Fall
    {
        const char* was;
        QByteArray klassen;
        QByteArray disziplinen;
        bool klassenbeschaedigt;
        bool disziplinenbeschaedigt;
    };
    // Three bytes replace three, so the line structure stays as it was and just one number becomes
    // unreadable.
    QByteArray unlesbar = klassenganz;
    unlesbar.replace(unlesbar.indexOf(" 0 "), 3, "xyz"); // the first year line of an empty slot
    const Fall faelle[] = {
        {"ganz", klassenganz, disziplinenganz, false, false},
        {"Klassen halbiert", klassenganz.left(klassenganz.size() / 2), disziplinenganz, true, false},
        {"Disziplinen halbiert", klassenganz, disziplinenganz.left(disziplinenganz.size() / 2), false, true},
        {"Klassen mit unlesbarer Zahl", unlesbar, disziplinenganz, true, false},
        {"leere Klassendatei", QByteArray(), disziplinenganz, true, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // The second pass loads the same damage again: it must be reported anew, yet there must
        // still be one copy, not two.
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(start);
            for (const auto& [pfad, inhalt] : {std::pair{klassendateipfad(), fall.klassen},
                                               std::pair{disziplinendateipfad(), fall.disziplinen}}) {
                QFile datei(pfad);
                ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
                datei.write(inhalt);
            }
            dialoge.protokoll.clear();
            tabellenfallbackeinrichten();
            disziplinenladen();
            klassenladen();
            EXPECT_EQ(klassentabellebeschaedigt(), fall.klassenbeschaedigt);
            EXPECT_EQ(disziplintabellebeschaedigt(), fall.disziplinenbeschaedigt);
            const int meldungen = int(fall.klassenbeschaedigt) + int(fall.disziplinenbeschaedigt);
            ASSERT_EQ(dialoge.meldungstexte().size(), meldungen);
            for (const auto& [beschaedigt, stamm] : {std::pair{fall.disziplinenbeschaedigt, "Disziplinen_ZEB7"},
                                                     std::pair{fall.klassenbeschaedigt, "Klassen_ZEB7"}}) {
                if (!beschaedigt)
                    continue;
                ASSERT_EQ(kopien(QString::fromLatin1(stamm)).size(), 1);
                const QString kopie = datenordner + kopien(QString::fromLatin1(stamm))[0];
                EXPECT_EQ(dateiinhalt(kopie), QString::fromLatin1(stamm).startsWith(u'K') ? fall.klassen
                                                                                           : fall.disziplinen);
                const QStringList texte = dialoge.meldungstexte();
                // The order of the messages does not matter: one of them has to name the copy's
                // path and mention the backup.
                EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [&](const QString& t) {
                    return t.contains(QDir::toNativeSeparators(kopie)) && t.contains(QStringLiteral("Datensicherung"));
                })) << texte.join(u'|').toStdString();
            }
        }
        // Without this the next case that damages the same table would also find the copies of the
        // last one and fail the check for exactly one.
        for (const char* stamm : {"Klassen_ZEB7", "Disziplinen_ZEB7"})
            for (const QString& kopie : kopien(QString::fromLatin1(stamm)))
                QFile::remove(datenordner + kopie);
    }

    QFile::resize(klassendateipfad(), klassenganz.size() / 2);
    klassenladen();
    ASSERT_TRUE(klassentabellebeschaedigt());
    ASSERT_TRUE(klassenspeichern());
    EXPECT_FALSE(klassentabellebeschaedigt());
}

// A table that cannot be read at all is named with the reason, once, not
// as one that ends early; nothing waits on a pipe at its name. The message
// says what stands there and what to do (connect the share a link leads
// to, or have the rights set), never to restore a backup over the file,
// and keeps no copy of it: only a table that was read and found damaged
// gets that advice.
TEST_F(KlassenDisziplinen, UnlesbareTabelleSagtWasDortStehtUndWasZuTunIst)
{
    const Wachhund wachhund(60);
    const QString pfad = klassendateipfad();
    const QString ziel = heimordner() + QStringLiteral("/Netzlaufwerk/Klassen_ZEB7.ZEB");
    const QString anfang = QStringLiteral("Die Klassendatei kann nicht gelesen werden.");
    const auto lesen = [&](const QString& grund) { return QStringLiteral("Lesen von \"%1\": %2").arg(pfad, grund); };
    struct Fall
    {
        const char* name;
        QStringList worte;
    };
    // The words of a case must all occur in the one message. Owner and group are taken from the
    // data folder, since they depend on who runs the test; 0200 means that the owner may write and
    // nobody may read.
    const Fall faelle[] = {
        {"Pipe", {anfang, lesen(QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe"))}},
        {"Verknüpfung ins Leere",
         {anfang, lesen(QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt")),
          QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht").arg(ziel),
          QStringLiteral("Bitte verbinden Sie das Laufwerk oder die Freigabe und starten Sie ZEB 7.0 danach erneut.")}},
        {"keine Rechte",
         {anfang, lesen(QStringLiteral("keine Berechtigung")),
          QStringLiteral("Die Rechte an der Datei reichen nicht: sie gehört dem Benutzer „%1“ und der Gruppe „%2“ und "
                         "hat die Rechte --w------- (0200).")
              .arg(QFileInfo(datenordner).owner(), QFileInfo(datenordner).group()),
          QStringLiteral("braucht Lese- und Schreibrechte an ihr")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QFile::remove(pfad);
        // Both helpers live for one pass and are declared outside the branches, so that the pipe
        // or the withdrawn right is still in place while the table is loaded.
        std::unique_ptr<Pipe> rohr;
        std::unique_ptr<Leserechteentzug> entzug;
        // Compares pointers, not text. That holds because fall refers to the elements of faelle
        // themselves.
        if (fall.name == faelle[0].name) {
            rohr = std::make_unique<Pipe>(pfad);
            ASSERT_TRUE(rohr->angelegt());
        } else if (fall.name == faelle[1].name) {
            ASSERT_TRUE(QFile::link(ziel, pfad));
        } else {
            // A whole table is saved first, so that the missing right is what stops the reading
            // and not the content.
            ASSERT_TRUE(klassenspeichern());
            entzug = std::make_unique<Leserechteentzug>(pfad, heimordner());
        }
        dialoge.protokoll.clear();
        tabellenfallbackeinrichten();
        klassenladen();
        // Ends the withdrawal before the checks, as an ASSERT can leave the test early. In the
        // other cases the pointer is empty and nothing happens.
        entzug.reset();
        EXPECT_TRUE(klassentabellebeschaedigt());
        const QStringList texte = dialoge.meldungstexte();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].startsWith(anfang)) << texte[0].toStdString();
        for (const QString& wort : fall.worte)
            EXPECT_TRUE(texte[0].contains(wort)) << wort.toStdString() << "\n" << texte[0].toStdString();
        EXPECT_EQ(texte[0].count(QDir::toNativeSeparators(pfad)), 1) << texte[0].toStdString();
        EXPECT_FALSE(texte[0].contains(QStringLiteral("vorzeitig"))) << texte[0].toStdString();
        EXPECT_FALSE(texte[0].contains(QStringLiteral("Datensicherung"))) << texte[0].toStdString();
        EXPECT_TRUE(kopien(QStringLiteral("Klassen_ZEB7")).isEmpty());
        if (rohr) {
            EXPECT_FALSE(rohr->geoeffnet());
        }
    }
}

// A relative link in a data folder that is itself a link leads from where
// that folder really stands: when nothing stands there, the message names
// that place, not the one its text gives beside the folder's name.
TEST_F(KlassenDisziplinen, ToteRelativeVerknuepfungWirdGenanntWohinSieWirklichFuehrt)
{
    // The home folder may itself be reached through a link. Its canonical path is used because the
    // message names the resolved place.
    const QString heim = QFileInfo(heimordner()).canonicalFilePath();
    const QString platte = heim + QStringLiteral("/platte/Verein");
    // The real folder is platte/Verein, reached as Daten/Verein. From there ../ablage means
    // platte/ablage, while reading the link's text against the folder's name would give
    // Daten/ablage. No folder ablage is made, so the link is dead.
    ASSERT_TRUE(QDir().mkpath(platte));
    ASSERT_TRUE(QDir().mkpath(heim + QStringLiteral("/Daten")));
    ASSERT_TRUE(QFile::link(platte, heim + QStringLiteral("/Daten/Verein")));
    datenordner = heim + QStringLiteral("/Daten/Verein/");
    ASSERT_EQ(::symlink("../ablage/Klassen_ZEB7.ZEB", QFile::encodeName(klassendateipfad()).constData()), 0);
    dialoge.protokoll.clear();
    tabellenfallbackeinrichten();
    klassenladen();
    const QString text = dialoge.meldungstexte().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Die Verknüpfung führt nach „%1/platte/ablage/Klassen_ZEB7.ZEB“, wo nichts "
                                             "steht")
                                  .arg(QDir::toNativeSeparators(heim))))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("/Daten/ablage"))) << text.toStdString();
}

TEST_F(KlassenDisziplinen, JahreUndBetraegeJenseitsIhresBereichsWerdenBegrenztUndNichtGeschrieben)
{
    QStringList zeilen{QStringLiteral("Alt"), QStringLiteral("1"), QStringLiteral("M"),
                       QStringLiteral("-2147483648 "), QStringLiteral(" 99999999999 "),
                       QStringLiteral("123456789012"), QStringLiteral("    10.00"), QStringLiteral("0.00"),
                       QStringLiteral("-99999999")};
    ASSERT_TRUE(Textdatei::schreiben(klassendateipfad(), zeilen));
    klassenladen();
    EXPECT_EQ(klassenjahrgaengevon[0], -32768);
    EXPECT_EQ(klassenjahrgaengebis[0], 32767);
    EXPECT_EQ(klassenbeitraege[0], *Betrag::lesen(u"9999999,99"));
    EXPECT_FLOAT_EQ(klassenpflichtstunden[0], 10.0f);
    EXPECT_EQ(klassenstandgelder[0], *Betrag::lesen(u"-999999,99"));

    // What was read is written back as it reads.
    ASSERT_TRUE(klassenspeichern());
    QStringList geschrieben;
    ASSERT_TRUE(Textdatei::lesen(klassendateipfad(), geschrieben));
    // mid(3, 6) skips name, number and letter. The two years are written seven characters wide,
    // the four values after them ten.
    EXPECT_EQ(geschrieben.mid(3, 6), (QStringList{QStringLiteral("-32768 "), QStringLiteral(" 32767 "),
                                                  QStringLiteral("9999999.99"), QStringLiteral("     10.00"),
                                                  QStringLiteral("      0.00"), QStringLiteral("-999999.99")}));

    const QByteArray vorher = dateiinhalt(klassendateipfad());
    klassenbeitraege[7] = *Betrag::lesen(u"10000000");
    QString grund;
    EXPECT_FALSE(klassenspeichern(&grund));
    EXPECT_EQ(grund, QStringLiteral("der Wert 10000000,00 in Zeile 69"));
    EXPECT_EQ(dateiinhalt(klassendateipfad()), vorher);
}

// A class or discipline named with a letter beyond Windows-1252 reads back
// as typed; the shipped tables, without the byte-order mark, still read as
// Windows-1252.
TEST_F(KlassenDisziplinen, NamenBehaltenJedenBuchstabenUndAlteTabellenLesenSich)
{
    berechnungsdatum = QStringLiteral("15.03.2024");
    ASSERT_TRUE(QFile::copy(testdatei(QStringLiteral("Klassen_ZEB7_2024.ZEB")), klassendateipfad()));
    ASSERT_TRUE(QFile::copy(testdatei(QStringLiteral("Disziplinen_ZEB7.ZEB")), disziplinendateipfad()));
    klassenladen();
    disziplinenladen();
    EXPECT_EQ(klassennamen[0].trimmed(), QStringLiteral("Schülerklasse m"));

    // Ł and Ż do not exist in Windows-1252, so these names survive only if the file is written in
    // a wider encoding and recognised as such on loading.
    klassennamen[0] = QStringLiteral("Łucznicy Żacy");
    disziplinnamen[0] = QStringLiteral("Łuk klasyczny");
    ASSERT_TRUE(klassenspeichern());
    ASSERT_TRUE(disziplinenspeichern());
    // The names are emptied in memory, so what is compared next can only come from the files.
    klassennamen[0].clear();
    disziplinnamen[0].clear();
    klassenladen();
    disziplinenladen();
    EXPECT_EQ(klassennamen[0].trimmed(), QStringLiteral("Łucznicy Żacy"));
    EXPECT_EQ(disziplinnamen[0].trimmed(), QStringLiteral("Łuk klasyczny"));
}
