#include "platform/Speicherseiten.h"
#include "platform/Wachsraum.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>

namespace {

// The flags the system keeps for the mapping that holds `adresse`.
QByteArray abbildungsflags(const void* adresse)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto a = reinterpret_cast<std::uintptr_t>(adresse);
    bool drin = false;
    // The file tells no size, so it is read whole rather than to its end.
    for (const QByteArray& zeile : smaps.readAll().split('\n')) {
        const int strich = zeile.indexOf('-');
        const int raum = zeile.indexOf(' ');
        if (strich > 0 && raum > strich && zeile.left(strich).toULongLong(nullptr, 16) != 0) {
            const std::uintptr_t von = zeile.left(strich).toULongLong(nullptr, 16);
            const std::uintptr_t bis = zeile.mid(strich + 1, raum - strich - 1).toULongLong(nullptr, 16);
            drin = von <= a && a < bis;
        } else if (drin && zeile.startsWith("VmFlags:")) {
            return zeile.mid(8).trimmed();
        }
    }
    return {};
}

bool grosseSeiten(const void* adresse)
{
    return (' ' + abbildungsflags(adresse) + ' ').contains(" hg ");
}

// Whether this system offers large pages to a program that asks at all.
bool angeboten()
{
    const std::size_t groesse = std::size_t(4) << 20;
    void* probe = mmap(nullptr, groesse, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED)
        return false;
    const bool ja = madvise(probe, groesse, MADV_HUGEPAGE) == 0;
    munmap(probe, groesse);
    return ja;
}

} // namespace

TEST(SpeicherseitenTest, GrosseSeitenNurInnerhalbDesErbetenenRaums)
{
    if (!angeboten())
        GTEST_SKIP() << "Dieses System bietet keine großen Speicherseiten an.";
    constexpr std::size_t mb = std::size_t(1) << 20;

    // A room of 9 MB holds at least three whole large pages, wherever it starts.
    std::vector<char> gross;
    gross.reserve(9 * mb);
    ASSERT_FALSE(grosseSeiten(gross.data() + 4 * mb));
    grosseSeitenErbitten(gross);
    EXPECT_TRUE(grosseSeiten(gross.data() + 4 * mb)) << abbildungsflags(gross.data() + 4 * mb).constData();
    // The room is used as before.
    gross.assign(9 * mb, 'x');
    EXPECT_EQ(gross[9 * mb - 1], 'x');

    // The memory in front of the first whole large page and behind the last
    // keeps its small pages: another allocation may live there.
    void* abbildung = mmap(nullptr, 8 * mb, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(abbildung, MAP_FAILED);
    const auto basis = reinterpret_cast<std::uintptr_t>(abbildung);
    const std::uintptr_t erste = (basis + 2 * mb - 1) & ~(2 * mb - 1);
    auto* anfang = reinterpret_cast<char*>(erste + 4096);          // just past a large page's start
    grosseSeitenErbitten(anfang, 4 * mb);                            // covers one whole large page
    EXPECT_FALSE(grosseSeiten(anfang));                              // the part before it
    EXPECT_TRUE(grosseSeiten(reinterpret_cast<char*>(erste + 2 * mb)));
    EXPECT_FALSE(grosseSeiten(anfang + 4 * mb - 1));                 // the part after it
    munmap(abbildung, 8 * mb);

    // Less than one whole large page, or nothing at all: nothing is asked.
    std::vector<char> klein;
    klein.reserve(mb);
    grosseSeitenErbitten(klein);
    EXPECT_FALSE(grosseSeiten(klein.data()));
    grosseSeitenErbitten(nullptr, 64 * mb);
}

// A room that grows from the heap into a mapping of its own and on keeps
// what was written, lies in large pages once it is large, and is handed
// on whole by a move.
TEST(SpeicherseitenTest, WachsraumBehaeltSeinenInhaltUndLiegtGrossInGrossenSeiten)
{
    constexpr std::size_t mb = std::size_t(1) << 20;
    const auto fuellen = [](Wachsraum& r, std::size_t von, std::size_t bis) {
        auto* b = static_cast<unsigned char*>(r.daten());
        for (std::size_t i = von; i < bis; ++i)
            b[i] = static_cast<unsigned char>(i * 7 + i / 4096);
    };
    const auto gleich = [](const Wachsraum& r, std::size_t bis) {
        const auto* b = static_cast<const unsigned char*>(r.daten());
        for (std::size_t i = 0; i < bis; ++i)
            if (b[i] != static_cast<unsigned char>(i * 7 + i / 4096))
                return false;
        return true;
    };

    Wachsraum raum;
    raum.wachsen(1000, 0);
    ASSERT_GE(raum.groesse(), 1000u);
    fuellen(raum, 0, 1000);
    // Into the heap's larger rooms, then into mappings, twice.
    std::size_t geschrieben = 1000;
    for (std::size_t bytes : {std::size_t(300000), 5 * mb, 5 * mb + 1, 23 * mb}) {
        raum.wachsen(bytes, geschrieben);
        ASSERT_GE(raum.groesse(), bytes);
        ASSERT_TRUE(gleich(raum, geschrieben)) << bytes;
        fuellen(raum, geschrieben, bytes);
        geschrieben = bytes;
    }
    // Less than it has changes nothing.
    void* vorher = raum.daten();
    raum.wachsen(mb, mb);
    EXPECT_EQ(raum.daten(), vorher);
    // Only what is to be kept is kept: the rest of a new room is merely room.
    raum.wachsen(40 * mb, 2 * mb);
    EXPECT_TRUE(gleich(raum, 2 * mb));

    if (angeboten()) {
        EXPECT_TRUE(grosseSeiten(static_cast<char*>(raum.daten()) + 20 * mb))
            << abbildungsflags(static_cast<char*>(raum.daten()) + 20 * mb).constData();
    }

    Wachsraum genommen(std::move(raum));
    EXPECT_EQ(raum.daten(), nullptr);
    EXPECT_EQ(raum.groesse(), 0u);
    EXPECT_TRUE(gleich(genommen, 2 * mb));
    Wachsraum zweiter;
    zweiter.wachsen(10, 0);
    zweiter = std::move(genommen);
    EXPECT_TRUE(gleich(zweiter, 2 * mb));
}
#endif
