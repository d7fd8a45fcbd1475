#pragma once

#include <cstddef>

// Raw room for a buffer that may grow to many megabytes: a long report's
// text, the cells of every member. From a few megabytes on, the room is
// taken from the system on its own, aligned to large memory pages and
// asked to be backed by them before it is first written; each new 2 MB
// then costs the system one page fault instead of 512, and on machines
// where a page fault is dear that is most of the time of filling a large
// buffer. Smaller rooms come from the heap as usual.
class Wachsraum
{
public:
    Wachsraum() = default;
    ~Wachsraum();
    Wachsraum(Wachsraum&& anderer) noexcept;
    Wachsraum& operator=(Wachsraum&& anderer) noexcept;
    Wachsraum(const Wachsraum&) = delete;
    Wachsraum& operator=(const Wachsraum&) = delete;

    void* daten() const { return m_daten; }
    std::size_t groesse() const { return m_groesse; }

    // At least `bytes` of room in all; the first `behalten` bytes (at most
    // the room so far) keep what they hold. Throws std::bad_alloc when the
    // system has no room to give, and then the old room stays as it was.
    void wachsen(std::size_t bytes, std::size_t behalten);

private:
    void freigeben();

    void* m_daten = nullptr;
    std::size_t m_groesse = 0;
    bool m_abgebildet = false; // taken from the system on its own, not from the heap
};
