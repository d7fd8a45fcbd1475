#include "finance/sepa/kosten/Bankdatenumrechnung.h"
#include "members/Mitgliederumgebung.h"

namespace {

class Bankdatenumrechnung_ : public Mitgliederumgebung
{
protected:
    int mitglied(const char* blz, const char* konto, const char* iban = "", const char* bank = "Alte Bank",
                 const char* bic = "ALTBIC")
    {
        return mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("N")},
                                {QStringLiteral("BLZ"), QString::fromLatin1(blz)},
                                {QStringLiteral("Kontonr"), QString::fromLatin1(konto)},
                                {QStringLiteral("IBAN"), QString::fromLatin1(iban)},
                                {QStringLiteral("Bank"), QString::fromLatin1(bank)},
                                {QStringLiteral("BIC"), QString::fromLatin1(bic)}});
    }

    QStringList bankdaten(int id)
    {
        const QVariantMap s = spalten(id);
        return {s.value(QStringLiteral("IBAN")).toString(), s.value(QStringLiteral("BIC")).toString(),
                s.value(QStringLiteral("Bank")).toString()};
    }
};

// A real bank code and account give IBAN, BIC and bank; a missing bank
// code or account, an unknown bank code and an account the bank's check
// refuses are counted and keep what they had (the known bank still gets
// its name and BIC); a valid stored IBAN other than the derived one is
// kept and counted apart.
TEST_F(Bankdatenumrechnung_, UmrechnungMitEchtenBankleitzahlen)
{
    const int gut = mitglied("37040044", "0532013000");
    const int ohneBlz = mitglied("", "0532013000", "DE00ALT");
    const int ohneKonto = mitglied("37040044", "");
    const int unbekannt = mitglied("99999999", "0532013000");
    const int eigeneIban = mitglied("37040044", "0532013000", "DE02120300000000202051");
    const int ungueltigeIban = mitglied("37040044", "0532013000", "DE00370400440532013000");

    const Bankdatenumrechnung ergebnis = bankdatenumrechnen(db);
    ASSERT_TRUE(ergebnis.gespeichert) << ergebnis.fehler.toStdString();
    const QString commerzbank = bankdaten(gut).value(2);
    EXPECT_TRUE(commerzbank.startsWith(QStringLiteral("Commerzbank"))) << commerzbank.toStdString();
    EXPECT_LE(commerzbank.size(), 40);
    EXPECT_EQ(bankdaten(gut), (QStringList{QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"), commerzbank}));
    EXPECT_EQ(bankdaten(ohneBlz), (QStringList{QStringLiteral("DE00ALT"), QStringLiteral("ALTBIC"), QStringLiteral("Alte Bank")}));
    EXPECT_EQ(bankdaten(ohneKonto), (QStringList{QString(), QStringLiteral("ALTBIC"), QStringLiteral("Alte Bank")}));
    EXPECT_EQ(bankdaten(unbekannt), (QStringList{QString(), QStringLiteral("ALTBIC"), QStringLiteral("Alte Bank")}));
    EXPECT_EQ(bankdaten(eigeneIban), (QStringList{QStringLiteral("DE02120300000000202051"), QStringLiteral("COBADEFFXXX"), commerzbank}));
    EXPECT_EQ(bankdaten(ungueltigeIban).value(0), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(ergebnis.fehlgeschlagen, 3);
    EXPECT_EQ(ergebnis.beibehalten, 1);
    EXPECT_EQ(ergebnis.meldungstext(),
              QStringLiteral("Bei 3 Mitglieder konnte die BLZ nicht umgerechnet werden, weil diese fehlte oder nicht "
                             "korrekt eingetragen war!\r\n\r\nBei 1 Mitglied wurde die gespeicherte gültige IBAN "
                             "beibehalten, weil sie von der berechneten abweicht (Banken mit eigenen IBAN-Regeln)."));
}

// The menu item: the question, the run on the club database, the message,
// and the main list read again; after "Nein" nothing changes but the list
// is read again all the same.
TEST_F(Bankdatenumrechnung_, MenuepunktFragtUndLiestNeu)
{
    const int gut = mitglied("37040044", "532013000");
    dialoge.antworten = {Antwort::Nein};
    bankdatenumrechnen(liste);
    EXPECT_EQ(bankdaten(gut).value(0), QString());
    EXPECT_EQ(liste.alleNeuGelesen, 1);

    dialoge.antworten = {Antwort::Ja};
    bankdatenumrechnen(liste);
    EXPECT_EQ(bankdaten(gut).value(0), QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(dialoge.meldungstexte().last(), QStringLiteral("Die IBAN / BIC wurden aufgrund der Kontodaten aktualisiert!"));
    EXPECT_TRUE(dialoge.meldungstexte().first().startsWith(QStringLiteral("Die BIC wird für alle Mitglieder")));
    EXPECT_EQ(liste.alleNeuGelesen, 2);
}

// One transaction: when a write fails part-way, no member is changed.
TEST_F(Bankdatenumrechnung_, FehlerLaesstAllesUnveraendert)
{
    const int erster = mitglied("37040044", "0532013000");
    mitglied("37040044", "0532013000", "", "Alte Bank", "ALTBIC");
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create trigger sperre before update on Mitglieder when old.ID > %1 "
                                             "begin select raise(abort, 'gesperrt'); end").arg(erster)));
    const Bankdatenumrechnung ergebnis = bankdatenumrechnen(db);
    EXPECT_FALSE(ergebnis.gespeichert);
    EXPECT_TRUE(ergebnis.fehler.startsWith(QStringLiteral("Die Bankdaten konnten nicht umgerechnet werden")));
    EXPECT_EQ(bankdaten(erster).value(0), QString());
}

} // namespace
