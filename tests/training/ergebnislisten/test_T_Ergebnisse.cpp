#include "training/ergebnislisten/Ergebnislistenumgebung.h"
#include "platform/Dateiersetzung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/T_Ergebnisse.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>

#include <functional>
#include <memory>

namespace {

QString punkte(int anzahl, char zeichen)
{
    return QString(anzahl, QLatin1Char(zeichen));
}

void waehlen(QListWidget& liste, const QStringList& texte)
{
    for (int i = 0; i < liste.count(); ++i)
        liste.item(i)->setSelected(texte.contains(liste.item(i)->text()));
}

} // namespace

// The club of every test: members of each status, with class Null, 0, a
// real class and one beyond the class list; results of several kinds with
// Null dates and a Null result.
class T_ErgebnisseTest : public Ergebnislistenumgebung
{
protected:
    void SetUp() override
    {
        Ergebnislistenumgebung::SetUp();
        adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), 1, true);
        bauer = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("P"), 0);
        christ = mitglied(QStringLiteral("Christ"), QStringLiteral("Carl"), QStringLiteral("V"), 2);
        dorn = mitglied(QStringLiteral("Dorn"), QStringLiteral("Dora"), QStringLiteral("Z"), 2);
        eck = mitglied(QStringLiteral("Eck"), QStringLiteral("Emil"), QStringLiteral("A"), QVariant());
        fink = mitglied(QStringLiteral("Fink"), QStringLiteral("Frida"), QStringLiteral("A"), 40);
        const QString training = QStringLiteral("Training");
        ergebnis(adler, 0, QStringLiteral("12.03.2024"), 95, 10, training);
        ergebnis(adler, 0, QStringLiteral("01.02.2024"), 97, 8, training);
        ergebnis(adler, 0, QStringLiteral("05.05.2024"), 93.5, QVariant(), QStringLiteral("Wettkampf"));
        ergebnis(adler, 0, QVariant(), 90, 5, training);
        ergebnis(adler, 0, QStringLiteral("06.06.2024"), QVariant(), 5, training);
        ergebnis(adler, 5, QStringLiteral("10.01.2024"), 88, 3, training);
        ergebnis(bauer, 0, QStringLiteral("15.03.2024"), 91, 6, training);
        ergebnis(christ, 5, QStringLiteral("20.04.2024"), 85, 1, QStringLiteral("Wettkampf"));
        ergebnis(dorn, 0, QStringLiteral("01.01.2024"), 99, 9, training);
        ergebnis(eck, 0, QStringLiteral("02.02.2024"), 98, 9, training);
        ergebnis(fink, 0, QStringLiteral("03.03.2024"), 96, 9, training);
        hauptlistefuellen();
        // Active, passive and deceased members count.
        for (int i = 0; i < 3; ++i)
            einstellwerte[std::size_t(Einstellslot::ergebnisstatus + i)] = 1;
    }

    std::unique_ptr<T_Ergebnisse> oeffnen()
    {
        auto f = std::make_unique<T_Ergebnisse>(liste);
        EXPECT_TRUE(f->geladen());
        f->aktivieren();
        return f;
    }

    int adler = 0, bauer = 0, christ = 0, dorn = 0, eck = 0, fink = 0;
};

// The list member by member in the main list's order, per member the
// disciplines ascending, best result first, two results to a line; the
// member without a usable class, the one whose class lies beyond the class
// list and the one who left are passed over; the viewer shows the file.
TEST_F(T_ErgebnisseTest, ListetMitgliedsblockeMitDatumUndAusschussZweiJeZeile)
{
    auto f = oeffnen();
    f->kon[4]->setChecked(true);
    f->kon[5]->setChecked(true);
    f->t[0]->setText(QStringLiteral("0"));
    f->t[1]->setText(QStringLiteral("2"));
    f->ok[0]->click();

    EXPECT_EQ(berichtstext(QStringLiteral("ERGLIST.TXT")),
              erwartet({QStringLiteral("Ergebnislisten mit folgenden Kriterien:"),
                        QStringLiteral("Gesamter Zeitbereich (alles)"),
                        QStringLiteral("Max. zu listende Serien je Disziplin: Alle"),
                        QStringLiteral("Sortierung nach Ergebnis"), QString(), QString(),
                        QStringLiteral("Ergebnisse von Adler Anna"), punkte(25, '='),
                        QStringLiteral("Disziplin: Luftgewehr"), punkte(21, '-'),
                        QStringLiteral("01.02.2024   97,0 /    8,0    12.03.2024   95,0 /   10,0    "),
                        QStringLiteral("05.05.2024   93,5 /    0,0       90,0 /    5,0    "), QString(),
                        QStringLiteral("Disziplin: Luftpistole"), punkte(22, '-'),
                        QStringLiteral("10.01.2024   88,0 /    3,0    "), QString(), QString(), QString(),
                        QStringLiteral("Ergebnisse von Bauer Bernd"), punkte(26, '='),
                        QStringLiteral("Disziplin: Luftgewehr"), punkte(21, '-'),
                        QStringLiteral("15.03.2024   91,0 /    6,0    "), QString(), QString(), QString(),
                        QStringLiteral("Ergebnisse von Christ Carl"), punkte(26, '='),
                        QStringLiteral("Disziplin: Luftpistole"), punkte(22, '-'),
                        QStringLiteral("20.04.2024   85,0 /    1,0    "), QString(), QString(), QString()}));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, QStringLiteral("ERGLIST.TXT"));
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('|')).toStdString();
}

