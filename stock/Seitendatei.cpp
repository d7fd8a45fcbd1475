/*
 * Reads and writes TAB-separated side files and tells the user what went wrong. Reading does not
 * stop at a fault: the functions describe it in `schaden` and hand back what they have, and
 * `schadenmelden` turns that text into a message afterwards. A file that could not be read is also
 * noted in Seitendateischutz; `schadenmelden` and `schreiben` both consult that note, so reading
 * has to come before them.
 */
#include "stock/Seitendatei.h"

#include "core/Seitendateischutz.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "core/Zeilendatei.h"
#include "platform/Dialoge.h"

#include <QDir>
#include <QFileInfo>

namespace Seitendatei {

const QString datenUeberschrift = QStringLiteral("Die Daten können nicht übernommen werden, weil...");
const QString listeUeberschrift = QStringLiteral("Die Liste kann nicht erstellt werden, weil...");

QByteArray rohlesen(const QString& pfad, QString& schaden)
{
    QByteArray inhalt;
    // A file that does not exist is an ordinary empty list: `schaden` stays untouched and no
    // message follows.
    if (Dateiersetzung::nichtvorhanden(pfad))
        return inhalt;
    QString lesefehler;
    const bool gelesen = Textdatei::rohlesen(pfad, inhalt, &lesefehler);
    // A file that stands there but cannot be read is not the empty list the
    // window opens with: it is written over only on the user's word.
    Seitendateischutz::unlesbarvermerken(pfad, lesefehler);
    if (!gelesen)
        schaden = lesefehler;
    return inhalt;
}

QStringList lesen(const QString& pfad, QString& schaden)
{
    return Textdatei::zeilenteilen(rohlesen(pfad, schaden));
}

// Cuts at every TAB, so "a TAB b" with `zellen` 3 gives "a", "b" and an empty cell. A line without
// a TAB, even an empty one, still gives one cell before the filling up.
QStringList zeileteilen(QStringView zeile, int zellen, bool& kurz)
{
    QStringList z;
    z.reserve(zellen);
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < zeile.size(); ++i)
        if (zeile[i] == QLatin1Char('\t')) {
            z.append(zeile.sliced(anfang, i - anfang).toString());
            anfang = i + 1;
        }
    z.append(zeile.sliced(anfang).toString());
    if (z.size() < zellen) {
        // Only ever set here, not reset, so a caller can gather one flag over many rows.
        kurz = true;
        while (z.size() < zellen)
            z.append(QString());
    }
    return z;
}

void zeilenteilenMelden(qsizetype zeilenanzahl, bool kurz, QString& schaden)
{
    // The first fault noted wins: with a short row and too many rows, only the missing columns are
    // named, and a fault from reading outranks both.
    if (kurz && schaden.isEmpty())
        schaden = QStringLiteral("Zeilen mit fehlenden Spalten");
    if (zeilenanzahl > hoechstzeilen && schaden.isEmpty())
        schaden = QStringLiteral("mehr als %1 Zeilen").arg(hoechstzeilen);
}

QVector<QStringList> zeilenteilen(const QStringList& zeilen, int zellen, QString& schaden)
{
    QVector<QStringList> ergebnis;
    const int anzahl = std::min<int>(int(zeilen.size()), hoechstzeilen);
    ergebnis.reserve(anzahl);
    bool kurz = false;
    for (int i = 0; i < anzahl; ++i)
        ergebnis.append(zeileteilen(zeilen[i], zellen, kurz));
    // Passes the full number of lines, not the capped `anzahl`; otherwise rows left out would go
    // unnoticed.
    zeilenteilenMelden(zeilen.size(), kurz, schaden);
    return ergebnis;
}

void schadenmelden(const QString& pfad, const QString& schaden)
{
    if (schaden.isEmpty())
        return;
    if (Seitendateischutz::unlesbarvermerkt(pfad)) {
        // What stands there and why it cannot be read, in the file layer's
        // words: no damage, and nothing to copy.
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Datei %1 kann nicht gelesen werden; das Fenster zeigt ihre Liste leer. Bevor "
                                   "sie überschrieben wird, wird nachgefragt.")
                        .arg(QDir::toNativeSeparators(pfad)),
                    Seitendateischutz::rat(pfad, schaden)),
                Symbol::Warnung);
        return;
    }
    const QString kopie = Textdatei::schadenskopie(pfad);
    QString text = QStringLiteral("Die Datei %1 ist beschädigt (%2). Geöffnet wurde, was lesbar war.")
                       .arg(QDir::toNativeSeparators(pfad), schaden);
    // Without a name for the copy the message leaves this sentence out, so it promises no copy
    // that was not reported.
    if (!kopie.isEmpty())
        text += QStringLiteral(" Die Datei wurde unverändert als %1 aufbewahrt.").arg(QDir::toNativeSeparators(kopie));
    meldung(text, Symbol::Warnung);
}

QString schreibfehlertext(const QString& pfad, const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei %1 kann nicht geschrieben werden. Die bisherige "
                                                          "Datei bleibt unverändert, die Daten bleiben im Fenster.")
                                               .arg(QDir::toNativeSeparators(pfad)),
                                           fehler);
}

bool schreiben(const QString& pfad, const QStringList& zeilen)
{
    if (!Seitendateischutz::ueberschreibenerlaubt(pfad, QStringLiteral("Die Datei")))
        return false;
    QString fehler;
    if (zeilendateischreiben(pfad, zeilen, &fehler, Textdatei::Kodierung::utf8)) {
        // Reached only after a successful write; a failed one does not clear the note about the
        // unreadable file.
        Seitendateischutz::vermerkloeschen(pfad);
        return true;
    }
    meldung(schreibfehlertext(pfad, fehler), Symbol::Kritisch);
    return false;
}

QStringList zeilenverbinden(const QVector<QStringList>& zeilen)
{
    QStringList ergebnis;
    ergebnis.reserve(zeilen.size());
    for (const QStringList& z : zeilen)
        ergebnis.append(zellenzeile(z));
    return ergebnis;
}

QDate datum(const QString& text)
{
    // Text that does not fit the pattern or names no real day, such as 31.02.2024, gives an
    // invalid QDate, which `datumgueltig` tests for.
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

bool datumgueltig(const QString& text)
{
    return datum(text).isValid();
}

} // namespace Seitendatei
