#pragma once

#include "core/klasseneditor/Tabelleneditor.h"

// The discipline editor "Schieß-Disziplinen": the discipline table.
class O_Disziplinen : public Tabelleneditor
{
    Q_OBJECT

public:
    explicit O_Disziplinen(QWidget* parent = nullptr);

    std::array<sevText*, 2> kom{};
};

// Opens the discipline editor modally with the hourglass until it shows.
void disziplineneditorzeigen(QWidget* eltern);
