/*
 * Drives the ammunition sales window by setting its fields and calling its click methods, then
 * compares the rows in the list, the messages, the reports and the files left in the data folder.
 * Answers and typed names go into dialoge before the click that asks for them, and meldungen()
 * hands over what was raised since it was last read. The cut-off closing is checked without a
 * window, through abschlussnachlaufzeigen() on prepared files.
 */
#include "stock/Stockumgebung.h"

#include "core/Datenordner.h"

#include <QCryptographicHash>
#include <QFile>
#include "platform/Schreibpunkte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/F_Munitionsverkauf.h"
#include "support/Mitgliederlistenattrappe.h"

namespace {

const QString buch = QStringLiteral("F_Munitionsverkauf_ZEB7.ZEB");

class MunitionTest : public Stockumgebung
{
protected:
    // A test that needs buyers fills zeilen before aktivieren(), which must already offer them. As
    // a fixture member it outlives the window, a local of the test body.
    Mitgliederlistenattrappe mitglieder;

    // Sets all six entry fields anew on each call, because a booking leaves the date standing but
    // empties the kind of ammunition. A remark left out becomes an empty text and so wipes that of
    // an earlier sale.
    static void verkauf(F_Munitionsverkauf& f, const QString& datum, const QString& kaeufer, const QString& art,
                        const QString& anzahl, const QString& preis, const QString& bemerkung = QString())
    {
        f.tdat->setText(datum);
        f.kom[0]->setText(kaeufer);
        f.kom[1]->setText(art);
        f.tz[0]->setText(anzahl);
        f.tz[1]->setText(preis);
        f.kom[3]->setText(bemerkung);
        f.lineuKlick(0);
    }
    static QStringList zeilentexte(const F_Munitionsverkauf& f)
    {
        QStringList z;
        // Rows count from 1, so the last one is zeilenanzahl() itself, and an empty list gives an
        // empty result.
        for (int i = 1; i <= f.li->zeilenanzahl(); ++i)
            z << f.li->zeilentext(i);
        return z;
    }
};

TEST_F(MunitionTest, SalesAreStoredWithExactPricesAndRefusedWithEveryFault)
{
    mitglieder.zeilen = {{1, QStringLiteral("Müller"), QStringLiteral("Jörg")}};
    F_Munitionsverkauf f(mitglieder);
    f.aktivieren();
    EXPECT_EQ(f.kom[0]->eintrag(0), QStringLiteral("Müller Jörg"));
    const QString k = QStringLiteral("Müller Jörg");
    // Booked out of date order, 02.03. before 01.03., to show that the list sorts by date. Prices
    // must come out with two decimals and no thousands dot: "1.234,50" as 1234,50, "12,5" as 12,50
    // and an empty price as 0,00.
    verkauf(f, QStringLiteral("02.03.2024"), k, QStringLiteral("KK .22"), QStringLiteral("50"), QStringLiteral("1.234,50"));
    verkauf(f, QStringLiteral("01.03.2024"), k, QStringLiteral("KK .22"), QStringLiteral("50"), QStringLiteral("12,5"),
            QStringLiteral("bar"));
    verkauf(f, QStringLiteral("03.03.2024"), k, QStringLiteral("9 mm"), QStringLiteral("1"), QString());
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(f.tdat->text(), QStringLiteral("03.03.2024"));
    EXPECT_EQ(f.kom[1]->text(), QString());
    EXPECT_EQ(zeilentexte(f), (QStringList{"01.03.2024\tMüller Jörg\tKK .22\t50\t12,50\tbar",
                                           "02.03.2024\tMüller Jörg\tKK .22\t50\t1234,50\t",
                                           "03.03.2024\tMüller Jörg\t9 mm\t1\t0,00\t"}));
    EXPECT_EQ(f.kom[3]->eintragsanzahl(), 2); // "bar" and the empty remark

    // 30.02.2024 is well formed but no real day, and a buyer of one blank counts as missing. The
    // four faults must share one message, with the date third; the empty price is no fault, as the
    // third sale showed.
    verkauf(f, QStringLiteral("30.02.2024"), QStringLiteral(" "), QString(), QStringLiteral("0"), QString());
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Die Eingabe kann nicht gebucht werden, weil...\r\n\r\n...der Käufer fehlt.\r\n...die "
                               "Munitionsart fehlt.\r\n...das Datum nicht korrekt ist.\r\n...die Anzahl größer 0 sein "
                               "muß.\r\n")});
    EXPECT_EQ(f.li->zeilenanzahl(), 3);
    f.abbvKlick();
    EXPECT_EQ(zeilen(buch).size(), 3);
    EXPECT_EQ(zeilen(buch).value(1), QStringLiteral("02.03.2024\tMüller Jörg\tKK .22\t50\t1234,50\t"));
}

