#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// The serial protocol of one scoring machine, fed with what the port
// received at each poll and answering with what must be sent back. It
// appends the shot records it accepts to the received list the caller
// keeps; it neither reads nor writes the port itself, so a test can feed
// it byte for byte.

// The machines the settings offer, by their index there.
enum class Auswertemaschine { rika = 0, sam = 1, disag = 2 };

// What one poll step asks of its window.
struct Protokollschritt
{
    QByteArray senden;      // the answer, sent at once
    QStringList protokoll;  // lines for the traffic log (the DISAG's only)
    QString meldung;        // a message the user must confirm
    bool neueschuesse = false;
};

class Maschinenprotokoll
{
public:
    virtual ~Maschinenprotokoll() = default;

    virtual QString leitung() const = 0;       // the line settings, "9600,n,8,1"
    virtual QByteArray anmeldung() const = 0;  // the log-in byte sent after opening; empty when none
    virtual int zeichnenbis() const = 0;       // the last shot number drawn after a step
    virtual bool protokolliert() const = 0;    // whether its traffic goes into the log
    // A new reception: buffer and state empty.
    virtual void zuruecksetzen() = 0;
    // One poll: `gelesen` is everything that arrived since the last one
    // (empty for a quiet poll); accepted records are appended to `empfangen`.
    virtual Protokollschritt schritt(const QByteArray& gelesen, QStringList& empfangen) = 0;
};

std::unique_ptr<Maschinenprotokoll> maschinenprotokoll(Auswertemaschine maschine);

// The message when a machine breaks off a transmission, or its line goes
// away: the advice of the window's hints.
extern const QString keineantworttext;

// Control bytes of the protocols.
namespace Steuerzeichen {
constexpr char nul = 0, soh = 1, stx = 2, eot = 4, enq = 5, ack = 6, ff = 12, cr = 13, nak = 21, syn = 22, etb = 23;
}

// The checksum of a DISAG telegram: the exclusive or of all its bytes, 32
// added to a result below 32.
int pruefsummebilden(const QByteArray& telegramm);
// A telegram as it goes out: the text, its checksum byte and CR.
QByteArray telegrammrahmen(const QByteArray& telegramm);
