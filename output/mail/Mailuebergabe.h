#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <utility>

// The hand-over of merged texts to the mail window: a module (cost
// statements, serial letters) writes "mail.txt" in the data folder, one
// block per member, and opens the mail window, which reads the file and
// deletes it when it closes. A block is the line "###Mailinfo###", the
// member's surname and first name, the mail address, the member's own text
// lines and a line "#". The marker line carries the member's number
// ("###Mailinfo### 17"): the 8-bit file cannot hold every letter of a name,
// so the number, not the name, tells whose block it is. A text line that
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

// The text the mail window starts with: every line of "mail.txt" followed
// by a line end ("\n"); empty when there is no such file.
QString mailuebergabelesen();
void mailuebergabeloeschen();

// Where the blocks stand in a mail text as the user may have edited it.
// Lines are counted from 0; a block runs from its marker line to its last
// "#" line before the next marker or the end of the text (the member's own
// text may hold "#" lines), or up to the next marker or the end of the
// text when it has none.
struct Blockstelle
{
    int anfang = 0;
    int ende = 0;        // last line of the block, inclusive
    bool geschlossen = false; // ends in its "#" line
    int nummer = 0;           // from the marker line; 0 when it has none
    QString name;
    QString adresse;
};

class Mailtext
{
public:
    explicit Mailtext(const QString& text);

    bool hatBloecke() const { return !m_bloecke.isEmpty(); }
    const QVector<Blockstelle>& bloecke() const { return m_bloecke; }

    // The blocks that belong to the member, in text order: those whose
    // marker carries the member's number, and those without a number whose
    // name and address are the member's, each compared without blanks at
    // both ends and case-blind (two members of a family may share one
    // address).
    QVector<int> bloeckeVon(int nummer, const QString& name, const QString& adresse) const;

    // What one member receives: the text with every other member's block
    // left out and, of the member's own blocks, only their text lines. A
    // text without blocks goes out as it stands.
    QString textFuer(const QVector<int>& eigeneBloecke) const;

private:
    QStringView zeile(int i) const;

    // The text is held once, its lines as places in it (start, length): a
    // hand-over to every member of a large club runs to tens of megabytes.
    QString m_text;
    QVector<std::pair<qsizetype, qsizetype>> m_zeilen;
    QVector<Blockstelle> m_bloecke;
    // Built once, so a sending to thousands of members finds each one's
    // blocks and text without walking the whole text again: the blocks by
    // name and address (case-folded), the lines outside every block, and
    // for each block how many of those come before it.
    QHash<QString, QVector<int>> m_blockindex;
    QHash<int, QVector<int>> m_nummernindex;
    QVector<int> m_aussen;
    QVector<int> m_aussenVor;
};
