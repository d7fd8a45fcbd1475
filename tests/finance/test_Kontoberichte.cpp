/*
 * Drives the account form as a user would, by filling its fields and clicking its report buttons,
 * and compares the text reports it writes with the expected lines. The fixture builds two accounts
 * with known bookings and sets the check boxes; each booking-list test then picks columns and
 * filters before the click. Refused input is checked through the recorded dialog messages. Both
 * kinds of report go to FKONTOL.TXT, so each comparison reads the output of the click just before
 * it.
 */
#include "finance/Finanzumgebung.h"

#include "core/Datenordner.h"
#include "finance/F_Kontostartmodul.h"
#include "finance/Kontoberichte.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

class KontoberichtTest : public Finanzumgebung
{
protected:
    // Kasse: opening 100, then three bookings; Bank: opening -50 and one.
    void kontenanlegen(F_Kontostartmodul& f)
    {
        kontoanlegen(f, dialoge, QStringLiteral("Bank"), QStringLiteral("-50"));
        // Bank ends at -50,00 + 0,10 = -49,90.
        buchen(f, QStringLiteral("05.01.2024"), QStringLiteral("Zins"), QStringLiteral("Gutschrift"),
               QStringLiteral("0,10"), QStringLiteral("0"));
        kontoanlegen(f, dialoge, QStringLiteral("Kasse"), QStringLiteral("100"));
        buchen(f, QStringLiteral("01.02.2024"), QStringLiteral("Beitrag"), QStringLiteral("Bar"),
               QStringLiteral("1.234,50"), QStringLiteral("0"), QStringLiteral("7"));
        // The lower-case group is deliberate: the filter on "Beitrag" must leave this row out,
        // while its 12,50 still counts in the balance.
        buchen(f, QStringLiteral("29.02.2024"), QStringLiteral("beitrag"), QStringLiteral("Bar"),
               QStringLiteral("12,5"), QStringLiteral("0"));
        buchen(f, QStringLiteral("01.03.2024"), QStringLiteral("Beitrag"), QStringLiteral("Bar"),
               QStringLiteral("0"), QStringLiteral("30"));
        // The filter fields learn the new groups when the account is loaded again.
        f.kom[0]->setText(QStringLiteral("Bank"));
        // Kasse stays the selected account, so the booking lists below report on it.
        f.kom[0]->setText(QStringLiteral("Kasse"));
        f.kontoberechnen();
        // A failed ASSERT leaves only this helper, not the calling test. The message log must be
        // empty on entry, or earlier messages would fail here.
        ASSERT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    }
    static void kaesten(F_Kontostartmodul& f, std::initializer_list<int> an)
    {
        // Clears every box first, so the result depends only on the listed indices and not on the
        // form's defaults or earlier steps.
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        for (int i : an)
            f.kon[std::size_t(i)]->setChecked(true);
    }
};

TEST_F(KontoberichtTest, BuchungslisteMitZeitraumUndGruppe)
{
    F_Kontostartmodul f;
    kontenanlegen(f);
    kaesten(f, {0, 10, 1, 2, 4, 5, 6, 7, 8});
    f.opti[1]->setChecked(true);
    f.tdat[1]->setText(QStringLiteral("01.02.2024"));
    // Both ends of the period count: the two rows listed below lie exactly on them.
    f.tdat[2]->setText(QStringLiteral("01.03.2024"));
    f.kom[4]->setText(QStringLiteral("Beitrag"));
    f.buchungenlistenKlick();
    ASSERT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(viewerGeoeffnet(), 1);
    // Balances run over all bookings, totals only over listed rows. 100,00 + 1.234,50 = 1.334,50;
    // the hidden row adds 12,50 and the last takes 30,00, giving 1.317,00. The count of 4 includes
    // the opening amount.
    EXPECT_EQ(berichtstext(QStringLiteral("FKONTOL.TXT")),
              erwartet({
                  "Kontoname: Kasse",
                  "Anzahl Buchungen: 4",
                  "Anfangsbetrag: 100,00 €",
                  "Endbetrag: 1.317,00 €",
                  "",
                  "#t#",
                  ">LNr.|>Belegnr|<Datum|<Gruppe|>Einnahmen|>Ausgaben|>Kontostand|",
                  "#s#",
                  "1|7|01.02.2024|Beitrag|1.234,50 €|0,00 €|1.334,50 €|",
                  "2|0|01.03.2024|Beitrag|0,00 €|30,00 €|1.317,00 €|",
                  "#s#",
                  "||||1.234,50 €|30,00 €||",
                  "#e#",
              }));
}

