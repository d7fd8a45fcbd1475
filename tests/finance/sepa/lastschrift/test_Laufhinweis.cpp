// What a fee run owes the user (to give its file to the bank, to book its
// payments back) goes through its mark in SEPA.DAT: marked, shown,
// cleared, each step one replacement of the file. A request whose mark
// or clearing could not be saved says that it may come again, and comes
// again worded as one that may have been done.

#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <vector>

namespace {

const QString bitte = QStringLiteral("Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück.");
const QString vielleichtSchonGebucht =
    QStringLiteral("Haben Sie diese Zahlungen bereits zurückgebucht, buchen Sie sie nicht noch einmal zurück.");
const QString lauf = QStringLiteral("(1 Zahlung, zusammen 1.234,50 €)");

// The message seam that notes, at each message, how many changes of files
// the log of the write points held before it.
class Punktdialoge : public GeskripteteDialoge
{
public:
    void meldung(const QString& text, Symbol symbol) override
    {
        vorher.push_back(Schreibpunkte::protokoll().size());
        GeskripteteDialoge::meldung(text, symbol);
    }
    std::vector<qsizetype> vorher;
};

// How often "SEPA.DAT" was replaced among the lines `von` to `bis` of the
// write points' log (the rename onto its name ends each replacement).
int sepadatErsetzungen(const QStringList& punkte, qsizetype von, qsizetype bis)
{
    static const QRegularExpression ersetzung(QStringLiteral(" umbenennen .*/SEPA\\.DAT$"));
    return int(punkte.mid(von, bis - von).filter(ersetzung).size());
}

// The message seam of a disk that refuses a step (`art`, at `pfad`) of
// replacing "SEPA.DAT" from the moment a request to book back is shown:
// its mark stands, its clearing fails, as when the program ends between
// them. With `abAnfrage` false it refuses the step from the start.
class FehlerAbDerAnfrage : public GeskripteteDialoge
{
public:
    FehlerAbDerAnfrage(Schreibpunkte::Art art, const QString& pfad, int nummer, bool abAnfrage = true)
        : m_art(art), m_pfad(pfad), m_nummer(nummer)
    {
        if (!abAnfrage)
            Schreibpunkte::fehlervortaeuschen(m_art, m_pfad, m_nummer);
    }
    void meldung(const QString& text, Symbol symbol) override
    {
        if (text.contains(bitte))
            Schreibpunkte::fehlervortaeuschen(m_art, m_pfad, m_nummer);
        GeskripteteDialoge::meldung(text, symbol);
    }

private:
    Schreibpunkte::Art m_art;
    QString m_pfad;
    int m_nummer;
};

// A full disk from the moment a request to book back is shown.
class VollNachDerAnfrage : public FehlerAbDerAnfrage
{
public:
    VollNachDerAnfrage()
        : FehlerAbDerAnfrage(Schreibpunkte::Art::Anlegen, Dateiersetzung::zwischenname(Zahlungsliste::pfad()), ENOSPC)
    {
    }
};

class Hinweisablauf : public Lastschriftdesktopumgebung
{
protected:
    // A booked run of 1.234,50 € whose bank file could not be put in
    // place, its draft cut off: the next opening asks for a book-back.
    void rueckbuchungOffen()
    {
        zahlerMitOffenem("Anger", "1234.5", "0");
        ausgleichslistebauen();
        dateiNichtAbgelegt();
        entwurfAbschneiden();
    }
};

// How a request comes about: the run itself, or the opening after a run
// that booked but could not place its file, which places it, or (its
// draft cut off) asks for a book-back, the draft removed or not.
struct Hinweisweg
{
    const char* name;
    bool oeffnung;       // the request comes from the opening, not the run
    bool abgeschnitten;  // the draft is cut off: a book-back is asked
    bool unentfernbar;   // and the disk refuses its removal
    const char* anfrage; // what the request's message says
};

const Hinweisweg hinweiswege[] = {
    {"Lauf", false, false, false, "ordnungsgemäss im Ordner"},
    {"Oeffnung", true, false, false, "Die Datei liegt jetzt als"},
    {"Rueckbuchung", true, true, false, "Bitte buchen Sie die Zahlungen"},
    {"RueckbuchungBeiBleibendemEntwurf", true, true, true, "Bitte buchen Sie die Zahlungen"},
};

void PrintTo(const Hinweisweg& weg, std::ostream* aus)
{
    *aus << weg.name;
}

class Hinweisschreibung : public Hinweisablauf, public ::testing::WithParamInterface<Hinweisweg>
{
};

} // namespace

