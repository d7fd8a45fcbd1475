/*
 * Times the training overview report against a yardstick that runs its results query on the plain
 * engine and writes the finished bytes. Both sides take their plan and kinds from
 * wochenplanauftrag(), so they work on the same selection. The main window is fetched before
 * either function opens the database, because its start sets datenbankpfad. View 0 is chosen
 * before the member list is used.
 */
#include "Trainingsplanmessung.h"

#include "Engineabfrage.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "mainwindow/A_Startmodul.h"
#include "platform/Datenbank.h"
#include "training/plan/Trainingsplan.h"
#include "training/plan/Trainingsuebersicht.h"

#include <benchmark/benchmark.h>

namespace {

Trainingsuebersicht::Auftrag wochenplanauftrag(Datenbank& db)
{
    Trainingsuebersicht::Auftrag auftrag;
    // The plan rows come first, as the text of the compulsory sum is worked out from them. The
    // fixed date and "2" keep the request the same for all callers.
    auftrag.planzeilen = Trainingsplan::wochenplan(QStringLiteral("01.01.2024"), QStringLiteral("2"));
    auftrag.pflichttext = QString::number(Trainingsplan::pflichtsumme(auftrag.planzeilen));
    auftrag.arten = Ergebnisarten::lesen(db);
    return auftrag;
}

void uebersichtMessen(benchmark::State& state, A_Startmodul* fenster)
{
    Datenbank db;
    // The window is tested first, so a failed start never reaches the database.
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    fenster->ansichtWaehlen(0);
    const Mitgliederlistenzugriff& liste = fenster->mitgliederliste();
    const Trainingsuebersicht::Auftrag auftrag = wochenplanauftrag(db);
    for (auto _ : state) {
        Berichtsdatei datei(datenordner + QStringLiteral("TRPLAN.TXT"));
        datei.nachUndNach(); // as the window writes it
        // Closing belongs to the timed work and is only tried once the report was written.
        if (!Trainingsuebersicht::schreiben(db, liste, auftrag, datei, {}, nullptr) || !datei.schliessen())
            state.SkipWithError("Bericht fehlgeschlagen");
    }
}

// The report's bytes as the program writes them, made once outside the
// timing for the yardstick to write.
QByteArray berichtsbytes(Datenbank& db, const Mitgliederlistenzugriff& liste)
{
    // The text is taken from inhalt(), so the file is neither switched to nachUndNach() nor closed
    // here. A failed report gives empty bytes, which engineMessen() treats as an error.
    Berichtsdatei datei(datenordner + QStringLiteral("TRPLAN_VORLAGE.TXT"));
    if (!Trainingsuebersicht::schreiben(db, liste, wochenplanauftrag(db), datei, {}, nullptr))
        return {};
    return Textdatei::kodieren(datei.inhalt());
}

// The report's results statement over the same kinds, as the plain engine
// gets it: "select * from ergebnisse where art = '…' or art = '…'".
QString ergebnisabfrage(const QVector<Ergebnisart>& arten)
{
    // Needs at least one kind, or the statement would end after "where". Quotes are doubled in a
    // copy, as replace() changes the string in place: the kinds A'B and one without a value give
    // "art = 'A''B' or art is null or art = ''".
    QStringList teile;
    for (const Ergebnisart& art : arten) {
        QString wert = art.wert;
        teile << (art.ohneArt() ? QStringLiteral("art is null or art = ''")
                                : QStringLiteral("art = '") + wert.replace(QLatin1Char('\''), QStringLiteral("''"))
                                      + QLatin1Char('\''));
    }
    return QStringLiteral("select * from ergebnisse where ") + teile.join(QStringLiteral(" or "));
}

void engineMessen(benchmark::State& state, A_Startmodul* fenster)
{
    if (!fenster) { // its start names the club's database
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    Engineverbindung roh(datenbankpfad);
    if (!roh.offen()) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Datenbank nicht lesbar");
        return;
    }
    fenster->ansichtWaehlen(0);
    // Bytes and query are prepared before the loop, so a pass holds just the read and the file
    // replacement.
    const QByteArray bytes = berichtsbytes(db, fenster->mitgliederliste());
    const QString abfrage = ergebnisabfrage(wochenplanauftrag(db).arten);
    const QString ziel = datenordner + QStringLiteral("TRPLAN_ENGINE.TXT");
    for (auto _ : state) {
        benchmark::DoNotOptimize(roh.abfrageLesen(abfrage));
        if (bytes.isEmpty() || !berichtsbytesErsetzen(bytes, ziel)) {
            state.SkipWithError("Bericht nicht geschrieben");
            return;
        }
    }
}

} // namespace

void trainingsplanRegistrieren(int n, const std::function<A_Startmodul*(int)>& fensterFuer,
                               const Paarregistrierung& paarRegistrieren)
{
    // The lambdas hold copies of n and fensterFuer, so they stay valid after this function
    // returns. The window is asked for when a measurement is called, ahead of its timed loop.
    paarRegistrieren(
        "trainingsuebersicht", n, [n, fensterFuer](benchmark::State& s) { uebersichtMessen(s, fensterFuer(n)); },
        [n, fensterFuer](benchmark::State& s) { engineMessen(s, fensterFuer(n)); });
}
