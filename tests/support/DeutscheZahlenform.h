#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// Puts the C library's number form of the program run on German ("1,5")
// while it lives, as a program started under a German desktop has it. The
// machine need not have the locale installed: it is built once with
// `localedef` into a folder of the test run. `aktiv()` says whether it took.
class DeutscheZahlenform
{
public:
    DeutscheZahlenform();
    ~DeutscheZahlenform();
    DeutscheZahlenform(const DeutscheZahlenform&) = delete;
    DeutscheZahlenform& operator=(const DeutscheZahlenform&) = delete;

    bool aktiv() const { return m_aktiv; }

private:
    QByteArray m_alt;
    bool m_aktiv = false;
};
