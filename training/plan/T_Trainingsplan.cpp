/*
 * Edits a training plan, a table of periods with their number of compulsory series, loads and
 * saves it as a file, and computes a report from the plan, the members and the chosen kinds of
 * results. The table roli holds the plan itself; the input fields only mirror its current row. Two
 * values describe its state: gesichert is 0 after a change and 1 after loading or saving, and
 * dateipfad is empty while the plan has no file. Code that changes the table sets gesichert first
 * and then calls plansummenbilden, which renews the totals and, through zeileGeklickt, the fields
 * and buttons.
 */
#include "training/plan/T_Trainingsplan.h"

#include "core/Berichtsdatei.h"
#include "core/Textdatei.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/plan/Trainingsaufrufe.h"
#include "training/plan/Trainingsplan.h"
#include "training/plan/Trainingsuebersicht.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// Used for the file choice in ladenKlick; sichernKlick appends the same ending itself.
const QString planmuster = QStringLiteral("*.TPL");

} // namespace

// The right to write is read once here and kept in m_darfSichern, which decides about the editing
// buttons for as long as the window lives.
T_Trainingsplan::T_Trainingsplan(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste), m_darfSichern(Zugriffsrechte::aktuell().vereinsdateienSchreiben())
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("T_Trainingsplan"), QStringLiteral("Trainings-Plan"));
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte &Liste"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("T_Trainingsplan");
        hilfezeigen();
    });
    connect(letzteliste, &QPushButton::clicked, this, [this] {
        listenausgabezeigen();
        // The viewer may have left another listendatei behind; aktivieren sets this window's own
        // again.
        aktivieren();
    });
    connect(abbv, &QPushButton::clicked, this, &T_Trainingsplan::reject);

    auto* oben = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(planBauen(), 1);
    links->addWidget(eingabeBauen());
    oben->addLayout(links, 3);
    oben->addWidget(berichtBauen(), 2);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben, 1);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, letzteliste, abbv}));
    resize(QSize(12500, 7000) / 15);

    // The window starts with an unnamed plan, so the first save asks for a name.
    dateipfad.clear();
    // If the database does not open, li stays empty and listeberechnenKlick refuses with its
    // message.
    if (m_db.oeffnen(datenbankpfad))
        einstellungenLesen();
    if (!m_darfSichern)
        planeditorSperren();
    // Comes last because it reads the table and sets labels and buttons, which the building
    // methods above must have created.
    plansummenbilden();
}

// Periods typed or generated here could not be saved and would be gone at
// closing: the fields only show the chosen period, and no button changes
// the plan.
void T_Trainingsplan::planeditorSperren()
{
    for (sevText* feld : {tdat[0], tdat[1], t})
        feld->setNurLesen(true);
    // The change and delete buttons are not in this list, because zeileGeklickt sets them anew on
    // each call and asks m_darfSichern there.
    for (roCommand* knopf : {einfuegen[0], wochenmonatsplan[0], wochenmonatsplan[1]})
        knopf->setEnabled(false);
}

