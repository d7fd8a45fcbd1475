/*
 * Turns the remembered choices into the member report. The smaller functions load and store a
 * choice, strip it of finance columns and check it; mitgliederlisteschreiben neither strips nor
 * checks, so its caller must have done both. Reading and writing are separate passes: first the
 * query's rows are filtered and turned into finished cell text filed by ID, then the main list
 * supplies the order in which these texts are written. Columns are known by their position in the
 * catalogue mitgliederspalten().
 */
#include "lists/Mitgliederlistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "core/Mitgliederverzeichnis.h"
#include "lists/Tabellenleser.h"
#include "lists/Zeichenfolge.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

namespace {

constexpr int hoechstfelder = 30; // the viewer lays out at most 30 cells of a row

// Two columns have slots of their own; the others sit at the base slot plus their position, column
// 5 at base + 5. Inserting a column among these would shift the remembered ticks of those behind
// it onto other columns.
int slotVon(int spalte)
{
    if (spalte == mitgliedsnummernspalte)
        return Einstellslot::mitgliederlisteNummern;
    if (spalte == standgeldspalte)
        return Einstellslot::mitgliederlisteStandgeld;
    return Einstellslot::mitgliederlisteSpalten + spalte;
}

// The order here, number, columns, signature, is the order in which mitgliederlisteschreiben puts
// the cells; each kopf already brings a bar per cell.
QString listenkopfzeile(const Mitgliederlistenwahl& wahl)
{
    QString kopf = wahl.nummerierung ? QStringLiteral(">Nr.|") : QString();
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (wahl.spalten[std::size_t(i)])
            kopf += QString::fromUtf8(mitgliederspalten()[std::size_t(i)].kopf);
    if (wahl.anwesenheitsliste)
        kopf += QStringLiteral("<Unterschrift|");
    return kopf;
}

} // namespace

Mitgliederlistenwahl Mitgliederlistenwahl::gemerkte()
{
    Mitgliederlistenwahl w;
    w.mitglieder = Listenmitgliederwahl::gemerkte();
    const int f = Einstellslot::mitgliederlisteFilter;
    w.nurVorstaende = einstellwerte[f] != 0;
    w.anwesenheitsliste = einstellwerte[f + 1] != 0;
    w.nummerierung = einstellwerte[f + 2] != 0;
    w.nurEhrenmitglieder = einstellwerte[f + 3] != 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        w.spalten[std::size_t(i)] = einstellwerte[std::size_t(slotVon(i))] != 0;
    return w;
}

void Mitgliederlistenwahl::merken() const
{
    mitglieder.merken();
    const int f = Einstellslot::mitgliederlisteFilter;
    einstellwerte[f] = nurVorstaende ? 1 : 0;
    einstellwerte[f + 1] = anwesenheitsliste ? 1 : 0;
    einstellwerte[f + 2] = nummerierung ? 1 : 0;
    einstellwerte[f + 3] = nurEhrenmitglieder ? 1 : 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        einstellwerte[std::size_t(slotVon(i))] = spalten[std::size_t(i)] ? 1 : 0;
}

// Works on its own copy, so the caller's ticks survive. If only finance columns were ticked, none
// is left and feldanzahl then gives 0.
Mitgliederlistenwahl wirksameWahl(Mitgliederlistenwahl wahl, bool finanzdatenSehen)
{
    if (!finanzdatenSehen)
        for (int i = 0; i < mitgliederspaltenanzahl; ++i)
            if (mitgliederspalten()[std::size_t(i)].rahmen == Spaltenrahmen::Finanzen)
                wahl.spalten[std::size_t(i)] = false;
    return wahl;
}

int feldanzahl(const Mitgliederlistenwahl& wahl)
{
    int n = 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (wahl.spalten[std::size_t(i)])
            n += gewicht(i);
    // Numbering and signature alone make no list, so they count only beside a ticked column.
    // Nachname and Mitgliedsnummern with numbering give 1 + 3 + 1 = 5.
    if (n == 0)
        return 0;
    return n + (wahl.anwesenheitsliste ? 1 : 0) + (wahl.nummerierung ? 1 : 0);
}

