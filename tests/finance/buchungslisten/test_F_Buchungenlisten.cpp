#include "finance/Finanzumgebung.h"
#include "platform/Dateiersetzung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "finance/buchungslisten/F_Buchungenlisten.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Testverein.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QDate>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QString bericht = QStringLiteral("BLBEIT.TXT");
const char* const keineDaten = "Keine Daten mit den gewünschten Selektionen gefunden";

// A club of five: Adler (active, class-dependent rate), Bauer (passive,
// rate 2, the first line of the rates), O'Neil (deceased, an apostrophe in
// the name, no rate), Zorn (left the club) and Xaver (active, not in the
// database any more, but still a row of the main list).
class F_BuchungenlistenTest : public Finanzumgebung
{
protected:
    void SetUp() override
    {
        Finanzumgebung::SetUp();
        beitragsatzsetzen(1, beitragsatzzeilebilden(1, {QStringLiteral("Jugend"), *Betrag::lesen(u"30"), 5.0f,
                                                        *Betrag::lesen(u"10"), Betrag()}));
        adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), QVariant(), true);
        bauer = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("P"), QVariant());
        oneil = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Owen"), QStringLiteral("V"), QVariant());
        zorn = mitglied(QStringLiteral("Zorn"), QStringLiteral("Zita"), QStringLiteral("Z"), QVariant(), true);
        stammdaten(adler, "1001", "Kreissparkasse", "12345678", "4711", 1, "Anna Adler", "120", "1234,5", "10",
                   "7,5", "2,5", "0,1");
        stammdaten(bauer, "1002", "Volksbank", "87654321", "815", 2, QString(), "30", "-10", "5", "10", "0", "0");
        stammdaten(oneil, "1003", QString(), QString(), QString(), 0, QString(), "", "", "", "", "", "");
        stammdaten(zorn, "1004", QString(), QString(), QString(), 0, QString(), "0", "0", "0", "0", "0", "0");
        hauptlistefuellen();
        liste.zeilen.append({4711, QStringLiteral("Xaver"), QStringLiteral("Xena")});
    }

    void stammdaten(int id, const char* nummer, const QString& bank, const QString& blz, const QString& konto,
                    int satz, const QString& inhaber, const char* beitrag, const char* offen, const char* pflicht,
                    const char* ersatz, const char* stunden, const char* kosten)
    {
        auto wert = [](const char* text) { return QString::fromLatin1(text); };
        ASSERT_TRUE(db.ausfuehren(
            QStringLiteral("update Mitglieder set Mitgliedsnr = ?, Bank = ?, BLZ = ?, Kontonr = ?, Beitragsatz = ?, "
                           "Kontoinhaber = ?, Beitrag = ?, Beitrag_offen = ?, Pflichtstunden = ?, Ersatzleistung = ?, "
                           "Stunden_offen = ?, Kosten_offen = ? where ID = ?"),
            {wert(nummer), bank, blz, konto, satz, inhaber, wert(beitrag), wert(offen), wert(pflicht), wert(ersatz),
             wert(stunden), wert(kosten), id}));
    }

    void buchung(int kennung, const char* datum, const char* art, const QVariant& zugang, const QVariant& abgang,
                 const char* bemerkung)
    {
        ASSERT_TRUE(db.ausfuehren(
            QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)"),
            {QDate::fromString(QString::fromLatin1(datum), QStringLiteral("dd.MM.yyyy")), zugang, abgang,
             QString::fromLatin1(art), QString::fromUtf8(bemerkung), kennung}));
    }

    std::unique_ptr<F_Buchungenlisten> oeffnen()
    {
        auto f = std::make_unique<F_Buchungenlisten>(liste);
        f->aktivieren();
        return f;
    }

    // Ticks the three statuses and the name columns, chooses the kind.
    static void waehlen(F_Buchungenlisten& f, Buchungslistenart art)
    {
        for (int i = 0; i < 3; ++i) {
            f.kon[i]->setChecked(true);
            f.konlist[i]->setChecked(true);
        }
        f.optilist[std::size_t(art)]->setChecked(true);
    }

    static QString z(const char* text) { return QString::fromUtf8(text); }

    // The list of all fee bookings, as the window writes it.
    QString beitragsliste()
    {
        auto f = oeffnen();
        waehlen(*f, Buchungslistenart::Beitraege);
        f->ok->click();
        return berichtstext(bericht);
    }

    // A member's block of fee bookings with its rows.
    static QStringList beitragsblock(const char* titel, std::initializer_list<const char*> zeilen)
    {
        QStringList block{z(titel), z("#t#"), z("<Datum|>Forderung|>Bezahlt|>Offen|<Bemerkung|"), z("#s#")};
        for (const char* zeile : zeilen)
            block << z(zeile);
        return block << z("#e#") << QString();
    }

    int adler = 0, bauer = 0, oneil = 0, zorn = 0;
};

