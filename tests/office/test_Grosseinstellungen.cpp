#include "competitions/Urkundendatei.h"
#include "core/Datenordner.h"
#include "members/Mitgliederumgebung.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/S_Etikettengroesse.h"
#include "office/serienbrief/S_Serienbrief.h"
#include "office/urkunde/S_Urkundendruck.h"
#include "office/urkunde/Urkundenlayout.h"
#include "platform/controls/sevText.h"
#include "support/Bildschirmlage.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>

namespace {

// The largest sizes the label and certificate windows take, stored so that
// they reopen so every time: each window opens on the laptop screen with
// every button in reach.
class Grosseinstellung : public Mitgliederumgebung
{
protected:
    void SetUp() override
    {
        Mitgliederumgebung::SetUp();
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800));
        mitgliedanlegen({{"Nachname", "Adler"}, {"Vorname", "Eva"}, {"Selektiert", "X"}, {"Aktiv", "A"}});
        listefuellen();
    }

    // Opens the window as its menu item does and hands it, shown, to
    // `waehrendOffen`; true when a window opened at all.
    bool oeffnen(const std::function<void()>& menuepunkt, const std::function<void(QWidget&)>& waehrendOffen)
    {
        bool geoeffnet = false;
        dialoge.fensterbehandlung = [&](QWidget& w) {
            geoeffnet = true;
            w.show();
            QApplication::processEvents();
            waehrendOffen(w);
            w.hide();
        };
        menuepunkt();
        dialoge.fensterbehandlung = nullptr;
        return geoeffnet;
    }

    static void ganzErreichbar(const QWidget& w)
    {
        EXPECT_TRUE(liegtImBildschirm(w)) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
        EXPECT_EQ(knoepfeAusserReichweite(w), QStringList());
    }
};

TEST_F(Grosseinstellung, EtikettenfensterMitEtikett150x200)
{
    Etikettenwerte werte;
    werte.setText(Etikettenwerte::etikettbreite, QStringLiteral("150"));
    werte.setText(Etikettenwerte::etiketthoehe, QStringLiteral("200"));
    ASSERT_TRUE(werte.dateiSchreiben(datenordner + Etikettenwerte::dateiname()));
    const bool geoeffnet = oeffnen([this] { serienbriefzeigen(305, &liste, nullptr); }, [](QWidget& w) {
        auto& fenster = dynamic_cast<S_Serienbrief&>(w);
        // The field shows the label at its size.
        EXPECT_GE(fenster.t->height(), 700);
        ganzErreichbar(w);
    });
    EXPECT_TRUE(geoeffnet);
}

// The size set while the window is open, as the label-size window stores it.
TEST_F(Grosseinstellung, EtikettWaechstWaehrendDasFensterOffenIst)
{
    const bool geoeffnet = oeffnen([this] { serienbriefzeigen(305, &liste, nullptr); }, [this](QWidget& w) {
        auto& fenster = dynamic_cast<S_Serienbrief&>(w);
        dialoge.fensterbehandlung = [](QWidget& groesse) {
            auto& g = dynamic_cast<S_Etikettengroesse&>(groesse);
            g.show();
            eintippen(*g.t[Etikettenwerte::etikettbreite], QStringLiteral("150"));
            eintippen(*g.t[Etikettenwerte::etiketthoehe], QStringLiteral("200"));
            g.schliessenKlick();
        };
        fenster.ettikettgroesse->click();
        QApplication::processEvents();
        EXPECT_GE(fenster.t->height(), 700);
        ganzErreichbar(w);
    });
    EXPECT_TRUE(geoeffnet);
}

TEST_F(Grosseinstellung, UrkundenfensterMitSchriftgroesse99)
{
    Urkundenlayout layout;
    for (Urkundenzeile& zeile : layout.zeilen) {
        zeile.groesse = QStringLiteral("99");
        zeile.fett = true;
        zeile.text = QStringLiteral("Schützenkönig");
    }
    ASSERT_TRUE(Urkundendruck::layoutschreiben(Urkundendruck::layoutpfad(Urkundenquelle::Freitext), layout));
    const bool geoeffnet = oeffnen([] { urkundendruckzeigen(urkundendatei::lesen, nullptr); }, [](QWidget& w) {
        auto& fenster = dynamic_cast<S_Urkundendruck&>(w);
        EXPECT_EQ(fenster.t[0]->font().pointSize(), 99);
        ganzErreichbar(w);
    });
    EXPECT_TRUE(geoeffnet);
}

// Every line set to 99 while the window is open.
TEST_F(Grosseinstellung, UrkundenzeileWaechstWaehrendDasFensterOffenIst)
{
    const bool geoeffnet = oeffnen([] { urkundendruckzeigen(urkundendatei::lesen, nullptr); }, [](QWidget& w) {
        auto& fenster = dynamic_cast<S_Urkundendruck&>(w);
        for (sevText* groesse : fenster.tg)
            eintippen(*groesse, QStringLiteral("99"));
        QApplication::processEvents();
        EXPECT_EQ(fenster.t[6]->font().pointSize(), 99);
        ganzErreichbar(w);
    });
    EXPECT_TRUE(geoeffnet);
}

} // namespace
