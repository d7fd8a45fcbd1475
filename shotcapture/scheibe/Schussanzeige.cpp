/*
 * Shows received shot records as a picture and as figures. The records belong to whoever supplies
 * `m_empfang`; this widget reads them anew through `lesen` for each drawing and keeps no copy.
 * `schusszeichnen` is the central path: it evaluates the records, places the markers on the
 * current target and passes the figures to `zahlenzeigen`, which also fills the shared
 * `schussringe`. A new target type, a new range or a quarter turn ends there; a changed tie-break
 * range goes through `ausschusszeigen`, which leaves the picture alone.
 */
#include "shotcapture/scheibe/Schussanzeige.h"

#include "core/Schussuebergabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"
#include "shotcapture/scheibe/Scheibenbild.h"
#include "shotcapture/scheibe/Scheibenwahl.h"
#include "shotcapture/scheibe/Schussbild.h"
#include "shotcapture/scheibe/Schussdatensatz.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace fensterbau;

namespace {

QLabel* zahlfeld(const QString& name, const QString& text)
{
    auto* feld = benannt(new QLabel(text), name);
    feld->setAlignment(Qt::AlignCenter);
    QFont fett = feld->font();
    fett.setBold(true);
    feld->setFont(fett);
    return feld;
}

QListWidget* zahlenliste(const QString& name)
{
    auto* liste = benannt(new QListWidget, name);
    liste->setFont(festbreitenschrift());
    return liste;
}

} // namespace

QFont festbreitenschrift()
{
    QFont schrift(QStringLiteral("Courier New"));
    // Where "Courier New" is not installed, the hint asks for another typewriter font, so that the
    // columns of the lists still line up.
    schrift.setStyleHint(QFont::TypeWriter);
    return schrift;
}

Schussanzeige::Schussanzeige(QWidget* parent) : QWidget(parent)
{
    Picture1 = new Scheibenbild;
    wahl = new Scheibenwahl;
    Command1 = knopf(QStringLiteral("Command1"), QStringLiteral("Schußbild um 90° drehen"));
    bilddruckenknopf = knopf(QStringLiteral("bilddrucken"), QStringLiteral("Wertung ausdrucken"));

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(ausschussrahmen());
    rechts->addWidget(ergebnisrahmen());
    rechts->addWidget(statistikrahmen(), 1);

    auto* seite = new QVBoxLayout;
    seite->addWidget(wahl);
    seite->addWidget(Command1);
    seite->addWidget(bilddruckenknopf);

    auto* anordnung = new QHBoxLayout(this);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addLayout(seite);
    anordnung->addWidget(Picture1, 1);
    anordnung->addLayout(rechts);

    // The target must be changed first: `schusszeichnen` places the markers by the geometry stored
    // in `Picture1`, and `scheibezeichnen` resets figures that the second call then fills again.
    connect(wahl, &Scheibenwahl::artGewaehlt, this, [this](int art) {
        scheibezeichnen(art);
        schusszeichnen(1, 60);
    });
    connect(wahl, &Scheibenwahl::bereichGewaehlt, this, &Schussanzeige::schusszeichnen);
    connect(Command1, &QPushButton::clicked, this, &Schussanzeige::vierteldrehung);
    connect(bilddruckenknopf, &QPushButton::clicked, this, &Schussanzeige::bilddrucken);
    // Comes last because it writes to labels and lists that the frame methods above create. It
    // also zeroes the shared `schussringe`, so building this widget discards ring values left
    // there.
    scheibezeichnen(0);
}

