#include <gtest/gtest.h>

#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "support/Feldmasse.h"

#include <QApplication>
#include <QDialog>
#include <QMargins>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QTimer>
#include <QWindow>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Inputs beneath a list stand in line with the columns they edit: a gap
// where a column has none, and a column too narrow for its input widened.
TEST(Fensterbau, EingabenStehenUnterIhrenSpalten)
{
    QWidget fenster;
    auto* liste = new roListBox;
    for (int breite : {1500, 100, 1500, 1000})
        liste->spalteHinzufuegen(QStringLiteral("Spalte"), breite);
    auto* schmal = new QLineEdit;
    schmal->setMinimumWidth(60); // far more than 100 twips
    std::array<QLineEdit*, 3> felder{new QLineEdit, schmal, new QLineEdit};
    auto* anordnung = new QVBoxLayout(&fenster);
    anordnung->addWidget(liste);
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*liste, {felder[0], felder[1], nullptr, felder[2]}));
    fenster.resize(800, 300);
    fenster.show();
    QApplication::processEvents();

    EXPECT_GE(liste->columnWidth(1), 60);
    for (int spalte : {0, 1, 3}) {
        QLineEdit* feld = felder[std::size_t(spalte == 3 ? 2 : spalte)];
        SCOPED_TRACE(spalte);
        EXPECT_EQ(feld->mapTo(&fenster, QPoint(0, 0)).x(),
                  liste->viewport()->mapTo(&fenster, QPoint(liste->columnViewportPosition(spalte), 0)).x());
        EXPECT_EQ(feld->width(), liste->columnWidth(spalte));
    }
}

// A pick list as wide as its entries, filled after its row was built
// (entries read with the member shown), widens its column and stays in
// line with it: in view, out of view, or before its window first shows.
TEST(Fensterbau, SpalteFolgtEinerSpaeterGefuelltenAuswahlliste)
{
    enum class Zeile { imBlick, verborgen, nieGezeigt };
    for (const Zeile stand : {Zeile::imBlick, Zeile::verborgen, Zeile::nieGezeigt}) {
        SCOPED_TRACE(int(stand));
        QWidget fenster;
        auto* liste = new roListBox;
        liste->spalteHinzufuegen(QStringLiteral("Disziplin"), 300);
        auto* wahl = new sevText(QString(), sevText::Art::Auswahlliste);
        wahl->setBreiteNachEintraegen();
        QWidget* zeile = fensterbau::eingabenUnterSpalten(*liste, {wahl});
        auto* anordnung = new QVBoxLayout(&fenster);
        anordnung->addWidget(liste);
        anordnung->addWidget(zeile);
        if (stand != Zeile::nieGezeigt) {
            fenster.show();
            QApplication::processEvents();
        }
        zeile->setVisible(stand == Zeile::imBlick);
        wahl->eintragHinzufuegen(QStringLiteral("Großkaliber Freigewehr (GK 3x40)"));
        QApplication::processEvents();
        zeile->show();
        fenster.show();
        QApplication::processEvents();

        EXPECT_TRUE(zeigtJedenEintragGanz(*wahl->auswahlfeld())) << sichtbareTextbreite(*wahl->auswahlfeld());
        EXPECT_EQ(wahl->width(), liste->columnWidth(0));
    }
}

