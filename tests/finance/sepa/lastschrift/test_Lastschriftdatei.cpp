#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "finance/sepa/lastschrift/frmSEPAEdit.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/bank/Sepalastschrift.h"
#include "platform/controls/sevText.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include "support/Sonderdateien.h"
#include "support/Testpfade.h"

#include <cerrno>

#include <sys/stat.h>

namespace {

QString xmlpfad()
{
    return datenordner + QStringLiteral("SEPA-LST.XML");
}

// The texts of every element with the name, in file order.
QStringList elemente(const QString& datei, const QString& name)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&f);
    QStringList texte;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == name)
            texte << xml.readElementText(QXmlStreamReader::IncludeChildElements);
    return texte;
}

// xmllint's verdict on the file against pain.008.001.08.xsd, and every
// byte of it in the EPC Latin set (names, purposes and ids in particular).
::testing::AssertionResult schemagueltig(const QString& datei)
{
    const QString xsd = sepaschemadatei();
    if (!QFile::exists(xsd))
        return ::testing::AssertionFailure() << "schema missing (run scripts/install-deps): " << xsd.toStdString();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, datei});
    xmllint.waitForFinished(30000);
    if (xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return ::testing::AssertionFailure() << xmllint.readAllStandardError().toStdString();
    static const QRegularExpression epc(QStringLiteral("^[A-Za-z0-9/?:().,'+ -]*$"));
    for (const char* name : {"Nm", "Ustrd", "EndToEndId", "MndtId", "PmtInfId", "MsgId"})
        for (const QString& text : elemente(datei, QString::fromLatin1(name)))
            if (!epc.match(text).hasMatch())
                return ::testing::AssertionFailure() << name << " outside the EPC set: " << text.toStdString();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "cannot read " << datei.toStdString();
    for (const char c : f.readAll())
        if (static_cast<unsigned char>(c) >= 128)
            return ::testing::AssertionFailure() << "a byte outside ASCII in " << datei.toStdString();
    return ::testing::AssertionSuccess();
}

class Lastschriftdatei : public Lastschriftdesktopumgebung
{
protected:
    // A cell of the list as a change by hand leaves it in SEPA.DAT, loaded
    // again into the window.
    void zelleaendern(int zeile, int zelle, const QString& text)
    {
        QVector<Zahlungszeile> zeilen = fenster().zahlungsliste();
        ASSERT_LT(zeile, zeilen.size());
        zeilen[zeile].zellen[size_t(zelle)] = text;
        ASSERT_TRUE(Zahlungsliste::speichern(zeilen));
        fenster().zahlungslisteladen();
    }

    // The row the edit window takes when a row is added by hand.
    void zeilevorgeben()
    {
        dialoge.fensterbehandlung = [](QWidget& w) {
            auto& dialog = dynamic_cast<frmSEPAEdit&>(w);
            const std::pair<const char*, const char*> felder[] = {
                {"txtName", "Berg"},      {"txtBIC", "COBADEFFXXX"}, {"txtIBAN", "DE89370400440532013000"},
                {"txtRmtInf", "Beitrag"}, {"txtPmtAmt", "12,50"},    {"txtPmtId", "R1"}};
            for (const auto& [name, text] : felder)
                dialog.findChild<sevText*>(name)->setText(QString::fromLatin1(text));
            dialog.ok();
        };
    }
};

} // namespace

TEST_F(Lastschriftdatei, IstSchemagueltigUndHaeltJedeZeile)
{
    const int m = zahler("Müller", "Jürgen", {{"Beitrag", "60"}, {"Kontoinhaber", "Grüße & Söhne <GmbH>"}});
    const int b = zahler("Berg", "Bert", {{"Beitrag", "0.5"}, {"Mitgliedsnr", "B-7"}, {"IBAN", "de02 1203 0000 0000 2020 51"},
                                          {"BIC", "byladem1001"}});
    const int z = zahler("Zander", "Anna", {{"Beitrag", "1234567.89"}});
    Sepawahl w = glaeubiger();
    w.verwendung = QStringLiteral("Beitrag 2024 – Jahresbeitrag € für Mitglieder mit Überlänge ")
                   + QString(120, QLatin1Char('x'));
    listebauen(w);
    dateierstellen();
    ASSERT_TRUE(QFile::exists(xmlpfad())) << dialoge.meldungstexte().join("\n").toStdString();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(elemente(xmlpfad(), "NbOfTxs"), QStringList({"3", "3"}));
    EXPECT_EQ(elemente(xmlpfad(), "CtrlSum"), QStringList({"1234628.39", "1234628.39"}));
    EXPECT_EQ(elemente(xmlpfad(), "InstdAmt"), QStringList({"60.00", "0.50", "1234567.89"}));
    const QStringList namen = elemente(xmlpfad(), "Nm");
    EXPECT_EQ(namen.mid(2), QStringList({"GRUESSE + SOEHNE  GMBH", "BERG BERT", "ZANDER ANNA"}));
    EXPECT_EQ(elemente(xmlpfad(), "SeqTp"), QStringList({"OOFF"}));
    EXPECT_EQ(elemente(xmlpfad(), "Cd"), QStringList({"SEPA", "CORE"}));
    EXPECT_EQ(elemente(xmlpfad(), "ReqdColltnDt"),
              QStringList({QDate::currentDate().addDays(10).toString(Qt::ISODate)}));
    EXPECT_EQ(elemente(xmlpfad(), "DtOfSgntr"), QStringList(3, "2020-03-01"));
    // Each row's account and ids, the creditor's account first.
    EXPECT_EQ(elemente(xmlpfad(), "IBAN"), QStringList({"DE89370400440532013000", "DE89370400440532013000",
                                                        "DE02120300000000202051", "DE89370400440532013000"}));
    EXPECT_EQ(elemente(xmlpfad(), "BICFI"), QStringList({"COBADEFFXXX", "COBADEFFXXX", "BYLADEM1001", "COBADEFFXXX"}));
    const QStringList ids{QString::number(m), QString::number(b), QString::number(z)};
    EXPECT_EQ(elemente(xmlpfad(), "MndtId"), ids);
    EXPECT_EQ(elemente(xmlpfad(), "EndToEndId"), ids);
    const QStringList zwecke = elemente(xmlpfad(), "Ustrd");
    ASSERT_EQ(zwecke.size(), 3);
    EXPECT_LE(zwecke[0].size(), 140);
    EXPECT_TRUE(zwecke[0].startsWith("Beitrag 2024   Jahresbeitrag   fuer Mitglieder mit Ueberlaenge xx"));
    EXPECT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML"), dateiinhalt(xmlpfad()));
    const QString notiz = QString::fromUtf8(dateiinhalt(datenordner + "sepa.htm"));
    EXPECT_TRUE(notiz.contains("GRUESSE + SOEHNE  GMBH"));
    EXPECT_FALSE(notiz.contains("<GmbH>"));
    EXPECT_EQ(dateiinhalt(os.desktop + "/sepa.htm"), dateiinhalt(datenordner + "sepa.htm"));
}

