/*
 * Tests bank lookup, IBAN calculation and the checks of account, IBAN and BIC, first on the
 * installed bank-code file and then on a small file written here, whose records provoke the
 * special cases. Which file is used is state shared by the whole process and set through
 * setzeBankdatei, so fixtures choose it before their tests, and the one with its own file goes
 * back to the installed one afterwards. The functions return a result code and hand out text
 * through reference parameters, which the tests preset to see whether a failure leaves them alone.
 * Tables of cases carry most of the checks.
 */
#include <gtest/gtest.h>

#include "platform/bank/Bankdaten.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// ---- The installed Bundesbank file --------------------------------------

// Expectations taken from the installed bank-code file and confirmed with
// the ktoblzcheck and ibanchk command-line tools.
struct EchteBank
{
    // `name` is read as UTF-8 because of its umlauts, the other members as Latin-1. `konto` is the
    // account as a user might type it, with or without leading zeros and blanks.
    const char* blz;
    const char* konto;
    const char* name;
    const char* bic;
    const char* iban;
};

class BankdatenEchteBanken : public testing::TestWithParam<EchteBank>
{
protected:
    // Runs once before the cases of this suite. The empty argument selects the installed file,
    // whatever an earlier suite had set.
    static void SetUpTestSuite() { Bankdaten::setzeBankdatei({}); }
};

TEST_P(BankdatenEchteBanken, NameBicUndIbanPassenZusammen)
{
    const EchteBank& b = GetParam();
    QString name, bic;
    // ASSERT rather than EXPECT: the outputs are filled only on success, so comparing them after a
    // failure would say nothing.
    ASSERT_EQ(Bankdaten::bankinfo(QString::fromLatin1(b.blz), name, bic), Bankdaten::ok);
    EXPECT_EQ(name, QString::fromUtf8(b.name));
    EXPECT_EQ(bic, QLatin1String(b.bic));

    QString ibanBic, iban;
    ASSERT_EQ(Bankdaten::ibanberechnen(QString::fromLatin1(b.blz), QString::fromLatin1(b.konto),
                                       ibanBic, iban),
              Bankdaten::ok);
    EXPECT_EQ(iban, QLatin1String(b.iban));
    // Both ways to the BIC have to agree. The calculated IBAN then goes through the check as well,
    // so calculation and check are tested against each other.
    EXPECT_EQ(ibanBic, bic);
    EXPECT_EQ(Bankdaten::ibanpruefen(iban, ibanBic), Bankdaten::ok);
}

// A German IBAN is "DE", two check digits, the bank code and the account filled up to ten digits:
// "50010517" and "5432200" become DE59 50010517 0005432200. The check digits are 98 minus the
// remainder by 97 of bank code, account and 131400 (D = 13, E = 14, then 00). For the first bank
// the remainder is 9, hence 89.
INSTANTIATE_TEST_SUITE_P(
    Bankdaten, BankdatenEchteBanken,
    testing::Values(
        EchteBank{"37040044", "0532013000", "Commerzbank", "COBADEFFXXX", "DE89370400440532013000"},
        EchteBank{"10010010", "1234567803", "Postbank Ndl der DB Privat- und Firmenkundenbank",
                  "PBNKDEFFXXX", "DE30100100101234567803"},
        EchteBank{"50010517", "5432200", "ING-DiBa", "INGDDEFFXXX", "DE59500105170005432200"},
        EchteBank{"12030000", "1234567806", "Deutsche Kreditbank Berlin", "BYLADEM1001",
                  "DE82120300001234567806"},
        // Its branches carry other BICs; the main record's one counts.
        EchteBank{"13070000", "5432109", "Deutsche Bank", "DEUTDEBRXXX", "DE40130700000005432109"},
        // Latin-1 name.
        EchteBank{"76050101", "5432109", "Sparkasse Nürnberg", "SSKNDE77XXX",
                  "DE12760501010005432109"},
        EchteBank{"43060967", "2345678", "GLS Gemeinschaftsbank", "GENODEM1GLS",
                  "DE98430609670002345678"},
        // Check method 09: no check at all.
        EchteBank{"10000000", " 1000 ", "Bundesbank", "MARKDEF1100", "DE43100000000000001000"}));

