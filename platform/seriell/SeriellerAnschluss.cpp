/*
 * Runs a serial port by blocking waits with a time limit instead of events. oeffnen sets the port
 * up; schreiben, lesen, warten and antwortAbwarten then work on it. A hang-up can show during any
 * of these waits: fehler then saves the received bytes in m_rest and closes the port, which is why
 * the methods ask offen() again after waiting. Bytes in m_rest stay readable after the close until
 * lesen takes them or the next oeffnen drops them.
 */
#include "platform/seriell/SeriellerAnschluss.h"

#include "platform/seriell/Schnittstellentabelle.h"

#include <QDeadlineTimer>

SeriellerAnschluss::SeriellerAnschluss(QObject* parent) : QObject(parent)
{
    connect(&m_port, &QSerialPort::errorOccurred, this, &SeriellerAnschluss::fehler);
}

SeriellerAnschluss::~SeriellerAnschluss()
{
    schliessen();
}

bool SeriellerAnschluss::oeffnen(int nummer, const QString& einstellungen)
{
    schliessen();
    // Reset before the first check, so that even a failed opening forgets the last hang-up and its
    // leftover bytes.
    m_getrennt = false;
    m_rest.clear();
    const QString pfad = Schnittstellentabelle::geraet(nummer);
    const auto leitung = Leitungseinstellung::ausText(einstellungen);
    if (pfad.isEmpty() || !leitung)
        return false;
    m_leitung = *leitung;
    m_port.setPortName(pfad);
    if (!m_port.open(QIODevice::ReadWrite))
        return false;
    // The chain stops at the first setting the port refuses; the port is then closed again, so a
    // half-configured one is never left open.
    const bool gesetzt = m_port.setBaudRate(m_leitung.baud) && m_port.setParity(m_leitung.paritaet) &&
                         m_port.setDataBits(m_leitung.datenbits) && m_port.setStopBits(m_leitung.stoppbits) &&
                         m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!gesetzt)
        schliessen();
    return gesetzt;
}

void SeriellerAnschluss::schliessen()
{
    if (m_port.isOpen())
        m_port.close();
    m_port.clearError();
}

bool SeriellerAnschluss::offen() const
{
    return m_port.isOpen();
}

bool SeriellerAnschluss::schreiben(const QByteArray& daten)
{
    if (!offen())
        return false;
    if (m_port.write(daten) != daten.size())
        return false;
    // One of flush and waitForBytesWritten: both together time out.
    return m_port.isOpen() && m_port.waitForBytesWritten(1000);
}

QByteArray SeriellerAnschluss::lesen()
{
    abholen(0);
    // Copied after abholen, since a hang-up noticed there moves the port's bytes into m_rest and
    // closes the port.
    QByteArray gelesen = m_rest;
    m_rest.clear();
    if (offen())
        gelesen += m_port.readAll();
    return gelesen;
}

void SeriellerAnschluss::warten(int ms)
{
    abholen(ms);
}

bool SeriellerAnschluss::antwortAbwarten(int ms)
{
    const QDeadlineTimer frist(ms);
    // Bytes already buffered, or saved from a hang-up, end the wait before it begins.
    while (m_rest.isEmpty() && offen() && m_port.bytesAvailable() == 0 && !frist.hasExpired()) {
        const bool neu = m_port.waitForReadyRead(int(frist.remainingTime()));
        if (!neu && m_port.error() != QSerialPort::TimeoutError && m_port.error() != QSerialPort::NoError)
            break;
        m_port.clearError();
    }
    return !m_rest.isEmpty() || (offen() && m_port.bytesAvailable() > 0);
}

// Takes what the device holds into the port's buffer, waiting up to `ms`.
void SeriellerAnschluss::abholen(int ms)
{
    const QDeadlineTimer frist(ms);
    // The body runs at least once, so abholen(0) still takes in what is waiting at the device.
    do {
        if (!offen())
            return;
        const bool neu = m_port.waitForReadyRead(int(frist.remainingTime()));
        if (!neu && m_port.error() != QSerialPort::TimeoutError && m_port.error() != QSerialPort::NoError)
            return;
        // A timeout stays set as the port's error; it is cleared so that the next round judges its
        // own result.
        m_port.clearError();
    } while (!frist.hasExpired());
}

// A hang-up makes the port report read errors without end: close it at once.
void SeriellerAnschluss::fehler(QSerialPort::SerialPortError fehlerart)
{
    if (fehlerart != QSerialPort::ReadError && fehlerart != QSerialPort::ResourceError)
        return;
    // Further errors after the close end here, so one hang-up emits the signal once.
    if (!m_port.isOpen())
        return;
    // Read before closing, because close discards the port's read buffer.
    m_rest += m_port.readAll();
    m_port.close();
    m_getrennt = true;
    emit unterbrochen();
}
