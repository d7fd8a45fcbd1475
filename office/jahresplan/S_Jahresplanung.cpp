/*
 * Runs the window in which an annual plan is edited, loaded, saved and listed. The list box roli
 * holds the rows themselves; zeilen() copies them out whenever the Jahresplan functions need them
 * for sums, checks, the file or the report. Input goes from the fields through check and duplicate
 * question into roli, and selecting a row brings it back into the fields. m_pfad, m_gesichert,
 * m_neuername and m_schreibfehler together decide whether saving asks for a name, asks before
 * overwriting or writes at all. Code that changes rows must clear m_gesichert before it calls
 * schaltflaechensteuern(), and then renew the totals.
 */
#include "office/jahresplan/S_Jahresplanung.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "office/Bueroseitendatei.h"
#include "office/jahresplan/Jahresplan.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The columns stand in the cell order of a plan row, as Jahresplan::zeile() builds it and the plan
// file keeps it. Moving one here alone would put file cells under the wrong heading.
const std::array<Listenspalte, 5> spalten{{
    {"Datum", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Verein/Abteilung", 2600, Sortierart::Text, Qt::AlignLeft},
    {"Planungsart", 3800, Sortierart::Text, Qt::AlignLeft},
    {"Ausgaben", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Einnahmen", 1300, Sortierart::Zahl, Qt::AlignRight},
}};

const QString waehrung = QStringLiteral("€");
const QString nullbetrag = QStringLiteral("0,00");

} // namespace

S_Jahresplanung::S_Jahresplanung(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Jahresplanung"),
                                       QStringLiteral("Jahresplanung für Termine und Veranstaltungen"));
    // The order matters: verbinden() needs the controls that aufbauen() creates, and the last two
    // calls read the list. Setting an empty path also clears the program-wide one, so the window
    // starts without a plan file.
    aufbauen();
    verbinden();
    pfadsetzen(QString());
    schaltflaechensteuern();
    plansummenbilden();
}

void S_Jahresplanung::aufbauen()
{
    roli = benannt(new roListBox, QStringLiteral("roli"));
    fensterbau::spaltenAnlegen(*roli, spalten);
    roli->setShowGrid(true);
    t[0] = benannt(new sevText, feldname("t", 0));
    t[0]->setMaske(QStringLiteral("dd.mm.yyyy"));
    // Club and kind are combo fields: their entries are the values already used in the plan,
    // filled by ladenKlick() and eintragmerken().
    for (int i : {1, 2}) {
        t[std::size_t(i)] = benannt(new sevText(QString(), sevText::Art::Kombifeld), feldname("t", i));
        t[std::size_t(i)]->setMaxLaenge(i == 1 ? 30 : 50);
    }
    for (int i : {3, 4}) {
        t[std::size_t(i)] = benannt(new sevText, feldname("t", i));
        t[std::size_t(i)]->setMaxLaenge(10);
        t[std::size_t(i)]->setRechtsbuendig(true);
        t[std::size_t(i)]->setFormat(sevText::Format::Dezimal);
        t[std::size_t(i)]->setText(nullbetrag);
    }
    eingeben[0] = knopf(QStringLiteral("eingeben_0"), QStringLiteral("&Einfügen"));
    eingeben[1] = knopf(QStringLiteral("eingeben_1"), QStringLiteral("&Ändern"));
    loeschen = knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"));
    laden = knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern[0] = knopf(QStringLiteral("sichern_0"), QStringLiteral("Speichern"));
    sichern[1] = knopf(QStringLiteral("sichern_1"), QStringLiteral("Speichern unter"));
    neuedateianlegen = knopf(QStringLiteral("neuedateianlegen"), QStringLiteral("Neue Datei anlegen"));
    berechnen = knopf(QStringLiteral("berechnen"), QStringLiteral("Jahresplan listen"));
    letzteliste = knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte Liste"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(roli, 1);
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*roli, {t[0], t[1], t[2], t[3], t[4]}));
    anordnung->addLayout(fensterbau::knopfreihe({eingeben[0], eingeben[1], loeschen}));
    auto* unten = new QHBoxLayout;
    unten->addLayout(summenbereich());
    unten->addStretch();
    auto* dateiknoepfe = new QGridLayout;
    dateiknoepfe->addWidget(laden, 0, 0);
    dateiknoepfe->addWidget(sichern[0], 0, 1);
    dateiknoepfe->addWidget(sichern[1], 0, 2);
    dateiknoepfe->addWidget(neuedateianlegen, 1, 0);
    dateiknoepfe->addWidget(berechnen, 1, 1);
    dateiknoepfe->addWidget(letzteliste, 1, 2);
    unten->addLayout(dateiknoepfe);
    anordnung->addLayout(unten);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, beenden}));
    // The size is given in twips, 1440 to the inch: at 96 dpi, 11000 * 96 / 1440 gives 733 pixels.
    // Multiplying first matters, as 96 / 1440 alone would be 0 in integers.
    resize(11000 * logicalDpiX() / 1440, 7000 * logicalDpiY() / 1440);
}

