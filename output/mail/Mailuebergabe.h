#pragma once

#include "output/mail/Schluesselgruppen.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>
#include <vector>

// The hand-over of merged texts to the mail window: a module (cost
// statements, serial letters) writes "mail.txt" in the data folder, one
// block per member, and opens the mail window, which reads the file and
// deletes it when it closes. A block is the line "###Mailinfo###", the
// member's surname and first name, the mail address, the member's own text
// lines and a line "#". The marker line carries the member's number
// ("###Mailinfo### 17"): the number, not the name, tells whose block it is
// (a hand-over written before in 8 bits could not hold every letter of a
// name). The file is UTF-8 behind the byte-order mark; one without the
// mark is read as Windows-1252. A text line that
// reads as a marker is written quoted ("> "), so no member's text opens a
// block. Every element is one line: a line break inside a member's value
// (a street, a remark, a name brought in by an import) becomes a blank, so
// a value can neither end its block nor start another member's.
struct Mailinfoblock
{
    QString name;        // surname, one blank, first name
    QString adresse;
    QStringList zeilen;  // the member's own text
    int nummer = 0;      // the member's ID; 0 writes a marker without one
};

QString mailuebergabepfad(); // datenordner + "mail.txt"

// A value as one line of the hand-over: every line break (CR LF, CR, LF,
// and the breaks a text box turns into one) becomes one blank.
QString mailuebergabezeile(const QString& wert);

// Replaces "mail.txt" with the blocks, whole or not at all. False when the
// file could not be written; `fehler` then names it and the reason.
bool mailuebergabeschreiben(const QVector<Mailinfoblock>& bloecke, QString* fehler = nullptr);

// The same, the blocks handed over one at a time as `erzeugen` makes them
// (false once a write failed), so a hand-over to every member of a large
// club never stands in memory whole. `erzeugen` gives false to abandon the
// file, which then stays as it was.
using Blockabgabe = std::function<bool(const Mailinfoblock& block)>;
bool mailuebergabeschreibenNachUndNach(const std::function<bool(const Blockabgabe&)>& erzeugen,
                                       QString* fehler = nullptr);

class Mailtext;

// The text the mail window starts with: every line of "mail.txt" followed
// by a line end ("\n"); empty when there is no such file.
QString mailuebergabelesen();
// The same read into its blocks.
Mailtext mailuebergabetextlesen();
void mailuebergabeloeschen();

// Where the blocks stand in a mail text as the user may have edited it.
// A block runs from its marker line to its last "#" line before the next
// marker or the end of the text (the member's own text may hold "#"
// lines), or up to the next marker or the end of the text when it has
// none.
struct Blockstelle
{
    bool geschlossen = false; // ends in its "#" line
    int nummer = 0;           // from the marker line; 0 when it has none
    QString name;             // without blanks at both ends
    QString adresse;
};

class Mailtext
{
public:
    explicit Mailtext(const QString& text);
    // A text in UTF-8; `einheitlich` when its line ends are all "\n".
    enum class Zeilenenden { gemischt, einheitlich };
    Mailtext(QByteArray utf8, Zeilenenden zeilenenden);

    // The whole text, its line ends "\n".
    QString text() const;

    bool hatBloecke() const { return !m_bloecke.isEmpty(); }
    const QVector<Blockstelle>& bloecke() const { return m_bloecke; }

    // The blocks that belong to the member, in text order: those whose
    // marker carries the member's number, and those without a number whose
    // name and address are the member's, each compared without blanks at
    // both ends and case-blind (two members of a family may share one
    // address).
    // A search that goes through the members in the order their blocks
    // stand in the text (as the hand-over writes them) keeps where it stands
    // in `suche` and finds the next member's blocks there without a look-up.
    struct Suche
    {
        int naechsteGruppe = 0;
    };
    QVector<int> bloeckeVon(int nummer, QStringView name, QStringView adresse, Suche* suche = nullptr) const;
    // Whether any block has no number, so that a member's blocks are found
    // by name and address too (bloeckeVon then needs them).
    bool hatBloeckeOhneNummer() const { return !m_ohneNummer.empty(); }

    // What one member receives: the text with every other member's block
    // left out and, of the member's own blocks, only their text lines. A
    // text without blocks goes out as it stands. Lines are joined by "\n",
    // whichever line ends the text had.
    QString textFuer(const QVector<int>& eigeneBloecke) const;

private:
    // Whole lines of the text, one after another: from `anfang` to the end
    // of the last of them, without its line end; no line at all when
    // `laenge` is -1 (an empty line has length 0).
    struct Zeilenfolge
    {
        qsizetype anfang = 0;
        qsizetype laenge = -1;
    };
    void lesen();

    // The text is held once, in UTF-8 (half the size of a QString for
    // the hand-over's letters) with its line ends made "\n", and read in
    // one pass into places in it (in bytes): a hand-over to every member of
    // a large club runs to tens of megabytes and a million lines.
    QByteArray m_utf8;
    QVector<Blockstelle> m_bloecke;
    QVector<Zeilenfolge> m_eigenerText; // per block: its member's text lines, if any
    // The lines outside every block, run by run (none without lines), and
    // for each block how many of those runs come before it.
    QVector<Zeilenfolge> m_aussen;
    QVector<int> m_aussenVor;
    // Built once, so a sending to thousands of members finds each one's
    // blocks without walking the whole text again: the numbered blocks by
    // number (number, block, in that order), the others (in
    // `m_ohneNummer`) grouped by a hash of their name and address
    // (case-folded).
    QVector<std::pair<int, int>> m_nummernindex;
    std::vector<int> m_ohneNummer;
    Schluesselgruppen m_gruppen;
};
