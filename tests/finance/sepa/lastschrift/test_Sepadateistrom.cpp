/*
 * Checks that a direct debit file written to disk record by record equals the document built in
 * one go. The test follows the order Sepalastschrift is used in: erstellen() with the path, init()
 * with the creditor, hinzufuegen() for each record and beenden(), after which the file is read
 * back. Two helpers make the comparisons possible, one blanking the creation time and one sending
 * the XML through Qt's reader and writer. At the end the same object exports its HTML note.
 */
#include <gtest/gtest.h>

#include "platform/bank/Sepalastschrift.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// The creation time is the moment of writing: set aside when two writings
// are compared.
QByteArray ohneZeitpunkt(QByteArray xml)
{
    // Static, so the pattern is compiled once. The match stops at the next tag and therefore
    // cannot run beyond the element.
    static const QRegularExpression zeitpunkt(QStringLiteral("<CreDtTm>[^<]*</CreDtTm>"));
    return QString::fromUtf8(xml).replace(zeitpunkt, QStringLiteral("<CreDtTm/>")).toUtf8();
}

// The document read and written again by an automatically formatting
// XML writer: the form every file of ours has, byte for byte.
QByteArray vomSchreiberGeformt(const QByteArray& xml)
{
    QXmlStreamReader leser(xml);
    QString aus;
    QXmlStreamWriter schreiber(&aus);
    schreiber.setAutoFormatting(true);
    while (!leser.atEnd()) {
        switch (leser.readNext()) {
        case QXmlStreamReader::StartDocument: schreiber.writeStartDocument(); break;
        case QXmlStreamReader::EndDocument: schreiber.writeEndDocument(); break;
        case QXmlStreamReader::StartElement:
            // Has to come before writeStartElement(), because a declaration written first applies
            // to the element that follows.
            for (const auto& n : leser.namespaceDeclarations())
                schreiber.writeDefaultNamespace(n.namespaceUri().toString());
            schreiber.writeStartElement(leser.qualifiedName().toString());
            for (const auto& a : leser.attributes())
                schreiber.writeAttribute(a.qualifiedName().toString(), a.value().toString());
            break;
        case QXmlStreamReader::EndElement: schreiber.writeEndElement(); break;
        case QXmlStreamReader::Characters:
            // Blank text between elements is the indentation, which the formatting writer produces
            // itself; copying it would indent twice.
            if (!leser.isWhitespace())
                schreiber.writeCharacters(leser.text().toString());
            break;
        default: break;
        }
    }
    // The loop also ends on a parse error, so the reader is asked afterwards. EXPECT is used
    // because ASSERT needs a function that returns void.
    EXPECT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    return aus.toUtf8();
}

} // namespace

// A file of many records, written piece by piece as it is built, holds
// exactly the bytes of the whole document built at once.
TEST(Sepadateistrom, GeschriebeneDateiIstDasGanzeDokument)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("SEPA-LST.XML"));
    Sepalastschrift datei;
    // Success is 1 here, while init() and hinzufuegen() report Sepalastschrift::ok.
    ASSERT_EQ(datei.erstellen(pfad), 1);
    ASSERT_EQ(datei.init({QStringLiteral("Schützenverein Beispiel"), QStringLiteral("Schützenverein Beispiel e.V."),
                          QStringLiteral("DE02120300000000202051"), QStringLiteral("BYLADEM1001"),
                          QStringLiteral("20260101"), QStringLiteral("15.03.2030"), 0, 2,
                          QStringLiteral("DE98ZZZ09999999999")}),
              Sepalastschrift::ok);
    // The records vary on purpose: every third has no BIC, and names and purposes contain umlauts,
    // an ampersand and angle brackets. Amounts keep two decimals, for example 10 + 15 and 05 give
    // 25.05 for i = 105.
    for (int i = 0; i < 900; ++i)
        ASSERT_EQ(datei.hinzufuegen({QString::number(i + 1), QStringLiteral("%1.%2").arg(10 + i % 90).arg(i % 100, 2, 10, QLatin1Char('0')),
                                     QStringLiteral("MÜLLER-LÜDENSCHEIDT & Söhne %1").arg(i),
                                     QStringLiteral("DE89370400440532013000"), i % 3 ? QStringLiteral("COBADEFFXXX") : QString(),
                                     QStringLiteral("Mitgliedsbeitrag 2026 <%1> Mandat").arg(i), QString::number(1000 + i),
                                     QStringLiteral("01.02.2020")}),
                  Sepalastschrift::ok);
    // Must precede the reading, since the end of the document is checked below.
    ASSERT_TRUE(datei.beenden());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray geschrieben = f.readAll();
    // More than 262144 bytes, so that a fault at the joint between two written pieces has room to
    // appear.
    EXPECT_GT(geschrieben.size(), 4 * (1 << 16));
    EXPECT_EQ(ohneZeitpunkt(geschrieben), ohneZeitpunkt(datei.dateiinhalt().toUtf8()));
    EXPECT_TRUE(geschrieben.endsWith("</Document>\n"));
    EXPECT_EQ(geschrieben.count("<DrctDbtTxInf>"), 900);
    EXPECT_EQ(geschrieben, vomSchreiberGeformt(geschrieben));
    // The note's rows: every cell escaped, the amount with a decimal comma.
    const QString notizpfad = ordner.filePath(QStringLiteral("sepa.htm"));
    ASSERT_TRUE(datei.htmlExportieren(notizpfad));
    QFile notiz(notizpfad);
    ASSERT_TRUE(notiz.open(QIODevice::ReadOnly));
    const QByteArray html = notiz.readAll();
    // Record 0 has an empty BIC cell because 0 is divisible by 3. Its umlauts are spelled out, the
    // ampersand has become a plus and the angle brackets blanks, and the date is in ISO form.
    EXPECT_TRUE(html.contains("<tr><td>MUeLLER-LUeDENSCHEIDT + Soehne 0</td><td>DE89370400440532013000</td><td></td>"
                              "<td>Mitgliedsbeitrag 2026  0  Mandat</td><td>10,00</td><td>1000</td>"
                              "<td>2020-02-01</td></tr>\n<tr><td>MUeLLER-LUeDENSCHEIDT + Soehne 1</td>"))
        << html.left(2000).toStdString();
    EXPECT_TRUE(html.endsWith("</table>\n<p>Anzahl: 900, Summe: " + datei.summe().text(2).toUtf8() + " EUR</p>\n</body></html>\n"));
}
