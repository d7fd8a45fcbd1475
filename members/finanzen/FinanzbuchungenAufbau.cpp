// The layout of the finance tab: the kinds with the preset rates above the
// list, the inputs beneath it, each under the column it edits, and the
// buttons at the foot.

#include "members/finanzen/Finanzbuchungen.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The texts of one booking kind: the caption of its radio button, the tooltip of that button and
// the tooltip of the rate label beneath it. They are plain UTF-8 literals, so they go through
// fromUtf8 before a control gets them, or the umlauts would be lost.
struct Artknopf
{
    const char* beschriftung;
    const char* hinweis;
    const char* satzhinweis;
};

// The index is the kind number used by Finanzkonto. artenrahmenAufbauen takes entry `art` for
// optibuchart1[art] and bezbeit1[art], so a changed order here would put a caption on the wrong
// kind.
const std::array<Artknopf, Finanzkonto::artenanzahl> artknoepfe{{
    {"Mitgliedsbeiträge", "Öffnet das Konto für die Mitgliedsbeiträge", "Voreingestellter Jahresbeitrag"},
    {"Pflicht-Stunden", "Öffnet das Konto für die Arbeitspflichtstunden", "Voreingestellte Jahrespflichtstunden"},
    {"Kosten", "Öffnet das Konto für die mitgliederbezogenen Kosten", "Voreingestellte Kostensätze"},
}};

// eingabezeileAufbauen lists its inputs by the position of these columns, so a column moved or
// inserted here needs the same change there. The last column, "ID", gets no input.
const std::array<Listenspalte, 6> spalten{{
    {"Datum", 1500, Sortierart::Datum, Qt::AlignLeft},
    {"Zugang", 1500, Sortierart::Betrag, Qt::AlignRight},
    {"Abgang", 1500, Sortierart::Betrag, Qt::AlignRight},
    {"Offen", 1500, Sortierart::Betrag, Qt::AlignRight},
    {"Bemerkung", 4000, Sortierart::Text, Qt::AlignLeft},
    {"ID", 1000, Sortierart::Zahl, Qt::AlignLeft},
}};

constexpr int betragslaenge = 10;
constexpr int bemerkungslaenge = 30;

// Makes one of the two amount inputs. `i` only goes into the object name; length, decimal format
// and alignment are the same for both.
sevText* betragsfeld(int i)
{
    auto* feld = benannt(new sevText, feldname("tz", i));
    feld->setMaxLaenge(betragslaenge);
    feld->setFormat(sevText::Format::Dezimal);
    feld->setRechtsbuendig(true);
    return feld;
}

} // namespace

// The list has to be made first, because eingabezeileAufbauen dereferences li1 to place the inputs
// under its columns.
void Finanzbuchungen::aufbauen()
{
    li1 = benannt(new roListBox, QStringLiteral("li1"));
    fensterbau::spaltenAnlegen(*li1, spalten);
    li1->setShowGrid(true);
    li1->setSortiert(false); // the rows stay in date order, so the open amount reads downwards
    li1->setSortierspalte(1);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(artenrahmenAufbauen());
    // The stretch of 1 gives the list the spare height, while the rows above and below it keep
    // theirs.
    anordnung->addWidget(li1, 1);
    anordnung->addWidget(eingabezeileAufbauen());
    anordnung->addWidget(knopfzeileAufbauen());
}

// Each kind fills one grid column, with the button in row 0 and its rate label in row 1. The label
// starts as "0,00"; no rate is read here.
QWidget* Finanzbuchungen::artenrahmenAufbauen()
{
    auto* raster = new QGridLayout;
    for (int art = 0; art < Finanzkonto::artenanzahl; ++art) {
        const Artknopf& k = artknoepfe[std::size_t(art)];
        optibuchart1[art] = benannt(new QRadioButton(QString::fromUtf8(k.beschriftung)), feldname("optibuchart1", art));
        optibuchart1[art]->setToolTip(QString::fromUtf8(k.hinweis));
        bezbeit1[art] = benannt(new QLabel(QStringLiteral("0,00")), feldname("bezbeit1", art));
        bezbeit1[art]->setToolTip(QString::fromUtf8(k.satzhinweis));
        raster->addWidget(optibuchart1[art], 0, art);
        raster->addWidget(bezbeit1[art], 1, art);
    }
    optibuchart1[Finanzkonto::beitraege]->setChecked(true);
    // The empty column after the last kind takes the spare width, so the kinds stay together at
    // the left.
    raster->setColumnStretch(Finanzkonto::artenanzahl, 1);
    return benannt(fensterbau::rahmen(QStringLiteral("Buchungsart"), raster), QStringLiteral("buchungsart"));
}

QWidget* Finanzbuchungen::eingabezeileAufbauen()
{
    td0 = benannt(new sevText, feldname("td", 0));
    td0->setMaske(QStringLiteral("dd.mm.yyyy"));
    // tz[0] ends up under "Zugang" and tz[1] under "Abgang".
    for (int i = 0; i < 2; ++i)
        tz[i] = betragsfeld(i);
    te0 = benannt(new sevText(QString(), sevText::Art::Kombifeld), feldname("te", 0));
    te0->setMaxLaenge(bemerkungslaenge);
    te0->setSortiert(true);

    // Each input stands under the column it edits; none under "Offen".
    return fensterbau::eingabenUnterSpalten(*li1, {td0, tz[0], tz[1], nullptr, te0});
}

QWidget* Finanzbuchungen::knopfzeileAufbauen()
{
    // Matched to buchen1 by index. The loop runs to the size of buchen1, so that array may not
    // hold more entries than there are captions here.
    const std::array<const char*, 4> beschriftungen{"&Einfügen", "&Ändern", "&Löschen",
                                                    "Buchung bei allen selektierten Mitgliedern vornehmen"};
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(buchen1.size()); ++i) {
        buchen1[i] = knopf(feldname("buchen1", i), QString::fromUtf8(beschriftungen[std::size_t(i)]));
        anordnung->addWidget(buchen1[i]);
    }
    // The stretch parts the four booking buttons on the left from the two buttons added after it,
    // which move to the right edge.
    anordnung->addStretch();
    standgeldumbuchen = knopf(QStringLiteral("standgeldumbuchen"),
                              QStringLiteral("Offene Standgelder aus den Trainingseinheiten in die Kosten umbuchen"));
    anordnung->addWidget(standgeldumbuchen);
    comlisten_finanzen = knopf(QStringLiteral("comlisten_finanzen"), QStringLiteral("Listen"));
    comlisten_finanzen->setHinweis(QStringLiteral("Beiträge, Pflichtstunden und Kosten listen"));
    comlisten_finanzen->setProperty("zumAnsehen", true);
    anordnung->addWidget(comlisten_finanzen);
    return zeile;
}
