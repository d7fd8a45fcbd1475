/*
 * Builds the window for the result list, which can also append shot evaluations or rank the best
 * Teiler. Three helper methods create the groups of boxes, whose numbers in kon are the link
 * between building, settings, checks and options. Both buttons lead to starten(), and their number
 * decides later whether the ranking is written. Before the report, the checks may rewrite fields
 * and boxes; optionen() then reads the controls, so the corrections reach the report and stay
 * visible in the window.
 */
#include "training/ergebnislisten/T_Ergebnisse.h"

#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

Auswahlvorgaben ergebnisvorgaben()
{
    Auswahlvorgaben v;
    v.name = QStringLiteral("T_Ergebnisse");
    v.titel = QStringLiteral("Trainings- und Wettkampfergebnisse listen");
    v.berichtsdatei = QStringLiteral("ERGLIST.TXT");
    v.ueberschrift = QStringLiteral("Die Ergebnisse können nicht gelistet werden, weil...");
    v.disziplinfehler = Auswahlfehler::disziplin;
    v.artenrahmen = QStringLiteral("Zu listende Ergebnisse");
    v.zeitraumtext = QStringLiteral("Gesamter Zeitraum (alle Daten)");
    v.mitKlassen = true;
    // The number lies beyond the boxes 3 to 12, which this window creates itself.
    v.ausgetretenebox = 13;
    v.serienregel = Auswahlvorgaben::Serienregel::Pflicht;
    v.serienslot = Einstellslot::ergebnislisteSerien;
    return v;
}

// Rounds what zahllesen makes of the text to the nearest whole number. Callers compare the result
// with 0 to find fields that need a default.
int ganzzahl(const sevText* feld)
{
    return int(std::lround(zahllesen(QVariant(feld->text()))));
}

sevText* zahlenfeld(const QString& name, const QString& beschriftung, const QString& einheit)
{
    sevText* feld = fensterbau::textfeld(name, beschriftung, 2);
    feld->setErlaubteZeichen(QStringLiteral("0123456789"));
    feld->setEinheit(einheit);
    feld->setStartbreiteTwips(500);
    return feld;
}

} // namespace

T_Ergebnisse::T_Ergebnisse(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : Ergebnisauswahlfenster(ergebnisvorgaben(), liste, parent)
{
    aufbauen();
    t[0] = zahlenfeld(feldname("t", 0), QString(), QStringLiteral("Serien (0 = alle)"));
    auto* serien = new QVBoxLayout;
    serien->addWidget(t[0]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("Max. zu listende Serien je Disziplin"), serien));
    optionsbereich()->addWidget(feldrahmen());
    optionsbereich()->addWidget(sortierrahmen());
    t[1] = zahlenfeld(feldname("t", 1), QString(), QStringLiteral("Spalten"));
    auto* spalten = new QVBoxLayout;
    spalten->addWidget(t[1]);
    optionsbereich()->addWidget(fensterbau::rahmen(QStringLiteral("Spaltenanzahl je Druckseite"), spalten));
    optionsbereich()->addWidget(auswertungsrahmen());

    ok[0] = fensterbau::knopf(feldname("ok", 0), QStringLiteral("&Auswertung starten"), this);
    ok[1] = fensterbau::knopf(feldname("ok", 1), QStringLiteral("Die besten --> Teiler bis 50 auswerten"), this);
    t[3] = zahlenfeld(feldname("t", 3), QString(), QString());
    // The cap at the preferred width keeps the number field from growing, so the button beside it
    // takes the spare room in the row.
    t[3]->setMaximumWidth(t[3]->sizeHint().width());
    auto* rangliste = new QHBoxLayout;
    rangliste->addWidget(ok[1]);
    rangliste->addWidget(t[3]);
    auto* teilerknopf = new QWidget(this);
    teilerknopf->setLayout(rangliste);
    rangliste->setContentsMargins(0, 0, 0, 0);
    // The number handed over tells the buttons apart: nachPruefung() and berichtschreiben() take 1
    // for the Teiler ranking and 0 for the plain list. It is captured by value, since the loop is
    // long over when a button is clicked.
    for (int i = 0; i < 2; ++i)
        connect(ok[std::size_t(i)], &QPushButton::clicked, this, [this, i] { starten(i); });
    fertigstellen({teilerknopf, ok[0]});
}