// Every column of the master data for active, passive and deceased members
// in the main list's order: the rate as its name, amounts and hours with
// two decimals, Null as "0,00", the apostrophe as stored; the member
// who left the club and the row without a member are not listed.
TEST_F(F_BuchungenlistenTest, StammdatenAllerSpalten)
{
    auto f = oeffnen();
    waehlen(*f, Buchungslistenart::Stammdaten);
    for (QCheckBox* k : f->konlist)
        k->setChecked(true);
    f->ok->click();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, bericht);
    EXPECT_EQ(berichtstext(bericht),
              erwartet({z("Alle Buchungen lt. der gewünschten Auswahl"), QString(), z("#t#"),
                        z("<Nachname|<Vorname|<Mtg-Nummer|<Bank|<BLZ|<Konto|<Beitragsatz|<Kontoinhaber|>J-Beitrag|"
                          ">Off-Beitr.|>Pflichtstd|>Ersatzleist|>Off-Std.|>Off-Kosten|"),
                        z("#s#"),
                        z("Adler|Anna|1001|Kreissparkasse|12345678|4711|Klassenabhängig|Anna Adler|120,00|1234,50|"
                          "10,00|7,50|2,50|0,10|"),
                        z("Bauer|Bernd|1002|Volksbank|87654321|815|Jugend||30,00|-10,00|5,00|10,00|0,00|0,00|"),
                        z("O'Neil|Owen|1003||||||0,00|0,00|0,00|0,00|0,00|0,00|"), z("#e#")}));
}

// A few columns only, the selected members only, and the members who left
// the club ticked as well.
TEST_F(F_BuchungenlistenTest, StammdatenAusgewaehlterSpaltenUndSelektierterMitglieder)
{
    auto f = oeffnen();
    waehlen(*f, Buchungslistenart::Stammdaten);
    f->konlist[1]->setChecked(false);
    f->konlist[6]->setChecked(true);
    f->konlist[13]->setChecked(true);
    f->opti[1]->setChecked(true);
    f->kon[3]->setChecked(true);
    f->ok->click();
    EXPECT_EQ(berichtstext(bericht),
              erwartet({z("Alle Buchungen lt. der gewünschten Auswahl"), QString(), z("#t#"),
                        z("<Nachname|<Mtg-Nummer|<Beitragsatz|>Off-Kosten|"), z("#s#"),
                        z("Adler|1001|Klassenabhängig|0,10|"), z("Zorn|1004||0,00|"), z("#e#")}));
}

