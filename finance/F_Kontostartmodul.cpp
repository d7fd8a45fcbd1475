/*
 * Runs the account window and its new-account dialog on top of Kontobuch, which does the checking
 * and the database work. Choosing an account loads its bookings into the list li and its amounts
 * into m_salden; both keep the same order, li counting rows from 1 and m_salden from 0, so every
 * insertion or removal must be made in both. Handlers change the database first, then the two
 * lists, and then saldenzeigen refreshes balances and statistics. The open account is the global
 * kontoname, empty when none is open, and the dialog hands its result back through it and
 * uebergabetext. Closing by any route ends in done(), which saves templates and settings.
 */
#include "finance/F_Kontostartmodul.h"

#include "core/Berichtsdatei.h"
#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "finance/Kontoberichte.h"
#include "output/Berichtsausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

const QString waehrung = QStringLiteral("€");

QString gemerktepfad()
{
    return datenordner + Kontobuch::Gemerktebuchungen::dateiname();
}

} // namespace

// The preview runs the typed text through the same namensform as okKlick, so it shows the name
// that will be checked and handed over.
F_KontoNeu::F_KontoNeu(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_KontoNeu"), QStringLiteral("Neues Konto anlegen"));
    t = fensterbau::textfeld(QStringLiteral("t"), QStringLiteral("Konto-Dateiname"), 50);
    t->setTastenfilter([](int taste) { return namentastefiltern(taste); });
    tz = fensterbau::textfeld(QStringLiteral("tz"), QStringLiteral("Konto-Anfangsbetrag"), 10);
    tz->setRechtsbuendig(true);
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    ok->setDefault(true);
    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Abbrechen"));
    namensvorschau = fensterbau::benannt(new QLabel, QStringLiteral("namensvorschau"));
    connect(t, &sevText::textGeaendert, this, [this] {
        namensvorschau->setText(QStringLiteral("Name des Kontos: ") + namensform(t->text()));
    });
    auto* felder = new QVBoxLayout;
    felder->addWidget(t);
    felder->addWidget(namensvorschau);
    felder->addWidget(tz);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Konto-Erstinformationen"), felder));
    anordnung->addLayout(fensterbau::knopfreihe({ok, beenden}));
    connect(ok, &QPushButton::clicked, this, &F_KontoNeu::okKlick);
    connect(beenden, &QPushButton::clicked, this, &F_KontoNeu::beendenKlick);
}

// Each refusal returns with the dialog still open and the globals untouched; they are set once
// name and amount have both passed.
void F_KontoNeu::okKlick()
{
    // Umlauts and blanks are written out as the preview showed.
    const QString name = namensform(t->text());
    if (name.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie erst einen Dateinamen ein."));
        return;
    }
    // The name becomes part of a table name: refuse whatever the keystroke
    // filter let through or a paste brought in.
    if (!Kontobuch::namegueltig(name)) {
        meldung(QStringLiteral("Der Konto-Dateiname darf nur aus den Buchstaben A bis Z und a bis z, den Ziffern 0 "
                               "bis 9 und dem Unterstrich _ bestehen und höchstens 50 Zeichen lang sein."));
        return;
    }
    // The opening amount is read as every money field reads it; what is
    // no amount ("1.0000,00") is refused, never read as another one.
    const std::optional<Betrag> anfang = Betragseingabe::betragvon(tz->text());
    if (!anfang) {
        meldung(QStringLiteral("Der Konto-Anfangsbetrag ist keine gültige Zahl."));
        return;
    }
    // The caller takes the result from these two globals and turns the amount text back into a
    // Betrag with betraglesen.
    kontoname = name;
    uebergabetext = anfang->text(2);
    accept();
}

// An empty kontoname tells neueskontoKlick that no account is wanted. That handler also clears it
// before opening the dialog, so leaving with Esc, which does not come through here, has the same
// effect.
void F_KontoNeu::beendenKlick()
{
    kontoname.clear();
    reject();
}

