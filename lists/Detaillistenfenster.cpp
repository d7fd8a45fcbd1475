/*
 * Builds and runs one dialog whose texts, boxes, sort orders and report file come from the
 * Detaillistenart it is opened with. The constructor builds the controls, fills the pick lists
 * from the Ehrungen table if the list has them, and then shows the remembered choices. From then
 * on the controls hold the state, and wahl() reads them afresh whenever a choice is needed. OK
 * checks that choice, opens the database, has the report written with a progress meter and passes
 * it to the output. m_auswahlfehler links the filling of the pick lists to the run: while it holds
 * text, no list is made.
 */
#include "lists/Detaillistenfenster.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "lists/Detaillistenbericht.h"
#include "lists/Listenfenster.h"
#include "lists/Tabellenleser.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// The distinct values of a column: each entry shows its text through
// `feldtextlesen` and keeps the stored value beside it, which the list's
// query compares (a date shows in its German form but is stored as a
// date). The engine's text when the column could not be read.
QString eintraegefuellen(Datenbank& db, const QString& spalte, const QString& gemerkt, QListWidget& liste)
{
    // The column name goes into the SQL text as it is, so it must be a fixed name from the code,
    // never user input.
    Vorwaertsabfrage abfrage(db, QStringLiteral("select distinct ") + spalte + QStringLiteral(" from Ehrungen order by ")
                                     + spalte);
    while (abfrage.naechste()) {
        const auto text = abfrage.text(0);
        // A database null becomes an invalid QVariant, which markierte() later returns as an empty
        // text.
        const QVariant wert = abfrage.art(0) == Vorwaertsabfrage::Art::Null
                                  ? QVariant()
                                  : QVariant(QString::fromUtf8(text.data(), qsizetype(text.size())));
        // Passing the list to the constructor inserts the item at once. setSelected() below needs
        // that, because an item outside a list has no selection to change.
        auto* element = new QListWidgetItem(feldtextlesen(wert), &liste);
        element->setData(Qt::UserRole, wert);
        element->setSelected(inAuswahltext(gemerkt, element->text()));
    }
    // The loop also ends when a read fails, so only this text tells a failure from the end of the
    // rows. Entries read before the failure are still in the list, and the caller clears them.
    return abfrage.fehler();
}

// Returns the marked entries in list order, by default as shown, or as stored with Qt::UserRole.
// Two calls with different roles on an unchanged list therefore match index by index.
QStringList markierte(const QListWidget& liste, int rolle = Qt::DisplayRole)
{
    QStringList texte;
    for (int i = 0; i < liste.count(); ++i)
        if (liste.item(i)->isSelected())
            texte << liste.item(i)->data(rolle).toString();
    return texte;
}

void allemarkieren(QListWidget& liste, bool an)
{
    for (int i = 0; i < liste.count(); ++i)
        liste.item(i)->setSelected(an);
}

} // namespace

// Both references are kept, not copied, so the list description and the member list must outlive
// the window. The order matters: linksBauen() and rechtsBauen() create the controls that
// wahlZeigen() sets, and auswahllistenBauen() must run before the pick lists are filled.
Detaillistenfenster::Detaillistenfenster(const Detaillistenart& art, const Mitgliederlistenzugriff& liste,
                                         QWidget* parent)
    : QDialog(parent), m_art(art), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, art.fenstername, art.fenstertitel);
    const Berichtsknoepfe k = berichtsknoepfebauen(*this, art.fenstername, [this] { aktivieren(); });
    letzteliste = k.letzteliste;
    hilfe = k.hilfe;
    ok = k.ok;
    abbv = k.abbv;
    connect(ok, &QPushButton::clicked, this, &Detaillistenfenster::okKlick);
    connect(abbv, &QPushButton::clicked, this, &Detaillistenfenster::abbvKlick);

    auto* spalten = new QHBoxLayout;
    spalten->addWidget(linksBauen());
    spalten->addWidget(rechtsBauen());
    if (art.mitAuswahllisten)
        spalten->addWidget(auswahllistenBauen(), 1);
    meter = fortschrittsbalken();
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));
    if (art.festeGroesse) {
        // The window keeps the size of its controls, the meter's room
        // included, so a run does not make it grow.
        fensterbau::platzBehalten(*meter);
        anordnung->setSizeConstraint(QLayout::SetFixedSize);
    }

    // The remembered marks of the pick lists are set here while their entries are added;
    // wahlZeigen() does not touch them.
    if (art.mitAuswahllisten)
        auswahllistenFuellen();
    wahlZeigen(detaillistenwahlgemerkt(art));
}

