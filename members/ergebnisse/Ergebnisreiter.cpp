// The results tab: its list, its inputs and the handlers of its buttons.

#include "members/ergebnisse/Ergebnisreiter.h"

#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/KlassenDisziplinen.h"
#include "core/Fensteruebergabe.h"
#include "core/Schussuebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "members/Datenbankmeldung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "shotcapture/geraete/Maschinenimport.h"
#include "shotcapture/scheibe/Ergebnisuebergabe.h"
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include <QApplication>

#include <QLabel>

namespace {

// The discipline pick list: an entry's index is its slot, a free slot an
// empty entry.
QStringList disziplineintraege()
{
    QStringList namen;
    for (const QString& name : disziplinnamen)
        namen << name.trimmed();
    return namen;
}

} // namespace

Ergebnisreiter::Ergebnisreiter(Datenbank& db, QWidget* parent) : Mitgliedsreiter(parent), m_db(db)
{
    aufbauen();
    ereignisseVerbinden();
    aendernloeschenfreigeben();
}

void Ergebnisreiter::ereignisseVerbinden()
{
    connect(li6, &roListBox::zeileGeklickt, this, &Ergebnisreiter::li6Klick);
    connect(li6, &roListBox::mausGeklickt, this, [this] { td5->setFocus(); });
    connect(li6, &roListBox::aktuelleZeileGeaendert, this, &Ergebnisreiter::aendernloeschenfreigeben);
    connect(td5, &sevText::geaendertVerlassen, this, [this] { td5->setText(datumergaenzen(td5->text())); });
    for (int i = 0; i < int(buchenergebnis.size()); ++i)
        connect(buchenergebnis[i], &QPushButton::clicked, this, [this, i] { buchenergebnisKlick(i); });
    connect(rika, &QPushButton::clicked, this, &Ergebnisreiter::rikaKlick);
    connect(comlisten_training, &QPushButton::clicked, this, &Ergebnisreiter::ergebnislistenGewuenscht);
    connect(einzelschuss, &QPushButton::clicked, this, &Ergebnisreiter::einzelschussKlick);
}

void Ergebnisreiter::mitgliedZeigen(int id)
{
    Mitgliedsreiter::mitgliedZeigen(id);
    if (id != 0 && !m_auswahllistengefuellt)
        auswahllistenfuellen();
    ergebnislistefuellen();
}

void Ergebnisreiter::nurLesenSetzen()
{
    m_nurLesen = true;
    Mitgliedsreiter::nurLesenSetzen();
}

// The kinds booked so far follow "Training"; read once, when the first
// member is shown.
void Ergebnisreiter::auswahllistenfuellen()
{
    m_auswahllistengefuellt = true;
    komb1->eintraegeLeeren();
    for (const QString& name : disziplineintraege())
        komb1->eintragHinzufuegen(name);
    komb2->eintraegeLeeren();
    komb2->eintragHinzufuegen(Ergebnisdaten::training);
    auto rs = m_db.oeffnenRecordset(QStringLiteral("select distinct Art from Ergebnisse "
                                                   "where Art <> 'Training' and Art <> '' order by Art"));
    if (!rs) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Ergebnisarten können nicht gelesen werden."));
        return;
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        komb2->eintragHinzufuegen(regionaltextbilden(rs->feld(0)));
}

void Ergebnisreiter::ergebnislistefuellen()
{
    li6->aktualisierungAnhalten();
    li6->leeren();
    m_disziplinen.clear();
    if (mitglied() != 0) {
        const auto liste = Ergebnisdaten::listelesen(m_db, mitglied(), disziplineintraege());
        if (!liste)
            datenbankfehlerzeigen(&m_db, QStringLiteral("Die Ergebnisse des Mitglieds können nicht gelesen werden."));
        const Ergebnisdaten::Liste gelesen = liste.value_or(Ergebnisdaten::Liste());
        QVector<QStringList> zellen;
        for (const Ergebnisdaten::Listenzeile& zeile : gelesen.zeilen) {
            zellen.append(zeile.zellen);
            m_disziplinen.insert(zeile.zellen.value(7).toInt(), zeile.disziplin);
        }
        li6->setzeZeilen(zellen);
        anztserien->setText(QStringLiteral("Trainingseinheiten: ") + QString::number(gelesen.training));
        anzwserien->setText(QStringLiteral("Resteinheiten: ") + QString::number(gelesen.rest));
        ergebniseingabevorbelegen();
        if (isVisible())
            td5->setFocus();
    }
    aendernloeschenfreigeben();
    li6->aktualisierungFortsetzen();
}

