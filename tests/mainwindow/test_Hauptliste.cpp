#include "core/Mitgliederlistenzugriff.h"
#include "core/Startablauf.h"
#include "mainwindow/A_Startmodul.h"
#include "mainwindow/Menuestruktur.h"
#include "mainwindow/Testverein.h"
#include "platform/Datenbank.h"
#include "platform/controls/roListBox.h"
#include "support/Testumgebung.h"

#include <QAction>
#include <QLabel>
#include <QSignalSpy>

#include <memory>

namespace {

// Five members, two of them Meier, so that the first name orders a surname.
class Hauptliste_Fenster : public Hauptfenstertest
{
protected:
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        abel = mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A"});
        meierCarl = mitgliedEinfuegen(db, {.nachname = "Meier", .vorname = "Carl", .geschlecht = "M", .aktiv = "A"});
        meierBernd = mitgliedEinfuegen(
            db, {.nachname = "Meier", .vorname = "Bernd", .geschlecht = "M", .aktiv = "P", .selektiert = "X"});
        mitgliedEinfuegen(db, {.nachname = "Schulz", .vorname = "Dora", .geschlecht = "W", .aktiv = "A"});
        mitgliedEinfuegen(db, {.nachname = "Zander", .vorname = "Frieda", .geschlecht = "W", .aktiv = "P"});
        fensterStarten();
    }

    Mitgliederlistenzugriff& liste() const { return fenster->mitgliederliste(); }

    QStringList namen() const
    {
        QStringList ergebnis;
        for (int zeile = 1; zeile <= liste().zeilenanzahl(); ++zeile)
            ergebnis << liste().name(zeile) + QLatin1Char(' ') + liste().vorname(zeile);
        return ergebnis;
    }

    int gesamtzaehler() const
    {
        return fenster->findChild<QLabel*>(QStringLiteral("bezstati_0"))->text().toInt();
    }

    void aendern(int id, const QString& setzen)
    {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set %1 where ID = %2").arg(setzen).arg(id)));
    }

    int abel = 0;
    int meierCarl = 0;
    int meierBernd = 0;
};

} // namespace

TEST_F(Hauptliste_Fenster, ZeigtZeilenNamenNummernUndMarken)
{
    EXPECT_EQ(namen(), (QStringList{"Abel Emil", "Meier Bernd", "Meier Carl", "Schulz Dora", "Zander Frieda"}));
    EXPECT_EQ(liste().mitgliedsnummer(2), meierBernd);
    EXPECT_EQ(liste().zeileVon(meierCarl), 3);
    EXPECT_EQ(liste().zeileVon(99999), 0);
    EXPECT_TRUE(liste().selektiert(2));
    EXPECT_FALSE(liste().selektiert(3));
    for (const int ausserhalb : {0, 6, -1}) {
        EXPECT_EQ(liste().mitgliedsnummer(ausserhalb), 0);
        EXPECT_EQ(liste().name(ausserhalb), QString());
        EXPECT_FALSE(liste().selektiert(ausserhalb));
    }

    liste().aktuelleZeileSetzen(4);
    EXPECT_EQ(fenster->roli().aktuelleZeile(), 4);
    EXPECT_EQ(liste().aktuellesMitglied(), liste().mitgliedsnummer(4));
    liste().aktuelleZeileSetzen(6);
    EXPECT_EQ(liste().aktuelleZeile(), 0);

    fenster->roli().setMarkiert(5, true);
    fenster->roli().setMarkiert(1, true);
    EXPECT_EQ(liste().markierteZeilen(), (QVector<int>{1, 5}));
}

// Only the stored member's row is read: a change of another member made
// behind the list's back stays unseen until the whole list is read.
TEST_F(Hauptliste_Fenster, NeuGelesenesMitgliedNimmtSeinenPlatzEinUndWirdAktuell)
{
    aendern(abel, QStringLiteral("Nachname = 'Meier', Vorname = 'Bodo'"));
    aendern(meierCarl, QStringLiteral("Vorname = 'Anton'"));
    fenster->roli().setMarkiert(1, true);
    liste().mitgliedNeuLesen(abel);
    EXPECT_EQ(namen(), (QStringList{"Meier Bernd", "Meier Bodo", "Meier Carl", "Schulz Dora", "Zander Frieda"}));
    EXPECT_EQ(liste().aktuelleZeile(), 2);
    EXPECT_EQ(liste().aktuellesMitglied(), abel);
    EXPECT_EQ(liste().markierteZeilen(), QVector<int>{2}); // the highlight went with the row

    // A change that leaves the names as they are keeps the row where it is.
    aendern(abel, QStringLiteral("Selektiert = 'X'"));
    liste().aktuelleZeileSetzen(4);
    liste().mitgliedNeuLesen(abel);
    EXPECT_EQ(liste().aktuelleZeile(), 2);
    EXPECT_TRUE(liste().selektiert(2));
    EXPECT_EQ(liste().markierteZeilen(), QVector<int>{2});
    EXPECT_EQ(namen(), (QStringList{"Meier Bernd", "Meier Bodo", "Meier Carl", "Schulz Dora", "Zander Frieda"}));

    liste().alleNeuLesen();
    EXPECT_EQ(namen(), (QStringList{"Meier Anton", "Meier Bernd", "Meier Bodo", "Schulz Dora", "Zander Frieda"}));
}

