#pragma once

#include <QSerialPort>
#include <QString>

#include <optional>

// The line settings of a serial port as the settings text gives them:
// "baud,parity,data bits,stop bits", for example "9600,n,8,1". Parity is
// one of n (none), e (even), o (odd), m (mark), s (space); stop bits 1, 1.5
// or 2; data bits 5 to 8.
struct Leitungseinstellung
{
    qint32 baud = 9600;
    QSerialPort::Parity paritaet = QSerialPort::NoParity;
    QSerialPort::DataBits datenbits = QSerialPort::Data8;
    QSerialPort::StopBits stoppbits = QSerialPort::OneStop;

    bool operator==(const Leitungseinstellung&) const = default;

    // Nothing when the text is not of that form.
    static std::optional<Leitungseinstellung> ausText(const QString& text);
};
