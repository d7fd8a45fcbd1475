/*
 * Shows the stored results of a chosen member and draws the shots of a clicked result on a target.
 * Choosing a member fills the result list lidat; clicking a result fills the shot list li, the
 * captions and the target. li is the shared state behind the drawing: schusszeichnen() reads the
 * shots back from it whenever the type or range changes. The target has to be drawn before shots
 * are placed, because their positions depend on its scale and origin.
 */
#include "shotcapture/scheibe/T_Grafikauswertung.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"
#include "shotcapture/scheibe/Grafikauswertung.h"
#include "shotcapture/scheibe/Scheibenbild.h"
#include "shotcapture/scheibe/Scheibenwahl.h"
#include "shotcapture/scheibe/Schussanzeige.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace fensterbau;

namespace {

const auto auswertung = Scheibengeometrie::Fenster::auswertung;

constexpr Sortierart text = Sortierart::Text;
// The column order is fixed by ergebnisGeklickt(), which reads cells by number counted from 1: 1
// is the discipline, 2 the rings, 3 the date and 4 the shot memo. Moving a column means changing
// those calls too.
const std::array<Listenspalte, 5> ergebnisspalten{{{"Disziplin", 2000, text, Qt::AlignLeft},
                                                   {"Ringe", 1000, text, Qt::AlignCenter},
                                                   {"Datum", 1200, text, Qt::AlignLeft},
                                                   {"Auswertemaschine", 1500, text, Qt::AlignLeft},
                                                   {"Daten", 800, text, Qt::AlignLeft}}};
// Rows with these cells go back to Grafikauswertung, split at the tabs, for the positions, the hit
// counts and the sum of tenths.
const std::array<Listenspalte, 4> schussspalten{{{"Schuß", 700, text, Qt::AlignLeft},
                                                 {"Ringe", 800, text, Qt::AlignCenter},
                                                 {"Hor.mm", 1000, text, Qt::AlignCenter},
                                                 {"Vert.mm", 1000, text, Qt::AlignCenter}}};

} // namespace

T_Grafikauswertung::T_Grafikauswertung(const Mitgliederlistenzugriff& liste, QWidget* parent) : QDialog(parent)
{
    dialograhmeneinrichten(*this, QStringLiteral("T_Grafikauswertung"), QStringLiteral("Grafische Ergebnisauswertung"));
    Picture1 = new Scheibenbild;
    wahl = new Scheibenwahl;
    drucken = knopf(QStringLiteral("drucken"), QStringLiteral("&Drucken"));
    comhilfe = knopf(QStringLiteral("comhilfe"), QStringLiteral("&Hilfe"));
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&Schließen"));

    auto* links = new QVBoxLayout;
    // The Aufbauen methods create the controls as well as arranging them, so they have to run
    // before the connections below use kom, vorheriger, lidat and the others.
    links->addWidget(auswahlAufbauen());
    links->addWidget(listenAufbauen(), 1);
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(Picture1, 1);
    mitte->addWidget(labelsAufbauen());
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(wahl);
    rechts->addWidget(trefferAufbauen());
    rechts->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(mitte, 1);
    oben->addLayout(rechts);
    // Installing this layout on the dialog also gives the widgets created without a parent their
    // owner.
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben, 1);
    anordnung->addLayout(knopfreihe({drucken, comhilfe, ok}));

    connect(kom, &sevText::gewaehlt, this, &T_Grafikauswertung::mitgliedGewaehlt);
    // r is captured by value, because the loop variable is gone by the time a button is clicked. 0
    // steps back and 1 steps forward.
    for (int r = 0; r < 2; ++r)
        connect(vorheriger[std::size_t(r)], &QPushButton::clicked, this, [this, r] { vorherigerKlick(r); });
    connect(lidat, &roListBox::zeileGeklickt, this, &T_Grafikauswertung::ergebnisGeklickt);
    // A new type changes the scale and the origin, so the shots are placed again after the target
    // is drawn. The drawn range goes back to shots 1 to 60.
    connect(wahl, &Scheibenwahl::artGewaehlt, this, [this](int art) {
        scheibezeichnen(art);
        schusszeichnen(1, 60);
    });
    connect(wahl, &Scheibenwahl::bereichGewaehlt, this, &T_Grafikauswertung::schusszeichnen);
    connect(drucken, &QPushButton::clicked, this, &T_Grafikauswertung::druckenKlick);
    connect(comhilfe, &QPushButton::clicked, this, &T_Grafikauswertung::hilfeKlick);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    for (const QString& eintrag : Grafikauswertung::mitgliedseintraege(liste))
        kom->eintragHinzufuegen(eintrag);
    // No result is chosen yet and li is empty, so the second call only hides the markers; the ring
    // labels keep their bare captions.
    scheibezeichnen(wahl->art());
    schusszeichnen(1, 60);
    mauszeigernormal();
    labelsleeren();
    // A failed open is reported but does not stop the window from being shown.
    if (!m_db.oeffnen(datenbankpfad))
        meldung(QStringLiteral("Die Datenbank konnte nicht geöffnet werden."), Symbol::Kritisch);
}