// A column set narrower than its caption starts wide enough to show it;
// a wider one keeps its width. A window that sizes its columns itself
// gets them exactly as set.
TEST(Fensterbau, SpalteNieSchmalerAlsIhreUeberschrift)
{
    const QString titel = QStringLiteral("Standgebühr");
    const Listenspalte spalten[] = {{titel, 100, Sortierart::Betrag, Qt::AlignRight},
                                    {QStringLiteral("ID"), 3000, Sortierart::Zahl, Qt::AlignHCenter}};
    roListBox liste;
    fensterbau::spaltenAnlegen(liste, spalten);
    ASSERT_EQ(liste.spaltenanzahl(), 2);
    EXPECT_GT(liste.columnWidth(0), liste.horizontalHeader()->fontMetrics().horizontalAdvance(titel));
    EXPECT_EQ(liste.spaltentitel(1), titel);
    EXPECT_EQ(liste.spaltenbreite(2), 3000);
    EXPECT_EQ(liste.spaltensortierart(1), Sortierart::Betrag);
    EXPECT_EQ(liste.spaltenausrichtung(1), Qt::AlignRight);
    EXPECT_EQ(liste.spaltensortierart(2), Sortierart::Zahl);
    EXPECT_EQ(liste.spaltenausrichtung(2), Qt::AlignHCenter);

    roListBox wieGesetzt;
    fensterbau::spaltenAnlegen(wieGesetzt, spalten, fensterbau::Spaltenbreite::wieAngegeben);
    EXPECT_EQ(wieGesetzt.spaltenbreite(1), 100);
    EXPECT_EQ(wieGesetzt.spaltenbreite(2), 3000);
}

// A main window spans the screen's free width from its top, shorter by
// the room left below; a room larger than the screen still leaves a
// usable window.
TEST(Fensterbau, BildschirmbreitObenLaesstUntenPlatz)
{
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget fenster;
    fensterbau::bildschirmbreitOben(fenster, 1440);
    EXPECT_EQ(fenster.geometry(), QRect(flaeche.left(), flaeche.top(), flaeche.width(),
                                        flaeche.height() - steuerelemente::twipsInPixel(1440, &fenster)));
    fensterbau::bildschirmbreitOben(fenster, 1440 * 1000);
    EXPECT_EQ(fenster.height(), 200);
    EXPECT_EQ(fenster.width(), flaeche.width());
}

// A window with its frame fits the screen's free area: a 1182x800 editor
// on a 1280x800 screen under a 20-pixel title bar is made lower and moved
// so that the title bar stays on the screen.
TEST(Fensterbau, EingepasstHaeltRahmenUndFensterImBildschirm)
{
    const QRect flaeche(0, 0, 1280, 800);
    const QMargins rahmen(1, 20, 1, 1);
    struct Fall {
        QRect fenster;
        QRect erwartet;
    };
    const Fall faelle[] = {
        {QRect(49, 20, 1182, 800), QRect(49, 20, 1182, 779)},    // too high
        {QRect(49, 0, 1182, 700), QRect(49, 20, 1182, 700)},     // title bar above the screen
        {QRect(200, 300, 1182, 700), QRect(97, 99, 1182, 700)},  // hangs over right and bottom
        {QRect(-5, 40, 3000, 300), QRect(1, 40, 1278, 300)},     // too wide
        {QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},  // fits: untouched
    };
    for (const Fall& fall : faelle) {
        const QRect ziel = fensterbau::eingepasst(fall.fenster, rahmen, flaeche);
        EXPECT_EQ(ziel, fall.erwartet) << fall.fenster.x() << "," << fall.fenster.y();
        EXPECT_TRUE(flaeche.contains(ziel.marginsAdded(rahmen)));
    }
}

// Every top-level window is held inside the screen when shown, whatever
// size it asked for; child widgets are left alone.
TEST(Fensterbau, ZuGrossesFensterWirdBeimZeigenEingepasst)
{
    fensterbau::fensterimbildschirmhalten();
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog fenster;
    QWidget kind(&fenster);
    kind.setGeometry(0, 0, flaeche.width() * 3, 40);
    fenster.setGeometry(flaeche.left() + 50, flaeche.top() + 50, flaeche.width() * 2, flaeche.height() * 2);
    fenster.show();
    EXPECT_TRUE(flaeche.contains(fenster.frameGeometry())) << fenster.frameGeometry().width();
    EXPECT_EQ(kind.width(), flaeche.width() * 3);
    fenster.resize(flaeche.width() + 100, 100);
    EXPECT_LE(fenster.width(), flaeche.width());
}

namespace {

// The distance between the centres of two frames.
QPoint abweichung(const QRect& a, const QRect& b)
{
    return a.center() - b.center();
}

void zeigen(QWidget& fenster)
{
    fenster.show();
    QApplication::processEvents();
}

} // namespace

