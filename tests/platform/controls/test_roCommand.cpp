/*
 * Drives roCommand buttons through Qt's own input paths and compares caption, shortcut, size and
 * clicks with what Qt reports. Most cases use a lone button that is not shown; the last needs a
 * visible dialog, because there QDialog decides which button Return presses.
 */
#include <gtest/gtest.h>

#include "platform/controls/roCommand.h"

#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

namespace {

TEST(roCommand, BeschriftungMitBeschleunigerTaste)
{
    roCommand knopf(QStringLiteral("&Schließen"));
    EXPECT_EQ(knopf.beschriftung(), QStringLiteral("&Schließen"));
    EXPECT_EQ(knopf.shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
    EXPECT_FALSE(knopf.istBildknopf());
    // The new mnemonic must replace the old one: Alt+S gives way to Alt+N.
    knopf.setBeschriftung(QStringLiteral("Ä&ndern"));
    EXPECT_EQ(knopf.shortcut(), QKeySequence(Qt::ALT | Qt::Key_N));
}

TEST(roCommand, BildknopfZeigtBildUndHinweis)
{
    QPixmap bild(16, 16);
    bild.fill(Qt::red);
    roCommand knopf(QIcon(bild), QStringLiteral("Aktuelle Buchung merken"));
    EXPECT_TRUE(knopf.istBildknopf());
    EXPECT_TRUE(knopf.beschriftung().isEmpty());
    EXPECT_EQ(knopf.hinweis(), QStringLiteral("Aktuelle Buchung merken"));
}

TEST(roCommand, GesperrterKnopfMeldetKeinenKlick)
{
    roCommand knopf(QStringLiteral("&OK"));
    QSignalSpy klick(&knopf, &QPushButton::clicked);
    knopf.resize(80, 30);
    QTest::mouseClick(&knopf, Qt::LeftButton);
    // Neither the mouse nor click() may add to the one click counted while enabled.
    knopf.setEnabled(false);
    QTest::mouseClick(&knopf, Qt::LeftButton);
    knopf.click();
    EXPECT_EQ(klick.count(), 1);
}

TEST(roCommand, StartgroesseSchneidetDieBeschriftungNieAb)
{
    roCommand knopf(QStringLiteral("Mitgliederübernahme alle aktiven Mitglieder"));
    const QSize noetig = knopf.sizeHint();
    // 1440 twips are one inch: at 96 dpi this asks for 88 pixels, too narrow for the caption, so
    // the needed width wins.
    knopf.setStartgroesseTwips(1320, 330);
    EXPECT_EQ(knopf.sizeHint().width(), noetig.width());
    knopf.setStartgroesseTwips(14400, 1440);
    EXPECT_EQ(knopf.sizeHint(), QSize(10 * knopf.logicalDpiX(), knopf.logicalDpiX()));
}

// Return in a field of a dialog belongs to the field; no button of the
// dialog is pressed by it unless made the default on purpose.
TEST(roCommand, ReturnImFeldDruecktKeinenKnopfDesDialogs)
{
    QDialog dialog;
    auto* anordnung = new QVBoxLayout(&dialog);
    auto* feld = new QLineEdit;
    auto* knopf = new roCommand(QStringLiteral("&Übernehmen"));
    anordnung->addWidget(feld);
    anordnung->addWidget(knopf);
    QSignalSpy klick(knopf, &QPushButton::clicked);
    dialog.show();
    // An autoDefault button becomes the dialog's default on receiving focus, so focus passes
    // through it first.
    knopf->setFocus();
    feld->setFocus();
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(klick.count(), 0);
    EXPECT_TRUE(dialog.isVisible());

    // The same key now clicks, so the zero above was no lost key press.
    knopf->setDefault(true);
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_EQ(klick.count(), 1);
}

} // namespace
