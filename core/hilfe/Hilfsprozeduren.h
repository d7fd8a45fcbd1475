#pragma once

#include "platform/Dialoge.h"

#include <QString>

class Drucker;
class QPainter;

// Printer set-up of the letter printing: x position 0 lies 2 cm (1134 twips)
// right of the printable area's left edge, and the font gets the name and
// size. Setting it again replaces the offset rather than adding to it. A
// painter that is not active is left alone and a size below 1 keeps the
// old size: printing goes on with what it has.
void druckerschriftsetzen(QPainter& drucker, const QString& schriftname, qint16 groesse);
// The same on a print job of the printer layer (platform/drucker): its left
// offset becomes 1134 twips, its font the name and size.
void druckerschriftsetzen(Drucker& drucker, const QString& schriftname, qint16 groesse);

// Asks "Die Daten wurden geändert! Sollen die Änderungen gesichert werden?"
// with Yes and No; gives Antwort::Ja or Antwort::Nein.
Antwort aenderungenabfragen();

// True when a folder of that path exists (false for a file or nothing).
bool ordnerpruefen(const QString& pfad);
