/*
 * Drives the results tab of the member editor by mouse clicks and input texts and checks what then
 * stands in the table Ergebnisse, the list, the inputs and the dialogs. A test stores members and
 * results first, because the tab reads them when the editor is opened on a list row; it then
 * clicks a result row or fills the inputs and clicks a button of buchenergebnis: 0 inserts, 1
 * deletes, 2 changes the chosen row. Shots reach a booking through the shared schussringe and
 * schussdaten, so what they hold at the click decides the stored memo.
 */
#include "members/Mitgliederumgebung.h"

#include "core/Einstellslots.h"
#include "core/KlassenDisziplinen.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Schussuebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/PersoenlicheDaten.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "platform/Betrag.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QLabel>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Lets an expected row be written with bars where zeilentext puts tabs. A bar at the end becomes a
// trailing tab, to which a test appends the ID cell, known only at run time.
QString zeile(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('|'), QLatin1Char('\t'));
}

QStringList zeilen(const roListBox& liste)
{
    QStringList texte;
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        texte << liste.zeilentext(z);
    return texte;
}

// The number counts from 1 like the list, while the model counts from 0: row 2 is model row 1. The
// click goes to the viewport because an item view takes its mouse events there and visualRect
// gives viewport coordinates. The list must be laid out by then, which oeffnen sees to by showing
// the editor.
void zeileklicken(roListBox& liste, int nummer)
{
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier,
                      liste.visualRect(liste.model()->index(nummer - 1, 0)).center());
}

void klicken(roCommand* knopf)
{
    QTest::mouseClick(knopf, Qt::LeftButton);
}

// One set of inputs, kept as the texts a user would type and not as parsed values, so that faulty
// ones such as "9,5," can be passed too. disziplin is the entry of komb1, which is at the same
// time the slot stored in the row: entry 7 is stored as 7.
struct Werte
{
    const char* datum;
    int disziplin;
    const char* ergebnis;
    const char* ausschuss;
    const char* art;
    const char* standgebuehr;
    int bezahlt; // entry of komb(5): 0 empty, 1 "J", 2 "N"
};

void eingeben(Ergebnisreiter& r, const Werte& w)
{
    r.td5->setText(QString::fromUtf8(w.datum));
    r.komb1->setIndex(w.disziplin);
    r.t18->setText(QString::fromUtf8(w.ergebnis));
    r.t19->setText(QString::fromUtf8(w.ausschuss));
    r.komb2->setText(QString::fromUtf8(w.art));
    r.t35->setText(QString::fromUtf8(w.standgebuehr));
    r.komb5->setIndex(w.bezahlt);
}

// Dereferences the result of lesen unchecked, so the text must be a readable amount. Amounts
// compare by value: "3,5" equals "3,50".
Betrag betrag(const char* text)
{
    return *Betrag::lesen(QString::fromUtf8(text));
}

} // namespace

