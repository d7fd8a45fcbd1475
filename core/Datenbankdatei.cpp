#include "core/Datenbankdatei.h"

#include "core/Datenbankpruefung.h"
#include "core/Datenordner.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

QString zeitpunkt(const QString& pfad)
{
    return QFileInfo(pfad).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
}

// Never empty: an empty text means success to the callers.
QString fehlertext(const std::optional<Datenbankfehler>& fehler)
{
    return fehler && !fehler->meldung.isEmpty() ? fehler->meldung : QStringLiteral("Unbekannter Fehler der Datenbank.");
}

// The compacted copy, complete and checked, or the fault's text.
QString kompaktekopiebauen(const QString& ziel)
{
    // What stands at the copy's name is a leftover, but one that cannot
    // go keeps the copy from being built.
    if (!Dateiersetzung::entfernen(ziel))
        return QStringLiteral("Die komprimierte Datenbank kann nicht neben \"%1\" angelegt werden: %2.")
            .arg(nativ(datenbankpfad), Dateiersetzung::systemgrund(errno));
    Datenbank db;
    if (!db.oeffnen(datenbankpfad))
        return fehlertext(db.letzterFehler());
    // Only while no one else has the file open may it be replaced: another
    // connection would go on writing into the old file.
    if (db.andereVerbindungOffen())
        return QStringLiteral("Die Datenbank ist noch von einer anderen Verbindung geöffnet.");
    if (!db.komprimierenNach(ziel)) {
        const auto fehler = db.letzterFehler();
        db.schliessen();
        Dateiersetzung::entfernen(ziel);
        return fehlertext(fehler);
    }
    db.schliessen();
    const Dateipruefung pruefung = datenbankdateipruefen(ziel);
    if (!pruefung.inOrdnung()) {
        Dateiersetzung::entfernen(ziel);
        return befundkurz(pruefung);
    }
    return QString();
}

// Where the compacted copy is built: beside the file that holds the
// data, so that a rename in that file's own folder puts it in place. For
// a database kept as a link that is the folder the link leads to, under
// the temporary name the start clears beside a linked file.
QString kompaktpfad(const QString& ort)
{
    return ort == datenbankpfad ? komprimierungspfad() : Dateiersetzung::zwischenname(ort);
}

struct Kandidat
{
    QString pfad;
    Dateipruefung pruefung;
};

std::vector<Kandidat> kandidatensuchen()
{
    std::vector<Kandidat> kandidaten;
    for (const QString& pfad : {komprimierungspfad(), datenbankkopiepfad()})
        if (QFileInfo(pfad).isFile())
            kandidaten.push_back({pfad, datenbankdateipruefen(pfad)});
    // The newest first; on the same time the compacted copy, which was made after the kept one.
    std::stable_sort(kandidaten.begin(), kandidaten.end(), [](const Kandidat& a, const Kandidat& b) {
        return QFileInfo(a.pfad).lastModified() > QFileInfo(b.pfad).lastModified();
    });
    return kandidaten;
}

QString fundliste(const std::vector<Kandidat>& kandidaten)
{
    QStringList zeilen;
    for (const Kandidat& k : kandidaten)
        zeilen << QStringLiteral("%1 vom %2: %3").arg(nativ(k.pfad), zeitpunkt(k.pfad), befundkurz(k.pruefung));
    return zeilen.join(QStringLiteral("\r\n"));
}

} // namespace

QString komprimierungspfad()
{
    return datenbankpfad.chopped(3) + QStringLiteral("$$$");
}

QString datenbankkopiepfad()
{
    return datenbankpfad + QStringLiteral(".alt");
}

