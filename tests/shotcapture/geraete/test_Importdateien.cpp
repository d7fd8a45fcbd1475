#include "shotcapture/geraete/Importdateien.h"

#include "core/Textdatei.h"
#include "support/Sonderdateien.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Importdateien;

void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Separators, points and blanks fall away, but every field must carry its
// leading zeros; the ring must be 0 to 10.
TEST(Importdateien, ZeileWirdZumSatz)
{
    EXPECT_EQ(satzausZeile(QStringLiteral("10.4 0123.4 +00123 -00456")), QStringLiteral("10401234+00123-00456"));
    EXPECT_EQ(satzausZeile(QStringLiteral("Meier, Hans; 09,8;0087,0;-00010;+00020")), QStringLiteral("09800870-00010+00020"));
    for (const char* zeile : {"10.4 ?????.? +00123 -00456", "10.4 123.4 +00123 -00456", "11.0 0123.4 +00123 -00456",
                              "10.4 0123.4 00123 -00456", ""})
        EXPECT_EQ(satzausZeile(QString::fromLatin1(zeile)), QString()) << zeile;
}

// The entries are sorted; the file of the shooter the caller named is
// preselected (the first of two), a label naming a target type chooses it.
TEST(Importdateien, ListeVorauswahlUndScheibenart)
{
    QTemporaryDir ordner;
    schreiben(ordner.filePath(QStringLiteral("b.txt")), "Meier, Hans LG 12.05.\r\n10.4 0123.4 +00123 -00456\r\n");
    schreiben(ordner.filePath(QStringLiteral("a.txt")), "Meier, Hans KK ZS x\r\n");
    schreiben(ordner.filePath(QStringLiteral("c.txt")), "Albers, Eva LP\r\n");
    schreiben(ordner.filePath(QStringLiteral("leer.txt")), "");
    QDir(ordner.path()).mkdir(QStringLiteral("unterordner"));

    const QStringList eintraege = listen(ordner.path());
    ASSERT_EQ(eintraege.size(), 4);
    EXPECT_EQ(eintraege[0], eintrag(QString(), ordner.filePath(QStringLiteral("leer.txt"))));
    EXPECT_EQ(eintraege[1], eintrag(QStringLiteral("Albers, Eva LP"), ordner.filePath(QStringLiteral("c.txt"))));
    EXPECT_EQ(vorauswahl(eintraege, QStringLiteral("Meier"), QStringLiteral("Hans")), 2);
    EXPECT_EQ(pfad(eintraege[2]), ordner.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(vorauswahl(eintraege, QStringLiteral("meier"), QStringLiteral("Hans")), -1);
    EXPECT_EQ(vorauswahl(eintraege, QString(), QString()), -1);
    EXPECT_EQ(scheibenart(eintraege[2], 0), 3);  // " KK " then " ZS ": the last counts
    EXPECT_EQ(scheibenart(eintraege[1], 4), 1);
    EXPECT_EQ(scheibenart(QStringLiteral("ohne >>/x"), 4), 4);
    EXPECT_EQ(pfad(QStringLiteral("kein Pfeil")), QString());

    EXPECT_EQ(dateilesen(pfad(eintraege[3])), QStringList{QStringLiteral("10401234+00123-00456")});
    QFile::setPermissions(pfad(eintraege[3]), QFileDevice::ReadOwner);
    EXPECT_TRUE(loeschen(pfad(eintraege[3])));
    EXPECT_FALSE(QFile::exists(pfad(eintraege[3])));
    EXPECT_FALSE(loeschen(pfad(eintraege[3])));
    EXPECT_EQ(dateilesen(pfad(eintraege[3])), QStringList());
}

TEST(Importdateien, XmlAttributeUndRinge)
{
    const QString text = QStringLiteral("<shot teiler=\"123.45\" x=\"-45\">9.85</shot><shot>10</shot><shot></shot>");
    EXPECT_EQ(xmlattributlesen(1, text, QStringLiteral(" teiler=")), QStringLiteral("123.45"));
    EXPECT_EQ(xmlattributlesen(1, text, QStringLiteral("</shot>")), QStringLiteral("985"));
    EXPECT_EQ(xmlattributlesen(40, text, QStringLiteral("</shot>")), QStringLiteral("100"));
    EXPECT_EQ(xmlattributlesen(60, text, QStringLiteral("</shot>")), QStringLiteral("0"));
    EXPECT_EQ(xmlattributlesen(2, text, QStringLiteral(" y=")), QString());
    EXPECT_EQ(xmlattributlesen(2, text, QStringLiteral(" x="), 20), QString()); // not within the bound
}

// Two shooters of three and two shots; a shooter with no series and no
// shots between them does not stop the scan and writes no name line; a
// missing attribute is an empty value; a damaged shot is skipped.
TEST(Importdateien, XmlWirdZuSchuetzenbloecken)
{
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\r\n<results>\r\n"
        "<shooter firstname=\"Hans\" lastname=\"Meier\"><series>\r\n"
        "<shot teiler=\"123.45\" x=\"123\" y=\"-45\">10.4</shot>\r\n"
        "<shot teiler=\"56\" x=\"+7\">9</shot>\r\n"
        "<shot teiler=\"1234.5\" x=\"1\" y=\"2\">9.85</shot>\r\n"
        "<shot teiler=\"1\" x=\"1234567\" y=\"2\">8.0</shot>\r\n"
        "</series></shooter>\r\n"
        "<shooter firstname=\"Ohne\" lastname=\"Serie\"/>\r\n"
        "<shooter lastname=\"Albers\"><series>\r\n"
        "<shot teiler=\"12.3\" x=\"0\" y=\"0\">10</shot>\r\n"
        "<shot teiler=\"45\" x=\"-10\" y=\"10\">0</shot>\r\n"
        "</series></shooter></results>\r\n";
    const QStringList zeilen = xmlumwandeln(xml);
    EXPECT_EQ(zeilen, QStringList({QStringLiteral("ZEB7_Name:Hans Meier"), QStringLiteral("10401234+00123-00045"),
                                   QStringLiteral("09000056+00007+00000"), QStringLiteral("09812345+00001+00002"),
                                   QStringLiteral("ZEB7_Name: Albers"), QStringLiteral("10000123+00000+00000"),
                                   QStringLiteral("00000045-00010+00010"), QString()}));
    EXPECT_EQ(schuetzennamen(zeilen), QStringList({QStringLiteral(" Albers"), QStringLiteral("Hans Meier")}));
    EXPECT_EQ(schuetzenschuesse(zeilen, QStringLiteral(" Albers")),
              QStringList({QStringLiteral("10000123+00000+00000"), QStringLiteral("00000045-00010+00010")}));
    EXPECT_EQ(schuetzenschuesse(zeilen, QStringLiteral("Hans Meier")).size(), 3);
    EXPECT_EQ(schuetzenschuesse(zeilen, QStringLiteral("Niemand")), QStringList());
    // A damaged line in the converted file is skipped like one in an export file.
    EXPECT_EQ(schuetzenschuesse({QStringLiteral("ZEB7_Name:X"), QStringLiteral("11001234+00000+00000"),
                                 QStringLiteral("10001234+00000+00000"), QString()},
                                QStringLiteral("X")),
              QStringList{QStringLiteral("10001234+00000+00000")});
    EXPECT_EQ(xmlumwandeln("<shooter firstname=\"A\">kaputt <shot x=\"1\">10"), QStringList{QString()});
}

QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(fehlt)");
}