QLayout* S_Jahresplanung::summenbereich()
{
    // The order must match the indexes in plansummenbilden(): 0 expenses, 1 income, 2 the balance.
    static const std::array<const char*, 3> titel{"Ausgaben ", "Einnahmen", "Gesamt   "};
    auto* summen = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        summen->addWidget(new QLabel(QString::fromUtf8(titel[std::size_t(i)])), i, 0);
        summe[std::size_t(i)] = benannt(new QLabel, feldname("summe", i));
        summe[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summen->addWidget(summe[std::size_t(i)], i, 1);
    }
    return summen;
}

void S_Jahresplanung::verbinden()
{
    connect(roli, &roListBox::aktuelleZeileGeaendert, this, [this] { zeileKlick(); });
    connect(roli, &roListBox::mausGeklickt, this, [this] { t[0]->setFocus(); });
    // The date is completed when the changed field is left, so the check and the duplicate search
    // in eingebenKlick() work on the completed text.
    connect(t[0], &sevText::geaendertVerlassen, this, [this] { t[0]->setText(datumergaenzen(t[0]->text())); });
    // Both amounts are brought into the stored form on leaving the field. A text that is no amount
    // stays visible and is refused later by eingabefehler().
    for (int i : {3, 4})
        connect(t[std::size_t(i)], &sevText::fokusVerloren, this,
                [this, i] { t[std::size_t(i)]->setText(Jahresplan::betragstext(t[std::size_t(i)]->text())); });
    for (int i = 0; i < 2; ++i) {
        connect(eingeben[std::size_t(i)], &QPushButton::clicked, this, [this, i] { eingebenKlick(i); });
        connect(sichern[std::size_t(i)], &QPushButton::clicked, this, [this, i] { sichernKlick(i); });
    }
    connect(loeschen, &QPushButton::clicked, this, &S_Jahresplanung::loeschenKlick);
    connect(laden, &QPushButton::clicked, this, &S_Jahresplanung::ladenKlick);
    connect(neuedateianlegen, &QPushButton::clicked, this, &S_Jahresplanung::neuedateianlegenKlick);
    connect(berechnen, &QPushButton::clicked, this, &S_Jahresplanung::berechnenKlick);
    connect(letzteliste, &QPushButton::clicked, this, &S_Jahresplanung::letztelisteKlick);
    connect(hilfe, &QPushButton::clicked, this, &S_Jahresplanung::hilfeKlick);
    connect(beenden, &QPushButton::clicked, this, &S_Jahresplanung::beendenKlick);
}

// Puts the window back into its working state; the report and help handlers call it again when
// they are done. It also sets listendatei anew, which berechnenKlick() and letztelisteKlick() both
// read.
void S_Jahresplanung::aktivieren()
{
    fensterbau::mauszeigernormal();
    schaltflaechensteuern();
    listendatei = QStringLiteral("JAHRPLAN.TXT");
}

