#include "support/Testumgebung.h"

#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "lists/Jubilartabelle.h"
#include "lists/Jubilarzeilen.h"
#include "lists/Tabellenleser.h"
#include "lists/Zeichenfolge.h"
#include "platform/Datenbank.h"
#include "platform/Deutschfolge.h"
#include "platform/Vorwaertsabfrage.h"

#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

class JubilartabelleTest : public Testumgebung
{
};

// Cells widened one after the other into one buffer read as each read on
// its own: ASCII, an apostrophe, two-byte letters, longer UTF-8 that takes
// Qt's way, dates valid and invalid, numbers and nothing.
TEST_F(JubilartabelleTest, ZellenImPufferWieEinzelnGelesen)
{
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Probe(Nr LONG, T TEXT (50), D DATETIME)")));
    const QVariant texte[] = {QStringLiteral("Meyer"),       QStringLiteral("O'Neil's"),   QStringLiteral("Jürgen Öß"),
                              QStringLiteral("Łukasz Đorđe"), QStringLiteral("5 €"),        QStringLiteral("a😀b"),
                              QStringLiteral("ü'"),          QString(),                    QStringLiteral(""),
                              qint64(42),                    QStringLiteral("Tab\tund|"), QVariant()};
    const QVariant daten[] = {QStringLiteral("2024-02-29"), QStringLiteral("2023-02-29"),
                              QStringLiteral("2020-12-31 10:30:00"), QStringLiteral("31.12.2020"),
                              QVariant(), qint64(12), QStringLiteral("0999-01-02"), QStringLiteral("2020-1-31"),
                              QStringLiteral("2020-12-31 00:00:00"), QStringLiteral(""), QStringLiteral("x"),
                              QStringLiteral("1999-12-31")};
    static_assert(std::size(texte) == std::size(daten));
    for (std::size_t i = 0; i < std::size(texte); ++i)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Probe (Nr, T, D) values (?, ?, ?)"),
                                  {int(i), texte[i], daten[i]}));
    const QStringList spalten{QStringLiteral("Nr"), QStringLiteral("T"), QStringLiteral("D")};
    QVector<Feldinfo> felder;
    QString fehler;
    ASSERT_TRUE(felderfinden(db, QStringLiteral("Probe"), spalten, felder, fehler)) << fehler.toStdString();
    Vorwaertsabfrage abfrage(db, QStringLiteral("select Nr, T, D from Probe order by Nr"));
    Zeichenfolge puffer;
    QStringList einzeln;
    std::vector<std::size_t> grenzen{0};
    while (abfrage.naechste())
        for (int s = 0; s < spalten.size(); ++s) {
            zellentextanhaengen(abfrage, s, felder[s], puffer);
            grenzen.push_back(puffer.laenge());
            einzeln << zellentextlesen(abfrage, s, felder[s]);
        }
    ASSERT_TRUE(abfrage.ok());
    ASSERT_EQ(einzeln.size(), qsizetype(std::size(texte) * 3));
    for (qsizetype i = 0; i < einzeln.size(); ++i)
        EXPECT_EQ(puffer.ansicht(grenzen[std::size_t(i)], grenzen[std::size_t(i) + 1] - grenzen[std::size_t(i)]),
                  einzeln[i])
            << i;
    EXPECT_EQ(einzeln[4], QStringLiteral("O'Neil's"));
    EXPECT_EQ(einzeln[7], QStringLiteral("Jürgen Öß"));
}