QWidget* T_Trainingsplan::planBauen()
{
    roli = benannt(new roListBox, QStringLiteral("roli"));
    // The order of the columns is fixed by zeileGeklickt, which reads start, end and number from
    // cells 1, 2 and 3. Sorting as dates matters: as text, 01.02.2024 would stand before
    // 15.01.2024.
    roli->spalteHinzufuegen(QStringLiteral("Datum von"), 1300, Sortierart::Datum);
    roli->spalteHinzufuegen(QStringLiteral("Datum bis"), 1300, Sortierart::Datum);
    roli->spalteHinzufuegen(QStringLiteral("Anzahl Pflichtserien"), 2000, Sortierart::Zahl, Qt::AlignRight);
    roli->setShowGrid(true);
    roli->setSortierspalte(1);
    roli->setSortiert(true);
    // A click and a change of the current row lead to the same method, so the fields follow the
    // table whichever way a row is reached.
    connect(roli, &roListBox::zeileGeklickt, this, [this] { zeileGeklickt(); });
    connect(roli, &roListBox::aktuelleZeileGeaendert, this, [this] { zeileGeklickt(); });

    anzzeit = benannt(new QLabel(QStringLiteral("0")), QStringLiteral("anzzeit"));
    anzpflicht = benannt(new QLabel(QStringLiteral("0")), QStringLiteral("anzpflicht"));
    auto* summen = new QHBoxLayout;
    summen->addWidget(new QLabel(QStringLiteral("Anzahl der Zeiträume: ")));
    summen->addWidget(anzzeit);
    summen->addStretch();
    summen->addWidget(new QLabel(QStringLiteral("Gesamt-Pflicht-TE: ")));
    summen->addWidget(anzpflicht);
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(roli, 1);
    inhalt->addLayout(summen);
    return fensterbau::rahmen(QStringLiteral("Die Trainings-Zeiträume"), inhalt);
}

QWidget* T_Trainingsplan::eingabeBauen()
{
    const std::array<QString, 2> datumstitel{QStringLiteral("Datum von"), QStringLiteral("bis")};
    for (int i = 0; i < 2; ++i) {
        tdat[i] = fensterbau::textfeld(feldname("tdat", i), datumstitel[i], 10);
        tdat[i]->setMaske(QStringLiteral("dd.mm.yyyy"));
        // Never narrower than a whole date, however the window is sized.
        QLineEdit* eingabe = tdat[i]->eingabefeld();
        // The sample has eleven characters, one more than dd.mm.yyyy, which leaves a digit's width
        // to spare.
        eingabe->setMinimumWidth(eingabe->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")));
    }
    t = fensterbau::textfeld(QStringLiteral("t"), QStringLiteral("Anzahl Pflicht-Trainingsserien je Zeitraum"), 3);
    // Digits only, so neither a sign nor a decimal comma gets into the number; an empty field is
    // still possible and goes to the checks as it is.
    t->setErlaubteZeichen(QStringLiteral("0123456789"));
    t->setRechtsbuendig(true);
    const std::array<QString, 2> einfuegetitel{QStringLiteral("&Einfügen"), QStringLiteral("&Ändern")};
    for (int i = 0; i < 2; ++i) {
        einfuegen[i] = fensterbau::knopf(feldname("einfügen", i), einfuegetitel[i]);
        // i is captured by value, since the loop variable is gone when the click comes. 0 inserts
        // a new period, 1 replaces the current one.
        connect(einfuegen[i], &QPushButton::clicked, this, [this, i] { einfuegenKlick(i); });
    }
    markloeschen = fensterbau::knopf(QStringLiteral("marklöschen"), QStringLiteral("&Löschen"));
    connect(markloeschen, &QPushButton::clicked, this, &T_Trainingsplan::markloeschenKlick);

    auto* felder = new QGridLayout;
    felder->addWidget(tdat[0], 0, 0);
    felder->addWidget(tdat[1], 0, 1);
    felder->addWidget(t, 0, 2);
    auto* knoepfe = new QHBoxLayout;
    for (QWidget* k : {static_cast<QWidget*>(einfuegen[0]), static_cast<QWidget*>(einfuegen[1]),
                       static_cast<QWidget*>(markloeschen)})
        knoepfe->addWidget(k);
    felder->addLayout(knoepfe, 1, 0, 1, 3);

    const std::array<QString, 2> plantitel{QStringLiteral("Wochenplan automatisch erstellen"),
                                           QStringLiteral("Monatsplan automatisch erstellen")};
    auto* plan = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        wochenmonatsplan[i] = fensterbau::knopf(feldname("wochenmonatsplan", i), plantitel[i]);
        // 0 stands for the weekly plan, 1 for the monthly plan; wochenmonatsplanKlick tells them
        // apart by this number.
        connect(wochenmonatsplan[i], &QPushButton::clicked, this, [this, i] { wochenmonatsplanKlick(i); });
        plan->addWidget(wochenmonatsplan[i], 0, i);
    }
    laden = fensterbau::knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern = fensterbau::knopf(QStringLiteral("sichern"), QStringLiteral("Sichern"));
    connect(laden, &QPushButton::clicked, this, &T_Trainingsplan::ladenKlick);
    connect(sichern, &QPushButton::clicked, this, [this] { sichernKlick(); });
    plan->addWidget(laden, 1, 0);
    plan->addWidget(sichern, 1, 1);

    auto* rahmen = fensterbau::rahmen(QStringLiteral("Zeiträume einfügen/löschen"), felder);
    auto* block = new QWidget;
    auto* anordnung = new QVBoxLayout(block);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(rahmen);
    anordnung->addLayout(plan);
    return block;
}

