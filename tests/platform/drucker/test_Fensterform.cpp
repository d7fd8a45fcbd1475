#include "platform/drucker/Drucker.h"
#include "platform/drucker/Druckziel.h"
#include "platform/drucker/Fensterform.h"
#include "support/Pdfauslesen.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A printed window keeps its captions and values as texts at their
// places, below and right of the printer's X/Y; one wider than the paper
// is printed smaller, whole, its right edge on the page.
TEST(Fensterform, TexteStehenAnIhremPlatzUndAllesAufDerSeite)
{
    QTemporaryDir ordner;
    Pdfdruckziel ziel{ordner.path()};
    for (const int breite : {300, 2000}) {
        SCOPED_TRACE(breite);
        QWidget fenster;
        fenster.resize(breite, 200);
        QLabel links(QStringLiteral("Startkarte"), &fenster);
        links.setGeometry(0, 10, 100, 20);
        QLineEdit rechts(QStringLiteral("Lader"), &fenster);
        rechts.setGeometry(breite - 80, 150, 80, 24);
        Drucker drucker;
        drucker.setX(720);
        drucker.setY(1440);
        fensterformdrucken(drucker, fenster);
        ASSERT_EQ(drucker.dokumentende(), QString());
        std::vector<Pdfseitengroesse> seiten;
        const std::vector<Pdfwort> woerter = pdfwoerter(ziel.dateien.last(), &seiten);
        const Pdfwort anfang = pdfwort(woerter, QStringLiteral("Startkarte"));
        const Pdfwort ende = pdfwort(woerter, QStringLiteral("Lader"));
        ASSERT_EQ(anfang.seite, 1);
        ASSERT_EQ(ende.seite, 1);
        EXPECT_LT(ende.rechts, seiten[0].breite);
        EXPECT_GT(anfang.links, 720 / 20.0);
        EXPECT_GT(anfang.oben, 1440 / 20.0);
        EXPECT_LT(anfang.unten, ende.oben);
        // The distance on paper, in screen pixels at 96 to the inch.
        const double abstand = (ende.links - anfang.links) * 96.0 / 72.0;
        if (breite == 300)
            EXPECT_NEAR(abstand, rechts.x(), 6);
        else
            EXPECT_LT(abstand, rechts.x() * 0.5);
    }
}

} // namespace
