#pragma once

#include "shotcapture/geraete/Maschinenprotokoll.h"

// The protocol of the machines that are polled and send their shots as one
// framed transmission (Rika Easy Score, SAM 4000): a quiet poll asks the
// idle machine; the transmission's characters are collected across polls
// between its start and end marks; at the end mark its records are taken;
// the next quiet poll acknowledges it and starts over. What differs
// between the machines is data (`Rahmenart`).
struct Rahmenart
{
    QString leitung;
    QByteArray anmeldung;
    char abbruch;          // as the first byte of a poll's text: the machine refuses
    char anfang;           // start mark
    char ende;             // end mark
    QByteArray auchzeichen; // kept besides "A"-"Z" and "0"-"9"
    int anzahlstelle;      // 1-based position and width of the record count
    int anzahlbreite;
    int satzstelle;        // 1-based position of the first record
    int satzlaenge;
    int ystelle;           // 1-based position of the y sign in a record as sent
    char quittung;         // sent at the first quiet poll after the end mark
    char abfrage;          // sent at a quiet poll while idle or refused
    QString (*satzbilden)(const QString& gesendet); // to the 20-character record
};

extern const Rahmenart rikaeasyscore;
extern const Rahmenart sam4000;

class Rahmenprotokoll : public Maschinenprotokoll
{
public:
    explicit Rahmenprotokoll(const Rahmenart& art) : m_art(art) {}

    QString leitung() const override { return m_art.leitung; }
    QByteArray anmeldung() const override { return m_art.anmeldung; }
    int zeichnenbis() const override { return 60; }
    bool protokolliert() const override { return false; }
    void zuruecksetzen() override;
    Protokollschritt schritt(const QByteArray& gelesen, QStringList& empfangen) override;

    // Quiet polls inside a transmission before it counts as broken off.
    static constexpr int stillegrenze = 20;

private:
    enum class Status { leer, abbruch, anfang, ende };

    void sammeln(const QByteArray& gelesen);
    bool uebernehmen(QStringList& empfangen);
    Protokollschritt still();

    const Rahmenart& m_art;
    Status m_status = Status::leer;
    QString m_puffer;
    int m_genommen = 0; // records of this transmission already taken or skipped
    int m_stille = 0;   // quiet polls since the start mark
};
