#include "members/M_Mitgliedereingabe.h"

#include "core/Bankbibliothek.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "members/Datenbankmeldung.h"
#include "members/details/Detailarten.h"
#include "members/details/Detailreiter.h"
#include "members/Eingabemaskenregeln.h"
#include "members/ergebnisse/Ergebnisreiter.h"
#include "members/finanzen/Finanzbuchungen.h"
#include "members/Mitgliedsdaten.h"
#include "members/Namensauswahlmodell.h"
#include "members/details/Notizen.h"
#include "members/PersoenlicheDaten.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QMargins>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using namespace Eingabemaskenregeln;

struct Reiter
{
    const char* titel;
    const char* hilfethema;
};

constexpr int notizreiter = 5;
constexpr int ergebnisreiter = 6;

// Which pages have a tab to work on; the others stay unavailable.
bool seitehatinhalt(int seite)
{
    return seite == 0 || seite == finanzreiter || seite == notizreiter || seite == ergebnisreiter
           || Detailarten::fuerReiter(seite) != nullptr;
}

const std::array<Reiter, M_Mitgliedereingabe::reiteranzahl> reiterdaten{{
    {"Persönliche Daten", "M_Mitgliedereingabe"},
    {"Finanz-      buchungen", "M_Finanzbuchungen"},
    {"Ehrungen", "M_Ehrungen"},
    {"Laufbahnen", "M_Laufbahnen"},
    {"Waffen und Sportgeräte", "M_Waffen"},
    {"Notizen", "M_Notizen"},
    {"Training und Wettkampf", "M_Training"},
    {"Leistungs-  Nadeln", "M_Leistungsnadeln"},
    {"Mannschaften", "M_Mannschaften"},
}};

// The page in front for the opening mode: a new member's personal data,
// and never the finances of a login that may not see them.
int vorderseite(int modus, const QString& rechte)
{
    if (modus == neuesMitglied)
        return 0;
    const int vorn = reiterfuermodus(modus);
    return vorn == finanzreiter && finanzengesperrt(rechte) ? 0 : vorn;
}

// The editor's starting size depends only on the font, the style and the
// screen's resolution, which every editor of a session shares: the first
// one measures it with the personal form built, the others take it over
// and build that form only when they show it.
struct Startgroesse
{
    QString schluessel;
    QSize groesse;
};

Startgroesse& gemerkteStartgroesse()
{
    static Startgroesse gemerkt;
    return gemerkt;
}

QString startgroessenschluessel(const QWidget& fenster)
{
    return fenster.font().key() + QLatin1Char('|') + fenster.style()->name() + QLatin1Char('|')
           + QString::number(fenster.logicalDpiX()) + QLatin1Char('|') + QString::number(fenster.logicalDpiY())
           + QLatin1Char('|') + QString::number(fenster.devicePixelRatioF());
}

} // namespace

M_Mitgliedereingabe::M_Mitgliedereingabe(Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste), m_db(std::make_unique<Datenbank>())
{
    setObjectName(QStringLiteral("M_Mitgliedereingabe"));
    setWindowTitle(QStringLiteral("Mitglieder-Eingabemaske"));
    setModal(true);

    const QString schluessel = startgroessenschluessel(*this);
    const bool gemessen = gemerkteStartgroesse().schluessel == schluessel;
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(kopfzeileAufbauen());
    reiterAufbauen(!gemessen);
    // The tab headings, the name choice and the buttons beneath always stay
    // in view; on a low screen the personal form scrolls inside its tab, and
    // the lists of the other tabs grow shorter.
    anordnung->addWidget(sstab, 1);
    m_fusszeile = fusszeileAufbauen();
    anordnung->addWidget(m_fusszeile);
    if (!gemessen) {
        layout()->activate();
        gemerkteStartgroesse() = {schluessel, sizeHint()};
    }
    anfangsgroessesetzen(gemerkteStartgroesse().groesse);
    ereignisseVerbinden();

    datenbankoeffnen();
    if (m_geladen)
        bankbibliothekstarten();
}

M_Mitgliedereingabe::~M_Mitgliedereingabe() = default;

// The whole form where the screen has room for it with the window's frame,
// else as much as there is.
void M_Mitgliedereingabe::anfangsgroessesetzen(const QSize& ganzesFormular)
{
    QSize groesse = ganzesFormular;
    if (const QScreen* bildschirm = screen()) {
        const QMargins rahmen = fensterbau::fensterrahmen(*this);
        groesse = groesse.boundedTo(bildschirm->availableGeometry().marginsRemoved(rahmen).size());
    }
    resize(groesse);
}

