#include "lists/Listenumgebung.h"

#include "core/Datenordner.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "lists/Detaillistenfenster.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

namespace {

const QString keineDaten = QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden");

// Adler (active, selected), Bauer (passive), O'Neil (deceased) and Zorn
// (left the club) in surname order.
class DetaillistenTest : public Listenumgebung
{
protected:
    void SetUp() override
    {
        Listenumgebung::SetUp();
        adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0, true);
        bauer = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("P"), 0);
        oneil = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Owen"), QStringLiteral("V"), 0);
        zorn = mitglied(QStringLiteral("Zorn"), QStringLiteral("Zita"), QStringLiteral("Z"), 0);
        setzen(adler, QStringLiteral("Mitgliedsnr"), QStringLiteral("1"));
        setzen(bauer, QStringLiteral("Mitgliedsnr"), QStringLiteral("2"));
        setzen(oneil, QStringLiteral("Mitgliedsnr"), QStringLiteral("3"));
        setzen(zorn, QStringLiteral("Mitgliedsnr"), QStringLiteral("4"));
        hauptlistefuellen();
    }

    // Opens a detail list through its menu item, sets the common choices
    // (all members, the three statuses, whole period, per member) and
    // hands the window over.
    void listen(const char* punkt, const std::function<void(Detaillistenfenster&)>& handlung)
    {
        menuepunkt(QString::fromLatin1(punkt), [&](QDialog& w) {
            auto* f = qobject_cast<Detaillistenfenster*>(&w);
            ASSERT_NE(f, nullptr);
            f->opti[0]->setChecked(true);
            for (int i = 0; i < 3; ++i)
                f->kon[std::size_t(i)]->setChecked(true);
            f->kon[3]->setChecked(false);
            f->optizeit[0]->setChecked(true);
            handlung(*f);
        });
    }

    static void zeitraum(Detaillistenfenster& f, const QString& von, const QString& bis)
    {
        f.tdat[0]->setText(von);
        f.tdat[1]->setText(bis);
        f.optizeit[1]->setChecked(true);
    }

    static QStringList block(const QString& titel, const QString& kopf, const QStringList& zeilen,
                             const QString& anzahl = QString())
    {
        QStringList b{titel, QStringLiteral("#t#"), kopf, QStringLiteral("#s#")};
        b << zeilen << QStringLiteral("#e#");
        if (!anzahl.isEmpty())
            b << anzahl;
        b << QString() << QString();
        return b;
    }

    int adler = 0, bauer = 0, oneil = 0, zorn = 0;
};

