#include "finance/sepa/lastschrift/Lastschriftausgleich.h"

#include "core/Finanzkonto.h"
#include "core/Textprozeduren.h"
#include "finance/Offenbetragssenkung.h"
#include "platform/Datenbank.h"

#include <QDate>
#include <QHash>

#include <array>

namespace {

// The three payments of a settlement in the order they are booked.
struct Zahlung
{
    int art;
    Betrag Ausgleich::*betrag;
    const char* bemerkung;
};
constexpr Zahlung zahlungen[] = {{Finanzkonto::beitraege, &Ausgleich::beitrag, "Beitragszahlung vom "},
                                 {Finanzkonto::kosten, &Ausgleich::kosten, "Kostenzahlung vom "},
                                 {Finanzkonto::stunden, &Ausgleich::stunden, "Stundenausgl. vom "}};

const QString buchungsanweisung = QStringLiteral(
    "insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)");

// What each member paid, by kind, in the order first booked.
class Gebuchte
{
public:
    void hinzufuegen(int art, int mitglied, Betrag betrag)
    {
        auto& summe = m_summen[std::size_t(art)];
        if (!summe.contains(mitglied))
            m_reihe.push_back({art, mitglied});
        summe[mitglied] += betrag;
    }
    const QVector<std::pair<int, int>>& reihe() const { return m_reihe; }
    Betrag summe(int art, int mitglied) const { return m_summen[std::size_t(art)].value(mitglied); }

private:
    std::array<QHash<int, Betrag>, Finanzkonto::artenanzahl> m_summen;
    QVector<std::pair<int, int>> m_reihe;
};

// Whether a booked payment is the one looked for. Part hours were booked
// to two decimals by earlier versions: a run they left unfinished matches
// its hours so rounded.
bool gleich(int art, Betrag gebucht, Betrag gesucht)
{
    return gebucht == gesucht || (art == Finanzkonto::stunden && gebucht == gesucht.gerundet(2));
}

} // namespace

namespace Lastschriftausgleich {

// Every payment row is written by one prepared statement; each open
// amount is then lowered once by all the member paid of its kind.
bool buchen(Datenbank& db, const QVector<Ausgleich>& ausgleiche, const QString& datum)
{
    const QDate tag = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    Transaktion transaktion(db);
    if (!transaktion.istAktiv() || !tag.isValid())
        return false;
    Serienanweisung buchung(db, buchungsanweisung);
    Gebuchte gebuchte;
    for (const Ausgleich& a : ausgleiche) {
        if (a.leer())
            continue;
        for (const Zahlung& z : zahlungen) {
            const Betrag abgang = a.*z.betrag;
            if (abgang <= Betrag())
                continue;
            if (!buchung.ausfuehren({tag, QVariant::fromValue(Betrag()), QVariant::fromValue(abgang),
                                     Finanzkonto::artbuchstabe(z.art), QString::fromUtf8(z.bemerkung) + datum,
                                     a.mitglied}))
                return false;
            gebuchte.hinzufuegen(z.art, a.mitglied, abgang);
        }
    }
    Offenbetragssenkung senkung(db);
    for (const auto& [art, mitglied] : gebuchte.reihe())
        if (!senkung.senken(mitglied, art, gebuchte.summe(art, mitglied)))
            return false;
    return transaktion.bestaetigen();
}

std::optional<qint64> journalmarke(Datenbank& db)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select max(ID) from Finanzen"));
    if (!rs)
        return std::nullopt;
    return rs->eof() ? 0 : rs->feld(0).toLongLong();
}

std::optional<bool> gebucht(Datenbank& db, const QVector<Ausgleich>& ausgleiche, const QString& datum, qint64 marke)
{
    for (const Ausgleich& a : ausgleiche) {
        if (a.leer())
            continue;
        for (const Zahlung& z : zahlungen) {
            const Betrag betrag = a.*z.betrag;
            if (betrag <= Betrag())
                continue;
            auto rs = db.oeffnenRecordset(
                QStringLiteral("select Abgang from Finanzen where ID > ? and Kennung = ? and ART = ? and Bemerkung = ?"),
                {marke, a.mitglied, Finanzkonto::artbuchstabe(z.art), QString::fromUtf8(z.bemerkung) + datum});
            if (!rs)
                return std::nullopt;
            for (; !rs->eof(); rs->moveNext())
                if (gleich(z.art, betraglesen(rs->feld(0)), betrag))
                    return true;
            return false;
        }
    }
    return false; // nothing to book: nothing was booked
}

} // namespace Lastschriftausgleich
