/*
 * Moves the planner's values between memory and two stores: the day counts and appointment rows go
 * through a text file, the eight boxes through the settings slots. Reading and writing share one
 * line order, so a change to it on one side needs the same change on the other. The two stores are
 * handled by separate calls, and neither touches the values of the other.
 */
#include "office/termine/Terminplanerdatei.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"

#include <QFileInfo>

namespace Terminplanerdatei {

QString dateiname()
{
    return QStringLiteral("S_Terminplaner_ZEB7.ZEB");
}

QString pfad()
{
    return datenordner + dateiname();
}

Lesestand lesen(const QString& pfad, Terminplanerwerte& werte, QString* fehler)
{
    // The defaults go in before the file is looked at, so what `werte` held is lost even when the
    // result is `Fehlt` or `Unlesbar`.
    werte.tageVor.clear();
    werte.tageNach = QStringLiteral("14");
    werte.termine.clear();
    if (!QFileInfo(pfad).isFile())
        return Lesestand::Fehlt;
    QStringList zeilen;
    if (!Textdatei::lesen(pfad, zeilen, fehler))
        return Lesestand::Unlesbar;
    if (zeilen.size() > 0)
        werte.tageVor = zeilen[0];
    if (zeilen.size() > 1)
        werte.tageNach = zeilen[1];
    for (qsizetype i = 2; i < zeilen.size(); ++i) {
        QStringList zellen = zeilen[i].split(QLatin1Char('\t'));
        // Later code can rely on three cells: a line "Probe" becomes "Probe", "", "". A longer row
        // keeps its extra cells.
        while (zellen.size() < 3)
            zellen.append(QString());
        werte.termine.append(zellen);
    }
    return Lesestand::Gelesen;
}

QStringList zeilen(const Terminplanerwerte& werte)
{
    QStringList ergebnis{werte.tageVor, werte.tageNach};
    for (const QStringList& termin : werte.termine)
        ergebnis.append(zellenzeile(termin));
    return ergebnis;
}

bool schreiben(const QString& pfad, const Terminplanerwerte& werte, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilen(werte), fehler, Textdatei::Kodierung::utf8);
}

Terminkaesten kaestenlesen()
{
    Terminkaesten kaesten{};
    for (int i = 0; i < 4; ++i) {
        // Boxes 0 to 3 and 4 to 7 come from two runs of four consecutive slots; any value but 1
        // reads as unticked.
        kaesten[std::size_t(i)] = einstellwerte[std::size_t(Einstellslot::terminplanerMitgliedsdaten + i)] == 1;
        kaesten[std::size_t(i + 4)] = einstellwerte[std::size_t(Einstellslot::terminplanerJubilaeen + i)] == 1;
    }
    return kaesten;
}

void kaestenspeichern(const Terminkaesten& kaesten)
{
    for (int i = 0; i < 4; ++i) {
        einstellwerte[std::size_t(Einstellslot::terminplanerMitgliedsdaten + i)] = kaesten[std::size_t(i)] ? 1 : 0;
        einstellwerte[std::size_t(Einstellslot::terminplanerJubilaeen + i)] = kaesten[std::size_t(i + 4)] ? 1 : 0;
    }
}

} // namespace Terminplanerdatei
