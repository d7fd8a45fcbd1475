/*
 * Turns a biathlon event into the lines of its text file and back. Clubs and classes each open
 * with a count line, while the participant rows follow uncounted and run to the end of the file.
 * Reading moves one shared position through these parts, so each part starts where the one before
 * it stopped. A part that falls short ends the reading, and what was read up to there stays in the
 * caller's event.
 */
#include "biathlon/Biathlondatei.h"

#include "core/Seitendateischutz.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "platform/Dateiersetzung.h"

#include <QFileInfo>

namespace biathlondatei {

namespace {

// Reads a count line; false when it holds no number.
bool zahlLesen(const QString& zeile, int& zahl)
{
    bool ok = false;
    zahl = zeile.trimmed().toInt(&ok);
    return ok;
}

QString beschaedigttext(const QString& pfad, const QString& grund)
{
    return QStringLiteral("Die Biathlon-Datei ") + pfad + QStringLiteral(" ist beschädigt (") + grund
           + QStringLiteral("). Geöffnet wird, was gelesen werden konnte. Beim nächsten Sichern bleibt die alte Datei als ")
           + pfad + QStringLiteral(".bak erhalten.");
}

} // namespace

QString zahlzeile(int zahl)
{
    return (zahl < 0 ? QString() : QStringLiteral(" ")) + QString::number(zahl) + u' ';
}

QString zellebereinigen(const QString& text)
{
    return tabellenzelle(text);
}

QString zeilebilden(const QStringList& zellen)
{
    QStringList bereinigt;
    bereinigt.reserve(zellen.size());
    for (const QString& zelle : zellen)
        bereinigt << zellebereinigen(zelle);
    return bereinigt.join(u'\t');
}

QString zeileauffuellen(const QString& zeile, int spalten)
{
    // A row has one cell more than it has TABs: 29 TABs make 30 cells, so for 32 columns two TABs
    // are appended. Longer rows come back unchanged.
    const qsizetype fehlend = spalten - (zeile.count(u'\t') + 1);
    return fehlend > 0 ? zeile + QString(fehlend, u'\t') : zeile;
}

QStringList zeilenBilden(const Biathlonveranstaltung& veranstaltung)
{
    QStringList zeilen;
    // The club line holds the count less one: three clubs give " 2 ", none gives "-1 ". lesen()
    // adds the one back, so both sides must change together.
    zeilen << zahlzeile(int(veranstaltung.vereine.size()) - 1);
    for (const QString& verein : veranstaltung.vereine)
        zeilen << zellebereinigen(verein);
    // These rows go out uncleaned, because zellebereinigen() on a whole row would turn its
    // separating TABs into blanks.
    zeilen << zahlzeile(int(veranstaltung.klassen.size())) << veranstaltung.klassen << veranstaltung.teilnehmer;
    return zeilen;
}

Leseergebnis lesen(const QString& pfad, Biathlonveranstaltung& veranstaltung)
{
    Leseergebnis ergebnis;
    QStringList zeilen;
    if (Dateiersetzung::nichtvorhanden(pfad))
        return ergebnis;
    if (QString lesefehler; !Textdatei::lesen(pfad, zeilen, &lesefehler)) {
        // What stands there and why it cannot be read: no damage.
        ergebnis.fehler = Textdatei::schreibfehlermeldung(
            QStringLiteral("Die Biathlon-Datei ") + pfad + QStringLiteral(" kann nicht gelesen werden!"),
            Seitendateischutz::rat(pfad, lesefehler));
        return ergebnis;
    }
    ergebnis.vorhanden = true;
    // Cleared after the lines are in hand, so a missing or unreadable file leaves the caller's
    // event as it was.
    veranstaltung = Biathlonveranstaltung();
    qsizetype stelle = 0;
    const auto beschaedigt = [&](const QString& grund) {
        ergebnis.beschaedigt = true;
        ergebnis.fehler = beschaedigttext(pfad, grund);
        return ergebnis;
    };
    // A block: its count line, then that many lines.
    const auto blockLesen = [&](int zusatz, QStringList& ziel, const QString& name) -> bool {
        int anzahl = 0;
        if (stelle >= zeilen.size() || !zahlLesen(zeilen[stelle], anzahl)) {
            beschaedigt(QStringLiteral("keine Anzahl der ") + name);
            return false;
        }
        ++stelle;
        // With `zusatz` 1 the line " 2 " stands for three clubs. The floor at 0 matters because a
        // count of -2 would give the length -1, which mid() takes as everything to the end.
        const qsizetype gezaehlt = qMax(0, anzahl + zusatz);
        const qsizetype vorhanden = qMin(gezaehlt, zeilen.size() - stelle);
        ziel = zeilen.mid(stelle, vorhanden);
        stelle += vorhanden;
        if (vorhanden < gezaehlt) {
            beschaedigt(QStringLiteral("weniger ") + name + QStringLiteral(" als angegeben"));
            return false;
        }
        return true;
    };
    // The order is that of the file, and the first short block stops the chain, since the position
    // of the next count line is then unknown.
    if (!blockLesen(1, veranstaltung.vereine, QStringLiteral("Vereine"))
        || !blockLesen(0, veranstaltung.klassen, QStringLiteral("Klassen")))
        return ergebnis;
    bool kurz = false;
    for (; stelle < zeilen.size(); ++stelle) {
        const QString zeile = zeileauffuellen(zeilen[stelle], teilnehmerspalten);
        // Padding lengthens a row just when cells were missing, so comparing the sizes finds the
        // short ones.
        kurz = kurz || zeile.size() != zeilen[stelle].size();
        veranstaltung.teilnehmer << zeile;
    }
    if (kurz)
        return beschaedigt(QStringLiteral("Teilnehmerzeilen mit weniger als 32 Spalten"));
    return ergebnis;
}

bool schreiben(const QString& pfad, const Biathlonveranstaltung& veranstaltung, bool altesBehalten, QString* fehler)
{
    // The copy comes before the write; if it fails, nothing is written and the event file stays.
    if (altesBehalten && QFileInfo::exists(pfad)
        && !Dateiersetzung::kopieren(pfad, pfad + QStringLiteral(".bak"), fehler))
        return false;
    return Textdatei::schreiben(pfad, zeilenBilden(veranstaltung), fehler, Textdatei::Kodierung::utf8);
}

QString schreibfehlertext(const QString& pfad, const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(
        QStringLiteral("Die Biathlon-Datei ") + pfad
            + QStringLiteral(" konnte nicht gespeichert werden! Die Änderungen sind noch nicht gesichert."),
        fehler);
}

QString nebendateifehlertext(const QString& pfad, const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(
        QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht gespeichert werden."), fehler);
}

} // namespace biathlondatei
