/*
 * Checks the pass that brings members' classes, fees, hours, replacement payments and stand money
 * in line with the class table and the fee rates. Each test stores members, fills the list from
 * the database and runs Datenanpassung::anpassen, then reads both the returned tables and the
 * stored columns. The class table is global and is set anew for each fixture test, while the fee
 * rates sit in the settings object. A member's class number is the slot plus one, and rate 1 means
 * the class's own amounts, so most expected numbers follow from klassentabelleSetzen.
 */
#include "core/KlassenDisziplinen.h"
#include "core/Textdatei.h"
#include "core/Datenordner.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "members/Mitgliederumgebung.h"
#include "members/auswahl/Datenanpassung.h"

#include <QDate>

#include <sqlite3.h>

using namespace Klassenanpassung;

namespace {

// Takes the result of lesen without asking whether there is one, so the text must be a readable
// amount with a decimal comma.
Betrag euro(const char* text)
{
    return *Betrag::lesen(QString::fromLatin1(text));
}

// A class table with a boundary of every kind: classes by sex, one for
// either sex, a blank slot that would fit everybody, two slots of one
// name, and two classes that overlap for men born 1955 to 1959.
void klassentabelleSetzen()
{
    // The table is global, so every slot is emptied first; what is left of other classes could
    // otherwise make a member fit twice.
    for (int slot = 0; slot < klassenanzahl; ++slot) {
        klassesetzen(slot, QString(), QString(), QString(), 0, 0);
        klassenbeitraege[slot] = klassenersatzleistungen[slot] = klassenstandgelder[slot] = Betrag();
        klassenpflichtstunden[slot] = 0;
    }
    // Slots count from 0 and the member's class from 1: slot 0 is stored as class 1, slot 3
    // (Herren) as class 4.
    klassesetzen(0, QStringLiteral("Schüler"), QStringLiteral("1"), QStringLiteral("M"), 2008, 2012);
    klassesetzen(1, QStringLiteral("Schülerinnen"), QStringLiteral("2"), QStringLiteral("W"), 2008, 2012);
    klassesetzen(2, QStringLiteral("Junioren"), QStringLiteral("3"), QStringLiteral("E"), 2003, 2007);
    klassesetzen(3, QStringLiteral("Herren"), QStringLiteral("4"), QStringLiteral("M"), 1960, 2002);
    klassesetzen(4, QStringLiteral("Damen"), QStringLiteral("5"), QStringLiteral("W"), 1960, 2002);
    // Its name is only spaces, yet its years and sex cover nearly every test member. If it counted
    // as a class, a man born 1980 would fit both it and Herren and be reported as fitting several.
    klassesetzen(5, QStringLiteral("   "), QStringLiteral("6"), QStringLiteral("E"), 1900, 2020);
    klassesetzen(6, QStringLiteral("Senioren"), QStringLiteral("7"), QStringLiteral("M"), 1900, 1959);
    klassesetzen(7, QStringLiteral("Senioren"), QStringLiteral("8"), QStringLiteral("W"), 1900, 1959);
    // Overlaps with slot 6 for men only: a man born 1957 fits both, a woman born 1959 fits slot 7
    // alone.
    klassesetzen(8, QStringLiteral("Altersklasse"), QStringLiteral("9"), QStringLiteral("M"), 1955, 1959);
    klassenbeitraege[0] = euro("30,00");
    klassenpflichtstunden[0] = 2.5f;
    klassenersatzleistungen[0] = euro("10,00");
    klassenstandgelder[0] = euro("5,00");
    klassenbeitraege[2] = euro("60,00");
    klassenbeitraege[3] = euro("120,00");
    // Herren has a fee and hours but neither replacement payment nor stand money, so members of
    // this class get no row in those two tables.
    klassenpflichtstunden[3] = 10;
}

// Ticks the five data boxes and leaves the question and the choice of marked members at their
// defaults; tests that need those set them on the result.
Optionen alleKaestchen()
{
    Optionen o;
    o.beitraege = o.pflichtstunden = o.klasse = o.standgeld = o.ersatzleistung = true;
    return o;
}

// Adds to the member environment the class table, one large fee rate and helpers that run the pass
// and turn its result into comparable text. The table is set after the base SetUp, which loads the
// settings.
class Klassenanpassung_Lauf : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        klassentabelleSetzen();
        Beitragsatz gross;
        // The amounts lie above 9999,99 on purpose, to show that a rate line with five digits
        // before the comma is read back whole.
        gross.beitrag = euro("12000,00");
        gross.stunden = 12.25f;
        gross.ersatzleistung = euro("15,00");
        gross.standgeld = euro("99999,99");
        beitragsatzsetzen(1, beitragsatzzeilebilden(1, gross));
    }

    // A member with zero amounts; birth year 0 gives no birth date.
    int mitglied(const QString& name, int jahr, const QString& geschlecht, int klasse = 0, int satz = 1)
    {
        // The member number is cut to 15 characters, so "A-Schueler-erstes" is stored as
        // "N-A-Schueler-er"; the expected rows cut it the same way.
        Spalten s{{QStringLiteral("Nachname"), name},
                  {QStringLiteral("Vorname"), QStringLiteral("V")},
                  {QStringLiteral("Mitgliedsnr"), (QStringLiteral("N-") + name).left(15)},
                  {QStringLiteral("Geschlecht"), geschlecht},
                  {QStringLiteral("Klasse"), klasse},
                  {QStringLiteral("Beitragsatz"), satz},
                  {QStringLiteral("Pflichtstunden"), 0.0f},
                  {QStringLiteral("Ersatzleistung"), QVariant::fromValue(Betrag())},
                  {QStringLiteral("Standgeld"), QVariant::fromValue(Betrag())},
                  {QStringLiteral("Beitrag"), QVariant::fromValue(Betrag())}};
        // Without this entry the column is not written at all, which is how the tests get a member
        // without a birth date. The class bounds are years, so day and month are arbitrary.
        if (jahr > 0)
            s.push_back({QStringLiteral("Geburtsdatum"), QDate(jahr, 6, 15)});
        return mitgliedanlegen(s);
    }

    // Runs the pass over a freshly filled list. Questions are answered from the given queue in
    // order and with "Ja" once it is empty; each question is added to fragen, which is not cleared
    // between two passes of one test.
    Datenanpassung::Ausgang anpassen(const Optionen& optionen, std::deque<Antwort> antworten = {})
    {
        // Takes in members added since the last call but discards changes made to the list by
        // hand, which is why the test of the list's rows calls Datenanpassung::anpassen itself.
        listefuellen();
        return Datenanpassung::anpassen(db, liste, optionen, beitragsatzzeilen(), [&](const QString& frage) {
            fragen << frage;
            const Antwort a = antworten.empty() ? Antwort::Ja : antworten.front();
            if (!antworten.empty())
                antworten.pop_front();
            return a;
        });
    }

    // Joins the cells of each row with "|" and puts nothing after the last one. An expected text
    // that ends in "|" therefore means an empty note, as in "Abel|V|N-Abel|Keine Klasse|Herren|".
    static QStringList zeilen(const QVector<Berichtszeile>& tabelle)
    {
        QStringList ergebnis;
        for (const Berichtszeile& z : tabelle)
            ergebnis << QStringList(z.begin(), z.end()).join(QLatin1Char('|'));
        return ergebnis;
    }

    // Reads one column back from the database as text with two decimals. Null gets a word of its
    // own, so a field left empty is not mistaken for 0,00.
    QString betrag(int id, const char* feld)
    {
        const QVariant wert = spalten(id).value(QString::fromLatin1(feld));
        if (wert.isNull())
            return QStringLiteral("Null");
        // Some columns come back as Betrag and others as plain numbers; both end in the same form,
        // so hours of 2.5 read "2,50".
        return wert.typeId() == qMetaTypeId<Betrag>() ? wert.value<Betrag>().text(2)
                                                      : Betrag::ausDouble(wert.toDouble()).text(2);
    }

    QStringList fragen;
};

} // namespace

