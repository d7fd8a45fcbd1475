#pragma once

#include "finance/Mitgliederauswahl.h"

#include <QString>

#include <array>

// The choices of "Beiträge, Pflichtstunden und Kosten listen", their checks
// and where they are remembered, without the window.

// The seven list kinds, in the order of the window's options.
enum class Buchungslistenart {
    Stammdaten,        // "Folgende Bank-, Stunden-, Kosten- und Beitragsdaten"
    Beitraege,         // "Alle Beitragsbuchungen"
    Stunden,           // "Alle Stundenbuchungen"
    Kosten,            // "Alle Kostenbuchungen"
    BeitraegeZeitraum, // "... im angegebenen Zeitraum"
    StundenZeitraum,
    KostenZeitraum,
};
inline constexpr int buchungslistenartenanzahl = 7;

// The columns of the master-data table, in the order of the window's boxes.
inline constexpr int stammdatenspaltenanzahl = 14;
// The first three are the member's name and number; one of them must be
// ticked for every kind of list.
inline constexpr int namensspaltenanzahl = 3;

struct Buchungslistenoptionen
{
    Mitgliederauswahl mitglieder;
    Buchungslistenart art = Buchungslistenart::Stammdaten;
    std::array<bool, stammdatenspaltenanzahl> spalten{};  // ticked columns of the master-data table
    QString von, bis;                                     // the period as typed

    bool zeitraum() const { return art >= Buchungslistenart::BeitraegeZeitraum; }
};

// A column of the master-data table: the box's caption, the header cell of
// the report (alignment mark and title) and the member's field it shows.
struct Stammdatenspalte
{
    enum class Form { Text, Betrag, Beitragsatz };
    const char* beschriftung;
    const char* kopf;
    const char* feld;
    Form form;
};
const std::array<Stammdatenspalte, stammdatenspaltenanzahl>& stammdatenspalten();

// The caption of a kind's option, as the window shows it.
QString buchungslistenartbeschriftung(Buchungslistenart art);

// The first fault that keeps the list from being written, in the order the
// user is told them, or the empty text.
QString buchungslistenoptionenpruefen(const Buchungslistenoptionen& optionen);

// The remembered choices; the box "Ausgetretene" always starts unticked.
Buchungslistenoptionen buchungslistenoptionenlesen();
void buchungslistenoptionenmerken(const Buchungslistenoptionen& optionen);
