/*
 * Sets up files that a reader must not open or cannot read, and measures what the reader did with
 * them. The watchdog and the pipe each run a thread that their destructor joins, so neither
 * outlives its object. The memory peak comes from the process's own entries under /proc. The
 * withdrawal of read rights changes modes and, under root, the thread's file system identity, and
 * its destructor undoes both on the same thread.
 */
#include "support/Sonderdateien.h"

#include "core/Textdatei.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <QFile>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Wachhund::Wachhund(int sekunden)
    : m_faden([this, sekunden] {
          std::unique_lock<std::mutex> warten(m_sperre);
          // The condition is checked before waiting as well, so an object destroyed before the
          // thread gets here is not waited for.
          if (!m_ende.wait_for(warten, std::chrono::seconds(sekunden), [this] { return m_fertig; })) {
              std::fprintf(stderr, "Wachhund: der Test hängt seit %d Sekunden.\n", sekunden);
              // Leaves without running destructors or exit handlers, which could themselves wait
              // for the thread that hangs.
              std::_Exit(1);
          }
      })
{
}

Wachhund::~Wachhund()
{
    {
        const std::lock_guard<std::mutex> sperre(m_sperre);
        m_fertig = true;
    }
    m_ende.notify_one();
    m_faden.join();
}

Pipe::Pipe(const QString& pfad) : m_pfad(pfad)
{
    m_angelegt = ::mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0;
    if (!m_angelegt)
        return;
    m_schreiber = std::thread([this] {
        // Blocks until someone opens the other end for reading.
        const int fd = ::open(QFile::encodeName(m_pfad).constData(), O_WRONLY | O_CLOEXEC);
        // False when the reader that ended the wait was geoeffnet() itself, which sets the flag
        // before it opens the pipe.
        m_geoeffnet = !m_aufraeumen;
        if (fd >= 0)
            ::close(fd);
    });
}

bool Pipe::geoeffnet()
{
    // A second call, such as the destructor's, finds the thread joined and returns the stored
    // answer.
    if (m_schreiber.joinable()) {
        // The writer waits for a reader: this one ends it.
        m_aufraeumen = true;
        // O_NONBLOCK lets this open return even without a writer. The end stays open until after
        // the join, since a writer thread that has not yet reached its own open would otherwise
        // find no reader and wait on.
        const int leser = ::open(QFile::encodeName(m_pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_schreiber.join();
        if (leser >= 0)
            ::close(leser);
    }
    return m_geoeffnet;
}

Pipe::~Pipe()
{
    geoeffnet();
}

bool socketanlegen(const QString& pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    // Leaves room for the closing zero byte, which the zeroed structure supplies: where sun_path
    // has 108 bytes, a name of 107 fits and one of 108 is refused.
    if (size_t(name.size()) >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    const bool ok = ::bind(s, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    // The name stays when the socket is closed; that is all a test needs.
    ::close(s);
    return ok;
}

namespace {

// A "Vm…:" line of /proc/self/status in bytes.
qint64 prozesswert(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray vorsatz = QByteArray(name) + ':';
    // A line "VmHWM:   1234 kB" loses its prefix and blanks, leaves "1234" as the first piece and
    // gives 1234 * 1024 = 1263616 bytes.
    for (const QByteArray& zeile : status.readAll().split('\n'))
        if (zeile.startsWith(vorsatz))
            return zeile.mid(vorsatz.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

} // namespace

Speicherspitze::Speicherspitze()
{
    // "5" resets the peak to what the process holds now; where that is
    // not allowed, the peak so far is the base, which hides no new peak
    // above it.
    const int zuruecksetzen = ::open("/proc/self/clear_refs", O_WRONLY | O_CLOEXEC);
    const bool zurueckgesetzt = zuruecksetzen >= 0 && ::write(zuruecksetzen, "5", 1) == 1;
    if (zuruecksetzen >= 0)
        ::close(zuruecksetzen);
    m_anfang = prozesswert(zurueckgesetzt ? "VmRSS" : "VmHWM");
}

qint64 Speicherspitze::zuwachs() const
{
    return prozesswert("VmHWM") - m_anfang;
}

QString laufwerksrat(const QString& ziel, const char* was, const char* danach)
{
    // All three texts go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Die Verknüpfung führt nach „%1“, wo nichts steht: vermutlich ist das Laufwerk oder die "
                          "Freigabe, auf der %2 liegt, nicht verbunden. Bitte verbinden Sie das Laufwerk oder die "
                          "Freigabe und %3.")
        .arg(ziel, QString::fromUtf8(was), QString::fromUtf8(danach));
}

std::vector<Unlesbarefall> unlesbarefaelle(const QString& pfad, const QString& insleere)
{
    // The functions hold copies of the paths and may be called after the arguments are gone.
    return {
        {"zu groß",
         [pfad] {
             QFile datei(pfad);
             if (!datei.open(QIODevice::WriteOnly) || !datei.resize(Textdatei::hoechstgroesse + 1))
                 ADD_FAILURE() << "keine große Datei " << pfad.toStdString();
         },
         QStringLiteral("die Datei ist zu groß (mehr als 256 MB)"),
         [pfad] { return QFileInfo(pfad).size() == Textdatei::hoechstgroesse + 1; }},
        {"Verknüpfung ins Leere",
         [pfad, insleere] {
             if (!QFile::link(insleere, pfad))
                 ADD_FAILURE() << "keine Verknüpfung " << pfad.toStdString();
         },
         QStringLiteral("sie ist eine Verknüpfung, die zu keiner Datei führt"),
         [pfad, insleere] {
             // symLinkTarget() gives an absolute path, so `insleere` must be one too. The last
             // check notices a write that went through the link.
             return QFileInfo(pfad).isSymLink() && QFileInfo(pfad).symLinkTarget() == insleere
                    && !QFileInfo::exists(insleere);
         }},
    };
}

Leserechteentzug::Leserechteentzug(const QString& pfad, const QString& oberster) : m_pfad(pfad)
{
    struct stat info{};
    if (::stat(QFile::encodeName(pfad).constData(), &info) != 0) {
        ADD_FAILURE() << "keine Datei " << pfad.toStdString();
        return;
    }
    // Stays 0 when the file was not found, and the destructor then changes no mode.
    m_modus = info.st_mode & 07777;
    ::chmod(QFile::encodeName(pfad).constData(), 0200);
    if (::geteuid() != 0)
        return;
    const QString ende = QFileInfo(oberster).absoluteFilePath();
    // Climbs from the file's folder to `oberster`, both included, or to the root. A folder with
    // mode 0700 becomes 0711: it can be passed through but not listed.
    for (QString ordner = QFileInfo(pfad).absolutePath();; ordner = QFileInfo(ordner).absolutePath()) {
        if (::stat(QFile::encodeName(ordner).constData(), &info) == 0) {
            m_ordner.emplace_back(ordner, info.st_mode & 07777);
            ::chmod(QFile::encodeName(ordner).constData(), (info.st_mode & 07777) | 0111);
        }
        if (ordner == ende || ordner == QStringLiteral("/"))
            break;
    }
    ::setfsuid(65534);
    m_fremdeskonto = true;
}

Leserechteentzug::~Leserechteentzug()
{
    // Root's rights must be back before the modes can be restored.
    if (m_fremdeskonto)
        ::setfsuid(0);
    for (const auto& [ordner, modus] : m_ordner)
        ::chmod(QFile::encodeName(ordner).constData(), modus);
    if (m_modus)
        ::chmod(QFile::encodeName(m_pfad).constData(), m_modus);
}
