#include "lists/Listenumgebung.h"

#include "core/Fensteruebergabe.h"
#include "core/Zeilenzeichen.h"
#include "lists/L_Mitgliederlisten.h"
#include "lists/Mitgliederspalten.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/controls/roCommand.h"
#include "support/Druckpruefung.h"
#include "support/Pdfauslesen.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// Members with every field of a wide member list filled, long values among
// them, as a treasurer's list of 30 fields shows them.
class Mitgliederlistendruck : public Listenumgebung
{
protected:
    void SetUp() override
    {
        Listenumgebung::SetUp();
        const char* namen[][2] = {{"Adler-Westphal", "Änne-Charlotte"}, {"Bauer", "Bernd"}, {"Zorn", "Zita"}};
        int n = 0;
        for (const auto& [nachname, vorname] : namen) {
            ++n;
            const int id = mitglied(QString::fromUtf8(nachname), QString::fromUtf8(vorname), QStringLiteral("A"), 1);
            const QString z = QString::number(n);
            for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                     {"Mitgliedsnr", QStringLiteral("M-100") + z}, {"Strasse", QStringLiteral("Lange Straße 1") + z},
                     {"PLZ", QStringLiteral("5311") + z}, {"Ort", QStringLiteral("Bonn-Bad Godesberg ") + z},
                     {"Tel_Privat", QStringLiteral("0228/11111") + z}, {"Tel_Gesch", QStringLiteral("0228/22222") + z},
                     {"Tel_Funk", QStringLiteral("0170/33333") + z}, {"FAX", QStringLiteral("0228/44444") + z},
                     {"Geburtsdatum", datum(QStringLiteral("0%1.03.1970").arg(z))},
                     {"Geburtsort", QStringLiteral("Königswinter") + z},
                     {"Hochzeitsdatum", datum(QStringLiteral("1%1.06.1995").arg(z))},
                     {"Eintrittsdatum", datum(QStringLiteral("2%1.01.2001").arg(z))},
                     {"Verstorben_am", datum(QStringLiteral("0%1.12.2024").arg(z))},
                     {"Beruf", QStringLiteral("Industriemechaniker") + z}, {"Geschlecht", n == 2 ? QStringLiteral("M") : QStringLiteral("W")},
                     {"Mail", QStringLiteral("mitglied%1@schuetzenverein-tell.de").arg(z)},
                     {"Bank", QStringLiteral("Commerzbank") + z}, {"Kontoinhaber", QStringLiteral("Inhaber Nummer ") + z},
                     {"Beitragsatz", 1}, {"Beitrag", QStringLiteral("12%1,50").arg(z)},
                     {"Pflichtstunden", 10 + n}, {"Ersatzleistung", QStringLiteral("2%1,00").arg(z)},
                     {"Beitrag_offen", QStringLiteral("3%1,25").arg(z)}, {"Stunden_offen", n},
                     {"Kosten_offen", QStringLiteral("4%1,75").arg(z)}, {"Zahlungsart", 1},
                     {"Abteilung", QStringLiteral("Bogenschützen") + z}})
                setzen(id, QString::fromLatin1(feld), wert);
        }
        hauptlistefuellen();
    }

    // Lists the members with the numbering and the first 29 choices of one
    // cell each: 30 fields, 30 columns.
    void dreissigFelderListen()
    {
        menuepunkt(QStringLiteral("Mmtglis"), [](QDialog& w) {
            auto& f = dynamic_cast<L_Mitgliederlisten&>(w);
            for (QCheckBox* k : f.kon)
                k->setChecked(false);
            int gewaehlt = 0;
            for (int i = 0; i < mitgliederspaltenanzahl && gewaehlt < 29; ++i)
                if (zellenanzahl(mitgliederspalten()[size_t(i)]) == 1 && gewicht(i) == 1) {
                    f.kon[size_t(i)]->setChecked(true);
                    ++gewaehlt;
                }
            for (QCheckBox* k : f.konaktpas)
                k->setChecked(true);
            f.optimtg[0]->setChecked(true);
            for (QCheckBox* k : f.konsonst)
                k->setChecked(false);
            f.konsonst[2]->setChecked(true);
            f.ok->click();
            f.reject();
        });
    }

    // Shows the list again, as "Letzte Liste" does, and lets `handeln`
    // work the viewer; the text box's text as the list showed it.
    QString zeigen(const std::function<void(A_Textausgabe&)>& handeln)
    {
        QString text;
        dialoge.fensterbehandlung = [&](QWidget& fenster) {
            auto& viewer = dynamic_cast<A_Textausgabe&>(fenster);
            text = viewer.t->toPlainText();
            handeln(viewer);
            viewer.abbv->click();
        };
        listenausgabezeigen();
        dialoge.fensterbehandlung = nullptr;
        return text;
    }
};

// "Text drucken" of a member list of 30 fields: every heading and every
// value on paper ("Commerzbank" whole, the columns behind it too), in type
// no smaller than 6 points, the pages within the paper.
TEST_F(Mitgliederlistendruck, DreissigFelderStehenGanzAufDemPapier)
{
    dreissigFelderListen();
    ASSERT_TRUE(meldungen().isEmpty()) << meldungen().join(u'\n').toStdString();
    const QString text = zeigen([](A_Textausgabe& viewer) { viewer.drucken->click(); });
    ASSERT_TRUE(text.contains(QStringLiteral("Commerzbank1"))) << text.toStdString();
    ASSERT_EQ(druckablage.dateien.size(), 1);
    const QString pdf = druckablage.dateien.last();
    EXPECT_EQ(fehltImDruck(text, pdf, tabellentrenner), QStringList());

    std::vector<Pdfseitengroesse> seiten;
    const std::vector<Pdfwort> woerter = pdfwoerter(pdf, &seiten);
    ASSERT_GE(seiten.size(), 2u);
    for (const Pdfseitengroesse& seite : seiten)
        EXPECT_GT(seite.breite, seite.hoehe);
    // The key columns on every page: the last column's page names the
    // members too.
    const Pdfwort abteilung = pdfwort(woerter, QStringLiteral("Bogenschützen1"));
    ASSERT_GT(abteilung.seite, 1);
    int namen = 0;
    for (const Pdfwort& wort : woerter)
        namen += wort.seite == abteilung.seite && wort.text == QStringLiteral("Änne-Charlotte");
    EXPECT_EQ(namen, 1);

    // Not below 6 points: as wide as at least 0.6 of the same word printed
    // alone in the viewer's 10-point type.
    const Pdfwort bank = pdfwort(woerter, QStringLiteral("Commerzbank1"));
    zeigen([](A_Textausgabe& viewer) {
        viewer.t->setPlainText(QStringLiteral("Commerzbank1"));
        viewer.drucken->click();
    });
    ASSERT_EQ(druckablage.dateien.size(), 2);
    const Pdfwort zehn = pdfwort(pdfwoerter(druckablage.dateien.last()), QStringLiteral("Commerzbank1"));
    EXPECT_GE((bank.rechts - bank.links) / (zehn.rechts - zehn.links), 0.6 - 0.02);
}

} // namespace
