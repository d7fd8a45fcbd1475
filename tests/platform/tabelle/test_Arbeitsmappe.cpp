/*
 * Saves workbooks into a temporary folder and checks either the cells read back from the file or
 * the message that `speichern` returns, which is empty on success. The failure cases also look at
 * the folder afterwards: what stood at the target must be unchanged and no intermediate file may
 * remain. Failures come from real obstacles, such as a missing folder or a size limit, and from
 * errors planted at the write points, which are reset after each use.
 */
#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"
#include "platform/tabelle/Arbeitsmappe.h"
#include "support/Dateigrenze.h"
#include "support/DeutscheZahlenform.h"
#include "support/Xlsxauslesen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

namespace {

TEST(Arbeitsmappe, SchreibtTexteZahlenUndFormateMitDezimalpunktAuchUnterDeutscherZahlenform)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.xlsx"));
    Arbeitsmappe mappe;
    mappe.textsetzen(1, 1, QStringLiteral("Müller, Hans"));
    // Cells are given as row, then column, so this is B2, and the 17 at (2, 3) is C2.
    mappe.zahlsetzen(2, 2, 1234.5);
    mappe.zahlsetzen(3, 2, 0.125);
    mappe.zahlsetzen(2, 3, 17);
    // Here the column comes first: column 2 gets two decimals and column 3 none, which is why B2
    // and C2 differ in format although they share a row.
    mappe.zahlformatsetzen(2, 1, 3, QStringLiteral("0.00"));
    mappe.zahlformatsetzen(3, 1, 3, QStringLiteral("0"));
    // Rows count from 1, so this text must be dropped without making the save fail.
    mappe.textsetzen(0, 1, QStringLiteral("ausserhalb"));
    {
        // The block limits the German form to the save, where 1234.5 could otherwise turn into
        // 1234,5; reading back happens outside it.
        DeutscheZahlenform deutsch;
        ASSERT_TRUE(deutsch.aktiv()) << "the German number form could not be set up";
        ASSERT_EQ(mappe.speichern(pfad), QString());
    }
    const Xlsxblatt blatt = xlsxlesen(pfad);
    // A1, B2, B3 and C2; neither the text in row 0 nor cells that only have a format, such as B1,
    // are among them.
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
    EXPECT_TRUE(fehler.contains(ordner.filePath(QStringLiteral("fehlt/liste.xlsx")))) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("nicht vorhanden"))) << fehler.toStdString();
    // Shows as well that the missing folder was not created on the way.
    EXPECT_TRUE(QDir(ordner.path()).isEmpty());
}

// A folder standing at the workbook's name stays as it is, and the message
// names the file once, with the reason; nothing is left beside it.
TEST(Arbeitsmappe, OrdnerAmZielWirdGenanntUndBleibt)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.xlsx"));
    ASSERT_TRUE(QDir().mkdir(pfad));
    Arbeitsmappe mappe;
    mappe.zahlsetzen(1, 1, 1);
    const QString fehler = mappe.speichern(pfad);
    EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Tabelle konnte nicht gespeichert werden. "))) << fehler.toStdString();
    EXPECT_EQ(fehler.count(QDir::toNativeSeparators(pfad)), 1) << fehler.toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Ordner"))) << fehler.toStdString();
    EXPECT_TRUE(QFileInfo(pfad).isDir());
    // Hidden entries are listed too, so a leftover whose name begins with a dot would be noticed.
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("liste.xlsx")});
}

