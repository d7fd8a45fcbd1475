#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Passwortkodierung.h"
#include "core/Anmeldung.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/T_Bestleistungen.h"

#include <QCheckBox>
#include <QListWidget>

#include <memory>

// Results of members the main list does not show, of one who left, of a
// member who no longer exists and without a member at all.
class T_BestleistungenTest : public Ergebnislistenumgebung
{
protected:
    void SetUp() override
    {
        Ergebnislistenumgebung::SetUp();
        const QString t = QStringLiteral("Training");
        const int a = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), 1);
        const int b = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("A"), 0);
        const int d = mitglied(QStringLiteral("Dorn"), QStringLiteral("Dora"), QStringLiteral("Z"), 2);
        ergebnis(a, 0, QStringLiteral("02.03.2024"), 96.5, 3, t);
        ergebnis(b, 0, QStringLiteral("01.03.2024"), 96.5, 5, t);
        ergebnis(a, 0, QStringLiteral("03.03.2024"), 95, 1, QStringLiteral("Kreis'Pokal"));
        ergebnis(a, 0, QStringLiteral("04.03.2024"), QVariant(), 9, t);
        ergebnis(d, 0, QStringLiteral("05.03.2024"), 99, 0, t);
        ergebnis(9999, 0, QStringLiteral("06.03.2024"), 98, 0, t);
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ergebnisse (Disziplin, Datum, Ergebnis, Art) "
                                                 "values (0, '2024-03-07', 100, 'Training')")));
        ergebnis(b, 0, QStringLiteral("08.03.2024"), 90, 0, t);
        hauptlistefuellen();
        liste.zeilen.removeLast(); // the main list shows only some members
        liste.zeilen.removeLast();
        einstellwerte[Einstellslot::ergebnisstatus] = 1;
    }

    std::unique_ptr<T_Bestleistungen> oeffnen()
    {
        auto f = std::make_unique<T_Bestleistungen>(liste);
        EXPECT_TRUE(f->geladen());
        f->aktivieren();
        return f;
    }

    // The rows of the report's table, from its "#s#" line on.
    QStringList tabellenzeilen()
    {
        const QStringList zeilen = berichtstext(QStringLiteral("TBESTLIS.TXT")).split(QStringLiteral("\r\n"));
        const qsizetype s = zeilen.indexOf(QStringLiteral("#s#"));
        EXPECT_GT(s, 0);
        return s > 0 ? zeilen.mid(s + 1) : QStringList();
    }

    static QStringList kopf(const QString& n)
    {
        return {QStringLiteral("Bestleistungen der ") + n + QStringLiteral(" besten Serien je Disziplin"),
                QStringLiteral("Gesamter Zeitbereich (alles)"),
                QStringLiteral("Max. zu listende Serien je Disziplin: ") + n, QString(), QString()};
    }
};

// The best three of the club with their Ausschuss, the higher Ausschuss
// first among equal results; members the main list hides count, results
// without member, of a deleted member, of one who left or without a
// result take no line number.
TEST_F(T_BestleistungenTest, BesteErgebnisseDesVereinsJeDisziplin)
{
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("3"));
    f->kon[3]->setChecked(true);
    f->ok->click();
    EXPECT_EQ(berichtstext(QStringLiteral("TBESTLIS.TXT")),
              erwartet(kopf(QStringLiteral("3"))
                       + QStringList{QStringLiteral("Disziplin: Luftgewehr"), QStringLiteral("#t#"),
                                     QStringLiteral(">LNr|>Ergebnis|<Datum|<Nachname|<Vorname|<Schießart|"),
                                     QStringLiteral("#s#"),
                                     QStringLiteral("1|  96,5/   5,0|01.03.2024|Bauer|Bernd|Training|"),
                                     QStringLiteral("2|  96,5/   3,0|02.03.2024|Adler|Anna|Training|"),
                                     QStringLiteral("3|  95,0/   1,0|03.03.2024|Adler|Anna|Kreis'Pokal|"),
                                     QStringLiteral("#e#"), QString(), QString()}));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, QStringLiteral("TBESTLIS.TXT"));

    // 20 lines or more: a page break after each discipline; "Ausgetretene"
    // brings in the member who left.
    f->t[0]->setText(QStringLiteral("20"));
    f->kon[3]->setChecked(false);
    f->kon[4]->setChecked(true);
    f->ok->click();
    const QStringList zeilen = berichtstext(QStringLiteral("TBESTLIS.TXT")).split(QStringLiteral("\r\n"));
    const qsizetype s = zeilen.indexOf(QStringLiteral("#s#"));
    ASSERT_GT(s, 0);
    EXPECT_EQ(zeilen.mid(s + 1), (QStringList{QStringLiteral("1|  99,0|05.03.2024|Dorn|Dora|Training|"),
                                              QStringLiteral("2|  96,5|01.03.2024|Bauer|Bernd|Training|"),
                                              QStringLiteral("3|  96,5|02.03.2024|Adler|Anna|Training|"),
                                              QStringLiteral("4|  95,0|03.03.2024|Adler|Anna|Kreis'Pokal|"),
                                              QStringLiteral("5|  90,0|08.03.2024|Bauer|Bernd|Training|"),
                                              QStringLiteral("#e#"), QStringLiteral("#"), QString(), QString(),
                                              QString()}));
    f->abbv->click();
    EXPECT_EQ(einstellwerte[Einstellslot::bestleistungenSerien], 20);
    auto g = oeffnen();
    EXPECT_FALSE(g->kon[4]->isChecked());
    EXPECT_EQ(g->t[0]->text(), QStringLiteral("20"));
}

// A member's personal login lists its own best results alone.
TEST_F(T_BestleistungenTest, PersoenlicheAnmeldungListetNurEigeneErgebnisse)
{
    passwortstufe = 10;
    anmeldestand.mitgliedid =
        QString::number(db.wert(QStringLiteral("select ID from Mitglieder where Nachname = 'Adler'")).toInt());
    auto f = oeffnen();
    f->t[0]->setText(QStringLiteral("20"));
    f->ok->click();
    EXPECT_EQ(tabellenzeilen().mid(0, 3), (QStringList{QStringLiteral("1|  96,5|02.03.2024|Adler|Anna|Training|"),
                                                       QStringLiteral("2|  95,0|03.03.2024|Adler|Anna|Kreis'Pokal|"),
                                                       QStringLiteral("#e#")}));
}

// An empty field becomes "10" even when a fault stops the run; the faults
// stand under the window's heading and nothing is written.
TEST_F(T_BestleistungenTest, LeeresFeldWirdZehnAuchBeiFehlern)
{
    auto f = oeffnen();
    f->t[0]->setText(QString());
    f->kon[0]->setChecked(false);
    f->alle[1]->click();
    f->ok->click();
    EXPECT_EQ(f->t[0]->text(), QStringLiteral("10"));
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral(
                  "Die Bestleistungen können nicht gelistet werden, weil...\r\n\r\n"
                  "...mindestend eine Disziplin ausgewählt werden muß.\r\n"
                  "...mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angegeben werden muß.\r\n")});
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("TBESTLIS.TXT")));
    EXPECT_EQ(viewerGeoeffnet(), 0);

    dialoge.protokoll.clear();
    f->kon[0]->setChecked(true);
    f->alle[0]->click();
    f->ok->click();
    EXPECT_TRUE(meldungen().isEmpty());
    EXPECT_TRUE(berichtstext(QStringLiteral("TBESTLIS.TXT")).contains(QStringLiteral("Bestleistungen der 10 besten")));
}