TEST_F(Lastschriftdatei, ArtUndFolgeWerdenGeschrieben)
{
    zahler("Berg", "Bert", {{"Beitrag", "10"}});
    Sepawahl w = glaeubiger();
    w.lastschriftart = 1;
    w.sequenz = 0;
    listebauen(w);
    dateierstellen();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(elemente(xmlpfad(), "Cd"), QStringList({"SEPA", "B2B"}));
    EXPECT_EQ(elemente(xmlpfad(), "SeqTp"), QStringList({"FRST"}));
}

TEST_F(Lastschriftdatei, BuchtNachDemSchreibenGenauSeineZeilenEinmal)
{
    const int a = zahlerMitOffenem("Anger", "40", "12.5", "3");
    const int b = zahlerMitOffenem("Berg", "25", "0");
    ausgleichslistebauen();
    EXPECT_EQ(anzahl("Finanzen"), 6); // the build books nothing
    dateierstellen();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(elemente(xmlpfad(), "CtrlSum").value(0), "107.50");
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_EQ(anzahl("Finanzen"), 6 + 4);
    for (const int id : {a, b}) {
        EXPECT_TRUE(offenWieJournal(id));
        EXPECT_EQ(journalsaldo(id, "B"), Betrag());
        EXPECT_EQ(journalsaldo(id, "K"), Betrag());
        EXPECT_EQ(journalsaldo(id, "S"), Betrag());
    }
    const QVariantMap zeile = spalten(a);
    EXPECT_EQ(zeile.value("Beitrag_offen").value<Betrag>(), Betrag());
    EXPECT_EQ(db.wert("select Bemerkung from Finanzen where Kennung = ? and ART = 'K' and Abgang > 0", {a}).toString(),
              "Kostenzahlung vom " + berechnungsdatum);
    // The settled list is not written a second time (the bank would
    // collect the same debits twice), neither as it is shown nor loaded
    // again from SEPA.DAT; the message says when it was written.
    const QByteArray erste = dateiinhalt(xmlpfad());
    for (int mal = 0; mal < 2; ++mal) {
        if (mal == 1)
            fenster().zahlungslisteladen();
        dateierstellen({Antwort::Ja, Antwort::Ja});
        EXPECT_EQ(dateiinhalt(xmlpfad()), erste);
        EXPECT_EQ(anzahl("Finanzen"), 10);
        ASSERT_EQ(dialoge.meldungstexte().size(), 1) << dialoge.meldungstexte().join("\n").toStdString();
        EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith("Diese Zahlungsliste wurde bereits am "
                                                          + QDate::currentDate().toString("dd.MM.yyyy") + " um "));
    }
}

// A club year: members with an IBAN alone, with IBAN and BIC, with an
// Austrian IBAN, a cash payer, one without a mandate date and one whose
// mandate starts later, their open amounts taken over without bookings.
// The file holds everyone who can be debited, with and without BIC, under
// the club's full name (the club's BIC left out as well); the others are named with their reason before it
// is written; the settlement leaves every debited member owing nothing.
TEST_F(Lastschriftdatei, BeitragslaufEinesVereinsjahres)
{
    const Spalten offen{{"Beitrag_offen", "40"}, {"Kosten_offen", "12.5"}, {"Stunden_offen", 3.0},
                        {"Ersatzleistung", "10"}};
    const auto mit = [&offen](Spalten weitere) {
        weitere.insert(weitere.end(), offen.begin(), offen.end());
        return weitere;
    };
    const int nurIban = zahler("Anger", "Anna", mit({{"BIC", QVariant()}}));
    const int mitBic = zahler("Berg", "Bert", mit({}));
    const int wien = zahler("Huber", "Hias", mit({{"BIC", ""}, {"IBAN", "AT61 1904 3002 3457 3201"}}));
    const int bar = zahler("Bar", "Berta", mit({{"Zahlungsart", 1}}));
    const int ohneMandat = zahler("Ohne", "Otto", mit({{"Mandatsdatum", QVariant()}}));
    const int spaeter = zahler("Spaet", "Susi", mit({{"Mandatsdatum", QDate::currentDate().addDays(5)}}));
    Sepawahl w = glaeubiger();
    w.name = QStringLiteral("SV Tell Müggendorf 1887 e.V.");
    w.ktoinhaber = QStringLiteral("Schützenverein Tell Müggendorf 1887 e.V. Abteilung Bogen");
    w.bic.clear();
    w.mandatsdatum.clear();
    w.option = 4;
    w.kon[1] = w.kon[2] = w.kon[3] = w.kon[4] = true;
    listebauen(w);
    EXPECT_EQ(dialoge.meldungstexte().join("\n"),
              "3 Mitglieder wurden nicht in die Zahlungsliste übernommen:\r\n\r\n"
              "Bar, Berta: Barzahler\r\n"
              "Ohne, Otto: kein Mandatsdatum\r\n"
              "Spaet, Susi: Mandat erst ab " + heute(5) + "\r\n\r\n"
              "Bitte ergänzen Sie die Daten in der Mitglieder-Eingabemaske und lesen Sie die Beiträge dann erneut ein.");

    dateierstellen();
    ASSERT_TRUE(QFile::exists(xmlpfad())) << dialoge.meldungstexte().join("\n").toStdString();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_FALSE(dialoge.meldungstexte().join("\n").contains("Mandatsdatum"));
    const QStringList namen = elemente(xmlpfad(), "Nm");
    EXPECT_EQ(namen, QStringList({"SV Tell Mueggendorf 1887 e.V.",
                                  "Schuetzenverein Tell Mueggendorf 1887 e.V. Abteilung Bogen", "ANGER ANNA",
                                  "BERG BERT", "HUBER HIAS"}));
    EXPECT_EQ(elemente(xmlpfad(), "IBAN"), QStringList({"DE89370400440532013000", "DE89370400440532013000",
                                                        "DE89370400440532013000", "AT611904300234573201"}));
    EXPECT_EQ(elemente(xmlpfad(), "BICFI"), QStringList({"COBADEFFXXX"}));
    EXPECT_EQ(elemente(xmlpfad(), "CdtrAgt").value(0).simplified(), "NOTPROVIDED");
    QStringList banken = elemente(xmlpfad(), "DbtrAgt");
    for (QString& bank : banken)
        bank = bank.simplified();
    EXPECT_EQ(banken, QStringList({"NOTPROVIDED", "COBADEFFXXX", "NOTPROVIDED"}));
    EXPECT_EQ(elemente(xmlpfad(), "InstdAmt"), QStringList(3, "82.50"));
    for (const int id : {nurIban, mitBic, wien}) {
        const QVariantMap m = spalten(id);
        EXPECT_EQ(m.value("Beitrag_offen").value<Betrag>(), Betrag()) << id;
        EXPECT_EQ(m.value("Kosten_offen").value<Betrag>(), Betrag()) << id;
        EXPECT_EQ(m.value("Stunden_offen").toFloat(), 0.0f) << id;
    }
    for (const int id : {bar, ohneMandat, spaeter}) {
        const QVariantMap m = spalten(id);
        EXPECT_EQ(m.value("Beitrag_offen").value<Betrag>(), betrag("40")) << id;
        EXPECT_EQ(m.value("Kosten_offen").value<Betrag>(), betrag("12.5")) << id;
        EXPECT_EQ(m.value("Stunden_offen").toFloat(), 3.0f) << id;
    }
}

