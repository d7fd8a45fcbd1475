#pragma once

#include <QString>

#include <map>
#include <utility>
#include <variant>
#include <vector>

// A spreadsheet workbook of one worksheet, written as an .xlsx file: cells
// by row and column (both from 1) holding a text or a number, and number
// formats ("0.00", "0") on column ranges. Nothing is written before
// `speichern`, which builds the file beside its name and puts it in place
// in one step. Numbers go into the file with a decimal point whatever the
// locale of the program run.
class Arbeitsmappe
{
public:
    static constexpr int hoechstzeile = 1048576;
    static constexpr int hoechstspalte = 16384;

    // A cell outside the sheet is ignored; a later value replaces an earlier.
    void textsetzen(int zeile, int spalte, const QString& text);
    void zahlsetzen(int zeile, int spalte, double zahl);
    // The number format of column `spalte` from row `von` to row `bis`; a
    // later range wins where two overlap.
    void zahlformatsetzen(int spalte, int von, int bis, const QString& format);

    // Writes the workbook to `pfad`, replacing a file of that name. The
    // empty text on success, otherwise why it failed (the old file stays).
    QString speichern(const QString& pfad) const;

private:
    struct Bereich
    {
        int spalte;
        int von;
        int bis;
        QString format;
    };
    using Wert = std::variant<QString, double>;

    const QString* formatVon(int zeile, int spalte) const;

    std::map<std::pair<int, int>, Wert> m_zellen;
    std::vector<Bereich> m_formate;
};