// The controls must exist before anything is read into them. If the database does not open, the
// constructor stops early and geladen() stays false, which keeps kontoverwaltungzeigen from
// showing the window.
F_Kontostartmodul::F_Kontostartmodul(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Kontostartmodul"), QStringLiteral("Konto-Verwaltung"));
    aufbauen();
    if (!m_db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    // The global may still hold a name from earlier use; cleared, it makes kontenlesen select no
    // account.
    kontoname.clear();
    kontenlesen();
    // Templates that could not be read are not replaced by the empty list
    // this window would save when it closes.
    if (QString fehler; !m_gemerkte.lesen(gemerktepfad(), &fehler)) {
        // Turns gemerktebuchungenspeichern into a no-op for the life of this window.
        m_gemerktegelesen = false;
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die gemerkten Buchungen können nicht gelesen werden. Sie bleiben unverändert; "
                                   "was Sie jetzt merken oder entfernen, wird nicht gespeichert."),
                    fehler),
                Symbol::Warnung);
    }
    gemerktebuchungenanzeigen();
    sstab->setCurrentIndex(0);
    einstellungenLesen();
    statistikzeigen({});
    aktivieren();
}

F_Kontostartmodul::~F_Kontostartmodul() = default;

// Called at the start and again after each report shown. It sets listendatei anew because that
// global is shared: the report of open member debts, for one, puts its own file name there.
void F_Kontostartmodul::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = QStringLiteral("FKONTOL.TXT");
    liKlick();
}

// Refills the account choice and the counter-account choice from the database and selects
// kontoname again. Bookings are not loaded here.
void F_Kontostartmodul::kontenlesen()
{
    kom[0]->eintraegeLeeren();
    for (const QString& name : Kontobuch::kontenlesen(m_db))
        kom[0]->eintragHinzufuegen(name);
    gegenkontenfuellen();
    kontoWaehlenNach(kontoname);
}

void F_Kontostartmodul::gegenkontenfuellen()
{
    // The blank first entry lets a booking be made with an empty counter account. It also shifts
    // the positions: entry 0 of kom[0] is entry 1 here.
    kom[6]->eintraegeLeeren();
    kom[6]->eintragHinzufuegen(QString());
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        kom[6]->eintragHinzufuegen(kom[0]->eintrag(i));
}

// Chooses the last entry of the account choice that equals the name,
// without loading it (the caller decides).
void F_Kontostartmodul::kontoWaehlenNach(const QString& name)
{
    // Setting the index must not pass for a choice by the user, which would run the loading the
    // caller wants to control.
    QSignalBlocker sperre(kom[0]);
    // Stays -1, no selection, for an empty or unknown name. With entries A, B, A and the name A
    // the result is 2.
    int gefunden = -1;
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        if (!name.isEmpty() && kom[0]->eintrag(i) == name)
            gefunden = i;
    kom[0]->setIndex(gefunden);
}

void F_Kontostartmodul::kontoGewaehlt()
{
    const int index = kom[0]->index();
    // Choosing the account that is already open reloads nothing; only the entry fields are
    // refreshed below.
    if (index >= 0 && kom[0]->eintrag(index) != kontoname) {
        gemerktebuchungenspeichern();
        kontoname = kom[0]->eintrag(index);
        kontoladen();
        // The rows were just loaded with their balances. Starting behind the last row touches no
        // cell and updates the statistics alone.
        saldenzeigen(m_salden.anzahl());
    }
    liKlick();
}

