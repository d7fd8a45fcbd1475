#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Schussuebergabe.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/seriell/Schnittstellentabelle.h"
#include "platform/seriell/SeriellerAnschluss.h"
#include "platform/seriell/Ptypaar.h"
#include "platform/controls/roCommand.h"
#include "shotcapture/geraete/Maschinenempfang.h"
#include "shotcapture/geraete/Maschinenimport.h"
#include "shotcapture/geraete/T_Disageinstellen.h"
#include "shotcapture/geraete/T_Disagimport.h"
#include "shotcapture/scheibe/Scheibenwahl.h"
#include "shotcapture/scheibe/Schussanzeige.h"
#include "support/Testumgebung.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

namespace {

using namespace Steuerzeichen;

QByteArray einzelbyte(char c)
{
    return QByteArray(1, c);
}

// Ten shots: whole rings 10 9 10 8 9 10 7 9 10 9 (91, four tens), with
// tenths 95.8.
const QStringList serie{
    QStringLiteral("10501234+00123-00456"), QStringLiteral("09800087-00010+00020"),
    QStringLiteral("10000010+00001+00001"), QStringLiteral("08703000+00300+00000"),
    QStringLiteral("09900150-00100-00100"), QStringLiteral("10900005+00000+00005"),
    QStringLiteral("07504000-00400+00000"), QStringLiteral("09001000+00000-00100"),
    QStringLiteral("10100060+00060+00000"), QStringLiteral("09400500+00300+00400")};

class Maschinenimport : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        datenordner = heimordner() + QStringLiteral("/daten/");
        QDir().mkpath(datenordner + QStringLiteral("import"));
        T_Disagimport::zeitfaktor = 0.1;
        T_Disagimport::antwortfaktor = 25; // an answer ends the wait: only a missing one costs time
        einstellungsobjekt().schnittstelle = 2; // COM3
        ASSERT_TRUE(paar.bereit());
        Schnittstellentabelle::setzen(3, paar.programmseite());
    }
    void TearDown() override
    {
        maschinenimportentladen();
        Schnittstellentabelle::zuruecksetzen();
        T_Disagimport::zeitfaktor = 1.0;
        T_Disagimport::antwortfaktor = 1.0;
        Testumgebung::TearDown();
    }

    // Shows the window for Hans Meier; `bedienen` works it like a user and
    // must end with one of its buttons.
    void zeigen(const std::function<void(T_Disagimport&)>& bedienen)
    {
        dialoge.fensterbehandlung = [&](QWidget& w) { bedienen(static_cast<T_Disagimport&>(w)); };
        maschinenimportzeigen(QStringLiteral(" Meier "), QStringLiteral("Hans"));
    }

    // Waits for the end of the machine's script; then the line goes away,
    // and the window tells so once the port's own handling has ended.
    void bisAufgelegt(T_Disagimport& f, Maschinenattrappe& maschine)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return maschine.fertig(); }, 30000));
        const auto hinweise = [this] { return dialoge.meldungstexte().count(keineantworttext); };
        const auto vorher = hinweise();
        paar.trennen();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.MSComm1->offen(); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return hinweise() > vorher; }, 10000));
    }

    // The lines of the traffic log so far.
    QStringList protokoll() const
    {
        QStringList zeilen;
        Textdatei::lesen(datenordner + QStringLiteral("disaglog.txt"), zeilen);
        return zeilen;
    }

    void rikastandard(const char* art, const char* von, const char* bis)
    {
        Textdatei::schreiben(datenordner + QStringLiteral("rika.std"),
                             {QStringLiteral("0"), QLatin1String(art), QLatin1String(von), QLatin1String(bis), QStringLiteral("0")});
    }

    void pruefeUebergabe(const QString& text, const QStringList& saetze)
    {
        EXPECT_EQ(uebergabetext, text);
        EXPECT_EQ(schussdaten, saetze.join(QString()));
        for (int i = 0; i < 61; ++i)
            EXPECT_EQ(schussringe[std::size_t(i)], i < saetze.size() ? saetze[i].left(2).toInt() : 0) << i;
    }

    Ptypaar paar;
};

QByteArray rikaimportsendung(const QStringList& saetze)
{
    QByteArray text = einzelbyte(soh) + "RIKAEASYSCORE1950000001";
    text += QByteArray::number(saetze.size()).rightJustified(3, '0');
    for (const QString& s : saetze)
        text += s.toLatin1();
    return text + einzelbyte(eot);
}

