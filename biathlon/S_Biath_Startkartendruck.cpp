/*
 * Takes print orders for start cards: a number of blank ones, or a number for each athlete picked
 * from a list copied from the hub's rows. It draws no card itself. A click on a print button
 * checks the count, leaves the kind of job in `startkartenmodus` and the count in `zaehler`, and
 * then opens the hub's entry window to do the work. The constructor leaves the pick list empty, so
 * aktivieren() has to run before the window is shown.
 */
#include "biathlon/S_Biath_Startkartendruck.h"

#include "biathlon/S_Biath_Startkarte.h"
#include "biathlon/S_Biath_Startmodul.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

S_Biath_Startkartendruck::S_Biath_Startkartendruck(S_Biath_Startmodul& hub)
    : Biathlonfenster(biathlonfensterarten::startkartendruck(), &hub), m_hub(hub)
{
    auto* haupt = new QVBoxLayout(this);
    const std::array<const char*, 2> beschriftungen{"Anzahl Kopien", "Anzahl Kopien je Biathlet"};
    for (int k = 0; k < 2; ++k) {
        tz[std::size_t(k)] = fensterbau::textfeld(feldname("tz", k), QString::fromUtf8(beschriftungen[std::size_t(k)]), 3);
        tz[std::size_t(k)]->setFormat(sevText::Format::Ganzzahl);
        tz[std::size_t(k)]->setTastenfilter(zifferntastefiltern);
        tz[std::size_t(k)]->setText(QStringLiteral("0"));
    }
    drucken[0] = fensterbau::knopf(feldname("drucken", 0), QStringLiteral("Drucken"));
    drucken[1] = fensterbau::knopf(feldname("drucken", 1), QStringLiteral("&Drucken"));
    alle[0] = fensterbau::knopf(feldname("alle", 0), QStringLiteral("Allle"));
    alle[1] = fensterbau::knopf(feldname("alle", 1), QStringLiteral("Keine"));
    li = benannt(new QListWidget, QStringLiteral("li"));
    li->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* leer = new QHBoxLayout;
    leer->addWidget(tz[0]);
    leer->addWidget(drucken[0], 0, Qt::AlignBottom);
    haupt->addWidget(fensterbau::rahmen(QStringLiteral("Leere Startkarten drucken"), leer));
    auto* gewaehlt = new QVBoxLayout;
    gewaehlt->addWidget(li, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(alle[0]);
    unten->addWidget(alle[1]);
    unten->addWidget(tz[1]);
    unten->addWidget(drucken[1], 0, Qt::AlignBottom);
    gewaehlt->addLayout(unten);
    haupt->addWidget(fensterbau::rahmen(QStringLiteral("Zeit/Schießkarten drucken von den Schützen..."), gewaehlt), 1);
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    haupt->addLayout(fensterbau::knopfreihe({beenden}));

    for (int i = 0; i < 2; ++i) {
        connect(alle[std::size_t(i)], &roCommand::clicked, this, [this, i] { alleKlick(i); });
        connect(drucken[std::size_t(i)], &roCommand::clicked, this, [this, i] { druckenKlick(i); });
    }
    connect(beenden, &roCommand::clicked, this, [this] { schliessen(); });
}

// Rebuilds the pick list in the order of the hub's rows, so item 0 stands for row 1, item 1 for
// row 2 and so on. Clearing it also drops the selection.
void S_Biath_Startkartendruck::aktivieren()
{
    fensterbau::mauszeigernormal();
    li->clear();
    for (int r = 1; r <= m_hub.li->zeilenanzahl(); ++r)
        li->addItem(m_hub.li->zelltext(r, 2) + u' ' + m_hub.li->zelltext(r, 3) + QStringLiteral(" -> ")
                    + m_hub.li->zelltext(r, 6));
}

void S_Biath_Startkartendruck::alleKlick(int i)
{
    if (i == 0)
        li->selectAll();
    else
        li->clearSelection();
}

void S_Biath_Startkartendruck::druckenKlick(int k)
{
    const int n = ganzzahllesen(tz[std::size_t(k)]->text());
    // The fields start at 0, so a click without an entered count ends here and puts the cursor
    // into the field that belongs to the button.
    if (n < 1) {
        meldung(QStringLiteral("Bitte geben Sie an, wieviele Startkarten gedruckt werden sollen!"));
        tz[std::size_t(k)]->setFocus();
        return;
    }
    // Blank cards need no athlete, so only the second button insists on a selection.
    if (k == 1 && li->selectedItems().isEmpty()) {
        meldung(QStringLiteral(
            "Bitte wählen Sie erst die Schützen aus, für die Sie Startkarte(n) drucken möchten."));
        return;
    }
    // Button 0 gives mode 2 (blank cards), button 1 gives mode 3 (chosen athletes). Mode and count
    // must both be set before the entry window is opened.
    startkartenmodus = 2 + k;
    zaehler = n;
    m_hub.startkarte->oeffnen();
    // The refill leaves nothing selected, so a further job for athletes needs a new pick; the
    // counts stay as entered.
    aktivieren();
    fensterbau::mauszeigernormal();
}
