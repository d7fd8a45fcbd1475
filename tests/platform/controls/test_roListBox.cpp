#include <gtest/gtest.h>

#include "platform/Betrag.h"
#include "platform/controls/roListBox.h"

#include <QDate>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

QStringList spalteLesen(const roListBox& liste, int spalte)
{
    QStringList zellen;
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile)
        zellen.append(liste.zelltext(zeile, spalte));
    return zellen;
}

QStringList texte(const std::vector<const char*>& liste)
{
    QStringList ergebnis;
    for (const char* text : liste)
        ergebnis.append(QString::fromUtf8(text));
    return ergebnis;
}

// A list with one column per sort kind, rows filled by hand.
class roListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        liste.setObjectName(QStringLiteral("roli"));
        liste.spalteHinzufuegen(QStringLiteral("Name"), 2000);
        liste.spalteHinzufuegen(QStringLiteral("Datum"), 1200, Sortierart::Datum);
        liste.spalteHinzufuegen(QStringLiteral("Betrag"), 1000, Sortierart::Betrag, Qt::AlignRight);
        liste.spalteHinzufuegen(QStringLiteral("Anzahl"), 800, Sortierart::Zahl, Qt::AlignCenter);
    }

    void zeilen(std::initializer_list<const char*> zeilentexte)
    {
        for (const char* text : zeilentexte)
            liste.zeileHinzufuegen(QString::fromUtf8(text));
    }

    void zeigen()
    {
        liste.resize(600, 400);
        liste.show();
    }

    QPoint mitteVon(int zeile) const
    {
        return liste.visualRect(liste.model()->index(zeile - 1, 0)).center();
    }

    roListBox liste;
};

struct Sortierfall
{
    const char* name;
    int spalte;
    std::vector<const char*> zellen;
    std::vector<const char*> erwartet;
};

class roListBoxSortierung : public roListBoxTest, public ::testing::WithParamInterface<Sortierfall>
{
};

TEST_P(roListBoxSortierung, OrdnetNachArtDerSpalte)
{
    const Sortierfall& fall = GetParam();
    for (const char* zelle : fall.zellen) {
        QStringList zellen(4);
        zellen[fall.spalte - 1] = QString::fromUtf8(zelle);
        liste.zeileHinzufuegen(zellen.join(QLatin1Char('\t')));
    }
    liste.setSortierspalte(fall.spalte);
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, fall.spalte), texte(fall.erwartet));
}

INSTANTIATE_TEST_SUITE_P(
    roListBoxArten, roListBoxSortierung,
    ::testing::Values(
        // Case-blind, umlauts like their base letters, "ß" as "ss"; equal
        // texts ("Müller", "Muller") keep their order.
        Sortierfall{"Text", 1,
                    {"Zander", "Öhler", "abel", "Müller", "Ofen", "", "Muller", "Strausz", "Strauß", "Ärmel", "Bach"},
                    {"", "abel", "Ärmel", "Bach", "Müller", "Muller", "Ofen", "Öhler", "Strauß", "Strausz", "Zander"}},
        Sortierfall{"Datum", 2,
                    {"01.02.2020", "31.12.2019", "", "15.01.2020", "kein", "1.3.2020"},
                    {"", "kein", "31.12.2019", "15.01.2020", "01.02.2020", "1.3.2020"}},
        Sortierfall{"Betrag", 3,
                    {"1.234,50", "99,99", "-5,00", "", "12.50", "1000", "0,5"},
                    {"", "-5,00", "0,5", "12.50", "99,99", "1000", "1.234,50"}},
        Sortierfall{"Zahl", 4, {"10", "9", "100", "-1", "", "2"}, {"", "-1", "2", "9", "10", "100"}}),
    [](const auto& fall) { return std::string(fall.param.name); });

TEST_F(roListBoxTest, SortiertStabilAuchAbsteigend)
{
    zeilen({"A\t\t\t1", "B\t\t\t2", "C\t\t\t1", "D\t\t\t", "E\t\t\t2"});
    liste.setSortierspalte(4);
    liste.setSortierfolge(1);
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"B", "E", "A", "C", "D"}));
    liste.setSortierfolge(0);
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"D", "A", "C", "B", "E"}));
    EXPECT_EQ(liste.sortierspalte(), 4);
    EXPECT_EQ(liste.sortierfolge(), 0);
}

