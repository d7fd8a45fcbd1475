/*
 * Builds the menu bar, toolbar and pop-up menu from the tables and keeps each named action in one
 * table, `m_aktionen`. Buttons and pop-up items that share a menu item's handler are noted in
 * `m_ausloeser` while building; `verbinden` follows these entries backwards to hook the handler to
 * all of them. `anwenden` then decides which actions are usable, combining the connected names
 * with the enabling rules. So the order is build, connect, apply, with another apply whenever
 * either input changes.
 */
#include "mainwindow/Hauptmenue.h"

#include "mainwindow/Menuestruktur.h"
#include "mainwindow/Mitgliederliste.h"
#include "platform/controls/roListBoxModell.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>

namespace {

constexpr int knopfbreiteTwips = 555;
constexpr int bildrandTwips = 90;

// The pictures of the toolbar: a short text on a coloured tile, readable on
// every screen and theme.
QIcon knopfbild(const QString& zeichen, int seite)
{
    QPixmap bild(seite, seite);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(QColor(40, 70, 120));
    maler.setBrush(QColor(220, 232, 248));
    // The half-pixel offset centres the one-pixel outline on the edge pixels, so it is not cut off
    // at the border.
    maler.drawRoundedRect(QRectF(0.5, 0.5, seite - 1, seite - 1), seite / 6.0, seite / 6.0);
    QFont schrift = maler.font();
    schrift.setBold(true);
    // Texts of up to two characters get half the side as font size, longer ones three eighths: on
    // a side of 24 that is 12 or 9 pixels. The lower limit of 8 keeps small tiles legible, as with
    // three characters on a side of 16, where 6 would result.
    schrift.setPixelSize(qMax(8, seite * (zeichen.size() > 2 ? 9 : 12) / 24));
    maler.setFont(schrift);
    maler.setPen(QColor(20, 40, 90));
    maler.drawText(bild.rect(), Qt::AlignCenter, zeichen);
    return QIcon(bild);
}

bool istPopupzeile(const QString& name)
{
    return name.startsWith(QLatin1String("popzeile_"));
}

} // namespace

Hauptmenue::Hauptmenue(QMainWindow& fenster)
    : QObject(&fenster)
{
    setObjectName(QStringLiteral("Hauptmenue"));
    menuesBauen(fenster);
    werkzeugleisteBauen(fenster);
    popupBauen(fenster);
}

// Registers the action under its name, where `aktion` and `anwenden` find it; a name used twice
// would keep only the later action in the table.
QAction* Hauptmenue::neueAktion(const QString& name, const QString& titel, QObject* eltern)
{
    auto* aktion = new QAction(titel, eltern);
    aktion->setObjectName(name);
    aktion->setEnabled(false);
    m_aktionen.insert(name, aktion);
    return aktion;
}

void Hauptmenue::menuesBauen(QMainWindow& fenster)
{
    QMenuBar* leiste = fenster.menuBar();
    for (const auto& m : Menuestruktur::menues()) {
        QMenu* menue = leiste->addMenu(m.titel);
        menue->setObjectName(m.name);
        menue->menuAction()->setObjectName(m.name);
        m_menues.insert(m.name, menue);
    }
    for (const auto& punkt : Menuestruktur::punkte()) {
        QMenu* menue = m_menues.value(punkt.menue);
        if (punkt.name.isEmpty()) {
            menue->addSeparator();
            continue;
        }
        QAction* aktion = neueAktion(punkt.name, punkt.titel, menue);
        // Portable text is read the same way whatever the language of the system.
        if (!punkt.kuerzel.isEmpty())
            aktion->setShortcut(QKeySequence(punkt.kuerzel, QKeySequence::PortableText));
        // The views tick one item at a time; the view's handler sets the ticks.
        aktion->setCheckable(punkt.menue == QLatin1String("Mansicht"));
        menue->addAction(aktion);
    }
    QAction* hilfe = neueAktion(Menuestruktur::hilfename(), Menuestruktur::hilfetitel(), leiste);
    leiste->addAction(hilfe);
    // Comes last because the view items must already be registered.
    ansichtAnhaken(Mitgliederliste::alleMitglieder);
}