struct Fehlerfall
{
    const char* blz;
    const char* konto;
    int erwartet;
};

class BankdatenFehler : public testing::TestWithParam<Fehlerfall>
{
protected:
    static void SetUpTestSuite() { Bankdaten::setzeBankdatei({}); }
};

TEST_P(BankdatenFehler, IbanberechnenMeldetFehlerUndLaesstAusgabenStehen)
{
    const Fehlerfall& f = GetParam();
    // Preset so that an output touched on the way to an error shows up.
    QString bic = QStringLiteral("alt"), iban = QStringLiteral("alt");
    EXPECT_EQ(Bankdaten::ibanberechnen(QString::fromLatin1(f.blz), QString::fromLatin1(f.konto),
                                       bic, iban),
              f.erwartet);
    EXPECT_EQ(bic, QStringLiteral("alt"));
    EXPECT_EQ(iban, QStringLiteral("alt"));
    // The account check alone has to give the same code as the IBAN calculation, and its yes-or-no
    // form has to refuse the same input.
    EXPECT_EQ(Bankdaten::kontopruefung(QString::fromLatin1(f.blz), QString::fromLatin1(f.konto)),
              f.erwartet);
    EXPECT_FALSE(Bankdaten::kontopruefen(QString::fromLatin1(f.blz), QString::fromLatin1(f.konto)));
}

// "99999999" has the right form but no record, which is told apart from a code of the wrong length
// or with a letter. "5432108" differs only in its last digit from the account accepted for the
// same bank above, so it fails on the check digit. The account form fails on eleven digits, a
// hyphen, an empty text or nothing but zeros.
INSTANTIATE_TEST_SUITE_P(
    Bankdaten, BankdatenFehler,
    testing::Values(Fehlerfall{"99999999", "0532013000", Bankdaten::blzUnbekannt},
                    Fehlerfall{"3704004", "0532013000", Bankdaten::blzUngueltig},
                    Fehlerfall{"3704004x", "0532013000", Bankdaten::blzUngueltig},
                    Fehlerfall{"", "0532013000", Bankdaten::blzUngueltig},
                    Fehlerfall{"76050101", "5432108", Bankdaten::kontoFalsch},
                    Fehlerfall{"37040044", "10532013000", Bankdaten::kontoUngueltig},
                    Fehlerfall{"37040044", "05320-3000", Bankdaten::kontoUngueltig},
                    Fehlerfall{"37040044", "", Bankdaten::kontoUngueltig},
                    Fehlerfall{"37040044", "0000000000", Bankdaten::kontoUngueltig}));

TEST(Bankdaten, BankinfoKenntUnbekannteUndFalscheBankleitzahl)
{
    // The test has no fixture, so it chooses the file itself rather than depend on what ran
    // before.
    Bankdaten::setzeBankdatei({});
    QString name = QStringLiteral("alt"), bic = QStringLiteral("alt");
    EXPECT_EQ(Bankdaten::bankinfo(QStringLiteral("99999999"), name, bic), Bankdaten::blzUnbekannt);
    EXPECT_EQ(Bankdaten::bankinfo(QStringLiteral("1234"), name, bic), Bankdaten::blzUngueltig);
    EXPECT_EQ(name, QStringLiteral("alt"));
    EXPECT_EQ(bic, QStringLiteral("alt"));
    EXPECT_TRUE(Bankdaten::bankdatei().contains(QLatin1String("blz_")));
}

// ---- A bank-code file of our own ----------------------------------------

