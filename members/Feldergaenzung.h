#pragma once

#include "members/Mitgliedsmaske.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class Datenbank;

// What the member editor derives while the user types: towns from postal
// codes, bank data from bank code and account, bank code and account from
// a German IBAN, the sex from a salutation, the four yearly amounts from a
// fee rate or a class, the status from the dates of leaving and of death,
// and the age class from birth year and sex. Nothing here writes to the
// database; the window puts the results into its fields.
namespace Feldergaenzung {

// The town of a postal code when the stored members give exactly one town
// for it, else the empty text; nothing when the table cannot be read.
std::optional<QString> ortzurplz(Datenbank& db, const QString& plz);

// Bank name (at most 40 characters), IBAN and BIC for a bank code of eight
// characters and an account number; what cannot be derived stays empty.
struct Bankverbindung
{
    std::optional<QString> bankname;
    std::optional<QString> iban;
    std::optional<QString> bic;
};
Bankverbindung bankdatenableiten(const QString& blz, const QString& konto);

// Bank code and account number (ten digits, leading zeros kept) of a German
// IBAN typed with or without blanks, in either case; nothing for any other
// IBAN and for one whose check digits fail (it is kept as typed).
struct Kontoangaben
{
    QString blz;
    QString konto;
};
std::optional<Kontoangaben> ibanzerlegen(const QString& iban);

// The yearly fee, duty hours, substitute payment and range fee as the
// amount fields show them ("120,00").
using Betraege = std::array<QString, 4>;
// From a fee-rate line of the settings; each amount is read from its whole
// field, so 10000.00 and more come through.
Betraege beitragsatzbetraege(const QString& beitragsatzzeile);
// From class slot 0 to 30 of the age-class table.
Betraege klassenbetraege(int slot);
// The amount fields t(10), t(11), t(12) and t(36) in that order.
constexpr std::array<int, 4> betragsfelder{Maskenfeld::jahresbeitrag, Maskenfeld::pflichtstunden,
                                           Maskenfeld::ersatzleistung, Maskenfeld::standgeld};

// The status after the date field `tdat` was left and completed: a date of
// death makes "Verst."; leaving the exit or re-entry date with an exit date
// not after the reference date and no re-entry date makes "Ausgetr.".
// Nothing switches a status back.
int statusnachdatum(int tdat, const Mitgliedsmaske& maske);

// The age class for a birth date "dd.mm.yyyy" and a sex ("M", anything
// else counts as "W"): the pick-list entry to choose (slot + 1 when exactly
// one class fits, else 0 "Keine Klasse") and the names of the fitting
// classes in slot order (the user is told when there are several).
struct Klassenvorschlag
{
    int eintrag = 0;
    QStringList passende;
};
Klassenvorschlag klassenvorschlag(const QString& geburtsdatum, const QString& geschlecht);
// The message listing several fitting classes.
QString klassenmeldung(const QStringList& passende);

} // namespace Feldergaenzung