// The page the opening mode puts in front is built with the window, the
// personal tab too when the window's size is to be measured with it; every
// other page holds an empty stand-in until it is first shown.
void M_Mitgliedereingabe::reiterAufbauen(bool persoenlichSofort)
{
    const int vorn = vorderseite(aufrufmodus, benutzerrechte);
    for (int r = 0; r < reiteranzahl; ++r)
        if (r == vorn || (r == 0 && persoenlichSofort))
            m_reiter[r] = reiterbauen(r);
    sstab = new QTabWidget;
    sstab->setObjectName(QStringLiteral("sstab"));
    sstab->setUsesScrollButtons(false); // every tab caption shows whole
    for (int r = 0; r < reiteranzahl; ++r)
        sstab->addTab(m_reiter[r] ? m_reiter[r] : new QWidget, QString::fromUtf8(reiterdaten[r].titel));
    for (int r = 0; r < reiteranzahl; ++r)
        if (m_reiter[r])
            reiterVerbinden(r);
}

PersoenlicheDaten* M_Mitgliedereingabe::gebauterPersoenlicherReiter() const
{
    return static_cast<PersoenlicheDaten*>(m_reiter[0]);
}

Mitgliedsreiter* M_Mitgliedereingabe::gebauterReiter(int seite) const
{
    return seite >= 0 && seite < reiteranzahl ? m_reiter[seite] : nullptr;
}

// A tab built late is in the state it would have had from the start: it
// shows the member the others show and carries the same rights.
Mitgliedsreiter* M_Mitgliedereingabe::reiterbereitstellen(int seite)
{
    if (seite < 0 || seite >= reiteranzahl)
        return nullptr;
    if (m_reiter[seite])
        return m_reiter[seite];
    Mitgliedsreiter* neu = reiterbauen(seite);
    m_reiter[seite] = neu;
    reiterEinsetzen(seite, neu);
    reiterVerbinden(seite);
    if (seite == 0 && m_aktiviert)
        persoenlichEinrichten(*gebauterPersoenlicherReiter());
    if (m_mitgliedgesetzt)
        neu->mitgliedZeigen(m_id);
    if (m_rechtegesetzt)
        rechteAnwenden(*neu, seite, Zugriffsrechte::aktuell());
    return neu;
}

Mitgliedsreiter* M_Mitgliedereingabe::reiterbauen(int seite)
{
    switch (seite) {
    case 0: return new PersoenlicheDaten(*m_db, t);
    case finanzreiter: return new Finanzbuchungen(*m_db, m_liste);
    case notizreiter: return new Notizen(*m_db);
    case ergebnisreiter: return new Ergebnisreiter(*m_db);
    default: return detailreiterbauen(seite, *m_db, m_liste);
    }
}

// The tab takes its stand-in's place with the same caption and state; the
// page in front stays in front.
void M_Mitgliedereingabe::reiterEinsetzen(int seite, Mitgliedsreiter* neu)
{
    const QScopedValueRollback<bool> wechsel(m_reiterwechsel, true);
    const int vorn = sstab->currentIndex();
    const bool verfuegbar = sstab->isTabEnabled(seite);
    const QString titel = sstab->tabText(seite);
    QWidget* platzhalter = sstab->widget(seite);
    sstab->removeTab(seite);
    sstab->insertTab(seite, neu, titel);
    sstab->setTabEnabled(seite, verfuegbar);
    sstab->setCurrentIndex(vorn);
    delete platzhalter;
    fusszeileNachhinten();
}

// Widgets joining a window come last in its focus order, so a tab built
// late would follow the name choice and the buttons beneath it. Taken out
// of the window and put back, these come last again: Tab goes from the key
// fields over the tab headings into the tab and from there down, as it
// does through a tab built with the window. (QWidget::setTabOrder cannot
// move a field whose focus goes to a part of it.)
void M_Mitgliedereingabe::fusszeileNachhinten()
{
    QWidget* fokus = QApplication::focusWidget();
    const bool fokusUnten = fokus && m_fusszeile->isAncestorOf(fokus);
    m_fusszeile->setParent(nullptr);
    layout()->addWidget(m_fusszeile);
    m_fusszeile->show();
    if (fokusUnten)
        fokus->setFocus();
}