QWidget* T_Ergebnisse::feldrahmen()
{
    // Each pair holds the index in kon and the label. The boxes appear in the order of the pairs,
    // so they can be rearranged freely, but a changed number must also change in the settings
    // methods, nachPruefung() and optionen().
    const std::array<std::pair<int, const char*>, 3> kaesten{
        {{4, "Datum auch mit listen"}, {5, "Ausschußergebnis auch mit listen"}, {3, "Die Art auch mit listen (nur einspaltig)"}}};
    auto* inhalt = new QVBoxLayout;
    for (const auto& [i, text] : kaesten) {
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(text));
        inhalt->addWidget(kon[std::size_t(i)]);
    }
    return fensterbau::rahmen(QStringLiteral("Zusätzlich zu listende Datenfelder"), inhalt);
}

QWidget* T_Ergebnisse::sortierrahmen()
{
    optisort[0] = benannt(new QRadioButton(QStringLiteral("Nach dem Ergebnis")), feldname("optisort", 0));
    optisort[1] = benannt(new QRadioButton(QStringLiteral("Nach dem Schießdatum")), feldname("optisort", 1));
    optisort[0]->setChecked(true);
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(optisort[0]);
    inhalt->addWidget(optisort[1]);
    return fensterbau::rahmen(QStringLiteral("Sortierung der Ergebnisse"), inhalt);
}

QWidget* T_Ergebnisse::auswertungsrahmen()
{
    // These numbers carry rules of their own: kaestchenGeklickt() treats 6 to 9 and 10 to 11 as
    // groups, and bewertungGewaehlt() tests 6 to 12 without a gap. A new evaluation box has to be
    // added there and in optionen() as well.
    const std::array<std::pair<int, const char*>, 7> kaesten{{{12, "Das Ergebnis inkl. Kommawertung werten"},
                                                              {10, "Die 10er-Serien anhängen"},
                                                              {11, "Die 10er-Serien mit Kommawertung anhängen"},
                                                              {6, "Die besten 5 Teiler anhängen"},
                                                              {7, "Alle Teiler dazuschreiben"},
                                                              {8, "Die besten x Teiler anhängen"},
                                                              {9, "Die Summe der x besten Teiler anhängen"}}};
    auto* inhalt = new QVBoxLayout;
    QLabel* hinweis = fensterbau::hinweistext(
        QStringLiteral("Die folgenden Auswertungen sind nur möglich, wenn die Trainingsergebnisse direkt über eine "
                       "Auswertemaschine importiert wurden."));
    inhalt->addWidget(hinweis);
    int breite = 0;
    for (const auto& [i, text] : kaesten) {
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(text));
        inhalt->addWidget(kon[std::size_t(i)]);
        breite = std::max(breite, kon[std::size_t(i)]->sizeHint().width());
        // The capture makes a plain copy of the number, because a structured binding cannot be
        // captured by its name alone before C++20.
        connect(kon[std::size_t(i)], &QCheckBox::toggled, this, [this, i = i](bool an) {
            // Only switching a box on clears others. The clearing itself emits toggled(false),
            // which ends here, so the boxes do not set each other off in turn.
            if (an)
                kaestchenGeklickt(i);
        });
    }
    // The window's height follows the one-line hint of the wrapped note;
    // it needs the lines it takes at the width of the boxes under it.
    hinweis->setMinimumHeight(hinweis->heightForWidth(breite));
    t[2] = fensterbau::textfeld(feldname("t", 2), QString(), 2);
    t[2]->setErlaubteZeichen(QStringLiteral("0123456789"));
    t[2]->setStartbreiteTwips(500);
    auto* x = new QHBoxLayout;
    x->addWidget(new QLabel(QStringLiteral("x =")));
    x->addWidget(t[2]);
    x->addStretch();
    inhalt->addLayout(x);
    return fensterbau::rahmen(QStringLiteral("Sonstige Funktionen / Auswertungen"), inhalt);
}

// At most one of the Teiler evaluations and one of the two series kinds.
void T_Ergebnisse::kaestchenGeklickt(int index)
{
    if (index >= 6 && index <= 9) {
        // Checking 8 while 6 is on clears 6, 7 and 9, and leaves the series boxes and the decimal
        // total as they are.
        for (int i = 6; i <= 9; ++i)
            if (i != index)
                kon[std::size_t(i)]->setChecked(false);
    } else if (index == 10 || index == 11) {
        kon[std::size_t(index == 10 ? 11 : 10)]->setChecked(false);
    }
}

// Covers exactly the boxes made in auswertungsrahmen(), and so answers the same question as
// irgendeine() does for the finished options.
bool T_Ergebnisse::bewertungGewaehlt() const
{
    for (int i = 6; i <= 12; ++i)
        if (kon[std::size_t(i)]->isChecked())
            return true;
    return false;
}

