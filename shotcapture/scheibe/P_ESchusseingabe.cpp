/*
 * Runs the entry of single shots in one long-lived window. Each showing copies the shared
 * `schussringe` into the boxes; from then on a change in a box goes through `feldgeaendert`, which
 * checks it, has `summenberechnen` refresh the sums and moves the focus on. `m_fuellen` switches
 * that reaction off while the code itself fills boxes. OK or cancel passes the outcome to
 * `Ergebnisuebergabe` and hides the window, so the widgets and the tie-break settings are still
 * there at the next showing.
 */
#include "shotcapture/scheibe/P_ESchusseingabe.h"

#include "core/Schussuebergabe.h"
#include "core/Textprozeduren.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "shotcapture/scheibe/Ergebnisuebergabe.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace fensterbau;

namespace {

// A `QPointer` turns null by itself when the window is deleted, which is how `geladen` knows after
// `entladen` that it must build a new one.
QPointer<P_ESchusseingabe> geladeneseingabe;

QLabel* summenfeld(const QString& name, const QString& text)
{
    auto* feld = benannt(new QLabel(text), name);
    QFont fett = feld->font();
    fett.setBold(true);
    feld->setFont(fett);
    feld->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feld->setMinimumWidth(40);
    return feld;
}

void hintergrund(sevText* feld, const QString& farbe)
{
    // The colour is set on the inner line edit; a box that returns none simply stays as it is.
    if (QLineEdit* zeile = feld->eingabefeld())
        zeile->setStyleSheet(QStringLiteral("background-color: %1;").arg(farbe));
}

} // namespace

P_ESchusseingabe& P_ESchusseingabe::geladen()
{
    if (!geladeneseingabe) {
        geladeneseingabe = new P_ESchusseingabe;
        // The window has no parent that would delete it, so the end of the program has to.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, geladeneseingabe.data(), &QObject::deleteLater);
    }
    return *geladeneseingabe;
}

void P_ESchusseingabe::entladen()
{
    // Deleting a null pointer does nothing, so this may be called with no window loaded.
    delete geladeneseingabe.data();
}

P_ESchusseingabe::P_ESchusseingabe(QWidget* parent) : QDialog(parent)
{
    dialograhmeneinrichten(*this, QStringLiteral("P_ESchusseingabe"), QStringLiteral("Einzelschuß-Eingabe"));
    // Must come before the frames are built: `schussrahmen` and `ausschussrahmen` put the boxes
    // from `t` into their layouts.
    feldereinrichten();
    leeren = knopf(QStringLiteral("leeren"), QStringLiteral("Felder leeren"));
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    ok->setDefault(true);
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Abbrechen"));
    Bezeichnung1 = benannt(new QLabel(QStringLiteral("Taste + = 10er")), QStringLiteral("Bezeichnung1"));

    auto* unten = new QHBoxLayout;
    unten->addWidget(ausschussrahmen());
    unten->addWidget(gesamtrahmen());
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(leeren);
    knoepfe->addWidget(Bezeichnung1);
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbv);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(schussrahmen());
    anordnung->addLayout(unten);
    anordnung->addLayout(knoepfe);

    connect(leeren, &QPushButton::clicked, this, &P_ESchusseingabe::leerenKlick);
    connect(ok, &QPushButton::clicked, this, &P_ESchusseingabe::okKlick);
    connect(abbv, &QPushButton::clicked, this, &P_ESchusseingabe::abbvKlick);

    // Loaded once: the range confirmed last in this program run.
    t[60]->setText(ausschussvon);
    t[61]->setText(ausschussbis);
    opti[0]->setChecked(true);
    // Tab goes from the last shot to the first choice, through its two range boxes and then to the
    // second choice, as they are laid out.
    setTabOrder(t[59], opti[0]);
    setTabOrder(opti[0], t[60]);
    setTabOrder(t[60], t[61]);
    setTabOrder(t[61], opti[1]);
}

void P_ESchusseingabe::feldereinrichten()
{
    // Runs over all 62 boxes, so the range boxes 60 and 61 get the same key filter and signals as
    // the shots; `feldgeaendert` tells them apart by index.
    for (int i = 0; i < int(t.size()); ++i) {
        sevText* feld = textfeld(feldname("t", i), QString(), 2);
        feld->setStartbreiteTwips(450);
        feld->setRechtsbuendig(true);
        // `i` is captured by value, so each box keeps its own index after the loop has moved on.
        feld->setTastenfilter([this, i](int taste) { return tastefiltern(i, taste); });
        connect(feld, &sevText::textGeaendert, this, [this, i] { feldgeaendert(i); });
        connect(feld, &sevText::fokusErhalten, this, [this, i] { feldbetreten(i); });
        connect(feld, &sevText::fokusVerloren, this, [feld] { hintergrund(feld, QStringLiteral("white")); });
        t[std::size_t(i)] = feld;
    }
}

