/*
 * Deletes members through the main window's menu actions and checks in the database which rows are
 * gone. The fixture stores three members, two of them selected, and opens a view that lists two.
 * Each test first puts its replies into `dialoge.antworten` and `dialoge.eingaben`, then triggers
 * the action, because the dialogs take their replies from there while it runs. Afterwards it
 * compares eight row counts per member with `alle()` or `keine()` and reads the dialog log in
 * `protokoll`.
 */
#include "core/Mitgliederlistenzugriff.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Testverein.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"

#include <QAction>

#include <sqlite3.h>

namespace {

// Members with a row in every detail table, a diary entry that belongs to
// nobody, and one selected member whom the view "Aktiven Mitglieder" hides.
class Mitgliederloeschung_Fenster : public Hauptfenstertest
{
protected:
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        anna = mitgliedEinfuegen(db, {.nachname = "Arndt", .vorname = "Anna", .aktiv = "A", .selektiert = "X"});
        bernd = mitgliedEinfuegen(db, {.nachname = "Brandt", .vorname = "Bernd", .aktiv = "A"});
        // Paul is selected but has `P` in `aktiv`, so view 3 leaves him out: three members are
        // stored, two rows are listed. He shows whether a deletion goes by the stored selection or
        // by the visible rows.
        paul = mitgliedEinfuegen(db, {.nachname = "Passow", .vorname = "Paul", .aktiv = "P", .selektiert = "X"});
        for (int id : {anna, bernd, paul})
            detailzeilenAnlegen(id);
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Tagebuch (Ueberschrift) values ('Sitzung')")));
        // The window starts after all inserts, so its list is read from the finished data.
        fensterStarten();
        fenster->ansichtWaehlen(3);
        ASSERT_EQ(fenster->roli().zeilenanzahl(), 2);
        fenster->roli().setAktuelleZeile(1);
    }

    // Gives the member exactly one row per detail table, which is what `alle()` expects. A further
    // table has to be added here, in `zeilenVon()` and in the length 8 of both expected vectors.
    void detailzeilenAnlegen(int id)
    {
        const QStringList anweisungen{
            "insert into Finanzen (Datum, Zugang, ART, Kennung) values ('2024-01-02', 10, 'B', ?)",
            "insert into Leistungsnadeln (Nadel, Kennung) values ('Gold', ?)",
            "insert into Mannschaften (Jahr_von, Klasse, Kennung) values ('2024', 1, ?)",
            "insert into Ergebnisse (Datum, Disziplin, Ergebnis, Kennung) values ('2024-02-03', 1, 95, ?)",
            "insert into Ehrungen (Ehrung, Kennung) values ('25 Jahre', ?)",
            "insert into Laufbahnen (Laufbahn, Kennung) values ('Kassierer', ?)",
            "insert into Waffen (Waffennr, Kennung) values ('W-1', ?)",
        };
        for (const QString& anweisung : anweisungen)
            ASSERT_TRUE(db.ausfuehren(anweisung, {id})) << anweisung.toStdString();
    }

    // The member's own row and its rows in each detail table.
    QVector<int> zeilenVon(int id)
    {
        // The braces make a vector holding this one count; parentheses would take the number as
        // the vector's length.
        QVector<int> anzahl{db.wert(QStringLiteral("select count(*) from Mitglieder where ID = ?"), {id}).toInt()};
        // A table name cannot be bound as an SQL parameter, so it is put into the text, while the
        // id is bound.
        for (const char* tabelle :
             {"Finanzen", "Leistungsnadeln", "Mannschaften", "Ergebnisse", "Ehrungen", "Laufbahnen", "Waffen"})
            anzahl << db.wert(QStringLiteral("select count(*) from %1 where Kennung = ?").arg(QString::fromLatin1(tabelle)), {id}).toInt();
        return anzahl;
    }
    // One row in `Mitglieder` plus one in each of the seven detail tables gives eight ones.
    static QVector<int> alle() { return QVector<int>(8, 1); }
    static QVector<int> keine() { return QVector<int>(8, 0); }

    void ausloesen(const char* name)
    {
        // The action names contain umlauts, hence the conversion from UTF-8.
        QAction* a = fenster->aktion(QString::fromUtf8(name));
        ASSERT_TRUE(a && a->isEnabled()) << name;
        a->trigger();
    }
    // Makes a member's Waffen row refuse to go, so its deletion fails half-way.
    void waffenSperren(int id)
    {
        // SQLite allows no bound parameters inside a trigger, so the id is written into the text.
        // `raise(abort)` takes back only the failing statement; rows removed by earlier statements
        // return only if the deletion rolls back its transaction.
        const QByteArray sql = QStringLiteral("create trigger sperre before delete on Waffen when old.Kennung = %1 "
                                              "begin select raise(abort, 'Waffe gesperrt'); end")
                                   .arg(id)
                                   .toUtf8();
        ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    int anna = 0, bernd = 0, paul = 0;
};

} // namespace

// Both selected members go with every row, also the one the view hides;
// the others and the diary stay. The list is read again in its view.
TEST_F(Mitgliederloeschung_Fenster, SelektierteMitgliederMitAllenZeilen)
{
    // Two selected members need both replies: yes to the question, then the typed word.
    dialoge.antworten = {Antwort::Ja};
    dialoge.eingaben = {QStringLiteral("JA")};
    ausloesen("mmtglöschen_1");

    // Question and input are the only dialogs, so a successful deletion adds no message. The size
    // is asserted because the entries are indexed below.
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[0].text,
              QStringLiteral("Es wurden 2 selektierte Mitglieder gefunden. Sollen diese wirklich gelöscht werden?"));
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_EQ(dialoge.protokoll[1].art, GeskripteteDialoge::Eintrag::Art::Eingabe);
    EXPECT_TRUE(dialoge.protokoll[1].text.startsWith(
        QStringLiteral("Nochmalige Sicherheitsabfrage!!!\r\n\r\nSie haben mehr als ein Mitglied (insgesamt 2 "
                       "Mitglieder) selektiert.")));
    EXPECT_EQ(zeilenVon(anna), keine());
    EXPECT_EQ(zeilenVon(paul), keine());
    EXPECT_EQ(zeilenVon(bernd), alle());
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Tagebuch")).toInt(), 1);
    // Anna's row has left the list without the test asking for a refresh, and Bernd has moved up
    // to row 1.
    EXPECT_EQ(fenster->roli().zeilenanzahl(), 1);
    EXPECT_EQ(fenster->roli().zelltext(1, 2), QStringLiteral("Brandt"));
}

