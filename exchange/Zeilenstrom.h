#pragma once

#include <QByteArray>
#include <QByteArrayView>

class QFile;

// A file's lines one after the other (ended by CR LF, LF or CR), read a
// piece at a time: the buffer holds one piece and the line begun at its
// end, however large the file. A line end at the very end starts no line.
class Zeilenstrom
{
public:
    // The piece read at a time.
    static constexpr qsizetype stueck = qsizetype(1) << 20;

    explicit Zeilenstrom(QFile& datei) : m_datei(datei) {}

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
    // Whether the file is empty or its last byte ends a line: a last line
    // without its end was cut on its way.
    bool letzteZeileBeendet() const { return m_letztesByte == '\n'; }

private:
    qsizetype suchen(char zeichen, qsizetype& gefunden) const;
    bool nachladen();

    QFile& m_datei;
    QByteArray m_puffer;
    qint64 m_pufferanfang = 0; // where the buffer's first byte lies in the file
    qsizetype m_stelle = 0;    // the current line's start in the buffer
    qsizetype m_fuellung = 0;  // the bytes read into the buffer
    qsizetype m_lf = -1, m_cr = -1;
    bool m_dateiende = false;
    bool m_ok = true;
    char m_letztesByte = '\n';
};
