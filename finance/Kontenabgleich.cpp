/*
 * Works out a member's open amount of one kind from the rows of Finanzen and writes it into
 * Mitglieder. speichern lets offenerbetrag add up the rows through a single query that is rebound
 * from call to call, then runs the update statement held for that kind. When the reading fails, no
 * update is run.
 */
#include "finance/Kontenabgleich.h"

#include "core/Finanzkonto.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <array>
#include <optional>

namespace {

const QString buchungsabfrage = QStringLiteral("select Zugang, Abgang from Finanzen where Kennung = ? and ART = ?");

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

struct Kontenabgleich::Impl
{
    explicit Impl(Datenbank& verbindung)
        : db(verbindung)
        , aenderungen{makeAenderung(0), makeAenderung(1), makeAenderung(2)}
    {
        const QVector<Feldinfo> felder = db.felder(QStringLiteral("Finanzen"));
        zugang = feldvon(felder, QStringLiteral("Zugang"));
        abgang = feldvon(felder, QStringLiteral("Abgang"));
    }

    std::unique_ptr<Serienanweisung> makeAenderung(int art)
    {
        // A column name cannot be a bound value, so each kind needs its own statement.
        return std::make_unique<Serienanweisung>(
            db, QStringLiteral("update Mitglieder set %1 = ? where ID = ?").arg(Finanzkonto::offenspalte(art)));
    }

    // The member's rows of the kind, read by the one prepared query.
    bool binden(int mitglied, int art)
    {
        const QVariantList werte{mitglied, Finanzkonto::artbuchstabe(art)};
        // The first call creates the query with its values; later calls only bind new ones.
        if (!abfrage) {
            abfrage = std::make_unique<Vorwaertsabfrage>(db, buchungsabfrage, werte);
            return abfrage->ok();
        }
        return abfrage->neuBinden(werte);
    }

    std::optional<Betrag> offenerbetrag(int mitglied, int art)
    {
        if (!binden(mitglied, art))
            return std::nullopt;
        // Rows with Zugang 50 and 20 and one with Abgang 30 give 40; no rows give 0.
        Betrag offen;
        while (abfrage->naechste())
            offen += betraglesen(abfrage->programmwert(0, zugang ? &*zugang : nullptr))
                     - betraglesen(abfrage->programmwert(1, abgang ? &*abgang : nullptr));
        // The loop also ends when reading breaks off, and a partial sum must not be stored.
        if (!abfrage->ok())
            return std::nullopt;
        return offen;
    }

    // Must stay declared before aenderungen, whose initialisers already use it.
    Datenbank& db;
    std::array<std::unique_ptr<Serienanweisung>, Finanzkonto::artenanzahl> aenderungen;
    std::unique_ptr<Vorwaertsabfrage> abfrage;
    std::optional<Feldinfo> zugang;
    std::optional<Feldinfo> abgang;
};

Kontenabgleich::Kontenabgleich(Datenbank& db)
    : d(std::make_unique<Impl>(db))
{
}

Kontenabgleich::~Kontenabgleich() = default;

bool Kontenabgleich::speichern(int mitglied, int art)
{
    // The kind doubles as the index into aenderungen, where at() throws for one outside the array.
    const std::optional<Betrag> offen = d->offenerbetrag(mitglied, art);
    return offen && d->aenderungen.at(std::size_t(art))->ausfuehren({offenwert(art, *offen), mitglied});
}
