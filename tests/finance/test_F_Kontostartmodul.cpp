/*
 * Tests the account window, its bookings and its remembered templates by comparing the account's
 * table in the database, the rows shown in li and the messages logged by dialoge. An account has
 * to be created or chosen first, which puts its name into the global kontoname; bookings then go
 * to that account. The helpers kontoanlegen() and buchen() fill in the window's fields, and the
 * tests call the click handlers directly to change, delete or remember the selected row. Templates
 * are read when the window opens and saved by abbvKlick(), so tests on their file prepare it first
 * and read it back last.
 */
#include "finance/Finanzumgebung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "finance/F_Kontostartmodul.h"
#include "finance/Kontobuch.h"
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Sonderdateien.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRadioButton>

#include <cerrno>

namespace {

class KontoTest : public Finanzumgebung
{
protected:
    QVariant wert(const QString& sql, const QVariantList& p = {}) { return db.wert(sql, p); }
    // Counts the stored rows, so a test can tell what reached the database from what the list
    // shows.
    int buchungen(const QString& konto)
    {
        return wert(QStringLiteral("select count(*) from [Konto_%1]").arg(konto)).toInt();
    }
};

// One typed account name and whether it may become a table. With alsName null, the account is
// expected under the name as typed.
struct Namensfall
{
    const char* name;
    bool angenommen;
    const char* alsName = nullptr; // the account's name, when not as typed
};

TEST_F(KontoTest, NamenWerdenGanzGeprueftUndNurGueltigeWerdenTabellen)
{
    const Namensfall faelle[] = {
        {"Kasse", true},
        {"Bank_2024", true},
        {"x", true},
        {"Kasse*", false},          // the keystroke filter lets "*" through
        {"Ka sse", true, "Ka_sse"}, // blanks and umlauts are written out, never cut
        {"a];drop table Mitglieder;--", false},
        {"Kässe", true, "Kaesse"},
        {"", false},
    };
    F_Kontostartmodul fenster;
    for (const Namensfall& f : faelle) {
        // For a refused name this is the typed text, which must then be missing from the list of
        // accounts.
        const QString name = QString::fromUtf8(f.alsName ? f.alsName : f.name);
        dialoge.protokoll.clear();
        kontoanlegen(fenster, dialoge, QString::fromUtf8(f.name));
        EXPECT_EQ(Kontobuch::kontenlesen(db).contains(name), f.angenommen) << f.name;
        // A message must appear exactly when the name is refused.
        EXPECT_EQ(dialoge.meldungstexte().isEmpty(), f.angenommen) << f.name;
        // A refusal also leaves no account current: after "x" was accepted, "Kasse*" has to empty
        // kontoname again.
        EXPECT_EQ(kontoname, f.angenommen ? name : QString()) << f.name;
    }
    // The closing bracket in the third refused kind of name would end the quoted table name and
    // let the rest run as SQL; the members' table must still be there.
    EXPECT_TRUE(db.tabellen().contains(QStringLiteral("Mitglieder")));
    // The limit is 50 characters: 50 are accepted, 51 are not.
    const QString lang(50, QLatin1Char('a'));
    EXPECT_TRUE(Kontobuch::namegueltig(lang));
    EXPECT_FALSE(Kontobuch::namegueltig(lang + QLatin1Char('a')));
}

TEST_F(KontoTest, AnfangsbetragWirdExaktGebuchtUndNameOhneRuecksichtAufGrossschreibungNurEinmal)
{
    F_Kontostartmodul fenster;
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"), QStringLiteral("1.234,56"));
    // The opening amount becomes an ordinary first booking, dated 01.01.1900, with group and
    // purpose filled in by the program. The list shows amounts without a thousands separator, the
    // statistics field below with one.
    ASSERT_EQ(listenzeilen(fenster),
              QStringList{QStringLiteral("0\t01.01.1900\tNeues Konto\tAnfangskontostand\t1234,56\t0,00\t1234,56\t1")});
    EXPECT_EQ(wert(QStringLiteral("select Einnahme from [Konto_Kasse]")).value<Betrag>(), Betrag::ausCent(123456));
    EXPECT_EQ(fenster.bezwert[1]->text(), QStringLiteral("1.234,56 €"));
    EXPECT_EQ(fenster.kom[1]->eintrag(0), QStringLiteral("Neues Konto"));

    // "kasse" differs from "Kasse" in case only and counts as the same account. The refusal leaves
    // one account in the database and none current.
    kontoanlegen(fenster, dialoge, QStringLiteral("kasse"), QStringLiteral("5"));
    EXPECT_EQ(dialoge.meldungstexte().value(0),
              QStringLiteral("Diese Kontodatei existiert bereits und kann deshalb nicht angelegt werden!"));
    EXPECT_TRUE(kontoname.isEmpty());
    EXPECT_EQ(Kontobuch::kontenlesen(db), QStringList{QStringLiteral("Kasse")});

    // A negative opening amount is accepted and gives a negative balance.
    kontoanlegen(fenster, dialoge, QStringLiteral("Bank"), QStringLiteral("-50"));
    EXPECT_EQ(fenster.bezwert[2]->text(), QStringLiteral("-50,00 €"));
    // Text that is no amount still creates the account, but without an opening booking.
    kontoanlegen(fenster, dialoge, QStringLiteral("Leer"), QStringLiteral("abc"));
    EXPECT_EQ(buchungen(QStringLiteral("Leer")), 0);
}

TEST_F(KontoTest, BuchenGegenbuchenAendernLoeschenUndNeuBerechnen)
{
    F_Kontostartmodul fenster;
    kontoanlegen(fenster, dialoge, QStringLiteral("Bank"));
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"));
    // The account created last is the current one, so the bookings below go to Kasse and Bank can
    // serve as counter-account.
    ASSERT_EQ(kontoname, QStringLiteral("Kasse"));
    buchen(fenster, QStringLiteral("02.01.2024"), QStringLiteral("Beitrag"), QStringLiteral("Bar"),
           QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("0099"));
    // After a booking with number 0099 the field offers the next one, 99 + 1 = 100, without the
    // leading zeros.
    EXPECT_EQ(fenster.tz[2]->text(), QStringLiteral("100"));
    fenster.kom[6]->setText(QStringLiteral("Bank"));
    // 16777217 is 2 to the power of 24 plus 1, the first whole number a 32-bit float cannot hold,
    // so a detour through float would show up as 16777216. The account in kom[6] makes this a
    // booking with a counter-booking.
    buchen(fenster, QStringLiteral("03.01.2024"), QStringLiteral("Umbuchung"), QStringLiteral("Einzahlung"),
           QStringLiteral("0"), QStringLiteral("30"), QStringLiteral("16777217"));
    fenster.kom[6]->setText(QString());
    buchen(fenster, QStringLiteral("04.01.2024"), QStringLiteral("Beitrag"), QStringLiteral("Bar"),
           QStringLiteral("5,50"), QStringLiteral("0"));
    // After a booking without a document number, no next number is offered.
    EXPECT_TRUE(fenster.tz[2]->text().isEmpty());
    ASSERT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();

    // Balances and statistics are right after each booking, without
    // "Kontostand/Statistik neu berechnen".
    const auto staende = [&fenster] {
        QStringList s;
        for (int r = 1; r <= fenster.li->zeilenanzahl(); ++r)
            s << fenster.li->zelltext(r, 7);
        return s;
    };
    // 0 + 100 = 100,00, then 100 - 30 = 70,00, then 70 + 5,50 = 75,50. The statistics hold the
    // number of bookings, the first balance and the last one.
    EXPECT_EQ(staende(), (QStringList{QStringLiteral("100,00"), QStringLiteral("70,00"), QStringLiteral("75,50")}));
    EXPECT_EQ(fenster.bezwert[0]->text(), QStringLiteral("3"));
    EXPECT_EQ(fenster.bezwert[1]->text(), QStringLiteral("100,00 €"));
    EXPECT_EQ(fenster.bezwert[2]->text(), QStringLiteral("75,50 €"));
    // A full recalculation must arrive at the same balances as the step-by-step updates.
    fenster.kontoberechnen();
    EXPECT_EQ(staende(), (QStringList{QStringLiteral("100,00"), QStringLiteral("70,00"), QStringLiteral("75,50")}));

    // The counter-booking carries the exact document number and the swapped amounts.
    EXPECT_EQ(wert(QStringLiteral("select Belegnr from [Konto_Bank]")).toInt(), 16777217);
    // The 30 paid out of Kasse arrive in Bank as income, 3000 cents.
    EXPECT_EQ(wert(QStringLiteral("select Einnahme from [Konto_Bank]")).value<Betrag>(), Betrag::ausCent(3000));
    EXPECT_EQ(wert(QStringLiteral("select Gruppe from [Konto_Bank]")).toString(), QStringLiteral("Umbuchung"));

    // Change the second row: it goes to the end, the balances follow.
    fenster.li->setAktuelleZeile(2);
    // The expense of 30 becomes 31 and the row moves behind the 5,50: 100, then 105,50, then
    // 105,50 - 31 = 74,50.
    fenster.tz[1]->setText(QStringLiteral("31"));
    fenster.lineuKlick(1);
    EXPECT_EQ(fenster.li->zelltext(3, 6), QStringLiteral("31,00"));
    EXPECT_EQ(staende(), (QStringList{QStringLiteral("100,00"), QStringLiteral("105,50"), QStringLiteral("74,50")}));
    EXPECT_EQ(fenster.bezwert[2]->text(), QStringLiteral("74,50 €"));
    EXPECT_EQ(buchungen(QStringLiteral("Kasse")), 3);

    // Delete the first row: the list row and the stored row go, and the
    // statistics start from the new first row.
    fenster.li->setAktuelleZeile(1);
    // Without the 100,00 the balances start at 5,50 and end at 5,50 - 31 = -25,50.
    fenster.lilschKlick();
    EXPECT_EQ(buchungen(QStringLiteral("Kasse")), 2);
    EXPECT_EQ(fenster.li->zeilenanzahl(), 2);
    EXPECT_EQ(staende(), (QStringList{QStringLiteral("5,50"), QStringLiteral("-25,50")}));
    EXPECT_EQ(fenster.bezwert[0]->text(), QStringLiteral("2"));
    EXPECT_EQ(fenster.bezwert[1]->text(), QStringLiteral("5,50 €"));
    EXPECT_EQ(fenster.bezwert[2]->text(), QStringLiteral("-25,50 €"));

    // Choosing the other account shows the counter-booking.
    fenster.kom[0]->setText(QStringLiteral("Bank"));
    ASSERT_EQ(listenzeilen(fenster).size(), 1);
    EXPECT_TRUE(listenzeilen(fenster)[0].startsWith(QStringLiteral("16777217\t03.01.2024\tUmbuchung\tEinzahlung\t30,00\t0,00")));
}

// The list shows an apostrophe as stored; changing the amount of such a
// booking keeps its texts as they were stored.
TEST_F(KontoTest, AendernLaesstDenApostrophImText)
{
    F_Kontostartmodul fenster;
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"));
    buchen(fenster, QStringLiteral("02.01.2024"), QStringLiteral("Schützen's Fest"), QStringLiteral("O'Briens Bier"),
           QStringLiteral("0"), QStringLiteral("12"));
    ASSERT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    // A change takes its texts from the fields filled by selecting the row, so the apostrophe has
    // to survive the way from the table to the list and back.
    fenster.li->setAktuelleZeile(1);
    fenster.tz[1]->setText(QStringLiteral("13"));
    fenster.lineuKlick(1);
    EXPECT_EQ(wert(QStringLiteral("select Gruppe || '|' || Verwendung from [Konto_Kasse]")).toString(),
              QStringLiteral("Schützen's Fest|O'Briens Bier"));

    // A new booking with the group as its choice list offers it.
    QStringList gruppen;
    // Choice list entries count from 0, unlike the rows of li.
    for (int i = 0; i < fenster.kom[1]->eintragsanzahl(); ++i)
        gruppen << fenster.kom[1]->eintrag(i);
    ASSERT_TRUE(gruppen.contains(QStringLiteral("Schützen's Fest"))) << gruppen.join(QLatin1Char('|')).toStdString();
    buchen(fenster, QStringLiteral("03.01.2024"), QStringLiteral("Schützen's Fest"), QStringLiteral("Bier"),
           QStringLiteral("0"), QStringLiteral("5"));
    // Two apostrophes in an SQL literal stand for one. The count of 2 is the changed booking plus
    // the new one, so both carry the very same group.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from [Konto_Kasse] where Gruppe = 'Schützen''s Fest'")).toInt(), 2);
}

// A booking, a change and a deletion write only the balance cells whose
// value moved: a new row arrives with its balance, a row taken out moves
// the rows after it, and "neu berechnen" then finds nothing to write.
TEST_F(KontoTest, BuchungSchreibtNurDieKontostaendeDieSichAendern)
{
    F_Kontostartmodul fenster;
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"), QStringLiteral("100"));
    // The five bookings of 1,00 to 5,00 follow the opening 100,00, giving balances of 100, 101,
    // 103, 106, 110 and 115.
    for (int i = 1; i <= 5; ++i)
        buchen(fenster, QStringLiteral("0%1.01.2024").arg(i), QStringLiteral("G"), QStringLiteral("Z"),
               QStringLiteral("%1").arg(i), QStringLiteral("0"));
    // Emptying the field and kontoname leaves no account current, so that Kasse counts as a new
    // choice afterwards.
    fenster.kom[0]->setText(QString());
    kontoname.clear();
    fenster.kom[0]->setText(QStringLiteral("Kasse")); // loaded anew: rows in date order
    ASSERT_EQ(fenster.li->zeilenanzahl(), 6);

    QList<int> beruehrt; // rows (1-based) whose cells were written
    // The model reports dataChanged for cells written in existing rows, while added and removed
    // rows have signals of their own. That makes it possible to tell a rewritten balance from a
    // new row. Model rows count from 0, hence the + 1.
    QObject::connect(fenster.li->modell(), &QAbstractItemModel::dataChanged, fenster.li,
                     [&beruehrt](const QModelIndex& von, const QModelIndex& bis) {
                         for (int r = von.row(); r <= bis.row(); ++r)
                             beruehrt << r + 1;
                     });
    const auto staende = [&fenster] {
        QStringList s;
        for (int r = 1; r <= fenster.li->zeilenanzahl(); ++r)
            s << fenster.li->zelltext(r, 7);
        return s;
    };

    buchen(fenster, QStringLiteral("01.02.2024"), QStringLiteral("G"), QStringLiteral("Z"), QStringLiteral("0"),
           QStringLiteral("7,25"));
    // The new row brings its balance along, 115 - 7,25 = 107,75, so no existing cell is written.
    EXPECT_TRUE(beruehrt.isEmpty()) << beruehrt.size();
    EXPECT_EQ(staende().last(), QStringLiteral("107,75"));

    fenster.li->setAktuelleZeile(3); // the booking of 2,00
    fenster.lilschKlick();
    // Row numbers are those after the removal. The first two balances stay as they are, and the
    // four rows behind the gap each drop by 2,00, for example from 106,00 to 104,00.
    EXPECT_EQ(beruehrt, (QList<int>{3, 4, 5, 6}));
    EXPECT_EQ(staende(), (QStringList{"100,00", "101,00", "104,00", "108,00", "113,00", "105,75"}));

    beruehrt.clear();
    fenster.li->setAktuelleZeile(6); // the last row changed: only it moves
    fenster.tz[1]->setText(QStringLiteral("8"));
    fenster.lineuKlick(1);
    // The changed booking is taken out and added again at the end, with 113 - 8 = 105,00. As it
    // was the last row already, no other balance moves.
    EXPECT_TRUE(beruehrt.isEmpty()) << beruehrt.size();
    EXPECT_EQ(staende().last(), QStringLiteral("105,00"));
    EXPECT_EQ(fenster.bezwert[2]->text(), QStringLiteral("105,00 €"));
    EXPECT_EQ(fenster.bezwert[3]->text(), QStringLiteral("8,00 €"));

    // The balances are right already, so recalculating must not write a single cell.
    fenster.kontoberechnen();
    EXPECT_TRUE(beruehrt.isEmpty()) << beruehrt.size();
    EXPECT_EQ(staende(), (QStringList{"100,00", "101,00", "104,00", "108,00", "113,00", "105,00"}));

    // A group or purpose joins its choice list once, however often it is booked.
    buchen(fenster, QStringLiteral("02.02.2024"), QStringLiteral("Neu"), QStringLiteral("Z"), QStringLiteral("1"),
           QStringLiteral("0"));
    buchen(fenster, QStringLiteral("03.02.2024"), QStringLiteral("Neu"), QStringLiteral("Z"), QStringLiteral("1"),
           QStringLiteral("0"));
    const auto eintraege = [](const sevText& feld) {
        QStringList e;
        for (int i = 0; i < feld.eintragsanzahl(); ++i)
            e << feld.eintrag(i);
        return e;
    };
    // "Neu" stands behind "Neues Konto", which shows that a new entry is appended to the loaded
    // ones rather than sorted in.
    EXPECT_EQ(eintraege(*fenster.kom[1]), (QStringList{"G", "Neues Konto", "Neu"}));
    EXPECT_EQ(eintraege(*fenster.kom[2]), (QStringList{"Anfangskontostand", "Z"}));
}

TEST_F(KontoTest, FehlerhafteBuchungenSchreibenNichts)
{
    F_Kontostartmodul fenster;
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"));
    // One faulty entry. zeilen lists the expected reasons in the order in which the message gives
    // them.
    struct Fall
    {
        const char* datum;
        const char* gruppe;
        const char* einnahme;
        const char* ausgabe;
        const char* beleg;
        const char* gegen;
        QStringList zeilen;
    };
    // The first case breaks two rules at once, as 31.02. does not exist and the group is empty,
    // and both reasons must appear in one message. "0,00" counts as no amount just like "0", and
    // the last document number exceeds the largest 32-bit integer.
    const Fall faelle[] = {
        {"31.02.2024", "", "1", "0", "", "",
         {"...das Buchungsdatum nicht korrekt ist.", "...die Gruppe und der Verwendungszweck angegeben werden muß."}},
        {"01.02.2024", "G", "0", "0,00", "", "", {"...ein Buchungswert (Einnahme oder Ausgabe) angegeben werden muß."}},
        {"01.02.2024", "G", "-1", "0", "", "", {"...die Buchungswerte (Einnahme und Ausgabe) nicht unter 0 sein dürfen."}},
        {"01.02.2024", "G", "1", "0", "", "Kasse", {"...die Buchung nicht im gleichen Konto gegengebucht werden kann."}},
        {"01.02.2024", "G", "1", "0", "99999999999", "", {"...die Belegnummer nicht größer als 2147483647 sein darf."}},
    };
    for (const Fall& f : faelle) {
        dialoge.protokoll.clear();
        fenster.kom[6]->eintragHinzufuegen(QString()); // harmless: keeps the choice list non-empty
        fenster.kom[6]->setText(QString::fromUtf8(f.gegen));
        buchen(fenster, QString::fromUtf8(f.datum), QString::fromUtf8(f.gruppe), QStringLiteral("Zweck"),
               QString::fromUtf8(f.einnahme), QString::fromUtf8(f.ausgabe), QString::fromUtf8(f.beleg));
        // Comparing the whole list also makes sure that there is just one message per attempt,
        // made of the heading and the reasons.
        EXPECT_EQ(dialoge.meldungstexte(),
                  QStringList{weilMeldungstext(Kontobuch::pruefueberschrift, f.zeilen)}) << f.datum << f.einnahme;
    }
    EXPECT_EQ(buchungen(QStringLiteral("Kasse")), 0);

    // Any counter-account is refused for a change.
    fenster.kom[6]->setText(QString());
    // The refused attempts left the table empty, so a valid booking is needed as the row to
    // change.
    buchen(fenster, QStringLiteral("01.02.2024"), QStringLiteral("G"), QStringLiteral("Z"), QStringLiteral("12,50"),
           QStringLiteral("0"));
    fenster.li->setAktuelleZeile(1);
    // Kasse is the open account itself, yet the expected reason is the one for changes, not the
    // one about booking within the same account.
    fenster.kom[6]->setText(QStringLiteral("Kasse"));
    dialoge.protokoll.clear();
    fenster.lineuKlick(1);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{weilMeldungstext(Kontobuch::pruefueberschrift,
                                           {"...beim Ändern eine Gegenbuchung in einem anderen Konto nicht möglich ist."})});