// A whole series from the Rika: log-in byte, SYN while idle, the
// transmission sent twice before the acknowledgement (its shots count
// once), FF, SYN again, then the line goes away.
TEST_F(Maschinenimport, RikaSpieltEineSerie)
{
    einstellungsobjekt().auswertemaschine = 0;
    rikastandard("1", "0", "0");
    Maschinenattrappe maschine(paar.maschinenseite(), [](Maschinenattrappe& m) {
        if (!m.warteAuf(QByteArray(1, char(211))) || !m.warteAuf(einzelbyte(syn)))
            return;
        m.sende(rikaimportsendung(serie));
        m.sende(rikaimportsendung(serie));
        m.warteAuf(einzelbyte(ff)) && m.warteAuf(einzelbyte(syn));
    });
    zeigen([&](T_Disagimport& f) {
        bisAufgelegt(f, maschine);
        EXPECT_EQ(f.liempfang->count(), 10);
        EXPECT_EQ(f.anzeige->bezerg->text(), QStringLiteral("91"));
        EXPECT_EQ(f.anzeige->bezkomma->text(), QStringLiteral("95.8"));
        f.ok[1]->click();
    });
    EXPECT_TRUE(maschine.fehler().isEmpty()) << maschine.fehler().join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(maschine.empfangen().contains(QByteArray(1, char(ff)) + QByteArray(1, char(ff))));
    EXPECT_TRUE(dialoge.meldungstexte().contains(keineantworttext));
    pruefeUebergabe(QStringLiteral("0091004"), serie);
    EXPECT_EQ(ergebniszehntel, QString());
    EXPECT_EQ(schuetzenname, QStringLiteral("Meier Hans"));
    EXPECT_EQ(auswertunggeladen, 1);
}

// The SAM sends 18-character records; ENQ while idle, ACK after the
// transmission. The result goes back with tenths; the tie-break range of
// "rika.std" is written back.
TEST_F(Maschinenimport, SamSpieltEineSerieMitZehnteln)
{
    einstellungsobjekt().auswertemaschine = 1;
    rikastandard("0", "1", "3");
    QByteArray sendung = einzelbyte(stx) + QByteArray("SAM 4000 SERIE 0000001");
    sendung += "10";
    for (const QString& s : serie)
        sendung += (s.left(9) + s.mid(10, 4) + s.mid(14, 1) + s.mid(16, 4)).toLatin1();
    sendung += einzelbyte(etb);
    Maschinenattrappe maschine(paar.maschinenseite(), [&](Maschinenattrappe& m) {
        if (!m.warteAuf(QByteArray(1, char(178))) || !m.warteAuf(einzelbyte(enq)))
            return;
        m.sende(sendung.left(100)); // the transmission in two pieces
        QThread::msleep(60);
        m.sende(sendung.mid(100));
        m.sende(sendung);           // and again before the acknowledgement
        m.warteAuf(einzelbyte(ack)) && m.warteAuf(einzelbyte(enq));
    });
    zeigen([&](T_Disagimport& f) {
        bisAufgelegt(f, maschine);
        EXPECT_EQ(f.anzeige->bezaus->text(), QStringLiteral("29")); // shots 1 to 3
        f.ok[0]->click();
    });
    EXPECT_TRUE(maschine.fehler().isEmpty()) << maschine.fehler().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(uebergabetext, QString());
    EXPECT_EQ(ergebniszehntel, QStringLiteral("0095.8"));
    EXPECT_EQ(schussdaten, serie.join(QString()));
    QStringList std;
    Textdatei::lesen(datenordner + QStringLiteral("rika.std"), std);
    EXPECT_EQ(std, QStringList({QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("3"),
                                QStringLiteral("0")}));
}

// The DISAG gets the composed telegram after an ENQ, with its checksum and
// CR once; its shot lines are answered one by one, a line without a good
// end is refused and sent again (counted once), then the line goes away.
TEST_F(Maschinenimport, DisagSpieltEineSerieMitTelegramm)
{
    einstellungsobjekt().auswertemaschine = 2;
    einstelltelegramm = QStringLiteral("SCH=LGES;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;");
    const QList<QByteArray> zeilen{"SCH=1;10.5;123.4;90;G\r", "SCH=2;9.8;100.0;0;G\r", "SCH=3;8.0;300.0;180;U\r"};
    Maschinenattrappe maschine(paar.maschinenseite(), [&](Maschinenattrappe& m) {
        if (!m.warteAuf(einzelbyte(enq)))
            return;
        m.sende(einzelbyte(ack));
        if (!m.warteAuf(telegrammrahmen(einstelltelegramm.toLatin1())))
            return;
        m.sende(einzelbyte(ack));
        // The first shot comes after the exchange: once both answers are logged.
        if (!m.warteBis([&] { return protokoll().filter(QRegularExpression(QStringLiteral("^in = "))).size() >= 2; }))
            return;
        m.sende(zeilen[0]);
        m.warteAuf(einzelbyte(ack));
        m.sende("SCH=2;9.8;100.0;0;\r");
        m.warteAuf(einzelbyte(nak));
        m.sende(zeilen[1]);
        m.warteAuf(einzelbyte(ack));
        m.sende(zeilen[2]);
        m.warteAuf(einzelbyte(ack));
    });
    zeigen([&](T_Disagimport& f) {
        bisAufgelegt(f, maschine);
        f.ok[1]->click();
    });
    EXPECT_TRUE(maschine.fehler().isEmpty()) << maschine.fehler().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(maschine.empfangen().count(telegrammrahmen(einstelltelegramm.toLatin1())), 1);
    const QStringList saetze{QStringLiteral("10501234+00123-00000"), QStringLiteral("09801000+00000+00100"),
                             QStringLiteral("08003000-00000-00300")};
    pruefeUebergabe(QStringLiteral("0027000"), saetze);
    EXPECT_EQ(einstelltelegramm, QStringLiteral("SCH=LGES;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;"));
    const QStringList log = protokoll();
    ASSERT_GE(log.size(), 5);
    EXPECT_EQ(log.mid(0, 3), QStringList({QStringLiteral("Start"), QStringLiteral("out =  5 SENQ"),
                                          QStringLiteral("in =  \x06")}));
    EXPECT_TRUE(log.contains(QStringLiteral("out =  21 SNAK")));
}