QWidget* Schussanzeige::ausschussrahmen()
{
    opti[0] = benannt(new QRadioButton(QStringLiteral("Den Schüssen")), QStringLiteral("opti_0"));
    opti[1] = benannt(new QRadioButton(QStringLiteral("Der Anzahl 10er")), QStringLiteral("opti_1"));
    t[0] = textfeld(QStringLiteral("t_0"), QString(), 2);
    t[1] = textfeld(QStringLiteral("t_1"), QString(), 2);
    // A change in these boxes leads to `ausschusszeigen`, which writes to `bezaus`; that label is
    // made later, in `ergebnisrahmen`, so the boxes must not be given a text before then.
    for (sevText* feld : t) {
        feld->setFormat(sevText::Format::Ganzzahl);
        feld->setStartbreiteTwips(500);
        feld->setMaximumWidth(80);
        // A new range counts at once, not only at the next drawing.
        connect(feld, &sevText::textGeaendert, this, &Schussanzeige::ausschusszeigen);
    }
    opti[0]->setChecked(true);
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(opti[0], 0);
    gruppe->addButton(opti[1], 1);
    // A click on either choice recalculates and shows shots 1 to 60 again, even if a smaller range
    // was on view.
    connect(gruppe, &QButtonGroup::idClicked, this, [this] { schusszeichnen(1, 60); });

    auto* raster = new QGridLayout;
    raster->addWidget(opti[0], 0, 0);
    raster->addWidget(t[0], 0, 1);
    raster->addWidget(new QLabel(QStringLiteral("bis")), 0, 2);
    raster->addWidget(t[1], 0, 3);
    raster->addWidget(opti[1], 1, 0, 1, 4);
    return rahmen(QStringLiteral("Ausschußergebnis besteht aus"), raster);
}

QWidget* Schussanzeige::ergebnisrahmen()
{
    bezerg = zahlfeld(QStringLiteral("bezerg"), QStringLiteral("0"));
    bezaus = zahlfeld(QStringLiteral("bezaus"), QStringLiteral("0"));
    bezkomma = zahlfeld(QStringLiteral("bezkomma"), QStringLiteral("0.0"));
    auto* gesamt = new QHBoxLayout;
    gesamt->addWidget(bezerg);
    gesamt->addWidget(new QLabel(QStringLiteral("/")));
    gesamt->addWidget(bezaus);
    auto* komma = new QHBoxLayout;
    komma->addWidget(bezkomma);
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(rahmen(QStringLiteral("Gesamt-Ergebnis"), gesamt));
    anordnung->addWidget(rahmen(QStringLiteral("Erg. mit Komma"), komma));
    return zeile;
}

QWidget* Schussanzeige::statistikrahmen()
{
    Label2 = benannt(new QLabel(Schussauswertung::anzahlueberschrift), QStringLiteral("Label2"));
    bezanzahl = benannt(new QLabel(QStringLiteral("Anzahl:")), QStringLiteral("bezanzahl"));
    for (QLabel* l : {Label2, bezanzahl})
        l->setFont(festbreitenschrift());
    auto* zaehlung = new QVBoxLayout;
    zaehlung->addWidget(Label2);
    zaehlung->addWidget(bezanzahl);

    lischuss = zahlenliste(QStringLiteral("lischuss"));
    li10erserie = zahlenliste(QStringLiteral("li10erserie"));
    auto* einzeln = new QHBoxLayout;
    einzeln->addWidget(lischuss, 4);
    einzeln->addWidget(li10erserie, 1);

    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(rahmen(QStringLiteral("Einzelschuß-Statistik"), zaehlung));
    anordnung->addWidget(rahmen(QStringLiteral("Einzelschüsse"), einzeln), 1);
    return spalte;
}

void Schussanzeige::empfangsetzen(Empfang empfang)
{
    // Both functions in it may be empty; the methods here test them before each call. Setting them
    // draws nothing yet.
    m_empfang = std::move(empfang);
}

Schussauswertung::Ausschussregel Schussanzeige::ausschussregel() const
{
    // The two texts are passed on as typed, even when the tens are counted.
    return {opti[1]->isChecked(), t[0]->text(), t[1]->text()};
}

void Schussanzeige::ausschussregelsetzen(const Schussauswertung::Ausschussregel& regel)
{
    // Set before the texts, so that a recalculation started by a changed text already sees the new
    // choice. `setChecked` raises no `idClicked`, so this method does not redraw the shots.
    opti[regel.zehner ? 1 : 0]->setChecked(true);
    t[0]->setText(regel.von);
    t[1]->setText(regel.bis);
}

