#pragma once

#include "shotcapture/geraete/Maschinenprotokoll.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class SeriellerAnschluss;

// The reception of the scoring-machine import window without the window:
// it opens the machine's port, runs one protocol step per poll, sends the
// answers, keeps the received shot records and writes the DISAG's traffic
// into the log file. Messages go to the window through `meldung`; the
// window redraws the target when `neueSchuesse` comes.
class Maschinenempfang : public QObject
{
    Q_OBJECT

public:
    Maschinenempfang(SeriellerAnschluss& port, const QString& protokolldatei, QObject* parent = nullptr);
    ~Maschinenempfang() override;

    // The machine of the settings (0 Rika, 1 SAM, 2 DISAG) on port 1 to 8,
    // with the log-in byte where the machine wants one; false when the port
    // cannot be opened. `pause` is the wait after the log-in byte.
    bool oeffnen(int maschine, int portnummer, int pause);
    void schliessen();
    bool offen() const;
    Auswertemaschine maschine() const { return m_maschine; }
    int zeichnenbis() const;

    // A new reception: records, buffer and state empty.
    void leeren();
    // One poll step; nothing while the port is closed.
    void abfragen();
    // ENQ, the wait for its answer, the telegram with its checksum and CR,
    // the wait for its answer; every step logged. A wait ends when the
    // answer is there, at the latest after its pause. Nothing is sent on a
    // closed port or for an empty text. False when the machine gave no
    // answer to the ENQ.
    bool telegrammsenden(const QString& telegramm, int enqpause, int telegrammpause);

    // Starts the log anew with the line "Start".
    void protokollbeginnen();

    QStringList empfangen; // `liempfang`: the records in order of arrival

signals:
    void neueSchuesse();
    void meldung(const QString& text);

private:
    void protokollieren(const QStringList& zeilen);
    void unterbrochen();

    SeriellerAnschluss& m_port;
    QString m_protokolldatei;
    Auswertemaschine m_maschine = Auswertemaschine::rika;
    std::unique_ptr<Maschinenprotokoll> m_protokoll;
};
