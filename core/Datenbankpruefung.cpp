/*
 * Decides whether a file can be used as the club database and puts the finding into German words.
 * A finding starts in `datenbankdateipruefen`, which opens the file, checks its pages on request
 * and then looks for missing columns; a failure of the engine becomes a finding through
 * `fehlerbefund`. `befundkurz` and `pruefungsmeldung` word that same finding for a list and for
 * the user. The start and the orderly end share a note file: `pruefvermerkschreiben` stores the
 * state of the database there, and `datenbankpruefen` skips the page check while that state still
 * matches.
 */
#include "core/Datenbankpruefung.h"

#include "core/Datenbankaktualisierung.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Datenbank.h"

#include <QDir>

#include <cerrno>

namespace {

using Zustand = Dateipruefung::Zustand;

// The kind of lock in words the user can act on.
QString sperrtext(Sperrart sperre)
{
    switch (sperre) {
    case Sperrart::Lesen:
        return QStringLiteral("es liest gerade darin: Lesesperre");
    case Sperrart::Schreiben:
        return QStringLiteral("es schreibt gerade darin: Schreibsperre");
    case Sperrart::Exklusiv:
        return QStringLiteral("es hält die Datei für sich allein: exklusive Sperre");
    case Sperrart::Keine:
        // The file was reported busy, but no lock was found when its kind was determined; the text
        // below the switch says so.
        break;
    }
    return QStringLiteral("die Sperre war schon wieder aufgehoben");
}

QString zeilen(const QStringList& teile)
{
    return teile.join(QStringLiteral("\r\n"));
}

} // namespace

// Called after a failed open or page check, so a missing error must not pass for a sound file: it
// counts as damage without details.
Dateipruefung fehlerbefund(const std::optional<Datenbankfehler>& fehler)
{
    if (!fehler)
        return {Zustand::Beschaedigt, QString()};
    switch (fehler->art) {
    case Fehlerart::Belegt:
        return {Zustand::Gesperrt, sperrtext(fehler->sperre)};
    case Fehlerart::Fehlt:
        return {Zustand::Fehlt, QString()};
    case Fehlerart::KeineDatenbank:
        return {Zustand::KeineDatenbank, QString()};
    // An error of no known kind is treated as damage too, with the engine's own message as the
    // detail.
    case Fehlerart::Beschaedigt:
    case Fehlerart::Sonstiges:
        break;
    }
    return {Zustand::Beschaedigt, fehler->meldung};
}

namespace {
int seitenpruefungen = 0;
}

int seitenpruefungsanzahl()
{
    return seitenpruefungen;
}

Dateipruefung datenbankdateipruefen(const QString& pfad, bool seiten)
{
    // Counted before the file is opened, so a requested check counts even if the open fails.
    if (seiten)
        ++seitenpruefungen;
    Datenbank db;
    // The order matters: `pruefen` needs an open database, and without `seiten` a successful open
    // is enough to go on to the columns.
    if (!db.oeffnen(pfad) || (seiten && !db.pruefen())) {
        // A file that cannot be read says nothing of what it holds.
        if (Dateirechte::leserechtefehlen(pfad))
            return {Zustand::KeineRechte, QString()};
        return fehlerbefund(db.letzterFehler());
    }
    const QStringList fehlend = fehlendevereinsspalten(db);
    if (!fehlend.isEmpty())
        return {Zustand::KeineVereinsdatenbank, fehlend.join(QStringLiteral(", "))};
    return {};
}

QString befundkurz(const Dateipruefung& pruefung)
{
    // The engine's finding may run over several lines, and a list has room for one: "a\nb" becomes
    // " (a)", while empty details give no brackets at all.
    const QString einzelheiten = pruefung.einzelheiten.section(QLatin1Char('\n'), 0, 0);
    const QString zusatz = einzelheiten.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(einzelheiten);
    switch (pruefung.zustand) {
    case Zustand::InOrdnung: return QStringLiteral("in Ordnung");
    case Zustand::Fehlt: return QStringLiteral("fehlt");
    case Zustand::Gesperrt: return QStringLiteral("von einem anderen Programm gesperrt") + zusatz;
    case Zustand::Beschaedigt: return QStringLiteral("beschädigt") + zusatz;
    case Zustand::KeineDatenbank: return QStringLiteral("keine Datenbank");
    case Zustand::KeineVereinsdatenbank: return QStringLiteral("keine Vereinsdatenbank") + zusatz;
    case Zustand::KeineRechte: return QStringLiteral("für dieses Benutzerkonto nicht lesbar");
    }
    return QString();
}

