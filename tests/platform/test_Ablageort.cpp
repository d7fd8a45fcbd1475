#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links are made and read with the system's own calls: their text stays
// exactly as written, relative or not.
class Ablageort_ : public Schreibordnertest
{
protected:
    // The test folder by its real name (a temporary folder may lie behind
    // a link itself).
    QString wurzel() const { return QFileInfo(ordner.path()).canonicalFilePath(); }
    QString unter(const QString& name) const { return wurzel() + QLatin1Char('/') + name; }

    static void ordneranlegen(const QString& pfad) { ASSERT_TRUE(QDir().mkpath(pfad)) << pfad.toStdString(); }

    static void verknuepfen(const QString& text, const QString& verknuepfung)
    {
        ASSERT_EQ(::symlink(QFile::encodeName(text).constData(), QFile::encodeName(verknuepfung).constData()), 0)
            << verknuepfung.toStdString();
    }

    static QString verknuepfungstext(const QString& verknuepfung)
    {
        struct stat info{};
        if (::lstat(QFile::encodeName(verknuepfung).constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return QStringLiteral("<keine Verknüpfung>");
        QByteArray text(4096, '\0');
        text.truncate(::readlink(QFile::encodeName(verknuepfung).constData(), text.data(), size_t(text.size())));
        return QFile::decodeName(text);
    }

    static QStringList eintraege(const QString& ordnerpfad)
    {
        return QDir(ordnerpfad).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
};

// A save of a file kept as a relative link inside a data folder that is
// itself a link: the system reads the file beside the data folder's target,
// and that is where every save and every appended line goes. The copy at
// the place the link's text would give from the link's own name (an older
// copy of the class table, say) is never touched, and the link stays.
TEST_F(Ablageort_, RelativeVerknuepfungImVerknuepftenDatenordner)
{
    ordneranlegen(unter(QStringLiteral("share/club")));
    ordneranlegen(unter(QStringLiteral("share/gemeinsam")));
    ordneranlegen(unter(QStringLiteral("Daten")));
    const QString echt = unter(QStringLiteral("share/gemeinsam/Klassen_ZEB7.ZEB"));
    const QString datenordner = unter(QStringLiteral("Daten/Vereinsverwaltung_ZEB7"));
    verknuepfen(unter(QStringLiteral("share/club")), datenordner);
    const QString text = QStringLiteral("../gemeinsam/Klassen_ZEB7.ZEB");
    const QString datei = datenordner + QStringLiteral("/Klassen_ZEB7.ZEB");
    verknuepfen(text, datei);
    const QString veraltet = unter(QStringLiteral("Daten/gemeinsam/Klassen_ZEB7.ZEB"));

    EXPECT_EQ(Dateiersetzung::ordnerort(datenordner), unter(QStringLiteral("share/club")));
    EXPECT_EQ(Dateiersetzung::ordnerort(datenordner + QLatin1Char('/')), unter(QStringLiteral("share/club")));

    struct Schreibfall
    {
        const char* name;
        std::function<bool(QString*)> schreiben;
        QByteArray danach;
    };
    const std::vector<Schreibfall> faelle = {
        {"schreiben", [&](QString* f) { return Dateiersetzung::schreiben(datei, "neu", f); }, "neu"},
        {"stueckweise",
         [&](QString* f) {
             return Dateiersetzung::schreibenStueckweise(
                 datei, [](const Dateiersetzung::Stueckschreiber& s) { return s("ne") && s("u"); }, f);
         },
         "neu"},
        {"anhaengen", [&](QString* f) { return Dateiersetzung::anhaengen(datei, "\r\nneu", f); }, "echt\r\nneu"},
    };
    for (const bool mitKopie : {false, true}) {
        if (mitKopie) {
            ordneranlegen(unter(QStringLiteral("Daten/gemeinsam")));
            anlegen(veraltet, "veraltet");
        }
        for (const Schreibfall& fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + (mitKopie ? " neben einer alten Kopie" : ""));
            anlegen(echt, "echt");
            EXPECT_EQ(Dateiersetzung::ablageort(datei), echt);
            QString fehler;
            ASSERT_TRUE(fall.schreiben(&fehler)) << fehler.toStdString();
            EXPECT_EQ(inhalt(echt), fall.danach);
            EXPECT_EQ(inhalt(datei), fall.danach);
            EXPECT_EQ(verknuepfungstext(datei), text);
            EXPECT_EQ(eintraege(unter(QStringLiteral("share/gemeinsam"))), QStringList{QStringLiteral("Klassen_ZEB7.ZEB")});
            EXPECT_EQ(eintraege(unter(QStringLiteral("share/club"))), QStringList{QStringLiteral("Klassen_ZEB7.ZEB")});
            if (mitKopie) {
                EXPECT_EQ(inhalt(veraltet), QByteArray("veraltet"));
                EXPECT_EQ(eintraege(unter(QStringLiteral("Daten/gemeinsam"))), QStringList{QStringLiteral("Klassen_ZEB7.ZEB")});
            } else {
                EXPECT_FALSE(QFileInfo::exists(unter(QStringLiteral("Daten/gemeinsam"))));
            }
        }
    }
}

// Chains of links are followed one by one the way the system follows them,
// whatever mix of absolute and relative texts, also through a folder that
// is a link at another depth; a copy where a relative text joined to a
// link's apparent name would lead stays as it was.
TEST_F(Ablageort_, VerknuepfungskettenFuehrenWohinDasSystemSieFuehrt)
{
    ordneranlegen(unter(QStringLiteral("echt")));
    ordneranlegen(unter(QStringLiteral("k1")));
    ordneranlegen(unter(QStringLiteral("k2")));
    ordneranlegen(unter(QStringLiteral("tief/echt")));
    const QString ziel = unter(QStringLiteral("echt/ziel.ZEB"));
    anlegen(ziel, "alt");
    // Where "../echt/ziel.ZEB" would lead from tief/bruecke/ by its text.
    const QString falle = unter(QStringLiteral("tief/echt/ziel.ZEB"));
    anlegen(falle, "falle");
    verknuepfen(QStringLiteral("../echt"), unter(QStringLiteral("tief/bruecke")));
    verknuepfen(QStringLiteral("../echt/ziel.ZEB"), unter(QStringLiteral("echt/relativ")));

    struct Kette
    {
        const char* name;
        std::vector<std::pair<QString, QString>> glieder; // link, its text; the first is saved to
    };
    const std::vector<Kette> ketten = {
        {"absolut", {{QStringLiteral("a"), ziel}}},
        {"relativ auf relativ",
         {{QStringLiteral("k1/b"), QStringLiteral("../k2/b")}, {QStringLiteral("k2/b"), QStringLiteral("../echt/ziel.ZEB")}}},
        {"absolut auf relativ",
         {{QStringLiteral("c"), unter(QStringLiteral("k2/c"))}, {QStringLiteral("k2/c"), QStringLiteral("../echt/ziel.ZEB")}}},
        {"relativ durch einen verknuepften Ordner",
         {{QStringLiteral("k1/d"), QStringLiteral("../tief/bruecke/relativ")}}},
        {"absolut durch einen verknuepften Ordner", {{QStringLiteral("e"), unter(QStringLiteral("tief/bruecke/relativ"))}}},
    };
    for (const Kette& kette : ketten) {
        SCOPED_TRACE(kette.name);
        for (const auto& [glied, text] : kette.glieder)
            verknuepfen(text, unter(glied));
        const QString anfang = unter(kette.glieder.front().first);
        EXPECT_EQ(Dateiersetzung::ablageort(anfang), ziel);
        EXPECT_EQ(Dateiersetzung::ablageort(anfang), QFileInfo(anfang).canonicalFilePath());
        QString fehler;
        ASSERT_TRUE(Dateiersetzung::schreiben(anfang, kette.name, &fehler)) << fehler.toStdString();
        EXPECT_EQ(inhalt(ziel), QByteArray(kette.name));
        EXPECT_EQ(inhalt(falle), QByteArray("falle"));
        for (const auto& [glied, text] : kette.glieder)
            EXPECT_EQ(verknuepfungstext(unter(glied)), text);
        EXPECT_EQ(eintraege(unter(QStringLiteral("tief/echt"))), QStringList{QStringLiteral("ziel.ZEB")});
    }
}

// A link that leads nowhere, in a loop or to no plain file is refused with
// what stands there, never with an empty reason: a circle of links and a
// chain longer than the system follows are named as such, wherever on the
// way they stand, not as a link to a missing file. Nothing is written where
// it points, nor where its text would lead from the link's own name.
TEST_F(Ablageort_, VerknuepfungOhneDateiWirdMitGrundAbgelehnt)
{
    ordneranlegen(unter(QStringLiteral("share/club")));
    ordneranlegen(unter(QStringLiteral("Daten/fehlt")));
    ordneranlegen(unter(QStringLiteral("ordner")));
    anlegen(unter(QStringLiteral("Daten/fehlt/Klassen_ZEB7.ZEB")), "veraltet");
    anlegen(unter(QStringLiteral("datei.txt")), "x");
    const QString datenordner = unter(QStringLiteral("Daten/Vereinsverwaltung_ZEB7"));
    verknuepfen(unter(QStringLiteral("share/club")), datenordner);
    for (int i = 0; i < 45; ++i)
        verknuepfen(QStringLiteral("lang%1").arg(i + 1), unter(QStringLiteral("lang%1").arg(i)));
    verknuepfen(QStringLiteral("kreis2"), unter(QStringLiteral("kreis1")));
    verknuepfen(QStringLiteral("kreis1"), unter(QStringLiteral("kreis2")));
    verknuepfen(QStringLiteral("kreisordner/unten"), unter(QStringLiteral("kreisordner")));

    const QString insleere = QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt");
    struct Leerfall
    {
        const char* name;
        QString verknuepfung;
        QString text; // empty: made above
        QString grund;
        int fehlernummer;
    };
    const std::vector<Leerfall> faelle = {
        {"in einen fehlenden Ordner", unter(QStringLiteral("weg")), unter(QStringLiteral("nie/da/datei")), insleere, ENOENT},
        {"relativ aus dem verknuepften Datenordner", datenordner + QStringLiteral("/Klassen_ZEB7.ZEB"),
         QStringLiteral("../fehlt/Klassen_ZEB7.ZEB"), insleere, ENOENT},
        {"durch eine Datei", unter(QStringLiteral("durch")), QStringLiteral("datei.txt/x"), insleere, ENOENT},
        {"im Kreis", unter(QStringLiteral("kreis1")), QString(),
         QStringLiteral("sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt"), ELOOP},
        {"auf sich selbst", unter(QStringLiteral("selbst")), QStringLiteral("selbst"),
         QStringLiteral("sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt"), ELOOP},
        {"mehr Glieder als das System folgt", unter(QStringLiteral("lang0")), QString(),
         QStringLiteral("sie ist eine Kette von mehr als 40 Verknüpfungen"), ELOOP},
        {"durch einen Ordner im Kreis", unter(QStringLiteral("kreisordner/datei")), QString(),
         QStringLiteral("ein Ordner auf dem Weg zu ihr ist eine Verknüpfung, die im Kreis auf sich selbst "
                        "zurückführt"),
         ELOOP},
        {"durch eine lange Kette von Ordnern", unter(QStringLiteral("lang0/datei")), QString(),
         QStringLiteral("der Weg zu ihr führt über eine Kette von mehr als 40 Verknüpfungen"), ELOOP},
        {"auf eine Datei im Kreis", unter(QStringLiteral("zumkreis")), QStringLiteral("kreis1"),
         QStringLiteral("sie ist eine Verknüpfung, die im Kreis auf sich selbst zurückführt"), ELOOP},
        {"auf einen Ordner", unter(QStringLiteral("aufordner")), QStringLiteral("ordner"),
         QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Ordner"), ELOOP},
    };
    for (const Leerfall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        if (!fall.text.isEmpty())
            verknuepfen(fall.text, fall.verknuepfung);
        const QString vorher = verknuepfungstext(fall.verknuepfung);
        errno = 0;
        QString fehler;
        EXPECT_EQ(Dateiersetzung::ablageort(fall.verknuepfung, &fehler), QString());
        EXPECT_EQ(errno, fall.fehlernummer);
        const QString erwartet = QStringLiteral("Schreiben von \"%1\": %2").arg(fall.verknuepfung, fall.grund);
        EXPECT_EQ(fehler, erwartet);
        fehler.clear();
        EXPECT_FALSE(Dateiersetzung::schreiben(fall.verknuepfung, "neu", &fehler));
        EXPECT_EQ(fehler, erwartet);
        fehler.clear();
        EXPECT_FALSE(Dateiersetzung::anhaengen(fall.verknuepfung, "neu", &fehler));
        EXPECT_EQ(fehler, erwartet);
        EXPECT_EQ(verknuepfungstext(fall.verknuepfung), vorher);
    }
    EXPECT_EQ(inhalt(unter(QStringLiteral("Daten/fehlt/Klassen_ZEB7.ZEB"))), QByteArray("veraltet"));
    EXPECT_EQ(eintraege(unter(QStringLiteral("Daten/fehlt"))), QStringList{QStringLiteral("Klassen_ZEB7.ZEB")});
    EXPECT_EQ(eintraege(unter(QStringLiteral("ordner"))), QStringList());
    EXPECT_EQ(eintraege(unter(QStringLiteral("share/club"))), QStringList{QStringLiteral("Klassen_ZEB7.ZEB")});
    EXPECT_FALSE(QFileInfo::exists(unter(QStringLiteral("nie"))));
}

// The data folder's place is still named while its target is missing (a
// folder exchange between its two renames), and a relative link to it
// counts from the folder the link really stands in.
TEST_F(Ablageort_, OrdnerortNenntAuchEinFehlendesZiel)
{
    ordneranlegen(unter(QStringLiteral("share")));
    ordneranlegen(unter(QStringLiteral("tief/Daten")));
    verknuepfen(QStringLiteral("../share"), unter(QStringLiteral("tief/verteilt")));
    const QString verein = unter(QStringLiteral("tief/Daten/Vereinsverwaltung_ZEB7"));
    verknuepfen(QStringLiteral("../verteilt/../club"), verein);
    // The system takes "verteilt/.." as the parent of share's real folder.
    EXPECT_EQ(Dateiersetzung::ordnerort(verein), unter(QStringLiteral("club")));
    ordneranlegen(unter(QStringLiteral("club")));
    EXPECT_EQ(Dateiersetzung::ordnerort(verein), QFileInfo(verein).canonicalFilePath());
    EXPECT_EQ(Dateiersetzung::ordnerort(unter(QStringLiteral("tief/Daten"))), unter(QStringLiteral("tief/Daten")));
    EXPECT_EQ(Dateiersetzung::ordnerort(unter(QStringLiteral("tief/verteilt/neu"))), unter(QStringLiteral("share/neu")));
}

} // namespace
