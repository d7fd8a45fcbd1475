/*
 * Ranks the participants by total time and writes a result list for the selected classes.
 * Activating the window refills the class box from the class window; OK matches the selected
 * positions with the class lines, checks the choice, ranks the rows and hands them to the report
 * writer and the viewer. It also changes shared state: the hub's list is emptied and refilled in
 * ranked order. Box entries and class lines belong together by position alone, so the box must
 * keep an entry for each line.
 */
#include "biathlon/S_Biath_Wertungsliste.h"

#include "biathlon/Biathlonberichte.h"
#include "biathlon/S_Biath_Klassen.h"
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
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

using fensterbau::feldname;

S_Biath_Wertungsliste::S_Biath_Wertungsliste(S_Biath_Startmodul& hub)
    : Biathlonfenster(biathlonfensterarten::wertungsliste(), &hub), m_hub(hub)
{
    // The order gives each flag of `wahl()` its meaning, so a caption cannot move without the
    // report code following.
    const std::array<const char*, 17> texte{
        "Laufende Nummer", "Gesamtzeit", "Start-Nummer", "Nachname bzw. Staffelname",
        "Vorname bzw. Staffelteilnehmer", "Verein/Mannschaft", "Startzeit", "Zielzeit", "Laufzeit",
        "Zeitgutschrift Mehrlader", "Zeitgutschrift", "Zeitstrafe", "Fehlschüsse Runde 1", "Fehlschüsse Runde 2",
        "Fehlschüsse Runde 3", "Fehlschüsse Runde 4", "Zeitdifferenz zum 1. Platz aufsummieren"};
    for (std::size_t i = 0; i < kon.size(); ++i) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", int(i)), QString::fromUtf8(texte[i]));
        kon[i]->setChecked(true);
    }
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    auto* spalten = new QGridLayout;
    // Boxes 0 to 15 fill two stacks of eight: kon[9] lands in row 1, column 1. kon[16] is placed
    // apart, below both frames.
    for (int i = 0; i < 16; ++i)
        spalten->addWidget(kon[std::size_t(i)], i % 8, i / 8);
    alle1[0] = fensterbau::knopf(feldname("alle1", 0), QStringLiteral("Alle"));
    alle1[1] = fensterbau::knopf(feldname("alle1", 1), QStringLiteral("Keine"));
    spalten->addWidget(alle1[0], 8, 0);
    spalten->addWidget(alle1[1], 8, 1);
    oben->addWidget(fensterbau::rahmen(QStringLiteral("Listenauswahl"), spalten));
    auto* klassen = new QVBoxLayout;
    lik = fensterbau::benannt(new QListWidget, QStringLiteral("lik"));
    lik->setSelectionMode(QAbstractItemView::ExtendedSelection);
    klassen->addWidget(lik, 1);
    alle[0] = fensterbau::knopf(feldname("alle", 0), QStringLiteral("Alle"));
    alle[1] = fensterbau::knopf(feldname("alle", 1), QStringLiteral("Keine"));
    auto* klassenknoepfe = new QHBoxLayout;
    klassenknoepfe->addWidget(alle[0]);
    klassenknoepfe->addWidget(alle[1]);
    klassen->addLayout(klassenknoepfe);
    oben->addWidget(fensterbau::rahmen(QStringLiteral("Zu berücksichtigende Klassen"), klassen), 1);
    haupt->addLayout(oben, 1);
    haupt->addWidget(kon[16]);
    const Listenfuss fuss = listenfussBauen(haupt, [this] { okKlick(); });
    meter = fuss.meter;
    ok = fuss.ok;
    abbv = fuss.abbv;
    for (int i = 0; i < 2; ++i) {
        connect(alle[std::size_t(i)], &roCommand::clicked, this, [this, i] { alleKlick(i); });
        connect(alle1[std::size_t(i)], &roCommand::clicked, this, [this, i] { alle1Klick(i); });
    }
}

std::array<bool, 17> S_Biath_Wertungsliste::wahl() const
{
    return kaestchenwerte(kon);
}

void S_Biath_Wertungsliste::wahlSetzen(std::span<const bool, 17> werte)
{
    kaestchensetzen(kon, werte);
}

// Also runs after each report, so a hand-picked class selection is replaced by all non-blank
// classes.
void S_Biath_Wertungsliste::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    lik->clear();
    for (const QString& zeile : m_hub.klassenfenster->klassenzeilen())
        lik->addItem(biathlonberichte::klasseneintrag(zeile));
    alleKlick(0);
}

void S_Biath_Wertungsliste::alleKlick(int i)
{
    // A blank class keeps its entry, which keeps the positions in step with the class lines, but
    // the buttons never select it.
    for (int k = 0; k < lik->count(); ++k)
        lik->item(k)->setSelected(i == 0 && !lik->item(k)->text().trimmed().isEmpty());
}

void S_Biath_Wertungsliste::alle1Klick(int i)
{
    // Stops before kon[16]: the time difference option is not a column of this group and keeps its
    // tick.
    for (int k = 0; k < 16; ++k)
        kon[std::size_t(k)]->setChecked(i == 0);
}

void S_Biath_Wertungsliste::okKlick()
{
    const biathlonberichte::Wertungswahl auswahl = wahl();
    const QStringList klassenzeilen = m_hub.klassenfenster->klassenzeilen();
    QStringList gewaehlt;
    // The class lines are read anew and may differ in number from the box, hence both bounds.
    for (int k = 0; k < lik->count() && k < klassenzeilen.size(); ++k)
        if (lik->item(k)->isSelected())
            gewaehlt << klassenzeilen[k];
    // Checked before the hub's list is touched, so a refused choice leaves its order alone.
    const QStringList fehler = biathlonberichte::wertungsfehler(auswahl, !gewaehlt.isEmpty());
    if (!fehler.isEmpty()) {
        meldung(weilMeldungstext(biathlonberichte::listenfehlerueberschrift, fehler));
        return;
    }
    Berichtsdatei datei(biathlonberichte::wertungsdatei);
    {
        const Sanduhr sanduhr;
        meter->show();
        // The hub's list takes the ranked order, as the participant list
        // shows afterwards.
        const QVector<QStringList> zeilen = m_hub.teilnehmerzeilen();
        QStringList geordnet;
        QVector<QStringList> rangfolge;
        // The ranking yields positions from 0, while the hub's list counts rows from 1: position 4
        // is zeilen[4] and row 5. The row texts must be copied here, before the list is emptied.
        for (const int i : biathlonberichte::nachGesamtzeit(zeilen)) {
            geordnet << m_hub.li->zeilentext(i + 1);
            rangfolge << zeilen[i];
        }
        // Sorting goes off first so that the rows stay in the order they are added, which is the
        // ranking.
        m_hub.li->setSortiert(false);
        m_hub.li->leeren();
        for (const QString& zeile : geordnet)
            m_hub.li->zeileHinzufuegen(zeile);
        listenkopfschreiben(datei);
        biathlonberichte::wertungslisteSchreiben(datei, rangfolge, gewaehlt, auswahl);
        meter->setValue(0);
        meter->hide();
    }
    berichtzeigen(datei);
    aktivieren();
}
