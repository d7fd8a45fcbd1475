#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QIODevice;

// A file's lines one after the other (ended by CR LF, LF or CR), read a
// piece at a time: the buffer holds one piece and the line begun at its
// end, however large the file. A line end at the very end starts no line.
// Each byte is searched for a line end once, also in a line far longer
// than a piece: a line costs time in proportion to its length.
class Zeilenstrom
{
public:
    // The piece read at a time.
    static constexpr qsizetype stueck = qsizetype(1) << 20;

    // Reads no more than `hoechstens` bytes: a file that grows past them
    // while it is read ends the stream (ok() false, zugross() true).
    explicit Zeilenstrom(QIODevice& datei, qint64 hoechstens, qsizetype stueckgroesse = stueck)
        : m_datei(datei), m_hoechstens(hoechstens), m_stueckgroesse(stueckgroesse)
    {
    }

    // The next line without its end, and where it starts in the file; the
    // bytes stay valid until the next call. False after the last line or
    // when the file could not be read (ok()).
    bool naechste(QByteArrayView& zeile, qint64& anfang);
    bool naechste(QByteArrayView& zeile)
    {
        qint64 anfang = 0;
        return naechste(zeile, anfang);
    }

    bool ok() const { return m_ok; }
    // Whether the stream ended because the file held more than the bound.
    bool zugross() const { return m_zugross; }
    // Whether the file is empty or its last byte ends a line: a last line
    // without its end was cut on its way.
    bool letzteZeileBeendet() const { return m_letztesByte == '\n'; }

    // The work done so far, for a check that it grows with the file alone:
    // the bytes searched for line ends and the bytes moved in the buffer.
    qint64 durchsucht() const { return m_durchsucht; }
    qint64 verschoben() const { return m_verschoben; }

private:
    // Where one kind of line end was found after the current line's start,
    // or how far it was looked for in vain.
    struct Suche
    {
        char zeichen;
        qsizetype fund = -1;  // its place in the buffer, -1 while none found
        qsizetype bis = 0;    // searched up to here
    };
    qsizetype suchen(Suche& suche);
    bool nachladen();

    QIODevice& m_datei;
    qint64 m_hoechstens;
    qsizetype m_stueckgroesse;
    QByteArray m_puffer;
    qint64 m_pufferanfang = 0; // where the buffer's first byte lies in the file
    qsizetype m_stelle = 0;    // the current line's start in the buffer
    qsizetype m_fuellung = 0;  // the bytes read into the buffer
    Suche m_lf{'\n'};
    Suche m_cr{'\r'};
    bool m_dateiende = false;
    bool m_ok = true;
    bool m_zugross = false;
    char m_letztesByte = '\n';
    qint64 m_durchsucht = 0;
    qint64 m_verschoben = 0;
};