// A stored member whose names keep his place changes where he stands,
// highlighted as he was: the other rows do not move. One whose names
// give him another place moves there.
TEST_F(Hauptliste_Fenster, GespeichertesMitgliedBleibtOderWandert)
{
    QSignalSpy entfernt(fenster->roli().model(), &QAbstractItemModel::rowsRemoved);
    fenster->roli().setMarkiert(3, true); // Meier Carl
    liste().aktuelleZeileSetzen(3);
    aendern(meierCarl, QStringLiteral("Ort = 'Neustadt'"));
    liste().mitgliedNeuLesen(meierCarl);
    EXPECT_EQ(namen(), (QStringList{"Abel Emil", "Meier Bernd", "Meier Carl", "Schulz Dora", "Zander Frieda"}));
    EXPECT_TRUE(fenster->roli().zeilentext(3).contains(QStringLiteral("Neustadt")));
    EXPECT_EQ(liste().aktuelleZeile(), 3);
    EXPECT_EQ(liste().markierteZeilen(), QVector<int>{3});
    EXPECT_EQ(entfernt.count(), 0);

    aendern(meierCarl, QStringLiteral("Vorname = 'Arne'"));
    liste().mitgliedNeuLesen(meierCarl);
    EXPECT_EQ(namen(), (QStringList{"Abel Emil", "Meier Arne", "Meier Bernd", "Schulz Dora", "Zander Frieda"}));
    EXPECT_EQ(liste().aktuelleZeile(), 2);
    EXPECT_EQ(liste().markierteZeilen(), QVector<int>{2});
}

TEST_F(Hauptliste_Fenster, NeuesMitgliedKommtHinzuUndZaehlt)
{
    liste().aktuelleZeileSetzen(5);
    const int neu = mitgliedEinfuegen(db, {.nachname = "Müller", .vorname = "Anna", .geschlecht = "W", .aktiv = "A"});
    liste().mitgliedNeuLesen(neu);
    EXPECT_EQ(namen(), (QStringList{"Abel Emil", "Meier Bernd", "Meier Carl", "Müller Anna", "Schulz Dora",
                                    "Zander Frieda"}));
    EXPECT_EQ(liste().aktuelleZeile(), 4);
    EXPECT_EQ(gesamtzaehler(), 6);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("mmtgändern"))->isEnabled());
}

// A member the view no longer shows leaves the list; the row that takes
// its number becomes current. A member the view never showed stays out.
TEST_F(Hauptliste_Fenster, MitgliedAusserhalbDerAnsichtVerlaesstDieListe)
{
    fenster->aktion(Menuestruktur::ansichtsname(3))->trigger(); // active members
    ASSERT_EQ(namen(), (QStringList{"Abel Emil", "Meier Carl", "Schulz Dora"}));
    liste().aktuelleZeileSetzen(2);
    aendern(meierCarl, QStringLiteral("Aktiv = 'P'"));
    liste().mitgliedNeuLesen(meierCarl);
    EXPECT_EQ(namen(), (QStringList{"Abel Emil", "Schulz Dora"}));
    EXPECT_EQ(liste().aktuelleZeile(), 2);
    EXPECT_EQ(gesamtzaehler(), 2);

    aendern(meierBernd, QStringLiteral("Vorname = 'Berta'"));
    liste().mitgliedNeuLesen(meierBernd);
    EXPECT_EQ(namen(), (QStringList{"Abel Emil", "Schulz Dora"}));

    liste().aktuelleZeileSetzen(2);
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where Nachname = 'Schulz'")));
    liste().mitgliedNeuLesen(liste().mitgliedsnummer(2));
    EXPECT_EQ(namen(), QStringList{"Abel Emil"});
    EXPECT_EQ(liste().aktuelleZeile(), 1);
}