void M_Mitgliedereingabe::reiterVerbinden(int seite)
{
    switch (seite) {
    case 0:
        connect(gebauterPersoenlicherReiter(), &PersoenlicheDaten::gespeichert, this, &M_Mitgliedereingabe::gespeichert);
        break;
    case finanzreiter: {
        auto* f = static_cast<Finanzbuchungen*>(m_reiter[seite]);
        connect(f, &Finanzbuchungen::gebucht, this, [this](int id) { m_liste.mitgliedNeuLesen(id); });
        connect(f, &Finanzbuchungen::standgelderUmgebucht, this, [this] {
            if (Mitgliedsreiter* r = gebauterReiter(ergebnisreiter))
                r->mitgliedZeigen(m_id);
        });
        connect(f, &Finanzbuchungen::buchungslistenGewuenscht, this,
                [this] { listenfensteroeffnen(listenknoepfe().buchungslisten); });
        break;
    }
    case notizreiter: {
        auto* n = static_cast<Notizen*>(m_reiter[seite]);
        n->comlisten_notizen->setEnabled(bool(listenknoepfe().notizen));
        connect(n, &Notizen::notizlistenGewuenscht, this, [this] { listenfensteroeffnen(listenknoepfe().notizen); });
        break;
    }
    case ergebnisreiter: {
        auto* e = static_cast<Ergebnisreiter*>(m_reiter[seite]);
        connect(e, &Ergebnisreiter::standgeldGespeichert, this, [this](const QString& standgeld) {
            // A personal tab built later reads the stored fee.
            if (PersoenlicheDaten* p = gebauterPersoenlicherReiter())
                p->standgeldUebernehmen(standgeld);
            m_liste.mitgliedNeuLesen(m_id);
        });
        connect(e, &Ergebnisreiter::ergebnislistenGewuenscht, this,
                [this] { listenfensteroeffnen(listenknoepfe().ergebnislisten); });
        break;
    }
    default: break;
    }
}

// Before the first activation the front page is not settled and no member
// is known; the activation builds the page it puts in front.
void M_Mitgliedereingabe::reiterGezeigt(int seite)
{
    if (m_aktiviert && !m_reiterwechsel)
        reiterbereitstellen(seite);
}

void M_Mitgliedereingabe::ereignisseVerbinden()
{
    for (sevText* feld : t)
        connect(feld, &sevText::textGeaendert, this, &M_Mitgliedereingabe::schluesselfeldGeaendert);
    connect(sstab, &QTabWidget::currentChanged, this, &M_Mitgliedereingabe::reiterGezeigt);
    connect(komnamen, &sevText::gewaehlt, this, &M_Mitgliedereingabe::komnamenGewaehlt);
    connect(abbv, &QPushButton::clicked, this, &M_Mitgliedereingabe::reject);
    connect(hilfe, &QPushButton::clicked, this, &M_Mitgliedereingabe::hilfeKlick);
    for (int i = 0; i < 2; ++i)
        connect(naechstes[i], &QPushButton::clicked, this, [this, i] { naechstesKlick(i); });
}

// The list window works on the main list, not on the member shown. The
// "x" in `hilfetext` marks that the editor was left for another window, so
// that an activation on the return loads nothing anew.
void M_Mitgliedereingabe::listenfensteroeffnen(const Listenknoepfe::Fensteroeffner& oeffnen)
{
    if (!oeffnen)
        return;
    oeffnen(m_liste, this);
    hilfetext = QStringLiteral("x");
}

void M_Mitgliedereingabe::datenbankoeffnen()
{
    if (!m_db->oeffnen(datenbankpfad)) {
        datenbankfehlerzeigen(m_db.get(),
                              QStringLiteral("Die Datenbank %1 kann nicht geöffnet werden.").arg(datenbankpfad));
        return;
    }
    m_geladen = true;
}

// One entry per row of the main list: ID, surname and first name, made
// when shown, so filling takes no time whatever the club's size.
void M_Mitgliedereingabe::namenslistefuellen()
{
    if (!m_namen) {
        m_namen = new Namensauswahlmodell(m_liste, this);
        const QSignalBlocker still(komnamen->auswahlfeld());
        komnamen->auswahlfeld()->setModel(m_namen);
    } else {
        const QSignalBlocker still(komnamen->auswahlfeld());
        m_namen->neuLesen();
    }
    namenswahlzeigen();
}

void M_Mitgliedereingabe::namenswahlzeigen()
{
    const QScopedValueRollback<bool> sperre(m_ladesperre, true);
    komnamen->setIndex(m_liste.aktuelleZeile() - 1);
}

// The stored member's row is re-read in its place; the main window need
// not re-read the whole list when it is active again.
void M_Mitgliedereingabe::gespeichert(int id)
{
    m_liste.mitgliedNeuLesen(id); // which may move the row or add it
    if (aufrufmodus != neuesMitglied)
        namenslistefuellen();
}

