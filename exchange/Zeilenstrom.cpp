#include "exchange/Zeilenstrom.h"

#include <QFile>

#include <algorithm>
#include <cstring>

bool Zeilenstrom::naechste(QByteArrayView& zeile, qint64& anfang)
{
    while (true) {
        const qsizetype ende = std::min(suchen('\n', m_lf), suchen('\r', m_cr));
        // A CR at the piece's end may be the first half of CR LF.
        const bool offen = ende == m_fuellung || (m_puffer[ende] == '\r' && ende + 1 == m_fuellung);
        if (!offen || m_dateiende) {
            if (m_stelle == m_fuellung)
                return false;
            zeile = QByteArrayView(m_puffer.constData() + m_stelle, ende - m_stelle);
            anfang = m_pufferanfang + m_stelle;
            m_stelle = ende == m_fuellung ? ende
                       : m_puffer[ende] == '\r' && ende + 1 < m_fuellung && m_puffer[ende + 1] == '\n' ? ende + 2
                                                                                                      : ende + 1;
            return true;
        }
        if (!nachladen())
            return false;
    }
}

// The first `zeichen` from the current line on, or the end of what is
// read; each search starts where the last one ended.
qsizetype Zeilenstrom::suchen(char zeichen, qsizetype& gefunden) const
{
    if (gefunden < m_stelle) {
        const auto* stelle = static_cast<const char*>(
            std::memchr(m_puffer.constData() + m_stelle, zeichen, std::size_t(m_fuellung - m_stelle)));
        gefunden = stelle ? stelle - m_puffer.constData() : m_fuellung;
    }
    return gefunden;
}

// Moves the line begun to the buffer's front and reads the next piece
// behind it; false at the file's end (then m_dateiende) or on failure.
bool Zeilenstrom::nachladen()
{
    if (m_dateiende)
        return false;
    const qsizetype rest = m_fuellung - m_stelle;
    std::memmove(m_puffer.data(), m_puffer.constData() + m_stelle, std::size_t(rest));
    m_pufferanfang += m_stelle;
    m_stelle = 0;
    m_fuellung = rest;
    m_lf = m_cr = -1;
    if (m_puffer.size() < rest + stueck)
        m_puffer.resize(rest + stueck);
    const qint64 gelesen = m_datei.read(m_puffer.data() + rest, stueck);
    if (gelesen < 0) {
        m_ok = false;
        return false;
    }
    m_fuellung += qsizetype(gelesen);
    if (gelesen > 0)
        m_letztesByte = m_puffer[m_fuellung - 1];
    m_dateiende = gelesen == 0;
    return true;
}
