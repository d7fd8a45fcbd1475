#include "Listenmessung.h"

#include "Engineabfrage.h"

#include "core/Berichtsdatei.h"
#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "lists/Detaillistenbericht.h"
#include "lists/Jubilarliste.h"
#include "lists/Jubilartabelle.h"
#include "lists/Mannschaftsliste.h"
#include "lists/Mitgliederlistenbericht.h"
#include "lists/Notizliste.h"
#include "lists/Vereinsstatistik.h"
#include "mainwindow/A_Startmodul.h"
#include "output/textausgabe/Ausgabeschrift.h"
#include "output/textausgabe/Listendruck.h"
#include "output/textausgabe/Listenlayout.h"
#include "platform/Datenbank.h"
#include "platform/drucker/Drucker.h"
#include "platform/drucker/Druckziel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPrinter>

#include <benchmark/benchmark.h>


namespace {

using Schreiber = std::function<bool(Berichtsdatei&, Datenbank&, A_Startmodul&, QString&)>;

void messen(benchmark::State& state, A_Startmodul* fenster, const Schreiber& schreiben)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad)) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_liste.txt");
    for (auto _ : state) {
        Berichtsdatei datei(pfad);
        QString fehler;
        if (!schreiben(datei, db, *fenster, fehler) || !datei.schliessen()) {
            state.SkipWithError("Liste nicht geschrieben");
            return;
        }
    }
    state.counters["Zeichen"] = double(QFileInfo(pfad).size());
}

// The report's bytes as the program writes them, made once outside the
// timing for the yardstick to write.
QByteArray berichtsbytes(A_Startmodul* fenster, const Schreiber& schreiben)
{
    Datenbank db;
    if (!fenster || !db.oeffnen(datenbankpfad))
        return {};
    const QString pfad = QDir::tempPath() + QStringLiteral("/zeb_bench_liste_vorlage.txt");
    Berichtsdatei datei(pfad);
    QString fehler;
    if (!schreiben(datei, db, *fenster, fehler) || !datei.schliessen())
        return {};
    QFile bericht(pfad);
    return bericht.open(QIODevice::ReadOnly) ? bericht.readAll() : QByteArray();
}

// The yardstick of a list: the plain engine running the list's queries and
// writing the same report bytes the way the program does (a new file beside
// the report, renamed over it), without the text work between the two.
void engineMessen(benchmark::State& state, A_Startmodul* fenster, const Schreiber& schreiben,
                  const QStringList& abfragen)
{
    const QByteArray bytes = berichtsbytes(fenster, schreiben);
    Engineverbindung verbindung(datenbankpfad);
    if (bytes.isEmpty() || !verbindung.offen()) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QString ziel = QDir::tempPath() + QStringLiteral("/zeb_bench_liste_engine.txt");
    for (auto _ : state) {
        long zeilen = 0;
        for (const QString& abfrage : abfragen)
            zeilen += verbindung.abfrageLesen(abfrage);
        benchmark::DoNotOptimize(zeilen);
        if (!berichtsbytesErsetzen(bytes, ziel)) {
            state.SkipWithError("Datei nicht geschrieben");
            return;
        }
    }
}

// Every print job of the benchmark to the one PDF file `datei`, as a user
// without a printer names it.
class Pdfablage : public Druckziel
{
public:
    explicit Pdfablage(QString datei) : m_datei(std::move(datei)) {}

    bool druckervorhanden() override { return true; }
    Zielwahl einrichten(QPrinter& drucker) override
    {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(m_datei);
        return Zielwahl::gewaehlt;
    }
    bool dialogzeigen(QPrinter&, QWidget*) override { return true; }

private:
    QString m_datei;
    Nahtersatz<Druckziel> m_einsatz{druckzielnaht(), *this};
};

// The report laid out into the viewer's text file, as "Datei drucken"
// reads it; made once outside the timing. Empty when it failed.
QString druckvorlage(A_Startmodul* fenster, const Schreiber& schreiben)
{
    const QByteArray bytes = berichtsbytes(fenster, schreiben);
    const QString bericht = QDir::tempPath() + QStringLiteral("/zeb_bench_druck_bericht.txt");
    const QString text = QDir::tempPath() + QStringLiteral("/zeb_bench_druck_text.txt");
    QStringList zeilen;
    if (bytes.isEmpty() || !berichtsbytesErsetzen(bytes, bericht) || !Textdatei::lesen(bericht, zeilen)
        || !Textdatei::schreiben(text, Listenlayout::auslegen(zeilen, tabellentrenner), nullptr,
                                 Textdatei::Kodierung::utf8))
        return {};
    return text;
}