// Brings the four status boxes together in the order the shared member frame expects, although the
// fourth has a number of its own in kon. The pointers are null until linksBauen() has run.
std::array<QCheckBox*, 4> Detaillistenfenster::statuskaesten() const
{
    return {kon[0], kon[1], kon[2], kon[std::size_t(m_art.ausgetreteneKasten)]};
}

QWidget* Detaillistenfenster::linksBauen()
{
    // The shared frame builder fills a gapless array of four, which is then spread over kon. With
    // ausgetreteneKasten at 7, for example, status[3] becomes kon[7] and carries the field name
    // for number 7.
    std::array<QCheckBox*, 4> status{};
    const std::array<QString, 4> namen{feldname("kon", 0), feldname("kon", 1), feldname("kon", 2),
                                       feldname("kon", m_art.ausgetreteneKasten)};
    QWidget* rahmen = mitgliederrahmenbauen(opti, status, namen, statusbeschriftungen());
    for (int i = 0; i < 3; ++i)
        kon[std::size_t(i)] = status[std::size_t(i)];
    kon[std::size_t(m_art.ausgetreteneKasten)] = status[3];
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(rahmen);
    kon[3] = fensterbau::kontrollkaestchen(feldname("kon", 3), QStringLiteral("Übersichts-L&iste"));
    anordnung->addWidget(kon[3]);
    // The list's own boxes start at kon[4], so two extra texts take 4 and 5. ausgetreteneKasten
    // must lie beyond them and below 8, or one box would overwrite the other's pointer.
    for (int i = 0; i < m_art.zusatztexte.size(); ++i) {
        kon[std::size_t(4 + i)] = fensterbau::kontrollkaestchen(feldname("kon", 4 + i), m_art.zusatztexte[i]);
        anordnung->addWidget(kon[std::size_t(4 + i)]);
    }
    anordnung->addStretch();
    return spalte;
}

QWidget* Detaillistenfenster::rechtsBauen()
{
    auto* sortierung = new QVBoxLayout;
    for (int i = 0; i < m_art.sortierungen.size(); ++i) {
        // The position in optisort is the sort number itself: wahl() stores it and wahlZeigen()
        // uses it as an index, so the order of m_art.sortierungen carries meaning.
        optisort.push_back(benannt(new QRadioButton(m_art.sortierungen[i]), feldname("optisort", i)));
        sortierung->addWidget(optisort.back());
    }
    auto* zeitraum = new QVBoxLayout;
    optizeit[0] = benannt(new QRadioButton(m_art.zeitraumalle), feldname("optizeit", 0));
    optizeit[1] = benannt(new QRadioButton(QStringLiteral("Vom")), feldname("optizeit", 1));
    zeitraum->addWidget(optizeit[0]);
    auto* daten = new QHBoxLayout;
    daten->addWidget(optizeit[1]);
    for (int i = 0; i < 2; ++i) {
        tdat[std::size_t(i)] = fensterbau::textfeld(feldname("tdat", i), QString(), 10);
        tdat[std::size_t(i)]->setMaske(QStringLiteral("dd.mm.yyyy"));
        // Changing either date switches the period to "Vom", so a typed date is not ignored
        // because the other option was still chosen.
        connect(tdat[std::size_t(i)], &sevText::textGeaendert, this, [this] { optizeit[1]->setChecked(true); });
        daten->addWidget(tdat[std::size_t(i)]);
        if (i == 0)
            daten->addWidget(new QLabel(QStringLiteral("bis")));
    }
    zeitraum->addLayout(daten);
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Sortiert nach..."), sortierung));
    anordnung->addWidget(fensterbau::rahmen(m_art.zeitraumrahmen, zeitraum));
    anordnung->addStretch();
    return spalte;
}

