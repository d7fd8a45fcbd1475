/*
 * Checks that a password coded with mode 1 comes back with mode 0, also by way of the settings
 * file, and that unkodierbarezeichen names the characters for which this fails. Coding moves a
 * character up by 20 in the code page, leaves ü and ö as they are, and puts a filler after it. The
 * helpers turn a byte into a character and back through Textdatei, so the checks use the settings
 * file's own code page.
 */
#include "core/Passwortkodierung.h"
#include "core/Textdatei.h"
#include "support/Testumgebung.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

QChar zeichen(int code)
{
    // A byte without a character in the code page comes back as U+FFFD, which the loop over 32 to
    // 255 uses to pass it over.
    return Textdatei::dekodieren(QByteArray(1, static_cast<char>(code))).at(0);
}

int code(QChar z)
{
    // Without the unsigned cast a byte above 127 could turn negative and fail the range check on
    // fillers.
    return static_cast<unsigned char>(Textdatei::kodieren(QString(z)).at(0));
}

// What the settings file gives back of a text.
QString ueberDatei(const QString& text)
{
    return Textdatei::dekodieren(Textdatei::kodieren(text));
}

} // namespace

TEST(Passwortkodierung, KodiertJedesZeichenMitFuellerUndDekodiertZurueck)
{
    QSet<QString> verschiedene;
    for (int lauf = 0; lauf < 200; ++lauf) {
        const QString kodiert = passwortkodieren(QStringLiteral("abc"), 1);
        ASSERT_EQ(kodiert.size(), 6);
        EXPECT_EQ(kodiert.at(0), QLatin1Char('u'));
        EXPECT_EQ(kodiert.at(2), QLatin1Char('v'));
        EXPECT_EQ(kodiert.at(4), QLatin1Char('w'));
        // The fillers stand at the odd places 1, 3 and 5.
        for (int i = 1; i < 6; i += 2) {
            EXPECT_GE(code(kodiert.at(i)), 35);
            EXPECT_LE(code(kodiert.at(i)), 255);
        }
        EXPECT_EQ(passwortkodieren(kodiert, 0), QStringLiteral("abc"));
        EXPECT_EQ(ueberDatei(kodiert), kodiert); // the settings file keeps it exactly
        verschiedene.insert(kodiert);
    }
    EXPECT_GT(verschiedene.size(), 150); // fresh fillers every time
}

TEST(Passwortkodierung, UmlauteUeUndOeBleibenUnveraendert)
{
    const QString kodiert = passwortkodieren(QStringLiteral("üöä"), 1);
    EXPECT_EQ(kodiert.at(0), QChar(0xFC));
    EXPECT_EQ(kodiert.at(2), QChar(0xF6));
    // 0xE4 is 228, and 228 + 20 = 248 still fits into a byte.
    EXPECT_EQ(kodiert.at(4), zeichen(0xE4 + 20));
    EXPECT_EQ(passwortkodieren(kodiert, 0), QStringLiteral("üöä"));
    EXPECT_EQ(passwortkodieren(QStringLiteral("ü?ö?"), 0), QStringLiteral("üö"));
}

TEST(Passwortkodierung, DekodierenNimmtJedesZweiteZeichenAuchDasLetzteUngepaarte)
{
    EXPECT_EQ(passwortkodieren(QStringLiteral("u"), 0), QStringLiteral("a"));
    EXPECT_EQ(passwortkodieren(QStringLiteral("uXv"), 0), QStringLiteral("ab"));
    EXPECT_EQ(passwortkodieren(QString(), 0), QString());
    EXPECT_EQ(passwortkodieren(QString(), 1), QString());
}

TEST(Passwortkodierung, AndererModusGibtLeerenText)
{
    const QString kodiert = passwortkodieren(QStringLiteral("abc"), 1);
    EXPECT_EQ(passwortkodieren(kodiert, 2), QString());
    EXPECT_EQ(passwortkodieren(QStringLiteral("abc"), -1), QString());
}

// Every character 32..255 either comes back exactly, also through the
// settings file, or is named as one that cannot be stored.
TEST(Passwortkodierung, JedesZeichenKommtZurueckOderWirdAbgelehnt)
{
    for (int c = 32; c <= 255; ++c) {
        const QChar z = zeichen(c);
        if (z == QChar(0xFFFD))
            continue; // the code page has no character there
        const QString text(z);
        const bool abgelehnt = unkodierbarezeichen(text) == text;
        const QString zurueck = passwortkodieren(ueberDatei(passwortkodieren(text, 1)), 0);
        EXPECT_EQ(abgelehnt, zurueck != text) << "code " << c;
        const bool ueberlauf = c + 20 > 255 && c != 0xFC && c != 0xF6;
        // 232 + 20 = 252 is "ü" and 226 + 20 = 246 is "ö". Decoding leaves those two alone, so "è"
        // would come back as "ü".
        const bool wirdUeOderOe = c == 0xE8 || c == 0xE2; // "è", "â"
        // The 0 merely keeps the argument within a byte; ueberlauf already covers that case.
        const bool zielUnbelegt = zeichen(c + 20 > 255 ? 0 : c + 20) == QChar(0xFFFD);
        EXPECT_EQ(abgelehnt, ueberlauf || wirdUeOderOe || zielUnbelegt) << "code " << c;
    }
}

TEST(Passwortkodierung, UnkodierbareZeichenJeEinmalInIhrerReihenfolge)
{
    EXPECT_EQ(unkodierbarezeichen(QStringLiteral("Passwort2024äÄÖÜßöü€")), QString());
    EXPECT_EQ(unkodierbarezeichen(QStringLiteral("xèzâèÿ")), QStringLiteral("èâÿ"));
    EXPECT_EQ(unkodierbarezeichen(QStringLiteral("ł")), QStringLiteral("ł")); // not in the code page
}
