#pragma once

#include <QString>

// German bank data for the member register and the SEPA direct debit: bank
// name and BIC for a bank code, the German IBAN for a bank code and account
// number, and the formal check of an IBAN and a BIC.
//
// Bank name and BIC come from the Bundesbank bank-code file that ships with
// libktoblzcheck (the newest /usr/share/ktoblzcheck/blz_*.txt); the file is
// read once, on the first lookup, and kept for the rest of the run. The
// account check is libktoblzcheck's. Every function is safe to call from
// several threads.
//
// Every function that can fail returns an `Ergebnis` code: 0 for success,
// otherwise the code of the first fault found; `faulttext` gives its German
// message. Output parameters are written only on success, so a caller may
// pass the fields it wants replaced and keeps their old values on a fault.
class Bankdaten
{
public:
    enum Ergebnis : int {
        ok = 0,
        blzUngueltig = 101,   // bank code not exactly eight digits
        blzUnbekannt = 102,   // bank code not in the bank-code file
        keineBankdatei = 103, // no bank-code file could be read
        kontoUngueltig = 201, // account number not 1 to 10 digits, or zero
        kontoFalsch = 202,    // account number fails the bank's check method
        ibanFalsch = 301,
        bicFalsch = 302,
    };

    // The bank's name and BIC for an eight-digit bank code. The BIC is that
    // of the bank's main record, or, when the main record has none, the
    // first one of its branches; it is empty when no record has one (the
    // bank code is still found).
    static int bankinfo(const QString& blz, QString& bankname, QString& bic);

    // The German IBAN (ISO 13616, check digits by ISO 7064 mod 97-10) for a
    // bank code and an account number of up to ten digits (left-padded with
    // zeros), and the bank's BIC exactly as `bankinfo` gives it. No IBAN is
    // made for a bank code missing from the bank-code file, nor for an
    // account number that the bank's check method rejects. A check method
    // libktoblzcheck does not implement, or a bank it does not know although
    // the bank-code file does, does not block the IBAN: that is a gap of the
    // library's data, not a fault of the account number. (A bank unknown to
    // the library is checked with the method the bank-code file names.)
    static int ibanberechnen(const QString& blz, const QString& konto, QString& bic,
                             QString& iban);

    // 0 when the account number passes the bank's check as `ibanberechnen`
    // applies it, else the fault code `ibanberechnen` would give.
    static int kontopruefung(const QString& blz, const QString& konto);
    static bool kontopruefen(const QString& blz, const QString& konto)
    {
        return kontopruefung(blz, konto) == ok;
    }

    // 0 when IBAN and BIC are formally valid, `ibanFalsch` (301) for a wrong
    // IBAN (checked first), `bicFalsch` (302) for a wrong BIC.
    // IBAN: blanks anywhere and letter case are ignored; two letters country
    // code, two check digits 02 to 98, alphanumeric account part, the whole
    // giving 1 by mod 97; 22 characters and digits only after "DE" for a
    // German IBAN, 15 to 34 characters for other countries.
    // BIC: blanks at both ends and letter case are ignored; 8 or 11
    // characters as the SEPA schemas allow them: four letters bank, two
    // letters country, location (a letter or 2-9, then a letter other than
    // "O" or a digit), optional three letters or digits branch.
    // An empty BIC is valid: within the EEA a SEPA payment needs only the
    // IBAN.
    static int ibanpruefen(const QString& iban, const QString& bic);
    // The same check, and on success the electronic forms of both (as the
    // two functions below give them) in `ibanform` and `bicform`.
    static int ibanpruefen(const QString& iban, const QString& bic, QString& ibanform, QString& bicform);

    // The electronic forms: IBAN without any blank and upper-cased, BIC
    // trimmed and upper-cased. What `ibanpruefen` accepts, a SEPA file
    // takes in these forms.
    static QString ibannormalisieren(const QString& iban);
    static QString bicnormalisieren(const QString& bic);

    // The German message for a code of `Ergebnis`.
    static QString faulttext(int code);

    // Where the bank-code file is taken from: a file, or a folder whose
    // newest "blz_*.txt" is used; the empty text restores the default, the
    // newest file in libktoblzcheck's data folder. The file is read again on
    // the next lookup.
    static void setzeBankdatei(const QString& pfad);

    // The bank-code file in use (read now if not yet done); empty when none
    // was found.
    static QString bankdatei();
};