QWidget* Detaillistenfenster::auswahllistenBauen()
{
    const std::array<QString, 2> titel{QStringLiteral("Zu berücksichtigende Ehrungsarten"),
                                       QStringLiteral("Zu berücksichtigende Ehrungen")};
    auto* spalte = new QWidget;
    auto* anordnung = new QHBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        li[std::size_t(i)] = benannt(new QListWidget, feldname("li", i));
        li[std::size_t(i)]->setSelectionMode(QAbstractItemView::MultiSelection);
        auto* inhalt = new QVBoxLayout;
        inhalt->addWidget(li[std::size_t(i)], 1);
        auto* knoepfe = new QHBoxLayout;
        for (int j = 0; j < 2; ++j) {
            // Numbers the buttons 0 and 1 for the kinds, 2 and 3 for the honours, with "Alle" even
            // and "Keine" odd. alleKlick() undoes this: 3 / 2 gives list 1, and the remainder 1
            // clears its marks.
            const int index = 2 * i + j;
            alle[std::size_t(index)] =
                fensterbau::knopf(feldname("alle", index), j == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"));
            connect(alle[std::size_t(index)], &QPushButton::clicked, this, [this, index] { alleKlick(index); });
            knoepfe->addWidget(alle[std::size_t(index)]);
        }
        inhalt->addLayout(knoepfe);
        anordnung->addWidget(fensterbau::rahmen(titel[std::size_t(i)], inhalt));
    }
    return spalte;
}

void Detaillistenfenster::auswahllistenFuellen()
{
    const std::array<QString, 2> spalten{QStringLiteral("Art"), QStringLiteral("Ehrung")};
    const std::array<QString, 2> gemerkt{einstelltexte[Einstelltextslot::ehrungsarten],
                                         einstelltexte[Einstelltextslot::ehrungstexte]};
    Datenbank db;
    // The path stands in when the database gives no error text, so that m_auswahlfehler still
    // records the failure. A text here also keeps the loop below from running, and a failure in
    // the first column skips the second.
    if (!db.oeffnen(datenbankpfad))
        m_auswahlfehler = db.letzterFehler() ? db.letzterFehler()->meldung : datenbankpfad;
    for (std::size_t i = 0; i < 2 && m_auswahlfehler.isEmpty(); ++i)
        m_auswahlfehler = eintraegefuellen(db, spalten[i], gemerkt[i], *li[i]);
    // Half a choice is none: the lists stay empty, and the list is refused.
    if (!m_auswahlfehler.isEmpty())
        for (QListWidget* liste : li)
            liste->clear();
}

void Detaillistenfenster::alleKlick(int index)
{
    // The pointers in li stay null in a window without pick lists.
    if (li[std::size_t(index / 2)])
        allemarkieren(*li[std::size_t(index / 2)], index % 2 == 0);
}

void Detaillistenfenster::wahlZeigen(const Detaillistenwahl& w)
{
    mitgliederwahlzeigen(w.mitglieder, opti, statuskaesten());
    kon[3]->setChecked(w.uebersicht);
    for (int i = 0; i < m_art.zusatztexte.size(); ++i)
        kon[std::size_t(4 + i)]->setChecked(w.zusatz[std::size_t(i)]);
    tdat[0]->setText(w.von);
    tdat[1]->setText(w.bis);
    // The sort number is used unchecked, so it must be below the number of sort orders this list
    // offers.
    optisort[std::size_t(w.sortierung)]->setChecked(true);
    // After the dates, whose change chooses "Vom": the remembered choice stays.
    optizeit[w.zeitraum ? 1 : 0]->setChecked(true);
}