// Members with results written by the test; the editor opened on the
// results tab of a member as the menu opens it.
class Ergebnisreitertest : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        // Empties every slot first so that the names set below are the only ones in the list. The
        // tests rely on it: slot 50 must be free but selectable, and slot 70 lies beyond the list.
        for (int slot = 0; slot < disziplinanzahl; ++slot)
            disziplinsetzen(slot, QString(), QString());
        disziplinsetzen(0, QStringLiteral("Luftgewehr"), QStringLiteral("1.10"));
        disziplinsetzen(3, QStringLiteral("Kleinkaliber"), QStringLiteral("1.35"));
        disziplinsetzen(7, QStringLiteral("Kleinkaliber"), QStringLiteral("1.40")); // the same name twice
    }
    void TearDown() override
    {
        // The editor was built on the fixture's liste, so it goes before the base class takes its
        // environment down.
        editor.reset();
        Mitgliederumgebung::TearDown();
    }

    // Stores the member and appends it to the main list, so the first call makes row 1, the second
    // row 2, which is the number oeffnen expects. The fee is handed over as a Betrag, which keeps
    // fractions of a cent such as "1,005".
    int mitglied(const char* nachname, const char* standgeld = "0")
    {
        const int id = mitgliedanlegen(
            {{"Nachname", QString::fromUtf8(nachname)}, {"Standgeld", QVariant::fromValue(betrag(standgeld))}});
        liste.zeilen.append({id, QString::fromUtf8(nachname), QString()});
        return id;
    }

    int ergebnisanlegen(int kennung, const Spalten& werte)
    {
        auto rs = db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse"));
        EXPECT_TRUE(rs && rs->addNew());
        rs->setzeFeld(QStringLiteral("Kennung"), kennung);
        for (const auto& [name, wert] : werte)
            rs->setzeFeld(name, wert);
        EXPECT_TRUE(rs->update());
        // Moves to the row just written, so that the ID read next is the one this row was given.
        rs->setBookmark(rs->lastModified());
        return rs->feld(QStringLiteral("ID")).toInt();
    }

    // Reads the row afresh from the table and keys the values by column name. A row that does not
    // exist gives an empty map, which is how the delete test recognises a deleted result.
    QVariantMap ergebnis(int id)
    {
        QVariantMap werte;
        auto rs = db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse where ID = ?"), {id});
        if (rs && !rs->eof())
            for (int i = 0; i < rs->feldanzahl(); ++i)
                werte.insert(rs->felder().at(i).name, rs->feld(i));
        return werte;
    }

    int ergebnisanzahl() { return db.wert(QStringLiteral("select count(*) from Ergebnisse")).toInt(); }

    // The editor as the menu item "&Trainings- und Wettkampfergebnisse"
    // opens it on row `zeile` of the main list.
    Ergebnisreiter& oeffnen(int zeile = 1)
    {
        // The editor is given the list and not a member, so the current row and the call mode have
        // to be set before it is built and activated.
        liste.aktuelleZeileSetzen(zeile);
        aufrufmodus = 3001;
        // A second call in one test builds the new editor before the old one is destroyed;
        // references returned by the earlier call are dead from then on.
        editor = std::make_unique<M_Mitgliedereingabe>(liste);
        editor->resize(1200, 700);
        editor->show();
        editor->aktivieren();
        return *editor->ergebnisse;
    }

    std::unique_ptr<M_Mitgliedereingabe> editor;
};

