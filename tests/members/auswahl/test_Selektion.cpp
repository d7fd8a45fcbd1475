/*
 * Checks that the search window and the selection window leave the same marks in the member list
 * on screen and in the database. The fixture fills both from one table of members and adds one
 * member to the database alone, which shows whether a run reaches beyond the view. Tests type a
 * text, choose a column by its title, click a button, and then compare the set of marked IDs on
 * each side. Further cases cover a locked column, missing input, a refused write and a read-only
 * login.
 */
#include "members/Mitgliederumgebung.h"
#include "core/Anmeldung.h"
#include "members/auswahl/M_Selektieren.h"
#include "members/auswahl/M_Suchen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QSet>

#include <sqlite3.h>

namespace {

// One row of the test data. The texts are UTF-8 literals and must go through QString::fromUtf8, or
// the umlauts would not match.
struct Testmitglied
{
    int id;
    const char* nachname;
    const char* ort;
    bool selektiert;
};

// A view of nine members; member 99, selected, is in the club but not in
// the view. Column "Beitrag" is locked by the user's rights.
const std::vector<Testmitglied> verein{
    {12, "Schmidt", "Bad Homburg", false}, {21, "Abel", "Köln", true}, {112, "Özdemir", "", false},
    {120, "Ärmel", "Ulm", false},        {5, "Dorn", "Bonn", false},   {7, "", "Ulm", false},
    {30, "müller", "Essen", false},      {45, "Zander", "Bonn", false}, {60, "1. FC", "", false},
};

class Selektion_Verein : public Mitgliederumgebung
{
protected:
    // The list and the database get different amounts of data: Ort and Beitrag exist only in the
    // list rows, since the insert stores just ID, Nachname and Selektiert. A search by Ort can
    // therefore find its members only through the list.
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        liste.spalten = {{QStringLiteral("ID")},     {QStringLiteral("Nachname")}, {QStringLiteral("Ort")},
                         {QStringLiteral("Beitrag"), 2000, Qt::AlignRight, true}, {QStringLiteral("Selektiert")}};
        for (const Testmitglied& m : verein) {
            einfuegen(m.id, QString::fromUtf8(m.nachname), m.selektiert);
            Mitgliederlistenattrappe::Zeile zeile{m.id, QString::fromUtf8(m.nachname), QString(), m.selektiert};
            zeile.weitere.insert(QStringLiteral("Ort"), QString::fromUtf8(m.ort));
            zeile.weitere.insert(QStringLiteral("Beitrag"), QStringLiteral("120.00"));
            liste.zeilen.append(zeile);
        }
        // Goes into the database but not into liste.zeilen, so no window can show it.
        einfuegen(99, QStringLiteral("Außerhalb"), true);
    }

    // A mark is stored as "X", an unmarked member gets an empty value. A failing ASSERT here
    // leaves only this helper; the test itself goes on.
    void einfuegen(int id, const QString& nachname, bool selektiert)
    {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (ID, Nachname, Selektiert) values (?, ?, ?)"),
                                  {id, nachname, selektiert ? QStringLiteral("X") : QString()}));
    }

    // Chooses by title because the position of an entry depends on which columns are locked. An
    // unknown title leaves the earlier choice in place.
    static void spalteWaehlen(auswahlfenster::Spaltenwahl& wahl, const QString& titel)
    {
        for (int i = 0; i < wahl.kombi->eintragsanzahl(); ++i)
            if (wahl.kombi->eintrag(i) == titel)
                wahl.kombi->setIndex(i);
    }

    QSet<int> inDerListe() const
    {
        QSet<int> ids;
        for (const auto& zeile : liste.zeilen)
            if (zeile.selektiert)
                ids.insert(zeile.id);
        return ids;
    }

    // Covers the whole club, so unlike inDerListe() it also returns 99. A query that cannot be
    // opened yields an empty set, which the comparisons then report.
    QSet<int> inDerDatenbank()
    {
        QSet<int> ids;
        auto rs = db.oeffnenRecordset(QStringLiteral("select ID from Mitglieder where Selektiert = 'X'"));
        for (; rs && !rs->eof(); rs->moveNext())
            ids.insert(rs->feld(0).toInt());
        return ids;
    }
};

} // namespace