QVector<QStringList> S_Jahresplanung::zeilen() const
{
    QVector<QStringList> z;
    z.reserve(roli->zeilenanzahl());
    // List rows count from 1, with 0 for no current row, while the returned vector counts from 0:
    // list row 1 becomes index 0.
    for (int i = 1; i <= roli->zeilenanzahl(); ++i)
        z.append(roli->zeilentext(i).split(QLatin1Char('\t')));
    return z;
}

// The open plan's path is the program-wide `dateipfad` as well.
void S_Jahresplanung::pfadsetzen(const QString& pfad)
{
    m_pfad = pfad;
    dateipfad = pfad;
}

// Derives the button states from the current row, the number of rows and m_gesichert, so it has to
// run after each of these has changed.
void S_Jahresplanung::schaltflaechensteuern()
{
    const bool aktuell = roli->aktuelleZeile() > 0;
    loeschen->setEnabled(aktuell);
    eingeben[1]->setEnabled(aktuell);
    berechnen->setEnabled(roli->zeilenanzahl() > 0);
    sichern[0]->setEnabled(!m_gesichert);
}

void S_Jahresplanung::plansummenbilden()
{
    const Jahresplan::Summen s = Jahresplan::summenbilden(zeilen());
    summe[0]->setText(s.ausgaben.anzeige(waehrung));
    summe[1]->setText(s.einnahmen.anzeige(waehrung));
    summe[2]->setText(s.gesamt().anzeige(waehrung));
}

void S_Jahresplanung::zeileKlick()
{
    schaltflaechensteuern();
    const int z = roli->aktuelleZeile();
    // Without a current row the fields keep what they hold.
    if (z == 0)
        return;
    // Cells count from 1, fields from 0, so field i shows cell i + 1. The amounts go through
    // betragstext() because a loaded file may hold them in another notation.
    for (int i = 0; i < 3; ++i)
        t[std::size_t(i)]->setText(roli->zelltext(z, i + 1));
    t[3]->setText(Jahresplan::betragstext(roli->zelltext(z, 4)));
    t[4]->setText(Jahresplan::betragstext(roli->zelltext(z, 5)));
}

// Adds a text to a combo field's entries unless the same text is already there; the comparison is
// exact, so a different spelling becomes an entry of its own.
void S_Jahresplanung::eintragmerken(sevText* feld, const QString& text)
{
    for (int i = 0; i < feld->eintragsanzahl(); ++i)
        if (feld->eintrag(i) == text)
            return;
    feld->eintragHinzufuegen(text);
}

// The date keeps its text and gets the focus, so a further item for the same day needs no new
// date.
void S_Jahresplanung::eingabenleeren()
{
    t[1]->setText(QString());
    t[2]->setText(QString());
    t[3]->setText(nullbetrag);
    t[4]->setText(nullbetrag);
    t[0]->setFocus();
}

// Index 0 inserts a row, 1 changes the current one. Both take the same path; aktuell is 0 for an
// insert and the list row for a change.
void S_Jahresplanung::eingebenKlick(int index)
{
    if (!eingabefehlerzeigen(QStringLiteral("Die Eingabe kann nicht übernommen werden, weil..."),
                             Jahresplan::eingabefehler(t[0]->text(), t[2]->text(), t[3]->text(), t[4]->text())))
        return;
    const int aktuell = index == 1 ? roli->aktuelleZeile() : 0;
    if (index == 1 && aktuell == 0)
        return;
    // Minus 1 turns the list row into a vector index: changing row 3 leaves out index 2, so the
    // row is not taken for its own duplicate. An insert passes -1 and is compared with all rows. A
    // duplicate is allowed once confirmed.
    if (Jahresplan::doppelt(zeilen(), t[0]->text(), t[2]->text(), aktuell - 1)
        && frage(QStringLiteral("Dieser Eintrag (Datum und Planungsart) existiert bereits. Soll der Eintrag trotzdem "
                                "übernommen werden?"),
                 Antwort::Ja)
               != Antwort::Ja)
        return;
    const QStringList zeile = Jahresplan::zeile(t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text(), t[4]->text());
    if (aktuell > 0)
        roli->setZeilentext(aktuell, zeile.join(QLatin1Char('\t')));
    else
        roli->zeileHinzufuegen(zeile);
    // Uses the trimmed cells of the row, not the field texts, so that the entries match what the
    // list holds. It must come before eingabenleeren() only in sequence of work; the row is
    // already a copy.
    eintragmerken(t[1], zeile[1]);
    eintragmerken(t[2], zeile[2]);
    eingabenleeren();
    m_gesichert = false;
    schaltflaechensteuern();
    plansummenbilden();
}