void Ergebnisreiter::ergebniseingabevorbelegen()
{
    const auto standgeld = Ergebnisdaten::standgeld(m_db, mitglied());
    if (!standgeld)
        datenbankfehlerzeigen(&m_db, QStringLiteral("Das Standgeld des Mitglieds kann nicht gelesen werden."));
    t35->setText(standgeld.value_or(Betrag()).text(2));
    const int bezahlt = einstellwerte[Einstellslot::bezahltvorgabe];
    komb5->setIndex(bezahlt >= 0 && bezahlt < komb5->eintragsanzahl() ? bezahlt : 0);
    t18->setText(QString());
    t19->setText(QString());
    schussringe.fill(0);
    schussdaten.clear();
}

// Change and delete act on the row the user chose; a read-only login
// keeps them disabled.
void Ergebnisreiter::aendernloeschenfreigeben()
{
    const bool frei = !m_nurLesen && mitglied() != 0 && li6->aktuelleZeile() != 0;
    buchenergebnis[1]->setEnabled(frei);
    buchenergebnis[2]->setEnabled(frei);
}

// The discipline comes from the stored slot, not from the name in the
// cell: free slots share the empty name, and two slots may carry the same.
// Shots handed over before belong to another result and are dropped.
void Ergebnisreiter::li6Klick(int zeile)
{
    if (zeile < 1 || zeile > li6->zeilenanzahl())
        return;
    td5->setText(jahrergaenzen(li6->zelltext(zeile, 1)));
    komb1->setIndex(m_disziplinen.value(li6->zelltext(zeile, 8).toInt(), -1));
    t18->setText(li6->zelltext(zeile, 3));
    t19->setText(li6->zelltext(zeile, 4));
    komb2->setText(li6->zelltext(zeile, 5));
    t35->setText(li6->zelltext(zeile, 6));
    komb5->setIndex(Ergebnisdaten::bezahltindex(li6->zelltext(zeile, 7)));
    schussringe.fill(0);
    schussdaten.clear();
    aendernloeschenfreigeben();
}

Ergebnisdaten::Eingabe Ergebnisreiter::eingabe() const
{
    return {td5->text(), komb1->index(), t18->text(), t19->text(), komb2->text(), t35->text(), komb5->text()};
}

void Ergebnisreiter::buchenergebnisKlick(int index)
{
    if (index < 0 || index >= int(buchenergebnis.size()) || !buchenergebnis[index]->isEnabled() || mitglied() == 0)
        return;
    switch (index) {
    case 0: einfuegen(); break;
    case 1: loeschen(); break;
    default: aendern(); break;
    }
}

int Ergebnisreiter::gewaehltesergebnis() const
{
    return li6->zelltext(li6->aktuelleZeile(), 8).toInt();
}

void Ergebnisreiter::einfuegen()
{
    const Ergebnisdaten::Eingabe werte = eingabe();
    if (Ergebnisdaten::pruefen(werte).fehlerzeigen())
        return;
    const auto ausgang = Ergebnisdaten::einfuegen(m_db, mitglied(), Ergebnisdaten::satz(werte),
                                                  Ergebnisdaten::schussmemo(schussringe, schussdaten));
    if (ausgang != Ergebnisdaten::Ausgang::erledigt) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Das Ergebnis kann nicht gespeichert werden."));
        return;
    }
    artmerken(werte.art.trimmed());
    gebucht(werte.standgebuehr);
}

