#include "core/Textdatei.h"
#include "support/Sonderdateien.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray inhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

} // namespace

// Lines handed over a few at a time, far more than one chunk of them, make
// the very file that writing them all at once makes; a write abandoned
// midway leaves the old file and no leftover beside it.
TEST(Textdatei, NachUndNachGeschriebenWieAufEinmal)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString ganz = ordner.filePath(QStringLiteral("GANZ.TXT"));
    const QString stueckweise = ordner.filePath(QStringLiteral("INFO.TXT"));
    QStringList alle;
    for (int i = 0; i < 40000; ++i)
        alle << QStringLiteral("Zeile %1 mit Umlauten äöü und € über die Breite einer Zeile hinaus").arg(i) << QString();
    ASSERT_TRUE(Textdatei::schreiben(ganz, alle));

    int abgaben = 0;
    ASSERT_TRUE(Textdatei::schreibenNachUndNach(stueckweise, [&](const Textdatei::Zeilenabgabe& abgeben) {
        for (qsizetype i = 0; i < alle.size(); i += 2, ++abgaben)
            if (!abgeben(alle.mid(i, 2)))
                return false;
        return true;
    }));
    EXPECT_GT(inhalt(ganz).size(), 2 << 20); // several chunks
    EXPECT_EQ(inhalt(stueckweise), inhalt(ganz));
    EXPECT_EQ(abgaben, 40000);

    EXPECT_FALSE(Textdatei::schreibenNachUndNach(stueckweise, [&](const Textdatei::Zeilenabgabe& abgeben) {
        for (int i = 0; i < 30000; ++i)
            abgeben({QStringLiteral("neu")});
        return false;
    }));
    EXPECT_EQ(inhalt(stueckweise), inhalt(ganz));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::Files).size(), 2);
}

// Texts gathered for a file written piece by piece arrive, in pieces far
// fewer than the texts, as the whole text encoded at once; after the first
// refused piece nothing more is handed on and the file counts as failed.
TEST(Textdatei, StueckpufferGibtInStueckenWeiterUndHaeltNachFehlschlag)
{
    QString ganz;
    for (int i = 0; i < 40000; ++i)
        ganz += QStringLiteral("Zeile %1 mit äöü und € bis ans Ende\r\n").arg(i);

    QByteArray angekommen;
    int stuecke = 0;
    const Dateiersetzung::Stueckschreiber sammeln = [&](const QByteArray& stueck) {
        angekommen += stueck;
        ++stuecke;
        return true;
    };
    Textdatei::Stueckpuffer puffer(sammeln);
    for (qsizetype i = 0; i < ganz.size(); i += 37)
        puffer.anhaengen(ganz.mid(i, 37));
    EXPECT_TRUE(puffer.abschliessen());
    EXPECT_EQ(angekommen, Textdatei::kodieren(ganz));
    EXPECT_GT(stuecke, 2);
    EXPECT_LT(stuecke, 10);

    int versuche = 0;
    const Dateiersetzung::Stueckschreiber verweigern = [&](const QByteArray&) {
        ++versuche;
        return false;
    };
    Textdatei::Stueckpuffer abgelehnt(verweigern);
    for (int i = 0; i < 3; ++i)
        abgelehnt.anhaengen(ganz);
    EXPECT_FALSE(abgelehnt.ok());
    EXPECT_FALSE(abgelehnt.abschliessen());
    EXPECT_EQ(versuche, 1);
}