// Every file gets a payment information id of its own, though the
// collection reference stays the same.
TEST_F(Lastschriftdatei, JedeDateiHatEigeneZahlungsinformationsId)
{
    zahler("Berg", "Bert", {{"Beitrag", "10"}});
    listebauen(glaeubiger());
    dateierstellen();
    const QStringList erste = elemente(xmlpfad(), "PmtInfId");
    dateierstellen({Antwort::Ja});
    const QStringList zweite = elemente(xmlpfad(), "PmtInfId");
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    ASSERT_EQ(erste.size(), 1);
    ASSERT_EQ(zweite.size(), 1);
    EXPECT_NE(erste[0], zweite[0]);
    EXPECT_TRUE(erste[0].startsWith("BEITRAG2024-")) << erste[0].toStdString();
    EXPECT_LE(zweite[0].size(), 35);
}

// Names in any script reach the file in the EPC Latin set, spelt out where
// the letter allows, an apostrophe as the apostrophe; the payment list
// keeps them as stored (an apostrophe too). A future mandate
// and a repeated end-to-end id are refused like the records the bank layer
// refuses, each named in the question.
TEST_F(Lastschriftdatei, NamenInEpcLateinUndAbgelehnteSaetze)
{
    zahler("Żółć", "Łukasz", {{"Beitrag", "10"}});
    zahler("Ørsted", "René", {{"Beitrag", "11"}});
    zahler("Müller", "Hans", {{"Beitrag", "12"}, {"Kontoinhaber", "Müller & O'Brien"}});
    zahler("Sonne", "Emma 😀", {{"Beitrag", "13"}});
    zahler("Zukunft", "Zoe", {{"Beitrag", "14"}});
    Sepawahl w = glaeubiger();
    w.verwendung = QStringLiteral("Beitrag für Łódź ✓");
    listebauen(w);
    ASSERT_EQ(fenster().zahlungsliste().size(), 5);
    EXPECT_EQ(fenster().zahlungsliste()[0].zellen[Zahlungszeile::zahler], QStringLiteral("ŻÓŁĆ ŁUKASZ"));
    EXPECT_EQ(fenster().zahlungsliste()[2].zellen[Zahlungszeile::zahler], QStringLiteral("MUELLER & O'BRIEN"));
    // A mandate date changed by hand to one in the future, and a row added
    // by hand with the reference of the first row.
    zelleaendern(4, Zahlungszeile::mandatsdatum, heute(1));
    Zahlungszeile doppelt = fenster().zahlungsliste()[1];
    doppelt.zellen[Zahlungszeile::zahler] = QStringLiteral("Doppelt");
    doppelt.zellen[Zahlungszeile::refid] = fenster().zahlungsliste()[0].zellen[Zahlungszeile::refid];
    QVector<Zahlungszeile> zeilen = fenster().zahlungsliste();
    zeilen.append(doppelt);
    ASSERT_TRUE(Zahlungsliste::speichern(zeilen));
    fenster().zahlungslisteladen();
    ASSERT_EQ(fenster().zahlungsliste().size(), 6);
    EXPECT_EQ(fenster().zahlungsliste()[0].zellen[Zahlungszeile::zahler], QStringLiteral("ŻÓŁĆ ŁUKASZ"))
        << "SEPA.DAT keeps the name as stored";

    dateierstellen({Antwort::Nein, Antwort::Nein});
    ASSERT_TRUE(QFile::exists(xmlpfad())) << dialoge.meldungstexte().join("\n").toStdString();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(elemente(xmlpfad(), "Nm").mid(2),
              QStringList({"ZOLC LUKASZ", "ORSTED RENE", "MUELLER + O'BRIEN", "SONNE EMMA"}));
    EXPECT_TRUE(elemente(xmlpfad(), "Ustrd").value(0).startsWith("Beitrag fuer Lodz"));
    const QStringList ids = elemente(xmlpfad(), "EndToEndId");
    EXPECT_EQ(ids.size(), 4);
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 4);
    for (const QString& datum : elemente(xmlpfad(), "DtOfSgntr"))
        EXPECT_LE(QDate::fromString(datum, Qt::ISODate), QDate::currentDate());
    const QString fragen = dialoge.meldungstexte().join("\n");
    EXPECT_TRUE(fragen.contains("Beim Schreiben des Zahlungsaustauch-Datensatzes #5 ZUKUNFT ZOE ist ein Fehler "
                                "aufgetreten!\r\n\r\nFehler: 310 Mandatsdatum "
                                + QDate::currentDate().addDays(1).toString("dd.MM.yyyy") + " liegt in der Zukunft"))
        << fragen.toStdString();
    EXPECT_TRUE(fragen.contains(QStringLiteral("Datensatzes #6 Doppelt ist ein Fehler aufgetreten!\r\n\r\nFehler: Die "
                                               "Ref.Nr. %1 steht schon im Datensatz #1 ŻÓŁĆ ŁUKASZ")
                                    .arg(fenster().zahlungsliste()[0].zellen[Zahlungszeile::refid])))
        << fragen.toStdString();
}

// The booking fails inside the database: no file under the final name,
// nothing booked, the list as it was, and no word of success.
TEST_F(Lastschriftdatei, GescheiterteBuchungLegtKeineDateiAb)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    const QStringList vorher = sepadat();
    roh("create trigger gesperrt before insert on Finanzen begin select raise(abort, 'gesperrt'); end");
    dateierstellen();
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_FALSE(QFile::exists(os.desktop + "/SEPA-LST.XML"));
    EXPECT_EQ(anzahl("Finanzen"), 3);
    EXPECT_EQ(journalsaldo(a, "B"), betrag("40"));
    EXPECT_EQ(sepadat(), vorher);
    const QString texte = dialoge.meldungstexte().join("\n");
    EXPECT_FALSE(texte.contains("ordnungsgem")) << texte.toStdString();
    EXPECT_TRUE(dialoge.meldungstexte().value(0).contains("Es wurde nichts gebucht und keine Datenträgerdatei "
                                                          "erstellt."))
        << texte.toStdString();
    EXPECT_TRUE(dialoge.meldungstexte().value(0).contains("gesperrt")) << texte.toStdString();
    // Once the database takes it, the same list is written and booked.
    roh("drop trigger gesperrt");
    dateierstellen();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
}