// The XML file as it arrives, and "OpticScore.txt" as written from it: the
// 8-bit text of the XML goes through byte for byte (OpticScore writes
// ISO-8859-1), each line ends in CR LF and one empty line ends the file.
// The results file is read in the encoding it declares; without a
// declaration UTF-8 where the bytes are UTF-8, else 8-bit Windows text.
TEST(Importdateien, XmlInSeinerKodierung)
{
    const QByteArray utf8 = QStringLiteral("Müller").toUtf8();
    const QByteArray latin1 = QStringLiteral("Müller").toLatin1();
    const QByteArray rumpf = "<results><shooter firstname=\"Hans\" lastname=\"%1\"><series>"
                             "<shot teiler=\"12.3\" x=\"0\" y=\"0\">10</shot></series></shooter></results>";
    struct Fall
    {
        const char* kopf;
        QByteArray name;
    };
    const Fall faelle[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", utf8},
        {"<?xml version='1.0' encoding='utf-8'?>", utf8},
        {"", utf8},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", latin1},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", latin1},
        {"", latin1},
    };
    for (const Fall& f : faelle) {
        const QByteArray xml = QByteArray(f.kopf) + "\r\n" + QByteArray(rumpf).replace("%1", f.name);
        const QStringList zeilen = xmlumwandeln(xml);
        ASSERT_FALSE(zeilen.isEmpty()) << f.kopf;
        EXPECT_EQ(zeilen.first(), QStringLiteral("ZEB7_Name:Hans Müller")) << f.kopf << " " << f.name.toHex().constData();
    }
}

