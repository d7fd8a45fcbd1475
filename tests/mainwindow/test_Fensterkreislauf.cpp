#include "competitions/Wettkampfart.h"
#include "competitions/Wettkampffenster.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "mainwindow/Testverein.h"
#include "members/auswahl/M_Selektieren.h"
#include "members/auswahl/M_Suchen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <functional>
#include <memory>

namespace {

// A day's use: each window opened and closed many times, the cursor in one
// of its text fields when it goes.
class Fensterkreislauf : public Hauptfenstertest
{
protected:
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A"});
        fensterStarten();
    }

    static int widgetzahl() { return int(QApplication::allWidgets().size()); }

    static void mitCursorSchliessen(std::unique_ptr<QWidget> offen)
    {
        offen->show();
        QApplication::setActiveWindow(offen.get());
        if (auto* feld = offen->findChild<QLineEdit*>(); feld && feld->isVisible())
            feld->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        offen.reset();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST_F(Fensterkreislauf, FuenfzigMalOeffnenUndSchliessenLaesstNichtsZurueck)
{
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> arten{
        {"Suchen", [this] { return std::make_unique<M_Suchen>(fenster->mitgliederliste()); }},
        {"Selektieren", [this] { return std::make_unique<M_Selektieren>(fenster->mitgliederliste()); }},
        {"Einstellungen", [] { return std::make_unique<O_Einstellungen>(); }},
        {"Turnier", [this] { return std::make_unique<Wettkampffenster>(turnierart(), &fenster->mitgliederliste()); }},
        {"Meisterschaft",
         [this] { return std::make_unique<Wettkampffenster>(meisterschaftsart(), &fenster->mitgliederliste()); }},
    };
    for (const auto& [name, bauen] : arten) {
        SCOPED_TRACE(name);
        mitCursorSchliessen(bauen()); // what a first opening builds once for the run
        const int vorher = widgetzahl();
        for (int i = 0; i < 50; ++i)
            mitCursorSchliessen(bauen());
        EXPECT_EQ(widgetzahl(), vorher);
    }
}
