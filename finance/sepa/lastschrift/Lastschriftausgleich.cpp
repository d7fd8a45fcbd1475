#include "finance/sepa/lastschrift/Lastschriftausgleich.h"

#include "core/Finanzkonto.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <QDate>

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

bool zahlungbuchen(Datenbank& db, int mitglied, int art, Betrag abgang, const QString& bemerkung,
                   const QDate& datum)
{
    if (abgang <= Betrag())
        return true;
    const Finanzkonto::Buchung buchung{datum, Betrag(), abgang, bemerkung};
    return Finanzkonto::einfuegen(db, mitglied, art, buchung) == Finanzkonto::Ergebnis::erledigt;
}

} // namespace

namespace Lastschriftausgleich {

bool buchen(Datenbank& db, const QVector<Ausgleich>& ausgleiche, const QString& datum)
{
    const QDate tag = QDate::fromString(datum, QStringLiteral("dd.MM.yyyy"));
    Transaktion transaktion(db);
    if (!transaktion.istAktiv() || !tag.isValid())
        return false;
    for (const Ausgleich& a : ausgleiche) {
        if (a.leer())
            continue;
        for (const Zahlung& z : zahlungen)
            if (!zahlungbuchen(db, a.mitglied, z.art, a.*z.betrag, QString::fromUtf8(z.bemerkung) + datum, tag))
                return false;
    }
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
                if (betraglesen(rs->feld(0)) == betrag)
                    return true;
            return false;
        }
    }
    return false; // nothing to book: nothing was booked
}

} // namespace Lastschriftausgleich
