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

#include <cerrno>
#include <cstdio>
#include <set>
#include "support/Testpfade.h"

namespace {

const char kindordner[] = "ZEB_LASTSCHRIFT_ORDNER";

Abbruchlauf::Kindergebnis kindlaufen(const QString& heim, const QString& ordner, qint64 abbruch,
                                     const QString& kindtest = QStringLiteral("LastschriftabbruchKind.DISABLED_Lauf"))
{
    return Abbruchlauf::kindtestlaufen(kindtest,
                                       {{QStringLiteral("HOME"), heim},
                                        {QString::fromLatin1(kindordner), ordner},
                                        {QStringLiteral("ZEB_BERECHNUNGSDATUM"), berechnungsdatum},
                                        {QStringLiteral("ZEB_DATENBANKDATEI"), QFileInfo(datenbankpfad).fileName()}},
                                       abbruch);
}

// The club's folder with its desktop inside, as the child sees it.
bool dateienkopieren(const QString& von, const QString& nach)
{
    if (!QDir().mkpath(nach))
        return false;
    for (const QFileInfo& datei : QDir(von).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString ziel = nach + QLatin1Char('/') + datei.fileName();
        if (datei.isDir() ? !dateienkopieren(datei.filePath(), ziel) : !QFile::copy(datei.filePath(), ziel))
            return false;
    }
    return true;
}

// The desktop the child copies the files to: in the club's folder, so its
// changes are counted with the others.
QString desktopvon(const QString& ordner)
{
    return ordner + QStringLiteral("Desktop");
}

// The file's content; empty when it is missing.
QByteArray inhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first change that follows the last change of the database: what
// a kill from there on finds is the booking done or, at that very change,
// its commit not yet done. 0 when the run changed no database.
qint64 ersterPunktNachDerBuchung(const QStringList& punkte, const QString& datenbankdatei)
{
    qint64 letzter = 0;
    for (const QString& zeile : punkte) {
        const QStringList teile = zeile.split(QLatin1Char(' '));
        if (teile.size() < 3)
            continue;
        const QString name = QFileInfo(teile.mid(2).join(QLatin1Char(' '))).fileName();
        if (name == datenbankdatei || name.startsWith(datenbankdatei + QLatin1Char('-'))) // its journal too
            letzter = teile[0].toLongLong();
    }
    return letzter;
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

    // Builds the list of the open fees; the choices it was built with.
    Sepawahl beitragslistebauen()
    {
        Sepawahl w = glaeubiger();
        w.option = 4;
        w.kon[1] = w.kon[4] = true;
        listebauen(w);
        return w;
    }

    // Closes the window and the database: the club as it stands is the
    // template each child's folder is copied from.
    void vorlageFesthalten()
    {
        fensterSchliessen();
        db.schliessen();
        m_vorlage = datenordner;
        m_vorlagedb = datenbankpfad;
        ASSERT_TRUE(m_basis.isValid());
    }
    // The home folder of the child `name`, and its data folder made a copy
    // of the template.
    QString heim(const QString& name) const { return m_basis.filePath(name); }
    QString vorbereiten(const QString& name)
    {
        const QString ordner = heim(name) + QStringLiteral("/Daten/");
        EXPECT_TRUE(dateienkopieren(m_vorlage, ordner));
        return ordner;
    }
    // Works on the template again.
    void vorlageZurueck()
    {
        datenordner = m_vorlage;
        datenbankpfad = m_vorlagedb;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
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

    // What a second run starts from: a first run of the members due now
    // has put its files in place and on the desktop, then the fee of
    // `neu` falls due for the member `name` and the list built anew
    // collects it alone. That club is the template; the second run has
    // gone through once, unbroken, in the folder "ganz".
    struct Zweitlauf
    {
        QByteArray ersteDatei; // the first run's bank file
        QByteArray ersteNotiz;
        QString datenbankdatei;
        Abbruchlauf::Kindergebnis durchlauf;
    };
    Zweitlauf zweitlaufVorbereiten(const QString& name, const char* neu)
    {
        Zweitlauf z;
        const Sepawahl w = beitragslistebauen();
        os.desktop = desktopvon(datenordner);
        dialoge.antworten = {Antwort::Ja, Antwort::Ja, Antwort::Ja};
        fenster().datentraegerdateierstellen();
        z.ersteDatei = inhalt(os.desktop + QStringLiteral("/SEPA-LST.XML"));
        z.ersteNotiz = inhalt(os.desktop + QStringLiteral("/sepa.htm"));
        EXPECT_FALSE(z.ersteDatei.isEmpty()) << dialoge.meldungstexte().join("\n").toStdString();
        zahlerMitOffenemBeitrag(name, neu);
        dialoge.antworten = {Antwort::Ja};
        listebauen(w);
        EXPECT_EQ(fenster().zahlungsliste().size(), 1);
        EXPECT_TRUE(w.schreiben());
        z.datenbankdatei = QFileInfo(datenbankpfad).fileName();
        vorlageFesthalten();
        z.durchlauf = kindlaufen(heim(QStringLiteral("ganz")), vorbereiten(QStringLiteral("ganz")), 0);
        EXPECT_FALSE(z.durchlauf.getoetet);
        return z;
    }

private:
    QTemporaryDir m_basis;
    QString m_vorlage;
    QString m_vorlagedb;
};

} // namespace

TEST_F(Lastschriftabbruch, JournalUndDateiStimmenNachJedemAbbruchUeberein)
{
    zahlerMitOffenemBeitrag(QStringLiteral("Anger"), "40");
    zahlerMitOffenemBeitrag(QStringLiteral("Berg"), "25");
    const Sepawahl w = beitragslistebauen();
    ASSERT_EQ(fenster().zahlungsliste().size(), 2);
    // One amount changed by hand: its row books only the 30,00 it collects.
    QVector<Zahlungszeile> zeilen = fenster().zahlungsliste();
    zeilen[0].zellen[Zahlungszeile::betrag] = QStringLiteral("30,00");
    ASSERT_TRUE(Zahlungsliste::speichern(zeilen));
    ASSERT_TRUE(w.schreiben());
    const QString vorlagedb = datenbankpfad;
    vorlageFesthalten();
    const QString ganz = vorbereiten(QStringLiteral("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(heim(QStringLiteral("ganz")), ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    const std::pair<int, QString> beide{2, QStringLiteral("55,00")};
    ASSERT_EQ(zahlungen(ganz), beide) << "the run without a kill books both rows\n" << durchlauf.ausgabe.toStdString();
    ASSERT_TRUE(QFile::exists(ganz + QStringLiteral("SEPA-LST.XML")));
    ASSERT_FALSE(durchlauf.punkte.isEmpty());

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString name = QStringLiteral("p%1").arg(punkt);
        const QString ordner = vorbereiten(name);
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(heim(name), ordner, punkt);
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
    vorlageZurueck();
}

// A second run after a first one left its files on the desktop, killed at
// every change from its booking on: the desktop never holds the first
// run's files, and the next opening puts the new ones in place in the data
// folder and on the desktop and names both places.
TEST_F(Lastschriftabbruch, ZweiterLaufLaesstKeineAlteDateiAufDemDesktop)
{
    zahlerMitOffenemBeitrag(QStringLiteral("Anger"), "40");
    // A new fee falls due: the list built anew collects it alone.
    const Zweitlauf zweitlauf = zweitlaufVorbereiten(QStringLiteral("Berg"), "25");
    const QByteArray& ersteDatei = zweitlauf.ersteDatei;
    const QByteArray& ersteNotiz = zweitlauf.ersteNotiz;
    const QString& datenbankdatei = zweitlauf.datenbankdatei;
    const Abbruchlauf::Kindergebnis& durchlauf = zweitlauf.durchlauf;
    ASSERT_FALSE(ersteNotiz.isEmpty());
    // Both runs pay on the same day: the first's payment, then both.
    const std::pair<int, QString> erster{1, QStringLiteral("40,00")};
    const std::pair<int, QString> zweiter{2, QStringLiteral("65,00")};
    ASSERT_EQ(zahlungen(heim(QStringLiteral("ganz")) + QStringLiteral("/Daten/")), zweiter)
        << durchlauf.ausgabe.toStdString();
    const qint64 buchung = ersterPunktNachDerBuchung(durchlauf.punkte, datenbankdatei);
    ASSERT_GT(buchung, 0) << durchlauf.ausgabe.toStdString();

    for (qint64 punkt = buchung; punkt <= durchlauf.punkte.size(); ++punkt) {
        const QString name = QStringLiteral("p%1").arg(punkt);
        const QString ordner = vorbereiten(name);
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(heim(name), ordner, punkt);
        const std::string wo = "kill at " + lauf.punkte.value(int(punkt) - 1).toStdString();
        EXPECT_TRUE(lauf.getoetet) << wo;
        const QString desktop = desktopvon(ordner);
        const QByteArray killDatei = inhalt(desktop + QStringLiteral("/SEPA-LST.XML"));
        EXPECT_NE(killDatei, ersteDatei) << wo << ": the desktop holds the first run's bank file";
        EXPECT_NE(inhalt(desktop + QStringLiteral("/sepa.htm")), ersteNotiz) << wo;

        datenordner = ordner;
        datenbankpfad = ordner + datenbankdatei;
        os.desktop = desktop;
        dialoge.protokoll.clear();
        {
            frmSEPA f(liste); // opening finishes or undoes the interrupted run
        }
        const std::pair<int, QString> gebucht = zahlungen(ordner);
        const QStringList texte = dialoge.meldungstexte();
        if (gebucht == erster) {
            EXPECT_EQ(killDatei, QByteArray()) << wo;
            continue;
        }
        EXPECT_EQ(gebucht, zweiter) << wo;
        const QByteArray datei = inhalt(Lastschriftlauf::dateipfad());
        EXPECT_NE(datei, ersteDatei) << wo;
        EXPECT_EQ(inhalt(desktop + QStringLiteral("/SEPA-LST.XML")), datei) << wo;
        EXPECT_FALSE(inhalt(Lastschriftlauf::notizpfad()).isEmpty()) << wo;
        EXPECT_EQ(inhalt(desktop + QStringLiteral("/sepa.htm")), inhalt(Lastschriftlauf::notizpfad())) << wo;
        EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad())) << wo;
        EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizentwurfpfad())) << wo;
        // A run the kill left unfinished is named with both places; one
        // that was finished says nothing more.
        if (texte.isEmpty())
            continue;
        ASSERT_EQ(texte.size(), 1) << wo << "\n" << texte.join("\n").toStdString();
        EXPECT_TRUE(texte[0].contains(Lastschriftlauf::dateipfad())) << wo << ": " << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(desktop + QStringLiteral("/SEPA-LST.XML"))) << wo << ": " << texte[0].toStdString();
    }
    vorlageZurueck();
}

