/*
 * Tidies a member form in place and gathers its faults in one collection, so that a single pass
 * reports them together. Trimming comes first, because the test for a missing surname relies on
 * blanks being gone. The finance and bank checks run only when the login sees those data. The mail
 * address is tidied along with the form but not judged there; mailadressfehler() does that
 * separately and builds its own message.
 */
#include "members/Eingabepruefung.h"

#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Mailadresse.h"
#include "platform/Dialoge.h"
#include "platform/bank/Bankdaten.h"

namespace Eingabepruefung {

// The extern declaration in the header gives this constant external linkage; without it a const at
// namespace scope would be local to this file.
const QString ueberschrift = QStringLiteral("Die Eingaben können nicht übernommen werden weil...");

namespace {

// The fields kept trimmed: surname to "Wettkampfpass" and "FAX" to the
// second "für". The mail address among them is stored as the mail window
// takes it.
void felderkuerzen(Mitgliedsmaske& maske)
{
    // Entries 16 to 21 are passed over and stay exactly as typed.
    for (int i = 0; i <= 31; ++i)
        if (i <= 15 || i >= 22)
            maske.t[i] = maske.t[i].trimmed();
    maske.t[Maskenfeld::mail] = mailadresseBereinigt(maske.t[Maskenfeld::mail]);
}

bool betragfehlerhaft(const QString& text)
{
    // Empty text gets no exception here, unlike in zahlfehlerhaft(); betraggueltig() decides about
    // it.
    return !Betragseingabe::betraggueltig(text);
}

// The duty hours are a count, not money: the regional number test.
bool zahlfehlerhaft(const QString& text)
{
    return !text.isEmpty() && !Betragseingabe::zahlgueltig(text);
}

bool datumfehlerhaft(const Mitgliedsmaske& maske)
{
    // The first invalid date settles the answer, so the user gets one line however many date
    // fields are wrong.
    for (const QString& datum : maske.tdat)
        if (!datumgueltig(datum))
            return true;
    return false;
}

void bankverbindungpruefen(const Mitgliedsmaske& maske, Fehlersammlung& fehler)
{
    const QString& iban = maske.t[Maskenfeld::iban];
    const QString& bic = maske.t[Maskenfeld::bic];
    // Without an IBAN the BIC is not checked either, even if one was entered.
    if (iban.isEmpty())
        return;
    // There is one result for both values, so at most one of the two lines below is added. An
    // empty BIC is not reported, even when the result is bicFalsch.
    const int ergebnis = Bankdaten::ibanpruefen(iban, bic);
    fehler.pruefen(ergebnis == Bankdaten::ibanFalsch,
                   QStringLiteral("...die IBAN ") + iban.trimmed() + QStringLiteral(" ungültig ist"));
    fehler.pruefen(ergebnis == Bankdaten::bicFalsch && !bic.isEmpty(), QStringLiteral("...die BIC ungültig ist"));
}

void finanzenpruefen(const Mitgliedsmaske& maske, Fehlersammlung& fehler)
{
    namespace F = Maskenfeld;
    const auto& t = maske.t;
    // Only the length is tested: "1234567" has seven characters and is a fault, while an empty
    // field is accepted.
    fehler.pruefen(!t[F::bankleitzahl].isEmpty() && t[F::bankleitzahl].size() != 8,
                   QStringLiteral("...die Bankleitzahl ungültig ist"));
    fehler.pruefen(betragfehlerhaft(t[F::jahresbeitrag]), QStringLiteral("...der Mitgliedsbeitragswert ungültig ist"));
    fehler.pruefen(zahlfehlerhaft(t[F::pflichtstunden]), QStringLiteral("...der Pflichtstundenwert ungültig ist"));
    fehler.pruefen(betragfehlerhaft(t[F::ersatzleistung]), QStringLiteral("...der Ersatzleistungswert ungültig ist"));
    fehler.pruefen(betragfehlerhaft(t[F::standgeld]), QStringLiteral("...die Standgebühr ungültig ist"));
    fehler.pruefen(betragfehlerhaft(t[F::pfand1]), QStringLiteral("...die erste Pfandauslage ungültig ist"));
    fehler.pruefen(betragfehlerhaft(t[F::pfand2]), QStringLiteral("...die zweite Pfandauslage ungültig ist"));
}

} // namespace

Fehlersammlung mitgliedpruefen(Mitgliedsmaske& maske, bool mitFinanzen)
{
    namespace F = Maskenfeld;
    // Changes the caller's mask, so the trimmed texts stay in it whether or not faults are found.
    felderkuerzen(maske);
    const auto& t = maske.t;
    Fehlersammlung fehler(ueberschrift);
    fehler.pruefen(t[F::nachname].isEmpty(), QStringLiteral("...der Nachname fehlt"));
    fehler.pruefen(t[F::vorname].isEmpty(), QStringLiteral("...der Vorname fehlt"));
    if (mitFinanzen)
        finanzenpruefen(maske, fehler);
    fehler.pruefen(datumfehlerhaft(maske), QStringLiteral("...ein Datumfeld ein ungültiges Datum enthält"));
    if (mitFinanzen)
        bankverbindungpruefen(maske, fehler);
    return fehler;
}

QString mailadressfehler(const QString& adresse)
{
    const QString getippt = mailadresseBereinigt(adresse);
    // Judges the same tidied form that mitgliedpruefen() leaves in the mask, so blanks or other
    // parts removed by the tidying cause no message.
    if (getippt.isEmpty() || mailadresseWohlgeformt(getippt))
        return QString();
    return weilMeldungstext(QStringLiteral("An die Mailadresse \"%1\" kann keine Mail versendet werden weil...").arg(getippt),
                            {QStringLiteral("...sie nicht die Form name@verein.de hat (ein \"@\", nur Buchstaben von a "
                                            "bis z, Ziffern, \".\", \"-\" und \"_\", eine Endung aus mindestens zwei "
                                            "Buchstaben)")});
}

bool datumgueltig(const QString& text)
{
    // A field holding only blanks counts as empty; any other text must be readable as a date.
    return text.trimmed().isEmpty() || regionaldatumlesen(text).isValid();
}

} // namespace Eingabepruefung