Detaillistenwahl Detaillistenfenster::wahl() const
{
    Detaillistenwahl w;
    w.mitglieder = mitgliederwahllesen(opti, statuskaesten());
    w.uebersicht = kon[3]->isChecked();
    for (std::size_t i = 0; i < optisort.size(); ++i)
        if (optisort[i]->isChecked())
            w.sortierung = int(i);
    w.zeitraum = optizeit[1]->isChecked();
    w.von = tdat[0]->text();
    w.bis = tdat[1]->text();
    for (int i = 0; i < m_art.zusatztexte.size(); ++i)
        w.zusatz[std::size_t(i)] = kon[std::size_t(4 + i)]->isChecked();
    // Also true for lists without pick lists, since nothing sets the error text there.
    w.auswahllistenGelesen = m_auswahlfehler.isEmpty();
    if (m_art.mitAuswahllisten) {
        w.arten = markierte(*li[0]);
        w.ehrungen = markierte(*li[1]);
        w.artwerte = markierte(*li[0], Qt::UserRole);
        w.ehrungswerte = markierte(*li[1], Qt::UserRole);
    }
    return w;
}

// Puts the window back to its resting state, both from the callback given to the button builder
// and after a successful output. listendatei lives outside this class, so it is pointed at this
// list's report again.
void Detaillistenfenster::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    listendatei = m_art.berichtsdatei;
}

// The honours list's notices: a pick list without a mark lists all.
bool Detaillistenfenster::auswahlhinweiseGeben()
{
    // The notices change the marks in the widgets themselves, so a Detaillistenwahl read earlier
    // does not contain them. Call this only when the pick lists exist, as both are dereferenced.
    if (markierte(*li[0]).isEmpty()) {
        meldung(QStringLiteral("Es war keine zu berücksichtigende Ehrungsart markiert. Deshalb werden jetzt alle "
                               "Ehrungsarten gelistet!"));
        allemarkieren(*li[0], true);
    }
    if (markierte(*li[1]).isEmpty()) {
        meldung(QStringLiteral("Es war keine zu berücksichtigende Ehrungen markiert. Deshalb werden jetzt alle "
                               "Ehrungen gelistet!"));
        allemarkieren(*li[1], true);
    }
    return true;
}

void Detaillistenfenster::okKlick()
{
    // This first reading of the choices serves the checks only; nothing is opened or written while
    // they report a fault.
    if (!eingabefehlerzeigen(m_art.fehlerueberschrift, detaillistepruefen(wahl())))
        return;
    // Pick lists that could not be read would list nothing over the last
    // report: the list is not made.
    if (!m_auswahlfehler.isEmpty()) {
        meldung(lesefehlertext(m_auswahlfehler), Symbol::Warnung);
        return;
    }
    if (m_art.mitAuswahllisten)
        auswahlhinweiseGeben();
    if (!m_liste.selektionsspalteVorhanden())
        return;
    Datenbank db;
    if (!listendatenbankoeffnen(db))
        return;
    // Read again because auswahlhinweiseGeben() may have marked every entry since the check. The
    // copy then stays fixed for the whole run.
    const Detaillistenwahl w = wahl();
    listendatei = m_art.berichtsdatei;
    Berichtsdatei datei(listendatei);
    datei.nachUndNach();
    QString fehler;
    const bool gelesen = mitfortschritt(*meter, m_liste.zeilenanzahl(), [&](const auto& fortschritt) {
        return detaillisteschreiben(datei, db, m_liste, m_art, w, fehler, fortschritt);
    });
    // After a failed read the file is not passed to listeausgeben(), and the window stays open
    // with its choices.
    if (!gelesen) {
        meldung(lesefehlertext(fehler), Symbol::Warnung);
        return;
    }
    if (listeausgeben(datei))
        aktivieren();
}

void Detaillistenfenster::abbvKlick()
{
    // Stores the choices as they stand, without the checks okKlick() makes, so half-typed dates
    // are kept too. The constructor fetches them through detaillistenwahlgemerkt().
    detaillistenwahlmerken(m_art, wahl());
    reject();
}

// This and the three functions below differ only in the description they pass. The window holds it
// by reference, so it must stay alive until the window is gone.
void ehrungenlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<Detaillistenfenster>(ehrungsliste(), liste, parent);
}

void laufbahnlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<Detaillistenfenster>(laufbahnliste(), liste, parent);
}

void sportgeraetelistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<Detaillistenfenster>(waffenliste(), liste, parent);
}

void leistungsnadellistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<Detaillistenfenster>(nadelliste(), liste, parent);
}