// A first run's files stand in the data folder and on the desktop. A
// second run books and is killed right before its file's rename, and its
// draft is gone before the window opens again (the user freed disk space):
// the opening hands out no earlier bank file for it (neither the data
// folder nor the desktop holds one) and asks for the payments to be booked
// back. Killed at any change of its copies to the desktop instead, the run
// is finished by the next opening, which leaves no temporary copy there.
TEST_F(Lastschriftabbruch, ZweiterLaufOhneEigeneDateiGibtKeineFruehereAus)
{
    zahlerMitOffenemBeitrag(QStringLiteral("Anger"), "40");
    zahlerMitOffenemBeitrag(QStringLiteral("Cramer"), "185.67");
    const Zweitlauf zweitlauf = zweitlaufVorbereiten(QStringLiteral("Berg"), "1.27");
    const QByteArray& ersteDatei = zweitlauf.ersteDatei;
    const QString& datenbankdatei = zweitlauf.datenbankdatei;
    const Abbruchlauf::Kindergebnis& durchlauf = zweitlauf.durchlauf;
    ASSERT_FALSE(ersteDatei.isEmpty());
    const std::pair<int, QString> beide{3, QStringLiteral("226,94")};
    ASSERT_EQ(zahlungen(heim(QStringLiteral("ganz")) + QStringLiteral("/Daten/")), beide)
        << durchlauf.ausgabe.toStdString();
    // The rename of the file into the data folder, and the changes on the
    // desktop once the run is booked.
    const qint64 buchung = ersterPunktNachDerBuchung(durchlauf.punkte, datenbankdatei);
    qint64 umbenennung = 0;
    std::vector<qint64> desktoppunkte;
    for (const QString& zeile : durchlauf.punkte) {
        const QStringList teile = zeile.split(QLatin1Char(' '));
        const qint64 punkt = teile[0].toLongLong();
        const QString pfad = teile.mid(2).join(QLatin1Char(' '));
        if (teile[1] == QLatin1String("umbenennen") && pfad.endsWith(QLatin1String("/Daten/SEPA-LST.XML")))
            umbenennung = punkt;
        if (punkt >= buchung && pfad.contains(QLatin1String("/Daten/Desktop/")))
            desktoppunkte.push_back(punkt);
    }
    ASSERT_GT(buchung, 0);
    ASSERT_GT(umbenennung, buchung);
    ASSERT_FALSE(desktoppunkte.empty());
    const auto oeffnen = [this, &datenbankdatei](const QString& ordner) {
        datenordner = ordner;
        datenbankpfad = ordner + datenbankdatei;
        os.desktop = desktopvon(ordner);
        dialoge.protokoll.clear();
        frmSEPA f(liste); // opening finishes the interrupted run
    };
    const auto zwischenstaende = [](const QString& desktop) {
        return QDir(desktop).entryList({QStringLiteral("*.zeb-neu")}, QDir::Files | QDir::Hidden);
    };

    const QString ordner = vorbereiten(QStringLiteral("vorDerUmbenennung"));
    EXPECT_TRUE(kindlaufen(heim(QStringLiteral("vorDerUmbenennung")), ordner, umbenennung).getoetet);
    ASSERT_TRUE(QFile::remove(ordner + QStringLiteral("SEPA-LST.XML.neu")));
    oeffnen(ordner);
    const QStringList texte = dialoge.meldungstexte();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains("Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück."))
        << texte[0].toStdString();
    EXPECT_EQ(zahlungen(ordner), beide) << "the booking stays, to be booked back by the user";
    for (const QString& datei : {Lastschriftlauf::dateipfad(), Lastschriftlauf::notizpfad(),
                                 os.desktop + QStringLiteral("/SEPA-LST.XML"), os.desktop + QStringLiteral("/sepa.htm")})
        EXPECT_FALSE(QFile::exists(datei)) << datei.toStdString();

    bool zwischenstand = false;
    for (const qint64 punkt : desktoppunkte) {
        const QString name = QStringLiteral("p%1").arg(punkt);
        const QString killordner = vorbereiten(name);
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(heim(name), killordner, punkt);
        const std::string wo = "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString();
        EXPECT_TRUE(lauf.getoetet) << wo;
        zwischenstand = zwischenstand || !zwischenstaende(desktopvon(killordner)).isEmpty();
        oeffnen(killordner);
        EXPECT_EQ(zwischenstaende(os.desktop), QStringList()) << wo;
        const QByteArray datei = inhalt(Lastschriftlauf::dateipfad());
        EXPECT_FALSE(datei == ersteDatei) << wo;
        EXPECT_TRUE(inhalt(os.desktop + QStringLiteral("/SEPA-LST.XML")) == datei) << wo;
    }
    EXPECT_TRUE(zwischenstand) << "no kill left a temporary copy on the desktop";
    vorlageZurueck();
}

