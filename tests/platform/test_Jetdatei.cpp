#include <gtest/gtest.h>

#include "support/Jetschreiber.h"
#include "support/Sonderdateien.h"
#include "support/Testpfade.h"

#include "platform/Betrag.h"
#include "platform/Jetdatei.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>

namespace {

QString jetbeispiel(const char* name)
{
    return testdatenordner() + QStringLiteral("/jet/") + QString::fromLatin1(name);
}

std::map<QString, QVariantList> zeilennachA(Jetdatei& datei, const QString& tabelle)
{
    std::map<QString, QVariantList> zeilen;
    EXPECT_TRUE(datei.zeilenlesen(tabelle, [&](const QVariantList& werte) {
        zeilen[werte.value(0).toString()] = werte;
        return true;
    })) << datei.grund().toStdString();
    return zeilen;
}

class JetbeispielTest : public ::testing::TestWithParam<std::pair<const char*, int>>
{
};

// Every column type of the first table, both rows, in both file versions:
// texts, byte, integer, long, double, date, currency (exact) and boolean.
TEST_P(JetbeispielTest, LiestJedenWertDerErstenTabelle)
{
    Jetdatei datei;
    ASSERT_TRUE(datei.oeffnen(jetbeispiel(GetParam().first))) << datei.grund().toStdString();
    EXPECT_EQ(datei.version(), GetParam().second);
    EXPECT_EQ(datei.tabellen(), (QStringList{"Table1", "Table2", "Table3", "Table4"}));

    QVector<Jetspalte> spalten;
    ASSERT_TRUE(datei.spaltenlesen(QStringLiteral("Table1"), &spalten));
    const std::vector<std::pair<QString, Jettyp>> erwartet = {
        {"A", Jettyp::Text},    {"B", Jettyp::Text},     {"C", Jettyp::Byte},
        {"D", Jettyp::Integer}, {"E", Jettyp::Long},     {"F", Jettyp::Double},
        {"G", Jettyp::Datum},   {"H", Jettyp::Waehrung}, {"I", Jettyp::Boolesch}};
    ASSERT_EQ(spalten.size(), int(erwartet.size()));
    for (int i = 0; i < spalten.size(); ++i) {
        EXPECT_EQ(spalten[i].name, erwartet[std::size_t(i)].first);
        EXPECT_EQ(spalten[i].typ, erwartet[std::size_t(i)].second) << i;
    }

    const auto zeilen = zeilennachA(datei, QStringLiteral("Table1"));
    ASSERT_EQ(zeilen.size(), 2u);
    const QVariantList& a = zeilen.at(QStringLiteral("a"));
    EXPECT_EQ(a[1], QVariant(QStringLiteral("b")));
    EXPECT_EQ(a[2], QVariant(0));
    EXPECT_EQ(a[3], QVariant(0));
    EXPECT_EQ(a[4], QVariant(0));
    EXPECT_EQ(a[5], QVariant(0.0));
    EXPECT_EQ(a[6], QVariant(QDate(1981, 12, 12)));
    EXPECT_EQ(a[7].value<Betrag>(), Betrag::ausEinheiten(0));
    EXPECT_EQ(a[8], QVariant(false));

    const QVariantList& b = zeilen.at(QStringLiteral("abcdefg"));
    EXPECT_EQ(b[1], QVariant(QStringLiteral("hijklmnop")));
    EXPECT_EQ(b[2], QVariant(2));
    EXPECT_EQ(b[3], QVariant(222));
    EXPECT_EQ(b[4], QVariant(333333333));
    EXPECT_EQ(b[5].typeId(), QMetaType::Double);
    EXPECT_EQ(b[5].toDouble(), 444.555); // bit for bit
    EXPECT_EQ(b[6], QVariant(QDate(1974, 9, 21)));
    EXPECT_EQ(b[7].value<Betrag>(), Betrag::ausEinheiten(35000));
    EXPECT_EQ(b[8], QVariant(true));
}

// A table as wide as a member table: all 89 columns arrive by name.
TEST_P(JetbeispielTest, LiestDieNeunundachtzigSpaltenDerZweitenTabelle)
{
    Jetdatei datei;
    ASSERT_TRUE(datei.oeffnen(jetbeispiel(GetParam().first)));
    QVector<Jetspalte> spalten;
    ASSERT_TRUE(datei.spaltenlesen(QStringLiteral("Table2"), &spalten));
    ASSERT_EQ(spalten.size(), 89);
    for (int i = 0; i < spalten.size(); ++i) {
        EXPECT_EQ(spalten[i].name, QStringLiteral("column%1").arg(i + 1));
        EXPECT_EQ(spalten[i].typ, Jettyp::Text);
    }
    int zeilen = 0;
    EXPECT_TRUE(datei.zeilenlesen(QStringLiteral("Table2"), [&](const QVariantList& werte) {
        EXPECT_EQ(werte.size(), 89);
        ++zeilen;
        return true;
    }));
    EXPECT_FALSE(datei.spaltenlesen(QStringLiteral("Fehlt"), &spalten));
    EXPECT_TRUE(datei.grund().contains(QStringLiteral("\"Fehlt\""))) << datei.grund().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Jetversionen, JetbeispielTest,
                         ::testing::Values(std::pair<const char*, int>{"testV1997.mdb", 3},
                                           std::pair<const char*, int>{"testV2000.mdb", 4}));

// A cut copy, a file of another kind and a missing file are refused with
// their reason; the name of the file is in it.
TEST(Jetdatei, WeistUnvollstaendigeUndFremdeDateienMitGrundAb)
{
    QTemporaryDir ordner;
    QFile quelle(jetbeispiel("testV1997.mdb"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    const QByteArray inhalt = quelle.readAll();

    const auto schreiben = [&](const QString& name, const QByteArray& bytes) {
        const QString pfad = ordner.filePath(name);
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(bytes);
        return pfad;
    };
    struct Dateifall
    {
        QString pfad;
        QString grund;
    };
    const std::vector<Dateifall> faelle = {
        {schreiben(QStringLiteral("mitten.mdb"), inhalt.left(inhalt.size() / 2 + 100)), QStringLiteral("unvollständig")},
        {schreiben(QStringLiteral("text.mdb"), "Nachname;Vorname\r\n"), QStringLiteral("keine Jet-Datenbank")},
        {schreiben(QStringLiteral("sqlite.mdb"), QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0')),
         QStringLiteral("keine Jet-Datenbank")},
        {ordner.filePath(QStringLiteral("fehlt.mdb")), QStringLiteral("fehlt.mdb")},
    };
    for (const Dateifall& fall : faelle) {
        Jetdatei datei;
        EXPECT_FALSE(datei.oeffnen(fall.pfad)) << fall.pfad.toStdString();
        EXPECT_TRUE(datei.grund().contains(fall.grund)) << datei.grund().toStdString();
        EXPECT_TRUE(datei.grund().contains(QFileInfo(fall.pfad).fileName()));
        EXPECT_FALSE(datei.istOffen());
    }
    EXPECT_FALSE(Jetdatei::istJetdatei(faelle[1].pfad));
    EXPECT_TRUE(Jetdatei::istJetdatei(jetbeispiel("testV2000.mdb")));
}

// What is no plain file, at its own name or at the end of a link, is no
// Jet file and is refused with what stands there, unopened: a pipe would
// keep the check (and libmdb after it) waiting for ever.
TEST(Jetdatei, WeistSonderdateienUngeoeffnetAb)
{
    const Wachhund wachhund(60);
    QTemporaryDir ordner;
    Pipe rohr(ordner.filePath(QStringLiteral("rohr.mdb")));
    ASSERT_TRUE(rohr.angelegt());
    ASSERT_TRUE(QFile::link(ordner.filePath(QStringLiteral("rohr.mdb")), ordner.filePath(QStringLiteral("rohrverweis.mdb"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ordner.filePath(QStringLiteral("null.mdb"))));
    ASSERT_TRUE(QDir().mkdir(ordner.filePath(QStringLiteral("ordner.mdb"))));
    const std::vector<std::pair<const char*, QString>> faelle = {
        {"rohr.mdb", QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe")},
        {"rohrverweis.mdb", QStringLiteral("sie ist keine gewöhnliche Datei, sondern eine Pipe")},
        {"null.mdb", QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Gerät")},
        {"ordner.mdb", QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Ordner")},
    };
    for (const auto& [name, grund] : faelle) {
        SCOPED_TRACE(name);
        const QString pfad = ordner.filePath(QString::fromUtf8(name));
        EXPECT_FALSE(Jetdatei::istJetdatei(pfad));
        Jetdatei datei;
        EXPECT_FALSE(datei.oeffnen(pfad));
        EXPECT_EQ(datei.grund(), QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2.")
                                     .arg(QDir::toNativeSeparators(pfad), grund));
    }
    EXPECT_FALSE(rohr.geoeffnet());
}

QVector<QVariantList> allezeilen(Jetdatei& datei, const QString& tabelle, bool* gelesen)
{
    QVector<QVariantList> zeilen;
    *gelesen = datei.zeilenlesen(tabelle, [&](const QVariantList& werte) {
        zeilen << werte;
        return true;
    });
    return zeilen;
}

// Cut at a page boundary the file looks whole, and libmdb reads the missing
// pages as garbage (one of these cuts made it loop without end). Such a
// copy is refused with its reason, at opening or when a table is read;
// the last page holds the catalogue's properties of a table, so every cut
// loses something. A cut that were accepted would have to read as the
// whole file.
TEST(Jetdatei, WeistAnSeitengrenzenAbgeschnitteneKopienAb)
{
    Jetdatei::setzeWartezeit(3000);
    QTemporaryDir ordner;
    QFile quelle(jetbeispiel("testV1997.mdb"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    const QByteArray inhalt = quelle.readAll();
    Jetdatei ganz;
    ASSERT_TRUE(ganz.oeffnen(jetbeispiel("testV1997.mdb")));
    int abgewiesene = 0;
    for (int seiten : {57, 56, 48, 30, 10}) {
        const QString pfad = ordner.filePath(QStringLiteral("seiten%1.mdb").arg(seiten));
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt.left(qsizetype(seiten) * 2048));
        datei.close();
        Jetdatei kurz;
        bool abgewiesen = !kurz.oeffnen(pfad);
        for (const QString& tabelle : ganz.tabellen()) {
            bool vollstaendig = false;
            bool ganzgelesen = false;
            const QVector<QVariantList> zeilen = abgewiesen ? QVector<QVariantList>() : allezeilen(kurz, tabelle, &vollstaendig);
            abgewiesen = abgewiesen || !vollstaendig;
            if (!abgewiesen) {
                EXPECT_EQ(zeilen, allezeilen(ganz, tabelle, &ganzgelesen)) << seiten;
            }
        }
        if (abgewiesen) {
            ++abgewiesene;
            EXPECT_TRUE(kurz.grund().contains(QStringLiteral("seiten%1.mdb").arg(seiten))) << kurz.grund().toStdString();
            EXPECT_TRUE(kurz.grund().contains(QStringLiteral("unvollständig"))
                        || kurz.grund().contains(QStringLiteral("beschädigt")))
                << kurz.grund().toStdString();
        }
    }
    EXPECT_EQ(abgewiesene, 5);
    Jetdatei::setzeWartezeit(60000);
}

// A memo of any length comes whole: held in the row, on a long-value page
// of its own, or on a chain of them (libmdb cuts at its buffer's 16,383
// bytes unless the buffer fits; "€" takes three bytes there). Dates come
// from the row's own number: before 1900 too, with the time of day, to
// the ends of Jet's range; a number that is no date is handed over as
// such, for the taker to name.
TEST(Jetdatei, LiestLangeTexteUndJedesDatumGanz)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("lang.mdb"));
    QString lang;
    while (lang.size() < 40000)
        lang += QStringLiteral("Schützenfest € %1; ").arg(lang.size());
    lang.truncate(40000);
    struct Memofall
    {
        QVariant memo;
        QVariant datum;
        QVariant erwartet;
    };
    const std::vector<Memofall> faelle = {
        {QStringLiteral("kurz"), QDate(1899, 12, 1), QDate(1899, 12, 1)},
        {lang.left(1500), QDate(1887, 5, 12), QDate(1887, 5, 12)},
        {lang, QDateTime(QDate(1899, 12, 29), QTime(6, 0)), QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {lang.left(2100), QDateTime(QDate(1899, 12, 30), QTime(12, 0)), QDateTime(QDate(1899, 12, 30), QTime(12, 0))},
        {QVariant(), QDateTime(QDate(1960, 12, 24), QTime(18, 30, 15)), QDateTime(QDate(1960, 12, 24), QTime(18, 30, 15))},
        {QVariant(), QDate(100, 1, 1), QDate(100, 1, 1)},
        {QVariant(), QDate(9999, 12, 31), QDate(9999, 12, 31)},
        {QVariant(), 1e300, QVariant::fromValue(Jetkeindatum{1e300})},
        {QVariant(), -700000.0, QVariant::fromValue(Jetkeindatum{-700000.0})},
    };
    Jetschreiber::Tabelle tabelle{QStringLiteral("Tagebuch"),
                                  {{QStringLiteral("Nr"), Jettyp::Long, 4},
                                   {QStringLiteral("Inhalt"), Jettyp::Memo, 0},
                                   {QStringLiteral("Datum"), Jettyp::Datum, 8}},
                                  {}};
    for (std::size_t i = 0; i < faelle.size(); ++i)
        tabelle.zeilen << QVariantList{int(i), faelle[i].memo, faelle[i].datum};
    ASSERT_TRUE(Jetschreiber::schreiben(pfad, {tabelle}));
    Jetdatei datei;
    ASSERT_TRUE(datei.oeffnen(pfad)) << datei.grund().toStdString();
    bool gelesen = false;
    const QVector<QVariantList> zeilen = allezeilen(datei, QStringLiteral("Tagebuch"), &gelesen);
    ASSERT_TRUE(gelesen) << datei.grund().toStdString();
    ASSERT_EQ(zeilen.size(), qsizetype(faelle.size()));
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const QVariantList& z = zeilen[qsizetype(i)];
        EXPECT_EQ(z.value(1).toString(), faelle[i].memo.toString()) << i;
        const QVariant datum = z.value(2);
        if (faelle[i].erwartet.typeId() == qMetaTypeId<Jetkeindatum>()) {
            ASSERT_EQ(datum.typeId(), qMetaTypeId<Jetkeindatum>()) << i;
            EXPECT_EQ(datum.value<Jetkeindatum>().zahl, faelle[i].erwartet.value<Jetkeindatum>().zahl) << i;
        } else {
            EXPECT_EQ(datum, faelle[i].erwartet) << i << " " << datum.toString().toStdString();
        }
    }
}

// Rows as the engine leaves them after deletions and changes, in either
// version: a deleted row (its place flagged 0x8000 or 0xC000), a moved
// row (its place a pointer flagged 0x4000 to its data, flagged 0x8000),
// one moved three times (two stale copies left, reached through a second
// pointer), a moved row then deleted; a dropped table and a renamed one
// (its catalogue row moved). Only the live rows come, each once, with its
// newest values and memos; libmdb alone would read the stale copies and
// the deleted rows and miss the moved ones.
class JetzeilenTest : public ::testing::TestWithParam<Jetschreiber::Jetversion>
{
};

TEST_P(JetzeilenTest, LiestNurDieLebendenZeilenMitIhremNeuestenStand)
{
    using Jetschreiber::Zeilenstand;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("gebraucht.mdb"));
    const QString lang = QString(5000, QChar(0x00e4)) + QStringLiteral(" Ende");
    Jetschreiber::Tabelle mitglieder{QStringLiteral("Mitglieder"),
                                     {{QStringLiteral("Nr"), Jettyp::Long, 4},
                                      {QStringLiteral("Name"), Jettyp::Text, 30},
                                      {QStringLiteral("Notiz"), Jettyp::Memo, 0}},
                                     {}};
    const std::vector<std::pair<Zeilenstand, QVariant>> zeilen = {
        {Zeilenstand::Lebend, QStringLiteral("kurz")},
        {Zeilenstand::Geloescht, QStringLiteral("gelöscht")},
        {Zeilenstand::GeloeschtVerweis, QVariant()},
        {Zeilenstand::Verschoben, lang},
        {Zeilenstand::DreimalVerschoben, lang},
        {Zeilenstand::VerschobenGeloescht, QStringLiteral("weg")},
        {Zeilenstand::DreimalVerschoben, QStringLiteral("dreimal")},
        {Zeilenstand::Lebend, QVariant()},
    };
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        mitglieder.zeilen << QVariantList{int(i), QStringLiteral("Name %1").arg(i), zeilen[i].second};
        mitglieder.staende << zeilen[i].first;
    }
    Jetschreiber::Tabelle geloescht{QStringLiteral("Alt"), {{QStringLiteral("Nr"), Jettyp::Long, 4}}, {{1}}};
    geloescht.imKatalog = Zeilenstand::Geloescht;
    Jetschreiber::Tabelle umbenannt{QStringLiteral("Umbenannt"), {{QStringLiteral("Nr"), Jettyp::Long, 4}}, {{1}, {2}}};
    umbenannt.imKatalog = Zeilenstand::Verschoben;
    ASSERT_TRUE(Jetschreiber::schreiben(pfad, {geloescht, mitglieder, umbenannt}, GetParam()));

    Jetdatei datei;
    ASSERT_TRUE(datei.oeffnen(pfad)) << datei.grund().toStdString();
    EXPECT_EQ(datei.version(), GetParam() == Jetschreiber::Jetversion::Jet4 ? 4 : 3);
    EXPECT_EQ(datei.tabellen(), (QStringList{"Mitglieder", "Umbenannt"}));
    bool gelesen = false;
    const QVector<QVariantList> gefunden = allezeilen(datei, QStringLiteral("Mitglieder"), &gelesen);
    ASSERT_TRUE(gelesen) << datei.grund().toStdString();
    QStringList namen;
    for (const QVariantList& z : gefunden) {
        namen << z.value(1).toString();
        const auto& [stand, notiz] = zeilen[std::size_t(z.value(0).toInt())];
        EXPECT_EQ(z.value(2).toString(), notiz.toString()) << z.value(0).toInt();
    }
    EXPECT_EQ(namen, (QStringList{"Name 0", "Name 3", "Name 4", "Name 6", "Name 7"}));
    EXPECT_EQ(allezeilen(datei, QStringLiteral("Umbenannt"), &gelesen).size(), 2);
}

// A moved row whose pointer leads to a page the file does not have, or
// back to itself through a second pointer, is damage: the table (or, in
// the catalogue, the file) is refused naming it, where libmdb would pass
// over the row without a word.
TEST_P(JetzeilenTest, WeistVerweiseInsLeereUndImKreisAb)
{
    using Jetschreiber::Zeilenstand;
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("verweis.mdb"));
    struct Verweisfall
    {
        Zeilenstand stand;
        QString grund;
    };
    for (const Verweisfall& fall : std::vector<Verweisfall>{
             {Zeilenstand::VerweisInsLeere, QStringLiteral("die verschobene Zeile 1 auf Seite %1 verweist auf die Zeile 0 auf "
                                                           "Seite 16777200, die es in der Tabelle nicht gibt.")},
             {Zeilenstand::VerweisImKreis, QStringLiteral("die Verweise der verschobenen Zeile 1 auf Seite %1 laufen im "
                                                          "Kreis (zurück zur Zeile 1 auf Seite %1).")}}) {
        SCOPED_TRACE(fall.grund.toStdString());
        // The table's rows lie on page 5, the catalogue's on page 3.
        Jetschreiber::Tabelle tabelle{QStringLiteral("Mitglieder"), {{QStringLiteral("Nr"), Jettyp::Long, 4}}, {{1}, {2}, {3}}};
        tabelle.staende = {Zeilenstand::Lebend, fall.stand, Zeilenstand::Verschoben};
        ASSERT_TRUE(Jetschreiber::schreiben(pfad, {tabelle}, GetParam()));
        Jetdatei datei;
        ASSERT_TRUE(datei.oeffnen(pfad)) << datei.grund().toStdString();
        EXPECT_FALSE(datei.zeilenlesen(QStringLiteral("Mitglieder"), [](const QVariantList&) { return true; }));
        EXPECT_EQ(datei.grund(), QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: die Tabelle \"Mitglieder\" ist "
                                                "beschädigt: ")
                                         .arg(QDir::toNativeSeparators(pfad))
                                     + fall.grund.arg(5) + Jetschreiber::reparaturhinweis());

        Jetschreiber::Tabelle zweite{QStringLiteral("Ergebnisse"), {{QStringLiteral("Nr"), Jettyp::Long, 4}}, {}};
        zweite.imKatalog = fall.stand;
        tabelle.staende.clear();
        ASSERT_TRUE(Jetschreiber::schreiben(pfad, {tabelle, zweite}, GetParam()));
        Jetdatei katalog;
        EXPECT_FALSE(katalog.oeffnen(pfad));
        EXPECT_EQ(katalog.grund(), QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ihr Inhaltsverzeichnis ist "
                                                  "beschädigt: ")
                                           .arg(QDir::toNativeSeparators(pfad))
                                       + fall.grund.arg(3) + Jetschreiber::reparaturhinweis());
    }
}

// A usage map of the second kind names the pages of its bitmaps; one that
// names a table's definition instead is damage, said as such: read as a
// bitmap, the definition would name pages far beyond the file's end, and
// a whole file be called cut.
TEST_P(JetzeilenTest, WeistEineSeitenlisteAufEineDefinitionAlsBeschaedigtAb)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("karte.mdb"));
    // The table's definition lies on page 4.
    Jetschreiber::Tabelle tabelle{QStringLiteral("Mitglieder"), {{QStringLiteral("Nr"), Jettyp::Long, 4}}, {{1}, {2}}};
    tabelle.karteAufDefinition = true;
    ASSERT_TRUE(Jetschreiber::schreiben(pfad, {tabelle}, GetParam()));
    Jetdatei datei;
    ASSERT_TRUE(datei.oeffnen(pfad)) << datei.grund().toStdString();
    EXPECT_FALSE(datei.zeilenlesen(QStringLiteral("Mitglieder"), [](const QVariantList&) { return true; }));
    EXPECT_EQ(datei.grund(), QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: die Seitenliste einer Tabelle "
                                            "verweist auf die Seite 4, die keine Seitenliste ist, sondern eine "
                                            "Tabellendefinition.")
                                     .arg(QDir::toNativeSeparators(pfad))
                                 + Jetschreiber::reparaturhinweis());
}

