// The layout of the results tab: the list, the inputs beneath it, each
// under the column it edits, the counts and the buttons at the foot.

#include "members/ergebnisse/Ergebnisreiter.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Creates the widgets that the handlers of Ergebnisreiter later reach through its member pointers,
// and hands them to Qt layouts. The constructor calls aufbauen() first, because
// ereignisseVerbinden() connects li6, td5 and the buttons, which are null until then. Inside it
// the list gets its columns before the input row is made, since that row is aligned to them. The
// column order is binding: li6Klick() reads cells 1 to 7 by number, and gewaehltesergebnis() takes
// the ID from cell 8.
const std::array<Listenspalte, 8> spalten{{
    {"Datum", 1500, Sortierart::Datum, Qt::AlignLeft},
    {"Disziplin", 2500, Sortierart::Text, Qt::AlignLeft},
    {"Ergebnis", 1100, Sortierart::Zahl, Qt::AlignRight},
    {"Ausschuß", 1100, Sortierart::Zahl, Qt::AlignRight},
    {"Art", 2500, Sortierart::Text, Qt::AlignLeft},
    {"Standgebühr", 1100, Sortierart::Betrag, Qt::AlignRight},
    {"Bezahlt", 700, Sortierart::Text, Qt::AlignLeft},
    {"ID", 1000, Sortierart::Text, Qt::AlignLeft},
}};

// Six characters hold a four-digit total with one decimal, such as the "1234.0" that
// einzelschussKlick() makes from 1234.
constexpr int zahllaenge = 6;
constexpr int artlaenge = 20;
// Seven characters reach up to "9999,99".
constexpr int standgebuehrlaenge = 7;

sevText* zahlfeld(const char* name, int i, int laenge)
{
    auto* feld = benannt(new sevText, feldname(name, i));
    feld->setMaxLaenge(laenge);
    feld->setRechtsbuendig(true);
    return feld;
}

// The kind of field decides how eingabe() reads it: the pick list komb1 by index, the combo field
// komb2 by its text, so that a new kind can be typed.
sevText* auswahl(int i, sevText::Art art)
{
    return benannt(new sevText(QString(), art), feldname("komb", i));
}

} // namespace

void Ergebnisreiter::aufbauen()
{
    li6 = benannt(new roListBox, QStringLiteral("li6"));
    fensterbau::spaltenAnlegen(*li6, spalten);
    li6->setShowGrid(true);
    li6->setSortierspalte(1);
    // A sorted row's number says nothing about the order of reading, so the handlers identify a
    // result by its ID cell.
    li6->setSortiert(true);

    anztserien = benannt(new QLabel(QStringLiteral("Trainingseinheiten:")), QStringLiteral("anztserien"));
    anzwserien = benannt(new QLabel(QStringLiteral("Resteinheiten:")), QStringLiteral("anzwserien"));
    auto* serienzeile = new QHBoxLayout;
    serienzeile->addWidget(anztserien);
    serienzeile->addWidget(anzwserien);
    serienzeile->addStretch();

    auto* anordnung = new QVBoxLayout(this);
    // The stretch of 1 gives spare height to the list; the rows below keep theirs.
    anordnung->addWidget(li6, 1);
    anordnung->addWidget(eingabezeileAufbauen());
    anordnung->addLayout(serienzeile);
    anordnung->addWidget(knopfzeileAufbauen());
}

QWidget* Ergebnisreiter::eingabezeileAufbauen()
{
    td5 = benannt(new sevText, feldname("td", 5));
    td5->setMaske(QStringLiteral("dd.mm.yyyy"));
    komb1 = auswahl(1, sevText::Art::Auswahlliste);
    komb1->setBreiteNachEintraegen(); // the discipline names are read with the member
    t18 = zahlfeld("t", 18, zahllaenge);
    t19 = zahlfeld("t", 19, zahllaenge);
    // Both separators are admitted: the shot entry writes a point, as in "95.0", while a user may
    // type a comma.
    for (sevText* feld : {t18, t19})
        feld->setErlaubteZeichen(QStringLiteral("0123456789,."));
    komb2 = auswahl(2, sevText::Art::Kombifeld);
    komb2->setMaxLaenge(artlaenge);
    komb2->setSortiert(true);
    t35 = zahlfeld("t", 35, standgebuehrlaenge);
    t35->setFormat(sevText::Format::Dezimal);
    komb5 = auswahl(5, sevText::Art::Auswahlliste);
    // The order matters, because ergebniseingabevorbelegen() uses the settings' default as an
    // index: 1 selects "J", 2 selects "N", and a value outside 0 to 2 falls back to the empty
    // entry.
    for (const char* eintrag : {"", "J", "N"})
        komb5->eintragHinzufuegen(QString::fromLatin1(eintrag));
    komb5->setIndex(0);

    // Each input stands under the column it edits; nothing under "ID".
    return fensterbau::eingabenUnterSpalten(*li6, {td5, komb1, t18, t19, komb2, t35, komb5});
}

QWidget* Ergebnisreiter::knopfzeileAufbauen()
{
    // The position is the index that buchenergebnisKlick() switches on, so 1 must stay delete and
    // 2 change, whatever their order on screen.
    const std::array<const char*, 3> beschriftungen{"&Einfügen", "&Löschen", "&Ändern"};
    for (int i = 0; i < int(buchenergebnis.size()); ++i)
        buchenergebnis[i] = knopf(feldname("buchenergebnis", i), QString::fromUtf8(beschriftungen[std::size_t(i)]));
    einzelschuss = knopf(QStringLiteral("einzelschuss"), QStringLiteral("Einzelschußeingabe"));
    rika = knopf(QStringLiteral("rika"), QStringLiteral("Auswertemaschine"));
    comlisten_training = knopf(QStringLiteral("comlisten_training"), QStringLiteral("&Listen"));
    comlisten_training->setHinweis(QStringLiteral("Trainings- und Wettkampfergebnisse listen"));
    comlisten_training->setProperty("zumAnsehen", true);

    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    // "&Einfügen", "&Ändern", "&Löschen" side by side, as on the other tabs.
    for (roCommand* k : {buchenergebnis[0], buchenergebnis[2], buchenergebnis[1]})
        anordnung->addWidget(k);
    anordnung->addStretch();
    for (roCommand* k : {einzelschuss, rika, comlisten_training})
        anordnung->addWidget(k);
    return zeile;
}