void Schussanzeige::scheibezeichnen(int art)
{
    // These are the values `P_ESchusseingabe` starts from when shown; after a change of target it
    // would otherwise offer the old shots until the next evaluation.
    schussringe.fill(0);
    lischuss->clear();
    bezanzahl->setText(QStringLiteral("Anzahl:"));
    bezerg->setText(QStringLiteral("0"));
    bezaus->setText(QStringLiteral("0"));
    bezkomma->setText(QStringLiteral("0.0"));
    Picture1->scheibezeichnen(art);
    // `Picture1` keeps its markers when the target changes, and they were placed for the former
    // geometry.
    Picture1->markenverbergen();
}

void Schussanzeige::schusszeichnen(int von, int bis)
{
    // Without a source the evaluation runs on an empty list, which resets the figures in the same
    // way as a source without shots.
    const QStringList empfangen = m_empfang.lesen ? m_empfang.lesen() : QStringList();
    const auto ergebnis = Schussauswertung::auswerten(empfangen, ausschussregel());
    if (ergebnis.mehralshoechst)
        meldung(Schussauswertung::mehralssechzigtext);
    // `von` and `bis` go no further than the picture. With "11 - 20" the markers are limited to
    // those shots, while total, tie-break value and lists still cover the whole evaluation.
    Picture1->schuessesetzen(
        Schussbild::platzieren(Schussbild::ausSaetzen(ergebnis.saetze), von, bis, Picture1->scheibe()));
    if (ergebnis.saetze.isEmpty())
        Picture1->markenverbergen();
    zahlenzeigen(ergebnis);
}

void Schussanzeige::zahlenzeigen(const Schussauswertung::Ergebnis& ergebnis)
{
    // Zeroed first, since the loop writes just as many values as there are shots: after 60 shots,
    // a new set of 40 would otherwise keep the old values in places 41 to 60. `ringwerte` must not
    // be longer than `schussringe`.
    schussringe.fill(0);
    for (int i = 0; i < ergebnis.ringwerte.size(); ++i)
        schussringe[std::size_t(i)] = ergebnis.ringwerte[i];
    // `addItems` appends, so each list is emptied before it is filled.
    lischuss->clear();
    lischuss->addItems(ergebnis.schusszeilen());
    li10erserie->clear();
    li10erserie->addItems(ergebnis.serien());
    bezanzahl->setText(ergebnis.anzahltext());
    bezerg->setText(ergebnis.ergebnistext());
    bezaus->setText(ergebnis.ausschusstext());
    bezkomma->setText(ergebnis.kommatext());
}

void Schussanzeige::ausschusszeigen()
{
    const QStringList empfangen = m_empfang.lesen ? m_empfang.lesen() : QStringList();
    // Evaluates the records again but takes the tie-break text alone, so typing in the range boxes
    // keeps the shots on view and does not bring up the message about too many shots.
    bezaus->setText(Schussauswertung::auswerten(empfangen, ausschussregel()).ausschusstext());
}

void Schussanzeige::vierteldrehung()
{
    // Turning needs both directions: the turned records must go back to their owner, because the
    // drawing below reads them from there again. If either function is empty the records stay as
    // they are and are merely redrawn.
    if (m_empfang.lesen && m_empfang.schreiben) {
        QStringList gedreht;
        for (const QString& satz : m_empfang.lesen())
            gedreht << Schussdatensatz::vierteldrehung(satz);
        // Written back in one piece after the loop, so the source does not change while it is
        // being read.
        m_empfang.schreiben(gedreht);
    }
    schusszeichnen(1, 120);
}

void Schussanzeige::bilddrucken()
{
    // Prints the whole top-level window this widget sits in, not just the widget. The result is an
    // error text; an empty one means there is nothing to report.
    const QString fehler = fensterdrucken(*window());
    if (!fehler.isEmpty())
        meldung(fehler, Symbol::Warnung);
}