// One record in the Bundesbank layout, Latin-1, CR LF.
QByteArray satz(const char* blz, char merkmal, const QString& name, const char* bic,
                const char* methode)
{
    // The fields have fixed widths: 8 + 1 + 58 + 5 + 35 + 27 + 5 + 11 + 2 + 16 = 168 bytes before
    // the line end. The name is converted to Latin-1 before it is padded, so an umlaut counts as
    // one byte. leftJustified does not shorten, so a name over 58 or a BIC over 11 bytes would
    // push all later fields out of place.
    return QByteArray(blz) + merkmal + name.toLatin1().leftJustified(58, ' ') + "12345"
           + QByteArray("Ort").leftJustified(35, ' ') + QByteArray("Kurz").leftJustified(27, ' ')
           + "00000" + QByteArray(bic).leftJustified(11, ' ') + methode + "000001U000000000\r\n";
}

void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    // Opened without the Text flag, so the CR LF of the records is written unchanged on every
    // platform. The destructor closes the file, so its content is on disk when the function
    // returns.
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class BankdatenEigeneDatei : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ordner.isValid());
        pfad = ordner.filePath(QStringLiteral("blz_20300101.txt"));
        // Bank 99900001 has a main record ('1') without a BIC and two branches ('2') with
        // different ones. In 99900002 the branch stands before the main record. 99900003 has no
        // BIC at all and a method that is not implemented.
        schreiben(pfad,
                  satz("99900001", '1', QStringLiteral("Ohne Prüfung"), "", "09")
                      + satz("99900001", '2', QStringLiteral("Filiale A"), "AAAADEAAXXX", "09")
                      + satz("99900001", '2', QStringLiteral("Filiale B"), "BBBBDEBBXXX", "09")
                      + satz("99900002", '2', QStringLiteral("Filiale vorab"), "CCCCDECCXXX", "00")
                      + satz("99900002", '1', QStringLiteral("Mit Prüfung"), "DDDDDEDDXXX", "00")
                      + satz("99900003", '1', QStringLiteral("Unbekannte Methode"), "", "ZZ"));
        Bankdaten::setzeBankdatei(pfad);
    }
    // The temporary folder is deleted with the fixture, so the shared setting must not go on
    // pointing into it.
    void TearDown() override { Bankdaten::setzeBankdatei({}); }

    QTemporaryDir ordner;
    QString pfad;
};

TEST_F(BankdatenEigeneDatei, HauptsatzGibtNamenUndBicErsteFilialBicErsetztFehlende)
{
    QString name, bic;
    ASSERT_EQ(Bankdaten::bankinfo(QStringLiteral("99900001"), name, bic), Bankdaten::ok);
    EXPECT_EQ(name, QStringLiteral("Ohne Prüfung"));
    // Taken from the first branch in file order, since the main record has none.
    EXPECT_EQ(bic, QStringLiteral("AAAADEAAXXX"));
    ASSERT_EQ(Bankdaten::bankinfo(QStringLiteral("99900002"), name, bic), Bankdaten::ok);
    EXPECT_EQ(name, QStringLiteral("Mit Prüfung"));
    // The main record wins although a branch with a BIC stands before it.
    EXPECT_EQ(bic, QStringLiteral("DDDDDEDDXXX"));
    ASSERT_EQ(Bankdaten::bankinfo(QStringLiteral("99900003"), name, bic), Bankdaten::ok);
    // `bic` still held the value of the bank before, so this also shows that a missing BIC empties
    // the output. The lookup itself counts as successful.
    EXPECT_TRUE(bic.isEmpty());
}

