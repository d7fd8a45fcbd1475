// The competition window's rankings, certificate data and start fees.
#include "competitions/Wettkampffenster.h"

#include "competitions/Meisterschaftswertung.h"
#include "competitions/Startgeldabrechnung.h"
#include "competitions/Turnierwertung.h"
#include "competitions/Urkundendatei.h"
#include "core/Berichtsdatei.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "mainwindow/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>

namespace {

// Collects the tournament's controls into one value, so the evaluation does not depend on the
// window. The numbers are passed as text; `berechnenKlick` has them checked by `anzahlfehler`.
Turnieroptionen turnieroptionen(const Wettkampffenster& f)
{
    Turnieroptionen o;
    // The position of the checked button is the mode: with `opti[4]` checked, `modus` is 4. With
    // none checked the default of `Turnieroptionen` remains.
    for (int k = 0; k < 12; ++k)
        if (f.opti[k]->isChecked())
            o.modus = k;
    for (int i = 0; i < 5; ++i)
        o.te[i] = f.te[i]->text();
    o.startnrListen = f.kon[0]->isChecked();
    o.einzelschuetzen = f.kon[6]->isChecked();
    o.nurEinmal = f.kon[8]->isChecked();
    o.teilerEntscheidet = f.kon[9]->isChecked();
    o.teilerMannschaft = f.kon[10]->isChecked();
    return o;
}

} // namespace

// Finishes a calculation: writes the certificate data if `urkunde` is not null, closes the report
// and shows it. Returns false, without opening the list output, if either file failed.
bool Wettkampffenster::berichtUndUrkundeSchreiben(Berichtsdatei& bericht, const QStringList* urkunde)
{
    QStringList nicht;
    if (urkunde && !urkundendatei::schreiben(m_art.urkundendatei, *urkunde))
        nicht << datenordner + m_art.urkundendatei;
    // Closed even when the certificate file has failed, so a single message can name both paths,
    // joined by " und ".
    if (!bericht.schliessen())
        nicht << bericht.pfad();
    meter->setValue(0);
    meter->setVisible(false);
    if (!nicht.isEmpty()) {
        meldung(QStringLiteral("Die Datei ") + nicht.join(QStringLiteral(" und ")) + QStringLiteral(" konnte nicht geschrieben werden!"),
                Symbol::Warnung);
        return false;
    }
    listendatei = m_art.berichtsdatei;
    listenausgabezeigen();
    aktivieren();
    return true;
}

// Ranks the current rows. In both branches the options are checked before the progress bar
// appears, so the early returns have no bar to hide; `berichtUndUrkundeSchreiben` hides it at the
// end.
void Wettkampffenster::berechnenKlick()
{
    QStringList urkunde;
    Berichtsdatei bericht(m_art.berichtsdatei);
    if (m_art.turnier) {
        const Turnieroptionen o = turnieroptionen(*this);
        const QString fehler = turnierwertung::anzahlfehler(o);
        if (!fehler.isEmpty()) {
            meldung(fehler, Symbol::Information);
            return;
        }
        const Sanduhr sanduhr;
        meter->setVisible(true);
        listenkopfschreiben(bericht);
        turnierwertung::werten(zeilenzellen(), disziplinen(), o, bericht, urkunde);
        berichtUndUrkundeSchreiben(bericht, &urkunde);
        return;
    }
    Meisterschaftsoptionen o;
    o.art = kom[2]->index();
    o.anzahl = te[0]->text();
    o.doppelwertungen = kon[0]->isChecked();
    o.startnrListen = kon[5]->isChecked();
    // Has to come before the line that stores the count: -1 would pass the `<= 3` test there and
    // write to slot 125.
    if (o.art < 0) {
        meldung(meisterschaftswertung::keineArtMeldung(), Symbol::Information);
        return;
    }
    if (o.art <= 3)
        einstellwerte[126 + o.art] = int(zahllesen(o.anzahl));
    const Sanduhr sanduhr;
    meter->setVisible(true);
    listenkopfschreiben(bericht);
    meisterschaftswertung::werten(zeilenzellen(), gruppen(), disziplinen(), o, bericht, urkunde);
    // Kind 4 passes null, so no certificate file is written for it.
    berichtUndUrkundeSchreiben(bericht, o.art == 4 ? nullptr : &urkunde);
}

// Fits the fields to the chosen kind. Only 0 to 3 have a count; no choice (-1) or a higher kind
// hides the count field and its label.
void Wettkampffenster::artGewaehlt()
{
    const int art = kom[2]->index();
    const bool zaehlt = art >= 0 && art <= 3;
    te[0]->setVisible(zaehlt);
    Label1[2]->setVisible(zaehlt);
    kon[0]->setVisible(art == 2 || art == 3);
    if (!zaehlt)
        return;
    Label1[2]->setText(meisterschaftswertung::kennzeichnung(art));
    te[0]->setText(QString::number(einstellwerte[126 + art]));
}

void Wettkampffenster::startgeldauswahlfuellen()
{
    // In the championship `kom[2]` holds the kind of ranking, so filling it with shooters would
    // destroy that choice.
    if (!kom[2] || !m_art.turnier)
        return;
    QStringList schuetzen, mannschaften;
    startgeldabrechnung::auswahlBilden(zeilenzellen(), schuetzen, mannschaften);
    eintraegeSetzen(*kom[2], schuetzen);
    eintraegeSetzen(*kom[3], mannschaften);
    // The entries are new, so an old index could now point at a different shooter or team.
    kom[2]->setIndex(-1);
    kom[3]->setIndex(-1);
}

void Wettkampffenster::startgeldberechnenKlick()
{
    Startgeldoptionen o;
    for (int i = 0; i < 5; ++i)
        if (optisg[i]->isChecked())
            o.art = i;
    o.positionen = kon[7]->isChecked();
    // From kind 2 on, an empty pick list is filled first. That also clears both selections, so
    // `auswahlfehler` then judges the options without a pick.
    if (o.art >= 2 && (kom[2]->eintragsanzahl() == 0 || kom[3]->eintragsanzahl() == 0))
        startgeldauswahlfuellen();
    // The flag is passed beside the text, so a missing pick can be told apart from an entry with
    // empty text.
    o.schuetzeGewaehlt = kom[2]->index() >= 0;
    o.schuetze = kom[2]->eintrag(kom[2]->index());
    o.mannschaftGewaehlt = kom[3]->index() >= 0;
    o.mannschaft = kom[3]->eintrag(kom[3]->index());
    for (int i = 0; i < kom[3]->eintragsanzahl(); ++i)
        o.mannschaften << kom[3]->eintrag(i);
    const QString fehler = startgeldabrechnung::auswahlfehler(o);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    // Created only after the options have passed the check, so a rejected choice does not touch
    // the report.
    Berichtsdatei bericht(m_art.berichtsdatei);
    for (const QString& zeile : startgeldabrechnung::abrechnen(zeilenzellen(), o))
        bericht.zeile(zeile);
    berichtUndUrkundeSchreiben(bericht, nullptr);
}
