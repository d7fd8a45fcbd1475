#pragma once

#include "lists/Listenmitglieder.h"

#include <QString>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;

// The notes list "NOTIZLIS.TXT": one text block per member of the main
// list (in its display order) whose note is not empty.

// The check of the choices; the empty text when the list can be made.
QString notizlistepruefen(const Listenmitgliederwahl& wahl);

// Writes the head of the settings, the title and the blocks. False when
// the members could not be read; `fehler` then says why and `datei` must
// not be written.
bool notizlisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                         const Listenmitgliederwahl& wahl, QString& fehler,
                         const std::function<void(int)>& fortschritt = {});