TEST_F(MunitionTest, YearEndClosingMovesEverySaleIntoANewArchiveOrChangesNothing)
{
    seitendatei(buch, "01.03.2024\tA\tKK\t50\t10,00\t\r\n02.03.2024\tB\tKK\t50\t10,00\t\r\n");
    // Seeded so that the name "alt2023" below collides with it although the case differs; on a
    // case-sensitive file system a plain look for the file would miss it.
    seitendatei(QStringLiteral("ALT2023.MUN"), "");
    F_Munitionsverkauf f(mitglieder);
    struct Fall
    {
        const char* was;
        const char* name;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"hyphen", "20-24", "Es dürfen nur Buchstaben(A bis Z, 0 bis 9) eingegeben werden. Der Jahresabschluß wird "
                            "nicht ausgeführt!"},
        {"umlaut", "Jahr\xC3\xA4", "Es dürfen nur Buchstaben(A bis Z, 0 bis 9) eingegeben werden. Der Jahresabschluß "
                                   "wird nicht ausgeführt!"},
        {"exists, other case", "alt2023", "Die Datei existiert bereits. Der Jahresabschluß wird nicht ausgeführt!"},
        {"cancelled", "", nullptr},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Ja answers the question, the name answers the input after it. The question counts as a
        // message itself, so a refused name gives two texts with the refusal at index 1, and the
        // cancelled case gives just the question.
        dialoge.antworten.push_back(Antwort::Ja);
        dialoge.eingaben.push_back(QString::fromUtf8(fall.name));
        f.jahrabKlick();
        const QStringList texte = meldungen();
        ASSERT_EQ(texte.size(), fall.meldung ? 2 : 1);
        if (fall.meldung) {
            EXPECT_EQ(texte[1], QString::fromUtf8(fall.meldung));
        }
        EXPECT_EQ(f.li->zeilenanzahl(), 2);
    }

    // A book that cannot be emptied: the archive is taken back, the rows stay.
    schreibenscheitern(buch);
    dialoge.antworten.push_back(Antwort::Ja);
    dialoge.eingaben.push_back(QStringLiteral("j2024"));
    f.jahrabKlick();
    EXPECT_EQ(meldungen().size(), 2);
    EXPECT_EQ(f.li->zeilenanzahl(), 2);
    // An archive left here would hold the two sales a second time beside the book, and would also
    // block the retry under the same name below.
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("j2024.MUN")));
    EXPECT_EQ(zeilen(buch).size(), 2);
    Schreibpunkte::zuruecksetzen();

    dialoge.antworten.push_back(Antwort::Ja);
    dialoge.eingaben.push_back(QStringLiteral("j2024"));
    f.jahrabKlick();
    EXPECT_EQ(meldungen().size(), 1);
    EXPECT_EQ(f.li->zeilenanzahl(), 0);
    EXPECT_EQ(zeilen(QStringLiteral("j2024.MUN")), (QStringList{"01.03.2024\tA\tKK\t50\t10,00\t",
                                                                "02.03.2024\tB\tKK\t50\t10,00\t"}));
    EXPECT_EQ(roh(buch), QByteArray()); // emptied at once, not only at the close
    EXPECT_EQ(f.kom[2]->eintrag(0), QStringLiteral("Aktuelle Datei"));
    EXPECT_EQ(f.kom[2]->eintragsanzahl(), 3);

    // The book is empty now, so the refusal comes in place of the question; no answer is queued
    // for one.
    f.jahrabKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Der Jahresabschluß kann nur ausgeführt werden, wenn Munition verkauft wurde.")});
}

// A closing cut off between its archive and the emptied book is settled
// before the book is read: completed when the archive stands whole and the
// book is still as noted, undone without the archive, and the book is not
// opened while it cannot be emptied.
TEST_F(MunitionTest, ACutOffClosingIsCompletedOrUndoneBeforeTheBookOpens)
{
    const QByteArray gebucht = "01.03.2024\tA\tKK\t50\t10,00\t\r\n";
    const QString vermerk = QStringLiteral("F_Munitionsabschluss_ZEB7.ZEB");
    // Lower-case hex SHA-256 over the raw bytes, line ends included, so one changed byte makes the
    // book differ from the note.
    const auto kennung = [](const QByteArray& inhalt) {
        return QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex();
    };
    struct Fall
    {
        const char* was;
        bool archiv;
        QByteArray buchJetzt;   // the book as the next start finds it
        QByteArray buchDanach;  // and as it is left
        bool ok;
        const char* meldung;    // the message's beginning, or "" for none
    };
    const QByteArray spaeter = "01.04.2025\tB\tLP\t10\t5,00\t\r\n";
    const Fall faelle[] = {
        {"archive whole, book as noted", true, gebucht, "", true,
         "Ein unterbrochener Jahresabschluß des Munitions-Verkaufsbuchs wurde vollendet: alle Buchungen stehen in der "
         "Datei J2024.MUN, das Verkaufsbuch ist leer."},
        {"no archive", false, gebucht, gebucht, true,
         "Ein unterbrochener Jahresabschluß des Munitions-Verkaufsbuchs wurde zurückgenommen"},
        {"book emptied and written since", true, spaeter, spaeter, true, ""},
        {"book cannot be emptied", true, gebucht, gebucht, false,
         "Ein unterbrochener Jahresabschluß des Munitions-Verkaufsbuchs kann nicht vollendet werden: "},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        seitendatei(buch, fall.buchJetzt);
        // The note holds the archive's name and the hash of the book as it was at the closing,
        // here that of gebucht. With spaeter in the book the hashes differ, which marks it as
        // emptied and used again: its new sale must stay.
        seitendatei(vermerk, "J2024.MUN\r\n" + kennung(gebucht) + "\r\n");
        // The first case leaves J2024.MUN behind; without this the case without an archive would
        // find it.
        QFile::remove(datenordner + QStringLiteral("J2024.MUN"));
        if (fall.archiv)
            seitendatei(QStringLiteral("J2024.MUN"), gebucht);
        if (!fall.ok)
            schreibenscheitern(buch);
        EXPECT_EQ(abschlussnachlaufzeigen(), fall.ok);
        Schreibpunkte::zuruecksetzen();
        const QStringList texte = meldungen();
        if (*fall.meldung) {
            ASSERT_EQ(texte.size(), 1);
            EXPECT_TRUE(texte[0].startsWith(QString::fromUtf8(fall.meldung))) << texte[0].toStdString();
        } else {
            EXPECT_TRUE(texte.isEmpty());
        }
        EXPECT_EQ(roh(buch), fall.buchDanach);
        // The note goes once the closing is settled and stays when the book could not be emptied,
        // so a later start can still complete it.
        EXPECT_EQ(QFile::exists(datenordner + vermerk), !fall.ok);
        EXPECT_EQ(QFile::exists(datenordner + QStringLiteral("J2024.MUN")), fall.archiv);
    }
}