// The word is compared exactly: lower case, a leading blank and an empty input each count as
// refusal. As nothing is deleted, every pass finds the same two selected members.
TEST_F(Mitgliederloeschung_Fenster, OhneDasWortJaWirdNichtsGeloescht)
{
    for (const QString& antwort : {QStringLiteral("ja"), QStringLiteral(" JA"), QString()}) {
        dialoge.protokoll.clear();
        dialoge.antworten = {Antwort::Ja};
        dialoge.eingaben = {antwort};
        ausloesen("mmtglöschen_1");
        EXPECT_EQ(dialoge.protokoll.back().text, QStringLiteral("Es wurden keine Daten gelöscht."));
        EXPECT_EQ(zeilenVon(anna), alle());
        EXPECT_EQ(zeilenVon(paul), alle());
    }
    // A no to the first question ends the action at once: neither the input nor the closing
    // message follows, so the log holds one entry.
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Nein};
    ausloesen("mmtglöschen_1");
    EXPECT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(zeilenVon(anna), alle());
}

TEST_F(Mitgliederloeschung_Fenster, EinSelektiertesMitgliedOhneEingabe)
{
    // The selection is changed directly in the table, and the action still finds just Anna. With
    // one member the yes is enough and no word has to be typed.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = '' where ID = ?"), {paul}));
    dialoge.antworten = {Antwort::Ja};
    ausloesen("mmtglöschen_1");
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].art, GeskripteteDialoge::Eintrag::Art::Frage);
    EXPECT_EQ(zeilenVon(anna), keine());
    EXPECT_EQ(zeilenVon(paul), alle());

    // Anna is deleted and Paul no longer selected, so the count is 0 and the message replaces the
    // question.
    dialoge.protokoll.clear();
    fenster->roli().setAktuelleZeile(1);
    ausloesen("mmtglöschen_1");
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es wurden keine selektierten Mitglieder gefunden")});
}

// "Nein" is preselected: Return alone must not delete a member for good.
TEST_F(Mitgliederloeschung_Fenster, AktuellesMitgliedMitAllenZeilen)
{
    // This deletion goes by the current row, not by the selection. Bernd is the unselected one, so
    // mixing up the two would show in the counts below.
    fenster->roli().setAktuelleZeile(fenster->mitgliederliste().zeileVon(bernd));
    dialoge.antworten = {Antwort::Nein};
    ausloesen("menue_loeschen");
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].text,
              QStringLiteral("Soll das aktuell ausgewählte Mitglied wirklich unwiederbringlich gelöscht werden?"));
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_EQ(zeilenVon(bernd), alle());

    // The same question is reached through a second action, this time answered with yes. Anna and
    // Paul stay although both are selected.
    dialoge.antworten = {Antwort::Ja};
    ausloesen("mmtglöschen_0");
    EXPECT_EQ(zeilenVon(bernd), keine());
    EXPECT_EQ(zeilenVon(anna), alle());
    EXPECT_EQ(zeilenVon(paul), alle());
    EXPECT_EQ(fenster->roli().zeilenanzahl(), 1);
}

// A member whose deletion fails half-way keeps every row: the member's row
// and its bookings went before the refusing weapon row, and come back.
TEST_F(Mitgliederloeschung_Fenster, EinFehlerLaesstDasMitgliedGanz)
{
    waffenSperren(bernd);
    fenster->roli().setAktuelleZeile(fenster->mitgliederliste().zeileVon(bernd));
    dialoge.antworten = {Antwort::Ja};
    ausloesen("mmtglöschen_0");
    EXPECT_EQ(zeilenVon(bernd), alle());
    // The question is followed by a warning that carries the text raised in the trigger.
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[1].symbol, Symbol::Warnung);
    EXPECT_TRUE(dialoge.protokoll[1].text.contains(QStringLiteral("Waffe gesperrt")));
    EXPECT_EQ(fenster->roli().zeilenanzahl(), 2);

    // Of the selected members each goes whole or stays whole.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = 'X' where ID = ?"), {bernd}));
    // Now all three are selected and the trigger still guards Bernd's weapon row. More than one
    // member means that the word is needed again.
    dialoge.protokoll.clear();
    dialoge.antworten = {Antwort::Ja};
    dialoge.eingaben = {QStringLiteral("JA")};
    fenster->roli().setAktuelleZeile(1);
    ausloesen("mmtglöschen_1");
    // Anna goes first, Bernd fails and is restored, and the run ends there, so Paul keeps his
    // rows. Had it gone on, Paul would be gone too and the message would count 2 of 3.
    EXPECT_EQ(zeilenVon(anna), keine());
    EXPECT_EQ(zeilenVon(bernd), alle());
    EXPECT_EQ(zeilenVon(paul), alle());
    EXPECT_TRUE(dialoge.protokoll.back().text.startsWith(
        QStringLiteral("Beim Löschen ist ein Fehler aufgetreten. Gelöscht wurden 1 von 3 Mitgliedern")));
}