INSTANTIATE_TEST_SUITE_P(Jetversionen, JetzeilenTest,
                         ::testing::Values(Jetschreiber::Jetversion::Jet3, Jetschreiber::Jetversion::Jet4));

// A catalogue whose definition counts other rows than it holds (here two
// of three rows marked deleted, the count left as it was) would hide
// tables: it is refused with its reason, the tables whose rows are marked
// deleted, and what may repair it.
TEST(Jetdatei, WeistEinBeschaedigtesInhaltsverzeichnisAb)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("katalog.mdb"));
    QVector<Jetschreiber::Tabelle> tabellen;
    for (const char* name : {"Mitglieder", "Ergebnisse", "Laufbahnen"})
        tabellen.append({QString::fromLatin1(name), {{QStringLiteral("Nr"), Jettyp::Long, 4}}, {{1}}});
    struct Katalogfall
    {
        QVector<int> markiert; // the catalogue rows marked deleted
        QString grund;
    };
    const std::vector<Katalogfall> faelle = {
        {{0, 1}, QStringLiteral("es nennt 3 Einträge, gefunden: 1; als gelöscht markiert sind die Einträge der Tabellen "
                                "\"Mitglieder\" und \"Ergebnisse\"")},
        {{2}, QStringLiteral("es nennt 3 Einträge, gefunden: 2; als gelöscht markiert ist der Eintrag der Tabelle "
                             "\"Laufbahnen\"")},
    };
    for (const Katalogfall& fall : faelle) {
        SCOPED_TRACE(fall.grund.toStdString());
        ASSERT_TRUE(Jetschreiber::schreiben(pfad, tabellen));
        {
            Jetdatei ganz;
            ASSERT_TRUE(ganz.oeffnen(pfad)) << ganz.grund().toStdString();
            EXPECT_EQ(ganz.tabellen(), (QStringList{"Mitglieder", "Ergebnisse", "Laufbahnen"}));
        }
        // Page 3 holds the catalogue's rows.
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::ReadWrite));
        for (int zeile : fall.markiert) {
            const qint64 stelle = 3 * 2048 + 10 + 2 * zeile;
            ASSERT_TRUE(datei.seek(stelle));
            QByteArray versatz = datei.read(2);
            versatz[1] = char(versatz.at(1) | 0x80);
            ASSERT_TRUE(datei.seek(stelle));
            datei.write(versatz);
        }
        datei.close();
        Jetdatei beschaedigt;
        EXPECT_FALSE(beschaedigt.oeffnen(pfad));
        EXPECT_EQ(beschaedigt.grund(),
                  QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: ihr Inhaltsverzeichnis ist beschädigt (%2); es "
                                 "ist nicht sicher, welche Tabellen sie enthält.")
                          .arg(QDir::toNativeSeparators(pfad), fall.grund)
                      + Jetschreiber::reparaturhinweis());
    }
}

} // namespace
