#pragma once

#include "lists/Detaillistenart.h"

#include <QString>
#include <QStringList>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;

// The run every detail list shares: the checks of its choices, then one
// table per member of the main list (in its display order) or one
// overview table of all, with the period, status and member choices.
//
// Members and detail rows are read once each. The blocks look their
// members' rows up by `Kennung`; the overview's lines are made in the
// query's order, each member handed to its rows in one pass over the
// members, and sorted once at the end.

// Whether a text the user typed in a date field is a date of the calendar.
bool kalenderdatum(const QString& text);

// The fault lines of the choices ("...mindestens einen Status …"), in the
// order the frame checks them; empty when the list can be made.
QStringList detaillistepruefen(const Detaillistenwahl& wahl);

// Writes the head of the settings, the title, the blocks or the overview,
// and "Keine Daten mit den gewünschten Selektionen gefunden" when nothing
// was listed. False when the database could not be read; `fehler` then
// says why and `datei` must not be written.
bool detaillisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                          const Detaillistenart& art, const Detaillistenwahl& wahl, QString& fehler,
                          const std::function<void(int)>& fortschritt = {});
