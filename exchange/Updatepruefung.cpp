/*
 * Turns the text of a version file into the verdict and notes of the update check, and supplies
 * the German messages that go with it. auswerten leads: zeilen cuts the text, versionsteil takes
 * the version off a line, and versionenvergleichen decides where the notes stop being newer than
 * the own version. The functions share no state, and text that cannot be read comes back as an
 * empty optional.
 */
#include "exchange/Updatepruefung.h"

#include "core/Herstelleradressen.h"

namespace Updatepruefung {

QStringList zeilen(const QString& text)
{
    QStringList liste = text.split(QLatin1Char('\n'));
    for (QString& z : liste)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    // Drops a single empty entry: an empty text becomes an empty list, while "a\n\n" keeps "a" and
    // one empty line.
    if (!liste.isEmpty() && liste.last().isEmpty())
        liste.removeLast();
    return liste;
}

std::optional<QString> versionsteil(const QString& zeile)
{
    // A colon wins even when a blank stands before it. A line that starts with the separator gives
    // an empty version, which auswerten treats differently from none.
    qsizetype ende = zeile.indexOf(QLatin1Char(':'));
    if (ende < 0)
        ende = zeile.indexOf(QLatin1Char(' '));
    if (ende < 0)
        return std::nullopt;
    return zeile.left(ende);
}

int versionenvergleichen(const QString& a, const QString& b)
{
    const QStringList teileA = a.split(QLatin1Char('.'));
    const QStringList teileB = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::min(teileA.size(), teileB.size()); ++i) {
        bool zahlA = false, zahlB = false;
        const qulonglong x = teileA[i].toULongLong(&zahlA);
        const qulonglong y = teileB[i].toULongLong(&zahlB);
        // toULongLong also accepts a leading plus and surrounding blanks, so parts holding these
        // are sent to the text comparison.
        const bool ziffernA = zahlA && !teileA[i].contains(QLatin1Char('+')) && !teileA[i].contains(QLatin1Char(' '));
        const bool ziffernB = zahlB && !teileB[i].contains(QLatin1Char('+')) && !teileB[i].contains(QLatin1Char(' '));
        int ergebnis = 0;
        // With 7.0.9 and 7.0.40 the third parts compare as 9 < 40, giving -1; as text "9" would
        // come out the larger.
        if (ziffernA && ziffernB)
            ergebnis = x < y ? -1 : x > y ? 1 : 0;
        else
            ergebnis = QString::compare(teileA[i], teileB[i], Qt::CaseSensitive);
        if (ergebnis != 0)
            return ergebnis < 0 ? -1 : 1;
    }
    return teileA.size() < teileB.size() ? -1 : teileA.size() > teileB.size() ? 1 : 0;
}

std::optional<Ergebnis> auswerten(const QString& text, const QString& eigene)
{
    const QStringList liste = zeilen(text);
    if (liste.size() < 3)
        return std::nullopt;
    const auto neueste = versionsteil(liste.at(2));
    if (!neueste)
        return std::nullopt;
    Ergebnis e;
    e.neueste = *neueste;
    e.aktuell = e.neueste == eigene;
    bool sammeln = !e.aktuell;
    if (e.aktuell)
        e.notizen = QStringLiteral("Sie haben die aktuellste Version!");
    for (int i = 0; i < liste.size(); ++i) {
        e.volltext += liste.at(i) + QStringLiteral("\r\n");
        if (i < 2 || !sammeln)
            continue;
        const auto teil = versionsteil(liste.at(i));
        if (!teil)
            return std::nullopt;
        // Assumes newest notes first: with own version 7.0.38, the notes 7.0.40 and 7.0.39 are
        // collected and 7.0.38 ends it. Later lines then only reach volltext and need no
        // separator. An empty version counts as part of the notes.
        if (!teil->isEmpty() && versionenvergleichen(*teil, eigene) <= 0) {
            sammeln = false;
            continue;
        }
        e.notizen += liste.at(i) + QStringLiteral("\r\n");
    }
    return e;
}

QString nichtaktuelltext()
{
    return QStringList{
        QStringLiteral("Ihre Version ist nicht mehr aktuell. Was sich alles geändert hat, wird Ihnen hier beschrieben."),
        QString(),
        QStringLiteral("Bitte gehen Sie wie folgt vor, um die Software zu aktualisieren:"),
        QStringLiteral("1. Beenden Sie die Software."),
        QStringLiteral("2. Gehen Sie ins Internet auf die Seite ") + herstelleradresse(),
        QStringLiteral("3. Auf der Startseite sind alle Downloads aufgeführt. Laden Sie die gewünschte Software herunter "
                       "und öffnen Sie die heruntergeladene Datei."),
        QStringLiteral("4. Das Update wird nun installiert."),
        QStringLiteral("5. Starten Sie nach der Installation die Software wieder."),
    }
        .join(QStringLiteral("\r\n"));
}

QString aktuelltext()
{
    return QStringLiteral("Ihre Version ist auf dem aktuellen Stand. Sie brauchen nichts weiter zu unternehmen.");
}

QString fehlertext()
{
    return QStringLiteral("Es ist ein Fehler aufgetreten! Bitte sehen Sie im Internet unter ") + herstelleradresse()
           + QStringLiteral(" nach, ob ein Update Verfügbar ist.");
}

QString abruffehlertext(const QString& adresse, const QString& grund)
{
    // Both values go into one arg call, so a "%20" in the address is not taken for a place marker.
    return QStringLiteral("Die Versionsdatei %1 konnte nicht gelesen werden: %2.").arg(adresse, grund)
           + QStringLiteral("\r\n\r\n") + fehlertext();
}

QString abbruchtext(const QString& grund)
{
    if (grund.isEmpty())
        return QStringLiteral("Die Versionsdatei aus dem Internet ist unvollständig oder fehlerhaft; "
                              "es wurde keine Version eingelesen.\r\n");
    return QStringLiteral("Es wurden keine Daten aus dem Internet eingelesen: %1.\r\n").arg(grund);
}

} // namespace Updatepruefung
