#include "platform/controls/Fensterbau.h"

#include "platform/controls/Merktext.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "platform/controls/Textbreite.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include <algorithm>

namespace fensterbau {

namespace {

// Gives a dialog the larger of its title's minimum width and its layout's.
class Titelbreitenwaechter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (ereignis->type() == QEvent::Polish) {
            auto* fenster = static_cast<QWidget*>(objekt);
            const int titel = fenster->property("titelmindestbreite").toInt();
            const int anordnung = fenster->layout() ? fenster->layout()->totalMinimumSize().width() : 0;
            fenster->setMinimumWidth(std::max({fenster->minimumWidth(), titel, anordnung}));
        }
        return false;
    }
};

} // namespace

void dialograhmeneinrichten(QDialog& fenster, const QString& name, const QString& titel)
{
    fenster.setObjectName(name);
    fenster.setWindowTitle(titel);
    fenster.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    fenster.setModal(true);
    // A window manager shortens a title wider than its window ("Neues...
    // legen"); the window is at least as wide as its title and the frame's
    // buttons beside it. Set now, that minimum would stand in place of the
    // layout's own (an explicit minimum wins), and Qt would then open a wide
    // window at two thirds of the screen with its captions cut: it is
    // joined with the layout's minimum when the window is first polished.
    const int titelbreite = textbreite(QApplication::font("QMdiSubWindowTitleBar"), titel);
    fenster.setProperty("titelmindestbreite", titelbreite + 120);
    if (!fenster.property("titelbreitewaechter").toBool()) {
        fenster.setProperty("titelbreitewaechter", true);
        fenster.installEventFilter(new Titelbreitenwaechter(&fenster));
    }
}

void mauszeigernormal()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

QString feldname(const char* name, int index)
{
    return QString::fromUtf8(name) + QLatin1Char('_') + QString::number(index);
}

QGroupBox* rahmen(const QString& titel, QLayout* inhalt)
{
    auto* box = new QGroupBox(titel);
    box->setLayout(inhalt);
    return box;
}

void reiterAnlegen(QTabWidget& reiter, std::initializer_list<Reiterseite> seiten)
{
    const int erste = reiter.count();
    for (const Reiterseite& s : seiten)
        reiter.addTab(s.seite, QString());
    int index = erste;
    for (const Reiterseite& s : seiten)
        reiter.setTabText(index++, s.titel);
}

roCommand* knopf(const QString& name, const QString& beschriftung, QWidget* eltern)
{
    return benannt(new roCommand(beschriftung, eltern), name);
}

QCheckBox* kontrollkaestchen(const QString& name, const QString& text, QWidget* eltern)
{
    return benannt(new QCheckBox(text, eltern), name);
}

sevText* textfeld(const QString& name, const QString& beschriftung, int maxLaenge, QWidget* eltern)
{
    auto* feld = benannt(new sevText(beschriftung, sevText::Art::Textfeld, eltern), name);
    feld->setMaxLaenge(maxLaenge);
    return feld;
}

QHBoxLayout* knopfreihe(std::initializer_list<QWidget*> knoepfe)
{
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    for (QWidget* knopf : knoepfe)
        reihe->addWidget(knopf);
    return reihe;
}

namespace {

int mindestbreiteTwips(const roListBox& liste, const QString& titel)
{
    constexpr int rand = 24; // the cell's inner margins and the sort mark
    return steuerelemente::pixelInTwips(textbreite(*liste.horizontalHeader(), titel) + rand,
                                        &liste);
}

} // namespace

void spaltenAnlegen(roListBox& liste, std::span<const Listenspalte> spalten, Spaltenbreite breite)
{
    // A header in view measures every title again for each column added;
    // out of view while they go in, it measures them once.
    QHeaderView* kopf = liste.horizontalHeader();
    const bool verborgen = kopf->isHidden();
    kopf->setHidden(true);
    for (const Listenspalte& s : spalten) {
        const int twips = breite == Spaltenbreite::mindestensTitel
                              ? std::max(s.breiteTwips, mindestbreiteTwips(liste, s.titel))
                              : s.breiteTwips;
        liste.spalteHinzufuegen(s.titel, twips, s.art, s.ausrichtung);
    }
    kopf->setHidden(verborgen);
}

namespace {

// Widens the column to what its input needs and gives the input the
// column's width, so the two stay in line.
void spalteAnpassen(roListBox& liste, QWidget& feld, int spalte)
{
    const int noetig = feld.minimumSizeHint().expandedTo(feld.minimumSize()).width();
    if (liste.columnWidth(spalte) < noetig)
        liste.setColumnWidth(spalte, noetig);
    const int breite = liste.columnWidth(spalte);
    if (feld.minimumWidth() != breite || feld.maximumWidth() != breite)
        feld.setFixedWidth(breite);
}

// An input may need more room after the window was built: a pick list
// whose entries are read when the member or the file is shown. Its column
// follows whenever its layout asks again (a field out of view asks when
// it comes into view).
class Spaltennachfuehrung : public QObject
{
public:
    Spaltennachfuehrung(roListBox& liste, QWidget& feld, int spalte)
        : QObject(&feld)
        , m_liste(&liste)
        , m_spalte(spalte)
    {
        feld.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override
    {
        if (m_liste && ereignis->type() == QEvent::LayoutRequest)
            spalteAnpassen(*m_liste, *static_cast<QWidget*>(objekt), m_spalte);
        return false;
    }

private:
    QPointer<roListBox> m_liste;
    int m_spalte;
};

} // namespace

QWidget* eingabenUnterSpalten(roListBox& liste, std::span<QWidget* const> eingaben)
{
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(liste.frameWidth(), 0, 0, 0);
    anordnung->setSpacing(0);
    int spalte = 0;
    for (QWidget* feld : eingaben) {
        if (feld) {
            spalteAnpassen(liste, *feld, spalte);
            new Spaltennachfuehrung(liste, *feld, spalte);
            anordnung->addWidget(feld);
        } else {
            anordnung->addSpacing(liste.columnWidth(spalte));
        }
        ++spalte;
    }
    anordnung->addStretch();
    return zeile;
}

QWidget* eingabenUnterSpalten(roListBox& liste, std::initializer_list<QWidget*> eingaben)
{
    return eingabenUnterSpalten(liste, std::span<QWidget* const>(eingaben.begin(), eingaben.size()));
}

void platzBehalten(QWidget& element)
{
    QSizePolicy platz = element.sizePolicy();
    platz.setRetainSizeWhenHidden(true);
    element.setSizePolicy(platz);
}

void alleSpaltenZeigen(roListBox& liste)
{
    liste.setMinimumWidth(liste.horizontalHeader()->length() + 2 * liste.frameWidth()
                          + liste.verticalScrollBar()->sizeHint().width());
}

QLabel* hinweistext(const QString& text, QWidget* eltern)
{
    auto* label = new Merktext(text, eltern);
    label->setWordWrap(true);
    return label;
}

QScrollArea* rollbar(QWidget* seite)
{
    auto* rolle = new QScrollArea;
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    // Tab walks the inputs inside; a stop on the area itself would swallow
    // what is typed next.
    rolle->setFocusPolicy(Qt::NoFocus);
    rolle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolle->setWidget(seite);
    rolle->setMinimumWidth(seite->minimumSizeHint().width() + rolle->verticalScrollBar()->sizeHint().width());
    return rolle;
}

} // namespace fensterbau
