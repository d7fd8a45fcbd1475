#include "core/Datenordner.h"
#include "core/Schussuebergabe.h"
#include "core/Textdatei.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "shotcapture/geraete/Disagtelegramm.h"
#include "shotcapture/geraete/T_Disageinstellen.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QRadioButton>

namespace {

using D = Disagtelegramm;

TEST(Disagtelegramm, TelegrammAusDerWahl)
{
    EXPECT_EQ(D().telegramm(), QStringLiteral("SCH=LGES;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;"));
    D t;
    t.waehlen(D::disziplin, 1);
    t.waehlen(D::serie, 1);
    t.waehlen(D::genauigkeit, 1);
    t.waehlen(D::teilergrenze, 2);
    t.waehlen(D::teilerfaktor, 1);
    t.waehlen(D::drucker, 1);
    t.waehlen(D::anzahlschuss, 0);
    t.drucktext = QStringLiteral(" Verein ");
    EXPECT_EQ(t.telegramm(), QStringLiteral("SCH=LP;SGE=10;RIA=ZR;TEG=100;TEA=ZT;KSD;SSC=1;DRT=Verein;"));
    D band;
    band.waehlen(D::scheibenart, 2);
    band.waehlen(D::teilergrenze, 3);
    EXPECT_TRUE(band.telegramm().startsWith(QStringLiteral("SCH=LG10;")));
    EXPECT_TRUE(band.telegramm().contains(QStringLiteral("TEG=125;")));
    band.waehlen(D::teilergrenze, 10);
    EXPECT_TRUE(band.telegramm().contains(QStringLiteral("TEG=600;")));
}

TEST(Disagtelegramm, Verriegelungen)
{
    D t;
    t.waehlen(D::anzahlschuss, 2);
    t.waehlen(D::disziplin, 2);
    t.waehlen(D::scheibenart, 2); // a band: air rifle, one shot a target
    EXPECT_EQ(t.wahl[D::disziplin], 0);
    EXPECT_EQ(t.wahl[D::anzahlschuss], 0);
    t.waehlen(D::anzahlschuss, 2); // five shots: a single target
    EXPECT_EQ(t.wahl[D::scheibenart], 0);
    t.waehlen(D::scheibenart, 1);
    t.waehlen(D::disziplin, 1);
    EXPECT_EQ(t.wahl[D::scheibenart], 0);
    t.waehlen(D::serie, 10); // no such option: nothing changes
    EXPECT_EQ(t.wahl[D::serie], 4);
}

// ";" would end a field of the telegram and control characters would
// break it; such a print text is refused.
TEST(Disagtelegramm, DrucktextOhneSemikolonUndSteuerzeichen)
{
    EXPECT_EQ(D::drucktextpruefen(QStringLiteral("Schützen 1")), QString());
    for (const QString& text : {QStringLiteral("A;B"), QStringLiteral("A\rB"), QString(QChar(0x20ac))})
        EXPECT_NE(D::drucktextpruefen(text), QString());
}

class Disageinstellen : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        datenordner = heimordner() + QStringLiteral("/daten/");
        QDir().mkpath(datenordner);
    }
};

// The window opens with the defaults; a set is saved and loaded back, a
// file naming a pistol and a band loads as air rifle with the band, a
// print text with a comma loads up to it; OK composes the telegram, a
// refused print text keeps the window open, the other buttons compose
// nothing.
TEST_F(Disageinstellen, StandardsaetzeUndOk)
{
    T_Disageinstellen f;
    EXPECT_TRUE(f.optionen[D::serie][4]->isChecked());
    f.optionen[D::disziplin][1]->click();
    f.t->setText(QStringLiteral("A,B"));
    f.standardsichern[3]->click();
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(datenordner + QStringLiteral("disages3.std"), zeilen));
    EXPECT_EQ(zeilen, QStringList({QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("1"),
                                   QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0"),
                                   QStringLiteral("A,B")}));
    f.optionen[D::disziplin][0]->click();
    f.standardlesen[3]->click();
    EXPECT_TRUE(f.optionen[D::disziplin][1]->isChecked());
    EXPECT_EQ(f.t->text(), QStringLiteral("A"));
    f.standardlesen[5]->click(); // no such file: nothing changes
    EXPECT_TRUE(f.optionen[D::disziplin][1]->isChecked());

    Textdatei::schreiben(datenordner + QStringLiteral("disages0.std"),
                         {QStringLiteral(" 1 "), QStringLiteral("1"), QStringLiteral("x"), QStringLiteral("1"),
                          QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("0"), QStringLiteral("0"), QString()});
    f.standardlesen[0]->click();
    EXPECT_TRUE(f.optionen[D::disziplin][0]->isChecked());
    EXPECT_TRUE(f.optionen[D::scheibenart][1]->isChecked());

    einstelltelegramm = QStringLiteral("alt");
    f.disagaus->click();
    EXPECT_EQ(einstelltelegramm, QStringLiteral("alt"));
    f.t->setText(QStringLiteral("A;B"));
    f.okKlick();
    EXPECT_EQ(einstelltelegramm, QStringLiteral("alt"));
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    f.t->setText(QStringLiteral("Club"));
    f.okKlick();
    EXPECT_EQ(einstelltelegramm, QStringLiteral("SCH=LG5;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;DRT=Club;"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

} // namespace
