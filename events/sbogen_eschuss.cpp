/*
 * Shows the arrow sheet of one archer and keeps its sums in step with the input. The widgets
 * themselves hold the data: blatt copies them into a Pfeilauswertung::Blatt, Pfeilauswertung works
 * on that copy, and anzeigen writes it back and passes the totals on through ergebnisanzeigen.
 * While the program writes, m_programmsetzt keeps the sum boxes from starting a calculation of
 * their own. Typed keys reach the arrow fields by way of eventFilter and pfeiltaste, and the owner
 * learns of arrow input through markieren.
 */
#include "events/sbogen_eschuss.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

const char* const zeilenbeschriftungen[] = {"1..6:", "7..12", "13..18", "19..24", "25..30", "31..36",
                                             "37..42", "43..48", "49..54", "55..60", "61..66", "67..72"};

void feldfarbe(QLineEdit& feld, bool gelb)
{
    feld.setStyleSheet(gelb ? QStringLiteral("background: yellow") : QStringLiteral("background: white"));
}

} // namespace

sbogen_eschuss::sbogen_eschuss(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("sbogen_eschuss"), QStringLiteral("Pfeile Auswertung"));
    aufbauen();
}

void sbogen_eschuss::aufbauen()
{
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Pfeileingabe:")), 0, 1, 1, 6);
    raster->addWidget(new QLabel(QStringLiteral("X´er")), 0, 7);
    raster->addWidget(new QLabel(QStringLiteral("Summe")), 0, 8);
    for (int r = 0; r < Bogenzeile::passenanzahl; ++r) {
        // From the seventh end on the rows move down by one: r = 5 stands in grid row 6, r = 6 in
        // row 8. Row 7 is left free for the first subtotal.
        const int zeile = r + 1 + (r >= 6 ? 1 : 0);
        raster->addWidget(new QLabel(QString::fromLatin1(zeilenbeschriftungen[r])), zeile, 0);
        for (int s = 0; s < 6; ++s) {
            // Arrows are numbered through all ends: the third arrow of the second end (r = 1, s =
            // 2) is field 8.
            const int i = r * 6 + s;
            t[std::size_t(i)] = benannt(new QLineEdit, feldname("t", i));
            t[std::size_t(i)]->setMaxLength(2);
            t[std::size_t(i)]->setFixedWidth(34);
            t[std::size_t(i)]->installEventFilter(this);
            // textEdited is sent for edits by the user, such as a paste with the mouse, and not
            // for setText, so correcting the text here does not call this code again.
            connect(t[std::size_t(i)], &QLineEdit::textEdited, this, [this, i](const QString& text) {
                const QString eintrag = Pfeilauswertung::pfeileintrag(text);
                if (eintrag != text)
                    t[std::size_t(i)]->setText(eintrag);
                bogenberechnen();
                // The callbacks are set by the owner after construction and may be empty; calling
                // an empty std::function would throw.
                if (markieren)
                    markieren(true);
            });
            raster->addWidget(t[std::size_t(i)], zeile, s + 1);
        }
        xer[std::size_t(r)] = benannt(new QLabel, feldname("xer", r));
        esumme[std::size_t(r)] = benannt(new QLabel, feldname("esumme", r));
        raster->addWidget(xer[std::size_t(r)], zeile, 7);
        raster->addWidget(esumme[std::size_t(r)], zeile, 8);
    }
    const int breiten[] = {3, 2, 2, 3, 2, 2, 3, 2, 2};
    for (int i = 0; i < 9; ++i) {
        gsumme[std::size_t(i)] = benannt(new QLineEdit, feldname("gsumme", i));
        gsumme[std::size_t(i)]->setMaxLength(breiten[i]);
        gsumme[std::size_t(i)]->setFixedWidth(44);
        // textChanged also fires when the program sets a box, which is why boxGeaendert has to
        // look at m_programmsetzt.
        connect(gsumme[std::size_t(i)], &QLineEdit::textChanged, this, [this, i] { boxGeaendert(i); });
    }
    // Lays out three neighbouring boxes from index `erste`: rings, tens and X. Boxes 0 to 2 belong
    // to the first half, 3 to 5 to the second and 6 to 8 to the total.
    const auto haelfte = [this, raster](int zeile, const QString& titel, int erste) {
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(new QLabel(titel));
        const QString namen[] = {QStringLiteral("Ergebnis"), QStringLiteral("10er"), QStringLiteral("X´er")};
        for (int k = 0; k < 3; ++k) {
            reihe->addWidget(new QLabel(namen[k]));
            reihe->addWidget(gsumme[std::size_t(erste + k)]);
        }
        reihe->addStretch();
        raster->addLayout(reihe, zeile, 0, 1, 9);
    };
    haelfte(7, QStringLiteral("Zwischenergebnis:"), 0);
    haelfte(14, QStringLiteral("Zwischenergebnis:"), 3);
    haelfte(15, QStringLiteral("Gesamtergebnis:"), 6);

    tx = benannt(new QLineEdit, QStringLiteral("tx"));
    tx->setMaxLength(20);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    leeren = fensterbau::knopf(QStringLiteral("leeren"), QStringLiteral("Felder leeren"));
    auto* schreiber = new QHBoxLayout;
    schreiber->addWidget(new QLabel(QStringLiteral("Schreiber:")));
    schreiber->addWidget(tx);
    schreiber->addWidget(new QLabel(QStringLiteral("Taste + = 10er")));
    schreiber->addWidget(new QLabel(QStringLiteral("Taste x = X´er")));

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(raster);
    anordnung->addLayout(schreiber);
    anordnung->addLayout(fensterbau::knopfreihe({leeren, ok}));
    connect(ok, &QPushButton::clicked, this, &sbogen_eschuss::okKlick);
    connect(leeren, &QPushButton::clicked, this, &sbogen_eschuss::sbogenleeren);
}

