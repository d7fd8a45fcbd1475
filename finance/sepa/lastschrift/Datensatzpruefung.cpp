/*
 * Checks one typed payment record and writes it into a row of the payment list. pruefen reports
 * the first fault with the cell it belongs to; zellensetzen expects an entry that has passed it,
 * because it does not check again. Both read the mandate date through the same helper, so what was
 * accepted is what gets stored.
 */
#include "finance/sepa/lastschrift/Datensatzpruefung.h"

#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>

namespace Datensatzpruefung {

std::optional<Betrag> betrag(const QString& text)
{
    const std::optional<Betrag> gelesen = Betragseingabe::betragvon(text);
    // Rounding comes before the check in pruefen, so an amount below half a cent becomes 0,00 and
    // is refused there.
    return gelesen ? std::optional(gelesen->gerundet(2)) : std::nullopt;
}

QString betragstext(const QString& text)
{
    return Betragseingabe::feldtext(text);
}

namespace {

QDate mandatsdatum(const QString& text)
{
    // The typed date is completed first and must then fit dd.MM.yyyy exactly; otherwise the result
    // is an invalid QDate, which pruefen tests for.
    return QDate::fromString(datumergaenzen(text.trimmed()), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

Fehler pruefen(const Eingabe& e)
{
    if (betrag(e.betrag).value_or(Betrag()) <= Betrag())
        return {QStringLiteral("Sie haben keinen gültigen Betrag eingegeben!"), Zahlungszeile::betrag};
    // The order of this table is the order in which missing fields are reported.
    const std::pair<const QString*, std::pair<const char*, int>> pflicht[] = {
        {&e.name, {"Sie haben keinen gültigen Namen eingegeben!", Zahlungszeile::zahler}},
        {&e.iban, {"Sie haben keine gültige IBAN Konto-Nummer eingegeben!", Zahlungszeile::iban}},
        {&e.verwendung, {"Sie haben keinen gültigen Verwendungszweck eingegeben!", Zahlungszeile::verwendung}}};
    for (const auto& [wert, fehler] : pflicht)
        if (wert->trimmed().isEmpty())
            return {QString::fromUtf8(fehler.first), fehler.second};
    // Within the EEA the IBAN alone names the payer's bank.
    if (e.bic.trimmed().isEmpty() && Sepalastschrift::bicerforderlich(e.iban))
        return {QStringLiteral("Sie haben keine gültige BIC eingegeben!"), Zahlungszeile::bic};
    if (!e.mandatsdatum.trimmed().isEmpty() && !mandatsdatum(e.mandatsdatum).isValid())
        return {QStringLiteral("Sie haben kein gültiges Mandats-Datum eingegeben!"), Zahlungszeile::mandatsdatum};
    // Must stay in the cell order that zellensetzen writes, since the index is returned as the
    // cell: a "|" in the IBAN gives 2.
    const QString* alle[] = {&e.name, &e.bic, &e.iban, &e.verwendung, &e.betrag, &e.refid, &e.mandatid,
                             &e.mandatsdatum};
    for (int i = 0; i < 8; ++i)
        if (alle[i]->contains(QLatin1Char('|')))
            return {QStringLiteral("Das Zeichen | ist in der Zahlungsliste nicht erlaubt!"), i};
    return {};
}

void zellensetzen(Zahlungszeile& zeile, const Eingabe& e, int position)
{
    const QString betrag = betragstext(e.betrag);
    // The settlement stays: an amount changed by hand settles what it
    // collects, measured against the amount the row was built with.
    if (!zeile.ausgleich.leer() && zeile.ausgleich.gebaut.istNull())
        zeile.ausgleich.gebaut = Zahlungsliste::betrag(zeile.zellen[Zahlungszeile::betrag]).value_or(Betrag());
    // An unreadable date would turn into an empty cell here without notice; pruefen has to refuse
    // it beforehand.
    const QString datum = e.mandatsdatum.trimmed().isEmpty()
                              ? QString()
                              : mandatsdatum(e.mandatsdatum).toString(QStringLiteral("dd.MM.yyyy"));
    // Replaces all cells at once, so the old amount had to be read above. An empty mandate id at
    // position 7 becomes "00007".
    zeile.zellen = {e.name, e.bic, e.iban, e.verwendung, betrag, e.refid,
                    e.mandatid.isEmpty() ? QStringLiteral("%1").arg(position, 5, 10, QLatin1Char('0')) : e.mandatid,
                    datum};
}

} // namespace Datensatzpruefung
