/*
 * Takes orders for blank cards, archers' cards and four-up pages in one dialog and carries them
 * out in two windows that show and print a card. The dialog checks the input, leaves the mode and
 * the counts in program-wide variables and calls drucklauf of the matching window, which reads
 * them back, so they must be set before the call. Screen and print take their elements from the
 * same Startkartenbild functions. The archers' rows arrive through std::function members; one that
 * is not set is passed over.
 */
#include "events/Startkarten.h"

#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "events/Bogenzeile.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

// The copies per card are the program-wide `zaehler`; the last of the
// chosen range is this window's own.
namespace Bogenkarten {
int hilfszaehler = 0;
} // namespace Bogenkarten

using Bogenkarten::hilfszaehler;

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

void groesseSetzen(QWidget& fenster, int breiteTwips, int hoeheTwips)
{
    fenster.resize(steuerelemente::twipsInPixel(breiteTwips, &fenster),
                   steuerelemente::twipsInPixel(hoeheTwips, &fenster));
}

void bildmalen(QWidget& fenster, const Startkartenbild::Bild& bild)
{
    QPainter maler(&fenster);
    maler.fillRect(fenster.rect(), Qt::white);
    maler.setPen(Qt::black);
    // An inch has 1440 twips, so the quotient is the window's pixels per twip; at 96 pixels an
    // inch it is 96 / 1440, about 0.067.
    zeichnen(maler, bild, steuerelemente::twipsInPixel(1440, &fenster) / 1440.0);
}

int gerundet(const QString& text)
{
    // lround takes halves away from zero, so 2.5 becomes 3.
    return int(std::lround(Bogenzeile::zahl(text)));
}

// Sends the run's job off; a fault, which stopped the run, is reported
// once. The cards printed.
int druckbeenden(Startkartenbild::Kartendruck& druck)
{
    const QString fehler = druck.beenden();
    if (fehler.isEmpty())
        return druck.karten();
    meldung(fehler, Symbol::Kritisch);
    // A faulty run counts as 0 cards, whatever number druck.karten() had reached.
    return 0;
}

} // namespace

sbogen_startkarte::sbogen_startkarte(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("sbogen_startkarte"), QStringLiteral("Startkarte Bogen"));
    groesseSetzen(*this, Startkartenbild::einzelbreite, Startkartenbild::einzelhoehe);
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"), this);
    // The button sits 8 pixels from the top and right edges. Its place comes from the window
    // width, so groesseSetzen has to run first.
    beenden->move(width() - beenden->sizeHint().width() - 8, 8);
    connect(beenden, &QPushButton::clicked, this, &QWidget::hide);
}

void sbogen_startkarte::bogenkarteleeren()
{
    for (auto& feld : t)
        feld.clear();
    // paintEvent builds the picture from t, so a change to t shows only after a repaint is asked
    // for.
    update();
}

void sbogen_startkarte::bogenkartefuellen()
{
    // Cleared first, so that each early return below leaves an empty card and not the previous
    // archer's data.
    bogenkarteleeren();
    if (startkartenmodus != 1 || !gewaehlteZeile)
        return;
    const QString z = gewaehlteZeile();
    if (z.isEmpty())
        return;
    using Bogenzeile::stelle;
    // The number pairs are the first and last column of a field in the fixed-width row; 85 to 94,
    // 95 to 114 and 115 to 134 follow on without a gap. The order of t is the one einzelkarte
    // reads: 0 to 2 are the three head boxes, 3 the name, 4 the club. A change of the columns or
    // of an index must be made on both sides.
    t[0] = stelle(z, 1, 2);
    t[1] = stelle(z, 3, 3);
    t[2] = stelle(z, 83, 84);
    // The two parts of the name are padded to their columns, so each is trimmed before the comma
    // joins them.
    t[3] = stelle(z, 5, 29).trimmed() + QStringLiteral(", ") + stelle(z, 31, 50).trimmed();
    t[4] = stelle(z, 58, 82).trimmed();
    t[5] = stelle(z, 52, 56);
    t[6] = stelle(z, 115, 134).trimmed();
    t[7] = stelle(z, 95, 114).trimmed();
    t[8] = stelle(z, 85, 94).trimmed();
    update();
}

