#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"
#include "platform/Gesamtersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <functional>

#include <unistd.h>

namespace {

using Schreibpunkte::Art;

// A club whose class table and database are links into a shared folder,
// a restore of it killed midway (the folder and the class table have their
// new content, the database its old one), and beside it a home folder of
// the owner's that has nothing to do with the club.
class Ersetzungsvermerk_ : public Schreibordnertest
{
protected:
    void SetUp() override
    {
        Schreibordnertest::SetUp();
        for (const char* name : {"Daten", "geteilt", "Heim"})
            QDir(pfad(QString::fromUtf8(name))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten()));
        ASSERT_TRUE(QDir().mkpath(geteilt()));
        ASSERT_TRUE(QDir().mkpath(fotos()));
        anlegen(daten() + QStringLiteral("/SEPA.DAT"), "alt");
        for (const QString& name : verknuepft()) {
            anlegen(geteilt() + name, "alt");
            ASSERT_TRUE(QFile::link(geteilt() + name, daten() + QLatin1Char('/') + name));
        }
        anlegen(fotos() + QStringLiteral("/bild.jpg"), "Urlaub");
        anlegen(brief(), "Brief");
    }

    QString daten() const { return pfad(QStringLiteral("Daten/Verein")); }
    QString geteilt() const { return pfad(QStringLiteral("geteilt/")); }
    QString fotos() const { return pfad(QStringLiteral("Heim/Fotos")); }
    QString brief() const { return pfad(QStringLiteral("Heim/brief.txt")); }
    QString datenbank() const { return geteilt() + QStringLiteral("zeb7.mdb"); }
    QString klassen() const { return geteilt() + QStringLiteral("Klassen_ZEB7.ZEB"); }
    static QStringList verknuepft() { return {QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("zeb7.mdb")}; }
    QString vermerk() const { return Gesamtersetzung::vermerkpfad(daten()); }

    // A restore put in place as a restore builds it.
    Gesamtersetzung::Ergebnis einsetzen()
    {
        const QString neu = Dateiersetzung::zwischenordneranlegen(daten());
        anlegen(neu + QStringLiteral("/SEPA.DAT"), "neu");
        QVector<Gesamtersetzung::Datei> dateien;
        for (const QString& name : verknuepft()) {
            const QString ziel = geteilt() + name;
            EXPECT_TRUE(Dateiersetzung::verknuepfungkopieren(QDir(daten()).filePath(name), QDir(neu).filePath(name)));
            dateien.append({ziel, Dateiersetzung::zwischenname(ziel)});
            anlegen(dateien.last().entwurf, "neu");
        }
        const auto ergebnis = Gesamtersetzung(daten(), QStringLiteral("Die Rückgewinnung der Datensicherung X.zip"))
                                  .einsetzen(neu, dateien, nullptr);
        Schreibpunkte::zuruecksetzen();
        return ergebnis;
    }
    // The database cannot take its new content, nor the class table its old
    // one back: the record stays for the start.
    void abbrechen()
    {
        Schreibpunkte::fehlervortaeuschen(Art::Umbenennen, datenbank(), EIO);
        Schreibpunkte::fehlervortaeuschen(Art::Synchronisieren, klassen() + QStringLiteral(".zeb-alt"), EIO);
        ASSERT_EQ(einsetzen(), Gesamtersetzung::Ergebnis::unvollendet);
        ASSERT_EQ(stand(), (QStringList{QStringLiteral("neu"), QStringLiteral("alt"), QStringLiteral("neu")}));
    }

    QJsonObject vermerklesen() const { return QJsonDocument::fromJson(inhalt(vermerk())).object(); }
    void vermerkschreiben(const QJsonObject& o) const { anlegen(vermerk(), QJsonDocument(o).toJson()); }
    static QString nummer(const QString& pfad) { return QString::number(quint64(eintrag(pfad).st_ino)); }

    // What the club's files hold, read through the links, and the home's.
    QStringList stand() const
    {
        QStringList inhalte;
        const QStringList namen = verknuepft() << QStringLiteral("SEPA.DAT");
        for (const QString& name : namen)
            inhalte << QString::fromUtf8(inhalt(daten() + QLatin1Char('/') + name));
        return inhalte;
    }
    QStringList heim() const
    {
        return {QString::fromUtf8(inhalt(fotos() + QStringLiteral("/bild.jpg"))), QString::fromUtf8(inhalt(brief()))};
    }
    static QStringList ganz(const char* inhalt) { return QStringList(3, QString::fromUtf8(inhalt)); }