// Honours per member: nothing marked gives both notices and lists every
// kind and honour; rows ordered by date (none first); a fourth row brings
// the count line; a kind stored with an apostrophe is offered as stored
// and finds its rows; rows without kind are never listed;
// the left member is not listed.
TEST_F(DetaillistenTest, EhrungenJeMitglied)
{
    ehrung(adler, "15.03.2021", "Verband", "Gold");
    ehrung(adler, QVariant(), "Verein", "Bronze");
    ehrung(adler, "01.02.2020", "Verein", "Silber");
    for (const char* tag : {"01.01.2001", "01.01.2002", "01.01.2003", "01.01.2004"})
        ehrung(bauer, tag, "Verein", "Silber");
    ehrung(oneil, "01.01.2010", "Kreis'", "Gold");
    ehrung(oneil, "01.01.2011", QVariant(), "Gold");
    ehrung(zorn, "01.01.2012", "Verein", "Gold");
    listen("Mehrlist", [](Detaillistenfenster& f) {
        EXPECT_EQ(f.li[0]->count(), 4); // "", "Kreis'", "Verband", "Verein"
        EXPECT_EQ(f.li[0]->item(1)->text(), QStringLiteral("Kreis'"));
        f.ok->click();
        f.abbvKlick();
    });
    EXPECT_EQ(meldungen(),
              (QStringList{QStringLiteral("Es war keine zu berücksichtigende Ehrungsart markiert. Deshalb werden jetzt "
                                          "alle Ehrungsarten gelistet!"),
                           QStringLiteral("Es war keine zu berücksichtigende Ehrungen markiert. Deshalb werden jetzt "
                                          "alle Ehrungen gelistet!")}));
    const QString kopf = QStringLiteral("<Datum|<Art|<Ehrung|");
    QStringList zeilen{QStringLiteral("Ehrungen"), QString(), QString()};
    zeilen << block(QStringLiteral("Ehrungen von Adler Änne 1"), kopf,
                    {QStringLiteral("|Verein|Bronze|"), QStringLiteral("01.02.2020|Verein|Silber|"),
                     QStringLiteral("15.03.2021|Verband|Gold|")});
    zeilen << block(QStringLiteral("Ehrungen von Bauer Bernd 2"), kopf,
                    {QStringLiteral("01.01.2001|Verein|Silber|"), QStringLiteral("01.01.2002|Verein|Silber|"),
                     QStringLiteral("01.01.2003|Verein|Silber|"), QStringLiteral("01.01.2004|Verein|Silber|")},
                    QStringLiteral("Anzahl Ehrungen: 4"));
    zeilen << block(QStringLiteral("Ehrungen von O'Neil Owen 3"), kopf, {QStringLiteral("01.01.2010|Kreis'|Gold|")});
    EXPECT_EQ(berichtstext(QStringLiteral("EHRLIST.TXT")), erwartet(zeilen));
    // Every entry was marked by the notices and is remembered so.
    EXPECT_EQ(einstelltexte[Einstelltextslot::ehrungsarten], QStringLiteral(";;Kreis';Verband;Verein;"));
}

// The overview over a period, sorted by kind and honour: rows of all
// members in one table by their text column, rows without a date left
// out, the sum line after more than three rows; only marked kinds count.
TEST_F(DetaillistenTest, EhrungsuebersichtImZeitraumNachText)
{
    ehrung(adler, "15.03.2021", "Verband", "Gold");
    ehrung(adler, QVariant(), "Verein", "Bronze");
    ehrung(adler, "01.02.2020", "Verein", "Silber");
    ehrung(bauer, "01.01.2020", "Verein", "Ehrennadel");
    ehrung(bauer, "31.12.2021", "Verband", "Bronze");
    ehrung(bauer, "01.01.2022", "Verband", "Bronze");
    ehrung(bauer, "02.02.2020", "Kreis", "Wimpel");
    listen("Mehrlist", [this](Detaillistenfenster& f) {
        f.alleKlick(0);
        f.li[0]->item(0)->setSelected(false); // "Kreis"
        f.alleKlick(2);
        f.kon[3]->setChecked(true);
        f.optisort[1]->setChecked(true);
        zeitraum(f, QStringLiteral("01.01.2020"), QStringLiteral("31.12.2021"));
        f.ok->click();
        f.reject();
    });
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(berichtstext(QStringLiteral("EHRLIST.TXT")),
              erwartet({QStringLiteral("Ehrungen"), QString(), QString(), QStringLiteral("#t#"),
                        QStringLiteral("<Datum|<Art|<Ehrung|<Nachname|<Vorname|"), QStringLiteral("#s#"),
                        QStringLiteral("31.12.2021|Verband|Bronze|Bauer|Bernd|"),
                        QStringLiteral("15.03.2021|Verband|Gold|Adler|Änne|"),
                        QStringLiteral("01.01.2020|Verein|Ehrennadel|Bauer|Bernd|"),
                        QStringLiteral("01.02.2020|Verein|Silber|Adler|Änne|"), QStringLiteral("#e#"), QString(),
                        QStringLiteral("Summe der gelisteten Ehrungen: 4")}));
}