TEST(Importdateien, OpticScoreDateiWirdGeschriebenUndGelesen)
{
    struct Fall
    {
        const char* was;
        QByteArray xml;
        QByteArray geschrieben;
        QStringList namen;
    };
    const std::vector<Fall> faelle{
        {"gute Datei",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<results>\r\n"
         "<shooter firstname=\"J\xfcrgen\" lastname=\"M\xfcller\"><series>\r\n"
         "<shot teiler=\"123.4\" x=\"123\" y=\"-45\">10.4</shot>\r\n"
         "<shot teiler=\"56\" x=\"7\" y=\"8\">9.0</shot>\r\n"
         "</series></shooter>\r\n"
         "<shooter firstname=\"Eva\" lastname=\"Albers\"><series>\r\n"
         "<shot teiler=\"12\" x=\"0\" y=\"0\">10</shot>\r\n"
         "</series></shooter></results>\r\n",
         "ZEB7_Name:J\xfcrgen M\xfcller\r\n10401234+00123-00045\r\n09000056+00007+00008\r\n"
         "ZEB7_Name:Eva Albers\r\n10000012+00000+00000\r\n\r\n",
         {QStringLiteral("Eva Albers"), QStringLiteral("Jürgen Müller")}},
        {"abgeschnitten im zweiten Schuss",
         "<results><shooter firstname=\"Eva\" lastname=\"Albers\"><series>\n"
         "<shot teiler=\"12\" x=\"0\" y=\"0\">10</shot>\n<shot teiler=\"5\" x=\"1\" y=\"2\">10.",
         "ZEB7_Name:Eva Albers\r\n10000012+00000+00000\r\n\r\n", {QStringLiteral("Eva Albers")}},
        {"keine Schuesse",
         "<results><shooter firstname=\"Eva\" lastname=\"Albers\"><series></series></shooter>"
         "<shooter firstname=\"Ohne\" lastname=\"Serie\"/></results>",
         "\r\n", {}},
        {"leere Datei", "", "\r\n", {}},
    };
    QTemporaryDir ordner;
    const QString xmlpfad = ordner.filePath(QStringLiteral("ergebnis.xml"));
    const QString ziel = ordner.filePath(QStringLiteral("OpticScore.txt"));
    for (const Fall& fall : faelle) {
        schreiben(xmlpfad, fall.xml);
        EXPECT_TRUE(opticscoreuebernehmen(xmlpfad, ziel)) << fall.was;
        EXPECT_EQ(dateiinhalt(ziel), fall.geschrieben) << fall.was;
        EXPECT_EQ(opticscorenamen(ziel), fall.namen) << fall.was;
    }

    // The shots are read back per shooter from the file.
    schreiben(xmlpfad, faelle[0].xml);
    ASSERT_TRUE(opticscoreuebernehmen(xmlpfad, ziel));
    EXPECT_EQ(opticscoreschuesse(ziel, QStringLiteral("Jürgen Müller")),
              QStringList({QStringLiteral("10401234+00123-00045"), QStringLiteral("09000056+00007+00008")}));
    EXPECT_EQ(opticscoreschuesse(ziel, QStringLiteral("Eva Albers")), QStringList{QStringLiteral("10000012+00000+00000")});

    // An XML file that is not there leaves the last conversion as it was.
    EXPECT_FALSE(opticscoreuebernehmen(ordner.filePath(QStringLiteral("fehlt.xml")), ziel));
    EXPECT_EQ(dateiinhalt(ziel), faelle[0].geschrieben);
    // So does a pipe chosen under an XML name: it is not opened, as it would
    // keep the window waiting for a writer.
    {
        const Wachhund wachhund(60);
        Pipe rohr(ordner.filePath(QStringLiteral("rohr.xml")));
        ASSERT_TRUE(rohr.angelegt());
        EXPECT_FALSE(opticscoreuebernehmen(ordner.filePath(QStringLiteral("rohr.xml")), ziel));
        EXPECT_FALSE(rohr.geoeffnet());
        EXPECT_EQ(dateiinhalt(ziel), faelle[0].geschrieben);
    }

    const QString fehlt = ordner.filePath(QStringLiteral("keinOpticScore.txt"));
    EXPECT_EQ(opticscorenamen(fehlt), QStringList());
    EXPECT_EQ(opticscoreschuesse(fehlt, QStringLiteral("Eva Albers")), QStringList());
}

} // namespace
