#include "support/Dateigrenze.h"

#include <csignal>

Dateigrenze::Dateigrenze(rlim_t bytes)
{
    // The system signals the write past the limit, which would end the
    // process; ignored, the write only fails.
    m_signal = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &m_alt) != 0)
        return;
    rlimit neu = m_alt;
    neu.rlim_cur = bytes;
    m_aktiv = ::setrlimit(RLIMIT_FSIZE, &neu) == 0;
}

Dateigrenze::~Dateigrenze()
{
    if (m_aktiv)
        ::setrlimit(RLIMIT_FSIZE, &m_alt);
    std::signal(SIGXFSZ, m_signal == SIG_ERR ? SIG_DFL : m_signal);
}
