// The drafts of a booked fee run that a failing disk keeps from their
// final names: the note's draft stays and is put in place by the next
// opening, and a bank file's draft that is no file to hand out is never
// promised to be placed.

#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "finance/sepa/lastschrift/Bankdateikennung.h"
#include "finance/sepa/lastschrift/Begleitzettel.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <optional>
#include <tuple>

namespace {

QByteArray inhaltvon(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Lastschriftentwurf : public Lastschriftdesktopumgebung
{
protected:
    QString desktop(const char* datei) const { return os.desktop + QLatin1Char('/') + QString::fromLatin1(datei); }
};

// How the disk refuses the note its place: at the sync of its draft or at
// the rename onto "sepa.htm".
struct Notizfehler
{
    enum Schritt { sichern, umbenennen };
    const char* name;
    Schritt schritt;
    int nummer;
};

const Notizfehler notizfehler[] = {
    {"VollBeimSichern", Notizfehler::sichern, ENOSPC},
    {"EaFehlerBeimSichern", Notizfehler::sichern, EIO},
    {"SchreibgeschuetztBeimUmbenennen", Notizfehler::umbenennen, EROFS},
};

// The failure of the note's placing, while it lives.
class Notizablagefehler
{
public:
    explicit Notizablagefehler(const Notizfehler& fehler)
    {
        if (fehler.schritt == Notizfehler::umbenennen)
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Umbenennen, Lastschriftlauf::notizpfad(), fehler.nummer);
        else
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Synchronisieren, Lastschriftlauf::notizentwurfpfad(),
                                              fehler.nummer);
    }
    ~Notizablagefehler() { Schreibpunkte::zuruecksetzen(); }
    Notizablagefehler(const Notizablagefehler&) = delete;
    Notizablagefehler& operator=(const Notizablagefehler&) = delete;
};

// Where the note's placing fails: in the run, or at the opening that
// finishes a run whose bank file could not be placed.
enum class Ort { lauf, oeffnen };

class Notizablage : public Lastschriftentwurf, public ::testing::WithParamInterface<std::tuple<Notizfehler, Ort>>
{
};

} // namespace

// The run is booked and its bank file in place and on the desktop, but the
// note cannot be put in place: its draft stays, the message names
// "sepa.htm" and the disk's reason and says the next opening places it;
// the list is marked written all the same. The next opening puts the note
// of this run beside its file and its copy, and books nothing again.
TEST_P(Notizablage, UeberstehtDenFehlerUndWirdBeimNaechstenOeffnenAbgelegt)
{
    const auto [fehler, ort] = GetParam();
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    if (ort == Ort::oeffnen)
        dateiNichtAbgelegt();
    QStringList texte;
    {
        const Notizablagefehler notizfehlschlag(fehler);
        if (ort == Ort::oeffnen)
            texte = oeffnen();
        else
            dateierstellen();
    }
    if (ort == Ort::lauf)
        texte = dialoge.meldungstexte();
    const QStringList notizmeldung = texte.filter("Der Datenträger-Begleitzettel");
    ASSERT_EQ(notizmeldung.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(mitGrund(notizmeldung[0], fehler.nummer, Lastschriftlauf::notizpfad()));
    EXPECT_TRUE(notizmeldung[0].contains(Lastschriftlauf::notizpfad() + " konnte noch nicht abgelegt werden; er bleibt "
                                                                         "erhalten und wird beim nächsten Öffnen des "
                                                                         "Fensters abgelegt."))
        << notizmeldung[0].toStdString();
    EXPECT_TRUE(QFile::exists(Lastschriftlauf::notizentwurfpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizpfad()));
    EXPECT_FALSE(QFile::exists(desktop("sepa.htm")));
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::dateipfad()));
    EXPECT_EQ(inhaltvon(desktop("SEPA-LST.XML")), inhaltvon(Lastschriftlauf::dateipfad()));
    EXPECT_TRUE(sepadat().join("\n").contains("|geschrieben ")) << sepadat().join("\n").toStdString();
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    const int buchungen = anzahl("Finanzen");

    texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_EQ(texte[0], "Der Datenträger-Begleitzettel der Datei " + Lastschriftlauf::dateipfad() + " liegt jetzt als "
                            + Lastschriftlauf::notizpfad() + " bereit. Eine Kopie liegt auf dem Desktop als "
                            + desktop("sepa.htm") + ".");
    const std::optional<Bankdateikennung> datei = Bankdateikennung::lesen(Lastschriftlauf::dateipfad());
    ASSERT_TRUE(datei);
    EXPECT_TRUE(Bankdateikennung::notizvon(Lastschriftlauf::notizpfad(), datei->nachrichtenid));
    EXPECT_EQ(inhaltvon(desktop("sepa.htm")), inhaltvon(Lastschriftlauf::notizpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizentwurfpfad()));
    EXPECT_EQ(anzahl("Finanzen"), buchungen);
    EXPECT_EQ(oeffnen(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Grund, Notizablage,
                         ::testing::Combine(::testing::ValuesIn(notizfehler),
                                            ::testing::Values(Ort::lauf, Ort::oeffnen)),
                         [](const ::testing::TestParamInfo<Notizablage::ParamType>& p) {
                             return std::string(std::get<0>(p.param).name)
                                    + (std::get<1>(p.param) == Ort::lauf ? "ImLauf" : "BeimOeffnen");
                         });

// A note's draft kept from its place is put there only beside the file
// whose message it names: beside another it goes, unnamed.
TEST_F(Lastschriftentwurf, FremderBegleitzettelWirdNichtAbgelegt)
{
    zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    {
        const Notizablagefehler notizfehlschlag(notizfehler[0]);
        dateierstellen();
    }
    QFile entwurf(Lastschriftlauf::notizentwurfpfad());
    ASSERT_TRUE(entwurf.open(QIODevice::ReadOnly));
    QByteArray notiz = entwurf.readAll();
    entwurf.close();
    const std::optional<Bankdateikennung> datei = Bankdateikennung::lesen(Lastschriftlauf::dateipfad());
    ASSERT_TRUE(datei);
    ASSERT_TRUE(notiz.contains(datei->nachrichtenid.toUtf8()));
    notiz.replace(datei->nachrichtenid.toUtf8(), "ANDERER-LAUF");
    ASSERT_TRUE(entwurf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    entwurf.write(notiz);
    entwurf.close();

    EXPECT_EQ(oeffnen(), QStringList());
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizentwurfpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizpfad()));
    EXPECT_FALSE(QFile::exists(desktop("sepa.htm")));
}

