#pragma once

#include <algorithm>
#include <vector>

// A service the program reaches through an interface so that a test can put
// a double in its place: the message boxes, the operating system, and every
// further outside service (printer, mail, serial port, …).
//
// The service in force is the double installed last and still alive, else
// the real one. A double is installed for exactly the lifetime of a
// `Nahtersatz`; its end restores what was in force before, whichever order
// the replacements end in.
template <typename Schnittstelle>
class Naht
{
public:
    using Echt = Schnittstelle& (*)();

    // `erzeuger` gives the real implementation; it is asked on every use, so
    // it may build the service lazily.
    explicit Naht(Echt erzeuger) : m_echt(erzeuger) {}
    Naht(const Naht&) = delete;
    Naht& operator=(const Naht&) = delete;

    Schnittstelle& aktuell() const { return m_ersatz.empty() ? m_echt() : *m_ersatz.back(); }
    // The real service, whatever is in force: a test that must see the real
    // one (its dialogs) puts it back in force through a `Nahtersatz`.
    Schnittstelle& echt() const { return m_echt(); }
    bool ersetzt() const { return !m_ersatz.empty(); }

private:
    template <typename>
    friend class Nahtersatz;

    void einsetzen(Schnittstelle& ersatz) { m_ersatz.push_back(&ersatz); }
    void entfernen(Schnittstelle& ersatz)
    {
        const auto stelle = std::find(m_ersatz.rbegin(), m_ersatz.rend(), &ersatz);
        if (stelle != m_ersatz.rend())
            m_ersatz.erase(std::next(stelle).base());
    }

    Echt m_echt;
    std::vector<Schnittstelle*> m_ersatz;
};

// Puts `ersatz` in place of the seam's service while this object lives. A
// test double may hold one as its first member to install itself.
template <typename Schnittstelle>
class Nahtersatz
{
public:
    Nahtersatz(Naht<Schnittstelle>& naht, Schnittstelle& ersatz) : m_naht(naht), m_ersatz(ersatz)
    {
        m_naht.einsetzen(m_ersatz);
    }
    ~Nahtersatz() { m_naht.entfernen(m_ersatz); }
    Nahtersatz(const Nahtersatz&) = delete;
    Nahtersatz& operator=(const Nahtersatz&) = delete;

private:
    Naht<Schnittstelle>& m_naht;
    Schnittstelle& m_ersatz;
};

// The seam of `Schnittstelle` whose real service is an `Echt`, built on
// first use. A seam's source file defines its accessor with it:
// `Naht<Dialogseam>& dialognaht() { return nahtMit<Dialogseam, EchteDialoge>(); }`
template <typename Schnittstelle, typename Echt>
Naht<Schnittstelle>& nahtMit()
{
    static Naht<Schnittstelle> naht([]() -> Schnittstelle& {
        static Echt echt;
        return echt;
    });
    return naht;
}