// Lines that sort equal stand in the main list's order of their members
// (namesakes by their number there), not in the query's order: by date,
// whatever their kind and honour, a member's own lines of one date as the
// query gives them; by text, namesakes with the same honour whatever its
// date.
TEST_F(DetaillistenTest, EhrungsuebersichtGleicheZeilenInDerFolgeDerHauptliste)
{
    const int meier1 = mitglied(QStringLiteral("Meier"), QStringLiteral("Max"), QStringLiteral("A"), 0);
    const int meier2 = mitglied(QStringLiteral("Meier"), QStringLiteral("Max"), QStringLiteral("A"), 0);
    hauptlistefuellen();
    ehrung(oneil, "01.01.2019", "Verein", "Urkunde");
    ehrung(oneil, "01.01.2020", "Verein", "Anstecknadel");
    ehrung(meier2, "01.01.2020", "Kreis", "Krug");
    ehrung(adler, "01.01.2020", "Verein", "Zinnteller");
    ehrung(meier1, "01.01.2020", "Verein", "Krug");
    ehrung(bauer, "01.01.2020", "Kreis", "Wimpel");
    ehrung(adler, "01.01.2020", "Kreis", "Becher");
    ehrung(meier2, "01.01.2018", "Verein", "Ehrennadel");
    ehrung(meier1, "01.01.2021", "Verein", "Ehrennadel");
    ehrung(adler, "01.01.2022", "Verein", "Ehrennadel");
    const auto uebersicht = [this](int sortierung) {
        listen("Mehrlist", [sortierung](Detaillistenfenster& f) {
            f.alleKlick(0);
            f.alleKlick(2);
            f.kon[3]->setChecked(true);
            f.optisort[std::size_t(sortierung)]->setChecked(true);
            f.ok->click();
            f.reject();
        });
        return berichtstext(QStringLiteral("EHRLIST.TXT"));
    };
    const auto erwartetMit = [this](const QStringList& zeilen) {
        return erwartet(QStringList{QStringLiteral("Ehrungen"), QString(), QString(), QStringLiteral("#t#"),
                                    QStringLiteral("<Datum|<Art|<Ehrung|<Nachname|<Vorname|"), QStringLiteral("#s#")}
                        + zeilen
                        + QStringList{QStringLiteral("#e#"), QString(),
                                      QStringLiteral("Summe der gelisteten Ehrungen: 10")});
    };
    EXPECT_EQ(uebersicht(0), erwartetMit({QStringLiteral("01.01.2018|Verein|Ehrennadel|Meier|Max|"),
                                          QStringLiteral("01.01.2019|Verein|Urkunde|O'Neil|Owen|"),
                                          QStringLiteral("01.01.2020|Kreis|Becher|Adler|Änne|"),
                                          QStringLiteral("01.01.2020|Verein|Zinnteller|Adler|Änne|"),
                                          QStringLiteral("01.01.2020|Kreis|Wimpel|Bauer|Bernd|"),
                                          QStringLiteral("01.01.2020|Verein|Krug|Meier|Max|"),
                                          QStringLiteral("01.01.2020|Kreis|Krug|Meier|Max|"),
                                          QStringLiteral("01.01.2020|Verein|Anstecknadel|O'Neil|Owen|"),
                                          QStringLiteral("01.01.2021|Verein|Ehrennadel|Meier|Max|"),
                                          QStringLiteral("01.01.2022|Verein|Ehrennadel|Adler|Änne|")}));
    EXPECT_EQ(uebersicht(1), erwartetMit({QStringLiteral("01.01.2020|Kreis|Becher|Adler|Änne|"),
                                          QStringLiteral("01.01.2020|Kreis|Krug|Meier|Max|"),
                                          QStringLiteral("01.01.2020|Kreis|Wimpel|Bauer|Bernd|"),
                                          QStringLiteral("01.01.2020|Verein|Anstecknadel|O'Neil|Owen|"),
                                          QStringLiteral("01.01.2022|Verein|Ehrennadel|Adler|Änne|"),
                                          QStringLiteral("01.01.2021|Verein|Ehrennadel|Meier|Max|"),
                                          QStringLiteral("01.01.2018|Verein|Ehrennadel|Meier|Max|"),
                                          QStringLiteral("01.01.2020|Verein|Krug|Meier|Max|"),
                                          QStringLiteral("01.01.2019|Verein|Urkunde|O'Neil|Owen|"),
                                          QStringLiteral("01.01.2020|Verein|Zinnteller|Adler|Änne|")}));
}

