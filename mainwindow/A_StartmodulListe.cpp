// The main window's actions on its member list: the editor's detail tabs,
// selection, deletion, the info panel and the program information.
#include "mainwindow/A_Startmodul.h"

#include "core/Einstellslots.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "mainwindow/Hauptmenue.h"
#include "mainwindow/Infobereich.h"
#include "mainwindow/Listenaktionen.h"
#include "mainwindow/Menuestruktur.h"
#include "mainwindow/O_Programminfos.h"
#include "members/Mitgliedbearbeitung.h"
#include "members/infoblatt/Infoblatt.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"

#include <QHBoxLayout>
#include <QResizeEvent>

namespace {

// The items that open the member editor on one of its detail tabs, with
// the opening mode that names the tab.
struct Reitermodus
{
    // The text is UTF-8 and has to be decoded as such, since names like "mmtgsportgeräte" contain
    // umlauts.
    const char* punkt;
    int modus;
};

// The size is fixed by hand. A new entry needs a larger number, while a number too large would
// leave an entry with a null name and mode 0.
constexpr std::array<Reitermodus, 8> reitermodi{{
    {"mmtgehrungen", 4},
    {"mmtglaufbahn", 5},
    {"mmtgsportgeräte", 6},
    {"mmtgnotizen", 7},
    {"sleistungsabzeichen", 8},
    {"mmannschaften", 9},
    {"fbuchungen", 501},
    {"Mtraindat", 3001},
}};

} // namespace

void A_Startmodul::reitermodiVerbinden()
{
    for (const Reitermodus& r : reitermodi) {
        // The handler runs long after the loop has ended, so it captures this copy of the number
        // and not the loop's reference.
        const int modus = r.modus;
        aktionVerbinden(QString::fromUtf8(r.punkt), [this, modus] {
            // The results item opens nothing without a current member.
            if (modus == 3001 && m_roli->aktuelleZeile() < 1)
                return;
            mitgliedbearbeiten(modus, mitgliederliste(), this);
        });
    }
    aktionVerbinden(QStringLiteral("Mproginf"), [this] { programminfoszeigen(m_roli->zeilenanzahl(), this); });
}

// Only the last item goes through aktionVerbinden, and so has the window activated again after its
// handler. The others are connected at the menu directly and hand the work to m_aktionen.
void A_Startmodul::listenaktionenVerbinden()
{
    m_menue->verbinden(QStringLiteral("maktmtgselekt"), [this] { m_aktionen->selektionUmschalten(); });
    m_menue->verbinden(QStringLiteral("mgrauselekt"), [this] { m_aktionen->markierteSelektieren(); });
    m_menue->verbinden(QStringLiteral("mselektgrau"), [this] { m_aktionen->selektierteMarkieren(); });
    m_menue->verbinden(QStringLiteral("mmtglöschen_0"), [this] { m_aktionen->aktuellesLoeschen(); });
    m_menue->verbinden(QStringLiteral("mmtglöschen_1"), [this] { m_aktionen->selektierteLoeschen(); });
    aktionVerbinden(QStringLiteral("mselektinfo"), [this] { selektierteInfosZeigen(); });
}

void A_Startmodul::nachLoeschenNeuLesen()
{
    datenzeblesen();
    // The menus depend on the member list, so they are set after the rows have been read again.
    menuesteuern();
}

void A_Startmodul::infobereichVerbinden()
{
    m_menue->verbinden(Menuestruktur::popupzeilenname(0), [this] { mitgliedinfoZeigen(); });
    // The remembered width is read at the click, not when connecting, so the panel comes back as
    // wide as it was last set.
    m_menue->verbinden(QStringLiteral("menue_mtgeinblenden"),
                       [this] { infobereichSchalten(1, einstellwerte[Einstellslot::infobreite]); });
    m_menue->verbinden(QStringLiteral("menue_mtgausblenden"),
                       [this] { infobereichSchalten(0, einstellwerte[Einstellslot::infobreite]); });
    // The width switch shows a hidden panel first.
    m_menue->verbinden(QStringLiteral("cominfosbreite"),
                       [this] { infobereichSchalten(1, einstellwerte[Einstellslot::infobreite] == 0 ? 1 : 0); });
    connect(m_info->mtginfo, &QPushButton::clicked, this, [this] { mitgliedinfoZeigen(); });
    connect(m_info->comvorher[0], &QPushButton::clicked, this, [this] { mitgliedBlaettern(-1); });
    connect(m_info->comvorher[1], &QPushButton::clicked, this, [this] { mitgliedBlaettern(1); });
}

