/*
 * Drives the member statistics dialog through its menu item and compares what it leaves behind:
 * the messages, the age group file and the text report S_STAT.TXT. The tests set up members in the
 * database, fill the dialog's controls by way of small helpers, call the click handlers directly
 * and then read the files back. Work inside the dialog runs in a callback while the dialog is
 * open, so whatever depends on its closing is checked after that callback. The login level in
 * passwortstufe and the collected messages are shared state, which some tests change or clear
 * between rounds.
 */
#include "lists/Listenumgebung.h"

#include "core/Anmeldung.h"
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "lists/Altersgruppen.h"
#include "lists/L_Mitgliederstatistik.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString statistikbericht = QStringLiteral("S_STAT.TXT");

// Fixture that adds the statistics dialog's controls and members with the columns the report
// evaluates. The helpers address the controls by index, so a reordering of the dialog's arrays has
// to be followed here.
class StatistikTest : public Listenumgebung
{
protected:
    // Runs `handlung` on the open dialog. The callback has to close the dialog itself, here by
    // reject() or abbvKlick().
    void statistik(const std::function<void(L_Mitgliederstatistik&)>& handlung)
    {
        menuepunkt(QStringLiteral("lstatlist"), [&](QDialog& w) {
            // A failed ASSERT leaves just this lambda: `handlung` is then not run on a null
            // pointer, but the calling test goes on to its later checks.
            auto* f = qobject_cast<L_Mitgliederstatistik*>(&w);
            ASSERT_NE(f, nullptr);
            handlung(*f);
        });
    }

    // Fills the editor and presses insert as a user would, so the row passes the dialog's checks
    // and may be refused. `geschlecht` is the index in the choice list: 0 gives "M", 1 "W", 2 "E"
    // and -1 leaves nothing chosen.
    static void gruppe(L_Mitgliederstatistik& f, const QString& name, int geschlecht, const QString& von,
                       const QString& bis, const QString& beitrag)
    {
        f.t[0]->setText(name);
        f.kom->setIndex(geschlecht);
        f.t[1]->setText(von);
        f.t[2]->setText(bis);
        f.t[3]->setText(beitrag);
        f.einfuegenKlick(0);
    }

    // Only the given sections, all members of the three statuses.
    static void nur(L_Mitgliederstatistik& f, std::initializer_list<int> teile)
    {
        // All sections are cleared first, so the result does not depend on what the dialog ticks
        // when it opens. In the tests below index 0 brings the club statistics, 1 the report list
        // and 5 the growth table.
        for (QCheckBox* k : f.konstat)
            k->setChecked(false);
        for (int i : teile)
            f.konstat[std::size_t(i)]->setChecked(true);
        f.optimtg[0]->setChecked(true);
        // The fourth box is switched off explicitly rather than left as it was.
        for (int i = 0; i < 4; ++i)
            f.konaktpas[std::size_t(i)]->setChecked(i < 3);
    }

    // Inserts a member with the first name "Vo" and then sets the columns mitglied() does not
    // take. `geburt` goes through datum(), and a null value stands for a missing date. `zweit` is
    // written as given, so a test can store a null as well as a text.
    int mitgliedMit(const QString& name, const QString& aktiv, const QString& geschlecht, const QVariant& geburt,
                    const QVariant& zweit = QString())
    {
        const int id = mitglied(name, QStringLiteral("Vo"), aktiv, 0);
        setzen(id, QStringLiteral("Geschlecht"), geschlecht);
        setzen(id, QStringLiteral("Geburtsdatum"), datum(geburt));
        setzen(id, QStringLiteral("Zweitmitglied"), zweit);
        return id;
    }
};

