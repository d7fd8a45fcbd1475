#pragma once

#include "lists/Jubilarzeilen.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Berichtsdatei;
class Jubilartabelle;

// The jubilee lists "JUBLIST.TXT": one titled table per ticked list kind,
// built from the birth, entry, exit and wedding dates of every member.

// The list kinds in the order they are written; the number of a kind is
// the index of its check box.
inline constexpr std::array<int, 20> jubilarlistenarten{0, 1, 2, 3, 4, 5, 6, 7, 10, 11,
                                                        12, 13, 14, 15, 16, 17, 18, 19, 20, 26};

// The window's choices. `kon` by the index of the check box: the list kinds,
// the status boxes 8, 9, 22 and 27, the column options 21, 23, 24 and 25
// and 28 "Auswertung für das nächste Jahr".
struct Jubilarauswahl
{
    std::array<bool, 29> kon{};
    std::array<QString, 4> t;    // the year counts of kinds 3, 6, 13 and 18, as typed
    std::array<QString, 8> tdat; // first and last date of kinds 10, 11, 14 and 20, as typed

    // Boxes 0 to 23 as remembered, 24 to 28 unticked; a year count never
    // stored shows as "10".
    static Jubilarauswahl gemerkte();
    void merken() const;

    Jubilarspalten spalten() const;
    bool mitStatus(QStringView status, bool ausgetreteneErlaubt) const;
};

// The faults of the choices, in the order of the check; empty when the
// lists can be written.
QStringList jubilarlistepruefen(const Jubilarauswahl& auswahl);

// The year the anniversaries are looked for: the year of `stichtag`, or the
// next one.
float jubilarzieljahr(const QString& stichtag, bool naechstesJahr);

// The title line of a list kind; `beschriftungsjahr` is the year the
// captions of the wedding boxes name.
QString jubilartitel(int art, const Jubilarauswahl& auswahl, const QString& beschriftungsjahr);

// Writes the head and one table per ticked kind into `datei`, sorting
// `tabelle` as each kind needs it and leaving it in the last kind's order.
// `stichtag` is `berechnungsdatum`; `fortschritt` hears the count of kinds
// written.
void jubilarlisteschreiben(Berichtsdatei& datei, Jubilartabelle& tabelle, const Jubilarauswahl& auswahl,
                           const QString& stichtag, const QString& beschriftungsjahr,
                           const std::function<void(int)>& fortschritt = {});
