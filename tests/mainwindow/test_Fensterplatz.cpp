#include "mainwindow/Testverein.h"
#include "support/Bildschirmlage.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <atomic>
#include <map>
#include <set>
#include <thread>

namespace {

// Every processor kept busy while it lives: a machine under load, where
// the window manager answers late.
class Volllast
{
public:
    Volllast()
    {
        for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
            m_faeden.emplace_back([this] {
                while (!m_ende.load(std::memory_order_relaxed))
                    std::this_thread::yield();
            });
    }
    ~Volllast()
    {
        m_ende = true;
        for (std::thread& faden : m_faeden)
            faden.join();
    }

private:
    std::atomic<bool> m_ende{false};
    std::vector<std::thread> m_faeden;
};

// The place each window has when the window system is told to show it
// (at its latest show), before any answer of a window manager could move it.
class Erstanzeige : public QObject
{
public:
    Erstanzeige() { qApp->installEventFilter(this); }
    ~Erstanzeige() override { qApp->removeEventFilter(this); }

    std::map<const QWindow*, QRect> orte;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show)
            if (auto* fenster = qobject_cast<QWindow*>(objekt))
                orte[fenster] = fenster->geometry();
        return false;
    }
};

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
        ortVorDerAnzeigePruefen(w);
        geprueft.insert(w.objectName());
    }

    // The place was decided before the window system showed the window:
    // it is where the window lies now.
    void ortVorDerAnzeigePruefen(const QWidget& w)
    {
        const auto ort = erstanzeige.orte.find(w.windowHandle());
        ASSERT_NE(ort, erstanzeige.orte.end()) << w.objectName().toStdString();
        EXPECT_EQ(ort->second, w.geometry()) << w.objectName().toStdString();
    }

    // Each message the walk gave, in a real box over the main window.
    void meldungenPruefen()
    {
        int gezeigt = 0;
        for (const GeskripteteDialoge::Eintrag& eintrag : dialoge.protokoll) {
            if (eintrag.art != GeskripteteDialoge::Eintrag::Art::Meldung
                && eintrag.art != GeskripteteDialoge::Eintrag::Art::Frage)
                continue;
            SCOPED_TRACE(eintrag.text.toStdString());
            QMessageBox box(QMessageBox::Information, meldungstitel, eintrag.text, QMessageBox::Ok, fenster.get());
            box.show();
            QApplication::processEvents();
            ortVorDerAnzeigePruefen(box);
            const QRect aussen = box.frameGeometry();
            EXPECT_TRUE(box.screen()->availableGeometry().contains(aussen));
            EXPECT_LE((aussen.center() - fenster->frameGeometry().center()).manhattanLength(), 2);
            box.hide();
            ++gezeigt;
        }
        EXPECT_GT(gezeigt, 0);
    }

    Erstanzeige erstanzeige;
    std::set<QString> geprueft;
};

// All members of every status, every box and every "Alle": a choice a
// list window runs with.
void allesWaehlen(QWidget& w)
{
    for (QRadioButton* wahl : w.findChildren<QRadioButton*>())
        if (wahl->objectName() == QLatin1String("opti_0") || wahl->objectName() == QLatin1String("optimtg_0"))
            wahl->setChecked(true);
    for (QCheckBox* kasten : w.findChildren<QCheckBox*>())
        if (kasten->objectName().startsWith(QLatin1String("kon")))
            kasten->setChecked(true);
    for (QPushButton* knopf : w.findChildren<QPushButton*>())
        if (knopf->text() == QLatin1String("Alle"))
            knopf->click();
}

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
    Volllast last;
    jedesMenuefensterPruefen([this](QWidget& w, const QString& punkt) { pruefen(w, punkt); });
    EXPECT_GE(geprueft.size(), 30u);
    meldungenPruefen();
}

// A list window has its final size when it is shown: its first run, the
// progress bar shown meanwhile, leaves it as it is, however small the user
// made it, so its buttons stay under the mouse.
TEST_F(Fensterplatz, ListenfensterBehaltenBeimErstenLaufIhreGroesse)
{
    Testmitglied m;
    m.nachname = QStringLiteral("Adler");
    m.vorname = QStringLiteral("Anna");
    m.aktiv = QStringLiteral("A");
    m.geschlecht = QStringLiteral("W");
    ASSERT_NO_FATAL_FAILURE(fensterZeigenUeber(m));
    bool imLauf = false;
    QString lauf;
    std::set<QString> gelaufen;
    jedesMenuefensterPruefen([&](QWidget& w, const QString&) {
        auto* ok = w.findChild<QPushButton*>(QStringLiteral("ok"));
        const bool liste = w.objectName().startsWith(QLatin1String("L_"))
                           || w.objectName() == QLatin1String("F_Buchungenlisten")
                           || w.objectName() == QLatin1String("F_Bon_Listen");
        if (imLauf)
            gelaufen.insert(lauf); // the viewer of the list
        if (imLauf || !ok || !liste)
            return; // the viewer and messages of a run, or no list window
        allesWaehlen(w);
        lauf = w.objectName();
        w.show();
        // As small as its user can make it: no room to spare for what a
        // run shows.
        w.resize(w.minimumSizeHint());
        QApplication::processEvents();
        const QSize groesse = w.size();
        imLauf = true;
        ok->click();
        imLauf = false;
        QApplication::processEvents();
        EXPECT_EQ(w.size(), groesse) << w.objectName().toStdString();
    });
    for (const char* name : {"L_Ehrungenlisten", "L_Mannschaftenlisten", "L_Notizenlisten", "F_Buchungenlisten"})
        EXPECT_TRUE(gelaufen.count(QString::fromLatin1(name))) << name;
}