// With the port not to be had the user is told and files still work: the
// file of the shooter the caller named is chosen, and it is deleted by OK
// only while its own shots are the ones handed back.
TEST_F(Maschinenimport, OhneSchnittstelleAusDerImportdatei)
{
    Schnittstellentabelle::setzen(3, heimordner() + QStringLiteral("/keinport"));
    const QString a = datenordner + QStringLiteral("import/a.txt");
    const QString einzelbyte = datenordner + QStringLiteral("import/b.txt");
    Textdatei::schreiben(a, {QStringLiteral("Meier, Hans KK 1"), serie[0], serie[1]});
    Textdatei::schreiben(einzelbyte, {QStringLiteral("Albers, Eva LG"), serie[2]});
    zeigen([&](T_Disagimport& f) {
        EXPECT_EQ(f.kom->currentIndex(), 1);
        EXPECT_EQ(f.anzeige->wahl->art(), 2);
        EXPECT_EQ(f.liempfang->count(), 2);
        f.ok[1]->click();
    });
    EXPECT_EQ(dialoge.meldungstexte().value(0), T_Disagimport::schnittstellentext);
    pruefeUebergabe(QStringLiteral("0019000"), serie.mid(0, 2));
    EXPECT_FALSE(QFile::exists(a));

    // Another file chosen, then its list replaced by an OpticScore shooter:
    // the file stays.
    Textdatei::schreiben(datenordner + QStringLiteral("OpticScore.txt"),
                         {QStringLiteral("ZEB7_Name:Eva Albers"), serie[3], QString()});
    maschinenimportentladen();
    zeigen([&](T_Disagimport& f) {
        EXPECT_EQ(f.kom->currentIndex(), -1); // no file of Hans Meier
        f.kom->setCurrentIndex(0);
        EXPECT_EQ(f.liempfang->count(), 1);
        ASSERT_EQ(f.komopticscore->count(), 1);
        f.komopticscoreGewaehlt(0);
        f.ok[1]->click();
    });
    pruefeUebergabe(QStringLiteral("0008000"), {serie[3]});
    EXPECT_TRUE(QFile::exists(einzelbyte));
}

// "Import DISAG OpticScore": the chosen XML file replaces "OpticScore.txt"
// and its shooters are offered at once; a cancelled file dialog changes
// nothing.
TEST_F(Maschinenimport, OpticScoreDateiWirdUebernommen)
{
    Schnittstellentabelle::setzen(3, heimordner() + QStringLiteral("/keinport"));
    const QString xml = heimordner() + QStringLiteral("/ergebnis.xml");
    {
        QFile datei(xml);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("<shooter firstname=\"Eva\" lastname=\"Albers\"><series>\r\n"
                    "<shot teiler=\"300.0\" x=\"300\" y=\"0\">8.7</shot></series></shooter>\r\n");
    }
    dialoge.eingaben = {QString(), xml};
    zeigen([&](T_Disagimport& f) {
        EXPECT_FALSE(f.komopticscore->isVisibleTo(&f));
        f.opticscore->click();
        EXPECT_EQ(f.komopticscore->count(), 0);
        EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("OpticScore.txt")));
        f.opticscore->click();
        ASSERT_EQ(f.komopticscore->count(), 1);
        EXPECT_EQ(f.komopticscore->itemText(0), QStringLiteral("Eva Albers"));
        EXPECT_TRUE(f.komopticscore->isVisibleTo(&f));
        f.komopticscoreGewaehlt(0);
        f.ok[1]->click();
    });
    pruefeUebergabe(QStringLiteral("0008000"), {serie[3]});
}