// Both settings are stored before the layout, because infobereichanordnen takes them from there.
// With the width at 0, the width switch calls this with (1, 1), and the next click with (1, 0).
void A_Startmodul::infobereichSchalten(int einblenden, int breit)
{
    einstellwerte[Einstellslot::infobereich] = einblenden;
    einstellwerte[Einstellslot::infobreite] = breit;
    infobereichanordnen();
}

// The list and the panel share the width in the computed proportion, so
// they keep it while the window is resized.
void A_Startmodul::infobereichanordnen()
{
    const int breite = steuerelemente::pixelInTwips(width(), this);
    // The leading colons reach the free function that computes the widths; the member of the same
    // name would hide it.
    const Infoanordnung a = ::infobereichanordnen(breite, einstellwerte[Einstellslot::infobereich],
                                                einstellwerte[Einstellslot::infobreite]);
    m_info->setVisible(a.sichtbar);
    // Stretch factors count only in relation to each other, so twips serve as well as pixels: 6000
    // and 3000 give the list two thirds. The lower bound of 1 keeps a visible part from losing its
    // share.
    m_listenzeile->setStretch(0, qMax(1, a.listenbreite));
    m_listenzeile->setStretch(1, a.sichtbar ? qMax(1, a.bereichBreite) : 0);
    // With the horizontal policy Ignored the size hints no longer count, so the stretch factors
    // decide the widths. The vertical policy is kept.
    for (QWidget* w : {static_cast<QWidget*>(m_roli), static_cast<QWidget*>(m_info)}) {
        QSizePolicy politik = w->sizePolicy();
        politik.setHorizontalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(politik);
    }
}

// Narrow windows keep the last layout.
void A_Startmodul::resizeEvent(QResizeEvent* ereignis)
{
    QMainWindow::resizeEvent(ereignis);
    // The limit is in twips, and a width of exactly 5000 still counts as narrow.
    if (steuerelemente::pixelInTwips(ereignis->size().width(), this) > 5000)
        infobereichanordnen();
}

// The sheet travels through a file: it is written for the current row, read back and put into the
// panel. After a failed write the panel keeps its old content.
void A_Startmodul::mitgliedinfoZeigen()
{
    if (m_roli->aktuelleZeile() < 1) {
        meldung(QStringLiteral("Bitte erst das Mitglied anklicken, von dem die Daten angezeigt werden sollen!"));
        return;
    }
    if (const auto fehler = infoblattschreiben(0, mitgliederliste())) {
        meldung(QStringLiteral("Die Mitgliederinfo konnte nicht geschrieben werden.") + zeilenumbruch
                    + zeilenumbruch + *fehler,
                Symbol::Warnung);
        return;
    }
    QStringList zeilen;
    Textdatei::lesen(Infoblatt::pfad(), zeilen);
    m_info->zeilenZeigen(zeilen);
}

// In a list of 50 rows, +1 from row 50 gives 51 and wraps to 1, and -1 from row 1 gives 0 and
// wraps to 50.
void A_Startmodul::mitgliedBlaettern(int schritt)
{
    int zeile = m_roli->aktuelleZeile() + schritt;
    if (zeile > m_roli->zeilenanzahl())
        zeile = 1;
    if (zeile < 1)
        zeile = m_roli->zeilenanzahl();
    // The row must be current before the sheet is requested, since mitgliedinfoZeigen works from
    // the current row.
    m_roli->setAktuelleZeile(zeile);
    mitgliedinfoZeigen();
}

void A_Startmodul::selektierteInfosZeigen()
{
    if (const auto fehler = infoblattschreiben(1, mitgliederliste())) {
        meldung(QStringLiteral("Die Mitgliederinfos konnten nicht geschrieben werden.") + zeilenumbruch
                    + zeilenumbruch + *fehler,
                Symbol::Warnung);
        return;
    }
    // Reached only after a successful write, so an error leaves the panel as it was.
    m_info->leeren();
    // The output window is called without arguments and the file name is handed over in this
    // global, so it must be set first.
    listendatei = Infoblatt::pfad();
    listenausgabezeigen();
}
