// A report file replaces the older report whole: a failed write or a run
// killed (SIGKILL) at any change of the file leaves the old report or the
// new one under its name, never a part, and no temporary file stays from a
// run that finished.
//
// The kill test's child is this test program, running the disabled test
// below with the folder and the kill point in its environment.

#include "core/Berichtsdatei.h"
#include "core/Textdatei.h"
#include "platform/Zeichensatz.h"
#include "core/Datenordner.h"
#include "core/Programmvariablen.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "support/Abbruchlauf.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

const char kindordner[] = "ZEB_BERICHT_ORDNER";
const char kindstueck[] = "ZEB_BERICHT_STUECK"; // the child writes piece by piece, pieces of this size

// Enough lines that the new report is far longer than the old one.
void neuerBericht(Berichtsdatei& datei)
{
    for (int i = 0; i < 2000; ++i)
        datei.zeile(QStringLiteral("Zeile %1 Größe|Müller|").arg(i));
}

QByteArray inhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

void altesetzen(const QString& pfad)
{
    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("alt\r\n");
}

class BerichtsdateiTest : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(m_ordner.isValid());
    }
    void TearDown() override
    {
        Schreibpunkte::zuruecksetzen();
        Testumgebung::TearDown();
    }

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }
    QStringList dateien() const { return QDir(m_ordner.path()).entryList(QDir::Files | QDir::System); }

    QTemporaryDir m_ordner;
};

TEST_F(BerichtsdateiTest, ErsetztDenAltenBerichtGanzUndLaesstNichtsZurueck)
{
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    altesetzen(ziel);
    Berichtsdatei datei(ziel);
    datei.zeile(QStringLiteral("Größe €"));
    ASSERT_TRUE(datei.schliessen());
    EXPECT_EQ(dateiinhalt(ziel), QByteArray("\xEF\xBB\xBFGr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC\r\n"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("LISTE.TXT")});
}

// Cells written one by one make the row berichtszeile() makes: whatever a
// user typed stays one cell on one line.
TEST_F(BerichtsdateiTest, ZellenWieEineBerichtszeile)
{
    const QStringList zellen{QStringLiteral("a|b"), QString(), QStringLiteral("Zeile\r\nzwei\tTab"),
                             QStringLiteral("Müller")};
    Berichtsdatei datei(pfad(QStringLiteral("LISTE.TXT")));
    for (const QString& zelle : zellen)
        datei.zelle(zelle);
    datei.zeile();
    EXPECT_EQ(datei.inhalt(), QStringLiteral("a¦b||Zeile  zwei Tab|Müller|\r\n"));
    EXPECT_EQ(datei.inhalt(), berichtszeile(zellen) + QStringLiteral("\r\n"));
}

// The report's bytes are UTF-8 behind the byte-order mark, whichever
// character stands where among the plain ones: each special character is
// tried at every place of a run of sixteen (the widest block an encoder
// takes at once), and at the end of the text.
QString besondererText()
{
    const QList<QString> besondere{QStringLiteral("ü"), QStringLiteral("€"), QStringLiteral("„"), QStringLiteral("Ω"),
                                   QString(QChar(0x0085)), QString(QChar(0xD83D)), QStringLiteral("😀"),
                                   QStringLiteral("\x7F")};
    QString text;
    for (const QString& zeichen : besondere)
        for (int stelle = 0; stelle <= 16; ++stelle)
            text += QStringLiteral("abcdefghabcdefgh").left(stelle) + zeichen
                    + QStringLiteral("ijklmnopijklmnop").left(16 - stelle);
    return text + besondere.join(QString());
}

// The mark, then the text as UTF-8 (a lone half of a pair as the encoder
// writes it).
QByteArray utf8datei(const QString& text)
{
    QByteArray bytes("\xEF\xBB\xBF");
    utf8::kodiertAnhaengen(bytes, text);
    return bytes;
}

TEST_F(BerichtsdateiTest, JedesZeichenAnJederStelleWieImZeichensatz)
{
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    const QString text = besondererText();
    Berichtsdatei datei(ziel);
    datei.zeile(text);
    ASSERT_TRUE(datei.schliessen());
    EXPECT_EQ(dateiinhalt(ziel), utf8datei(text + QStringLiteral("\r\n")));
}

// Written piece by piece, handed over one unit at a time, the file has the
// same bytes whatever the size of a piece: a pair of surrogates cut by the
// end of a piece stays one character. Nothing but the old report stands
// in the folder until the report is closed.
TEST_F(BerichtsdateiTest, StueckweiseDieselbenBytesWieAufEinmal)
{
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    const QString text = besondererText();
    for (const qsizetype stueck : {1, 2, 3, 7, 64, 100000}) {
        altesetzen(ziel);
        Berichtsdatei datei(ziel);
        datei.nachUndNach(stueck);
        for (const QChar zeichen : text)
            datei.text(QStringView(&zeichen, 1));
        datei.zeile();
        EXPECT_EQ(dateiinhalt(ziel), QByteArray("alt\r\n")) << stueck;
        ASSERT_TRUE(datei.schliessen()) << stueck;
        EXPECT_EQ(dateiinhalt(ziel), utf8datei(text + QStringLiteral("\r\n"))) << stueck;
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("LISTE.TXT")}) << stueck;
    }
}

