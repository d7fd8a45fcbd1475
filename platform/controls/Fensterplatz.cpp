#include "platform/controls/Fensterbau.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>
#include <vector>

namespace fensterbau {

namespace {

QMargins rahmenvon(const QWidget& fenster)
{
    if (!fenster.isVisible())
        return QMargins();
    const QRect aussen = fenster.frameGeometry();
    const QRect innen = fenster.geometry();
    return QMargins(innen.left() - aussen.left(), innen.top() - aussen.top(), aussen.right() - innen.right(),
                    aussen.bottom() - innen.bottom());
}

bool hatRahmen(const QMargins& rahmen)
{
    return !rahmen.isNull() && rahmen.left() >= 0 && rahmen.top() >= 0 && rahmen.right() >= 0 && rahmen.bottom() >= 0;
}

bool istHauptebene(const QWidget& fenster)
{
    const Qt::WindowType art = fenster.windowType();
    return fenster.isWindow() && (art == Qt::Window || art == Qt::Dialog);
}

QRect freieFlaeche(const QWidget& fenster)
{
    const QScreen* bildschirm = fenster.screen() ? fenster.screen() : QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->availableGeometry() : QRect();
}

bool zeigbar(const QWidget* fenster, const QWidget* ausser)
{
    return fenster && fenster != ausser && fenster->isVisible();
}

// The window that opened `fenster`: its parent's window while that is on
// the screen (a parent closed meanwhile opened nothing the user sees),
// else the window the user works in.
const QWidget* oeffner(const QWidget& fenster)
{
    if (const QWidget* eltern = fenster.parentWidget(); eltern && zeigbar(eltern->window(), &fenster))
        return eltern->window();
    return arbeitsfenster(&fenster);
}

// A row of push buttons (spacers between them allowed): what stays below
// the scrolled content.
bool istKnopfzeile(QLayoutItem& eintrag)
{
    if (QWidget* element = eintrag.widget())
        return qobject_cast<QPushButton*>(element) || qobject_cast<QDialogButtonBox*>(element);
    QLayout* zeile = eintrag.layout();
    if (!zeile)
        return false;
    bool knopf = false;
    for (int i = 0; i < zeile->count(); ++i) {
        QLayoutItem* teil = zeile->itemAt(i);
        if (teil->spacerItem())
            continue;
        if (!istKnopfzeile(*teil))
            return false;
        knopf = true;
    }
    return knopf;
}

// The rows of buttons at the foot of a window laid out top to bottom,
// taken out of its layout in their order.
std::vector<QLayoutItem*> knopfzeilenNehmen(QLayout& anordnung)
{
    std::vector<QLayoutItem*> zeilen;
    auto* saeule = qobject_cast<QBoxLayout*>(&anordnung);
    if (!saeule || saeule->direction() != QBoxLayout::TopToBottom)
        return zeilen;
    while (saeule->count() > 1 && istKnopfzeile(*saeule->itemAt(saeule->count() - 1)))
        zeilen.insert(zeilen.begin(), saeule->takeAt(saeule->count() - 1));
    return zeilen;
}

void zeileEinfuegen(QBoxLayout& ziel, QLayoutItem* zeile)
{
    if (QLayout* teil = zeile->layout()) {
        teil->setParent(nullptr);
        ziel.addLayout(teil);
        return;
    }
    if (QWidget* element = zeile->widget())
        ziel.addWidget(element);
    delete zeile;
}

// Children placed by hand keep their places on a page of the window's size.
void kinderUmsetzen(QWidget& fenster, QWidget& seite)
{
    seite.setFixedSize(fenster.size().expandedTo(fenster.minimumSize()));
    for (QObject* kind : fenster.children()) {
        auto* element = qobject_cast<QWidget*>(kind);
        if (!element || element->isWindow())
            continue;
        const QPoint stelle = element->pos();
        const bool sichtbar = !element->isHidden();
        element->setParent(&seite);
        element->move(stelle);
        element->setVisible(sichtbar);
    }
}

bool mussRollen(const QWidget& fenster, const QSize& platz)
{
    if (fenster.property("bildschirmrolle").toBool() || qobject_cast<const QMainWindow*>(&fenster) ||
        qobject_cast<const QMessageBox*>(&fenster) || qobject_cast<const QFileDialog*>(&fenster))
        return false;
    QSize noetig = fenster.minimumSize();
    if (const QLayout* anordnung = fenster.layout())
        noetig = noetig.expandedTo(anordnung->totalMinimumSize());
    else
        noetig = noetig.expandedTo(fenster.size());
    return noetig.width() > platz.width() || noetig.height() > platz.height();
}

// A window that needs more room than the screen has scrolls its content;
// its rows of buttons stay below, in reach.
void inhaltRollbarMachen(QWidget& fenster, const QSize& platz)
{
    fenster.setProperty("bildschirmrolle", true);
    auto* seite = new QWidget;
    std::vector<QLayoutItem*> knopfzeilen;
    QMargins raender(9, 9, 9, 9);
    if (QLayout* alt = fenster.layout()) {
        knopfzeilen = knopfzeilenNehmen(*alt);
        raender = alt->contentsMargins();
        seite->setLayout(alt); // takes the layout with every control in it
    } else {
        kinderUmsetzen(fenster, *seite);
    }
    auto* rolle = new QScrollArea;
    rolle->setObjectName(QStringLiteral("bildschirmrolle"));
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setWidget(seite);
    auto* neu = new QVBoxLayout(&fenster);
    neu->setContentsMargins(0, 0, 0, knopfzeilen.empty() ? 0 : raender.bottom());
    neu->addWidget(rolle, 1);
    for (QLayoutItem* zeile : knopfzeilen) {
        auto* fuss = new QHBoxLayout;
        fuss->setContentsMargins(raender.left(), 0, raender.right(), 0);
        neu->addLayout(fuss);
        zeileEinfuegen(*fuss, zeile);
    }
    fenster.setMinimumSize(fenster.minimumSize().boundedTo(platz));
    if (fenster.isVisible())
        rolle->show();
}

// Where the watcher centred a window, until the user moves it.
constexpr const char* mittigGesetzt = "mittiggesetzt";

// A window centred at its show that grows while it settles (its lists
// filled, its texts laid out) stays centred, unless the user moved it.
bool nochMittig(const QWidget& fenster)
{
    const QVariant gesetzt = fenster.property(mittigGesetzt);
    return gesetzt.isValid() && gesetzt.toPoint() == fenster.pos();
}

// Size and place of `fenster` inside `flaeche`, its frame included; a
// window not yet placed by its own code goes over the centre of `ueber`.
void einpassen(QWidget& fenster, bool ersteAnzeige)
{
    if (fenster.isMaximized() || fenster.isFullScreen())
        return;
    const QRect flaeche = freieFlaeche(fenster);
    if (flaeche.isEmpty())
        return;
    const QMargins rahmen = fensterrahmen(fenster);
    const QSize platz = flaeche.marginsRemoved(rahmen).size();
    if (mussRollen(fenster, platz))
        inhaltRollbarMachen(fenster, platz);
    // Before the window manager has framed it, a window's position is
    // that of its frame.
    const QPoint versatz = ersteAnzeige ? QPoint(rahmen.left(), rahmen.top())
                                        : fenster.geometry().topLeft() - fenster.pos();
    QRect innen(fenster.pos() + versatz, fenster.size());
    const bool mitte = ersteAnzeige ? !fenster.testAttribute(Qt::WA_Moved) : nochMittig(fenster);
    if (mitte) {
        const QWidget* ueber = oeffner(fenster);
        innen = mittig(innen.size(), rahmen, ueber ? ueber->frameGeometry() : flaeche);
    }
    const QRect ziel = eingepasst(innen, rahmen, flaeche);
    if (ziel.size() != fenster.size())
        fenster.resize(ziel.size().expandedTo(fenster.minimumSize()));
    if (ersteAnzeige || ziel.topLeft() != fenster.geometry().topLeft())
        fenster.move(ziel.topLeft() - versatz);
    fenster.setProperty(mittigGesetzt, mitte ? QVariant(fenster.pos()) : QVariant());
}

// One watcher for the whole program. A window is first shown as it built
// itself (a dialog or message box sizes itself then), and is then fitted
// and placed before the window system shows it; later it is held inside
// whenever the program makes it grow.
class Bildschirmwaechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        const QEvent::Type art = ereignis->type();
        if (art != QEvent::Show && art != QEvent::Move && art != QEvent::Resize)
            return false;
        auto* fenster = qobject_cast<QWidget*>(objekt);
        if (!fenster || !istHauptebene(*fenster) || (art != QEvent::Show && !fenster->isVisible()))
            return false;
        // What the window system reports (a window restored, framed or moved
        // by its manager or the user) is left as it is: the place is decided
        // once, before the window is first shown, never by how fast the
        // window manager answers.
        if (ereignis->spontaneous()) {
            if (art == QEvent::Resize)
                fenster->setProperty(mittigGesetzt, QVariant()); // the user sizes it: it stays where it is
            return false;
        }
        // A window in the middle of being fitted: its own moves and the show
        // handed on below pass untouched. Another window opened meanwhile
        // (a message from a show handler) is fitted as usual.
        if (std::find(m_inArbeit.begin(), m_inArbeit.end(), fenster) != m_inArbeit.end())
            return false;
        m_inArbeit.push_back(fenster);
        if (art == QEvent::Show)
            QCoreApplication::sendEvent(fenster, ereignis);
        einpassen(*fenster, art == QEvent::Show);
        m_inArbeit.erase(std::find(m_inArbeit.begin(), m_inArbeit.end(), fenster));
        return art == QEvent::Show; // delivered above
    }

private:
    std::vector<const QWidget*> m_inArbeit;
};

} // namespace