// The cancel hands back "0000000" and keeps the shots of before; the
// next opening is a new reception with the same choices.
TEST_F(Maschinenimport, AbbrechenUndWiederOeffnen)
{
    einstellungsobjekt().auswertemaschine = 1;
    schussdaten = QStringLiteral("vorher");
    ergebniszehntel = QStringLiteral("0100.0");
    // Each opening logs in anew.
    Maschinenattrappe maschine(paar.maschinenseite(), [](Maschinenattrappe& m) {
        m.warteAuf(QByteArray(1, char(178))) && m.warteAuf(QByteArray(1, char(178)));
    });
    zeigen([&](T_Disagimport& f) {
        f.anzeige->opti[1]->setChecked(true);
        f.anzeige->wahl->artsetzen(3);
        f.abbv->click();
    });
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    EXPECT_EQ(ergebniszehntel, QString());
    EXPECT_EQ(schussdaten, QStringLiteral("vorher"));
    zeigen([&](T_Disagimport& f) {
        EXPECT_TRUE(f.MSComm1->offen());
        maschine.beenden();
        EXPECT_TRUE(f.anzeige->opti[1]->isChecked());
        EXPECT_EQ(f.anzeige->wahl->art(), 3);
        EXPECT_EQ(f.anzeige->bezerg->text(), QStringLiteral("0"));
        EXPECT_EQ(f.labelname->text(), QStringLiteral("Meier Hans  ") + berechnungsdatum);
        f.ok[1]->click();
    });
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    EXPECT_FALSE(maschinenimportfenster()->MSComm1->offen());
    EXPECT_TRUE(maschine.fehler().isEmpty()) << maschine.fehler().join(QLatin1Char(',')).toStdString();
}

} // namespace

namespace {

// "DISAG einstellen": refused for another machine; for the DISAG the
// composed telegram goes out after an ENQ with its checksum and CR, once,
// and stays stored without them. On a closed port nothing is written.
TEST_F(Maschinenimport, DisagEinstellenSendetDasTelegrammEinmal)
{
    einstellungsobjekt().auswertemaschine = 0;
    Maschinenattrappe rika(paar.maschinenseite(), [](Maschinenattrappe& m) { m.warteAuf(QByteArray(1, char(211))); });
    zeigen([&](T_Disagimport& f) {
        f.disageinstellenKlick();
        f.abbv->click();
    });
    rika.beenden();
    EXPECT_TRUE(dialoge.meldungstexte().contains(
        QStringLiteral("In den Einstellungen ist die DISAG noch nicht aktiviert - Bitte erst aktivieren")));

    einstellungsobjekt().auswertemaschine = 2;
    const QByteArray gesendet = telegrammrahmen("SCH=LP;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;");
    Maschinenattrappe disag(paar.maschinenseite(), [&](Maschinenattrappe& m) {
        if (m.warteAuf(einzelbyte(enq)))
            m.sende(einzelbyte(ack));
        if (m.warteAuf(gesendet))
            m.sende(einzelbyte(ack));
    });
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* einstellen = qobject_cast<T_Disageinstellen*>(&w)) {
            einstellen->optionen[Disagtelegramm::disziplin][1]->click();
            einstellen->ok->click();
            return;
        }
        auto& f = static_cast<T_Disagimport&>(w);
        f.disageinstellenKlick();
        EXPECT_TRUE(QTest::qWaitFor([&] { return disag.fertig(); }, 4000));
        f.abbv->click();
    };
    maschinenimportzeigen(QStringLiteral("Meier"), QStringLiteral("Hans"));
    EXPECT_TRUE(disag.fehler().isEmpty()) << disag.fehler().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(disag.empfangen(), einzelbyte(enq) + gesendet);
    EXPECT_EQ(einstelltelegramm, QStringLiteral("SCH=LP;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;"));

    Schnittstellentabelle::setzen(3, heimordner() + QStringLiteral("/keinport"));
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* einstellen = qobject_cast<T_Disageinstellen*>(&w)) {
            einstellen->ok->click();
            return;
        }
        auto& f = static_cast<T_Disagimport&>(w);
        EXPECT_FALSE(f.MSComm1->offen());
        f.disageinstellenKlick();
        f.ok[1]->click();
    };
    maschinenimportzeigen(QStringLiteral("Meier"), QStringLiteral("Hans"));
    EXPECT_EQ(uebergabetext, QStringLiteral("0000000"));
    QStringList log;
    Textdatei::lesen(datenordner + QStringLiteral("disaglog.txt"), log);
    // The log keeps one line an entry: the telegram's closing CR is a blank.
    EXPECT_EQ(log.count(QStringLiteral("out = ") + QString::fromLatin1(gesendet.chopped(1)) + QLatin1Char(' ')), 1);
    EXPECT_EQ(log.count(QStringLiteral("out =  5 SENQ")), 1);
}

} // namespace
