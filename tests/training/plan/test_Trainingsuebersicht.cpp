/*
 * Checks the training overview TRPLAN.TXT, which sets the results counted per period against the
 * units required. The tests store members and results, open the window on the main list, enter
 * periods and compute the list, then compare the report or the messages shown. The order matters,
 * because a member stored after opening is not in the main list. Two report forms are covered: the
 * detailed one with a column per period and the summary with one line per member.
 */
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/Ergebnislistenumgebung.h"
#include "training/plan/T_Trainingsplan.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

namespace {

const QStringList hinweiszeilen{
    QStringLiteral("Listings-Hinweise:"),
    QStringLiteral("Als Überschrift werden Ihnen die Zeiträume nach dem aktuellen Trainingsplan ausgegeben."),
    QStringLiteral("Unter den Zeiträumen ist die Anzahl der Pflicht-Trainingseinheiten in den jeweiligen Zeiträumen "
                   "notiert."),
    QStringLiteral("Für jedes aktive Mitglied werden zwei Zeilen geschrieben."),
    QStringLiteral("Die erste Zeile gibt die Anzahl der absolvierten Trainingseinheiten in den entsprechenden "
                   "Zeiträumen aus."),
    QStringLiteral("Die zweite Zeile berechnet die Anzahl der fehlenden Trainingseinheiten zu den "
                   "Pflicht-Trainingseinheiten."),
    QStringLiteral("Abkürzungen:"),
    QStringLiteral("PTE=Pflicht-Trainingseinheiten"),
    QStringLiteral("ATE=Absolvierte Trainingseinheiten"),
    QStringLiteral("FTE=Fehlende Trainingseinheiten")};

class Trainingsuebersichtfenster : public Ergebnislistenumgebung
{
protected:
    // Fills the main list before the window takes it over. It can be called again once the old
    // window is dropped, as the last test does.
    void oeffnen()
    {
        hauptlistefuellen();
        fenster = std::make_unique<T_Trainingsplan>(liste);
        fenster->aktivieren();
    }
    void TearDown() override
    {
        fenster.reset();
        Ergebnislistenumgebung::TearDown();
    }
    void zeitraum(const char* von, const char* bis, const char* pflicht)
    {
        fenster->tdat[0]->setText(QString::fromLatin1(von));
        fenster->tdat[1]->setText(QString::fromLatin1(bis));
        fenster->t->setText(QString::fromLatin1(pflicht));
        fenster->einfuegenKlick(0);
    }
    // Lines that open both report forms: the title with the plan's path, the notes and the blank
    // lines. Without a plan file the path is empty and the title ends in a blank.
    static QStringList kopf(const QString& planpfad = QString())
    {
        return QStringList{QStringLiteral("Trainings-Übersicht nach dem Trainingsplan ") + planpfad, QString()}
               + hinweiszeilen + QStringList{QString(), QString()};
    }
    // A null `datum` stores a result without a date, and an empty `art` one without a kind.
    void training(int id, const char* datum, const QVariant& art = QStringLiteral("Training"))
    {
        ergebnis(id, 0, datum ? QVariant(QString::fromLatin1(datum)) : QVariant(), 95, 0, art);
    }

    std::unique_ptr<T_Trainingsplan> fenster;
};

} // namespace

// The Part's example: two weeks with PTE 2; results on the first and last
// day of a period count, results without a date, of another kind, of
// passive, deceased or supporting members, and members outside the main
// list do not.
TEST_F(Trainingsuebersichtfenster, UmfangreicheListeWieImBeispiel)
{
    // Of the kind "Training", the first week holds one result, on the 7th, and the second three,
    // on the 8th, 10th and 14th; the 15th lies outside both.
    const int max = mitglied(QStringLiteral("Muster"), QStringLiteral("Max"), QStringLiteral("A"), 1);
    training(max, "07.01.2024");
    training(max, "08.01.2024");
    training(max, "10.01.2024");
    training(max, "14.01.2024");
    training(max, "15.01.2024");
    training(max, nullptr);
    training(max, "02.01.2024", QStringLiteral("Wettkampf"));
    for (const char* status : {"P", "V", "Z"})
        training(mitglied(QStringLiteral("Status"), QString::fromLatin1(status), QString::fromLatin1(status), 1),
                 "02.01.2024");
    oeffnen();
    // Stored only after the window opened, so this active member is in the database but not in the
    // main list.
    const int fremd = mitglied(QStringLiteral("Nicht"), QStringLiteral("Gelistet"), QStringLiteral("A"), 1);
    training(fremd, "02.01.2024");
    for (int i = 0; i < fenster->li->count(); ++i)
        fenster->li->item(i)->setSelected(fenster->li->item(i)->text() == QLatin1String("Training"));
    // The later week is entered first; the report still puts the earlier one in the left column.
    zeitraum("08.01.2024", "14.01.2024", "2");
    zeitraum("01.01.2024", "07.01.2024", "2");
    fenster->listeberechnenKlick();

    // Read downwards, the first column runs from 01.01.24 to 07.01.24, the second from 08.01.24 to
    // 14.01.24. Required are 2 + 2 = 4 and done 1 + 3 = 4, yet one unit is missing: the first week
    // lacks 2 - 1 = 1, and the surplus of the second does not make up for it but leaves its place
    // blank.
    EXPECT_EQ(berichtstext(QStringLiteral("TRPLAN.TXT")),
              erwartet(kopf() + QStringList{
                                    QStringLiteral("#t#"),
                                    QStringLiteral("<Tag|<01 08 |"),
                                    QStringLiteral("Monat|01 01 |"),
                                    QStringLiteral("Jahr|24 24 |"),
                                    QStringLiteral("bis|-  -  |"),
                                    QStringLiteral("Tag|07 14 |"),
                                    QStringLiteral("Monat|01 01 |"),
                                    QStringLiteral("Jahr|24 24 |"),
                                    QStringLiteral("Anzahl Pflicht-TE| 2  2 |"),
                                    QStringLiteral("#s#"),
                                    QStringLiteral("Muster, Max|01 03 ATE|"),
                                    QStringLiteral("PTE: 4   ATE: 04   FTE: 01|01    FTE|"),
                                    QStringLiteral("#s#"),
                                    QStringLiteral("#e#"),
                                }));
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(listendatei, QStringLiteral("TRPLAN.TXT"));
}

