#include <gtest/gtest.h>

#include "platform/controls/roListBoxModell.h"
#include "stock/Auswahlordnung.h"

#include <algorithm>

namespace {

// Texts given as one, separated by "|".
QStringList texte(const char* utf8)
{
    return QString::fromUtf8(utf8).split(u'|');
}

} // namespace

// The pick lists' order is the lists' German order, equal texts in the
// order given: the same as sorting with the lists' comparison.
TEST(Auswahlordnung, OrdnetWieDieListenGleicheInIhrerFolge)
{
    QStringList eingang;
    const QStringList woerter = texte("Straße|Strasse|Äpfel|apfel|Öl|Zebra|birne|Birne||ÄPFEL|Œuvre|oeuvre");
    for (int i = 0; i < 200; ++i)
        eingang.append(woerter[(i * 7) % woerter.size()] + QString::number((i * 37) % 5));
    eingang += woerter;
    QStringList erwartet = eingang;
    std::stable_sort(erwartet.begin(), erwartet.end(), [](const QString& a, const QString& b) {
        return steuerelemente::textVergleich(a, b) < 0;
    });
    EXPECT_EQ(Auswahlordnung::geordnet(eingang), erwartet);
    EXPECT_EQ(Auswahlordnung::geordnet({}), QStringList());
}

// Each distinct text once, also when texts the order takes as equal stand
// between its repetitions.
TEST(Auswahlordnung, JederTextEinmal)
{
    const struct
    {
        QStringList eingang, erwartet;
    } faelle[] = {
        {texte("Zebra|Apfel|Zebra|Apfel"), texte("Apfel|Zebra")},
        {texte("Abc|abc|Abc|ABC|abc"), texte("Abc|abc|ABC")},
        {texte("Straße|Strasse|Straße"), texte("Straße|Strasse")},
        {texte("|b|"), texte("|b")},
        {{}, {}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Auswahlordnung::einmalGeordnet(f.eingang), f.erwartet) << f.eingang.join(u'|').toStdString();
}
