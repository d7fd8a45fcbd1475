// The program killed (SIGKILL, as by a power cut) at a change of a file
// while it deletes the selected members: the club database is afterwards
// sound and holds either every one of them or none, each member with all
// its rows or with none of them.
//
// The child is this test program, running the disabled test below with
// the database and the kill point in its environment. The suite tries each
// rename and the change after it, the middle and the last change; with
// ZEB_ABBRUCHPUNKTE=alle it tries every change.

#include "core/Datenordner.h"
#include "members/loeschen/Mitgliederloeschung.h"
#include "platform/Datenbank.h"
#include "platform/Schreibpunkte.h"
#include "support/Abbruchlauf.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const char kinddatenbank[] = "ZEB_LOESCHEN_DATENBANK";

Abbruchlauf::Kindergebnis kindlaufen(const QString& datenbank, qint64 abbruch)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("LoeschabbruchKind.DISABLED_Lauf"),
                                       {{QString::fromLatin1(kinddatenbank), datenbank}}, abbruch);
}

// Per member: its own row and its rows in the detail tables.
QVector<int> zeilenVon(Datenbank& db, int id)
{
    QVector<int> anzahl{db.wert(QStringLiteral("select count(*) from Mitglieder where ID = ?"), {id}).toInt()};
    for (const QString& tabelle : Mitgliederloeschung::detailtabellen())
        anzahl << db.wert(QStringLiteral("select count(*) from %1 where Kennung = ?").arg(tabelle), {id}).toInt();
    return anzahl;
}

class Loeschabbruch : public Testumgebung
{
protected:
    // Six members with a row in every detail table, four of them selected.
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(startImNeuenOrdner());
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Selektiert) values (?, ?)"),
                                      {QStringLiteral("Name %1").arg(i), i < 4 ? QStringLiteral("X") : QString()}));
            const int id = db.wert(QStringLiteral("select max(ID) from Mitglieder")).toInt();
            (i < 4 ? selektiert : uebrig).append(id);
            for (const QString& tabelle : Mitgliederloeschung::detailtabellen())
                ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (Kennung) values (?)").arg(tabelle), {id}));
        }
    }

    // A copy of the club's database in a folder of its own.
    QString kopie(const QString& name)
    {
        const QString ordner = basis.filePath(name);
        EXPECT_TRUE(QDir().mkpath(ordner));
        const QString ziel = ordner + QStringLiteral("/") + QFileInfo(datenbankpfad).fileName();
        EXPECT_TRUE(QFile::copy(datenbankpfad, ziel));
        return ziel;
    }

    QTemporaryDir basis;
    QVector<int> selektiert, uebrig;
};

} // namespace

TEST_F(Loeschabbruch, AlleSelektiertenOderKeinerNachJedemAbbruch)
{
    const QVector<int> alle(8, 1), keine(8, 0);
    const QString ganz = kopie(QStringLiteral("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet) << durchlauf.ausgabe.toStdString();
    ASSERT_FALSE(durchlauf.punkte.isEmpty());
    {
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(ganz));
        for (const int id : selektiert)
            ASSERT_EQ(zeilenVon(db, id), keine) << "the run without a kill deletes every selected member";
    }

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString pfad = kopie(QStringLiteral("p%1").arg(punkt));
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(pfad, punkt);
        EXPECT_TRUE(lauf.getoetet) << punkt;
        const std::string wo = "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString();
        Datenbank db;
        ASSERT_TRUE(db.oeffnen(pfad)) << wo;
        EXPECT_TRUE(db.pruefen()) << wo;
        for (const int id : uebrig)
            EXPECT_EQ(zeilenVon(db, id), alle) << wo;
        const QVector<int> erstes = zeilenVon(db, selektiert.first());
        EXPECT_TRUE(erstes == alle || erstes == keine) << wo;
        for (const int id : selektiert)
            EXPECT_EQ(zeilenVon(db, id), erstes) << wo << ", member " << id;
    }
}

// The child: deletes the selected members of its database, killed at the
// change ZEB_ABBRUCH_BEI names.
TEST(LoeschabbruchKind, DISABLED_Lauf)
{
    const QString pfad = qEnvironmentVariable(kinddatenbank);
    if (pfad.isEmpty())
        GTEST_SKIP() << "runs only as the child of Loeschabbruch";
    Schreibpunkte::datenbankbeobachten();
    Abbruchlauf::kindbeobachtet(QFileInfo(pfad).absolutePath());
    Datenbank db;
    ASSERT_TRUE(db.oeffnen(pfad));
    const auto ids = Mitgliederloeschung::selektierteMitglieder(db);
    ASSERT_TRUE(ids.has_value());
    const auto ergebnis = Mitgliederloeschung::mitgliederLoeschen(db, *ids);
    EXPECT_EQ(ergebnis.fehler, std::nullopt);
    Abbruchlauf::kindpunkteausgeben();
}
