#pragma once

#include <sys/resource.h>

// Lets no file of the process grow beyond `bytes` while it lives: a write
// past that fails with EFBIG, as the system answers it, also in a library
// that writes its files itself. So a test makes a real write of such a
// library fail without a full disk or any right beyond the user's.
class Dateigrenze
{
public:
    explicit Dateigrenze(rlim_t bytes);
    ~Dateigrenze();
    Dateigrenze(const Dateigrenze&) = delete;
    Dateigrenze& operator=(const Dateigrenze&) = delete;

    // Whether the limit took.
    bool aktiv() const { return m_aktiv; }

private:
    rlimit m_alt{};
    void (*m_signal)(int) = nullptr;
    bool m_aktiv = false;
};
