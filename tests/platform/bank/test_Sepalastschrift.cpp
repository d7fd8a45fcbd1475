/*
 * Exercises the SEPA direct-debit writer in two ways: its text conversion on its own, and a full
 * run from opening the output to the finished files. The full run goes through erstellen, init,
 * hinzufuegen and beenden in that order, and htmlExportieren then writes the HTML note from the
 * same object. Two accepted records enclose two refused ones, so text left over from a refusal
 * would show up in the comparisons. The helpers build the records, read the files back and pull
 * element texts out of the XML.
 */
#include <gtest/gtest.h>

#include "platform/bank/Sepalastschrift.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

QByteArray dateiLesen(const QString& pfad)
{
    QFile f(pfad);
    // A file that cannot be opened yields empty bytes, so the comparisons on its content fail
    // instead of the helper.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of every element with the name, in file order.
QStringList elemente(const QByteArray& xml, const QString& name)
{
    QXmlStreamReader leser(xml);
    QStringList texte;
    // atEnd also turns true after a parse error, so broken XML ends the loop; the check below it
    // then reports the error.
    while (!leser.atEnd())
        if (leser.readNext() == QXmlStreamReader::StartElement && leser.name() == name)
            texte << leser.readElementText(QXmlStreamReader::IncludeChildElements);
    EXPECT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    return texte;
}

Sepalastschrift::Satz satz(const QString& zahler, const QString& betrag, const QString& verwendung)
{
    // Positional, so the order must match the fields of Satz; the reference is built from the
    // payer's first three letters, "Zweiter" giving "R-Zwe".
    return {QStringLiteral("R-") + zahler.left(3), betrag, zahler, QStringLiteral("DE89370400440532013000"),
            QStringLiteral("COBADEFFXXX"), verwendung, QStringLiteral("M1"), QStringLiteral("01.02.2020")};
}

} // namespace

// Cut to the length after the transliteration (a two-letter umlaut at the
// end cut in half), blanks in front counted before they are dropped.
TEST(Sepalastschrift, EpctextSchneidetNachDemUmschreiben)
{
    struct Fall { QString text; int laenge; QString erwartet; };
    // A character without a counterpart becomes a blank for each UTF-16 unit, so the emoji leaves
    // two; outer blanks then go, which reduces "Łódź" to "d".
    const Fall faelle[] = {
        {QStringLiteral("Müller & Söhne"), 70, QStringLiteral("Mueller + Soehne")},
        {QStringLiteral("Straße"), 5, QStringLiteral("Stras")},
        {QStringLiteral("abcÄ"), 4, QStringLiteral("abcA")},
        {QStringLiteral("   abc"), 4, QStringLiteral("a")},
        {QStringLiteral("<b>\"x\"</b> 'q'"), 70, QStringLiteral("b  x  /b  'q'")},
        {QStringLiteral("x😀y\tz"), 70, QStringLiteral("x  y z")},
        {QStringLiteral("ab/-?:().,'+ cd;_"), 70, QStringLiteral("ab/-?:().,'+ cd")},
        {QStringLiteral("Łódź"), 70, QStringLiteral("d")},
        {QStringLiteral("   "), 70, QString()},
        {QStringLiteral("abc"), 0, QString()},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Sepalastschrift::epctext(f.text, f.laenge), f.erwartet) << f.text.toStdString();
}

