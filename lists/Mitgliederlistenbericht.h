#pragma once

#include "lists/Listenmitglieder.h"
#include "lists/Mitgliederspalten.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;

// The choices of the member list "MTGLIST.TXT".
struct Mitgliederlistenwahl
{
    Listenmitgliederwahl mitglieder;
    bool nurVorstaende = false;
    bool anwesenheitsliste = false;
    bool nummerierung = false;
    bool nurEhrenmitglieder = false;
    std::array<bool, mitgliederspaltenanzahl> spalten{};

    static Mitgliederlistenwahl gemerkte();
    void merken() const;
};

// The choices a run works with: for a login that may not see finance data
// the boxes of the frame "Finanzdaten" count as not ticked, whatever their
// slots hold.
Mitgliederlistenwahl wirksameWahl(Mitgliederlistenwahl wahl, bool finanzdatenSehen);

// The 30-field count of the choices: each ticked box by its weight, plus
// one for the attendance list and one for the numbering.
int feldanzahl(const Mitgliederlistenwahl& wahl);
// The cells a row really carries (choices that write two or four cells
// count them all), with the numbering and signature columns.
int zellenJeZeile(const Mitgliederlistenwahl& wahl);

// The check of the choices; the empty text when the list can be made.
QString mitgliederlistepruefen(const Mitgliederlistenwahl& wahl);

// When a row carries more cells than the viewer lays out: the note that
// says so, else the empty text.
QString zellenhinweis(const Mitgliederlistenwahl& wahl);

// The member fields the list reads: those of every choice, then the key
// and the fields the filters test.
QStringList mitgliederlistenfelder();

// Writes the head of the settings, the title, the table and the closing
// line into `datei`. False when the members could not be read; `fehler`
// then says why and `datei` must not be written.
bool mitgliederlisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                              const Mitgliederlistenwahl& wahl, const Spaltenumfeld& umfeld, QString& fehler,
                              const std::function<void(int)>& fortschritt = {});