// Both birth-year bounds belong to a class; a class for one sex never takes
// the other; "E" takes both; a blank slot takes nobody; a member that fits
// no class or two is listed and keeps its class and amounts.
TEST_F(Klassenanpassung_Lauf, KlassenAnDenGrenzenUndFehlerzeilen)
{
    struct Fall
    {
        const char* name;
        int jahr;
        const char* geschlecht;
        int klasseDanach;
        const char* zeile; // old, new and note of the class table's row
    };
    const std::vector<Fall> faelle{
        {"A-Schueler-erstes", 2008, "M", 1, "Keine Klasse|Schüler|"},
        {"B-Schueler-letztes", 2012, "M", 1, "Keine Klasse|Schüler|"},
        {"C-zu-jung", 2013, "M", 0, "Keine Klasse||keine passende Klasse, "},
        {"D-Schuelerin", 2008, "W", 2, "Keine Klasse|Schülerinnen|"},
        {"E-Junior-M", 2003, "M", 3, "Keine Klasse|Junioren|"},
        {"F-Junior-W", 2007, "W", 3, "Keine Klasse|Junioren|"},
        {"G-Herr", 1960, "M", 4, "Keine Klasse|Herren|"},
        {"H-Dame", 2002, "W", 5, "Keine Klasse|Damen|"},
        {"I-Ueberlappt", 1957, "M", 0, "Keine Klasse||mehrere passende Klassen,"},
        {"J-Seniorin", 1959, "W", 8, "Keine Klasse|Senioren|"},
        {"K-ohne-Sex", 1980, "", 0, "Keine Klasse||keine Geschlechtsangabe, "},
        {"L-ohne-alles", 0, "", 0, "Keine Klasse||kein Geburtsdatum, "},
    };
    std::vector<int> ids;
    // The names begin with A to L and the list is sorted by surname, so the members, the IDs and
    // the expected rows all share the order of faelle.
    for (const Fall& f : faelle)
        ids.push_back(mitglied(QString::fromUtf8(f.name), f.jahr, QString::fromUtf8(f.geschlecht)));

    const Datenanpassung::Ausgang ausgang = anpassen(alleKaestchen());

    ASSERT_TRUE(ausgang.fehler.isEmpty()) << ausgang.fehler.toStdString();
    EXPECT_TRUE(ausgang.geaendert);
    QStringList erwartet;
    for (size_t i = 0; i < faelle.size(); ++i) {
        EXPECT_EQ(spalten(ids[i]).value(QStringLiteral("Klasse")).toInt(), faelle[i].klasseDanach) << faelle[i].name;
        const QString name = QString::fromUtf8(faelle[i].name);
        // Builds the row from the same parts as mitglied: name, first name "V", cut member number,
        // then the old class, new class and note of the case.
        erwartet << name + QStringLiteral("|V|") + (QStringLiteral("N-") + name).left(15) + QLatin1Char('|')
                        + QString::fromUtf8(faelle[i].zeile);
    }
    EXPECT_EQ(zeilen(ausgang.tabellen[Klassentabelle]), erwartet);
    // The members without a class keep their amounts although rate 1 would set them.
    EXPECT_EQ(betrag(ids[2], "Beitrag"), QStringLiteral("0,00"));
    // This is the man born 1957 who fits two classes. Senioren and Altersklasse both have zero
    // hours here, so the unchanged class checked above is the stronger sign that he was left
    // alone.
    EXPECT_EQ(betrag(ids[8], "Pflichtstunden"), QStringLiteral("0,00"));
    // The question option is off, so classes are changed without asking.
    EXPECT_TRUE(fragen.isEmpty());
}

