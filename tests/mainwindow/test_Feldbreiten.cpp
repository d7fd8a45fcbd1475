#include "mainwindow/Testverein.h"
#include "platform/controls/sevText.h"
#include "support/Feldmasse.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <set>

namespace {

class Feldbreiten : public Hauptfenstertest
{
protected:
    // The main window over one member: the lists need one.
    void hauptfensterZeigen()
    {
        Testmitglied m;
        m.nachname = QStringLiteral("Adler");
        m.aktiv = QStringLiteral("A");
        fensterZeigenUeber(m);
    }
};

// Every date field of every window a menu opens shows a whole date on the
// laptop screen, however its window lays out its fields.
TEST_F(Feldbreiten, JedesDatumsfeldZeigtEinGanzesDatum)
{
    const QString datum = QStringLiteral("28.12.2026");
    ASSERT_NO_FATAL_FAILURE(hauptfensterZeigen());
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

// Where the window keeps its fields on tabs, the test opens each tab the
// user can open, as he would, and checks what it shows.
void aufJedemReiter(QWidget& w, const std::function<void()>& pruefung)
{
    pruefung();
    for (QTabWidget* reiter : w.findChildren<QTabWidget*>()) {
        if (!reiter->isVisibleTo(&w))
            continue;
        for (int i = 0; i < reiter->count(); ++i) {
            if (!reiter->isTabEnabled(i) || i == reiter->currentIndex())
                continue;
            reiter->setCurrentIndex(i);
            QApplication::processEvents();
            pruefung();
        }
    }
}

// The name the user's window gives a pick list: its own, or its field's.
QString listenname(const QComboBox& liste)
{
    if (!liste.objectName().isEmpty())
        return liste.objectName();
    for (const QWidget* eltern = liste.parentWidget(); eltern; eltern = eltern->parentWidget())
        if (!eltern->objectName().isEmpty())
            return eltern->objectName();
    return QString();
}

QString laengsterEintrag(const QComboBox& liste)
{
    QString laengster;
    for (int i = 0; i < liste.count(); ++i)
        if (liste.fontMetrics().horizontalAdvance(liste.itemText(i)) > liste.fontMetrics().horizontalAdvance(laengster))
            laengster = liste.itemText(i);
    return laengster;
}

// Every pick list of every window a menu opens (the member editor among
// them), on every tab, shows its longest entry whole, with what a new
// club holds: the default classes and disciplines among them.
TEST_F(Feldbreiten, JedeAuswahllisteZeigtIhrenLaengstenEintragGanz)
{
    ASSERT_NO_FATAL_FAILURE(hauptfensterZeigen());
    std::set<QString> geprueft;
    jedesMenuefensterPruefen([&](QWidget& w, const QString& punkt) {
        w.show();
        QApplication::processEvents();
        aufJedemReiter(w, [&] {
            for (const QComboBox* liste : w.findChildren<QComboBox*>()) {
                if (!liste->isVisibleTo(&w))
                    continue;
                const QString name = w.objectName() + QLatin1Char(' ') + listenname(*liste);
                geprueft.insert(name);
                EXPECT_TRUE(zeigtJedenEintragGanz(*liste))
                    << punkt.toStdString() << " " << name.toStdString() << ": \""
                    << laengsterEintrag(*liste).toStdString() << "\" in " << sichtbareTextbreite(*liste) << " px";
            }
        });
    });
    EXPECT_GE(geprueft.size(), 100u);
}

} // namespace
