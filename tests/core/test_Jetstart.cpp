#include "core/Datenordner.h"
#include "core/Jetstart.h"
#include "core/Startablauf.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"
#include "platform/Ordnersperre.h"
#include "support/Jetschreiber.h"
#include "support/Jetvereinsdatei.h"
#include "support/Sonderdateien.h"
#include "support/Testumgebung.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A data folder whose zeb7.mdb came from the Windows version, in Jet
// format (a first start made the folder; the club then put its file in).
class JetstartTest : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(startImNeuenOrdner());
        Ordnersperre::freigeben();
        ASSERT_TRUE(QFile::remove(datenbankpfad));
        ASSERT_TRUE(jetvereinsdateischreiben(datenbankpfad));
        jet = dateiinhalt(datenbankpfad);
        dialoge.protokoll.clear();
    }
    QStringList jetkopien() const
    {
        return QDir(datenordner).entryList({QStringLiteral("zeb7_jet_*")}, QDir::Files);
    }
    QString kopiename() const
    {
        return QStringLiteral("zeb7_jet_") + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".mdb");
    }
    QByteArray jet;
};

// Asked and answered Yes: the database is converted in place, the members
// are there, the original lies beside it byte for byte.
TEST_F(JetstartTest, WandeltAufWunschUmUndBehaeltDasOriginal)
{
    // With a cash book, which comes over as a table of its own.
    QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
    tabellen << Jetschreiber::Tabelle{QStringLiteral("Konto_Kasse"),
                                      {{QStringLiteral("Verwendung"), Jettyp::Text, 50},
                                       {QStringLiteral("Einnahme"), Jettyp::Waehrung, 8}},
                                      {{QStringLiteral("Anfangskontostand"), QVariant::fromValue(Betrag::ausCent(995))}}};
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    ASSERT_TRUE(Jetschreiber::schreiben(datenbankpfad, tabellen));
    jet = dateiinhalt(datenbankpfad);
    dialoge.antworten = {Antwort::Ja};
    ASSERT_TRUE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().first().contains(kopiename())) << dialoge.meldungstexte().first().toStdString();
    const QString umgewandelt = dialoge.meldungstexte().last();
    EXPECT_TRUE(umgewandelt.startsWith(QStringLiteral("Die Datenbank wurde umgewandelt (2 Mitglieder)."))) << umgewandelt.toStdString();
    EXPECT_TRUE(umgewandelt.endsWith(QStringLiteral("Kontodatei \"Kasse\": 1 Buchung übernommen."))) << umgewandelt.toStdString();
    EXPECT_FALSE(Jetdatei::istJetdatei(datenbankpfad));
    EXPECT_EQ(jetkopien(), QStringList{kopiename()});
    EXPECT_EQ(dateiinhalt(datenordner + kopiename()), jet);
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    EXPECT_EQ(db.wert(QStringLiteral("select Nachname from Mitglieder where ID = 7")), QVariant(QStringLiteral("Groß")));
    EXPECT_EQ(db.wert(QStringLiteral("select Beitrag from Mitglieder where ID = 9")).value<Betrag>(), Betrag::ausCent(1234));
    EXPECT_EQ(db.wert(QStringLiteral("select Einnahme from Konto_Kasse")).value<Betrag>(), Betrag::ausCent(995));
    // The next start finds a database of its own and asks nothing.
    Ordnersperre::freigeben();
    dialoge.protokoll.clear();
    ASSERT_TRUE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join("|").toStdString();
}

// A club file whose member was deleted and whose other member was changed
// (as the Windows version leaves it until compacted) converts with the
// live members; one whose changed member's pointer runs in a circle is
// damaged and refused, the file as it was.
TEST_F(JetstartTest, WandeltGeloeschteUndGeaenderteZeilenNachIhrenFlaggenUm)
{
    using Jetschreiber::Zeilenstand;
    QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
    tabellen[0].staende = {Zeilenstand::DreimalVerschoben, Zeilenstand::Geloescht};
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    ASSERT_TRUE(Jetschreiber::schreiben(datenbankpfad, tabellen, Jetschreiber::Jetversion::Jet4));
    dialoge.antworten = {Antwort::Ja};
    ASSERT_TRUE(startvorbereiten());
    const QString umgewandelt = dialoge.meldungstexte().last();
    EXPECT_TRUE(umgewandelt.startsWith(QStringLiteral("Die Datenbank wurde umgewandelt (1 Mitglieder)."))) << umgewandelt.toStdString();
    EXPECT_TRUE(umgewandelt.contains(QStringLiteral("Tabelle \"Mitglieder\": 1 Zeile übernommen.")));
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        EXPECT_EQ(db.wert(QStringLiteral("select Nachname || '|' || Ort || '|' || Notiz from Mitglieder")),
                  QVariant(QStringLiteral("Groß|Köln|Schießt links")));
    }

    Ordnersperre::freigeben();
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    for (const QString& kopie : jetkopien())
        ASSERT_TRUE(QFile::remove(datenordner + kopie));
    tabellen[0].staende = {Zeilenstand::Lebend, Zeilenstand::VerweisImKreis};
    ASSERT_TRUE(Jetschreiber::schreiben(datenbankpfad, tabellen));
    const QByteArray beschaedigt = dateiinhalt(datenbankpfad);
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(
        QStringLiteral("die Tabelle \"Mitglieder\" ist beschädigt: die Verweise der verschobenen Zeile 1 auf Seite 5 "
                       "laufen im Kreis")))
        << dialoge.meldungstexte().last().toStdString();
    EXPECT_EQ(dateiinhalt(datenbankpfad), beschaedigt);
    EXPECT_TRUE(jetkopien().isEmpty());
}

