#include <gtest/gtest.h>

#include "platform/bank/Sepalastschrift.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The creation time is the moment of writing: set aside when two writings
// are compared.
QByteArray ohneZeitpunkt(QByteArray xml)
{
    static const QRegularExpression zeitpunkt(QStringLiteral("<CreDtTm>[^<]*</CreDtTm>"));
    return QString::fromUtf8(xml).replace(zeitpunkt, QStringLiteral("<CreDtTm/>")).toUtf8();
}

} // namespace

// A file of many records, written piece by piece as it is built, holds
// exactly the bytes of the whole document built at once.
TEST(Sepadateistrom, GeschriebeneDateiIstDasGanzeDokument)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("SEPA-LST.XML"));
    Sepalastschrift datei;
    ASSERT_EQ(datei.erstellen(pfad), 1);
    ASSERT_EQ(datei.init({QStringLiteral("Schützenverein Beispiel"), QStringLiteral("Schützenverein Beispiel e.V."),
                          QStringLiteral("DE02120300000000202051"), QStringLiteral("BYLADEM1001"),
                          QStringLiteral("20260101"), QStringLiteral("15.03.2030"), 0, 2,
                          QStringLiteral("DE98ZZZ09999999999")}),
              Sepalastschrift::ok);
    for (int i = 0; i < 900; ++i)
        ASSERT_EQ(datei.hinzufuegen({QString::number(i + 1), QStringLiteral("%1.%2").arg(10 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("MÜLLER-LÜDENSCHEIDT & Söhne %1").arg(i),
                                     QStringLiteral("DE89370400440532013000"), i % 3 ? QStringLiteral("COBADEFFXXX") : QString(),
                                     QStringLiteral("Mitgliedsbeitrag 2026 <%1> Mandat").arg(i), QString::number(1000 + i),
                                     QStringLiteral("01.02.2020")}),
                  Sepalastschrift::ok);
    ASSERT_TRUE(datei.beenden());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray geschrieben = f.readAll();
    EXPECT_GT(geschrieben.size(), 4 * (1 << 16));
    EXPECT_EQ(ohneZeitpunkt(geschrieben), ohneZeitpunkt(datei.dateiinhalt().toUtf8()));
    EXPECT_TRUE(geschrieben.endsWith("</Document>\n"));
    EXPECT_EQ(geschrieben.count("<DrctDbtTxInf>"), 900);
}