void Hauptmenue::werkzeugleisteBauen(QMainWindow& fenster)
{
    m_leiste = fenster.addToolBar(QStringLiteral("Werkzeuge"));
    m_leiste->setObjectName(QStringLiteral("werkzeugleiste"));
    m_leiste->setMovable(false);
    m_leiste->setFloatable(false);
    // Takes the toolbar out of the window's context menu, where the user could otherwise hide it.
    m_leiste->toggleViewAction()->setVisible(false);
    const int seite = steuerelemente::twipsInPixel(knopfbreiteTwips - bildrandTwips, &fenster);
    m_leiste->setIconSize(QSize(seite, seite));
    int vorigesEnde = 0;
    for (const auto& knopf : Menuestruktur::knoepfe()) {
        // A gap between one button's right edge and the next one's left becomes a separator: after
        // a button at 0, which ends at 555, one at 555 follows directly and one at 600 is set
        // apart. The table must therefore run from left to right.
        if (vorigesEnde > 0 && knopf.linksTwips > vorigesEnde)
            m_leiste->addSeparator();
        vorigesEnde = knopf.linksTwips + knopfbreiteTwips;
        QAction* aktion = neueAktion(knopf.name, knopf.tooltip, m_leiste);
        aktion->setToolTip(knopf.tooltip);
        aktion->setIcon(knopfbild(knopf.zeichen, seite));
        if (!knopf.ausloeser.isEmpty())
            m_ausloeser.insert(knopf.name, knopf.ausloeser);
        m_leiste->addAction(aktion);
    }
}

void Hauptmenue::popupBauen(QMainWindow& fenster)
{
    m_popup = new QMenu(Menuestruktur::popuptitel(), &fenster);
    m_popup->setObjectName(Menuestruktur::popupname());
    m_menues.insert(Menuestruktur::popupname(), m_popup);
    for (const auto& punkt : Menuestruktur::popuppunkte()) {
        if (punkt.name.isEmpty()) {
            m_popup->addSeparator();
            continue;
        }
        m_popup->addAction(neueAktion(punkt.name, punkt.titel, m_popup));
        if (!punkt.ausloeser.isEmpty())
            m_ausloeser.insert(punkt.name, punkt.ausloeser);
    }
}

QAction* Hauptmenue::aktion(const QString& name) const
{
    return m_aktionen.value(name);
}

QMenu* Hauptmenue::menue(const QString& name) const
{
    return m_menues.value(name);
}

void Hauptmenue::verbinden(const QString& name, std::function<void()> behandlung)
{
    QStringList ziele{name};
    for (auto it = m_ausloeser.cbegin(); it != m_ausloeser.cend(); ++it)
        if (it.value() == name)
            ziele.append(it.key());
    for (const QString& ziel : ziele) {
        QAction* a = aktion(ziel);
        if (!a)
            continue;
        // The check belongs to the clicked element, not to the handler: a menu item runs the same
        // handler without it. `m_vorpruefung` is read at the click, so it may be set after
        // connecting.
        const bool mitVorpruefung = istPopupzeile(ziel) && ziel != Menuestruktur::popupzeilenname(0);
        connect(a, &QAction::triggered, this, [this, behandlung, mitVorpruefung] {
            if (mitVorpruefung && m_vorpruefung && !m_vorpruefung())
                return;
            behandlung();
        });
    }
    // Only the given name is noted; `bedienbar` finds its buttons through `m_ausloeser`. Enabling
    // waits for the next `anwenden`.
    m_verbunden.insert(name);
}

bool Hauptmenue::verbunden(const QString& name) const
{
    return m_verbunden.contains(name);
}

bool Hauptmenue::bedienbar(const QString& name) const
{
    return m_verbunden.contains(name) || m_verbunden.contains(m_ausloeser.value(name));
}

void Hauptmenue::popupZeigen(const QPoint& bildschirmposition)
{
    m_popup->popup(bildschirmposition);
}

void Hauptmenue::ansichtAnhaken(int ansicht)
{
    // A number outside the views clears every tick, and `angehakteAnsicht` then gives -1. Setting
    // a tick does not emit `triggered`, so no handler runs from here.
    for (int i = 0; i < Mitgliederliste::ansichtenanzahl; ++i)
        aktion(Menuestruktur::ansichtsname(i))->setChecked(i == ansicht);
}

int Hauptmenue::angehakteAnsicht() const
{
    for (int i = 0; i < Mitgliederliste::ansichtenanzahl; ++i)
        if (aktion(Menuestruktur::ansichtsname(i))->isChecked())
            return i;
    return -1;
}

void Hauptmenue::anwenden(const Menuefreigabe& freigabe)
{
    for (auto it = m_menues.cbegin(); it != m_menues.cend(); ++it)
        it.value()->menuAction()->setEnabled(freigabe.aktiviert(it.key()));
    for (auto it = m_aktionen.cbegin(); it != m_aktionen.cend(); ++it)
        it.value()->setEnabled(bedienbar(it.key()) && freigabe.aktiviert(it.key()));
}
