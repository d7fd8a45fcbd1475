/*
 * Builds the page on which a ranking is chosen and started, in one form for the tournament and
 * another for the championship, and carries the choice through to the finished list. The
 * constructor creates the controls of one form only, so code that serves both must test
 * m_art.turnier or the pointer first. einstellungenLaden fills the controls from the shared
 * einstellwerte and einstellungenSpeichern writes them back. A click gathers the options, lets the
 * ranking fill a report and certificate rows, and hands both to berichtZeigen, which raises
 * listeGezeigt once the list is shown.
 */
#include "competitions/Wertungsreiter.h"

#include "competitions/Eingabereiter.h"
#include "competitions/Meisterschaftswertung.h"
#include "competitions/Turnierwertung.h"
#include "competitions/Wettkampfbau.h"
#include "competitions/Wettkampfbericht.h"
#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;

namespace S = Einstellslot;

namespace {

// Caption before the count field, the field, caption after it (empty: none).
struct Modustext
{
    const char* vor;
    int zaehlfeld;
    const char* nach;
};

// The position in this table is the mode number that Turnieroptionen carries, so rows cannot be
// moved or inserted without changing the ranking. A count field of -1 means the mode has none; the
// other numbers must agree with zaehlfeldmodus and with the fields the ranking reads.
const Modustext modustexte[12] = {
    {"Einzelwertung nach Ringen: Alle Ergebniseingaben zusammenaddieren  (geprüft wird dabei nur der Nach- und Vorname)", -1, ""},
    {"Einzelwertung nach Ringen: Es sollen die", 0, "besten Ergebnisse zusammenaddiert werden (geprüft wird dabei nur der Nach- und Vorname)"},
    {"Mannschaftswertung nach Ringen: Es sollen je Verein und Disziplin alle Schützen berücksichtigt werden", -1, ""},
    {"Mannschaftswertung nach Ringen: Es sollen je Verein und Disziplin die", 1, "besten Schützen berücksichtigt werden"},
    {"Mannschaftswertung nach Ringen: Es sollen je Verein und Disziplin die", 2,
     "besten Schützen zusammengefaßt werden. Weitere Schützen kommen automatisch in die zweite, dritte... Mannschaft usw."},
    {"Spezialwertung nach Ringen+Teiler: Ergebnis in Ringen abzüglich geschossenen Teiler = Wertungsergebnis", -1, ""},
    {"Spezialwertung nach Ringen+Teiler: Max. mögliche Ringzahl", 3,
     "abzüglich geschossene Ringzahl zuzüglich Teiler = Wertungsergebnis"},
    {"Einzelwertung nach Ringen: Es wird jede Ergebniseingabe getrennt für die Einzelwertung gewertet", -1, ""},
    {"Einzelwertung nach Teilern: Es wird jede Ergebniseingabe getrennt für die Einzelwertung gewertet", -1, ""},
    {"Einzelwertung nach Teilern: Alle Teilereingaben zusammenaddieren  (geprüft wird dabei nur der Nach- und Vorname)", -1, ""},
    {"Einzelwertung nach Teilern: Es sollen die", 4, "besten Teiler zusammenaddiert werden (geprüft wird dabei nur der Nach- und Vorname)"},
    {"Einzelwertung nach Ringen: Es zählt das beste Ergebnis. Alle anderen Ergebnisse gelten als Deckserie (geprüft wird dabei nur der Nach- und Vorname)", -1, ""}};

// The mode each count field belongs to.
constexpr int zaehlfeldmodus[5] = {1, 3, 4, 6, 10};

// Where the tournament remembers te(0) .. te(4), and what an empty slot
// stands for.
constexpr int zaehlslots[5] = {S::wettkampfTurnierzahlen, S::wettkampfTurnierzahlen + 1,
                               S::wettkampfTurnierzahlen + 2, S::wettkampfTurnierzahlen + 3,
                               S::wettkampfTurnierteilerzahl};
// The last preset is 0, which the ranking refuses, so mode 10 works only after a count has been
// typed.
const char* const zaehlvorgaben[5] = {"1", "3", "3", "100", "0"};

// A count field of a few digits: as wide as its digits, whatever the
// captions beside it claim.
sevText* zaehlfeld(const QString& name, int stellen)
{
    // Only digits can be typed, so the texts hold neither a sign nor a decimal mark. The width
    // grows with the digits: 600 twips for two, 900 for four.
    sevText* feld = fensterbau::textfeld(name, QString(), stellen);
    feld->setErlaubteZeichen(QStringLiteral("0123456789"));
    feld->setFixedWidth(steuerelemente::twipsInPixel(300 + 150 * stellen, feld));
    return feld;
}

} // namespace