// Loads kontoname in a fixed order: clear the choices and lists, fill groups and purposes, read
// the bookings, compute balances, build the rows. A blank name returns before anything is cleared.
void F_Kontostartmodul::kontoladen()
{
    if (kontoname.trimmed().isEmpty())
        return;
    Sanduhr sanduhr;
    for (int i : {1, 2, 4, 5})
        kom[std::size_t(i)]->eintraegeLeeren();
    // Emptied before reading, so a failed read leaves no rows of the previous account under the
    // new name.
    kontoschliessen();
    for (QSet<QString>& bekannt : m_bekannteWerte)
        bekannt.clear();
    // Each value goes into the entry field's choice (kom[1]), the filter of the list tab (kom[4])
    // and the set that lineuKlick asks. The purposes below do the same with kom[2], kom[5] and the
    // second set.
    for (const QString& g : Kontobuch::werte(m_db, kontoname, QStringLiteral("Gruppe"))) {
        kom[1]->eintragHinzufuegen(g);
        kom[4]->eintragHinzufuegen(g);
        m_bekannteWerte[0].insert(g);
    }
    for (const QString& v : Kontobuch::werte(m_db, kontoname, QStringLiteral("Verwendung"))) {
        kom[2]->eintragHinzufuegen(v);
        kom[5]->eintragHinzufuegen(v);
        m_bekannteWerte[1].insert(v);
    }
    const auto buchungen = Kontobuch::buchungenlesen(m_db, kontoname);
    if (!buchungen) {
        meldung(QStringLiteral("Die Buchungen des Kontos ") + kontoname + QStringLiteral(" können nicht gelesen werden."),
                Symbol::Kritisch);
        return;
    }
    QVector<std::pair<Betrag, Betrag>> betraege;
    betraege.reserve(buchungen->size());
    for (const Kontobuch::Buchung& b : *buchungen)
        betraege.push_back({b.einnahme, b.ausgabe});
    // Must come before the rows are built, since each row takes its balance from stand(i). Index i
    // means the same booking in buchungen and in m_salden.
    m_salden.setzen(betraege);
    // The rows come with their balance, so the list is filled once.
    QVector<Listenzeile> zeilen;
    zeilen.reserve(buchungen->size());
    Listenzeilenbau bau;
    for (int i = 0; i < buchungen->size(); ++i)
        zeilen << (*buchungen)[i].listenzeile(bau, m_salden.stand(i));
    li->setzeZeilen(std::move(zeilen));
}

// Empties the list and the balances together, as one without the other would break their shared
// order. kontoname is left alone; callers clear it where they need to.
void F_Kontostartmodul::kontoschliessen()
{
    li->leeren();
    m_salden.leeren();
}

void F_Kontostartmodul::kontoberechnen()
{
    Sanduhr sanduhr;
    // Starting at row 0 compares every balance cell with m_salden and rewrites those that differ.
    saldenzeigen(0);
}

// The balance cells from the given row (0-based) on and the statistics;
// a cell that already shows its balance is left alone.
void F_Kontostartmodul::saldenzeigen(int abZeile)
{
    // Painting is held back only when several rows may change. With ten bookings, starting at 9
    // leaves one row and starting at 7 leaves three. The same flag guards the resume below, so the
    // two calls stay paired.
    const bool viele = m_salden.anzahl() - abZeile > 1;
    if (viele)
        li->aktualisierungAnhalten();
    for (int i = abZeile; i < m_salden.anzahl(); ++i) {
        const QString stand = m_salden.stand(i).text(2);
        // Column 7 holds the balance; the list's row is i + 1 because m_salden counts from 0.
        if (li->zelltext(i + 1, 7) != stand)
            li->setZelltext(i + 1, 7, stand);
    }
    if (viele)
        li->aktualisierungFortsetzen();
    statistikzeigen(m_salden.statistik());
}

// The order of the labels matters beyond the display: buchungenlistenKlick passes the texts of the
// first three on to the printed list.
void F_Kontostartmodul::statistikzeigen(const Kontobuch::Statistik& s)
{
    bezwert[0]->setText(QString::number(s.anzahl));
    bezwert[1]->setText(s.anfang.anzeige(waehrung));
    bezwert[2]->setText(s.ende.anzeige(waehrung));
    bezwert[3]->setText(s.ausgaben.anzeige(waehrung));
    bezwert[4]->setText(s.einnahmen.anzeige(waehrung));
}

