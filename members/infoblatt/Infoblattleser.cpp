/*
 * Builds a select over one table and reads its rows forward, giving each value by its position in
 * the column list. The constructor pairs every column with its field description, which wert hands
 * on for the conversion.
 */
#include "members/infoblatt/Infoblattleser.h"

namespace {

QString abfrage(const QString& tabelle, const QStringList& spalten, const QString& rest)
{
    return QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle
           + (rest.isEmpty() ? QString() : QLatin1Char(' ') + rest);
}

} // namespace

Infoblattleser::Infoblattleser(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest,
                               const QVariantList& parameter)
    : m_abfrage(db, abfrage(tabelle, spalten, rest), parameter)
{
    const QVector<Feldinfo> felder = db.felder(tabelle);
    m_felder.reserve(size_t(spalten.size()));
    for (const QString& spalte : spalten) {
        std::optional<Feldinfo> gefunden;
        for (const Feldinfo& f : felder)
            if (f.name.compare(spalte, Qt::CaseInsensitive) == 0)
                gefunden = f;
        // Stored even when no field matched, so that m_felder keeps the positions of `spalten`;
        // wert then passes a null pointer for that column.
        m_felder.push_back(gefunden);
    }
}

std::optional<QString> Infoblattleser::fehler() const
{
    return m_abfrage.ok() ? std::nullopt : std::optional<QString>(m_abfrage.fehler());
}

QVariant Infoblattleser::wert(int spalte) const
{
    const std::optional<Feldinfo>& feld = m_felder[size_t(spalte)];
    return m_abfrage.programmwert(spalte, feld ? &*feld : nullptr);
}