QWidget* T_Grafikauswertung::auswahlAufbauen()
{
    kom = benannt(new sevText(QStringLiteral("Von welchem Schützen soll das Training betrachtet werden?"),
                              sevText::Art::Auswahlliste),
                  QStringLiteral("kom"));
    // Because the list sorts itself, an index in it need not match the order of the member list.
    // mitgliedGewaehlt() therefore finds the member through the text of the entry.
    kom->setSortiert(true);
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(kom, 1);
    const std::array<const char*, 2> pfeile{"<", ">"};
    const std::array<const char*, 2> hinweise{"Vorheriger Schütze", "Nächster Schütze"};
    for (std::size_t r = 0; r < 2; ++r) {
        vorheriger[r] = knopf(feldname("vorheriger", int(r)), QString::fromLatin1(pfeile[r]));
        // The hints contain umlauts and need UTF-8, while the arrows are plain ASCII.
        vorheriger[r]->setHinweis(QString::fromUtf8(hinweise[r]));
        vorheriger[r]->setMaximumWidth(32);
        anordnung->addWidget(vorheriger[r], 0, Qt::AlignBottom);
    }
    return zeile;
}

QWidget* T_Grafikauswertung::listenAufbauen()
{
    lidat = benannt(new roListBox, QStringLiteral("lidat"));
    spaltenAnlegen(*lidat, ergebnisspalten, Spaltenbreite::wieAngegeben);
    lidat->setSortiert(false);
    li = benannt(new roListBox, QStringLiteral("li"));
    spaltenAnlegen(*li, schussspalten, Spaltenbreite::wieAngegeben);
    // Has to stay unsorted: row z is taken as shot z, and the limits von and bis count by that
    // position. Sorting by ring, for instance, would make a range pick other shots.
    li->setSortiert(false);
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(lidat, 1);
    anordnung->addWidget(li, 1);
    return spalte;
}

QWidget* T_Grafikauswertung::trefferAufbauen()
{
    auto* spalte = new QVBoxLayout;
    // Built from 10 down so that the tens stand on top, but stored under the ring itself, which
    // lets schusszeichnen() index the labels directly by ring.
    for (int ring = 10; ring >= 0; --ring) {
        auto* label = benannt(new QLabel(QStringLiteral("%1er =").arg(ring, 2)), feldname("beztreffer", ring));
        label->setFont(festbreitenschrift());
        beztreffer[std::size_t(ring)] = label;
        spalte->addWidget(label);
    }
    return rahmen(QStringLiteral("Trefferübersicht"), spalte);
}

QWidget* T_Grafikauswertung::labelsAufbauen()
{
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    // ergebnisGeklickt() fills the labels by index: 0 discipline, 1 date, 2 rings and 3 the sum
    // with tenths.
    for (int i = 0; i < int(Label1.size()); ++i) {
        auto* label = benannt(new QLabel, feldname("Label1", i));
        QFont fett = label->font();
        fett.setBold(true);
        label->setFont(fett);
        Label1[std::size_t(i)] = label;
        anordnung->addWidget(label);
    }
    return zeile;
}

void T_Grafikauswertung::labelsleeren()
{
    for (QLabel* label : Label1)
        label->clear();
}

// The target and the shots stay until a result is clicked.
void T_Grafikauswertung::mitgliedGewaehlt(int index)
{
    // A negative index means no entry is chosen. The result list then stays, while the shot list
    // and the captions are cleared in either case.
    if (index >= 0) {
        lidat->leeren();
        const auto zeilen = Grafikauswertung::ergebnisse(m_db, Grafikauswertung::mitgliedvoneintrag(kom->eintrag(index)));
        if (!zeilen)
            meldung(QStringLiteral("Die Ergebnisse des Mitglieds können nicht gelesen werden."), Symbol::Warnung);
        // After a failed read there is no value, and the list is set to no rows, so results of the
        // previous member do not remain under the new name.
        lidat->setzeZeilen(zeilen.value_or(QVector<QStringList>()));
    }
    li->leeren();
    labelsleeren();
}