// With no honours at all the pick lists are empty: after the notices the
// report says there is nothing, without a broken query.
TEST_F(DetaillistenTest, OhneEhrungenKeineDaten)
{
    listen("Mehrlist", [](Detaillistenfenster& f) {
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(meldungen().size(), 2);
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(berichtstext(QStringLiteral("EHRLIST.TXT")),
              erwartet({QStringLiteral("Ehrungen"), QString(), QString(), keineDaten}));
}

// Pick lists that cannot be read (here the honours column is gone): they
// stay empty, OK says so and makes no list over the old report, and
// "Schließen" keeps the remembered marks.
TEST_F(DetaillistenTest, EhrungenLesefehlerSchreibtNichtsUndBehaeltDieWahl)
{
    ehrung(adler, "15.03.2021", "Verband", "Gold");
    einstelltexte[Einstelltextslot::ehrungsarten] = QStringLiteral(";Verband;");
    einstelltexte[Einstelltextslot::ehrungstexte] = QStringLiteral(";Gold;");
    ASSERT_TRUE(Textdatei::schreiben(datenordner + QStringLiteral("EHRLIST.TXT"), {QStringLiteral("alt")}));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("alter table Ehrungen rename column Ehrung to Ehrungstext")));
    listen("Mehrlist", [](Detaillistenfenster& f) {
        EXPECT_EQ(f.li[0]->count(), 0);
        EXPECT_EQ(f.li[1]->count(), 0);
        f.ok->click();
        f.abbvKlick();
    });
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(QStringLiteral("Die Daten konnten nicht aus der Datenbank gelesen werden: ")))
        << meldungen()[0].toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 0);
    EXPECT_EQ(berichtstext(QStringLiteral("EHRLIST.TXT")), QStringLiteral("alt\r\n"));
    EXPECT_EQ(einstelltexte[Einstelltextslot::ehrungsarten], QStringLiteral(";Verband;"));
    EXPECT_EQ(einstelltexte[Einstelltextslot::ehrungstexte], QStringLiteral(";Gold;"));
}

