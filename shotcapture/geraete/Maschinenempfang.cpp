/*
 * Runs the exchange with one scoring machine: each poll hands the bytes that arrived to the
 * protocol object of the chosen machine, sends back what it asks for and reports records and
 * messages by signal. Opening chooses the protocol, and polling does nothing while the port is
 * closed. Sending a telegram reads the port itself, so the answers it takes do not reach the
 * protocol.
 */
#include "shotcapture/geraete/Maschinenempfang.h"

#include "core/Textdatei.h"
#include "platform/seriell/SeriellerAnschluss.h"

#include <QTimer>

Maschinenempfang::Maschinenempfang(SeriellerAnschluss& port, const QString& protokolldatei, QObject* parent)
    : QObject(parent), m_port(port), m_protokolldatei(protokolldatei),
      m_protokoll(maschinenprotokoll(m_maschine))
{
    // The hang-up is told after the port's own error handling has ended.
    connect(&m_port, &SeriellerAnschluss::unterbrochen, this, &Maschinenempfang::unterbrochen, Qt::QueuedConnection);
}

Maschinenempfang::~Maschinenempfang() = default;

bool Maschinenempfang::oeffnen(int maschine, int portnummer, int pause)
{
    // An index outside the range takes the nearest machine, so 5 becomes DISAG, and the cast
    // yields a named enumerator.
    m_maschine = Auswertemaschine(std::clamp(maschine, 0, 2));
    m_protokoll = maschinenprotokoll(m_maschine);
    if (!m_port.oeffnen(portnummer, m_protokoll->leitung()))
        return false;
    const QByteArray anmeldung = m_protokoll->anmeldung();
    if (!anmeldung.isEmpty()) {
        m_port.schreiben(anmeldung);
        m_port.warten(pause);
        // The answer to the log-in is read and dropped, or the first poll would take it as data.
        m_port.lesen();
    }
    return m_port.offen();
}

void Maschinenempfang::schliessen()
{
    m_port.schliessen();
}

bool Maschinenempfang::offen() const
{
    return m_port.offen();
}

int Maschinenempfang::zeichnenbis() const
{
    return m_protokoll->zeichnenbis();
}

void Maschinenempfang::leeren()
{
    empfangen.clear();
    // The protocol must be reset along with the list: a count of records already taken, if kept,
    // would make it skip the first ones of the next reception.
    m_protokoll->zuruecksetzen();
}

void Maschinenempfang::abfragen()
{
    if (!m_port.offen())
        return;
    const Protokollschritt schritt = m_protokoll->schritt(m_port.lesen(), empfangen);
    // The answer goes out before the signals, because directly connected slots run inside the emit
    // and could keep the machine waiting.
    if (!schritt.senden.isEmpty())
        m_port.schreiben(schritt.senden);
    if (m_protokoll->protokolliert())
        protokollieren(schritt.protokoll);
    if (schritt.neueschuesse)
        emit neueSchuesse();
    if (!schritt.meldung.isEmpty())
        emit meldung(schritt.meldung);
}

bool Maschinenempfang::telegrammsenden(const QString& telegramm, int enqpause, int telegrammpause)
{
    // Nothing to send counts as success, since false is kept for a machine that did not answer the
    // ENQ.
    if (telegramm.isEmpty() || !m_port.offen())
        return true;
    m_port.schreiben(QByteArray(1, Steuerzeichen::enq));
    protokollieren({QStringLiteral("out =  5 SENQ")});
    // The answer ends the wait: a late one would otherwise be taken by the
    // next poll as the machine's data, and the log would say "no answer".
    m_port.antwortAbwarten(enqpause);
    const QByteArray antwort = m_port.lesen();
    protokollieren({QStringLiteral("in =  ") + QString::fromLatin1(antwort)});
    const QByteArray gesendet = telegrammrahmen(telegramm.toLatin1());
    m_port.schreiben(gesendet);
    protokollieren({QStringLiteral("out = ") + QString::fromLatin1(gesendet)});
    m_port.antwortAbwarten(telegrammpause);
    protokollieren({QStringLiteral("in =  ") + QString::fromLatin1(m_port.lesen())});
    // The telegram is sent even without an answer to the ENQ; what comes back after it is only
    // logged.
    return !antwort.isEmpty();
}

void Maschinenempfang::protokollbeginnen()
{
    Textdatei::schreiben(m_protokolldatei, {QStringLiteral("Start")});
}

void Maschinenempfang::protokollieren(const QStringList& zeilen)
{
    if (!zeilen.isEmpty())
        Textdatei::anhaengen(m_protokolldatei, zeilen);
}

void Maschinenempfang::unterbrochen()
{
    emit meldung(keineantworttext);
}