namespace {

class UnentfernbarerEntwurf : public Lastschriftentwurf, public ::testing::WithParamInterface<int>
{
};

} // namespace

// A booked run's draft is cut off after its head (a failing disk), and the
// disk refuses its removal too: each opening says that the file is
// incomplete or damaged and is not handed out, names the draft that cannot
// be removed (tried once) and the reason, and asks for the payments of the
// run, named by its date, payments and sum, to be booked back, promising
// no placing; no bank file stands in the data folder or on the desktop,
// and the list stays marked. The opening that finally removes the draft
// says that this run's book-back was asked already and asks nothing new.
TEST_P(UnentfernbarerEntwurf, VerlangtDieRueckbuchungEinmal)
{
    const int nummer = GetParam();
    const int a = zahlerMitOffenem("Anger", "1234.5", "0");
    ausgleichslistebauen();
    dateiNichtAbgelegt();
    entwurfAbschneiden();
    const QString lauf = "(1 Zahlung, zusammen 1.234,50 €)";
    const int buchungen = anzahl("Finanzen");
    for (int mal = 0; mal < 2; ++mal) {
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Loeschen, Lastschriftlauf::entwurfpfad(), nummer);
        Schreibpunkte::protokollieren(true);
        const QStringList texte = oeffnen();
        const QStringList versuche =
            Schreibpunkte::protokoll().filter(QRegularExpression(" loeschen .*/SEPA-LST\\.XML\\.neu$"));
        Schreibpunkte::zuruecksetzen();
        ASSERT_EQ(texte.size(), 1) << mal << "\n" << texte.join("\n").toStdString();
        EXPECT_EQ(versuche.size(), 1) << "one removal a opening: " << versuche.join("\n").toStdString();
        EXPECT_TRUE(texte[0].contains(lauf + " wurde unterbrochen")) << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(" Die Datei konnte nicht abgelegt werden: Ablegen von \""
                                      + QDir::toNativeSeparators(Lastschriftlauf::dateipfad())
                                      + "\": die fertige Datei ist unvollständig oder beschädigt. Die fertige Datei "
                                        "wird nicht ausgegeben, kann aber nicht entfernt werden;"))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains("Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück."))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].endsWith("Entfernen von \"" + QDir::toNativeSeparators(Lastschriftlauf::entwurfpfad())
                                      + "\": " + Dateiersetzung::systemgrund(nummer)))
            << texte[0].toStdString();
        EXPECT_FALSE(texte[0].contains("nächsten Öffnen des Fensters abgelegt")) << texte[0].toStdString();
        EXPECT_FALSE(texte[0].contains("Bitte geben Sie die Datei der Bank")) << texte[0].toStdString();
        EXPECT_TRUE(QFile::exists(Lastschriftlauf::entwurfpfad()));
        for (const QString& datei : {Lastschriftlauf::dateipfad(), Lastschriftlauf::notizpfad(), desktop("SEPA-LST.XML"),
                                     desktop("sepa.htm")})
            EXPECT_FALSE(QFile::exists(datei)) << datei.toStdString();
        EXPECT_EQ(Zahlungsliste::stand(Zahlungsliste::laden().value()).art, Listenstand::inBuchung);
        EXPECT_EQ(Zahlungsliste::stand(fenster().zahlungsliste()).art, Listenstand::inBuchung);
    }
    EXPECT_EQ(anzahl("Finanzen"), buchungen);
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());

    const QStringList texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(lauf + " wurde unterbrochen")) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains("Die Rückbuchung ihrer Zahlungen wurde bereits verlangt; es ist nichts Neues "
                                  "zurückzubuchen."))
        << texte[0].toStdString();
    EXPECT_FALSE(texte[0].contains("Bitte buchen Sie")) << texte[0].toStdString();
    EXPECT_FALSE(texte[0].contains("nicht entfernt werden")) << texte[0].toStdString();
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::dateipfad()));
    EXPECT_EQ(Zahlungsliste::stand(Zahlungsliste::laden().value()).art, Listenstand::geschrieben);
    EXPECT_EQ(anzahl("Finanzen"), buchungen);
    EXPECT_EQ(oeffnen(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Grund, UnentfernbarerEntwurf, ::testing::Values(EIO, EROFS),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == EIO ? "EaFehler" : "Schreibgeschuetzt");
                         });