// Sorted by date with N = 1: the newest result of each discipline; the
// kind column pads to 22 characters and forces one result per line; a
// period keeps the dated results inside it only.
TEST_F(T_ErgebnisseTest, NachDatumMitArtUndZeitraum)
{
    auto f = oeffnen();
    f->optisort[1]->setChecked(true);
    f->kon[3]->setChecked(true);
    f->t[0]->setText(QStringLiteral("01"));
    f->t[1]->setText(QStringLiteral("3"));
    f->tdat[0]->setText(QStringLiteral("1.2.2024"));
    f->tdat[1]->setText(QStringLiteral("12.03.2024"));
    EXPECT_TRUE(f->optizeit[1]->isChecked());
    f->ok[0]->click();

    EXPECT_EQ(f->t[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(berichtstext(QStringLiteral("ERGLIST.TXT")),
              erwartet({QStringLiteral("Ergebnislisten mit folgenden Kriterien:"),
                        QStringLiteral("Ergebnisse vom 1.2.2024 bis 12.03.2024"),
                        QStringLiteral("Max. zu listende Serien je Disziplin: 01"),
                        QStringLiteral("Sortierung nach Datum"), QString(), QString(),
                        QStringLiteral("Ergebnisse von Adler Anna"), punkte(25, '='),
                        QStringLiteral("Disziplin: Luftgewehr"), punkte(21, '-'),
                        QStringLiteral("   95,0    Training              "), QString(), QString(), QString()}));
}

// Each fault of the choice is one line, in the fixed order, under the
// window's heading; nothing is written and no viewer opens; the choices
// stay (the series field trimmed, the columns field completed).
TEST_F(T_ErgebnisseTest, VerweigertFehlerhafteWahlMitAllenFehlerzeilen)
{
    struct Fall
    {
        const char* name;
        std::function<void(T_Ergebnisse&)> wahl;
        QStringList fehler;
    };
    const QString disziplin = QStringLiteral("...mindestend eine Disziplin ausgewählt werden muß.");
    const QString klasse = QStringLiteral("...mindestend eine Klasse ausgewählt werden muß.");
    const QString serien = QStringLiteral("...die Anzahl zu listender Serien zwischen 0 (alle) und 99 liegen muß.");
    const QString status = QStringLiteral(
        "...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben werden muß.");
    const QString datum = QStringLiteral("...ein Datum nicht korrekt ist.");
    const QString folge = QStringLiteral("...das Datum 'von' kleiner sein muß als das Datum 'bis'.");
    const std::vector<Fall> faelle{
        {"keine Disziplin, dann andere Fehler",
         [](T_Ergebnisse& f) {
             f.alle[1]->click();
             f.alle[3]->click();
             f.t[0]->setText(QStringLiteral("  "));
         },
         {disziplin, klasse, serien}},
        {"leere Serien und kein Status",
         [](T_Ergebnisse& f) {
             f.t[0]->setText(QString());
             for (int i : {0, 1, 2, 13})
                 f.kon[std::size_t(i)]->setChecked(false);
         },
         {serien, status}},
        {"ungültiges Datum",
         [](T_Ergebnisse& f) {
             f.tdat[0]->setText(QStringLiteral("31.02.2024"));
             f.tdat[1]->setText(QStringLiteral("01.03.2024"));
         },
         {datum}},
        {"von nach bis",
         [](T_Ergebnisse& f) {
             f.tdat[0]->setText(QStringLiteral("02.03.2024"));
             f.tdat[1]->setText(QStringLiteral("01.03.2024"));
         },
         {folge}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        dialoge.protokoll.clear();
        QFile::remove(datenordner + QStringLiteral("ERGLIST.TXT"));
        auto f = oeffnen();
        f->t[0]->setText(QStringLiteral(" 3 "));
        f->t[1]->setText(QString());
        fall.wahl(*f);
        f->ok[0]->click();
        QString text = QStringLiteral("Die Ergebnisse können nicht gelistet werden, weil...\r\n\r\n");
        for (const QString& zeile : fall.fehler)
            text += zeile + QStringLiteral("\r\n");
        EXPECT_EQ(meldungen(), QStringList{text});
        EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("ERGLIST.TXT")));
        EXPECT_EQ(viewerGeoeffnet(), 0);
        EXPECT_EQ(f->t[1]->text(), QStringLiteral("4"));
    }
}

// An invalid date is no fault while the whole period is chosen; a
// database without results refuses with "keine Daten".
TEST_F(T_ErgebnisseTest, DatumNurImZeitraumGeprueftOhneErgebnisseKeineDaten)
{
    {
        auto f = oeffnen();
        f->t[0]->setText(QStringLiteral("0"));
        f->tdat[0]->setText(QStringLiteral("xx"));
        f->optizeit[0]->setChecked(true);
        f->ok[0]->click();
        EXPECT_TRUE(meldungen().isEmpty());
        EXPECT_EQ(viewerGeoeffnet(), 1);
    }
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Ergebnisse")));
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("0"));
    f->ok[0]->click();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Ergebnisse können nicht gelistet werden, weil...\r\n\r\n"
                                                      "...keine Daten vorhanden sind.\r\n")});
}

