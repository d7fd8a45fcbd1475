#include "office/Bueromenue.h"

#include "office/antrag/S_Antraege.h"
#include "office/serienbrief/S_Serienbrief.h"
#include "office/urkunde/S_Urkundendruck.h"

void bueromenueverbinden(const std::function<void(const QString&, std::function<void()>)>& verbinden,
                         const Mitgliederlistenzugriff& liste,
                         std::function<QStringList(const QString&)> urkundenleser, QWidget* fenster)
{
    verbinden(QStringLiteral("Mserbrief"), [&liste, fenster] { serienbriefzeigen(304, &liste, fenster); });
    verbinden(QStringLiteral("settikette"), [&liste, fenster] { serienbriefzeigen(305, &liste, fenster); });
    verbinden(QStringLiteral("murkunde"),
              [leser = std::move(urkundenleser), fenster] { urkundendruckzeigen(leser, fenster); });
    verbinden(QStringLiteral("santragundpass"), [fenster] { antraegezeigen(fenster); });
}