// The checks of every detail list, in the frame's order, in one message;
// the old report stays. The pin list tests its dates as dates too.
TEST_F(DetaillistenTest, PruefungenAllerDetaillisten)
{
    struct Fall
    {
        const char* was;
        bool status;
        const char* von;
        const char* bis;
        QStringList zeilen;
    };
    const QString status = QStringLiteral("...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben "
                                          "werden muß.");
    const QString datum = QStringLiteral("...ein Datum nicht korrekt ist.");
    const QString folge = QStringLiteral("...das Datum 'von' kleiner sein muß als das Datum 'bis'.");
    const Fall faelle[] = {
        {"no status, a bad date", false, "31.02.2020", "01.03.2020", {status, datum}},
        {"an empty date", true, "", "01.03.2020", {datum}},
        {"no date of the calendar", true, "99.99.9999", "01.03.2020", {datum}},
        {"dates the wrong way round", true, "02.03.2020", "01.03.2020", {folge}},
        {"the same day", true, "01.03.2020", "01.03.2020", {}},
    };
    const std::pair<const char*, const char*> listen_[] = {
        {"Mehrlist", "Die Ehrungen können nicht gelistet werden weil..."},
        {"mlaufbahnlist", "Die Laufbahnen/Funktionen können nicht gelistet werden weil..."},
        {"Msportlist", "Die Sportgeräte können nicht gelistet werden weil..."},
        {"mnadellist", "Die Leistungsnadeln können nicht gelistet werden weil..."},
    };
    ehrung(adler, "01.03.2020", "Verein", "Gold");
    for (const auto& [punkt, ueberschrift] : listen_)
        for (const Fall& fall : faelle) {
            dialoge.protokoll.clear();
            listen(punkt, [&](Detaillistenfenster& f) {
                f.alleKlick(0);
                f.alleKlick(2);
                for (int i = 0; i < 3; ++i)
                    f.kon[std::size_t(i)]->setChecked(fall.status);
                zeitraum(f, QString::fromLatin1(fall.von), QString::fromLatin1(fall.bis));
                f.ok->click();
                f.reject();
            });
            const QString was = QString::fromLatin1(punkt) + QLatin1Char(' ') + QString::fromLatin1(fall.was);
            if (fall.zeilen.isEmpty()) {
                EXPECT_EQ(viewerGeoeffnet(), 1) << was.toStdString();
            } else {
                EXPECT_EQ(meldungen(), QStringList{weilMeldungstext(QString::fromUtf8(ueberschrift), fall.zeilen)})
                    << was.toStdString();
                EXPECT_EQ(viewerGeoeffnet(), 0) << was.toStdString();
            }
        }
}

