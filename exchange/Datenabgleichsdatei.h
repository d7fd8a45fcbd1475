#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class Datenbank;

// The exchange file between two installations: eight sections, each a
// header line "LISTE=" + section name and one TAB-separated line per
// record, 8-bit text with CR LF. Members travel by surname, first name and
// member number; the member ID in the file only ties the detail lines to
// their member line.
namespace Datenabgleichsdatei {

inline const QString dateiname = QStringLiteral("O_Datenabgleich_ZEB7.ZEB");
constexpr int abschnittsanzahl = 8;
// In the file's order.
extern const std::array<QString, abschnittsanzahl> abschnitte; // "limitgl", "liehr", ...

// The file on a drive's root folder (with its trailing "/").
QString pfad(const QString& wurzel);

// A text as one field: apostrophes become grave accents (as every field
// of the program's side files), and TAB, CR and LF a blank, so a stored
// text can never split its record or its line.
QString feldtext(const QString& text);

// Writes every member's key fields and every detail row of the database
// into `ziel`, built beside it and put in place when complete, so a
// failure leaves an older file whole and no half file. `fortschritt` is
// told each finished section (1 to 8). False on a database or disk
// failure; `fehler` says why.
bool schreiben(Datenbank& db, const QString& ziel, const std::function<void(int)>& fortschritt,
               QString* fehler);

// The lines of the file's sections, each line split at TAB into fields.
struct Inhalt
{
    QHash<QString, QVector<QStringList>> zeilen; // by section name
    bool erkannt = false; // at least one "LISTE=" line: an exchange file at all
    const QVector<QStringList>& abschnitt(const QString& name) const;
};

enum class Lesefehler { keiner, fehlt, unlesbar, fremd };

// Reads the file. Lines before the first header and lines of an unknown
// section are skipped.
Lesefehler lesen(const QString& pfad, Inhalt& inhalt);

} // namespace Datenabgleichsdatei
