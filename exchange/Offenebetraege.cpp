/*
 * Adds a change to one of three open-amount columns of Mitglieder. The kind picks an index, and
 * the index picks the column name and a pair of statements; the old value is read, the sum is made
 * here and the second statement writes it back. The statements work on the Datenbank, so an
 * Offenbuchung must not outlive it.
 */
#include "exchange/Offenebetraege.h"

#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

namespace {

// The column of a booking kind, or -1 for a kind without one.
int spalteVon(const QString& art)
{
    return art == QLatin1String("B") ? 0 : art == QLatin1String("K") ? 1 : art == QLatin1String("S") ? 2 : -1;
}

const std::array<const char*, 3> spaltennamen{"Beitrag_offen", "Kosten_offen", "Stunden_offen"};

} // namespace

bool offenenbetragbewegen(Datenbank& db, int mitglied, const QString& art, Betrag aenderung)
{
    return Offenbuchung(db).bewegen(mitglied, art, aenderung);
}

Offenbuchung::Offenbuchung(Datenbank& db) : m_db(db) {}

// Defaulted here because the header only declares Vorwaertsabfrage, and unique_ptr needs the full
// type to delete it.
Offenbuchung::~Offenbuchung() = default;

bool Offenbuchung::bewegen(int mitglied, const QString& art, Betrag aenderung)
{
    const int stelle = spalteVon(art);
    if (stelle < 0 || aenderung.istNull())
        return true;
    Spalte& s = m_spalten[std::size_t(stelle)];
    const QString name = QString::fromLatin1(spaltennamen[std::size_t(stelle)]);
    if (!s.lesen) {
        for (const Feldinfo& f : m_db.felder(QStringLiteral("Mitglieder")))
            if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                s.feld = f;
        s.lesen = std::make_unique<Vorwaertsabfrage>(
            m_db, QStringLiteral("select ") + name + QStringLiteral(" from Mitglieder where ID = ?"), QVariantList{mitglied});
        s.schreiben = std::make_unique<Serienanweisung>(
            m_db, QStringLiteral("update Mitglieder set ") + name + QStringLiteral(" = ? where ID = ?"));
    } else if (!s.lesen->neuBinden({mitglied})) {
        return false;
    }
    QVariant alt;
    if (s.lesen->naechste())
        alt = s.lesen->programmwert(0, &s.feld);
    // Reads to the end, so that ok() judges the finished read before the write starts.
    while (s.lesen->naechste()) {
    }
    if (!s.lesen->ok())
        return false;
    QVariant neu;
    // Hours are summed as float, a null old value counting as 0: 2.5 plus 1.5 stores 4.
    if (stelle == 2)
        neu = alt.toFloat() + float(aenderung.alsDouble());
    else
        neu = QVariant::fromValue((alt.isNull() ? Betrag() : alt.value<Betrag>()) + aenderung);
    return s.schreiben->ausfuehren({neu, mitglied});
}
