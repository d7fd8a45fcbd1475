#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

Zahlungszeile zeile(const QString& zahler, const QString& verwendung = QStringLiteral("Beitrag"))
{
    Zahlungszeile z;
    z.zellen = {zahler, QStringLiteral("COBADEFFXXX"), QStringLiteral("DE89370400440532013000"), verwendung,
                QStringLiteral("12,50"), QStringLiteral("7"), QStringLiteral("7"), QStringLiteral("01.02.2020")};
    return z;
}

Zahlungszeile gebaut(const QString& zahler)
{
    Zahlungszeile z = zeile(zahler);
    z.gebaut = true;
    z.ausgleich = {7, Betrag::ausCent(4000), Betrag(), Betrag::ausCent(300)};
    return z;
}

Zahlungszeile abgeschickt(const QString& zahler)
{
    Zahlungszeile z = gebaut(zahler);
    z.stand.art = Listenstand::geschrieben;
    z.stand.zeitpunkt = QDateTime(QDate(2024, 9, 20), QTime(14, 33, 5));
    return z;
}

const QByteArray rest = "|COBADEFFXXX|DE89370400440532013000|Beitrag|12,50|7|7|01.02.2020";

} // namespace

// SEPA.DAT byte for byte: Windows-1252 while every character has its byte
// there (the code page's own characters in 0x80-0x9F included), each
// character that would split a cell or a line a blank; the whole file as
// UTF-8 with a byte-order mark as soon as one character of any row lacks
// a byte; what a built row settles and the state of a list sent to the
// bank after the cells.
TEST(Zahlungsliste, SpeichertJedeZeileInIhrerKodierung)
{
    const struct
    {
        const char* fall;
        QVector<Zahlungszeile> zeilen;
        QByteArray bytes;
    } faelle[] = {
        {"leer", {}, ""},
        {"Codepage",
         {zeile(QStringLiteral("Müller|Söhne\r\nGmbH"), QStringLiteral("„Beitrag“ 5 € \u2028neu\u2029\x81?"))},
         "M\xFCller S\xF6hne  GmbH|COBADEFFXXX|DE89370400440532013000|\x84"
         "Beitrag\x93 5 \x80  neu \x81?|12,50|7|7|01.02.2020\r\n"},
        {"gebaut und geschrieben",
         {gebaut(QStringLiteral("Anna")), abgeschickt(QStringLiteral("Bert")), zeile(QStringLiteral("Hand"))},
         "Anna" + rest + "|7;40.00;;3.00\r\nBert" + rest + "|7;40.00;;3.00|geschrieben 2024-09-20T14:33:05\r\nHand" + rest
             + "\r\n"},
        {"fremder Buchstabe",
         {zeile(QStringLiteral("Jürgen")), gebaut(QStringLiteral("Łukasz|Ż\r\n"))},
         "\xEF\xBB\xBFJ\xC3\xBCrgen" + rest + "\r\n\xC5\x81ukasz \xC5\xBB  " + rest + "|7;40.00;;3.00\r\n"},
        {"Zeichen jenseits der ersten Ebene",
         {zeile(QStringLiteral("Emma \U0001F600"))},
         "\xEF\xBB\xBF" "Emma \xF0\x9F\x98\x80" + rest + "\r\n"},
    };
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("SEPA.DAT"));
    for (const auto& fall : faelle) {
        ASSERT_TRUE(Zahlungsliste::speichern(fall.zeilen, pfad)) << fall.fall;
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly)) << fall.fall;
        EXPECT_EQ(datei.readAll(), fall.bytes) << fall.fall;
        datei.close();
        const auto gelesen = Zahlungsliste::laden(pfad);
        ASSERT_TRUE(gelesen) << fall.fall;
        ASSERT_EQ(gelesen->size(), fall.zeilen.size()) << fall.fall;
        for (qsizetype i = 0; i < gelesen->size(); ++i) {
            EXPECT_EQ(Zahlungsliste::zeilentext((*gelesen)[i]), Zahlungsliste::zeilentext(fall.zeilen[i])) << fall.fall;
            EXPECT_EQ((*gelesen)[i].ausgleich.text(), fall.zeilen[i].ausgleich.text()) << fall.fall;
        }
    }
}