// Rate 1 takes the found class's amounts, rates 2 and more their line's,
// read whole also from 10000.00 on; rate 0 and empty fields stay.
TEST_F(Klassenanpassung_Lauf, BetraegeNachKlasseUndBeitragsatz)
{
    // Born 2010 and with rate 1, Abel takes the four amounts of slot 0: 30,00, 2,50, 10,00 and
    // 5,00.
    const int schueler = mitglied(QStringLiteral("Abel"), 2010, QStringLiteral("M"), 1, 1);
    const int grosssatz = mitglied(QStringLiteral("Berg"), 1980, QStringLiteral("M"), 4, 2);
    // Fits Herren, whose fee is 120,00, but rate 0 keeps the fee at 0,00.
    const int ohneSatz = mitglied(QStringLiteral("Cramer"), 1980, QStringLiteral("M"), 4, 0);
    const int leer = mitglied(QStringLiteral("Dorn"), 1980, QStringLiteral("M"), 4, 1);
    // Sets a real Null, since mitglied writes zero amounts. The pass must leave this field Null
    // and still set Dorn's hours to 10,00.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Beitrag = Null where ID = ?"), {leer}));

    const Datenanpassung::Ausgang ausgang = anpassen(alleKaestchen());

    ASSERT_TRUE(ausgang.fehler.isEmpty());
    EXPECT_EQ(betrag(schueler, "Beitrag"), QStringLiteral("30,00"));
    EXPECT_EQ(betrag(schueler, "Pflichtstunden"), QStringLiteral("2,50"));
    EXPECT_EQ(betrag(schueler, "Ersatzleistung"), QStringLiteral("10,00"));
    EXPECT_EQ(betrag(schueler, "Standgeld"), QStringLiteral("5,00"));
    EXPECT_EQ(betrag(grosssatz, "Beitrag"), QStringLiteral("12000,00"));
    EXPECT_EQ(betrag(grosssatz, "Pflichtstunden"), QStringLiteral("12,25"));
    EXPECT_EQ(betrag(grosssatz, "Standgeld"), QStringLiteral("99999,99"));
    EXPECT_EQ(betrag(ohneSatz, "Beitrag"), QStringLiteral("0,00"));
    EXPECT_EQ(betrag(leer, "Beitrag"), QStringLiteral("Null"));
    EXPECT_EQ(betrag(leer, "Pflichtstunden"), QStringLiteral("10,00"));

    EXPECT_TRUE(ausgang.tabellen[Klassentabelle].isEmpty()); // every class already right
    // Dorn is missing here because the empty fee stays, but has a row in the hours table below.
    // Cramer with rate 0 is in neither.
    EXPECT_EQ(zeilen(ausgang.tabellen[Beitragstabelle]),
              (QStringList{QStringLiteral("Abel|V|N-Abel|00000,00|00030,00|"),
                           QStringLiteral("Berg|V|N-Berg|00000,00|12000,00|")}));
    EXPECT_EQ(zeilen(ausgang.tabellen[Stundentabelle]),
              (QStringList{QStringLiteral("Abel|V|N-Abel|00000,00|00002,50|"),
                           QStringLiteral("Berg|V|N-Berg|00000,00|00012,25|"),
                           QStringLiteral("Dorn|V|N-Dorn|00000,00|00010,00|")}));
    EXPECT_EQ(zeilen(ausgang.tabellen[Standgeldtabelle]).last(), QStringLiteral("Berg|V|N-Berg|00000,00|99999,99|"));

    // A second pass finds everything in line.
    const Datenanpassung::Ausgang zweiter = anpassen(alleKaestchen());
    // A repeated pass must change nothing; Dorn's fee, still Null, must not count as a difference
    // either.
    EXPECT_FALSE(zweiter.geaendert);
    for (const auto& tabelle : zweiter.tabellen)
        EXPECT_TRUE(tabelle.isEmpty());
}

