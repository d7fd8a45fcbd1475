#include "core/Tabellenzeilen.h"

#include "core/Textprozeduren.h"

#include <string_view>

Tabellenzeilen::Tabellenzeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest,
                               const QVariantList& parameter)
    : m_abfrage(db,
                QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ") + tabelle
                    + rest,
                parameter),
      m_arten(spalten.size())
{
    const QVector<Feldinfo> felder = db.felder(tabelle);
    for (qsizetype i = 0; i < spalten.size(); ++i)
        for (const Feldinfo& feld : felder)
            if (feld.name.compare(spalten[i], Qt::CaseInsensitive) == 0)
                m_arten[i] = feld;
}

Betrag Tabellenzeilen::betrag(int spalte) const
{
    return betraglesen(wert(spalte));
}

QString Tabellenzeilen::text(int spalte) const
{
    // A text column holding a text, nearly every value read: what
    // feldtextlesen() makes of it, without the way through a QVariant.
    const std::optional<Feldinfo>& art = m_arten[spalte];
    if (art && (art->typ == Feldtyp::Text || art->typ == Feldtyp::Memo)
        && m_abfrage.art(spalte) == Vorwaertsabfrage::Art::Text) {
        const std::string_view utf8 = m_abfrage.text(spalte);
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).replace(QLatin1Char('\''), QLatin1Char('`'));
    }
    return feldtextlesen(wert(spalte));
}

QVariant Tabellenzeilen::wert(int spalte) const
{
    const std::optional<Feldinfo>& art = m_arten[spalte];
    return m_abfrage.programmwert(spalte, art ? &*art : nullptr);
}