// Only `InOrdnung` gives the empty text, which `datenbankpruefen` hands on as leave to use the
// file; every other state must therefore return some text.
QString pruefungsmeldung(const QString& pfad, const Dateipruefung& pruefung)
{
    const QString datei = QDir::toNativeSeparators(pfad);
    const QString ende = QStringLiteral("Die Datei bleibt unverändert. ");
    switch (pruefung.zustand) {
    case Zustand::InOrdnung:
        return QString();
    case Zustand::Fehlt:
        return zeilen({QStringLiteral("Die Datei"), QString(), datei, QString(), QStringLiteral("fehlt.")});
    case Zustand::Gesperrt:
        return zeilen({QStringLiteral("Die Datenbank"), QString(), datei, QString(),
                       QStringLiteral("wird gerade von einem anderen Programm benutzt (%1). Sie ist nicht "
                                      "beschädigt und bleibt, wie sie ist. ")
                               .arg(pruefung.einzelheiten)
                           + QStringLiteral("Bitte schließen Sie das andere Programm oder warten Sie, bis es "
                                            "fertig ist, und starten Sie ZEB 7.0 dann noch einmal. ZEB 7.0 wird "
                                            "jetzt beendet.")});
    case Zustand::Beschaedigt:
        return zeilen({QStringLiteral("Die Datei"), QString(), datei, QString(),
                       QStringLiteral("ist beschädigt (%1). ")
                                   .arg(pruefung.einzelheiten.section(QLatin1Char('\n'), 0, 0))
                           + ende
                           + QStringLiteral("Bitte spielen Sie eine Datensicherung zurück oder entfernen Sie die "
                                            "Datei aus dem Datenordner. ZEB 7.0 wird jetzt beendet.")});
    case Zustand::KeineRechte:
        // The reason is built from the constant `EACCES`, not from `errno`, which later calls may
        // have changed since the file was checked.
        return zeilen({QStringLiteral("Die Datenbank"), QString(), datei, QString(),
                       QStringLiteral("kann nicht geöffnet werden: %1. ").arg(Dateiersetzung::systemgrund(EACCES))
                           + Dateirechte::rechtebefund(pfad)
                           + QStringLiteral(" Bitte lassen Sie die Rechte so einrichten und starten Sie ZEB 7.0 "
                                            "danach erneut. ")
                           + ende + QStringLiteral("ZEB 7.0 wird jetzt beendet.")});
    case Zustand::KeineDatenbank:
    case Zustand::KeineVereinsdatenbank:
        break;
    }
    // Two states share this message. `KeineDatenbank` comes without details, so the sentence is
    // left out; a missing column gives " Es fehlen: Mitglieder.Aktiv."
    const QString fehlend = pruefung.einzelheiten.isEmpty()
                                ? QString()
                                : QStringLiteral(" Es fehlen: %1.").arg(pruefung.einzelheiten);
    return zeilen({QStringLiteral("Die Datei"), QString(), datei, QString(),
                   QStringLiteral("ist keine Vereinsdatenbank, die ZEB 7.0 öffnen kann, oder sie ist beschädigt.")
                       + fehlend + QLatin1Char(' ') + ende
                       + QStringLiteral("Bitte spielen Sie eine Datensicherung zurück oder entfernen Sie die Datei "
                                        "aus dem Datenordner. ZEB 7.0 wird jetzt beendet.")});
}

QString pruefvermerkpfad()
{
    return datenbankpfad + QStringLiteral(".geprueft");
}

QString datenbankpruefen()
{
    QStringList vermerk;
    const QString stand = Dateiersetzung::dateistand(datenbankpfad);
    // The note must consist of exactly one line equal to the present state. An empty state never
    // counts as unchanged, even if the note holds one empty line.
    const bool unveraendert = Textdatei::lesen(pruefvermerkpfad(), vermerk) && !stand.isEmpty()
                              && vermerk == QStringList{stand};
    // A matching note spares the page check only; the file is still opened and its columns are
    // still compared.
    return pruefungsmeldung(datenbankpfad, datenbankdateipruefen(datenbankpfad, !unveraendert));
}

void pruefvermerkschreiben()
{
    const QString stand = Dateiersetzung::dateistand(datenbankpfad);
    // A database no one changed keeps its note as it stands: a run that
    // only looked (a read-only login's) leaves the data folder untouched.
    QStringList vermerk;
    // Without a readable state there is nothing to note, and an older note is left as it is.
    if (stand.isEmpty() || (Textdatei::lesen(pruefvermerkpfad(), vermerk) && vermerk == QStringList{stand}))
        return;
    // A note that cannot be written costs no data: without a matching one, the next start checks
    // the pages again.
    Textdatei::schreiben(pruefvermerkpfad(), {stand});
}
