#include <gtest/gtest.h>

#include "platform/Datenbank.h"
#include "platform/DatenbankKollation.h"
#include "platform/Deutschfolge.h"
#include "platform/controls/roListBoxModell.h"

#include <QTemporaryDir>

#include <algorithm>

namespace {

int vorzeichen(int wert)
{
    return (wert > 0) - (wert < 0);
}

// The database's order is total: texts equal in the German order are
// ordered further by their exact characters. Equal in the German order
// they are when a character appended (below every letter) decides.
int sqlVergleich(const QString& a, const QString& b)
{
    const int dahinter = vorzeichen(deutschVergleichen(a + QChar(2), b + QChar(1)));
    const int davor = vorzeichen(deutschVergleichen(a + QChar(1), b + QChar(2)));
    return dahinter == davor ? dahinter : 0;
}

int listenVergleich(const QString& a, const QString& b)
{
    return vorzeichen(steuerelemente::zellenVergleich(a, b, Sortierart::Text));
}

} // namespace

// The database's sort and the lists' sort put every pair in the same order.
TEST(Deutschfolge, DatenbankUndListeOrdnenGleich)
{
    const struct
    {
        const char* a;
        const char* b;
        int erwartet;
    } faelle[] = {
        {"Čapek", "Czerny", -1},  {"Capek", "Čapek", 0},     {"Ärger", "Arzt", -1},   {"ärger", "ARGER", 0},
        {"Straße", "Strasse", 0}, {"GROẞ", "groß", 0},       {"GROẞ", "Grosz", -1},   {"Straße", "Strauss", -1},
        {"Øre", "Otto", -1},      {"Œuvre", "Ofen", -1},      {"Ångström", "Anna", -1}, {"Łukas", "Ludwig", 1},
        {"Müller", "Mueller", 1}, {"Müller", "Muller", 0},   {"Zander", "zahn", 1},   {"", "A", -1},
        {"Émile", "Emma", -1},    {"Ñandú", "Nase", -1},     {"Ab", "Abel", -1},      {"😀", "\xEF\xBC\xA1", -1},
    };
    for (const auto& fall : faelle) {
        const QString a = QString::fromUtf8(fall.a);
        const QString b = QString::fromUtf8(fall.b);
        EXPECT_EQ(sqlVergleich(a, b), fall.erwartet) << fall.a << " / " << fall.b;
        EXPECT_EQ(listenVergleich(a, b), fall.erwartet) << fall.a << " / " << fall.b;
        EXPECT_EQ(sqlVergleich(b, a), -fall.erwartet) << fall.b << " / " << fall.a;
    }
}

// The same through a query's ORDER BY and a list's sort of the same names.
TEST(Deutschfolge, AbfrageUndListeSortierenGleich)
{
    const QStringList namen = QString::fromUtf8("Czerny Zander Øre Čapek Ärger Otto GROẞ Grosz Łukas Ludwig Arzt Œuvre")
                                  .split(QLatin1Char(' '));
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Mitglieder(Nachname TEXT (40))")));
    for (const QString& name : namen)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder(Nachname) values (?)"), {name}));
    QStringList ausAbfrage;
    auto rs = db.oeffnenRecordset(QStringLiteral("select Nachname from Mitglieder order by Nachname"));
    ASSERT_TRUE(rs);
    for (; !rs->eof(); rs->moveNext())
        ausAbfrage.append(rs->feld(0).toString());

    QStringList ausListe = namen;
    std::stable_sort(ausListe.begin(), ausListe.end(),
                     [](const QString& a, const QString& b) { return listenVergleich(a, b) < 0; });
    EXPECT_EQ(ausAbfrage, ausListe);
    EXPECT_EQ(ausAbfrage,
              QString::fromUtf8("Ärger Arzt Čapek Czerny GROẞ Grosz Ludwig Łukas Œuvre Øre Otto Zander").split(QLatin1Char(' ')));
}