// A tie column orders rows whose sort cells are equal, also for a row added
// later. Rows handed over as already ordered are sorted only when the list
// orders differently.
TEST_F(roListBoxTest, NebenspalteOrdnetGleicheUndGeordneteZeilenBleibenWieSieSind)
{
    liste.setSortiert(true);
    liste.setSortierspalten(1, 4);
    zeilen({"B\t\t\t2", "A\t\t\t9", "B\t\t\t10", "B\t\t\t1"});
    EXPECT_EQ(spalteLesen(liste, 4), texte({"9", "1", "2", "10"}));
    EXPECT_EQ(liste.zeileHinzufuegen(QStringLiteral("B\t\t\t3")), 4);

    const auto zeilenAus = [](std::initializer_list<const char*> namen) {
        QVector<Listenzeile> ergebnis;
        for (const char* name : namen)
            ergebnis.append(Listenzeile(QStringList{QString::fromLatin1(name), {}, {}, QStringLiteral("1")}));
        return ergebnis;
    };
    // Said to be in this list's order: taken as they are.
    liste.setzeGeordneteZeilen(zeilenAus({"A", "C", "B"}), 1, 4);
    EXPECT_EQ(spalteLesen(liste, 1), texte({"A", "C", "B"}));
    // In another order than the list's: sorted.
    liste.setzeGeordneteZeilen(zeilenAus({"A", "C", "B"}), 2, 4);
    EXPECT_EQ(spalteLesen(liste, 1), texte({"A", "B", "C"}));
    liste.setSortierfolge(1);
    liste.setzeGeordneteZeilen(zeilenAus({"A", "C", "B"}), 1, 4);
    EXPECT_EQ(spalteLesen(liste, 1), texte({"C", "B", "A"}));
}

// A list that is in order is not sorted again, but every change that may
// break the order (a cell or row of the sort column, an added row, another
// sort kind) makes the next sort work again.
TEST_F(roListBoxTest, AenderungenNachDemSortierenWerdenWiederSortiert)
{
    zeilen({"B\t\t\t1", "A\t\t\t2", "C\t\t\t3"});
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"A", "B", "C"}));
    liste.setZelltext(1, 1, QStringLiteral("Z"));
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"B", "C", "Z"}));
    liste.setZeilentext(3, QStringLiteral("0\t\t\t4"));
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"0", "B", "C"}));
    liste.zeileHinzufuegen(QStringLiteral("AA\t\t\t5"));
    liste.sortieren();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"0", "AA", "B", "C"}));
    liste.setZelltext(2, 1, QStringLiteral("10"));
    liste.setSpaltensortierart(1, Sortierart::Zahl);
    liste.sortieren(); // 0, 10 and the texts that are no numbers first
    EXPECT_EQ(spalteLesen(liste, 1), texte({"B", "C", "0", "10"}));
}

// Finding and counting compare whole cells exactly: no prefix, no case
// folding, and a row without the cell holds the empty text.
TEST_F(roListBoxTest, SuchtUndZaehltGanzeZellen)
{
    zeilen({"Müller\tM", "Mü\tM", "müller\tW", "Müller"});
    EXPECT_EQ(liste.zeileSuchen(1, u"Müller"), 1);
    EXPECT_EQ(liste.zeileSuchen(1, u"müller"), 3);
    EXPECT_EQ(liste.zeileSuchen(1, u"Müll"), 0);
    EXPECT_EQ(liste.zeileSuchen(2, u""), 4);
    EXPECT_EQ(liste.zellenZaehlen({{1, QStringLiteral("Müller")}, {2, QStringLiteral("M")},
                                   {2, QStringLiteral("")}, {9, QStringLiteral("")}}),
              (QVector<int>{2, 2, 1, 4}));
}

