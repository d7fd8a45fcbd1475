#pragma once

#include <QString>

// The club database as a whole file: its compaction, the copy kept of it,
// and what the start does when the file is missing. Every replacement of
// the file goes through the shared replacement mechanism (build beside,
// sync, rename), so a killed step leaves the old file or the new one.

// `zeb7.$$$`: the compacted copy while it is being built.
QString komprimierungspfad();
// `zeb7.mdb.alt`: the file as it was before the last compaction.
QString datenbankkopiepfad();

// Compacts the database into a new file and puts it in place of the old
// one in one step; the old file stays as `datenbankkopiepfad()`, a copy of
// its content in the data folder. A database kept as a link is replaced
// where the link leads, the link staying; a link that leads nowhere is
// refused, naming it. Refused
// while another connection has the file open. The fault's German text (the
// file is then as it was), or the empty text. When the compacted file is
// in place but the old one could not be kept, `hinweis` says why.
QString datenbankdateikomprimieren(QString* hinweis = nullptr);

// What the start found when `zeb7.mdb` was missing.
struct Wiederherstellung
{
    enum class Ergebnis { NichtsGefunden, Wiederhergestellt, Unbrauchbar } ergebnis = Ergebnis::NichtsGefunden;
    QString meldung; // for the user: what was brought back, or what was found and why it cannot be used
};

// Looks for what a compaction may have left when `zeb7.mdb` is missing and
// brings the newest complete copy back. NichtsGefunden: a new database may
// be created. Unbrauchbar: the start must end.
Wiederherstellung datenbankwiederherstellen();

// Removes what a killed compaction or creation left beside a database that
// is in place.
void datenbankresteentfernen();
