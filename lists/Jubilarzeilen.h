#pragma once

#include "lists/Jubilartabelle.h"
#include "lists/Zeichenfolge.h"

#include <QString>

#include <array>
#include <vector>

class QDate;

// The columns and rows of the jubilee tables. Which columns a table has
// follows from its list kind and the four column options.

struct Jubilarspalten
{
    bool anschrift = false;           // member number, street, postal code, town
    bool genauesAlter = false;        // birth kinds: exact age
    bool eintrittsalter = false;      // entry kinds: exact years since the entry
    bool vereinszugehoerigkeit = false; // entry kinds: membership time without the gaps
};

// Exact years from a to b: (days − year boundaries / 4) / 365, in single
// precision as the lists always gave it.
float genaueJahre(const QDate& von, const QDate& bis);

// The same between two date cells read once; 0 unless both hold a date.
float genaueJahre(const Jubilartag& von, const Jubilartag& bis);

// The membership time to `stichtag`: from the entry to the exit (or to
// `stichtag` while there is no exit), plus the time since the re-entry when
// the member left and came back. Dates are the cells of the table; an empty
// or unreadable one counts as absent.
float mitgliedszeit(const QString& eintritt, const QString& austritt, const QString& wiedereintritt,
                    const QDate& stichtag);

float mitgliedszeit(const Jubilartag& eintritt, const Jubilartag& austritt, const Jubilartag& wiedereintritt,
                    const Jubilartag& stichtag);

// The two decimals with a decimal comma of an exact value.
QString genauerWert(float jahre);

// The same text written to `puffer` (without a terminating zero): the
// shortest decimal form of the value rounded half away from zero, as the
// general number formatting of the lists has it. The length written, 0
// when the value is not finite and needs the general way.
int genauenWertSchreiben(float jahre, char (&puffer)[64]);

// The header row of a list kind ("<Nachname|<Vorname|…").
QString jubilarkopfzeile(int art, const Jubilarspalten& spalten);

// The row of the member in `zeile` of the table for a list kind; `jubilaeum`
// is the age k of the ten- and five-year birthday lists.
QString jubilarzeile(const Jubilartabelle& tabelle, int zeile, int art, const Jubilarspalten& spalten,
                     const QDate& stichtag, int jubilaeum = 0);

// The rows of one run over the table. A member stands in up to twenty
// kinds, and the kinds of one frame give it the same row (the birth
// kinds but the jubilees, the entry kinds, the exit kinds, the wedding
// kinds): each such row is made once per member, when first needed, and
// kept by where the member was read, whatever order the table is sorted
// into. The names and the address that begin every row of a member are
// kept once, the rest of each row apart, one after the other in one
// buffer. The table's cells must not change while it builds.
class Jubilarzeilenbau
{
public:
    Jubilarzeilenbau(const Jubilartabelle& tabelle, const Jubilarspalten& spalten, const QDate& stichtag);

    // Puts the row of the member at `zeile` for a kind, with its CR LF, at
    // the end of `ziel`.
    void anhaengen(Zeichenfolge& ziel, int zeile, int art, int jubilaeum = 0);

    // Makes the rows ahead, member by member in the order they were read:
    // the beginning of every row, and the rest of the rows of the kinds
    // `arten` lists it in (one bit per kind, by where the member was read).
    // Made while the kinds are written, in their orders, the rows would be
    // put together from cells here and there in the table; a large club's
    // table does not fit the processor's caches, and that costs a trip to
    // the memory for nearly every cell.
    void vorbereiten(const std::vector<quint32>& arten);

    // Asks the memory ahead for the row of the member at `zeile` for a
    // kind: where its pieces lie, or, once that has come in, the pieces.
    void vorholen(int zeile, int art, bool stuecke) const;

private:
    // The kinds whose rows are alike for one member.
    enum Form { Geburt, Eintritt, EintrittOhneZeit, Austritt, Hochzeit, Ohne, formen, Einzeln = formen };
    static Form form(int art);

    // Where a kept text stands in `m_ablage`; not made while `anfang` is negative.
    struct Stueck
    {
        qsizetype anfang = -1;
        qsizetype laenge = 0;
    };

    using Text = Zeichenfolge;

    // By where the member was read.
    void bauen(Text& text, int ablage, int art, int jubilaeum);
    QStringView anfang(int ablage);
    QStringView alter(int ablage);
    QStringView rest(Form f, int ablage, int art);
    QStringView ablegen(Stueck& stueck, const Text& text);
    QStringView ansicht(const Stueck& stueck) const
    {
        return m_ablage.ansicht(std::size_t(stueck.anfang), std::size_t(stueck.laenge));
    }
    const QString& jubilaeumszelle(int jubilaeum);

    const Jubilartabelle& m_tabelle;
    Jubilarspalten m_spalten;
    Jubilartag m_stichtag;
    Text m_ablage; // every kept text
    // By where the member was read.
    std::array<std::vector<Stueck>, formen> m_zeilen;
    std::vector<Stueck> m_anfang, m_alter;
    std::vector<QString> m_jubilaeen; // by the age from 0 to 120
    Text m_zeile;                     // the row in the making
    Text m_teil;                      // a part of a row in the making
    QString m_einzeln;                // a jubilee cell of another age
};