// libktoblzcheck does not know these codes: the method of the bank-code file
// checks the account, and a method it does not implement blocks nothing.
TEST_F(BankdatenEigeneDatei, BankUnbekanntDerBibliothekWirdMitMethodeDerDateiGeprueft)
{
    QString bic, iban;
    ASSERT_EQ(Bankdaten::ibanberechnen(QStringLiteral("99900001"), QStringLiteral("1000"), bic, iban),
              Bankdaten::ok);
    EXPECT_EQ(iban, QStringLiteral("DE13999000010000001000"));
    EXPECT_EQ(bic, QStringLiteral("AAAADEAAXXX"));

    // Method 00 doubles every second digit from the right and adds up the digits of the results.
    // For 123456780 that gives 0+8+5+6+1+4+6+2+2 = 34, and 6 are missing to 40, so the account
    // ends in 6 and the same number ending in 7 is refused.
    ASSERT_EQ(Bankdaten::ibanberechnen(QStringLiteral("99900002"), QStringLiteral("1234567806"), bic,
                                       iban),
              Bankdaten::ok);
    EXPECT_EQ(iban, QStringLiteral("DE65999000021234567806"));
    EXPECT_EQ(Bankdaten::kontopruefung(QStringLiteral("99900002"), QStringLiteral("1234567807")),
              Bankdaten::kontoFalsch);

    ASSERT_EQ(Bankdaten::ibanberechnen(QStringLiteral("99900003"), QStringLiteral("42"), bic, iban),
              Bankdaten::ok);
    EXPECT_EQ(iban, QStringLiteral("DE50999000030000000042"));
    EXPECT_TRUE(bic.isEmpty());

    // The installed file knows this bank, but the file set here has no record of it. The file in
    // use decides what is known.
    EXPECT_EQ(Bankdaten::kontopruefung(QStringLiteral("37040044"), QStringLiteral("0532013000")),
              Bankdaten::blzUnbekannt);
}

TEST_F(BankdatenEigeneDatei, OrdnerLiefertNeuesteDatei)
{
    // Written after the file from SetUp but with the lower number in its name, so picking by time
    // of change would choose the wrong one.
    schreiben(ordner.filePath(QStringLiteral("blz_20291231.txt")),
              satz("99900009", '1', QStringLiteral("Alt"), "", "09"));
    Bankdaten::setzeBankdatei(ordner.path());
    EXPECT_EQ(Bankdaten::bankdatei(), pfad);
    QString name, bic;
    // The older file is not read in addition: its only bank stays unknown.
    EXPECT_EQ(Bankdaten::bankinfo(QStringLiteral("99900009"), name, bic), Bankdaten::blzUnbekannt);
    EXPECT_EQ(Bankdaten::bankinfo(QStringLiteral("99900001"), name, bic), Bankdaten::ok);
}

TEST_F(BankdatenEigeneDatei, OhneDateiScheitertJedeSuche)
{
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("leer")));
    // A path that does not exist and an existing folder without a bank-code file must end alike.
    for (const QString& ort : {ordner.filePath(QStringLiteral("fehlt.txt")),
                               ordner.filePath(QStringLiteral("leer"))}) {
        Bankdaten::setzeBankdatei(ort);
        QString name, bic, iban;
        EXPECT_EQ(Bankdaten::bankinfo(QStringLiteral("37040044"), name, bic), Bankdaten::keineBankdatei);
        EXPECT_EQ(Bankdaten::ibanberechnen(QStringLiteral("37040044"), QStringLiteral("0532013000"),
                                           bic, iban),
                  Bankdaten::keineBankdatei);
        // The form of the bank code is checked before the file is needed, so a code too short is
        // reported as such even here.
        EXPECT_EQ(Bankdaten::bankinfo(QStringLiteral("3704"), name, bic), Bankdaten::blzUngueltig);
        EXPECT_TRUE(Bankdaten::bankdatei().isEmpty());
    }
}

// ---- IBAN and BIC check --------------------------------------------------

struct Pruefung
{
    const char* iban;
    const char* bic;
    int erwartet;
};

class BankdatenIbanpruefen : public testing::TestWithParam<Pruefung>
{
};

TEST_P(BankdatenIbanpruefen, Ergebnis)
{
    const Pruefung& p = GetParam();
    EXPECT_EQ(Bankdaten::ibanpruefen(QString::fromLatin1(p.iban), QString::fromLatin1(p.bic)),
              p.erwartet)
        << p.iban << " / " << p.bic;
}