// Each kept record carries its own texts into both files, whatever was
// refused between them; characters XML and HTML would escape never reach
// them; amounts keep every digit.
TEST(Sepalastschrift, SaetzeBehaltenIhreTexteInBeidenDateien)
{
    // Declared before datei and so destroyed after it: the folder outlasts the writer.
    QTemporaryDir ordner;
    Sepalastschrift datei;
    ASSERT_EQ(datei.erstellen(ordner.filePath(QStringLiteral("SEPA-LST.XML"))), 1);
    ASSERT_EQ(datei.init({QStringLiteral("Verein"), QStringLiteral("Verein e.V."), QStringLiteral("DE02120300000000202051"),
                          QStringLiteral("BYLADEM1001"), QStringLiteral("R1"), QStringLiteral("15.03.2030"), 0, 2,
                          QStringLiteral("DE98ZZZ09999999999")}),
              Sepalastschrift::ok);
    Sepalastschrift::Satz erster = satz(QStringLiteral("A&B <C> \"D\""), QStringLiteral("999.999.999,99"),
                                        QStringLiteral("Zweck <1> & \"2\""));
    // Lower case and outer blanks must be normalised, since COBADEFF is expected in both files.
    erster.bic = QStringLiteral(" cobadeff ");
    erster.refid.clear();
    EXPECT_EQ(datei.hinzufuegen(erster), Sepalastschrift::ok);
    // Refused after its name, purpose and mandate were read.
    Sepalastschrift::Satz spaet = satz(QStringLiteral("Spaet"), QStringLiteral("5"), QStringLiteral("Zweck spaet"));
    // One day after the date 15.03.2030 given to init, which is enough for a refusal.
    spaet.mandatsdatum = QStringLiteral("16.03.2030");
    EXPECT_EQ(datei.hinzufuegen(spaet), Sepalastschrift::mandatsdatumFalsch);
    EXPECT_EQ(datei.hinzufuegen(satz(QStringLiteral("Ohne"), QStringLiteral("0"), QStringLiteral("Zweck"))),
              Sepalastschrift::betragFehlt);
    Sepalastschrift::Satz zweiter = satz(QStringLiteral("Zweiter"), QStringLiteral("0,01"), QStringLiteral("Zweck zwei"));
    zweiter.bic.clear();
    EXPECT_EQ(datei.hinzufuegen(zweiter), Sepalastschrift::ok);
    ASSERT_EQ(datei.anzahl(), 2);
    ASSERT_TRUE(datei.beenden());

    const QByteArray xml = dateiLesen(ordner.filePath(QStringLiteral("SEPA-LST.XML")));
    // The first two names precede those of the payers and are skipped.
    EXPECT_EQ(elemente(xml, QStringLiteral("Nm")).mid(2), QStringList({"A+B  C   D", "Zweiter"}));
    EXPECT_EQ(elemente(xml, QStringLiteral("Ustrd")), QStringList({"Zweck  1  +  2", "Zweck zwei"}));
    EXPECT_EQ(elemente(xml, QStringLiteral("EndToEndId")), QStringList({"NOTPROVIDED", "R-Zwe"}));
    EXPECT_EQ(elemente(xml, QStringLiteral("InstdAmt")), QStringList({"999999999.99", "0.01"}));
    EXPECT_EQ(elemente(xml, QStringLiteral("BICFI")).mid(1), QStringList({"COBADEFF"}));
    // 999999999.99 + 0.01 = 1000000000.00; the refused 5 would have made it 1000000005.00.
    EXPECT_EQ(elemente(xml, QStringLiteral("CtrlSum")), QStringList({"1000000000.00", "1000000000.00"}));
    // The second payer has no BIC and gets this substitute instead of a BICFI; the match includes
    // the indentation.
    EXPECT_TRUE(xml.contains("<FinInstnId>\n                        <Othr>\n                            "
                             "<Id>NOTPROVIDED</Id>\n                        </Othr>\n                    </FinInstnId>"));

    const QString notiz = ordner.filePath(QStringLiteral("sepa.htm"));
    ASSERT_TRUE(datei.htmlExportieren(notiz));
    EXPECT_TRUE(dateiLesen(notiz).contains(
        "<tr><td>A+B  C   D</td><td>DE89370400440532013000</td><td>COBADEFF</td><td>Zweck  1  +  2</td>"
        "<td>999999999,99</td><td>M1</td><td>2020-02-01</td></tr>\n"
        "<tr><td>Zweiter</td><td>DE89370400440532013000</td><td></td><td>Zweck zwei</td><td>0,01</td><td>M1</td>"
        "<td>2020-02-01</td></tr>\n</table>"));
}
