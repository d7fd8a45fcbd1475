/*
 * Shows the label sheet's settings for editing and keeps them in m_werte, where the rules are
 * applied. The constructor creates the fields, places them in two frames, reads the label file and
 * then fills the fields. Typing goes straight into m_werte, leaving a field applies its rule and
 * shows the result, and closing runs a last check before the dialog is hidden. m_zeigt marks the
 * times when the code itself sets field texts, so that these changes are not taken for typing.
 */
#include "office/serienbrief/S_Etikettengroesse.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

using fensterbau::feldname;

} // namespace

S_Etikettengroesse::S_Etikettengroesse(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Etikettengröße"),
                                       QStringLiteral("Etikettengröße festlegen"));
    for (int i = 0; i < Etikettenwerte::anzahl; ++i) {
        // The four counts and start positions, fields 6 to 9, are the short ones; distances and
        // shifts get more room.
        const bool kurz = i >= Etikettenwerte::spaltenzahl && i <= Etikettenwerte::startzeile;
        t[i] = fensterbau::textfeld(feldname("t", i), QString(), kurz ? 2 : 4, this);
        // Only the two shifts, the last fields of the enum, accept a minus sign; leaving the field
        // turns a negative number into 0.
        t[i]->setErlaubteZeichen(i >= Etikettenwerte::verschiebunglinks ? QStringLiteral("-0123456789")
                                                                         : QStringLiteral("0123456789"));
        t[i]->setStartbreiteTwips(kurz ? 500 : 700);
        // Typed text is stored at once and unchecked, so m_werte can hold half a number, such as
        // the "7" of "70", until the field is left.
        connect(t[i], &sevText::textGeaendert, this, [this, i](const QString& text) {
            if (!m_zeigt)
                m_werte.setText(i, text);
        });
        connect(t[i], &sevText::fokusVerloren, this, [this, i] { feldVerlassen(i); });
    }
    befehl1 = fensterbau::knopf(QStringLiteral("befehl1"), QStringLiteral("Windows-Druckereinstellung"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&Schließen"), this);
    connect(befehl1, &QPushButton::clicked, this, [this] { druckereinrichten(this); });
    connect(hilfe, &QPushButton::clicked, this, [] {
        // The topic has to be set before the help is called, as the call itself takes no argument.
        hilfetext = QStringLiteral("S_Etikettengröße");
        hilfezeigen();
    });
    connect(ok, &QPushButton::clicked, this, [this] { schliessenKlick(); });

    // Both frames place fields out of t, so they can be built only after the loop above has
    // created them.
    auto* oben = new QHBoxLayout;
    oben->addWidget(bogenBauen());
    oben->addWidget(abstaendeBauen());
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben);
    anordnung->addLayout(fensterbau::knopfreihe({befehl1, hilfe, ok}));

    // Needs no check of the result: a missing file leaves the defaults, which are then shown like
    // read values.
    m_werte.dateiLesen(datenordner + Etikettenwerte::dateiname());
    werteZeigen();
}

// The sheet's counts and the first label of the next print; the picture of
// a label sheet only explains the numbered distances.
QWidget* S_Etikettengroesse::bogenBauen()
{
    auto* gitter = new QGridLayout;
    auto* bild = new QLabel(QStringLiteral("Etikettenbogen\n\n"
                                           "1: linker Rand   2: oberer Rand\n"
                                           "3: Breite   4: Höhe\n"
                                           "5: Spaltenabstand   6: Zeilenabstand"));
    bild->setFrameShape(QFrame::Box);
    bild->setMargin(4);
    gitter->addWidget(bild, 0, 0, 1, 4);
    // Lays out one row as words, field, words. It is called for fields from spaltenzahl on only,
    // so the upper bound alone is enough to tell the short ones.
    const auto zeile = [&](int reihe, const QString& vor, int feld, const QString& nach) {
        gitter->addWidget(new QLabel(vor), reihe, 0);
        // A field as wide as its numbers: the words after it stay beside it.
        const bool kurz = feld <= Etikettenwerte::startzeile;
        t[feld]->setFixedWidth(steuerelemente::twipsInPixel(kurz ? 600 : 800, t[feld]));
        gitter->addWidget(t[feld], reihe, 1);
        gitter->addWidget(new QLabel(nach), reihe, 2);
    };
    zeile(1, QStringLiteral("Anzahl Etiketten waagerecht (Spalten)"), Etikettenwerte::spaltenzahl, QString());
    zeile(2, QStringLiteral("Anzahl Etiketten senkrecht (Zeilen)"), Etikettenwerte::zeilenzahl, QString());
    zeile(3, QStringLiteral("Der Ausdruck beginnt bei der"), Etikettenwerte::startspalte,
          QStringLiteral("ten Etikette von links"));
    zeile(4, QString(), Etikettenwerte::startzeile, QStringLiteral("ten Etikette von oben"));
    zeile(5, QStringLiteral("Gesamtverschiebung"), Etikettenwerte::verschiebunglinks,
          QStringLiteral("mm nach links"));
    zeile(6, QStringLiteral("und"), Etikettenwerte::verschiebungoben, QStringLiteral("mm nach oben"));
    // The empty fourth column takes the spare width, which keeps the words next to their fields.
    gitter->setColumnStretch(3, 1);
    return fensterbau::rahmen(QStringLiteral("Etikettenformat einstellen"), gitter);
}

QWidget* S_Etikettengroesse::abstaendeBauen()
{
    auto* gitter = new QGridLayout;
    // The numbers 1 to 6 match the legend in bogenBauen() only because the first six fields of the
    // enum stand in that order.
    for (int i = 0; i <= Etikettenwerte::zeilenabstand; ++i) {
        gitter->addWidget(new QLabel(QString::number(i + 1)), i, 0);
        gitter->addWidget(t[i], i, 1);
    }
    // Row 6, below the six fields, takes the spare height and keeps them together at the top.
    gitter->setRowStretch(6, 1);
    return fensterbau::rahmen(QStringLiteral("Abstände in mm (Millimeter)"), gitter);
}

void S_Etikettengroesse::werteZeigen()
{
    // Without the mark, each setText() would come back through textGeaendert and be stored as if
    // typed.
    m_zeigt = true;
    for (int i = 0; i < Etikettenwerte::anzahl; ++i)
        t[i]->setText(m_werte.text(i));
    m_zeigt = false;
}

void S_Etikettengroesse::aktivieren()
{
    fensterbau::mauszeigernormal();
}

void S_Etikettengroesse::feldVerlassen(int i)
{
    // The rule works on the stored text, so the field is taken over first. It changes this field
    // alone, which is why only this one is shown again; the counts it may compare with are already
    // up to date from typing.
    m_werte.setText(i, t[i]->text());
    m_werte.feldVerlassen(i);
    m_zeigt = true;
    t[i]->setText(m_werte.text(i));
    m_zeigt = false;
}

void S_Etikettengroesse::schliessenKlick()
{
    // Cut values are shown before the message, so the fields already agree with what it says.
    if (m_werte.schliessenPruefen()) {
        werteZeigen();
        meldung(QStringLiteral("Sie haben die maximal möglichen Größen überschritten. Die Ettikettengrößen wurden "
                               "entsprechend verkleinert."));
    }
    // Hiding leaves the dialog and its values in place. This way out does not write the label
    // file.
    hide();
}

// Escape and the window's close button arrive here, so they get the same check as the button. The
// dialog must end up hidden, as QDialog ignores a close request while it is still visible.
void S_Etikettengroesse::reject()
{
    schliessenKlick();
}
