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
#include <QProcess>

#include <cerrno>
#include <functional>

#include <unistd.h>

namespace {

using Schreibpunkte::Art;

const QString neuerstand = QStringLiteral("haben jetzt den neuen Stand");
const QString alterstand = QStringLiteral("haben wieder den Stand von vorher");

// A club whose class table and database are links (relative ones, as a
// club that moves its disk keeps them) into a shared folder beside it,
// and beside it a home folder of the owner's that has nothing to do with
// the club. Everything below one root, so a copy of the root is the club
// on a disk mounted anew: every file numbered anew, at the same place or
// another.
class Ersetzungsvermerk_ : public Schreibordnertest
{
protected:
    void SetUp() override
    {
        Schreibordnertest::SetUp();
        anfangsstand(pfad(QString()));
    }

    void anfangsstand(const QString& wurzel)
    {
        for (const char* name : {"Daten", "geteilt", "Heim"})
            QDir(wurzel + QLatin1Char('/') + QString::fromUtf8(name)).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(daten(wurzel)));
        ASSERT_TRUE(QDir().mkpath(wurzel + QStringLiteral("/geteilt")));
        ASSERT_TRUE(QDir().mkpath(fotos()));
        anlegen(daten(wurzel) + QStringLiteral("/SEPA.DAT"), "alt");
        for (const QString& name : verknuepft()) {
            anlegen(wurzel + QStringLiteral("/geteilt/") + name, "alt");
            ASSERT_TRUE(QFile::link(QStringLiteral("../../geteilt/") + name, daten(wurzel) + QLatin1Char('/') + name));
        }
        anlegen(fotos() + QStringLiteral("/bild.jpg"), "Urlaub");
        anlegen(brief(), "Brief");
    }

    QString daten(const QString& wurzel) const { return wurzel + QStringLiteral("/Daten/Verein"); }
    QString daten() const { return daten(pfad(QString())); }
    QString geteilt() const { return pfad(QStringLiteral("geteilt/")); }
    QString fotos() const { return pfad(QStringLiteral("Heim/Fotos")); }
    QString brief() const { return pfad(QStringLiteral("Heim/brief.txt")); }
    QString datenbank() const { return geteilt() + QStringLiteral("zeb7.mdb"); }
    QString klassen() const { return geteilt() + QStringLiteral("Klassen_ZEB7.ZEB"); }
    static QStringList verknuepft() { return {QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("zeb7.mdb")}; }
    QString vermerk() const { return Gesamtersetzung::vermerkpfad(daten()); }

    // A restore (or take-over) put in place as it builds its new content:
    // "neu" in every file.
    Gesamtersetzung::Ergebnis einsetzen(const QString& vorgang = QStringLiteral("Die Rückgewinnung der "
                                                                                 "Datensicherung X.zip"))
    {
        const QString neu = Dateiersetzung::zwischenordneranlegen(daten());
        anlegen(neu + QStringLiteral("/SEPA.DAT"), "neu");
        QVector<Gesamtersetzung::Datei> dateien;
        for (const QString& name : verknuepft()) {
            const QString ziel = geteilt() + name;
            EXPECT_TRUE(Dateiersetzung::verknuepfungkopieren(QDir(daten()).filePath(name), QDir(neu).filePath(name)));
            dateien.append({name, ziel, Dateiersetzung::zwischenname(ziel)});
            anlegen(dateien.last().entwurf, "neu");
        }
        const auto ergebnis = Gesamtersetzung(daten(), vorgang).einsetzen(neu, dateien, nullptr);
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
    void vermerkschreiben(const QJsonObject& o) const
    {
        QFile::remove(vermerk());
        anlegen(vermerk(), QJsonDocument(o).toJson());
    }

    // What the club's files hold, read through the links.
    QStringList stand(const QString& wurzel) const
    {
        QStringList inhalte;
        const QStringList namen = verknuepft() << QStringLiteral("SEPA.DAT");
        for (const QString& name : namen)
            inhalte << QString::fromUtf8(inhalt(daten(wurzel) + QLatin1Char('/') + name));
        return inhalte;
    }
    QStringList stand() const { return stand(pfad(QString())); }
    QStringList heim() const
    {
        return {QString::fromUtf8(inhalt(fotos() + QStringLiteral("/bild.jpg"))), QString::fromUtf8(inhalt(brief()))};
    }
    static QStringList ganz(const char* inhalt) { return QStringList(3, QString::fromUtf8(inhalt)); }

    // Whatever stands beside the data folder and the shared files, and in
    // the data folder beyond the club's files.
    QStringList reste(const QString& wurzel) const
    {
        const auto eintraege = [](const QString& wo) {
            return QDir(wo).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        };
        QStringList namen = eintraege(wurzel + QStringLiteral("/Daten")) + eintraege(wurzel + QStringLiteral("/geteilt"))
                            + eintraege(daten(wurzel));
        namen.removeAll(QStringLiteral("Verein"));
        namen.removeAll(QStringLiteral("SEPA.DAT"));
        for (const QString& name : verknuepft())
            namen.removeAll(name);
        return namen;
    }
    QStringList reste() const { return reste(pfad(QString())); }

    static void kopieren(const QString& von, const QString& nach)
    {
        ASSERT_TRUE(QDir().mkpath(nach));
        for (const char* name : {"Daten", "geteilt"})
            QDir(nach + QLatin1Char('/') + QString::fromUtf8(name)).removeRecursively();
        for (const char* name : {"Daten", "geteilt"})
            ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"),
                                                               von + QLatin1Char('/') + QString::fromUtf8(name), nach}),
                      0);
    }
};