// A row given new cells keeps its place while it still sorts there (its
// sort cells unchanged, or changed without passing a neighbour), else
// moves to its place in the order, after the rows equal to it and among
// namesakes by key; its highlight and the current row go with it.
TEST_F(roListBoxTest, ErsetzteZeileNimmtIhrenPlatzMitMarkeUndAlsAktuelle)
{
    liste.setSchlussspalte(4);
    liste.setSortiert(true);
    zeilen({"Abel\t\t\t1", "Meier\t\t\t2", "Meier\t\t\t3", "Schulz\t\t\t4", "Zander\t\t\t5"});
    liste.setMarkiert(2, true);
    liste.setAktuelleZeile(2);
    QCoreApplication::processEvents();
    QSignalSpy verschoben(liste.model(), &QAbstractItemModel::rowsMoved);
    QSignalSpy entfernt(liste.model(), &QAbstractItemModel::rowsRemoved);

    struct Fall
    {
        const char* was;
        int zeile;
        QStringList zellen;
        int platz;
        std::vector<const char*> namen;
        std::vector<const char*> schluessel;
    };
    const Fall faelle[] = {
        {"andere Zelle", 2, {"Meier", "01.02.2003", "", "2"}, 2,
         {"Abel", "Meier", "Meier", "Schulz", "Zander"}, {"1", "2", "3", "4", "5"}},
        {"ans Ende", 2, {"Zorn", "", "", "2"}, 5,
         {"Abel", "Meier", "Schulz", "Zander", "Zorn"}, {"1", "3", "4", "5", "2"}},
        {"zurück vor den Namensvetter", 5, {"Meier", "", "", "2"}, 2,
         {"Abel", "Meier", "Meier", "Schulz", "Zander"}, {"1", "2", "3", "4", "5"}},
        {"neuer Name am alten Platz", 1, {"Meier", "", "", "1"}, 1,
         {"Meier", "Meier", "Meier", "Schulz", "Zander"}, {"1", "2", "3", "4", "5"}},
        {"nach vorn", 4, {"Aaron", "", "", "4"}, 1,
         {"Aaron", "Meier", "Meier", "Meier", "Zander"}, {"4", "1", "2", "3", "5"}},
    };
    int aktuell = 2; // the marked row
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        if (f.zeile == aktuell)
            aktuell = f.platz;
        else if (f.zeile < aktuell && f.platz >= aktuell)
            --aktuell;
        else if (f.zeile > aktuell && f.platz <= aktuell)
            ++aktuell;
        EXPECT_EQ(liste.zeileErsetzen(f.zeile, Listenzeile(f.zellen)), f.platz);
        EXPECT_EQ(liste.zeilentext(f.platz), f.zellen.join(QLatin1Char('\t')));
        EXPECT_EQ(spalteLesen(liste, 1), texte(f.namen));
        EXPECT_EQ(spalteLesen(liste, 4), texte(f.schluessel));
        EXPECT_EQ(liste.aktuelleZeile(), aktuell);
        EXPECT_EQ(liste.markierteZeilen(), QList<int>{aktuell});
        QCoreApplication::processEvents();
        const QModelIndexList gewaehlt = liste.selectionModel()->selectedRows();
        ASSERT_EQ(gewaehlt.size(), 1);
        EXPECT_EQ(gewaehlt.first().row(), aktuell - 1);
    }
    EXPECT_EQ(verschoben.count(), 3); // only the rows that changed places moved
    EXPECT_EQ(entfernt.count(), 0);

    EXPECT_EQ(liste.zeileErsetzen(0, Listenzeile(QStringList{"X"})), 0);
    EXPECT_EQ(liste.zeileErsetzen(6, Listenzeile(QStringList{"X"})), 0);
    liste.setSortiert(false); // a list without automatic sorting changes the row where it stands
    EXPECT_EQ(liste.zeileErsetzen(1, Listenzeile(QStringList{"Zeppelin", "", "", "4"})), 1);
}

// A row is found by the key of its new cells: among its namesakes, after
// a sort by another column (rows equal there stand by name, not by key),
// and when its sort cells changed.
TEST_F(roListBoxTest, ZeileWirdUeberIhrenSchluesselGefunden)
{
    liste.setSortiert(true);
    zeilen({"Meier\t02.01.2000\t\t7", "Meier\t01.01.2000\t\t3", "Abel\t01.01.2000\t\t9",
            "Zander\t\t\t5"});
    const auto gefunden = [this](QStringList zellen) { return liste.zeileMitSchluessel(Listenzeile(zellen)); };
    EXPECT_EQ(gefunden({"Meier", "", "", "7"}), 0); // no key column: nothing is found

    liste.setSchlussspalte(4);
    for (const int spalte : {1, 2}) {
        liste.setSortierspalte(spalte);
        SCOPED_TRACE(spalte);
        for (const QStringList& zellen : {QStringList{"Meier", "02.01.2000", "", "7"},
                                          QStringList{"Meier", "01.01.2000", "", "3"},
                                          QStringList{"Abel", "01.01.2000", "", "9"},
                                          QStringList{"Zander", "", "", "5"}}) {
            const int zeile = gefunden(zellen);
            EXPECT_EQ(liste.zeilentext(zeile), zellen.join(QLatin1Char('\t')));
            QStringList umbenannt = zellen;
            umbenannt[0] = QStringLiteral("Xaver");
            umbenannt[1] = QStringLiteral("03.03.2003");
            EXPECT_EQ(gefunden(umbenannt), zeile);
        }
        EXPECT_EQ(gefunden({"Meier", "02.01.2000", "", "8"}), 0);
        EXPECT_EQ(gefunden({"Meier", "02.01.2000", "", ""}), 0);
    }
}

// Ten thousand rows of forty columns; each sortable column holds its own
// shuffle of a known ascending sequence, column 1 the row's number, so a
// sort must give that sequence and keep every row's cells together.
class roListBoxGross : public ::testing::Test
{
protected:
    static constexpr int anzahl = 10000;

    static QString textwert(int i)
    {
        static const char* anfaenge[] = {"a", "A", "ä", "Ä"};
        return QString::fromUtf8(anfaenge[i % 4]) + QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    }
    static QString datumswert(int i) { return QDate(1950, 1, 1).addDays(i * 3).toString(QStringLiteral("dd.MM.yyyy")); }
    static QString betragswert(int i) { return Betrag::ausCent(qint64(i) * 137 - 500000).anzeige(QString()); }
    static QString zahlwert(int i) { return QString::number(i - 5000); }

