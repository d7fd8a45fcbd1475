/*
 * Runs the update check against a small HTTP server on the loopback address and reads the outcome
 * from the window's text boxes, labels and logged messages. A test first sets the server's answer
 * and queues the reply to the Yes/No question, then activates the window and compares. Server and
 * window live in the same thread, so a request is answered only while the check lets events run.
 * The last two tests need no server: one compares version strings directly, the other counts
 * program starts.
 */
#include "core/Einstellslots.h"
#include "core/Laufzustand.h"
#include "core/Einstellwerte.h"
#include "exchange/HV_Updatemanager.h"
#include "exchange/Updatepruefung.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/controls/roCommand.h"
#include "support/Testumgebung.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// Serves one answer to every request on 127.0.0.1: a status line and a
// body, or nothing at all (a silent server).
class Versionsserver : public QObject
{
public:
    // Goes into the status line behind "HTTP/1.1 ", so it holds code and reason together, as in
    // "404 Not Found".
    QByteArray status = "200 OK";
    QByteArray inhalt;
    // Looked at when a request arrives, not when the connection opens, so a test can switch it
    // between two checks. While it is true the connection stays open without an answer and the
    // client has to run into its own time limit.
    bool stumm = false;
    // Counts answered requests only; one met with silence leaves it unchanged.
    int anfragen = 0;

    Versionsserver()
    {
        // Without a port number the system picks a free one; adresse() can name it only after this
        // call.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, hence the loop until none is
            // left.
            while (QTcpSocket* verbindung = server.nextPendingConnection()) {
                QObject::connect(verbindung, &QTcpSocket::readyRead, this, [this, verbindung] {
                    if (!verbindung->readAll().contains("\r\n\r\n") || stumm)
                        return;
                    ++anfragen;
                    verbindung->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                                      + QByteArray::number(inhalt.size()) + "\r\nConnection: close\r\n\r\n" + inhalt);
                    // Closes only after the bytes written above have gone out, so the answer is
                    // not cut off.
                    verbindung->disconnectFromHost();
                });
            }
        });
    }
    QString adresse() const
    {
        return QStringLiteral("http://127.0.0.1:%1/Vereinsverwaltung/daten.txt").arg(server.serverPort());
    }

    QTcpServer server;
};

// What Text1 shows as long as no check has run.
const QString warte = QStringLiteral("Daten werden aus dem Internet eingelesen (sofern eine Verbindung besteht)...\n");

class UpdatemanagerTest : public Testumgebung
{
protected:
    // Opens the window, answers Yes and checks against the server.
    std::unique_ptr<HV_Updatemanager> pruefen(const QString& adresse, int wartezeit = 5000)
    {
        auto fenster = std::make_unique<HV_Updatemanager>(adresse, wartezeit);
        // Must be queued before aktivieren(), which asks the question and takes the answer before
        // it returns.
        dialoge.antworten.push_back(Antwort::Ja);
        EXPECT_TRUE(fenster->aktivieren());
        return fenster;
    }
    Versionsserver server;
};

struct Fall
{
    const char* name;
    QByteArray datei;
    QString neueste;
    QString notizen;   // as Text2 shows it
    // Chooses the expected message. True only for equal versions: a server that is behind, with
    // 7.0.30 against 7.0.36, gets the other text too.
    bool aktuell;
};

