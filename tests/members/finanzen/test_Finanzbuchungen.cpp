/*
 * Checks the finance tab by clicks and inputs, and below it the functions of Finanzkonto that
 * validate, book and copy. The tab lists one member's bookings of the chosen kind (B, S or K) with
 * a running balance; the buttons in buchen1 insert (0), change (1), delete (2) and copy to the
 * selected members (3). A booking and the member's open amount have to change together, so many
 * tests compare the open amounts with the journal through offenWieJournal after writing. Members
 * and bookings are stored before zeigen, because the tab reads them there.
 */
#include "Finanzreiterumgebung.h"

#include "core/Finanzkonto.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Textprozeduren.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

QStringList zeilen(const roListBox& liste)
{
    QStringList texte;
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        texte << liste.zeilentext(z);
    return texte;
}

QString zeile(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('|'), QLatin1Char('\t'));
}

// Takes the row number counted from 1 and lowers it for the model, which counts from 0. The tab
// has to be shown beforehand, or the row has no place to click on.
void zeileklicken(roListBox& liste, int zeile)
{
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier,
                      liste.visualRect(liste.model()->index(zeile - 1, 0)).center());
}

// Leaving out the remark empties it, so a remark from an earlier click or booking does not slip
// into the next one.
void eingeben(Finanzbuchungen& reiter, const char* datum, const char* zugang, const char* abgang,
              const char* bemerkung = "")
{
    reiter.td0->setText(QString::fromUtf8(datum));
    reiter.tz[0]->setText(QString::fromUtf8(zugang));
    reiter.tz[1]->setText(QString::fromUtf8(abgang));
    reiter.te0->setText(QString::fromUtf8(bemerkung));
}

} // namespace

// Shows the tab on its own, without the editor around it. reiter owns the tab; a second zeigen
// replaces it, and references returned before that are dead.
class Finanzreiter : public Finanzreiterumgebung
{
protected:
    // The tab as the editor shows it, on the member `id`.
    Finanzbuchungen& zeigen(int id)
    {
        reiter = std::make_unique<Finanzbuchungen>(db, liste);
        reiter->resize(900, 500);
        reiter->show();
        // The keyboard focus needs an active window; the date input completes a short date when it
        // is left.
        QApplication::setActiveWindow(reiter.get());
        reiter->mitgliedZeigen(id);
        return *reiter;
    }

    std::unique_ptr<Finanzbuchungen> reiter;
};

TEST_F(Finanzreiter, KontoZeigtBuchungenInDatumsfolgeMitOffenemBetrag)
{
    // Made without the helper mitglied because the rates 60 and 12,5 are needed here; the member
    // is not in the main list, and the tab goes by the ID alone.
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Beitrag", "60"}, {"Pflichtstunden", "12,5"}});
    const int andere = mitglied(QStringLiteral("Berg"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("15.02.2024"), QStringLiteral("0"), QStringLiteral("65"),
                   QStringLiteral("Zahlung"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"),
                   QStringLiteral("O'Brien"));
    // A booking without amounts is shown with 0,00 twice and leaves the balance as it was. By date
    // the balance runs 60, then 60 - 65 = -5, then -5 again, although the payment was stored
    // before the claim.
    const int ohneBetrag = buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.03.2024"), QString(), QString());
    buchunganlegen(id, QStringLiteral("S"), QStringLiteral("01.01.2024"), QStringLiteral("1234,5"),
                   QStringLiteral("0"));
    buchunganlegen(andere, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("99"),
                   QStringLiteral("0"));

    Finanzbuchungen& f = zeigen(id);
    const QStringList b = zeilen(*f.li1);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0], zeile("01.01.2024|60,00|0,00|60,00|O'Brien|") + f.li1->zelltext(1, 6));
    EXPECT_EQ(b[1], zeile("15.02.2024|0,00|65,00|-5,00|Zahlung|") + f.li1->zelltext(2, 6));
    EXPECT_EQ(b[2], zeile("01.03.2024|0,00|0,00|-5,00||") + QString::number(ohneBetrag));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.bezbeit1[i]->text(), QString::fromLatin1(i == 0 ? "60,00" : i == 1 ? "12,50" : "0,00"));
    EXPECT_FALSE(f.buchen1[1]->isEnabled());
    EXPECT_FALSE(f.buchen1[2]->isEnabled());

    f.optibuchart1[Finanzkonto::stunden]->click();
    EXPECT_EQ(zeilen(*f.li1), QStringList{zeile("01.01.2024|1234,50|0,00|1234,50||") + f.li1->zelltext(1, 6)});
    EXPECT_EQ(f.bezbeit1[0]->text(), QStringLiteral("60,00")) << "the rates do not follow the kind";
    f.optibuchart1[Finanzkonto::kosten]->click();
    EXPECT_EQ(f.li1->zeilenanzahl(), 0);
}

