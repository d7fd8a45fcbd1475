/*
 * Gives the shared selection window what the ranking needs: its texts and rules, a minimum number
 * of series and a choice about class separation. The constructor calls aufbauen() first, hangs its
 * two frames into the options area and ends with fertigstellen(). The class choice travels between
 * einstellwerte and the radio buttons, while berichtschreiben collects the options from the fields
 * and leaves the writing to Rangliste.
 */
#include "training/ergebnislisten/T_Rangliste.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/Rangliste.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QRadioButton>

#include <cmath>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

Auswahlvorgaben ranglistenvorgaben()
{
    Auswahlvorgaben v;
    v.name = QStringLiteral("T_Rangliste");
    v.titel = QStringLiteral("Rangliste erstellen");
    v.berichtsdatei = QStringLiteral("RANGLIST.TXT");
    v.ueberschrift = QStringLiteral("Die Rangliste kann nicht erstellt werden, weil...");
    v.disziplinfehler = QStringLiteral("...zur Berechnung der Rangliste mindestend eine Disziplin ausgewählt werden muß.");
    v.artenrahmen = QStringLiteral("Rangliste erstellen von den...");
    v.zeitraumtext = QStringLiteral("Gesamter Zeitraum");
    v.ausgetretenebox = 3;
    v.serienregel = Auswahlvorgaben::Serienregel::NullWennLeer;
    // The series setting is handed to the base class as a slot; the two settings methods below
    // deal with the class separation alone.
    v.serienslot = Einstellslot::ranglisteSerien;
    return v;
}

} // namespace

T_Rangliste::T_Rangliste(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : Ergebnisauswahlfenster(ranglistenvorgaben(), liste, parent)
{
    aufbauen();
    t[0] = fensterbau::textfeld(QStringLiteral("t"), QString(), 2);
    t[0]->setErlaubteZeichen(QStringLiteral("0123456789"));
    t[0]->setEinheit(QStringLiteral("Serien (0 = alle)"));
    t[0]->setStartbreiteTwips(500);
    auto* serien = new QVBoxLayout;
    serien->addWidget(t[0]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("In Rangliste aufnehmen ab"), serien));
    optiklas[0] = benannt(new QRadioButton(QStringLiteral("Ohne Klassentrennung")), feldname("optiklas", 0));
    optiklas[1] = benannt(new QRadioButton(QStringLiteral(" Mit Klassentrennung")), feldname("optiklas", 1));
    optiklas[0]->setChecked(true);
    auto* klassen = new QVBoxLayout;
    klassen->addWidget(optiklas[0]);
    klassen->addWidget(optiklas[1]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("Klassentrennung"), klassen));
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this);
    connect(ok, &QPushButton::clicked, this, [this] { starten(0); });
    fertigstellen({ok});
}

void T_Rangliste::einstellungenLesen()
{
    // Any stored value other than 0 selects the second button, so an odd number cannot index past
    // the two-element array.
    optiklas[einstellwerte[Einstellslot::ranglisteKlassentrennung] == 0 ? 0 : 1]->setChecked(true);
}

void T_Rangliste::einstellungenSpeichern()
{
    // The two buttons exclude each other, so the second alone tells the choice: 1 with class
    // separation, 0 without.
    einstellwerte[Einstellslot::ranglisteKlassentrennung] = optiklas[1]->isChecked() ? 1 : 0;
}

QString T_Rangliste::berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int)
{
    Rangliste::Optionen o;
    // Number and typed text are both passed on: "05" gives 5 in serien but stays "05" in
    // serientext.
    o.serien = int(std::lround(zahllesen(QVariant(t[0]->text()))));
    o.serientext = t[0]->text();
    o.klassentrennung = optiklas[1]->isChecked();
    return Rangliste::schreiben(datei, db(), liste(), auswahl, o, [this](int wert) { fortschritt(wert); });
}