int sbogen_startkarte::drucklauf(const QList<int>& zeilen)
{
    fensterbau::mauszeigernormal();
    Startkartenbild::Kartendruck druck(false);
    bogenkartefuellen();
    // Hidden only for the run and shown again below, so the window has its button the next time it
    // opens.
    beenden->hide();
    if (startkartenmodus == 2) {
        bogenkarteleeren();
        // offen() is asked before every copy, so a run that has stopped does not go through the
        // remaining ones.
        for (int k = 0; k < zaehler && druck.offen(); ++k)
            druck.drucken(Startkartenbild::einzelkarte(t));
    } else if (startkartenmodus == 3) {
        // bogenkartefuellen fills the card in mode 1 only; with the mode left at 3, every archer's
        // card would come out blank. The mode stays 1 after the run.
        startkartenmodus = 1;
        for (int i = 0; i < zeilen.size() && druck.offen(); ++i) {
            // The row must be selected before the card is filled, because bogenkartefuellen asks
            // gewaehlteZeile for the current one. Rows 2 and 5 with zaehler 3 give six pages:
            // three for row 2, then three for row 5.
            if (zeilewaehlen)
                zeilewaehlen(zeilen[i]);
            bogenkartefuellen();
            for (int k = 0; k < zaehler && druck.offen(); ++k)
                druck.drucken(Startkartenbild::einzelkarte(t));
        }
    }
    const int seiten = druckbeenden(druck);
    beenden->show();
    hide();
    hilfetext.clear();
    return seiten;
}

void sbogen_startkarte::paintEvent(QPaintEvent*)
{
    bildmalen(*this, Startkartenbild::einzelkarte(t));
}

sbogen_startkarte_4er::sbogen_startkarte_4er(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("sbogen_startkarte_4er"),
                                       QStringLiteral("Startkarte Bogen 4er"));
    groesseSetzen(*this, Startkartenbild::viererbreite, Startkartenbild::viererhoehe);
}

int sbogen_startkarte_4er::drucklauf()
{
    fensterbau::mauszeigernormal();
    Startkartenbild::Kartendruck druck(true);
    // The loop counts in the member and not in a local variable, so paintEvent draws the block the
    // run has reached. Both ends are included: 3 to 5 gives three pages.
    for (block = zaehler; block <= hilfszaehler && druck.offen(); ++block) {
        update();
        druck.drucken(Startkartenbild::viererkarte(block));
    }
    const int seiten = druckbeenden(druck);
    hide();
    hilfetext.clear();
    return seiten;
}

void sbogen_startkarte_4er::paintEvent(QPaintEvent*)
{
    bildmalen(*this, Startkartenbild::viererkarte(block));
}

// Both card windows are held by reference and not owned, so they must outlive this dialog.
sbogen_Startkartendruck::sbogen_Startkartendruck(sbogen_startkarte& karte, sbogen_startkarte_4er& vierer,
                                                 QWidget* parent)
    : QDialog(parent)
    , m_karte(karte)
    , m_vierer(vierer)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("sbogen_Startkartendruck"),
                                       QStringLiteral("Startkarten drucken"));
    const char* const titel[] = {"Anzahl Kopien", "Anzahl Kopien je Schütze", "Von Block (1..20)",
                                 "Bis Block (1..20)"};
    // Fields 0 and 1 hold copies up to 999, fields 2 and 3 blocks up to 20. The starting text 0 is
    // turned down by both print handlers, so a number has to be entered before anything prints.
    for (int i = 0; i < 4; ++i) {
        tz[std::size_t(i)] = fensterbau::textfeld(feldname("tz", i), QString::fromUtf8(titel[i]), i < 2 ? 3 : 2);
        tz[std::size_t(i)]->setFormat(sevText::Format::Ganzzahl);
        tz[std::size_t(i)]->setBereich(i < 2 ? 1 : 1, i < 2 ? 999 : 20);
        tz[std::size_t(i)]->setTastenfilter(zifferntastefiltern);
        tz[std::size_t(i)]->setText(QStringLiteral("0"));
    }
    drucken[0] = fensterbau::knopf(feldname("drucken", 0), QStringLiteral("Drucken"));
    drucken[1] = fensterbau::knopf(feldname("drucken", 1), QStringLiteral("&Drucken"));
    drucken4 = fensterbau::knopf(QStringLiteral("drucken4"), QStringLiteral("Drucken"));
    alle[0] = fensterbau::knopf(feldname("alle", 0), QStringLiteral("Allle"));
    alle[1] = fensterbau::knopf(feldname("alle", 1), QStringLiteral("Keine"));
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    li = benannt(new QListWidget, QStringLiteral("li"));
    // In this mode a plain click switches one row on or off and leaves the others as they are.
    li->setSelectionMode(QAbstractItemView::MultiSelection);
    // The rows are laid out by column, so they line up only in a fixed-width font.
    li->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    li->setMinimumWidth(600);

    auto* leer = new QHBoxLayout;
    leer->addWidget(tz[0]);
    leer->addWidget(drucken[0]);
    auto* vier = new QHBoxLayout;
    vier->addWidget(tz[2]);
    vier->addWidget(tz[3]);
    vier->addWidget(drucken4);
    auto* gewaehlt = new QVBoxLayout;
    gewaehlt->addWidget(li);
    auto* unten = new QHBoxLayout;
    unten->addWidget(alle[0]);
    unten->addWidget(alle[1]);
    unten->addWidget(tz[1]);
    unten->addWidget(drucken[1]);
    gewaehlt->addLayout(unten);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Leere Startkarten drucken"), leer));
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Leere Startkarten drucken (4 je Seite Quer)"), vier));
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Startkarten drucken von den Schützen..."), gewaehlt));
    anordnung->addLayout(fensterbau::knopfreihe({beenden}));

    connect(drucken[0], &QPushButton::clicked, this, [this] { druckenKlick(0); });
    connect(drucken[1], &QPushButton::clicked, this, [this] { druckenKlick(1); });
    connect(drucken4, &QPushButton::clicked, this, &sbogen_Startkartendruck::drucken4Klick);
    connect(alle[0], &QPushButton::clicked, this, [this] { alleKlick(0); });
    connect(alle[1], &QPushButton::clicked, this, [this] { alleKlick(1); });
    connect(beenden, &QPushButton::clicked, this, &QWidget::hide);
}

