#include "mainwindow/Testverein.h"
#include "support/Bildschirmlage.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>

#include <set>

namespace {

// Every window a menu item opens, on the laptop screen the program is
// made for, with the longest texts its fields take: it lies within the
// screen, opens centred over the main window (unless its own code places
// it), and each of its buttons lies inside it, in reach.
class Fensterplatz : public Hauptfenstertest
{
protected:
    static void laengsteWerte(QWidget& w)
    {
        for (QLineEdit* feld : w.findChildren<QLineEdit*>())
            if (feld->isEnabled() && !feld->isReadOnly() && feld->maxLength() < 1000)
                feld->setText(QString(feld->maxLength(), QLatin1Char('W')));
    }

    void pruefen(QWidget& w, const QString& punkt)
    {
        SCOPED_TRACE((punkt + QLatin1Char(' ') + w.objectName()).toStdString());
        const bool eigenerPlatz = w.testAttribute(Qt::WA_Moved);
        const QPoint eigener = w.pos();
        laengsteWerte(w);
        w.show();
        QApplication::processEvents();
        const QRect flaeche = w.screen()->availableGeometry();
        const QRect aussen = w.frameGeometry();
        EXPECT_TRUE(flaeche.contains(aussen)) << aussen.x() << "," << aussen.y() << " " << aussen.width() << "x"
                                              << aussen.height();
        if (eigenerPlatz && flaeche.contains(QRect(eigener, aussen.size()))) {
            EXPECT_EQ(w.pos(), eigener);
        } else if (!eigenerPlatz) {
            // The place is the program's own, which a window manager keeps.
            EXPECT_TRUE(w.testAttribute(Qt::WA_Moved));
            const QRect ueber = fenster->frameGeometry();
            EXPECT_LE(std::abs(aussen.center().x() - ueber.center().x()), 2);
            EXPECT_TRUE(std::abs(aussen.center().y() - ueber.center().y()) <= 2 || aussen.top() == flaeche.top()
                        || aussen.bottom() == flaeche.bottom())
                << aussen.y() << "+" << aussen.height() << " over " << ueber.y() << "+" << ueber.height();
        }
        EXPECT_EQ(knoepfeAusserReichweite(w), QStringList());
        geprueft.insert(w.objectName());
    }

    std::set<QString> geprueft;
};

} // namespace

TEST_F(Fensterplatz, JedesFensterEinesMenuesPasstAufDenBildschirm)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800));
    Testmitglied m;
    m.nachname = QString(50, QLatin1Char('W'));
    m.vorname = QString(50, QLatin1Char('W'));
    m.aktiv = QStringLiteral("A");
    m.geschlecht = QStringLiteral("M");
    ASSERT_NO_FATAL_FAILURE(fensterZeigenUeber(m));
    jedesMenuefensterPruefen([this](QWidget& w, const QString& punkt) { pruefen(w, punkt); });
    EXPECT_GE(geprueft.size(), 30u);
}
