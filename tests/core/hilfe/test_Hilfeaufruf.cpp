/*
 * Covers the help from the search in a list of lines up to the window, and checks the installed
 * help file byte by byte. The global hilfetext works in both directions: a test puts the topic
 * into it, and hilfezeigen() replaces it with the text found, or leaves the topic there when
 * nothing is found. A section is a heading line, its text and a line "#end". The window handler
 * copies the shown text into gezeigt and closes the window.
 */
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/hilfe/S_Hilfemodul.h"
#include "platform/controls/roCommand.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

class HilfeAufruf : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // The program folder is moved into the test's home folder, so these tests work with help
        // files of their own. HilfeDatei further down does not do this.
        programmordner = heimordner() + QStringLiteral("/Programm/");
        QDir().mkpath(programmordner);
        dialoge.fensterbehandlung = [this](QWidget& fenster) {
            auto* hilfe = qobject_cast<S_Hilfemodul*>(&fenster);
            // This ASSERT leaves the handler only, before the null pointer would be used; the test
            // itself goes on and is marked as failed.
            ASSERT_NE(hilfe, nullptr);
            EXPECT_EQ(hilfe->windowTitle(), QStringLiteral("Hilfe"));
            EXPECT_FALSE(hilfe->windowFlags() & Qt::WindowCloseButtonHint);
            gezeigt = hilfe->ht->toPlainText();
            hilfe->beenden->click();
        };
    }

    void hilfedateiSchreiben(const QStringList& zeilen)
    {
        ASSERT_TRUE(Textdatei::schreiben(hilfedateipfad(), zeilen));
    }

    int gezeigteFenster() const
    {
        return int(std::count_if(dialoge.protokoll.begin(), dialoge.protokoll.end(), [](const auto& e) {
            return e.art == GeskripteteDialoge::Eintrag::Art::Fenster;
        }));
    }

    // Text of the help window shown last; it stays empty as long as no window was opened.
    QString gezeigt;
};

