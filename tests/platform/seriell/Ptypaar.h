#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

// Two pseudo-terminals joined by socat, as a null-modem cable between the
// program's port (`programmseite`) and a scripted machine (`maschinenseite`).
// The pair ends with this object; only the socat started here is stopped.
class Ptypaar
{
public:
    Ptypaar();
    ~Ptypaar();
    Ptypaar(const Ptypaar&) = delete;
    Ptypaar& operator=(const Ptypaar&) = delete;

    bool bereit() const { return m_bereit; }
    QString programmseite() const;
    QString maschinenseite() const;
    // Pulls the cable: socat ends, both ends lose their line.
    void trennen();

private:
    QTemporaryDir m_ordner;
    QProcess m_socat;
    bool m_bereit = false;
};

// A scoring machine played by a script on its own thread, byte for byte on
// the machine's end of a pty pair. The script waits for what the program
// must send and sends what the machine would; every byte it received is
// kept, and a wait that runs out is noted as a fault for the test.
class Maschinenattrappe
{
public:
    using Skript = std::function<void(Maschinenattrappe&)>;

    Maschinenattrappe(const QString& geraet, Skript skript);
    ~Maschinenattrappe();

    // Waits until what was read since the last wait holds `erwartet`, and
    // drops what was read up to its end; false when `ms` run out first.
    bool warteAuf(const QByteArray& erwartet, int ms = 10000);
    // Waits until `bedingung` holds (something the program did), polling
    // it; false, noted as a fault, when `ms` run out first.
    bool warteBis(const std::function<bool()>& bedingung, int ms = 10000);
    void sende(const QByteArray& daten);
    // The machine closes its end of the line.
    void auflegen();
    // Waits for the end of the script.
    void beenden();

    QByteArray empfangen() const;   // every byte from the program
    QStringList fehler() const;     // waits that ran out
    bool fertig() const { return m_fertig; }

private:
    int m_fd = -1;
    QByteArray m_ungelesen;
    QByteArray m_alles;
    QStringList m_fehler;
    mutable std::mutex m_sperre;
    std::atomic<bool> m_fertig{false};
    std::thread m_faden;
};
