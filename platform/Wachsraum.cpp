#include "platform/Wachsraum.h"

#include "platform/Speicherseiten.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__linux__)
constexpr std::size_t grosseSeite = std::size_t(2) << 20;
// From this size on the room is mapped on its own; below, the heap's
// reuse of freed memory is worth more than large pages.
constexpr std::size_t abbildungAb = 2 * grosseSeite;

// `bytes` rounded up to whole large pages, mapped at a large page's
// boundary: the room and nothing else lies in those large pages.
void* abbilden(std::size_t bytes)
{
    const std::size_t mehr = bytes + grosseSeite;
    void* roh = mmap(nullptr, mehr, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (roh == MAP_FAILED)
        return nullptr;
    const auto anfang = reinterpret_cast<std::uintptr_t>(roh);
    const std::uintptr_t ausgerichtet = (anfang + grosseSeite - 1) & ~(grosseSeite - 1);
    if (ausgerichtet > anfang)
        munmap(roh, ausgerichtet - anfang);
    const std::uintptr_t ende = anfang + mehr;
    if (ende > ausgerichtet + bytes)
        munmap(reinterpret_cast<void*>(ausgerichtet + bytes), ende - ausgerichtet - bytes);
    void* raum = reinterpret_cast<void*>(ausgerichtet);
    grosseSeitenErbitten(raum, bytes);
    return raum;
}
#endif

} // namespace

Wachsraum::~Wachsraum()
{
    freigeben();
}

Wachsraum::Wachsraum(Wachsraum&& anderer) noexcept
    : m_daten(std::exchange(anderer.m_daten, nullptr)), m_groesse(std::exchange(anderer.m_groesse, 0)),
      m_abgebildet(std::exchange(anderer.m_abgebildet, false))
{
}

Wachsraum& Wachsraum::operator=(Wachsraum&& anderer) noexcept
{
    if (this != &anderer) {
        freigeben();
        m_daten = std::exchange(anderer.m_daten, nullptr);
        m_groesse = std::exchange(anderer.m_groesse, 0);
        m_abgebildet = std::exchange(anderer.m_abgebildet, false);
    }
    return *this;
}

void Wachsraum::wachsen(std::size_t bytes, std::size_t behalten)
{
    if (bytes <= m_groesse)
        return;
    behalten = std::min(behalten, m_groesse);
#if defined(__linux__)
    if (bytes >= abbildungAb) {
        bytes = (bytes + grosseSeite - 1) & ~(grosseSeite - 1);
        void* neu = abbilden(bytes);
        if (!neu)
            throw std::bad_alloc();
        if (behalten > 0)
            std::memcpy(neu, m_daten, behalten);
        freigeben();
        m_daten = neu;
        m_groesse = bytes;
        m_abgebildet = true;
        return;
    }
#endif
    // Only a heap room grows here, as a mapped one is already larger.
    void* neu = std::realloc(m_daten, bytes);
    if (!neu)
        throw std::bad_alloc();
    m_daten = neu;
    m_groesse = bytes;
}

void Wachsraum::freigeben()
{
#if defined(__linux__)
    if (m_abgebildet) {
        munmap(m_daten, m_groesse);
        m_daten = nullptr;
        m_groesse = 0;
        m_abgebildet = false;
        return;
    }
#endif
    std::free(m_daten);
    m_daten = nullptr;
    m_groesse = 0;
}