// Links planted where the workbook or a file on its way is written are not
// followed: the files they point to stay, the workbook is a file of its own,
// for the user alone, and nothing else is left beside it.
TEST(Arbeitsmappe, GepflanzteVerknuepfungWirdNichtVerfolgt)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.xlsx"));
    const QString fremd = ordner.filePath(QStringLiteral("fremd"));
    const QString anderes = ordner.filePath(QStringLiteral("anderes"));
    for (const QString& datei : {fremd, anderes}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("unberuehrt");
    }
    // The name used on the way to the target can be asked for, so a link can be put there
    // beforehand; a save writing through it would overwrite `fremd`.
    ASSERT_TRUE(QFile::link(fremd, Dateiersetzung::zwischenname(pfad)));
    ASSERT_TRUE(QFile::link(anderes, pfad));
    Arbeitsmappe mappe;
    mappe.textsetzen(1, 1, QStringLiteral("Kasse"));
    ASSERT_EQ(mappe.speichern(pfad), QString());
    EXPECT_EQ(xlsxlesen(pfad)[QStringLiteral("A1")].wert, QStringLiteral("Kasse"));
    // Had either link been followed, its target would now hold workbook data instead of this text.
    for (const QString& datei : {fremd, anderes}) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("unberuehrt"));
    }
    EXPECT_FALSE(QFileInfo(pfad).isSymLink());
    const QFileDevice::Permissions fremde = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // No bit for group or others may be set; the owner's bits are masked out and not checked.
    EXPECT_EQ(QFileInfo(pfad).permissions() & fremde, QFileDevice::Permissions());
    // The planted link may or may not have survived the save, so it is removed before the listing;
    // this takes away the link, not the file behind it.
    QFile::remove(Dateiersetzung::zwischenname(pfad));
    EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("anderes"), QStringLiteral("fremd"), QStringLiteral("liste.xlsx")}));
}

// A workbook that cannot be written names the file the user asked for and
// the system's reason in German, none of the library's English; the file
// that stood there stays, and nothing is left beside it. A full or failing
// disk at the library's writes, and a real write it cannot make.
TEST(Arbeitsmappe, SchreibfehlerNenntDateiUndGrundAufDeutsch)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("liste.xlsx"));
    {
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
        alt.write("vorher");
    }
    Arbeitsmappe mappe;
    // Enough rows to make the file outgrow the limit of 4096 set further down.
    for (int zeile = 1; zeile <= 3000; ++zeile) {
        mappe.textsetzen(zeile, 1, QStringLiteral("Mitglied %1").arg(zeile));
        mappe.zahlsetzen(zeile, 2, zeile * 1.25);
    }
    // Shared by the planted and the real failure: the same opening sentence, the asked-for path in
    // quotes, the reason belonging to the error number, and the old file alone in its folder with
    // its old content.
    const auto pruefen = [&](const QString& fehler, int nummer) {
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Die Tabelle konnte nicht geschrieben werden."))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(pfad)))) << fehler.toStdString();
        EXPECT_TRUE(fehler.contains(Dateiersetzung::systemgrund(nummer))) << fehler.toStdString();
        // Names and words from the inner workings of the save, which mean nothing to the user.
        for (const char* fremd : {"zeb-neu", "mappe.xlsx", "Zip", "ZIP", "error"})
            EXPECT_FALSE(fehler.contains(QLatin1String(fremd))) << fehler.toStdString();
        QFile alt(pfad);
        ASSERT_TRUE(alt.open(QIODevice::ReadOnly));
        EXPECT_EQ(alt.readAll(), QByteArray("vorher"));
        EXPECT_EQ(QDir(ordner.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("liste.xlsx")});
    };
    for (const int nummer : {ENOSPC, EIO}) {
        SCOPED_TRACE(nummer);
        Schreibpunkte::fehlervortaeuschen(Schreibpunkte::Art::Schreiben, pfad, nummer);
        const QString fehler = mappe.speichern(pfad);
        // Reset before the checks, so the planted error is gone even when one of them fails and
        // the next round starts clean.
        Schreibpunkte::zuruecksetzen();
        pruefen(fehler, nummer);
    }
    QString fehler;
    {
        // The limit holds only inside this block, so the checks run without it; `fehler` is
        // declared outside to outlive it. The same workbook is saved a third time, now against a
        // real refusal that gives EFBIG.
        const Dateigrenze grenze(4096);
        ASSERT_TRUE(grenze.aktiv());
        fehler = mappe.speichern(pfad);
    }
    pruefen(fehler, EFBIG);
}

} // namespace
