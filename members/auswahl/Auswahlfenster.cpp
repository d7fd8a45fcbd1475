/*
 * Opens the database for a window, with a message box on failure, and builds the search text field
 * and column drop-down such a window shows. The drop-down is filled from the same vector of column
 * numbers that later translates the chosen entry back into a column.
 */
#include "members/auswahl/Auswahlfenster.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "members/auswahl/Selektionsregeln.h"
#include "platform/Datenbank.h"
#include "platform/controls/sevText.h"

namespace auswahlfenster {

bool datenbankoeffnen(Datenbank& db)
{
    if (db.oeffnen(datenbankpfad))
        return true;
    meldung(QStringLiteral("Die Datenbank konnte nicht geöffnet werden: ")
                + (db.letzterFehler() ? db.letzterFehler()->meldung : QString()),
            Symbol::Kritisch);
    return false;
}

Spaltenwahl::Spaltenwahl(const Mitgliederlistenzugriff& liste, QWidget* eltern)
    : t0(fensterbau::textfeld(QStringLiteral("t_0"), QStringLiteral("Selektiertext"), 30, eltern)),
      kombi(fensterbau::benannt(new sevText(QStringLiteral("Feldauswahl"), sevText::Art::Auswahlliste, eltern),
                                QStringLiteral("kombi"))),
      m_spalten(Selektionsregeln::angeboteneSpalten(liste))
{
    // Entry n must remain the title of m_spalten[n], because spalte() uses the chosen index
    // directly as the position in that vector.
    for (const int spalte : m_spalten)
        kombi->eintragHinzufuegen(liste.spalte(spalte).titel);
    kombi->setIndex(0);
}

int Spaltenwahl::spalte() const
{
    const int index = kombi->index();
    return index >= 0 && index < m_spalten.size() ? m_spalten[index] : 0;
}

} // namespace auswahlfenster