int zellenJeZeile(const Mitgliederlistenwahl& wahl)
{
    int n = (wahl.anwesenheitsliste ? 1 : 0) + (wahl.nummerierung ? 1 : 0);
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (wahl.spalten[std::size_t(i)])
            n += zellenanzahl(mitgliederspalten()[std::size_t(i)]);
    return n;
}

// Gives the first failed check only, with the missing status tested before the fields. A count of
// 30 passes and 31 does not.
QString mitgliederlistepruefen(const Mitgliederlistenwahl& wahl)
{
    if (wahl.mitglieder.ohneStatus())
        return QStringLiteral("Bitte mindestens eine Auswahl im Mitglieder-Status (Aktiv, Passiv, Verstorben, "
                              "Ausgetreten) auswählen!");
    const int n = feldanzahl(wahl);
    if (n == 0)
        return QStringLiteral("Bitte mindestens ein zu listendes Datenfeld auswählen!");
    if (n > hoechstfelder)
        return QStringLiteral("Es dürfen insgesamt max. 30 Auswahlfelder aktiviert werden. Sie haben ")
               + QString::number(n) + QStringLiteral(" Felder aktiviert");
    return {};
}

// A choice can pass the check and still be too wide, because weights and cells differ: 28
// single-cell columns and Pfandauslagen count 29 fields but write 32 cells. This only informs; the
// file keeps all cells.
QString zellenhinweis(const Mitgliederlistenwahl& wahl)
{
    const int zellen = zellenJeZeile(wahl);
    if (zellen <= hoechstfelder)
        return {};
    return QStringLiteral("Jede Zeile der Liste hat ") + QString::number(zellen)
           + QStringLiteral(" Spalten. Die Listenausgabe zeigt und druckt nur die ersten 30 Spalten einer Zeile; "
                            "die Datei ")
           + listendatei + QStringLiteral(" enthält alle Spalten.");
}

QStringList mitgliederlistenfelder()
{
    QStringList felder = mitgliederspaltenfelder();
    // The filters need their fields even when no such column is ticked. Of the four only ID is
    // missing from the catalogue, and the test keeps the others from being selected twice.
    for (const char* f : {"ID", "Aktiv", "Vorstand", "Ehrenmitglied"})
        if (!felder.contains(QLatin1String(f)))
            felder << QString::fromLatin1(f);
    return felder;
}

namespace {

// Each ticked choice with the query's columns of its fields.
struct Wahlspalte
{
    const Mitgliederspalte* spalte;
    std::array<int, 4> felder{};
    int anzahl = 0;
};

QVector<Wahlspalte> wahlspalten(const Mitgliederlistenwahl& wahl, const QStringList& felder)
{
    QVector<Wahlspalte> gewaehlt;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i) {
        if (!wahl.spalten[std::size_t(i)])
            continue;
        Wahlspalte w{&mitgliederspalten()[std::size_t(i)]};
        // felder must come from mitgliederlistenfelder(), which holds every catalogue field; so
        // indexOf finds each one and no -1 gets into the indexes.
        for (const char* feld : w.spalte->felder)
            if (feld)
                w.felder[std::size_t(w.anzahl++)] = int(felder.indexOf(QLatin1String(feld)));
        gewaehlt.append(w);
    }
    return gewaehlt;
}

// The cells of every member the list can take, made once as the member is
// read and kept one after the other in one buffer: the list then writes
// them in the main list's order, and a large club's members are never held
// field by field.
struct Mitgliederzeilen
{
    struct Ort
    {
        // Kept as numbers because text still grows during the read; zeile() makes the view only
        // when the row is written.
        std::size_t anfang = 0, laenge = 0;
    };
    Zeichenfolge text;
    Mitgliederverzeichnis<Ort> nachId;

    QStringView zeile(const Ort& ort) const { return text.ansicht(ort.anfang, ort.laenge); }
};