// The open account is closed before the dialog appears, so cancelling leaves no account open.
// After a successful creation the new account is selected and loaded.
void F_Kontostartmodul::neueskontoKlick()
{
    gemerktebuchungenspeichern();
    kontoschliessen();
    kontoname.clear();
    kontoWaehlenNach(QString());
    {
        F_KontoNeu dialog(this);
        modalzeigen(dialog);
    }
    // Empty means the dialog was left without OK.
    if (kontoname.isEmpty()) {
        liKlick();
        return;
    }
    Sanduhr sanduhr;
    const auto anlage = Kontobuch::anlegen(m_db, kontoname, betraglesen(uebergabetext));
    if (anlage != Kontobuch::Anlage::angelegt) {
        meldung(anlage == Kontobuch::Anlage::vorhanden
                    ? QStringLiteral("Diese Kontodatei existiert bereits und kann deshalb nicht angelegt werden!")
                    : QStringLiteral("Das Konto kann nicht angelegt werden."));
        // Creation failed, so the name must not pass for an open account; other handlers test
        // kontoname for that.
        kontoname.clear();
        liKlick();
        return;
    }
    // The name is appended instead of reading all accounts again. The counter accounts are copied
    // from kom[0], so they are refilled afterwards.
    kom[0]->eintragHinzufuegen(kontoname);
    gegenkontenfuellen();
    kontoWaehlenNach(kontoname);
    kontoladen();
    saldenzeigen(m_salden.anzahl());
    liKlick();
}

// Deletes only the open account, after two questions that both default to No.
void F_Kontostartmodul::aktkontoloeschenKlick()
{
    if (kontoname.isEmpty()) {
        meldung(QStringLiteral("Es kann nur das aktuell geöffnete Konto gelöscht werden. Bitte öffnen Sie zuerst das "
                               "zu löschende Konto!"));
        return;
    }
    const QString erste = QStringLiteral("Soll das Konto ") + kontoname + QStringLiteral(" wirklich gelöscht werden?");
    if (frage(erste, Antwort::Nein) != Antwort::Ja)
        return;
    const QString zweite = QStringLiteral("Nochmalige Sicherheitsabfrage!") + zeilenumbruch + zeilenumbruch
        + QStringLiteral("Wenn Sie jetzt [Ja] klichen, wird das aktuelle Konto mit sämtlichen Buchungen "
                         "unwiederbringlich gelöscht!")
        + zeilenumbruch + zeilenumbruch + erste;
    if (frage(zweite, Antwort::Nein) != Antwort::Ja)
        return;
    // List and balances are emptied before the deletion. If it fails, kontoname is still set and
    // kontoladen brings the rows back.
    kontoschliessen();
    if (!Kontobuch::loeschen(m_db, kontoname)) {
        meldung(QStringLiteral("Das Konto kann nicht gelöscht werden."), Symbol::Kritisch);
        kontoladen();
        return;
    }
    kontoname.clear();
    // With kontoname cleared first, the refilled choice has nothing selected. The empty balance
    // list then resets the statistics.
    kontenlesen();
    saldenzeigen(0);
    liKlick();
}

// Brings the entry fields and buttons in line with the selected row; 0 means none is selected.
// Other handlers also call it after changing the list or the account, not just on a click.
void F_Kontostartmodul::liKlick()
{
    const int r = li->aktuelleZeile();
    lineu[1]->setEnabled(r != 0);
    lilsch->setEnabled(r != 0);
    if (r != 0) {
        tz[2]->setText(li->zelltext(r, 1));
        tdat[0]->setText(jahrergaenzen(li->zelltext(r, 2)));
        kom[1]->setText(li->zelltext(r, 3));
        kom[2]->setText(li->zelltext(r, 4));
        tz[0]->setText(li->zelltext(r, 5));
        tz[1]->setText(li->zelltext(r, 6));
    } else {
        // The date field is not reset here, so it keeps its last date when no row is selected.
        kom[1]->setText(QString());
        kom[2]->setText(QString());
        tz[2]->setText(QString());
        tz[0]->setText(QStringLiteral("0,00"));
        tz[1]->setText(QStringLiteral("0,00"));
    }
    // A new booking needs a chosen account but no selected row, unlike changing or deleting.
    lineu[0]->setEnabled(!kom[0]->text().trimmed().isEmpty());
}

Kontobuch::Eingabe F_Kontostartmodul::eingabe() const
{
    // The values are listed in the order of the members of Kontobuch::Eingabe; swapping two texts
    // would still compile and book wrong values.
    return {tdat[0]->text(), tz[2]->text(), kom[1]->text(), kom[2]->text(), tz[0]->text(), tz[1]->text()};
}

