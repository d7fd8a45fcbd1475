#include <gtest/gtest.h>

#include "support/Schreibordnertest.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateistrom.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

#include <sys/stat.h>

namespace {

class DateistromTest : public Schreibordnertest
{
protected:
    QStringList dateien() const { return QDir(ordner.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }
};

// Pieces small and large, over several blocks, arrive whole and in order;
// until the stream is finished the old file stands, the new one is synced
// before it is renamed and keeps the old one's mode; a file made new is the
// user's alone.
TEST_F(DateistromTest, SetztDieStueckeAlsGanzeDateiEin)
{
    const QString ziel = pfad(QStringLiteral("SEPA-LST.XML"));
    anlegen(ziel, "alt");
    ASSERT_EQ(::chmod(QFile::encodeName(ziel).constData(), 0640), 0);
    QByteArray erwartet;
    Schreibpunkte::protokollieren(true);
    {
        Dateistrom strom(ziel);
        for (int i = 0; i < 3000; ++i) {
            const QByteArray stueck = QByteArray::number(i) + QByteArray(i % 500, char('a' + i % 26)) + "\n";
            erwartet += stueck;
            ASSERT_TRUE(strom.schreiben(stueck));
            if (i % 1000 == 999) { // written as it is, after what was gathered before it
                const QByteArray block(Dateistrom::blockgroesse + i, char('A' + i % 26));
                erwartet += block;
                ASSERT_TRUE(strom.schreiben(block));
            }
        }
        EXPECT_EQ(inhalt(ziel), QByteArray("alt"));
        ASSERT_TRUE(strom.fertigstellen()) << strom.fehler().toStdString();
        EXPECT_FALSE(strom.schreiben("danach"));
    }
    EXPECT_GT(erwartet.size(), 2 * (1 << 18));
    EXPECT_EQ(inhalt(ziel), erwartet);
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("SEPA-LST.XML")});
    EXPECT_EQ(modus(ziel), mode_t(0640));
    const QStringList protokoll = Schreibpunkte::protokoll();
    const QString zwischen = Dateiersetzung::zwischenname(ziel);
    ASSERT_GE(protokoll.size(), 4);
    EXPECT_TRUE(protokoll.first().endsWith("anlegen " + zwischen));
    EXPECT_TRUE(protokoll[protokoll.size() - 3].endsWith("synchronisieren " + zwischen));
    EXPECT_TRUE(protokoll[protokoll.size() - 2].endsWith("umbenennen " + ziel));

    // An empty content makes an empty file.
    ASSERT_TRUE(QFile::remove(ziel));
    Dateistrom leer(ziel);
    ASSERT_TRUE(leer.fertigstellen());
    EXPECT_EQ(inhalt(ziel), QByteArray());
    EXPECT_EQ(modus(ziel), mode_t(0600));
}

// A stream given up, or one whose file cannot be made safe, leaves the old
// file and nothing beside it.
TEST_F(DateistromTest, AbbruchUndFehlschlagLassenDasAlte)
{
    const QString ziel = pfad(QStringLiteral("sepa.htm"));
    anlegen(ziel, "alt");
    {
        Dateistrom strom(ziel);
        ASSERT_TRUE(strom.schreiben(QByteArray(1 << 19, 'x')));
        EXPECT_TRUE(QFile::exists(Dateiersetzung::zwischenname(ziel)));
    }
    EXPECT_EQ(inhalt(ziel), QByteArray("alt"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("sepa.htm")});

    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Dateiersetzung::zwischenname(ziel), ENOSPC);
    Dateistrom voll(ziel);
    ASSERT_TRUE(voll.schreiben("neu"));
    EXPECT_FALSE(voll.fertigstellen());
    EXPECT_TRUE(voll.fehler().contains(QStringLiteral("voll"))) << voll.fehler().toStdString();
    EXPECT_EQ(inhalt(ziel), QByteArray("alt"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("sepa.htm")});
}

// A link planted at the temporary name, which carries the predictable
// process number, is removed, not written through.
TEST_F(DateistromTest, FolgtKeinemLink)
{
    const QString fremd = pfad(QStringLiteral("fremd"));
    anlegen(fremd, "unberuehrt");
    const QString ziel = pfad(QStringLiteral("SEPA-LST.XML"));
    ASSERT_TRUE(QFile::link(fremd, Dateiersetzung::zwischenname(ziel)));
    Dateistrom strom(ziel);
    ASSERT_TRUE(strom.schreiben("neu"));
    ASSERT_TRUE(strom.fertigstellen());
    EXPECT_EQ(inhalt(fremd), QByteArray("unberuehrt"));
    EXPECT_EQ(inhalt(ziel), QByteArray("neu"));
}

} // namespace