// A class number or fee rate the tables do not have is listed, and the
// member stays as it was.
TEST_F(Klassenanpassung_Lauf, UnbekannteKlasseUndUnbekannterSatzBleibenUnveraendert)
{
    // By birth year and sex Abel would fit Herren, but an unknown stored class is reported and not
    // replaced by the fitting one.
    const int klasse35 = mitglied(QStringLiteral("Abel"), 1980, QStringLiteral("M"), 35, 1);
    // Berg fits Herren too; here the unknown rate alone keeps class and amounts from being set.
    const int satz120 = mitglied(QStringLiteral("Berg"), 1980, QStringLiteral("M"), 0, 120);

    const Datenanpassung::Ausgang ausgang = anpassen(alleKaestchen());

    // The old class shows as the bare number 35, as there is no name for it, whereas class 0 shows
    // as "Keine Klasse".
    EXPECT_EQ(zeilen(ausgang.tabellen[Klassentabelle]),
              (QStringList{QStringLiteral("Abel|V|N-Abel|35||Klasse 35 gibt es nicht, "),
                           QStringLiteral("Berg|V|N-Berg|Keine Klasse||Beitragsatz 120 gibt es nicht, ")}));
    EXPECT_FALSE(ausgang.geaendert);
    EXPECT_EQ(spalten(klasse35).value(QStringLiteral("Klasse")).toInt(), 35);
    EXPECT_EQ(betrag(klasse35, "Beitrag"), QStringLiteral("0,00"));
    EXPECT_EQ(spalten(satz120).value(QStringLiteral("Klasse")).toInt(), 0);
}

