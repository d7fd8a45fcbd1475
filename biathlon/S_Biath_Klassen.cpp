/*
 * Edits the competition classes in a list control that is itself the store: klassenzeilen reads
 * the rows out and klassenSetzen replaces them. A click copies a row into the input fields, and
 * inserting or changing builds a row from those fields once they pass the check. The participants
 * held by the hub depend on the classes, so a change is carried over to them, while deleting a
 * class in use or loading another set is refused. Closing stores the list as the club's standard
 * set, which the constructor loads the next time.
 */
#include "biathlon/S_Biath_Klassen.h"

#include "biathlon/Biathlondatei.h"
#include "biathlon/Biathlonklassen.h"
#include "biathlon/S_Biath_Startmodul.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
namespace bk = biathlonklassen;

S_Biath_Klassen::S_Biath_Klassen(S_Biath_Startmodul& hub)
    : Biathlonfenster(biathlonfensterarten::klassen(), &hub), m_hub(hub)
{
    aufbauen();
    verbinden();
    groesseSetzen();
    // Load: the club's standard set, or the list as it was last closed.
    klassenSetzen(bk::standardLesen());
}

void S_Biath_Klassen::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    li = benannt(new roListBox, QStringLiteral("li"));
    const QVector<Listenspalte> spalten{
        {QStringLiteral("Wettbewerb"), 2000},  {QStringLiteral("Klasse"), 2000},
        {QStringLiteral("Alter von"), 900},    {QStringLiteral("Alter bis"), 900},
        {QStringLiteral("Strecke km"), 1000},  {QStringLiteral("Schießen"), 1100},
        {QStringLiteral("Zeitgutschr. Einzellader Sek."), 2200}};
    fensterbau::spaltenAnlegen(*li, spalten);
    li->setSortierspalte(1);
    li->setSortiert(true);
    haupt->addWidget(li, 1);

    kom[0] = benannt(new sevText(QString(), sevText::Art::Auswahlliste), feldname("kom", 0));
    kom[1] = benannt(new sevText(QString(), sevText::Art::Kombifeld), feldname("kom", 1));
    for (sevText* k : kom) {
        k->setSortiert(true);
    }
    const std::array<int, 5> laengen{2, 2, 10, 4, 2};
    for (int i = 0; i < 5; ++i) {
        t[std::size_t(i)] = fensterbau::textfeld(feldname("t", i), QString(), laengen[std::size_t(i)]);
    }
    // Both ages and the credit are whole numbers; distance and shooting stay text, as they may
    // hold letters.
    for (const int i : {0, 1, 4})
        t[std::size_t(i)]->setFormat(sevText::Format::Ganzzahl);
    // The fields are passed in column order, so a new column needs its field at the same place
    // here.
    haupt->addWidget(fensterbau::eingabenUnterSpalten(*li, {kom[0], kom[1], t[0], t[1], t[2], t[3], t[4]}));

    einfuegen[0] = fensterbau::knopf(feldname("einfügen", 0), QStringLiteral("Einfügen"));
    einfuegen[2] = fensterbau::knopf(feldname("einfügen", 2), QStringLiteral("Ändern"));
    einfuegen[1] = fensterbau::knopf(feldname("einfügen", 1), QStringLiteral("&Löschen"));
    auto* knoepfe = new QHBoxLayout;
    // Shown as insert, change, delete, although delete has index 1. The index decides what
    // einfuegenKlick does; the order on screen does not.
    for (const int i : {0, 2, 1})
        knoepfe->addWidget(einfuegen[std::size_t(i)]);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);

    const std::array<const char*, 4> standardtexte{"Standardklassen DSB einlesen", "Standardklassen Hessen einlesen",
                                                   "Standard einlesen", "Als Standard sichern"};
    for (int n = 0; n < 4; ++n)
        standard[std::size_t(n)] =
            fensterbau::knopf(feldname("standard", n), QString::fromUtf8(standardtexte[std::size_t(n)]));
    auto* unten = new QHBoxLayout;
    auto* saetze = new QGridLayout;
    saetze->addWidget(standard[0], 0, 0);
    saetze->addWidget(standard[3], 0, 1);
    saetze->addWidget(standard[1], 1, 0);
    saetze->addWidget(standard[2], 1, 1);
    unten->addLayout(saetze);
    unten->addStretch(1);
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    unten->addWidget(beenden, 0, Qt::AlignBottom);
    haupt->addLayout(unten);

    for (const QString& w : bk::wettbewerbe())
        kom[0]->eintragHinzufuegen(w);
    for (const QString& k : bk::klassenvorschlaege())
        kom[1]->eintragHinzufuegen(k);
}

