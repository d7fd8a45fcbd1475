/*
 * Checks the port table, the parsing of line settings and a serial port's life from opening to a
 * lost line. The port tests point a COM number at one end of a pty pair through the table, then
 * open the port by that number, so no hardware is needed. The table outlives a single test, which
 * is why the fixture resets it after each one.
 */
#include "platform/seriell/Leitungseinstellung.h"
#include "platform/seriell/Schnittstellentabelle.h"
#include "platform/seriell/SeriellerAnschluss.h"
#include "platform/seriell/Ptypaar.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SeriellerAnschlussTest : public ::testing::Test
{
protected:
    void TearDown() override { Schnittstellentabelle::zuruecksetzen(); }
};

TEST_F(SeriellerAnschlussTest, TabelleZeigtAufDieEingebautenOderGelesenenGeraete)
{
    EXPECT_EQ(Schnittstellentabelle::geraet(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(Schnittstellentabelle::geraet(8), QStringLiteral("/dev/ttyS7"));
    EXPECT_EQ(Schnittstellentabelle::geraet(0), QString());
    EXPECT_EQ(Schnittstellentabelle::geraet(9), QString());

    QTemporaryDir ordner;
    QFile datei(ordner.filePath(QStringLiteral("ports")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    // Two of the four lines count: case, blanks around the equals sign and the kind of line end do
    // not matter, while COM9 lies outside 1 to 8 and the word without an assignment is skipped.
    datei.write("com2 = /dev/ttyUSB0\r\nCOM9=/dev/x\r\nunsinn\r\nCOM8=/dev/ttyACM1\n");
    datei.close();
    EXPECT_EQ(Schnittstellentabelle::lesen(datei.fileName()), 2);
    EXPECT_EQ(Schnittstellentabelle::geraet(2), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(Schnittstellentabelle::geraet(8), QStringLiteral("/dev/ttyACM1"));
    EXPECT_EQ(Schnittstellentabelle::geraet(1), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(Schnittstellentabelle::lesen(ordner.filePath(QStringLiteral("fehlt"))), 0);
}

// A pty takes any speed, so the settings are checked as what is asked for.
TEST_F(SeriellerAnschlussTest, LeitungseinstellungenAlsText)
{
    using L = Leitungseinstellung;
    EXPECT_EQ(L::ausText(QStringLiteral("38400,n,8,1")),
              (L{38400, QSerialPort::NoParity, QSerialPort::Data8, QSerialPort::OneStop}));
    EXPECT_EQ(L::ausText(QStringLiteral("9600,E,7,2")),
              (L{9600, QSerialPort::EvenParity, QSerialPort::Data7, QSerialPort::TwoStop}));
    // Each text breaks one rule: empty, a field missing, unknown parity, speed not a number, nine
    // data bits, three stop bits, speed zero.
    for (const char* falsch : {"", "9600,n,8", "9600,x,8,1", "schnell,n,8,1", "9600,n,9,1", "9600,n,8,3", "0,n,8,1"})
        EXPECT_FALSE(L::ausText(QString::fromLatin1(falsch))) << falsch;
}

TEST_F(SeriellerAnschlussTest, OeffnetLiestSchreibtUndSchreibtNieAufEinenGeschlossenen)
{
    Ptypaar paar;
    ASSERT_TRUE(paar.bereit());
    Schnittstellentabelle::setzen(3, paar.programmseite());
    Maschinenattrappe maschine(paar.maschinenseite(), [](Maschinenattrappe& m) {
        // The reply is split into two literals because \x01ABC would be read as one hex escape;
        // joined they give the five bytes 01 41 42 43 04.
        if (m.warteAuf(QByteArray("\xd3", 1)))
            m.sende(QByteArray("\x01" "ABC\x04", 5));
    });

    SeriellerAnschluss port;
    EXPECT_FALSE(port.schreiben("x"));
    // COM3 exists here, so it is the missing stop bits that make this fail; the next attempt has
    // good settings but no device.
    EXPECT_FALSE(port.oeffnen(3, QStringLiteral("9600,n,8")));
    EXPECT_FALSE(port.offen());
    QTemporaryDir leer;
    Schnittstellentabelle::setzen(2, leer.filePath(QStringLiteral("keinport")));
    EXPECT_FALSE(port.oeffnen(2, QStringLiteral("9600,n,8,1")));
    ASSERT_TRUE(port.oeffnen(3, QStringLiteral("9600,n,8,1")));
    EXPECT_EQ(port.leitung().baud, 9600);
    EXPECT_TRUE(port.schreiben(QByteArray("\xd3", 1)));
    QByteArray gelesen;
    QDeadlineTimer frist(10000);
    // The reply may come in pieces, so they are gathered until all five bytes are there or ten
    // seconds are over.
    while (gelesen.size() < 5 && !frist.hasExpired()) {
        port.warten(20);
        gelesen += port.lesen();
    }
    EXPECT_EQ(gelesen, QByteArray("\x01" "ABC\x04", 5));
    EXPECT_EQ(port.lesen(), QByteArray());
    port.schliessen();
    EXPECT_FALSE(port.schreiben("x"));
    // Joined first, so that the script can add no more faults while they are read.
    maschine.beenden();
    EXPECT_TRUE(maschine.fehler().isEmpty()) << maschine.fehler().join(QLatin1Char(',')).toStdString();
}

// When the line goes away the port is closed at once and says so once;
// the event loop does not spin on read errors.
TEST_F(SeriellerAnschlussTest, AuflegenSchliesstDenAnschlussEinmal)
{
    Ptypaar paar;
    ASSERT_TRUE(paar.bereit());
    Schnittstellentabelle::setzen(1, paar.programmseite());
    SeriellerAnschluss port;
    ASSERT_TRUE(port.oeffnen(1, QStringLiteral("38400,n,8,1")));
    // Set up before the cable is pulled, or the one signal could be missed.
    QSignalSpy unterbrochen(&port, &SeriellerAnschluss::unterbrochen);
    paar.trennen();
    // Waiting here runs the event loop, through which the port learns of the loss.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !port.offen(); }, 10000));
    // Read errors that still come are not told again.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(port.getrennt());
    EXPECT_EQ(unterbrochen.count(), 1);
    EXPECT_EQ(port.lesen(), QByteArray());
    EXPECT_FALSE(port.schreiben("ACK"));
}

} // namespace