// All fee bookings: one block per member with fee bookings, in date order,
// then by claim, then by payment; the open amount exact after each row; an
// empty claim shows "0,00" and leaves the amount; other kinds stay out.
TEST_F(F_BuchungenlistenTest, AlleBeitragsbuchungenMitOffenemBetrag)
{
    buchung(adler, "01.01.2024", "B", z("16777216,01"), QVariant(), "Mitgliedsbeitrag 01.01.2024");
    buchung(adler, "15.02.2024", "B", z("0"), z("0,01"), "Teilzahlung");
    buchung(adler, "15.02.2024", "B", QVariant(), z("16777216"), "Zahlung");
    buchung(adler, "10.01.2024", "S", z("10"), z("0"), "Stunden");
    buchung(bauer, "01.01.2023", "B", z("0,1"), z("0"), "Alt");
    for (int i = 0; i < 2; ++i)
        buchung(bauer, "01.01.2024", "B", z("0,1"), z("0"), "Zehntel");
    buchung(bauer, "01.06.2024", "B", z("0"), z("0,3"), "Zahlung");
    buchung(oneil, "01.01.2024", "K", z("5"), z("0"), "Kosten");
    EXPECT_EQ(beitragsliste(),
              erwartet(QStringList{z("Alle Beitragsbuchungen"), QString()}
                       + beitragsblock("Adler Anna 1001",
                                       {"01.01.2024|16777216,01|0,00|16777216,01|Mitgliedsbeitrag 01.01.2024|",
                                        "15.02.2024|0,00|16777216,00|0,01|Zahlung|",
                                        "15.02.2024|0,00|0,01|0,00|Teilzahlung|"})
                       + beitragsblock("Bauer Bernd 1002",
                                       {"01.01.2023|0,10|0,00|0,10|Alt|", "01.01.2024|0,10|0,00|0,20|Zehntel|",
                                        "01.01.2024|0,10|0,00|0,30|Zehntel|",
                                        "01.06.2024|0,00|0,30|0,00|Zahlung|"})));
}

// Bookings entered in any order and for members in turn stand in each
// member's block by date, claim (a whole amount beside a decimal one by
// value) and payment, equal ones in the order they were entered.
TEST_F(F_BuchungenlistenTest, BuchungenInBeliebigerFolgeErfasst)
{
    buchung(bauer, "01.03.2024", "B", z("2"), z("0"), "Bauer März");
    buchung(adler, "15.02.2024", "B", z("2"), z("0"), "Zwei");
    buchung(bauer, "01.01.2024", "B", z("1"), z("0"), "Bauer Januar");
    buchung(adler, "15.02.2024", "B", z("1,5"), z("0"), "Anderthalb");
    buchung(adler, "15.02.2024", "B", z("2"), z("0"), "Zwei wieder");
    buchung(adler, "31.12.2023", "B", z("10"), z("0"), "Vorjahr");
    buchung(adler, "15.02.2024", "B", z("2"), z("-1"), "Mit Gutschrift");
    EXPECT_EQ(beitragsliste(),
              erwartet(QStringList{z("Alle Beitragsbuchungen"), QString()}
                       + beitragsblock("Adler Anna 1001",
                                       {"31.12.2023|10,00|0,00|10,00|Vorjahr|",
                                        "15.02.2024|1,50|0,00|11,50|Anderthalb|",
                                        "15.02.2024|2,00|-1,00|14,50|Mit Gutschrift|",
                                        "15.02.2024|2,00|0,00|16,50|Zwei|", "15.02.2024|2,00|0,00|18,50|Zwei wieder|"})
                       + beitragsblock("Bauer Bernd 1002", {"01.01.2024|1,00|0,00|1,00|Bauer Januar|",
                                                            "01.03.2024|2,00|0,00|3,00|Bauer März|"})));
}

// A member numbered far beyond the others, as an imported club may have
// them, gets its block like every other.
TEST_F(F_BuchungenlistenTest, MitgliedMitWeitEntfernterNummer)
{
    const int weit = 2000000000;
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set ID = ? where ID = ?"), {weit, bauer}));
    for (auto& zeile : liste.zeilen)
        if (zeile.id == bauer)
            zeile.id = weit;
    buchung(weit, "01.01.2024", "B", z("5"), z("0"), "Beitrag");
    buchung(adler, "01.01.2024", "B", z("7"), z("0"), "Beitrag");
    EXPECT_EQ(beitragsliste(),
              erwartet(QStringList{z("Alle Beitragsbuchungen"), QString()}
                       + beitragsblock("Adler Anna 1001", {"01.01.2024|7,00|0,00|7,00|Beitrag|"})
                       + beitragsblock("Bauer Bernd 1002", {"01.01.2024|5,00|0,00|5,00|Beitrag|"})));
}