void T_Grafikauswertung::ergebnisGeklickt(int zeile)
{
    // Rows count from 1, so the last valid row equals the row count.
    if (zeile < 1 || zeile > lidat->zeilenanzahl())
        return;
    li->setzeZeilen(Grafikauswertung::schusszeilen(lidat->zelltext(zeile, 4)));
    // Needed for a result without shots: schusszeichnen() returns early on an empty list and would
    // leave the counts of the previous result standing.
    for (QLabel* label : beztreffer)
        label->hide();
    Label1[0]->setText(lidat->zelltext(zeile, 1));
    Label1[1]->setText(lidat->zelltext(zeile, 3));
    Label1[2]->setText(lidat->zelltext(zeile, 2) + QStringLiteral(" Ringe"));
    QVector<QStringList> schuesse;
    // The shots are read back from the filled list, as schusszeichnen() does, so the sum and the
    // drawing rest on the same rows.
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        schuesse.append(li->zeilentext(z).split(QLatin1Char('\t')));
    Label1[3]->setText(Grafikauswertung::zehntelsumme(schuesse));
    const int art = Grafikauswertung::scheibenart(lidat->zelltext(zeile, 1));
    // A negative type means the discipline has no target assigned, and the current target stays.
    // The type is set before the shots are drawn, since placing them uses the target then in the
    // picture.
    if (art >= 0)
        wahl->artsetzen(art);
    schusszeichnen(1, 60);
}

void T_Grafikauswertung::vorherigerKlick(int richtung)
{
    const int anzahl = kom->eintragsanzahl();
    if (anzahl == 0)
        return;
    // Both directions wrap around: with five entries, back from 0 leads to 4 and forward from 4
    // leads to 0. With no selection, an index of -1, back takes the last entry and forward the
    // first.
    const int jetzt = kom->index();
    int neu = 0;
    if (richtung == 0)
        neu = jetzt <= 0 ? anzahl - 1 : jetzt - 1;
    else
        neu = jetzt >= anzahl - 1 ? 0 : jetzt + 1;
    // Only the selection moves here; loading the results is the work of mitgliedGewaehlt(), which
    // is connected to the signal gewaehlt.
    kom->setIndex(neu);
}

void T_Grafikauswertung::scheibezeichnen(int art)
{
    Picture1->scheibezeichnen(art, auswertung);
}

// Hits are counted over the drawn range only; every listed shot of the
// range is shown, with or without a Teiler.
void T_Grafikauswertung::schusszeichnen(int von, int bis)
{
    // Comes before the test for an empty list, so that a result without shots leaves a bare target
    // and not the markers of the one before.
    Picture1->markenverbergen();
    if (li->zeilenanzahl() == 0)
        return;
    QVector<QStringList> schuesse;
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        schuesse.append(li->zeilentext(z).split(QLatin1Char('\t')));
    // The shots are placed with the geometry of the target currently in the picture, so a call
    // before scheibezeichnen() would use the wrong scale and origin.
    Picture1->schuessesetzen(
        Schussbild::platzieren(Grafikauswertung::lagen(schuesse), von, bis, Picture1->scheibe()));
    const auto anzahl = Grafikauswertung::treffer(schuesse, von, bis);
    for (int ring = 0; ring <= 10; ++ring) {
        QLabel* label = beztreffer[std::size_t(ring)];
        label->setText(Grafikauswertung::trefferzeile(ring, anzahl[std::size_t(ring)]));
        // Rings without a hit are hidden and take no room in the layout, so the remaining lines
        // close up. A later range can bring them back, as the text is set in either case.
        label->setVisible(anzahl[std::size_t(ring)] != 0);
    }
}

void T_Grafikauswertung::druckenKlick()
{
    // The returned text is the error message; an empty one means there is nothing to report.
    const QString fehler = fensterdrucken(*this);
    if (!fehler.isEmpty())
        meldung(fehler, Symbol::Warnung);
}

void T_Grafikauswertung::hilfeKlick()
{
    // hilfezeigen() takes no argument, so the topic has to be set beforehand.
    hilfetext = QStringLiteral("T_Grafikauswertung");
    hilfezeigen();
}

void grafikauswertungzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    // Set before the window is constructed, because the constructor already fills the member list
    // and draws the target; it calls mauszeigernormal() after that.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The window lives on the stack and is destroyed when this function returns, so nothing may
    // keep a pointer to it or its controls.
    T_Grafikauswertung fenster(liste, parent);
    modalzeigen(fenster);
}