// Two slots of one name: the stored one stays, without a row. Boxes off:
// no class row and no question, but the faults are listed.
TEST_F(Klassenanpassung_Lauf, GleicherNameUndAusgeschalteteKaestchen)
{
    // Class 8 is slot 7, the Senioren for women, while a man born 1950 fits slot 6, which would be
    // class 7. As both slots have one name, the stored 8 stays.
    const int senior = mitglied(QStringLiteral("Abel"), 1950, QStringLiteral("M"), 8, 0);
    mitglied(QStringLiteral("Berg"), 0, QStringLiteral("M"));
    const int herr = mitglied(QStringLiteral("Cramer"), 1980, QStringLiteral("M"), 0, 1);

    Optionen nurStunden;
    // Questions concern class changes only, so with the class box off none is asked although this
    // is on.
    nurStunden.mitRueckfrage = true;
    nurStunden.pflichtstunden = true;
    const Datenanpassung::Ausgang ausgang = anpassen(nurStunden);

    EXPECT_EQ(zeilen(ausgang.tabellen[Klassentabelle]),
              QStringList{QStringLiteral("Berg|V|N-Berg|Keine Klasse||kein Geburtsdatum, ")});
    EXPECT_TRUE(fragen.isEmpty());
    EXPECT_EQ(spalten(herr).value(QStringLiteral("Klasse")).toInt(), 0);
    // The hours come from the class found for the member (Herren, 10), not from the stored one,
    // which is still 0 at this point.
    EXPECT_EQ(betrag(herr, "Pflichtstunden"), QStringLiteral("10,00"));
    EXPECT_EQ(betrag(herr, "Beitrag"), QStringLiteral("0,00"));

    const Datenanpassung::Ausgang mitKlasse = anpassen(alleKaestchen());
    EXPECT_EQ(spalten(senior).value(QStringLiteral("Klasse")).toInt(), 8);
    EXPECT_EQ(zeilen(mitKlasse.tabellen[Klassentabelle]).size(), 2); // Berg's fault and Cramer's class
}

