#include "finance/sepa/lastschrift/Lastschriftausgleich.h"

#include "core/Finanzkonto.h"
#include "platform/Datenbank.h"

#include <QDate>

namespace {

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
        if (!zahlungbuchen(db, a.mitglied, Finanzkonto::beitraege, a.beitrag,
                           QStringLiteral("Beitragszahlung vom ") + datum, tag)
            || !zahlungbuchen(db, a.mitglied, Finanzkonto::kosten, a.kosten,
                              QStringLiteral("Kostenzahlung vom ") + datum, tag)
            || !zahlungbuchen(db, a.mitglied, Finanzkonto::stunden, a.stunden,
                              QStringLiteral("Stundenausgl. vom ") + datum, tag))
            return false;
    }
    return transaktion.bestaetigen();
}

} // namespace Lastschriftausgleich