// Lines end with CR LF, LF or CR alike; a line end at the very end starts
// no line, and the bytes are Windows-1252.
TEST(Textdatei, ZeilenendenUndZeichen)
{
    const struct
    {
        QByteArray inhalt;
        QStringList zeilen;
    } faelle[] = {
        {"a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\rb\r", {QStringLiteral("a"), QStringLiteral("b")}},
        {"a\r\r\nb\n\n", {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {"a\n\rb\n\r\n", {QStringLiteral("a"), QString(), QStringLiteral("b"), QString()}},
        {"\r\n", {QString()}},
        {"", {}},
        {"Stra\xDF" "e \x80\r\n\xE4", {QStringLiteral("Straße €"), QStringLiteral("ä")}},
        // Behind the byte-order mark the bytes are UTF-8.
        {"\xEF\xBB\xBF\xC5\x81ukasz \xC5\xBB\xC3\xB3\xC5\x82w\r\nO'Connor\n",
         {QStringLiteral("Łukasz Żółw"), QStringLiteral("O'Connor")}},
        {"\xEF\xBB\xBF", {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Textdatei::zeilenteilen(f.inhalt), f.zeilen) << f.inhalt.toStdString();
}

// A file only the program reads is written as UTF-8 behind the byte-order
// mark, whole or piece by piece, and reads back letter for letter; an
// 8-bit file writes a letter the code page lacks as its Latin letters.
TEST(Textdatei, Utf8DateiBehaeltJedenBuchstaben)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QStringList zeilen{QStringLiteral("Żółw | Łukasz |"), QStringLiteral("O'Connor ✓ 😀")};
    const QString ganz = ordner.filePath(QStringLiteral("GANZ.TXT"));
    const QString stueckweise = ordner.filePath(QStringLiteral("STUECK.TXT"));
    const QString achtbit = ordner.filePath(QStringLiteral("ACHT.ZEB"));
    ASSERT_TRUE(Textdatei::schreiben(ganz, zeilen, nullptr, Textdatei::Kodierung::utf8));
    ASSERT_TRUE(Textdatei::schreibenNachUndNach(
        stueckweise, [&](const Textdatei::Zeilenabgabe& abgeben) { return abgeben(zeilen); }, nullptr,
        Textdatei::Kodierung::utf8));
    EXPECT_EQ(inhalt(ganz), QByteArray("\xEF\xBB\xBF") + zeilen.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    EXPECT_EQ(inhalt(stueckweise), inhalt(ganz));
    QStringList gelesen;
    ASSERT_TRUE(Textdatei::lesen(ganz, gelesen));
    EXPECT_EQ(gelesen, zeilen);

    ASSERT_TRUE(Textdatei::schreiben(achtbit, zeilen));
    EXPECT_EQ(inhalt(achtbit), QByteArray("Z\xF3lw | Lukasz |\r\nO'Connor ? ?\r\n"));
}

// A log begun by this version keeps every letter of a name: UTF-8 behind
// one byte-order mark, however often lines are appended. A log an earlier
// version began without the mark goes on in Windows-1252, so it never
// holds two codes and still reads whole.
TEST(Textdatei, ProtokollBehaeltJedenBuchstabenUndEinAltesBleibtInSeinemCode)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString neu = ordner.filePath(QStringLiteral("USER.TXT"));
    const QStringList zeilen{QStringLiteral("Sitzung gestartet: Żółw Łukasz"), QStringLiteral("Sitzung beendet:   张伟")};
    ASSERT_TRUE(Textdatei::anhaengen(neu, {zeilen[0]}));
    ASSERT_TRUE(Textdatei::anhaengen(neu, {zeilen[1]}));
    EXPECT_EQ(inhalt(neu), QByteArray("\xEF\xBB\xBF") + zeilen.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    QStringList gelesen;
    ASSERT_TRUE(Textdatei::lesen(neu, gelesen));
    EXPECT_EQ(gelesen, zeilen);

    const QString alt = ordner.filePath(QStringLiteral("ALT.TXT"));
    {
        QFile datei(alt);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("Sitzung gestartet: M\xFCller\r\n");
    }
    ASSERT_TRUE(Textdatei::anhaengen(alt, {QStringLiteral("Sitzung beendet:   Łukasz Müller")}));
    EXPECT_EQ(inhalt(alt), QByteArray("Sitzung gestartet: M\xFCller\r\nSitzung beendet:   Lukasz M\xFCller\r\n"));
    ASSERT_TRUE(Textdatei::lesen(alt, gelesen));
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("Sitzung gestartet: Müller"),
                                    QStringLiteral("Sitzung beendet:   Lukasz Müller")}));
}

// A side file is read only where a plain file stands, up to a bound far
// above any side file: a link to /dev/zero would otherwise fill the memory,
// and a larger file is refused by its size before a byte of it is read (a
// reader that read it to the bound first held hundreds of megabytes for
// seconds). The reason names the file. (That a file of exactly the bound
// reads, the file layer's own test shows with a bound of a few bytes.)
TEST(Textdatei, LiestNurEinfacheDateienBisZurHoechstgroesse)
{
    const Wachhund wachhund(60);
    QTemporaryDir ordner;
    const auto sparsam = [&](const char* name, qint64 groesse) {
        // Sparse: it takes no room on the disk.
        const QString pfad = ordner.filePath(QString::fromUtf8(name));
        QFile datei(pfad);
        EXPECT_TRUE(datei.open(QIODevice::WriteOnly) && datei.resize(groesse));
        return pfad;
    };
    const QString geraet = ordner.filePath(QStringLiteral("geraet.ZEB"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), geraet));
    const QString zugross = QStringLiteral("die Datei ist zu groß (mehr als 256 MB)");
    for (const auto& [pfad, grund] : std::vector<std::pair<QString, QString>>{
             {geraet, QStringLiteral("sie ist keine gewöhnliche Datei, sondern ein Gerät")},
             {sparsam("knapp.ZEB", Textdatei::hoechstgroesse + 1), zugross},
             {sparsam("gigabyte.ZEB", qint64(1) << 30), zugross}}) {
        SCOPED_TRACE(pfad.toStdString());
        const Speicherspitze speicher;
        QByteArray inhalt;
        QString fehler;
        EXPECT_FALSE(Textdatei::rohlesen(pfad, inhalt, &fehler));
        EXPECT_TRUE(inhalt.isEmpty());
        EXPECT_EQ(fehler, QStringLiteral("Lesen von \"%1\": %2").arg(QDir::toNativeSeparators(pfad), grund));
        QStringList zeilen{QStringLiteral("alt")};
        EXPECT_FALSE(Textdatei::lesen(pfad, zeilen));
        EXPECT_TRUE(zeilen.isEmpty());
        EXPECT_EQ(Textdatei::ganzlesen(pfad, zeilen), Textdatei::Lesestand::unlesbar);
        EXPECT_LT(speicher.zuwachs(), Textdatei::hoechstgroesse / 8);
    }
}