    // The row has gone behind the window's back: the change writes nothing.
    fenster.kom[6]->setText(QString());
    // The row is deleted directly in the database while the list still shows it as selected. The
    // change must report this and must not store the row anew.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from [Konto_Kasse]")));
    dialoge.protokoll.clear();
    fenster.lineuKlick(1);
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(buchungen(QStringLiteral("Kasse")), 0);
}

TEST_F(KontoTest, GegenbuchungUndBuchungGeschehenZusammenOderGarNicht)
{
    F_Kontostartmodul fenster;
    kontoanlegen(fenster, dialoge, QStringLiteral("Bank"));
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"));
    // Bank's table is removed behind the window's back, so the counter-booking has to fail. The
    // booking in Kasse must then be missing too, in the table as well as in the list.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("drop table [Konto_Bank]")));
    fenster.kom[6]->setText(QStringLiteral("Bank"));
    buchen(fenster, QStringLiteral("03.01.2024"), QStringLiteral("U"), QStringLiteral("E"), QStringLiteral("0"),
           QStringLiteral("30"));
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_EQ(buchungen(QStringLiteral("Kasse")), 0);
    EXPECT_EQ(fenster.li->zeilenanzahl(), 0);
}

TEST_F(KontoTest, GemerkteBuchungen)
{
    // A template is one line of group, purpose, income and expense, separated by tabs. The lines
    // are out of order on purpose: the window offers them sorted, with "Beitrag" first.
    ASSERT_TRUE(Textdatei::schreiben(datenordner + Kontobuch::Gemerktebuchungen::dateiname(),
                                     {QStringLiteral("Miete\tHalle\t0,00\t300,00"), QStringLiteral("Beitrag\tBar\t50,00\t0,00"),
                                      QStringLiteral("Getränke\tKauf\t0,00\t12,00")}));
    {
        F_Kontostartmodul fenster;
        EXPECT_EQ(fenster.kom[3]->eintragsanzahl(), 3);
        EXPECT_EQ(fenster.kom[3]->eintrag(0), QStringLiteral("Beitrag  :  Bar  :  50,00  :  0,00"));
        fenster.merkenKlick(); // no current row: nothing
        EXPECT_EQ(fenster.kom[3]->eintragsanzahl(), 3);

        kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"));
        // Same group and purpose as an existing template, but 60 instead of 50. Remembering it
        // replaces that template, so the list stays at three entries.
        buchen(fenster, QStringLiteral("01.02.2024"), QStringLiteral("Beitrag"), QStringLiteral("Bar"),
               QStringLiteral("60"), QStringLiteral("0"));
        fenster.li->setAktuelleZeile(1);
        fenster.merkenKlick();
        EXPECT_EQ(fenster.kom[3]->eintragsanzahl(), 3);
        EXPECT_EQ(fenster.kom[3]->eintrag(0), QStringLiteral("Beitrag  :  Bar  :  60,00  :  0,00"));

        // In sorted order index 2 is "Miete". Choosing it fills the booking fields, and
        // papierkorbKlick() then takes it off the list.
        fenster.kom[3]->setIndex(2);
        EXPECT_EQ(fenster.kom[1]->text(), QStringLiteral("Miete"));
        EXPECT_EQ(fenster.tz[1]->text(), QStringLiteral("300,00"));
        fenster.papierkorbKlick();
        fenster.abbvKlick();
    }
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(datenordner + Kontobuch::Gemerktebuchungen::dateiname(), zeilen));
    // Closing has written the list as it was last shown: sorted, with the new amount and without
    // "Miete".
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Beitrag\tBar\t60,00\t0,00"),
                                   QStringLiteral("Getränke\tKauf\t0,00\t12,00")}));
}

