#include "finance/Kontobuch.h"

#include "core/Spaltenwerte.h"
#include "core/Tabellenzeilen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace Kontobuch {

namespace {

constexpr std::array<const char*, 7> buchungsspalten{"Belegnr", "Datum",   "Gruppe", "Verwendung",
                                                     "Einnahme", "Ausgabe", "ID"};
enum Spalte { Belegnr, Datum, Gruppe, Verwendung, Einnahme, Ausgabe, Id };

// The columns the bookings are read from; one the table lacks reads as
// Null, as a recordset's missing field does, except the three the list is
// ordered by (without them the account cannot be read).
struct Spaltenplan
{
    QStringList spalten;
    bool belegnrGanzzahlig = false; // a whole-number column: its stored number is the number read
};

std::optional<Spaltenplan> spaltenplan(Datenbank& db, const QString& konto)
{
    const QVector<Feldinfo> felder = db.felder(tabellenname(konto));
    Spaltenplan plan;
    for (std::size_t spalte = 0; spalte < buchungsspalten.size(); ++spalte) {
        const QLatin1String name(buchungsspalten[spalte]);
        const auto feld = std::find_if(felder.begin(), felder.end(), [name](const Feldinfo& f) {
            return f.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        const bool vorhanden = feld != felder.end();
        if (!vorhanden && (spalte == Datum || spalte == Einnahme || spalte == Ausgabe))
            return std::nullopt;
        plan.spalten << (vorhanden ? QString(name) : QStringLiteral("null"));
        if (vorhanden && spalte == Belegnr)
            plan.belegnrGanzzahlig = feld->typ == Feldtyp::Long || feld->typ == Feldtyp::Short;
    }
    return plan;
}

Buchung zeilenbuchung(const Tabellenzeilen& z)
{
    return {ganzzahllesen(z.wert(Belegnr)), z.text(Datum),   z.text(Gruppe),         z.text(Verwendung),
            z.betrag(Einnahme),             z.betrag(Ausgabe), z.wert(Id).toInt()};
}

// An amount as the engine orders it, for the amounts the program stores:
// Null first, then numbers by their value. Nothing for a text or a whole
// number beyond 2^53 (a double would not hold it exactly).
struct Betragsfolge
{
    bool belegt = false;
    double zahl = 0;

    static std::optional<Betragsfolge> lesen(const Vorwaertsabfrage& abfrage, int spalte)
    {
        constexpr qint64 exakt = qint64(1) << 53;
        switch (abfrage.art(spalte)) {
        case Vorwaertsabfrage::Art::Null:
            return Betragsfolge{};
        case Vorwaertsabfrage::Art::Gleitend:
            return Betragsfolge{true, abfrage.gleitend(spalte)};
        case Vorwaertsabfrage::Art::Ganz:
            if (const qint64 wert = abfrage.ganz(spalte); wert >= -exakt && wert <= exakt)
                return Betragsfolge{true, double(wert)};
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    int vergleichen(const Betragsfolge& b) const
    {
        if (belegt != b.belegt)
            return belegt ? 1 : -1;
        return zahl < b.zahl ? -1 : (b.zahl < zahl ? 1 : 0);
    }
};

// The bookings of an account as read, their days, groups and purposes each
// kept once under a number (a book repeats them row after row, so the rows
// share their texts), put into the list's order: by date, income and
// expense as the engine orders them, rows equal in all three in the order
// of the table, as the engine's sort leaves them.
class Kontozeilen
{
public:
    explicit Kontozeilen(bool belegnrGanzzahlig) : m_belegnrGanzzahlig(belegnrGanzzahlig) {}

    // False for a row with an amount of a kind the program does not store:
    // the engine then orders the rows.
    bool aufnehmen(const Tabellenzeilen& z)
    {
        const std::optional<Betragsfolge> einnahme = Betragsfolge::lesen(z.abfrage(), Einnahme);
        const std::optional<Betragsfolge> ausgabe = Betragsfolge::lesen(z.abfrage(), Ausgabe);
        if (!einnahme || !ausgabe)
            return false;
        m_zeilen.push_back({belegnummer(z), kennung(z), m_datum.aufnehmen(z, Datum), m_gruppe.aufnehmen(z, Gruppe),
                            m_verwendung.aufnehmen(z, Verwendung), z.betrag(Einnahme), z.betrag(Ausgabe), *einnahme,
                            *ausgabe});
        m_tage = std::max(m_tage, m_zeilen.back().datum + 1);
        return true;
    }

    QVector<Buchung> geordnet()
    {
        QVector<Buchung> buchungen;
        buchungen.reserve(qsizetype(m_zeilen.size()));
        for (const int i : folge()) {
            const Zeile& z = m_zeilen[std::size_t(i)];
            buchungen.push_back({z.belegnr, m_datum.text(z.datum), m_gruppe.text(z.gruppe),
                                 m_verwendung.text(z.verwendung), z.einnahme, z.ausgabe, z.id});
        }
        return buchungen;
    }

private:
    struct Zeile
    {
        qint32 belegnr;
        int id;
        int datum;
        int gruppe;
        int verwendung;
        Betrag einnahme;
        Betrag ausgabe;
        Betragsfolge einnahmefolge;
        Betragsfolge ausgabefolge;
    };

    // What ganzzahllesen() makes of the stored document number, without its
    // text when the column holds it as a number.
    qint32 belegnummer(const Tabellenzeilen& z) const
    {
        if (m_belegnrGanzzahlig && z.abfrage().art(Belegnr) == Vorwaertsabfrage::Art::Ganz)
            if (const qint64 wert = z.abfrage().ganz(Belegnr); wert >= 0 && wert <= std::numeric_limits<qint32>::max())
                return qint32(wert);
        return ganzzahllesen(z.wert(Belegnr));
    }

    // The ID as its number; Null (a table without IDs) reads 0.
    static int kennung(const Tabellenzeilen& z)
    {
        return z.abfrage().art(Id) == Vorwaertsabfrage::Art::Ganz ? z.ganz(Id) : z.wert(Id).toInt();
    }

    // The rows (by their place in the table) grouped by day through
    // counting, and only the few rows of each day sorted by their amounts:
    // the work grows with the rows, not with their logarithm as one sort
    // of all of them would.
    std::vector<int> folge()
    {
        m_datum.ordnen();
        std::vector<int> tage(std::size_t(m_tage), 0);
        std::iota(tage.begin(), tage.end(), 0);
        std::sort(tage.begin(), tage.end(), [this](int a, int b) { return m_datum.vergleichen(a, b) < 0; });
        std::vector<int> platz(std::size_t(m_tage), 0);
        for (const Zeile& z : m_zeilen)
            ++platz[std::size_t(z.datum)];
        // The counts become each day's first place, the days in their order.
        int belegt = 0;
        for (const int tag : tage)
            belegt += std::exchange(platz[std::size_t(tag)], belegt);
        std::vector<int> folge(m_zeilen.size());
        for (std::size_t i = 0; i < m_zeilen.size(); ++i)
            folge[std::size_t(platz[std::size_t(m_zeilen[i].datum)]++)] = int(i);
        // Days the engine holds equal (a date stored as 5 and as 5.0) sort as one.
        for (auto tag = folge.begin(); tag != folge.end();) {
            const int datum = m_zeilen[std::size_t(*tag)].datum;
            const auto ende = std::find_if(tag, folge.end(), [this, datum](int i) {
                return m_datum.vergleichen(m_zeilen[std::size_t(i)].datum, datum) != 0;
            });
            std::sort(tag, ende, [this](int a, int b) { return nachBetraegenVor(a, b); });
            tag = ende;
        }
        return folge;
    }

    bool nachBetraegenVor(int a, int b) const
    {
        const Zeile& x = m_zeilen[std::size_t(a)];
        const Zeile& y = m_zeilen[std::size_t(b)];
        if (const int r = x.einnahmefolge.vergleichen(y.einnahmefolge); r != 0)
            return r < 0;
        if (const int r = x.ausgabefolge.vergleichen(y.ausgabefolge); r != 0)
            return r < 0;
        return a < b;
    }

    bool m_belegnrGanzzahlig;
    Spaltenwerte m_datum{Spaltenwerte::Inhalt::Text};
    Spaltenwerte m_gruppe{Spaltenwerte::Inhalt::Text};
    Spaltenwerte m_verwendung{Spaltenwerte::Inhalt::Text};
    std::vector<Zeile> m_zeilen;
    int m_tage = 0; // the different dates
};

// The bookings as the engine orders them, for a book with an amount the
// program would not have stored.
std::optional<QVector<Buchung>> vomSortLesen(Datenbank& db, const QString& konto, const QStringList& spalten)
{
    Tabellenzeilen z(db, tabellenname(konto), spalten, QStringLiteral(" order by Datum, Einnahme, Ausgabe"));
    QVector<Buchung> buchungen;
    while (z.naechste())
        buchungen << zeilenbuchung(z);
    if (!z.ok())
        return std::nullopt;
    return buchungen;
}

} // namespace

std::optional<QVector<Buchung>> buchungenlesen(Datenbank& db, const QString& konto)
{
    if (!namegueltig(konto))
        return std::nullopt;
    const std::optional<Spaltenplan> plan = spaltenplan(db, konto);
    if (!plan)
        return std::nullopt;
    Tabellenzeilen z(db, tabellenname(konto), plan->spalten);
    Kontozeilen zeilen(plan->belegnrGanzzahlig);
    while (z.naechste())
        if (!zeilen.aufnehmen(z))
            return vomSortLesen(db, konto, plan->spalten);
    if (!z.ok())
        return std::nullopt;
    return zeilen.geordnet();
}

// Each different value once, in the order "order by" gives them: Null
// first, then the texts in the database's German order, which tells every
// two different texts apart, so each is sorted once instead of once per
// row, and the engine reads the column from its index without sorting.
QStringList werte(Datenbank& db, const QString& konto, const QString& spalte)
{
    QStringList liste;
    if (!namegueltig(konto))
        return liste;
    Tabellenzeilen z(db, tabellenname(konto), {spalte});
    Spaltenwerte werte(Spaltenwerte::Inhalt::Text);
    int anzahl = 0;
    while (z.naechste())
        anzahl = std::max(anzahl, werte.aufnehmen(z, 0) + 1);
    std::vector<int> folge(std::size_t(anzahl), 0);
    std::iota(folge.begin(), folge.end(), 0);
    werte.ordnen();
    std::sort(folge.begin(), folge.end(), [&werte](int a, int b) {
        const int r = werte.vergleichen(a, b);
        return r != 0 ? r < 0 : a < b;
    });
    for (const int nummer : folge)
        if (liste.isEmpty() || liste.last() != werte.text(nummer))
            liste << werte.text(nummer);
    return liste;
}

} // namespace Kontobuch