// Without a member nothing is read: the list stays empty, the labels and
// inputs keep what they show, and no button books anything.
TEST_F(Finanzreiter, OhneMitgliedBleibtAllesLeer)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"));
    Finanzbuchungen& f = zeigen(0);
    EXPECT_EQ(f.li1->zeilenanzahl(), 0);
    EXPECT_EQ(f.bezbeit1[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.td0->text(), QString());
    eingeben(f, "01.01.2024", "10", "0");
    // Valid inputs and a direct call of the handlers, so that the missing member is the reason
    // left for booking nothing.
    f.buchen1Klick(0);
    f.buchen1Klick(3);
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(Finanzreiter, ZeileKlickenUebernimmtSieInDieEingaben)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"),
                   QStringLiteral("Beitrag"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("02.01.2024"), QStringLiteral("0"), QStringLiteral("7,5"),
                   QStringLiteral("bar"));
    Finanzbuchungen& f = zeigen(id);
    EXPECT_EQ(f.td0->text(), QStringLiteral("20.09.2024"));
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("0,00"));

    zeileklicken(*f.li1, 2);
    EXPECT_EQ(f.td0->text(), QStringLiteral("02.01.2024"));
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.tz[1]->text(), QStringLiteral("7,50"));
    EXPECT_EQ(f.te0->text(), QStringLiteral("bar"));
    EXPECT_TRUE(f.buchen1[1]->isEnabled());
    EXPECT_TRUE(f.buchen1[2]->isEnabled());

    // A refill resets the amounts and the remark but keeps a valid date; a date that does not
    // exist, such as 31.02.2024, gives way to the default 20.09.2024.
    f.finanzlistefuellen();
    EXPECT_EQ(f.td0->text(), QStringLiteral("02.01.2024")) << "a valid date stays for the next booking";
    EXPECT_EQ(f.te0->text(), QString());
    EXPECT_EQ(f.tz[1]->text(), QStringLiteral("0,00"));
    f.td0->setText(QStringLiteral("31.02.2024"));
    f.finanzeingabevorbelegen();
    EXPECT_EQ(f.td0->text(), QStringLiteral("20.09.2024"));
    // Four digits are day and month, 0103 being the first of March, and the year is added on
    // leaving.
    eintippen(*f.td0, QStringLiteral("0103"));
    EXPECT_EQ(f.td0->text(), QStringLiteral("01.03.2024")) << "a short date is completed on leaving";
}