// Declined: the start ends as for any file it cannot open; a conversion
// that fails (a cut file) ends it with the reason. Either way the file is
// as it was and no copy is left.
TEST_F(JetstartTest, OhneUmwandlungEndetDerStartUndNichtsAendertSich)
{
    dialoge.antworten = {Antwort::Nein};
    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("ZEB 7.0 wird jetzt beendet")));
    EXPECT_EQ(dateiinhalt(datenbankpfad), jet);
    EXPECT_TRUE(jetkopien().isEmpty());

    Ordnersperre::freigeben();
    QFile datei(datenbankpfad);
    ASSERT_TRUE(datei.resize(7 * 2048));
    const QByteArray kurz = dateiinhalt(datenbankpfad);
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().last().startsWith(QStringLiteral("Die Datenbank konnte nicht umgewandelt werden")));
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("zeb7.mdb")));
    EXPECT_EQ(dateiinhalt(datenbankpfad), kurz);
    EXPECT_TRUE(jetkopien().isEmpty());

    // Another program's Access file is no club, and is not made an empty one.
    Ordnersperre::freigeben();
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    ASSERT_TRUE(Jetschreiber::schreiben(
        datenbankpfad, {{QStringLiteral("Kunden"), {{QStringLiteral("Name"), Jettyp::Text, 40}}, {{QStringLiteral("Meier")}}}}));
    const QByteArray fremd = dateiinhalt(datenbankpfad);
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral("ist keine Vereinsdatenbank von ZEB")))
        << dialoge.meldungstexte().last().toStdString();
    EXPECT_EQ(dateiinhalt(datenbankpfad), fremd);
    EXPECT_TRUE(jetkopien().isEmpty());

    // A club file whose diary entry's pages run in a circle would come
    // over with repeated text: it is damaged.
    Ordnersperre::freigeben();
    ASSERT_TRUE(QFile::remove(datenbankpfad));
    QVector<Jetschreiber::Tabelle> tabellen = jetvereinstabellen();
    Jetschreiber::Tabelle tagebuch = jetaltetabelle("Tagebuch");
    tagebuch.zeilen << jetzeile(tagebuch, {{"Inhalt", QVariant::fromValue(Jetschreiber::SchadhafterMemo{
                                                          QString(40000, QLatin1Char('x')), Jetschreiber::Memoschaden::KetteImKreis})},
                                           {"ID", 1}});
    ASSERT_TRUE(Jetschreiber::schreiben(datenbankpfad, tabellen << tagebuch));
    const QByteArray beschaedigt = dateiinhalt(datenbankpfad);
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    EXPECT_FALSE(startvorbereiten());
    EXPECT_TRUE(dialoge.meldungstexte().last().contains(QStringLiteral(
        "in der Tabelle \"Tagebuch\" ist der Text in der Zeile 1, Spalte \"Inhalt\", beschädigt: seine Seitenkette läuft im Kreis")))
        << dialoge.meldungstexte().last().toStdString();
    EXPECT_EQ(dateiinhalt(datenbankpfad), beschaedigt);
    EXPECT_TRUE(jetkopien().isEmpty());
}

// A database that is a link to a pipe or a device is no Jet file: the
// start asks nothing and opens nothing (a pipe would keep it waiting for
// ever), and the link stays as it was.
TEST_F(JetstartTest, FragtBeiEinerSonderdateiNichtsUndOeffnetSieNicht)
{
    const Wachhund wachhund(60);
    Pipe rohr(heimordner() + QStringLiteral("/rohr"));
    ASSERT_TRUE(rohr.angelegt());
    for (const QString& ziel : {heimordner() + QStringLiteral("/rohr"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(ziel.toStdString());
        ASSERT_TRUE(QFile::remove(datenbankpfad));
        ASSERT_TRUE(QFile::link(ziel, datenbankpfad));
        dialoge.protokoll.clear();
        EXPECT_TRUE(jetdatenbankanbieten());
        EXPECT_TRUE(dialoge.protokoll.empty());
        EXPECT_EQ(QFileInfo(datenbankpfad).symLinkTarget(), ziel);
        EXPECT_TRUE(jetkopien().isEmpty());
    }
    EXPECT_FALSE(rohr.geoeffnet());
}

} // namespace