// Stores the results out of date order, the third before the second, so that the order in the list
// can come from the dates and not from the IDs. The totals depend on the exact spelling of the
// kind: "Training" counts as a training unit, while "training" and "Kreismeisterschaft" fall under
// the rest, hence 1 and 2.
TEST_F(Ergebnisreitertest, ListeZeigtDieErgebnisseDesMitglieds)
{
    const int adam = mitglied("Adam", "3,5");
    const int berg = mitglied("Berg");
    const int erstes = ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 0}, {"Ergebnis", 95}, {"Ausschuss", 8},
                           {"Art", "Training"}, {"Standgebühr", "2,5"}, {"Bezahlt", "N"}});
    const int drittes = ergebnisanlegen(adam, {{"Datum", "03.02.2024"}, {"Ergebnis", 95.3}, {"Art", "training"}});
    const int zweites = ergebnisanlegen(adam, {{"Datum", "02.02.2024"}, {"Disziplin", 70}, {"Ergebnis", 387}, {"Ausschuss", 12},
                           {"Art", "Kreismeisterschaft"}, {"Standgebühr", "0"}, {"Bezahlt", "J"}});
    // Belongs to another member and has the earliest date: were the list not limited to Adam, it
    // would stand in row 1.
    ergebnisanlegen(berg, {{"Datum", "01.01.2024"}, {"Art", "Training"}});
    einstellwerte[Einstellslot::bezahltvorgabe] = 2;

    Ergebnisreiter& r = oeffnen();
    EXPECT_EQ(editor->sstab->currentIndex(), 6);
    EXPECT_TRUE(editor->sstab->isTabEnabled(6));
    const QStringList ids = {QString::number(erstes), QString::number(zweites), QString::number(drittes)};
    EXPECT_EQ(zeilen(*r.li6), (QStringList{zeile("01.02.2024|Luftgewehr|95.0|8.0|Training|2,50|N|") + ids[0],
                                           zeile("02.02.2024||387.0|12.0|Kreismeisterschaft|0,00|J|") + ids[1],
                                           zeile("03.02.2024||95.3|0.0|training|0,00||") + ids[2]}))
        << "a slot outside the discipline list and an empty one show an empty cell";
    EXPECT_EQ(r.anztserien->text(), QStringLiteral("Trainingseinheiten: 1"));
    EXPECT_EQ(r.anzwserien->text(), QStringLiteral("Resteinheiten: 2"));
    // The fee proposed for a new result is the member's Standgeld of 3,5, not the 2,5 of a stored
    // result.
    EXPECT_EQ(r.t35->text(), QStringLiteral("3,50"));
    EXPECT_EQ(r.komb5->text(), QStringLiteral("N"));
    EXPECT_TRUE(r.komb2->eintragsanzahl() >= 2);
    EXPECT_FALSE(r.buchenergebnis[1]->isEnabled());
    EXPECT_FALSE(r.buchenergebnis[2]->isEnabled());
    EXPECT_TRUE(r.einzelschuss->isEnabled());
    EXPECT_TRUE(r.rika->isEnabled());

    zeileklicken(*r.li6, 1);
    EXPECT_EQ(r.td5->text(), QStringLiteral("01.02.2024"));
    EXPECT_EQ(r.komb1->index(), 0);
    EXPECT_EQ(r.t18->text(), QStringLiteral("95.0"));
    EXPECT_EQ(r.t19->text(), QStringLiteral("8.0"));
    EXPECT_EQ(r.komb2->text(), QStringLiteral("Training"));
    EXPECT_EQ(r.t35->text(), QStringLiteral("2,50"));
    EXPECT_EQ(r.komb5->index(), 2);
    EXPECT_TRUE(r.buchenergebnis[1]->isEnabled());
    EXPECT_TRUE(r.buchenergebnis[2]->isEnabled());

    zeileklicken(*r.li6, 2);
    EXPECT_EQ(r.komb1->index(), -1) << "a slot outside the list chooses nothing";
    EXPECT_EQ(r.komb5->index(), 1);
    EXPECT_TRUE(dialoge.protokoll.empty());
}

// Without a member nothing is read: the table could not even be read here.
TEST_F(Ergebnisreitertest, OhneMitgliedBleibtDieListeLeer)
{
    const int adam = mitglied("Adam");
    ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Art", "Training"}});
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop table Ergebnisse")));
    Ergebnisreiter reiter(db);
    reiter.mitgliedZeigen(0);
    EXPECT_EQ(reiter.li6->zeilenanzahl(), 0);
    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_FALSE(reiter.buchenergebnis[2]->isEnabled());

    // The counter-check: with a member the dropped table does lead to a message, so the empty log
    // above shows that no read was tried and not that failures go unreported.
    reiter.mitgliedZeigen(adam);
    EXPECT_FALSE(dialoge.protokoll.empty()) << "with a member the list is read";
}