// By name: the German order of the surname, then of the first name; rows
// whose two names fold alike keep the order they stood in.
TEST_F(JubilartabelleTest, NamenInDerDeutschenFolge)
{
    const char* const namen[][2] = {
        {"Bauer", "Zoe"},  {"bauer", "anna"}, {"Bau", "Xaver"},    {"Bäuer", "Anna"}, {"Bauer", "Anna"},
        {"Müller", "Ute"}, {"Mueller", "Al"}, {"Muller", "Bo"},    {"Maß", "Eva"},    {"Mass", "Eva"},
        {"Mas", "Eva"},    {"", "Leer"},      {"Bauer", ""},       {"Zorn", "Åse"},   {"Zorn", "Ase"},
        {"O`Neil", "Ian"}, {"ONeil", "Ian"},  {"Østergaard", "K"}, {"Ostergaard", "J"}, {"Bauera", "A"},
    };
    QVector<Jubilartabelle::Zeile> zeilen;
    for (const auto& n : namen) {
        Jubilartabelle::Zeile z;
        z[Jubilartabelle::Nachname - 1] = QString::fromUtf8(n[0]);
        z[Jubilartabelle::Vorname - 1] = QString::fromUtf8(n[1]);
        z[Jubilartabelle::Mitgliedsnummer - 1] = QString::number(zeilen.size());
        zeilen.append(z);
    }
    Jubilartabelle t;
    t.setzeZeilen(zeilen);
    // From an order of its own, so that the stable sort has something to keep.
    t.sortieren(Jubilartabelle::Reihenfolge::Geburtsdatum);
    std::vector<int> erwartet(zeilen.size());
    std::iota(erwartet.begin(), erwartet.end(), 0);
    const auto schluessel = [&](int i, int spalte) {
        return Deutschfolge::schluessel(zeilen[i][std::size_t(spalte - 1)]);
    };
    std::stable_sort(erwartet.begin(), erwartet.end(), [&](int a, int b) {
        if (const int c = schluessel(a, Jubilartabelle::Nachname).compare(schluessel(b, Jubilartabelle::Nachname)))
            return c < 0;
        return schluessel(a, Jubilartabelle::Vorname).compare(schluessel(b, Jubilartabelle::Vorname)) < 0;
    });
    t.sortieren(Jubilartabelle::Reihenfolge::Name);
    QStringList ist, soll;
    for (int r = 1; r <= t.zeilenanzahl(); ++r) {
        ist << t.zelle(r, Jubilartabelle::Mitgliedsnummer);
        soll << QString::number(erwartet[std::size_t(r - 1)]);
    }
    EXPECT_EQ(ist, soll);
}

// Many different names, each several times, sort as their texts do, the
// rows of one name in the order they stood in.
TEST_F(JubilartabelleTest, VieleVerschiedeneNamen)
{
    QVector<Jubilartabelle::Zeile> zeilen;
    for (int i = 0; i < 600; ++i) {
        Jubilartabelle::Zeile z;
        z[Jubilartabelle::Nachname - 1] = QStringLiteral("N%1").arg(997 * i % 211, 3, 10, QLatin1Char('0'));
        z[Jubilartabelle::Mitgliedsnummer - 1] = QString::number(i);
        zeilen.append(z);
    }
    Jubilartabelle t;
    t.setzeZeilen(zeilen);
    t.sortieren(Jubilartabelle::Reihenfolge::Name);
    std::vector<int> erwartet(zeilen.size());
    std::iota(erwartet.begin(), erwartet.end(), 0);
    std::stable_sort(erwartet.begin(), erwartet.end(), [&](int a, int b) {
        return zeilen[a][Jubilartabelle::Nachname - 1] < zeilen[b][Jubilartabelle::Nachname - 1];
    });
    QStringList ist, soll;
    for (int r = 1; r <= t.zeilenanzahl(); ++r) {
        ist << t.zelle(r, Jubilartabelle::Mitgliedsnummer);
        soll << QString::number(erwartet[std::size_t(r - 1)]);
    }
    EXPECT_EQ(ist, soll);
}