QWidget* P_ESchusseingabe::schussrahmen()
{
    auto* raster = new QGridLayout;
    for (int reihe = 0; reihe < 6; ++reihe) {
        // Row 2, for example, is labelled "21..30:" and holds the boxes 20 to 29.
        const QString text = QStringLiteral("%1..%2:").arg(10 * reihe + 1).arg(10 * reihe + 10);
        Label1[std::size_t(reihe)] = benannt(new QLabel(text), feldname("Label1", reihe));
        raster->addWidget(Label1[std::size_t(reihe)], reihe, 0);
        for (int spalte = 0; spalte < 10; ++spalte)
            raster->addWidget(t[std::size_t(10 * reihe + spalte)], reihe, spalte + 1);
        esumme[std::size_t(reihe)] = summenfeld(feldname("esumme", reihe), QStringLiteral("0"));
        raster->addWidget(esumme[std::size_t(reihe)], reihe, 11);
    }
    return rahmen(QStringLiteral("Einzelschüsse"), raster);
}

QWidget* P_ESchusseingabe::gesamtrahmen()
{
    esumme[6] = summenfeld(feldname("esumme", 6), QStringLiteral("0000"));
    esumme[8] = summenfeld(feldname("esumme", 8), QStringLiteral("/"));
    esumme[7] = summenfeld(feldname("esumme", 7), QStringLiteral("000"));
    auto* zeile = new QHBoxLayout;
    // The slash has index 8 but stands between total 6 and tie-break 7, hence this order.
    for (int i : {6, 8, 7})
        zeile->addWidget(esumme[std::size_t(i)]);
    return rahmen(QStringLiteral("Gesamtergebnis"), zeile);
}

QWidget* P_ESchusseingabe::ausschussrahmen()
{
    opti[0] = benannt(new QRadioButton(QStringLiteral("Den Schüssen")), QStringLiteral("opti_0"));
    opti[1] = benannt(new QRadioButton(QStringLiteral("Der Anzahl 10er")), QStringLiteral("opti_1"));
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(opti[0], 0);
    gruppe->addButton(opti[1], 1);
    // `idClicked` reports clicks by the user, not `setChecked` from code; whoever switches the
    // choice in code must recalculate himself, as `feldgeaendert` does.
    connect(gruppe, &QButtonGroup::idClicked, this, &P_ESchusseingabe::summenberechnen);
    Label1[6] = benannt(new QLabel(QStringLiteral("bis")), QStringLiteral("Label1_6"));

    auto* raster = new QGridLayout;
    raster->addWidget(opti[0], 0, 0);
    raster->addWidget(t[60], 0, 1);
    raster->addWidget(Label1[6], 0, 2);
    raster->addWidget(t[61], 0, 3);
    raster->addWidget(opti[1], 1, 0, 1, 4);
    return rahmen(QStringLiteral("Ausschußergebnis besteht aus..."), raster);
}

void P_ESchusseingabe::showEvent(QShowEvent* ereignis)
{
    // Runs at each showing, so shots typed earlier and then cancelled are overwritten with the
    // shared values.
    QDialog::showEvent(ereignis);
    aktivieren();
}

void P_ESchusseingabe::aktivieren()
{
    std::array<QString, 60> texte;
    // `schussringe` is also what `Schussanzeige` fills with the ring values of its last
    // evaluation, so those appear here as the starting values. A shot not fired stands as 0.
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = QString::number(schussringe[i]);
    schussfelderschreiben(texte);
    feldbetreten(0);
    // Needed because the boxes were filled with `m_fuellen` set, which suppresses the
    // recalculation a change would bring.
    summenberechnen();
    mauszeigernormal();
}

void P_ESchusseingabe::schussfelderschreiben(const std::array<QString, 60>& texte)
{
    // The flag falls back to its former value at the end of the scope. Without it each of the 60
    // texts could recalculate the sums and move the focus.
    const QScopedValueRollback<bool> fuellen(m_fuellen, true);
    for (std::size_t i = 0; i < texte.size(); ++i)
        t[i]->setText(texte[i]);
}

// "+" makes the box a ten (a change like any other) and is itself dropped;
// otherwise only digits, "*" and the editing keys pass.
int P_ESchusseingabe::tastefiltern(int index, int taste)
{
    if (taste == '+') {
        t[std::size_t(index)]->setText(QStringLiteral("10"));
        // 0 swallows the key; otherwise the "+" would be typed into the box as well. The move to
        // the next box comes from the text change, not from here.
        return 0;
    }
    return zifferntastefiltern(taste);
}

