#pragma once

#include "platform/seriell/Leitungseinstellung.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>

// One serial port as the scoring-machine windows use it: open port 1 to 8
// (its device from the `Schnittstellentabelle`) with a line-settings text,
// write bytes, read everything that has arrived, close. No port events are
// needed by the caller: it polls. When the other end hangs up (the device
// is unplugged, the machine or its line goes away) the port reports a read
// error without end; the port is then closed at once, `unterbrochen` is
// emitted once and `getrennt()` tells so until the next opening.
class SeriellerAnschluss : public QObject
{
    Q_OBJECT

public:
    explicit SeriellerAnschluss(QObject* parent = nullptr);
    ~SeriellerAnschluss() override;

    // False, with the port closed, when the number, the settings or the
    // device are unusable; an open port is first closed.
    bool oeffnen(int nummer, const QString& einstellungen);
    void schliessen();
    bool offen() const;
    // False (and nothing written) when the port is not open.
    bool schreiben(const QByteArray& daten);
    // Everything received since the last reading; empty when nothing came.
    QByteArray lesen();
    // A blocking pause of `ms` milliseconds on the port, during which what
    // arrives is kept for the next reading.
    void warten(int ms);
    // Waits until something has arrived, at most `ms` milliseconds; what
    // came is kept for the next reading. False when nothing came in time.
    bool antwortAbwarten(int ms);

    bool getrennt() const { return m_getrennt; }
    QString geraet() const { return m_port.portName(); }
    Leitungseinstellung leitung() const { return m_leitung; }

signals:
    void unterbrochen();

private:
    void fehler(QSerialPort::SerialPortError fehlerart);
    void abholen(int ms);

    QSerialPort m_port;
    QByteArray m_rest; // what arrived before a hang-up closed the port
    Leitungseinstellung m_leitung;
    bool m_getrennt = false;
};