// Opened for bookings, the editor shows the finance tab of the main list's
// current member; a booking there shows in the member's row of the list.
TEST_F(Finanzreiter, EditorOeffnetDenReiterFuerBuchungen)
{
    mitglied(QStringLiteral("Adam"));
    const int id = mitglied(QStringLiteral("Berg"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"));
    // The list row and the call mode choose member and tab, so both are set before the editor is
    // built and activated.
    liste.aktuelleZeileSetzen(2);
    aufrufmodus = 501;
    M_Mitgliedereingabe editor(liste);
    editor.aktivieren();
    EXPECT_EQ(editor.sstab->currentIndex(), 1);
    EXPECT_TRUE(editor.sstab->isTabEnabled(1));
    ASSERT_EQ(editor.finanzen->li1->zeilenanzahl(), 1);

    // A discharge of 60 against the claim of 60 brings the balance in row 2 to 0,00.
    eingeben(*editor.finanzen, "02.01.2024", "0", "60");
    QTest::mouseClick(editor.finanzen->buchen1[0], Qt::LeftButton);
    EXPECT_EQ(editor.finanzen->li1->zelltext(2, 4), QStringLiteral("0,00"));
    EXPECT_EQ(liste.neuGeleseneMitglieder, QList<int>{id});
    EXPECT_TRUE(offenWieJournal(id));

    for (auto& zeile : liste.zeilen)
        zeile.selektiert = true;
    eingeben(*editor.finanzen, "03.01.2024", "12", "0");
    dialoge.antworten = {Antwort::Ja};
    QTest::mouseClick(editor.finanzen->buchen1[3], Qt::LeftButton);
    // Entry 0 is the question, entry 1 the closing message; value() gives an empty text if there
    // is no such entry, so the check fails without reading past the end.
    EXPECT_EQ(dialoge.meldungstexte().value(1),
              QStringLiteral("Es waren 2 Mitglieder selektiert, auf die die Buchung übertragen wurde!"));
    EXPECT_EQ(editor.finanzen->li1->zelltext(3, 4), QStringLiteral("12,00")) << "the member shown was selected";
    for (const auto& zeile : liste.zeilen)
        EXPECT_TRUE(offenWieJournal(zeile.id));
}

// One input with the fault lines expected for it. An empty fehler means the input is accepted, and
// then gebuchtZugang is the amount to be read from zugang.
struct Pruefall
{
    const char* datum;
    const char* zugang;
    const char* abgang;
    std::vector<const char*> fehler;
    const char* gebuchtZugang = "0";
};

class Buchungspruefung : public ::testing::TestWithParam<Pruefall>
{
};

TEST_P(Buchungspruefung, NenntJedenFehlerOderLiestGenau)
{
    const Pruefall& fall = GetParam();
    const Finanzkonto::Eingabe eingabe{QString::fromUtf8(fall.datum), QString::fromUtf8(fall.zugang),
                                       QString::fromUtf8(fall.abgang), QString()};
    QStringList erwartet;
    for (const char* zeile : fall.fehler)
        erwartet << QString::fromUtf8(zeile);
    EXPECT_EQ(Finanzkonto::pruefen(eingabe).zeilen(), erwartet);
    // The booking is read just when no fault is expected, since a refused input has no amount to
    // compare.
    if (erwartet.isEmpty()) {
        EXPECT_EQ(Finanzkonto::buchung(eingabe).zugang, *Betrag::lesen(QString::fromUtf8(fall.gebuchtZugang)));
    }
}

const char* const datumfalsch = "...das Buchungsdatum nicht korrekt ist.";
const char* const keinwert = "...kein Buchungsfeld einen Wert enthält.";

// Zero in both fields counts as no value, whether written "0,00" or "0.00". A point before three
// digits with a comma after them separates thousands, "1.234,50", while the lone point of "1234.5"
// is the decimal sign; both give 1234.50. The date may be short, as in "1.1.24".
INSTANTIATE_TEST_SUITE_P(
    Finanzkonto, Buchungspruefung,
    ::testing::Values(Pruefall{"", "0,00", "0.00", {datumfalsch, keinwert}},
                      Pruefall{"31.02.2024", "", "", {datumfalsch, keinwert}},
                      Pruefall{"01.01.2024", "-5", "10", {"...nicht alle Buchungsfelder positive Werte enthalten."}},
                      Pruefall{"01.01.2024", "1,2,3", "0", {"...ein Buchungsfeld keine gültige Zahl enthält."}},
                      Pruefall{"01.01.2024", "0", "25,00", {}, "0"},
                      Pruefall{"1.1.24", "1.234,50", "", {}, "1234.50"},
                      Pruefall{"01.01.2024", "1234.5", "0", {}, "1234.50"}));

TEST_F(Finanzreiter, EinfuegenBuchtGenauInDatumsfolgeUndNurAufDasGewaehlteKonto)
{
    const int id = mitglied(QStringLiteral("Adam"));
    // An open amount with no journal row behind it: recomputing costs would turn the 7 into 0, so
    // the 7 found at the end shows that a booking recomputes its own kind alone.
    db.ausfuehren(QStringLiteral("update Mitglieder set Kosten_offen = 7 where ID = ?"), {id});
    Finanzbuchungen& f = zeigen(id);
    eingeben(f, "05.03.2024", "1.234,50", "0", "Beitrag");
    f.buchen1[0]->click();
    // Dated before the first booking though entered after it: it becomes row 1 with -0,25, and row
    // 2 then shows 1234,50 - 0,25 = 1234,25.
    eingeben(f, "01.03.2024", "0", "0,25", "Beitrag");
    f.buchen1[0]->click();
    ASSERT_EQ(f.li1->zeilenanzahl(), 2);
    EXPECT_EQ(f.li1->zelltext(1, 1), QStringLiteral("01.03.2024")) << "the earlier booking comes first";
    EXPECT_EQ(f.li1->zelltext(2, 4), QStringLiteral("1234,25"));
    // The date literal puts the month first: #3/5/2024# is 5 March.
    EXPECT_EQ(db.wert(QStringLiteral("select Zugang from Finanzen where Datum = #3/5/2024#")).value<Betrag>(),
              betrag("1234,50"));
    EXPECT_EQ(betraglesen(spalten(id).value(QStringLiteral("Beitrag_offen"))), betrag("1234,25"));
    EXPECT_EQ(f.te0->eintragsanzahl(), 1) << "a remark is offered once";
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("0,00"));

    f.optibuchart1[Finanzkonto::stunden]->click();
    eingeben(f, "01.03.2024", "3,5", "0");
    f.buchen1[0]->click();
    const QVariantMap zeile = spalten(id);
    EXPECT_EQ(zeile.value(QStringLiteral("Stunden_offen")).toFloat(), 3.5f);
    EXPECT_EQ(betraglesen(zeile.value(QStringLiteral("Beitrag_offen"))), betrag("1234,25"));
    EXPECT_EQ(betraglesen(zeile.value(QStringLiteral("Kosten_offen"))), betrag("7")) << "another kind stays";
    EXPECT_EQ(db.wert(QStringLiteral("select ART from Finanzen where Zugang = 3.5")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(Finanzreiter, FehlerhafteBuchungWirdAbgelehntUndNichtsGeschrieben)
{
    const int id = mitglied(QStringLiteral("Adam"));
    Finanzbuchungen& f = zeigen(id);
    // Insert and copy must both refuse these inputs. No answer is queued, because the copy has to
    // stop before its question.
    for (int knopf : {0, 3}) {
        eingeben(f, "", "0", "0,00", "Rest");
        f.buchen1[knopf]->click();
    }
    const QString erwartet = QStringLiteral("Die Buchung kann nicht ausgeführt werden weil...\r\n\r\n"
                                            "...das Buchungsdatum nicht korrekt ist.\r\n"
                                            "...kein Buchungsfeld einen Wert enthält.\r\n");
    EXPECT_EQ(dialoge.meldungstexte(), QStringList({erwartet, erwartet})) << "and no question before the copy";
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 0);
    EXPECT_EQ(f.te0->text(), QStringLiteral("Rest")) << "the inputs keep what was typed";
    EXPECT_EQ(f.te0->eintragsanzahl(), 0);
}

TEST_F(Finanzreiter, AendernUndLoeschenHaltenDenOffenenBetragBeimJournal)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("K"), QStringLiteral("01.01.2024"), QStringLiteral("10"), QStringLiteral("0"));
    buchunganlegen(id, QStringLiteral("K"), QStringLiteral("02.01.2024"), QStringLiteral("5"), QStringLiteral("0"));
    Finanzbuchungen& f = zeigen(id);
    f.optibuchart1[Finanzkonto::kosten]->click();

    zeileklicken(*f.li1, 1);
    f.tz[0]->setText(QStringLiteral("70,10"));
    f.te0->setText(QStringLiteral("O'Brien"));
    f.buchen1[1]->click();
    EXPECT_EQ(f.li1->zeilentext(1).section(QLatin1Char('\t'), 0, 4), zeile("01.01.2024|70,10|0,00|70,10|O'Brien"));
    // A change in row 1 moves the balances after it: 70,10 + 5 = 75,10.
    EXPECT_EQ(f.li1->zelltext(2, 4), QStringLiteral("75,10"));
    EXPECT_TRUE(offenWieJournal(id));
    EXPECT_FALSE(f.buchen1[1]->isEnabled()) << "after the refill no row is chosen";

    // Row 1 is deleted twice, since the second booking moves up; rest is the number of rows left
    // each time.
    for (int rest : {1, 0}) {
        zeileklicken(*f.li1, 1);
        f.buchen1[2]->click();
        EXPECT_EQ(f.li1->zeilenanzahl(), rest);
        EXPECT_TRUE(offenWieJournal(id));
    }
    EXPECT_EQ(betraglesen(spalten(id).value(QStringLiteral("Kosten_offen"))), Betrag());
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

// A booking that another window deleted meanwhile is neither changed nor
// written anew.
TEST_F(Finanzreiter, AendernEinerVerschwundenenBuchungSchreibtNichts)
{
    const int id = mitglied(QStringLiteral("Adam"));
    const int buchung = buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("10"),
                                       QStringLiteral("0"));
    Finanzbuchungen& f = zeigen(id);
    zeileklicken(*f.li1, 1);
    // Deleted in the table alone, so the tab still shows the row as chosen. The change has to find
    // out at the write that the row is gone instead of adding it again.
    db.ausfuehren(QStringLiteral("delete from Finanzen where ID = ?"), {buchung});
    f.buchen1[1]->click();
    f.buchen1[2]->click();
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 0);
}

