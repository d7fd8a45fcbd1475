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
    z.ausgleich = {7, Betrag::ausCent(1000), Betrag(), Betrag::ausCent(25), Betrag::ausCent(250), Betrag::ausCent(1250)};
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
         "Anna" + rest + "|7;10.00;;0.25;2.50;12.50\r\nBert" + rest + "|7;10.00;;0.25;2.50;12.50|geschrieben 2024-09-20T14:33:05\r\nHand" + rest
             + "\r\n"},
        {"fremder Buchstabe",
         {zeile(QStringLiteral("Jürgen")), gebaut(QStringLiteral("Łukasz|Ż\r\n"))},
         "\xEF\xBB\xBFJ\xC3\xBCrgen" + rest + "\r\n\xC5\x81ukasz \xC5\xBB  " + rest + "|7;10.00;;0.25;2.50;12.50\r\n"},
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

// A row built for fee 40,00, costs 12,50 and 3 hours at 10,00 (82,50)
// whose amount was changed: the amount settles the fee, then the costs,
// then as many hours as the rest pays for, to the cent (0,101 hours for
// 1,01); at or above the built amount,
// or with the built amount not known, what was built. Standgeld in the
// amount (20,00 here in the second) books nothing and is what a lowered
// amount gives up first.
TEST(Zahlungsliste, EinGeaenderterBetragGleichtAusWasErEinzieht)
{
    const auto ausgleich = [](const char* beitrag, const char* kosten, const char* stunden, const char* geld,
                              const char* gebaut = "0") {
        const auto b = [](const char* text) { return *Betrag::lesen(QString::fromUtf8(text)); };
        return Ausgleich(7, b(beitrag), b(kosten), b(stunden), b(geld), b(gebaut));
    };
    const Ausgleich ohne = ausgleich("40", "12.5", "3", "30", "82.5");
    const Ausgleich mitStandgeld = ausgleich("40", "12.5", "3", "30", "102.5");
    const struct
    {
        const char* betrag;
        Ausgleich gebaut;
        Ausgleich erwartet;
    } faelle[] = {
        {"80", ohne, ausgleich("40", "12.5", "2.75", "27.5", "82.5")},
        {"82.5", ohne, ohne},
        {"90", ohne, ohne},
        {"52.5", ohne, ausgleich("40", "12.5", "0", "0", "82.5")},
        {"45", ohne, ausgleich("40", "5", "0", "0", "82.5")},
        {"30", ohne, ausgleich("30", "0", "0", "0", "82.5")},
        {"53.51", ohne, ausgleich("40", "12.5", "0.101", "1.01", "82.5")},
        {"79.96", ohne, ausgleich("40", "12.5", "2.746", "27.46", "82.5")},
        {"79.94", ohne, ausgleich("40", "12.5", "2.744", "27.44", "82.5")},
        // 2,5 hours at 12,00: the hours for 17,00 to the fourth decimal are
        // worth 17,00 and those left open 13,00, each to the cent.
        {"69.5", ausgleich("40", "12.5", "2.5", "30", "82.5"), ausgleich("40", "12.5", "1.4167", "17", "82.5")},
        {"90", mitStandgeld, mitStandgeld},
        {"70", mitStandgeld, ausgleich("40", "12.5", "1.75", "17.5", "102.5")},
        {"10", ausgleich("40", "12.5", "3", "30"), ausgleich("40", "12.5", "3", "30")},
        {"50", ausgleich("40", "0", "3", "0", "70"), ausgleich("40", "0", "0", "0", "70")},
    };
    for (const auto& fall : faelle) {
        const Ausgleich a = fall.gebaut.fuer(*Betrag::lesen(QString::fromUtf8(fall.betrag)));
        EXPECT_EQ(a.text(), fall.erwartet.text()) << fall.betrag;
        EXPECT_EQ(a.stunden, fall.erwartet.stunden) << fall.betrag;
    }

    // The row knows what it was built with across SEPA.DAT; a line kept
    // without it takes its amount cell, and the rest after fee and costs
    // for the hours.
    Zahlungszeile z = zeile(QStringLiteral("Anna"));
    z.gebaut = true;
    z.ausgleich = ohne;
    z.zellen[Zahlungszeile::betrag] = QStringLiteral("80,00");
    const Zahlungszeile gelesen = Zahlungsliste::zeilelesen(Zahlungsliste::zeilentext(z));
    EXPECT_EQ(Zahlungsliste::zeilentext(gelesen), "Anna" + QString::fromLatin1(rest).replace("12,50", "80,00")
                                                      + "|7;40.00;12.50;3.00;30.00;82.50");
    EXPECT_TRUE(Zahlungsliste::betragGeaendert(gelesen));
    EXPECT_EQ(Zahlungsliste::einzug(gelesen).stunden, *Betrag::lesen(u"2.75"));
    const Zahlungszeile alt = Zahlungsliste::zeilelesen(QStringLiteral("Anna|B|I|V|82,50|7|7||7;40.00;12.50;3.00"));
    EXPECT_EQ(alt.ausgleich.text(), ohne.text());
    EXPECT_FALSE(Zahlungsliste::betragGeaendert(alt));
    EXPECT_FALSE(Zahlungsliste::betragGeaendert(zeile(QStringLiteral("Hand"))));
}

