#include "shotcapture/geraete/Disagprotokoll.h"
#include "shotcapture/geraete/Maschinenprotokoll.h"
#include "shotcapture/geraete/Rahmenprotokoll.h"

#include <gtest/gtest.h>

namespace {

using namespace Steuerzeichen;

QByteArray b(char c)
{
    return QByteArray(1, c);
}

// 23 header characters that pass the Rika's filter, the count, the records.
QByteArray rikasendung(const QByteArrayList& saetze, const char* anzahl = nullptr)
{
    QByteArray text = b(soh) + "ZEB7RIKA0102030405060708";
    text.truncate(24);
    text += anzahl ? QByteArray(anzahl) : QByteArray::number(saetze.size()).rightJustified(3, '0');
    for (const QByteArray& s : saetze)
        text += s;
    return text + b(eot);
}

const QByteArray schuss1("10501234+00123-00456");
const QByteArray schuss2("09800087-00010+00020");

class Rika : public ::testing::Test
{
protected:
    Rahmenprotokoll protokoll{rikaeasyscore};
    QStringList empfangen;
    Protokollschritt schritt(const QByteArray& text) { return protokoll.schritt(text, empfangen); }
};

// Idle polls ask with SYN; a transmission in one poll gives its records;
// the next quiet poll acknowledges with FF and starts over.
TEST_F(Rika, SendungWirdGenommenQuittiertUndDannWiederAbgefragt)
{
    EXPECT_EQ(protokoll.anmeldung(), QByteArray(1, char(211)));
    EXPECT_EQ(protokoll.leitung(), QStringLiteral("9600,n,8,1"));
    EXPECT_EQ(schritt({}).senden, b(syn));
    const auto gesendet = schritt(rikasendung({schuss1, schuss2}));
    EXPECT_TRUE(gesendet.neueschuesse);
    EXPECT_EQ(gesendet.senden, QByteArray());
    EXPECT_EQ(empfangen, QStringList({QString::fromLatin1(schuss1), QString::fromLatin1(schuss2)}));
    EXPECT_EQ(schritt({}).senden, b(ff));
    EXPECT_EQ(schritt({}).senden, b(syn));
    EXPECT_EQ(empfangen.size(), 2);
}

// The transmission may come in pieces over several polls; between them
// the machine is not asked. Characters outside the filter are dropped.
TEST_F(Rika, SendungInStueckenUndFremdzeichen)
{
    const QByteArray ganz = rikasendung({schuss1});
    EXPECT_EQ(schritt(ganz.left(10)).senden, QByteArray());
    EXPECT_EQ(schritt({}).senden, QByteArray()); // inside the transmission: nothing sent
    QByteArray mitte = ganz.mid(10, 30);
    mitte.insert(5, "a.,;\r\n");
    schritt(mitte);
    EXPECT_TRUE(empfangen.isEmpty());
    schritt(ganz.mid(40));
    EXPECT_EQ(empfangen, QStringList{QString::fromLatin1(schuss1)});
}

// A repeated transmission, or any text, that arrives after the end mark
// and before the acknowledging poll does not take the same shots again.
TEST_F(Rika, WiederholteSendungVorDerQuittungZaehltEinmal)
{
    schritt(rikasendung({schuss1, schuss2}));
    schritt(rikasendung({schuss1, schuss2}));
    schritt(QByteArray("12345678901234567890"));
    EXPECT_EQ(empfangen.size(), 2);
    EXPECT_EQ(schritt({}).senden, b(ff));
    // After the acknowledgement a transmission is a new one.
    schritt(rikasendung({schuss2}));
    EXPECT_EQ(empfangen.size(), 3);
}

// A count that promises more records than arrived takes the whole ones and
// reads nothing beyond the text; damaged records and a count that is no
// number add nothing, and the transmission is still acknowledged.
TEST_F(Rika, BeschaedigteSendungen)
{
    schritt(rikasendung({schuss1, "0980008"}, "005"));
    EXPECT_EQ(empfangen, QStringList{QString::fromLatin1(schuss1)});
    EXPECT_EQ(schritt({}).senden, b(ff));
    empfangen.clear();
    schritt(rikasendung({"11001234+00123-00456", "10501234X00123-00456", "1050123400123-004567", schuss2}));
    EXPECT_EQ(empfangen, QStringList{QString::fromLatin1(schuss2)});
    schritt({});
    schritt(rikasendung({schuss1}, "0A1"));
    EXPECT_EQ(empfangen.size(), 1);
    EXPECT_EQ(schritt({}).senden, b(ff));
}

TEST_F(Rika, HoechstensSechzigSchuesse)
{
    QByteArrayList saetze;
    for (int i = 0; i < 61; ++i)
        saetze << QByteArray::number(i % 10 * 10 + 10).rightJustified(3, '0') + "00100+00100+00100";
    schritt(rikasendung(saetze));
    EXPECT_EQ(empfangen.size(), 60);
}

// NUL refuses: the rest of the text is dropped and the machine is asked
// again; a machine silent inside a transmission is reported once and the
// polling starts over.
TEST_F(Rika, AbweisungUndVerstummteMaschine)
{
    schritt(b(nul) + rikasendung({schuss1}));
    EXPECT_TRUE(empfangen.isEmpty());
    EXPECT_EQ(schritt({}).senden, b(syn));
    schritt(b(soh) + "KOPF");
    for (int i = 1; i < Rahmenprotokoll::stillegrenze; ++i) {
        const auto s = schritt({});
        ASSERT_EQ(s.senden, QByteArray());
        ASSERT_EQ(s.meldung, QString());
    }
    EXPECT_EQ(schritt({}).meldung, keineantworttext);
    EXPECT_EQ(schritt({}).senden, b(syn));
}

class Sam : public ::testing::Test
{
protected:
    Rahmenprotokoll protokoll{sam4000};
    QStringList empfangen;
    Protokollschritt schritt(const QByteArray& text) { return protokoll.schritt(text, empfangen); }

