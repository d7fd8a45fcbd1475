#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankpruefung.h"
#include "core/Datenordner.h"
#include "core/Jetumwandlung.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"
#include "support/Jetvereinsdatei.h"
#include "support/Testpfade.h"
#include "support/Testumgebung.h"

#include <QDate>
#include <QFile>

namespace {

class JetumwandlungTest : public Testumgebung
{
protected:
    QString pfad(const QString& name) const { return heimordner() + QLatin1Char('/') + name; }

    static QVariantList zeile(Datenbank& db, const QString& sql)
    {
        QVariantList werte;
        auto rs = db.oeffnenRecordset(sql);
        EXPECT_TRUE(rs && !rs->eof()) << sql.toStdString();
        if (rs && !rs->eof())
            for (int i = 0; i < rs->feldanzahl(); ++i)
                werte << rs->feld(i);
        return werte;
    }
};

// A table of the fixture files, copied into a table of this program's
// kinds: texts, whole numbers, the date as a date, the currency exact.
TEST_F(JetumwandlungTest, UebertraegtDieTypenEinerJettabelle)
{
    for (const char* datei : {"testV1997.mdb", "testV2000.mdb"}) {
        Jetdatei jet;
        ASSERT_TRUE(jet.oeffnen(testdatenordner() + QStringLiteral("/jet/") + QString::fromLatin1(datei)));
        const QString ziel = pfad(QStringLiteral("typen_%1").arg(QString::fromLatin1(datei)));
        Datenbank db;
        ASSERT_TRUE(db.anlegen(ziel));
        const Datenbankschema::Tabelle werte{"Werte",
                                             {{"A", "TEXT (50)"},
                                              {"B", "TEXT (100)"},
                                              {"C", "SHORT"},
                                              {"D", "SHORT"},
                                              {"E", "LONG"},
                                              {"G", "DATETIME"},
                                              {"H", "CURRENCY"},
                                              {"Neu", "TEXT (5)"}},
                                             {}};
        QStringList hinweise;
        QString fehler;
        ASSERT_TRUE(Jetumwandlung::tabelleuebertragen(db, jet, QStringLiteral("Table1"), werte, &hinweise, &fehler))
            << fehler.toStdString();
        EXPECT_EQ(hinweise.size(), 2); // F and I have no place
        EXPECT_TRUE(hinweise.join(QLatin1Char(' ')).contains(QStringLiteral("\"F\"")));
        const QVariantList b = zeile(db, QStringLiteral("select A, B, C, D, E, G, H, Neu from Werte where A = 'abcdefg'"));
        ASSERT_EQ(b.size(), 8);
        EXPECT_EQ(b[1], QVariant(QStringLiteral("hijklmnop")));
        EXPECT_EQ(b[2].toInt(), 2);
        EXPECT_EQ(b[3].toInt(), 222);
        EXPECT_EQ(b[4].toInt(), 333333333);
        EXPECT_EQ(b[5], QVariant(QDate(1974, 9, 21)));
        EXPECT_EQ(b[6].value<Betrag>(), Betrag::ausEinheiten(35000));
        EXPECT_FALSE(b[7].isValid());
    }
}

// The previous version's club database: members with their names, dates,
// exact amounts and notes, their detail rows, the IDs the detail rows
// point by; what the new database lacks is named; IBAN and BIC come from
// the start's upgrade as they do for an older database of this program.
TEST_F(JetumwandlungTest, WandeltEineVereinsdatenbankDesVorgaengersUm)
{
    const QString alt = pfad(QStringLiteral("zeb6.mdb"));
    ASSERT_TRUE(jetvereinsdateischreiben(alt));
    const QByteArray vorher = dateiinhalt(alt);
    const QString ziel = pfad(QStringLiteral("neu.mdb"));
    const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(alt, ziel);
    ASSERT_TRUE(ergebnis.ok) << ergebnis.fehler.toStdString();
    EXPECT_EQ(ergebnis.mitglieder, 2);
    EXPECT_EQ(dateiinhalt(alt), vorher);
    const QString hinweise = ergebnis.hinweise.join(QLatin1Char('\n'));
    EXPECT_TRUE(hinweise.contains(QStringLiteral("\"Faxnummer2\""))) << hinweise.toStdString();
    EXPECT_TRUE(hinweise.contains(QStringLiteral("\"Einstellungen_alt\"")));
    EXPECT_TRUE(hinweise.contains(QStringLiteral("\"Waffen\"")));
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(ziel));
        EXPECT_TRUE(db.pruefen());
        EXPECT_TRUE(fehlendevereinsspalten(db).isEmpty()) << fehlendevereinsspalten(db).join(", ").toStdString();
        const QVariantList joerg = zeile(db, QStringLiteral("select Nachname, Vorname, Ort, Geburtsdatum, Eintrittsdatum, "
                                                            "Beitrag, Pflichtstunden, Notiz, Klasse, Austrittsdatum "
                                                            "from Mitglieder where ID = 7"));
        ASSERT_EQ(joerg.size(), 10);
        EXPECT_EQ(joerg[0], QVariant(QStringLiteral("Groß")));
        EXPECT_EQ(joerg[1], QVariant(QStringLiteral("Jörg")));
        EXPECT_EQ(joerg[2], QVariant(QStringLiteral("Köln")));
        EXPECT_EQ(joerg[3], QVariant(QDate(1960, 12, 24)));
        EXPECT_EQ(joerg[4], QVariant(QDate(1985, 4, 1)));
        EXPECT_EQ(joerg[5].value<Betrag>(), Betrag::ausCent(123456789));
        EXPECT_EQ(joerg[6].toFloat(), 12.5f);
        EXPECT_EQ(joerg[7], QVariant(QStringLiteral("Schießt links")));
        EXPECT_EQ(joerg[8].toInt(), 3);
        EXPECT_FALSE(joerg[9].isValid());
        const QVariantList aenne = zeile(db, QStringLiteral("select Nachname, Geburtsdatum, Beitrag, Beitrag_offen "
                                                            "from Mitglieder where ID = 9"));
        EXPECT_EQ(aenne, (QVariantList{QStringLiteral("Weiß"), QDate(1964, 2, 29), QVariant::fromValue(Betrag::ausCent(1234)),
                                       QVariant::fromValue(Betrag::ausCent(-1))}));
        EXPECT_EQ(zeile(db, QStringLiteral("select Kennung, Ergebnis, Standgebühr from Ergebnisse")),
                  (QVariantList{7, 387.5f, QVariant::fromValue(Betrag::ausCent(250))}));
        EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Laufbahnen where Kennung = 9")).toInt(), 1);
        EXPECT_FALSE(db.hatFeld(QStringLiteral("Mitglieder"), QStringLiteral("IBAN")));
    }
    datenbankpfad = ziel;
    EXPECT_EQ(datenbankaktualisieren(), QString());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(ziel));
    EXPECT_EQ(zeile(db, QStringLiteral("select IBAN, BIC, Mandatsdatum from Mitglieder where ID = 7")),
              (QVariantList{QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"), QVariant()}));
    EXPECT_TRUE(db.hatFeld(QStringLiteral("Laufbahnen"), QStringLiteral("Datum_bis")));
}

// A cut copy of the old file that lacks the rows of a table this version
// knows is refused with its reason, and what stood at the target stays as
// it was. (Its pages: header, usage maps, catalogue, then per table its
// definition and its rows: the cut takes the results' rows.)
TEST_F(JetumwandlungTest, WeistEineAbgeschnitteneDateiAbUndLaesstDasZielStehen)
{
    const QString alt = pfad(QStringLiteral("zeb6.mdb"));
    ASSERT_TRUE(jetvereinsdateischreiben(alt));
    QFile datei(alt);
    ASSERT_TRUE(datei.resize(7 * 2048));
    const QString ziel = pfad(QStringLiteral("zeb7.mdb"));
    {
        QFile vorhanden(ziel);
        ASSERT_TRUE(vorhanden.open(QIODevice::WriteOnly));
        vorhanden.write("bisher");
    }
    const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(alt, ziel);
    EXPECT_FALSE(ergebnis.ok);
    EXPECT_TRUE(ergebnis.fehler.contains(QStringLiteral("zeb6.mdb"))) << ergebnis.fehler.toStdString();
    EXPECT_EQ(dateiinhalt(ziel), QByteArray("bisher"));
    EXPECT_EQ(QDir(heimordner()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

} // namespace
