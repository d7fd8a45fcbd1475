#pragma once

#include "core/klasseneditor/Klassentabelle.h"
#include "core/klasseneditor/Tabelleneditor.h"

#include <functional>

// The class editor "Klassen (Schützenklassen)": the age-class table with
// the year shift, the clearing of all amounts and the hand-over to the
// automatic adjustment of the members' classes and fees.
class O_Klassen : public Tabelleneditor
{
    Q_OBJECT

public:
    // Opens the automatic adjustment modally over the editor.
    using Datenaktualisierung = std::function<void(QWidget& eltern)>;

    // `datenaktualisierung` opens the automatic adjustment modally; without
    // it the hand-over button stays disabled.
    explicit O_Klassen(Datenaktualisierung datenaktualisierung = {}, QWidget* parent = nullptr);

    void jahreszahlKlick(int index); // 0: + 1 year, 1: - 1 year
    void comloeschenKlick();
    void mtgdatenaktualisierenKlick();

    std::array<sevText*, 3> kom{};
    std::array<sevText*, 2> t{};
    std::array<sevText*, 4> tz{};
    std::array<roCommand*, 2> jahreszahl{};
    roCommand* comloeschen = nullptr;
    roCommand* Mtgdaten_aktualisieren = nullptr;

private:
    Klassentabelle& m_klassen;
    Datenaktualisierung m_datenaktualisierung;
};

// Opens the class editor modally with the hourglass until it shows.
void klasseneditorzeigen(QWidget* eltern, O_Klassen::Datenaktualisierung datenaktualisierung = {});
