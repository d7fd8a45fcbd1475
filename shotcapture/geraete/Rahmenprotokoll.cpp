#include "shotcapture/geraete/Rahmenprotokoll.h"

#include "core/Textprozeduren.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

namespace {

QString unveraendert(const QString& satz)
{
    return satz;
}

// The SAM's 18 characters: each coordinate gets a leading zero.
QString samverbreitern(const QString& satz)
{
    return satz.left(9) + QLatin1Char('0') + satz.mid(9, 5) + QLatin1Char('0') + satz.mid(14, 4);
}

bool vorzeichen(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

} // namespace

const Rahmenart rikaeasyscore{QStringLiteral("9600,n,8,1"), QByteArray(1, char(211)), Steuerzeichen::nul,
                              Steuerzeichen::soh, Steuerzeichen::eot, QByteArray("+-"), 24, 3, 27, 20, 15,
                              Steuerzeichen::ff, Steuerzeichen::syn, unveraendert};

const Rahmenart sam4000{QStringLiteral("9600,n,8,1"), QByteArray(1, char(178)), Steuerzeichen::nak,
                        Steuerzeichen::stx, Steuerzeichen::etb, QByteArray("+-? "), 23, 2, 25, 18, 14,
                        Steuerzeichen::ack, Steuerzeichen::enq, samverbreitern};

void Rahmenprotokoll::zuruecksetzen()
{
    m_status = Status::leer;
    m_puffer.clear();
    m_genommen = 0;
    m_stille = 0;
}

Protokollschritt Rahmenprotokoll::schritt(const QByteArray& gelesen, QStringList& empfangen)
{
    if (gelesen.isEmpty())
        return still();
    Protokollschritt schritt;
    if (gelesen.front() == m_art.abbruch) {
        m_status = Status::abbruch;
        return schritt;
    }
    sammeln(gelesen);
    if (m_status == Status::ende)
        schritt.neueschuesse = uebernehmen(empfangen);
    return schritt;
}

void Rahmenprotokoll::sammeln(const QByteArray& gelesen)
{
    for (const char c : gelesen) {
        if (c == m_art.anfang) {
            m_status = Status::anfang;
            m_stille = 0;
        } else if (c == m_art.ende) {
            m_status = Status::ende;
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || m_art.auchzeichen.contains(c)) {
            m_puffer.append(QLatin1Char(c));
        }
    }
}

// The records of the transmission, each once: text that arrives after the
// end mark (a repeated transmission, say) is collected, but the records
// of this transmission already looked at are not taken again. A record
// the count promises but that did not arrive whole is skipped.
bool Rahmenprotokoll::uebernehmen(QStringList& empfangen)
{
    QString anzahltext = m_puffer.mid(m_art.anzahlstelle - 1, m_art.anzahlbreite);
    if (ziffernpruefen(anzahltext) == 0)
        return false;
    const int anzahl = anzahltext.toInt();
    bool neu = false;
    for (int k = m_genommen; k < anzahl; ++k) {
        const int stelle = m_art.satzstelle - 1 + k * m_art.satzlaenge;
        if (stelle + m_art.satzlaenge > m_puffer.size())
            break;
        const QString gesendet = m_puffer.mid(stelle, m_art.satzlaenge);
        if (!vorzeichen(gesendet[8]) || !vorzeichen(gesendet[m_art.ystelle - 1]))
            continue;
        const QString satz = m_art.satzbilden(gesendet);
        if (Schussdatensatz::gueltig(satz) && empfangen.size() < 60) {
            empfangen.append(satz);
            neu = true;
        }
    }
    m_genommen = std::max(m_genommen, anzahl);
    return neu;
}

Protokollschritt Rahmenprotokoll::still()
{
    Protokollschritt schritt;
    switch (m_status) {
    case Status::ende:
        schritt.senden = QByteArray(1, m_art.quittung);
        zuruecksetzen();
        break;
    case Status::leer:
    case Status::abbruch:
        schritt.senden = QByteArray(1, m_art.abfrage);
        break;
    case Status::anfang:
        // The machine went quiet inside a transmission: after a while the
        // user is told, and polling starts over.
        if (++m_stille >= stillegrenze) {
            schritt.meldung = keineantworttext;
            zuruecksetzen();
        }
        break;
    }
    return schritt;
}