// The choices come back when the window opens again: member choice,
// statuses, period, kinds, series, columns, fields and sort; "Ausgetretene"
// is cleared at every opening, and no kind chosen means all are remembered.
TEST_F(T_ErgebnisseTest, MerktSichDieWahlBeimSchliessen)
{
    {
        auto f = oeffnen();
        f->opti[1]->setChecked(true);
        f->kon[1]->setChecked(false);
        f->kon[13]->setChecked(true);
        f->kon[3]->setChecked(true);
        f->kon[5]->setChecked(true);
        f->optisort[1]->setChecked(true);
        f->tdat[0]->setText(QStringLiteral("01.01.2024"));
        f->tdat[1]->setText(QStringLiteral("31.12.2024"));
        f->optizeit[0]->setChecked(true);
        f->t[0]->setText(QStringLiteral("7"));
        f->t[1]->setText(QString());
        f->ok[0]->click();
        EXPECT_EQ(f->t[1]->text(), QStringLiteral("1"));
        f->abbv->click();
    }
    EXPECT_EQ(einstelltexte[Einstelltextslot::ergebnisarten], QStringLiteral(";Training;Wettkampf;"));
    auto f = oeffnen();
    EXPECT_TRUE(f->opti[1]->isChecked());
    EXPECT_TRUE(f->kon[0]->isChecked());
    EXPECT_FALSE(f->kon[1]->isChecked());
    EXPECT_FALSE(f->kon[13]->isChecked());
    EXPECT_TRUE(f->kon[3]->isChecked());
    EXPECT_FALSE(f->kon[4]->isChecked());
    EXPECT_TRUE(f->kon[5]->isChecked());
    EXPECT_TRUE(f->optisort[1]->isChecked());
    EXPECT_TRUE(f->optizeit[0]->isChecked());
    EXPECT_EQ(f->tdat[1]->text(), QStringLiteral("31.12.2024"));
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("7"));
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("1"));
    EXPECT_EQ(f->li->selectedItems().size(), 2);
    EXPECT_EQ(f->lidiszi->selectedItems().size(), 2);
    EXPECT_EQ(f->liklasse->selectedItems().size(), 3);
}