// A window opens centred over the window that opened it, a message box
// too once it has sized itself to its text; without an opener on the
// screen it opens in the middle of the screen; a window whose own code
// placed it keeps that place.
TEST(Fensterbau, FensterOeffnetMittigUeberSeinemOeffner)
{
    fensterbau::fensterimbildschirmhalten();
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog allein;
    allein.resize(200, 100);
    zeigen(allein);
    EXPECT_LE(abweichung(allein.frameGeometry(), flaeche).manhattanLength(), 2);
    allein.hide();

    QWidget oeffner;
    oeffner.setGeometry(flaeche.left() + 100, flaeche.top() + 80, 700, 500);
    zeigen(oeffner);
    QDialog dialog(&oeffner);
    dialog.resize(300, 200);
    QWidget fenster(&oeffner, Qt::Window);
    fenster.resize(400, 150);
    QMessageBox box(QMessageBox::Information, QStringLiteral("ZEB 7.0"),
                    QStringLiteral("Ein Text, der die Meldung deutlich breiter macht als ihre leere Form."),
                    QMessageBox::Ok, &oeffner);
    for (QWidget* neu : std::initializer_list<QWidget*>{&dialog, &fenster, &box}) {
        zeigen(*neu);
        EXPECT_LE(abweichung(neu->frameGeometry(), oeffner.frameGeometry()).manhattanLength(), 2)
            << neu->metaObject()->className();
        // A place the program chose itself: a window manager keeps it
        // instead of putting the window where it likes.
        EXPECT_TRUE(neu->testAttribute(Qt::WA_Moved)) << neu->metaObject()->className();
    }

    QDialog gesetzt(&oeffner);
    gesetzt.resize(200, 100);
    gesetzt.move(flaeche.topLeft() + QPoint(5, 6));
    zeigen(gesetzt);
    EXPECT_EQ(gesetzt.pos(), flaeche.topLeft() + QPoint(5, 6));
}

namespace {

// The real message boxes of the program, each answered as soon as it is
// up: where it lay when the window system was told to show it, and where
// it lies then.
class Meldungsorte : public QObject
{
public:
    Meldungsorte() { qApp->installEventFilter(this); }
    ~Meldungsorte() override { qApp->removeEventFilter(this); }

    struct Ort
    {
        QRect beimZeigen; // the window's geometry at its first show
        QRect jetzt;      // its geometry and frame once it is up
        QRect rahmen;
    };

    Ort zeigen(const QString& text)
    {
        QTimer::singleShot(0, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_ort.jetzt = box->geometry();
            m_ort.rahmen = box->frameGeometry();
            box->accept();
        });
        m_ort = Ort();
        meldung(text);
        return m_ort;
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Show)
            if (auto* fenster = qobject_cast<QWindow*>(objekt); fenster && !m_ort.beimZeigen.isValid())
                m_ort.beimZeigen = fenster->geometry();
        return false;
    }

private:
    Ort m_ort;
};

// A window that shows a message from its own closing: the window is gone
// from the screen when the message comes.
class Schliessend : public QDialog
{
public:
    using QDialog::QDialog;
    Meldungsorte* orte = nullptr;
    Meldungsorte::Ort ort;

protected:
    void hideEvent(QHideEvent* ereignis) override
    {
        QDialog::hideEvent(ereignis);
        ort = orte->zeigen(QStringLiteral("Es wurden 5 Mails versendet."));
    }
};

} // namespace