// By a date: as calendar dates, empty and unreadable cells first, rows of
// the same day in the order they stood in. Dates close together and dates
// centuries apart, as they order the same whichever way the days are
// ranked.
TEST_F(JubilartabelleTest, DatenInDerKalenderfolge)
{
    const QStringList nahe{QStringLiteral("03.05.1970"), QString(), QStringLiteral("01.01.1970"),
                           QStringLiteral("03.05.1970"), QStringLiteral("kein Datum"), QStringLiteral("31.12.1969"),
                           QStringLiteral("  "),         QStringLiteral("01.01.1970"), QStringLiteral("29.02.1972")};
    QStringList weit = nahe;
    weit << QStringLiteral("01.01.0001") << QStringLiteral("31.12.9999") << QStringLiteral("31.12.9999");
    for (const QStringList& daten : {nahe, weit}) {
        QVector<Jubilartabelle::Zeile> zeilen;
        for (const QString& datum : daten) {
            Jubilartabelle::Zeile z;
            z[Jubilartabelle::Nachname - 1] = QStringLiteral("N%1").arg(daten.size() - zeilen.size(), 2, 10, QLatin1Char('0'));
            z[Jubilartabelle::Mitgliedsnummer - 1] = QString::number(zeilen.size());
            z[Jubilartabelle::Eintrittsdatum - 1] = datum;
            zeilen.append(z);
        }
        Jubilartabelle t;
        t.setzeZeilen(zeilen);
        t.sortieren(Jubilartabelle::Reihenfolge::Name); // the names run backwards
        std::vector<int> erwartet(zeilen.size());
        std::iota(erwartet.rbegin(), erwartet.rend(), 0);
        const auto tag = [&](int i) {
            const QDate d = jubilardatum(zeilen[i][Jubilartabelle::Eintrittsdatum - 1]);
            return d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min();
        };
        std::stable_sort(erwartet.begin(), erwartet.end(), [&](int a, int b) { return tag(a) < tag(b); });
        t.sortieren(Jubilartabelle::Reihenfolge::Eintrittsdatum);
        QStringList ist, soll;
        for (int r = 1; r <= t.zeilenanzahl(); ++r) {
            ist << t.zelle(r, Jubilartabelle::Mitgliedsnummer);
            soll << QString::number(erwartet[std::size_t(r - 1)]);
        }
        EXPECT_EQ(ist, soll) << daten.size();
    }
}

// A cell set to a longer text, or to the text of another cell of the
// table, holds it; its neighbours keep theirs.
TEST_F(JubilartabelleTest, ZelleSetzen)
{
    Jubilartabelle::Zeile z;
    z[Jubilartabelle::Nachname - 1] = QStringLiteral("Ab");
    z[Jubilartabelle::Vorname - 1] = QStringLiteral("Cd");
    z[Jubilartabelle::Geburtsdatum - 1] = QStringLiteral("01.02.1990");
    Jubilartabelle t;
    t.setzeZeilen({z, z});
    t.setZelle(1, Jubilartabelle::Nachname, QStringLiteral("Ein viel längerer Name"));
    t.setZelle(2, Jubilartabelle::Vorname, t.ansicht(1, Jubilartabelle::Nachname));
    t.setZelle(2, Jubilartabelle::Nachname, QStringLiteral("X"));
    t.setZelle(1, Jubilartabelle::Geburtsdatum, QStringLiteral("03.04.2000"));
    EXPECT_EQ(t.zelle(1, Jubilartabelle::Nachname), QStringLiteral("Ein viel längerer Name"));
    EXPECT_EQ(t.zelle(1, Jubilartabelle::Vorname), QStringLiteral("Cd"));
    EXPECT_EQ(t.zelle(2, Jubilartabelle::Vorname), QStringLiteral("Ein viel längerer Name"));
    EXPECT_EQ(t.zelle(2, Jubilartabelle::Nachname), QStringLiteral("X"));
    EXPECT_EQ(t.zelle(2, Jubilartabelle::Geburtsdatum), QStringLiteral("01.02.1990"));
    EXPECT_EQ(t.tag(1, Jubilartabelle::Geburtsdatum).jahr, 2000);
    EXPECT_EQ(t.zelle(3, Jubilartabelle::Nachname), QString());
}

