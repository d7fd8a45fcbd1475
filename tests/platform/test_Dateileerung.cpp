#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateileerung.h"
#include "platform/Schreibpunkte.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <functional>

namespace {

using Schreibpunkte::Art;

// The serial letter run's two files in the club's folder, the database
// beside them, and a home folder of the owner's beside the club.
class Dateileerung_ : public Schreibordnertest
{
protected:
    void SetUp() override
    {
        Schreibordnertest::SetUp();
        ASSERT_TRUE(QDir().mkpath(verein()));
        ASSERT_TRUE(QDir().mkpath(pfad(QStringLiteral("Heim"))));
        anlegen(liste(), "Lieber Hans");
        anlegen(mail(), "###Mailinfo### 1");
        anlegen(datenbank(), "301 Mitglieder");
        anlegen(brief(), "Brief");
    }

    QString verein() const { return pfad(QStringLiteral("Verein")); }
    QString liste() const { return verein() + QStringLiteral("/liste.txt"); }
    QString mail() const { return verein() + QStringLiteral("/mail.txt"); }
    QString datenbank() const { return verein() + QStringLiteral("/zeb7.mdb"); }
    QString brief() const { return pfad(QStringLiteral("Heim/brief.txt")); }
    QString vermerk() const { return Dateileerung::vermerkpfad(verein()); }

    QStringList stand() const
    {
        return {QString::fromUtf8(inhalt(liste())), QString::fromUtf8(inhalt(mail())),
                QString::fromUtf8(inhalt(datenbank())), QString::fromUtf8(inhalt(brief()))};
    }
    QStringList vorher() const
    {
        return {QStringLiteral("Lieber Hans"), QStringLiteral("###Mailinfo### 1"), QStringLiteral("301 Mitglieder"),
                QStringLiteral("Brief")};
    }
    QStringList leer() const
    {
        QStringList s = vorher();
        s[0].clear();
        s[1].clear();
        return s;
    }
    // Whatever stands in the club's folder beside its files.
    QStringList reste() const
    {
        QStringList namen = QDir(verein()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const char* name : {"liste.txt", "mail.txt", "zeb7.mdb"})
            namen.removeAll(QString::fromUtf8(name));
        return namen;
    }

    bool leeren(QString* fehler)
    {
        Dateileerung leerung({liste(), mail()});
        return leerung.vorbereiten(fehler) && leerung.vollziehen(fehler);
    }

