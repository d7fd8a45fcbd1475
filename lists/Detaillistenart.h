#pragma once

#include "lists/Listenmitglieder.h"
#include "lists/Tabellenleser.h"
#include "platform/controls/roListBoxModell.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <array>
#include <functional>

// The choices of a detail list: members, statuses, overview, sort order,
// period, and what a list adds of its own (the weapons list's three boxes,
// the honours list's marked kinds and honours).
struct Detaillistenwahl
{
    Listenmitgliederwahl mitglieder;
    bool uebersicht = false;
    int sortierung = 0;
    bool zeitraum = false; // "Vom" chosen
    QString von, bis;      // the date fields as typed
    std::array<bool, 3> zusatz{};
    QStringList arten, ehrungen;         // honours: the marked pick-list entries as shown
    QStringList artwerte, ehrungswerte; // the same as stored, which the query compares
    bool auswahllistenGelesen = true;   // false: the marks are not the user's, the remembered ones stay
};

// The cell an overview sorts its rows by: the field `felder[0]` alone, or
// the fields named, each ended by "|", and with `mitName` the member's
// surname and first name the same way; compared as `art` reads it. Rows
// whose cells compare equal stand in the main list's order.
struct Uebersichtssortierung
{
    QVector<int> felder;
    bool mitName = false;
    Sortierart art = Sortierart::Text;
};

// What one detail list (honours, careers, weapons, achievement pins) puts
// into the frame all of them share: window texts, slots, the detail query,
// the period test and the cells of its tables. One row of data each.
struct Detaillistenart
{
    QString fenstername;
    QString fenstertitel;
    QStringList sortierungen;   // the captions of `optisort`
    int sortierslot = 0;        // where the chosen one is kept
    QString zeitraumrahmen;     // the period frame's caption
    QString zeitraumalle;       // the caption of `optizeit(0)`
    int ausgetreteneKasten = 4; // the number of the exited-members box `kon(n)`
    QStringList zusatztexte;    // the list's own boxes `kon(4)` …, kept from `zusatzslot` on
    int zusatzslot = 0;
    bool mitAuswahllisten = false; // the honours list's kinds and honours
    bool festeGroesse = false;     // a dialog of fixed size, without minimise or maximise box

    QString fehlerueberschrift;
    QString berichtsdatei;
    QString berichtstitel;
    QString blockpraefix;
    QString zaehlbeschriftung;
    QString summenbeschriftung;

    QString tabelle;
    QStringList felder; // read through `feldtextlesen`, in this order: the cells of a `Textzeile`
    // What follows "from <tabelle>" in the detail query, and its values.
    std::function<QString(const Detaillistenwahl&)> abfragerest;
    std::function<QVariantList(const Detaillistenwahl&)> abfragewerte;
    // The fields (numbers in `felder`) whose date keys the period tests; a
    // row passes when one of them lies in the period.
    QVector<int> zeitraumfelder;

    std::function<QString(const Detaillistenwahl&)> blockkopf;
    // A block's line of a row, put at the end of `linie` without its line end.
    std::function<void(const Textzeile& zeile, const Detaillistenwahl&, Zeichenfolge& linie)> blockzeile;

    // The overview: one table of all rows, each with its member's name,
    // sorted by the cell `uebersichtssortierung` names.
    std::function<Uebersichtssortierung(const Detaillistenwahl&)> uebersichtssortierung;
    std::function<QString(const Detaillistenwahl&)> uebersichtskopf;
    // The overview's line of a row and its member, put at the end of
    // `linie` without its line end: the lines of all rows go into one text.
    std::function<void(const Textzeile& zeile, QStringView nachname, QStringView vorname, const Detaillistenwahl&,
                       Zeichenfolge& linie)>
        uebersichtslinie;
};

const Detaillistenart& ehrungsliste();
const Detaillistenart& laufbahnliste();
const Detaillistenart& waffenliste();
const Detaillistenart& nadelliste();

// The remembered choices of a list, and storing them back.
Detaillistenwahl detaillistenwahlgemerkt(const Detaillistenart& art);
void detaillistenwahlmerken(const Detaillistenart& art, const Detaillistenwahl& wahl);

// A remembered pick-list selection ";a;b;" and back.
QString auswahltextbilden(const QStringList& markiert);
bool inAuswahltext(const QString& auswahltext, const QString& eintrag);
