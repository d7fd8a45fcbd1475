/*
 * Tests the record dialog of the direct debit list and what a hand-changed amount does to the run
 * that follows. Two table-driven groups call Datensatzpruefung directly; the SEPAEdit tests go
 * through the real windows. There, dialogAntwort() first stores how the dialog will be answered,
 * waehlen() picks the row, and a call on frmSEPA then opens the dialog. Results are read from
 * three places that must agree: the rows in memory, SEPA.DAT and the journal. The larger tests run
 * the full circle of building a list, editing it, writing the bank file and building again to see
 * what is still open.
 */
#include "Lastschriftumgebung.h"

#include "core/Betragseingabe.h"
#include "finance/sepa/lastschrift/Datensatzpruefung.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "finance/sepa/lastschrift/frmSEPAEdit.h"
#include "platform/controls/sevText.h"

#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// One record and the message its check must give. An empty fehler means that the record is
// accepted.
struct Pruefall
{
    // Becomes the suffix of the test's name, where GoogleTest takes letters, digits and
    // underscores, so no blanks or umlauts here.
    const char* name;
    Datensatzpruefung::Eingabe eingabe;
    const char* fehler;
};

// The record that passes the check and from which the cases are derived. The values are
// positional: name, BIC, IBAN, purpose, amount, two ids, mandate date. Reordering the fields of
// Eingabe would shift them silently, since these are all texts.
Datensatzpruefung::Eingabe gut()
{
    return {"Berg", "COBADEFFXXX", "DE89370400440532013000", "Beitrag", "12,5", "R1", "M1", "01.02.2014"};
}

// Applies one change to a fresh copy of gut(), so that a case differs from an accepted record in
// that change alone and the message can be put down to it.
Datensatzpruefung::Eingabe mit(std::function<void(Datensatzpruefung::Eingabe&)> aendern)
{
    auto e = gut();
    aendern(e);
    return e;
}

// Built during static initialisation, before main(), so gut() and mit() must not depend on
// anything set up later. The pairs mark the borders of a rule: a blank BIC passes with the German
// IBAN but not with the Swiss one, an empty mandate date passes but 31.02.2014 does not. The
// amount 1.0000,00 is refused because four digits follow the thousands point.
const Pruefall pruefaelle[] = {
    {"Gut", gut(), ""},
    {"BetragLeer", mit([](auto& e) { e.betrag = ""; }), "Sie haben keinen gültigen Betrag eingegeben!"},
    {"BetragNull", mit([](auto& e) { e.betrag = "0,00"; }), "Sie haben keinen gültigen Betrag eingegeben!"},
    {"BetragUnlesbar", mit([](auto& e) { e.betrag = "1.0000,00"; }), "Sie haben keinen gültigen Betrag eingegeben!"},
    {"NameBlanks", mit([](auto& e) { e.name = "   "; }), "Sie haben keinen gültigen Namen eingegeben!"},
    {"IbanLeer", mit([](auto& e) { e.iban = ""; }), "Sie haben keine gültige IBAN Konto-Nummer eingegeben!"},
    {"BicLeerNurMitIban", mit([](auto& e) { e.bic = " "; }), ""},
    {"BicLeerAusserhalbDesEwr", mit([](auto& e) { e.bic = " "; e.iban = "CH93 0076 2011 6238 5295 7"; }),
     "Sie haben keine gültige BIC eingegeben!"},
    {"ZweckLeer", mit([](auto& e) { e.verwendung = ""; }), "Sie haben keinen gültigen Verwendungszweck eingegeben!"},
    {"Datum3102", mit([](auto& e) { e.mandatsdatum = "31.02.2014"; }),
     "Sie haben kein gültiges Mandats-Datum eingegeben!"},
    {"DatumLeerErlaubt", mit([](auto& e) { e.mandatsdatum = ""; }), ""},
    {"Trennstrich", mit([](auto& e) { e.verwendung = "Beitrag|2024"; }),
     "Das Zeichen | ist in der Zahlungsliste nicht erlaubt!"},
};