// A restore or take-over killed at each change it makes, the disk then
// attached anew (every file numbered anew) at the same place or another:
// the start leaves the club's files all old or all new, the words say
// which, and nothing of the run is left. A start that finds the record of
// a run killed after it settled says which state the club has as well.
TEST_F(Ersetzungsvermerk_, AbgebrochenUndNeuEingehaengtGanzAltOderGanzNeu)
{
    for (const QString& vorgang : {QStringLiteral("Die Rückgewinnung der Datensicherung X.zip"),
                                   QStringLiteral("Die Übernahme der Daten aus ZEB 6.0")}) {
        SCOPED_TRACE(vorgang.toStdString());
        anfangsstand(pfad(QString()));
        QStringList punkte;
        Schreibpunkte::ordnerBeobachten(pfad(QString()));
        Schreibpunkte::zuschauen([&](Art art, const QString& ort) {
            punkte << Schreibpunkte::artname(art) + QLatin1Char(' ') + ort;
            kopieren(pfad(QString()), pfad(QStringLiteral("abbruch/%1").arg(punkte.size())));
        });
        ASSERT_EQ(einsetzen(vorgang), Gesamtersetzung::Ergebnis::eingesetzt);
        Schreibpunkte::zuschauen({});
        ASSERT_EQ(stand(), ganz("neu"));
        int alt = 0;
        int neu = 0;
        for (int n = 1; n <= punkte.size(); ++n) {
            const std::string wo = "kill at " + punkte[n - 1].toStdString();
            const QString abbruch = pfad(QStringLiteral("abbruch/%1").arg(n));
            for (const QString& wurzel : {pfad(QString()), pfad(QStringLiteral("anderswo"))}) {
                SCOPED_TRACE(wurzel == pfad(QString()) ? "am selben Ort" : "an anderem Ort");
                kopieren(abbruch, wurzel);
                const bool vermerkt = QFileInfo::exists(Gesamtersetzung::vermerkpfad(daten(wurzel)));
                const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten(wurzel));
                EXPECT_FALSE(abschluss.beenden) << wo << "\n" << abschluss.meldung.toStdString();
                const QStringList jetzt = stand(wurzel);
                EXPECT_TRUE(jetzt == ganz("alt") || jetzt == ganz("neu")) << wo << " " << jetzt.join(',').toStdString();
                // Before its record stood, the run left only temporary names,
                // which a start removes as those of a dead process (this one
                // still runs).
                QStringList uebrig = reste(wurzel);
                if (!vermerkt)
                    uebrig.removeIf([](const QString& name) { return Dateiersetzung::zwischenstand(name).has_value(); });
                EXPECT_EQ(uebrig, QStringList()) << wo;
                EXPECT_EQ(abschluss.meldung.isEmpty(), !vermerkt) << wo;
                if (vermerkt) {
                    EXPECT_TRUE(abschluss.meldung.startsWith(vorgang + QStringLiteral(", begonnen am "))) << wo;
                    EXPECT_TRUE(abschluss.meldung.contains(jetzt == ganz("neu") ? neuerstand : alterstand))
                        << wo << "\n" << abschluss.meldung.toStdString();
                }
                (jetzt == ganz("neu") ? neu : alt) += 1;
            }
        }
        // Kills before the folder's exchange leave the old state, kills
        // after it the new one.
        EXPECT_GT(alt, 0);
        EXPECT_GT(neu, 0);
        QDir(pfad(QStringLiteral("abbruch"))).removeRecursively();
    }
}

