#include "shotcapture/geraete/Rikastandard.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Regelfall
{
    const char* inhalt; // nullptr: no file
    bool zehner;
    const char* von;
    const char* bis;
};

// Only line 2 (trimmed, "1" alone meaning the tens) and lines 3 and 4 count;
// without a file the range is "0" to "0", a line the file lacks is empty.
TEST(Rikastandard, Lesen)
{
    const std::vector<Regelfall> faelle{
        {nullptr, false, "0", "0"},
        {"0\r\n1\r\n3\r\n5\r\n0\r\n", true, "3", "5"},
        {"9\n 1 \n 2\n10 \n", true, " 2", "10 "},
        {"0\r\n2\r\n1\r\n3\r\n0\r\n", false, "1", "3"},
        {"0\r\n1\r\n", true, "", ""},
        {"", false, "", ""},
    };
    QTemporaryDir ordner;
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        const QString pfad = ordner.filePath(QStringLiteral("rika%1.std").arg(i));
        if (faelle[i].inhalt) {
            QFile f(pfad);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(faelle[i].inhalt);
        }
        const auto regel = Rikastandard::lesen(pfad);
        EXPECT_EQ(regel.zehner, faelle[i].zehner) << i;
        EXPECT_EQ(regel.von, QLatin1String(faelle[i].von)) << i;
        EXPECT_EQ(regel.bis, QLatin1String(faelle[i].bis)) << i;
    }
}

// Five lines in CR LF, the range fields as typed; written over the old file.
TEST(Rikastandard, Schreiben)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("rika.std"));
    ASSERT_TRUE(Rikastandard::schreiben(pfad, {true, QStringLiteral("1"), QStringLiteral("10")}));
    ASSERT_TRUE(Rikastandard::schreiben(pfad, {false, QStringLiteral(" 2"), QString()}));
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("0\r\n0\r\n 2\r\n\r\n0\r\n"));
    f.close();
    const auto regel = Rikastandard::lesen(pfad);
    EXPECT_FALSE(regel.zehner);
    EXPECT_EQ(regel.von, QStringLiteral(" 2"));
    EXPECT_EQ(regel.bis, QString());

    EXPECT_FALSE(Rikastandard::schreiben(ordner.filePath(QStringLiteral("fehlt/rika.std")), {}));
}

} // namespace
