/*
 * Checks how shot memos are turned into report text. The helpers build memos in the stored layout,
 * with rings and Teiler in tenths, and a table pairs each memo and its options with the exact
 * text, blanks included. Every case runs twice, from a QString and from UTF-8 bytes, and both must
 * agree. A second test covers the Teiler picked for the ranking.
 */
#include "training/ergebnislisten/Schussbewertung.h"

#include "shotcapture/scheibe/Schussdatensatz.h"
#include "support/Testumgebung.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace Schussbewertung;

namespace {

// A memo as the results tab stores it: the ring block, then the records.
QString memo(const std::vector<QString>& saetze)
{
    QString ringe;
    QString daten;
    for (const QString& s : saetze) {
        // The first two digits of a record are the whole rings, so 9.8 is entered as " 9".
        ringe += QString::number(s.left(2).toInt()).rightJustified(2, QLatin1Char(' '));
        daten += s;
    }
    return ringe.leftJustified(120, QLatin1Char(' ')) + daten;
}

QString satz(int ring, int teiler)
{
    return Schussdatensatz::bilden(ring, teiler, 100, -100);
}

QString ungueltig(int ring)
{
    QString s = satz(ring, 0);
    // Overwrites the five Teiler characters behind the three ring digits; the ring stays readable
    // and still counts.
    return s.replace(3, 5, QStringLiteral("?????"));
}

// The Teiler grows by one tenth per shot, so the best ones are known in advance: from 500 on, ten
// shots have 50.0 to 50.9.
std::vector<QString> gleiche(int anzahl, int ring, int teilerab)
{
    std::vector<QString> s;
    for (int i = 0; i < anzahl; ++i)
        s.push_back(satz(ring, teilerab + i));
    return s;
}

Optionen mit(bool komma, bool serien, bool serienKomma, Teilerwahl teiler = Teilerwahl::Keine, int x = 1)
{
    Optionen o;
    o.kommawertung = komma;
    o.serien = serien;
    o.serienKomma = serienKomma;
    o.teiler = teiler;
    o.x = x;
    return o;
}

struct Fall
{
    const char* name;
    QString memo;
    Optionen optionen;
    QString text;
};

} // namespace

TEST(Schussbewertung, BewertetDieSchussdatenJeOption)
{
    // The rings add up to 10.5 + 9.8 + 10.0 = 30.3; the Teiler in ascending order are 12.3, 45.6
    // and 123.4.
    const QString drei = memo({satz(105, 1234), satz(98, 123), satz(100, 456)});
    // Ten shots of 9.8, ten of 10.5 and five of 10.0 make 253.0. The full series count 90 and 100
    // in whole rings, 98.0 and 105.0 with decimals; the last five shots form no series.
    std::vector<QString> fuenfundzwanzig = gleiche(10, 98, 500);
    for (const QString& s : gleiche(10, 105, 600))
        fuenfundzwanzig.push_back(s);
    for (const QString& s : gleiche(5, 100, 700))
        fuenfundzwanzig.push_back(s);
    const QString ohneBlank = drei.mid(1); // the first ring " 10" lost its blank: "0 9..."
    // The rings still give 10.0 + 9.5 + 9.0 = 28.5, while the Teiler sum is 12.3 + 45.6 + 0 =
    // 57.9.
    const QString mitUngueltigem = memo({satz(100, 123), ungueltig(95), satz(90, 456)});
    const std::vector<Fall> faelle{
        {"von Hand: kein Memo", QString(), mit(true, true, true, Teilerwahl::Alle), QString()},
        {"von Hand: nur Ringe", memo({}).left(120), mit(true, false, false), QString()},
        {"keine Option", drei, Optionen{}, QString()},
        {"Kommawertung", drei, mit(true, false, false), QStringLiteral("    30,3")},
        {"25 Schuss, 10er-Serien", memo(fuenfundzwanzig), mit(false, true, false), QStringLiteral("  90 100")},
        {"25 Schuss, Serien mit Komma", memo(fuenfundzwanzig), mit(false, false, true),
         QStringLiteral("  98,0 105,0")},
        {"alles zusammen", memo(fuenfundzwanzig), mit(true, true, false, Teilerwahl::Beste5),
         QStringLiteral("   253,0  90 100 0050.0 0050.1 0050.2 0050.3 0050.4")},
        {"beste 5 von 3", drei, mit(false, false, false, Teilerwahl::Beste5), QStringLiteral(" 0012.3 0045.6 0123.4")},
        {"beste x", drei, mit(false, false, false, Teilerwahl::BesteX, 2), QStringLiteral(" 0012.3 0045.6")},
        {"x über der Schusszahl", drei, mit(false, false, false, Teilerwahl::BesteX, 9),
         QStringLiteral(" 0012.3 0045.6 0123.4")},
        {"Summe der x besten", drei, mit(false, false, false, Teilerwahl::SummeX, 2), QStringLiteral("57,9    ")},
        {"Summe über alle", drei, mit(false, false, false, Teilerwahl::SummeX, 9), QStringLiteral("181,3   ")},
        {"ungültiger Teiler am Ende", mitUngueltigem, mit(false, false, false, Teilerwahl::Alle),
         QStringLiteral(" 0012.3 0045.6 ????.?")},
        {"ungültiger Teiler zählt 0", mitUngueltigem, mit(true, false, false, Teilerwahl::SummeX, 3),
         QStringLiteral("    28,5") + QStringLiteral("57,9    ")},
        {"verlorener Blank davor", ohneBlank, mit(true, false, false, Teilerwahl::Beste5),
         QStringLiteral("    30,3 0012.3 0045.6 0123.4")},
        {"zu kurzer letzter Satz", drei + QStringLiteral("0981"), mit(true, false, false, Teilerwahl::Alle),
         QStringLiteral("    40,1 0012.3 0045.6 0123.4 ????.?")},
        {"Ring keine Ziffern", memo({satz(100, 10)}) + QStringLiteral("a9800100+00000+00000"),
         mit(true, false, false), QStringLiteral("    10,0")},
        {"Umlaut zählt als ein Zeichen", memo({satz(100, 10)}) + QStringLiteral("ä9800100+00000+00000"),
         mit(true, false, false, Teilerwahl::Alle), QStringLiteral("    10,0 0001.0 0010.0")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(bewerten(f.memo, f.optionen), f.text);
        // The same from the bytes the database holds.
        const QByteArray utf8 = f.memo.toUtf8();
        Zahltexte zahlen;
        QString text;
        // The view does not own its bytes, so `utf8` has to stay alive during the call.
        bewerten(lesen(std::string_view(utf8.constData(), std::size_t(utf8.size()))), f.optionen, zahlen, text);
        EXPECT_EQ(text, f.text);
    }
}

// The ranking takes Teiler up to 50.0, in ascending order, never an
// invalid one.
TEST(Schussbewertung, TeilerBis50FuerDieRangliste)
{
    // The limit is inclusive: 500 is taken and 501 is not. The smallest comes last in the memo,
    // which shows that the result is sorted.
    const Schuesse s = lesen(memo({satz(100, 501), ungueltig(100), satz(100, 500), satz(100, 12)}));
    EXPECT_EQ(teilerbis50(s), (QVector<qint32>{12, 500}));
    EXPECT_TRUE(teilerbis50(lesen(memo({ungueltig(100)}))).isEmpty());
    EXPECT_EQ(s.ringzehntel.first(), 100);
    // Tenths are written with four digits before the point, so 99999 just fills the width.
    EXPECT_EQ(teilertext(12), QStringLiteral("0001.2"));
    EXPECT_EQ(teilertext(99999), QStringLiteral("9999.9"));
}
