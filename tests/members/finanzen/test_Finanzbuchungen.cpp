#include "Finanzumgebung.h"

#include "core/Programmvariablen.h"
#include "members/M_Mitgliedereingabe.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "members/finanzen/Finanzkonto.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

QStringList zeilen(const roListBox& liste)
{
    QStringList texte;
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        texte << liste.zeilentext(z);
    return texte;
}

QString zeile(const char* text)
{
    return QString::fromUtf8(text).replace(QLatin1Char('|'), QLatin1Char('\t'));
}

void zeileklicken(roListBox& liste, int zeile)
{
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::NoModifier,
                      liste.visualRect(liste.model()->index(zeile - 1, 0)).center());
}

void eingeben(Finanzbuchungen& reiter, const char* datum, const char* zugang, const char* abgang,
              const char* bemerkung = "")
{
    reiter.td0->setText(QString::fromUtf8(datum));
    reiter.tz[0]->setText(QString::fromUtf8(zugang));
    reiter.tz[1]->setText(QString::fromUtf8(abgang));
    reiter.te0->setText(QString::fromUtf8(bemerkung));
}

} // namespace

class Finanzreiter : public Finanzumgebung
{
protected:
    // The tab as the editor shows it, on the member `id`.
    Finanzbuchungen& zeigen(int id)
    {
        reiter = std::make_unique<Finanzbuchungen>(db, liste);
        reiter->resize(900, 500);
        reiter->show();
        reiter->mitgliedZeigen(id);
        return *reiter;
    }

    std::unique_ptr<Finanzbuchungen> reiter;
};

TEST_F(Finanzreiter, KontoZeigtBuchungenInDatumsfolgeMitOffenemBetrag)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Beitrag", "60"}, {"Pflichtstunden", "12,5"}});
    const int andere = mitglied(QStringLiteral("Berg"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("15.02.2024"), QStringLiteral("0"), QStringLiteral("65"),
                   QStringLiteral("Zahlung"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"),
                   QStringLiteral("O'Brien"));
    const int ohneBetrag = buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.03.2024"), QString(), QString());
    buchunganlegen(id, QStringLiteral("S"), QStringLiteral("01.01.2024"), QStringLiteral("1234,5"),
                   QStringLiteral("0"));
    buchunganlegen(andere, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("99"),
                   QStringLiteral("0"));

    Finanzbuchungen& f = zeigen(id);
    const QStringList b = zeilen(*f.li1);
    ASSERT_EQ(b.size(), 3);
    EXPECT_EQ(b[0], zeile("01.01.2024|60,00|0,00|60,00|O'Brien|") + f.li1->zelltext(1, 6));
    EXPECT_EQ(b[1], zeile("15.02.2024|0,00|65,00|-5,00|Zahlung|") + f.li1->zelltext(2, 6));
    EXPECT_EQ(b[2], zeile("01.03.2024|0,00|0,00|-5,00||") + QString::number(ohneBetrag));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(f.bezbeit1[i]->text(), QString::fromLatin1(i == 0 ? "60,00" : i == 1 ? "12,50" : "0,00"));
    EXPECT_FALSE(f.buchen1[1]->isEnabled());
    EXPECT_FALSE(f.buchen1[2]->isEnabled());

    f.optibuchart1[Finanzkonto::stunden]->click();
    EXPECT_EQ(zeilen(*f.li1), QStringList{zeile("01.01.2024|1234,50|0,00|1234,50||") + f.li1->zelltext(1, 6)});
    EXPECT_EQ(f.bezbeit1[0]->text(), QStringLiteral("60,00")) << "the rates do not follow the kind";
    f.optibuchart1[Finanzkonto::kosten]->click();
    EXPECT_EQ(f.li1->zeilenanzahl(), 0);
}

// Without a member nothing is read: the list stays empty, the labels and
// inputs keep what they show, and no button books anything.
TEST_F(Finanzreiter, OhneMitgliedBleibtAllesLeer)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"));
    Finanzbuchungen& f = zeigen(0);
    EXPECT_EQ(f.li1->zeilenanzahl(), 0);
    EXPECT_EQ(f.bezbeit1[0]->text(), QStringLiteral("0.00"));
    EXPECT_EQ(f.td0->text(), QString());
    eingeben(f, "01.01.2024", "10", "0");
    f.buchen1Klick(0);
    f.buchen1Klick(3);
    EXPECT_EQ(anzahl(QStringLiteral("Finanzen")), 1);
    EXPECT_TRUE(dialoge.meldungstexte().isEmpty());
}

TEST_F(Finanzreiter, ZeileKlickenUebernimmtSieInDieEingaben)
{
    const int id = mitglied(QStringLiteral("Adam"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"),
                   QStringLiteral("Beitrag"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("02.01.2024"), QStringLiteral("0"), QStringLiteral("7,5"),
                   QStringLiteral("bar"));
    Finanzbuchungen& f = zeigen(id);
    EXPECT_EQ(f.td0->text(), QStringLiteral("20.09.2024"));
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("0.00"));

    zeileklicken(*f.li1, 2);
    EXPECT_EQ(f.td0->text(), QStringLiteral("02.01.2024"));
    EXPECT_EQ(f.tz[0]->text(), QStringLiteral("0,00"));
    EXPECT_EQ(f.tz[1]->text(), QStringLiteral("7,50"));
    EXPECT_EQ(f.te0->text(), QStringLiteral("bar"));
    EXPECT_TRUE(f.buchen1[1]->isEnabled());
    EXPECT_TRUE(f.buchen1[2]->isEnabled());

    f.finanzlistefuellen();
    EXPECT_EQ(f.td0->text(), QStringLiteral("02.01.2024")) << "a valid date stays for the next booking";
    EXPECT_EQ(f.te0->text(), QString());
    EXPECT_EQ(f.tz[1]->text(), QStringLiteral("0.00"));
    f.td0->setText(QStringLiteral("31.02.2024"));
    f.finanzeingabevorbelegen();
    EXPECT_EQ(f.td0->text(), QStringLiteral("20.09.2024"));
}

// Opened for bookings, the editor shows the finance tab of the main list's
// current member; a booking there shows in the member's row of the list.
TEST_F(Finanzreiter, EditorOeffnetDenReiterFuerBuchungen)
{
    mitglied(QStringLiteral("Adam"));
    const int id = mitglied(QStringLiteral("Berg"));
    buchunganlegen(id, QStringLiteral("B"), QStringLiteral("01.01.2024"), QStringLiteral("60"), QStringLiteral("0"));
    liste.aktuelleZeileSetzen(2);
    aufrufmodus = 501;
    M_Mitgliedereingabe editor(liste);
    editor.aktivieren();
    EXPECT_EQ(editor.sstab->currentIndex(), 1);
    EXPECT_TRUE(editor.sstab->isTabEnabled(1));
    ASSERT_EQ(editor.finanzen->li1->zeilenanzahl(), 1);

    eingeben(*editor.finanzen, "02.01.2024", "0", "60");
    QTest::mouseClick(editor.finanzen->buchen1[0], Qt::LeftButton);
    EXPECT_EQ(editor.finanzen->li1->zelltext(2, 4), QStringLiteral("0,00"));
    EXPECT_EQ(liste.neuGeleseneMitglieder, QList<int>{id});
    EXPECT_TRUE(offenWieJournal(id));
}