class Datensatzpruefen : public ::testing::TestWithParam<Pruefall>
{
};

} // namespace

TEST_P(Datensatzpruefen, MeldetDenErstenFehler)
{
    // Both sides are compared as QString; the expected text is decoded as UTF-8 because the
    // messages contain umlauts.
    EXPECT_EQ(Datensatzpruefung::pruefen(GetParam().eingabe).text, QString::fromUtf8(GetParam().fehler));
}

INSTANTIATE_TEST_SUITE_P(Eingaben, Datensatzpruefen, ::testing::ValuesIn(pruefaelle),
                         [](const auto& p) { return std::string(p.param.name); });

// Leaving the field shows what was read; what is no amount stays as typed.
TEST(Datensatzbetrag, LiestWieDasBetragsfeld)
{
    // Typed text and the text shown afterwards. A single point is a decimal point in 12.5 but a
    // thousands point in 1.000, where exactly three digits follow. Further decimals are rounded,
    // 3,456 to 3,46, and an empty field counts as 0,00.
    const std::pair<const char*, const char*> faelle[] = {
        {"12.5", "12,50"},  {"12,5", "12,50"},       {"", "0,00"},           {"abc", "abc"},
        {"3,456", "3,46"},  {"7.5x", "7.5x"},        {"1.2.3", "1.2.3"},     {"1.000.000,00", "1000000,00"},
        {"1.000", "1000,00"}, {"1.234,5", "1234,50"}, {"1.0000,00", "1.0000,00"}};
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(Datensatzpruefung::betragstext(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

namespace {

// Drives frmSEPA and its record dialog without a user. A test sets m_f before it calls zeile(),
// and calls dialogAntwort() before the action that opens the dialog.
class SEPAEdit : public Lastschriftumgebung
{
protected:
    // Answers the record dialog with the cells (in list order), or cancels.
    void dialogAntwort(const QStringList& zellen, bool bestaetigen = true)
    {
        // The cells are captured by value because the handler runs later, when the dialog opens,
        // and the caller's list may be a temporary.
        dialoge.fensterbehandlung = [zellen, bestaetigen](QWidget& w) {
            // The cast to a reference throws if some other window opens, so a wrong window fails
            // the test instead of being filled in.
            auto& dialog = dynamic_cast<frmSEPAEdit&>(w);
            // Must stay in the order of the cells in Zahlungszeile, since cell i goes into field
            // i. At most eight cells may be passed.
            const char* namen[] = {"txtName", "txtBIC", "txtIBAN", "txtRmtInf", "txtPmtAmt", "txtPmtId",
                                   "txtMndtId", "txtMndtDt"};
            // A list shorter than eight leaves the remaining fields as the dialog filled them.
            for (int i = 0; i < zellen.size(); ++i)
                dialog.findChild<sevText*>(namen[i])->setText(zellen[i]);
            // Calls the dialog's own methods in place of a click on its buttons.
            bestaetigen ? dialog.ok() : dialog.abbrechen();
        };
    }
    QTreeWidget& liste1() { return *fenster().findChild<QTreeWidget*>("ListView1"); }
    // Clears first so that exactly one row is selected. The index must exist, because
    // topLevelItem() gives a null pointer beyond the end.
    void waehlen(int index)
    {
        liste1().clearSelection();
        liste1().topLevelItem(index)->setSelected(true);
    }
    // Reads the row from the window's data and not from the tree widget, so a test sees what would
    // be saved rather than what is displayed.
    QStringList zeile(int index) const
    {
        const auto& z = m_f->zahlungsliste().at(index).zellen;
        return QStringList(z.begin(), z.end());
    }
    // Null until the test assigns &fenster(); zeile() dereferences it unchecked.
    frmSEPA* m_f = nullptr;
};

} // namespace

TEST_F(SEPAEdit, HinzufuegenAendernLoeschenSpeichertSEPADAT)
{
    m_f = &fenster();
    // Deliberately typed in short forms: a point in the amount, no mandate id, a date without
    // leading zeros and with a two-digit year.
    const QStringList neu{"Berg", "COBADEFFXXX", "DE89370400440532013000", "Beitrag", "12.5", "R1", "", "1.2.14"};
    for (int i = 0; i < 3; ++i) {
        dialogAntwort(neu);
        m_f->hinzufuegen();
    }
    // The short forms come back completed: 12.5 as 12,50, 1.2.14 as 01.02.2014, and the missing
    // mandate id as 00003 for the third row.
    EXPECT_EQ(zeile(2), QStringList({"Berg", "COBADEFFXXX", "DE89370400440532013000", "Beitrag", "12,50", "R1",
                                     "00003", "01.02.2014"}));
    EXPECT_EQ(sepadat().value(2), "Berg|COBADEFFXXX|DE89370400440532013000|Beitrag|12,50|R1|00003|01.02.2014");
    EXPECT_TRUE(liste1().topLevelItem(2)->isSelected());

    // Changing the second row and emptying its mandate id and date.
    waehlen(1);
    dialogAntwort({"Berg", "COBADEFFXXX", "DE89370400440532013000", "Beitrag", "12,50", "R1", "", ""});
    m_f->bearbeiten();
    // mid(6) leaves the mandate id and the date. The emptied id is filled again, with 00002 for
    // the second row, while the emptied date stays empty.
    EXPECT_EQ(zeile(1).mid(6), QStringList({"00002", ""}));

    // Cancelling leaves the row and the file.
    const QByteArray vorher = dateiinhalt(Zahlungsliste::pfad());
    waehlen(0);
    // A single cell is enough here: the name is typed over and then the dialog is cancelled.
    dialogAntwort({"Anders"}, false);
    m_f->bearbeiten();
    EXPECT_EQ(zeile(0).first(), "Berg");
    EXPECT_EQ(dateiinhalt(Zahlungsliste::pfad()), vorher);

    // No keeps the row; deleting the last selects the new last one.
    waehlen(2);
    dialoge.antworten = {Antwort::Nein};
    m_f->loeschen();
    EXPECT_EQ(m_f->zahlungsliste().size(), 3);
    // Selects row 2 once more so that the second attempt starts from the same state as the refused
    // one.
    waehlen(2);
    dialoge.antworten = {Antwort::Ja};
    m_f->loeschen();
    EXPECT_EQ(sepadat().size(), 2);
    EXPECT_TRUE(liste1().topLevelItem(1)->isSelected());
    // Index 0 both times, because the remaining row moves up after the first deletion.
    for (int i = 0; i < 2; ++i) {
        waehlen(0);
        dialoge.antworten = {Antwort::Ja};
        m_f->loeschen();
    }
    EXPECT_TRUE(sepadat().isEmpty());
    // With no row left there is nothing to run and nothing to delete, so both buttons must be off.
    EXPECT_FALSE(m_f->findChild<QWidget*>("cmdStart")->isEnabled());
    EXPECT_FALSE(m_f->findChild<QWidget*>("cmdDelete")->isEnabled());
}

// Amounts changed in the record dialog: the run names each such row with
// what it will book before anything is written; No writes and books
// nothing. Yes books what each row collects: 80,00 of 82,50 pays the fee,
// the costs and 2,75 of the 3 hours (27,50 of their 30,00), the rest stays
// open, and the next build offers only that; 35,00 for a row built at
// 30,00 books the 30,00 and names the 5,00 more. A new name alone keeps
// the row as built.
TEST_F(SEPAEdit, GeaenderterBetragBuchtWasErEinzieht)
{
    os.desktop = heimordner() + QStringLiteral("/Desktop");
    // Creates a member whose journal entries and open columns carry the same figures, so both
    // start in agreement. The hours are a number of hours; Ersatzleistung is their rate, 10 per
    // hour.
    const auto offen = [this](const QString& name, const char* beitrag, const char* kosten, const char* stunden) {
        const int id = zahler(name, QStringLiteral("Eva"), {{"Ersatzleistung", "10"}});
        buchunganlegen(id, "B", "2024-01-01", beitrag, "0", "Mitgliedsbeitrag");
        buchunganlegen(id, "K", "2024-01-01", kosten, "0", "Kosten");
        buchunganlegen(id, "S", "2024-01-01", stunden, "0", "Stunden");
        roh(QStringLiteral("update Mitglieder set Beitrag_offen = %1, Kosten_offen = %2, Stunden_offen = %3 where "
                           "ID = %4")
                .arg(beitrag, kosten, stunden)
                .arg(id)
                .toUtf8()
                .constData());
        return id;
    };
    // Anger owes 40 + 12.50 + 3 hours at 10 = 82.50, Berg 25 + 5 = 30.00 and no hours.
    const int anger = offen("Anger", "40", "12.5", "3");
    const int berg = offen("Berg", "25", "5", "0");
    Sepawahl w = glaeubiger();
    // Option 4 collects the open amounts. The flags 1 to 3 take in fee, costs and hours, and flag
    // 4 adds what the row settles to its line.
    w.option = 4;
    w.kon[1] = w.kon[2] = w.kon[3] = w.kon[4] = true;
    listebauen(w);
    m_f = &fenster();
    ASSERT_EQ(zeile(0)[Zahlungszeile::betrag], "82,50");
    ASSERT_EQ(zeile(1)[Zahlungszeile::betrag], "30,00");
    // Each row is edited twice, first in the name alone and then also in the amount, so that the
    // two effects can be told apart.
    for (const auto& [index, betrag] : {std::pair(0, "80"), std::pair(1, "35")}) {
        QStringList zellen = zeile(index);
        zellen[Zahlungszeile::zahler] += " X";
        dialogAntwort(zellen);
        waehlen(index);
        m_f->bearbeiten();
        EXPECT_FALSE(Zahlungsliste::betragGeaendert(m_f->zahlungsliste().at(index))); // a new name alone
        zellen[Zahlungszeile::betrag] = QString::fromLatin1(betrag);
        dialogAntwort(zellen);
        waehlen(index);
        m_f->bearbeiten();
    }
    EXPECT_TRUE(sepadat().value(0).contains("|80,00|")) << sepadat().value(0).toStdString();
    // The settlement after the cells still holds the figures as built, ending in 82.50. The amount
    // cell now says 80,00, and that difference is what marks the row as changed.
    EXPECT_TRUE(sepadat().value(0).endsWith(";40.00;12.50;3.00;30.00;82.50")) << sepadat().value(0).toStdString();

    const QString frage =
        "Bei 2 Zahlungen der Liste wurde der Betrag von Hand geändert. Als bezahlt gebucht wird nur, was jede "
        "einzieht, der Reihe nach Beitrag, Kosten und Stunden; der Rest bleibt offen:\r\n\r\n"
        "ANGER EVA X: 80,00 statt 82,50. Gebucht werden Beitrag 40,00, Kosten 12,50, 2,75 von 3,00 Stunden (27,50 "
        "von 30,00). Offen bleiben 0,25 Stunden (2,50).\r\n"
        "BERG EVA X: 35,00 statt 30,00. Gebucht werden Beitrag 25,00, Kosten 5,00. Die 5,00 mehr werden nicht als "
        "bezahlt gebucht.\r\n\r\n"
        "Soll die Datenträgerdatei so erstellt werden?";
    // Taken after the edits and before the run, to show that the answer No changes neither the
    // list nor the journal.
    const QStringList vorher = sepadat();
    const int buchungen = anzahl("Finanzen");
    dialoge.antworten = {Antwort::Nein};
    // Drops the messages logged so far, so that the log can be compared with the question alone.
    dialoge.protokoll.clear();
    m_f->datentraegerdateierstellen();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{frage});
    EXPECT_FALSE(QFile::exists(Lastschriftlauf::dateipfad()));
    EXPECT_EQ(anzahl("Finanzen"), buchungen);
    EXPECT_EQ(sepadat(), vorher);

    dialoge.antworten = {Antwort::Ja};
    m_f->datentraegerdateierstellen();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::dateipfad())) << dialoge.meldungstexte().join("\n").toStdString();
    // Three entries for Anger (fee, costs, hours) and two for Berg, who has no hours.
    EXPECT_EQ(anzahl("Finanzen"), buchungen + 5);
    EXPECT_EQ(journalsaldo(anger, "B"), Betrag());
    EXPECT_EQ(journalsaldo(anger, "K"), Betrag());
    EXPECT_EQ(journalsaldo(anger, "S"), betrag("0.25"));
    EXPECT_EQ(journalsaldo(berg, "B"), Betrag());
    EXPECT_EQ(journalsaldo(berg, "K"), Betrag());
    for (const int id : {anger, berg})
        EXPECT_TRUE(offenWieJournal(id)) << id;

    dialoge.antworten = {Antwort::Ja};
    m_f->einlesen();
    ASSERT_EQ(m_f->zahlungsliste().size(), 1);
    // Berg is paid up and no longer appears. Anger's row has empty pieces for fee and costs, then
    // 0.25 hours, worth 2.50 at the rate of 10, and the built amount of 2.50.
    const Zahlungszeile& rest = m_f->zahlungsliste().at(0);
    EXPECT_EQ(rest.zellen[Zahlungszeile::betrag], "2,50");
    EXPECT_EQ(rest.ausgleich.text(), QString::number(anger) + ";;;0.25;2.50;2.50");
}