// Index 0 adds a booking, index 1 replaces the selected one. Input is checked, then stored, and
// the lists change only after buchen has reported success.
void F_Kontostartmodul::lineuKlick(int index)
{
    if (kontoname.isEmpty())
        return;
    // The amounts are trimmed in the fields themselves, because eingabe() reads them from there
    // for both the check and the booking.
    for (sevText* betrag : {tz[0], tz[1]})
        if (const QString getrimmt = betrag->text().trimmed(); getrimmt != betrag->text())
            betrag->setText(getrimmt);
    const QString gegenkonto = kom[6]->text();
    if (Kontobuch::pruefen(eingabe(), index == 1, kom[0]->text(), gegenkonto).fehlerzeigen())
        return;
    // A new group or purpose joins its choice list; the set answers
    // without a walk through a few hundred entries per booking.
    for (int feld : {1, 2}) {
        // The set index is one below the field index: kom[1] belongs to set 0 and kom[2] to set 1.
        sevText& k = *kom[std::size_t(feld)];
        const QString text = k.text();
        if (!m_bekannteWerte[std::size_t(feld - 1)].contains(text)) {
            k.eintragHinzufuegen(text);
            k.setText(text);
            m_bekannteWerte[std::size_t(feld - 1)].insert(text);
        }
    }
    const int r = li->aktuelleZeile();
    // Column 8 of a row holds the booking's id. A new booking passes 0.
    const int id = index == 1 ? li->zelltext(r, 8).toInt() : 0;
    if (index == 1 && r == 0)
        return;
    const Kontobuch::Gebucht gebucht = Kontobuch::buchen(m_db, kontoname, id, eingabe(), gegenkonto);
    if (gebucht.ergebnis == Kontobuch::Ergebnis::nichtgefunden) {
        meldung(QStringLiteral("Diese Buchung gibt es nicht mehr; es wurde nichts geändert."));
        return;
    }
    if (gebucht.ergebnis != Kontobuch::Ergebnis::erledigt) {
        meldung(QStringLiteral("Die Buchung kann nicht gespeichert werden; es wurde nichts geändert."),
                Symbol::Kritisch);
        return;
    }
    // A balance shown must be the one after this booking, not the last
    // "neu berechnen"; only the rows from the changed one on move.
    int ab = m_salden.anzahl();
    // A changed booking is taken out of both lists and appended again below, so it moves to the
    // end. Row r of li is entry r - 1 of m_salden.
    if (index == 1) {
        li->zeileEntfernen(r);
        ab = m_salden.entfernen(r - 1);
    }
    // The amounts come from the booking buchen returned, not from the fields. The balance must be
    // entered first, because the new row is built with stand(neu).
    const int neu = m_salden.anhaengen(gebucht.buchung.einnahme, gebucht.buchung.ausgabe);
    Listenzeilenbau bau;
    li->zeileHinzufuegen(gebucht.buchung.listenzeile(bau, m_salden.stand(neu)));
    // For a new booking after five others ab is 5, so only the sixth row is compared. For a
    // changed one the refresh starts at the position entfernen returned, if that is the earlier
    // one.
    saldenzeigen(std::min(ab, neu));
    QString beleg = tz[2]->text().trimmed();
    // After a new booking a receipt number made of digits is raised by one for the next: 17
    // becomes 18. After a change it stays.
    if (index == 0 && ziffernpruefen(&beleg) == 1)
        tz[2]->setText(QString::number(beleg.toLongLong() + 1));
    tz[2]->setFocus();
}

void F_Kontostartmodul::lilschKlick()
{
    const int r = li->aktuelleZeile();
    if (r == 0)
        return;
    // Only a real error stops here. A booking that is already gone from the database counts as
    // deleted, and its row is removed too.
    if (Kontobuch::buchungloeschen(m_db, kontoname, li->zelltext(r, 8).toInt()) == Kontobuch::Ergebnis::fehler) {
        meldung(QStringLiteral("Die Buchung kann nicht gelöscht werden."), Symbol::Kritisch);
        return;
    }
    li->zeileEntfernen(r);
    // Balances are refreshed from the position entfernen returns. liKlick then adjusts fields and
    // buttons to the new selection.
    saldenzeigen(m_salden.entfernen(r - 1));
    liKlick();
}

