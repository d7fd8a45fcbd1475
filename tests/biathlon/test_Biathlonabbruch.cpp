// The program killed (SIGKILL, as by a power cut) at each change of a file
// while it saves an event over a damaged event file: afterwards the event
// file is the old one or the new one, whole, and a keep copy ".bak", where
// there is one, holds the old bytes.
//
// The child is this test program, running the disabled test below with
// the event's folder and the kill point in its environment.

#include "Biathlonumgebung.h"

#include "biathlon/Biathlondatei.h"
#include "core/Datenordner.h"
#include "core/Programmvariablen.h"
#include "support/Abbruchlauf.h"
#include "support/Utf8text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>


namespace {

const char kindordner[] = "ZEB_BIATHLON_ORDNER";

Biathlonveranstaltung neueVeranstaltung()
{
    Biathlonveranstaltung v;
    v.vereine = QStringList{q("SV Öhringen")};
    v.klassen = QStringList{q("Einzelwettkampf\tHerren\t21\t99\t5\tLSL\t20")};
    for (int i = 1; i <= 40; ++i)
        v.teilnehmer << q("%1\tMüller\tHans").arg(i) + QString(29, u'\t');
    return v;
}

Abbruchlauf::Kindergebnis kindlaufen(const QString& ordner, qint64 abbruch)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("BiathlonabbruchKind.DISABLED_Lauf"), {{QString::fromLatin1(kindordner), ordner}},
                                       abbruch);
}

class Biathlonabbruch : public Biathlonumgebung
{
};

} // namespace

TEST_F(Biathlonabbruch, SavingOverADamagedEventLosesNothingAtAnyKill)
{
    const QByteArray alt = dateibytes({q(" 3 "), q("SV Nord")});
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    const auto vorbereiten = [&](const QString& name) {
        const QString ordner = basis.filePath(name) + u'/';
        EXPECT_TRUE(QDir().mkpath(ordner));
        QFile datei(ordner + q("Lauf.Z7B"));
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly) && datei.write(alt) == alt.size());
        return ordner;
    };
    const QString ganz = vorbereiten(q("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    ASSERT_FALSE(durchlauf.punkte.isEmpty());
    QByteArray neu;
    {
        QFile datei(ganz + q("Lauf.Z7B"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        neu = datei.readAll();
    }
    ASSERT_NE(neu, alt);
    EXPECT_EQ(dateiinhalt(ganz + q("Lauf.Z7B.bak")), alt);

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString ordner = vorbereiten(q("p%1").arg(punkt));
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(ordner, punkt);
        EXPECT_TRUE(lauf.getoetet) << punkt;
        const QByteArray jetzt = dateiinhalt(ordner + q("Lauf.Z7B"));
        EXPECT_TRUE(jetzt == alt || jetzt == neu) << "kill at " << durchlauf.punkte.value(int(punkt) - 1).toStdString();
        // The keep copy is there before the new file, and only ever whole.
        if (QFile::exists(ordner + q("Lauf.Z7B.bak")) || jetzt == neu) {
            EXPECT_EQ(dateiinhalt(ordner + q("Lauf.Z7B.bak")), alt) << punkt;
        }
    }
}

// The child: reads the damaged event of its folder and saves it, killed at
// the change ZEB_ABBRUCH_BEI names.
TEST(BiathlonabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Biathlonabbruch";
    programmvariablenzuruecksetzen();
    datenordner = ordner;
    Abbruchlauf::kindbeobachtet(ordner);
    Biathlonveranstaltung v;
    const auto gelesen = biathlondatei::lesen(ordner + q("Lauf.Z7B"), v);
    EXPECT_TRUE(gelesen.beschaedigt);
    EXPECT_TRUE(biathlondatei::schreiben(ordner + q("Lauf.Z7B"), neueVeranstaltung(), gelesen.beschaedigt));
    Abbruchlauf::kindpunkteausgeben();
}