QWidget* T_Trainingsplan::berichtBauen()
{
    li = benannt(new QListWidget, QStringLiteral("li"));
    // Each click switches one kind on or off without a modifier key, so several kinds can go into
    // one report.
    li->setSelectionMode(QAbstractItemView::MultiSelection);
    listeberechnen = fensterbau::knopf(QStringLiteral("listeberechnen"),
                                       QStringLiteral("Liste (Trainingsplan) berechnen"));
    connect(listeberechnen, &QPushButton::clicked, this, &T_Trainingsplan::listeberechnenKlick);
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    // Shown by listeberechnenKlick just for the time of a calculation.
    meter->setVisible(false);
    auto* daten = new QVBoxLayout;
    daten->addWidget(li, 1);
    daten->addWidget(listeberechnen);
    daten->addWidget(meter);

    const std::array<QString, 2> arttitel{QStringLiteral("Umfangreich mit Zeitbereichen"),
                                          QStringLiteral("Zusammenfassung (nur PTE, ATE und FTE)")};
    auto* arten = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        optilistart[i] = benannt(new QRadioButton(arttitel[i]), feldname("optilistart", i));
        arten->addWidget(optilistart[i]);
    }
    optilistart[0]->setChecked(true);

    auto* block = new QWidget;
    auto* anordnung = new QVBoxLayout(block);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Trainingsplan erstellen von folgenden Daten"), daten), 1);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Art der Berechnungsliste"), arten));
    return block;
}

// Brings the window back to its resting state after a viewer was open. It must have run before
// berichtschreiben, which writes to listendatei without setting it.
void T_Trainingsplan::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    zeileGeklickt();
    listendatei = QStringLiteral("TRPLAN.TXT");
}

// Collects the plan in the order the table shows it. Rows count from 1 up to and including
// zeilenanzahl, because row 0 means no row.
QStringList T_Trainingsplan::planzeilen() const
{
    QStringList zeilen;
    for (int z = 1; z <= roli->zeilenanzahl(); ++z)
        zeilen << roli->zeilentext(z);
    return zeilen;
}

// Has to follow each change of the table: the report takes its compulsory total from the text of
// anzpflicht, not from a new calculation.
void T_Trainingsplan::plansummenbilden()
{
    anzzeit->setText(QString::number(roli->zeilenanzahl()));
    anzpflicht->setText(QString::number(Trainingsplan::pflichtsumme(planzeilen())));
    zeileGeklickt();
}

// With no current row the fields keep what they hold, so a period just
// deleted can be typed in again.
void T_Trainingsplan::zeileGeklickt()
{
    const int zeile = roli->aktuelleZeile();
    // Deleting and changing need both the right to write and a current row; without a row
    // aktuelleZeile gives 0.
    markloeschen->setEnabled(m_darfSichern && zeile > 0);
    einfuegen[1]->setEnabled(m_darfSichern && zeile > 0);
    if (zeile > 0) {
        tdat[0]->setText(roli->zelltext(zeile, 1));
        tdat[1]->setText(roli->zelltext(zeile, 2));
        t->setText(roli->zelltext(zeile, 3));
    }
    // Asked anew on each call, so whoever changes gesichert must do it before coming here.
    sichern->setEnabled(aenderungenOffen());
    listeberechnen->setEnabled(roli->zeilenanzahl() > 0);
}