// Each case starts from Abel (21) and the member outside the view (99)
// selected; the list and the database must agree afterwards.
TEST_F(Selektion_Verein, SuchenUndSelektierenMarkierenListeUndDatenbankGleich)
{
    constexpr int suchen = -1;
    struct Fall
    {
        int modus; // -1: the search window and "Gefundene Mitglieder selektieren"
        const char* text;
        const char* spalte;
        QSet<int> selektiert; // in the view afterwards
    };
    // The search matches parts of a text regardless of case, umlauts included, and ignores blanks
    // around it: "12" hits 12, 112 and 120, and " schmidt " hits 12. It adds to the marks, so 21
    // stays. Mode 0 adds in the same way, 1 marks the whole view, 2 inverts it and 3 clears it.
    // Mode 4 reads two characters as a range of first letters: "ad" takes Abel and Dorn, "DA" is
    // empty, and " A" starts at the blank and so takes in "1. FC".
    const std::vector<Fall> faelle{
        {suchen, "12", "ID", {12, 112, 120, 21}},
        {suchen, " schmidt ", "Nachname", {12, 21}},
        {suchen, "MID", "Nachname", {12, 21}},
        {suchen, "MÜLLER", "Nachname", {30, 21}},
        {suchen, "özd", "Nachname", {112, 21}},
        {suchen, "Bad Homburg", "Ort", {12, 21}},
        {suchen, "BadHomburg", "Ort", {21}},
        {0, "5", "ID", {5, 45, 21}},
        {0, "bonn", "Ort", {5, 45, 21}},
        {1, "", "ID", {12, 21, 112, 120, 5, 7, 30, 45, 60}},
        {2, "", "ID", {12, 112, 120, 5, 7, 30, 45, 60}},
        {3, "", "ID", {}},
        {4, "ad", "ID", {21, 5}},
        {4, "AZ", "ID", {21, 12, 5, 30, 45}}, // not Ärmel, Özdemir, nor the one without a surname
        {4, "A", "ID", {21}},
        {4, "DA", "ID", {21}},
        {4, " A", "ID", {21, 60}},
    };
    for (const Fall& f : faelle) {
        // Both sides are reset before each case, or the marks of one would leak into the next.
        // Rows and verein share their index because SetUp appended them in that order.
        for (int i = 0; i < liste.zeilen.size(); ++i)
            liste.zeilen[i].selektiert = verein[i].selektiert;
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = ''")));
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = 'X' where ID = 21 or ID = 99")));
        const QString text = QString::fromUtf8(f.text);
        if (f.modus == suchen) {
            // A new window for each case starts without the text, column or hits of the one
            // before.
            M_Suchen fenster(liste);
            fenster.wahl.t0->setText(text);
            spalteWaehlen(fenster.wahl, QString::fromUtf8(f.spalte));
            fenster.suchen->click();
            fenster.gefundenselekt->click();
            // Rows and columns of the found list count from 1, and column 5 is "Selektiert". The
            // marks must appear there too, without a new search. After a search without a match
            // the loop has no rows to check.
            for (int zeile = 1; zeile <= fenster.li->zeilenanzahl(); ++zeile)
                EXPECT_EQ(fenster.li->zelltext(zeile, 5), QStringLiteral("X")) << f.text;
        } else {
            M_Selektieren fenster(liste);
            fenster.wahl.t0->setText(text);
            spalteWaehlen(fenster.wahl, QString::fromUtf8(f.spalte));
            fenster.selektieren[f.modus]->click();
        }
        EXPECT_EQ(inDerListe(), f.selektiert) << f.modus << " '" << f.text << "'";
        // Member 99 keeps its mark in every mode: marking all, inverting and clearing act on the
        // members in the view, not on the whole table.
        QSet<int> gespeichert = f.selektiert;
        gespeichert.insert(99);
        EXPECT_EQ(inDerDatenbank(), gespeichert) << f.modus << " '" << f.text << "'";
    }
    // Only the search without a match spoke.
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es wurden keine übereinstimmenden Daten gefunden")});
}

TEST_F(Selektion_Verein, InvertierenZweimalGibtDieAlteSelektion)
{
    M_Selektieren fenster(liste);
    // The first click marks the eight others and clears 21, the second turns that back. An
    // inversion that reached the whole table would pass here as well; the case table above rules
    // it out.
    fenster.selektieren[2]->click();
    fenster.selektieren[2]->click();
    EXPECT_EQ(inDerListe(), QSet<int>{21});
    EXPECT_EQ(inDerDatenbank(), (QSet<int>{21, 99}));
}

