#include "exchange/Zeilenstrom.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

bool Zeilenstrom::naechste(QByteArrayView& zeile, qint64& anfang)
{
    while (true) {
        const qsizetype ende = std::min(suchen(m_lf), suchen(m_cr));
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

// The first line end of the kind from the current line on, or the end of
// what is read. A search goes on where the last one ended, found or not,
// so no byte is searched twice: not after the next line starts, nor after
// the next piece arrives behind a long line.
qsizetype Zeilenstrom::suchen(Suche& suche)
{
    if (suche.fund >= m_stelle)
        return suche.fund;
    const qsizetype von = std::max(m_stelle, suche.bis);
    const auto* fund = static_cast<const char*>(
        std::memchr(m_puffer.constData() + von, suche.zeichen, std::size_t(m_fuellung - von)));
    suche.fund = fund ? fund - m_puffer.constData() : -1;
    suche.bis = fund ? suche.fund + 1 : m_fuellung;
    m_durchsucht += suche.bis - von;
    return fund ? suche.fund : m_fuellung;
}

// Moves the line begun to the buffer's front (once: a line already there
// stays where it is) and reads the next piece behind it; false at the
// file's end (then m_dateiende) or on failure.
bool Zeilenstrom::nachladen()
{
    if (m_dateiende)
        return false;
    const qsizetype rest = m_fuellung - m_stelle;
    if (m_stelle > 0) {
        std::memmove(m_puffer.data(), m_puffer.constData() + m_stelle, std::size_t(rest));
        m_verschoben += rest;
        for (Suche* suche : {&m_lf, &m_cr}) {
            suche->fund = suche->fund >= m_stelle ? suche->fund - m_stelle : -1;
            suche->bis = std::max<qsizetype>(0, suche->bis - m_stelle);
        }
        m_pufferanfang += m_stelle;
        m_stelle = 0;
        m_fuellung = rest;
    }
    // The buffer grows by doubling, so a long line is copied a bounded
    // number of times in all.
    if (m_puffer.size() < rest + m_stueckgroesse)
        m_puffer.resize(std::max(rest + m_stueckgroesse, 2 * m_puffer.size()));
    const qint64 gelesen = m_datei.read(m_puffer.data() + rest, m_stueckgroesse);
    if (gelesen < 0) {
        m_ok = false;
        return false;
    }
    m_fuellung += qsizetype(gelesen);
    if (m_pufferanfang + m_fuellung > m_hoechstens) {
        m_ok = false;
        m_zugross = true;
        return false;
    }
    if (gelesen > 0)
        m_letztesByte = m_puffer[m_fuellung - 1];
    m_dateiende = gelesen == 0;
    return true;
}