void T_Trainingsplan::einfuegenKlick(int i)
{
    // Changing without a current row would have nothing to replace.
    if (i == 1 && roli->aktuelleZeile() == 0)
        return;
    // The check comes before anything is removed, so a rejected entry leaves the old period in the
    // table.
    if (!eingabefehlerzeigen(QStringLiteral("Der Zeitraum kann nicht in den Trainingsplan eingefügt werden, weil..."),
                             Trainingsplan::zeitraumfehler(tdat[0]->text(), tdat[1]->text(), t->text())))
        return;
    // Built before the old row goes: removing it can move the current row, and zeileGeklickt would
    // then overwrite the fields with a neighbour's values.
    const QString zeile = Trainingsplan::zeile(tdat[0]->text(), tdat[1]->text(), t->text());
    if (i == 1)
        roli->zeileEntfernen(roli->aktuelleZeile());
    // The table is sorted, so the new row may land anywhere; the number returned by
    // zeileHinzufuegen makes it the current one.
    roli->setAktuelleZeile(roli->zeileHinzufuegen(zeile));
    gesichert = 0;
    plansummenbilden();
}

void T_Trainingsplan::markloeschenKlick()
{
    if (roli->aktuelleZeile() == 0)
        return;
    roli->zeileEntfernen(roli->aktuelleZeile());
    // A deletion counts as a change like an insertion, so closing or loading asks about it.
    gesichert = 0;
    plansummenbilden();
}

// Replaces the whole table. It leaves gesichert and the totals alone, since a loaded plan counts
// as saved and a generated one does not; the caller sets both afterwards.
void T_Trainingsplan::zeilenersetzen(const QStringList& zeilen)
{
    // Updating is held while the rows are exchanged and must be resumed at the end, so no early
    // return belongs in between.
    roli->aktualisierungAnhalten();
    roli->leeren();
    for (const QString& zeile : zeilen)
        roli->zeileHinzufuegen(zeile);
    roli->aktualisierungFortsetzen();
}

