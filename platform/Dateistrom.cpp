#include "platform/Dateistrom.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Schreibpunkte.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

Dateistrom::Dateistrom(QString ziel)
    : m_ziel(std::move(ziel))
    , m_zwischen(Dateiersetzung::zwischenname(m_ziel))
{
    m_puffer.reserve(blockgroesse);
}

Dateistrom::~Dateistrom()
{
    if (!m_fertig)
        aufgeben();
}

bool Dateistrom::schreiben(QByteArrayView stueck)
{
    if (m_gescheitert || m_fertig)
        return false;
    if (stueck.size() >= blockgroesse)
        return leeren() && bytesSchreiben(stueck);
    m_puffer += stueck;
    return m_puffer.size() < blockgroesse || leeren();
}

bool Dateistrom::fertigstellen()
{
    if (m_gescheitert || m_fertig || !leeren())
        return false;
    if (m_fd < 0 && !oeffnen()) // nothing was written: an empty file
        return false;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        m_fehler = Dateiersetzung::schrittfehler(QStringLiteral("Schließen von"), m_ziel, errno);
        aufgeben();
        return false;
    }
    // Syncs the file, renames it over the target and syncs the folder; on
    // failure the built file is gone and the target as it was.
    m_fertig = Dateiersetzung::einsetzen(m_zwischen, m_ziel, &m_fehler);
    m_gescheitert = !m_fertig;
    return m_fertig;
}

// A leftover of the same name (a file, or a link someone planted there) is
// removed first, and the file is then made exclusively for the user alone:
// whatever appears at the name in between makes the write fail rather than
// be followed.
bool Dateistrom::oeffnen()
{
    Dateiersetzung::entfernen(m_zwischen);
    Schreibpunkte::vorAenderung(Schreibpunkte::Art::Anlegen, m_zwischen);
    if (const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Anlegen, m_zwischen))
        errno = vorgetaeuscht;
    else
        m_fd = ::open(QFile::encodeName(m_zwischen).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      Dateirechte::privatdatei);
    if (m_fd >= 0)
        return true;
    m_fehler = Dateiersetzung::anlegefehler(m_ziel, errno);
    m_gescheitert = true;
    return false;
}

bool Dateistrom::leeren()
{
    if (m_puffer.isEmpty())
        return true;
    if (!bytesSchreiben(m_puffer))
        return false;
    m_puffer.resize(0); // keeps its block for the next pieces
    return true;
}

bool Dateistrom::bytesSchreiben(QByteArrayView bytes)
{
    if (m_fd < 0 && !oeffnen())
        return false;
    const char* daten = bytes.data();
    qsizetype menge = bytes.size();
    while (menge > 0) {
        Schreibpunkte::vorAenderung(Schreibpunkte::Art::Schreiben, m_zwischen);
        const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Schreiben, m_zwischen);
        if (vorgetaeuscht)
            errno = vorgetaeuscht;
        const ssize_t geschrieben = vorgetaeuscht ? -1 : ::write(m_fd, daten, size_t(menge));
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben < 0) {
            m_fehler = Dateiersetzung::schrittfehler(QStringLiteral("Schreiben von"), m_ziel, errno);
            aufgeben();
            return false;
        }
        daten += geschrieben;
        menge -= geschrieben;
    }
    return true;
}

void Dateistrom::aufgeben()
{
    m_gescheitert = true;
    m_puffer.clear();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        Dateiersetzung::entfernen(m_zwischen);
    }
}