TEST_F(Ergebnisreitertest, EinfuegenSchreibtDasErgebnisMitSchussmemo)
{
    const int adam = mitglied("Adam", "3,50");
    Ergebnisreiter& r = oeffnen();
    // Slot 7 shares its name with slot 3, so the stored 7 shows that the entry number is saved and
    // not looked up by name.
    eingeben(r, {"14.09.2024", 7, "385,5", "12", "Kreismeisterschaft", "3,50", 1});
    klicken(r.buchenergebnis[0]);
    ASSERT_EQ(ergebnisanzahl(), 1);
    QVariantMap e = ergebnis(db.wert(QStringLiteral("select max(ID) from Ergebnisse")).toInt());
    EXPECT_EQ(e.value("Datum").toDate(), QDate(2024, 9, 14));
    EXPECT_EQ(e.value("Disziplin").toInt(), 7);
    EXPECT_FLOAT_EQ(e.value("Ergebnis").toFloat(), 385.5f);
    EXPECT_FLOAT_EQ(e.value("Ausschuss").toFloat(), 12.f);
    EXPECT_EQ(e.value("Art").toString(), QStringLiteral("Kreismeisterschaft"));
    EXPECT_EQ(betraglesen(e.value(QStringLiteral("Standgebühr"))), betrag("3,5"));
    EXPECT_EQ(e.value("Bezahlt").toString(), QStringLiteral("J"));
    EXPECT_EQ(e.value("Kennung").toInt(), adam);
    // The memo starts with 60 fields of two characters, one for each ring value, padded on the
    // left: no shots give 60 times " 0", 120 characters, with nothing behind them.
    EXPECT_EQ(e.value("Auswertemaschine").toString(), QStringLiteral(" 0").repeated(60));
    EXPECT_TRUE(dialoge.protokoll.empty()) << "the fee is the member's own: nothing is asked";
    EXPECT_EQ(zeilen(*r.li6).size(), 1);
    EXPECT_EQ(r.t18->text(), QString());
    EXPECT_EQ(r.td5->text(), QStringLiteral("14.09.2024")) << "date, discipline and kind stay";
    EXPECT_EQ(r.komb1->index(), 7);

    // Shots handed back by a shot window go into the next result's memo.
    schussringe.fill(10);
    // Follows the ring fields unchanged: 60 times "10" makes 120 characters, and these 20 are
    // appended, 140 in all. A ring value of 10 fills its field, so no blank separates neighbours.
    schussdaten = QStringLiteral("A234567890123456789Z");
    r.t18->setText(QStringLiteral("600"));
    r.komb5->setIndex(1);
    klicken(r.buchenergebnis[0]);
    EXPECT_TRUE(dialoge.protokoll.empty());
    e = ergebnis(db.wert(QStringLiteral("select max(ID) from Ergebnisse")).toInt());
    EXPECT_EQ(e.value("Auswertemaschine").toString(),
              QStringLiteral("10").repeated(60) + QStringLiteral("A234567890123456789Z"));
    EXPECT_EQ(schussdaten, QString()) << "the booking's reset drops the shots";
    int kreismeisterschaft = 0;
    for (int i = 0; i < r.komb2->eintragsanzahl(); ++i)
        kreismeisterschaft += r.komb2->eintrag(i) == QStringLiteral("Kreismeisterschaft");
    EXPECT_EQ(kreismeisterschaft, 1) << "a new kind is offered once";
}