// Whichever way a request comes about, its mark replaces "SEPA.DAT" once
// before it is shown, and its clearing once after.
TEST_P(Hinweisschreibung, MarkeUndAufhebenErsetzenSepadatJeEinmal)
{
    const Hinweisweg weg = GetParam();
    zahlerMitOffenem("Anger", "1234.5", "0");
    ausgleichslistebauen();
    if (weg.oeffnung)
        dateiNichtAbgelegt();
    if (weg.abgeschnitten)
        entwurfAbschneiden();
    if (weg.oeffnung)
        fensterSchliessen();
    Punktdialoge punkte;
    Schreibpunkte::zuruecksetzen();
    Schreibpunkte::protokollieren(true);
    if (weg.unentfernbar)
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Loeschen, Lastschriftlauf::entwurfpfad(), EIO);
    if (weg.oeffnung)
        fenster();
    else
        fenster().datentraegerdateierstellen();
    const QStringList log = Schreibpunkte::protokoll();
    Schreibpunkte::zuruecksetzen();

    const QStringList texte = punkte.meldungstexte();
    std::vector<std::size_t> anfragen;
    for (std::size_t i = 0; i < std::size_t(texte.size()); ++i)
        if (texte[qsizetype(i)].contains(QString::fromUtf8(weg.anfrage)))
            anfragen.push_back(i);
    ASSERT_EQ(anfragen.size(), 1u) << texte.join("\n").toStdString();
    const std::size_t anfrage = anfragen[0];
    // From the message before it: the run's earlier replacement marked it
    // as being booked, which is no request's.
    const qsizetype von = anfrage > 0 ? punkte.vorher[anfrage - 1] : 0;
    EXPECT_EQ(sepadatErsetzungen(log, von, punkte.vorher[anfrage]), 1) << log.join("\n").toStdString();
    EXPECT_EQ(sepadatErsetzungen(log, punkte.vorher[anfrage], log.size()), 1) << log.join("\n").toStdString();
    // Cleared: the next opening has nothing to tell (but of a draft that
    // stayed and goes now).
    if (!weg.unentfernbar) {
        EXPECT_EQ(oeffnen(), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Weg, Hinweisschreibung, ::testing::ValuesIn(hinweiswege),
                         [](const ::testing::TestParamInfo<Hinweisweg>& p) { return std::string(p.param.name); });

// A draft that cannot be removed, and SEPA.DAT that cannot take the mark
// that the book-back was asked (the same failing disk): the request is
// shown all the same, saying why SEPA.DAT was not updated, that it may
// come again and that the payments may have been booked back by then. The
// opening that finally removes the draft asks nothing in the words of a
// new request: it says that the book-back may have been done.
TEST_F(Hinweisablauf, UngesicherteMarkeFragtNichtNeuNachDerRueckbuchung)
{
    rueckbuchungOffen();
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Loeschen, Lastschriftlauf::entwurfpfad(), EIO);
    Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Anlegen, Dateiersetzung::zwischenname(Zahlungsliste::pfad()),
                                      ENOSPC);
    QStringList texte = oeffnen();
    Schreibpunkte::zuruecksetzen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(lauf)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(bitte)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains("Die Datei SEPA.DAT konnte nicht aktualisiert werden. Dieser Hinweis kann beim "
                                  "nächsten Öffnen des Fensters noch einmal erscheinen: Haben Sie die Zahlungen bis "
                                  "dahin zurückgebucht, buchen Sie sie nicht noch einmal zurück."))
        << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(Dateiersetzung::systemgrund(ENOSPC), Qt::CaseInsensitive)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QDir::toNativeSeparators(Zahlungsliste::pfad()))) << texte[0].toStdString();
    EXPECT_EQ(Zahlungsliste::stand(Zahlungsliste::laden().value()).hinweis, Listenstand::Hinweis::keiner);

    texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(lauf)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(bitte + " " + vielleichtSchonGebucht)) << texte[0].toStdString();
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_EQ(Zahlungsliste::stand(Zahlungsliste::laden().value()).art, Listenstand::geschrieben);
    EXPECT_EQ(oeffnen(), QStringList());
}

// The request to book back is shown while its draft cannot be removed,
// and then SEPA.DAT refuses its clearing (as when the program ends right
// after the message): the mark saved before the message stays. The draft
// is removed by hand before the next opening, so nothing but that mark
// tells it that the request was shown: it says that the book-back may
// have been done, and asks nothing as new.
TEST_F(Hinweisablauf, GezeigteAnfrageOhneAufhebenKommtAlsWiederholung)
{
    rueckbuchungOffen();
    QStringList texte;
    {
        VollNachDerAnfrage voll;
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Loeschen, Lastschriftlauf::entwurfpfad(), EIO);
        fensterSchliessen();
        fenster();
        Schreibpunkte::zuruecksetzen();
        texte = voll.meldungstexte();
    }
    ASSERT_EQ(texte.size(), 2) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(bitte)) << texte[0].toStdString();
    EXPECT_TRUE(texte[1].startsWith("Die Datei SEPA.DAT konnte nicht aktualisiert werden. Der letzte Hinweis erscheint "
                                    "beim nächsten Öffnen des Fensters noch einmal."))
        << texte[1].toStdString();
    ASSERT_TRUE(QFile::remove(Lastschriftlauf::entwurfpfad()));

    texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(lauf)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(bitte + " " + vielleichtSchonGebucht)) << texte[0].toStdString();
    EXPECT_EQ(oeffnen(), QStringList());
}