// Namesakes stand by member number: a saved one keeps the place a fresh
// read of the whole list gives it, however often it is saved.
TEST_F(Hauptliste_Fenster, NamensvetternBehaltenNachDemSpeichernIhrenPlatz)
{
    std::vector<int> vettern;
    for (int i = 0; i < 3; ++i)
        vettern.push_back(mitgliedEinfuegen(db, {.nachname = "Meier", .vorname = "Carl", .geschlecht = "M", .aktiv = "A"}));
    liste().alleNeuLesen();
    const auto nummern = [this] {
        QVector<int> ergebnis;
        for (int zeile = 1; zeile <= liste().zeilenanzahl(); ++zeile)
            ergebnis << liste().mitgliedsnummer(zeile);
        return ergebnis;
    };
    const QVector<int> vollGelesen = nummern();
    for (const int gespeichert : {meierCarl, vettern[0], vettern[2], vettern[1], meierCarl}) {
        liste().mitgliedNeuLesen(gespeichert);
        EXPECT_EQ(nummern(), vollGelesen) << "after saving " << gespeichert;
        EXPECT_EQ(liste().aktuellesMitglied(), gespeichert);
    }
}

// A view change or a re-read keeps the member the user stood on current
// while the list still shows it.
TEST_F(Hauptliste_Fenster, AktuellesMitgliedBleibtNachAnsichtswechselAktuell)
{
    liste().aktuelleZeileSetzen(liste().zeileVon(meierCarl));
    mitgliedEinfuegen(db, {.nachname = "Aaron", .vorname = "Anna", .geschlecht = "W", .aktiv = "A"});
    fenster->aktion(Menuestruktur::ansichtsname(5))->trigger(); // active and passive: all of them
    EXPECT_EQ(liste().aktuellesMitglied(), meierCarl);
    EXPECT_TRUE(fenster->aktion(QStringLiteral("mmtgändern"))->isEnabled());
    liste().alleNeuLesen();
    EXPECT_EQ(liste().aktuellesMitglied(), meierCarl);
}

// After a saved row the counters move by that row alone; they always agree
// with a count of the whole list and table, whatever the change: flags,
// a date of death, a new member, one leaving the view, one deleted.
TEST_F(Hauptliste_Fenster, ZaehlerFolgenEinzelnenZeilenWieEineNeueZaehlung)
{
    const auto angezeigt = [&] {
        std::array<int, 7> werte{};
        for (int i = 0; i < 7; ++i)
            werte[size_t(i)] = fenster->findChild<QLabel*>(QStringLiteral("bezstati_%1").arg(i))->text().toInt();
        return werte;
    };
    const auto neuGezaehlt = [&] { return Mitgliederliste::statistikAuswahl(db, fenster->roli()).werte(); };
    const auto pruefen = [&](const char* schritt) { EXPECT_EQ(angezeigt(), neuGezaehlt()) << schritt; };

    aendern(abel, QStringLiteral("Aktiv = 'P', Geschlecht = 'W', Ehrenmitglied = 'X'"));
    liste().mitgliedNeuLesen(abel);
    pruefen("Merkmale");
    aendern(meierCarl, QStringLiteral("Verstorben_am = '2024-03-01', Aktiv = 'V'"));
    liste().mitgliedNeuLesen(meierCarl);
    pruefen("verstorben");
    const int neu = mitgliedEinfuegen(
        db, {.nachname = "Neu", .vorname = "Nina", .geschlecht = "W", .aktiv = "A", .verstorbenAm = QDate(2020, 1, 2)});
    liste().mitgliedNeuLesen(neu);
    pruefen("neu");
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Mitglieder where ID = %1").arg(neu)));
    liste().mitgliedNeuLesen(neu);
    pruefen("geloescht");

    fenster->aktion(Menuestruktur::ansichtsname(3))->trigger(); // active members
    pruefen("Ansicht");
    aendern(meierBernd, QStringLiteral("Aktiv = 'A'")); // comes into the view
    liste().mitgliedNeuLesen(meierBernd);
    pruefen("in die Ansicht");
    aendern(meierBernd, QStringLiteral("Aktiv = 'P', Verstorben_am = '2023-05-06'")); // leaves it
    liste().mitgliedNeuLesen(meierBernd);
    pruefen("aus der Ansicht");
    EXPECT_EQ(angezeigt()[6], 2);
}