    void SetUp() override
    {
        liste.spalteHinzufuegen(QStringLiteral("Nr"), 600, Sortierart::Zahl);
        liste.spalteHinzufuegen(QStringLiteral("Text"));
        liste.spalteHinzufuegen(QStringLiteral("Datum"), 1200, Sortierart::Datum);
        liste.spalteHinzufuegen(QStringLiteral("Betrag"), 1200, Sortierart::Betrag);
        liste.spalteHinzufuegen(QStringLiteral("Zahl"), 1200, Sortierart::Zahl);
        for (int spalte = 6; spalte <= 40; ++spalte)
            liste.spalteHinzufuegen(QStringLiteral("Feld%1").arg(spalte));

        for (auto& mischung : mischungen) {
            mischung.resize(anzahl);
            std::iota(mischung.begin(), mischung.end(), 0);
            std::shuffle(mischung.begin(), mischung.end(), *QRandomGenerator::global());
        }
        QVector<QStringList> zeilen;
        zeilen.reserve(anzahl);
        for (int i = 0; i < anzahl; ++i) {
            QStringList zellen{QString::number(i), textwert(mischungen[0][i]), datumswert(mischungen[1][i]),
                               betragswert(mischungen[2][i]), zahlwert(mischungen[3][i])};
            for (int spalte = 6; spalte <= 40; ++spalte)
                zellen.append(QStringLiteral("Zelle %1/%2").arg(i).arg(spalte));
            zeilen.append(zellen);
        }
        liste.setzeZeilen(std::move(zeilen));
    }

    void pruefeSortiert(int spalte, QString (*wert)(int), bool absteigend)
    {
        liste.setSortierspalte(spalte);
        liste.setSortierfolge(absteigend ? 1 : 0);
        liste.sortieren();
        ASSERT_EQ(liste.zeilenanzahl(), anzahl);
        for (int zeile = 1; zeile <= anzahl; ++zeile) {
            const int rang = absteigend ? anzahl - zeile : zeile - 1;
            ASSERT_EQ(liste.zelltext(zeile, spalte), wert(rang)) << "Zeile " << zeile;
            const int nr = liste.zelltext(zeile, 1).toInt();
            ASSERT_EQ(liste.zelltext(zeile, spalte), wert(mischungen[spalte - 2][nr]));
            ASSERT_EQ(liste.zelltext(zeile, 40), QStringLiteral("Zelle %1/40").arg(nr));
        }
    }

    roListBox liste;
    std::vector<int> mischungen[4];
};

TEST_F(roListBoxGross, SortiertJedeArtUndHaeltZeilenZusammen)
{
    pruefeSortiert(2, textwert, false);
    pruefeSortiert(3, datumswert, false);
    pruefeSortiert(4, betragswert, false);
    pruefeSortiert(5, zahlwert, false);
    pruefeSortiert(3, datumswert, true);
}

TEST_F(roListBoxTest, SpaltenNachTitelBreiteUndAusrichtung)
{
    EXPECT_EQ(liste.spaltenanzahl(), 4);
    EXPECT_EQ(liste.spaltentitel(3), QStringLiteral("Betrag"));
    EXPECT_EQ(liste.spaltenausrichtung(3), Qt::AlignRight);
    EXPECT_EQ(liste.spaltensortierart(2), Sortierart::Datum);
    EXPECT_EQ(liste.spaltentitel(5), QString());

    liste.setSpaltenbreite(1, 1440);
    EXPECT_EQ(liste.horizontalHeader()->sectionSize(0), liste.logicalDpiX());
    liste.setSpaltenbreite(2, 0);
    EXPECT_EQ(liste.spaltenbreite(2), 0);
    EXPECT_TRUE(liste.horizontalHeader()->isSectionHidden(1));
    liste.setSpaltenbreite(2, 2000);
    EXPECT_FALSE(liste.horizontalHeader()->isSectionHidden(1));
    EXPECT_EQ(liste.spaltenbreite(2), 2000);

    // A width the user drags is what the list reports (and saves).
    liste.horizontalHeader()->resizeSection(3, liste.logicalDpiX() / 2);
    EXPECT_EQ(liste.spaltenbreite(4), 720);

    liste.spalteHinzufuegen(QStringLiteral("Betrag"));
    EXPECT_EQ(liste.spalteSuchen(QStringLiteral("Betrag")), 5);
    EXPECT_EQ(liste.spalteSuchen(QStringLiteral("Selektiert")), 0);
    liste.zeileHinzufuegen(QStringLiteral("Meier\t\t12,50"));
    const auto ausrichtung = liste.model()->data(liste.model()->index(0, 2), Qt::TextAlignmentRole);
    EXPECT_TRUE(ausrichtung.value<Qt::Alignment>() & Qt::AlignRight);
}