void F_Kontostartmodul::merkenKlick()
{
    const int r = li->aktuelleZeile();
    if (r == 0)
        return; // nothing to remember
    // Takes columns 3 to 6 of the selected row, not what is typed in the fields. gemerktGewaehlt
    // puts them back in the same order. The file is written later, when the account changes or the
    // window closes.
    m_gemerkte.merken(li->zelltext(r, 3), li->zelltext(r, 4), li->zelltext(r, 5), li->zelltext(r, 6));
    gemerktebuchungenanzeigen();
}

void F_Kontostartmodul::papierkorbKlick()
{
    if (kom[3]->index() < 0)
        return;
    // The position in kom[3] is the template's index, because the choice is refilled in the order
    // of m_gemerkte after each change.
    m_gemerkte.vergessen(kom[3]->index());
    gemerktebuchungenanzeigen();
}

// Copies a template's four cells into the entry fields, leaving date and receipt number as they
// are. The focus goes to the amount in use: with 0,00 in tz[0] and 12,50 in tz[1] it lands on
// tz[1].
void F_Kontostartmodul::gemerktGewaehlt(int index)
{
    if (index < 0)
        return;
    const QStringList z = m_gemerkte.zellen(index);
    kom[1]->setText(z[0]);
    kom[2]->setText(z[1]);
    tz[0]->setText(z[2]);
    tz[1]->setText(z[3]);
    (betraglesen(tz[0]->text()).istNull() ? tz[1] : tz[0])->setFocus();
}

void F_Kontostartmodul::gemerktebuchungenanzeigen()
{
    // Refilling and clearing the selection must not be taken for the choice of a template.
    QSignalBlocker sperre(kom[3]);
    kom[3]->eintraegeLeeren();
    for (const QString& eintrag : m_gemerkte.eintraege())
        kom[3]->eintragHinzufuegen(eintrag);
    kom[3]->setIndex(-1);
}

void F_Kontostartmodul::gemerktebuchungenspeichern()
{
    if (!m_gemerktegelesen)
        return;
    QString fehler;
    if (!m_gemerkte.speichern(gemerktepfad(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die gemerkten Buchungen können nicht gespeichert werden."), fehler),
                Symbol::Warnung);
}

void F_Kontostartmodul::hilfeKlick()
{
    // hilfezeigen takes no argument; the topic is passed in this global and has to be set first.
    hilfetext = QStringLiteral("F_Kontostartmodul");
    hilfezeigen();
}

void F_Kontostartmodul::abbvKlick()
{
    done(QDialog::Accepted);
}

void F_Kontostartmodul::done(int ergebnis)
{
    // The flag lets the saving run once even if done() is called again. Without an open database
    // nothing is saved: the constructor stopped before einstellungenLesen, and the unfilled
    // controls would overwrite the stored settings.
    if (!m_geschlossen && m_db.istOffen()) {
        m_geschlossen = true;
        gemerktebuchungenspeichern();
        kontoschliessen();
        m_db.schliessen();
        einstellungenSpeichern();
    }
    QDialog::done(ergebnis);
}

// Restores check boxes 0 to 7 and 10; boxes 8 and 9 have no stored value. Every selection value
// other than 1 picks the first radio button.
void F_Kontostartmodul::einstellungenLesen()
{
    for (int i = 0; i < 8; ++i)
        kon[std::size_t(i)]->setChecked(einstellwerte[std::size_t(Einstellslot::kontolistenspalten + i)] != 0);
    kon[10]->setChecked(einstellwerte[Einstellslot::kontobelegnummer] != 0);
    opti[einstellwerte[Einstellslot::kontobuchungsauswahl] == 1 ? 1 : 0]->setChecked(true);
    tdat[1]->setText(einstelltexte[Einstelltextslot::kontobuchungenvon]);
    tdat[2]->setText(einstelltexte[Einstelltextslot::kontobuchungenbis]);
}

// The counterpart of einstellungenLesen. Both must use the same slots for the same controls.
void F_Kontostartmodul::einstellungenSpeichern()
{
    for (int i = 0; i < 8; ++i)
        einstellwerte[std::size_t(Einstellslot::kontolistenspalten + i)] = kon[std::size_t(i)]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::kontobelegnummer] = kon[10]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::kontobuchungsauswahl] = opti[0]->isChecked() ? 0 : 1;
    einstelltexte[Einstelltextslot::kontobuchungenvon] = tdat[1]->text();
    einstelltexte[Einstelltextslot::kontobuchungenbis] = tdat[2]->text();
}