// The length depends on the country: 22 characters for DE, 20 for AT, 15 for NO, so one character
// fewer or more is wrong. Blanks are dropped and small letters raised before the check, but
// hyphens are not removed. Real check digits run from 02 to 98, as they come from 98 minus a
// remainder of 0 to 96.
INSTANTIATE_TEST_SUITE_P(
    BankdatenIban, BankdatenIbanpruefen,
    testing::Values(Pruefung{"DE89370400440532013000", "COBADEFFXXX", Bankdaten::ok},
                    Pruefung{"DE89 3704 0044 0532 0130 00", "COBADEFFXXX", Bankdaten::ok},
                    Pruefung{" de89370400440532013000 ", "COBADEFFXXX", Bankdaten::ok},
                    Pruefung{"DE88370400440532013000", "COBADEFFXXX", Bankdaten::ibanFalsch},
                    Pruefung{"DE8937040044053201300", "COBADEFFXXX", Bankdaten::ibanFalsch},
                    Pruefung{"DE893704004405320130000", "COBADEFFXXX", Bankdaten::ibanFalsch},
                    // Check digits 01 and 00 pass mod 97 like 98 and 97 would.
                    Pruefung{"DE01370400440000000042", "", Bankdaten::ibanFalsch},
                    Pruefung{"DE00370400440000000060", "", Bankdaten::ibanFalsch},
                    Pruefung{"DE98370400440000000042", "", Bankdaten::ok},
                    Pruefung{"", "", Bankdaten::ibanFalsch},
                    Pruefung{"DE89-3704-0044-0532-0130-00", "", Bankdaten::ibanFalsch},
                    Pruefung{"AT611904300234573201", "BKAUATWW", Bankdaten::ok},
                    Pruefung{"GB29 NWBK 6016 1331 9268 19", "NWBKGB2L", Bankdaten::ok},
                    Pruefung{"NO9386011117947", "", Bankdaten::ok},
                    Pruefung{"NO938601111794", "", Bankdaten::ibanFalsch},
                    Pruefung{"GB28NWBK60161331926819", "", Bankdaten::ibanFalsch},
                    // A wrong IBAN is reported before a wrong BIC.
                    Pruefung{"DE88370400440532013000", "XX", Bankdaten::ibanFalsch}));