TEST_F(roListBoxTest, ZeilentextUndZellenAuchAusserhalb)
{
    zeilen({"Meier\t01.01.2000\t\t", "Huber"});
    EXPECT_EQ(liste.zeilenanzahl(), 2);
    EXPECT_EQ(liste.zeilentext(1), QStringLiteral("Meier\t01.01.2000\t\t"));
    EXPECT_EQ(liste.zelltext(1, 2), QStringLiteral("01.01.2000"));
    EXPECT_EQ(liste.zelltext(2, 2), QString());
    EXPECT_EQ(liste.zelltext(3, 1), QString());
    EXPECT_EQ(liste.zelltext(0, 1), QString());

    liste.setZelltext(2, 4, QStringLiteral("X"));
    EXPECT_EQ(liste.zeilentext(2), QStringLiteral("Huber\t\t\tX"));
    liste.setZelltext(9, 1, QStringLiteral("nichts"));
    EXPECT_EQ(liste.zeilenanzahl(), 2);
    liste.setZeilentext(1, QStringLiteral("Schulz\t02.02.2002"));
    EXPECT_EQ(liste.zelltext(1, 1), QStringLiteral("Schulz"));

    liste.spalteEntfernen(1);
    EXPECT_EQ(liste.spaltenanzahl(), 3);
    EXPECT_EQ(liste.zelltext(1, 1), QStringLiteral("02.02.2002"));
    EXPECT_EQ(liste.spaltentitel(1), QStringLiteral("Datum"));
    EXPECT_EQ(liste.spaltenbreite(1), 1200);
}

// A cell's whole number is what Qt reads from its trimmed text, whatever
// the cell holds; 0 outside the list.
TEST_F(roListBoxTest, ZellenzahlWieQtSieLiest)
{
    const std::vector<const char*> zellen{"12",  " 0042\t", "", "  ", "x1", "1 2",        "-3",
                                          "+4",  "999999999", "9999999999", "2147483648", "\xC2\xA0" "7",
                                          "7.0", "1e3"};
    for (const char* zelle : zellen)
        liste.zeileHinzufuegen(QStringList{QString::fromUtf8(zelle)});
    for (int zeile = 1; zeile <= int(zellen.size()); ++zeile)
        EXPECT_EQ(liste.zellenzahl(zeile, 1), liste.zelltext(zeile, 1).trimmed().toInt())
            << zellen[std::size_t(zeile - 1)];
    EXPECT_EQ(liste.zellenzahl(2, 1), 42);
    EXPECT_EQ(liste.zellenzahl(0, 1), 0);
    EXPECT_EQ(liste.zellenzahl(1, 9), 0);
    EXPECT_EQ(liste.zellenzahl(int(zellen.size()) + 1, 1), 0);
}

TEST_F(roListBoxTest, AutomatischSortierteListeNimmtZeilenAnIhremPlatz)
{
    liste.setSortierspalte(3);
    liste.setSortierfolge(1);
    liste.setSortiert(true);
    zeilen({"A\t\t5,00", "B\t\t7,00", "C\t\t5,00"});
    EXPECT_EQ(liste.zeileHinzufuegen(QStringLiteral("D\t\t5,00")), 4);
    EXPECT_EQ(liste.zeileHinzufuegen(QStringLiteral("E\t\t6,00")), 2);
    EXPECT_EQ(spalteLesen(liste, 1), texte({"B", "E", "A", "C", "D"}));

    // Suspended drawing changes nothing about the order.
    liste.aktualisierungAnhalten();
    zeilen({"F\t\t99,00", "G\t\t"});
    liste.aktualisierungFortsetzen();
    EXPECT_EQ(spalteLesen(liste, 1), texte({"F", "B", "E", "A", "C", "D", "G"}));

    // Another sort column re-sorts at once.
    liste.setSortierfolge(0);
    liste.setSortierspalte(1);
    EXPECT_EQ(spalteLesen(liste, 1), texte({"A", "B", "C", "D", "E", "F", "G"}));
}

