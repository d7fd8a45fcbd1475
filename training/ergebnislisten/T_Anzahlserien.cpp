/*
 * Builds the window that counts results per member and passes its settings to the counting. The
 * constructor adds its own fields between the base class's aufbauen() and fertigstellen(), and the
 * button hands over to the base class through starten(). When the report is due,
 * berichtschreiben() turns the fields into options and lends the list's model to
 * Serienanzahl::schreiben, which fills and sorts it, so the result also stands in the window.
 */
#include "training/ergebnislisten/T_Anzahlserien.h"

#include "core/Einstellslots.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/Serienanzahl.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QRadioButton>

#include <cmath>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

Auswahlvorgaben serienvorgaben()
{
    Auswahlvorgaben v;
    v.name = QStringLiteral("T_Anzahlserien");
    v.titel = QStringLiteral("Anzahl Trainingseinheiten und Wettkämpfe");
    v.berichtsdatei = QStringLiteral("TANZSER.TXT");
    v.ueberschrift = QStringLiteral("Die Trainingseinheiten können nicht gelistet werden, weil...");
    v.disziplinfehler = Auswahlfehler::disziplin;
    v.artenrahmen = QStringLiteral("Zu berücksichtigende Trainingseinheiten");
    v.zeitraumtext = QStringLiteral("Gesamter Zeitraum (alle Daten)");
    v.ausgetretenebox = 4;
    v.mitgliederwahlMerken = false;
    // The slot for the minimum is only named here; the two settings methods below leave t[0] alone
    // and handle just the sort order and the box for members without results.
    v.serienslot = Einstellslot::serienanzahlMindestens;
    return v;
}

} // namespace

T_Anzahlserien::T_Anzahlserien(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : Ergebnisauswahlfenster(serienvorgaben(), liste, parent)
{
    aufbauen();
    t[0] = fensterbau::textfeld(feldname("t", 0), QString(), 3);
    t[0]->setErlaubteZeichen(QStringLiteral("0123456789"));
    t[0]->setBereich(0, 999);
    t[0]->setRechtsbuendig(true);
    t[0]->setEinheit(QStringLiteral("Serien (0 = alle Serien)"));
    t[0]->setStartbreiteTwips(600);
    auto* mindestens = new QVBoxLayout;
    mindestens->addWidget(t[0]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("Nur Schützen berücksichtigen ab..."), mindestens));
    kon[3] = fensterbau::kontrollkaestchen(feldname("kon", 3), QStringLiteral("Schützen mit 0 Serien auch listen"));
    optionsbereich()->addWidget(kon[3]);
    optisort[0] = benannt(new QRadioButton(QStringLiteral("Nach- und Vorname")), feldname("optisort", 0));
    optisort[1] = benannt(new QRadioButton(QStringLiteral("Nach Anzahl Serien")), feldname("optisort", 1));
    optisort[0]->setChecked(true);
    auto* sortierung = new QVBoxLayout;
    sortierung->addWidget(optisort[0]);
    sortierung->addWidget(optisort[1]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("Sortierung"), sortierung));
    roli = benannt(new roListBox(this), QStringLiteral("roli"));
    // Counts are stored as text, so the column needs the numeric sort: as text, "10" would come
    // before "9". The column order matters too, as Serienanzahl::schreiben sorts and reads column
    // 0 as the count and column 1 as the names.
    roli->spalteHinzufuegen(QStringLiteral("Anzahl"), 1100, Sortierart::Zahl, Qt::AlignRight);
    roli->spalteHinzufuegen(QStringLiteral("Nach- und Vorname"), 2300);
    roli->horizontalHeader()->setStretchLastSection(true); // the names take the rest, no scroll bar
    roli->setShowGrid(true);
    optionsbereich()->addWidget(roli, 1);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this);
    connect(ok, &QPushButton::clicked, this, [this] { starten(0); });
    fertigstellen({ok});
}

void T_Anzahlserien::einstellungenLesen()
{
    // Any stored value other than 0 selects the sort by count. Checking one button is enough,
    // since radio buttons under one parent release each other.
    optisort[einstellwerte[Einstellslot::serienanzahlSortierung] == 0 ? 0 : 1]->setChecked(true);
    kon[3]->setChecked(einstellwerte[Einstellslot::serienanzahlOhneSerien] != 0);
}

void T_Anzahlserien::einstellungenSpeichern()
{
    einstellwerte[Einstellslot::serienanzahlSortierung] = optisort[1]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::serienanzahlOhneSerien] = kon[3]->isChecked() ? 1 : 0;
}

int T_Anzahlserien::fortschrittsmaximum() const
{
    // Serienanzahl::schreiben reports the row numbers 1 to zeilenanzahl(), so the last row walked
    // is exactly the maximum.
    return liste().zeilenanzahl();
}

QString T_Anzahlserien::berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int)
{
    Serienanzahl::Optionen o;
    o.mindestens = int(std::lround(zahllesen(QVariant(t[0]->text()))));
    o.mindesttext = t[0]->text();
    o.ohneSerienListen = kon[3]->isChecked();
    o.nachAnzahl = optisort[1]->isChecked();
    // The list is held still while its rows are replaced and sorted. The fault text is kept in a
    // variable so that the list is released again before returning, with or without a fault; after
    // a fault in reading, the list still shows its former rows.
    roli->aktualisierungAnhalten();
    const QString fehler =
        Serienanzahl::schreiben(datei, *roli->modell(), db(), liste(), auswahl, o, [this](int wert) { fortschritt(wert); });
    roli->aktualisierungFortsetzen();
    return fehler;
}