// Every message box opens over the window the user works in, its place
// decided before the window system shows it, whichever window is named
// active meanwhile: over a modal window; from a window being closed, over
// the window beneath it; with no window active (the window manager late
// on a busy machine), over the main window; never in a corner or the
// middle of the screen.
TEST(Fensterbau, MeldungOeffnetUeberDemFensterDesBenutzers)
{
    fensterbau::fensterimbildschirmhalten();
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow haupt;
    haupt.setGeometry(flaeche.left() + 30, flaeche.top() + 40, 600, 400);
    zeigen(haupt);
    Meldungsorte orte;
    const auto ueber = [&](const Meldungsorte::Ort& ort, const QWidget& fenster) {
        EXPECT_EQ(ort.beimZeigen, ort.jetzt);
        EXPECT_TRUE(flaeche.contains(ort.rahmen));
        EXPECT_LE(abweichung(ort.rahmen, fenster.frameGeometry()).manhattanLength(), 2)
            << ort.rahmen.x() << "," << ort.rahmen.y() << " over " << fenster.frameGeometry().x() << ","
            << fenster.frameGeometry().y();
    };

    QDialog modal(&haupt);
    modal.setGeometry(flaeche.right() - 400, flaeche.bottom() - 300, 350, 250);
    modal.setWindowModality(Qt::ApplicationModal);
    zeigen(modal);
    {
        SCOPED_TRACE("over the modal window");
        ueber(orte.zeigen(QStringLiteral("Es wurden 5 Mails versendet.")), modal);
    }
    modal.hide();

    Schliessend schliessend(&haupt);
    schliessend.orte = &orte;
    schliessend.setGeometry(flaeche.right() - 400, flaeche.top() + 20, 350, 250);
    schliessend.setWindowModality(Qt::ApplicationModal);
    zeigen(schliessend);
    schliessend.hide();
    {
        SCOPED_TRACE("from a window being closed");
        ueber(schliessend.ort, haupt);
    }

    QApplication::setActiveWindow(nullptr);
    SCOPED_TRACE("no window active");
    ueber(orte.zeigen(QStringLiteral("Es wurden 5 Mails versendet.")), haupt);
}

namespace {

// A window built like the program's: a page of inputs, and below it a row
// of buttons.
struct Seitenfenster
{
    QDialog fenster;
    QWidget* seite = new QWidget;
    QPushButton* ok = new QPushButton(QStringLiteral("OK"));
    QPushButton* abbv = new QPushButton(QStringLiteral("&Schließen"));

    Seitenfenster()
    {
        auto* anordnung = new QVBoxLayout(&fenster);
        anordnung->addWidget(seite);
        anordnung->addLayout(fensterbau::knopfreihe({ok, abbv}));
    }

    void pruefen(const QRect& flaeche) const
    {
        EXPECT_TRUE(flaeche.contains(fenster.frameGeometry()));
        for (const QPushButton* knopf : {ok, abbv}) {
            EXPECT_TRUE(knopf->isVisible());
            const QRect stelle(knopf->mapTo(&fenster, QPoint(0, 0)), knopf->size());
            EXPECT_TRUE(fenster.rect().contains(stelle)) << knopf->text().toStdString();
        }
        const auto* rolle = fenster.findChild<QScrollArea*>();
        ASSERT_NE(rolle, nullptr);
        EXPECT_TRUE(rolle->isAncestorOf(seite));
        EXPECT_FALSE(rolle->isAncestorOf(ok));
        EXPECT_TRUE(seite->isVisible());
    }
};

} // namespace

// A window that needs more room than the screen has, from the start or
// when its content grows, fits the screen: its content scrolls and its
// buttons stay in reach below.
TEST(Fensterbau, ZuGrosserInhaltRolltUndDieKnoepfeBleiben)
{
    fensterbau::fensterimbildschirmhalten();
    const QRect flaeche = QGuiApplication::primaryScreen()->availableGeometry();
    {
        Seitenfenster gross;
        gross.seite->setMinimumSize(flaeche.width() + 120, flaeche.height() + 150);
        zeigen(gross.fenster);
        gross.pruefen(flaeche);
    }
    {
        Seitenfenster wachsend;
        zeigen(wachsend.fenster);
        EXPECT_EQ(wachsend.fenster.findChild<QScrollArea*>(), nullptr);
        wachsend.seite->setMinimumHeight(flaeche.height() * 2);
        QApplication::processEvents();
        wachsend.pruefen(flaeche);
    }
}

} // namespace