// When the open amount cannot be stored, the booking is not kept either.
TEST_F(Finanzreiter, BuchungUndOffenerBetragGeltenZusammenOderGarNicht)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("10"), QStringLiteral("0"));
    Finanzbuchungen& f = zeigen(id);
    // The journal can still be written, but the update of the open amount is blocked. Both clicks
    // must therefore leave the journal as it was: the row of 10 is not deleted and the one of 5
    // not added.
    roh("create trigger gesperrt before update of Beitrag_offen on Mitglieder begin select raise(abort, 'gesperrt'); end");
    zeileklicken(*f.li1, 1);
    f.buchen1[2]->click();
    eingeben(f, "02.01.2024", "5", "0");
    f.buchen1[0]->click();
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
    EXPECT_EQ(db.wert(QStringLiteral("select Zugang from Finanzen")).value<Betrag>(), betrag("10"));
    ASSERT_EQ(dialoge.meldungstexte().size(), 2);
    EXPECT_TRUE(dialoge.meldungstexte()[1].startsWith(QStringLiteral("Die Buchung kann nicht gespeichert werden.")));
}

TEST_F(Finanzreiter, NurLesenBuchtNichtsAuchNachEinemZeilenklick)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("10"), QStringLiteral("0"));
    Finanzbuchungen& f = zeigen(id);
    f.nurLesenSetzen();
    // Choosing a kind and clicking a row are steps that set the buttons anew; read-only mode has
    // to outlast both. The direct calls below show that the handlers refuse too.
    f.optibuchart1[Finanzkonto::beitraege]->click();
    zeileklicken(*f.li1, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(f.buchen1[i]->isEnabled()) << i;
        f.buchen1Klick(i);
    }
    EXPECT_FALSE(f.standgeldumbuchen->isEnabled());
    EXPECT_EQ(f.li1->zeilenanzahl(), 1);
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
}

