/*
 * Lowers one open amount by reading the member's row, subtracting in the program and writing the
 * result back by ID. The kind number ties the parts together: it is the column's place in the
 * select as well as the index of the field description and of the update statement. The
 * constructor prepares what does not depend on a member, and the query follows with the first
 * member asked for.
 */
#include "finance/Offenbetragssenkung.h"

#include "core/Finanzkonto.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <array>
#include <optional>

namespace {

// Ignores case in the name; a missing column gives no description, and senken() then passes a null
// pointer on.
std::optional<Feldinfo> feldvon(const QVector<Feldinfo>& felder, const QString& name)
{
    for (const Feldinfo& f : felder)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return std::nullopt;
}

// Hours are kept in single precision, money exactly.
QVariant offenwert(int art, Betrag offen)
{
    return art == Finanzkonto::stunden ? QVariant(offen.alsDouble()) : QVariant::fromValue(offen);
}

} // namespace

struct Offenbetragssenkung::Impl
{
    explicit Impl(Datenbank& verbindung)
        : db(verbindung)
    {
        const QVector<Feldinfo> felder = db.felder(QStringLiteral("Mitglieder"));
        for (int art = 0; art < Finanzkonto::artenanzahl; ++art) {
            spalten[std::size_t(art)] = feldvon(felder, Finanzkonto::offenspalte(art));
            // A placeholder can stand for a value but not for a column name, so each kind needs
            // its own statement.
            aenderungen[std::size_t(art)] = std::make_unique<Serienanweisung>(
                db, QStringLiteral("update Mitglieder set %1 = ? where ID = ?").arg(Finanzkonto::offenspalte(art)));
        }
    }

    // The member's stored open amounts, read by the one prepared query.
    bool binden(int mitglied)
    {
        // The first call creates the query with this member already bound; later calls only bind
        // the new ID.
        if (!abfrage) {
            abfrage = std::make_unique<Vorwaertsabfrage>(
                db, QStringLiteral("select Beitrag_offen, Stunden_offen, Kosten_offen from Mitglieder where ID = ?"),
                QVariantList{mitglied});
            return abfrage->ok();
        }
        return abfrage->neuBinden({mitglied});
    }

    Datenbank& db;
    std::array<std::optional<Feldinfo>, Finanzkonto::artenanzahl> spalten;
    std::array<std::unique_ptr<Serienanweisung>, Finanzkonto::artenanzahl> aenderungen;
    std::unique_ptr<Vorwaertsabfrage> abfrage;
};

Offenbetragssenkung::Offenbetragssenkung(Datenbank& db)
    : d(std::make_unique<Impl>(db))
{
}

// Defined here because unique_ptr can delete Impl only where its type is complete.
Offenbetragssenkung::~Offenbetragssenkung() = default;

bool Offenbetragssenkung::senken(int mitglied, int art, Betrag betrag)
{
    static_assert(Finanzkonto::beitraege == 0 && Finanzkonto::stunden == 1 && Finanzkonto::kosten == 2,
                  "the query reads the open amounts in the order of the kinds");
    if (!d->binden(mitglied))
        return false;
    // No row has two causes: ok() gives true for an unknown member and false for a failed read.
    if (!d->abfrage->naechste())
        return d->abfrage->ok(); // not stored
    const auto& spalte = d->spalten.at(std::size_t(art));
    const QVariant offen = d->abfrage->programmwert(art, spalte ? &*spalte : nullptr);
    if (offen.isNull())
        return true;
    // The values follow the statement's placeholders, amount before ID: 50.00 open less a payment
    // of 20.00 writes 30.00.
    return d->aenderungen.at(std::size_t(art))->ausfuehren({offenwert(art, betraglesen(offen) - betrag), mitglied});
}
