#include "platform/mail/Mailnachricht.h"
#include "platform/mail/Mailversand.h"
#include "support/Mailablage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <tuple>
#include <vector>

namespace {

Mailnachricht nachricht(const QStringList& an, const QString& betreff, const QString& text)
{
    return Mailnachricht{an, betreff, text};
}

// One call, one message: recipients in the header for "-t", the subject and
// text in UTF-8 arrive exactly, line ends and all.
TEST(Mailversand, EineNachrichtKommtMitUmlautenUndZeilenAn)
{
    Mailablage ablage;
    const QString betreff = QStringLiteral("Beitragsrechnung für Jürgen Größer – 12,50 € offen, bitte überweisen Sie bald");
    const QString text = QStringLiteral("Sehr geehrter Herr Müller,\r\n\r\nÄnderungen: ÖÜß €.\r\n.\r\nFrom here\r\nEnde");
    ASSERT_TRUE(mailversand().vorhanden());
    EXPECT_EQ(mailversand().senden(nachricht({QStringLiteral("hans@example.de")}, betreff, text)), QString());

    const auto post = ablage.post();
    ASSERT_EQ(post.size(), 1u);
    EXPECT_EQ(post[0].aufruf, QStringLiteral("-t -i"));
    EXPECT_EQ(post[0].empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    EXPECT_EQ(post[0].betreff(), betreff);
    EXPECT_EQ(post[0].text(), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) + QLatin1Char('\n'));
    EXPECT_EQ(post[0].kopf.value(QStringLiteral("Content-Type")), QStringLiteral("text/plain; charset=UTF-8"));
    EXPECT_TRUE(post[0].kopf.contains(QStringLiteral("Date")));
}

// What reaches the program is plain ASCII in lines short enough for any mail
// server, and no line of the text can end the input or look like a header.
TEST(Mailversand, QuelltextIstKurzzeiligesAscii)
{
    const QString langeZeile = QString(300, QChar(0x00fc)) + QStringLiteral(" x ");
    const QByteArray quelle = mailquelltextbilden(
        nachricht({QStringLiteral("a@b.de")}, QString(40, QChar(0x00e4)), langeZeile + QStringLiteral("\n.\nFrom x")),
        QDateTime(QDate(2024, 9, 20), QTime(10, 0)));
    for (const QByteArray& zeile : quelle.split('\n')) {
        EXPECT_LE(zeile.size(), 76) << zeile.constData();
        EXPECT_NE(zeile, ".");
        EXPECT_FALSE(zeile.startsWith("From "));
        for (const char c : zeile)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << zeile.constData();
    }
}

// An address that could carry a further recipient or header is refused
// before the program starts.
TEST(Mailversand, UnbrauchbareAdressenUndFehlschlaegeGebenEinenText)
{
    Mailablage ablage;
    for (const QString& adresse : {QString(), QStringLiteral("a@b.de\nBcc: x@y.de"), QStringLiteral("a@b.de, x@y.de"),
                                   QStringLiteral("Hans <a@b.de>"), QStringLiteral("jürgen@b.de")})
        EXPECT_NE(mailversand().senden(nachricht({adresse}, QStringLiteral("x"), QStringLiteral("y"))), QString())
            << adresse.toStdString();
    EXPECT_NE(mailversand().senden(nachricht({}, QStringLiteral("x"), QStringLiteral("y"))), QString());
    EXPECT_TRUE(ablage.post().empty());

    EXPECT_EQ(mailversand().senden(nachricht({QStringLiteral("abgelehnt@b.de")}, QStringLiteral("x"), QStringLiteral("y"))),
              QStringLiteral("Empfaenger abgelehnt"));
}

TEST(Mailversand, FehlendesProgrammWirdErkannt)
{
    QTemporaryDir leer;
    Mailprogrammersatz fehlt({leer.filePath(QStringLiteral("sendmail")), QStringLiteral("-t")});
    EXPECT_FALSE(mailversand().vorhanden());
    EXPECT_NE(mailversand().senden(nachricht({QStringLiteral("a@b.de")}, QStringLiteral("x"), QStringLiteral("y"))),
              QString());
    Mailprogrammersatz imPfad({QStringLiteral("sh")});
    EXPECT_TRUE(mailversand().vorhanden());
    Mailprogrammersatz nichtImPfad({QStringLiteral("kein-solches-mailprogramm-zeb")});
    EXPECT_FALSE(mailversand().vorhanden());
}

// The default, then the program set in the settings (a program named alone
// reads its recipients from the headers), and over both the variable, whose
// command line is completed the same way; an empty variable leaves the
// setting in force. The program follows a change of the setting or the
// variable without being built anew.
TEST(Mailversand, StandardSetzungUndUmgebungsvariable)
{
    qunsetenv("ZEB7_MAILPROGRAMM");
    QString gesetzt;
    const auto vorher = mailprogrammquelleSetzen([&gesetzt] { return gesetzt; });
    const Sendmailprogramm programm;
    const std::vector<std::pair<const char*, const char*>> faelle{
        {"", "/usr/sbin/sendmail -t -i"},
        {"  ", "/usr/sbin/sendmail -t -i"},
        {"/usr/bin/msmtp", "/usr/bin/msmtp -t -i"},
        {"sendmail", "sendmail -t -i"},
        {" /usr/bin/msmtp -t --read-envelope-from ", "/usr/bin/msmtp -t --read-envelope-from"},
        {"\"/opt/mein mail/sendmail\"", "/opt/mein mail/sendmail -t -i"},
        {"'/opt/mein mail/sendmail'", "/opt/mein mail/sendmail -t -i"},
        {" '/opt/mein mail/sendmail' -t -i", "/opt/mein mail/sendmail -t -i"},
        {"/usr/bin/msmtp -f 'Verein \"Tell\"' -t", "/usr/bin/msmtp -f Verein \"Tell\" -t"},
        {"/opt/mein mail/sendmail", "/opt/mein mail/sendmail"}, // no such file: its words
    };
    for (const auto& [setzung, befehl] : faelle) {
        gesetzt = QString::fromUtf8(setzung);
        EXPECT_EQ(programm.programm(), QString::fromUtf8(befehl)) << "Einstellung " << setzung;
    }
    for (const auto& [umgebung, befehl] : faelle) {
        gesetzt = QStringLiteral("/usr/bin/anderes-mailprogramm");
        qputenv("ZEB7_MAILPROGRAMM", umgebung);
        const bool leer = QString::fromUtf8(umgebung).trimmed().isEmpty();
        EXPECT_EQ(programm.programm(), leer ? gesetzt + QStringLiteral(" -t -i") : QString::fromUtf8(befehl))
            << "Umgebung " << umgebung;
        EXPECT_EQ(mailprogrammumgebung(), QString::fromUtf8(umgebung).trimmed());
    }
    qunsetenv("ZEB7_MAILPROGRAMM");
    mailprogrammquelleSetzen(vorher);
}

// A program named alone in the variable or the setting is called as a
// program named alone is, so a real sendmail learns the recipients from the
// headers, also in a folder with a blank in its name, typed as it stands or
// in quotes.
TEST(Mailversand, ProgrammImOrdnerMitLeerzeichenBekommtDieEmpfaengerAusDemKopf)
{
    Mailablage ablage;
    const QString skript = ablage.skript();
    ASSERT_TRUE(skript.contains(QLatin1Char(' ')));
    QString gesetzt;
    const auto vorher = mailprogrammquelleSetzen([&gesetzt] { return gesetzt; });
    Sendmailprogramm programm;
    const std::vector<std::tuple<QString, QString, QString>> faelle{
        {skript, QString(), QStringLiteral("-t -i")},
        {QString(), skript, QStringLiteral("-t -i")},
        {QString(), QLatin1Char('\'') + skript + QStringLiteral("' -t -i -f verein@example.de"),
         QStringLiteral("-t -i -f verein@example.de")},
        {QLatin1Char('"') + skript + QStringLiteral("\" -t"), QString(), QStringLiteral("-t")},
    };
    for (const auto& [umgebung, einstellung, aufruf] : faelle) {
        SCOPED_TRACE((umgebung + QLatin1Char('|') + einstellung).toStdString());
        qputenv("ZEB7_MAILPROGRAMM", umgebung.toLocal8Bit());
        gesetzt = einstellung;
        EXPECT_EQ(mailprogrammfehler(umgebung.isEmpty() ? einstellung : umgebung), QString());
        EXPECT_TRUE(programm.vorhanden());
        const std::size_t bisher = ablage.post().size();
        EXPECT_EQ(programm.senden(nachricht({QStringLiteral("hans@example.de")}, QStringLiteral("x"), QStringLiteral("y"))),
                  QString());
        const auto post = ablage.post();
        ASSERT_EQ(post.size(), bisher + 1);
        EXPECT_EQ(post.back().aufruf, aufruf);
        EXPECT_EQ(post.back().empfaenger(), QStringList{QStringLiteral("hans@example.de")});
    }
    qunsetenv("ZEB7_MAILPROGRAMM");
    mailprogrammquelleSetzen(vorher);
}

// A typed mail program is taken only when its program can be started.
TEST(Mailversand, GesetztesProgrammWirdGeprueft)
{
    QTemporaryDir ordner;
    const QString nurLesbar = ordner.filePath(QStringLiteral("sendmail"));
    QFile datei(nurLesbar);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    EXPECT_EQ(mailprogrammfehler(QStringLiteral("sh -c true")), QString());
    EXPECT_EQ(mailprogrammfehler(nurLesbar),
              QStringLiteral("...das Mailprogramm ") + nurLesbar + QStringLiteral(" nicht gefunden wurde oder nicht ausführbar ist"));
    ASSERT_TRUE(datei.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_EQ(mailprogrammfehler(nurLesbar + QStringLiteral(" -t")), QString());
    EXPECT_NE(mailprogrammfehler(QStringLiteral("kein-solches-mailprogramm-zeb")), QString());
}

} // namespace
