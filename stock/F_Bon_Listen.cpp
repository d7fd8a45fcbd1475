/*
 * Turns a set of voucher lines into a report according to the columns, subtotals and date the user
 * picks. The lines are the dialog's own copy, taken in the constructor, so nothing done here
 * reaches the list they came from. The choices are restored from einstellwerte and einstelltexte
 * when the window is built and stored there again in done(). In between, okKlick collects them in
 * a Bonliste::Wahl, has them checked, writes the report and shows it, and the window stays open
 * for another run.
 */
#include "stock/F_Bon_Listen.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Einstellwerte.h"
#include "output/Berichtsausgabe.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "stock/Seitendatei.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

F_Bon_Listen::F_Bon_Listen(QStringList zeilen, QWidget* parent)
    : QDialog(parent)
    , m_zeilen(std::move(zeilen))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Bon_Listen"), QStringLiteral("Bonberechnungen listen"));
    static const std::array<const char*, 7> kaesten{"Bedienung (Name)", "Straße", "Wohnort", "Bedienungs-Datum",
                                                    "Bedienungs-Zeit von-bis", "Einnahmen",
                                                    "Summe je Bedienung berechnen"};
    auto* spalten = new QVBoxLayout;
    // The seven boxes are made together so that index, object name and settings slot agree. The
    // first six choose columns and go into the left frame; kon[6] asks for subtotals and sits in
    // the right one.
    for (int i = 0; i < 7; ++i)
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(kaesten[std::size_t(i)]));
    for (int i = 0; i < 6; ++i)
        spalten->addWidget(kon[std::size_t(i)]);
    opti[0] = benannt(new QRadioButton(QStringLiteral("Alle Buchungen")), QStringLiteral("opti_0"));
    opti[1] = benannt(new QRadioButton(QStringLiteral("Buchungen vom")), QStringLiteral("opti_1"));
    tdat = benannt(new sevText, QStringLiteral("tdat"));
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    auto* auswahl = new QVBoxLayout;
    auswahl->addWidget(opti[0]);
    auto* vom = new QHBoxLayout;
    vom->addWidget(opti[1]);
    vom->addWidget(tdat);
    auswahl->addLayout(vom);
    auswahl->addWidget(kon[6]);
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    fensterbau::platzBehalten(*meter); // a run leaves the window as it was shown
    meter->setVisible(false);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    auto* rahmen = new QHBoxLayout;
    rahmen->addWidget(fensterbau::rahmen(QStringLiteral("Listen-Auswahl"), spalten));
    rahmen->addWidget(fensterbau::rahmen(QStringLiteral("Berücksichtigen"), auswahl));
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(rahmen);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({ok, abbv}));

    // The seven flags lie next to each other from bonlistenspalten on, so kon[6] uses that slot
    // plus 6. done() writes them in the same order.
    for (std::size_t i = 0; i < 7; ++i)
        kon[i]->setChecked(einstellwerte[Einstellslot::bonlistenspalten + i] != 0);
    // A stored value other than 1 falls back to "Alle Buchungen", so one of the two buttons is
    // always set.
    opti[einstellwerte[Einstellslot::bonlistenauswahl] == 1 ? 1 : 0]->setChecked(true);
    tdat->setText(einstelltexte[Einstelltextslot::bonlistendatum]);

    connect(opti[1], &QRadioButton::clicked, this, [this] { tdat->setFocus(); });
    // Entering a date selects the date option by itself. Connected after the stored date is set,
    // so restoring it does not override the stored option.
    connect(tdat, &sevText::textGeaendert, this, [this] {
        if (tdat->textSeitFokusGeaendert())
            opti[1]->setChecked(true);
    });
    connect(ok, &QPushButton::clicked, this, &F_Bon_Listen::okKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Bon_Listen::abbvKlick);
}

void F_Bon_Listen::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
}

void F_Bon_Listen::okKlick()
{
    Bonliste::Wahl w;
    for (std::size_t i = 0; i < 6; ++i)
        w.spalten[i] = kon[i]->isChecked();
    w.zwischensummen = kon[6]->isChecked();
    w.nurDatum = opti[1]->isChecked();
    w.datum = tdat->text();
    // The choice is checked before the report is begun; on an error the user is told and the
    // window stays as it is.
    if (!eingabefehlerzeigen(Seitendatei::listeUeberschrift, Bonliste::fehler(w)))
        return;
    Berichtsdatei datei(QStringLiteral("F_BONL.TXT"));
    listenkopfschreiben(datei);
    Bonliste::schreiben(datei, m_zeilen, w);
    berichtzeigen(datei);
    aktivieren();
}

void F_Bon_Listen::abbvKlick()
{
    done(QDialog::Accepted);
}

// The choices are kept however the window is closed, as Escape also leads here through
// QDialog::reject. A second call would store the same values again, so no guard is needed.
void F_Bon_Listen::done(int ergebnis)
{
    for (std::size_t i = 0; i < 7; ++i)
        einstellwerte[Einstellslot::bonlistenspalten + i] = kon[i]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::bonlistenauswahl] = opti[1]->isChecked() ? 1 : 0;
    einstelltexte[Einstelltextslot::bonlistendatum] = tdat->text();
    QDialog::done(ergebnis);
}
