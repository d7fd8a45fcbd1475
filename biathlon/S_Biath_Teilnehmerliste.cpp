/*
 * Lets the user tick columns and turns the hub's participants into a text report of just those
 * columns. OK reads the ticks as a mask of 32 flags, fetches the rows anew from the hub, writes
 * them to the report file and opens the viewer on it. No participant data is kept here between two
 * reports. The hub's list must exist before this window is built, because the captions come from
 * its column titles.
 */
#include "biathlon/S_Biath_Teilnehmerliste.h"

#include "biathlon/Biathlonberichte.h"
#include "biathlon/S_Biath_Startmodul.h"
#include "core/Berichtsdatei.h"
#include "output/Berichtsausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

using fensterbau::feldname;

S_Biath_Teilnehmerliste::S_Biath_Teilnehmerliste(S_Biath_Startmodul& hub)
    : Biathlonfenster(biathlonfensterarten::teilnehmerliste(), &hub), m_hub(hub)
{
    auto* haupt = new QVBoxLayout(this);
    auto* gitter = new QGridLayout;
    // The captions are the titles of the hub's columns.
    for (int c = 1; c <= 32; ++c) {
        // Hub columns count from 1, boxes from 0: column 9 becomes kon[8] and goes to row 0 of the
        // second stack of eight.
        kon[std::size_t(c - 1)] = fensterbau::kontrollkaestchen(feldname("kon", c - 1), m_hub.li->spaltentitel(c));
        kon[std::size_t(c - 1)]->setChecked(true);
        gitter->addWidget(kon[std::size_t(c - 1)], (c - 1) % 8, (c - 1) / 8);
    }
    comalle[0] = fensterbau::knopf(feldname("comalle", 0), QStringLiteral("Alle"));
    comalle[1] = fensterbau::knopf(feldname("comalle", 1), QStringLiteral("Keine"));
    auto* alle = new QHBoxLayout;
    alle->addWidget(comalle[0]);
    alle->addWidget(comalle[1]);
    alle->addStretch(1);
    gitter->addLayout(alle, 8, 0, 1, 4);
    haupt->addWidget(fensterbau::rahmen(QStringLiteral("Listenauswahl"), gitter));
    const Listenfuss fuss = listenfussBauen(haupt, [this] { okKlick(); });
    meter = fuss.meter;
    ok = fuss.ok;
    abbv = fuss.abbv;
    for (int i = 0; i < 2; ++i)
        connect(comalle[std::size_t(i)], &roCommand::clicked, this, [this, i] { comalleKlick(i); });
}

std::array<bool, 32> S_Biath_Teilnehmerliste::wahl() const
{
    return kaestchenwerte(kon);
}

void S_Biath_Teilnehmerliste::wahlSetzen(std::span<const bool, 32> werte)
{
    kaestchensetzen(kon, werte);
}

void S_Biath_Teilnehmerliste::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
}

void S_Biath_Teilnehmerliste::comalleKlick(int i)
{
    for (QCheckBox* k : kon)
        k->setChecked(i == 0);
}

void S_Biath_Teilnehmerliste::okKlick()
{
    const std::array<bool, 32> spalten = wahl();
    const int anzahl = int(std::count(spalten.begin(), spalten.end(), true));
    // Ends before any row is fetched, so a report without columns is never begun.
    if (anzahl == 0) {
        meldung(weilMeldungstext(biathlonberichte::listenfehlerueberschrift, {biathlonberichte::spaltenfehler}));
        return;
    }
    const QVector<QStringList> zeilen = m_hub.teilnehmerzeilen();
    Berichtsdatei datei(biathlonberichte::teilnehmerdatei);
    {
        // Lives for this block only and is gone before a message or the viewer appears.
        const Sanduhr sanduhr;
        meter->setMaximum(int(zeilen.size()));
        meter->setValue(0);
        meter->show();
        listenkopfschreiben(datei);
        biathlonberichte::teilnehmerlisteSchreiben(datei, zeilen, spalten);
        // The writer is not given the bar, so it jumps to full once the rows are written and is
        // then reset.
        meter->setValue(meter->maximum());
        meter->setValue(0);
        meter->hide();
    }
    // The viewer lays out 30 columns; the file keeps them all.
    if (anzahl > biathlonberichte::viewerspalten)
        meldung(biathlonberichte::zuvielespaltentext(anzahl));
    // Also reached after the message above: too many columns are announced but do not stop the
    // list.
    berichtzeigen(datei);
    aktivieren();
}