// Typed amounts that pay no whole hundredth of an hour: the journal books
// for each member exactly what the file collects (fee, costs and the
// hours at their rate), the question says what that is, and the next list
// offers exactly the rest.
TEST_F(SEPAEdit, GetippterBetragWirdAufDenCentGebucht)
{
    os.desktop = heimordner() + QStringLiteral("/Desktop");
    // After the fee of 40 and costs of 12.50, a typed 79,96 leaves 27.46 for hours, which is 2.746
    // hours at 10; 0.254 hours or 2.54 stay open. One amount is typed with a comma and the other
    // with a point, so both spellings reach the bank file.
    const struct
    {
        const char* name;
        const char* getippt;
        const char* datei; // the amount in the bank file
        const char* stunden; // the hours booked and left open
        // The money still open for the hours. It is expected in the question and again as the
        // amount of the next list.
        const char* rest;
    } faelle[] = {{"Anger", "79,96", ">79.96<", "2,746 von 3,00 Stunden (27,46 von 30,00). Offen bleiben 0,254",
                   "2,54"},
                  {"Berg", "79.94", ">79.94<", "2,744 von 3,00 Stunden (27,44 von 30,00). Offen bleiben 0,256",
                   "2,56"}};
    // Must equal the Ersatzleistung given to the members below, or bezahlt() would value the hours
    // wrongly.
    const Betrag satz = betrag("10");
    // In the order of faelle, which is also the order of the rows, so one index serves the cases,
    // the ids and the list.
    std::vector<int> ids;
    for (const auto& f : faelle) {
        const int id = zahler(QString::fromUtf8(f.name), QStringLiteral("Eva"), {{"Ersatzleistung", "10"}});
        buchunganlegen(id, "B", "2024-01-01", "40", "0", "Mitgliedsbeitrag");
        buchunganlegen(id, "K", "2024-01-01", "12.5", "0", "Kosten");
        buchunganlegen(id, "S", "2024-01-01", "3", "0", "Stunden");
        roh(QStringLiteral("update Mitglieder set Beitrag_offen = 40, Kosten_offen = 12.5, Stunden_offen = 3 where "
                           "ID = %1")
                .arg(id)
                .toUtf8()
                .constData());
        ids.push_back(id);
    }
    Sepawahl w = glaeubiger();
    w.option = 4;
    w.kon[1] = w.kon[2] = w.kon[3] = w.kon[4] = true;
    listebauen(w);
    m_f = &fenster();
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(zeile(i)[Zahlungszeile::betrag], "82,50");
        QStringList zellen = zeile(i);
        zellen[Zahlungszeile::betrag] = QString::fromUtf8(faelle[i].getippt);
        dialogAntwort(zellen);
        waehlen(i);
        m_f->bearbeiten();
    }
    // What a member's journal says was paid in money: fee and costs as
    // they stand, the hours at their rate.
    const auto bezahlt = [&](int id) {
        // A balance is what is still owed, so its negative grows with each payment. Only the
        // difference between two calls means something: for Anger -82.50 before and -2.54 after,
        // which is 79.96 paid.
        const Betrag stunden = -journalsaldo(id, "S");
        // Hours and rate are both scaled to units, so their product carries the scale twice and is
        // divided by it once.
        return -journalsaldo(id, "B") - journalsaldo(id, "K")
               + Betrag::ausEinheiten(stunden.einheiten() * satz.einheiten() / Betrag::einheitenJeWaehrung);
    };
    // Must be taken before the run, which books the payments.
    std::vector<Betrag> vorher;
    for (const int id : ids)
        vorher.push_back(bezahlt(id));

    dialoge.antworten = {Antwort::Ja};
    dialoge.protokoll.clear();
    m_f->datentraegerdateierstellen();
    ASSERT_TRUE(QFile::exists(Lastschriftlauf::dateipfad())) << dialoge.meldungstexte().join("\n").toStdString();
    // value(0) gives an empty text if nothing was logged, so a missing question fails the checks
    // below instead of reading past the end.
    const QString frage = dialoge.meldungstexte().value(0);
    const QByteArray datei = dateiinhalt(Lastschriftlauf::dateipfad());
    for (int i = 0; i < 2; ++i) {
        const auto& f = faelle[i];
        EXPECT_TRUE(frage.contains(QString::fromUtf8(f.stunden) + " Stunden (" + f.rest + ").")) << frage.toStdString();
        // The angle brackets in the expected text make it match the whole content of an element
        // and not part of a longer number.
        EXPECT_TRUE(datei.contains(f.datei)) << f.name;
        // Compared with the amount as typed, not with the rounded hours, so a cent lost in
        // converting money to hours would show here.
        EXPECT_EQ(bezahlt(ids[size_t(i)]) - vorher[size_t(i)], *Betragseingabe::betragvon(f.getippt)) << f.name;
        EXPECT_TRUE(offenWieJournal(ids[size_t(i)])) << f.name;
    }

    dialoge.antworten = {Antwort::Ja};
    m_f->einlesen();
    ASSERT_EQ(m_f->zahlungsliste().size(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(m_f->zahlungsliste().at(i).zellen[Zahlungszeile::betrag], faelle[i].rest) << faelle[i].name;
}

TEST_F(SEPAEdit, BetragsfeldNimmtEinKomma)
{
    frmSEPAEdit dialog;
    auto* feld = dialog.findChild<sevText*>("txtPmtAmt");
    dialog.show();
    feld->eingabefeld()->setFocus();
    QTest::keyClicks(feld->eingabefeld(), "1,2,3");
    // The second comma is dropped while typing and the digit after it is kept.
    EXPECT_EQ(feld->text(), "1,23");
    feld->setText("");
    QTest::keyClicks(feld->eingabefeld(), "4.5");
    // A point stays as typed in the field; keying alone does not convert it.
    EXPECT_EQ(feld->text(), "4.5");
    feld->setText("");
    // Points are accepted ahead of the comma, where they group thousands. The one typed after the
    // decimals is refused.
    QTest::keyClicks(feld->eingabefeld(), "999.999.999,99.");
    EXPECT_EQ(feld->text(), "999.999.999,99");
    EXPECT_EQ(Datensatzpruefung::betragstext(feld->text()), "999999999,99");
}