    // Whatever stands beside the data folder and the shared files.
    QStringList reste() const
    {
        const auto eintraege = [](const QString& wo) {
            return QDir(wo).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        QStringList namen = eintraege(pfad(QStringLiteral("Daten"))) + eintraege(geteilt());
        namen.removeAll(QStringLiteral("Verein"));
        for (const QString& name : verknuepft())
            namen.removeAll(name);
        return namen;
    }
};

// A record that is not the club's own (planted by a member of the group in
// the shared parent folder, or come along with a copied club folder) is
// named with the reason, and nothing is touched: neither the home's files
// it names nor the club's. The club's own record is then obeyed.
TEST_F(Ersetzungsvermerk_, FremdeAufzeichnungWirdGenanntUndNichtBefolgt)
{
    struct Fall
    {
        const char* name;
        bool entwurfweg; // the database's draft gone: the start would undo
        std::function<void(QJsonObject&)> aendern;
        QString grund;
    };
    const auto teil = [](QJsonObject& o, int i, const char* feld, const QString& wert) {
        QJsonArray teile = o[QStringLiteral("teile")].toArray();
        QJsonObject t = teile[i].toObject();
        t[QLatin1String(feld)] = wert;
        teile[i] = t;
        o[QStringLiteral("teile")] = teile;
    };
    const QString nie = QStringLiteral("einem Namen, den ZEB 7.0 dafür nie vergibt");
    const std::vector<Fall> faelle{
        {"fremder Ordner als bisheriger Inhalt, zu Ende geführt", false,
         [&](QJsonObject& o) {
             o[QStringLiteral("neu")] = fotos();
             o[QStringLiteral("altkennung")] = nummer(fotos());
         },
         QStringLiteral("den anderen Inhalt des Datenordners sucht sie unter \"%1\", ").arg(fotos()) + nie},
        {"fremder Ordner als neuer Inhalt, rückgängig gemacht", true,
         [&](QJsonObject& o) {
             o[QStringLiteral("altkennung")] = nummer(daten());
             o[QStringLiteral("neu")] = fotos();
             o[QStringLiteral("neukennung")] = nummer(fotos());
         },
         QStringLiteral("den anderen Inhalt des Datenordners sucht sie unter \"%1\"").arg(fotos())},
        {"fremde Datei, zu Ende geführt", false,
         [&](QJsonObject& o) {
             const QString entwurf = Dateiersetzung::zwischenname(brief());
             anlegen(entwurf, "fremd");
             teil(o, 1, "ziel", brief());
             teil(o, 1, "entwurf", entwurf);
             teil(o, 1, "alt", brief() + QStringLiteral(".zeb-alt"));
             teil(o, 1, "entwurfkennung", nummer(entwurf));
         },
         QStringLiteral("sie will die Datei \"%1\" ersetzen, zu der keine Verknüpfung im Datenordner führt").arg(brief())},
        {"fremde Datei als bisheriger Inhalt, rückgängig gemacht", true,
         [&](QJsonObject& o) { teil(o, 1, "alt", brief()); },
         QStringLiteral("den bisherigen Inhalt von \"%1\" sucht sie unter \"%2\", ").arg(datenbank(), brief()) + nie},
        {"fremde Datei als Entwurf", false,
         [&](QJsonObject& o) {
             teil(o, 1, "entwurf", brief());
             teil(o, 1, "entwurfkennung", nummer(brief()));
         },
         QStringLiteral("den neuen Inhalt von \"%1\" sucht sie unter \"%2\", ").arg(datenbank(), brief()) + nie},
        {"Aufzeichnung eines anderen Ordners", false,
         [&](QJsonObject& o) { o[QStringLiteral("ordner")] = pfad(QStringLiteral("Daten/Anderer")); },
         QStringLiteral("sie gehört zum Ordner \"%1\", nicht zu dem Datenordner, neben dem sie steht")
             .arg(pfad(QStringLiteral("Daten/Anderer")))},
        {"anderes Benutzerkonto", false, nullptr,
         QStringLiteral("sie stammt weder von diesem Benutzerkonto")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (!f.aendern && ::geteuid() != 0)
            continue; // only root gives a file to another account
        abbrechen();
        if (f.entwurfweg) {
            ASSERT_TRUE(QFile::remove(Dateiersetzung::zwischenname(datenbank())));
        }
        const QJsonObject echt = vermerklesen();
        QJsonObject fremd = echt;
        if (f.aendern) {
            f.aendern(fremd);
            vermerkschreiben(fremd);
        } else {
            ASSERT_EQ(::chown(QFile::encodeName(vermerk()).constData(), 4242, 4242), 0);
        }
        const QByteArray text = inhalt(vermerk());
        const QStringList zwischenstand = stand();
        const QStringList uebrig = reste();

        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_TRUE(abschluss.beenden);
        EXPECT_TRUE(abschluss.meldung.contains(QStringLiteral("Neben dem Datenordner steht die Aufzeichnung einer "
                                                              "unterbrochenen Rückgewinnung oder Datenübernahme:\r\n\r\n")
                                               + vermerk() + QStringLiteral("\r\n\r\nSie ist nicht die dieses "
                                                                            "Datenordners: ")
                                               + f.grund))
            << abschluss.meldung.toStdString();
        EXPECT_EQ(heim(), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Brief")}));
        EXPECT_EQ(stand(), zwischenstand);
        EXPECT_EQ(reste(), uebrig);
        EXPECT_EQ(inhalt(vermerk()), text);

        // The club's own record: the start settles it.
        ASSERT_TRUE(QFile::remove(vermerk()));
        vermerkschreiben(echt);
        const Gesamtersetzung::Abschluss eigener = Gesamtersetzung::abschliessen(daten());
        EXPECT_FALSE(eigener.beenden) << eigener.meldung.toStdString();
        EXPECT_EQ(stand(), ganz(f.entwurfweg ? "alt" : "neu"));
        EXPECT_EQ(reste(), QStringList());
        EXPECT_EQ(heim(), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Brief")}));
        SetUp();
    }
}

// A disk attached again under another device number (a USB disk, a share
// mounted anew): a record that names the contents by device and file
// number, as an earlier version wrote it, is settled by the file number.
TEST_F(Ersetzungsvermerk_, NeuEingehaengterDatentraegerWirdAbgeschlossen)
{
    for (const bool entwurfweg : {false, true}) {
        SCOPED_TRACE(entwurfweg ? "rückgängig" : "zu Ende");
        abbrechen();
        if (entwurfweg) {
            ASSERT_TRUE(QFile::remove(Dateiersetzung::zwischenname(datenbank())));
        }
        QJsonObject o = vermerklesen();
        const auto andereseinhaengen = [](const QJsonValue& kennung) {
            return QStringLiteral("4711:") + kennung.toString();
        };
        for (const char* feld : {"neukennung", "altkennung"})
            o[QLatin1String(feld)] = andereseinhaengen(o[QLatin1String(feld)]);
        QJsonArray teile = o[QStringLiteral("teile")].toArray();
        for (QJsonValueRef wert : teile) {
            QJsonObject t = wert.toObject();
            t[QStringLiteral("entwurfkennung")] = andereseinhaengen(t[QStringLiteral("entwurfkennung")]);
            wert = t;
        }
        o[QStringLiteral("teile")] = teile;
        vermerkschreiben(o);

        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_FALSE(abschluss.beenden);
        EXPECT_TRUE(abschluss.meldung.contains(entwurfweg ? QStringLiteral("jetzt beim Programmstart rückgängig gemacht")
                                                          : QStringLiteral("jetzt beim Programmstart zu Ende geführt")))
            << abschluss.meldung.toStdString();
        EXPECT_EQ(stand(), ganz(entwurfweg ? "alt" : "neu"));
        EXPECT_EQ(reste(), QStringList());
        SetUp();
    }
}

// A run that put everything in place but could not remove all it left (a
// disk that answers a removal with an error) does not hold up a later
// start, even once a linked file has been saved since: the start removes
// what is left, record included, and says nothing.
TEST_F(Ersetzungsvermerk_, VollendeterLaufMitResten)
{
    struct Fall
    {
        const char* name;
        std::vector<std::pair<Art, QString>> fehler;
    };
    const std::vector<Fall> faelle{
        {"Aufzeichnung bleibt", {{Art::Loeschen, vermerk()}}},
        {"bisheriger Inhalt bleibt", {{Art::Loeschen, klassen() + QStringLiteral(".zeb-alt")}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (const auto& [art, pfad] : f.fehler)
            Schreibpunkte::fehlervortaeuschen(art, pfad, EIO);
        ASSERT_EQ(einsetzen(), Gesamtersetzung::Ergebnis::eingesetzt);
        EXPECT_EQ(stand(), ganz("neu"));
        EXPECT_NE(reste(), QStringList());
        ASSERT_TRUE(Dateiersetzung::schreiben(daten() + QStringLiteral("/Klassen_ZEB7.ZEB"), "gespeichert"));

        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_FALSE(abschluss.beenden);
        EXPECT_EQ(abschluss.meldung, QString());
        EXPECT_EQ(stand(), (QStringList{QStringLiteral("gespeichert"), QStringLiteral("neu"), QStringLiteral("neu")}));
        EXPECT_EQ(reste(), QStringList());
        SetUp();
    }
}

// Where a start can neither finish nor undo (the share with the linked
// files is not mounted), its words name the record and promise only that
// each start tries again, which the next one does.
TEST_F(Ersetzungsvermerk_, UnentscheidbarNenntDieAufzeichnung)
{
    abbrechen();
    const QString weg = pfad(QStringLiteral("weg"));
    ASSERT_TRUE(QDir().rename(geteilt(), weg));
    const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
    EXPECT_TRUE(abschluss.beenden);
    EXPECT_TRUE(abschluss.meldung.contains(QStringLiteral("Jeder Programmstart versucht, den Vorgang nach der "
                                                          "Aufzeichnung \"%1\" abzuschließen. Entfernen Sie diese "
                                                          "Aufzeichnung nicht")
                                               .arg(vermerk())))
        << abschluss.meldung.toStdString();
    ASSERT_TRUE(QDir().rename(weg, geteilt()));
    EXPECT_TRUE(Gesamtersetzung::abschliessen(daten()).meldung.contains(QStringLiteral("zu Ende geführt")));
    EXPECT_EQ(stand(), ganz("neu"));
    EXPECT_EQ(reste(), QStringList());
}

} // namespace