// A change rewrites the row from the inputs but keeps its stored shots
// unless a shot window handed over new ones after the row was chosen; the
// discipline stays the stored slot, also where names repeat or the slot
// is free.
TEST_F(Ergebnisreitertest, AendernBehaeltGespeicherteSchuesseUndSlot)
{
    const int adam = mitglied("Adam");
    const QString gespeichert = QStringLiteral("10").repeated(60) + QStringLiteral("A234567890123456789Z");
    const int kk = ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 7}, {"Ergebnis", 380},
                                          {"Art", "König's Pokal"}, {"Auswertemaschine", gespeichert}});
    // Slot 50 is within the list but has no name, unlike slot 70 in the list test, so it can be
    // chosen and must survive a change of another field.
    const int frei = ergebnisanlegen(adam, {{"Datum", "02.02.2024"}, {"Disziplin", 50}, {"Ergebnis", 90},
                                            {"Art", "Training"}, {"Auswertemaschine", gespeichert}});
    Ergebnisreiter& r = oeffnen();

    schussringe.fill(9); // taken before the row was chosen: belongs to another result
    zeileklicken(*r.li6, 1);
    r.t18->setText(QStringLiteral("390,5"));
    klicken(r.buchenergebnis[2]);
    QVariantMap e = ergebnis(kk);
    EXPECT_FLOAT_EQ(e.value("Ergebnis").toFloat(), 390.5f);
    EXPECT_EQ(e.value("Disziplin").toInt(), 7) << "not slot 3, which has the same name";
    EXPECT_EQ(e.value("Art").toString(), QStringLiteral("König's Pokal"));
    EXPECT_EQ(e.value("Auswertemaschine").toString(), gespeichert);

    zeileklicken(*r.li6, 2);
    EXPECT_EQ(r.komb1->index(), 50);
    r.komb2->setText(QStringLiteral("Rundenkampf"));
    klicken(r.buchenergebnis[2]);
    e = ergebnis(frei);
    EXPECT_EQ(e.value("Disziplin").toInt(), 50);
    EXPECT_EQ(e.value("Art").toString(), QStringLiteral("Rundenkampf"));
    EXPECT_EQ(e.value("Auswertemaschine").toString(), gespeichert);

    zeileklicken(*r.li6, 1);
    schussringe[0] = 8; // handed over by a shot window after the row was chosen
    schussdaten = QStringLiteral("B");
    klicken(r.buchenergebnis[2]);
    // The new memo replaces the stored one as a whole. One ring was set to 8 and the other 59 read
    // " 0", so neither the stored tens nor the earlier nines are mixed in.
    EXPECT_EQ(ergebnis(kk).value("Auswertemaschine").toString(),
              QStringLiteral(" 8") + QStringLiteral(" 0").repeated(59) + QStringLiteral("B"));
    EXPECT_EQ(ergebnisanzahl(), 2);
    EXPECT_TRUE(dialoge.protokoll.empty());
}

TEST_F(Ergebnisreitertest, LoeschenEntferntDieZeileOhneFrage)
{
    const int adam = mitglied("Adam");
    const int bleibt = ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Art", "Training"}});
    const int weg = ergebnisanlegen(adam, {{"Datum", "02.02.2024"}, {"Art", "Training"}});
    Ergebnisreiter& r = oeffnen();
    zeileklicken(*r.li6, 2);
    // A leftover ring value, set after the row was chosen, to see that deleting clears the
    // hand-over just as a booking does.
    schussringe[0] = 5;
    klicken(r.buchenergebnis[1]);
    EXPECT_TRUE(ergebnis(weg).isEmpty());
    EXPECT_FALSE(ergebnis(bleibt).isEmpty());
    EXPECT_EQ(r.li6->zeilenanzahl(), 1);
    EXPECT_EQ(r.anztserien->text(), QStringLiteral("Trainingseinheiten: 1"));
    EXPECT_EQ(schussringe[0], 0);
    EXPECT_FALSE(r.buchenergebnis[1]->isEnabled()) << "no row is chosen after the refill";
    EXPECT_FALSE(r.buchenergebnis[2]->isEnabled());
    EXPECT_TRUE(dialoge.protokoll.empty());
}

// Faulty inputs are refused with every fault in one message; nothing is
// written, neither by insert nor by change.
TEST_F(Ergebnisreitertest, FehlerhafteEingabenSchreibenNichts)
{
    const int adam = mitglied("Adam");
    const int id = ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 0}, {"Ergebnis", 95},
                                          {"Art", "Training"}});
    Ergebnisreiter& r = oeffnen();
    // Three faults at once: a day that February does not have, a result with a second comma, and
    // no choice for paid. The fee is valid and is therefore not named.
    eingeben(r, {"31.02.2024", 0, "9,5,", "0", "Training", "3,50", 0});
    klicken(r.buchenergebnis[0]);
    // The click overwrites the faulty inputs with the stored row, so the second message names the
    // fee alone. The row was stored without a paid mark, and the change is not refused for that.
    zeileklicken(*r.li6, 1);
    r.t35->setText(QStringLiteral("2,5x"));
    klicken(r.buchenergebnis[2]);

    EXPECT_EQ(ergebnisanzahl(), 1);
    EXPECT_FLOAT_EQ(ergebnis(id).value("Ergebnis").toFloat(), 95.f);
    EXPECT_EQ(dialoge.meldungstexte(),
              (QStringList{QStringLiteral("Die Buchung kann nicht ausgeführt werden weil...\r\n\r\n"
                                          "...das Buchungsdatum nicht korrekt ist.\r\n"
                                          "...der Vermerk fehlt, ob die Standgebühr bezahlt wurde oder nicht.\r\n"
                                          "...das Ergebnis keine gültige Zahl ist.\r\n"),
                           QStringLiteral("Die Buchung kann nicht ausgeführt werden weil...\r\n\r\n"
                                          "...die Standgebühr kein gültiger Betrag ist.\r\n")}));
}

