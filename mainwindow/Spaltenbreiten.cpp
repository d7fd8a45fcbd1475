/*
 * Keeps column widths in a text file whose line n belongs to column n. Reading turns each line
 * into a usable width, and applying sets these on the list. Writing merges the list's widths with
 * the old lines, so a line that still fits keeps its exact text.
 */
#include "mainwindow/Spaltenbreiten.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/controls/roListBox.h"

#include <QFile>

namespace Spaltenbreiten {

namespace {

// A number line: blanks, an optional sign, digits; the rest of the line
// does not count.
int breiteLesen(const QString& zeile)
{
    const QString text = zeile.trimmed();
    qsizetype ende = 0;
    if (ende < text.size() && (text[ende] == QLatin1Char('-') || text[ende] == QLatin1Char('+')))
        ++ende;
    while (ende < text.size() && text[ende].isDigit())
        ++ende;
    bool ok = false;
    // " 2000 " gives 2000, "12abc" gives 12, "-5" gives 2000 and "40000" gives 32767.
    const qlonglong wert = text.left(ende).toLongLong(&ok);
    // The conversion also fails for an empty text or a lone "+", but there `ende` is at most 1, so
    // those fall through to the preset width.
    if (!ok && ende > 1 && text[0] != QLatin1Char('-'))
        return hoechstbreite; // more digits than any number holds
    return ok && wert > 0 ? int(qMin<qlonglong>(wert, hoechstbreite)) : vorgabebreite;
}

QStringList dateizeilen(const QString& pfad)
{
    QStringList zeilen;
    // A missing file and a failed read both give an empty list, which callers treat as no stored
    // widths.
    if (!QFile::exists(pfad) || !Textdatei::lesen(pfad, zeilen))
        return {};
    return zeilen;
}

QString zahlzeile(int wert)
{
    return QLatin1Char(' ') + QString::number(wert) + QLatin1Char(' ');
}

} // namespace

QString pfad()
{
    return datenordner + QStringLiteral("ZEB_ROLI_ZEB7.ZEB");
}

QVector<int> lesen(const QString& pfad)
{
    const QStringList zeilen = dateizeilen(pfad);
    QVector<int> breiten;
    breiten.reserve(zeilen.size());
    for (const QString& zeile : zeilen)
        breiten.append(breiteLesen(zeile));
    return breiten;
}

void anwenden(roListBox& liste, const QString& pfad)
{
    const QVector<int> breiten = lesen(pfad);
    const int anzahl = qMin(int(breiten.size()), liste.spaltenanzahl());
    for (int spalte = 1; spalte <= anzahl; ++spalte)
        liste.setSpaltenbreite(spalte, breiten[spalte - 1]);
}

bool schreiben(const roListBox& liste, const QString& pfad, const QVector<int>& vorbehalten)
{
    const QStringList alt = dateizeilen(pfad);
    QStringList zeilen;
    for (int spalte = 1; spalte <= liste.spaltenanzahl(); ++spalte) {
        const QString bisher = alt.value(spalte - 1);
        // The widths are compared, not the texts: a line "0" reads as 2000, so it stays "0" while
        // the column is 2000 wide.
        const bool unveraendert = spalte <= alt.size() && breiteLesen(bisher) == liste.spaltenbreite(spalte);
        if (vorbehalten.contains(spalte))
            zeilen.append(spalte <= alt.size() ? bisher : zahlzeile(0));
        else
            zeilen.append(unveraendert ? bisher : zahlzeile(liste.spaltenbreite(spalte)));
    }
    return Textdatei::schreiben(pfad, zeilen);
}

} // namespace Spaltenbreiten
