/*
 * Builds the messages about side files that could not be read and keeps the notes that decide
 * whether a write must ask first. The notes sit in one table for the whole run, keyed by the path
 * text, so noting, asking and forgetting need the same spelling of a path. A writer calls
 * ueberschreibenerlaubt() before saving and vermerkloeschen() after it. A "Ja" alone leaves the
 * note standing, so a save that then fails asks again next time.
 */
#include "core/Seitendateischutz.h"

#include "core/Zeilenzeichen.h"
#include "platform/Dateirechte.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"

#include <QDir>
#include <QHash>
#include <QStringList>

namespace Seitendateischutz {

namespace {

QString absaetze(const QStringList& teile)
{
    return teile.join(zeilenumbruch + zeilenumbruch);
}

QString rechterat(const QString& pfad)
{
    return Dateirechte::rechtebefund(pfad)
           + QStringLiteral(" Bitte lassen Sie die Rechte so einrichten und starten Sie ZEB 7.0 danach erneut.");
}

// The side files this run found standing but could not read, with why.
QHash<QString, QString>& unlesbare()
{
    static QHash<QString, QString> vermerke;
    return vermerke;
}

} // namespace

QString rat(const QString& pfad, const QString& lesefehler)
{
    // The first match wins, so at most one advice follows the reason: an empty text here means no
    // such link, and only then are the rights looked at.
    if (const QString anschliessen = Dateiersetzung::leereverknuepfungsrat(pfad, QStringLiteral("die Datei"),
                                                                          QStringLiteral("starten Sie ZEB 7.0 danach erneut"));
        !anschliessen.isEmpty())
        return absaetze({lesefehler, anschliessen});
    if (Dateirechte::leserechtefehlen(pfad))
        return absaetze({lesefehler, rechterat(pfad)});
    return lesefehler;
}

void unlesbarvermerken(const QString& pfad, const QString& lesefehler)
{
    if (lesefehler.isEmpty())
        unlesbare().remove(pfad);
    else
        unlesbare().insert(pfad, lesefehler);
}

void vermerkloeschen(const QString& pfad)
{
    unlesbare().remove(pfad);
}

bool unlesbarvermerkt(const QString& pfad)
{
    return unlesbare().contains(pfad);
}

bool ueberschreibenerlaubt(const QString& pfad, const QString& datei)
{
    const auto vermerk = unlesbare().constFind(pfad);
    // A noted file that is gone has no content to lose. Its note stays, so a file that turns up
    // again under this path is asked about.
    if (vermerk == unlesbare().cend() || Dateiersetzung::nichtvorhanden(pfad))
        return true;
    return ueberschreibenbestaetigt(
        datei, pfad, QStringLiteral("konnte nicht gelesen werden:") + zeilenumbruch + zeilenumbruch + *vermerk,
        QStringLiteral("Wenn Sie jetzt speichern, wird ihr Inhalt durch die Einträge dieses Fensters ersetzt. Soll "
                       "sie trotzdem gespeichert werden?"),
        QStringLiteral("Die Datei %1 wurde nicht gespeichert; sie bleibt, wie sie war.")
            .arg(QDir::toNativeSeparators(pfad)));
}

bool ueberschreibenbestaetigt(const QString& datei, const QString& pfad, const QString& befund,
                              const QString& frage_, const QString& abgelehnt)
{
    const QString text = absaetze({datei, QDir::toNativeSeparators(pfad), befund, frage_});
    // Any answer other than "Ja" counts as a refusal.
    if (frage(text, Antwort::Nein) == Antwort::Ja)
        return true;
    meldung(abgelehnt, Symbol::Information);
    return false;
}

} // namespace Seitendateischutz
