#include "platform/tabelle/Arbeitsmappe.h"
#include "support/DeutscheZahlenform.h"
#include "support/Xlsxauslesen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Arbeitsmappe, SchreibtTexteZahlenUndFormateMitDezimalpunktAuchUnterDeutscherZahlenform)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.xlsx"));
    Arbeitsmappe mappe;
    mappe.textsetzen(1, 1, QStringLiteral("Müller, Hans"));
    mappe.zahlsetzen(2, 2, 1234.5);
    mappe.zahlsetzen(3, 2, 0.125);
    mappe.zahlsetzen(2, 3, 17);
    mappe.zahlformatsetzen(2, 1, 3, QStringLiteral("0.00"));
    mappe.zahlformatsetzen(3, 1, 3, QStringLiteral("0"));
    mappe.textsetzen(0, 1, QStringLiteral("ausserhalb"));
    {
        DeutscheZahlenform deutsch;
        ASSERT_TRUE(deutsch.aktiv()) << "the German number form could not be set up";
        ASSERT_EQ(mappe.speichern(pfad), QString());
    }
    const Xlsxblatt blatt = xlsxlesen(pfad);
    ASSERT_EQ(blatt.size(), 4);
    EXPECT_EQ(blatt[QStringLiteral("A1")].wert, QStringLiteral("Müller, Hans"));
    EXPECT_FALSE(blatt[QStringLiteral("A1")].zahl);
    EXPECT_EQ(blatt[QStringLiteral("B2")].wert, QStringLiteral("1234.5"));
    EXPECT_EQ(blatt[QStringLiteral("B3")].wert, QStringLiteral("0.125"));
    EXPECT_TRUE(blatt[QStringLiteral("B2")].zahl);
    EXPECT_EQ(blatt[QStringLiteral("B2")].format, QStringLiteral("0.00"));
    EXPECT_EQ(blatt[QStringLiteral("C2")].format, QStringLiteral("0"));
    EXPECT_EQ(blatt[QStringLiteral("A1")].format, QString());
}

TEST(Arbeitsmappe, UnschreibbarerOrtSagtWarumUndLaesstNichtsLiegen)
{
    QTemporaryDir ordner;
    Arbeitsmappe mappe;
    mappe.zahlsetzen(1, 1, 1);
    const QString fehler = mappe.speichern(ordner.filePath(QStringLiteral("fehlt/liste.xlsx")));
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Tabelle konnte nicht geschrieben werden"))) << fehler.toStdString();
    EXPECT_TRUE(QDir(ordner.path()).isEmpty());
}

} // namespace
