// The program killed (SIGKILL, as by a power cut) at a change of a file
// while "Datenträgerdatei erstellen" writes the bank file and books what it
// collects: when the window opens again, the journal and the file under
// its final name agree (both or neither), and a second run books nothing
// twice.
//
// The child is this test program, running the disabled test below with
// the club's folder and the kill point in its environment. The suite
// tries each rename and the change after it, the middle and the last
// change; with ZEB_ABBRUCHPUNKTE=alle it tries every change.

#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "platform/Schreibpunkte.h"
#include "support/Abbruchlauf.h"
#include "support/Mitgliederlistenattrappe.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <set>
#include "support/Testpfade.h"

namespace {

const char kindordner[] = "ZEB_LASTSCHRIFT_ORDNER";

Abbruchlauf::Kindergebnis kindlaufen(const QString& heim, const QString& ordner, qint64 abbruch)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("LastschriftabbruchKind.DISABLED_Lauf"),
                                       {{QStringLiteral("HOME"), heim},
                                        {QString::fromLatin1(kindordner), ordner},
                                        {QStringLiteral("ZEB_BERECHNUNGSDATUM"), berechnungsdatum},
                                        {QStringLiteral("ZEB_DATENBANKDATEI"), QFileInfo(datenbankpfad).fileName()}},
                                       abbruch);
}

bool dateienkopieren(const QString& von, const QString& nach)
{
    if (!QDir().mkpath(nach))
        return false;
    for (const QFileInfo& datei : QDir(von).entryInfoList(QDir::Files))
        if (!QFile::copy(datei.filePath(), nach + QLatin1Char('/') + datei.fileName()))
            return false;
    return true;
}

class Lastschriftabbruch : public Lastschriftumgebung
{
protected:
    int zahlerMitOffenemBeitrag(const QString& name, const char* beitrag)
    {
        const int id = zahler(name, QStringLiteral("Eva"));
        buchunganlegen(id, "B", "2024-01-01", beitrag, "0", "Mitgliedsbeitrag");
        roh(QStringLiteral("update Mitglieder set Beitrag_offen = %1 where ID = %2").arg(beitrag).arg(id).toUtf8().constData());
        return id;
    }

    // The payment rows of the settlement in the club of `ordner`, and
    // what they book together ("-1" when the database cannot be opened).
    static std::pair<int, QString> zahlungen(const QString& ordner)
    {
        Datenbank d;
        if (!d.oeffnen(ordner + QFileInfo(datenbankpfad).fileName()))
            return {-1, QString()};
        auto rs = d.oeffnenRecordset(QStringLiteral("select Abgang from Finanzen where Bemerkung = ?"),
                                     {QStringLiteral("Beitragszahlung vom ") + berechnungsdatum});
        if (!rs)
            return {-1, QString()};
        int anzahl = 0;
        Betrag summe;
        for (; !rs->eof(); rs->moveNext(), ++anzahl)
            summe += betraglesen(rs->feld(0));
        return {anzahl, summe.text(2)};
    }
};

} // namespace