// Two heading lines come first; the newest version stands in the third. The notes run from there
// to the first line not newer than 7.0.36: with 7.0.100, " weiter", 7.0.40, 7.0.4 they stop before
// 7.0.4, since 4 is less than 36. A line like " b: c" ends them as well, so 7.0.38 below it is not
// shown.
TEST_F(UpdatemanagerTest, VersionsdateiFaelle)
{
    const QByteArray kopf = "ZEB Versionen\nStand 2025\n";
    const std::vector<Fall> faelle{
        {"gleich", kopf + "7.0.36: jetzt\n7.0.30: alt\n", "7.0.36", "Sie haben die aktuellste Version!", true},
        {"neuer", kopf + "7.0.40: Druck\n7.0.38: Liste\n7.0.36: jetzt\n7.0.30: alt", "7.0.40", "7.0.40: Druck\n7.0.38: Liste\n",
         false},
        {"teilweise Zahlen, CR LF, Zeilenende", kopf + "7.0.100: neu\r\n weiter\r\n7.0.40: mittel\r\n7.0.4: alt\r\n7.0.3: uralt\r\n",
         "7.0.100", "7.0.100: neu\n weiter\n7.0.40: mittel\n", false},
        {"alles neuer, Zeilenende", kopf + "7.0.40: a\n7.0.37 b\n", "7.0.40", "7.0.40: a\n7.0.37 b\n", false},
        {"Server aelter", kopf + "7.0.30: alt\n", "7.0.30", "", false},
        {"Blank mit Doppelpunkt", kopf + "7.0.40: a\n b: c\n7.0.38: d\n", "7.0.40", "7.0.40: a\n", false},
    };
    for (const Fall& f : faelle) {
        server.inhalt = f.datei;
        dialoge.protokoll.clear();
        const auto fenster = pruefen(server.adresse());
        EXPECT_EQ(fenster->labelakt[0]->text(), QStringLiteral("7.0.36"));
        EXPECT_EQ(fenster->labelakt[1]->text(), f.neueste) << f.name;
        EXPECT_EQ(fenster->Text2->toPlainText(), f.notizen) << f.name;
        // Text1 holds the whole file, with carriage returns dropped and a final newline added
        // where the file has none.
        EXPECT_EQ(fenster->Text1->toPlainText(), QString::fromUtf8(f.datei).remove(QLatin1Char('\r'))
                                                     + (f.datei.endsWith('\n') ? "" : "\n"))
            << f.name;
        EXPECT_EQ(dialoge.meldungstexte().last(),
                  f.aktuell ? Updatepruefung::aktuelltext() : Updatepruefung::nichtaktuelltext())
            << f.name;
        EXPECT_TRUE(fenster->updategeprueft());
    }
}

// A failed check says why (no connection, no answer, the server's error,
// an unreadable file) and ends the waiting text; nothing counts as checked.
TEST_F(UpdatemanagerTest, FehlerSagenWarumUndBeendenDasWarten)
{
    // Listening and closing again yields a port that was free a moment ago, so a connection to it
    // is refused.
    QTcpServer zu;
    zu.listen(QHostAddress::LocalHost);
    const QString geschlossen = QStringLiteral("http://127.0.0.1:%1/Vereinsverwaltung/daten.txt").arg(zu.serverPort());
    zu.close();
    struct Fehlerfall
    {
        const char* name;
        QByteArray status;
        QByteArray datei;
        bool stumm;
        QString adresse;
        QString grund; // empty: the file came but cannot be read
    };
    // The 404 case sends well-formed version lines, which shows that the status decides and not
    // the body. In the last case one line with neither colon nor blank makes the whole file count
    // as unreadable, although 7.0.40 stands above it.
    const std::vector<Fehlerfall> faelle{
        {"Port zu", "200 OK", "", false, geschlossen,
         QStringLiteral("keine Verbindung möglich, der Server 127.0.0.1 lehnt sie ab")},
        {"stumm", "200 OK", "", true, server.adresse(), QStringLiteral("keine Antwort innerhalb einer Sekunde")},
        {"404", "404 Not Found", "7.0.40: a\n7.0.40: a\n7.0.40: a\n", false, server.adresse(),
         QStringLiteral("die Datei gibt es auf dem Server nicht (Fehler 404)")},
        {"zwei Zeilen", "200 OK", "a\nb\n", false, server.adresse(), QString()},
        {"Zeile ohne Doppelpunkt und Blank", "200 OK", "a\nb\n7.0.40: a\nunklar\n7.0.30: b\n", false, server.adresse(),
         QString()},
    };
    for (const Fehlerfall& f : faelle) {
        server.status = f.status;
        server.inhalt = f.datei;
        server.stumm = f.stumm;
        const auto fenster = pruefen(f.adresse, 500);
        // The message names address and reason ahead of the general text; the two boxes below get
        // the reason without the address.
        const QString soll = f.grund.isEmpty() ? Updatepruefung::fehlertext()
                                               : QStringLiteral("Die Versionsdatei ") + f.adresse
                                                     + QStringLiteral(" konnte nicht gelesen werden: ") + f.grund
                                                     + QStringLiteral(".\r\n\r\n") + Updatepruefung::fehlertext();
        EXPECT_EQ(dialoge.meldungstexte().last(), soll) << f.name;
        const QString kasten = f.grund.isEmpty()
                                   ? QStringLiteral("Die Versionsdatei aus dem Internet ist unvollständig oder "
                                                    "fehlerhaft; es wurde keine Version eingelesen.\n")
                                   : QStringLiteral("Es wurden keine Daten aus dem Internet eingelesen: ") + f.grund
                                         + QStringLiteral(".\n");
        EXPECT_EQ(fenster->Text1->toPlainText(), kasten) << f.name;
        EXPECT_EQ(fenster->Text2->toPlainText(), kasten) << f.name;
        EXPECT_EQ(fenster->labelakt[1]->text(), QString()) << f.name;
        EXPECT_FALSE(fenster->updategeprueft()) << f.name;
    }
}