// The viewer's print settings as it opens: its fixed-pitch font at 10
// points, portrait, one blank of margin.
listendruck::Druckvorgaben druckvorgaben()
{
    listendruck::Druckvorgaben vorgaben;
    vorgaben.schriftname = ausgabeschrift::schriftartwaehlen(
        QFontDatabase::families(), QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    vorgaben.schriftgroesse = ausgabeschrift::anfangsgroesse;
    return vorgaben;
}

// "Datei drucken" of a laid-out list: the text file read, the list printed
// to a PDF file.
bool textdateiDrucken(const QString& text)
{
    QStringList zeilen;
    if (!Textdatei::lesen(text, zeilen))
        return false;
    Drucker drucker;
    return listendruck::drucken(drucker, zeilen, druckvorgaben()).isEmpty();
}

void druckMessen(benchmark::State& state, A_Startmodul* fenster, const Schreiber& schreiben)
{
    const QString text = druckvorlage(fenster, schreiben);
    if (text.isEmpty()) {
        state.SkipWithError("Start fehlgeschlagen");
        return;
    }
    const QString pdf = QDir::tempPath() + QStringLiteral("/zeb_bench_druck.pdf");
    const Pdfablage ablage(pdf);
    for (auto _ : state)
        if (!textdateiDrucken(text)) {
            state.SkipWithError("Liste nicht gedruckt");
            return;
        }
    state.counters["Bytes"] = double(QFileInfo(pdf).size());
}

Listenmitgliederwahl alle()
{
    Listenmitgliederwahl w;
    w.status.fill(true);
    return w;
}

Detaillistenwahl detailwahl(bool uebersicht)
{
    Detaillistenwahl w;
    w.mitglieder = alle();
    w.uebersicht = uebersicht;
    w.zusatz.fill(true);
    return w;
}

const QString mitglieder = QStringLiteral("select ID, Aktiv, Nachname, Vorname, Mitgliedsnr from Mitglieder");

// The kind and honour the honours overview lists: the most frequent pair
// in the club's data, whichever generator made it; none when the club has
// no honours (the list then says so, and the engine reads nothing either).
struct Ehrungswahl
{
    QString art, ehrung;
};

Ehrungswahl haeufigsteEhrung(const QString& datenbank)
{
    Datenbank db;
    if (!db.oeffnen(datenbank))
        return {};
    const QString ehrung =
        db.wert(QStringLiteral("select Ehrung from Ehrungen group by Ehrung order by count(*) desc, Ehrung limit 1"))
            .toString();
    const QString art = db.wert(QStringLiteral("select Art from Ehrungen where Ehrung = ? group by Art "
                                               "order by count(*) desc, Art limit 1"),
                                {ehrung})
                            .toString();
    return {art, ehrung};
}

// What the statistics ask the database: every member once, the members
// before the growth table's first year, then the entries and exits of each
// year.
QStringList statistikabfragen(int ab, int bis)
{
    const auto datum = [](int jahr, int monat, int tag) {
        return QStringLiteral("#%1/%2/%3#").arg(monat).arg(tag).arg(jahr);
    };
    QStringList abfragen{
        QStringLiteral("select Selektiert, Aktiv, Zweitmitglied, Geschlecht, Vorstand, Ehrenmitglied, Geburtsdatum, "
                       "Eintrittsdatum, Hochzeitsdatum, Pflichtstunden, Beitrag, Nachname, Vorname, Mitgliedsnr, "
                       "Strasse, PLZ, Ort from Mitglieder"),
        QStringLiteral("select count(*) as summe from Mitglieder where Eintrittsdatum is null or Eintrittsdatum < ")
            + datum(ab, 1, 1)};
    for (int jahr = ab; jahr <= bis; ++jahr) {
        const QString erster = datum(jahr, 1, 1), letzter = datum(jahr, 12, 31);
        abfragen << QStringLiteral("select count(*) as summe from Mitglieder where (Eintrittsdatum >= %1 and "
                                   "Eintrittsdatum <= %2) or (Wiedereintrittsdatum >= %1 and Wiedereintrittsdatum <= %2)")
                        .arg(erster, letzter)
                 << QStringLiteral("select count(*) as summe from Mitglieder where Austrittsdatum >= %1 and "
                                   "Austrittsdatum <= %2")
                        .arg(erster, letzter);
    }
    return abfragen;
}

} // namespace