// Duty hours of a period: both ends belong to it, the open amount starts
// at 0 with its first booking; the title names the period as typed.
TEST_F(F_BuchungenlistenTest, StundenbuchungenImZeitraum)
{
    buchung(bauer, "31.12.2023", "S", z("99"), z("0"), "Vorher");
    buchung(bauer, "01.01.2024", "S", z("10"), z("0"), "Jahrespflichtstd. dazubuchen");
    buchung(bauer, "20.05.2024", "S", z("0"), z("2,5"), "Arbeitseinsatz");
    buchung(bauer, "31.12.2024", "S", z("0"), z("12"), "Stundenausgl.");
    buchung(bauer, "01.01.2025", "S", z("7"), z("0"), "Danach");
    buchung(adler, "01.03.2024", "B", z("10"), z("0"), "Beitrag");
    auto f = oeffnen();
    waehlen(*f, Buchungslistenart::StundenZeitraum);
    f->tdat[0]->setText(z("01.01.2024"));
    f->tdat[1]->setText(z("31.12.2024"));
    f->ok->click();
    EXPECT_EQ(berichtstext(bericht),
              erwartet({z("Alle Stundenbuchungen vom 01.01.2024 bis 31.12.2024"), QString(), z("Bauer Bernd 1002"),
                        z("#t#"), z("<Datum|>Forderung|>Geleistet|>Offen|<Bemerkung|"), z("#s#"),
                        z("01.01.2024|10,00|0,00|10,00|Jahrespflichtstd. dazubuchen|"),
                        z("20.05.2024|0,00|2,50|7,50|Arbeitseinsatz|"), z("31.12.2024|0,00|12,00|-4,50|Stundenausgl.|"),
                        z("#e#"), QString()}));

    // A start after the end lists nothing, whatever the run before found.
    f->tdat[0]->setText(z("01.01.2025"));
    f->ok->click();
    EXPECT_EQ(berichtstext(bericht),
              erwartet({z("Alle Stundenbuchungen vom 01.01.2025 bis 31.12.2024"), QString(), z(keineDaten)}));
    // No member selected: nothing to list, the master-data table stays empty.
    for (auto& zeile : liste.zeilen)
        zeile.selektiert = false;
    f->opti[1]->setChecked(true);
    f->optilist[0]->setChecked(true);
    f->konlist[3]->setChecked(true);
    f->ok->click();
    EXPECT_EQ(berichtstext(bericht),
              erwartet({z("Alle Buchungen lt. der gewünschten Auswahl"), QString(), z("#t#"),
                        z("<Nachname|<Vorname|<Mtg-Nummer|<Bank|"), z("#s#"), z("#e#"), z(keineDaten)}));
    EXPECT_EQ(viewerGeoeffnet(), 3);
}

