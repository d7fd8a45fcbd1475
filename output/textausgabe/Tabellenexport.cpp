/*
 * Turns a report's mark-up into a spreadsheet and opens it. tabelleuebergeben() reads the report
 * named by the global `listendatei`, uebertragen() fills an Arbeitsmappe from its lines, and the
 * saved workbook goes to the desktop. Listenlayout::durchlaufen() splits the lines into plain ones
 * and table blocks; the callbacks for both advance one shared row counter, so they depend on
 * running in report order.
 */
#include "output/textausgabe/Tabellenexport.h"

#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "output/textausgabe/Listenlayout.h"
#include "platform/Betriebssystem.h"
#include "platform/Dialoge.h"
#include "platform/controls/Sanduhr.h"
#include "platform/tabelle/Arbeitsmappe.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <optional>

namespace tabellenexport {

namespace {

// Columns past this one still get number cells, but no number format; a block may have up to 30
// columns.
constexpr int formatierbareSpalten = 26; // A to Z

bool nurZiffern(const QString& text, bool kommaErlaubt)
{
    bool ziffer = false;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            ziffer = true;
        else if (!(kommaErlaubt && c == u','))
            return false;
    }
    // Without a digit the answer is no, so an empty cell or a lone comma gives its column no
    // format.
    return ziffer;
}

// The number a cell of a formatted column holds, read the German way
// ("-1.234,50"); none when the cell is text.
std::optional<double> zellenzahl(const QString& zelle, const QString& format)
{
    static const QRegularExpression ganz(QStringLiteral("^-?\\d+$"));
    static const QRegularExpression dezimal(QStringLiteral("^-?(\\d+|\\d{1,3}(\\.\\d{3})+)(,\\d*)?$"));
    const QString text = zelle.trimmed();
    // "3,5" stays text in a "0" column, as the whole-number pattern takes no comma. Dots count
    // only as thousands separators: in a "0.00" column "1.234,50" becomes 1234.5, while "12.5"
    // stays text.
    if (!(format == ganzzahlformat ? ganz : dezimal).match(text).hasMatch())
        return std::nullopt;
    bool gelesen = false;
    const double zahl = QString(text).remove(u'.').replace(u',', u'.').toDouble(&gelesen);
    // A digit string too large for a double fails here and stays text.
    return gelesen ? std::optional<double>(zahl) : std::nullopt;
}

QString letzteZelle(const Listentabelle& tabelle, int spalte)
{
    // Rows too short for the column are passed over, but a cell that is present and empty ends the
    // search.
    for (int zeile = tabelle.zeilenzahl() - 1; zeile >= 0; --zeile)
        if (tabelle.hatZelle(zeile, spalte))
            return tabelle.zelle(zeile, spalte);
    return QString();
}

void zellesetzen(Arbeitsmappe& mappe, int zeile, int spalte, const QString& text, const QString& format)
{
    const std::optional<double> zahl = format.isEmpty() ? std::nullopt : zellenzahl(text, format);
    if (zahl)
        mappe.zahlsetzen(zeile, spalte, *zahl);
    else
        mappe.textsetzen(zeile, spalte, text);
}

void tabelleuebertragen(const Listentabelle& tabelle, Arbeitsmappe& mappe, int& zeile)
{
    // `zeile` is the last row filled: with 2 and a block of three rows, the header lands in row 3,
    // the data in 4 and 5, and the counter ends at 5.
    const int kopfzeile = zeile + 1;
    for (int spalte = 0; spalte < tabelle.spaltenzahl(); ++spalte) {
        const QString format = tabelle.zeilenzahl() > 1 ? spaltenformat(letzteZelle(tabelle, spalte)) : QString();
        mappe.textsetzen(kopfzeile, spalte + 1, tabelle.kopftext(spalte));
        for (int r = 1; r < tabelle.zeilenzahl(); ++r)
            zellesetzen(mappe, kopfzeile + r, spalte + 1, tabelle.zelle(r, spalte), format);
        if (!format.isEmpty() && spalte < formatierbareSpalten)
            mappe.zahlformatsetzen(spalte + 1, kopfzeile, kopfzeile + tabelle.zeilenzahl() - 1, format);
    }
    zeile += tabelle.zeilenzahl();
}

} // namespace

QString spaltenformat(const QString& letzte)
{
    const QString text = letzte.trimmed();
    if (nurZiffern(text, false))
        return ganzzahlformat;
    if (nurZiffern(text, true))
        return dezimalformat;
    return QString();
}

void uebertragen(const QStringList& zeilen, Arbeitsmappe& mappe)
{
    int zeile = 0;
    Listenlayout::durchlaufen(
        zeilen, true,
        [&](const QString& text) {
            // A dropped underline takes up no row; an empty line does.
            if (text.startsWith(QStringLiteral("==")) || text.startsWith(QStringLiteral("--")))
                return;
            mappe.textsetzen(++zeile, 1, text);
        },
        [&](const Listentabelle& tabelle) { tabelleuebertragen(tabelle, mappe, zeile); });
}

QString mappenpfad()
{
    // Only the last suffix is cut, so "a.b.txt" gives "a.b.xlsx"; `datenordner` must bring its own
    // trailing separator.
    return datenordner + QFileInfo(listendatei).completeBaseName() + QStringLiteral(".xlsx");
}

void tabelleuebergeben()
{
    QStringList zeilen;
    if (listendatei.isEmpty() || !QFileInfo::exists(listendatei))
        return;
    if (QString grund; !Textdatei::lesen(listendatei, zeilen, &grund)) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Liste kann nicht in eine Tabelle übertragen werden."),
                                                grund),
                Symbol::Warnung);
        return;
    }
    const QString pfad = mappenpfad();
    // The Sanduhr and the workbook are destroyed with the lambda's scope, before any message
    // opens.
    const QString fehler = [&] {
        const Sanduhr sanduhr;
        Arbeitsmappe mappe;
        uebertragen(zeilen, mappe);
        return mappe.speichern(pfad);
    }();
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Warnung);
        return;
    }
    // The workbook is already saved here, so a failed opening only tells the user where it lies.
    if (!betriebssystem().urloeffnen(QUrl::fromLocalFile(pfad).toString()))
        meldung(QStringLiteral("Excel konnte nicht geöffnet werden!") + zeilenumbruch +
                    QStringLiteral("Die Tabelle liegt in ") + pfad,
                Symbol::Information);
}

} // namespace tabellenexport
