#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/T_Anzahlserien.h"

#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>

#include <memory>

// Members with 3, 1 and no results; one who left; rows of every kind,
// one without a date and one without a result.
class T_AnzahlserienTest : public Ergebnislistenumgebung
{
protected:
    void SetUp() override
    {
        Ergebnislistenumgebung::SetUp();
        const QString t = QStringLiteral("Training");
        a = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), 1, true);
        b = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("A"), 0);
        c = mitglied(QStringLiteral("Christ"), QStringLiteral("Carl"), QStringLiteral("P"), 2);
        d = mitglied(QStringLiteral("Dorn"), QStringLiteral("Dora"), QStringLiteral("Z"), 2);
        ergebnis(a, 0, QStringLiteral("01.03.2024"), 90, 0, t);
        ergebnis(a, 5, QStringLiteral("02.03.2024"), QVariant(), 0, QStringLiteral("Wettkampf"));
        ergebnis(a, 0, QVariant(), 80, 0, t);
        ergebnis(b, 0, QStringLiteral("01.03.2024"), 85, 0, t);
        ergebnis(d, 0, QStringLiteral("01.03.2024"), 85, 0, t);
        ergebnis(d, 0, QStringLiteral("01.03.2024"), 85, 0, t);
        hauptlistefuellen();
        for (int i = 0; i < 3; ++i)
            einstellwerte[std::size_t(Einstellslot::ergebnisstatus + i)] = 1;
    }

    std::unique_ptr<T_Anzahlserien> oeffnen()
    {
        auto f = std::make_unique<T_Anzahlserien>(liste);
        EXPECT_TRUE(f->geladen());
        f->aktivieren();
        return f;
    }

    // The head over the whole period without a minimum.
    static QStringList gesamterKopf()
    {
        return {QStringLiteral("Anzahl Trainingseinheiten"), QStringLiteral("Gesamter Zeitbereich (alles)"), QString(),
                QString()};
    }

    static QStringList tabelle(const QStringList& zeilen)
    {
        return QStringList{QStringLiteral("#t#"), QStringLiteral(">Nr.|>Anzahl|<Nachname|<Vorname|"),
                           QStringLiteral("#s#")}
               + zeilen + QStringList{QStringLiteral("#e#")};
    }

    int a = 0, b = 0, c = 0, d = 0;
};

// By count, highest first, every row counting whatever its result; the
// member without series only with "Schützen mit 0 Serien auch listen";
// the window's list shows what the report holds.
TEST_F(T_AnzahlserienTest, ZaehltJeMitgliedNachAnzahlUndNamen)
{
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("0"));
    f->optisort[1]->setChecked(true);
    f->ok->click();
    const QStringList kopf = gesamterKopf();
    EXPECT_EQ(berichtstext(QStringLiteral("TANZSER.TXT")),
              erwartet(kopf + tabelle({QStringLiteral("1|3|Adler|Anna|"), QStringLiteral("2|1|Bauer|Bernd|")})));
    EXPECT_EQ(f->roli->zeilentext(1), QStringLiteral("3\tAdler|Anna|"));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, QStringLiteral("TANZSER.TXT"));

    f->optisort[0]->setChecked(true);
    f->kon[3]->setChecked(true);
    f->kon[4]->setChecked(true);
    f->ok->click();
    EXPECT_EQ(berichtstext(QStringLiteral("TANZSER.TXT")),
              erwartet(kopf + tabelle({QStringLiteral("1|3|Adler|Anna|"), QStringLiteral("2|1|Bauer|Bernd|"),
                                       QStringLiteral("3|0|Christ|Carl|"), QStringLiteral("4|2|Dorn|Dora|")})));

    // A minimum of 2 leaves out those below it, even with "0 Serien"; a
    // period leaves out the result without a date.
    f->t[0]->setText(QStringLiteral("2"));
    f->tdat[0]->setText(QStringLiteral("01.03.2024"));
    f->tdat[1]->setText(QStringLiteral("02.03.2024"));
    f->ok->click();
    EXPECT_EQ(berichtstext(QStringLiteral("TANZSER.TXT")),
              erwartet({QStringLiteral("Anzahl Trainingseinheiten"),
                        QStringLiteral("Ergebnisse vom 01.03.2024 bis 02.03.2024"),
                        QStringLiteral("Nur Schützen ab 2 Serien berücksichtigt"), QString(), QString(),
                        QStringLiteral("#t#"), QStringLiteral(">Nr.|>Anzahl|<Nachname|<Vorname|"),
                        QStringLiteral("#s#"), QStringLiteral("1|2|Adler|Anna|"), QStringLiteral("2|2|Dorn|Dora|"),
                        QStringLiteral("#e#")}));
    f->abbv->click();
    EXPECT_EQ(einstellwerte[Einstellslot::serienanzahlMindestens], 2);
    EXPECT_EQ(einstellwerte[Einstellslot::serienanzahlOhneSerien], 1);
}