// The four refusals, the first that applies: nothing is written, nothing
// shown, no choice remembered.
TEST_F(F_BuchungenlistenTest, UnvollstaendigeAuswahlWirdAbgelehnt)
{
    struct Fall
    {
        const char* name;
        std::function<void(F_Buchungenlisten&)> einstellen;
        const char* meldung;
    };
    const char* status = "Die gewünschten Daten können nicht gelistet werden. Bitte überprüfen Sie, ob Sie die Daten "
                         "der aktiven/passiven/verstorbenen Mitglieder listen möchten!";
    const char* namen = "Bitte geben Sie an, welche Mitgliedsdaten (Nachname, Vorname, Mitgliedsnummer) von den "
                        "Mitgliedern gelistet werden soll!";
    const char* felder = "Bitte geben Sie an, welche Datenfelder der Bank-, Kosten- und Beitragsdaten gelistet "
                         "werden sollen!";
    const char* datum = "Die Datumangaben (Zeitraum von...bis) nicht korrekt ist!";
    const std::vector<Fall> faelle{
        {"nur Ausgetretene", [](F_Buchungenlisten& f) {
             for (int i = 0; i < 3; ++i)
                 f.kon[i]->setChecked(false);
             f.kon[3]->setChecked(true);
         }, status},
        {"kein Status und keine Spalte", [](F_Buchungenlisten& f) {
             f.kon[1]->setChecked(false);
             f.kon[0]->setChecked(false);
             f.kon[2]->setChecked(false);
             f.konlist[0]->setChecked(false);
         }, status},
        {"Buchungsliste ohne Namensspalte", [](F_Buchungenlisten& f) {
             for (int i = 0; i < 3; ++i)
                 f.konlist[i]->setChecked(false);
             f.optilist[1]->setChecked(true);
         }, namen},
        {"Stammdaten nur mit Namen", [](F_Buchungenlisten& f) { f.optilist[0]->setChecked(true); }, felder},
        {"Zeitraum ohne Ende", [](F_Buchungenlisten& f) {
             f.optilist[4]->setChecked(true);
             f.tdat[0]->setText(QStringLiteral("01.01.2024"));
         }, datum},
        {"Zeitraum mit unmöglichem Tag", [](F_Buchungenlisten& f) {
             f.optilist[6]->setChecked(true);
             f.tdat[0]->setText(QStringLiteral("31.02.2024"));
             f.tdat[1]->setText(QStringLiteral("31.12.2024"));
         }, datum},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        einstellwerte[Einstellslot::buchungslistenart] = 3;
        dialoge.protokoll.clear();
        auto f = oeffnen();
        waehlen(*f, Buchungslistenart::Stammdaten);
        fall.einstellen(*f);
        f->ok->click();
        EXPECT_EQ(meldungen(), QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_FALSE(QFile::exists(datenordner + bericht));
        EXPECT_EQ(viewerGeoeffnet(), 0);
        EXPECT_EQ(einstellwerte[Einstellslot::buchungslistenart], 3);
    }
}

// The choices come back at the next opening, "Ausgetretene" unticked; a
// main list without the column "Selektiert" ends the run silently after
// the choices are stored.
TEST_F(F_BuchungenlistenTest, AuswahlWirdGemerktOhneAusgetretene)
{
    auto f = oeffnen();
    waehlen(*f, Buchungslistenart::KostenZeitraum);
    f->opti[1]->setChecked(true);
    f->kon[1]->setChecked(false);
    f->kon[3]->setChecked(true);
    f->konlist[9]->setChecked(true);
    f->tdat[0]->setText(z("01.01.2024"));
    f->tdat[1]->setText(z("30.06.2024"));
    liste.spalten.removeLast();
    f->ok->click();
    EXPECT_FALSE(QFile::exists(datenordner + bericht));
    EXPECT_EQ(viewerGeoeffnet(), 0);
    EXPECT_TRUE(meldungen().isEmpty());

    auto g = oeffnen();
    const Buchungslistenoptionen o = g->optionen();
    EXPECT_TRUE(o.mitglieder.selektierte);
    EXPECT_EQ(o.mitglieder.status, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(o.art, Buchungslistenart::KostenZeitraum);
    for (int i = 0; i < stammdatenspaltenanzahl; ++i)
        EXPECT_EQ(o.spalten[std::size_t(i)], i < 3 || i == 9) << i;
    EXPECT_EQ(o.von, z("01.01.2024"));
    EXPECT_EQ(o.bis, z("30.06.2024"));
}

// A report that cannot be written is told; the viewer does not open on
// whatever stands under that name.
TEST_F(F_BuchungenlistenTest, NichtSchreibbareListeWirdGemeldet)
{
    ASSERT_TRUE(QDir(datenordner).mkdir(bericht));
    auto f = oeffnen();
    waehlen(*f, Buchungslistenart::Beitraege);
    f->ok->click();
    // The list's sentence, then the step that failed and the system's reason.
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(z("Die Liste BLBEIT.TXT konnte nicht geschrieben werden.") + QStringLiteral("\r\n\r\n"))) << meldungen()[0].toStdString();
    EXPECT_TRUE(meldungen()[0].endsWith(Dateiersetzung::systemgrund(EISDIR))) << meldungen()[0].toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 0);
    EXPECT_TRUE(QFileInfo(datenordner + bericht).isDir());
}