// A fee other than the member's own is offered for storing with him; Yes
// stores it exactly and shows it on the personal-data tab as stored, No
// leaves it.
TEST_F(Ergebnisreitertest, AndereStandgebuehrWirdDemMitgliedAngeboten)
{
    const int adam = mitglied("Adam", "3,50");
    Ergebnisreiter& r = oeffnen();
    dialoge.antworten = {Antwort::Ja};
    eingeben(r, {"14.09.2024", 0, "95", "", "Training", "4,10", 2});
    klicken(r.buchenergebnis[0]);
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].art, GeskripteteDialoge::Eintrag::Art::Frage);
    EXPECT_EQ(dialoge.protokoll[0].text,
              QStringLiteral("Beim Schützen ist ein Standgeld von 3,50 eingetragen. Soll dieses auf den neuen "
                             "Wert 4,10 geändert werden?"));
    EXPECT_EQ(betraglesen(spalten(adam).value(QStringLiteral("Standgeld"))), betrag("4,1"));
    EXPECT_EQ(editor->persoenlich->t[36]->text(), QStringLiteral("4,10"));
    EXPECT_FALSE(editor->persoenlich->geaendert()) << "the stored fee is no unsaved change";
    EXPECT_EQ(liste.neuGeleseneMitglieder, QList<int>{adam});
    EXPECT_EQ(r.t35->text(), QStringLiteral("4,10")) << "the next proposal is the new fee";

    // With No the two fees part: the result keeps the 5 that was typed, the member keeps 4,10, and
    // the input goes back to 4,10 after the booking.
    dialoge.antworten = {Antwort::Nein};
    zeileklicken(*r.li6, 1);
    r.t35->setText(QStringLiteral("5"));
    klicken(r.buchenergebnis[2]);
    EXPECT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(betraglesen(spalten(adam).value(QStringLiteral("Standgeld"))), betrag("4,1"));
    EXPECT_EQ(betraglesen(ergebnis(db.wert(QStringLiteral("select max(ID) from Ergebnisse")).toInt())
                              .value(QStringLiteral("Standgebühr"))),
              betrag("5"));
    EXPECT_EQ(r.t35->text(), QStringLiteral("4,10"));
}

