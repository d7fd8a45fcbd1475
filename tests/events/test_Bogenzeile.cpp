/*
 * Checks the fixed-width text line that stores one archer, from the class number through building
 * and reading the line to its place in a sorted list and in a file. A sample archer is turned into
 * a line, the line is examined by character positions, and reading it again must give the same
 * fields. The file test then writes such lines by hand as bytes, loads them and saves a copy that
 * must match. Positions count from 1 and include both ends, so a change of one field's width moves
 * all that follow it.
 */
#include "support/Testumgebung.h"

#include "core/Textdatei.h"
#include "events/Bogendatei.h"
#include "events/Bogenzeile.h"
#include "events/Sortierteliste.h"
#include "platform/controls/roListBoxModell.h"

#include <QFile>

namespace {

using namespace Bogenzeile;

// The totals are set by hand and not computed from the arrows, so a test sees whether the line
// carries them as given. The order is rings, tens and X for the first half, the second half and
// the whole. Arrow 8 is a small x, which must keep its case in the line.
Schuetze muster()
{
    Schuetze s;
    s.startplatz = QStringLiteral("01A");
    s.nachname = QStringLiteral("Müller");
    s.vorname = QStringLiteral("Hans");
    s.startnr = QStringLiteral("7");
    s.verein = QStringLiteral("SV Tell");
    s.entfernung = QStringLiteral("70");
    s.bogen = QStringLiteral("Recurve");
    s.mannschaft = QStringLiteral("Tell 1");
    s.klasse = QStringLiteral("Schützenklasse");
    s.pfeile[0] = QStringLiteral("10");
    s.pfeile[1] = QStringLiteral("X");
    s.pfeile[2] = QStringLiteral("9");
    s.pfeile[7] = QStringLiteral("x");
    s.gsumme = {QStringLiteral("29"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("29"), QStringLiteral("1"), QStringLiteral("2")};
    s.schreiber = QStringLiteral("Anna");
    return s;
}

TEST(Bogenzeile, KennzahlForEveryClassAndBow)
{
    // The leading digit by position in bogenarten(), the last bow having none. The array must have
    // an entry for each bow, and klassennummern() must run parallel to bogenklassen().
    const QString ziffern[] = {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3"), QString()};
    for (int k = 0; k < bogenklassen().size(); ++k)
        for (int b = 0; b < bogenarten().size(); ++b)
            EXPECT_EQ(kennzahlbilden(bogenklassen()[k], bogenarten()[b]), ziffern[b] + klassennummern()[k])
                << bogenklassen()[k].toStdString() << " " << bogenarten()[b].toStdString();
    // Fixed examples beside the loop, which takes its expectation from the same tables. A missing
    // or unknown class gives no number, and neither does a missing bow, but an unknown bow such as
    // Langbogen gives the bare class number 10.
    struct Fall
    {
        const char* klasse;
        const char* bogen;
        const char* kennzahl;
    } faelle[] = {{"Schützenklasse", "Recurve", "10"},
                  {"Schützenklasse", "Compound", "110"},
                  {"Damenaltersklasse", "Blankbogen", "251"},
                  {"Körperbehindertenkl.", "Feldbogen", "390"},
                  {"", "Compound", ""},
                  {"Schützenklasse", "", ""},
                  {"Herrenklasse", "Compound", ""},
                  {"Schützenklasse", "Langbogen", "10"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(kennzahlbilden(QString::fromUtf8(f.klasse), QString::fromUtf8(f.bogen)), QString::fromUtf8(f.kennzahl))
            << f.klasse << " " << f.bogen;
}

TEST(Bogenzeile, LineLayoutByPosition)
{
    Schuetze s = muster();
    // Exactly as long as its field, positions 5 to 29, so position 30 must still be the blank that
    // separates it from the next one.
    s.nachname = QStringLiteral("Abcdefghijklmnopqrstuvwxy"); // 25 characters
    const QString z = zeilebilden(s);
    ASSERT_EQ(z.size(), laenge);
    EXPECT_EQ(stelle(z, 1, 4), QStringLiteral("01A "));
    EXPECT_EQ(stelle(z, 5, 29), s.nachname);
    EXPECT_EQ(stelle(z, 30, 30), QStringLiteral(" "));
    // The start number is set to the right in five places, unlike the names, which are filled up
    // behind.
    EXPECT_EQ(stelle(z, 52, 56), QStringLiteral("    7"));
    EXPECT_EQ(stelle(z, 57, 57), QStringLiteral(" "));
    EXPECT_EQ(stelle(z, 83, 84), QStringLiteral("70"));
    EXPECT_EQ(stelle(z, 115, 134), QStringLiteral("Schützenklasse      "));
    // One character per arrow: a 10 is stored as "+", an arrow not shot as a blank.
    EXPECT_EQ(stelle(z, 135, 143), QStringLiteral("+X9    x "));
    // One digit per end with its number of X: arrow 2 lies in the first end and arrow 8 in the
    // second.
    EXPECT_EQ(stelle(z, 207, 218), QStringLiteral("110000000000"));
    // Rings and X of the first half, then rings and X of the whole. The tens and the second half
    // follow only after the scorer, from position 249.
    EXPECT_EQ(stelle(z, 219, 228), QStringLiteral(" 29 2 29 2"));
    EXPECT_EQ(stelle(z, 229, 248), QStringLiteral("Anna                "));
    EXPECT_EQ(stelle(z, 249, 259), QStringLiteral(" 1  0 0 0 1"));

    const Schuetze r = zeilelesen(z);
    // Reading turns the "+" back into "10".
    EXPECT_EQ(r.pfeile[0], QStringLiteral("10"));
    EXPECT_EQ(r.pfeile[1], QStringLiteral("X"));
    EXPECT_EQ(r.pfeile[3], QString());
    EXPECT_EQ(r.nachname, s.nachname);
    EXPECT_EQ(r.gsumme, s.gsumme);
    EXPECT_EQ(r.schreiber, QStringLiteral("Anna"));
}

// An arrow cell is one character: a second key or a paste must not shift
// the X counts, the totals and the scorer; a pasted line break must not
// split the line in the file.
TEST(Bogenzeile, CellsAndFieldsNeverShiftTheLine)
{
    Schuetze s = muster();
    s.pfeile[71] = QStringLiteral("95");
    s.pfeile[70] = QStringLiteral("X5");
    s.nachname = QStringLiteral("Mül\r\nler");
    s.verein = QStringLiteral("SV\nTell");
    const QString z = zeilebilden(s);
    ASSERT_EQ(z.size(), laenge);
    EXPECT_FALSE(z.contains(QLatin1Char('\n')) || z.contains(QLatin1Char('\r')));
    // Arrows 71 and 72 each keep their first character, X of "X5" and 9 of "95".
    EXPECT_EQ(stelle(z, 205, 206), QStringLiteral("X9"));
    EXPECT_EQ(stelle(z, 229, 232), QStringLiteral("Anna"));
}

TEST(Bogenzeile, SortOrderOfTheListBoxes)
{
    using steuerelemente::textVergleich;
    // A blank sorts before a digit and a digit before a letter, which brings archers without a
    // start place to the top. Case does not count: by character codes "abc" would come after
    // "ABD".
    EXPECT_LT(textVergleich(u" 9", u"09"), 0);
    EXPECT_LT(textVergleich(u"9", u"A"), 0);
    EXPECT_LT(textVergleich(u"    Zander", u"01A Adler"), 0);
    EXPECT_LT(textVergleich(u"01B", u"02A"), 0);
    EXPECT_LT(textVergleich(u"abc", u"ABD"), 0);

    Schuetze ohne = muster();
    ohne.startplatz.clear();
    ohne.nachname = QStringLiteral("Zander");
    Schuetze b = muster();
    b.startplatz = QStringLiteral("02A");
    Schuetze a = muster();
    a.startplatz = QStringLiteral("01B");
    QStringList liste;
    // Inserted as 02A, 01B and none, the reverse of the expected order, so plain appending would
    // fail.
    for (const Schuetze* s : {&b, &a, &ohne})
        Sortierteliste::einfuegen(liste, zeilebilden(*s));
    EXPECT_EQ(liste, (QStringList{zeilebilden(ohne), zeilebilden(a), zeilebilden(b)}));
}

class Bogendateitest : public Testumgebung
{
};

// Hand-made file: umlauts in classes, a 25-character surname, arrows "+",
// "X" and blank, a short line, an empty line and one longer than 259.
TEST_F(Bogendateitest, HandMadeFileLoadsAndSavesByteForByte)
{
    Schuetze lang = muster();
    lang.nachname = QStringLiteral("Abcdefghijklmnopqrstuvwxy");
    lang.startplatz = QStringLiteral("03C");
    lang.klasse = QStringLiteral("Körperbehindertenkl.");
    const QString ueberlang = zeilebilden(lang) + QStringLiteral("Rest");
    const QStringList zeilen{QString(), QStringLiteral("    Kurz"), zeilebilden(muster()), ueberlang};
    QByteArray bytes;
    for (const QString& z : zeilen)
        bytes += Textdatei::kodieren(z) + "\r\n";
    // Makes sure that the ü is the single byte FC here; in UTF-8 it would be two.
    ASSERT_TRUE(bytes.contains("Sch\xfctzenklasse"));
    const QString pfad = heimordner() + QStringLiteral("/T.BOG");
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();

    Bogendatei::Inhalt inhalt;
    ASSERT_TRUE(Bogendatei::lesen(pfad, inhalt));
    EXPECT_EQ(inhalt.zeilen, zeilen);
    // Each club is listed once. The empty and the short line have no club and together give the
    // one empty entry.
    EXPECT_EQ(inhalt.vereine, (QStringList{QString(), QStringLiteral("SV Tell")}));
    // Positions past the end of a short line read as empty fields.
    EXPECT_EQ(zeilelesen(QStringLiteral("    Kurz")).pfeile[0], QString());
    const QString kopie = heimordner() + QStringLiteral("/K.BOG");
    ASSERT_TRUE(Bogendatei::schreiben(kopie, inhalt.zeilen));
    EXPECT_EQ(dateiinhalt(kopie), alsUtf8(bytes));

    Bogendatei::Inhalt unveraendert = inhalt;
    // A failed read must leave the caller's content as it was, so the tournament already loaded
    // survives.
    EXPECT_FALSE(Bogendatei::lesen(heimordner() + QStringLiteral("/fehlt.BOG"), unveraendert));
    EXPECT_EQ(unveraendert.zeilen, zeilen);
}

} // namespace