// Ja changes, Nein lists "keine Änderung" and still corrects the amounts
// by the found class, Abbrechen ends the pass: what came before is written.
TEST_F(Klassenanpassung_Lauf, RueckfrageJaNeinAbbrechen)
{
    const int abel = mitglied(QStringLiteral("Abel"), 1980, QStringLiteral("M"));
    const int berg = mitglied(QStringLiteral("Berg"), 1980, QStringLiteral("M"));
    const int cramer = mitglied(QStringLiteral("Cramer"), 1980, QStringLiteral("M"));
    const int dorn = mitglied(QStringLiteral("Dorn"), 1980, QStringLiteral("M"));

    Optionen o = alleKaestchen();
    o.mitRueckfrage = true;
    // Three answers for four members who all would become Herren. The third ends the pass at
    // Cramer, so Dorn is never asked about; a fourth question would have been answered "Ja" and
    // shown up in the count below.
    const Datenanpassung::Ausgang ausgang = anpassen(o, {Antwort::Ja, Antwort::Nein, Antwort::Abbrechen});

    ASSERT_EQ(fragen.size(), 3);
    EXPECT_EQ(fragen[1], QStringLiteral("Soll die Klasse des Schützen\r\nBerg\r\nV\r\nvon Keine Klasse\r\nnach "
                                        "Herren\r\ngeändert werden?"));
    EXPECT_EQ(zeilen(ausgang.tabellen[Klassentabelle]),
              (QStringList{QStringLiteral("Abel|V|N-Abel|Keine Klasse|Herren|"),
                           QStringLiteral("Berg|V|N-Berg|Keine Klasse|keine Änderung|")}));
    EXPECT_EQ(spalten(abel).value(QStringLiteral("Klasse")).toInt(), 4);
    EXPECT_EQ(spalten(berg).value(QStringLiteral("Klasse")).toInt(), 0);
    // Berg's class was declined and stays 0, yet the fee follows the found class Herren.
    EXPECT_EQ(betrag(berg, "Beitrag"), QStringLiteral("120,00"));
    // Cramer was the member being asked about when the pass was cancelled, and gets no amounts
    // either.
    EXPECT_EQ(betrag(cramer, "Beitrag"), QStringLiteral("0,00"));
    EXPECT_EQ(betrag(dorn, "Beitrag"), QStringLiteral("0,00"));
    EXPECT_EQ(zeilen(ausgang.tabellen[Beitragstabelle]).size(), 2);
}

// Only the list's rows take part, with "Selektierte Mitglieder" only the
// marked ones; without a "Selektiert" column that choice is refused with a
// reason, "Alle Mitglieder" still works.
TEST_F(Klassenanpassung_Lauf, NurDieZeilenDerListe)
{
    const int abel = mitglied(QStringLiteral("Abel"), 1980, QStringLiteral("M"));
    const int berg = mitglied(QStringLiteral("Berg"), 1980, QStringLiteral("M"));
    const int cramer = mitglied(QStringLiteral("Cramer"), 1980, QStringLiteral("M"));
    listefuellen();
    // The rows are sorted by surname, so index 1 is Berg.
    liste.zeilen[1].selektiert = true;
    liste.zeilen.removeLast(); // Cramer is not in the view

    Optionen o = alleKaestchen();
    o.nurSelektierte = true;
    Datenanpassung::Ausgang ausgang =
        Datenanpassung::anpassen(db, liste, o, beitragsatzzeilen(), [](const QString&) { return Antwort::Ja; });
    EXPECT_EQ(spalten(abel).value(QStringLiteral("Klasse")).toInt(), 0);
    EXPECT_EQ(spalten(berg).value(QStringLiteral("Klasse")).toInt(), 4);

    // Removes the column the choice of marked members depends on; the same options as before must
    // now end in an error text.
    liste.spalten.removeLast();
    // An empty function can be passed because the question option is off and nothing is asked.
    ausgang = Datenanpassung::anpassen(db, liste, o, beitragsatzzeilen(), {});
    EXPECT_TRUE(ausgang.fehler.contains(QStringLiteral("keine Spalte \"Selektiert\"")));
    o.nurSelektierte = false;
    ausgang = Datenanpassung::anpassen(db, liste, o, beitragsatzzeilen(), {});
    EXPECT_TRUE(ausgang.fehler.isEmpty());
    EXPECT_EQ(spalten(abel).value(QStringLiteral("Klasse")).toInt(), 4);
    // Cramer is stored in the database but was taken off the list, so even "Alle Mitglieder" does
    // not reach this member.
    EXPECT_EQ(spalten(cramer).value(QStringLiteral("Klasse")).toInt(), 0);
}