void M_Mitgliedereingabe::aktivieren()
{
    m_modus = aufrufmodus;
    if (PersoenlicheDaten* p = gebauterPersoenlicherReiter())
        p->label->setVisible(m_modus == mitgliedAendern);
    fensterbau::mauszeigernormal();
    if (hilfetext.isEmpty())
        ersteaktivierung();
    for (roCommand* knopf : naechstes)
        knopf->setEnabled(aufrufmodus != neuesMitglied && m_mitgliedgezeigt);
    aenderungensperren();
    hilfetext.clear();
}

void M_Mitgliedereingabe::ersteaktivierung()
{
    const bool neu = aufrufmodus == neuesMitglied;
    m_finanzenverborgen = finanzengesperrt(benutzerrechte);
    if (PersoenlicheDaten* p = gebauterPersoenlicherReiter())
        persoenlichEinrichten(*p);
    for (int r = 0; r < reiteranzahl; ++r)
        sstab->setTabEnabled(r, reiterverfuegbar(r, seitehatinhalt(r), aufrufmodus, benutzerrechte));
    sstab->setCurrentIndex(vorderseite(aufrufmodus, benutzerrechte));
    bez33->setVisible(!neu);
    komnamen->setVisible(!neu);
    // The page in front is there before the member is shown: a personal tab
    // in front fills the key fields itself.
    m_aktiviert = true;
    reiterbereitstellen(sstab->currentIndex());
    if (neu) {
        m_id = 0;
        mitgliedzeigen();
    } else {
        namenslistefuellen();
        m_mitgliedgezeigt = mitgliedfinden();
        if (m_mitgliedgezeigt) {
            mitgliedzeigen();
        } else {
            meldung(QStringLiteral("Es ist noch kein Mitglied gespeichert."));
            m_keinmitglied = true;
            if (PersoenlicheDaten* p = gebauterPersoenlicherReiter())
                p->ok->setEnabled(false);
        }
    }
    if (t[0]->isVisible() && t[0]->isEnabled())
        t[0]->setFocus();
}

// What the first activation sets on the personal tab, whenever it is built:
// the pick lists before any member is shown in them, the finances hidden
// from a login that may not see them, nothing to store while no member is.
void M_Mitgliedereingabe::persoenlichEinrichten(PersoenlicheDaten& tab)
{
    tab.label->setVisible(m_modus == mitgliedAendern);
    tab.auswahllistenfuellen();
    if (m_finanzenverborgen)
        tab.finanzenVerbergen();
    if (m_keinmitglied)
        tab.ok->setEnabled(false);
}

// Without the personal tab the key fields show the stored member's values
// as that tab would.
void M_Mitgliedereingabe::schluesselfelderzeigen()
{
    Mitgliedsmaske werte;
    if (m_id != 0) {
        const auto rs = Mitgliedsdaten::mitgliedoeffnen(*m_db, m_id);
        if (rs && !rs->eof())
            werte = Mitgliedsdaten::laden(*rs, werte);
        else
            datenbankfehlerzeigen(m_db.get(), QStringLiteral("Das Mitglied kann nicht gelesen werden."));
    }
    const QScopedValueRollback<bool> sperre(m_schluesselsperre, true);
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i]->setText(werte.t[i]);
}

// A key field changed by anyone but the editor is a change to the member:
// the personal tab that stores it and asks about it is built now.
void M_Mitgliedereingabe::schluesselfeldGeaendert()
{
    if (m_schluesselsperre || !m_aktiviert || m_reiter[0])
        return;
    // The tab shows the stored member; what the key fields show now was typed.
    std::array<QString, 3> getippt;
    std::array<int, 3> schreibmarke{};
    for (std::size_t i = 0; i < t.size(); ++i) {
        getippt[i] = t[i]->text();
        schreibmarke[i] = t[i]->eingabefeld()->cursorPosition();
    }
    reiterbereitstellen(0);
    for (std::size_t i = 0; i < t.size(); ++i)
        if (t[i]->text() != getippt[i]) {
            t[i]->setText(getippt[i]);
            t[i]->eingabefeld()->setCursorPosition(schreibmarke[i]);
        }
}

void M_Mitgliedereingabe::aenderungensperren()
{
    const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
    m_rechtegesetzt = true;
    for (int r = 0; r < reiteranzahl; ++r)
        if (m_reiter[r])
            rechteAnwenden(*m_reiter[r], r, rechte);
}