    // A file's content as a record names it.
    static QString kennung(const QByteArray& daten)
    {
        return QStringLiteral("%1:%2").arg(daten.size()).arg(
            QString::fromLatin1(QCryptographicHash::hash(daten, QCryptographicHash::Sha256).toHex()));
    }
};

// Where mail.txt cannot take its empty content (an immutable file, a
// share that refuses), liste.txt gets its content back: both as before,
// and the message says neither was emptied. Where even that fails, the
// record stays and the message says so; the next start then empties both,
// and says so.
TEST_F(Dateileerung_, BeideOderKeine)
{
    struct Fall
    {
        const char* name;
        bool zurueckscheitert;
        QString worte;
    };
    const Fall faelle[] = {
        {"mail.txt nicht ersetzbar", false,
         QStringLiteral("Keine der Dateien liste.txt und mail.txt wurde geleert; beide haben ihren Inhalt von vorher.")},
        {"und liste.txt nicht zurückzuholen", true,
         QStringLiteral("Die Dateien liste.txt und mail.txt konnten nicht zusammen geleert werden")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Schreibpunkte::fehlervortaeuschen(Art::Umbenennen, mail(), EPERM);
        if (f.zurueckscheitert)
            Schreibpunkte::fehlervortaeuschen(Art::Synchronisieren, liste() + QStringLiteral(".zeb-alt"), EIO);
        QString fehler;
        EXPECT_FALSE(leeren(&fehler));
        Schreibpunkte::zuruecksetzen();
        EXPECT_TRUE(fehler.contains(f.worte)) << fehler.toStdString();
        if (!f.zurueckscheitert) {
            EXPECT_EQ(stand(), vorher());
            EXPECT_EQ(reste(), QStringList());
            continue;
        }
        EXPECT_TRUE(QFileInfo::exists(vermerk()));
        const Gesamtersetzung::Abschluss abschluss = Dateileerung::abschliessen(verein());
        EXPECT_FALSE(abschluss.beenden);
        EXPECT_TRUE(abschluss.meldung.contains(QStringLiteral("Die Dateien liste.txt, mail.txt sind jetzt alle geleert.")))
            << abschluss.meldung.toStdString();
        EXPECT_EQ(stand(), leer());
        EXPECT_EQ(reste(), QStringList());
    }
}

// An emptying record written by another member of the group into the
// shared folder, or one that is no record of this version, is named and
// nothing is emptied: not the database, not a file of the owner's home,
// not the run's files.
TEST_F(Dateileerung_, FremdeAufzeichnungLeertNichts)
{
    const auto aufzeichnung = [&](const QString& name, const QString& ziel) {
        const QString entwurf = Dateiersetzung::zwischenname(ziel);
        anlegen(entwurf, QByteArray());
        QJsonObject teil{{QStringLiteral("name"), name},
                         {QStringLiteral("entwurf"), QFileInfo(entwurf).fileName()},
                         {QStringLiteral("neu"), kennung(QByteArray())},
                         {QStringLiteral("alt"), kennung(inhalt(ziel))}};
        return QJsonDocument(QJsonObject{{QStringLiteral("fassung"), 2},
                                         {QStringLiteral("art"), QStringLiteral("leerung")},
                                         {QStringLiteral("vorgang"), QStringLiteral("Das Leeren")},
                                         {QStringLiteral("begonnen"), QStringLiteral("2026-12-17T06:00:00")},
                                         {QStringLiteral("prozess"), 4711},
                                         {QStringLiteral("teile"), QJsonArray{teil}}})
            .toJson();
    };
    struct Fall
    {
        const char* name;
        std::function<void()> anlegen;
        QString grund;
    };
    const std::vector<Fall> faelle{
        {"die Datenbank", [&] { anlegen(vermerk(), aufzeichnung(QStringLiteral("zeb7.mdb"), datenbank())); },
         QStringLiteral("sie will die Datei \"zeb7.mdb\" leeren, die ZEB 7.0 nach einem Druck nie leert")},
        {"eine Datei im Heim",
         [&] { anlegen(vermerk(), aufzeichnung(QStringLiteral("../Heim/brief.txt"), brief())); },
         QStringLiteral("sie nennt die Datei \"../Heim/brief.txt\", die nicht im Datenordner steht")},
        {"eine Datei im Heim mit Pfad", [&] { anlegen(vermerk(), aufzeichnung(brief(), brief())); },
         QStringLiteral("die nicht im Datenordner steht")},
        {"eine Verknüpfung",
         [&] {
             anlegen(pfad(QStringLiteral("Heim/vermerk")), aufzeichnung(QStringLiteral("liste.txt"), liste()));
             ASSERT_TRUE(QFile::link(pfad(QStringLiteral("Heim/vermerk")), vermerk()));
         },
         QStringLiteral("sie ist eine Verknüpfung")},
        {"für die Gruppe änderbar",
         [&] {
             anlegen(vermerk(), aufzeichnung(QStringLiteral("liste.txt"), liste()));
             ASSERT_EQ(::chmod(QFile::encodeName(vermerk()).constData(), 0664), 0);
         },
         QStringLiteral("können andere sie ändern")},
        {"frühere Fassung",
         [&] { anlegen(vermerk(), datenbank().toUtf8() + "\n2049:12:15:1700000000:1700000000\n"); },
         QStringLiteral("Eine frühere Fassung von ZEB 7.0 hat sie beim Leeren der Dateien liste.txt und mail.txt")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.anlegen();
        const Gesamtersetzung::Abschluss abschluss = Dateileerung::abschliessen(verein());
        // The start goes on; the next print run refuses.
        EXPECT_TRUE(abschluss.beenden);
        EXPECT_FALSE(abschluss.meldung.contains(QStringLiteral("wird jetzt beendet"))) << abschluss.meldung.toStdString();
        EXPECT_TRUE(abschluss.meldung.contains(vermerk())) << abschluss.meldung.toStdString();
        EXPECT_TRUE(abschluss.meldung.contains(f.grund)) << abschluss.meldung.toStdString();
        EXPECT_EQ(stand(), vorher());
        // The next print run refuses with the same words, and empties nothing.
        QString fehler;
        EXPECT_FALSE(leeren(&fehler));
        EXPECT_TRUE(fehler.contains(f.grund)) << fehler.toStdString();
        EXPECT_EQ(stand(), vorher());
        QFile::remove(vermerk());
        for (const QString& ziel : {datenbank(), brief(), liste()})
            QFile::remove(Dateiersetzung::zwischenname(ziel));
        QFile::remove(pfad(QStringLiteral("Heim/vermerk")));
    }
    QString fehler;
    EXPECT_TRUE(leeren(&fehler)) << fehler.toStdString();
    EXPECT_EQ(stand(), leer());
}

} // namespace