// A member that cannot be written makes the whole pass change nobody.
TEST_F(Klassenanpassung_Lauf, EinFehlerBeimSchreibenAendertNiemanden)
{
    const int abel = mitglied(QStringLiteral("Abel"), 1980, QStringLiteral("M"));
    const int berg = mitglied(QStringLiteral("Berg"), 1980, QStringLiteral("M"));
    // The trigger refuses updates of Berg alone. Abel comes first in the list and could be
    // written, so Abel's unchanged class and fee show that the pass keeps all changes or none.
    const QByteArray sperre = "CREATE TRIGGER sperre BEFORE UPDATE ON Mitglieder WHEN new.ID = "
                              + QByteArray::number(berg) + " BEGIN SELECT RAISE(ABORT, 'gesperrt'); END";
    ASSERT_EQ(sqlite3_exec(db.handle(), sperre.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    const Datenanpassung::Ausgang ausgang = anpassen(alleKaestchen());

    EXPECT_TRUE(ausgang.fehler.contains(QStringLiteral("gesperrt"))) << ausgang.fehler.toStdString();
    EXPECT_FALSE(ausgang.geaendert);
    EXPECT_EQ(spalten(abel).value(QStringLiteral("Klasse")).toInt(), 0);
    EXPECT_EQ(betrag(abel, "Beitrag"), QStringLiteral("0,00"));
}

// The amount is padded with zeros to five digits before the comma and has two after it. Longer
// amounts are not cut, the minus sign stands before the padding, and half a cent is rounded up:
// 0,005 becomes 00000,01.
TEST(Klassenanpassung, BetragstextMitFuenfVorkommastellen)
{
    const std::vector<std::pair<const char*, const char*>> faelle{
        {"12,5", "00012,50"}, {"0", "00000,00"}, {"12000", "12000,00"}, {"123456,78", "123456,78"},
        {"-3", "-00003,00"}, {"0,005", "00000,01"}};
    for (const auto& [betrag, text] : faelle)
        EXPECT_EQ(betragstext(euro(betrag)), QString::fromLatin1(text)) << betrag;
}

// The report: the head, then all five tables, also the empty ones.
TEST_F(Klassenanpassung_Lauf, BerichtMitAllenFuenfTabellen)
{
    // A name with an apostrophe must reach the database and the report unchanged. Born 2010, this
    // member becomes Schüler.
    mitglied(QStringLiteral("O'Brien"), 2010, QStringLiteral("M"));
    const Datenanpassung::Ausgang ausgang = anpassen(alleKaestchen());
    const QString datei = datenordner + QStringLiteral("KLASAEND.TXT");
    ASSERT_TRUE(Datenanpassung::berichtschreiben(datei, ausgang));
    const QString text = Textdatei::dekodieren(dateiinhalt(datei));
    // In the file each cell is closed by "|", so the empty note leaves two at the end of the row,
    // unlike the text that zeilen builds.
    EXPECT_TRUE(text.contains(QStringLiteral("Vorgenommene Änderungen an den Klassendaten\r\n#t#\r\n<Nachname|<Vorname|"
                                             "<Mitgliedsnr|<Klasse alt|<Klasse neu|<Hinweise|\r\n#s#\r\n"
                                             "O'Brien|V|N-O'Brien|Keine Klasse|Schüler||\r\n#e#\r\n\r\n\r\n\r\n")
                                  ));
    EXPECT_TRUE(text.contains(QStringLiteral(">Standgelt alt|>Standgeld neu|<Hinweise|")));
    for (const char* titel : {"Beiträgen", "Pflichtstunden", "Ersatzleistungen für Pflichtstunden", "Standgelder"})
        EXPECT_TRUE(text.contains(QStringLiteral("Vorgenommene Änderungen an den ") + QString::fromUtf8(titel)));
    // Each table closes with one "#e#", so the count shows that none of the five was left out or
    // written twice.
    EXPECT_EQ(text.count(QStringLiteral("#e#")), 5);
}