// The copies go to the desktop folder as the desktop names it, made when
// it is missing; without a desktop the user is told that no copy was made.
TEST_F(Lastschriftdatei, DesktopkopieNurWennSieGelang)
{
    zahler("Berg", "Bert", {{"Beitrag", "10"}});
    listebauen(glaeubiger());
    os.desktop = heimordner() + QStringLiteral("/Schreibtisch");
    ASSERT_FALSE(QDir(os.desktop).exists());
    dateierstellen();
    EXPECT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML"), dateiinhalt(xmlpfad()));
    EXPECT_EQ(dateiinhalt(os.desktop + "/sepa.htm"), dateiinhalt(Lastschriftlauf::notizpfad()));
    EXPECT_TRUE(dialoge.meldungstexte().last().contains("Eine Kopie von beiden Dateien wurde auf dem Desktop abgelegt."));

    os.desktop.clear();
    dateierstellen({Antwort::Ja});
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_GE(texte.size(), 2);
    EXPECT_FALSE(texte.join("\n").contains("Eine Kopie von beiden Dateien wurde auf dem Desktop abgelegt."));
    EXPECT_TRUE(texte.last().startsWith("Die Kopie der SEPA-Dateien auf dem Desktop konnte nicht abgelegt werden"))
        << texte.join("\n").toStdString();

    // A plain file under the desktop's name: no earlier run's copy can
    // stand in it, so the run is not held up; only the copy is missing.
    os.desktop = heimordner() + QStringLiteral("/Desktopdatei");
    QFile keinOrdner(os.desktop);
    ASSERT_TRUE(keinOrdner.open(QIODevice::WriteOnly));
    keinOrdner.close();
    const QByteArray vorige = dateiinhalt(xmlpfad());
    dateierstellen({Antwort::Ja});
    const QStringList ohneOrdner = dialoge.meldungstexte();
    ASSERT_EQ(ohneOrdner.filter("ordnungsgemäss im Ordner").size(), 1) << ohneOrdner.join("\n").toStdString();
    EXPECT_TRUE(ohneOrdner.last().startsWith("Die Kopie der SEPA-Dateien auf dem Desktop konnte nicht abgelegt werden, "
                                             "weil der Ordner "
                                             + os.desktop + " nicht angelegt werden kann."));
    EXPECT_TRUE(ohneOrdner.last().endsWith(Dateiersetzung::schrittfehler("Anlegen von", os.desktop, ENOTDIR)))
        << ohneOrdner.last().toStdString();
    EXPECT_NE(dateiinhalt(xmlpfad()), vorige);
    EXPECT_TRUE(schemagueltig(xmlpfad()));
}

TEST_F(Lastschriftdatei, AbgelehnterSatzUndAbbruchBuchenNichts)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    const int b = zahlerMitOffenem("Berg", "25", "0");
    ausgleichslistebauen();
    zelleaendern(1, Zahlungszeile::iban, "DE00370400440532013000");
    // Abort at the refused record: no file, nothing booked.
    QFile::remove(xmlpfad());
    dateierstellen({Antwort::Ja});
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_EQ(anzahl("Finanzen"), 6);
    EXPECT_TRUE(dialoge.meldungstexte().join("\n").contains(
        "Beim Schreiben des Zahlungsaustauch-Datensatzes #2 BERG EVA ist ein Fehler aufgetreten!\r\n\r\nFehler: 301 "
        "IBAN ungültig\r\n\r\nDer Datensatz wird nicht übernommen. Vorgang jetzt abbrechen?"));
    // Going on: the file holds the good row, only it is booked, and the
    // message says how many rows the file holds.
    dateierstellen({Antwort::Nein});
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(elemente(xmlpfad(), "NbOfTxs").value(0), "1");
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    EXPECT_EQ(journalsaldo(b, "B"), betrag("25"));
    EXPECT_TRUE(offenWieJournal(b));
    EXPECT_TRUE(dialoge.meldungstexte().last().endsWith(" Die Datei enthält 1 von 2 Zahlungen der Liste."));
}

TEST_F(Lastschriftdatei, AbbruchLaesstDieAlteDateiStehen)
{
    zahler("Anger", "Eva", {{"Beitrag", "10"}});
    zahler("Berg", "Eva", {{"Beitrag", "10"}});
    listebauen(glaeubiger());
    zelleaendern(1, Zahlungszeile::iban, "DE00370400440532013000");
    QFile alt(xmlpfad());
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    dateierstellen({Antwort::Ja, Antwort::Ja}); // overwrite, then abort
    EXPECT_EQ(dateiinhalt(xmlpfad()), "alt");
}

TEST_F(Lastschriftdatei, OhneUebernommenenSatzEntstehtKeineDatei)
{
    zahlerMitOffenem("Berg", "25", "0");
    Sepawahl w = glaeubiger();
    w.option = 4;
    w.kon[1] = w.kon[4] = true;
    listebauen(w);
    zelleaendern(0, Zahlungszeile::iban, "DE00370400440532013000");
    dateierstellen({Antwort::Nein});
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_FALSE(QFile::exists(datenordner + "sepa.htm"));
    EXPECT_FALSE(QFile::exists(os.desktop + "/SEPA-LST.XML"));
    EXPECT_EQ(anzahl("Finanzen"), 3);
    EXPECT_TRUE(dialoge.meldungstexte().join("\n").contains("Fehler: 301 IBAN ungültig"));
    EXPECT_EQ(dialoge.meldungstexte().last(), "Es wurde keine Datenträgerdatei erstellt, weil kein Datensatz der "
                                              "Zahlungsliste übernommen werden konnte.");
    // An empty list: no file either, a message instead.
    fenster().findChild<QTreeWidget*>("ListView1")->topLevelItem(0)->setSelected(true);
    dialoge.antworten = {Antwort::Ja};
    fenster().loeschen();
    dateierstellen();
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_EQ(dialoge.meldungstexte().last(), "Die Zahlungsliste ist leer. Es wurde keine Datenträgerdatei erstellt.");
}