// A record that is not the club's own (written by another member of the
// group, edited, or come along with a copied club folder) is named with
// the reason, and nothing is touched: neither the home's files it names
// nor the club's. The club's own record is then obeyed. A "decided" field
// added to the club's own record changes nothing: the start decides from
// what stands.
TEST_F(Ersetzungsvermerk_, FremdeAufzeichnungWirdGenanntUndNichtBefolgt)
{
    struct Fall
    {
        const char* name;
        std::function<void(QJsonObject&)> aendern; // the record as another member writes it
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
    const QString heimentwurf = Dateiersetzung::zwischenname(brief());
    const std::vector<Fall> faelle{
        {"fremder Ordner als anderer Inhalt", [&](QJsonObject& o) { o[QStringLiteral("neu")] = fotos(); },
         QStringLiteral("den anderen Inhalt des Datenordners sucht sie unter \"%1\", ").arg(fotos()) + nie},
        {"anderer Inhalt mit ..",
         [&](QJsonObject& o) { o[QStringLiteral("neu")] = QStringLiteral("../Heim/Fotos"); },
         QStringLiteral("den anderen Inhalt des Datenordners sucht sie unter \"../Heim/Fotos\", ") + nie},
        {"Datei außerhalb des Vereins", [&](QJsonObject& o) { teil(o, 1, "name", brief()); },
         QStringLiteral("sie nennt die Datei \"%1\", die nicht im Datenordner steht").arg(brief())},
        {"Datei mit ..", [&](QJsonObject& o) { teil(o, 1, "name", QStringLiteral("..")); },
         QStringLiteral("sie nennt die Datei \"..\", die nicht im Datenordner steht")},
        {"Datei ohne Verknüpfung", [&](QJsonObject& o) { teil(o, 1, "name", QStringLiteral("SEPA.DAT")); },
         QStringLiteral("sie will die Datei \"%1/SEPA.DAT\" ersetzen, zu der keine Verknüpfung im Datenordner führt")
             .arg(daten())},
        {"fremde Datei als Entwurf", [&](QJsonObject& o) { teil(o, 1, "entwurf", QStringLiteral("../Heim/brief.txt")); },
         QStringLiteral("den neuen Inhalt von \"%1\" sucht sie unter \"../Heim/brief.txt\", ").arg(datenbank()) + nie},
        {"Verknüpfung durch einen verknüpften Ordner mit ..",
         [&](QJsonObject& o) {
             // A link to a linked folder, and ".." after it: the kernel
             // follows the link first and lands in the home.
             EXPECT_TRUE(QFile::link(pfad(QStringLiteral("Heim/Fotos")), daten() + QStringLiteral("/Bilder")));
             EXPECT_TRUE(QFile::link(QStringLiteral("Bilder/../brief.txt"), daten() + QStringLiteral("/Brief")));
             anlegen(heimentwurf, "fremd");
             teil(o, 1, "name", QStringLiteral("Brief"));
             teil(o, 1, "entwurf", QFileInfo(heimentwurf).fileName());
         },
         QStringLiteral("Die Datei \"%1\" hat weder ihren bisherigen noch ihren neuen Inhalt").arg(brief())},
        {"Aufzeichnung einer früheren Fassung",
         [&](QJsonObject& o) {
             o.remove(QStringLiteral("fassung"));
             o[QStringLiteral("ordner")] = daten();
         },
         QStringLiteral("Eine frühere Fassung von ZEB 7.0 hat sie angelegt")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        abbrechen();
        const QJsonObject echt = vermerklesen();
        QJsonObject fremd = echt;
        f.aendern(fremd);
        vermerkschreiben(fremd);
        const QByteArray text = inhalt(vermerk());
        const QStringList zwischenstand = stand();

        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_TRUE(abschluss.beenden);
        EXPECT_TRUE(abschluss.meldung.contains(vermerk())) << abschluss.meldung.toStdString();
        EXPECT_TRUE(abschluss.meldung.contains(f.grund)) << abschluss.meldung.toStdString();
        EXPECT_EQ(heim(), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Brief")}));
        EXPECT_EQ(stand(), zwischenstand);
        EXPECT_EQ(inhalt(vermerk()), text);

        // The club's own record: the start settles it.
        vermerkschreiben(echt);
        QFile::remove(daten() + QStringLiteral("/Bilder"));
        QFile::remove(daten() + QStringLiteral("/Brief"));
        QFile::remove(heimentwurf);
        const Gesamtersetzung::Abschluss eigener = Gesamtersetzung::abschliessen(daten());
        EXPECT_FALSE(eigener.beenden) << eigener.meldung.toStdString();
        EXPECT_EQ(stand(), ganz("neu"));
        EXPECT_EQ(reste(), QStringList());
        EXPECT_EQ(heim(), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Brief")}));
        anfangsstand(pfad(QString()));
    }
}

// What stands at the record's name and how decides whether it is read at
// all: a link is named as a link, a record others may change is named
// with its rights; an added "decided" field is no reason to do what it
// says (the database's draft is gone, so the start must go back).
TEST_F(Ersetzungsvermerk_, AufzeichnungAlsVerknuepfungOderFuerAndereAenderbar)
{
    struct Fall
    {
        const char* name;
        std::function<void()> aendern;
        QString worte;
        bool beenden;
    };
    const std::vector<Fall> faelle{
        {"Verknüpfung",
         [&] {
             ASSERT_TRUE(QFile::rename(vermerk(), pfad(QStringLiteral("Heim/vermerk"))));
             ASSERT_TRUE(QFile::link(pfad(QStringLiteral("Heim/vermerk")), vermerk()));
         },
         QStringLiteral("sie ist eine Verknüpfung (zu \"%1\")").arg(pfad(QStringLiteral("Heim/vermerk"))), true},
        {"für die Gruppe änderbar", [&] { ASSERT_EQ(::chmod(QFile::encodeName(vermerk()).constData(), 0660), 0); },
         QStringLiteral("außer dem Benutzerkonto, das sie angelegt hat, können andere sie ändern"), true},
        {"entschieden hinzugefügt",
         [&] {
             QJsonObject o = vermerklesen();
             o[QStringLiteral("entschieden")] = QStringLiteral("neu");
             vermerkschreiben(o);
             ASSERT_TRUE(QFile::remove(Dateiersetzung::zwischenname(datenbank())));
         },
         QStringLiteral("rückgängig gemacht"), false},
        // In a folder shared with a group, a link another member made is
        // none of the club's: the record naming it is not obeyed, and the
        // reason is that link, not where it might lead.
        {"fremde Verknüpfung im geteilten Ordner",
         [&] {
             ASSERT_EQ(::chmod(QFile::encodeName(daten()).constData(), 02770), 0);
             ASSERT_EQ(::lchown(QFile::encodeName(daten() + QStringLiteral("/zeb7.mdb")).constData(), 4242, gid_t(-1)),
                       0);
         },
         QStringLiteral("sie ist eine Verknüpfung des Benutzerkontos"), true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        abbrechen();
        EXPECT_EQ(modus(vermerk()) & 022, mode_t(0));
        f.aendern();
        const QStringList zwischenstand = stand();
        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_EQ(abschluss.beenden, f.beenden);
        EXPECT_TRUE(abschluss.meldung.contains(f.worte)) << abschluss.meldung.toStdString();
        EXPECT_EQ(stand(), f.beenden ? zwischenstand : ganz("alt"));
        EXPECT_EQ(heim().first(), QStringLiteral("Urlaub"));
        QFile::remove(vermerk());
        QFile::remove(pfad(QStringLiteral("Heim/vermerk")));
        anfangsstand(pfad(QString()));
    }
}

// A record may be changed by its writer alone: readable by the club's
// group where the folder it stands in is shared with it, else by nobody
// else at all.
TEST_F(Ersetzungsvermerk_, AufzeichnungAendertNurIhrSchreiber)
{
    for (const auto& [oben, erwartet] : {std::pair{mode_t(02770), mode_t(0640)}, std::pair{mode_t(0700), mode_t(0600)}}) {
        ASSERT_EQ(::chmod(QFile::encodeName(pfad(QStringLiteral("Daten"))).constData(), oben), 0);
        abbrechen();
        EXPECT_EQ(modus(vermerk()), erwartet);
        EXPECT_FALSE(Gesamtersetzung::abschliessen(daten()).beenden);
        EXPECT_EQ(stand(), ganz("neu"));
        anfangsstand(pfad(QString()));
    }
}

// A marker an earlier version kept beside the folder while it exchanged
// it by two renames is read with the same checks: one naming a folder
// outside the club, or a link, is named and nothing moves; the club's own
// is finished.
TEST_F(Ersetzungsvermerk_, TauschmarkeWirdGeprueft)
{
    const QString marke = daten() + QStringLiteral(".zeb-tausch");
    const QString fertig = daten() + QStringLiteral(".%1.zeb-neu").arg(::getpid() + 1);
    struct Fall
    {
        const char* name;
        std::function<void()> anlegen;
        QString worte; // empty: finished
    };
    const std::vector<Fall> faelle{
        {"Ordner im Heim", [&] { Schreibordnertest::anlegen(marke, fotos().toUtf8()); },
         QStringLiteral("sie nennt \"%1\", keinen Namen").arg(fotos())},
        {"Ordner mit ..",
         [&] { Schreibordnertest::anlegen(marke, (fertig + QStringLiteral("/../../Heim/Fotos")).toUtf8()); },
         QStringLiteral("keinen Namen, den ZEB 7.0 dem neuen Inhalt des Datenordners gibt")},
        {"Verknüpfung",
         [&] {
             Schreibordnertest::anlegen(pfad(QStringLiteral("Heim/marke")), fotos().toUtf8());
             ASSERT_TRUE(QFile::link(pfad(QStringLiteral("Heim/marke")), marke));
         },
         QStringLiteral("sie ist eine Verknüpfung")},
        {"eigene Marke",
         [&] {
             ASSERT_TRUE(QDir().mkdir(fertig));
             Schreibordnertest::anlegen(fertig + QStringLiteral("/SEPA.DAT"), "neu");
             Schreibordnertest::anlegen(marke, fertig.toUtf8());
         },
         QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.anlegen();
        const Gesamtersetzung::Abschluss abschluss = Gesamtersetzung::abschliessen(daten());
        EXPECT_EQ(abschluss.beenden, !f.worte.isEmpty());
        EXPECT_TRUE(abschluss.meldung.contains(f.worte)) << abschluss.meldung.toStdString();
        EXPECT_EQ(heim(), (QStringList{QStringLiteral("Urlaub"), QStringLiteral("Brief")}));
        EXPECT_EQ(inhalt(daten() + QStringLiteral("/SEPA.DAT")), f.worte.isEmpty() ? "neu" : "alt");
        EXPECT_EQ(QFileInfo::exists(marke), !f.worte.isEmpty());
        QFile::remove(marke);
        anfangsstand(pfad(QString()));
    }
}

// A run that put everything in place but could not remove all it left (a
// disk that answers a removal with an error) does not hold up a later
// start, even once a linked file has been saved since: the start removes
// what is left, record included, and says that the club has the new state.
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
        EXPECT_TRUE(abschluss.meldung.contains(neuerstand)) << abschluss.meldung.toStdString();
        EXPECT_EQ(stand(), (QStringList{QStringLiteral("gespeichert"), QStringLiteral("neu"), QStringLiteral("neu")}));
        EXPECT_EQ(reste(), QStringList());
        anfangsstand(pfad(QString()));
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