// The evaluation boxes 6 to 12 and the fields t[2] and t[3] are neither read nor stored by this
// pair of methods.
void T_Ergebnisse::einstellungenLesen()
{
    t[1]->setText(QString::number(einstellwerte[Einstellslot::ergebnislisteSpalten]));
    kon[3]->setChecked(einstellwerte[Einstellslot::ergebnislisteArt] != 0);
    kon[4]->setChecked(einstellwerte[Einstellslot::ergebnislisteDatum] != 0);
    kon[5]->setChecked(einstellwerte[Einstellslot::ergebnislisteAusschuss] != 0);
    optisort[einstellwerte[Einstellslot::ergebnislisteSortierung] == 0 ? 0 : 1]->setChecked(true);
}

void T_Ergebnisse::einstellungenSpeichern()
{
    // Stores what the field holds at the time of the call, including a 4 or 1 that zusatzpruefen()
    // or nachPruefung() has put there before.
    einstellwerte[Einstellslot::ergebnislisteSpalten] = ganzzahl(t[1]);
    einstellwerte[Einstellslot::ergebnislisteArt] = kon[3]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::ergebnislisteDatum] = kon[4]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::ergebnislisteAusschuss] = kon[5]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::ergebnislisteSortierung] = optisort[1]->isChecked() ? 1 : 0;
}

// Adds nothing to the list of complaints: a column count of 0 is replaced by 4 instead of stopping
// the report.
void T_Ergebnisse::zusatzpruefen(QStringList&)
{
    if (ganzzahl(t[1]) == 0)
        t[1]->setText(QStringLiteral("4"));
}

void T_Ergebnisse::nachPruefung(int knopf)
{
    // The kind of result and the evaluations are listed in a single column only. The 1 is written
    // into the field itself, because optionen() takes the column count from there; a 4 typed by
    // the user is lost.
    if (kon[3]->isChecked() || bewertungGewaehlt())
        t[1]->setText(QStringLiteral("1"));
    // The ranking button needs at least one evaluation, so the decimal total is switched on when
    // none is chosen. Box 12 belongs to no exclusive group and clears nothing else.
    if (knopf == 1 && !bewertungGewaehlt())
        kon[12]->setChecked(true);
}

// Reads the controls as they stand and leaves out teilerrangliste, which depends on the button and
// is set by the caller.
Ergebnisliste::Optionen T_Ergebnisse::optionen() const
{
    Ergebnisliste::Optionen o;
    o.datum = kon[4]->isChecked();
    o.ausschuss = kon[5]->isChecked();
    o.art = kon[3]->isChecked();
    o.nachDatum = optisort[1]->isChecked();
    o.spalten = ganzzahl(t[1]);
    o.serien = ganzzahl(t[0]);
    o.serientext = t[0]->text();
    o.bewertung.kommawertung = kon[12]->isChecked();
    o.bewertung.serien = kon[10]->isChecked();
    o.bewertung.serienKomma = kon[11]->isChecked();
    using W = Schussbewertung::Teilerwahl;
    // The order of the tests would only matter with several boxes checked, and kaestchenGeklickt()
    // prevents that; with none checked the result is Keine.
    o.bewertung.teiler = kon[6]->isChecked()   ? W::Beste5
                         : kon[7]->isChecked() ? W::Alle
                         : kon[8]->isChecked() ? W::BesteX
                         : kon[9]->isChecked() ? W::SummeX
                                               : W::Keine;
    o.bewertung.x = ganzzahl(t[2]);
    o.ranglistenzeilen = ganzzahl(t[3]);
    return o;
}

QString T_Ergebnisse::berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int knopf)
{
    // The evaluation fields are completed once the head stands; the head
    // names none of them, so they are completed before it here.
    if (ganzzahl(t[2]) == 0)
        t[2]->setText(QStringLiteral("1"));
    if (ganzzahl(t[3]) == 0)
        t[3]->setText(QStringLiteral("10"));
    // Has to follow the two defaults above, since optionen() reads x and the number of ranking
    // lines from those fields: an x of 0 arrives as 1, a line count of 0 as 10.
    Ergebnisliste::Optionen o = optionen();
    o.teilerrangliste = knopf == 1;
    return Ergebnisliste::schreiben(datei, db(), liste(), auswahl, o, [this](int wert) { fortschritt(wert); });
}

// Names the window class for the shared opening template, so a caller needs only the main list and
// a parent, not the class itself.
void ergebnislisteoeffnen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    auswahlfensteroeffnen<T_Ergebnisse>(liste, parent);
}