// The member choice starts at "Alle Mitglieder" at every opening;
// selected members with none marked give "Keine Daten gefunden."; a date
// fault and a missing status give two lines, the status first.
TEST_F(T_AnzahlserienTest, SelektierteUndVerweigerung)
{
    einstellwerte[Einstellslot::mitgliederwahl] = 1;
    auto f = oeffnen();
    EXPECT_TRUE(f->opti[0]->isChecked());
    f->opti[1]->setChecked(true);
    for (auto& z : liste.zeilen)
        z.selektiert = false;
    f->ok->click();
    EXPECT_TRUE(berichtstext(QStringLiteral("TANZSER.TXT"))
                    .endsWith(QStringLiteral("\r\n\r\nKeine Daten gefunden.\r\n")));

    dialoge.protokoll.clear();
    QFile::remove(datenordner + QStringLiteral("TANZSER.TXT"));
    for (int i : {0, 1, 2, 4})
        f->kon[std::size_t(i)]->setChecked(false);
    f->tdat[0]->setText(QStringLiteral("3.3.2024"));
    f->tdat[1]->setText(QStringLiteral("2.3.2024"));
    f->ok->click();
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral(
                  "Die Trainingseinheiten können nicht gelistet werden, weil...\r\n\r\n"
                  "...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben werden muß.\r\n"
                  "...das Datum 'von' kleiner sein muß als das Datum 'bis'.\r\n")});
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("TANZSER.TXT")));
}

// Equal counts keep the main list's order, so reordering it between two
// runs changes the report; selecting one member there counts him alone.
TEST_F(T_AnzahlserienTest, FolgtDerHauptlisteZwischenZweiLaeufen)
{
    ergebnis(c, 0, QStringLiteral("04.03.2024"), 70, 0, QStringLiteral("Training"));
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("0"));
    f->optisort[1]->setChecked(true);
    f->ok->click();
    const QStringList kopf = gesamterKopf();
    EXPECT_EQ(berichtstext(QStringLiteral("TANZSER.TXT")),
              erwartet(kopf + tabelle({QStringLiteral("1|3|Adler|Anna|"), QStringLiteral("2|1|Bauer|Bernd|"),
                                       QStringLiteral("3|1|Christ|Carl|")})));

    std::swap(liste.zeilen[1], liste.zeilen[2]);
    f->ok->click();
    EXPECT_EQ(berichtstext(QStringLiteral("TANZSER.TXT")),
              erwartet(kopf + tabelle({QStringLiteral("1|3|Adler|Anna|"), QStringLiteral("2|1|Christ|Carl|"),
                                       QStringLiteral("3|1|Bauer|Bernd|")})));

    f->opti[1]->setChecked(true);
    liste.zeilen[0].selektiert = false; // Adler
    liste.zeilen[1].selektiert = true;  // Christ
    f->ok->click();
    EXPECT_EQ(berichtstext(QStringLiteral("TANZSER.TXT")), erwartet(kopf + tabelle({QStringLiteral("1|1|Christ|Carl|")})));
}
