#include "core/Berichtsdatei.h"
#include "core/Fensteruebergabe.h"
#include "output/Berichtsausgabe.h"
#include "platform/Dateiersetzung.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFileInfo>

namespace {

class BerichtsausgabeTest : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(m_ordner.isValid());
    }

    QString pfad(const QString& name) const { return m_ordner.filePath(name); }

    int viewerGeoeffnet() const
    {
        int anzahl = 0;
        for (const auto& e : dialoge.protokoll)
            if (e.art == GeskripteteDialoge::Eintrag::Art::Fenster && e.text == QLatin1String("A_Textausgabe"))
                ++anzahl;
        return anzahl;
    }

    QTemporaryDir m_ordner;
};

// A written report is named in `listendatei` and shown; nothing is said.
TEST_F(BerichtsausgabeTest, GeschriebenerBerichtWirdGezeigt)
{
    listendatei = QStringLiteral("ALT.TXT");
    Berichtsdatei datei(pfad(QStringLiteral("LISTE.TXT")));
    datei.zeile(QStringLiteral("Größe"));
    EXPECT_TRUE(berichtzeigen(datei));
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, pfad(QStringLiteral("LISTE.TXT")));
    EXPECT_EQ(dateiinhalt(pfad(QStringLiteral("LISTE.TXT"))), QByteArray("\xEF\xBB\xBF" "Gr\xC3\xB6\xC3\x9F" "e\r\n"));
}

// A report that cannot be written is said once, with the file's name and a
// warning; the viewer stays closed and `listendatei` still names the older
// report, so "Letzte Liste" never shows an old file as the new one. A
// caller's lead text goes first.
TEST_F(BerichtsausgabeTest, UnschreibbarerBerichtWirdGemeldetUndNichtGezeigt)
{
    const QString ziel = pfad(QStringLiteral("LISTE.TXT"));
    ASSERT_TRUE(QDir().mkdir(ziel)); // a folder where the file should go
    for (const QString& vorspann : {QString(), QStringLiteral("Der Jahresabschluß ist ausgeführt. ")}) {
        dialoge.protokoll.clear();
        listendatei = QStringLiteral("ALT.TXT");
        Berichtsdatei datei(ziel);
        datei.zeile(QStringLiteral("x"));
        EXPECT_FALSE(berichtzeigen(datei, vorspann));
        ASSERT_EQ(dialoge.protokoll.size(), 1u);
        EXPECT_EQ(dialoge.protokoll[0].text,
                  vorspann + QStringLiteral("Die Liste ") + ziel
                      + QStringLiteral(" konnte nicht geschrieben werden.\r\n\r\nUmbenennen in \"%1\": %2")
                            .arg(QDir::toNativeSeparators(ziel),
                                 Dateiersetzung::systemgrund(EISDIR)));
        EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
        EXPECT_EQ(viewerGeoeffnet(), 0);
        EXPECT_EQ(listendatei, QStringLiteral("ALT.TXT"));
        EXPECT_TRUE(QFileInfo(ziel).isDir());
    }
}

// A report a rules class wrote itself ends the same way.
TEST_F(BerichtsausgabeTest, SelbstGeschriebenerBerichtFolgtSeinemErgebnis)
{
    const QString ziel = pfad(QStringLiteral("KLASAEND.TXT"));
    EXPECT_FALSE(berichtzeigen(ziel, false));
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Liste ") + ziel + QStringLiteral(" konnte nicht geschrieben werden.")});
    EXPECT_EQ(viewerGeoeffnet(), 0);
    Berichtsdatei datei(ziel);
    datei.zeile(QStringLiteral("Klassen"));
    ASSERT_TRUE(datei.schliessen());
    dialoge.protokoll.clear();
    EXPECT_TRUE(berichtzeigen(ziel, true));
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, ziel);
}

} // namespace