TEST_F(roListBoxTest, KopfklickSortiertNurSortierteListe)
{
    zeilen({"B\t\t\t2", "A\t\t\t10", "C\t\t\t1"});
    zeigen();
    QHeaderView* kopf = liste.horizontalHeader();
    const auto klickeKopf = [&](int spalte) {
        QTest::mouseClick(kopf->viewport(), Qt::LeftButton, {},
                          QPoint(kopf->sectionViewportPosition(spalte - 1) + 5, kopf->height() / 2));
    };
    klickeKopf(4);
    EXPECT_EQ(spalteLesen(liste, 1), texte({"B", "A", "C"}));

    liste.setSortiert(true); // sorts by column 1 at once
    EXPECT_EQ(spalteLesen(liste, 1), texte({"A", "B", "C"}));
    EXPECT_TRUE(kopf->isSortIndicatorShown());
    klickeKopf(4);
    EXPECT_EQ(spalteLesen(liste, 4), texte({"1", "2", "10"}));
    klickeKopf(4);
    EXPECT_EQ(spalteLesen(liste, 4), texte({"10", "2", "1"}));
    EXPECT_EQ(liste.sortierspalte(), 4);
    EXPECT_EQ(liste.sortierfolge(), 1);
    EXPECT_EQ(kopf->sortIndicatorSection(), 3);
    EXPECT_EQ(kopf->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(roListBoxTest, AktuelleZeileFolgtIhrerZeileUndEntfaelltBeimEntfernen)
{
    zeilen({"C", "A", "D", "B"});
    EXPECT_EQ(liste.aktuelleZeile(), 0);
    QSignalSpy wechsel(&liste, &roListBox::aktuelleZeileGeaendert);
    liste.setAktuelleZeile(3);
    EXPECT_EQ(liste.aktuelleZeile(), 3);
    ASSERT_EQ(wechsel.count(), 1);
    EXPECT_EQ(wechsel.at(0).at(0).toInt(), 3);

    liste.zeileHinzufuegen(QStringLiteral("E"));
    EXPECT_EQ(liste.aktuelleZeile(), 3);
    liste.zeileEntfernen(1);
    EXPECT_EQ(liste.aktuelleZeile(), 2);
    EXPECT_EQ(liste.zelltext(liste.aktuelleZeile(), 1), QStringLiteral("D"));
    liste.zeileEntfernen(4);
    EXPECT_EQ(liste.zelltext(liste.aktuelleZeile(), 1), QStringLiteral("D"));

    liste.sortieren(); // A, B, D
    EXPECT_EQ(liste.aktuelleZeile(), 3);
    liste.setSortierfolge(1);
    liste.sortieren(); // D, B, A
    EXPECT_EQ(liste.aktuelleZeile(), 1);

    liste.zeileEntfernen(liste.aktuelleZeile());
    EXPECT_EQ(liste.aktuelleZeile(), 0);
    EXPECT_EQ(liste.zeilenanzahl(), 2);

    liste.setAktuelleZeile(2);
    liste.setAktuelleZeile(7);
    EXPECT_EQ(liste.aktuelleZeile(), 0);
    liste.setAktuelleZeile(1);
    liste.setzeZeilen({{QStringLiteral("neu")}});
    EXPECT_EQ(liste.aktuelleZeile(), 0);
    liste.setAktuelleZeile(1);
    liste.leeren();
    EXPECT_EQ(liste.aktuelleZeile(), 0);
}

TEST_F(roListBoxTest, MarkierungenBleibenBeiZeilenwahlUndSortierung)
{
    zeilen({"C", "A", "B", "D"});
    liste.setMarkiert(1, true);
    liste.setMarkiert(4, true);
    liste.setMarkiert(9, true);
    liste.setAktuelleZeile(2);
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{1, 4}));
    EXPECT_FALSE(liste.markiert(2));

    liste.sortieren(); // A, B, C, D
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{3, 4}));
    EXPECT_TRUE(liste.selectionModel()->isRowSelected(3, {}));
    EXPECT_FALSE(liste.selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(liste.zelltext(liste.aktuelleZeile(), 1), QStringLiteral("A"));

    liste.setMarkiert(4, false);
    EXPECT_TRUE(liste.markiert(3));
    EXPECT_FALSE(liste.markiert(4));
    EXPECT_FALSE(liste.markiert(0));

    // The view shows the marks as its selection once the window's work is done.
    QCoreApplication::processEvents();
    EXPECT_TRUE(liste.selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(liste.selectionModel()->isRowSelected(3, {}));
    liste.zeileEntfernen(2);
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{2}));

    // A single-choice list marks the current row alone.
    liste.setMehrfachauswahl(false);
    liste.setAktuelleZeile(2);
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{2}));
}

