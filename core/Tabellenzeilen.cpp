#include "core/Tabellenzeilen.h"

#include "core/Textprozeduren.h"
#include "platform/DatenbankWerte.h"

#include <QDate>

#include <string_view>

namespace {

// A day as the file keeps it ("2020-12-31") as datumtextbilden() writes
// it ("31.12.2020"): its digits in another order. Nothing for any other
// text (a time of day, no valid day), which takes the general way.
std::optional<QString> tagestext(std::string_view iso)
{
    if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-')
        return std::nullopt;
    int teile[3] = {0, 0, 0};
    for (std::size_t i = 0, teil = 0; i < iso.size(); ++i) {
        if (i == 4 || i == 7) {
            ++teil;
            continue;
        }
        if (iso[i] < '0' || iso[i] > '9')
            return std::nullopt;
        teile[teil] = teile[teil] * 10 + (iso[i] - '0');
    }
    if (!QDate::isValid(teile[0], teile[1], teile[2]))
        return std::nullopt;
    const char text[10] = {iso[8], iso[9], '.', iso[5], iso[6], '.', iso[0], iso[1], iso[2], iso[3]};
    return QString::fromLatin1(text, 10);
}

} // namespace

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
    // A currency column holding a number, nearly every amount read: the
    // amount a Recordset gives, without the way through a QVariant.
    const std::optional<Feldinfo>& art = m_arten[spalte];
    if (art && art->typ == Feldtyp::Currency) {
        if (m_abfrage.art(spalte) == Vorwaertsabfrage::Art::Ganz)
            return Datenbankwerte::waehrungswert(m_abfrage.ganz(spalte));
        if (m_abfrage.art(spalte) == Vorwaertsabfrage::Art::Gleitend)
            return Datenbankwerte::waehrungswert(m_abfrage.gleitend(spalte));
    }
    return betraglesen(wert(spalte));
}

QString Tabellenzeilen::text(int spalte) const
{
    // A text column holding a text or a date column holding a day, nearly
    // every value read: what feldtextlesen() makes of it, without the way
    // through a QVariant.
    const std::optional<Feldinfo>& art = m_arten[spalte];
    if (art && m_abfrage.art(spalte) == Vorwaertsabfrage::Art::Text) {
        const std::string_view utf8 = m_abfrage.text(spalte);
        if (art->typ == Feldtyp::Text || art->typ == Feldtyp::Memo)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
        if (art->typ == Feldtyp::Datum)
            if (const std::optional<QString> tag = tagestext(utf8))
                return *tag;
    }
    return feldtextlesen(wert(spalte));
}

QVariant Tabellenzeilen::wert(int spalte) const
{
    const std::optional<Feldinfo>& art = m_arten[spalte];
    return m_abfrage.programmwert(spalte, art ? &*art : nullptr);
}
