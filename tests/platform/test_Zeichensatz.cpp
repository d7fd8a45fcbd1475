#include <gtest/gtest.h>

#include "platform/Zeichensatz.h"

namespace {

const QString emoji = QStringLiteral("\U0001F600");

TEST(Zeichensatz, SchneidenTrenntKeinZeichen)
{
    struct Fall
    {
        QString text;
        qsizetype laenge;
        QString ergebnis;
    };
    const Fall faelle[] = {
        {QStringLiteral("abcd") + emoji, 5, QStringLiteral("abcd")},
        {QStringLiteral("abcd") + emoji, 6, QStringLiteral("abcd") + emoji},
        {QStringLiteral("abc") + emoji, 5, QStringLiteral("abc") + emoji},
        {emoji, 1, QString()},
        {QStringLiteral("Müller"), 3, QStringLiteral("Mül")},
        {QStringLiteral("ab"), 0, QString()},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(ganzeZeichenLinks(fall.text, fall.laenge), fall.ergebnis) << fall.laenge;
}

TEST(Zeichensatz, HaelftenFallenWegUndDieStelleWandertMit)
{
    const QString hoch = emoji.left(1);
    const QString tief = emoji.mid(1);
    int stelle = 4;
    EXPECT_EQ(ohneZeichenhaelften(QStringLiteral("ab") + hoch + QStringLiteral("cd"), &stelle), QStringLiteral("abcd"));
    EXPECT_EQ(stelle, 3);
    stelle = 1;
    EXPECT_EQ(ohneZeichenhaelften(tief + QStringLiteral("x") + emoji + hoch, &stelle), QStringLiteral("x") + emoji);
    EXPECT_EQ(stelle, 0);
    EXPECT_EQ(ohneZeichenhaelften(emoji + emoji), emoji + emoji);
}

TEST(Zeichensatz, FremdeZeichenGanzUndJedesEinmal)
{
    const QString text = QStringLiteral("Grüße ✓ € Š Ω ") + emoji + QStringLiteral(" ✓ ß") + emoji;
    EXPECT_EQ(windows1252::fremdeZeichen(text), (QStringList{QStringLiteral("✓"), QStringLiteral("Ω"), emoji}));
    EXPECT_TRUE(windows1252::fremdeZeichen(QStringLiteral("äöüÄÖÜß€„“–…‰ŒœŸ")).isEmpty());
    EXPECT_EQ(zeichenfehlerzeile(QStringLiteral("der Kopftext"), {QStringLiteral("✓"), emoji}),
              QStringLiteral("...der Kopftext enthält Zeichen, die nicht gespeichert werden können: \"✓\", \"")
                  + emoji + QStringLiteral("\""));
}

TEST(Zeichensatz, JedesByteKommtZurueckUndEinFremdesZeichenWirdEinFragezeichen)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += char(b);
    const QString text = windows1252::dekodieren(alle);
    EXPECT_EQ(windows1252::kodieren(text), alle);
    EXPECT_TRUE(windows1252::fremdeZeichen(text).isEmpty());
    EXPECT_EQ(windows1252::kodieren(QStringLiteral("a") + emoji + QStringLiteral("Ω€")), QByteArray("a??\x80"));
}

// A letter the code page lacks is written as its Latin letters, so a name
// stays readable in an 8-bit file; the code page's own letters stay as
// they are, and the rest of the text stands behind a letter that grew.
TEST(Zeichensatz, FremderBuchstabeWirdLateinischGeschrieben)
{
    const struct
    {
        QString text;
        QByteArray bytes;
    } faelle[] = {
        {QStringLiteral("Łukasz Żółw"), QByteArray("Lukasz Z\xF3lw")},
        {QStringLiteral("Đorđe Čapek"), QByteArray("Dorde Capek")},
        {QStringLiteral("GROẞ Ĳssel ı"), QByteArray("GROSS IJssel i")},
        {QStringLiteral("Øre Æsir Œuvre ß"), QByteArray("\xD8re \xC6sir \x8Cuvre \xDF")},
        {QStringLiteral("ẞẞẞẞ€"), QByteArray("SSSSSSSS\x80")},
    };
    for (const auto& fall : faelle)
        EXPECT_EQ(windows1252::kodieren(fall.text), fall.bytes) << fall.text.toStdString();
    QByteArray davor("davor ");
    windows1252::kodiertAnhaengen(davor, QStringLiteral("Ł ✓"));
    EXPECT_EQ(davor, QByteArray("davor L ?"));
    EXPECT_EQ(lateinform(U'✓'), QString());
}

// Bytes taken straight into UTF-8 read as the same characters as decoded
// text does: one, two and three UTF-8 bytes ("€" is three), after what the
// buffer held.
TEST(Zeichensatz, BytesAlsUtf8SindDieselbenZeichenWieDerDekodierteText)
{
    QByteArray alle;
    for (int b = 0; b < 256; ++b)
        alle += char(b);
    std::string utf8 = "vorher";
    windows1252::utf8Anhaengen(utf8, alle);
    EXPECT_EQ(QString::fromStdString(utf8), QStringLiteral("vorher") + windows1252::dekodieren(alle));
}

} // namespace
