/*
 * Builds the window for the best results per discipline and passes its settings to
 * Bestleistungen::schreiben. The shared selection, the check of the input and the start of the
 * report are left to the base class, which is steered by the values set in
 * bestleistungsvorgaben(). This class adds the series limit, the box for the Ausschuss result and
 * the unit in which progress is measured.
 */
#include "training/ergebnislisten/T_Bestleistungen.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/Bestleistungen.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>

#include <cmath>

using fensterbau::feldname;

namespace {

Auswahlvorgaben bestleistungsvorgaben()
{
    Auswahlvorgaben v;
    v.name = QStringLiteral("T_Bestleistungen");
    v.titel = QStringLiteral("Trainings- und Wettkampf-Bestleistungen");
    v.berichtsdatei = QStringLiteral("TBESTLIS.TXT");
    v.ueberschrift = QStringLiteral("Die Bestleistungen können nicht gelistet werden, weil...");
    v.disziplinfehler = Auswahlfehler::disziplin;
    v.artenrahmen = QStringLiteral("Zu listende Ergebnisse");
    v.zeitraumtext = QStringLiteral("Gesamter Zeitraum (alle Daten)");
    v.ausgetretenebox = 4;
    v.mitMitgliederwahl = false;
    v.hauptlisteLaufen = false;
    v.serienregel = Auswahlvorgaben::Serienregel::ZehnWennNichtPositiv;
    // The rule and the slot for the series limit go to the base class together; the two settings
    // methods below store only the Ausschuss box, and t[0] is not checked here.
    v.serienslot = Einstellslot::bestleistungenSerien;
    return v;
}

} // namespace

T_Bestleistungen::T_Bestleistungen(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : Ergebnisauswahlfenster(bestleistungsvorgaben(), liste, parent)
{
    // The base class's aufbauen() opens the construction and fertigstellen() closes it with the
    // button row; the fields of this window are added to optionsbereich() in between.
    aufbauen();
    t[0] = fensterbau::textfeld(feldname("t", 0), QString(), 3);
    t[0]->setErlaubteZeichen(QStringLiteral("0123456789"));
    t[0]->setBereich(0, 999);
    t[0]->setEinheit(QStringLiteral("Serien"));
    t[0]->setStartbreiteTwips(600);
    auto* serien = new QVBoxLayout;
    serien->addWidget(t[0]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("Max. zu listende Serien je Disziplin"), serien));
    kon[3] = fensterbau::kontrollkaestchen(feldname("kon", 3), QStringLiteral("Ausschußergebnis auch anzeigen"));
    optionsbereich()->addWidget(kon[3]);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this);
    connect(ok, &QPushButton::clicked, this, [this] { starten(0); });
    fertigstellen({ok});
}

void T_Bestleistungen::einstellungenLesen()
{
    kon[3]->setChecked(einstellwerte[Einstellslot::bestleistungenAusschuss] != 0);
}

void T_Bestleistungen::einstellungenSpeichern()
{
    einstellwerte[Einstellslot::bestleistungenAusschuss] = kon[3]->isChecked() ? 1 : 0;
}

int T_Bestleistungen::fortschrittsmaximum() const
{
    // Progress counts disciplines, not rows of the main list: the report is not given that list at
    // all. With 3 chosen disciplines the bar's maximum is 3.
    return int(auswahl().gewaehlteDisziplinen().size());
}

QString T_Bestleistungen::berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int)
{
    Bestleistungen::Optionen o;
    // The limit travels twice, as a number for the selection and as the field's text, so that the
    // report can quote it as typed.
    o.serien = int(std::lround(zahllesen(QVariant(t[0]->text()))));
    o.serientext = t[0]->text();
    o.ausschuss = kon[3]->isChecked();
    return Bestleistungen::schreiben(datei, db(), auswahl, o, [this](int wert) { fortschritt(wert); });
}