// The window's mandate date is checked for the rows without one of their
// own (here a row whose date was removed by hand).
TEST_F(Lastschriftdatei, PruefungDerEmpfaengerdatenUndTermine)
{
    zahler("Berg", "Bert", {{"Beitrag", "10"}});
    listebauen(glaeubiger());
    struct Fall
    {
        std::function<void(Sepawahl&)> aendern;
        std::deque<Antwort> antworten;
        QString meldung; // the last message
    };
    const QString kopf = QStringLiteral("Die Datenträgerdatei kann nicht erstellt werden, weil...\r\n\r\n");
    const Fall faelle[] = {
        {[](Sepawahl& w) { w.refid.clear(); }, {Antwort::Nein},
         kopf + "...Die Empfängerdaten (Verein) sind nicht alle eingetragen.\r\n"},
        {[](Sepawahl& w) { w.mandatsdatum = "31.12.2012"; }, {Antwort::Nein},
         kopf + "...das Mandatsdatum sollte nach 2013 und einige Arbeitstage vor dem aktuellen Datum sein.\r\n"},
        {[](Sepawahl& w) { w.mandatsdatum = heute(-9); }, {Antwort::Nein},
         kopf + "...bitte stellen Sie das Mandatsdatum mindestens 10 Tage vor dem aktuellen Datum ein.\r\n"},
        {[](Sepawahl& w) { w.mandatsdatum.clear(); }, {Antwort::Nein}, kopf + "...das Mandatsdatum fehlt.\r\n"},
        {[](Sepawahl& w) { w.datum = heute(); }, {Antwort::Nein},
         kopf + "...der Ausführungstermin nicht in der Zukunft liegt.\r\n"},
        {[](Sepawahl& w) { w.cdtrid = "DE97ZZZ09999999999"; }, {}, "Keine oder ungültige Gläubiger-Ident.Nr. !"},
        {[](Sepawahl& w) { w.iban = "DE88370400440532013000"; }, {},
         "Die Empfänger/Absender - IBAN-Kontonummer ist nicht korrekt!"},
    };
    for (const Fall& fall : faelle) {
        zelleaendern(0, Zahlungszeile::mandatsdatum, QString());
        Sepawahl w = glaeubiger();
        fall.aendern(w);
        fenster().wahlsetzen(w);
        dateierstellen(fall.antworten);
        EXPECT_EQ(dialoge.meldungstexte().last(), fall.meldung);
        EXPECT_FALSE(QFile::exists(xmlpfad()));
    }
    // 7 days ahead is offered the correction; declined, the file is written
    // with that date. The mandate date exactly 10 days back passes.
    Sepawahl w = glaeubiger();
    w.datum = heute(7);
    w.mandatsdatum = heute(-10);
    fenster().wahlsetzen(w);
    dateierstellen({Antwort::Nein});
    EXPECT_EQ(elemente(xmlpfad(), "ReqdColltnDt"), QStringList({QDate::currentDate().addDays(7).toString(Qt::ISODate)}));
    EXPECT_EQ(elemente(xmlpfad(), "DtOfSgntr"), QStringList({QDate::currentDate().addDays(-10).toString(Qt::ISODate)}));
    // Accepted, the window carries the corrected date.
    w.datum = heute(3);
    listebauen(w);
    dateierstellen({Antwort::Ja, Antwort::Ja});
    EXPECT_EQ(fenster().wahl().datum, heute(8));
}

// Rows with a mandate date of their own need none from the window: an
// empty or old one there is neither asked about nor refused. Rows without
// one are named in the question; the date accepted is shown in the window
// and named when the file is written, the members' own dates untouched.
TEST_F(Lastschriftdatei, ErsatzmandatsdatumNurFuerZeilenOhneEigenes)
{
    zahler("Anger", "Anna", {{"Beitrag", "10"}});
    const int berg = zahler("Berg", "Bert", {{"Beitrag", "20"}, {"Mandatsdatum", "2019-05-02"}});
    listebauen(glaeubiger());
    for (const QString& ersatz : {QString(), QStringLiteral("31.12.2012")}) {
        Sepawahl w = glaeubiger();
        w.mandatsdatum = ersatz;
        fenster().wahlsetzen(w);
        dateierstellen({Antwort::Ja});
        EXPECT_TRUE(schemagueltig(xmlpfad())) << dialoge.meldungstexte().join("\n").toStdString();
        EXPECT_EQ(elemente(xmlpfad(), "DtOfSgntr"), QStringList({"2020-03-01", "2019-05-02"}));
        EXPECT_FALSE(dialoge.meldungstexte().join("\n").contains("Mandatsdatum"))
            << dialoge.meldungstexte().join("\n").toStdString();
        EXPECT_EQ(fenster().wahl().mandatsdatum, ersatz);
        dialoge.antworten = {Antwort::Ja};
        listebauen(glaeubiger()); // a written list is not written again
    }

    zelleaendern(1, Zahlungszeile::mandatsdatum, QString());
    Sepawahl w = glaeubiger();
    w.mandatsdatum.clear();
    fenster().wahlsetzen(w);
    dateierstellen({Antwort::Ja, Antwort::Ja});
    const QString frage = dialoge.meldungstexte().value(0);
    EXPECT_TRUE(frage.startsWith("Für eine Zahlung der Liste ist kein Mandatsdatum eingetragen:\r\n\r\nBERG BERT\r\n"))
        << frage.toStdString();
    EXPECT_TRUE(frage.contains("Es ist leer und sollte nach 2013")) << frage.toStdString();
    EXPECT_TRUE(frage.contains("Die Mandatsdaten der Mitglieder bleiben unverändert.")) << frage.toStdString();
    EXPECT_FALSE(frage.contains("ANGER"));
    EXPECT_EQ(fenster().wahl().mandatsdatum, heute(-10));
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(elemente(xmlpfad(), "DtOfSgntr"),
              QStringList({"2020-03-01", QDate::currentDate().addDays(-10).toString(Qt::ISODate)}));
    EXPECT_TRUE(dialoge.meldungstexte().last().contains("Für eine Zahlung ohne eigenes Mandatsdatum wurde das "
                                                        "Mandatsdatum " + heute(-10) + " verwendet."))
        << dialoge.meldungstexte().join("\n").toStdString();
    EXPECT_EQ(spalten(berg).value("Mandatsdatum").toDate(), QDate(2019, 5, 2));
}

TEST(Glaeubigerid, PrueftDiePruefzifferOhneGeschaeftsbereich)
{
    EXPECT_TRUE(Sepalastschrift::glaeubigeridPruefen("DE98ZZZ09999999999"));
    EXPECT_TRUE(Sepalastschrift::glaeubigeridPruefen("DE98ABC09999999999")); // business code not in the check
    EXPECT_FALSE(Sepalastschrift::glaeubigeridPruefen("DE97ZZZ09999999999"));
    EXPECT_FALSE(Sepalastschrift::glaeubigeridPruefen("DE98ZZZ09999999998"));
    EXPECT_FALSE(Sepalastschrift::glaeubigeridPruefen(""));
}

namespace {

// Records every message like the scripted seam and then calls `danach`
// with it, so a fault can be made to begin right after a message: the
// step before it succeeds, the one after fails.
class Meldungsfolge : public GeskripteteDialoge
{
public:
    std::function<void(const QString&)> danach;
    void meldung(const QString& text, Symbol symbol) override
    {
        GeskripteteDialoge::meldung(text, symbol);
        if (danach)
            danach(text);
    }
};

} // namespace

