/*
 * Derives values for the member form from what is already known: the town from a postcode, bank
 * details from an account and back, amounts from a rate or class, the status from dates and the
 * class from birth and sex. Results are returned and the mask is only read, so applying them is
 * left to the caller. Class amounts, class names and the reference date come from program-wide
 * values, which must be loaded before these functions are called.
 */
#include "members/Feldergaenzung.h"

#include "core/Datumprozeduren.h"
#include "core/KlassenDisziplinen.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "platform/Datenbank.h"
#include "platform/bank/Bankdaten.h"

namespace Feldergaenzung {

namespace {

constexpr int banknamenlaenge = 40;

QString stundentext(float stunden)
{
    return zahlformatieren(stunden, 2);
}

} // namespace

std::optional<QString> ortzurplz(Datenbank& db, const QString& plz)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select distinct PLZ, Ort from Mitglieder where PLZ = ?"),
                                  {plz.trimmed()});
    // A failed query gives nullopt, which callers can tell apart from the empty text for a
    // postcode without one clear town.
    if (!rs)
        return std::nullopt;
    // Equal pairs collapse through "distinct", so many members in one town still give one row. Two
    // different towns under the same postcode give two rows, and then none is suggested.
    if (rs->recordCount() != 1)
        return QString();
    rs->moveFirst();
    return regionaltextbilden(rs->feld(QStringLiteral("Ort")));
}

Bankverbindung bankdatenableiten(const QString& blz, const QString& konto)
{
    Bankverbindung ergebnis;
    if (blz.isEmpty() || konto.isEmpty() || blz.size() != 8)
        return ergebnis;
    QString name;
    QString bic;
    // The bank name and the IBAN are filled independently: if this lookup fails, the name stays
    // empty but the IBAN is still calculated. `bic` is handed on from this call to the next.
    if (Bankdaten::bankinfo(blz, name, bic) == Bankdaten::ok)
        ergebnis.bankname = name.left(banknamenlaenge).trimmed();
    QString iban;
    // IBAN and BIC are taken over together or not at all, so a failed calculation leaves no BIC
    // standing alone.
    if (Bankdaten::ibanberechnen(blz, konto, bic, iban) == Bankdaten::ok) {
        ergebnis.iban = iban;
        ergebnis.bic = bic;
    }
    return ergebnis;
}

std::optional<Kontoangaben> ibanzerlegen(const QString& iban)
{
    QString text = iban.toUpper().trimmed();
    text.remove(QLatin1Char(' '));
    if (!text.startsWith(QLatin1String("DE")) || text.size() != 22)
        return std::nullopt;
    // An IBAN whose check digits fail names no account: taking bank code
    // and account from it would let the completion make a valid IBAN of an
    // account nobody named. It stays as typed for the check at the save.
    if (Bankdaten::ibanpruefen(text, QString()) != Bankdaten::ok)
        return std::nullopt;
    // Positions 0 to 3 hold the country code and check digits, 4 to 11 the bank code and 12 to 21
    // the account number, which keeps its leading zeros because it stays text.
    return Kontoangaben{text.mid(4, 8), text.mid(12, 10)};
}

Betraege beitragsatzbetraege(const QString& beitragsatzzeile)
{
    const Beitragsatz satz = beitragsatzlesen(beitragsatzzeile);
    // The braces fill Betraege by position: contribution, hours, substitute payment, stand fee.
    // klassenbetraege() has to keep the same order.
    return {satz.beitrag.text(2), stundentext(satz.stunden), satz.ersatzleistung.text(2), satz.standgeld.text(2)};
}

Betraege klassenbetraege(int slot)
{
    // `slot` counts from zero and must be a valid index into all four class tables.
    return {klassenbeitraege[slot].text(2), stundentext(klassenpflichtstunden[slot]),
            klassenersatzleistungen[slot].text(2), klassenstandgelder[slot].text(2)};
}

int statusnachdatum(int tdat, const Mitgliedsmaske& maske)
{
    namespace F = Maskenfeld;
    // Starts from the present status, which is returned unchanged when neither rule below applies.
    int status = maske.status;
    if (!maske.tdat[F::verstorben].isEmpty())
        status = F::verstorbenstatus;
    const QString& austritt = maske.tdat[F::austrittsdatum];
    const QString bezug = berechnungsdatum;
    const bool austrittsfeld = tdat == F::austrittsdatum || tdat == F::wiedereintritt;
    // Applies only when `tdat` is the leaving or the re-entry field, and only without a re-entry
    // date. With a leaving date of 31.12.2023, a reference date of 31.12.2023 or later gives
    // ausgetreten; 30.12.2023 does not.
    if (austrittsfeld && maske.tdat[F::wiedereintritt].isEmpty() && !austritt.isEmpty()
        && sortierdatumbilden(bezug) >= sortierdatumbilden(austritt))
        status = F::ausgetreten;
    return status;
}

Klassenvorschlag klassenvorschlag(const QString& geburtsdatum, const QString& geschlecht)
{
    Klassenvorschlag vorschlag;
    if (geburtsdatum.isEmpty())
        return vorschlag;
    // Takes the year from the seventh character on: "24.05.1987" gives 1987. Text without a number
    // there gives 0.
    const int jahr = geburtsdatum.mid(6).toInt();
    // Anything other than "M", including an empty field, is looked up as "W".
    const QString sex = geschlecht == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("W");
    const QVector<int> treffer = passendeklassen(jahr, sex);
    for (const int slot : treffer)
        vorschlag.passende << klassennamen[slot].trimmed();
    // Only a single match is entered, as slot + 1, so slot 3 becomes entry 4. With none or
    // several, `eintrag` keeps its default and `passende` shows what was found.
    if (treffer.size() == 1)
        vorschlag.eintrag = treffer.first() + 1;
    return vorschlag;
}

QString klassenmeldung(const QStringList& passende)
{
    QString text = QStringLiteral("Für das Alter dieses Schützen passen folgende Klassen:") + zeilenumbruch;
    for (const QString& name : passende)
        text += name + zeilenumbruch;
    // Each name has already ended its line, so this further break puts an empty line before the
    // request.
    return text + zeilenumbruch + QStringLiteral("Bitte wählen Sie noch die korrekte Klasse für diesen Schützen aus.");
}

} // namespace Feldergaenzung
