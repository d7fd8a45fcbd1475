#include "members/M_Mitgliedereingabe.h"

#include "core/Bankbibliothek.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Anmeldung.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "members/Datenbankmeldung.h"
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

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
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

} // namespace

M_Mitgliedereingabe::M_Mitgliedereingabe(Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste), m_db(std::make_unique<Datenbank>())
{
    setObjectName(QStringLiteral("M_Mitgliedereingabe"));
    setWindowTitle(QStringLiteral("Mitglieder-Eingabemaske"));
    setModal(true);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(kopfzeileAufbauen());
    reiterAufbauen();
    // The tab headings, the name choice and the buttons beneath always stay
    // in view; on a low screen the personal form scrolls inside its tab, and
    // the lists of the other tabs grow shorter.
    anordnung->addWidget(sstab, 1);
    anordnung->addWidget(fusszeileAufbauen());
    anfangsgroessesetzen();
    ereignisseVerbinden();

    datenbankoeffnen();
    if (m_geladen)
        bankbibliothekstarten();
}

M_Mitgliedereingabe::~M_Mitgliedereingabe() = default;

// The whole form where the screen has room for it with the window's frame,
// else as much as there is.
void M_Mitgliedereingabe::anfangsgroessesetzen()
{
    layout()->activate();
    QSize groesse = sizeHint();
    if (const QScreen* bildschirm = screen()) {
        const QMargins rahmen = fensterbau::fensterrahmen(*this);
        groesse = groesse.boundedTo(bildschirm->availableGeometry().marginsRemoved(rahmen).size());
    }
    resize(groesse);
}

void M_Mitgliedereingabe::reiterAufbauen()
{
    persoenlich = new PersoenlicheDaten(*m_db, t);
    finanzen = new Finanzbuchungen(*m_db, m_liste);
    notizen = new Notizen(*m_db);
    ergebnisse = new Ergebnisreiter(*m_db);
    sstab = new QTabWidget;
    sstab->setObjectName(QStringLiteral("sstab"));
    sstab->setUsesScrollButtons(false); // every tab caption shows whole
    for (int r = 0; r < reiteranzahl; ++r) {
        reiter[r] = r == 0   ? static_cast<Mitgliedsreiter*>(persoenlich)
                    : r == 1 ? static_cast<Mitgliedsreiter*>(finanzen)
                    : r == 5 ? static_cast<Mitgliedsreiter*>(notizen)
                    : r == 6 ? static_cast<Mitgliedsreiter*>(ergebnisse)
                             : detailreiterbauen(r, *m_db, m_liste);
        sstab->addTab(reiter[r], QString::fromUtf8(reiterdaten[r].titel));
    }
}

void M_Mitgliedereingabe::ereignisseVerbinden()
{
    connect(persoenlich, &PersoenlicheDaten::gespeichert, this, &M_Mitgliedereingabe::gespeichert);
    connect(finanzen, &Finanzbuchungen::gebucht, this, [this](int id) { m_liste.mitgliedNeuLesen(id); });
    connect(finanzen, &Finanzbuchungen::standgelderUmgebucht, this, [this] { reiter[6]->mitgliedZeigen(m_id); });
    connect(ergebnisse, &Ergebnisreiter::standgeldGespeichert, this, [this](const QString& standgeld) {
        persoenlich->standgeldUebernehmen(standgeld);
        m_liste.mitgliedNeuLesen(m_id);
    });
    connect(finanzen, &Finanzbuchungen::buchungslistenGewuenscht, this,
            [this] { listenfensteroeffnen(listenknoepfe().buchungslisten); });
    connect(ergebnisse, &Ergebnisreiter::ergebnislistenGewuenscht, this,
            [this] { listenfensteroeffnen(listenknoepfe().ergebnislisten); });
    notizen->comlisten_notizen->setEnabled(bool(listenknoepfe().notizen));
    connect(notizen, &Notizen::notizlistenGewuenscht, this,
            [this] { listenfensteroeffnen(listenknoepfe().notizen); });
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
    persoenlich->label->setVisible(aufrufmodus == mitgliedAendern);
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
    persoenlich->auswahllistenfuellen();
    const bool neu = aufrufmodus == neuesMitglied;
    for (int r = 0; r < reiteranzahl; ++r)
        sstab->setTabEnabled(r, reiterverfuegbar(r, reiter[r]->gebaut(), aufrufmodus, benutzerrechte));
    if (finanzengesperrt(benutzerrechte))
        persoenlich->finanzenVerbergen();
    const int vorn = neu ? 0 : reiterfuermodus(aufrufmodus);
    // The finance data stay out of sight; a tab not built yet shows empty.
    sstab->setCurrentIndex(vorn == finanzreiter && finanzengesperrt(benutzerrechte) ? 0 : vorn);
    bez33->setVisible(!neu);
    komnamen->setVisible(!neu);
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
            persoenlich->ok->setEnabled(false);
        }
    }
    if (t[0]->isVisible() && t[0]->isEnabled())
        t[0]->setFocus();
}

void M_Mitgliedereingabe::aenderungensperren()
{
    const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
    if (rechte.nurLesen()) {
        for (Mitgliedsreiter* r : reiter)
            r->nurLesenSetzen();
        return;
    }
    // A personal login looks at its account but books nothing on it, and
    // moves no one's range fees.
    if (!rechte.buchen())
        finanzen->nurLesenSetzen();
    if (rechte.personendatenAendern())
        return;
    for (Mitgliedsreiter* r : reiter)
        r->aenderungenSperren();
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

void M_Mitgliedereingabe::mitgliedzeigen()
{
    for (Mitgliedsreiter* r : reiter)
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

bool M_Mitgliedereingabe::mitgliedverlassbar()
{
    if (!persoenlich->geaendert() || !persoenlich->ok->isEnabled())
        return true;
    return persoenlich->okKlick();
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
    if (!persoenlich->ok->isEnabled() || !persoenlich->geaendert())
        return true;
    switch (frage(QStringLiteral("Die Änderungen an diesem Mitglied wurden noch nicht übernommen. "
                                 "Sollen sie jetzt übernommen werden?"),
                  Antwort::Ja, true)) {
    case Antwort::Ja: return persoenlich->okKlick();
    case Antwort::Nein: return true;
    default: return false;
    }
}