void M_Mitgliedereingabe::rechteAnwenden(Mitgliedsreiter& tab, int seite, const Zugriffsrechte& rechte)
{
    if (rechte.nurLesen()) {
        tab.nurLesenSetzen();
        return;
    }
    // A personal login looks at its account but books nothing on it, and
    // moves no one's range fees.
    if (seite == finanzreiter && !rechte.buchen())
        tab.nurLesenSetzen();
    if (!rechte.personendatenAendern())
        tab.aenderungenSperren();
}

// The member of the main list's current row; the first stored member when
// that row names none. False when no member is stored at all. A personal
// login is shown its own member whatever the list holds (a change may have
// taken its row out of the view): never another one.
bool M_Mitgliedereingabe::mitgliedfinden()
{
    const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
    if (rechte.persoenlich()) {
        const int eigenes = rechte.mitglied();
        const auto vorhanden =
            eigenes > 0 ? Mitgliedsdaten::mitgliedvorhanden(*m_db, eigenes) : std::optional<bool>(false);
        if (!vorhanden)
            datenbankfehlerzeigen(m_db.get(), QStringLiteral("Die Mitglieder können nicht gelesen werden."));
        m_id = vorhanden.value_or(false) ? eigenes : 0;
        return m_id != 0;
    }
    const int id = m_liste.aktuellesMitglied();
    const auto vorhanden = id > 0 ? Mitgliedsdaten::mitgliedvorhanden(*m_db, id) : std::optional<bool>(false);
    if (vorhanden && *vorhanden) {
        m_id = id;
        return true;
    }
    const auto erstes = Mitgliedsdaten::erstesmitglied(*m_db);
    if (!vorhanden || !erstes)
        datenbankfehlerzeigen(m_db.get(), QStringLiteral("Die Mitglieder können nicht gelesen werden."));
    m_id = erstes.value_or(0);
    return m_id != 0;
}

// Only the tabs built so far read; the others read when they are shown.
void M_Mitgliedereingabe::mitgliedzeigen()
{
    m_mitgliedgesetzt = true;
    if (!m_reiter[0])
        schluesselfelderzeigen();
    for (Mitgliedsreiter* r : m_reiter)
        if (r)
            r->mitgliedZeigen(m_id);
}

void M_Mitgliedereingabe::naechstesKlick(int richtung)
{
    const int anzahl = m_liste.zeilenanzahl();
    const int jetzt = m_liste.aktuelleZeile();
    if (richtung == 1)
        mitgliedwechseln(jetzt >= anzahl ? 1 : jetzt + 1);
    else
        mitgliedwechseln(jetzt <= 1 ? anzahl : jetzt - 1);
}

void M_Mitgliedereingabe::komnamenGewaehlt(int eintrag)
{
    if (!m_ladesperre)
        mitgliedwechseln(eintrag + 1);
}

// Changes are stored before another member is shown; a member whose
// changes fail the check is not left.
void M_Mitgliedereingabe::mitgliedwechseln(int zeile)
{
    if (mitgliedverlassbar()) {
        m_liste.aktuelleZeileSetzen(zeile);
        if (mitgliedfinden())
            mitgliedzeigen();
    }
    namenswahlzeigen();
    aenderungensperren();
}

// Without the personal tab nothing was changed: a change builds it.
bool M_Mitgliedereingabe::mitgliedverlassbar()
{
    PersoenlicheDaten* p = gebauterPersoenlicherReiter();
    if (!p || !p->geaendert() || !p->ok->isEnabled())
        return true;
    return p->okKlick();
}

void M_Mitgliedereingabe::hilfeKlick()
{
    hilfetext = QString::fromLatin1(reiterdaten[std::max(0, sstab->currentIndex())].hilfethema);
    hilfezeigen();
    hilfetext = QStringLiteral("x");
    aktivieren();
}

void M_Mitgliedereingabe::reject()
{
    if (schliessenerlaubt())
        QDialog::reject();
}

bool M_Mitgliedereingabe::schliessenerlaubt()
{
    PersoenlicheDaten* p = gebauterPersoenlicherReiter();
    if (!p || !p->ok->isEnabled() || !p->geaendert())
        return true;
    switch (frage(QStringLiteral("Die Änderungen an diesem Mitglied wurden noch nicht übernommen. "
                                 "Sollen sie jetzt übernommen werden?"),
                  Antwort::Ja, true)) {
    case Antwort::Ja: return p->okKlick();
    case Antwort::Nein: return true;
    default: return false;
    }
}