// The exact ages and times with two decimals as the general number form
// writes a single-precision value: the shortest digits of the float, the
// half away from zero, no sign on a zero. Swept over the ages a list
// computes and over the floats next to every midpoint of two hundredths.
TEST_F(JubilartabelleTest, GenaueWerteWieDieAllgemeineZahlform)
{
    std::vector<float> werte{0.0f, -0.0f, 0.004f, -0.004f, 0.005f, -0.005f, 1.005f, 2.675f, 0.125f,
                             -0.125f, 9.995f, 99.995f, 999999.0f, 1.0e6f, -1.0e6f, 3.0e38f, 1.0e-40f, 123456.785f};
    for (int tage = -800; tage <= 45000; tage += 7)
        for (int grenzen = 0; grenzen <= 3; ++grenzen)
            werte.push_back((float(tage) - float(grenzen) / 4.0f) / 365.0f);
    for (int h = -2000; h <= 20000; h += 3) {
        const float mitte = (float(h) + 0.5f) / 100.0f;
        werte.insert(werte.end(), {mitte, std::nextafter(mitte, 1.0e9f), std::nextafter(mitte, -1.0e9f)});
    }
    int abweichend = 0;
    for (const float wert : werte) {
        const QString erwartet = dezimaltextbilden(QVariant(wert), 2, 0);
        if (genauerWert(wert) != erwartet && ++abweichend <= 5)
            ADD_FAILURE() << wert << ": " << genauerWert(wert).toStdString() << " statt " << erwartet.toStdString();
    }
    EXPECT_EQ(abweichend, 0);
    EXPECT_EQ(genauerWert(1.005f), QStringLiteral("1,01")); // the float lies below, its shortest form on the half
    EXPECT_EQ(genauerWert(-0.004f), QStringLiteral("0,00"));
    EXPECT_EQ(genauerWert(NAN), zahlformatieren(QVariant(NAN), 2));
}

} // namespace

namespace {

// A date cell read to its day number and year as QDate reads it, over the
// turns of the centuries, leap days and impossible days.
TEST_F(JubilartabelleTest, TagesnummernWieQDate)
{
    for (const int jahr : {0, 1, 4, 99, 100, 400, 1582, 1600, 1899, 1900, 1999, 2000, 2024, 2100, 9999})
        for (int monat = 0; monat <= 13; ++monat)
            for (int tag = 0; tag <= 32; ++tag) {
                const QString zelle = QStringLiteral("%1.%2.%3")
                                          .arg(tag, 2, 10, QLatin1Char('0'))
                                          .arg(monat, 2, 10, QLatin1Char('0'))
                                          .arg(jahr, 4, 10, QLatin1Char('0'));
                const QDate datum(jahr, monat, tag);
                const Jubilartag gelesen = jubilartag(zelle);
                ASSERT_TRUE(gelesen.vorhanden);
                ASSERT_EQ(gelesen.gueltig(), datum.isValid()) << zelle.toStdString();
                if (datum.isValid()) {
                    ASSERT_EQ(gelesen.nummer, datum.toJulianDay()) << zelle.toStdString();
                    ASSERT_EQ(gelesen.jahr, datum.year()) << zelle.toStdString();
                }
            }
    EXPECT_EQ(jubilartag(QStringLiteral("  ")).vorhanden, false);
    EXPECT_EQ(jubilartag(QStringLiteral("1.2.99")).jahr, jubilardatum(QStringLiteral("1.2.99")).year());
}

// The cells of a row replace what would break it, as every report does.
TEST_F(JubilartabelleTest, ZeilenzellenWieBerichtszellen)
{
    Jubilartabelle::Zeile z;
    z[Jubilartabelle::Nachname - 1] = QStringLiteral("A|b\r\nc\td");
    z[Jubilartabelle::Vorname - 1] = QStringLiteral("¦ü");
    z[Jubilartabelle::Mitgliedsnummer - 1] = QStringLiteral("7");
    z[Jubilartabelle::Strasse - 1] = QStringLiteral("Weg|1\t");
    z[Jubilartabelle::Geburtsdatum - 1] = QStringLiteral("01.01.1990");
    Jubilartabelle t;
    t.setzeZeilen({z});
    QString erwartet;
    for (const int spalte : {Jubilartabelle::Nachname, Jubilartabelle::Vorname, Jubilartabelle::Mitgliedsnummer,
                             Jubilartabelle::Strasse, Jubilartabelle::PLZ, Jubilartabelle::Ort,
                             Jubilartabelle::Geburtsdatum})
        erwartet += berichtszelle(z[std::size_t(spalte - 1)]) + u'|';
    EXPECT_EQ(jubilarzeile(t, 1, 0, {true}, QDate(2026, 1, 1)), erwartet);
}

} // namespace