Wertungsreiter::Wertungsreiter(const Wettkampfart& art, const Eingabereiter& eingabe, QWidget* parent)
    : QWidget(parent), m_art(art), m_eingabe(eingabe)
{
    // The page must be built before anything is connected, because both branches use controls that
    // exist only afterwards.
    if (m_art.turnier) {
        turnierseiteBauen();
        for (int i = 0; i < 5; ++i)
            te[i]->setTastenfilter([this, i](int code) {
                // Typing into a count field ticks the mode it belongs to. The key code is returned
                // unchanged, so the digit still reaches the field.
                zaehlfeldTaste(i);
                return code;
            });
    } else {
        meisterschaftsrahmenBauen();
        connect(kom[2], &sevText::gewaehlt, this, &Wertungsreiter::artGewaehlt);
        // Called once by hand, as nothing has been chosen yet: it hides the count field, its
        // caption and the check box until a kind is picked.
        artGewaehlt();
    }
    connect(berechnen, &roCommand::clicked, this, &Wertungsreiter::berechnenKlick);
}

void Wertungsreiter::turnierseiteBauen()
{
    auto* layout = new QVBoxLayout(this);
    kon[11] = fensterbau::kontrollkaestchen(
        feldname("kon", 11), QStringLiteral("Auswertung Mannschafts- und Einzelwertung sowie Startgeld nur mit Masterpasswort"));
    layout->addWidget(kon[11]);
    auto* modi = new QVBoxLayout;
    for (int k = 0; k < 12; ++k) {
        auto* zeile = new QHBoxLayout;
        opti[k] = benannt(new QRadioButton(QString::fromUtf8(modustexte[k].vor)), feldname("opti", k));
        zeile->addWidget(opti[k]);
        const int feld = modustexte[k].zaehlfeld;
        if (feld >= 0) {
            // Field 3 takes the maximum ring count and needs four digits; the others are counts of
            // shooters or results and get two.
            te[feld] = zaehlfeld(feldname("te", feld), feld == 3 ? 4 : 2);
            zeile->addWidget(te[feld]);
            auto* nach = new QLabel(QString::fromUtf8(modustexte[k].nach));
            nach->setWordWrap(true); // mode 4's caption alone is wider than a laptop screen
            zeile->addWidget(nach, 1);
        } else {
            zeile->addStretch(1);
        }
        modi->addLayout(zeile);
    }
    layout->addWidget(fensterbau::rahmen(QStringLiteral("Wie sollen die Eingaben berechnet werden?"), modi));
    kon[0] = fensterbau::kontrollkaestchen(feldname("kon", 0),
                                           QStringLiteral("Startnummer beim berechnen mit auflisten (nur bei Einzelwertungen)"));
    // The number is the index in kon and also the offset of the box's settings slot, so changing
    // it would detach the saved value. The gaps in the numbering are not built on this page.
    const std::pair<int, const char*> kaestchentexte[] = {
        {6, "Die Einzelschützen bei jeder Mannschaft mit auflisten (nur bei Mannschaftswertungen)"},
        {8, "Jeder Schütze nur 1 Mal"},
        {9, "Bei Ringgleichheit entscheidet der Teiler"},
        {10, "Bei Ringgleichheit entscheiden die Teiler"}};
    QList<QWidget*> kaestchen{kon[0]};
    for (const auto& [i, text] : kaestchentexte) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(text));
        kaestchen << kon[i];
    }
    layout->addLayout(wettkampfbau::spaltenweise(kaestchen, 2));
    meter = wettkampfbau::fortschritt(QStringLiteral("meter"));
    berechnen = fensterbau::knopf(QStringLiteral("berechnen"), QStringLiteral("Ergebnisse berechnen"));
    layout->addWidget(meter);
    layout->addWidget(berechnen, 0, Qt::AlignRight);
    layout->addStretch();
}

