/*
 * Tests how the payment list is built from the members, the choices in the window and the order of
 * the main list. zahler() adds a member, glaeubiger() supplies a usable Sepawahl that a test then
 * alters, and listebauen() runs the build. The outcome is read from SEPA.DAT, from the rows of the
 * window and from the logged messages. One table covers the line a single member yields; the other
 * tests cover order, selection, the stops before writing and the report on members left out.
 */
#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "finance/sepa/lastschrift/frmSEPA.h"

#include <QFile>

#include <algorithm>
#include <functional>

namespace {

// One member, one choice and the line that must result from them.
struct Aufbaufall
{
    const char* name;
    // Columns that differ from the member zahler() creates by default; a null QVariant stands for
    // a column without a value.
    std::vector<std::pair<QString, QVariant>> spalten;
    // Changes the prepared choice in place, so a case names just the settings it depends on.
    std::function<void(Sepawahl&)> wahl;
    // The line of SEPA.DAT; %1 stands for the member's ID. Empty: no line.
    const char* zeile;
};

// The BIC and IBAN cells most cases share, with the bar that ends the IBAN. Cases with other bank
// data write the cells out.
const char* const konto = "COBADEFFXXX|DE89370400440532013000|";

// Turns a pattern into the expected line: the id goes in wherever its placeholder stands, then the
// K placeholder becomes the shared bank cells. An empty pattern stays empty, which the test reads
// as no line.
QString erwartet(const char* muster, int id)
{
    QString zeile = QString::fromUtf8(muster);
    zeile.replace(QStringLiteral("%1"), QString::number(id)); // some expected lines carry no id
    return zeile.replace(QStringLiteral("<K>"), QString::fromLatin1(konto));
}

const Aufbaufall aufbaufaelle[] = {
    {"Monatlich8_33", {{"Beitrag", "100"}}, [](Sepawahl& w) { w.option = 3; },
     "MUELLER HANS|<K>Beitrag 2024|8,33|%1|%1|01.03.2020|"},
    {"Halbjaehrlich", {{"Beitrag", "75"}}, [](Sepawahl& w) { w.option = 1; },
     "MUELLER HANS|<K>Beitrag 2024|37,50|%1|%1|01.03.2020|"},
    {"Vierteljaehrlich", {{"Beitrag", "30"}}, [](Sepawahl& w) { w.option = 2; },
     "MUELLER HANS|<K>Beitrag 2024|7,50|%1|%1|01.03.2020|"},
    {"HalberCentAufgerundet", {{"Beitrag", "1.5"}}, [](Sepawahl& w) { w.option = 3; },
     "MUELLER HANS|<K>Beitrag 2024|0,13|%1|%1|01.03.2020|"},
    {"MitStandgeld", {{"Beitrag", "60"}, {"Standgeld", "25"}}, [](Sepawahl& w) { w.kon[0] = true; },
     "MUELLER HANS|<K>Beitrag 2024|85,00|%1|%1|01.03.2020|"},
    {"OffeneBetraege",
     {{"Beitrag_offen", "40"}, {"Kosten_offen", "12.5"}, {"Stunden_offen", 3.0}, {"Ersatzleistung", "10"}},
     [](Sepawahl& w) { w.option = 4; w.kon[1] = w.kon[2] = w.kon[3] = true; },
     "MUELLER HANS|<K>Beitrag 2024|82,50|%1|%1|01.03.2020|"},
    {"Barzahler", {{"Beitrag", "60"}, {"Zahlungsart", 1}}, [](Sepawahl&) {}, ""},
    {"OhneZahlungsart", {{"Beitrag", "60"}, {"Zahlungsart", QVariant()}}, [](Sepawahl&) {}, ""},
    {"OhneBIC", {{"Beitrag", "60"}, {"BIC", ""}}, [](Sepawahl&) {},
     "MUELLER HANS||DE89370400440532013000|Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"OesterreichOhneBIC", {{"Beitrag", "60"}, {"BIC", QVariant()}, {"IBAN", "AT61 1904 3002 3457 3201"}},
     [](Sepawahl&) {}, "MUELLER HANS||AT61 1904 3002 3457 3201|Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"BICMitLeerzeichen", {{"Beitrag", "60"}, {"BIC", " cobadeffxxx "}}, [](Sepawahl&) {},
     "MUELLER HANS|<K>Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"SchweizOhneBIC", {{"Beitrag", "60"}, {"BIC", ""}, {"IBAN", "CH9300762011623852957"}}, [](Sepawahl&) {}, ""},
    {"UngueltigeIBAN", {{"Beitrag", "60"}, {"IBAN", "DE00370400440532013000"}}, [](Sepawahl&) {}, ""},
    {"OhneIBAN", {{"Beitrag", "60"}, {"IBAN", ""}}, [](Sepawahl&) {}, ""},
    {"AchtstelligeBIC", {{"Beitrag", "60"}, {"BIC", "cobadeff"}}, [](Sepawahl&) {},
     "MUELLER HANS|COBADEFF|DE89370400440532013000|Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"FalscheBIC", {{"Beitrag", "60"}, {"BIC", "COBAD3FFXXX"}}, [](Sepawahl&) {}, ""},
    {"LangerName", {{"Beitrag", "60"}, {"Nachname", "Schützengesellschaft Müggendorf-Oberzell"}}, [](Sepawahl&) {},
     "SCHUETZENGESELLSCHAFT MUEGGENDORF-OBERZELL HANS|<K>Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"BICKleinMitLeerzeichen", {{"Beitrag", "60"}, {"BIC", " cobadeff "}}, [](Sepawahl&) {},
     "MUELLER HANS|COBADEFF|DE89370400440532013000|Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"MandatInDerZukunft", {{"Beitrag", "60"}, {"Mandatsdatum", "2999-01-01"}}, [](Sepawahl&) {}, ""},
    {"OhneMandatsdatum", {{"Beitrag", "60"}, {"Mandatsdatum", QVariant()}},
     [](Sepawahl& w) { w.mandatsdatum.clear(); }, ""},
    {"Verstorben", {{"Beitrag", "60"}, {"Aktiv", "V"}}, [](Sepawahl&) {}, ""},
    {"BeitragNull", {{"Beitrag", "0"}}, [](Sepawahl&) {}, ""},
    {"NichtSelektiert", {{"Beitrag", "60"}}, [](Sepawahl& w) { w.konselekt = true; }, ""},
    {"KontoinhaberMitStrich", {{"Beitrag", "60"}, {"Kontoinhaber", "Müller|Meier"}}, [](Sepawahl&) {},
     "MUELLER MEIER|<K>Beitrag 2024|60,00|%1|%1|01.03.2020|"},
    {"VerwendungMitNummer", {{"Beitrag", "60"}, {"Mitgliedsnr", "105"}, {"Nachname", "Ähre"}, {"Vorname", "Fuß"}},
     [](Sepawahl& w) { w.konverwendung = true; },
     "AEHRE FUSS|<K>Beitrag 2024 105 Mandat %1 Ähre Fuß|60,00|%1|%1|01.03.2020|"},
    {"NummerAlsId", {{"Beitrag", "60"}, {"Mitgliedsnr", "105"}},
     [](Sepawahl& w) { w.konidart = true; w.konverwendung = true; },
     "MUELLER HANS|<K>Beitrag 2024 105 Mandat 105 Mueller Hans|60,00|105|105|01.03.2020|"},
    {"NummerAlsIdOhneNummer", {{"Beitrag", "60"}, {"Nachname", "Ähre"}, {"Vorname", "Fuß"}},
     [](Sepawahl& w) { w.konidart = true; w.konverwendung = true; },
     "AEHRE FUSS|<K>Beitrag 2024  Mandat  Ähre Fuß|60,00|%1|%1|01.03.2020|"},
    {"MandatsdatumDesFensters", {{"Beitrag", "60"}, {"Mandatsdatum", QVariant()}},
     [](Sepawahl& w) { w.mandatsdatum = QStringLiteral("01.02.2014"); },
     "MUELLER HANS|<K>Beitrag 2024|60,00|%1|%1|01.02.2014|"},
    {"Ausgleich", {{"Beitrag_offen", "40"}}, [](Sepawahl& w) { w.option = 4; w.kon[1] = w.kon[4] = true; },
     "MUELLER HANS|<K>Beitrag 2024|40,00|%1|%1|01.03.2020|%1;40.00;;;;40.00"},
    {"StundenMitIhremGeld",
     {{"Beitrag_offen", "40"}, {"Stunden_offen", 3.0}, {"Ersatzleistung", "10"}, {"Standgeld", "20"}},
     [](Sepawahl& w) { w.option = 4; w.kon[0] = w.kon[1] = w.kon[3] = w.kon[4] = true; },
     "MUELLER HANS|<K>Beitrag 2024|90,00|%1|%1|01.03.2020|%1;40.00;;3.00;30.00;90.00"},
    {"StundenOhneSatzNichtAusgeglichen",
     {{"Kosten_offen", "5"}, {"Stunden_offen", 4.0}, {"Ersatzleistung", "0"}},
     [](Sepawahl& w) { w.option = 4; w.kon[2] = w.kon[3] = w.kon[4] = true; },
     "MUELLER HANS|<K>Beitrag 2024|5,00|%1|%1|01.03.2020|%1;;5.00;;;5.00"},
};

// Lastschriftumgebung is already a test fixture, so the parameter is mixed in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Zahlungslistenaufbau : public Lastschriftumgebung, public ::testing::WithParamInterface<Aufbaufall>
{
};

} // namespace

TEST_P(Zahlungslistenaufbau, SchreibtDieZeileDesMitglieds)
{
    const Aufbaufall& fall = GetParam();
    Spalten spalten = fall.spalten;
    // A case may set the surname as a column. It is looked up because zahler() also wants it as an
    // argument; otherwise Mueller is used.
    const auto nachname = std::find_if(spalten.begin(), spalten.end(), [](auto& s) { return s.first == "Nachname"; });
    const int id = zahler(nachname == spalten.end() ? QStringLiteral("Mueller") : nachname->second.toString(),
                          QStringLiteral("Hans"), spalten);
    // Empties the first name in the main list's row. The expected lines still contain it, for
    // example HANS after the long surname, which shows that the payer's name comes from the
    // member's record and not from the list.
    if (nachname != spalten.end())
        liste.zeilen.last().vorname = QString();
    Sepawahl wahl = glaeubiger();
    // Applied after the defaults, so the case has the last word.
    fall.wahl(wahl);
    listebauen(wahl);
    const QString zeile = erwartet(fall.zeile, id);
    // Compares the whole file, so a surplus line fails as well as a wrong one.
    EXPECT_EQ(sepadat(), zeile.isEmpty() ? QStringList() : QStringList{zeile});
    // The window has to hold the same number of rows as the file.
    EXPECT_EQ(fenster().zahlungsliste().size(), zeile.isEmpty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Wahl, Zahlungslistenaufbau, ::testing::ValuesIn(aufbaufaelle),
                         [](const auto& p) { return std::string(p.param.name); });

using Zahlungslistenbau = Lastschriftumgebung;

TEST_F(Zahlungslistenbau, FolgtDerHauptlisteUndLaesstDasJournalUnberuehrt)
{
    // Zander gets the lower id, Berg the higher one.
    const int a = zahler("Zander", "Anna", {{"Beitrag_offen", "40"}});
    const int b = zahler("Berg", "Bert", {{"Beitrag_offen", "25"}});
    // Pays cash and is not selected, so no debit may arise from this member.
    zahler("Barmann", "Carl", {{"Beitrag_offen", "25"}, {"Zahlungsart", 1}});
    // Puts Berg first, so that the order of the list and that of the ids differ and the result
    // shows which one is followed.
    liste.zeilen.swapItemsAt(0, 1);
    liste.zeilen[0].selektiert = true;
    liste.zeilen[1].selektiert = true;
    Sepawahl wahl = glaeubiger();
    wahl.option = 4;
    wahl.kon[1] = wahl.kon[4] = true;
    // Restricts the build to the selected rows, which here are the first two.
    wahl.konselekt = true;
    listebauen(wahl);
    const QStringList zeilen = sepadat();
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith("BERG BERT|"));
    EXPECT_TRUE(zeilen[1].startsWith("ZANDER ANNA|"));
    // Although flag 4 asks for settlement, building merely notes in the line what will be settled.
    // No journal entry is made and the open columns keep their amounts.
    EXPECT_EQ(anzahl("Finanzen"), 0);
    EXPECT_EQ(spalten(a).value("Beitrag_offen").value<Betrag>(), betrag("40"));
    EXPECT_EQ(spalten(b).value("Beitrag_offen").value<Betrag>(), betrag("25"));
}

// The members are read in the order of their IDs; the debits and the
// members left out come in the order of the main list all the same, and a
// member the list does not show stays out.
TEST_F(Zahlungslistenbau, NimmtNurDieMitgliederDerListeInIhrerFolge)
{
    // Owes a fee but pays cash: such a member is left out and named in the message.
    const Spalten bar{{"Beitrag", "60"}, {"Zahlungsart", 1}};
    zahler("Adam", "Bar", bar);
    zahler("Berg", "Bert", {{"Beitrag", "60"}});
    zahler("Cramer", "Ausserhalb", {{"Beitrag", "60"}});
    zahler("Dorn", "Bar", bar);
    zahler("Eck", "Emil", {{"Beitrag", "60"}});
    // Removes Cramer from the main list while the member stays in the database.
    liste.zeilen.removeAt(2);
    std::reverse(liste.zeilen.begin(), liste.zeilen.end()); // Eck, Dorn, Berg, Adam
    listebauen(glaeubiger());
    QStringList namen;
    for (const Zahlungszeile& z : fenster().zahlungsliste())
        namen << z.zellen[Zahlungszeile::zahler];
    // Cramer is absent although the fee is owed, and Eck precedes Berg as in the reversed list.
    EXPECT_EQ(namen, QStringList({"ECK EMIL", "BERG BERT"}));
    ASSERT_FALSE(dialoge.meldungstexte().isEmpty());
    // The blank lines on both sides belong to the check: they prove that the block names Dorn and
    // Adam and nobody else, so Cramer is not reported either.
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains("\r\n\r\nDorn, Bar: Barzahler\r\nAdam, Bar: Barzahler\r\n\r\n"))
        << dialoge.meldungstexte()[0].toStdString();
}

// Goes through the conditions that end a build early. In each of them an existing SEPA.DAT must
// survive unchanged.
TEST_F(Zahlungslistenbau, HaeltVorDemSchreibenAn)
{
    // Both members get the number 7, which the last case needs: two members with a number, but one
    // distinct number.
    zahler("Zander", "Anna", {{"Beitrag", "40"}, {"Mitgliedsnr", "7"}});
    zahler("Berg", "Bert", {{"Beitrag", "40"}, {"Mitgliedsnr", "7"}});
    // A line of eight cells with just the first one filled, easy to recognise if it is still
    // there.
    const QByteArray alt = "ALT|||||||\r\n";
    QFile datei(datenordner + "SEPA.DAT");
    // Writes the old file anew before each case, so that no case depends on what the one before it
    // left behind.
    const auto vorher = [&] {
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(alt);
        datei.close();
    };
    struct Halt
    {
        std::function<void(Sepawahl&)> wahl;
        // Answers in the order of the questions. Empty where the build stops with a notice and has
        // nothing to ask.
        std::deque<Antwort> antworten;
        QString meldung;
    };
    // In the second case flag 4 alone does not count as a choice of costs; one of the items has to
    // be ticked. The fourth case answers Yes to overwriting and is then stopped by the duplicate
    // numbers.
    const Halt faelle[] = {
        {[](Sepawahl& w) { w.verwendung = "   "; }, {}, "Sie haben noch keinen Verwendungszweck angegeben."},
        {[](Sepawahl& w) { w.option = 4; w.kon[4] = true; }, {},
         "Sie haben die 'Offenen Mitgliedsbeiträge, Kosten und Ersatzleistungen' ausgewählt. Bitte vermerken Sie "
         "dann im Bereich 'Sonderfunktionen', welche Kostenpunkte genau berücksichtigt werden sollen."},
        {[](Sepawahl&) {}, {Antwort::Nein},
         "Es existiert noch eine Datendatei vom letzten Datenträgeraustausch. Soll diese jetzt überschrieben "
         "werden?"},
        {[](Sepawahl& w) { w.konidart = true; }, {Antwort::Ja},
         "Sie haben angegeben, dass die Mitgliedsnummer, sofern vorhanden, als Mandanten-ID hergenommen werden soll. "
         "Es wurden insgesamt 2 Mitglieder mit Mitgliedsnummer gefunden, aber nur 1 Mitglieder haben eine "
         "unterschiedliche Mitgliedsnummer. Bitte ändern Sie zuerst die Mitgliedsnummer oder erstellen Sie die "
         "Datensätze mit der Datensatz-ID als Mandats-ID."},
    };
    for (const Halt& fall : faelle) {
        vorher();
        dialoge.protokoll.clear();
        dialoge.antworten = fall.antworten;
        Sepawahl wahl = glaeubiger();
        fall.wahl(wahl);
        listebauen(wahl);
        // The last message is the one that stopped the build; in the fourth case the question
        // about overwriting comes before it.
        EXPECT_EQ(dialoge.meldungstexte().last(), fall.meldung);
        // Holds even after a Yes to overwriting: the old file must not be touched before the
        // remaining checks have passed.
        EXPECT_EQ(dateiinhalt(datei.fileName()), alt);
    }
}

TEST_F(Zahlungslistenbau, LeereListeMeldetDieUrsache)
{
    zahler("Zander", "Anna", {{"Beitrag", "40"}});
    Sepawahl wahl = glaeubiger();
    // Nobody is selected in the main list, so the restriction leaves no member to collect from.
    wahl.konselekt = true;
    listebauen(wahl);
    EXPECT_EQ(dialoge.meldungstexte().last(),
              "Mit der aktuellen Einstellung konnten keine Daten eingelesen werden. Bitte prüfen Sie die Bankdaten "
              "(BIC und IBAN) oder lesen Sie nicht nur die selektierten Mitglieder ein!");
    // Without rows there is nothing to start.
    EXPECT_FALSE(fenster().findChild<QWidget*>("cmdStart")->isEnabled());
}

// Every member who owes something and cannot be debited is named with the
// reason, in the order of the main list, once the list is built; members
// who owe nothing or have left are no news. The IBAN alone is enough.
TEST_F(Zahlungslistenbau, NenntJedesAusgelasseneMitgliedMitGrund)
{
    // Ten members follow: three can be debited, five are left out with a reason, and two are not
    // mentioned.
    const Spalten beitrag{{"Beitrag", "60"}};
    zahler("Anger", "Nur IBAN", {{"Beitrag", "60"}, {"BIC", QVariant()}});
    zahler("Berg", "Mit BIC", beitrag);
    zahler("Huber", "Wien", {{"Beitrag", "60"}, {"BIC", ""}, {"IBAN", "AT611904300234573201"}});
    zahler("Bar", "Zahler", {{"Beitrag", "60"}, {"Zahlungsart", 1}});
    zahler("Ohne", "Mandat", {{"Beitrag", "60"}, {"Mandatsdatum", QVariant()}});
    // Relative to today, so the mandate still lies ahead whenever the test runs. The three days
    // must match heute(3) in the expected message.
    zahler("Spaet", "Mandat", {{"Beitrag", "60"}, {"Mandatsdatum", QDate::currentDate().addDays(3)}});
    zahler("Falsch", "Iban", {{"Beitrag", "60"}, {"IBAN", "DE00370400440532013000"}});
    zahler("Kein", "Konto", {{"Beitrag", "60"}, {"IBAN", ""}, {"BIC", ""}});
    // Would be left out as a cash payer, but with a fee of 0 there is nothing to report.
    zahler("Schuldlos", "Bar", {{"Beitrag", "0"}, {"Zahlungsart", 1}});
    zahler("Ausgetreten", "Bar", {{"Beitrag", "60"}, {"Zahlungsart", 1}, {"Aktiv", "Z"}});
    Sepawahl wahl = glaeubiger();
    // The date in the window stands in for a missing mandate date. Left set, it would let the
    // member Ohne be debited instead of being reported.
    wahl.mandatsdatum.clear();
    listebauen(wahl);

    QStringList zahler;
    for (const Zahlungszeile& z : fenster().zahlungsliste())
        zahler << z.zellen[Zahlungszeile::zahler] + "|" + z.zellen[Zahlungszeile::bic];
    // An empty BIC cell is fine for the German and the Austrian IBAN; the rows show it as empty
    // and do not fill it in.
    EXPECT_EQ(zahler, QStringList({"ANGER NUR IBAN|", "BERG MIT BIC|COBADEFFXXX", "HUBER WIEN|"}));
    // One message for all members together, not one per member. ASSERT guards the access to the
    // first entry below.
    ASSERT_EQ(dialoge.protokoll.size(), 1u) << dialoge.meldungstexte().join("\n").toStdString();
    EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);
    EXPECT_EQ(dialoge.meldungstexte()[0],
              "5 Mitglieder wurden nicht in die Zahlungsliste übernommen:\r\n\r\n"
              "Bar, Zahler: Barzahler\r\n"
              "Ohne, Mandat: kein Mandatsdatum\r\n"
              "Spaet, Mandat: Mandat erst ab " + heute(3) + "\r\n"
              "Falsch, Iban: IBAN DE00370400440532013000 ungültig\r\n"
              "Kein, Konto: keine IBAN\r\n\r\n"
              "Bitte ergänzen Sie die Daten in der Mitglieder-Eingabemaske und lesen Sie die Beiträge dann erneut ein.");
}