// The database refuses the booking (its journal cannot be made on a full
// disk): the message gives that reason; putting SEPA.DAT back then fails
// too, and that message gives its own.
TEST_F(Lastschriftdatei, GescheiterteBuchungNenntIhrenGrund)
{
    zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    Meldungsfolge meldungen;
    meldungen.danach = [](const QString&) {
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben,
                                          Dateiersetzung::zwischenname(Zahlungsliste::pfad()), EIO);
    };
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, datenbankpfad + QStringLiteral("-journal"), ENOSPC);
    fenster().datentraegerdateierstellen();
    Schreibpunkte::zuruecksetzen();
    const QStringList texte = meldungen.meldungstexte();
    ASSERT_EQ(texte.size(), 2) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains("weil die Datenbank sie nicht angenommen hat.")) << texte[0].toStdString();
    EXPECT_TRUE(mitGrund(texte[0], ENOSPC, datenbankpfad));
    EXPECT_TRUE(texte[1].startsWith("Die Datei SEPA.DAT konnte nicht zurückgesetzt werden.")) << texte[1].toStdString();
    EXPECT_TRUE(mitGrund(texte[1], EIO, Zahlungsliste::pfad()));
    EXPECT_FALSE(QFile::exists(xmlpfad()));
}

// The bank file cannot be written: the message names "SEPA-LST.XML", not
// the draft it is built as, and the disk's reason.
TEST_F(Lastschriftdatei, GescheiterteBankdateiNenntIhrenNamen)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben,
                                      Dateiersetzung::zwischenname(Lastschriftlauf::entwurfpfad()), ENOSPC);
    dateierstellen();
    Schreibpunkte::zuruecksetzen();
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(mitGrund(texte[0], ENOSPC, xmlpfad()));
    EXPECT_EQ(journalsaldo(a, "B"), betrag("40"));
}

// The file is in place and booked, but SEPA.DAT cannot be marked written:
// the warning gives the disk's reason.
TEST_F(Lastschriftdatei, UnmarkierteListeNenntIhrenGrund)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    Meldungsfolge meldungen;
    // The folder's sync after each rename is not confirmed; the warning
    // for the bank file under its own name is the moment SEPA.DAT's next
    // write begins to fail.
    meldungen.danach = [](const QString& text) {
        if (text.contains(QDir::toNativeSeparators(xmlpfad()) + QStringLiteral("\r\n")))
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben,
                                              Dateiersetzung::zwischenname(Zahlungsliste::pfad()), ENOSPC);
    };
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, QFileInfo(xmlpfad()).absolutePath(), EIO);
    fenster().datentraegerdateierstellen();
    Schreibpunkte::zuruecksetzen();
    EXPECT_TRUE(QFile::exists(xmlpfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    const QStringList texte = meldungen.meldungstexte().filter("SEPA.DAT konnte nicht aktualisiert");
    ASSERT_EQ(texte.size(), 1) << meldungen.meldungstexte().join("\n").toStdString();
    EXPECT_TRUE(mitGrund(texte[0], ENOSPC, Zahlungsliste::pfad()));
}

// The disk is full when the booked file is put in place: the draft stays,
// the message names "SEPA-LST.XML" and the reason, the list stays marked as
// being booked (no new file can be made for it), and the next opening puts
// the file in place as after a kill, with its note and desktop copies.
TEST_F(Lastschriftdatei, VolleDiskBeimAblegenBehaeltDenEntwurf)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
    dateierstellen();
    Schreibpunkte::zuruecksetzen();
    QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(mitGrund(texte[0], ENOSPC, xmlpfad()));
    EXPECT_TRUE(texte[0].contains("beim nächsten Öffnen des Fensters abgelegt")) << texte[0].toStdString();
    EXPECT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_FALSE(QFile::exists(os.desktop + "/SEPA-LST.XML"));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    EXPECT_EQ(Zahlungsliste::stand(fenster().zahlungsliste()).art, Listenstand::inBuchung);
    const QStringList markiert = sepadat();
    EXPECT_TRUE(markiert.join("\n").contains("|Buchung ")) << markiert.join("\n").toStdString();
    // Its rows decide how the next opening finishes the run: they stay.
    fenster().findChild<QTreeWidget*>("ListView1")->topLevelItem(0)->setSelected(true);
    dialoge.antworten = {Antwort::Ja};
    fenster().loeschen();
    EXPECT_EQ(sepadat(), markiert);

    fensterSchliessen();
    dialoge.protokoll.clear();
    fenster(); // the next opening
    texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(xmlpfad())) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(os.desktop + "/SEPA-LST.XML")) << texte[0].toStdString();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML"), dateiinhalt(xmlpfad()));
    EXPECT_EQ(dateiinhalt(os.desktop + "/sepa.htm"), dateiinhalt(Lastschriftlauf::notizpfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    EXPECT_TRUE(sepadat().join("\n").contains("|geschrieben ")) << sepadat().join("\n").toStdString();
}

// A booked run's file still cannot be placed when the window opens again:
// the window shows the list SEPA.DAT holds, and a row added by hand is
// refused rather than written over the mark that tells the next opening
// how to finish the run.
TEST_F(Lastschriftdatei, OffenerLaufSperrtDieListeSchonBeimOeffnen)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
    dateierstellen();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad())) << dialoge.meldungstexte().join("\n").toStdString();
    const QStringList markiert = sepadat();
    fensterSchliessen();
    fenster(); // the disk is still full
    Schreibpunkte::zuruecksetzen();
    EXPECT_EQ(fenster().zahlungsliste().size(), 1);
    dialoge.protokoll.clear();
    zeilevorgeben();
    fenster().hinzufuegen();
    dialoge.fensterbehandlung = nullptr;
    EXPECT_EQ(sepadat(), markiert);
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains("ist noch nicht abgeschlossen")) << texte[0].toStdString();

    fensterSchliessen();
    dialoge.protokoll.clear();
    fenster();
    ASSERT_EQ(dialoge.meldungstexte().size(), 1) << dialoge.meldungstexte().join("\n").toStdString();
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains("Bitte geben Sie die Datei der Bank."));
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
}

// A run is being booked and keeps its draft, but SEPA.DAT, which tells how
// to finish it, cannot be read when the window opens (here a pipe stands
// in its place): the opening neither waits on it nor takes the run for
// ended, so the draft stays and the list is not built anew over the mark;
// it says why. With SEPA.DAT back, the next opening finishes the run.
TEST_F(Lastschriftdatei, UnlesbareListeLaesstDenGebuchtenLaufStehen)
{
    const Wachhund wachhund(60);
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
    dateierstellen();
    Schreibpunkte::zuruecksetzen();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad())) << dialoge.meldungstexte().join("\n").toStdString();
    const QString beiseite = Zahlungsliste::pfad() + QStringLiteral(".beiseite");
    ASSERT_TRUE(QFile::rename(Zahlungsliste::pfad(), beiseite));
    fensterSchliessen();
    {
        Pipe rohr(Zahlungsliste::pfad());
        ASSERT_TRUE(rohr.angelegt());
        fenster(); // the next opening
        dateierstellen();
        dialoge.antworten = {Antwort::Ja};
        fenster().einlesen();
        zeilevorgeben();
        fenster().hinzufuegen();
        dialoge.fensterbehandlung = nullptr;
        const QStringList texte = dialoge.meldungstexte(); // of the run, the building and the row added
        ASSERT_EQ(texte.size(), 3) << texte.join("\n").toStdString();
        for (const QString& text : texte)
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(Zahlungsliste::pfad()) + "\": sie ist keine "
                                                                                          "gewöhnliche Datei"))
                << text.toStdString();
        EXPECT_FALSE(rohr.geoeffnet());
        EXPECT_FALSE(QFileInfo(Zahlungsliste::pfad()).isFile()) << "the pipe was written over";
        EXPECT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad()));
        fensterSchliessen();
    }
    ASSERT_TRUE(QFile::remove(Zahlungsliste::pfad()));
    ASSERT_TRUE(QFile::rename(beiseite, Zahlungsliste::pfad()));
    dialoge.protokoll.clear();
    fenster();
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains("Bitte geben Sie die Datei der Bank.")) << texte[0].toStdString();
    EXPECT_TRUE(schemagueltig(xmlpfad()));
    EXPECT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML"), dateiinhalt(xmlpfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
}

