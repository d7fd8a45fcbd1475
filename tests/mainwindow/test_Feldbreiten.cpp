#include "mainwindow/Testverein.h"
#include "platform/controls/sevText.h"
#include "support/Feldmasse.h"

#include <QApplication>
#include <QLineEdit>

namespace {

using Feldbreiten = Hauptfenstertest;

// Every date field of every window a menu opens shows a whole date on the
// laptop screen, however its window lays out its fields.
TEST_F(Feldbreiten, JedesDatumsfeldZeigtEinGanzesDatum)
{
    const QString datum = QStringLiteral("28.12.2026");
    Testmitglied m; // the lists need one
    m.nachname = QStringLiteral("Adler");
    m.aktiv = QStringLiteral("A");
    ASSERT_GT(mitgliedEinfuegen(db, m), 0);
    fensterStarten();
    fenster->show();
    QApplication::processEvents();
    int datumsfelder = 0;
    jedesMenuefensterPruefen([&](QWidget& w, const QString& punkt) {
        w.show();
        QApplication::processEvents();
        for (const sevText* feld : w.findChildren<sevText*>()) {
            if (feld->format() != sevText::Format::Datum || !feld->isVisibleTo(&w))
                continue;
            ++datumsfelder;
            EXPECT_TRUE(zeigtGanz(*feld->eingabefeld(), datum))
                << punkt.toStdString() << " " << w.objectName().toStdString() << " "
                << feld->objectName().toStdString();
        }
    });
    EXPECT_GE(datumsfelder, 10);
}

} // namespace
