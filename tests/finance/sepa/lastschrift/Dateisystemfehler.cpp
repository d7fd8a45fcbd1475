/*
 * Fails chosen file operations by defining unlink() and rename() in the program itself. A
 * constructed object registers in one global pointer; both functions ask it first, and pass the
 * call on unless it refuses.
 */
#include "Dateisystemfehler.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<const Dateisystemfehler*> dateisystemfehler{nullptr};

bool systemschrittverweigert(Dateisystemfehler::Schritt schritt, const char* pfad)
{
    const Dateisystemfehler* fehler = dateisystemfehler.load();
    return fehler && fehler->verweigert(schritt, pfad);
}

// The C library's function of that name, past this program's own.
template <typename Funktion>
Funktion systemfunktion(const char* name)
{
    return reinterpret_cast<Funktion>(::dlsym(RTLD_NEXT, name));
}

} // namespace

Dateisystemfehler::Dateisystemfehler(Schritt schritt, const QString& pfad, int fehlernummer)
    : m_schritt(schritt), m_pfad(QFile::encodeName(pfad)), m_fehlernummer(fehlernummer)
{
    const Dateisystemfehler* keiner = nullptr;
    // Aborts if another object is still registered, so a second one cannot silently displace the
    // first.
    if (!dateisystemfehler.compare_exchange_strong(keiner, this))
        std::abort();
}

Dateisystemfehler::~Dateisystemfehler()
{
    dateisystemfehler.store(nullptr);
}

bool Dateisystemfehler::verweigert(Schritt schritt, const char* pfad) const
{
    // The paths are compared byte for byte, so another spelling of the same file is not matched.
    if (schritt != m_schritt || m_pfad != pfad)
        return false;
    errno = m_fehlernummer;
    return true;
}

extern "C" int unlink(const char* pfad) noexcept
{
    if (systemschrittverweigert(Dateisystemfehler::Schritt::entfernen, pfad))
        return -1;
    // Looked up once, at the first call passed on; a plain unlink() here would call itself
    // endlessly.
    static const auto system = systemfunktion<int (*)(const char*)>("unlink");
    return system(pfad);
}

extern "C" int rename(const char* alt, const char* neu) noexcept
{
    // The target decides, not the source.
    if (systemschrittverweigert(Dateisystemfehler::Schritt::umbenennen, neu))
        return -1;
    static const auto system = systemfunktion<int (*)(const char*, const char*)>("rename");
    return system(alt, neu);
}