    static QByteArray sendung(const QByteArrayList& saetze)
    {
        QByteArray text = b(stx) + QByteArray("SAM4000 KOPF 0102030405").left(22);
        text += QByteArray::number(saetze.size()).rightJustified(2, ' ');
        for (const QByteArray& s : saetze)
            text += s;
        return text + b(etb);
    }
};

// Each coordinate of the 18-character record gets its leading zero; a shot
// without position ("?????", blank and "?" pass the filter) is taken.
TEST_F(Sam, SaetzeWerdenVerbreitertUndQuittiert)
{
    EXPECT_EQ(protokoll.anmeldung(), QByteArray(1, char(178)));
    EXPECT_EQ(schritt({}).senden, b(enq));
    schritt(sendung({"09801234+0123-0456", "100?????+0000+0000"}));
    EXPECT_EQ(empfangen, QStringList({QStringLiteral("09801234+00123-00456"), QStringLiteral("100?????+00000+00000")}));
    schritt(sendung({"09801234+0123-0456"}));
    EXPECT_EQ(empfangen.size(), 2);
    EXPECT_EQ(schritt({}).senden, b(ack));
    EXPECT_EQ(schritt({}).senden, b(enq));
    schritt(b(nak));
    EXPECT_EQ(schritt({}).senden, b(enq));
}

class Disag : public ::testing::Test
{
protected:
    Disagprotokoll protokoll;
    QStringList empfangen;
    Protokollschritt schritt(const QByteArray& text) { return protokoll.schritt(text, empfangen); }
};

TEST_F(Disag, SchusszeileWirdZumDatensatz)
{
    struct Fall
    {
        const char* zeile;
        const char* satz;
    };
    for (const Fall& f : std::initializer_list<Fall>{
             {"SCH=1;10.5;123.4;90;", "10501234+00123-00000"},
             {"SCH=1;10.5;123.4;0;", "10501234+00000+00123"},
             {"SCH=1;10.5;123.4;270;K", "10501234-00123+00000"},
             {"SCH=1;9.8;100.0;225;", "09801000-00071-00070"},
             // hundredths are cut to tenths before the record is formed
             {"SCH=1;10.45;123.45;0;", "10401234+00000+00123"},
             // a ring without a point is whole rings
             {"SCH=1;9;12.0;0;", "09000120+00000+00012"},
         }) {
        const auto satz = Disagprotokoll::zeilelesen(QString::fromLatin1(f.zeile));
        ASSERT_TRUE(satz) << f.zeile;
        EXPECT_EQ(*satz, QString::fromLatin1(f.satz)) << f.zeile;
    }
    // No ";" after the angle, a ring above 10, a Teiler of more than five
    // digits (whose square would not fit 32 bits) give no record.
    for (const char* zeile : {"SCH=1;10.5;123.4;90", "SCH=1;11.0;123.4;90;", "SCH=1;10.5;46341.0;90;"})
        EXPECT_FALSE(Disagprotokoll::zeilelesen(QString::fromLatin1(zeile))) << zeile;
}

TEST_F(Disag, AntwortenUndProtokoll)
{
    EXPECT_EQ(protokoll.leitung(), QStringLiteral("38400,n,8,1"));
    EXPECT_EQ(protokoll.anmeldung(), QByteArray());
    EXPECT_EQ(schritt({}).senden, QByteArray()); // not polled

    auto s = schritt("SCH=1;10.5;123.4;90;\rSCH=2;9.8;100.0;0;K\r");
    EXPECT_EQ(s.senden, b(ack));
    EXPECT_EQ(s.protokoll, QStringList({QStringLiteral("in =  SCH=1;10.5;123.4;90;\rSCH=2;9.8;100.0;0;K\r"),
                                        QStringLiteral("out =  6 ACK")}));
    EXPECT_EQ(empfangen.size(), 2);

    // Without K, G or U at its end: NAK, and the line still counts, once.
    s = schritt("SCH=3;8.0;300.0;180;\r");
    EXPECT_EQ(s.senden, b(nak));
    EXPECT_EQ(s.protokoll.value(1), QStringLiteral("out =  21 SNAK"));
    s = schritt("SCH=3;8.0;300.0;180;\r");
    EXPECT_EQ(empfangen.size(), 3);
    EXPECT_EQ(empfangen.last(), QStringLiteral("08003000-00000-00300"));

    // A target the machine could not score is aborted.
    s = schritt("WSC=-1\r");
    EXPECT_EQ(s.senden, QByteArray("ABRQ\r"));
    EXPECT_EQ(s.protokoll.value(1), QStringLiteral("out = ABR"));
    EXPECT_EQ(s.meldung, Disagprotokoll::nichtgewertettext);
    s = schritt("SCH=4;WSC=-1;G\r");
    EXPECT_EQ(s.senden, b(ack));
    EXPECT_EQ(s.meldung, QString());
    // Any other text: ACK; a shot line without CR: no record.
    EXPECT_EQ(schritt("HALLO").senden, b(ack));
    schritt("SCH=5;10.0;10.0;0;G");
    EXPECT_EQ(empfangen.size(), 3);
}

TEST(Pruefsumme, ExklusivOderMitUntergrenze)
{
    EXPECT_EQ(pruefsummebilden("ABR"), 81);
    EXPECT_EQ(pruefsummebilden(""), 32);
    EXPECT_EQ(pruefsummebilden("AA"), 32);
    EXPECT_EQ(pruefsummebilden(QByteArray(1, char(200))), 200);
    EXPECT_EQ(telegrammrahmen("ABR"), QByteArray("ABRQ\r"));
}

} // namespace
