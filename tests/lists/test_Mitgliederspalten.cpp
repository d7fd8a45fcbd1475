#include "lists/Mitgliederspalten.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

// The fee-rate and class cells name an entry of their pick lists; a stored
// value past the lists or none gives an empty cell, never a read past them.
TEST(Mitgliederspalten, BeitragsatzUndKlasseNurAusIhrenListen)
{
    QStringList saetze;
    for (int i = 1; i <= 99; ++i)
        saetze << QStringLiteral("%1 Satz%2").arg(i, 2, 10, QLatin1Char('0')).arg(i).leftJustified(23, QLatin1Char(' ')) + QStringLiteral("  12,00");
    QStringList klassen;
    for (int i = 0; i < 31; ++i)
        klassen << QStringLiteral("K%1").arg(i);
    const std::pair<QVariant, const char*> beitrag[] = {
        {0, ""}, {1, "Klassenabhängig"}, {2, "Satz1"}, {100, "Satz99"}, {101, ""}, {150, ""}, {-1, ""}, {QVariant(), ""}};
    for (const auto& [wert, text] : beitrag)
        EXPECT_EQ(beitragsatzzelle(wert, saetze), QString::fromUtf8(text)) << wert.toString().toStdString();
    const std::pair<QVariant, QString> klasse[] = {{0, QStringLiteral("Ohne Klasse")},
                                                   {1, QStringLiteral("K0").leftJustified(20, QLatin1Char(' '))},
                                                   {31, QStringLiteral("K30").leftJustified(20, QLatin1Char(' '))},
                                                   {32, QString()},
                                                   {-1, QString()},
                                                   {QVariant(), QString()}};
    for (const auto& [wert, text] : klasse)
        EXPECT_EQ(klassenzelle(wert, klassen), text) << wert.toString().toStdString();
}

// "Mitgliedsnummern" and "Standgeld" come last, whatever frame they stand
// in; the count of cells follows the header.
TEST(Mitgliederspalten, KatalogReihenfolgeUndZellen)
{
    const auto spalten = mitgliederspalten();
    ASSERT_EQ(spalten.size(), std::size_t(mitgliederspaltenanzahl));
    EXPECT_STREQ(spalten[42].kopf, "<Postsperre|");
    EXPECT_STREQ(spalten[43].kopf, "<NrVerein|<NrVerband|<NrBund|");
    EXPECT_STREQ(spalten[44].kopf, ">Standgeld|");
    EXPECT_EQ(zellenanzahl(spalten[31]), 4);
    EXPECT_EQ(gewicht(43), 3);
    EXPECT_EQ(gewicht(31), 1);
}