void Wertungsreiter::meisterschaftsrahmenBauen()
{
    auto* gitter = new QGridLayout;
    kon[0] = fensterbau::kontrollkaestchen(feldname("kon", 0), QStringLiteral("Bei Wechselwertung Doppelwertungen zulassen"));
    Label1[3] = benannt(new QLabel(QStringLiteral("Auswahl der zu berechnenden Ergebnisart")), feldname("Label1", 3));
    kom[2] = benannt(new sevText(QString(), sevText::Art::Auswahlliste), feldname("kom", 2));
    for (const QString& eintrag : meisterschaftswertung::arten())
        kom[2]->eintragHinzufuegen(eintrag);
    // No kind is preselected, and berechnenKlick refuses to start until one has been picked.
    kom[2]->setIndex(-1);
    te[0] = zaehlfeld(QStringLiteral("te"), 3);
    Label1[2] = benannt(new QLabel, feldname("Label1", 2));
    Label1[2]->setWordWrap(true);
    meter = wettkampfbau::fortschritt(QStringLiteral("meter"));
    berechnen = fensterbau::knopf(QStringLiteral("berechnen"), QStringLiteral("Ergebnisse berechnen"));
    gitter->addWidget(Label1[3], 0, 0, 1, 2);
    gitter->addWidget(kom[2], 1, 0, 1, 2);
    gitter->addWidget(te[0], 2, 0);
    gitter->addWidget(Label1[2], 2, 1);
    gitter->addWidget(kon[0], 3, 0, 1, 2);
    gitter->addWidget(meter, 4, 0, 1, 2);
    gitter->addWidget(berechnen, 5, 1, Qt::AlignRight);
    gitter->setColumnStretch(1, 1);
    gitter->setRowStretch(6, 1); // the choice stays at the top while the count is hidden
    // The frame stands beside the settings frame, edge to edge with it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fensterbau::rahmen(QStringLiteral("Ergebnisse berechnen"), gitter));
}

Turnieroptionen Wertungsreiter::turnieroptionen() const
{
    Turnieroptionen o;
    // With no button ticked the mode stays at its default of 0.
    for (int k = 0; k < 12; ++k)
        if (opti[k]->isChecked())
            o.modus = k;
    // The texts go over untouched; the ranking turns them into numbers and also prints some of
    // them in its titles.
    for (int i = 0; i < 5; ++i)
        o.te[i] = te[i]->text();
    o.startnrListen = kon[0]->isChecked();
    o.einzelschuetzen = kon[6]->isChecked();
    o.nurEinmal = kon[8]->isChecked();
    o.teilerEntscheidet = kon[9]->isChecked();
    o.teilerMannschaft = kon[10]->isChecked();
    return o;
}

void Wertungsreiter::berechnenKlick()
{
    QStringList urkunde;
    Berichtsdatei bericht(m_art.berichtsdatei);
    if (m_art.turnier) {
        const Turnieroptionen o = turnieroptionen();
        // The check comes before the hourglass and the progress bar, so a refusal leaves the page
        // as it was.
        const QString fehler = turnierwertung::anzahlfehler(o);
        if (!fehler.isEmpty()) {
            meldung(fehler, Symbol::Information);
            return;
        }
        // A local object, so it lasts through the ranking and the showing of the list and ends
        // with the return.
        const Sanduhr sanduhr;
        meter->setVisible(true);
        // The list heading has to go into the report before the ranking appends its sections.
        listenkopfschreiben(bericht);
        turnierwertung::werten(m_eingabe.zeilenzellen(), m_eingabe.disziplinen(), o, bericht, urkunde);
        berichtZeigen(bericht, &urkunde);
        return;
    }
    Meisterschaftsoptionen o;
    o.art = kom[2]->index();
    o.anzahl = te[0]->text();
    o.doppelwertungen = kon[0]->isChecked();
    // The start number option is taken from a check box on the entry tab, not from this page.
    o.startnrListen = m_eingabe.kon[5]->isChecked();
    // An index of -1 means nothing is chosen. Leaving here also keeps the settings slot below from
    // being addressed with a negative offset.
    if (o.art < 0) {
        meldung(meisterschaftswertung::keineArtMeldung(), Symbol::Information);
        return;
    }
    // Only the first kinds have a count, each with a slot of its own; without the limit a later
    // kind would overwrite a slot that is not its own. The count is remembered here at the click,
    // as einstellungenSpeichern does not store it.
    if (o.art < S::wettkampfMeisterschaftszahlenAnzahl)
        einstellwerte[S::wettkampfMeisterschaftszahlen + o.art] = int(zahllesen(o.anzahl));
    const Sanduhr sanduhr;
    meter->setVisible(true);
    listenkopfschreiben(bericht);
    meisterschaftswertung::werten(m_eingabe.zeilenzellen(), m_eingabe.gruppen(), m_eingabe.disziplinen(), o, bericht,
                                  urkunde);
    // The list of all results (kind 4) makes no certificates.
    berichtZeigen(bericht, o.art == 4 ? nullptr : &urkunde);
}