namespace {

// The child of the opening's kill tests: the window only opened.
const QString oeffnungskind = QStringLiteral("LastschriftoeffnungKind.DISABLED_Lauf");

// The messages a child showed, each with the number of changes made before
// it: a kill at a later change came after the message was shown.
QVector<QPair<qint64, QString>> gezeigt(const QString& ausgabe)
{
    QVector<QPair<qint64, QString>> meldungen;
    for (const QString& zeile : ausgabe.split(QLatin1Char('\n')))
        if (zeile.startsWith(QLatin1String("gezeigt "))) {
            const qsizetype leer = zeile.indexOf(QLatin1Char(' '), 8);
            meldungen.append({zeile.mid(8, leer - 8).toLongLong(), zeile.mid(leer + 1)});
        }
    return meldungen;
}

// Whether the child killed at `punkt` had shown a message holding `text`.
bool vorDemAbbruchGezeigt(const QString& ausgabe, qint64 punkt, const QString& text)
{
    for (const auto& [vorher, meldung] : gezeigt(ausgabe))
        if (vorher < punkt && meldung.contains(text))
            return true;
    return false;
}

} // namespace

// A booked run whose bank file was kept from its place (full disk), and
// its draft then cut off (or left whole): the opening that finds it is
// killed at each of its changes. Whatever the kill left, the request the
// opening owes the user is not lost: the next opening asks for the
// payments to be booked back (or says to give the file to the bank) unless
// the killed one had shown it already, the run is named, nothing is booked
// twice, and a further opening asks nothing again.
class Lastschriftoeffnungsabbruch : public Lastschriftabbruch, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Lastschriftoeffnungsabbruch, DerHinweisUeberstehtDenAbbruch)
{
    const bool abgeschnitten = GetParam();
    const QString bitte = abgeschnitten ? QStringLiteral("Bitte buchen Sie die Zahlungen")
                                        : QStringLiteral("Bitte geben Sie die Datei der Bank");
    zahlerMitOffenemBeitrag(QStringLiteral("Anger"), "40");
    zahlerMitOffenemBeitrag(QStringLiteral("Berg"), "1025");
    const Sepawahl w = beitragslistebauen();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::entwurfpfad(), ENOSPC);
    dialoge.antworten = {Antwort::Ja, Antwort::Ja, Antwort::Ja};
    fenster().datentraegerdateierstellen();
    Schreibpunkte::zuruecksetzen();
    const QString entwurf = Lastschriftlauf::entwurfpfad();
    ASSERT_TRUE(QFile::exists(entwurf)) << dialoge.meldungstexte().join("\n").toStdString();
    if (abgeschnitten) {
        ASSERT_TRUE(QFile::resize(entwurf, inhalt(entwurf).indexOf("</GrpHdr>") + 200));
    }
    const QString datenbankdatei = QFileInfo(datenbankpfad).fileName();
    vorlageFesthalten();
    const std::pair<int, QString> gebucht{2, QStringLiteral("1065,00")};
    const QString lauf = QStringLiteral("(2 Zahlungen, zusammen 1.065,00 €)");
    const Abbruchlauf::Kindergebnis durchlauf =
        kindlaufen(heim(QStringLiteral("ganz")), vorbereiten(QStringLiteral("ganz")), 0, oeffnungskind);
    ASSERT_FALSE(durchlauf.getoetet);
    ASSERT_TRUE(vorDemAbbruchGezeigt(durchlauf.ausgabe, durchlauf.punkte.size() + 1, bitte))
        << durchlauf.ausgabe.toStdString();
    ASSERT_EQ(zahlungen(heim(QStringLiteral("ganz")) + QStringLiteral("/Daten/")), gebucht);

    for (qint64 punkt = 1; punkt <= durchlauf.punkte.size(); ++punkt) {
        const QString name = QStringLiteral("p%1").arg(punkt);
        const QString ordner = vorbereiten(name);
        const Abbruchlauf::Kindergebnis abbruch = kindlaufen(heim(name), ordner, punkt, oeffnungskind);
        const std::string wo = "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString();
        EXPECT_TRUE(abbruch.getoetet) << wo;
        datenordner = ordner;
        datenbankpfad = ordner + datenbankdatei;
        dialoge.protokoll.clear();
        {
            frmSEPA f(liste);
        }
        const QString texte = dialoge.meldungstexte().join(QLatin1Char('\n'));
        const bool schonGezeigt = vorDemAbbruchGezeigt(abbruch.ausgabe, punkt, bitte);
        const bool verlangt = texte.contains(bitte) || texte.contains(QLatin1String("Bitte geben Sie sie der Bank"));
        EXPECT_TRUE(schonGezeigt || verlangt) << wo << ": the request is lost\n" << texte.toStdString();
        if (verlangt) {
            EXPECT_TRUE(texte.contains(lauf)) << wo << ": " << texte.toStdString();
        }
        EXPECT_EQ(zahlungen(ordner), gebucht) << wo;
        EXPECT_EQ(QFile::exists(Lastschriftlauf::dateipfad()), !abgeschnitten) << wo;
        EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad())) << wo;
        dialoge.protokoll.clear();
        {
            frmSEPA f(liste);
        }
        EXPECT_EQ(dialoge.meldungstexte(), QStringList()) << wo;
    }
    vorlageZurueck();
}