void S_Biath_Klassen::verbinden()
{
    connect(li, &roListBox::zeileGeklickt, this, [this] { klasseanzeigen(); });
    // A competition picked by the user replaces the remembered one that the pick list could not
    // show.
    connect(kom[0], &sevText::gewaehlt, this, [this] { m_gezeigterWettbewerb.clear(); });
    connect(t[3], &sevText::fokusVerloren, this, [this] { schiessenVerlassen(); });
    for (int i = 0; i < 3; ++i)
        connect(einfuegen[std::size_t(i)], &roCommand::clicked, this, [this, i] { einfuegenKlick(i); });
    for (int n = 0; n < 4; ++n)
        connect(standard[std::size_t(n)], &roCommand::clicked, this, [this, n] { standardKlick(n); });
    connect(beenden, &roCommand::clicked, this, [this] { schliessen(); });
}

QStringList S_Biath_Klassen::klassenzeilen() const
{
    QStringList zeilen;
    // Rows of this list count from 1, not from 0.
    for (int r = 1; r <= li->zeilenanzahl(); ++r)
        zeilen << li->zeilentext(r);
    return zeilen;
}

void S_Biath_Klassen::klassenSetzen(const QStringList& zeilen)
{
    // Holds back repainting while the rows are exchanged; every way out of this method must resume
    // it.
    li->aktualisierungAnhalten();
    li->leeren();
    for (const QString& zeile : zeilen)
        li->zeileHinzufuegen(zeile);
    li->aktualisierungFortsetzen();
}

void S_Biath_Klassen::aktivieren()
{
    fensterbau::mauszeigernormal();
    klasseanzeigen();
}

void S_Biath_Klassen::klasseanzeigen()
{
    const int r = li->aktuelleZeile();
    // Changing and deleting need a chosen row. Without one the fields keep their last texts, which
    // can still be inserted as a new class.
    einfuegen[1]->setEnabled(r >= 1);
    einfuegen[2]->setEnabled(r >= 1);
    if (r < 1)
        return;
    const bk::Klassenfelder f = bk::felderVon(li->zeilentext(r));
    // Stays -1 when the pick list does not offer the row's competition; the list then keeps its
    // old choice and the remembered name takes its place.
    int index = -1;
    for (int i = 0; i < kom[0]->eintragsanzahl(); ++i)
        if (kom[0]->eintrag(i) == f.wettbewerb)
            index = i;
    if (index >= 0)
        kom[0]->setIndex(index);
    // Set after the pick list, whose choice forgets it.
    m_gezeigterWettbewerb = index >= 0 ? QString() : f.wettbewerb;
    kom[1]->setText(f.klasse);
    t[0]->setText(f.altervon);
    t[1]->setText(f.alterbis);
    t[2]->setText(f.strecke);
    t[3]->setText(f.schiessen);
    // An empty credit is offered as 20 seconds. This fills the field only; the row takes it over
    // when the user presses "Ändern".
    t[4]->setText(f.gutschrift.isEmpty() ? QStringLiteral("20") : f.gutschrift);
}

void S_Biath_Klassen::schiessenVerlassen()
{
    t[3]->setText(t[3]->text().toUpper());
}

QString S_Biath_Klassen::wettbewerb() const
{
    // The remembered competition goes first, because the pick list then still shows another one.
    return m_gezeigterWettbewerb.isEmpty() ? kom[0]->text() : m_gezeigterWettbewerb;
}

