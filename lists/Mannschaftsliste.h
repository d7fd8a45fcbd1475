#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class Berichtsdatei;
class Datenbank;

// The team list "MANNLIST.TXT": for one year, per marked age class and
// discipline, one table per team of the members whose team membership is
// valid in that year.
struct Mannschaftslistenauswahl
{
    std::array<bool, 31> klassen{};
    std::array<bool, 61> disziplinen{};
    bool bereichAn = false; // "Mannschaft": only team numbers from `von` to `bis`
    QString von, bis;       // as typed
    QString jahr;           // as typed
    std::array<bool, 7> spalten{}; // NR, NAME, GEBDATUM, ALTER, SEIT, BIS, JAHRE

    // The columns, team choice and numbers and the year as remembered; a
    // remembered year outside 1901 to 2099 gives the reference year.
    static Mannschaftslistenauswahl gemerkte(const QString& bezugsjahr);
    void merken() const;
};

QStringList mannschaftslistepruefen(const Mannschaftslistenauswahl& auswahl);

// The class or discipline entry of a pick list: the trimmed name, with the
// number in parentheses when both are given; a free slot gives "".
QString tabelleneintrag(const QString& name, const QString& nummer);

// Writes head, title and blocks into `datei`. The memberships are read
// once and grouped by class and discipline. False when the database could
// not be read; `fehler` then says why and `datei` must not be written.
bool mannschaftslisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mannschaftslistenauswahl& auswahl,
                               const QString& bezugsjahr, const QStringList& klassen, const QStringList& disziplinen,
                               QString& fehler, const std::function<void(int)>& fortschritt = {});