// A database that cannot be opened is told; the older list stays as it
// was and the viewer does not open. "Letzte &Liste" shows it again without
// writing anything.
TEST_F(F_BuchungenlistenTest, FehlendeDatenbankUndLetzteListe)
{
    buchung(adler, "01.01.2024", "B", z("10"), z("0"), "Beitrag");
    auto f = oeffnen();
    waehlen(*f, Buchungslistenart::Beitraege);
    f->ok->click();
    const QString vorher = berichtstext(bericht);
    ASSERT_TRUE(vorher.contains(QStringLiteral("Adler Anna 1001")));
    ASSERT_EQ(viewerGeoeffnet(), 1);

    f->optilist[2]->setChecked(true);
    const QString pfad = datenbankpfad;
    datenbankpfad = datenordner + QStringLiteral("fehlt.mdb");
    f->ok->click();
    datenbankpfad = pfad;
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Datenbank ") + datenordner
                                       + QStringLiteral("fehlt.mdb konnte nicht geöffnet werden.")});
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(berichtstext(bericht), vorher);

    f->letzteliste->click();
    EXPECT_EQ(viewerGeoeffnet(), 2);
    EXPECT_EQ(listendatei, bericht);
    EXPECT_EQ(berichtstext(bericht), vorher);
}

// "&Hilfe" shows the window's own section of the help file.
TEST_F(F_BuchungenlistenTest, HilfeZeigtDenAbschnittDesFensters)
{
    auto f = oeffnen();
    QStringList gezeigt;
    dialoge.fensterbehandlung = [&](QWidget& w) { gezeigt << w.objectName(); };
    f->hilfe->click();
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("S_Hilfemodul")});
    EXPECT_TRUE(hilfetext.startsWith(z("BEITRÄGE, PFLICHTSTUNDEN UND KOSTEN LISTEN"))) << hilfetext.toStdString();
    EXPECT_TRUE(meldungen().isEmpty());
}

// The finance tab's list button opens the window on the main list, not on
// the editor's member; afterwards the editor holds the return guard.
TEST_F(F_BuchungenlistenTest, ListenknopfDesFinanzreiters)
{
    buchung(adler, "01.01.2024", "B", z("10"), z("0"), "Beitrag");
    buchung(bauer, "01.01.2024", "B", z("20"), z("0"), "Beitrag");
    liste.aktuelleZeileSetzen(1);
    aufrufmodus = 3001;
    M_Mitgliedereingabe editor(liste);
    editor.aktivieren();
    bool gesehen = false;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* fenster = qobject_cast<F_Buchungenlisten*>(&w)) {
            gesehen = true;
            waehlen(*fenster, Buchungslistenart::Beitraege);
            fenster->ok->click();
            fenster->reject();
        }
    };
    ASSERT_TRUE(editor.finanzen->comlisten_finanzen->isEnabled());
    editor.finanzen->comlisten_finanzen->click();
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(hilfetext, QStringLiteral("x"));
    const QString text = berichtstext(bericht);
    EXPECT_TRUE(text.contains(QStringLiteral("Adler Anna 1001")) && text.contains(QStringLiteral("Bauer Bernd 1002")))
        << text.toStdString();
}

} // namespace

// "B&uchungen listen" in the menu "&Finanzen" opens the window.
class Buchungslistenmenue : public Hauptfenstertest
{
};

TEST_F(Buchungslistenmenue, OeffnetDasFenster)
{
    EXPECT_EQ(menuepunkteOeffnen({"Mbeitrag"}), QStringList{QStringLiteral("F_Buchungenlisten")});
}