// The stored shots stay unless a shot window handed over new ones since
// the row was chosen.
void Ergebnisreiter::aendern()
{
    const Ergebnisdaten::Eingabe werte = eingabe();
    if (Ergebnisdaten::pruefen(werte).fehlerzeigen())
        return;
    const int id = gewaehltesergebnis();
    if (id == 0)
        return;
    std::optional<QString> memo;
    if (Ergebnisdaten::schuessevorhanden(schussringe, schussdaten))
        memo = Ergebnisdaten::schussmemo(schussringe, schussdaten);
    const auto ausgang = Ergebnisdaten::aendern(m_db, mitglied(), id, Ergebnisdaten::satz(werte), memo);
    if (ausgang == Ergebnisdaten::Ausgang::fehler)
        datenbankfehlerzeigen(&m_db, QStringLiteral("Das Ergebnis kann nicht gespeichert werden."));
    if (ausgang != Ergebnisdaten::Ausgang::erledigt)
        return;
    artmerken(werte.art.trimmed());
    gebucht(werte.standgebuehr);
}

void Ergebnisreiter::loeschen()
{
    const int id = gewaehltesergebnis();
    if (id == 0)
        return;
    const auto ausgang = Ergebnisdaten::loeschen(m_db, mitglied(), id);
    if (ausgang == Ergebnisdaten::Ausgang::fehler)
        datenbankfehlerzeigen(&m_db, QStringLiteral("Das Ergebnis kann nicht gelöscht werden."));
    if (ausgang != Ergebnisdaten::Ausgang::erledigt)
        return;
    ergebniseingabevorbelegen();
    ergebnislistefuellen();
}

void Ergebnisreiter::gebucht(const QString& standgebuehr)
{
    ergebnislistefuellen();
    standgeldfragen(standgebuehr);
    ergebniseingabevorbelegen(); // shows the member's fee, perhaps the new one
}

// A new kind is offered at once for the next result.
void Ergebnisreiter::artmerken(const QString& art)
{
    for (int i = 0; i < komb2->eintragsanzahl(); ++i)
        if (komb2->eintrag(i) == art)
            return;
    komb2->eintragHinzufuegen(art);
}

void Ergebnisreiter::standgeldfragen(const QString& standgebuehr)
{
    const auto gespeichert = Ergebnisdaten::standgeld(m_db, mitglied());
    if (!gespeichert)
        return; // the reset after it reports the database's fault
    const auto text = Ergebnisdaten::standgeldfrage(standgebuehr, *gespeichert);
    if (!text || frage(*text, Antwort::Ja) != Antwort::Ja)
        return;
    const Betrag neu = Ergebnisdaten::standgeldvon(standgebuehr);
    if (!Ergebnisdaten::standgeldspeichern(m_db, mitglied(), neu)) {
        datenbankfehlerzeigen(&m_db, QStringLiteral("Das Standgeld des Mitglieds kann nicht gespeichert werden."));
        return;
    }
    emit standgeldGespeichert(neu.text(2));
}

// A cancel, or a total of 0 with a tie-break value of 0, changes nothing;
// the typed rings stay in `schussringe` for the memo of the next booking.
void Ergebnisreiter::einzelschussKlick()
{
    hilfetext = QStringLiteral("x"); // the editor's activation afterwards is no first one
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Ergebnisuebergabe::vorbereiten();
    modalzeigen(P_ESchusseingabe::geladen());
    fensterbau::mauszeigernormal();
    const auto uebernahme = Ergebnisuebergabe::uebernahme();
    if (uebernahme.art != Ergebnisuebergabe::Uebernahme::Art::ganzeringe)
        return;
    t18->setText(uebernahme.ergebnis + QStringLiteral(".0"));
    t19->setText(uebernahme.ausschuss + QStringLiteral(".0"));
}

// The shooter is the member shown, by the names stored with him; the
// shots stay in `schussringe` and `schussdaten` for the next booking.
void Ergebnisreiter::rikaKlick()
{
    hilfetext = QStringLiteral("x"); // the editor's activation afterwards is no first one
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QVariantList id{mitglied()};
    maschinenimportzeigen(
        m_db.wert(QStringLiteral("select Nachname from Mitglieder where ID = ?"), id).toString(),
        m_db.wert(QStringLiteral("select Vorname from Mitglieder where ID = ?"), id).toString());
    const auto uebernahme = Ergebnisuebergabe::uebernahme();
    if (uebernahme.art == Ergebnisuebergabe::Uebernahme::Art::keine)
        return;
    t18->setText(uebernahme.ergebnis);
    t19->setText(uebernahme.ausschuss);
    meldung(QStringLiteral("Das Ergebnis wurde übernommen!"));
}
