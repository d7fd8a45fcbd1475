/*
 * Takes over an old database in two steps that share no state. pruefen only reads the source and
 * returns the refusal to show, while uebertragen writes the target without repeating that check,
 * so a caller asks pruefen first. Both choose their way by the same Jet test, and both ways end in
 * one Bericht.
 */
#include "exchange/Datenbankuebernahme.h"

#include "core/Datenbankpruefung.h"
#include "core/Jetumwandlung.h"
#include "core/Zeilenzeichen.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankNamen.h"
#include "platform/Jetdatei.h"

#include <QDir>

namespace Datenbankuebernahme {

namespace {

QString abweisung()
{
    return QStringLiteral("Die Datenbank zeb6.mdb kann nicht übernommen werden; es wurde nichts verändert.");
}

// The rows of each table of a database of this program's engine, copied
// as it is.
QStringList zaehlen(const QString& pfad)
{
    QStringList zeilen;
    Datenbank db;
    // A copy that cannot be opened yields no lines; the take-over still counts as done.
    if (!db.oeffnen(pfad))
        return zeilen;
    for (const QString& tabelle : db.tabellen())
        zeilen << Jetumwandlung::zaehlzeile(
            tabelle, db.wert(QStringLiteral("select count(*) from ") + sqlname(tabelle)).toInt());
    return zeilen;
}

} // namespace

QString pruefen(const QString& quelle)
{
    // Opening a pipe would wait for ever for a writer, and a device is no
    // database: only a plain file is looked into.
    if (const QString grund = Dateiersetzung::keinedateigrund(quelle); !grund.isEmpty())
        return abweisung() + zeilenumbruch + zeilenumbruch
               + QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2.").arg(QDir::toNativeSeparators(quelle), grund);
    if (Jetdatei::istJetdatei(quelle)) {
        Jetdatei jet;
        if (!jet.oeffnen(quelle))
            return abweisung() + zeilenumbruch + zeilenumbruch + jet.grund();
        const QString fremd = Jetumwandlung::vereinsdateipruefen(jet);
        return fremd.isEmpty() ? QString() : abweisung() + zeilenumbruch + zeilenumbruch + fremd;
    }
    if (datenbankdateipruefen(quelle).inOrdnung())
        return QString();
    // Neither a Jet file nor a sound database of this engine: the CSV way out stands here in place
    // of the finding.
    return abweisung()
           + QStringLiteral(" Geben Sie die Mitglieder als CSV-Datei mit Semikolon aus und lesen Sie sie unter "
                            "Spezial / Import aus CSV-Datei ein.");
}

bool uebertragen(const QString& quelle, const QString& ziel, const std::function<void(const QString&)>& hinweis,
                 QString* grund, Bericht* bericht)
{
    Bericht b;
    QStringList protokoll;
    if (!Jetdatei::istJetdatei(quelle)) {
        if (!Dateiersetzung::kopieren(quelle, ziel, grund))
            return false;
        // Counted in the copy, so the lines show what arrived; `verluste` stays empty on this way.
        b.zaehlung = zaehlen(ziel);
    } else {
        const Jetumwandlung::Ergebnis ergebnis = Jetumwandlung::umwandeln(quelle, ziel);
        if (!ergebnis.ok) {
            if (grund)
                *grund = ergebnis.fehler;
            return false;
        }
        for (const Jetumwandlung::Tabellenstand& t : ergebnis.tabellen)
            b.zaehlung << Jetumwandlung::zaehlzeile(t.name, t.zeilen);
        b.verluste = ergebnis.verluste;
        protokoll = ergebnis.hinweise;
    }
    // Reached only after success. With 2 notes, 1 loss and 5 tables `hinweis` is called 8 times,
    // in that order; the notes go nowhere else.
    if (hinweis)
        for (const QString& zeile : protokoll + b.verluste + b.zaehlung)
            hinweis(zeile);
    // Replaces the whole report, so a caller adds its own losses only afterwards, as
    // Datenuebernahme::uebernehmen does with the database in row 1.
    if (bericht)
        *bericht = b;
    return true;
}

} // namespace Datenbankuebernahme
