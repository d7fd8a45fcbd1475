/*
 * Builds the page for calculating start fees and runs the calculation. A click gathers the ticked
 * kind, the picks and the checkbox into a Startgeldoptionen, lets startgeldabrechnung check and
 * calculate it, and passes the lines on as a report. Participant rows are fetched from m_eingabe
 * at each calculation, whereas the pick lists keep what auswahlfuellen last put in. Loading and
 * saving go through the shared einstellwerte.
 */
#include "competitions/Startgeldreiter.h"

#include "competitions/Eingabereiter.h"
#include "competitions/Startgeldabrechnung.h"
#include "competitions/Wettkampfbau.h"
#include "competitions/Wettkampfbericht.h"
#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

// Index into kon, number in the control's name and offset from the first settings slot at once, so
// changing it also moves the stored value.
constexpr int positionenkaestchen = 7; // kon(7)

} // namespace

Startgeldreiter::Startgeldreiter(const Wettkampfart& art, const Eingabereiter& eingabe, QWidget* parent)
    : QWidget(parent), m_art(art), m_eingabe(eingabe)
{
    auto* layout = new QVBoxLayout(this);
    auto* auswahl = new QVBoxLayout;
    // The position is the kind that abrechnen receives and that the settings store, so reordering
    // the texts would change both. Entries 2 and 4 are empty because their pick fields carry the
    // caption.
    const char* const texte[5] = {"allen Schützen (jeder Schütze seperat)",
                                  "allen Schützen (alle Schützen zusammen in einer Liste)", "",
                                  "allen Mannschaften (jede Mannschaft seperat)", ""};
    kom[2] = benannt(new sevText(QStringLiteral("des Schützen"), sevText::Art::Auswahlliste), feldname("kom", 2));
    kom[3] = benannt(new sevText(QStringLiteral("der Mannschaft"), sevText::Art::Auswahlliste), feldname("kom", 3));
    for (int i = 0; i < 5; ++i) {
        optisg[i] = benannt(new QRadioButton(QString::fromUtf8(texte[i])), feldname("optisg", i));
        sevText* feld = i == 2 ? kom[2] : i == 4 ? kom[3] : nullptr;
        if (!feld) {
            auswahl->addWidget(optisg[i]);
            continue;
        }
        // The option without a caption stands right beside its pick field.
        feld->setFixedWidth(steuerelemente::twipsInPixel(5000, feld));
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(optisg[i], 0, Qt::AlignBottom);
        zeile->addWidget(feld);
        zeile->addStretch(1);
        auswahl->addLayout(zeile);
    }
    kon[positionenkaestchen] = fensterbau::kontrollkaestchen(
        feldname("kon", positionenkaestchen), QStringLiteral("In der Abrechnung alle Startgeldpositionen getrennt auflisten"));
    auswahl->addWidget(kon[positionenkaestchen]);
    layout->addWidget(fensterbau::rahmen(QStringLiteral("Startgelder berechnen von ..."), auswahl));
    meter1 = wettkampfbau::fortschritt(QStringLiteral("meter1"));
    startgeldberechnen = fensterbau::knopf(QStringLiteral("startgeldberechnen"), QStringLiteral("Startgeld berechnen"));
    layout->addWidget(meter1);
    layout->addWidget(startgeldberechnen, 0, Qt::AlignRight);
    layout->addStretch();

    connect(startgeldberechnen, &roCommand::clicked, this, &Startgeldreiter::startgeldberechnenKlick);
    // Picking an entry also ticks its option; otherwise the pick would have no effect while
    // another kind is ticked.
    connect(kom[2], &sevText::gewaehlt, this, [this] { optisg[2]->setChecked(true); });
    connect(kom[3], &sevText::gewaehlt, this, [this] { optisg[4]->setChecked(true); });
}

void Startgeldreiter::auswahlfuellen()
{
    QStringList schuetzen, mannschaften;
    startgeldabrechnung::auswahlBilden(m_eingabe.zeilenzellen(), schuetzen, mannschaften);
    wettkampfbau::eintraegeSetzen(*kom[2], schuetzen);
    wettkampfbau::eintraegeSetzen(*kom[3], mannschaften);
    // An old index could point to a different name in the new list, so the user has to pick again.
    kom[2]->setIndex(-1);
    kom[3]->setIndex(-1);
}

void Startgeldreiter::startgeldberechnenKlick()
{
    // The kind stays 0 if no option is ticked.
    Startgeldoptionen o;
    for (int i = 0; i < 5; ++i)
        if (optisg[i]->isChecked())
            o.art = i;
    o.positionen = kon[positionenkaestchen]->isChecked();
    // Fills the lists on demand, and must come before they are read below. Kind 3 can go on at
    // once with the new team list; kinds 2 and 4 have no pick after filling and end with the
    // message. One empty list is enough to refill both, which also drops an existing pick.
    if (o.art >= 2 && (kom[2]->eintragsanzahl() == 0 || kom[3]->eintragsanzahl() == 0))
        auswahlfuellen();
    // The index tells whether something was picked. The text can't, because an empty team name is
    // a valid entry.
    o.schuetzeGewaehlt = kom[2]->index() >= 0;
    o.schuetze = kom[2]->eintrag(kom[2]->index());
    o.mannschaftGewaehlt = kom[3]->index() >= 0;
    o.mannschaft = kom[3]->eintrag(kom[3]->index());
    for (int i = 0; i < kom[3]->eintragsanzahl(); ++i)
        o.mannschaften << kom[3]->eintrag(i);
    // A missing pick ends the click here, before a report is begun.
    const QString fehler = startgeldabrechnung::auswahlfehler(o);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    Berichtsdatei bericht(m_art.berichtsdatei);
    for (const QString& zeile : startgeldabrechnung::abrechnen(m_eingabe.zeilenzellen(), o))
        bericht.zeile(zeile);
    if (wettkampfbericht::schreibenUndZeigen(m_art, bericht, nullptr))
        emit listeGezeigt();
}

void Startgeldreiter::berechnenFreigeben(bool zeilen)
{
    startgeldberechnen->setEnabled(zeilen);
}

void Startgeldreiter::einstellungenLaden()
{
    // A competition with seven checkboxes has the offsets 0 to 6; offset 7 would lie past its
    // block of slots, so the box is then neither loaded nor saved.
    if (positionenkaestchen < m_art.kontrollkaestchen)
        kon[positionenkaestchen]->setChecked(einstellwerte[m_art.erstesEinstellslot + positionenkaestchen] != 0);
    // Clamping keeps a stored value inside optisg: -3 ticks option 0, 9 ticks option 4. The slot
    // isn't shifted by erstesEinstellslot, so the competition kinds share this choice.
    optisg[std::clamp(einstellwerte[Einstellslot::wettkampfStartgeldauswahl], 0, 4)]->setChecked(true);
}

void Startgeldreiter::einstellungenSpeichern() const
{
    if (positionenkaestchen < m_art.kontrollkaestchen)
        einstellwerte[m_art.erstesEinstellslot + positionenkaestchen] = kon[positionenkaestchen]->isChecked() ? 1 : 0;
    // With no option ticked the stored choice stays unchanged.
    for (int i = 0; i < 5; ++i)
        if (optisg[i]->isChecked())
            einstellwerte[Einstellslot::wettkampfStartgeldauswahl] = i;
}