void S_Biath_Klassen::einfuegenKlick(int index)
{
    if (index == 1)
        loeschen();
    else
        einfuegenOderAendern(index == 2);
}

void S_Biath_Klassen::einfuegenOderAendern(bool aendern)
{
    const int r = li->aktuelleZeile();
    if (aendern && r < 1)
        return;
    t[3]->setText(t[3]->text().trimmed());
    const bk::Klassenfelder felder{wettbewerb(), kom[1]->text(), t[0]->text(), t[1]->text(),
                                   t[2]->text(), t[3]->text(), t[4]->text()};
    // The check runs before anything is written, so a refused entry leaves both the list and the
    // participants as they were.
    const QStringList fehler = bk::klassenfehler(felder);
    if (!fehler.isEmpty()) {
        meldung(weilMeldungstext(bk::fehlerueberschrift, fehler), Symbol::Keines);
        return;
    }
    const QString neu = bk::klassenzeileBilden(felder);
    if (!aendern) {
        li->zeileHinzufuegen(neu);
        return;
    }
    // The old row is read before it is overwritten, since it tells which participants belong to
    // the class and what changes for them.
    const QString alt = li->zeilentext(r);
    if (m_hub.teilnehmertexte().size() > 0 && bk::aendertTeilnehmer(alt, neu)) {
        meldung(bk::aenderungsmeldung);
        // The participants are changed in a copy and handed back in one go, before the class row
        // itself is replaced.
        QStringList teilnehmer = m_hub.teilnehmertexte();
        bk::teilnehmerNachfuehren(teilnehmer, alt, neu);
        m_hub.teilnehmerSetzen(teilnehmer);
    }
    li->setZeilentext(r, neu);
}

void S_Biath_Klassen::loeschen()
{
    const int r = li->aktuelleZeile();
    if (r < 1)
        return;
    const QString schluessel = bk::schluesselVon(li->zeilentext(r));
    // A class with participants cannot go, as their rows would name a class that no longer exists.
    // Just one participant is enough to refuse.
    const int anzahl = bk::teilnehmerZaehlen(m_hub.teilnehmertexte(), schluessel);
    if (anzahl >= 1) {
        meldung(bk::loeschverbottext(anzahl));
        return;
    }
    if (frage(bk::loeschfrage(schluessel), Antwort::Ja) != Antwort::Ja)
        return;
    li->zeileEntfernen(r);
    // Brings the fields and the two buttons in line with whatever row is current after the
    // removal, or with none.
    klasseanzeigen();
}

namespace {

// Stores the club's standard classes; a failure says which file and why.
void standardsatzSichern(const QStringList& klassen)
{
    QString fehler;
    // A failure is only reported. The callers carry on, so schliessen hides the window even when
    // the file could not be written.
    if (!bk::standardSchreiben(klassen, &fehler))
        meldung(biathlondatei::nebendateifehlertext(bk::standarddateipfad(), fehler), Symbol::Warnung);
}

} // namespace

void S_Biath_Klassen::standardKlick(int n)
{
    // Button 3 saves the list; 0, 1 and 2 replace it with the DSB set, the Hessen set or the
    // club's saved standard.
    if (n == 3) {
        standardsatzSichern(klassenzeilen());
    } else {
        // Another set may lack the classes the participants are entered in, so it is loaded only
        // while there are none.
        const int teilnehmer = int(m_hub.teilnehmertexte().size());
        if (teilnehmer >= 1) {
            meldung(bk::standardverbottext(teilnehmer));
            return;
        }
        klassenSetzen(n == 0 ? bk::dsbklassen() : n == 1 ? bk::hessenklassen() : bk::standardLesen());
    }
    klasseanzeigen();
}

void S_Biath_Klassen::schliessen()
{
    // Closing saves without asking, so edits made for this event become the standard set the
    // window starts with next time.
    standardsatzSichern(klassenzeilen());
    hide();
}