// The IBAN is the same valid one throughout, so only the BIC decides. It may be empty or have 8 or
// 11 characters, with letters in the first six places; a 1 in the seventh and an O in the eighth
// are refused. Blanks at the ends are dropped, one inside is an error, unlike in an IBAN.
// MARKDEF1100 belongs to another bank and passes: the BIC is checked for its form, not against the
// IBAN.
INSTANTIATE_TEST_SUITE_P(
    BankdatenBic, BankdatenIbanpruefen,
    testing::Values(Pruefung{"DE89370400440532013000", "", Bankdaten::ok},
                    Pruefung{"DE89370400440532013000", "COBADEFF", Bankdaten::ok},
                    Pruefung{"DE89370400440532013000", " cobadeffxxx ", Bankdaten::ok},
                    Pruefung{"DE89370400440532013000", "MARKDEF1100", Bankdaten::ok},
                    Pruefung{"DE89370400440532013000", "COBADEF", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBADEFFXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBADEFFXXXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COB4DEFFXXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBAD3FFXXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBADE1FXXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBADEFOXXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBA DEFFXXX", Bankdaten::bicFalsch},
                    Pruefung{"DE89370400440532013000", "COBADEFFXX_", Bankdaten::bicFalsch}));

TEST(Bankdaten, NormalformenUndFehlertexte)
{
    EXPECT_EQ(Bankdaten::ibannormalisieren(QStringLiteral(" de89 3704\t0044 0532 0130 00")),
              QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(Bankdaten::bicnormalisieren(QStringLiteral(" cobadeffxxx ")), QStringLiteral("COBADEFFXXX"));
    EXPECT_EQ(Bankdaten::bicnormalisieren(QStringLiteral(" COBADEFFXXX\t")), QStringLiteral("COBADEFFXXX"));
    // The check hands out both forms, and leaves them as they were when it fails.
    QString iban = QStringLiteral("alt"), bic = QStringLiteral("alt");
    // This overload also hands out the normalised forms, so a caller can store what was actually
    // checked.
    EXPECT_EQ(Bankdaten::ibanpruefen(QStringLiteral("de89 3704 0044 0532 0130 00"), QStringLiteral(" cobadeff"), iban, bic),
              Bankdaten::ok);
    EXPECT_EQ(iban, QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(bic, QStringLiteral("COBADEFF"));
    // The IBAN is valid here and only the BIC fails, which must still keep the rejected BIC out of
    // `bic`.
    EXPECT_EQ(Bankdaten::ibanpruefen(QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADE1F"), iban, bic),
              Bankdaten::bicFalsch);
    EXPECT_EQ(bic, QStringLiteral("COBADEFF"));

    QStringList texte;
    for (int code : std::initializer_list<int>{Bankdaten::blzUngueltig, Bankdaten::blzUnbekannt, Bankdaten::keineBankdatei,
                     Bankdaten::kontoUngueltig, Bankdaten::kontoFalsch, Bankdaten::ibanFalsch,
                     Bankdaten::bicFalsch, 999})
        texte << Bankdaten::faulttext(code);
    // Eight codes go in, so eight texts are left only if no two codes share one. 999 is no known
    // code, and its text has to carry the number.
    texte.removeDuplicates();
    EXPECT_EQ(texte.size(), 8);
    EXPECT_TRUE(Bankdaten::faulttext(999).contains(QLatin1String("999")));
}

} // namespace

// The forms of IBAN and BIC, as the SEPA schemas give them, after blanks
// are dropped and letters raised.
TEST(Bankdaten, IbanUndBicNachDerFormDerSchemas)
{
    struct Fall
    {
        const char* iban;
        const char* bic;
        int ergebnis;
    };
    // A 2 in the seventh place and a 0 in the eighth are allowed, next to the refused 1 and O.
    // "D1" and "DEA9" break the form in the country code and the check digits. The last IBAN has
    // the full 22 characters but ends in a hyphen, so the length alone would not catch it.
    const Fall faelle[] = {
        {"DE89370400440532013000", "COBADEFFXXX", Bankdaten::ok},
        {"de89 3704 0044 0532 0130 00", " cobadeff ", Bankdaten::ok},
        {"DE89370400440532013000", "", Bankdaten::ok},
        {"DE89370400440532013000", "COBADE2F", Bankdaten::ok},
        {"DE89370400440532013000", "COBADEF0", Bankdaten::ok},
        {"DE89370400440532013000", "COBADE1F", Bankdaten::bicFalsch},
        {"DE89370400440532013000", "COBADEFO", Bankdaten::bicFalsch},
        {"DE89370400440532013000", "C0BADEFF", Bankdaten::bicFalsch},
        {"DE89370400440532013000", "COBADEFFXX", Bankdaten::bicFalsch},
        {"DE89370400440532013000", "COBADEFFX-X", Bankdaten::bicFalsch},
        {"DE8937040044053201300", "COBADEFFXXX", Bankdaten::ibanFalsch},
        {"DE89370400440532013001", "", Bankdaten::ibanFalsch},
        {"D189370400440532013000", "", Bankdaten::ibanFalsch},
        {"DEA9370400440532013000", "", Bankdaten::ibanFalsch},
        {"DE89", "", Bankdaten::ibanFalsch},
        {"GB29NWBK60161331926819", "NWBKGB2L", Bankdaten::ok},
        {"GB29NWBK6016133192681-", "NWBKGB2L", Bankdaten::ibanFalsch},
    };
    // EXPECT lets the loop go on after a failure, and the printed pair tells which case it was.
    for (const Fall& f : faelle)
        EXPECT_EQ(Bankdaten::ibanpruefen(QString::fromLatin1(f.iban), QString::fromLatin1(f.bic)), f.ergebnis)
            << f.iban << " " << f.bic;
}