void listenRegistrieren(int n, const QString& datenbank, const std::function<A_Startmodul*(int)>& fensterFuer,
                        const Paarregistrierung& paarRegistrieren)
{
    const Ehrungswahl gewaehlt = haeufigsteEhrung(datenbank);
    const auto paar = [&](const char* fall, Schreiber schreiben, QStringList abfragen) {
        paarRegistrieren(
            fall, n, [n, fensterFuer, schreiben](benchmark::State& s) { messen(s, fensterFuer(n), schreiben); },
            [n, fensterFuer, schreiben, abfragen](benchmark::State& s) {
                engineMessen(s, fensterFuer(n), schreiben, abfragen);
            });
    };
    const Schreiber alleSpalten = [](Berichtsdatei& d, Datenbank& db, A_Startmodul& f, QString& fehler) {
        d.nachUndNach(); // as the window writes it
        Mitgliederlistenwahl w;
        w.mitglieder = alle();
        w.spalten.fill(true);
        Spaltenumfeld umfeld{beitragsatzzeilen(), {}};
        for (const QString& name : klassennamen)
            umfeld.klassen << name;
        return mitgliederlisteschreiben(d, db, f.mitgliederliste(), w, umfeld, fehler);
    };
    paar("mitgliederliste_alle_spalten", alleSpalten,
         {QStringLiteral("select ") + mitgliederlistenfelder().join(QStringLiteral(", "))
          + QStringLiteral(" from Mitglieder")});
    // The same list printed from the viewer, every column on paper. Laying
    // out and drawing pages is work the plain engine has no counterpart
    // for (its reads are the row above): the print is timed by itself and
    // held to the growth goal, its counted work to what it cost before.
    const std::string druckname = "mitgliederliste_alle_spalten_drucken/" + std::to_string(n);
    benchmark::RegisterBenchmark(druckname.c_str(),
                                 [n, fensterFuer, alleSpalten](benchmark::State& s) {
                                     druckMessen(s, fensterFuer(n), alleSpalten);
                                 })
        ->Unit(benchmark::kMillisecond);
    const auto detail = [&](const char* fall, const Detaillistenart& art, bool uebersicht, const QString& abfrage) {
        paar(fall,
             [&art, uebersicht, gewaehlt](Berichtsdatei& d, Datenbank& db, A_Startmodul& f, QString& fehler) {
                 d.nachUndNach(); // as the window writes it
                 Detaillistenwahl w = detailwahl(uebersicht);
                 if (art.mitAuswahllisten && !gewaehlt.ehrung.isNull()) {
                     w.arten = w.artwerte = {gewaehlt.art};
                     w.ehrungen = w.ehrungswerte = {gewaehlt.ehrung};
                 }
                 return detaillisteschreiben(d, db, f.mitgliederliste(), art, w, fehler);
             },
             {mitglieder, abfrage});
    };
    detail("ehrungsuebersicht", ehrungsliste(), true,
           QStringLiteral("select Datum, Art, Ehrung, Kennung from Ehrungen where (Art = %1) and (Ehrung = %2) "
                          "order by datum, art, ehrung")
               .arg(literal(gewaehlt.art), literal(gewaehlt.ehrung)));
    detail("waffen_je_mitglied", waffenliste(), false,
           QStringLiteral("select Waffennr, Waffenart, Kaliber, Erwerbsdatum, Verkaufsdatum, VorNachbesitzer, WBK, "
                          "Bemerkung, Kennung from Waffen order by waffennr, waffenart"));
    detail("nadeluebersicht", nadelliste(), true,
           QStringLiteral("select Datum, Schuetzenverband, Disziplin, Anzahl_Schuß, Klasse, Ringe, Nadel, Kennung "
                          "from Leistungsnadeln order by datum, schuetzenverband, disziplin, klasse"));
    paar("notizliste",
         [](Berichtsdatei& d, Datenbank& db, A_Startmodul& f, QString& fehler) {
             d.nachUndNach(); // as the window writes it
             return notizlisteschreiben(d, db, f.mitgliederliste(), alle(), fehler);
         },
         {QStringLiteral("select ID, Aktiv, Nachname, Vorname, Mitgliedsnr, Notiz, Notizdatum from Mitglieder")});
    paar("statistik_alle_teile",
         [](Berichtsdatei& d, Datenbank& db, A_Startmodul&, QString& fehler) {
             Statistikwahl w;
             w.mitglieder = alle();
             w.statistik = w.meldeliste = w.stammdaten = w.zuwachs = w.zweitmitglieder = true;
             w.zuwachsAb = QStringLiteral("2000");
             QVector<Altersgruppe> gruppen;
             for (int i = 0; i < 30; ++i)
                 gruppen.append({QStringLiteral("Gruppe %1").arg(i), QString::fromLatin1(i % 3 == 0 ? "E" : i % 3 == 1 ? "M" : "W"),
                                 QString::number(1930 + 3 * i), QString::number(1935 + 3 * i), QStringLiteral("12,50")});
             QStringList stamm;
             for (int i = 0; i < 20; ++i)
                 stamm << statistiktext(i);
             return statistikschreiben(d, db, w, gruppen, stamm, 2024, fehler) == Statistiklauf::Geschrieben;
         },
         statistikabfragen(2000, 2024));
    // The window's load (the members counted to take room for them, every
    // member read once) and a run of all twenty kinds with every status and
    // column, the ranges over the whole club.
    paar("jubilarliste_alle_arten",
         [](Berichtsdatei& d, Datenbank& db, A_Startmodul&, QString& fehler) {
             d.nachUndNach(); // as the window writes it
             Jubilartabelle tabelle;
             if (!tabelle.lesen(db, fehler))
                 return false;
             Jubilarauswahl a;
             a.kon.fill(true);
             a.kon[28] = false;
             a.t = {QStringLiteral("50"), QStringLiteral("25"), QStringLiteral("10"), QStringLiteral("25")};
             a.tdat = {QStringLiteral("01.01.1950"), QStringLiteral("31.12.1990"), QStringLiteral("01.01.1980"),
                       QStringLiteral("31.12.2000"), QStringLiteral("01.01.2005"), QStringLiteral("31.12.2020"),
                       QStringLiteral("01.01.1970"), QStringLiteral("31.12.2010")};
             jubilarlisteschreiben(d, tabelle, a, QStringLiteral("20.09.2024"), QStringLiteral("2024"));
             return true;
         },
         {QStringLiteral("select count(*) from Mitglieder"),
          QStringLiteral("select Nachname, Vorname, Mitgliedsnr, Geburtsdatum, Eintrittsdatum, Austrittsdatum, "
                         "Hochzeitsdatum, Aktiv, Strasse, PLZ, Ort, Wiedereintrittsdatum from Mitglieder")});
    paar("mannschaftsliste_alle",
         [](Berichtsdatei& d, Datenbank& db, A_Startmodul&, QString& fehler) {
             Mannschaftslistenauswahl a;
             a.klassen.fill(true);
             a.disziplinen.fill(true);
             a.spalten.fill(true);
             a.jahr = QStringLiteral("2024");
             QStringList klassen, disziplinen;
             for (int i = 0; i < 31; ++i)
                 klassen << QStringLiteral("Klasse %1").arg(i);
             for (int i = 0; i < 61; ++i)
                 disziplinen << QStringLiteral("Disziplin %1").arg(i);
             return mannschaftslisteschreiben(d, db, a, QStringLiteral("2024"), klassen, disziplinen, fehler);
         },
         {QStringLiteral("select ID, Nachname, Vorname, Geburtsdatum from Mitglieder"),
          QStringLiteral("select Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr, Kennung from Mannschaften "
                         "where Jahr_von <= '2024' and (Jahr_bis is null or Jahr_bis = '' or Jahr_bis >= '2024') "
                         "order by Bereich, MS_Nr, ID")});
}