void S_Jahresplanung::loeschenKlick()
{
    const int z = roli->aktuelleZeile();
    if (z > 0
        && frage(QStringLiteral("Soll der markierte Datensatz wirklich gelöscht werden?"), Antwort::Ja) == Antwort::Ja) {
        roli->zeileEntfernen(z);
        eingabenleeren();
        // Set only after a confirmed deletion; a refused one leaves the saved state as it was.
        m_gesichert = false;
    }
    schaltflaechensteuern();
    plansummenbilden();
}

// Returns true also when there is nothing to write, because the plan has no path or no changes;
// false means only that writing failed. The flags change after a successful write alone, so a
// failed one leaves the plan marked as unsaved.
bool S_Jahresplanung::plandateischreiben()
{
    if (m_pfad.isEmpty() || m_gesichert)
        return true;
    if (!bueroseitendateischreiben(m_pfad, Jahresplan::dateizeilen(zeilen())))
        return false;
    m_gesichert = true;
    m_neuername = false;
    schaltflaechensteuern();
    return true;
}

void S_Jahresplanung::sichernKlick(int index)
{
    // Reset first because ladenKlick() and done() read it after the call. Each early return below
    // leaves it false; it becomes true only if the file could not be written.
    m_schreibfehler = false;
    // A plan without rows is written only over its own file, after its
    // rows were deleted; a plan that never had a name needs none.
    if (roli->zeilenanzahl() == 0 && (index == 1 || m_pfad.isEmpty()))
        return;
    if (index == 1 || m_pfad.isEmpty()) {
        const QString name = dateinamenabfragen();
        // The extension is appended here: the name Plan becomes Plan.JP7.
        pfadsetzen(name.isEmpty() ? QString() : name + QStringLiteral(".JP7"));
        if (!name.isEmpty())
            m_neuername = true;
    }
    if (m_pfad.isEmpty())
        return;
    // The overwrite question is for newly entered names only. m_neuername stays set until a write
    // succeeds, so saving to the plan's own file later does not ask again.
    if (m_neuername && QFileInfo::exists(m_pfad)
        && frage(QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja) {
        pfadsetzen(QString());
        return;
    }
    m_schreibfehler = !plandateischreiben();
}

void S_Jahresplanung::ladenKlick()
{
    // The open plan is saved before a file is chosen, since loading replaces the rows. A failed
    // write ends the loading and keeps them.
    sichernKlick(0);
    if (m_schreibfehler)
        return;
    const QString bisher = m_pfad;
    const QString datei = dateiauswaehlen(QStringLiteral("*.JP7"));
    // An empty result means no choice, "-" that there was no file to choose from. Either way the
    // open plan stays, and pfadsetzen() brings the program-wide path back in line with it.
    if (datei.isEmpty() || datei == QLatin1String("-")) {
        pfadsetzen(bisher);
        if (datei == QLatin1String("-"))
            meldung(QStringLiteral("Es befinden sich keine Datei auf dem Datenträger"), Symbol::Information);
        return;
    }
    QVector<QStringList> gelesen;
    QString lesefehler;
    // Read into a local vector first, so the list and the path stay untouched when the file cannot
    // be read.
    const bool lesbar = Jahresplan::lesen(datei, gelesen, &lesefehler);
    bueroseitendateigelesen(datei, lesefehler);
    if (!lesbar) {
        pfadsetzen(bisher);
        return;
    }
    pfadsetzen(datei);
    roli->aktualisierungAnhalten();
    roli->setzeZeilen(gelesen);
    roli->aktualisierungFortsetzen();
    // The field numbers 1 and 2 are also the 0-based column numbers of club and kind, so i serves
    // for both.
    for (int i : {1, 2}) {
        t[std::size_t(i)]->eintraegeLeeren();
        for (const QString& eintrag : Jahresplan::eintraege(gelesen, i))
            t[std::size_t(i)]->eintragHinzufuegen(eintrag);
    }
    m_gesichert = true;
    m_neuername = false;
    schaltflaechensteuern();
    plansummenbilden();
}

// An unnamed plan with rows is not dropped unasked; a named one with
// changes is saved first. False when the plan must stay.
bool S_Jahresplanung::planleeren()
{
    if (m_pfad.isEmpty() && !m_gesichert && roli->zeilenanzahl() > 0) {
        const Antwort antwort = frage(QStringLiteral("Der Jahresplan wurde noch nicht gespeichert. Soll er vor dem "
                                                     "Anlegen einer neuen Datei gespeichert werden?"),
                                      Antwort::Ja, true);
        if (antwort == Antwort::Abbrechen)
            return false;
        if (antwort == Antwort::Ja) {
            sichernKlick(0);
            // Checks m_gesichert and not m_schreibfehler: a cancelled name or a refused overwrite
            // is no write error, but the plan is still unsaved and must stay.
            if (!m_gesichert)
                return false;
        }
    }
    // After the answer no, the path is still empty, so this writes nothing and returns true. For a
    // named plan with changes it does the saving, and a failure keeps the plan.
    return plandateischreiben();
}

void S_Jahresplanung::neuedateianlegenKlick()
{
    if (!planleeren())
        return;
    // The path is cleared only now, as planleeren() still needed it to save the old plan.
    roli->leeren();
    pfadsetzen(QString());
    m_gesichert = true;
    m_neuername = false;
    t[1]->eintraegeLeeren();
    t[2]->eintraegeLeeren();
    schaltflaechensteuern();
    plansummenbilden();
}

void S_Jahresplanung::berechnenKlick()
{
    // The report goes to the name that letztelisteKlick() opens, so the last list can be shown
    // again without being rebuilt.
    Berichtsdatei datei(listendatei.isEmpty() ? QStringLiteral("JAHRPLAN.TXT") : listendatei);
    listenkopfschreiben(datei);
    Jahresplan::berichtschreiben(datei, zeilen());
    berichtzeigen(datei);
    aktivieren();
}

void S_Jahresplanung::letztelisteKlick()
{
    berichtzeigen(listendatei, true);
    aktivieren();
}

void S_Jahresplanung::hilfeKlick()
{
    // hilfezeigen() takes no argument; the topic is handed over in hilfetext and must be set
    // before the call.
    hilfetext = QStringLiteral("S_Jahresplanung");
    hilfezeigen();
    aktivieren();
}

void S_Jahresplanung::beendenKlick()
{
    done(QDialog::Accepted);
}

// Unsaved changes are saved first (a plan without a name asks for one);
// only a plan file that could not be written keeps the window open.
void S_Jahresplanung::done(int ergebnis)
{
    // QDialog also leads Escape and the close button here through reject(), so saving is handled
    // in one place. m_geschlossen is set once the check has passed, so a repeated call does not
    // save or ask again.
    if (!m_geschlossen) {
        if (!m_gesichert) {
            sichernKlick(0);
            if (m_schreibfehler)
                return;
        }
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void jahresplanungzeigen(QWidget* parent)
{
    // The right to write club files is checked before the window is created; without it nothing
    // opens.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Jahresplanungen bearbeitet werden.")))
        return;
    fensteroeffnen<S_Jahresplanung>(parent);
}