// The folder's sync is not confirmed and the database then refuses the
// booking: no message names a draft, and none says the bank file was
// saved, for no file was made.
TEST_F(Lastschriftdatei, UnbestaetigterEntwurfHeisstNichtGespeichert)
{
    zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    roh("create trigger gesperrt before insert on Finanzen begin select raise(abort, 'gesperrt'); end");
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, QFileInfo(xmlpfad()).absolutePath(), EIO);
    dateierstellen();
    Schreibpunkte::zuruecksetzen();
    const QStringList texte = dialoge.meldungstexte();
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_TRUE(texte.join("\n").contains("Es wurde nichts gebucht und keine Datenträgerdatei erstellt."))
        << texte.join("\n").toStdString();
    for (const QString& text : texte) {
        EXPECT_FALSE(text.contains(".neu")) << text.toStdString();
        EXPECT_FALSE(text.contains("SEPA-LST.XML") || text.contains("sepa.htm")) << text.toStdString();
    }
}

namespace {

// What became of the second run's draft, kept when its booked file could
// not be placed, before the window opens again.
enum class Entwurfsrest {
    bleibt,   // still there
    abgelegt, // moved to "SEPA-LST.XML", as by a kill right after that rename
    fehlt,    // removed, as when the user freed disk space
    abgeschnitten, // cut off after its head, as by a failing disk
    fremd,    // replaced by the first run's whole file
    pipe,     // replaced by a pipe
};

struct Laufrest
{
    const char* name;
    Entwurfsrest entwurf;
    bool alteMarke; // SEPA.DAT's mark as a version kept it that did not record the file's identity
    const char* grund = nullptr; // why the file is not placed; none when it is
};

class Lastschriftzweitlauf : public Lastschriftdatei, public ::testing::WithParamInterface<Laufrest>
{
};

// The mark of a run being booked without the identity of its file.
void kennungEntfernen()
{
    QFile datei(Zahlungsliste::pfad());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromLatin1(datei.readAll());
    datei.close();
    const QByteArray ohne = QString(inhalt).remove(QRegularExpression(QStringLiteral("\\|Datei [^\\r\\n]*"))).toLatin1();
    ASSERT_NE(ohne, inhalt.toLatin1()) << "the mark keeps the file's identity";
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(ohne);
}

} // namespace

// A first run has put its file and note in place and on the desktop. A
// second run books, but its file cannot be placed (full disk). However its
// draft fares until the window opens again, the earlier run's file is
// never handed out for it: the second run's own file is placed and copied,
// or, with none left, neither the data folder nor the desktop holds a bank
// file and the user is asked to book the payments back. A mark a version
// kept without the file's identity is told apart from an earlier file by
// the debits and sum of its rows and the file's moment. The message says
// what the draft was: cut off, another run's file or no file at all.
TEST_P(Lastschriftzweitlauf, GibtNurDieEigeneDateiAus)
{
    const Laufrest fall = GetParam();
    zahlerMitOffenem("Anger", "40", "0");
    zahlerMitOffenem("Cramer", "185.67", "0");
    ausgleichslistebauen();
    dateierstellen();
    const QByteArray ersteDatei = dateiinhalt(xmlpfad());
    ASSERT_EQ(elemente(xmlpfad(), "CtrlSum").value(0), "225.67") << dialoge.meldungstexte().join("\n").toStdString();
    ASSERT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML"), ersteDatei);
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::notizpfad()));

    const int berg = zahlerMitOffenem("Berg", "1.27", "0");
    dialoge.antworten = {Antwort::Ja};
    ausgleichslistebauen();
    ASSERT_EQ(fenster().zahlungsliste().size(), 1);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
    dateierstellen({Antwort::Ja}); // the earlier file is to be replaced
    Schreibpunkte::zuruecksetzen();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad())) << dialoge.meldungstexte().join("\n").toStdString();
    ASSERT_EQ(journalsaldo(berg, "B"), Betrag()) << "the second run is booked";
    const QByteArray zweiteDatei = dateiinhalt(Lastschriftlauf::entwurfpfad());
    // A reader that opens the pipe waits for a writer for ever.
    const Wachhund wachhund(60);
    switch (fall.entwurf) {
    case Entwurfsrest::bleibt: break;
    case Entwurfsrest::abgelegt:
        ASSERT_TRUE(Dateiersetzung::einsetzen(Lastschriftlauf::entwurfpfad(), xmlpfad()));
        break;
    case Entwurfsrest::fehlt: ASSERT_TRUE(QFile::remove(Lastschriftlauf::entwurfpfad())); break;
    case Entwurfsrest::abgeschnitten:
        ASSERT_TRUE(QFile::resize(Lastschriftlauf::entwurfpfad(), zweiteDatei.indexOf("</GrpHdr>") + 200));
        break;
    case Entwurfsrest::fremd:
        ASSERT_TRUE(QFile::remove(Lastschriftlauf::entwurfpfad()));
        ASSERT_TRUE(QFile::copy(xmlpfad(), Lastschriftlauf::entwurfpfad()));
        break;
    case Entwurfsrest::pipe:
        ASSERT_TRUE(QFile::remove(Lastschriftlauf::entwurfpfad()));
        ASSERT_EQ(::mkfifo(QFile::encodeName(Lastschriftlauf::entwurfpfad()).constData(), 0600), 0);
        break;
    }
    if (fall.alteMarke)
        kennungEntfernen();

    fensterSchliessen();
    dialoge.protokoll.clear();
    fenster(); // the next opening
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizentwurfpfad()));
    EXPECT_TRUE(sepadat().join("\n").contains("|geschrieben ")) << sepadat().join("\n").toStdString();
    EXPECT_EQ(journalsaldo(berg, "B"), Betrag());
    for (const QString& datei : {xmlpfad(), os.desktop + "/SEPA-LST.XML"})
        EXPECT_FALSE(dateiinhalt(datei) == ersteDatei) << datei.toStdString() << " holds the earlier run's bank file";
    if (fall.grund) {
        EXPECT_TRUE(texte[0].contains("Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück."))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(" Die Datei konnte nicht abgelegt werden: Ablegen von \""
                                      + QDir::toNativeSeparators(xmlpfad()) + "\": " + fall.grund + "."))
            << texte[0].toStdString();
        EXPECT_FALSE(texte[0].contains("Bitte geben Sie die Datei der Bank")) << texte[0].toStdString();
        for (const QString& datei : {xmlpfad(), Lastschriftlauf::notizpfad(), os.desktop + "/SEPA-LST.XML",
                                     os.desktop + "/sepa.htm"})
            EXPECT_FALSE(QFile::exists(datei)) << datei.toStdString();
        return;
    }
    // A file that stood in place before the opening may have been named
    // already: it is named as the same file, for the bank once.
    EXPECT_TRUE(texte[0].contains(fall.entwurf == Entwurfsrest::abgelegt ? "Es ist dieselbe Datei, die bereits gemeldet"
                                                                        : "Bitte geben Sie die Datei der Bank."))
        << texte[0].toStdString();
    EXPECT_EQ(dateiinhalt(xmlpfad()), zweiteDatei);
    EXPECT_EQ(elemente(xmlpfad(), "CtrlSum").value(0), "1.27");
    EXPECT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML"), zweiteDatei);
    const QString notiz = QString::fromUtf8(dateiinhalt(Lastschriftlauf::notizpfad()));
    EXPECT_TRUE(notiz.contains("Nachricht: " + elemente(xmlpfad(), "MsgId").value(0) + "<")) << notiz.toStdString();
    EXPECT_EQ(dateiinhalt(os.desktop + "/sepa.htm"), notiz.toUtf8());
}