// The search lists the found rows in the list's order with every column
// but the locked one, whose values stay out of the window.
TEST_F(Selektion_Verein, GefundeneZeilenOhneGesperrteSpalte)
{
    M_Suchen fenster(liste);
    QStringList angeboten;
    for (int i = 0; i < fenster.wahl.kombi->eintragsanzahl(); ++i)
        angeboten << fenster.wahl.kombi->eintrag(i);
    EXPECT_EQ(angeboten, (QStringList{QStringLiteral("ID"), QStringLiteral("Nachname"), QStringLiteral("Ort"),
                                      QStringLiteral("Selektiert")}));
    EXPECT_EQ(fenster.wahl.kombi->index(), 0);

    fenster.wahl.t0->setText(QStringLiteral("bonn"));
    spalteWaehlen(fenster.wahl, QStringLiteral("Ort"));
    fenster.suchen->click();
    ASSERT_EQ(fenster.li->zeilenanzahl(), 2);
    // The fourth cell is empty although the list row holds "120.00", and the fifth is empty
    // because neither member is marked.
    EXPECT_EQ(fenster.li->zeilentext(1), QStringLiteral("5\tDorn\tBonn\t\t"));
    EXPECT_EQ(fenster.li->zeilentext(2), QStringLiteral("45\tZander\tBonn\t\t"));
    // The locked column stays in the found list with no width, so "Selektiert" keeps its column
    // number 5.
    EXPECT_EQ(fenster.li->spaltenbreite(4), 0);

    // A search with an empty text keeps the found rows; one without a match empties them.
    fenster.wahl.t0->setText(QStringLiteral("   "));
    fenster.suchen->click();
    EXPECT_EQ(fenster.li->zeilenanzahl(), 2);
    fenster.wahl.t0->setText(QStringLiteral("Berlin"));
    fenster.suchen->click();
    EXPECT_EQ(fenster.li->zeilenanzahl(), 0);
    EXPECT_EQ(dialoge.meldungstexte(), (QStringList{QStringLiteral("Bitte erst einen Suchtext eingeben"),
                                                    QStringLiteral("Es wurden keine übereinstimmenden Daten gefunden")}));
}

// Without a text, or without a "Selektiert" column, a run says why and
// changes nothing.
TEST_F(Selektion_Verein, HindernisseWerdenGemeldet)
{
    M_Selektieren fenster(liste);
    fenster.selektieren[0]->click();
    // Blanks alone count as no text even for mode 4, which otherwise gives a leading blank a
    // meaning.
    fenster.wahl.t0->setText(QStringLiteral("  "));
    fenster.selektieren[4]->click();
    // Taken away only after the window was built, so the check has to happen at the click. Mode 1
    // needs no text and therefore gets as far as this obstacle.
    liste.mitSelektionsspalte = false;
    fenster.selektieren[1]->click();
    M_Suchen suche(liste);
    suche.wahl.t0->setText(QStringLiteral("Abel"));
    spalteWaehlen(suche.wahl, QStringLiteral("Nachname"));
    suche.suchen->click();
    // The search itself still works without the column; only the marking is refused, hence one
    // message from this window and not two.
    suche.gefundenselekt->click();

    const QString ohneSpalte =
        QStringLiteral("Die Mitgliederliste hat keine Spalte \"Selektiert\"; die Selektion kann nicht geändert werden.");
    EXPECT_EQ(dialoge.meldungstexte(), (QStringList{QStringLiteral("Bitte erst einen Selektiertext eingeben"),
                                                    QStringLiteral("Bitte erst einen Selektiertext eingeben"),
                                                    ohneSpalte, ohneSpalte}));
    EXPECT_EQ(inDerListe(), QSet<int>{21});
    EXPECT_EQ(inDerDatenbank(), (QSet<int>{21, 99}));
}

// A failure while storing leaves every mark as it was, in the list too.
TEST_F(Selektion_Verein, EinSchreibfehlerAendertKeineMarke)
{
    // ABORT undoes only the statement that failed. Were the members updated one by one, those
    // written before 60 would stay changed unless a rollback covers them all.
    const char* sperre = "CREATE TRIGGER sperre BEFORE UPDATE ON Mitglieder WHEN new.ID = 60 "
                         "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END";
    ASSERT_EQ(sqlite3_exec(db.handle(), sperre, nullptr, nullptr, nullptr), SQLITE_OK);
    M_Selektieren fenster(liste);
    // Clearing would take the mark from 21, so a partly kept run shows in either set.
    fenster.selektieren[3]->click();
    EXPECT_EQ(inDerListe(), QSet<int>{21});
    EXPECT_EQ(inDerDatenbank(), (QSet<int>{21, 99}));
    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte().first().contains(QStringLiteral("gesperrt")));
}

// A read-only login may search, but stores no mark, by any of the buttons.
TEST_F(Selektion_Verein, NurLesendeAnmeldungSelektiertNicht)
{
    passwortstufe = 7;
    M_Selektieren fenster(liste);
    // Clearing would visibly change 21. Marking Abel further down would not, as he is marked
    // already, so there the second message is the evidence.
    fenster.selektieren[3]->click();
    M_Suchen suche(liste);
    suche.wahl.t0->setText(QStringLiteral("Abel"));
    spalteWaehlen(suche.wahl, QStringLiteral("Nachname"));
    suche.suchen->click();
    suche.gefundenselekt->click();
    passwortstufe = 0;

    const QString nurLesen = QStringLiteral("Mit einer Anmeldung nur zum Lesen kann die Selektion nicht geändert werden.");
    EXPECT_EQ(dialoge.meldungstexte(), (QStringList{nurLesen, nurLesen}));
    EXPECT_EQ(inDerListe(), QSet<int>{21});
    EXPECT_EQ(inDerDatenbank(), (QSet<int>{21, 99}));
}
