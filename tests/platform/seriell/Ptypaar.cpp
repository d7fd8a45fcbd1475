/*
 * Joins two pseudo-terminals through a socat process and plays the far end of the line from a
 * script on its own thread. Building the machine opens its device and starts the script, which
 * waits for bytes and sends answers while the test drives the other end. Received bytes and faults
 * are shared by both threads under one mutex; the unread buffer belongs to `warteAuf` alone. The
 * pair must be up before a machine opens its end of it.
 */
#include "platform/seriell/Ptypaar.h"

#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

Ptypaar::Ptypaar()
{
    m_socat.setProgram(QStringLiteral("socat"));
    m_socat.setArguments({QStringLiteral("pty,raw,echo=0,link=") + programmseite(),
                          QStringLiteral("pty,raw,echo=0,link=") + maschinenseite()});
    m_socat.start();
    if (!m_socat.waitForStarted(3000))
        return;
    // The links appear some time after socat has started, so both are polled for, 1000 times 10 ms
    // or about ten seconds; past that `bereit` stays false.
    for (int i = 0; i < 1000 && !m_bereit; ++i) {
        m_bereit = QFileInfo::exists(programmseite()) && QFileInfo::exists(maschinenseite());
        if (!m_bereit)
            QThread::msleep(10);
    }
}

Ptypaar::~Ptypaar()
{
    trennen();
}

QString Ptypaar::programmseite() const
{
    return m_ordner.filePath(QStringLiteral("ttyProgramm"));
}

QString Ptypaar::maschinenseite() const
{
    return m_ordner.filePath(QStringLiteral("ttyMaschine"));
}

void Ptypaar::trennen()
{
    if (m_socat.state() == QProcess::NotRunning)
        return;
    m_socat.terminate();
    if (!m_socat.waitForFinished(3000)) {
        m_socat.kill();
        m_socat.waitForFinished(3000);
    }
}

Maschinenattrappe::Maschinenattrappe(const QString& geraet, Skript skript)
{
    m_fd = ::open(geraet.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (m_fd >= 0) {
        termios t{};
        if (tcgetattr(m_fd, &t) == 0) {
            // Without raw mode the terminal would hold input back until a line end and interpret
            // control bytes, so a lone 0xd3 would not reach the script.
            cfmakeraw(&t);
            tcsetattr(m_fd, TCSANOW, &t);
        }
    }
    // Started last, because the script may use `m_fd` at once.
    m_faden = std::thread([this, skript] {
        if (m_fd < 0) {
            std::lock_guard<std::mutex> s(m_sperre);
            m_fehler << QStringLiteral("Maschinenseite nicht geöffnet");
        } else {
            skript(*this);
        }
        m_fertig = true;
    });
}

Maschinenattrappe::~Maschinenattrappe()
{
    // Joined before the close, so that the descriptor is not taken from a script still running.
    beenden();
    auflegen();
}

void Maschinenattrappe::beenden()
{
    if (m_faden.joinable())
        m_faden.join();
}

bool Maschinenattrappe::warteAuf(const QByteArray& erwartet, int ms)
{
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        // Searched before reading, as one read may bring several awaited pieces: if ABCD came at
        // once, a wait for AB leaves CD, which the next wait finds without touching the line.
        const qsizetype stelle = m_ungelesen.indexOf(erwartet);
        if (stelle >= 0) {
            m_ungelesen.remove(0, stelle + erwartet.size());
            return true;
        }
        const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
        if (rest.count() <= 0 || m_fd < 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, int(rest.count())) <= 0 || !(p.revents & POLLIN))
            continue;
        char puffer[256];
        const ssize_t n = ::read(m_fd, puffer, sizeof puffer);
        if (n <= 0)
            break;
        m_ungelesen.append(puffer, n);
        std::lock_guard<std::mutex> s(m_sperre);
        m_alles.append(puffer, n);
    }
    std::lock_guard<std::mutex> s(m_sperre);
    m_fehler << QStringLiteral("nicht empfangen: ") + QString::fromLatin1(erwartet.toHex(' '));
    return false;
}

bool Maschinenattrappe::warteBis(const std::function<bool()>& bedingung, int ms)
{
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!bedingung()) {
        if (std::chrono::steady_clock::now() >= ende) {
            std::lock_guard<std::mutex> s(m_sperre);
            m_fehler << QStringLiteral("Bedingung nicht erfüllt");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void Maschinenattrappe::sende(const QByteArray& daten)
{
    // A short write counts as a fault too; after `auflegen` the call does nothing and notes
    // nothing.
    if (m_fd >= 0 && ::write(m_fd, daten.constData(), size_t(daten.size())) != daten.size()) {
        std::lock_guard<std::mutex> s(m_sperre);
        m_fehler << QStringLiteral("nicht gesendet");
    }
}

void Maschinenattrappe::auflegen()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QByteArray Maschinenattrappe::empfangen() const
{
    std::lock_guard<std::mutex> s(m_sperre);
    return m_alles;
}

QStringList Maschinenattrappe::fehler() const
{
    std::lock_guard<std::mutex> s(m_sperre);
    return m_fehler;
}
