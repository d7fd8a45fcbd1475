/*
 * Checks that buffer text ends at the null character without trailing blanks, and that starting
 * the bank library switches to a bank file in the program folder, once only.
 */
#include "core/Bankbibliothek.h"
#include "core/Datenordner.h"
#include "platform/bank/Bankdaten.h"
#include "support/Testumgebung.h"

#include <QFile>

TEST(Bankbibliothek, PuffertextEndetAmNullzeichenOhneBlanksAmEnde)
{
    // Leading blanks stay, and a null in first place gives an empty text whatever follows it.
    const std::pair<QString, QString> faelle[] = {
        {QStringLiteral("Commerzbank") + QChar(u'\0') + QStringLiteral("   "), QStringLiteral("Commerzbank")},
        {QStringLiteral("  ab  "), QStringLiteral("  ab")},
        {QChar(u'\0') + QStringLiteral("Rest"), QString()},
        {QString(), QString()},
    };
    for (const auto& [puffer, erwartet] : faelle)
        EXPECT_EQ(puffertextlesen(puffer), erwartet);
}

using BankbibliothekStart = Testumgebung;

TEST_F(BankbibliothekStart, StartetEinmalUndNimmtEineBankdateiDesProgrammordners)
{
    programmordner = heimordner(); // no trailing "/": one is added
    // Read before the start changes the path; the last check needs it.
    const QString systemdatei = Bankdaten::bankdatei();
    ASSERT_FALSE(systemdatei.isEmpty());
    ASSERT_TRUE(QFile::copy(systemdatei, heimordner() + QStringLiteral("/blz_20990101.txt")));
    bankbibliothekstarten();
    EXPECT_TRUE(bankbibliothekgestartet());
    EXPECT_EQ(Bankdaten::bankdatei(), heimordner() + QStringLiteral("/blz_20990101.txt"));
    // Drops the first start's choice, so a start that ran again would show by picking the copy
    // once more.
    Bankdaten::setzeBankdatei(QString());
    bankbibliothekstarten(); // a second call does nothing
    EXPECT_EQ(Bankdaten::bankdatei(), systemdatei);
}