Pfeilauswertung::Blatt sbogen_eschuss::blatt() const
{
    Pfeilauswertung::Blatt b;
    for (std::size_t i = 0; i < t.size(); ++i)
        b.pfeile[i] = t[i]->text();
    for (std::size_t e = 0; e < xer.size(); ++e) {
        b.xer[e] = xer[e]->text();
        b.esumme[e] = esumme[e]->text();
    }
    for (std::size_t i = 0; i < gsumme.size(); ++i)
        b.gsumme[i] = gsumme[i]->text();
    return b;
}

// Writes a whole sheet back. Without the flag the first sum box set would already start
// boxGeaendert, which would build totals from a mixture of new and old boxes.
void sbogen_eschuss::anzeigen(const Pfeilauswertung::Blatt& b)
{
    m_programmsetzt = true;
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i]->setText(b.pfeile[i]);
    for (std::size_t e = 0; e < xer.size(); ++e) {
        xer[e]->setText(b.xer[e]);
        esumme[e]->setText(b.esumme[e]);
    }
    for (std::size_t i = 0; i < gsumme.size(); ++i)
        gsumme[i]->setText(b.gsumme[i]);
    m_programmsetzt = false;
    if (ergebnisanzeigen)
        ergebnisanzeigen(b.gsumme[6], b.gsumme[8], b.gsumme[7]);
}

// A half-time sum typed by hand changes the totals at once. Boxes 6 to 8 are results and start
// nothing, and only these three are written, so the box being typed in keeps its cursor.
void sbogen_eschuss::boxGeaendert(int box)
{
    if (m_programmsetzt || box >= 6)
        return;
    Pfeilauswertung::Blatt b = blatt();
    Pfeilauswertung::summenbilden(b);
    m_programmsetzt = true;
    for (int i = 6; i < 9; ++i)
        gsumme[std::size_t(i)]->setText(b.gsumme[std::size_t(i)]);
    m_programmsetzt = false;
}

// Loads an archer's stored arrows, sums and scorer. The sums are placed in the sheet before
// berechnen runs, so the calculation starts from the stored values, and the display follows in one
// go.
void sbogen_eschuss::fuellen(const Bogenzeile::Schuetze& s)
{
    Pfeilauswertung::Blatt b = blatt();
    b.pfeile = s.pfeile;
    tx->setText(s.schreiber);
    for (int box : {0, 2, 6, 8, 1, 3, 4, 5, 7})
        Pfeilauswertung::boxsetzen(b, box, s.gsumme[std::size_t(box)]);
    Pfeilauswertung::berechnen(b);
    anzeigen(b);
}

void sbogen_eschuss::bogenberechnen()
{
    Pfeilauswertung::Blatt b = blatt();
    Pfeilauswertung::berechnen(b);
    anzeigen(b);
}

// Empties the sheet and withdraws the open-input mark. The scorer's name in tx is not part of the
// Blatt and stays for the next archer.
void sbogen_eschuss::sbogenleeren()
{
    Pfeilauswertung::Blatt b = blatt();
    Pfeilauswertung::leeren(b);
    anzeigen(b);
    feldfarbe(*t[0], false);
    if (markieren)
        markieren(false);
}

// Turns one key into the entry of an arrow field and moves on to the next, so an end can be typed
// without Tab; the last field keeps the focus. Tens and X have keys of their own, as the labels on
// the sheet say.
void sbogen_eschuss::pfeiltaste(int feld, int taste)
{
    QLineEdit& f = *t[std::size_t(feld)];
    const QString neu = Pfeilauswertung::pfeiltaste(f.text(), taste);
    if (neu != f.text()) {
        f.setText(neu);
        // setText sends no textEdited, so the sums have to be brought up to date here.
        bogenberechnen();
    }
    if (feld < Bogenzeile::pfeilanzahl - 1)
        t[std::size_t(feld + 1)]->setFocus();
    if (markieren)
        markieren(true);
}

// Calculating once more sends the latest totals to the owner, including sums typed by hand. The
// dialog is only hidden, so its fields can still be read afterwards.
void sbogen_eschuss::okKlick()
{
    bogenberechnen();
    hide();
}

bool sbogen_eschuss::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // The position in t gives the number of the arrow field; objects outside t go straight to
    // QDialog.
    const auto it = std::find(t.begin(), t.end(), objekt);
    if (it != t.end()) {
        QLineEdit& feld = **it;
        if (ereignis->type() == QEvent::FocusIn) {
            feldfarbe(feld, true);
            feld.selectAll();
        } else if (ereignis->type() == QEvent::FocusOut) {
            feldfarbe(feld, false);
        } else if (ereignis->type() == QEvent::KeyPress) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            const QString text = taste->text();
            // Keys without text, such as the cursor keys, and Tab go on to Qt, so moving between
            // the fields still works. For the others returning true keeps the line edit from
            // inserting the character a second time.
            if (!text.isEmpty() && text.at(0) != QLatin1Char('\t')) {
                pfeiltaste(int(it - t.begin()), text.at(0).unicode());
                return true;
            }
        }
    }
    return QDialog::eventFilter(objekt, ereignis);
}