// Five list rows to test who is copied to: Adam is shown but not selected, Berg is selected,
// Cramer is selected twice, and 9999 is selected but not stored. So the selection amounts to two
// members.
class Kopieren : public Finanzreiter
{
protected:
    void SetUp() override
    {
        Finanzreiter::SetUp();
        gezeigt = mitglied(QStringLiteral("Adam"));
        b = mitglied(QStringLiteral("Berg"), true);
        c = mitglied(QStringLiteral("Cramer"), true);
        liste.zeilen.append({c, QStringLiteral("Cramer"), QString(), true}); // the same member twice
        liste.zeilen.append({9999, QStringLiteral("Gelöscht"), QString(), true}); // no longer stored
        // Leaves Cramer's stored open amount at 0 while the journal says -3. After the copy 1231
        // is expected and not 1234, which shows that the amount is summed from the journal and not
        // raised by the booking.
        buchunganlegen(c, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("0"), QStringLiteral("3"));
        liste.aktuelleZeileSetzen(1);
    }

    // Calls zeigen first, so each use works on a new tab. The booking is worth 1234,50 - 0,5 =
    // 1234.
    void kopieren(Antwort antwort)
    {
        Finanzbuchungen& f = zeigen(gezeigt);
        eingeben(f, "01.02.2024", "1.234,50", "0,5", "Umlage");
        dialoge.antworten = {antwort};
        f.buchen1[3]->click();
    }