namespace {

// A step of making the note's draft that the disk refuses: making the
// file, writing it, syncing it (these on the file it is built in beside
// the draft), putting it under the draft's name.
struct Notizentwurfsfehler
{
    const char* name;
    Schreibpunkte::Art art;
    bool daneben; // the step is done on the file built beside the draft
    int nummer;
};

const Notizentwurfsfehler notizentwurfsfehler[] = {
    {"AnlegenVoll", Schreibpunkte::Art::Anlegen, true, ENOSPC},
    {"SchreibenEaFehler", Schreibpunkte::Art::Schreiben, true, EIO},
    {"SichernVoll", Schreibpunkte::Art::Synchronisieren, true, ENOSPC},
    {"UmbenennenSchreibgeschuetzt", Schreibpunkte::Art::Umbenennen, false, EROFS},
};

class Notizentwurf : public Lastschriftentwurf, public ::testing::WithParamInterface<Notizentwurfsfehler>
{
};

} // namespace

// The note's draft cannot be made: the run books and places its bank file
// all the same, and says that the note could not be made, naming the file
// and the disk's reason. The next opening makes the note from the run's
// bank file, beside it and its desktop copy, and books nothing again.
TEST_P(Notizentwurf, NenntDateiUndGrundUndWirdBeimNaechstenOeffnenErstellt)
{
    const Notizentwurfsfehler fehler = GetParam();
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    const QString pfad = fehler.daneben ? Dateiersetzung::zwischenname(Lastschriftlauf::notizentwurfpfad())
                                        : Lastschriftlauf::notizentwurfpfad();
    Schreibpunkte::fehlervortaeuschen(fehler.art, pfad, fehler.nummer);
    dateierstellen();
    Schreibpunkte::zuruecksetzen();
    QStringList texte = dialoge.meldungstexte();
    const QStringList notizmeldung =
        texte.filter("Der Datenträger-Begleitzettel konnte nicht ordnungsgemäß erstellt werden");
    ASSERT_EQ(notizmeldung.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(mitGrund(notizmeldung[0], fehler.nummer, Lastschriftlauf::notizpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizpfad()));
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::notizentwurfpfad()));
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::dateipfad()));
    EXPECT_EQ(inhaltvon(desktop("SEPA-LST.XML")), inhaltvon(Lastschriftlauf::dateipfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    const int buchungen = anzahl("Finanzen");

    texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_EQ(texte[0], "Der Datenträger-Begleitzettel der Datei " + Lastschriftlauf::dateipfad() + " liegt jetzt als "
                            + Lastschriftlauf::notizpfad() + " bereit. Eine Kopie liegt auf dem Desktop als "
                            + desktop("sepa.htm") + ".");
    const std::optional<Bankdateikennung> datei = Bankdateikennung::lesen(Lastschriftlauf::dateipfad());
    ASSERT_TRUE(datei);
    EXPECT_TRUE(Bankdateikennung::notizvon(Lastschriftlauf::notizpfad(), datei->nachrichtenid));
    const QString notiz = QString::fromUtf8(inhaltvon(Lastschriftlauf::notizpfad()));
    EXPECT_TRUE(notiz.contains("<td>ANGER EVA</td>")) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains("Anzahl: 1, Summe: 40,00 EUR")) << notiz.toStdString();
    EXPECT_EQ(inhaltvon(desktop("sepa.htm")), notiz.toUtf8());
    EXPECT_EQ(anzahl("Finanzen"), buchungen);
    EXPECT_EQ(oeffnen(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Schritt, Notizentwurf, ::testing::ValuesIn(notizentwurfsfehler),
                         [](const ::testing::TestParamInfo<Notizentwurfsfehler>& p) { return std::string(p.param.name); });

// The note made from a bank file is the note its run made: the same
// creditor, message, debits (one without a BIC) and sum, byte for byte.
TEST_F(Lastschriftentwurf, BegleitzettelAusDerDateiGleichtDemDesLaufs)
{
    zahlerMitOffenem("Anger", "40", "0");
    const int b = zahlerMitOffenem("Bäcker", "1234.56", "0");
    roh(QStringLiteral("update Mitglieder set BIC = '' where ID = %1").arg(b).toUtf8().constData());
    ausgleichslistebauen();
    dateierstellen();
    const QByteArray notiz = inhaltvon(Lastschriftlauf::notizpfad());
    ASSERT_TRUE(notiz.contains("Anzahl: 2")) << dialoge.meldungstexte().join("\n").toStdString();
    const QString neu = heimordner() + "/neu.htm";
    QString fehler;
    ASSERT_TRUE(Begleitzettel::ausDatei(Lastschriftlauf::dateipfad(), neu, &fehler)) << fehler.toStdString();
    EXPECT_EQ(QString::fromUtf8(inhaltvon(neu)), QString::fromUtf8(notiz));
}

namespace {

// The message seam of a disk that refuses "SEPA.DAT" its place from the
// moment the run says it makes the note: the run's last mark fails after
// its file is in place.
class SpaeterVollerDatenordner : public GeskripteteDialoge
{
public:
    void meldung(const QString& text, Symbol symbol) override
    {
        if (text.startsWith(QStringLiteral("Nun wird noch der Datenträgerbegleitzettel erstellt")))
            Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen,
                                              Dateiersetzung::zwischenname(Zahlungsliste::pfad()), ENOSPC);
        GeskripteteDialoge::meldung(text, symbol);
    }
};

} // namespace

// The run's file is in place and booked, but its last mark cannot be
// written: the run says so, and that the file will be named again as the
// same file. The next opening names it so, once, and never as a new file
// to give to the bank; nothing is booked again.
TEST_F(Lastschriftentwurf, GescheiterteLetzteMarkeNenntDieselbeDatei)
{
    const int a = zahlerMitOffenem("Anger", "40", "0");
    ausgleichslistebauen();
    QStringList texte;
    {
        SpaeterVollerDatenordner voll;
        fenster().datentraegerdateierstellen();
        Schreibpunkte::zuruecksetzen();
        texte = voll.meldungstexte();
    }
    const QStringList warnung = texte.filter("Die Datei SEPA.DAT konnte nicht aktualisiert werden.");
    ASSERT_EQ(warnung.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(mitGrund(warnung[0], ENOSPC, Zahlungsliste::pfad()));
    EXPECT_TRUE(warnung[0].contains("Es ist dieselbe Datei, bitte geben Sie sie der Bank nur einmal."))
        << warnung[0].toStdString();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::dateipfad()));
    EXPECT_EQ(journalsaldo(a, "B"), Betrag());
    const int buchungen = anzahl("Finanzen");

    texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains("(1 Zahlung, zusammen 40,00 €)")) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains("Es ist dieselbe Datei, die bereits gemeldet sein kann")) << texte[0].toStdString();
    EXPECT_FALSE(texte[0].contains("Bitte geben Sie die Datei der Bank.")) << texte[0].toStdString();
    EXPECT_EQ(anzahl("Finanzen"), buchungen);
    EXPECT_EQ(oeffnen(), QStringList());
}