// The members whose status and board and honorary marks the choices take.
bool mitgliederzeilenlesen(Datenbank& db, const Mitgliederlistenwahl& wahl, const Spaltenumfeld& umfeld,
                           Mitgliederzeilen& zeilen, QString& fehler)
{
    const QStringList felder = mitgliederlistenfelder();
    QVector<Feldinfo> info;
    if (!felderfinden(db, QStringLiteral("Mitglieder"), felder, info, fehler))
        return false;
    const QVector<Wahlspalte> gewaehlt = wahlspalten(wahl, felder);
    const int id = int(felder.indexOf(QStringLiteral("ID")));
    const int aktiv = int(felder.indexOf(QStringLiteral("Aktiv")));
    const int vorstand = int(felder.indexOf(QStringLiteral("Vorstand")));
    const int ehren = int(felder.indexOf(QStringLiteral("Ehrenmitglied")));
    const QLatin1String x("X");
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + felder.join(QStringLiteral(", "))
                                     + QStringLiteral(" from Mitglieder"));
    while (abfrage.naechste()) {
        // Both marks must be "X" when both filters are on. A member refused here is never filed,
        // so the writing pass has no cells for him.
        if (!wahl.mitglieder.statuspasst(zellentextlesen(abfrage, aktiv, info[aktiv]))
            || (wahl.nurVorstaende && !zellentextgleich(abfrage, vorstand, info[vorstand], x))
            || (wahl.nurEhrenmitglieder && !zellentextgleich(abfrage, ehren, info[ehren], x)))
            continue;
        // The start is noted before the cells go in; a member whose cells fill 80 characters from
        // 200 on is filed as {200, 80}.
        const std::size_t anfang = zeilen.text.laenge();
        for (const Wahlspalte& w : gewaehlt)
            mitgliederzellen(zeilen.text, *w.spalte, abfrage, info,
                             std::span<const int>(w.felder.data(), std::size_t(w.anzahl)), umfeld);
        const qint64 schluessel = abfrage.art(id) == Vorwaertsabfrage::Art::Ganz
                                      ? abfrage.ganz(id)
                                      : abfrage.programmwert(id, &info[id]).toLongLong();
        zeilen.nachId.einfuegen(schluessel, {anfang, zeilen.text.laenge() - anfang});
    }
    zeilen.nachId.ordnen();
    // The loop ends on a read error as well as after the last row, so a partial result has to be
    // refused here.
    if (!abfrage.ok()) {
        fehler = abfrage.fehler();
        return false;
    }
    return true;
}

} // namespace

bool mitgliederlisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                              const Mitgliederlistenwahl& wahl, const Spaltenumfeld& umfeld, QString& fehler,
                              const std::function<void(int)>& fortschritt)
{
    // Everything is read before datei gets its first line, so a failed read leaves it untouched.
    Mitgliederzeilen gelesen;
    if (!mitgliederzeilenlesen(db, wahl, umfeld, gelesen, fehler))
        return false;

    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Mitglieder-Liste"));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(listenkopfzeile(wahl));
    datei.zeile(QStringLiteral("#s#"));

    const QString unterschrift = QString(25, QLatin1Char(' ')) + QLatin1Char('|');
    int gelistet = 0;
    // Counts only rows actually written, so the numbers run without gaps. In an attendance list
    // each row is followed by the mark that also follows the head.
    const auto zeileschreiben = [&](const Mitgliederzeilen::Ort& ort) {
        ++gelistet;
        if (wahl.nummerierung)
            datei.text(QString::number(gelistet) + QLatin1Char('|'));
        datei.text(gelesen.zeile(ort));
        if (wahl.anwesenheitsliste)
            datei.text(unterschrift);
        datei.zeile();
        if (wahl.anwesenheitsliste)
            datei.zeile(QStringLiteral("#s#"));
    };
    inListenfolge(liste, wahl.mitglieder.selektierte, gelesen.nachId, fortschritt, zeileschreiben);
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
    datei.zeile();
    if (gelistet == 0)
        datei.zeile(QStringLiteral("Keine Mitglieder mit der gewünschten Selektion gefunden"));
    else
        datei.zeile(QStringLiteral("Anzahl der gelisteten Mitglieder: ") + QString::number(gelistet));
    return true;
}
