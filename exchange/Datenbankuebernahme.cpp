#include "exchange/Datenbankuebernahme.h"

#include "core/Datenbankpruefung.h"
#include "core/Jetumwandlung.h"
#include "core/Zeilenzeichen.h"
#include "platform/Dateiersetzung.h"
#include "platform/Jetdatei.h"

namespace Datenbankuebernahme {

namespace {

QString abweisung()
{
    return QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts verändert.");
}

} // namespace

QString pruefen(const QString& quelle)
{
    if (Jetdatei::istJetdatei(quelle)) {
        Jetdatei jet;
        if (jet.oeffnen(quelle))
            return QString();
        return abweisung() + zeilenumbruch + zeilenumbruch + jet.grund();
    }
    if (datenbankdateipruefen(quelle).inOrdnung())
        return QString();
    return abweisung()
           + QStringLiteral(" Geben Sie die Mitglieder als CSV-Datei mit Semikolon aus und lesen Sie sie unter "
                            "Spezial / Import aus CSV-Datei ein.");
}

bool uebertragen(const QString& quelle, const QString& ziel, const std::function<void(const QString&)>& hinweis,
                 QString* grund)
{
    if (!Jetdatei::istJetdatei(quelle))
        return Dateiersetzung::kopieren(quelle, ziel, grund);
    const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(quelle, ziel);
    if (!ergebnis.ok) {
        if (grund)
            *grund = ergebnis.fehler;
        return false;
    }
    if (hinweis)
        for (const QString& zeile : ergebnis.hinweise)
            hinweis(zeile);
    return true;
}

} // namespace Datenbankuebernahme