QWidget* arbeitsfenster(const QWidget* ausser)
{
    // Which window is active follows the window manager, late on a busy
    // machine: it may still name a window just closed, or none at all.
    if (QWidget* modal = QApplication::activeModalWidget(); zeigbar(modal, ausser))
        return modal;
    if (QWidget* aktiv = QApplication::activeWindow(); zeigbar(aktiv, ausser))
        return aktiv;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(fenster) && zeigbar(fenster, ausser))
            return fenster;
    return nullptr;
}

void bildschirmbreitOben(QWidget& fenster, int abzugTwips)
{
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const QRect flaeche = bildschirm->availableGeometry();
    const QMargins rahmen = fensterrahmen(fenster);
    const int abzug = steuerelemente::twipsInPixel(abzugTwips, &fenster);
    fenster.resize(flaeche.width() - rahmen.left() - rahmen.right(),
                   std::max(flaeche.height() - rahmen.top() - rahmen.bottom() - abzug, 200));
    // A top-level window's position is that of its frame: the title bar
    // stays on the screen.
    fenster.move(flaeche.topLeft());
}

QMargins fensterrahmen(const QWidget& fenster)
{
    if (const QMargins eigener = rahmenvon(*fenster.window()); hatRahmen(eigener))
        return eigener;
    for (const QWidget* anderes : QApplication::topLevelWidgets())
        if (istHauptebene(*anderes))
            if (const QMargins rahmen = rahmenvon(*anderes); hatRahmen(rahmen))
                return rahmen;
    return QMargins();
}

QRect eingepasst(const QRect& fenster, const QMargins& rahmen, const QRect& flaeche)
{
    const QRect platz = flaeche.marginsRemoved(rahmen);
    QRect ziel(fenster.topLeft(), fenster.size().boundedTo(platz.size()));
    ziel.moveLeft(std::clamp(ziel.left(), platz.left(), platz.right() + 1 - ziel.width()));
    ziel.moveTop(std::clamp(ziel.top(), platz.top(), platz.bottom() + 1 - ziel.height()));
    return ziel;
}

QRect mittig(const QSize& groesse, const QMargins& rahmen, const QRect& ueber)
{
    const QSize aussen = groesse.grownBy(rahmen);
    const QPoint ecke = ueber.center() - QPoint((aussen.width() - 1) / 2, (aussen.height() - 1) / 2);
    return QRect(ecke + QPoint(rahmen.left(), rahmen.top()), groesse);
}

void fensterimbildschirmhalten()
{
    static Bildschirmwaechter* waechter = nullptr;
    if (waechter || !qApp)
        return;
    waechter = new Bildschirmwaechter(qApp);
    qApp->installEventFilter(waechter);
}

} // namespace fensterbau
