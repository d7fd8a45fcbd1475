#pragma once

#include "core/Textdatei.h"
#include "platform/Betrag.h"
#include "platform/Zeichensatz.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>

// Side files with one value a line. A file format lists its fields once, in
// file order, as a function template over the pass; `Zeilenleser` reads
// them from the lines and `Zeilenschreiber` writes them, so the two
// directions can never disagree on the order:
//
//     template <typename Durchgang> void felder(Durchgang& d, Werte& w)
//     { d.text(w.name); d.zahl(w.jahr, 0, 9999); d.betrag(w.beitrag, 10); }
//
// A number line holds the number with one blank before it (or its "-") and
// one after it; readers skip blanks around it and ignore the rest of the
// line. An amount is right-aligned with two decimals and a decimal point in
// a column of fixed width.
//
// Reading never fails: a value whose line is missing or unreadable keeps
// what it had, and `ganz()` then says the file could not be read whole. A
// number or amount beyond its range is brought to the nearest end of it, so
// a value read can always be written back as it stands. Writing refuses a
// value beyond its range or column (`fehler()`), rather than writing it
// wider than the next reader expects.

// The amount brought within what a column of `breite` characters holds with
// two decimals (width 8: -9999.99 to 99999.99).
Betrag spaltenbetrag(Betrag betrag, int breite);

// The value as one line of a side file: each line separator in it (CR LF as
// one) becomes a blank, so the file reads back with the value whole and with
// the number of lines it was written with. A value that is one line already
// comes back as it is.
QString einzeilig(const QString& wert);
// Each of the lines so.
QStringList einzeiligeZeilen(const QStringList& zeilen);

// A text of several lines as lines of a file: each line separator (CR LF as
// one) ends a line. An empty text is one empty line; a final line separator
// gives an empty last line.
QStringList textzeilen(const QString& text);

// One row of a table file: the cells joined by `trenner`, a line separator or
// `trenner` inside a cell made a blank, so the row reads back as these cells.
QString zellenzeile(const QStringList& zellen, QChar trenner = u'\t');
// A cell as zellenzeile() writes it.
QString tabellenzelle(const QString& wert, QChar trenner = u'\t');

// Writes a side file of one value or one row a line (through
// Textdatei::schreiben, atomically): a line separator inside a line becomes a
// blank, so the file reads back with as many lines as it was given.
bool zeilendateischreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr,
                          Textdatei::Kodierung kodierung = Textdatei::Kodierung::windows1252);

class Zeilenleser
{
public:
    explicit Zeilenleser(const QStringList& zeilen) : m_zeilen(zeilen) {}

    bool text(QString& wert);
    template <std::size_t N>
    void texte(std::array<QString, N>& werte, int von = 0, int bis = int(N))
    {
        for (int i = von; i < bis; ++i)
            text(werte[i]);
    }
    bool leerzeile(); // a line that only separates
    // A whole number, brought within [kleinste, groesste].
    bool zahl(int& wert, int kleinste, int groesste);
    bool schalter(bool& an);                   // 0 or 1
    bool auswahl(int& index, int anzahl);      // 0 to anzahl - 1
    bool betrag(Betrag& wert, int breite);     // brought within the column
    bool kommazahl(float& wert, int breite);   // the same, single precision

    // Lines missing from here on are an older file's, not damage.
    void abHierFreiwillig() { m_freiwillig = true; }

    bool ganz() const { return m_ganz; }
    bool amEnde() const { return m_pos >= m_zeilen.size(); }
    int uebrig() const { return int(m_zeilen.size() - m_pos); }
    // The next line as it stands; marks the file as not whole at its end.
    bool naechste(QString& zeile);
    // Marks the file as not whole (a field the format checks itself).
    void unlesbar() { m_ganz = false; }

private:
    const QStringList& m_zeilen;
    qsizetype m_pos = 0;
    bool m_ganz = true;
    bool m_freiwillig = false;
};

class Zeilenschreiber
{
public:
    bool text(const QString& wert); // line breaks in the text become blanks
    template <std::size_t N>
    void texte(const std::array<QString, N>& werte, int von = 0, int bis = int(N))
    {
        for (int i = von; i < bis; ++i)
            text(werte[i]);
    }
    bool leerzeile();
    bool zahl(int wert, int kleinste, int groesste);
    bool schalter(bool an);
    bool auswahl(int index, int anzahl);
    bool betrag(Betrag wert, int breite);
    bool kommazahl(float wert, int breite);
    void abHierFreiwillig() {}

    const QStringList& zeilen() const { return m_zeilen; }
    // The first value that could not be written as the reader expects it,
    // as a text for the user ("die Zahl 70000 in Zeile 12"); empty when all
    // could be.
    const QString& fehler() const { return m_fehler; }

private:
    void ablehnen(const QString& wert);

    QStringList m_zeilen;
    QString m_fehler;
};