TEST_F(MunitionTest, BookingListAndStatisticsOfTheBookOrAnArchive)
{
    // KK, kk and KK with a trailing blank must stay three kinds in the statistics. KK sums up to
    // 50 + 50 = 100 pieces and 1000,10 + 0,10 = 1000,20; with 2,00 and 1,00 the total is 1003,20.
    seitendatei(buch, "03.03.2024\tA\tKK\t50\t1.000,10\t\r\n01.03.2024\tB\tkk\t5\t2,00\tx\r\n"
                      "02.03.2024\tC\tKK\t50\t0,10\t\r\n04.03.2024\tD\tKK \t1\t1,00\t\r\n");
    seitendatei(QStringLiteral("J2023.MUN"), "05.01.2023\tA\tLP\t10\t3,00\t\r\n01.01.2023\tB\tLP\t20\t4,00\t\r\n");
    struct Fall
    {
        const char* was;
        int quelle;
        int bericht;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"booking list of the book", 0, 0,
         {"Buchungsliste Aktuelle Datei", "", "#t#", ">LNr|<Datum|<Käufer|<Munitionsart|>Anzahl|>Preis|<Bemerkung|",
          "#s#", "1|01.03.2024|B|kk|5|2,00 €|x|", "2|02.03.2024|C|KK|50|0,10 €||", "3|03.03.2024|A|KK|50|1.000,10 €||",
          "4|04.03.2024|D|KK |1|1,00 €||", "#e#", "", "Summe der Einnahmen:  1.003,20 €"}},
        {"statistics: exact kinds", 0, 1,
         {"Verkaufs-Statistik Aktuelle Datei", "", "#t#", "<Munitionsart|>Anzahl|>Preis|", "#s#", "KK| 100|1.000,20 €|",
          "kk| 5|2,00 €|", "KK | 1|1,00 €|", "#e#", "", "Summe der Einnahmen:  1.003,20 €"}},
        {"booking list of an archive", 1, 0,
         {"Buchungsliste J2023.MUN", "", "#t#", ">LNr|<Datum|<Käufer|<Munitionsart|>Anzahl|>Preis|<Bemerkung|", "#s#",
          "1|01.01.2023|B|LP|20|4,00 €||", "2|05.01.2023|A|LP|10|3,00 €||", "#e#", "",
          "Summe der Einnahmen:  7,00 €"}},
    };
    F_Munitionsverkauf f(mitglieder);
    // Sorts the window's list by a column other than the date and keeps its top row: the reports
    // sort by date, and building them must not reorder what the user sees.
    f.li->setSortierspalte(2);
    f.li->sortieren();
    const QString vorher = f.li->zeilentext(1);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        f.kom[2]->setIndex(fall.quelle);
        f.okKlick(fall.bericht);
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_EQ(bericht(QStringLiteral("S_MUNIL.TXT")), fall.zeilen);
    }
    EXPECT_EQ(f.li->zeilentext(1), vorher);

    f.kom[2]->setIndex(-1);
    f.okKlick(0);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral(
                               "Bitte wählen Sie zuerst die Datei aus, die gelistet/berechnet werden soll!")});
    // Only the list is emptied, not the file, and the report is still refused: source 0 is judged
    // by the rows in the window.
    f.li->leeren();
    f.kom[2]->setIndex(0);
    f.okKlick(1);
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die aktuelle Liste ist leer.")});
}

} // namespace
