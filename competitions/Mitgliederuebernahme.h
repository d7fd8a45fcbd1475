#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Datenbank;

// The member take-over: participant rows built from the club register.
struct Uebernahmeergebnis
{
    QStringList zeilen;
    QStringList klassen; // class names the rows use, in order of first use
};

namespace mitgliederuebernahme {

// Builds a row per taken member, selected ones (`nurAktive` false) or
// active ones, in the order of "order by Nachname, Vorname", members equal
// in both names in key order. The error text when the database cannot be
// read.
std::optional<QString> lesen(Datenbank& db, bool turnier, bool nurAktive, bool mitgliedsnummern,
                             Uebernahmeergebnis& ergebnis);

// The start number: the last six characters of the trimmed member number
// when wanted and present, else the running count.
QString startnummer(const QString& mitgliedsnr, bool mitgliedsnummern, int laufend);

// The class name of a `Klasse` value: slot k - 1 for 1 to 31, empty for 0,
// Null and every value outside the table.
QString klassenname(const QVariant& klasse);

// The best Teiler of the received shot records, "9999.9" when none.
QString besterTeiler(const QString& schussdaten);

} // namespace mitgliederuebernahme
