#include "finance/sepa/lastschrift/Bankdateikennung.h"
#include "support/Sonderdateien.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// The head of a bank file as the bank layer writes it, its debits left out.
QByteArray bankdatei(const char* nachricht, const char* erstellt, const char* anzahl, const char* summe)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.08\">\n"
                          " <CstmrDrctDbtInitn>\n  <GrpHdr>\n   <MsgId>%1</MsgId>\n   <CreDtTm>%2</CreDtTm>\n"
                          "   <NbOfTxs>%3</NbOfTxs>\n   <CtrlSum>%4</CtrlSum>\n  </GrpHdr>\n"
                          "  <PmtInf>\n   <NbOfTxs>99</NbOfTxs>\n   <CtrlSum>1.00</CtrlSum>\n  </PmtInf>\n"
                          " </CstmrDrctDbtInitn>\n</Document>\n")
        .arg(QLatin1String(nachricht), QLatin1String(erstellt), QLatin1String(anzahl), QLatin1String(summe))
        .toUtf8();
}

// A row of a list being booked since 14:33:05 on 20.09.2024, in the file
// or not, with the amount cell `betrag`.
Zahlungszeile markiert(const char* betrag, bool imDatei, const QString& nachricht = {}, const QString& summe = {})
{
    Zahlungszeile z;
    z.zellen[Zahlungszeile::zahler] = QStringLiteral("Anna");
    z.zellen[Zahlungszeile::betrag] = QString::fromLatin1(betrag);
    z.gebaut = true;
    z.stand.art = Listenstand::inBuchung;
    z.stand.zeitpunkt = QDateTime(QDate(2024, 9, 20), QTime(14, 33, 5, 740));
    z.stand.buchungsdatum = QStringLiteral("20.09.2024");
    z.stand.journalmarke = 1234;
    z.stand.imDatei = imDatei;
    z.stand.nachrichtenid = nachricht;
    z.stand.kontrollsumme = summe;
    return z;
}

} // namespace

// A run's mark tells its own file from any other: by the message id and
// control sum it keeps, across SEPA.DAT; a mark kept without them by the
// number and sum of the rows in the file and the file's moment, not before
// the run began. An earlier file with the same sum is not the run's, nor
// is the run's own once it is cut off or damaged past its head.
TEST(Bankdateikennung, ErkenntNurDieDateiDesLaufs)
{
    const QTemporaryDir ordner;
    const QString eigene = QStringLiteral("ZEB7-20240920143305800-004711");
    const QVector<Zahlungszeile> mitKennung{markiert("1,27", true, eigene, QStringLiteral("1.27")),
                                            markiert("9,00", false, eigene, QStringLiteral("1.27"))};
    const QVector<Zahlungszeile> alteMarke{markiert("1,27", true), markiert("9,00", false),
                                           markiert("0,50", true)};
    const QByteArray eigeneDatei = bankdatei("ZEB7-20240920143305800-004711", "2024-09-20T14:33:06", "1", "1.27");
    const QString sepadat = ordner.filePath(QStringLiteral("SEPA.DAT"));
    const auto gelesen = [&sepadat](const QVector<Zahlungszeile>& zeilen) {
        EXPECT_TRUE(Zahlungsliste::speichern(zeilen, sepadat));
        return Bankdateikennung::erwartet(Zahlungsliste::laden(sepadat).value_or(QVector<Zahlungszeile>()));
    };
    const struct
    {
        const char* fall;
        QByteArray datei; // empty: none
        bool mitKennung;
        bool alteMarke;
    } faelle[] = {
        {"die eigene", eigeneDatei, true, false},
        {"die eigene nach ihrem Kopf abgeschnitten", eigeneDatei.left(eigeneDatei.indexOf("<PmtInf>") + 20), false,
         false},
        {"die eigene mit Nullbytes nach ihrem Kopf", QByteArray(eigeneDatei).replace("<PmtInf>", QByteArray(8, '\0')),
         false, false},
        {"eine frühere mit derselben Summe", bankdatei("ZEB7-20240801100000000-000001", "2024-09-20T14:33:06", "1", "1.27"),
         false, false},
        {"andere Summe", bankdatei("ZEB7-20240920143305800-004711", "2024-09-20T14:33:06", "1", "1.28"), false, false},
        {"zwei Zahlungen, 1,77", bankdatei("ZEB7-1", "2024-09-20T14:33:05", "2", "1.77"), false, true},
        {"zwei Zahlungen, 1,77, vor dem Lauf", bankdatei("ZEB7-1", "2024-09-20T14:33:04", "2", "1.77"), false, false},
        {"eine Zahlung, 1,77", bankdatei("ZEB7-1", "2024-09-20T14:40:00", "1", "1.77"), false, false},
        {"kein XML", "<html>Nachricht: ZEB7-20240920143305800-004711</html>", false, false},
        {"keine", QByteArray(), false, false},
    };
    const QString pfad = ordner.filePath(QStringLiteral("SEPA-LST.XML"));
    for (const auto& fall : faelle) {
        QFile::remove(pfad);
        if (!fall.datei.isEmpty()) {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(fall.datei);
        }
        EXPECT_EQ(gelesen(mitKennung).traegt(pfad), fall.mitKennung) << fall.fall;
        EXPECT_EQ(gelesen(alteMarke).traegt(pfad), fall.alteMarke) << fall.fall;
    }
}

// A note belongs to the file whose message it names.
TEST(Bankdateikennung, NotizGehoertZurNachricht)
{
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("sepa.htm"));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<p>Sammler-Referenz: X<br>Nachricht: ZEB7-20240920143305800-004711</p>");
    f.close();
    EXPECT_TRUE(Bankdateikennung::notizvon(pfad, QStringLiteral("ZEB7-20240920143305800-004711")));
    EXPECT_FALSE(Bankdateikennung::notizvon(pfad, QStringLiteral("ZEB7-20240920143305800-00471")));
    EXPECT_FALSE(Bankdateikennung::notizvon(pfad, QString()));
    EXPECT_FALSE(Bankdateikennung::notizvon(ordner.filePath(QStringLiteral("fehlt.htm")),
                                            QStringLiteral("ZEB7-20240920143305800-004711")));
}

// A pipe or a device planted under the name of the bank file or the note
// is neither waited on nor read: it is no file of the run.
TEST(Bankdateikennung, SonderdateiIstKeineDateiDesLaufs)
{
    const Wachhund wachhund(60);
    const QTemporaryDir ordner;
    Pipe rohr(ordner.filePath(QStringLiteral("rohr")));
    ASSERT_TRUE(rohr.angelegt());
    for (const QString& ziel : {ordner.filePath(QStringLiteral("rohr")), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(ziel.toStdString());
        const QString datei = ordner.filePath(QStringLiteral("SEPA-LST.XML"));
        const QString notiz = ordner.filePath(QStringLiteral("sepa.htm"));
        QFile::remove(datei);
        QFile::remove(notiz);
        ASSERT_TRUE(QFile::link(ziel, datei));
        ASSERT_TRUE(QFile::link(ziel, notiz));
        EXPECT_FALSE(Bankdateikennung::lesen(datei).has_value());
        EXPECT_FALSE(Bankdateikennung::notizvon(notiz, QStringLiteral("ZEB7-20240920143305800-004711")));
    }
    EXPECT_FALSE(rohr.geoeffnet());
}