// A full, failing or read-only disk when the window closes: the user reads
// which file kept its old templates and why.
TEST_F(KontoTest, GemerkteBuchungenNichtGespeichertNenntDateiUndGrund)
{
    const QString pfad = datenordner + Kontobuch::Gemerktebuchungen::dateiname();
    const QStringList vorher{QStringLiteral("Beitrag\tBar\t50,00\t0,00"), QStringLiteral("Miete\tHalle\t0,00\t300,00")};
    ASSERT_TRUE(Textdatei::schreiben(pfad, vorher));
    // Three steps of saving can fail, each with its own system error: writing on a full disk,
    // flushing to the device, and creating a file on a read-only disk.
    const struct
    {
        Schreibpunkte::Art art;
        int nummer;
    } faelle[] = {{Schreibpunkte::Art::Schreiben, ENOSPC},
                  {Schreibpunkte::Art::Synchronisieren, EIO},
                  {Schreibpunkte::Art::Anlegen, EROFS}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        F_Kontostartmodul fenster;
        // Removing a template makes the list differ from the file, so that a save that went
        // through would be noticed.
        fenster.kom[3]->setIndex(0);
        fenster.papierkorbKlick();
        dialoge.protokoll.clear();
        // The error is set for the interim file that a save writes first, and only after the
        // window has opened, so that it hits the save alone.
        Schreibpunkte::fehlervortaeuschen(fall.art, Dateiersetzung::zwischenname(pfad), fall.nummer);
        fenster.abbvKlick();
        // The simulated error must be gone before the file is read back and before the next case
        // starts.
        Schreibpunkte::zuruecksetzen();
        const QStringList texte = dialoge.meldungstexte();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Die gemerkten Buchungen können nicht gespeichert werden.")))
            << texte[0].toStdString();
        // The user must find the path of the templates file itself, in the system's own notation,
        // and no name containing "zeb-neu".
        EXPECT_TRUE(texte[0].contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(pfad))))
            << texte[0].toStdString();
        EXPECT_TRUE(texte[0].contains(Dateiersetzung::systemgrund(fall.nummer))) << texte[0].toStdString();
        EXPECT_FALSE(texte[0].contains(QStringLiteral("zeb-neu"))) << texte[0].toStdString();
        QStringList zeilen;
        ASSERT_TRUE(Textdatei::lesen(pfad, zeilen));
        EXPECT_EQ(zeilen, vorher);
    }
}

