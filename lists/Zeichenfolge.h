#pragma once

#include "platform/Speicherseiten.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>

// A growing run of UTF-16 units for texts put together from many short
// pieces (a table's cells, a report's rows): appended to without Qt's
// check of sharing and room for each piece, and grown without filling
// the new room first.
class Zeichenfolge
{
public:
    void dazu(QStringView text)
    {
        std::copy(text.utf16(), text.utf16() + text.size(), platzFuer(std::size_t(text.size())));
        m_laenge += std::size_t(text.size());
    }
    void dazu(char16_t zeichen)
    {
        *platzFuer(1) = zeichen;
        ++m_laenge;
    }
    void latin1dazu(const char* text, std::size_t laenge)
    {
        std::copy(text, text + laenge, platzFuer(laenge));
        m_laenge += laenge;
    }
    // Room for `mehr` units at the end, to be written and then taken with
    // `gewachsen`.
    char16_t* platzFuer(std::size_t mehr)
    {
        if (m_laenge + mehr > std::size_t(m_daten.size())) {
            m_daten.resize(qsizetype(std::max(2 * std::size_t(m_daten.size()), m_laenge + mehr + 64)));
            raumGenommen();
        }
        return m_zeiger + m_laenge;
    }
    void gewachsen(std::size_t anzahl) { m_laenge += anzahl; }

    // Room for `anzahl` units in all, taken at once: a text whose size is
    // foreseen does not move while it grows. Room not written to costs no
    // memory pages.
    void reservieren(std::size_t anzahl)
    {
        if (anzahl > std::size_t(m_daten.size())) {
            m_daten.resize(qsizetype(anzahl));
            raumGenommen();
        }
    }

    // The units from `anfang` replaced by `text`, which must fit.
    void ueberschreiben(std::size_t anfang, QStringView text)
    {
        std::copy(text.utf16(), text.utf16() + text.size(), m_zeiger + anfang);
    }

    void leeren() { m_laenge = 0; }
    // Drops the units from `laenge` on; the room stays.
    void kuerzen(std::size_t laenge) { m_laenge = std::min(m_laenge, laenge); }
    std::size_t laenge() const { return m_laenge; }
    QStringView ansicht(std::size_t anfang, std::size_t laenge) const
    {
        return QStringView(m_zeiger + anfang, qsizetype(laenge));
    }
    QStringView ansicht() const { return ansicht(0, m_laenge); }
    // Whether `text` lies in this run's room.
    bool enthaelt(QStringView text) const
    {
        return m_zeiger && text.utf16() >= m_zeiger && text.utf16() < m_zeiger + m_daten.size();
    }

private:
    void raumGenommen()
    {
        m_zeiger = reinterpret_cast<char16_t*>(m_daten.data());
        grosseSeitenErbitten(m_zeiger, std::size_t(m_daten.size()) * sizeof(char16_t));
    }

    QString m_daten; // its size is the room; `m_laenge` units of it are used
    char16_t* m_zeiger = nullptr;
    std::size_t m_laenge = 0;
};