void T_Trainingsplan::wochenmonatsplanKlick(int i)
{
    const QString von = tdat[0]->text();
    const QString pflicht = t->text();
    // The end date is not checked here, because the generators take just the start date and the
    // number.
    if (!eingabefehlerzeigen(QStringLiteral("Der Wochen- bzw. Monatsplan kann nicht erstellt werden, weil..."),
                             Trainingsplan::generatorfehler(von, pflicht)))
        return;
    // Asks only when changes would be lost; a plan already saved still stands in its file. Any
    // answer but Ja keeps the table.
    if (gesichert == 0
        && frage(QStringLiteral("Der Wochen- bzw. Monatsplan löscht alle Einträge im aktuellen Trainingsplan! Soll der "
                                "Wochen/Monatsplan dennoch erstellt werden"),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    // The generated plan is a new one: without this, saving would overwrite the file of the plan
    // loaded before.
    dateipfad.clear();
    zeilenersetzen(i == 0 ? Trainingsplan::wochenplan(von, pflicht) : Trainingsplan::monatsplan(von, pflicht));
    gesichert = 0;
    plansummenbilden();
}

void T_Trainingsplan::ladenKlick()
{
    if (aenderungenOffen()) {
        const Antwort antwort =
            frage(QStringLiteral("Das laden eines neuen Trainingsplanes löscht den geänderten aktuellen Trainingsplan. "
                                 "Sollen die Änderungen vorher gesichert werden?"),
                  Antwort::Ja, true);
        // Ja goes on only if the saving succeeded, Nein drops the changes, and Abbrechen keeps the
        // plan as it is.
        if (antwort == Antwort::Abbrechen || (antwort == Antwort::Ja && !sichernKlick()))
            return;
    }
    const QString gewaehlt = dateiauswaehlen(planmuster);
    if (gewaehlt.isEmpty())
        return;
    // A dash is the answer when there is no plan file to choose from, while an empty text means
    // that none was chosen.
    if (gewaehlt == QLatin1String("-")) {
        meldung(QStringLiteral("Es befindet sich kein Trainingsplan auf dem Datenträger"));
        return;
    }
    // Set before planlesen, which takes the path from here.
    dateipfad = gewaehlt;
    if (!planlesen())
        return;
    gesichert = 1;
    plansummenbilden();
}

// Reads into a list of its own first, so a failed read leaves the rows of the table untouched.
// Returns false after telling the user.
bool T_Trainingsplan::planlesen()
{
    QStringList zeilen;
    if (!Trainingsplan::lesen(dateipfad, zeilen)) {
        meldung(QStringLiteral("Der Trainingsplan ") + dateipfad + QStringLiteral(" konnte nicht gelesen werden."),
                Symbol::Warnung);
        return false;
    }
    zeilenersetzen(zeilen);
    return true;
}

// Returns true when nothing is left unsaved, which includes the case that there was nothing to
// save. ladenKlick and reject go on only with true.
bool T_Trainingsplan::sichernKlick()
{
    if (!aenderungenOffen())
        return true;
    // Remembers that the path was named in this very call; only such a path is checked for an
    // existing file and taken back on failure.
    bool neu = false;
    if (dateipfad.isEmpty()) {
        const QString name = dateinamenabfragen();
        if (name.isEmpty())
            return false;
        dateipfad = name + QStringLiteral(".TPL");
        neu = true;
    }
    // A plan that already has its file is written over it without a question, as that is what
    // saving it again means.
    if (neu && QFileInfo::exists(dateipfad)
        && frage(QStringLiteral("Der Trainingsplan existiert bereits auf dem Datenträger! Soll die Datei "
                                "überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja) {
        // Without this the next attempt would find a path, skip both questions and overwrite the
        // file the user just wanted to keep.
        dateipfad.clear();
        return false;
    }
    QString fehler;
    if (!Trainingsplan::schreiben(dateipfad, planzeilen(), &fehler)) {
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Der Trainingsplan ") + dateipfad + QStringLiteral(" konnte nicht geschrieben werden."),
                    fehler),
                Symbol::Warnung);
        // A path that was valid before this call stays, so saving can be tried again on the same
        // file.
        if (neu)
            dateipfad.clear();
        return false;
    }
    gesichert = 1;
    // Switches sichern off again, now that gesichert is 1.
    zeileGeklickt();
    return true;
}

// Closing by the button, by Escape or by the window frame ends here. Nein closes without saving,
// while Ja with a failed or abandoned save leaves the window open.
void T_Trainingsplan::reject()
{
    if (aenderungenOffen()
        && frage(QStringLiteral("Der aktuelle Trainingsplan wurde geändert! Sollen die Änderungen gesichert werden?"),
                 Antwort::Ja)
               == Antwort::Ja
        && !sichernKlick())
        return;
    // Makes sure the settings are stored and the database is closed once, even if reject runs
    // again.
    if (!m_geschlossen) {
        m_geschlossen = true;
        einstellungenSpeichern();
        m_db.schliessen();
    }
    QDialog::reject();
}

void T_Trainingsplan::einstellungenLesen()
{
    // m_arten and li are filled in the same order, and gewaehlteArten relies on it: row i of the
    // list is kind i. The list must therefore not be sorted.
    m_arten = Ergebnisarten::lesen(m_db);
    const QString gemerkt = einstelltexte[Einstelltextslot::ergebnisarten];
    for (const Ergebnisart& art : m_arten) {
        li->addItem(art.text);
        li->item(li->count() - 1)->setSelected(Ergebnisarten::gewaehlt(gemerkt, art.text));
    }
    // Any stored value other than 1 selects the first button, so one of the two is checked in each
    // case.
    optilistart[einstellwerte[Einstellslot::trainingsplanListenart] == 1 ? 1 : 0]->setChecked(true);
}

void T_Trainingsplan::einstellungenSpeichern()
{
    QStringList gewaehlt;
    for (int i = 0; i < li->count(); ++i)
        if (li->item(i)->isSelected())
            gewaehlt << li->item(i)->text();
    // The kinds are remembered by their text, not by their row, so the choice survives if other
    // kinds are added.
    einstelltexte[Einstelltextslot::ergebnisarten] = Ergebnisarten::einstelltext(gewaehlt);
    einstellwerte[Einstellslot::trainingsplanListenart] = optilistart[1]->isChecked() ? 1 : 0;
}

// No kind chosen means every kind, and so every kind is remembered.
QVector<Ergebnisart> T_Trainingsplan::gewaehlteArten()
{
    // The selection is made in the visible list, so the user sees what was counted, and
    // einstellungenSpeichern finds it there at closing.
    if (li->selectedItems().isEmpty())
        li->selectAll();
    QVector<Ergebnisart> arten;
    // The second bound guards the access to m_arten should the list ever be longer.
    for (int i = 0; i < li->count() && i < m_arten.size(); ++i)
        if (li->item(i)->isSelected())
            arten.append(m_arten[i]);
    return arten;
}

void T_Trainingsplan::listeberechnenKlick()
{
    if (li->count() == 0) {
        meldung(QStringLiteral("Die Trainingsübersicht kann nicht erstellt werden, weil noch keine "
                               "Trainings/Wettkampfdaten vorhanden sind!"));
        return;
    }
    // Besides the message this keeps the range of the bar above 0; with a range of 0 to 0
    // QProgressBar would show an endless busy state.
    if (m_liste.zeilenanzahl() == 0) {
        meldung(QStringLiteral("Eine Erstellung einer Trainingsübersicht ist nur möglich, wenn Sie vorher Mitglieder "
                               "in die Verwaltung eintragen"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    meter->setRange(0, m_liste.zeilenanzahl());
    meter->setValue(0);
    meter->setVisible(true);
    // berichtschreiben has early returns, so bar and mouse pointer are put back here and not
    // there; a failed calculation leaves neither behind.
    berichtschreiben();
    meter->setValue(0);
    meter->setVisible(false);
    fensterbau::mauszeigernormal();
}

void T_Trainingsplan::berichtschreiben()
{
    Trainingsuebersicht::Auftrag auftrag;
    auftrag.planzeilen = planzeilen();
    auftrag.pflichttext = anzpflicht->text();
    // Empty for a plan that was generated or typed and not yet saved.
    auftrag.planpfad = dateipfad;
    auftrag.zusammenfassung = optilistart[1]->isChecked();
    // May select every entry in li as a side effect, when none was chosen.
    auftrag.arten = gewaehlteArten();
    Berichtsdatei datei(listendatei);
    datei.nachUndNach(); // a list of a large club never stands in memory whole
    QString fehler;
    int gezeigt = 0;
    // Moves the bar only every 500 members and at the last one, as redrawing for each would slow
    // the run. Called for each of 1200 members, it moves at 500, 1000 and 1200.
    const auto fortschritt = [this, &gezeigt](int zeile) {
        if (zeile - gezeigt >= 500 || zeile == m_liste.zeilenanzahl()) {
            gezeigt = zeile;
            meter->setValue(zeile);
        }
    };
    // On failure the viewer is not opened, so no half-written list is shown as a result.
    if (!Trainingsuebersicht::schreiben(m_db, m_liste, auftrag, datei, fortschritt, &fehler)) {
        meldung(QStringLiteral("Die Ergebnisse konnten nicht gelesen werden: ") + fehler, Symbol::Warnung);
        return;
    }
    if (berichtzeigen(datei))
        aktivieren();
}

void trainingsplanzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<T_Trainingsplan>(liste, parent);
}