// Templates kept elsewhere and linked into the data folder are read and
// saved where the link leads; the link stays.
TEST_F(KontoTest, VerknuepfteGemerkteBuchungenBleibenVerknuepft)
{
    const QString pfad = datenordner + Kontobuch::Gemerktebuchungen::dateiname();
    const QString ablage = datenordner + QStringLiteral("Ablage/gemerkt.ZEB");
    ASSERT_TRUE(QDir().mkpath(datenordner + QStringLiteral("Ablage")));
    ASSERT_TRUE(Textdatei::schreiben(ablage, {QStringLiteral("Miete\tHalle\t0,00\t300,00")}));
    ASSERT_TRUE(QFile::link(ablage, pfad));
    {
        F_Kontostartmodul fenster;
        EXPECT_EQ(fenster.kom[3]->eintrag(0), QStringLiteral("Miete  :  Halle  :  0,00  :  300,00"));
        kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"));
        buchen(fenster, QStringLiteral("01.02.2024"), QStringLiteral("Beitrag"), QStringLiteral("Bar"),
               QStringLiteral("60"), QStringLiteral("0"));
        fenster.li->setAktuelleZeile(1);
        fenster.merkenKlick();
        fenster.abbvKlick();
    }
    // The template reached the file in Ablage, and the path in the data folder must still be a
    // link, not a plain file put in its place.
    EXPECT_TRUE(QFileInfo(pfad).isSymLink());
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(ablage, zeilen));
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("Beitrag\tBar\t60,00\t0,00"),
                                   QStringLiteral("Miete\tHalle\t0,00\t300,00")}));
}