// The editor's checks, in their order, in one message; the list is
// unchanged by a refused row.
TEST_F(StatistikTest, AltersgruppenPruefungen)
{
    // One input of the check with the lines it must return; an empty list means the row is
    // accepted.
    struct Fall
    {
        const char* name;
        int geschlecht;
        const char* von;
        const char* bis;
        QStringList zeilen;
    };
    const QString name = QStringLiteral("...keine Altersgruppe/Klasse angegeben wurde.");
    const QString geschlecht = QStringLiteral("...die Geschlechtsangabe fehlt.");
    const QString bereich = QStringLiteral("...der Altersbereich Jahr von... bis... zwischen 1901 und 2099 liegen muß.");
    const QString folge = QStringLiteral("...der Altersbereich von kleiner sein muß als der Altersbereich bis.");
    // Each limit is tried from just outside: 1900 is one below the range and 2100 one above. Empty
    // years count as out of range and do not also raise the order fault. In the last case 1950 to
    // 1950 passes, so a group may cover a single year.
    const Fall faelle[] = {
        {"", -1, "", "", {name, geschlecht, bereich}},
        {"Herren", 0, "1960", "1950", {folge}},
        {"Herren", 0, "1900", "1950", {bereich}},
        {"Herren", 2, "1950", "2100", {bereich}},
        {"Herren", 0, "1950", "1950", {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(altersgruppepruefen(QString::fromUtf8(f.name), f.geschlecht, QString::fromLatin1(f.von),
                                      QString::fromLatin1(f.bis)),
                  f.zeilen)
            << f.name << f.von << f.bis;
    // The same empty input now goes through the dialog, to show that the insert button uses these
    // checks and adds no row.
    statistik([](L_Mitgliederstatistik& f) {
        gruppe(f, QString(), -1, QString(), QString(), QString());
        EXPECT_EQ(f.li->zeilenanzahl(), 0);
        f.reject();
    });
    // Comparing the whole list also proves that the three faults came as one message and not as
    // three.
    EXPECT_EQ(meldungen(), QStringList{weilMeldungstext(QStringLiteral("Die Funktion kann nicht ausgeführt werden, weil..."),
                                                        {name, geschlecht, bereich})});
}

// Insert, change, delete, the limit of 100 and the year shift; the file
// written at closing reads back to the same list, byte for byte.
TEST_F(StatistikTest, AltersgruppenBearbeitenVerschiebenUndDatei)
{
    statistik([this](L_Mitgliederstatistik& f) {
        gruppe(f, QStringLiteral("  Schüler "), 2, QStringLiteral("1801"), QStringLiteral("1900"), QString());
        EXPECT_EQ(f.li->zeilenanzahl(), 0); // 1801 is below the editor's range
        // The stored row shows the clean-up on insert: the name loses its outer blanks, and the
        // amount "1.234,5" loses the thousands point and gains a second decimal, giving "1234,50".
        gruppe(f, QStringLiteral("  Schüler "), 2, QStringLiteral("2050"), QStringLiteral("2099"), QStringLiteral("1.234,5"));
        gruppe(f, QStringLiteral("Damen"), 1, QStringLiteral("1950"), QStringLiteral("1960"), QStringLiteral("12,5"));
        EXPECT_EQ(f.li->zeilentext(1), QStringLiteral("Schüler\tE\t2050\t2099\t1234,50"));
        // The row just inserted becomes the current one.
        EXPECT_EQ(f.li->aktuelleZeile(), 2);
        // Button 0 moves the years up by one but stops at 2099, so 2050-2099 becomes 2051-2099
        // while 1950-1960 becomes 1951-1961.
        f.jahreszahlKlick(0);
        EXPECT_EQ(f.li->zeilentext(1), QStringLiteral("Schüler\tE\t2051\t2099\t1234,50"));
        EXPECT_EQ(f.li->zeilentext(2), QStringLiteral("Damen\tW\t1951\t1961\t12,50"));
        // Written straight into the list, past the editor's checks, since the editor would refuse
        // both the year 1801 and the sex "X".
        f.li->setZeilentext(2, QStringLiteral("Alt\tX\t1801\t1900\t0,00"));
        // Two steps down: 1801 goes to 1800 and stays there, while 1900 goes on to 1898. The first
        // row moves along from 2051-2099 to 2049-2097, which is what the file check further down
        // expects.
        f.jahreszahlKlick(1);
        f.jahreszahlKlick(1);
        EXPECT_EQ(f.li->zeilentext(2), QStringLiteral("Alt\tX\t1800\t1898\t0,00"));
        f.li->setAktuelleZeile(2);
        f.altersgruppeanzeigen();
        EXPECT_EQ(f.kom->index(), 2); // neither "M" nor "W"
        // Together with the two rows already there this makes exactly 100. Adding them directly
        // leaves row 2 as the current one, on which the change below relies.
        for (int i = 0; i < 98; ++i)
            f.li->zeileHinzufuegen(QStringLiteral("G\tM\t1950\t1950\t1,00"));
        // The refused insert leaves its values in the editor. The change below therefore needs
        // only a new name and takes "M", 1950, 1950 and the empty amount, which becomes "0,00",
        // from here.
        gruppe(f, QStringLiteral("Zuviel"), 0, QStringLiteral("1950"), QStringLiteral("1950"), QString());
        EXPECT_EQ(f.li->zeilenanzahl(), 100);
        f.t[0]->setText(QStringLiteral("Geändert"));
        f.einfuegenKlick(1);
        EXPECT_EQ(f.li->zeilentext(2), QStringLiteral("Geändert\tM\t1950\t1950\t0,00"));
        // Deleting asks back, so the answer must be queued before the click.
        dialoge.antworten.push_back(Antwort::Ja);
        f.einfuegenKlick(2);
        EXPECT_EQ(f.li->zeilenanzahl(), 99);
        // Deleting a row does not clear the editor.
        EXPECT_EQ(f.t[0]->text(), QStringLiteral("Geändert"));
        f.abbvKlick();
    });
    // Searched for rather than compared as a whole, because the group refused for its year 1801
    // has left a message too.
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Es können max. 100 Altersgruppen/Klassen definiert werden!")));
    const QString pfad = altersgruppendateipfad();
    const QByteArray geschrieben = dateiinhalt(pfad);
    // The file starts with a byte order mark, separates the cells by tabs and ends the line with
    // CR LF. Its content is the list as it stood at closing, with both shifts applied.
    EXPECT_TRUE(geschrieben.startsWith(QStringLiteral("\uFEFFSchüler\tE\t2049\t2097\t1234,50\r\n").toUtf8()));
    const QVector<Altersgruppe> gelesen = altersgruppenlesen(pfad);
    EXPECT_EQ(gelesen.size(), 99);
    ASSERT_TRUE(altersgruppenschreiben(pfad, gelesen));
    // Reading and writing again must not change a byte; that would show up as drift each time the
    // dialog is closed.
    EXPECT_EQ(dateiinhalt(pfad), geschrieben);
}

// Short or odd lines load as rows with empty cells; an empty list is
// written as an empty file.
TEST_F(StatistikTest, KurzeZeilenUndLeereListe)
{
    // Three kinds of line at once: one with too few cells, an empty one and one with a sixth cell.
    // The empty line must still give a row, hence the count of three.
    ASSERT_TRUE(Textdatei::schreiben(altersgruppendateipfad(), {QStringLiteral("Nur ein Name"), QString(),
                                                                QStringLiteral("A\tM\t1950\t1960\t5,00\tzuviel")}));
    statistik([](L_Mitgliederstatistik& f) {
        ASSERT_EQ(f.li->zeilenanzahl(), 3);
        // Rows and cells of the list count from 1, so cell 5 is the amount.
        EXPECT_EQ(f.li->zelltext(1, 1), QStringLiteral("Nur ein Name"));
        EXPECT_EQ(f.li->zelltext(1, 5), QString());
        EXPECT_EQ(f.li->zelltext(3, 5), QStringLiteral("5,00"));
        // Row 1 is removed until none is left, since the rows behind it move up.
        while (f.li->zeilenanzahl() > 0)
            f.li->zeileEntfernen(1);
        f.abbvKlick();
    });
    EXPECT_TRUE(QFile::exists(altersgruppendateipfad()));
    // Not even the byte order mark is written, with which a filled file begins.
    EXPECT_EQ(dateiinhalt(altersgruppendateipfad()), QByteArray());
}

// A read-only or personal login cannot keep the age groups, so it is
// offered no change: a row still shows its values, the editor and the year
// shift stay locked, and its lists use the groups as they stand in the file.
TEST_F(StatistikTest, OhneDateirechtIstDerGruppeneditorGesperrt)
{
    const QString gruppen = QStringLiteral("Jugend\tE\t2005\t2010\t3,00");
    for (const int stufe : {5, 10}) {
        SCOPED_TRACE(stufe);
        // Written anew for each level, so that the second round does not depend on what the first
        // one left.
        ASSERT_TRUE(Textdatei::schreiben(altersgruppendateipfad(), {gruppen}));
        const QByteArray vorher = dateiinhalt(altersgruppendateipfad());
        // The level has to stand before the dialog is opened, because the locks are checked on the
        // freshly opened dialog.
        passwortstufe = stufe;
        statistik([&gruppen](L_Mitgliederstatistik& f) {
            f.li->setAktuelleZeile(1);
            f.altersgruppeanzeigen();
            EXPECT_EQ(f.t[0]->text(), QStringLiteral("Jugend"));
            for (int i = 0; i <= 3; ++i)
                EXPECT_TRUE(f.t[std::size_t(i)]->nurLesen()) << i;
            EXPECT_TRUE(f.kom->nurLesen());
            EXPECT_FALSE(f.t[4]->nurLesen()); // the growth year is a choice of the list, not of the groups
            for (roCommand* k : f.einfuegen)
                EXPECT_FALSE(k->isEnabled());
            for (roCommand* k : f.jahreszahl)
                EXPECT_FALSE(k->isEnabled());
            // The buttons themselves are clicked here, unlike elsewhere, where the handlers are
            // called directly, so that their disabled state takes effect.
            f.jahreszahl[0]->click();
            f.einfuegen[0]->click();
            EXPECT_EQ(f.li->zeilenanzahl(), 1);
            EXPECT_EQ(f.li->zeilentext(1), gruppen);
            f.abbvKlick();
        });
        // Closing must leave the file alone as well, and the check after the loop adds that this
        // happens without a message.
        EXPECT_EQ(dateiinhalt(altersgruppendateipfad()), vorher);
    }
    EXPECT_TRUE(meldungen().isEmpty());

    // Any login that keeps the groups edits them.
    passwortstufe = 4;
    statistik([](L_Mitgliederstatistik& f) {
        f.li->setAktuelleZeile(1);
        f.altersgruppeanzeigen();
        EXPECT_FALSE(f.t[0]->nurLesen());
        EXPECT_TRUE(f.einfuegen[1]->isEnabled());
        EXPECT_TRUE(f.jahreszahl[0]->isEnabled());
        f.reject();
    });
}

// The counts and the report list: the deceased apart and not in the total
// but in the age groups; members of another home club left out (a mark
// never set is none); a member without sex counts as female and only in
// "E" groups; overlapping groups count a member twice; amounts exact
// however large; member lines sorted blind to case.
TEST_F(StatistikTest, StatistikUndMeldeliste)
{
    // Counted in the total are Becker, albers and Ohne. Tot has status "V" and appears as
    // deceased, while Zweit with the mark "X" and Weg with status "Z" must appear nowhere. Both
    // were born within the years of the group "Alle", so only mark and status can keep them out.
    const int becker = mitgliedMit(QStringLiteral("Becker"), QStringLiteral("A"), QStringLiteral("M"), "01.01.1955",
                                   QStringLiteral("N"));
    mitgliedMit(QStringLiteral("albers"), QStringLiteral("P"), QStringLiteral("W"), "02.01.1955", QStringLiteral("N"));
    mitgliedMit(QStringLiteral("Tot"), QStringLiteral("V"), QStringLiteral("M"), "03.01.1955", QStringLiteral("N"));
    mitgliedMit(QStringLiteral("Zweit"), QStringLiteral("A"), QStringLiteral("M"), "01.01.1970", QStringLiteral("X"));
    mitgliedMit(QStringLiteral("Ohne"), QStringLiteral("A"), QString(), QVariant(), QVariant()); // mark never set
    mitgliedMit(QStringLiteral("Weg"), QStringLiteral("Z"), QStringLiteral("M"), "01.01.1955", QStringLiteral("N"));
    // The only contribution among the three counted members: 100,01 / 3 is 33,3366..., printed as
    // 33,34.
    setzen(becker, QStringLiteral("Beitrag"), QStringLiteral("100,01"));
    statistik([](L_Mitgliederstatistik& f) {
        // The groups overlap on purpose. "Alle" finds albers, Becker and Tot, giving 3 x 10,00 =
        // 30,00. "Herren" finds Becker and Tot, giving 2 x 1.000.000,01 = 2.000.000,02, and both
        // together give 2.000.030,02.
        gruppe(f, QStringLiteral("Alle"), 2, QStringLiteral("1950"), QStringLiteral("1990"), QStringLiteral("10"));
        gruppe(f, QStringLiteral("Herren"), 0, QStringLiteral("1940"), QStringLiteral("1960"),
               QStringLiteral("1000000,01"));
        nur(f, {0, 1});
        f.okKlick();
        f.reject();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 1);
    // Builds a line of the statistics: the label is padded to 39 characters so that the values
    // line up. The leading blank of a count such as " 1" belongs to the value.
    const auto z = [](const char* text, const char* wert) {
        return QString::fromUtf8(text).leftJustified(39, QLatin1Char(' ')) + QString::fromLatin1(wert);
    };
    // The whole text is compared, so blank lines and the table marks #t#, #s# and #e# count as
    // well. Ohne has no birth date and is therefore in neither member list, though it is in the
    // total.
    EXPECT_EQ(berichtstext(statistikbericht),
              erwartet({QString(), QString(), z("Verstorbene Mitglieder:", " 1"),
                        QStringLiteral("Diese wurden in der folgenden Statistik nicht berücksichtigt."), QString(),
                        QStringLiteral("Vereinsstatistik"), QString(), z("Gesamtzahl Mitglieder:", " 3"),
                        z("Männliche Mitglieder:", " 1"), z("Weibliche Mitglieder:", " 2"),
                        z("Aktive Mitglieder:", " 2"), z("Passive Mitglieder:", " 1"),
                        z("Vorstandsmitglieder:", " 0"), z("Ehrenmitglieder:", " 0"),
                        z("Fehlende Geburtsdaten:", " 1"), z("Fehlende Eintrittsdaten:", " 3"),
                        z("Verheiratete Mitglieder:", " 0"), z("Durchschnittliche Pflichtstunden:", "0,00"),
                        z("Durchschnittliche Beiträge:", "33,34"), QString(), QString(), QString(),
                        QStringLiteral("Melde-Liste"), QString(), QStringLiteral("#t#"),
                        QStringLiteral("<Altersbereich/Klasse|<Geschl.|>JahrVon|>JahrBis|>Anzahl|>Beitrag|>Summe|"),
                        QStringLiteral("#s#"), QStringLiteral("Alle|E|1950|1990|3|10,00 €|30,00 €|"),
                        QStringLiteral("Herren|M|1940|1960|2|1.000.000,01 €|2.000.000,02 €|"), QStringLiteral("#e#"),
                        QStringLiteral("Gesamtsumme (Summe Betrag): 2.000.030,02 €"), QString(), QString(),
                        QStringLiteral("Alle Egal"), QStringLiteral("#t#"),
                        QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|<GebDatum|"), QStringLiteral("#s#"),
                        QStringLiteral("albers|Vo||02.01.1955|"), QStringLiteral("Becker|Vo||01.01.1955|"),
                        QStringLiteral("Tot|Vo||03.01.1955|"), QStringLiteral("#e#"), QString(),
                        QStringLiteral("Herren Männlich"), QStringLiteral("#t#"),
                        QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|<GebDatum|"), QStringLiteral("#s#"),
                        QStringLiteral("Becker|Vo||01.01.1955|"), QStringLiteral("Tot|Vo||03.01.1955|"),
                        QStringLiteral("#e#"), QString()}));
}

// The report list's lines in the order of the sorted lists, equal keys in
// the order read: case, umlauts and "ß" folded, "|" after the letters, lines
// alike far beyond their start, and signs beyond Latin-1 that must not let
// the letters after them decide.
TEST_F(StatistikTest, MeldelisteOrdnetWieDieSortiertenListen)
{
    // A family name fills its 40 characters: the first names differ first at the 49th of the line.
    const QString lang(40, QLatin1Char('L'));
    // The order here is the order of insertion and decides between equal keys: "meier", "Meier"
    // and "MEIER" must stay in this sequence. The last pair differs in case within the family
    // name, so the first name has to decide and puts "A" before "B".
    const QList<std::pair<QString, QString>> namen{
        {QStringLiteral("€a"), QStringLiteral("Vo")},     {QStringLiteral("‰z"), QStringLiteral("Vo")},
        {QStringLiteral("Meierhof"), QStringLiteral("Vo")}, {QStringLiteral("meier"), QStringLiteral("Vo")},
        {QStringLiteral("Meier"), QStringLiteral("Vo")},    {QStringLiteral("MEIER"), QStringLiteral("Vo")},
        {QStringLiteral("Strauss"), QStringLiteral("Vo")},  {QStringLiteral("Strauß"), QStringLiteral("Vo")},
        {QStringLiteral("Straus"), QStringLiteral("Vo")},   {QStringLiteral("Abt"), QStringLiteral("Vo")},
        {QStringLiteral("Äbert"), QStringLiteral("Vo")},    {QStringLiteral("Aebert"), QStringLiteral("Vo")},
        {lang, QStringLiteral("Vornameb")},                 {lang, QStringLiteral("VornameA")},
        {lang.left(37) + QStringLiteral("xyz"), QStringLiteral("B")},
        {lang.left(37).toLower() + QStringLiteral("xyz"), QStringLiteral("A")}};
    QStringList gelesen;
    for (const auto& [nachname, vorname] : namen) {
        const int id = mitgliedMit(nachname, QStringLiteral("A"), QStringLiteral("M"), "01.01.1955",
                                   QStringLiteral("N"));
        // mitgliedMit gives each member the first name "Vo", which is replaced here.
        setzen(id, QStringLiteral("Vorname"), vorname);
        // Built exactly as the report prints a member, with an empty member number between the two
        // bars, because the sort works on the whole line.
        gelesen << nachname + QLatin1Char('|') + vorname + QStringLiteral("||01.01.1955|");
    }
    statistik([](L_Mitgliederstatistik& f) {
        gruppe(f, QStringLiteral("Alle"), 2, QStringLiteral("1950"), QStringLiteral("1990"), QStringLiteral("10"));
        nur(f, {1});
        f.okKlick();
        f.reject();
    });
    QStringList sortiert = gelesen;
    // The expected order comes from the comparison function itself. The sort must be stable, or
    // lines that compare equal could change places and the expectation would be arbitrary.
    std::stable_sort(sortiert.begin(), sortiert.end(),
                     [](const QString& a, const QString& b) { return steuerelemente::textVergleich(a, b) < 0; });
    // Makes sure the data can show a difference: "€a" was inserted first and "a" comes before "z",
    // so neither the insertion order nor the letters after the sign would put "‰z" in front.
    ASSERT_LT(sortiert.indexOf(QStringLiteral("‰z|Vo||01.01.1955|")), sortiert.indexOf(QStringLiteral("€a|Vo||01.01.1955|")));
    const QStringList bericht = berichtstext(statistikbericht).split(QStringLiteral("\r\n"));
    // The first member line stands four lines below the title, after #t#, the column heads and
    // #s#. A title not found gives -1 + 4 = 3, which the following check catches.
    const qsizetype anfang = bericht.indexOf(QStringLiteral("Alle Egal")) + 4;
    ASSERT_GE(anfang, 4);
    EXPECT_EQ(bericht.mid(anfang, sortiert.size()), sortiert);
    // The end mark right behind the last expected line proves that there are no further members.
    EXPECT_EQ(bericht.value(anfang + sortiert.size()), QStringLiteral("#e#"));
}

// The growth table counts the whole table by bound date ranges: a re-entry
// joins, an exit leaves.
TEST_F(StatistikTest, Mitgliederzuwachs)
{
    // Adds a member with the three dates that decide about belonging to the club; {} leaves a date
    // empty.
    const auto neu = [this](const char* name, const QVariant& eintritt, const QVariant& austritt,
                            const QVariant& wieder) {
        const int id = mitgliedMit(QString::fromLatin1(name), QStringLiteral("A"), QStringLiteral("M"), QVariant(),
                                   QStringLiteral("N"));
        setzen(id, QStringLiteral("Eintrittsdatum"), datum(eintritt));
        setzen(id, QStringLiteral("Austrittsdatum"), datum(austritt));
        setzen(id, QStringLiteral("Wiedereintrittsdatum"), datum(wieder));
    };
    // Before 2023 there are three: Alt, Ohne, which counts although it has no entry date, and
    // Zurueck, who has not left yet. In 2023 Neu joins on the last day and Zurueck leaves, so 3 +
    // 1 - 1 = 3 with growth 0. In 2024 Zurueck returns, which makes 4 and growth 1.
    neu("Alt", "01.05.2020", {}, {});
    neu("Ohne", {}, {}, {});
    neu("Neu", "31.12.2023", {}, {});
    neu("Zurueck", "01.01.2010", "15.03.2023", "01.06.2024");
    QString erster;
    statistik([&](L_Mitgliederstatistik& f) {
        nur(f, {5});
        f.t[4]->setText(QStringLiteral("2023"));
        f.okKlick();
        // Read before the second run, which writes its report to the same file.
        erster = berichtstext(statistikbericht);
        f.t[4]->setText(QStringLiteral("2025"));
        f.okKlick(); // after the reference year: no growth section
        f.reject();
    });
    // The second run opens the viewer too, although its report has no section.
    EXPECT_EQ(viewerGeoeffnet(), 2);
    EXPECT_EQ(erster, erwartet({QString(), QString(), QStringLiteral("Mitgliederzuwächse zwischen 2023 und 2024"),
                                QStringLiteral("#t#"), QStringLiteral("<Jahr|>Bestand|>Zuwachs|"),
                                QStringLiteral("#s#"), QStringLiteral("Vor 2023|3||"),
                                QStringLiteral("2023| 3| 0|"), QStringLiteral("2024| 4| 1|"),
                                QStringLiteral("#e#"), QString(), QString()}));
    EXPECT_EQ(berichtstext(statistikbericht), erwartet({QString(), QString()}));
}

// A growth year that is no whole year from 1901 to 2099 is a fault of the
// check; nothing but the age groups is written.
TEST_F(StatistikTest, ZuwachsjahrWirdGeprueft)
{
    mitgliedMit(QStringLiteral("Alt"), QStringLiteral("A"), QStringLiteral("M"), QVariant(), QStringLiteral("N"));
    const QString zeile = QStringLiteral("...das Jahr für den Mitgliederzuwachs zwischen 1901 und 2099 liegen muß.");
    // Nothing, too few digits, one above the range, a letter among digits and one below the range.
    for (const char* jahr : {"", "19", "2100", "20x3", "1900"}) {
        // Clears the messages of the round before, as each round expects exactly one.
        dialoge.protokoll.clear();
        statistik([&](L_Mitgliederstatistik& f) {
            nur(f, {5});
            f.t[4]->setText(QString::fromLatin1(jahr));
            f.okKlick();
            f.reject();
        });
        EXPECT_EQ(meldungen(),
                  QStringList{weilMeldungstext(QStringLiteral("Die Statistik kann nicht erstellt werden, weil..."), {zeile})})
            << jahr;
        EXPECT_FALSE(QFile::exists(datenordner + statistikbericht)) << jahr;
        // The age groups are written even though the report was refused and the dialog left by
        // reject().
        EXPECT_TRUE(QFile::exists(altersgruppendateipfad())) << jahr;
    }
}

} // namespace