// Both filters ticked: a row must match the group and the purpose.
TEST_F(KontoberichtTest, BuchungslisteNachGruppeUndVerwendungszweck)
{
    F_Kontostartmodul f;
    kontenanlegen(f);
    // Entered after the booking of 01.03. but dated before it, so the list must place it by date:
    // its balance is 1.334,50 + 20,00 = 1.354,50.
    buchen(f, QStringLiteral("15.02.2024"), QStringLiteral("Beitrag"), QStringLiteral("Karte"), QStringLiteral("20"),
           QStringLiteral("0"));
    // Matches the purpose but not the group; the older Beitrag rows match the group but not the
    // purpose.
    buchen(f, QStringLiteral("16.02.2024"), QStringLiteral("Spende"), QStringLiteral("Karte"), QStringLiteral("5"),
           QStringLiteral("0"));
    f.kom[0]->setText(QStringLiteral("Bank"));
    f.kom[0]->setText(QStringLiteral("Kasse"));
    // Must come before the filter texts are set, since it also clears boxes 8 and 9.
    kaesten(f, {1, 3, 4, 6});
    f.opti[0]->setChecked(true);
    f.kom[4]->setText(QStringLiteral("Beitrag"));
    f.kom[5]->setText(QStringLiteral("Karte"));
    // Setting the two filter texts has ticked their boxes; the test never ticks them itself.
    ASSERT_TRUE(f.kon[8]->isChecked() && f.kon[9]->isChecked());
    f.buchungenlistenKlick();
    ASSERT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(berichtstext(QStringLiteral("FKONTOL.TXT")),
              erwartet({"#t#", "<Datum|<Verwendungszweck|>Einnahmen|>Kontostand|", "#s#",
                        "15.02.2024|Karte|20,00 €|1.354,50 €|", "#s#", "||20,00 €||", "#e#"}));
}

TEST_F(KontoberichtTest, BuchungslisteFehlerZusammen)
{
    F_Kontostartmodul f;
    // Boxes 7 and 10 alone do not count as a list selection, and 8 and 9 demand a group and a
    // purpose that are not chosen.
    kaesten(f, {7, 10, 8, 9});
    f.opti[1]->setChecked(true);
    // February has no 31st, so the text has the form of a date but names no day.
    f.tdat[1]->setText(QStringLiteral("31.02.2024"));
    f.buchungenlistenKlick();
    // All five complaints arrive in a single message, in this order, rather than one dialog per
    // fault.
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{weilMeldungstext(Kontoberichte::listenueberschrift,
                                           {"...mindestens eine Listenauswahl getroffen werden muß.",
                                            "...Keine Buchungen existieren oder ggf. keine Kontodatei geöffnet ist.",
                                            "...keine Gruppe ausgewählt ist.",
                                            "...kein Verwendungszweck ausgewählt ist.",
                                            "...die Datumangaben nicht korrekt sind."})});
    EXPECT_EQ(viewerGeoeffnet(), 0);
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("FKONTOL.TXT")));
}

TEST_F(KontoberichtTest, UebersichtAllerKonten)
{
    F_Kontostartmodul f;
    f.kontouebersichtKlick();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Es sind keine Kontodateien vorhanden!")});
    EXPECT_EQ(viewerGeoeffnet(), 0);
    // The message just checked must go, because kontenanlegen asserts an empty log.
    dialoge.protokoll.clear();
    kontenanlegen(f);
    // Without an opening amount the account holds no booking, yet it still gets a row of zeros.
    kontoanlegen(f, dialoge, QStringLiteral("Leer"));
    f.kontouebersichtKlick();
    // An opening amount counts as a booking and as income, even when negative: Bank shows -50,00 +
    // 0,10 = -49,90 under Einnahmen and nothing under Ausgaben. The last row adds up the accounts:
    // 2 + 4 + 0 = 6 bookings and -49,90 + 1.317,00 = 1.267,10.
    EXPECT_EQ(berichtstext(QStringLiteral("FKONTOL.TXT")),
              erwartet({
                  "#t#",
                  "<Konto|>Buchungen|>Einnahmen|>Ausgaben|>Summe|",
                  "#s#",
                  "Bank| 2|-49,90 €|0,00 €|-49,90 €|",
                  "Kasse| 4|1.347,00 €|30,00 €|1.317,00 €|",
                  "Leer| 0|0,00 €|0,00 €|0,00 €|",
                  "#s#",
                  "Summe| 6|1.297,10 €|30,00 €|1.267,10 €|",
                  "#e#",
              }));
}

} // namespace