// A report written piece by piece that is given up (its run found an
// error) leaves the old report and no temporary file.
TEST_F(BerichtsdateiTest, EinAufgegebenerStueckweiserBerichtLaesstDenAlten)
{
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    altesetzen(ziel);
    {
        Berichtsdatei datei(ziel);
        datei.nachUndNach(100);
        neuerBericht(datei);
        EXPECT_EQ(dateien().size(), 2); // the pieces so far stand beside the report
    }
    EXPECT_EQ(dateiinhalt(ziel), QByteArray("alt\r\n"));
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("LISTE.TXT")});
}

// The disk refuses the bytes: the old report stays as it was and the
// temporary file is gone.
TEST_F(BerichtsdateiTest, EinFehlgeschlagenesSchreibenLaesstDenAltenBericht)
{
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    for (const qsizetype stueck : {0, 100}) { // at once, piece by piece
        altesetzen(ziel);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, Dateiersetzung::zwischenname(ziel), ENOSPC);
        Berichtsdatei datei(ziel);
        if (stueck > 0)
            datei.nachUndNach(stueck);
        neuerBericht(datei);
        EXPECT_FALSE(datei.schliessen()) << stueck;
        EXPECT_EQ(dateiinhalt(ziel), QByteArray("alt\r\n")) << stueck;
        EXPECT_EQ(dateien(), QStringList{QStringLiteral("LISTE.TXT")}) << stueck;
        Schreibpunkte::zuruecksetzen();
    }
}

// A link planted at the report's name, or at the temporary name, is
// replaced itself; the file it points to keeps its bytes.
TEST_F(BerichtsdateiTest, EinGelegterVerweisWirdNichtVerfolgt)
{
    const QString fremd = pfad(QStringLiteral("fremd"));
    altesetzen(fremd);
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    ASSERT_TRUE(QFile::link(fremd, ziel));
    ASSERT_TRUE(QFile::link(fremd, Dateiersetzung::zwischenname(ziel)));
    Berichtsdatei datei(ziel);
    datei.zeile(QStringLiteral("neu"));
    ASSERT_TRUE(datei.schliessen());
    EXPECT_FALSE(QFileInfo(ziel).isSymLink());
    EXPECT_EQ(dateiinhalt(ziel), QByteArray("\xEF\xBB\xBFneu\r\n"));
    EXPECT_EQ(dateiinhalt(fremd), QByteArray("alt\r\n"));
}

Abbruchlauf::Kindergebnis berichtskindlaufen(const QString& ordner, qint64 abbruch, const QString& stueck)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("BerichtsdateiabbruchKind.DISABLED_Lauf"),
                                       {{QString::fromLatin1(kindordner), ordner}, {QString::fromLatin1(kindstueck), stueck}},
                                       abbruch);
}

// Written at once, and piece by piece.
class Berichtsdateiabbruch : public ::testing::TestWithParam<const char*>
{
};

TEST_P(Berichtsdateiabbruch, EinGetoeteterLaufLaesstAltenOderNeuenBericht)
{
    const QString stueck = QString::fromLatin1(GetParam());
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    const auto vorbereiten = [&](const QString& name) {
        const QString ordner = basis.filePath(name) + u'/';
        EXPECT_TRUE(QDir().mkpath(ordner));
        altesetzen(ordner + QStringLiteral("LISTE.TXT"));
        return ordner;
    };
    const QString ganz = vorbereiten(QStringLiteral("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = berichtskindlaufen(ganz, 0, stueck);
    ASSERT_FALSE(durchlauf.getoetet) << durchlauf.ausgabe.toStdString();
    ASSERT_FALSE(durchlauf.punkte.isEmpty());
    const QByteArray neu = inhalt(ganz + QStringLiteral("LISTE.TXT"));
    ASSERT_GT(neu.size(), 1000);

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString ordner = vorbereiten(QStringLiteral("p%1").arg(punkt));
        const Abbruchlauf::Kindergebnis lauf = berichtskindlaufen(ordner, punkt, stueck);
        EXPECT_TRUE(lauf.getoetet) << punkt;
        const QByteArray jetzt = inhalt(ordner + QStringLiteral("LISTE.TXT"));
        EXPECT_TRUE(jetzt == "alt\r\n" || jetzt == neu)
            << "kill at " << durchlauf.punkte.value(int(punkt) - 1).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Bericht, Berichtsdateiabbruch, ::testing::Values("0", "10000"),
                         [](const ::testing::TestParamInfo<const char*>& fall) {
                             return std::string(fall.param[0] == '0' ? "aufEinmal" : "stueckweise");
                         });

// The child: writes a long report over the old one in its folder.
TEST(BerichtsdateiabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Berichtsdateiabbruch";
    programmvariablenzuruecksetzen();
    datenordner = ordner;
    Abbruchlauf::kindbeobachtet(ordner);
    Berichtsdatei datei(ordner + QStringLiteral("LISTE.TXT"));
    if (const qsizetype stueck = qEnvironmentVariableIntValue(kindstueck))
        datei.nachUndNach(stueck);
    neuerBericht(datei);
    EXPECT_TRUE(datei.schliessen());
    Abbruchlauf::kindpunkteausgeben();
}

} // namespace