// What an opening still has to tell of a run is kept after the state (and
// after the file's identity, an empty piece where a written list has none)
// and read back as it was; a line a version kept without it reads as none,
// and a reader of that version finds the state where it was.
TEST(Zahlungsliste, HinweisDesLaufsBleibtErhalten)
{
    Zahlungszeile geschrieben = abgeschickt(QStringLiteral("ANGER"));
    geschrieben.stand.hinweis = Listenstand::Hinweis::abgabe;
    geschrieben.stand.notizNachholen = true;
    geschrieben.stand.anzahl = 2;
    geschrieben.stand.summe = Betrag::ausCent(123450);
    geschrieben.stand.nachrichtenid = QStringLiteral("ZEB7-1-2");
    const QString text = Zahlungsliste::zeilentext(geschrieben);
    EXPECT_TRUE(text.endsWith("|geschrieben 2024-09-20T14:33:05||Hinweis Abgabe N J 2 1234.50 ZEB7-1-2"))
        << text.toStdString();
    const Listenstand gelesen = Zahlungsliste::zeilelesen(text).stand;
    EXPECT_EQ(gelesen.art, Listenstand::geschrieben);
    EXPECT_EQ(gelesen.hinweis, Listenstand::Hinweis::abgabe);
    EXPECT_TRUE(gelesen.notizNachholen);
    EXPECT_FALSE(gelesen.rueckbuchungVerlangt);
    EXPECT_EQ(gelesen.anzahl, 2);
    EXPECT_EQ(gelesen.summe, Betrag::ausCent(123450));
    EXPECT_EQ(gelesen.nachrichtenid, "ZEB7-1-2");

    Zahlungszeile inBuchung = gebaut(QStringLiteral("ANGER"));
    inBuchung.stand.art = Listenstand::inBuchung;
    inBuchung.stand.zeitpunkt = geschrieben.stand.zeitpunkt;
    inBuchung.stand.buchungsdatum = QStringLiteral("20.09.2024");
    inBuchung.stand.journalmarke = 17;
    inBuchung.stand.imDatei = true;
    inBuchung.stand.nachrichtenid = QStringLiteral("ZEB7-1-2");
    inBuchung.stand.kontrollsumme = QStringLiteral("12.50");
    inBuchung.stand.rueckbuchungVerlangt = true;
    const Zahlungszeile zurueck = Zahlungsliste::zeilelesen(Zahlungsliste::zeilentext(inBuchung));
    EXPECT_EQ(zurueck.stand.art, Listenstand::inBuchung);
    EXPECT_EQ(zurueck.stand.journalmarke, 17);
    EXPECT_EQ(zurueck.stand.kontrollsumme, "12.50");
    EXPECT_TRUE(zurueck.stand.rueckbuchungVerlangt);
    EXPECT_EQ(zurueck.stand.hinweis, Listenstand::Hinweis::keiner);

    inBuchung.stand.rueckbuchungVerlangt = false;
    EXPECT_FALSE(Zahlungsliste::zeilentext(inBuchung).contains("Hinweis"));
}

// The rows of a run share their state, and SEPA.DAT writes and reads it
// once per list; rows whose states differ in any piece (in the file or
// not, another file's identity, a request, a row added by hand between
// them) still keep each their own: the file holds each row's line as
// zeilentext() gives it, and each row reads back with its own state.
TEST(Zahlungsliste, JedeZeileBehaeltIhrenStandDesLaufs)
{
    Zahlungszeile imDatei = gebaut(QStringLiteral("Anna"));
    imDatei.stand.art = Listenstand::inBuchung;
    imDatei.stand.zeitpunkt = QDateTime(QDate(2024, 9, 20), QTime(14, 33, 5));
    imDatei.stand.buchungsdatum = QStringLiteral("20.09.2024");
    imDatei.stand.journalmarke = 17;
    imDatei.stand.imDatei = true;
    imDatei.stand.nachrichtenid = QStringLiteral("ZEB7-1-2");
    imDatei.stand.kontrollsumme = QStringLiteral("25.00");
    Zahlungszeile nichtImDatei = imDatei;
    nichtImDatei.stand.imDatei = false;
    Zahlungszeile andereDatei = imDatei;
    andereDatei.stand.nachrichtenid = QStringLiteral("ZEB7-3-4");
    Zahlungszeile mitHinweis = imDatei;
    mitHinweis.stand.hinweis = Listenstand::Hinweis::rueckbuchung;
    mitHinweis.stand.anzahl = 2;
    mitHinweis.stand.summe = Betrag::ausCent(2500);
    const QVector<Zahlungszeile> zeilen{imDatei,     nichtImDatei, zeile(QStringLiteral("Hand")), imDatei,
                                        andereDatei, imDatei,      mitHinweis,                     nichtImDatei};
    const QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("SEPA.DAT"));
    ASSERT_TRUE(Zahlungsliste::speichern(zeilen, pfad));
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    QByteArray erwartet;
    for (const Zahlungszeile& z : zeilen)
        erwartet += Zahlungsliste::zeilentext(z).toLatin1() + "\r\n";
    EXPECT_EQ(datei.readAll(), erwartet);
    const auto gelesen = Zahlungsliste::laden(pfad);
    ASSERT_TRUE(gelesen);
    ASSERT_EQ(gelesen->size(), zeilen.size());
    for (qsizetype i = 0; i < zeilen.size(); ++i)
        EXPECT_TRUE((*gelesen)[i].stand == zeilen[i].stand) << i << ": " << Zahlungsliste::zeilentext((*gelesen)[i]).toStdString();
}
