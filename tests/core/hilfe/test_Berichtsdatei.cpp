/*
 * Checks the report writer by comparing the bytes on disk, and the list header both in a finished
 * file and in a report still being built. Most tests fill a Berichtsdatei piece by piece and close
 * it with schliessen() before reading the file back. The header rows share one test body, which
 * sets the global berechnungsdatum first because the header prints it.
 */
#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "platform/controls/sevText.h"
#include "support/Testumgebung.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>

namespace {

class HilfeBerichtsdatei : public Testumgebung
{
protected:
    QString pfad() const { return heimordner() + QStringLiteral("/LISTE.TXT"); }
};

TEST_F(HilfeBerichtsdatei, SchreibtUtf8MitCrLfUndErsetztDieAlteDatei)
{
    {
        // The first report is longer than the first line of the second, so leftovers of the old
        // file would show up in the byte comparison below.
        Berichtsdatei alt(pfad());
        alt.zeile(QStringLiteral("eine viel längere alte Liste, die ganz verschwinden muss"));
        ASSERT_TRUE(alt.schliessen());
    }
    Berichtsdatei datei(pfad());
    datei.text(QStringLiteral("Beitrag: "));
    datei.zeile(QStringLiteral("12,50 € für Müller"));
    datei.zeile();
    datei.text(QStringLiteral("Ω ohne Zeilenende"));

    ASSERT_TRUE(datei.schliessen());
    // A report is read by this program alone: UTF-8 behind the byte-order
    // mark, so every character stays.
    EXPECT_EQ(dateiinhalt(pfad()),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("Beitrag: 12,50 € für Müller\r\n\r\nΩ ohne Zeilenende").toUtf8());
}

TEST_F(HilfeBerichtsdatei, NichtSchreibbarerOrtGibtFalsch)
{
    // The folder "fehlt" is never created. The constructor and zeile() have to get through this,
    // and the failure comes out in the result of schliessen().
    Berichtsdatei datei(heimordner() + QStringLiteral("/fehlt/LISTE.TXT"));
    datei.zeile(QStringLiteral("x"));
    EXPECT_FALSE(datei.schliessen());
}

struct Kopffall
{
    const char* fall;
    QString kopftext;
    bool kopfdatum;
    // The bytes behind the byte-order mark; the test puts the mark in front itself.
    QByteArray erwartet;
};

void PrintTo(const Kopffall& fall, std::ostream* os)
{
    *os << fall.fall;
}

class HilfeListenkopf : public HilfeBerichtsdatei, public ::testing::WithParamInterface<Kopffall>
{
};

TEST_P(HilfeListenkopf, SchreibtKopfUndDatumWieEingestellt)
{
    berechnungsdatum = QStringLiteral("15.03.2025");
    Berichtsdatei datei(pfad());
    listenkopfschreiben(datei, GetParam().kopftext, GetParam().kopfdatum);
    datei.zeile(QStringLiteral("Inhalt"));
    ASSERT_TRUE(datei.schliessen());
    EXPECT_EQ(dateiinhalt(pfad()), QByteArray("\xEF\xBB\xBF") + GetParam().erwartet);
}

// A header with the date is followed by two blank lines, one with text alone by a single blank
// line, and with neither "Inhalt" is the first line. Three blanks count as no text, yet " SV Tell
// " keeps its outer blanks.
INSTANTIATE_TEST_SUITE_P(
    Hilfe, HilfeListenkopf,
    ::testing::Values(
        Kopffall{"textUndDatum", "Schützenverein", true,
                 "Sch\xC3\xBCtzenverein   Datum: 15.03.2025\r\n\r\n\r\nInhalt\r\n"},
        Kopffall{"nurText", "Schützenverein", false, "Sch\xC3\xBCtzenverein\r\n\r\nInhalt\r\n"},
        Kopffall{"nurDatum", "", true, "   Datum: 15.03.2025\r\n\r\n\r\nInhalt\r\n"},
        Kopffall{"nichts", "", false, "Inhalt\r\n"},
        Kopffall{"leerzeichenZaehlenNicht", "   ", false, "Inhalt\r\n"},
        Kopffall{"textWieEingegeben", " SV Tell ", false, " SV Tell \r\n\r\nInhalt\r\n"}),
    [](const ::testing::TestParamInfo<Kopffall>& fall) { return std::string(fall.param.fall); });

TEST_F(HilfeBerichtsdatei, ListenkopfNimmtKopftextUndDatumAusDenEinstellungen)
{
    datenordner = heimordner() + QStringLiteral("/Daten/");
    QDir().mkpath(datenordner);
    berechnungsdatum = QStringLiteral("01.02.2026");
    einstellungsobjekt().kopftext = QStringLiteral("SV Tell");
    einstellungsobjekt().kopfdatum = false;

    Berichtsdatei datei(pfad());
    listenkopfschreiben(datei);
    // The same report takes a second header, so the expected text is the form without the date
    // followed by the form with it.
    einstellungsobjekt().kopfdatum = true;
    listenkopfschreiben(datei);

    // inhalt() is read while the report is still open, and it carries no byte-order mark.
    EXPECT_EQ(datei.inhalt(), QStringLiteral("SV Tell\r\n\r\nSV Tell   Datum: 01.02.2026\r\n\r\n\r\n"));
}

} // namespace