INSTANTIATE_TEST_SUITE_P(Entwurf, Lastschriftoeffnungsabbruch, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "Abgeschnitten" : "Ganz");
                         });

// The child's message seam: each message is printed as it is shown, with
// the number of changes made before it.
class SofortMeldendeDialoge : public GeskripteteDialoge
{
public:
    void meldung(const QString& text, Symbol symbol) override
    {
        std::printf("gezeigt %lld %s\n", static_cast<long long>(Schreibpunkte::anzahl()),
                    qPrintable(QString(text).replace(QLatin1String("\r\n"), QLatin1String(" "))));
        std::fflush(stdout);
        GeskripteteDialoge::meldung(text, symbol);
    }
};

// A child's club: the program's variables for its folder, and its changes
// counted there, to the one that kills it.
void kindeinrichten(const QString& ordner)
{
    programmvariablenzuruecksetzen();
    programmordner = testprogrammordner();
    datenordner = ordner;
    datenbankpfad = ordner + qEnvironmentVariable("ZEB_DATENBANKDATEI");
    berechnungsdatum = qEnvironmentVariable("ZEB_BERECHNUNGSDATUM");
    Schreibpunkte::datenbankbeobachten();
    Abbruchlauf::kindbeobachtet(ordner);
}

// The child of the opening's kill tests: opens the SEPA window on the
// club of its folder, killed at the change ZEB_ABBRUCH_BEI names.
TEST(LastschriftoeffnungKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Lastschriftoeffnungsabbruch";
    SofortMeldendeDialoge dialoge;
    AufzeichnendesBetriebssystem os;
    kindeinrichten(ordner);
    Mitgliederlistenattrappe liste;
    {
        frmSEPA f(liste);
    }
    Abbruchlauf::kindpunkteausgeben();
}

// The child: opens the SEPA window on the club of its folder and writes
// the bank file, killed at the change ZEB_ABBRUCH_BEI names.
TEST(LastschriftabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Lastschriftabbruch";
    GeskripteteDialoge dialoge;
    dialoge.antworten = {Antwort::Ja, Antwort::Ja, Antwort::Ja};
    AufzeichnendesBetriebssystem os;
    os.desktop = ordner + QStringLiteral("Desktop");
    kindeinrichten(ordner);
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