    int gezeigt = 0, b = 0, c = 0;
};

TEST_F(Kopieren, BuchtFuerJedesSelektierteMitgliedEinmal)
{
    kopieren(Antwort::Ja);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList({QStringLiteral("Soll die Buchung wirklich auf alle selektierte Mitglieder übertragen werden?"),
                           QStringLiteral("Es waren 2 Mitglieder selektiert, auf die die Buchung übertragen wurde!")}));
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Finanzen where Bemerkung = 'Umlage' and ART = 'B' "
                                     "and Datum = #2/1/2024#")).toInt(), 2);
    EXPECT_EQ(journalsaldo(b, QStringLiteral("B")), betrag("1234"));
    EXPECT_EQ(betraglesen(spalten(c).value(QStringLiteral("Beitrag_offen"))), betrag("1231"));
    for (int id : {gezeigt, b, c})
        EXPECT_TRUE(offenWieJournal(id));
    EXPECT_EQ(reiter->li1->zeilenanzahl(), 0) << "the member shown is not selected";
    EXPECT_EQ(listenaktualisierung, 1);
    EXPECT_EQ(reiter->te0->eintragsanzahl(), 1);
}

TEST_F(Kopieren, NeinOderKeinSelektierterBuchtNichts)
{
    kopieren(Antwort::Nein);
    // The one booking counted is Cramer's from SetUp.
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
    EXPECT_EQ(reiter->te0->eintragsanzahl(), 1) << "the remark is offered even so";

    for (auto& zeile : liste.zeilen)
        zeile.selektiert = false;
    // Drops the question of the first run, or entry 1 would not be the closing message of the
    // second.
    dialoge.protokoll.clear();
    kopieren(Antwort::Ja);
    EXPECT_EQ(dialoge.meldungstexte().value(1),
              QStringLiteral("Es waren 0 Mitglieder selektiert, auf die die Buchung übertragen wurde!"));
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
}

// A fault at one member leaves every member as he was: no booking stays
// half-done, so the copy can simply be made again.
TEST_F(Kopieren, FehlerBeiEinemMitgliedLaesstAlleUnveraendert)
{
    // Blocks inserts for Cramer alone. Berg stands before him in the list, so a booking may
    // already have been made for Berg, and it has to be taken back.
    roh(qPrintable(QStringLiteral("create trigger gesperrt before insert on Finanzen when new.Kennung = %1 "
                                  "begin select raise(abort, 'gesperrt'); end").arg(c)));
    kopieren(Antwort::Ja);
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
    EXPECT_EQ(betraglesen(spalten(b).value(QStringLiteral("Beitrag_offen"))), Betrag());
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[1].symbol, Symbol::Kritisch);
    EXPECT_TRUE(dialoge.protokoll[1].text.startsWith(QStringLiteral("Die Buchung kann nicht übertragen werden")));
}

