#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// What a test of a reader of the user's files puts where a file is
// expected: a pipe, a socket. A reader that wrongly opens or reads one
// waits for ever or without bound; the watchdog turns that into a failure.

// Ends the test program with a message when it is still alive after
// `sekunden`: a reader that waits on a pipe or reads a device without end
// then fails the test rather than hang the run.
class Wachhund
{
public:
    explicit Wachhund(int sekunden);
    ~Wachhund();
    Wachhund(const Wachhund&) = delete;
    Wachhund& operator=(const Wachhund&) = delete;

private:
    std::mutex m_sperre;
    std::condition_variable m_ende;
    bool m_fertig = false;
    std::thread m_faden;
};

// A pipe at `pfad` with a writer that waits for a reader. Whoever opens it
// for reading is let go at once (the writer closes, the reader reads the
// end), so a reader that opens it does not hang; geoeffnet() tells whether
// anyone did before the pipe is ended.
class Pipe
{
public:
    explicit Pipe(const QString& pfad);
    ~Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool angelegt() const { return m_angelegt; }
    // Ends the writer; true when someone opened the pipe before.
    bool geoeffnet();

private:
    QString m_pfad;
    bool m_angelegt = false;
    std::atomic<bool> m_aufraeumen{false};
    std::atomic<bool> m_geoeffnet{false};
    std::thread m_schreiber;
};

// A listening Unix socket at `pfad`; false when it could not be made.
bool socketanlegen(const QString& pfad);

// How much the memory this process holds has grown at its peak since the
// object was made: a reader that takes a whole file into memory to learn
// its size shows as a peak the size of the file. The peak is reset when
// the object is made, so what earlier steps of the test held does not hide
// a new one.
class Speicherspitze
{
public:
    Speicherspitze();
    qint64 zuwachs() const; // bytes

    // Whether a peak stands for what the program's own allocator needs.
    // Under AddressSanitizer it does not: freed blocks wait in the
    // sanitizer's quarantine (256 MB by default) and a growing block is
    // always copied, never grown in place, so a bound set against the size
    // of what was read measures the sanitizer there.
    static constexpr bool wieImProgramm =
#if defined(__SANITIZE_ADDRESS__)
        false;
#else
        true;
#endif

private:
    qint64 m_anfang;
};

// The ways a side file at `pfad` can stand yet not be read, which a reader
// must name with the reason rather than take for a file not yet made: a
// file larger than any side file (sparse, it takes no room on the disk),
// and a link to `insleere`, where nothing stands. `unberuehrt` tells
// whether what `anlegen` made is still as it was.
struct Unlesbarefall
{
    const char* name;
    std::function<void()> anlegen;
    QString grund;
    std::function<bool()> unberuehrt;
};
std::vector<Unlesbarefall> unlesbarefaelle(const QString& pfad, const QString& insleere);

// What a message says of a link to `ziel` on a drive or share that is not
// attached: where it leads, that `was` ("die Datei") lies there, and to
// attach it and then `danach` ("starten Sie ZEB 7.0 danach erneut").
QString laufwerksrat(const QString& ziel, const char* was, const char* danach);

// While it lives, the file `pfad` has the mode 0200 (its owner may write
// but not read it) and this thread meets the rights as an account that
// may not read it: when the tests run as root, who may read anything, the
// file system takes the thread for the account "nobody" (setfsuid), and
// the folders from the file's up to `oberster` may be searched by anyone
// meanwhile, so the file's owner and mode can still be seen.
class Leserechteentzug
{
public:
    Leserechteentzug(const QString& pfad, const QString& oberster);
    ~Leserechteentzug();
    Leserechteentzug(const Leserechteentzug&) = delete;
    Leserechteentzug& operator=(const Leserechteentzug&) = delete;

private:
    QString m_pfad;
    unsigned m_modus = 0;
    std::vector<std::pair<QString, unsigned>> m_ordner; // with their modes before
    bool m_fremdeskonto = false;
};