namespace {

const char* const ohneEntwurf = "die Datei oder der Ordner ist nicht vorhanden";
const char* const unvollstaendig = "die fertige Datei ist unvollständig oder beschädigt";
const char* const fremderLauf = "die fertige Datei gehört nicht zu diesem Lauf";

const Laufrest laufreste[] = {
    {"Bleibt", Entwurfsrest::bleibt, false},
    {"Abgelegt", Entwurfsrest::abgelegt, false},
    {"Fehlt", Entwurfsrest::fehlt, false, ohneEntwurf},
    {"Abgeschnitten", Entwurfsrest::abgeschnitten, false, unvollstaendig},
    {"Fremd", Entwurfsrest::fremd, false, fremderLauf},
    {"Pipe", Entwurfsrest::pipe, false, "sie ist keine gewöhnliche Datei, sondern eine Pipe"},
    {"BleibtAlteMarke", Entwurfsrest::bleibt, true},
    {"AbgelegtAlteMarke", Entwurfsrest::abgelegt, true},
    {"FehltAlteMarke", Entwurfsrest::fehlt, true, ohneEntwurf},
    {"AbgeschnittenAlteMarke", Entwurfsrest::abgeschnitten, true, unvollstaendig},
    {"FremdAlteMarke", Entwurfsrest::fremd, true, fremderLauf},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Entwurf, Lastschriftzweitlauf,
                         ::testing::ValuesIn(laufreste),
                         [](const ::testing::TestParamInfo<Laufrest>& p) { return p.param.name; });

// The closing message names the files that stand in the data folder and
// only the desktop copies that were made; a copy that failed is named with
// its reason after it.
TEST_F(Lastschriftdatei, SchlussmeldungNenntNurDieAbgelegtenKopien)
{
    zahler("Berg", "Bert", {{"Beitrag", "10"}});
    listebauen(glaeubiger());
    const QString beide = "Die SEPA-Dateien (XML-Datei SEPA-LST und HTML-Datei SEPA) wurden ordnungsgemäss im Ordner "
                          + datenordner + " erstellt.";
    const QString xml = "Die SEPA-Datei (XML-Datei SEPA-LST) wurde ordnungsgemäss im Ordner " + datenordner + " erstellt.";
    const QString kopien = " Eine Kopie von beiden Dateien wurde auf dem Desktop abgelegt.";
    const QString kopie = " Eine Kopie der Datei SEPA-LST wurde auf dem Desktop abgelegt.";
    const QString bank = " Die Datei SEPA-LST ist für die Bank notwendig.";
    const QString notiz = " In der Datei SEPA sehen Sie eine Übersicht über die vorgenommenen Buchungen.";
    const struct
    {
        const char* fall;
        Schreibpunkte::Art art;
        QString pfad; // where the disk is full
        QString schluss;
        bool notizAufDemDesktop;
    } faelle[] = {
        {"alles abgelegt", Schreibpunkte::Art::Schreiben, QString(), beide + kopien + bank + notiz, true},
        {"Begleitzettel nicht abgelegt", Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::notizentwurfpfad(),
         xml + kopie + bank, false},
        {"Kopie des Begleitzettels gescheitert", Schreibpunkte::Art::Schreiben,
         Dateiersetzung::zwischenname(os.desktop + "/sepa.htm"), beide + kopie + bank + notiz, false},
        {"keine Kopie", Schreibpunkte::Art::Schreiben, Dateiersetzung::zwischenname(os.desktop + "/SEPA-LST.XML"),
         beide + bank + notiz, false},
    };
    for (const auto& fall : faelle) {
        if (!fall.pfad.isEmpty())
            Schreibpunkte::fehlervortaeuschen(fall.art, fall.pfad, ENOSPC);
        dateierstellen(QFile::exists(xmlpfad()) ? std::deque<Antwort>{Antwort::Ja} : std::deque<Antwort>{});
        Schreibpunkte::zuruecksetzen();
        const QStringList texte = dialoge.meldungstexte();
        const QStringList schluss = texte.filter("ordnungsgemäss im Ordner");
        ASSERT_EQ(schluss.size(), 1) << fall.fall << "\n" << texte.join("\n").toStdString();
        EXPECT_EQ(schluss[0], fall.schluss) << fall.fall;
        EXPECT_EQ(dateiinhalt(os.desktop + "/SEPA-LST.XML") == dateiinhalt(xmlpfad()), fall.schluss.contains("Kopie"))
            << fall.fall;
        EXPECT_EQ(QFile::exists(os.desktop + "/sepa.htm"), fall.notizAufDemDesktop) << fall.fall;
        if (fall.pfad.startsWith(os.desktop)) {
            EXPECT_TRUE(mitGrund(texte.last(), ENOSPC, os.desktop)) << fall.fall;
            // Names the copy that is missing, not the one made.
            EXPECT_TRUE(texte.last().startsWith(fall.schluss.contains(kopie)
                                                    ? "Die Kopie des Begleitzettels sepa.htm auf dem Desktop konnte "
                                                      "nicht abgelegt werden ("
                                                    : "Die Kopie der SEPA-Dateien auf dem Desktop konnte nicht "
                                                      "abgelegt werden ("))
                << fall.fall << ": " << texte.last().toStdString();
        }
    }
}
