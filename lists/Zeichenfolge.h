#pragma once

#include "platform/Wachsraum.h"

#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <utility>

// A growing run of UTF-16 units for texts put together from many short
// pieces (a table's cells, a report's rows): appended to without Qt's
// check of sharing and room for each piece, and grown without filling
// the new room first. A long run lies in large memory pages (see
// `Wachsraum`).
class Zeichenfolge
{
public:
    Zeichenfolge() = default;
    // Not copied: views into the run point into its one room.
    Zeichenfolge(const Zeichenfolge&) = delete;
    Zeichenfolge& operator=(const Zeichenfolge&) = delete;
    Zeichenfolge(Zeichenfolge&& andere) noexcept
        : m_daten(std::move(andere.m_daten)), m_laenge(std::exchange(andere.m_laenge, 0))
    {
    }
    Zeichenfolge& operator=(Zeichenfolge&& andere) noexcept
    {
        m_daten = std::move(andere.m_daten);
        m_laenge = std::exchange(andere.m_laenge, 0);
        return *this;
    }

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
        if (m_laenge + mehr > raum())
            raumNehmen(std::max(2 * raum(), m_laenge + mehr + 64));
        return zeiger() + m_laenge;
    }
    void gewachsen(std::size_t anzahl) { m_laenge += anzahl; }

    // Room for `anzahl` units in all, taken at once: a text whose size is
    // foreseen does not move while it grows. Room not written to costs no
    // memory pages.
    void reservieren(std::size_t anzahl)
    {
        if (anzahl > raum())
            raumNehmen(anzahl);
    }

    // The units from `anfang` replaced by `text`, which must fit.
    void ueberschreiben(std::size_t anfang, QStringView text)
    {
        std::copy(text.utf16(), text.utf16() + text.size(), zeiger() + anfang);
    }

    void leeren() { m_laenge = 0; }
    // Drops the units from `laenge` on; the room stays.
    void kuerzen(std::size_t laenge) { m_laenge = std::min(m_laenge, laenge); }
    std::size_t laenge() const { return m_laenge; }
    QStringView ansicht(std::size_t anfang, std::size_t laenge) const
    {
        return QStringView(zeiger() + anfang, qsizetype(laenge));
    }
    QStringView ansicht() const { return ansicht(0, m_laenge); }
    // Whether `text` lies in this run's room.
    bool enthaelt(QStringView text) const
    {
        return zeiger() && text.utf16() >= zeiger() && text.utf16() < zeiger() + raum();
    }

private:
    char16_t* zeiger() const { return static_cast<char16_t*>(m_daten.daten()); }
    std::size_t raum() const { return m_daten.groesse() / sizeof(char16_t); }
    void raumNehmen(std::size_t anzahl)
    {
        m_daten.wachsen(anzahl * sizeof(char16_t), m_laenge * sizeof(char16_t));
    }

    Wachsraum m_daten; // `m_laenge` units of it are used
    std::size_t m_laenge = 0;
};