// Templates that cannot be read (a file too large, a link that leads
// nowhere) are named with the reason when the window opens, and the
// window's close does not put an empty list in their place.
TEST_F(KontoTest, UnlesbareGemerkteBuchungenWerdenGenanntUndNichtUeberschrieben)
{
    const QString pfad = datenordner + Kontobuch::Gemerktebuchungen::dateiname();
    for (const Unlesbarefall& fall : unlesbarefaelle(pfad, datenordner + QStringLiteral("Ablage/weg.ZEB"))) {
        SCOPED_TRACE(fall.name);
        // Clears away what the previous case put at this path, so that anlegen() starts from
        // nothing.
        QFile::remove(pfad);
        fall.anlegen();
        dialoge.protokoll.clear();
        {
            F_Kontostartmodul fenster;
            const QStringList texte = dialoge.meldungstexte();
            ASSERT_EQ(texte.size(), 1);
            EXPECT_TRUE(texte[0].startsWith(QStringLiteral("Die gemerkten Buchungen können nicht gelesen werden")))
                << texte[0].toStdString();
            EXPECT_TRUE(texte[0].contains(
                QStringLiteral("Lesen von \"%1\": %2").arg(QDir::toNativeSeparators(pfad), fall.grund)))
                << texte[0].toStdString();
            fenster.abbvKlick();
        }
        EXPECT_TRUE(fall.unberuehrt());
    }
}