// The bar is reset and hidden whether or not the report can be written; the signal is raised only
// on success. A null urkunde stands for a ranking without certificates.
void Wertungsreiter::berichtZeigen(Berichtsdatei& bericht, const QStringList* urkunde)
{
    fortschrittZuruecksetzen();
    meter->setVisible(false);
    if (wettkampfbericht::schreibenUndZeigen(m_art, bericht, urkunde))
        emit listeGezeigt();
}

void Wertungsreiter::artGewaehlt()
{
    const int art = kom[2]->index();
    // False for -1 as well as for the kinds without a count, so the slot read at the end is always
    // within the range.
    const bool zaehlt = art >= 0 && art < S::wettkampfMeisterschaftszahlenAnzahl;
    te[0]->setVisible(zaehlt);
    Label1[2]->setVisible(zaehlt);
    kon[0]->setVisible(art == 2 || art == 3);
    if (!zaehlt)
        return;
    Label1[2]->setText(meisterschaftswertung::kennzeichnung(art));
    // Each kind shows its own remembered count. Changing the kind therefore replaces a typed
    // number that has not yet been used for a calculation.
    te[0]->setText(QString::number(einstellwerte[S::wettkampfMeisterschaftszahlen + art]));
}

void Wertungsreiter::zaehlfeldTaste(int index)
{
    // For example, a key in te[3] ticks mode 6.
    opti[zaehlfeldmodus[index]]->setChecked(true);
}

void Wertungsreiter::berechnenFreigeben(bool zeilen)
{
    berechnen->setEnabled(zeilen);
}

void Wertungsreiter::fortschrittZuruecksetzen()
{
    meter->setValue(0);
}

bool Wertungsreiter::nurMitMasterpasswort() const
{
    // The box exists on the tournament page only, so the championship answers false.
    return kon[11] && kon[11]->isChecked();
}

void Wertungsreiter::einstellungenLaden()
{
    // The count comes from the competition kind, and numbers without a box on this page are
    // skipped, which leaves their slots to whoever owns them.
    for (int i = 0; i < m_art.kontrollkaestchen; ++i)
        if (kon[i])
            kon[i]->setChecked(einstellwerte[m_art.erstesEinstellslot + i] != 0);
    if (!m_art.turnier)
        return;
    // The stored number is used as an index, so a value outside 0 to 11 is pulled back to the
    // nearest mode.
    opti[std::clamp(einstellwerte[S::wettkampfTurniermodus], 0, 11)]->setChecked(true);
    for (int i = 0; i < 5; ++i) {
        const int wert = einstellwerte[zaehlslots[i]];
        // 0 stands for an empty slot and brings the preset. A count saved as 0 therefore returns
        // as the preset, for te[0] as 1.
        te[i]->setText(wert == 0 ? QString::fromLatin1(zaehlvorgaben[i]) : QString::number(wert));
    }
    // The master password box has a slot of its own, outside the run of numbered boxes, and is set
    // last so that this slot decides.
    kon[11]->setChecked(einstellwerte[S::wettkampfMasterpasswort] != 0);
}

void Wertungsreiter::einstellungenSpeichern() const
{
    // The counterpart of einstellungenLaden: both must use the same slots and skip the same
    // missing boxes. The function can be const because it changes only the shared settings, not
    // the page.
    for (int i = 0; i < m_art.kontrollkaestchen; ++i)
        if (kon[i])
            einstellwerte[m_art.erstesEinstellslot + i] = kon[i]->isChecked() ? 1 : 0;
    if (!m_art.turnier)
        return;
    // If no button is ticked, the remembered mode stays as it is.
    for (int k = 0; k < 12; ++k)
        if (opti[k]->isChecked())
            einstellwerte[S::wettkampfTurniermodus] = k;
    for (int i = 0; i < 5; ++i)
        einstellwerte[zaehlslots[i]] = int(zahllesen(te[i]->text()));
    einstellwerte[S::wettkampfMasterpasswort] = kon[11]->isChecked() ? 1 : 0;
}