// Every accepted keystroke in a shot box completes that shot and moves on;
// the range boxes keep the focus and choose the range as the tie-break.
void P_ESchusseingabe::feldgeaendert(int index)
{
    if (m_fuellen)
        return;
    // The index is tested first, so the shot check is not applied to the range boxes.
    if (index < Einzelschussrechnung::schussfelder
        && !Einzelschussrechnung::schussfeldgueltig(t[std::size_t(index)]->text())) {
        // Refused, not taken: the box is emptied and keeps the focus.
        {
            // Emptying the box is a change too; the flag keeps it from entering this method again.
            // The inner block ends the flag before the sums and the focus are handled.
            const QScopedValueRollback<bool> fuellen(m_fuellen, true);
            t[std::size_t(index)]->setText(QString());
        }
        summenberechnen();
        feldbetreten(index);
        return;
    }
    summenberechnen();
    if (index < Einzelschussrechnung::schussfelder) {
        // After the last shot, index 59, this leads to box 60, the start of the tie-break range,
        // so the index stays within `t`.
        feldbetreten(index + 1);
        return;
    }
    if (!opti[0]->isChecked()) {
        opti[0]->setChecked(true);
        // The first calculation still used the count of tens; with the choice switched to the
        // range the tie-break value must be worked out again.
        summenberechnen();
    }
}

void P_ESchusseingabe::feldbetreten(int index)
{
    sevText* feld = t[std::size_t(index)];
    hintergrund(feld, QStringLiteral("yellow"));
    if (QLineEdit* zeile = feld->eingabefeld()) {
        // Gaining the focus calls this method again through `fokusErhalten`; asking for it just
        // when it is missing keeps the two from chasing each other.
        if (!zeile->hasFocus())
            zeile->setFocus(Qt::OtherFocusReason);
        // With the old text selected, the next keystroke replaces it instead of being appended:
        // typing 9 over "0" gives "9", not "09".
        zeile->selectAll();
    }
}

Einzelschussrechnung::Felder P_ESchusseingabe::felder() const
{
    Einzelschussrechnung::Felder texte;
    for (std::size_t i = 0; i < texte.size(); ++i)
        texte[i] = t[i]->text();
    return texte;
}

void P_ESchusseingabe::summenberechnen()
{
    // The last argument is true when the tie-break counts tens; the two range texts are passed in
    // either case.
    const auto summen = Einzelschussrechnung::berechnen(felder(), t[60]->text(), t[61]->text(), !opti[0]->isChecked());
    for (std::size_t reihe = 0; reihe < summen.serien.size(); ++reihe) {
        const QString text = QString::number(summen.serien[reihe]);
        // A keystroke usually changes one series, so labels whose text stays the same are left
        // alone.
        if (esumme[reihe]->text() != text)
            esumme[reihe]->setText(text);
    }
    esumme[6]->setText(summen.ringetext());
    esumme[7]->setText(summen.ausschusstext());
}

void P_ESchusseingabe::okKlick()
{
    ausschussvon = t[60]->text();
    // Brought to exactly two characters: "5" becomes "5 ", and a longer text is cut. The start of
    // the range is stored as typed.
    ausschussbis = t[61]->text().leftJustified(2, QLatin1Char(' '), true);
    // Calculated afresh from the boxes, so what is handed over does not depend on the label texts.
    const auto summen = Einzelschussrechnung::berechnen(felder(), t[60]->text(), t[61]->text(), !opti[0]->isChecked());
    Ergebnisuebergabe::einzelschussuebergeben(summen.ringe, summen.ausschuss, Einzelschussrechnung::werte(felder()));
    // Hides instead of closing for good; `geladen` goes on returning this same window.
    hide();
}

void P_ESchusseingabe::abbvKlick()
{
    Ergebnisuebergabe::einzelschussabbrechen();
    hide();
}

// Escape and the close box cancel.
void P_ESchusseingabe::reject()
{
    // `QDialog::reject` alone would hide the window without telling `Ergebnisuebergabe` of the
    // cancel.
    abbvKlick();
}

void P_ESchusseingabe::leerenKlick()
{
    // Clears the 60 shot boxes in one go and then calculates once. The range boxes and the
    // tie-break choice are not touched.
    std::array<QString, 60> nullen;
    nullen.fill(QStringLiteral("0"));
    schussfelderschreiben(nullen);
    summenberechnen();
    hintergrund(t[0], QStringLiteral("white"));
    t[0]->setFocus();
}