// Only the selected members; reordering and reselecting the main list
// between two runs changes the report. Without a "Selektiert" column the
// run ends silently; with no row marked the report holds only its head.
TEST_F(T_ErgebnisseTest, FolgtDerHauptlisteZwischenZweiLaeufen)
{
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("1"));
    f->t[1]->setText(QStringLiteral("1"));
    const auto koepfe = [] {
        QStringList namen;
        for (const QString& zeile : berichtstext(QStringLiteral("ERGLIST.TXT")).split(QStringLiteral("\r\n")))
            if (zeile.startsWith(QStringLiteral("Ergebnisse von ")))
                namen << zeile.mid(15);
        return namen;
    };
    f->ok[0]->click();
    EXPECT_EQ(koepfe(), (QStringList{QStringLiteral("Adler Anna"), QStringLiteral("Bauer Bernd"),
                                     QStringLiteral("Christ Carl")}));
    std::swap(liste.zeilen[0], liste.zeilen[2]);
    f->opti[1]->setChecked(true);
    liste.zeilen[0].selektiert = true; // Christ, now first
    f->ok[0]->click();
    EXPECT_EQ(koepfe(), (QStringList{QStringLiteral("Christ Carl"), QStringLiteral("Adler Anna")}));

    for (auto& z : liste.zeilen)
        z.selektiert = false;
    f->ok[0]->click();
    EXPECT_TRUE(koepfe().isEmpty());
    EXPECT_TRUE(berichtstext(QStringLiteral("ERGLIST.TXT")).endsWith(QStringLiteral("Sortierung nach Ergebnis\r\n\r\n\r\n")));

    liste.spalten.removeLast();
    QFile::remove(datenordner + QStringLiteral("ERGLIST.TXT"));
    const int vorher = viewerGeoeffnet();
    f->ok[0]->click();
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("ERGLIST.TXT")));
    EXPECT_EQ(viewerGeoeffnet(), vorher);
    EXPECT_TRUE(meldungen().isEmpty());
}

// A report that cannot be written is reported; the viewer does not open
// on the older file.
TEST_F(T_ErgebnisseTest, NichtSchreibbareListeWirdGemeldet)
{
    ASSERT_TRUE(QDir(datenordner).mkdir(QStringLiteral("ERGLIST.TXT")));
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("0"));
    f->ok[0]->click();
    // The list's sentence, then the step that failed and the system's reason.
    ASSERT_EQ(meldungen().size(), 1);
    EXPECT_TRUE(meldungen()[0].startsWith(QStringLiteral("Die Liste ERGLIST.TXT konnte nicht geschrieben werden.") + QStringLiteral("\r\n\r\n"))) << meldungen()[0].toStdString();
    EXPECT_TRUE(meldungen()[0].endsWith(Dateiersetzung::systemgrund(EISDIR))) << meldungen()[0].toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 0);
}

// Kinds stored with an apostrophe, umlauts and "ß", and results without a
// kind (Null or empty): each is an entry of its own and lists exactly its
// results; the apostrophe shows as stored.
TEST_F(T_ErgebnisseTest, JedeArtListetGenauIhreErgebnisse)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Ergebnisse")));
    ergebnis(adler, 0, QStringLiteral("01.01.2024"), 81, 0, QStringLiteral("Kreis'Pokal"));
    ergebnis(adler, 0, QStringLiteral("02.01.2024"), 82, 0, QStringLiteral("Großkaliber Übung"));
    ergebnis(adler, 0, QStringLiteral("03.01.2024"), 83, 0, QVariant());
    ergebnis(adler, 0, QStringLiteral("04.01.2024"), 84, 0, QString());
    ergebnis(adler, 0, QStringLiteral("05.01.2024"), 85, 0, QStringLiteral("Training"));
    struct Fall
    {
        QString art;
        QString ergebnisse;
    };
    const std::vector<Fall> faelle{{QStringLiteral("Kreis'Pokal"), QStringLiteral("   81,0    ")},
                                   {QStringLiteral("Großkaliber Übung"), QStringLiteral("   82,0    ")},
                                   {QString(), QStringLiteral("   84,0       83,0    ")},
                                   {QStringLiteral("Training"), QStringLiteral("   85,0    ")}};
    auto f = oeffnen();
    QStringList texte;
    for (int i = 0; i < f->li->count(); ++i)
        texte << f->li->item(i)->text();
    EXPECT_EQ(texte, (QStringList{QString(), QStringLiteral("Großkaliber Übung"), QStringLiteral("Kreis'Pokal"),
                                  QStringLiteral("Training")}));
    f->t[0]->setText(QStringLiteral("0"));
    f->t[1]->setText(QStringLiteral("9"));
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.art.toStdString());
        waehlen(*f->li, {fall.art});
        f->ok[0]->click();
        const QStringList zeilen = berichtstext(QStringLiteral("ERGLIST.TXT")).split(QStringLiteral("\r\n"));
        const qsizetype disziplin = zeilen.indexOf(QStringLiteral("Disziplin: Luftgewehr"));
        ASSERT_GT(disziplin, 0);
        EXPECT_EQ(zeilen.value(disziplin + 2), fall.ergebnisse);
    }
    f->abbv->click();
    EXPECT_EQ(einstelltexte[Einstelltextslot::ergebnisarten], QStringLiteral(";Training;"));
}