TEST_F(Lastschriftabbruch, JournalUndDateiStimmenNachJedemAbbruchUeberein)
{
    zahlerMitOffenemBeitrag(QStringLiteral("Anger"), "40");
    zahlerMitOffenemBeitrag(QStringLiteral("Berg"), "25");
    Sepawahl w = glaeubiger();
    w.option = 4;
    w.kon[1] = w.kon[4] = true;
    listebauen(w);
    ASSERT_EQ(fenster().zahlungsliste().size(), 2);
    // One amount changed by hand: its row books only the 30,00 it collects.
    QVector<Zahlungszeile> zeilen = fenster().zahlungsliste();
    zeilen[0].zellen[Zahlungszeile::betrag] = QStringLiteral("30,00");
    ASSERT_TRUE(Zahlungsliste::speichern(zeilen));
    ASSERT_TRUE(w.schreiben());
    fensterSchliessen();
    db.schliessen();
    const QString vorlage = datenordner;
    const QString vorlagedb = datenbankpfad;

    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    const auto vorbereiten = [&](const QString& name) {
        const QString ordner = basis.filePath(name) + QStringLiteral("/Daten/");
        EXPECT_TRUE(dateienkopieren(vorlage, ordner));
        return ordner;
    };
    const QString ganz = vorbereiten(QStringLiteral("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(basis.filePath(QStringLiteral("ganz")), ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    const std::pair<int, QString> beide{2, QStringLiteral("55,00")};
    ASSERT_EQ(zahlungen(ganz), beide) << "the run without a kill books both rows\n" << durchlauf.ausgabe.toStdString();
    ASSERT_TRUE(QFile::exists(ganz + QStringLiteral("SEPA-LST.XML")));
    ASSERT_FALSE(durchlauf.punkte.isEmpty());

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString name = QStringLiteral("p%1").arg(punkt);
        const QString ordner = vorbereiten(name);
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(basis.filePath(name), ordner, punkt);
        EXPECT_TRUE(lauf.getoetet) << punkt;

        datenordner = ordner;
        datenbankpfad = ordner + QFileInfo(vorlagedb).fileName();
        dialoge.protokoll.clear();
        {
            frmSEPA f(liste); // opening finishes or undoes the interrupted run
            const std::pair<int, QString> gebucht = zahlungen(ordner);
            const bool datei = QFile::exists(Lastschriftlauf::dateipfad());
            EXPECT_TRUE((gebucht.first == 0 && !datei) || (gebucht == beide && datei))
                << "kill at " << lauf.punkte.value(int(punkt) - 1).toStdString() << ": " << gebucht.first
                << " payments of " << gebucht.second.toStdString() << ", file " << datei;
            EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad())) << punkt;

            dialoge.antworten = {Antwort::Ja, Antwort::Ja, Antwort::Ja};
            f.zahlungslisteladen();
            f.datentraegerdateierstellen();
        }
        EXPECT_EQ(zahlungen(ordner), beide) << "a second run books nothing twice; kill at " << punkt;
        EXPECT_TRUE(QFile::exists(Lastschriftlauf::dateipfad())) << punkt;
    }
    datenordner = vorlage;
    datenbankpfad = vorlagedb;
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
}

// The child: opens the SEPA window on the club of its folder and writes
// the bank file, killed at the change ZEB_ABBRUCH_BEI names.
TEST(LastschriftabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Lastschriftabbruch";
    programmvariablenzuruecksetzen();
    programmordner = testprogrammordner();
    datenordner = ordner;
    datenbankpfad = ordner + qEnvironmentVariable("ZEB_DATENBANKDATEI");
    berechnungsdatum = qEnvironmentVariable("ZEB_BERECHNUNGSDATUM");
    GeskripteteDialoge dialoge;
    dialoge.antworten = {Antwort::Ja, Antwort::Ja, Antwort::Ja};
    AufzeichnendesBetriebssystem os;
    os.desktop = ordner + QStringLiteral("Desktop");
    Schreibpunkte::datenbankbeobachten();
    Schreibpunkte::ordnerBeobachten(QDir(ordner).absolutePath());
    Schreibpunkte::abbruchSetzen(qEnvironmentVariableIntValue("ZEB_ABBRUCH_BEI"));
    Schreibpunkte::protokollieren(true);
    Mitgliederlistenattrappe liste;
    {
        frmSEPA f(liste);
        f.zahlungslisteladen();
        f.datentraegerdateierstellen();
    }
    for (const QString& zeile : Schreibpunkte::protokoll())
        std::printf("punkt %s\n", qPrintable(zeile));
    for (const QString& text : dialoge.meldungstexte())
        std::printf("meldung %s\n", qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
    std::fflush(stdout);
}
