/*
 * Tests the report on what members owe or have in credit, which goes to UEBERSI.TXT and is shown
 * in the text viewer. Members are stored in the database first, listefuellen() then fills the
 * list, and aussenstaendelisten() reports on the members in that list. The expected texts fix the
 * layout between the # marks: heading row, one row per member, total row.
 */
#include "finance/Finanzumgebung.h"

#include "finance/Aussenstaende.h"
#include "output/textausgabe/A_Textausgabe.h"
#include "platform/Betrag.h"
#include "platform/controls/roCommand.h"
#include "support/Pdfauslesen.h"

#include <QPlainTextEdit>

namespace {

class AussenstaendeTest : public Finanzumgebung
{
protected:
    // An empty QVariant stands for a value the member does not have, such as a missing hourly
    // rate.
    void mitglied(const char* name, const char* aktiv, const QVariant& beitrag, const QVariant& stunden,
                  const QVariant& satz)
    {
        mitgliedanlegen({{QStringLiteral("Nachname"), QString::fromUtf8(name)},
                         {QStringLiteral("Vorname"), QStringLiteral("V")},
                         {QStringLiteral("Aktiv"), QString::fromLatin1(aktiv)},
                         {QStringLiteral("Beitrag_offen"), beitrag},
                         {QStringLiteral("Stunden_offen"), stunden},
                         {QStringLiteral("Ersatzleistung"), satz}});
    }
    // Takes whole cents, so 1000 is 10,00 and no rounding enters the test data.
    static QVariant euro(int cent) { return QVariant::fromValue(Betrag::ausCent(cent)); }
};

TEST_F(AussenstaendeTest, GuthabenUndSchuldenMitSummenzeileAuchWennSieSichAufheben)
{
    // Adler's 10,00 and Berg's -10,00 cancel out, yet the total row must appear with 0,00. Tot
    // stays out with status V despite 50,00, and Ohne has 3 hours but no rate to multiply them by.
    mitglied("Adler", "A", euro(1000), QVariant(), QVariant());
    mitglied("Berg", "P", euro(-1000), QVariant(), QVariant());
    mitglied("Tot", "V", euro(5000), QVariant(), QVariant());
    mitglied("Ohne", "A", QVariant(), 3.0f, QVariant());
    listefuellen();
    aussenstaendelisten(&db, liste);
    EXPECT_EQ(viewerGeoeffnet(), 1);
    EXPECT_EQ(berichtstext(QStringLiteral("UEBERSI.TXT")),
              erwartet({"Gesamte Außenstände der Mitglieder", "", "#t#",
                        "<Nachname|<Vorname|<Mitgliedsnr|>Beiträge|>Kosten|>Stundenersatz|>Gesamt|", "#s#",
                        "Adler|V||10,00|0,00|0,00|10,00|", "Berg|V||-10,00|0,00|0,00|-10,00|", "#s#",
                        "GESAMT|||0,00|0,00|0,00|0,00|", "#e#"}));
}

TEST_F(AussenstaendeTest, StundenersatzUndLeereListe)
{
    mitglied("Adler", "A", QVariant(), 3.0f, euro(1000));
    // The list has not been filled yet: the member is in the database, but the report has neither
    // a member row nor a total row.
    aussenstaendelisten(&db, liste);
    EXPECT_EQ(berichtstext(QStringLiteral("UEBERSI.TXT")),
              erwartet({"Gesamte Außenstände der Mitglieder", "", "#t#",
                        "<Nachname|<Vorname|<Mitgliedsnr|>Beiträge|>Kosten|>Stundenersatz|>Gesamt|", "#s#", "#e#"}));
    // Now 3 hours at 10,00 give 30,00, in the hours column and in the total.
    listefuellen();
    aussenstaendelisten(&db, liste);
    EXPECT_TRUE(berichtstext(QStringLiteral("UEBERSI.TXT")).contains(QStringLiteral("Adler|V||0,00|0,00|30,00|30,00|\r\n#s#\r\nGESAMT|||0,00|0,00|30,00|30,00|")));
}

// A name beyond Windows-1252 and an apostrophe stay whole in the report,
// in the viewer and on the paper it prints ("Datei drucken").
TEST_F(AussenstaendeTest, NamenGanzImBerichtImFensterUndImDruck)
{
    mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("Żółw")},
                     {QStringLiteral("Vorname"), QStringLiteral("Łukasz")},
                     {QStringLiteral("Aktiv"), QStringLiteral("A")},
                     {QStringLiteral("Beitrag_offen"), euro(1000)}});
    mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("O'Connor")},
                     {QStringLiteral("Vorname"), QStringLiteral("Seán")},
                     {QStringLiteral("Aktiv"), QStringLiteral("A")},
                     {QStringLiteral("Beitrag_offen"), euro(500)}});
    listefuellen();
    QString gezeigt;
    // Handles the viewer when it opens: copies the shown text, prints with command1, then closes
    // with abbv. It must be set before aussenstaendelisten() and writes into gezeigt, which has to
    // outlive that call. The cast to a reference throws if another kind of window turns up.
    dialoge.fensterbehandlung = [&gezeigt](QWidget& w) {
        auto& viewer = dynamic_cast<A_Textausgabe&>(w);
        gezeigt = viewer.t->toPlainText();
        viewer.command1->click();
        viewer.abbv->click();
    };
    aussenstaendelisten(&db, liste);
    const QString bericht = berichtstext(QStringLiteral("UEBERSI.TXT"));
    // O'Connor was entered second but is listed first, so the rows do not follow the order of
    // entry.
    EXPECT_TRUE(bericht.contains(QStringLiteral("\r\nO'Connor|Seán||5,00|0,00|0,00|5,00|\r\nŻółw|Łukasz||10,00|")))
        << bericht.toStdString();
    for (const QString& name : {QStringLiteral("Żółw"), QStringLiteral("Łukasz"), QStringLiteral("O'Connor")})
        EXPECT_TRUE(gezeigt.contains(name)) << name.toStdString() << ": " << gezeigt.toStdString();
    // last() needs at least one printed file; the dialog texts help to see why there is none.
    ASSERT_FALSE(druckablage.dateien.isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
    const QString gedruckt = pdfseiten(druckablage.dateien.last()).join(u'\n');
    for (const QString& name : {QStringLiteral("Żółw"), QStringLiteral("Łukasz"), QStringLiteral("O'Connor"),
                                QStringLiteral("Seán")})
        EXPECT_TRUE(gedruckt.contains(name)) << name.toStdString() << ": " << gedruckt.toStdString();
}

} // namespace
