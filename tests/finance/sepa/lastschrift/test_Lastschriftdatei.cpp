#include "Lastschriftumgebung.h"

#include "core/Programmvariablen.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTreeWidget>
#include <QXmlStreamReader>

namespace {

QString xmlpfad()
{
    return datenordner + QStringLiteral("SEPA-LST.XML");
}

// xmllint's verdict on the file against pain.008.001.08.xsd.
::testing::AssertionResult schemagueltig(const QString& datei)
{
    const QString xsd = QStringLiteral(ZEB_SEPA_XSD);
    if (!QFile::exists(xsd))
        return ::testing::AssertionFailure() << "schema missing (run scripts/install-deps): " << xsd.toStdString();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, datei});
    xmllint.waitForFinished(30000);
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << xmllint.readAllStandardError().toStdString();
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

class Lastschriftdatei : public Lastschriftumgebung
{
protected:
    void SetUp() override
    {
        Lastschriftumgebung::SetUp();
        os.desktop = heimordner() + QStringLiteral("/Desktop");
        QDir().mkpath(os.desktop);
    }

    // Builds the list with settlement of the open fees and costs.
    void ausgleichslistebauen()
    {
        Sepawahl w = glaeubiger();
        w.option = 4;
        w.kon[1] = w.kon[2] = w.kon[3] = w.kon[4] = true;
        listebauen(w);
    }

    void dateierstellen(std::deque<Antwort> antworten = {})
    {
        dialoge.antworten = std::move(antworten);
        dialoge.protokoll.clear();
        fenster().datentraegerdateierstellen();
    }

    int zahlerMitOffenem(const QString& name, const char* beitrag, const char* kosten, const char* stunden = "0")
    {
        const int id = zahler(name, QStringLiteral("Eva"), {{"Ersatzleistung", "10"}});
        buchunganlegen(id, "B", "2024-01-01", beitrag, "0", "Mitgliedsbeitrag");
        buchunganlegen(id, "K", "2024-01-01", kosten, "0", "Kosten");
        buchunganlegen(id, "S", "2024-01-01", stunden, "0", "Stunden");
        roh(QStringLiteral("update Mitglieder set Beitrag_offen = %1, Kosten_offen = %2, Stunden_offen = %3 "
                           "where ID = %4").arg(beitrag, kosten, stunden).arg(id).toUtf8().constData());
        return id;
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
    // A second file of the same list books nothing more.
    dateierstellen({Antwort::Ja});
    EXPECT_TRUE(QFile::exists(xmlpfad()));
    EXPECT_EQ(anzahl("Finanzen"), 10);
    // Nor does the list loaded again from SEPA.DAT.
    fenster().zahlungslisteladen();
    dateierstellen({Antwort::Ja});
    EXPECT_EQ(anzahl("Finanzen"), 10);
}

TEST_F(Lastschriftdatei, AbgelehnterSatzUndAbbruchBuchenNichts)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    const int b = zahlerMitOffenem("Berg", "25", "0");
    roh(QStringLiteral("update Mitglieder set IBAN = 'DE00370400440532013000' where ID = %1").arg(b).toUtf8().constData());
    ausgleichslistebauen();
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
    zahler("Berg", "Eva", {{"Beitrag", "10"}, {"IBAN", "DE00370400440532013000"}});
    listebauen(glaeubiger());
    QFile alt(xmlpfad());
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    dateierstellen({Antwort::Ja, Antwort::Ja}); // overwrite, then abort
    EXPECT_EQ(dateiinhalt(xmlpfad()), "alt");
}

TEST_F(Lastschriftdatei, OhneUebernommenenSatzEntstehtKeineDatei)
{
    const int b = zahlerMitOffenem("Berg", "25", "0");
    roh(QStringLiteral("update Mitglieder set Mandatsdatum = NULL where ID = %1").arg(b).toUtf8().constData());
    Sepawahl w = glaeubiger();
    w.option = 4;
    w.kon[1] = w.kon[4] = true;
    w.mandatsdatum.clear();
    listebauen(w);
    w.mandatsdatum = heute(-30);
    fenster().wahlsetzen(w);
    dateierstellen({Antwort::Nein});
    EXPECT_FALSE(QFile::exists(xmlpfad()));
    EXPECT_FALSE(QFile::exists(datenordner + "sepa.htm"));
    EXPECT_FALSE(QFile::exists(os.desktop + "/SEPA-LST.XML"));
    EXPECT_EQ(anzahl("Finanzen"), 3);
    EXPECT_TRUE(dialoge.meldungstexte().join("\n").contains("Fehler: 310 Kein gültiges Mandatsdatum"));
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

TEST_F(Lastschriftdatei, PruefungDerEmpfaengerdatenUndTermine)
{
    zahler("Berg", "Bert", {{"Beitrag", "10"}});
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
        {[](Sepawahl& w) { w.datum = heute(); }, {Antwort::Nein},
         kopf + "...der Ausführungstermin nicht in der Zukunft liegt.\r\n"},
        {[](Sepawahl& w) { w.cdtrid = "DE97ZZZ09999999999"; }, {}, "Keine oder ungültige Gläubiger-Ident.Nr. !"},
        {[](Sepawahl& w) { w.iban = "DE88370400440532013000"; }, {},
         "Die Empfänger/Absender - IBAN-Kontonummer ist nicht korrekt!"},
    };
    for (const Fall& fall : faelle) {
        Sepawahl w = glaeubiger();
        fall.aendern(w);
        listebauen(w);
        dateierstellen(fall.antworten);
        EXPECT_EQ(dialoge.meldungstexte().last(), fall.meldung);
        EXPECT_FALSE(QFile::exists(xmlpfad()));
    }
    // 7 days ahead is offered the correction; declined, the file is written
    // with that date. The mandate date exactly 10 days back passes.
    Sepawahl w = glaeubiger();
    w.datum = heute(7);
    w.mandatsdatum = heute(-10);
    listebauen(w);
    dateierstellen({Antwort::Nein});
    EXPECT_EQ(elemente(xmlpfad(), "ReqdColltnDt"), QStringList({QDate::currentDate().addDays(7).toString(Qt::ISODate)}));
    // Accepted, the window carries the corrected date.
    w.datum = heute(3);
    listebauen(w);
    dateierstellen({Antwort::Ja, Antwort::Ja});
    EXPECT_EQ(fenster().wahl().datum, heute(8));
}

TEST(Glaeubigerid, PrueftDiePruefzifferOhneGeschaeftsbereich)
{
    EXPECT_TRUE(Sepalastschrift::glaeubigeridPruefen("DE98ZZZ09999999999"));
    EXPECT_TRUE(Sepalastschrift::glaeubigeridPruefen("DE98ABC09999999999")); // business code not in the check
    EXPECT_FALSE(Sepalastschrift::glaeubigeridPruefen("DE97ZZZ09999999999"));
    EXPECT_FALSE(Sepalastschrift::glaeubigeridPruefen("DE98ZZZ09999999998"));
    EXPECT_FALSE(Sepalastschrift::glaeubigeridPruefen(""));
}