TEST_F(roListBoxTest, GetippteZeichenGehenAnDasFenster)
{
    zeilen({"Meier", "Müller"});
    liste.setAktuelleZeile(1);
    QSignalSpy zeichen(&liste, &roListBox::zeichenGetippt);
    QSignalSpy klick(&liste, &roListBox::zeileGeklickt);

    QTest::keyClick(&liste, Qt::Key_M);
    QTest::sendKeyEvent(QTest::Click, &liste, Qt::Key_unknown, QStringLiteral("ü"), Qt::NoModifier);
    QTest::keyClick(&liste, Qt::Key_Space);
    ASSERT_EQ(zeichen.count(), 3);
    EXPECT_EQ(zeichen.at(0).at(0).toInt(), int('m'));
    EXPECT_EQ(zeichen.at(1).at(0).toInt(), 0xFC);
    EXPECT_EQ(zeichen.at(2).at(0).toInt(), int(' '));
    EXPECT_EQ(liste.aktuelleZeile(), 1); // the list itself does not jump

    QTest::keyClick(&liste, Qt::Key_Down);
    QTest::keyClick(&liste, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(zeichen.count(), 3);
    EXPECT_EQ(liste.aktuelleZeile(), 2);
    ASSERT_EQ(klick.count(), 1);
    EXPECT_EQ(klick.at(0).at(0).toInt(), 2);
}

TEST_F(roListBoxTest, MausklicksMeldenZeileKnopfUndUmschalttaste)
{
    zeilen({"Meier", "Müller", "Schulz"});
    zeigen();
    QSignalSpy klick(&liste, &roListBox::zeileGeklickt);
    QSignalSpy maus(&liste, &roListBox::mausGeklickt);
    QSignalSpy doppel(&liste, &roListBox::doppelklick);

    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, mitteVon(2));
    EXPECT_EQ(liste.aktuelleZeile(), 2);
    ASSERT_EQ(klick.count(), 1);
    EXPECT_EQ(klick.at(0).at(0).toInt(), 2);

    QTest::mouseClick(liste.viewport(), Qt::RightButton, Qt::ShiftModifier, mitteVon(3));
    ASSERT_EQ(maus.count(), 2);
    EXPECT_EQ(maus.at(0).at(0).toInt(), 1);
    EXPECT_EQ(maus.at(1).at(0).toInt(), 2);
    EXPECT_EQ(maus.at(1).at(1).toInt(), 1);
    EXPECT_EQ(maus.at(1).at(2).toPoint(), mitteVon(3));
    EXPECT_EQ(klick.count(), 1); // a right click is no row click

    // A double click arrives as press, release, double click.
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, mitteVon(1));
    QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, mitteVon(1));
    ASSERT_EQ(doppel.count(), 1);
    EXPECT_EQ(doppel.at(0).at(0).toInt(), 1);
}

TEST_F(roListBoxTest, BenutzerMarkiertMitDerMaus)
{
    zeilen({"Meier", "Müller", "Schulz", "Zander"});
    zeigen();
    liste.setMarkiert(4, true); // set by the window, not yet shown
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, mitteVon(1));
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{1}));
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::ControlModifier, mitteVon(3));
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{1, 3}));
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::ShiftModifier, mitteVon(4));
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{1, 3, 4}));
    liste.setMarkiert(2, true);
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, Qt::ControlModifier, mitteVon(1));
    EXPECT_EQ(liste.markierteZeilen(), (QList<int>{2, 3, 4}));
}

// Getting the focus makes no row current, so nothing is highlighted that
// the window does not know as chosen; the first arrow key chooses the first
// row as a click does. A row already current stays.
TEST(roListBoxFokus, FokusMachtKeineZeileAktuell)
{
    QWidget fenster;
    auto* davor = new QLineEdit(&fenster);
    auto* liste = new roListBox(&fenster);
    liste->spalteHinzufuegen(QStringLiteral("Name"));
    for (const char* name : {"Adler", "Berg", "Clausen"})
        liste->zeileHinzufuegen(QString::fromUtf8(name));
    liste->move(0, 30);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    davor->setFocus();
    QSignalSpy geaendert(liste, &roListBox::aktuelleZeileGeaendert);
    QSignalSpy geklickt(liste, &roListBox::zeileGeklickt);
    for (const Qt::FocusReason grund : {Qt::TabFocusReason, Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        liste->setFocus(grund);
        ASSERT_TRUE(liste->hasFocus());
        EXPECT_EQ(liste->aktuelleZeile(), 0) << grund;
        davor->setFocus();
    }
    EXPECT_EQ(geaendert.count(), 0);

    liste->setFocus(Qt::TabFocusReason);
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->aktuelleZeile(), 1);
    ASSERT_EQ(geklickt.count(), 1);
    EXPECT_EQ(geklickt.first().first().toInt(), 1);

    liste->setAktuelleZeile(3);
    davor->setFocus();
    liste->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(liste->aktuelleZeile(), 3);
}

} // namespace