// Overlapping periods both count a shared day; a surplus in one period
// does not lower another's FTE; a kind with an apostrophe and a result
// without kind count when chosen; no choice means all kinds, remembered.
TEST_F(Trainingsuebersichtfenster, ZusammenfassungUeberlappendeZeitraeumeUndAlleArten)
{
    const int eva = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Eva"), QStringLiteral("A"), 1);
    mitglied(QStringLiteral("Berg"), QStringLiteral("Udo"), QStringLiteral("A"), 1);
    training(eva, "05.03.2024", QStringLiteral("Rundenkampf 'Nord'"));
    training(eva, "05.03.2024", QVariant());
    training(eva, "06.03.2024");
    training(eva, "20.03.2024");
    oeffnen();
    einstelltexte[Einstelltextslot::ergebnisarten] = QStringLiteral(";");
    fenster->optilistart[1]->setChecked(true);
    zeitraum("01.03.2024", "10.03.2024", "1");
    zeitraum("05.03.2024", "31.03.2024", "3");
    dateipfad = datenordner + QStringLiteral("März.TPL");
    fenster->listeberechnenKlick();

    // Eva has three results from 1 to 10 March and four from 5 to 31 March, as the two on the 5th
    // and the one on the 6th count in both: 3 + 4 = 7, none missing. Udo lacks 1 + 3 = 4. The rows
    // come by surname, although Eva was stored first.
    EXPECT_EQ(berichtstext(QStringLiteral("TRPLAN.TXT")),
              erwartet(kopf(datenordner + QStringLiteral("März.TPL"))
                       + QStringList{QStringLiteral("#t#"), QStringLiteral("<Nachname|<Vorname|>PTE|>ATE|>FTE|"),
                                     QStringLiteral("#s#"), QStringLiteral("Berg|Udo|4|0|4|"),
                                     QStringLiteral("O'Neil|Eva|4|7|0|"), QStringLiteral("#e#")}));
    fenster->abbv->click();
    // A semicolon opens the list and follows each kind; the doubled one at the start is the empty
    // kind.
    EXPECT_EQ(einstelltexte[Einstelltextslot::ergebnisarten], QStringLiteral(";;Rundenkampf 'Nord';Training;"));
    EXPECT_EQ(einstellwerte[Einstellslot::trainingsplanListenart], 1);
}

// 52 weeks of PTE 999 add up beyond a 16-bit counter; a PTE of three
// digits shows its first two in the head while the counts use all.
TEST_F(Trainingsuebersichtfenster, GrosseSummenUndDreistelligePflicht)
{
    const int max = mitglied(QStringLiteral("Muster"), QStringLiteral("Max"), QStringLiteral("A"), 1);
    training(max, "03.01.2024");
    oeffnen();
    fenster->tdat[0]->setText(QStringLiteral("01.01.2024"));
    fenster->t->setText(QStringLiteral("999"));
    // Fills the plan with 52 weeks from the start date: 52 * 999 = 51948, above the 32767 that a
    // signed 16-bit number holds.
    fenster->wochenmonatsplanKlick(0);
    EXPECT_EQ(fenster->anzpflicht->text(), QStringLiteral("51948"));
    fenster->listeberechnenKlick();
    const QStringList zeilen = berichtszeilen(QStringLiteral("TRPLAN.TXT"));
    ASSERT_GE(zeilen.size(), 5);
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Anzahl Pflicht-TE|") + QStringLiteral("99 ").repeated(52)
                                + QLatin1Char('|')));
    // The result of 3 January lowers the first week to 999 - 1 = 998; the other 51 stay at 999, so
    // 998 + 51 * 999 = 51947 are missing.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("PTE: 51948   ATE: 01   FTE: 51947|998 ")
                                + QStringLiteral("999 ").repeated(51) + QStringLiteral("FTE|")));
}

TEST_F(Trainingsuebersichtfenster, OhneErgebnisseOderMitgliederKeineListe)
{
    // Results and members are both missing here, and the message about the results appears, so
    // that check comes before the one for members.
    oeffnen();
    zeitraum("01.01.2024", "07.01.2024", "2");
    fenster->listeberechnenKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Die Trainingsübersicht kann nicht erstellt werden, weil noch "
                                                      "keine Trainings/Wettkampfdaten vorhanden sind!")});
    fenster.reset();

    // A result for number 0, with no member stored, passes the first check and reaches the second.
    // The old window is gone by now, so a new one opens on the changed data.
    training(0, "02.01.2024");
    dialoge.protokoll.clear();
    oeffnen();
    zeitraum("01.01.2024", "07.01.2024", "2");
    fenster->listeberechnenKlick();
    EXPECT_EQ(meldungen(), QStringList{QStringLiteral("Eine Erstellung einer Trainingsübersicht ist nur möglich, wenn "
                                                      "Sie vorher Mitglieder in die Verwaltung eintragen")});
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("TRPLAN.TXT")));
    EXPECT_EQ(viewerGeoeffnet(), 0);
}