TEST_F(HilfeAufruf, ZeigtDenAbschnittDesFenstersUndLaesstIhnInHilfetext)
{
    hilfedateiSchreiben({QStringLiteral("A_Startmodul"), QStringLiteral("Hauptfenster"), QStringLiteral("#end"),
                         QStringLiteral("O_Klassen"), QStringLiteral("Klassen der Schützen"), QString(),
                         QStringLiteral("Jahrgänge von - bis"), QStringLiteral("#end"),
                         QStringLiteral("O_Disziplinen"), QStringLiteral("Disziplinen"), QStringLiteral("#end")});
    // Emptied first, so that the check below proves that hilfezeigen() sets the line break itself.
    zeilenumbruch.clear();
    hilfetext = QStringLiteral("O_Klassen");

    hilfezeigen();

    EXPECT_EQ(hilfetext, QStringLiteral("Klassen der Schützen\r\n\r\nJahrgänge von - bis\r\n"));
    // The text field gives its lines back with "\n" alone, so the same section reads differently
    // here than in hilfetext.
    EXPECT_EQ(gezeigt, QStringLiteral("Klassen der Schützen\n\nJahrgänge von - bis\n"));
    EXPECT_EQ(zeilenumbruch, QStringLiteral("\r\n"));
    EXPECT_EQ(gezeigteFenster(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(HilfeAufruf, FehlendesThemaZeigtEinenHinweisUndHilfetextBehaeltDasThema)
{
    hilfedateiSchreiben({QStringLiteral("A_Startmodul"), QStringLiteral("Hauptfenster"), QStringLiteral("#end")});
    hilfetext = QStringLiteral("O_Klassen");

    hilfezeigen();

    EXPECT_EQ(hilfetext, QStringLiteral("O_Klassen"));
    EXPECT_EQ(gezeigt, hilfefehlttext(QStringLiteral("O_Klassen")));
    // The comparison above takes its expected text from hilfefehlttext() and would hold even if
    // that text lost the topic, so the topic is looked for separately.
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("O_Klassen")));
}

TEST_F(HilfeAufruf, OhneHilfedateiNurDieMeldungUndKeinFenster)
{
    hilfetext = QStringLiteral("O_Klassen");

    hilfezeigen();

    // A missing file is treated differently from a missing topic: there is a message instead of a
    // window, and hilfetext still keeps the topic.
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Die Datei ZEB7.HLP existiert nicht")});
    EXPECT_EQ(gezeigteFenster(), 0);
    EXPECT_EQ(hilfetext, QStringLiteral("O_Klassen"));
}

struct Abschnittsfall
{
    const char* name;
    QStringList zeilen;
    QString thema;
    bool gefunden;
    QString text;
};

void PrintTo(const Abschnittsfall& fall, std::ostream* os)
{
    *os << fall.name;
}

class HilfeAbschnitt : public ::testing::TestWithParam<Abschnittsfall>
{
};

TEST_P(HilfeAbschnitt, FindetNurDieGenaueUeberschrift)
{
    const Abschnittsfall& fall = GetParam();
    const Hilfeabschnitt abschnitt = hilfeabschnittsuchen(fall.zeilen, fall.thema);
    EXPECT_EQ(abschnitt.gefunden, fall.gefunden);
    EXPECT_EQ(abschnitt.text, fall.text);
}

const QString k = QStringLiteral("O_Klassen");
const QString ende = QStringLiteral("#end");

// The first matching heading wins, and it must agree in case and have no outer blanks. Without
// "#end" the section runs to the last line, and "#end " with a blank behind it is ordinary text. A
// heading followed at once by "#end" counts as not found, and an empty topic finds nothing even
// though a blank line with text behind it is there.
INSTANTIATE_TEST_SUITE_P(
    Hilfe, HilfeAbschnitt,
    ::testing::Values(
        Abschnittsfall{"ersterTreffer", {k, "eins", ende, k, "zwei", ende}, k, true, "eins\r\n"},
        Abschnittsfall{"andereSchreibweiseUndLeerzeichen",
                       {"o_klassen", "klein", ende, " O_Klassen", "eingerueckt", ende, "O_Klassen ", "hinten", ende},
                       k, false, ""},
        Abschnittsfall{"ohneEndeBisDateiende", {"X", "x", ende, k, "a", "b"}, k, true, "a\r\nb\r\n"},
        Abschnittsfall{"endeMitLeerzeichenZaehltAlsText", {k, "a", "#end ", ende}, k, true, "a\r\n#end \r\n"},
        Abschnittsfall{"leererAbschnitt", {k, ende, "Rest"}, k, false, ""},
        Abschnittsfall{"leeresThemaTrifftKeineLeerzeile", {"A", "", "Text", ende}, "", false, ""}),
    [](const ::testing::TestParamInfo<Abschnittsfall>& fall) { return std::string(fall.param.name); });

// The help file shipped in the program folder.
class HilfeDatei : public Testumgebung
{
};

TEST_F(HilfeDatei, IstWindows1252MitCrLfUndHatJedesFenster)
{
    // Opened without QIODevice::Text, which would turn CR LF into LF while reading and hide what
    // the loop checks.
    QFile datei(hilfedateipfad());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << hilfedateipfad().toStdString();
    const QByteArray bytes = datei.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Where char is signed, byte 0x81 would be -127: the comparisons with 0x81 and the others
        // would never hit, and umlauts would fail the test for control characters.
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "LF ohne CR an Stelle " << i;
        }
        // The LF check above looks back and this one looks ahead, so together they catch a lone LF
        // as well as a lone CR.
        if (b == '\r') {
            ASSERT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "CR ohne LF an Stelle " << i;
        }
        // Unassigned in Windows-1252, and never part of a sound text.
        ASSERT_TRUE(b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) << "Byte " << int(b);
        // Tabs are refused too, since 0x09 lies below 0x20 and is not among the two exceptions.
        ASSERT_TRUE(b >= 0x20 || b == '\r' || b == '\n') << "Steuerzeichen " << int(b);
    }
    // Umlauts are single bytes, not UTF-8 sequences.
    EXPECT_TRUE(bytes.contains("\xFC"));
    EXPECT_FALSE(bytes.contains("\xC3\xBC"));

    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(hilfedateipfad(), zeilen));
    const QStringList fenster{"A_Startmodul",        "O_Einstellungen",   "A_Textausgabe",
                              "O_Passwortabfrage",   "O_Passwortverwaltung", "M_Mitgliedereingabe",
                              "M_Finanzbuchungen",   "M_Ehrungen",        "M_Laufbahnen",
                              "M_Waffen",            "M_Notizen",         "M_Training",
                              "M_Leistungsnadeln",   "M_Mannschaften",    "O_Klassen",
                              "O_Disziplinen",       "S_Mailausgabe",     "O_Programminfos",
                              "S_Hilfemodul",        "S_Dateiauswahl",    "S_Dateispeichern"};
    for (const QString& name : fenster) {
        // Exactly one, because the search stops at the first match and a second section of the
        // same name would never be shown.
        EXPECT_EQ(zeilen.count(name), 1) << name.toStdString();
        const qsizetype anfang = zeilen.indexOf(name);
        // For a missing name anfang is -1, which indexOf() takes as the last element; the test for
        // anfang >= 0 below catches that case.
        const qsizetype schluss = zeilen.indexOf(QStringLiteral("#end"), anfang);
        // At least one line must lie between the heading and "#end": with the heading at index 10,
        // "#end" may come at 12 but not at 11.
        EXPECT_TRUE(anfang >= 0 && schluss > anfang + 1) << name.toStdString() << " ohne #end";
        EXPECT_TRUE(hilfeabschnittsuchen(zeilen, name).gefunden) << name.toStdString();
    }
}

} // namespace