TEST_F(KontoTest, KontoLoeschenNurNachZweiJa)
{
    F_Kontostartmodul fenster;
    // No account is open yet, so the window answers with a message instead of deleting.
    fenster.aktkontoloeschenKlick();
    EXPECT_TRUE(dialoge.meldungstexte().value(0).startsWith(QStringLiteral("Es kann nur das aktuell")));
    kontoanlegen(fenster, dialoge, QStringLiteral("Kasse"), QStringLiteral("10"));
    // Deleting asks twice and takes the answers in this order. A "Nein" to the second question
    // must keep the account.
    dialoge.antworten = {Antwort::Ja, Antwort::Nein};
    fenster.aktkontoloeschenKlick();
    EXPECT_TRUE(Kontobuch::kontenlesen(db).contains(QStringLiteral("Kasse")));
    dialoge.antworten = {Antwort::Ja, Antwort::Ja};
    fenster.aktkontoloeschenKlick();
    EXPECT_TRUE(Kontobuch::kontenlesen(db).isEmpty());
    EXPECT_TRUE(kontoname.isEmpty());
    EXPECT_EQ(fenster.kom[6]->eintragsanzahl(), 1);
    // With no account left there is nothing to book into, so the button is disabled and the
    // booking count is back to 0.
    EXPECT_FALSE(fenster.lineu[0]->isEnabled());
    EXPECT_EQ(fenster.bezwert[0]->text(), QStringLiteral("0"));
}

TEST_F(KontoTest, ListenoptionenBleibenUeberSchliessenUndOeffnen)
{
    {
        F_Kontostartmodul fenster;
        fenster.kon[3]->setChecked(true);
        fenster.kon[10]->setChecked(true);
        fenster.opti[1]->setChecked(true);
        fenster.tdat[1]->setText(QStringLiteral("01.01.2024"));
        fenster.tdat[2]->setText(QStringLiteral("31.12.2024"));
        // kon[8] is set here to show below that it is not carried over to the next window, unlike
        // kon[3] and kon[10].
        fenster.kon[8]->setChecked(true);
        fenster.abbvKlick();
    }
    // A second window, opened after the first is gone, can only have these options from what
    // abbvKlick() kept.
    F_Kontostartmodul fenster;
    EXPECT_TRUE(fenster.kon[3]->isChecked());
    EXPECT_FALSE(fenster.kon[2]->isChecked());
    EXPECT_TRUE(fenster.kon[10]->isChecked());
    EXPECT_TRUE(fenster.opti[1]->isChecked());
    EXPECT_EQ(fenster.tdat[2]->text(), QStringLiteral("31.12.2024"));
    EXPECT_FALSE(fenster.kon[8]->isChecked());
}

} // namespace