// Careers under a period: an entry counts when its start or its end lies
// in it, not when it only spans it; no end date gives an empty cell.
TEST_F(DetaillistenTest, LaufbahnenMitEinemDatumImZeitraum)
{
    laufbahn(adler, "01.01.2010", "31.12.2030", QStringLiteral("Kassierer"));   // spans the period
    laufbahn(adler, "01.06.2020", QVariant(), QStringLiteral("Schriftführer")); // starts in it, no end
    laufbahn(adler, QVariant(), "01.07.2020", QStringLiteral("Jugendwart"));     // no start, ends in it
    laufbahn(adler, "01.01.2019", "31.01.2020", QStringLiteral("Sportleiter")); // ends in it
    laufbahn(bauer, "01.01.2000", "31.12.2001", QStringLiteral("Beisitzer"));   // outside: no block
    listen("mlaufbahnlist", [](Detaillistenfenster& f) {
        f.optisort[0]->setChecked(true);
        zeitraum(f, QStringLiteral("01.01.2020"), QStringLiteral("31.12.2020"));
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(berichtstext(QStringLiteral("LAUFBAHN.TXT")),
              erwartet(QStringList{QStringLiteral("Laufbahnen/Funktionen"), QString(), QString()}
                       + block(QStringLiteral("Laufbahn/Funktionen von Adler Änne 1"),
                               QStringLiteral("<Am/Von|<Bis|<Laufbahn/Funktion|"),
                               {QStringLiteral("|01.07.2020|Jugendwart|"),
                                QStringLiteral("01.01.2019|31.01.2020|Sportleiter|"),
                                QStringLiteral("01.06.2020||Schriftführer|")})));
}

// Weapons: without "verkaufte" a sold weapon is left out and no sale
// column shows; with all three boxes the block has eight columns and the
// overview ten, the name before the remark; numbers sort as text.
TEST_F(DetaillistenTest, WaffenSpaltenUndVerkaufte)
{
    waffe(adler, QStringLiteral("9"), QStringLiteral("Pistole"), "02.01.2019");
    waffe(adler, QStringLiteral("10"), QStringLiteral("Gewehr"), "01.02.2019", "01.03.2020",
          QStringLiteral("Müller"), QStringLiteral("verkauft"));
    waffe(bauer, QStringLiteral("11"), QStringLiteral("Flinte"), QVariant());
    listen("Msportlist", [](Detaillistenfenster& f) {
        for (int i = 4; i <= 6; ++i)
            f.kon[std::size_t(i)]->setChecked(false);
        f.optisort[0]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    const QString kurz = QStringLiteral("<Waffennr|<Waffenart|<Kaliber|<Erwerbsdatum|<WBK|");
    EXPECT_EQ(berichtstext(QStringLiteral("WAFFELIS.TXT")),
              erwartet(QStringList{QStringLiteral("Sportgeräte (Waffen)"), QString(), QString()}
                       + block(QStringLiteral("Sportgeräte (Waffen) von Adler Änne 1"), kurz,
                               {QStringLiteral("9|Pistole|.22|02.01.2019|WBK1|")})
                       + block(QStringLiteral("Sportgeräte (Waffen) von Bauer Bernd 2"), kurz,
                               {QStringLiteral("11|Flinte|.22||WBK1|")})));
    listen("Msportlist", [](Detaillistenfenster& f) {
        for (int i = 4; i <= 6; ++i)
            f.kon[std::size_t(i)]->setChecked(true);
        f.kon[3]->setChecked(true);
        f.optisort[0]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(berichtstext(QStringLiteral("WAFFELIS.TXT")),
              erwartet({QStringLiteral("Sportgeräte (Waffen)"), QString(), QString(), QStringLiteral("#t#"),
                        kurz + QStringLiteral("<Verk.Datum|<Vor-/Nachbesitzer|<Nachname|<Vorname|<Bemerkung|"),
                        QStringLiteral("#s#"),
                        QStringLiteral("10|Gewehr|.22|01.02.2019|WBK1|01.03.2020|Müller|Adler|Änne|verkauft|"),
                        QStringLiteral("11|Flinte|.22||WBK1|||Bauer|Bernd||"),
                        QStringLiteral("9|Pistole|.22|02.01.2019|WBK1|||Adler|Änne||"), QStringLiteral("#e#")}));
}

// Achievement pins: per member with the count line after four pins; the
// overview sorted by rings as numbers, the shots left-aligned there.
TEST_F(DetaillistenTest, LeistungsnadelnJeMitgliedUndUebersicht)
{
    for (int i = 0; i < 4; ++i)
        nadel(adler, QStringLiteral("0%1.01.2020").arg(i + 1), QStringLiteral("DSB"), QStringLiteral("LG"), 40,
              QStringLiteral("Herren"), 90 + i, QStringLiteral("Gold"));
    nadel(bauer, "01.01.2019", QStringLiteral("BSSB"), QStringLiteral("LP"), 20, QStringLiteral("Senioren"), 100,
          QStringLiteral("Silber"));
    listen("mnadellist", [](Detaillistenfenster& f) {
        f.optisort[0]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    const QStringList text = berichtszeilen(QStringLiteral("M_NADLIST.TXT"));
    EXPECT_TRUE(text.contains(QStringLiteral("<Datum|<Schützenverband|<Disziplin|>Anz.Schuß|<Klasse|>Ringe|<Nadel|")));
    EXPECT_TRUE(text.contains(QStringLiteral("01.01.2020|DSB|LG|40|Herren|90|Gold|")));
    EXPECT_TRUE(text.contains(QStringLiteral("Anzahl Leistungsnadeln: 4")));
    listen("mnadellist", [](Detaillistenfenster& f) {
        f.kon[3]->setChecked(true);
        f.optisort[4]->setChecked(true);
        zeitraum(f, QStringLiteral("01.01.2019"), QStringLiteral("02.01.2020"));
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(berichtstext(QStringLiteral("M_NADLIST.TXT")),
              erwartet({QStringLiteral("Leistungsnadeln"), QString(), QString(), QStringLiteral("#t#"),
                        QStringLiteral("<Datum|<Schützenverband|<Disziplin|<Anz.Schuß|<Klasse|>Ringe|<Nadel|<Nachname|"
                                       "<Vorname|"),
                        QStringLiteral("#s#"), QStringLiteral("01.01.2020|DSB|LG|40|Herren|90|Gold|Adler|Änne|"),
                        QStringLiteral("02.01.2020|DSB|LG|40|Herren|91|Gold|Adler|Änne|"),
                        QStringLiteral("01.01.2019|BSSB|LP|20|Senioren|100|Silber|Bauer|Bernd|"),
                        QStringLiteral("#e#")}));
}

// The pins window is a dialog of fixed size, without minimise or maximise
// box, and a run leaves it as it is; the honours window stays resizable.
TEST_F(DetaillistenTest, LeistungsnadelnFensterHatFesteGroesse)
{
    nadel(adler, "01.01.2020", QStringLiteral("DSB"), QStringLiteral("LG"), 40, QStringLiteral("Herren"), 90,
          QStringLiteral("Gold"));
    listen("mnadellist", [](Detaillistenfenster& f) {
        f.show();
        QApplication::processEvents();
        const QSize groesse = f.size();
        EXPECT_EQ(f.minimumSize(), groesse);
        EXPECT_EQ(f.maximumSize(), groesse);
        EXPECT_FALSE(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        f.ok->click();
        QApplication::processEvents();
        EXPECT_EQ(f.size(), groesse);
        EXPECT_EQ(f.maximumSize(), groesse);
        f.reject();
    });
    EXPECT_FALSE(berichtszeilen(QStringLiteral("M_NADLIST.TXT")).isEmpty()); // the run was made
    listen("Mehrlist", [](Detaillistenfenster& f) {
        f.show();
        QApplication::processEvents();
        EXPECT_NE(f.minimumSize(), f.maximumSize());
        f.reject();
    });
}

// Closing a detail list with "&Schließen" shares its choices with the
// others (the sort only between honours and careers); closing otherwise
// keeps nothing; the exited-members box is never kept.
TEST_F(DetaillistenTest, GeteilteWahlNurNachSchliessen)
{
    const auto waehlen = [](Detaillistenfenster& f) {
        f.opti[1]->setChecked(true);
        f.kon[1]->setChecked(false);
        f.kon[4]->setChecked(true);
        f.kon[3]->setChecked(true);
        f.optisort[1]->setChecked(true);
        zeitraum(f, QStringLiteral("01.01.2020"), QStringLiteral("31.12.2020"));
    };
    menuepunkt(QStringLiteral("Mehrlist"), [&](QDialog& w) {
        waehlen(dynamic_cast<Detaillistenfenster&>(w));
        w.reject();
    });
    EXPECT_TRUE(einstelltexte[Einstelltextslot::ergebnisvom].isEmpty());
    menuepunkt(QStringLiteral("Mehrlist"), [&](QDialog& w) {
        auto& f = dynamic_cast<Detaillistenfenster&>(w);
        waehlen(f);
        f.abbvKlick();
    });
    menuepunkt(QStringLiteral("mlaufbahnlist"), [](QDialog& w) {
        auto& f = dynamic_cast<Detaillistenfenster&>(w);
        EXPECT_TRUE(f.opti[1]->isChecked());
        EXPECT_FALSE(f.kon[1]->isChecked());
        EXPECT_FALSE(f.kon[4]->isChecked());
        EXPECT_TRUE(f.kon[3]->isChecked());
        EXPECT_TRUE(f.optisort[1]->isChecked());
        EXPECT_TRUE(f.optizeit[1]->isChecked());
        EXPECT_EQ(f.tdat[0]->text(), QStringLiteral("01.01.2020"));
        w.reject();
    });
    menuepunkt(QStringLiteral("Msportlist"), [](QDialog& w) {
        auto& f = dynamic_cast<Detaillistenfenster&>(w);
        EXPECT_TRUE(f.optisort[0]->isChecked());
        EXPECT_TRUE(f.kon[3]->isChecked());
        w.reject();
    });
}

} // namespace
