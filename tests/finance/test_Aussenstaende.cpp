#include "finance/Finanzumgebung.h"

#include "finance/Aussenstaende.h"
#include "platform/Betrag.h"

namespace {

class AussenstaendeTest : public Finanzumgebung
{
protected:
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
    static QVariant euro(int cent) { return QVariant::fromValue(Betrag::ausCent(cent)); }
};

TEST_F(AussenstaendeTest, GuthabenUndSchuldenMitSummenzeileAuchWennSieSichAufheben)
{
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
    aussenstaendelisten(&db, liste);
    EXPECT_EQ(berichtstext(QStringLiteral("UEBERSI.TXT")),
              erwartet({"Gesamte Außenstände der Mitglieder", "", "#t#",
                        "<Nachname|<Vorname|<Mitgliedsnr|>Beiträge|>Kosten|>Stundenersatz|>Gesamt|", "#s#", "#e#"}));
    listefuellen();
    aussenstaendelisten(&db, liste);
    EXPECT_TRUE(berichtstext(QStringLiteral("UEBERSI.TXT")).contains(QStringLiteral("Adler|V||0,00|0,00|30,00|30,00|\r\n#s#\r\nGESAMT|||0,00|0,00|30,00|30,00|")));
}

} // namespace
