#pragma once

#include "finance/buchungslisten/Buchungslistenoptionen.h"

#include <QStringList>

#include <functional>

class Berichtsdatei;
class Datenbank;
class Mitgliederlistenzugriff;

// The report "BLBEIT.TXT" of the member fee lists: the master-data table
// or one block of bookings per member with the open amount after each
// booking, over the rows of the main list in its display order.
//
// It reads the members once and the journal rows of the kind once, so its
// time grows with the club and its journal, not with their product. The
// open amount is exact.

// The name of the fee rate `Beitragsatz` in the report: 1 "Klassenabhängig",
// 2 to 100 the name of that line of the rates, anything else nothing.
QString beitragsatztext(const QVariant& beitragsatz, const QStringList& beitragsatzzeilen);

// Writes the head of the settings, the title and the members' rows into
// `datei`. `fortschritt` is called with each row of the main list done.
// False when the database could not be read; `fehler` then says why and
// `datei` must not be written.
bool buchungslisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                            const Buchungslistenoptionen& optionen, const QStringList& beitragsatzzeilen,
                            QString& fehler, const std::function<void(int)>& fortschritt = {});