// Gathers the options, lets listepruefen refuse them, and then writes the list from the rows shown
// in li, not from the database.
void F_Kontostartmodul::buchungenlistenKlick()
{
    Kontoberichte::Listenoptionen o;
    for (std::size_t i = 0; i < kon.size(); ++i)
        o.kon[i] = kon[i]->isChecked();
    o.zeitraum = opti[1]->isChecked();
    o.von = tdat[1]->text();
    o.bis = tdat[2]->text();
    o.gruppenindex = kom[4]->index();
    o.gruppe = kom[4]->text();
    o.verwendungsindex = kom[5]->index();
    o.verwendung = kom[5]->text();
    if (Kontoberichte::listepruefen(o, li->zeilenanzahl()).fehlerzeigen())
        return;
    // Runs before the rows and statistics labels are read, since both are printed as they appear
    // in the window.
    kontoberechnen();
    QVector<QStringList> zeilen;
    zeilen.reserve(li->zeilenanzahl());
    for (int r = 1; r <= li->zeilenanzahl(); ++r)
        zeilen << li->zeilentext(r).split(QLatin1Char('\t'));
    Berichtsdatei datei(listendatei);
    {
        Sanduhr sanduhr;
        Kontoberichte::buchungslisteschreiben(datei, o, zeilen,
                                              {kom[0]->text(), {bezwert[0]->text(), bezwert[1]->text(), bezwert[2]->text()}});
    }
    berichtzeigen(datei);
}

void F_Kontostartmodul::kontouebersichtKlick()
{
    if (kom[0]->eintragsanzahl() == 0) {
        meldung(QStringLiteral("Es sind keine Kontodateien vorhanden!"));
        return;
    }
    QStringList konten;
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        konten << kom[0]->eintrag(i);
    Berichtsdatei datei(listendatei);
    bool gelesen = false;
    {
        Sanduhr sanduhr;
        // The bar runs to the number of accounts, and the callback sets the position reported
        // while the overview is written.
        meter->setMaximum(int(konten.size()));
        meter->setValue(0);
        meter->setVisible(true);
        gelesen = Kontoberichte::uebersichtschreiben(datei, m_db, konten, [this](int n) { meter->setValue(n); });
        // The bar is reset and hidden whether or not reading succeeded, before the message can
        // appear.
        meter->setValue(0);
        meter->setVisible(false);
    }
    if (!gelesen) {
        meldung(QStringLiteral("Die Konten können nicht gelesen werden."), Symbol::Kritisch);
        return;
    }
    berichtzeigen(datei);
}

// The viewer hides when the user is done; this window takes the focus back.
void F_Kontostartmodul::berichtzeigen(Berichtsdatei& datei)
{
    // The leading :: selects the free function; without it this method would call itself without
    // end. aktivieren follows only if that function returns true.
    if (::berichtzeigen(datei))
        aktivieren();
}

void kontoverwaltungzeigen(QWidget* parent)
{
    // The wait cursor covers the construction, which opens the database and reads the accounts. It
    // is restored before the modal window takes over.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    F_Kontostartmodul fenster(parent);
    QApplication::restoreOverrideCursor();
    // If the database did not open, the constructor has already told the user, and the window is
    // destroyed without being shown.
    if (fenster.geladen())
        modalzeigen(fenster);
}