void sbogen_Startkartendruck::aktivieren()
{
    fensterbau::mauszeigernormal();
    // Refilling also drops the selection, so after a run the archers have to be chosen anew.
    li->clear();
    if (schuetzenzeilen)
        li->addItems(schuetzenzeilen());
}

void sbogen_Startkartendruck::alleKlick(int welche)
{
    for (int i = 0; i < li->count(); ++i)
        li->item(i)->setSelected(welche == 0);
}

void sbogen_Startkartendruck::druckenKlick(int art)
{
    // art picks the count field as well as the kind of run: 0 is blank cards with tz[0], 1 the
    // chosen archers with tz[1].
    sevText& feld = *tz[std::size_t(art)];
    if (Bogenzeile::zahl(feld.text()) < 1) {
        meldung(QStringLiteral("Bitte geben Sie an, wieviele Startkarten gedruckt werden sollen!"));
        feld.setFocus();
        return;
    }
    QList<int> zeilen;
    if (art == 1) {
        // The positions in li go to zeilewaehlen as row numbers of the archery list, so
        // schuetzenzeilen must deliver its lines in the order of that list.
        for (int i = 0; i < li->count(); ++i)
            if (li->item(i)->isSelected())
                zeilen << i;
        if (zeilen.isEmpty()) {
            meldung(QStringLiteral(
                "Bitte wählen Sie erst die Schützen aus, für die Sie Startkarte(n) drucken möchten."));
            return;
        }
        // The run shows each archer in the archery window; typed input
        // that was not taken over would be lost without a word.
        if (eingabeoffen && eingabeoffen()
            && frage(QStringLiteral("Die eingegebenen Daten wurden noch nicht übernommen und werden beim Druck der "
                                    "Startkarten durch die Daten der gewählten Schützen ersetzt. Sollen die "
                                    "Startkarten trotzdem gedruckt werden?"),
                     Antwort::Nein)
                   != Antwort::Ja)
            return;
    }
    // Set only after all checks have passed, so a refused order leaves mode and count untouched.
    // For blank cards zeilen stays empty, and mode 2 does not read it.
    startkartenmodus = art == 0 ? 2 : 3;
    zaehler = gerundet(feld.text());
    m_karte.drucklauf(zeilen);
    fensterbau::mauszeigernormal();
    aktivieren();
}

void sbogen_Startkartendruck::drucken4Klick()
{
    zaehler = gerundet(tz[2]->text());
    hilfszaehler = gerundet(tz[3]->text());
    if (zaehler < 1 || zaehler > 20 || hilfszaehler < 1 || hilfszaehler > 20) {
        meldung(QStringLiteral("Bitte nur Blöcke von 1 bis 20 auswählen!"));
        return;
    }
    // Equal blocks are allowed: 4 to 4 prints the single page of block 4.
    if (hilfszaehler < zaehler) {
        meldung(QStringLiteral("Der Block 'Bis' darf nicht niedriger sein als der Block 'Von'!"));
        return;
    }
    m_vierer.drucklauf();
    aktivieren();
}
