#pragma once

#include "office/termine/Terminberechnung.h"

#include <QString>

// 1 once the first computation of the program run has run (it asks before
// it shows its report, later ones do not); 0 at program start.
extern int terminplanergeladen;

// `terminlisteerstellen`: the computation with its messages, the question
// of the program run's first computation and the report "TERMINE.TXT" in
// the report viewer. It works on the planner's values as they stand and
// may tick "Alle Jubiläen" in them; it gives the rows it found.
QVector<Fundzeile> terminlisteerstellen(Terminplanerwerte& werte);

// The four dates and the name of every member of the club database, in the
// order the database gives them. False when the database cannot be read.
bool terminmitgliederlesen(const QString& datenbank, const std::function<void(const Terminmitglied&)>& besucher);

// The program start's step: when the planner file exists in the data folder
// and "Termine bei Programmstart berechnen" is ticked, the computation runs
// on the file and the remembered boxes, except for a member's own login.
// Nothing of the planner is stored.
void terminebeimstartberechnen();