// In a list that marks several rows the current row shows in the full
// highlight colour, even while the list has no focus, and comes into
// sight when it is set or a sort moves it; marked rows show paler.
TEST_F(roListBoxTest, AktuelleZeileIstHervorgehobenUndSichtbar)
{
    liste.setMehrfachauswahl(true);
    for (int i = 1; i <= 200; ++i)
        liste.zeileHinzufuegen(QStringLiteral("Zeile %1").arg(i, 3, 10, QLatin1Char('0')));
    zeigen();
    const auto sichtbar = [&](int zeile) {
        return liste.viewport()->rect().contains(liste.visualRect(liste.model()->index(zeile - 1, 1)));
    };
    // Column 2 is empty: its middle shows the row's background alone.
    const auto farbe = [&](int zeile) {
        const QImage bild = liste.viewport()->grab().toImage();
        return QColor(bild.pixel(liste.visualRect(liste.model()->index(zeile - 1, 1)).center()));
    };
    const QColor hervorhebung = liste.palette().color(QPalette::Active, QPalette::Highlight);
    const QColor grund = liste.palette().color(QPalette::Active, QPalette::Base);

    liste.setMarkiert(2, true);
    liste.setAktuelleZeile(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(farbe(3), hervorhebung);
    EXPECT_EQ(farbe(4), grund);
    EXPECT_NE(farbe(2), hervorhebung);
    EXPECT_NE(farbe(2), grund);

    liste.setAktuelleZeile(150);
    EXPECT_TRUE(sichtbar(150));
    EXPECT_FALSE(sichtbar(3));
    EXPECT_EQ(farbe(150), hervorhebung);

    liste.setSortierfolge(1);
    liste.sortieren(); // row 150 moves to 51
    ASSERT_EQ(liste.aktuelleZeile(), 51);
    EXPECT_TRUE(sichtbar(51));
}

// Rows built or copied one after another share the builder's blocks: each
// keeps its own cells when the builder is gone, when blocks fill and new
// ones begin, and when other rows of its block are dropped or replaced.
TEST(Listenzeile, ZeilenEinesBausBehaltenIhreZellenUeberBloeckeHinweg)
{
    const auto zellenVon = [](int i) {
        return QStringList{QString::number(i), QString(i % 97, QChar(u'ä')), {}, QStringLiteral("Z%1").arg(i)};
    };
    std::vector<Listenzeile> zeilen;
    {
        Listenzeilenbau bau;
        for (int i = 0; i < 5000; ++i) {
            for (const QString& zelle : zellenVon(i))
                bau.zelleAnhaengen(zelle);
            zeilen.push_back(bau.fertig());
        }
        bau.zelleAnhaengen(std::string_view("leer danach"));
    }
    for (int i = 0; i < 5000; i += 2)
        zeilen[size_t(i)] = i % 4 == 0 ? Listenzeile() : zeilen[size_t(i)].mitZelle(2, u"neu");
    {
        // Copied backwards into another builder, the originals dropped.
        Listenzeilenbau bau;
        std::vector<Listenzeile> kopien(zeilen.size());
        for (size_t i = zeilen.size(); i-- > 0;)
            kopien[i] = bau.kopieren(zeilen[i]);
        zeilen = std::move(kopien);
    }
    for (int i = 0; i < 5000; ++i) {
        QStringList erwartet = zellenVon(i);
        if (i % 4 == 0)
            erwartet.clear();
        else if (i % 2 == 0)
            erwartet[2] = QStringLiteral("neu");
        ASSERT_EQ(zeilen[size_t(i)].zellen(), erwartet) << i;
    }
    EXPECT_EQ(Listenzeilenbau().fertig().zellenanzahl(), 0);
    EXPECT_EQ(Listenzeile().zelle(3), QString());
}

// A replaced cell leaves every other cell as it was, whether the new text
// is longer, shorter, empty or not ASCII, at the row's start, middle or
// end; a cell past the end adds empty cells up to it.
TEST(Listenzeile, ErsetzteZelleLaesstDieAnderenUnveraendert)
{
    const QStringList zellen{QStringLiteral("Müller"), QString(), QStringLiteral("12"), QStringLiteral("X")};
    struct Fall
    {
        int spalte;
        QString text;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {0, QStringLiteral("Ä"), {"Ä", "", "12", "X"}},
        {0, QString(), {"", "", "12", "X"}},
        {1, QStringLiteral("lang und länger"), {"Müller", "lang und länger", "12", "X"}},
        {2, QStringLiteral("3"), {"Müller", "", "3", "X"}},
        {3, QString(), {"Müller", "", "12", ""}},
        {3, QStringLiteral("Straße"), {"Müller", "", "12", "Straße"}},
        {5, QStringLiteral("neu"), {"Müller", "", "12", "X", "", "neu"}},
    };
    const Listenzeile zeile(zellen);
    for (const Fall& f : faelle) {
        const Listenzeile neu = zeile.mitZelle(f.spalte, f.text);
        EXPECT_EQ(neu.zellen(), f.erwartet) << f.spalte << " " << f.text.toStdString();
        EXPECT_EQ(neu.mitZelle(f.spalte, zellen.value(f.spalte)).zellen().mid(0, zellen.size()), zellen);
    }
    EXPECT_EQ(zeile.zellen(), zellen);
}

// Setting a cell to the text it holds changes nothing and tells the view
// nothing; another text is shown at once.
TEST_F(roListBoxTest, GleicherZelltextBleibtOhneNeuzeichnen)
{
    zeilen({"Meier	X", "Huber	"});
    QSignalSpy geaendert(liste.model(), &QAbstractItemModel::dataChanged);
    liste.setZelltext(1, 2, QStringLiteral("X"));
    liste.setZelltext(2, 2, QString());
    EXPECT_EQ(geaendert.count(), 0);
    liste.setZelltext(1, 2, QString());
    liste.setZelltext(2, 2, QStringLiteral("X"));
    EXPECT_EQ(geaendert.count(), 2);
    EXPECT_EQ(liste.zeilentext(1), QStringLiteral("Meier	"));
    EXPECT_EQ(liste.zeilentext(2), QStringLiteral("Huber	X"));
}