// The fee is kept to the cent: the question compares and names both fees
// as they are kept, so a fee stored to a fraction of a cent by an older
// database is the same as the one the tab proposes for it.
TEST_F(Ergebnisreitertest, StandgeldfrageRechnetAufDenCent)
{
    // One fee pair and the question it must lead to. Both fees are rounded to the cent with halves
    // going up before they are compared: 1,005 becomes 1,01, so typing 1,01 asks nothing, while
    // typing 1 asks and names 1,01 and 1,00. A typed 0,005 counts as 0,01 and differs from 2,50.
    struct Fall
    {
        const char* gespeichert;
        const char* getippt;
        const char* frage; // nothing when no question is asked
    } const faelle[] = {
        {"1,005", "1,01", nullptr},
        {"2,505", "2,51", nullptr},
        {"2,50", "0,005", "Beim Schützen ist ein Standgeld von 2,50 eingetragen. Soll dieses auf den neuen Wert 0,01 "
                          "geändert werden?"},
        {"1,005", "1", "Beim Schützen ist ein Standgeld von 1,01 eingetragen. Soll dieses auf den neuen Wert 1,00 "
                       "geändert werden?"},
        {"3,5", "4,1", "Beim Schützen ist ein Standgeld von 3,50 eingetragen. Soll dieses auf den neuen Wert 4,10 "
                       "geändert werden?"},
    };
    // Each case adds another member of the same name to the list, so the row to open moves on by
    // one with each round.
    int zeile = 0;
    for (const Fall& f : faelle) {
        const int id = mitglied("Adam", f.gespeichert);
        Ergebnisreiter& r = oeffnen(++zeile);
        // The log lives as long as the fixture; without clearing it the questions of earlier cases
        // would be compared as well.
        dialoge.protokoll.clear();
        dialoge.antworten = {Antwort::Nein};
        eingeben(r, {"14.09.2024", 0, "95", "", "Training", f.getippt, 2});
        klicken(r.buchenergebnis[0]);
        EXPECT_EQ(dialoge.meldungstexte(), f.frage ? QStringList{QString::fromUtf8(f.frage)} : QStringList())
            << f.gespeichert << " / " << f.getippt;
        EXPECT_EQ(betraglesen(spalten(id).value(QStringLiteral("Standgeld"))), betrag(f.gespeichert))
            << "No leaves the stored fee as it was";
    }
}

TEST_F(Ergebnisreitertest, NurLesenBuchtNichts)
{
    const int adam = mitglied("Adam");
    ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Art", "Training"}});
    // Set before the editor opens, for the tab has to come up with its buttons locked; the clicked
    // row must not unlock them.
    passwortstufe = 7;
    Ergebnisreiter& r = oeffnen();
    zeileklicken(*r.li6, 1);
    EXPECT_EQ(r.t18->text(), QStringLiteral("0.0")) << "the row can still be looked at";
    for (roCommand* k : r.buchenergebnis)
        EXPECT_FALSE(k->isEnabled()) << k->objectName().toStdString();
    // Calls the handler past the disabled button: with a row chosen, entry 1 would delete it, so
    // the handler has to refuse by itself.
    r.buchenergebnisKlick(1);
    EXPECT_EQ(ergebnisanzahl(), 1);
}

// A write the database refuses is reported; the row stays as it was and
// nothing is asked about the fee.
TEST_F(Ergebnisreitertest, VerweigerteAenderungWirdGemeldet)
{
    const int adam = mitglied("Adam", "3,50");
    const int id = ergebnisanlegen(adam, {{"Datum", "01.02.2024"}, {"Disziplin", 0}, {"Ergebnis", 95},
                                          {"Art", "Training"}, {"Standgebühr", "3,5"}, {"Bezahlt", "J"}});
    // Aborts each update of a result while reading and inserting still work, so the failure comes
    // from the write and not from opening the tab.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral(
        "create trigger gesperrt before update on Ergebnisse begin select raise(abort, 'gesperrt'); end")));
    Ergebnisreiter& r = oeffnen();
    zeileklicken(*r.li6, 1);
    r.t18->setText(QStringLiteral("99"));
    // Differs from the member's 3,50 and would lead to the fee question after a successful change.
    // The single dialog expected below shows that the failed write ends the booking before it.
    r.t35->setText(QStringLiteral("4"));
    klicken(r.buchenergebnis[2]);
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Kritisch);
    EXPECT_TRUE(dialoge.protokoll[0].text.startsWith(QStringLiteral("Das Ergebnis kann nicht gespeichert werden.")));
    EXPECT_FLOAT_EQ(ergebnis(id).value("Ergebnis").toFloat(), 95.f);
    EXPECT_EQ(betraglesen(spalten(adam).value(QStringLiteral("Standgeld"))), betrag("3,5"));
}