namespace {

// A step of replacing "SEPA.DAT" that a full or failing disk refuses, for
// the book-back's mark before the request is shown or for its clearing
// after.
struct Markenfehler
{
    const char* name;
    Schreibpunkte::Art art;
    bool daneben; // the step is done on the file built beside "SEPA.DAT"
    int nummer;
    bool abAnfrage; // the mark is saved, its clearing refused
};

const Markenfehler markenfehler[] = {
    {"MarkeAnlegenVoll", Schreibpunkte::Art::Anlegen, true, ENOSPC, false},
    {"MarkeSchreibenEaFehler", Schreibpunkte::Art::Schreiben, true, EIO, false},
    {"MarkeSichernVoll", Schreibpunkte::Art::Synchronisieren, true, ENOSPC, false},
    {"MarkeUmbenennenEaFehler", Schreibpunkte::Art::Umbenennen, false, EIO, false},
    {"AufhebenAnlegenEaFehler", Schreibpunkte::Art::Anlegen, true, EIO, true},
    {"AufhebenSichernVoll", Schreibpunkte::Art::Synchronisieren, true, ENOSPC, true},
};

void PrintTo(const Markenfehler& fehler, std::ostream* aus)
{
    *aus << fehler.name;
}

class UngesicherteRueckbuchung : public Hinweisablauf, public ::testing::WithParamInterface<Markenfehler>
{
};

} // namespace

// A booked run's draft is cut off, and the opening that finds it could
// remove it, but the disk refuses SEPA.DAT the book-back's mark or its
// clearing: the request is shown all the same, saying that it may come
// again. A refused mark keeps the draft. The next opening, on a sound
// disk, asks in the words of a request that may have been done, never in
// those of a new one, and gives the file's real reason (cut off) where
// the draft still tells it, else none, never that the file is missing;
// the opening after it asks nothing.
TEST_P(UngesicherteRueckbuchung, NaechsteOeffnungFragtAlsWiederholungMitEchtemGrund)
{
    const Markenfehler fehler = GetParam();
    rueckbuchungOffen();
    const QString pfad =
        fehler.daneben ? Dateiersetzung::zwischenname(Zahlungsliste::pfad()) : Zahlungsliste::pfad();
    QStringList texte;
    {
        FehlerAbDerAnfrage fehlschlag(fehler.art, pfad, fehler.nummer, fehler.abAnfrage);
        fensterSchliessen();
        fenster();
        Schreibpunkte::zuruecksetzen();
        texte = fehlschlag.meldungstexte();
    }
    const QString alle = texte.join("\n");
    ASSERT_EQ(texte.filter(bitte).size(), 1) << alle.toStdString();
    const QStringList warnung = texte.filter("Die Datei SEPA.DAT konnte nicht aktualisiert werden.");
    ASSERT_EQ(warnung.size(), 1) << alle.toStdString();
    EXPECT_TRUE(mitGrund(warnung[0], fehler.nummer, Zahlungsliste::pfad()));
    EXPECT_TRUE(warnung[0].contains("noch einmal")) << warnung[0].toStdString();
    EXPECT_EQ(QFile::exists(Lastschriftlauf::entwurfpfad()), !fehler.abAnfrage);

    texte = oeffnen();
    ASSERT_EQ(texte.size(), 1) << texte.join("\n").toStdString();
    EXPECT_TRUE(texte[0].contains(lauf)) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(bitte + " " + vielleichtSchonGebucht)) << texte[0].toStdString();
    EXPECT_EQ(texte[0].count(bitte), 1) << texte[0].toStdString();
    EXPECT_FALSE(texte[0].contains(Dateiersetzung::systemgrund(ENOENT))) << texte[0].toStdString();
    if (!fehler.abAnfrage) {
        EXPECT_TRUE(texte[0].contains("die fertige Datei ist unvollständig oder beschädigt")) << texte[0].toStdString();
    }
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::entwurfpfad()));
    EXPECT_EQ(Zahlungsliste::stand(Zahlungsliste::laden().value()).art, Listenstand::geschrieben);
    EXPECT_EQ(oeffnen(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Schritt, UngesicherteRueckbuchung, ::testing::ValuesIn(markenfehler),
                         [](const ::testing::TestParamInfo<Markenfehler>& p) { return std::string(p.param.name); });
