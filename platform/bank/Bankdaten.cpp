#include "platform/bank/Bankdaten.h"

#include "platform/bank/Bankleitzahlendatei.h"

#include <QFileInfo>
#include <algorithm>

#include <ktoblzcheck.h>

#include <mutex>
#include <optional>

namespace {

// The bank-code table of the run, read on first use.
struct Bankdatenstand
{
    std::mutex sperre;
    QString vorgabe; // file or folder set for the run; empty: the library's folder
    bool gelesen = false;
    QString datei;
    Bankleitzahlendatei tabelle;
};

Bankdatenstand& stand()
{
    static Bankdatenstand s;
    return s;
}

QString bibliotheksordner()
{
    const QString ordner = QString::fromStdString(AccountNumberCheck::bankdata_dir());
    return ordner.isEmpty() ? QStringLiteral("/usr/share/ktoblzcheck") : ordner;
}

QString dateiFuer(const QString& vorgabe)
{
    if (vorgabe.isEmpty())
        return Bankleitzahlendatei::neuesteIn(bibliotheksordner());
    if (QFileInfo(vorgabe).isDir())
        return Bankleitzahlendatei::neuesteIn(vorgabe);
    return vorgabe;
}

// Call with the lock held.
void sicherGelesen(Bankdatenstand& s)
{
    if (s.gelesen)
        return;
    s.datei = dateiFuer(s.vorgabe);
    s.tabelle = Bankleitzahlendatei::lesen(s.datei);
    if (s.tabelle.leer())
        s.datei.clear();
    s.gelesen = true;
}

bool nurZiffern(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool istBlz(const QString& blz)
{
    return blz.size() == 8 && nurZiffern(blz);
}

struct Nachschlag
{
    int ergebnis = Bankdaten::ok;
    Bankeintrag bank;
};

// Expects a well-formed bank code.
Nachschlag nachschlagen(const QString& blz)
{
    Bankdatenstand& s = stand();
    const std::lock_guard<std::mutex> lock(s.sperre);
    sicherGelesen(s);
    if (s.tabelle.leer())
        return {Bankdaten::keineBankdatei, {}};
    const std::optional<Bankeintrag> bank = s.tabelle.finden(blz);
    if (!bank)
        return {Bankdaten::blzUnbekannt, {}};
    return {Bankdaten::ok, *bank};
}

// The account number with leading zeros to ten digits; nothing for one that
// is empty, longer than ten digits, not all digits, or zero (no bank gives
// out account 0, and an IBAN made of it would only hide the typing slip).
std::optional<QString> zehnstelligesKonto(const QString& konto)
{
    const QString k = konto.trimmed();
    if (k.isEmpty() || k.size() > 10 || !nurZiffern(k) || k.count(QLatin1Char('0')) == k.size())
        return std::nullopt;
    return k.rightJustified(10, QLatin1Char('0'));
}

const AccountNumberCheck& kontopruefer()
{
    static const AccountNumberCheck pruefer;
    return pruefer;
}

// Only a definite "account does not match" blocks; see the header.
int kontoErgebnis(const QString& blz, const QString& konto, const Bankeintrag& bank)
{
    const std::string b = blz.toStdString();
    const std::string k = konto.toStdString();
    AccountNumberCheck::Result r = kontopruefer().check(b, k);
    if (r == AccountNumberCheck::BANK_NOT_KNOWN && !bank.pruefmethode.isEmpty())
        r = kontopruefer().check(b, k, bank.pruefmethode.toStdString());
    return r == AccountNumberCheck::ERROR ? Bankdaten::kontoFalsch : Bankdaten::ok;
}

struct Bankkonto
{
    int ergebnis = Bankdaten::ok;
    QString blz;
    QString konto; // ten digits
    Bankeintrag bank;
};

Bankkonto fehler(int code)
{
    Bankkonto k;
    k.ergebnis = code;
    return k;
}

Bankkonto bankkontoPruefen(const QString& blz, const QString& konto)
{
    Bankkonto k;
    k.blz = blz.trimmed();
    if (!istBlz(k.blz))
        return fehler(Bankdaten::blzUngueltig);
    const std::optional<QString> konto10 = zehnstelligesKonto(konto);
    if (!konto10)
        return fehler(Bankdaten::kontoUngueltig);
    k.konto = *konto10;
    Nachschlag n = nachschlagen(k.blz);
    if (n.ergebnis != Bankdaten::ok)
        return fehler(n.ergebnis);
    k.bank = std::move(n.bank);
    k.ergebnis = kontoErgebnis(k.blz, k.konto, k.bank);
    return k;
}

bool laengePasst(QStringView iban)
{
    if (iban.startsWith(QLatin1String("DE")))
        return iban.size() == 22 && nurZiffern(iban.mid(4));
    return iban.size() >= 15 && iban.size() <= 34;
}

// Plain ASCII classes: every debit record is checked, so no pattern
// engine runs for them.
bool grossbuchstabe(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool ziffer(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool alleZeichen(QStringView text, bool (*passt)(QChar))
{
    return std::all_of(text.begin(), text.end(), passt);
}

bool buchstabeOderZiffer(QChar c)
{
    return grossbuchstabe(c) || ziffer(c);
}

// ISO 7064 mod 97-10 over digits and upper-case letters (A = 10 ... Z = 35),
// going on from the remainder `rest` of the text before; -1 at any other
// character.
int rest97(QStringView text, int rest = 0)
{
    for (const QChar c : text) {
        if (ziffer(c))
            rest = (rest * 10 + (c.unicode() - '0')) % 97;
        else if (grossbuchstabe(c))
            rest = (rest * 100 + (c.unicode() - 'A' + 10)) % 97;
        else
            return -1;
    }
    return rest;
}

QString deutscheIban(const QString& blz, const QString& konto10)
{
    const QString bban = blz + konto10;
    const int pruefziffern = 98 - rest97(QString(bban + QStringLiteral("DE00")));
    return QStringLiteral("DE%1").arg(pruefziffern, 2, 10, QLatin1Char('0')) + bban;
}

// Two letters, two check digits 02 to 98, one or more letters or digits;
// the whole giving 1 by mod 97 when the first four follow the rest.
// Expects the normalised form.
bool ibanGueltig(QStringView iban)
{
    if (iban.size() <= 4 || !laengePasst(iban) || !alleZeichen(iban.first(2), grossbuchstabe)
        || !alleZeichen(iban.sliced(2, 2), ziffer))
        return false;
    const int pruefziffern = (iban[2].unicode() - '0') * 10 + (iban[3].unicode() - '0');
    if (pruefziffern < 2 || pruefziffern > 98)
        return false;
    const int rest = rest97(iban.sliced(4));
    if (rest < 0)
        return false;
    return rest97(iban.first(4), rest) == 1;
}

// Expects the normalised form; the pattern of the SEPA schemas:
// [A-Z]{6}[A-Z2-9][A-NP-Z0-9]([A-Z0-9]{3})?
bool bicGueltig(const QString& bic)
{
    if (bic.isEmpty())
        return true;
    if (bic.size() != 8 && bic.size() != 11)
        return false;
    const QStringView b(bic);
    const QChar ort = b[6], zweig = b[7];
    return alleZeichen(b.first(6), grossbuchstabe) && (grossbuchstabe(ort) || (ort >= QLatin1Char('2') && ziffer(ort)))
           && (ziffer(zweig) || (grossbuchstabe(zweig) && zweig != QLatin1Char('O')))
           && alleZeichen(b.sliced(8), buchstabeOderZiffer);
}

} // namespace

int Bankdaten::bankinfo(const QString& blz, QString& bankname, QString& bic)
{
    const QString code = blz.trimmed();
    if (!istBlz(code))
        return blzUngueltig;
    const Nachschlag n = nachschlagen(code);
    if (n.ergebnis != ok)
        return n.ergebnis;
    bankname = n.bank.name;
    bic = n.bank.bic;
    return ok;
}

int Bankdaten::ibanberechnen(const QString& blz, const QString& konto, QString& bic,
                             QString& iban)
{
    const Bankkonto k = bankkontoPruefen(blz, konto);
    if (k.ergebnis != ok)
        return k.ergebnis;
    bic = k.bank.bic;
    iban = deutscheIban(k.blz, k.konto);
    return ok;
}

int Bankdaten::kontopruefung(const QString& blz, const QString& konto)
{
    return bankkontoPruefen(blz, konto).ergebnis;
}

int Bankdaten::ibanpruefen(const QString& iban, const QString& bic)
{
    QString ibanform, bicform;
    return ibanpruefen(iban, bic, ibanform, bicform);
}

int Bankdaten::ibanpruefen(const QString& iban, const QString& bic, QString& ibanform, QString& bicform)
{
    QString i = ibannormalisieren(iban);
    if (!ibanGueltig(i))
        return ibanFalsch;
    QString b = bicnormalisieren(bic);
    if (!bicGueltig(b))
        return bicFalsch;
    ibanform = std::move(i);
    bicform = std::move(b);
    return ok;
}

// A text kept as it is when it is in the normal form already, as nearly
// every stored IBAN and BIC is: no copy is made of it then.
QString Bankdaten::ibannormalisieren(const QString& iban)
{
    const bool normal = std::all_of(iban.begin(), iban.end(), [](QChar c) {
        return c.unicode() > ' ' && c.unicode() < 0x80 && (c < QLatin1Char('a') || c > QLatin1Char('z'));
    });
    if (normal)
        return iban;
    QString ergebnis(iban.size(), Qt::Uninitialized);
    QChar* ziel = ergebnis.data();
    qsizetype n = 0;
    for (QChar c : iban) {
        if (c.unicode() < 0x80) {
            // ASCII, as nearly every IBAN: no table look-up.
            if (c != QLatin1Char(' ') && (c.unicode() < 0x09 || c.unicode() > 0x0D))
                ziel[n++] = c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 0x20) : c;
        } else if (!c.isSpace()) {
            ziel[n++] = c.toUpper();
        }
    }
    ergebnis.truncate(n);
    return ergebnis;
}

QString Bankdaten::bicnormalisieren(const QString& bic)
{
    const QStringView getrimmt = QStringView(bic).trimmed();
    const bool gross = std::all_of(getrimmt.begin(), getrimmt.end(), [](QChar c) {
        return c.unicode() < 0x80 && (c < QLatin1Char('a') || c > QLatin1Char('z'));
    });
    if (!gross)
        return getrimmt.toString().toUpper();
    return getrimmt.size() == bic.size() ? bic : getrimmt.toString();
}

QString Bankdaten::faulttext(int code)
{
    switch (code) {
    case ok:
        return QStringLiteral("Kein Fehler.");
    case blzUngueltig:
        return QStringLiteral("Die Bankleitzahl muss aus 8 Ziffern bestehen.");
    case blzUnbekannt:
        return QStringLiteral("Die Bankleitzahl ist nicht bekannt.");
    case keineBankdatei:
        return QStringLiteral("Die Bankleitzahlendatei wurde nicht gefunden.");
    case kontoUngueltig:
        return QStringLiteral("Die Kontonummer muss aus 1 bis 10 Ziffern bestehen und darf nicht 0 sein.");
    case kontoFalsch:
        return QStringLiteral("Die Kontonummer passt nicht zur Bankleitzahl.");
    case ibanFalsch:
        return QStringLiteral("Die IBAN ist nicht korrekt.");
    case bicFalsch:
        return QStringLiteral("Die BIC ist nicht korrekt.");
    default:
        return QStringLiteral("Unbekannter Fehler %1 der Bankdaten.").arg(code);
    }
}

void Bankdaten::setzeBankdatei(const QString& pfad)
{
    Bankdatenstand& s = stand();
    const std::lock_guard<std::mutex> lock(s.sperre);
    s.vorgabe = pfad;
    s.gelesen = false;
    s.datei.clear();
    s.tabelle = Bankleitzahlendatei();
}

QString Bankdaten::bankdatei()
{
    Bankdatenstand& s = stand();
    const std::lock_guard<std::mutex> lock(s.sperre);
    sicherGelesen(s);
    return s.datei;
}
