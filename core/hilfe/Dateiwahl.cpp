/*
 * Lists files by wildcard pattern, lets the user pick one from the data folder or name a new one,
 * and checks typed file names. Both listing functions share one directory search and differ in the
 * kinds of entries they admit. The two dialogs hand their result back through the shared
 * dateipfad, which is why each caller here puts it in order after a cancel.
 */
#include "core/hilfe/Dateiwahl.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/S_Dateiauswahl.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "platform/Dialoge.h"

#include <QApplication>
#include <QDir>

#include <algorithm>

namespace {

// Characters Windows refuses in file names; the data folder must stay
// usable there.
bool unzulaessigesZeichen(QChar c)
{
    // Slashes and wildcards are absent because dateinamenfehler reports them with messages of
    // their own.
    return c.unicode() < 0x20 || QStringLiteral(":\"<>|").contains(c);
}

QStringList passendenamen(const QString& ordner, const QString& muster, QDir::Filters arten)
{
    // An empty path would make QDir search the current directory.
    if (ordner.isEmpty())
        return {};
    QDir verzeichnis(ordner);
    // "*.MAI;*.TXT" gives two filters; a stray semicolon adds none.
    verzeichnis.setNameFilters(muster.split(QLatin1Char(';'), Qt::SkipEmptyParts));
    // No QDir::CaseSensitive: "*.MAI" also finds "brief.mai".
    verzeichnis.setFilter(arten);
    verzeichnis.setSorting(QDir::Name | QDir::IgnoreCase);
    return verzeichnis.entryList();
}

} // namespace

QStringList passendedateien(const QString& ordner, const QString& muster)
{
    return passendenamen(ordner, muster, QDir::Files);
}

QStringList passendeeintraege(const QString& ordner, const QString& muster)
{
    // QDir::System brings the pipes, sockets, devices and the links that
    // lead nowhere.
    return passendenamen(ordner, muster, QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
}

// Returns "-" when nothing matches, an empty string after a cancel, otherwise the full path. A
// single match is returned without asking and leaves dateipfad untouched.
QString dateiauswaehlen(const QString& muster)
{
    const QStringList dateien = passendedateien(datenordner, muster);
    if (dateien.isEmpty())
        return QStringLiteral("-");
    // The name is appended directly, so datenordner must end with a separator.
    if (dateien.size() == 1)
        return datenordner + dateien.first();

    const QString vorher = dateipfad;
    S_Dateiauswahl fenster(muster, QApplication::activeWindow());
    modalzeigen(fenster);
    if (fenster.result() != QDialog::Accepted) {
        dateipfad = vorher;
        return QString();
    }
    return dateipfad;
}

// Gathers every reason that applies; an empty list means the name passes. "../a*" yields four:
// folder, wildcard, leading dot and double dot.
QStringList dateinamenfehler(const QString& eingabe)
{
    const QString name = eingabe.trimmed();
    QStringList fehler;
    if (name.isEmpty())
        fehler << QStringLiteral("...kein Dateiname eingegeben wurde");
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        fehler << QStringLiteral("...der Name keinen Ordner (\"/\" oder \"\\\") enthalten darf");
    if (name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
        fehler << QStringLiteral("...der Name keine Platzhalter (\"*\" oder \"?\") enthalten darf");
    if (name.startsWith(QLatin1Char('.')))
        fehler << QStringLiteral("...der Name nicht mit einem Punkt beginnen darf");
    if (name.contains(QStringLiteral("..")))
        fehler << QStringLiteral("...der Name keine zwei Punkte hintereinander enthalten darf");
    if (std::any_of(name.cbegin(), name.cend(), unzulaessigesZeichen))
        fehler << QStringLiteral("...der Name keines der Zeichen : \" < > | enthalten darf");
    return fehler;
}

QString dateinamenabfragen()
{
    S_Dateispeichern fenster(QApplication::activeWindow());
    modalzeigen(fenster);
    // Unlike dateiauswaehlen, a cancel clears the shared path instead of restoring it.
    if (fenster.result() != QDialog::Accepted)
        dateipfad.clear();
    return dateipfad;
}