// The second start button ranks the best single shots up to Teiler 50,0
// over all chosen results, as many lines as asked (10 when the field is
// empty), and ticks the decimal total, which a later list then appends.
TEST_F(T_ErgebnisseTest, BesteTeilerBis50UndDanachKommawertung)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Ergebnisse")));
    ergebnis(adler, 0, QStringLiteral("12.03.2024"), 30, 0, QStringLiteral("Training"),
             memo({{100, 123}, {99, 500}, {98, 501}}));
    ergebnis(bauer, 0, QStringLiteral("15.03.2024"), 10, 0, QStringLiteral("Kreis'Pokal"), memo({{105, 50}}));
    ergebnis(bauer, 5, QStringLiteral("16.03.2024"), 88, 0, QStringLiteral("Training"));
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("0"));
    f->t[3]->setText(QStringLiteral("2"));
    f->ok[1]->click();
    const QString kopf = QStringLiteral("Ergebnislisten mit folgenden Kriterien:|Gesamter Zeitbereich (alles)|"
                                        "Max. zu listende Serien je Disziplin: Alle|Sortierung nach Ergebnis||");
    const QString ueberschrift =
        QStringLiteral("TEILER  DATUM       SCHÜTZE                                   SCHIESSART");
    ASSERT_EQ(ueberschrift.size(), 72);
    const QString bauerzeile = QStringLiteral("0005.0  15.03.2024  ") + QStringLiteral("Bauer Bernd").leftJustified(40)
                               + QStringLiteral("  Kreis'Pokal");
    const QString adlerzeile = QStringLiteral("0012.3  12.03.2024  ") + QStringLiteral("Adler Anna").leftJustified(40)
                               + QStringLiteral("  Training");
    const QString adler50 = QStringLiteral("0050.0  12.03.2024  ") + QStringLiteral("Adler Anna").leftJustified(40)
                            + QStringLiteral("  Training");
    EXPECT_EQ(berichtstext(QStringLiteral("ERGLIST.TXT")),
              erwartet((kopf + QStringLiteral("|") + ueberschrift).split(QLatin1Char('|'))
                       + QStringList{QString(72, QLatin1Char('=')), bauerzeile, adlerzeile}));
    EXPECT_TRUE(f->kon[12]->isChecked());

    f->t[3]->setText(QString());
    f->ok[1]->click();
    EXPECT_EQ(f->t[3]->text(), QStringLiteral("10"));
    EXPECT_TRUE(berichtstext(QStringLiteral("ERGLIST.TXT"))
                    .endsWith(bauerzeile + QStringLiteral("\r\n") + adlerzeile + QStringLiteral("\r\n") + adler50
                              + QStringLiteral("\r\n")));

    f->ok[0]->click();
    EXPECT_EQ(f->t[1]->text(), QStringLiteral("1"));
    const QStringList zeilen = berichtstext(QStringLiteral("ERGLIST.TXT")).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("   30,0        29,7"))) << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("   88,0    "))); // entered by hand: no evaluation
    EXPECT_EQ(viewerGeoeffnet(), 3);
}

// Without a shot of Teiler 50,0 or less (hand-entered results, or shots
// above the limit) the ranking is its heading and underline alone.
TEST_F(T_ErgebnisseTest, TeilerranglisteOhneTrefferNurUeberschrift)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Ergebnisse")));
    ergebnis(adler, 0, QStringLiteral("12.03.2024"), 20, 0, QStringLiteral("Training"), memo({{100, 501}, {99, 2500}}));
    ergebnis(bauer, 0, QStringLiteral("15.03.2024"), 91, 0, QStringLiteral("Training"));
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("0"));
    f->ok[1]->click();
    EXPECT_EQ(berichtstext(QStringLiteral("ERGLIST.TXT")),
              erwartet({QStringLiteral("Ergebnislisten mit folgenden Kriterien:"),
                        QStringLiteral("Gesamter Zeitbereich (alles)"),
                        QStringLiteral("Max. zu listende Serien je Disziplin: Alle"),
                        QStringLiteral("Sortierung nach Ergebnis"), QString(), QString(),
                        QStringLiteral("TEILER  DATUM       SCHÜTZE                                   SCHIESSART"),
                        QString(72, QLatin1Char('='))}));
    EXPECT_EQ(viewerGeoeffnet(), 1);
}
