/*
 * Offers at the start to convert a database in Jet format in its own place. After the user agrees,
 * the file is first copied under a free dated name, then converted onto its own path, and the
 * outcome is reported in one message. Copying and converting share one error path: `ergebnis.ok`
 * stays false unless both succeed.
 */
#include "core/Jetstart.h"

#include "core/Datenordner.h"
#include "core/Jetumwandlung.h"
#include "core/Zeilenzeichen.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/Jetdatei.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

namespace {

// `zeb7_jet_2026-12-13.mdb` beside the database, numbered when a
// conversion of the same day left one already.
QString originalpfad()
{
    const QFileInfo datenbank(datenbankpfad);
    const QString stamm = QStringLiteral("zeb7_jet_") + QDate::currentDate().toString(Qt::ISODate);
    QString pfad = datenbank.dir().filePath(stamm + QStringLiteral(".mdb"));
    // The first copy of a day has no number, the next ones end in "_2", "_3" and so on, so an
    // earlier original is not overwritten.
    for (int nummer = 2; QFileInfo::exists(pfad); ++nummer)
        pfad = datenbank.dir().filePath(stamm + QStringLiteral("_%1.mdb").arg(nummer));
    return pfad;
}

QString umwandlungsfrage(const QString& original)
{
    return QStringLiteral("Die Datenbank") + zeilenumbruch + zeilenumbruch + QDir::toNativeSeparators(datenbankpfad)
           + zeilenumbruch + zeilenumbruch
           + QStringLiteral("stammt von der Windows-Version von ZEB 7.0 (Access-Format). Soll sie jetzt in das Format "
                            "dieser Version umgewandelt werden? Die ursprüngliche Datei bleibt unverändert als ")
           + QFileInfo(original).fileName()
           + QStringLiteral(" daneben liegen. Bei \"Nein\" wird ZEB 7.0 beendet, ohne etwas zu ändern.");
}

} // namespace

bool jetdatenbankanbieten()
{
    if (!Jetdatei::istJetdatei(datenbankpfad))
        return true;
    // Chosen before the question, because its text names the file the original will be kept as.
    const QString original = originalpfad();
    // Any answer but yes leaves before a file is touched.
    if (frage(umwandlungsfrage(original), Antwort::Ja) != Antwort::Ja)
        return true;
    QString fehler;
    Jetumwandlung::Ergebnis ergebnis;
    // The copy must come first, since the conversion puts its result at `datenbankpfad`. If
    // copying fails, nothing is converted: `ergebnis` keeps its initial state and `fehler` holds
    // the reason for the message below.
    if (Dateiersetzung::kopieren(datenbankpfad, original, &fehler)) {
        ergebnis = Jetumwandlung::umwandeln(datenbankpfad, datenbankpfad);
        fehler = ergebnis.fehler;
        // The database still is the original, so the copy is superfluous; left behind, it would
        // push the next attempt of the day to a numbered name.
        if (!ergebnis.ok)
            Dateiersetzung::entfernen(original);
    }
    if (!ergebnis.ok) {
        meldung(QStringLiteral("Die Datenbank konnte nicht umgewandelt werden; sie bleibt, wie sie war.") + zeilenumbruch
                    + zeilenumbruch + fehler + zeilenumbruch + zeilenumbruch
                    + QStringLiteral("ZEB 7.0 wird jetzt beendet."),
                Symbol::Kritisch);
        return false;
    }
    QString text = QStringLiteral("Die Datenbank wurde umgewandelt (%1 Mitglieder). Die ursprüngliche Datei liegt als")
                       .arg(ergebnis.mitglieder)
                   + zeilenumbruch + zeilenumbruch + QDir::toNativeSeparators(original) + zeilenumbruch + zeilenumbruch
                   + QStringLiteral("daneben.");
    if (!ergebnis.hinweise.isEmpty())
        text += zeilenumbruch + zeilenumbruch + ergebnis.hinweise.join(zeilenumbruch);
    if (!ergebnis.verluste.isEmpty())
        text += zeilenumbruch + zeilenumbruch + QStringLiteral("Nicht übernommen wurde, was ZEB 7.0 nicht kennt:")
                + zeilenumbruch + ergebnis.verluste.join(zeilenumbruch);
    // One line per table taken over, in the order of the conversion, so the user can compare the
    // row counts with the old program.
    QStringList zaehlung;
    for (const Jetumwandlung::Tabellenstand& t : ergebnis.tabellen)
        zaehlung << Jetumwandlung::zaehlzeile(t.name, t.zeilen);
    text += zeilenumbruch + zeilenumbruch + QStringLiteral("Übernommen wurden:") + zeilenumbruch
            + zaehlung.join(zeilenumbruch);
    meldung(text, ergebnis.vollstaendig() ? Symbol::Information : Symbol::Warnung);
    return true;
}