// Many members at once are recomputed in one pass over the journal: the
// members booked for, and no one else.
TEST_F(Finanzreiter, KopieFuerVieleRechnetNurDieGebuchtenNeu)
{
    const int fremd = mitglied(QStringLiteral("Fremd"));
    // With no journal row, a recomputation would set these 9 hours to 0.
    db.ausfuehren(QStringLiteral("update Mitglieder set Stunden_offen = 9 where ID = ?"), {fremd});
    QVector<int> viele;
    // Each of the 60 has a discharge of 0,25, so the copied claim of 4 leaves 4 - 0,25 = 3,75
    // open.
    for (int i = 0; i < 60; ++i) {
        viele.append(mitglied(QStringLiteral("M%1").arg(i)));
        buchunganlegen(viele.back(), QStringLiteral("S"), QStringLiteral("01.01.2024"), QStringLiteral("0"),
                       QStringLiteral("0,25"));
    }
    const Finanzkonto::Buchung buchung{QDate(2024, 2, 1), betrag("4"), Betrag(), QStringLiteral("Arbeitsdienst")};
    EXPECT_EQ(Finanzkonto::kopieren(db, viele, Finanzkonto::stunden, buchung), std::optional<int>(60));
    for (int id : {viele.front(), viele.back()}) {
        EXPECT_EQ(spalten(id).value(QStringLiteral("Stunden_offen")).toFloat(), 3.75f);
        EXPECT_TRUE(offenWieJournal(id));
    }
    EXPECT_EQ(spalten(fremd).value(QStringLiteral("Stunden_offen")).toFloat(), 9.0f);
}

// A copied booking stores exactly what a single booking of the same values
// stores (the remark cut to its column, the amounts to four decimals), once
// for each stored member, and the bookings are numbered in the order of
// the members handed over, not of their IDs.
TEST_F(Finanzreiter, KopieSchreibtWieEineEinzelbuchungInDerFolgeDerUebergabe)
{
    const int a = mitglied(QStringLiteral("Adam"));
    const int b = mitglied(QStringLiteral("Berg"));
    const int c = mitglied(QStringLiteral("Cramer"));
    const int einzeln = mitglied(QStringLiteral("Einzeln"));
    // Values that do not fit as they are: the first amount has five decimals, and the remark has
    // blanks at both ends and is too long. The blanks go first and the text is then cut to 30
    // characters, otherwise the leading two would use up part of them.
    const Finanzkonto::Buchung buchung{QDate(2024, 2, 29), betrag("1234,56789"), betrag("0,5"),
                                       QStringLiteral("  Umlage für den neuen Schießstand 2024  ")};
    ASSERT_EQ(Finanzkonto::einfuegen(db, einzeln, Finanzkonto::kosten, buchung), Finanzkonto::Ergebnis::erledigt);
    // 9999 is not stored and c appears twice, so five entries make three bookings.
    EXPECT_EQ(Finanzkonto::kopieren(db, {c, a, 9999, b, c}, Finanzkonto::kosten, buchung), std::optional<int>(3));

    // quote() writes each value as an SQL literal, so the comparison also catches a number stored
    // as text, and a null does not swallow the whole joined string.
    const QString gespeichert = QStringLiteral(
        "select quote(Datum) || quote(Zugang) || quote(Abgang) || quote(ART) || quote(Bemerkung) from Finanzen "
        "where Kennung = ?");
    const QString vorbild = db.wert(gespeichert, {einzeln}).toString();
    EXPECT_TRUE(vorbild.contains(QStringLiteral("'Umlage für den neuen Schießsta'"))) << qPrintable(vorbild);
    for (int id : {a, b, c})
        EXPECT_EQ(db.wert(gespeichert, {id}).toString(), vorbild) << id;

    // The order of the IDs is the order of writing: c, a, b, with c placed by its first mention.
    // The single booking is left out, as it was made before.
    auto folge = db.oeffnenRecordset(QStringLiteral("select Kennung from Finanzen where Kennung <> ? order by ID"),
                                     {einzeln});
    ASSERT_TRUE(folge);
    QVector<int> kennungen;
    for (; !folge->eof(); folge->moveNext())
        kennungen.append(folge->feld(0).toInt());
    EXPECT_EQ(kennungen, QVector<int>({c, a, b}));
    for (int id : {a, b, c})
        EXPECT_TRUE(offenWieJournal(id)) << id;
}
