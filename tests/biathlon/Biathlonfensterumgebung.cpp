/*
 * Opens the biathlon hub on a prepared data folder and works its windows for the tests. An event
 * is written to the folder and entered in the settings before the hub is created, since the hub
 * reads it on opening.
 */
#include "Biathlonfensterumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roListBox.h"

void Biathlonfensterumgebung::TearDown()
{
    // The hub goes first, while the folder and settings it works with are still in place.
    m_hub.reset();
    Biathlonumgebung::TearDown();
}

S_Biath_Startmodul& Biathlonfensterumgebung::oeffnen()
{
    m_hub = std::make_unique<S_Biath_Startmodul>();
    m_hub->aktivieren();
    return *m_hub;
}

S_Biath_Startmodul& Biathlonfensterumgebung::mitVeranstaltung(const QStringList& klassenzeilen,
                                                                const QStringList& teilnehmer,
                                                                const QStringList& vereine)
{
    // The club line holds the count less one: two clubs give " 1 ". The class line below holds the
    // plain count.
    QStringList zeilen{QStringLiteral(" %1 ").arg(vereine.size() - 1)};
    if (vereine.isEmpty())
        zeilen[0] = QStringLiteral("-1 ");
    zeilen << vereine << QStringLiteral(" %1 ").arg(klassenzeilen.size()) << klassenzeilen << teilnehmer;
    EXPECT_TRUE(dateiAnlegen(QStringLiteral("Lauf.Z7B"), dateibytes(zeilen)));
    einstelltexte[std::size_t(Einstelltextslot::biathlondatei)] = datenordner + QStringLiteral("Lauf.Z7B");
    return oeffnen();
}

void Biathlonfensterumgebung::karteOeffnen(int modus, const std::function<void(S_Biath_Startkarte&)>& eingabe)
{
    // The handler must be in place before the click opens the window; clearing it afterwards keeps
    // `eingabe` from running on later windows.
    dialoge.fensterbehandlung = [eingabe](QWidget& w) {
        if (auto* karte = qobject_cast<S_Biath_Startkarte*>(&w))
            eingabe(*karte);
    };
    m_hub->lineuKlick(modus);
    dialoge.fensterbehandlung = nullptr;
}

QStringList Biathlonfensterumgebung::teilnehmerzeilen() const
{
    return m_hub->teilnehmertexte();
}