// After a failed check the window offers to try again; once the server
// answers, the check runs in the open window and the offer goes.
TEST_F(UpdatemanagerTest, NachDemFehlerErneutPruefenOhneSchliessen)
{
    server.stumm = true;
    const auto fenster = pruefen(server.adresse(), 500);
    EXPECT_FALSE(fenster->updategeprueft());
    EXPECT_FALSE(fenster->cmdnochmal->isHidden());
    server.stumm = false;
    server.inhalt = "ZEB Versionen\nStand 2025\n7.0.40: Druck\n7.0.36: jetzt\n";
    // Emptied so that the list compared below holds the second check's messages alone; its single
    // entry also shows that the click asks no question again.
    dialoge.protokoll.clear();
    fenster->cmdnochmal->click();
    // One, although two checks ran: the first met the silent server and was not counted.
    EXPECT_EQ(server.anfragen, 1);
    EXPECT_TRUE(fenster->updategeprueft());
    EXPECT_EQ(fenster->labelakt[1]->text(), QStringLiteral("7.0.40"));
    EXPECT_EQ(fenster->Text2->toPlainText(), QStringLiteral("7.0.40: Druck\n"));
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{Updatepruefung::nichtaktuelltext()});
    EXPECT_TRUE(fenster->cmdnochmal->isHidden());
}

// After No, updatepruefen() is called directly and fetches without asking. The second call finds
// the check done and sends nothing, so the count stays at 1.
TEST_F(UpdatemanagerTest, NeinHoltNichts_EinGeprueftesFensterHoltNichtNochmal)
{
    server.inhalt = "a\nb\n7.0.36: x\n";
    HV_Updatemanager fenster(server.adresse());
    dialoge.antworten.push_back(Antwort::Nein);
    EXPECT_FALSE(fenster.aktivieren());
    EXPECT_EQ(server.anfragen, 0);
    EXPECT_EQ(fenster.Text1->toPlainText(), warte);
    EXPECT_TRUE(fenster.cmdnochmal->isHidden());
    fenster.updatepruefen();
    fenster.updatepruefen();
    EXPECT_EQ(server.anfragen, 1);
}

// Parts are compared as numbers where both are numbers: 100 is above 36 and 8 below 10, which
// plain text order would reverse. A missing part counts as less, so 7.0 is below 7.0.36. Otherwise
// text order holds: "36a" is above "36", and a leading blank sorts before a digit.
TEST(Versionsvergleich, TeilweiseAlsZahlenSonstAlsText)
{
    const std::vector<std::tuple<const char*, const char*, int>> faelle{
        {"7.0.100", "7.0.36", 1}, {"7.0.4", "7.0.36", -1}, {"7.0.36", "7.0.36", 0}, {"7.1", "7.0.36", 1},
        {"7.0", "7.0.36", -1},    {"7.0.36a", "7.0.36", 1}, {" 7", "7", -1},         {"8", "10", -1},
    };
    for (const auto& [a, b, soll] : faelle)
        EXPECT_EQ(Updatepruefung::versionenvergleichen(QString::fromLatin1(a), QString::fromLatin1(b)), soll) << a << " " << b;
}

// Every 30th start offers the check; the 29th start does not.
TEST_F(UpdatemanagerTest, DreissigsterStartBietetDiePruefungAn)
{
    for (const int vorher : {28, 29}) {
        dialoge.protokoll.clear();
        // This and the start counter are global and outlast the window, so each round sets them
        // anew.
        startabgeschlossen = 0;
        A_Startmodul fenster;
        ASSERT_TRUE(fenster.laden());
        // The start under test adds itself: 28 makes it the 29th, 29 the 30th. The value has to be
        // in place before aktivieren(), where the offer appears.
        einstellwerte[Einstellslot::startzaehler] = vorher;
        dialoge.antworten.push_back(Antwort::Nein);
        fenster.aktivieren();
        const bool angeboten = dialoge.meldungstexte().contains(
            QStringLiteral("Bitte [OK] klicken, um zu prüfen, ob Updates verfügbar sind."));
        EXPECT_EQ(angeboten, vorher == 29) << vorher;
        EXPECT_EQ(dialoge.meldungstexte().contains(QStringLiteral("Möchten Sie prüfen, ob Updates verfügbar sind?")),
                  vorher == 29);
        // Emptied before close(), so that a call to it during closing does nothing to the test
        // run.
        fenster.sofortbeenden = [] {};
        fenster.close();
    }
}

} // namespace