QString datenbankdateikomprimieren(QString* hinweis)
{
    // A club may keep its database elsewhere, with a link at `zeb7.mdb`:
    // the compacted file then takes the place of the file the link leads
    // to, renamed in that file's own folder, and the link stays. Renamed
    // over the link, it would leave the shared file behind unchanged while
    // every later change went into a local copy.
    QString fehler;
    const QString ort = Dateiersetzung::ablageort(datenbankpfad, &fehler);
    if (ort.isEmpty())
        return fehler;
    const QString neu = kompaktpfad(ort);
    // The copy is the database to come: a failure names the database.
    const Dateiersetzung::Entwurfsname entwurf(neu, datenbankpfad);
    fehler = kompaktekopiebauen(neu);
    if (!fehler.isEmpty())
        return fehler;
    // The old file keeps a second name before the compacted one takes its
    // place: at no moment is there no `zeb7.mdb`. The name is given to the
    // file itself, never to a link at `zeb7.mdb`, so the kept copy holds
    // the old content; it stands in the data folder, where the start looks
    // for it.
    const QString kopie = Dateiersetzung::kopievorbereiten(ort, datenbankkopiepfad(), &fehler);
    if (kopie.isEmpty()) {
        Dateiersetzung::entfernen(neu);
        return fehler;
    }
    if (!Dateiersetzung::einsetzen(neu, ort, &fehler)) {
        Dateiersetzung::entfernen(kopie);
        return fehler;
    }
    QString grund;
    if (!Dateiersetzung::einsetzen(kopie, datenbankkopiepfad(), &grund) && hinweis)
        *hinweis = grund;
    return QString();
}

Wiederherstellung datenbankwiederherstellen()
{
    const std::vector<Kandidat> kandidaten = kandidatensuchen();
    if (kandidaten.empty())
        return {};
    const auto brauchbar = std::find_if(kandidaten.begin(), kandidaten.end(),
                                        [](const Kandidat& k) { return k.pruefung.inOrdnung(); });
    QString fehler;
    if (brauchbar != kandidaten.end() && Dateiersetzung::kopieren(brauchbar->pfad, datenbankpfad, &fehler)) {
        // The compaction's copy is removed as a leftover once the database
        // is back; the kept old file stays, and a start without the
        // database would bring it back.
        const bool kopiebleibt = brauchbar->pfad == datenbankkopiepfad();
        const QString neu = QStringLiteral("Wollten Sie mit einer neuen, leeren Datenbank beginnen, beenden Sie ZEB 7.0 "
                                           "und entfernen Sie ");
        const QString rat = kopiebleibt ? QStringLiteral("Die Kopie bleibt im Datenordner. ") + neu
                                              + QStringLiteral("beide Dateien.")
                            : QFileInfo(datenbankkopiepfad()).isFile()
                                ? neu + QStringLiteral("die Datenbank und die Datei\r\n\r\n") + nativ(datenbankkopiepfad())
                                : neu + QStringLiteral("die Datenbank.");
        return {Wiederherstellung::Ergebnis::Wiederhergestellt,
                QStringLiteral("Die Datenbank\r\n\r\n%1\r\n\r\nfehlte. ZEB 7.0 hat sie aus der vollständigen Kopie\r\n\r\n"
                               "%2 vom %3\r\n\r\nwiederhergestellt. Bitte prüfen Sie, ob die letzten Eingaben "
                               "vorhanden sind. ")
                        .arg(nativ(datenbankpfad), nativ(brauchbar->pfad), zeitpunkt(brauchbar->pfad))
                    + rat};
    }
    QString text = QStringLiteral("Die Datenbank\r\n\r\n%1\r\n\r\nfehlt. Im Datenordner liegen:\r\n\r\n%2\r\n\r\n")
                       .arg(nativ(datenbankpfad), fundliste(kandidaten));
    if (!fehler.isEmpty())
        text += QStringLiteral("Die Kopie konnte nicht zurückgeschrieben werden: %1\r\n\r\n").arg(fehler);
    text += QStringLiteral("ZEB 7.0 legt keine neue, leere Datenbank an, solange diese Dateien da sind. Bitte spielen "
                           "Sie eine Datensicherung zurück. Die Dateien bleiben unverändert. ZEB 7.0 wird jetzt "
                           "beendet.");
    return {Wiederherstellung::Ergebnis::Unbrauchbar, text};
}

// What a killed compaction of a database kept as a link left beside the
// file the link leads to carries the temporary name the start's general
// tidy-up removes there.
void datenbankresteentfernen()
{
    if (!QFileInfo(datenbankpfad).isFile())
        return;
    const QString neu = komprimierungspfad();
    Dateiersetzung::entfernen(neu + QStringLiteral("-journal"));
    Dateiersetzung::entfernen(neu);
}
