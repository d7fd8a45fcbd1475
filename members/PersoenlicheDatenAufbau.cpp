// The layout of the tab "Persönliche Daten": three frames and "&Übernehmen".

#include "members/PersoenlicheDaten.h"
#include "members/Mitgliedsdaten.h"
#include "members/Mitgliedssymbole.h"
#include "platform/controls/Merktext.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "platform/controls/Fensterbau.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;
using fensterbau::kontrollkaestchen;
using fensterbau::rahmen;

namespace {

// Amounts take up to "99.999,99" and a sign, more than the fee-rate lines
// can hold, so no amount a rate or a class brings is ever cut.
constexpr int betragslaenge = 10;
// "dd.mm.yyyy" has 2 + 1 + 2 + 1 + 4 = 10 characters.
constexpr int datumslaenge = 10;

// Puts elements of different height on a common lower edge. The layout has no parent yet, so the
// caller must install it in a widget.
QHBoxLayout* nebeneinander(std::initializer_list<QWidget*> elemente)
{
    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    for (QWidget* element : elemente)
        reihe->addWidget(element, 0, Qt::AlignBottom);
    return reihe;
}

// Wraps a row in a widget of its own, so several controls fill one cell of a grid. The container
// belongs to nobody until a layout with a parent takes it in.
QWidget* gruppe(std::initializer_list<QWidget*> elemente)
{
    auto* behaelter = new QWidget;
    behaelter->setLayout(nebeneinander(elemente));
    return behaelter;
}

// The number must fit `mtgpapierkorbKlick`: 0 empties from the department list, 1 from the rank
// list.
roCommand* papierkorb(int i)
{
    return benannt(new roCommand(papierkorbsymbol(),
                                 QStringLiteral("Element aus Liste löschen")),
                   feldname("mtgpapierkorb", i));
}

// Fields in reading order, two to a row.
QGridLayout* zweispaltig(std::initializer_list<QWidget*> felder)
{
    auto* raster = new QGridLayout;
    // The position gives row and column by division and remainder: the sixth field, position 5,
    // lands in row 2, column 1.
    int stelle = 0;
    for (QWidget* feld : felder) {
        raster->addWidget(feld, stelle / 2, stelle % 2);
        ++stelle;
    }
    return raster;
}

} // namespace

// Creates every control the tab owns and must run once, before the events are connected. The frame
// builders fill the public members as they go, so a control exists only after its frame's builder
// has run.
void PersoenlicheDaten::aufbauen()
{
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&Übernehmen"));
    ok->setDefault(true); // Return saves while this tab is shown
    // Made without a parent; `seiten` adopts it further down, and with that its frames become
    // children of the form.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(finanzrahmenAufbauen());
    rechts->addWidget(vereinsrahmenAufbauen());
    rechts->addStretch();

    m_formular = new QWidget;
    auto* seiten = new QHBoxLayout(m_formular);
    seiten->setContentsMargins(0, 0, 0, 0);
    // Both halves have stretch 1 and so share spare width equally.
    seiten->addWidget(personenrahmenAufbauen(), 1);
    seiten->addLayout(rechts, 1);

    // On a low screen the frames scroll; "Übernehmen" stays in view below them.
    m_formularbereich = fensterbau::rollbar(m_formular);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->setContentsMargins(0, 0, 0, 0);
    // Only the scrolled form has a stretch, so additional height goes to it and the button keeps
    // its own.
    anordnung->addWidget(m_formularbereich, 1);
    anordnung->addWidget(ok, 0, Qt::AlignRight);
}

// A scroll area may ask for less than its content needs, so the missing part is added to the tab's
// own hint. With a form of 900 x 700 in an area asking for 600 x 750, 300 is added to the width
// and nothing to the height, as `expandedTo` lifts the -50 to 0. Before `aufbauen` has made both
// widgets, the plain hint is returned.
QSize PersoenlicheDaten::sizeHint() const
{
    QSize groesse = QWidget::sizeHint();
    if (m_formular && m_formularbereich)
        groesse += (m_formular->sizeHint() - m_formularbereich->sizeHint()).expandedTo(QSize(0, 0));
    return groesse;
}

// Registers the field under its number in `t`, where loading, checking and storing find it; a
// second call for the same number would replace the first field there. The length limit comes from
// the database column, and a number without a column gets none here.
sevText* PersoenlicheDaten::textfeldBauen(int i, const QString& beschriftung)
{
    auto* feld = benannt(new sevText(beschriftung), feldname("t", i));
    if (const Mitgliedsdaten::Feld* spalte = Mitgliedsdaten::textfeld(i))
        feld->setMaxLaenge(spalte->laenge);
    t[i] = feld;
    return feld;
}

sevText* PersoenlicheDaten::betragsfeldBauen(int i, const QString& beschriftung)
{
    sevText* feld = textfeldBauen(i, beschriftung);
    // Must follow `textfeldBauen`, because it replaces any limit taken from the column.
    feld->setMaxLaenge(betragslaenge);
    feld->setFormat(sevText::Format::Dezimal);
    feld->setRechtsbuendig(true);
    return feld;
}

// Registers the field in `tdat`. Each of the seven numbers has to be built, since `maske` and the
// event connections use all of them without a null check.
sevText* PersoenlicheDaten::datumsfeldBauen(int i, const QString& beschriftung)
{
    auto* feld = benannt(new sevText(beschriftung), feldname("tdat", i));
    feld->setMaske(QStringLiteral("dd.mm.yyyy"));
    feld->setMaxLaenge(datumslaenge);
    tdat[i] = feld;
    return feld;
}

// `nurWahl` settles more than the look: through the field's kind it decides whether `maske` keeps
// the index or the text. Choose-only callers pass 0 as the length, since nothing is typed there.
sevText* PersoenlicheDaten::auswahlfeldBauen(int i, const QString& beschriftung, bool nurWahl, int maxLaenge)
{
    auto* feld = benannt(new sevText(beschriftung, nurWahl ? sevText::Art::Auswahlliste : sevText::Art::Kombifeld),
                         feldname("kom", i));
    feld->setMaxLaenge(maxLaenge);
    if (nurWahl) // a chosen entry is always shown whole
        feld->auswahlfeld()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    kom[i] = feld;
    return feld;
}

QGroupBox* PersoenlicheDaten::personenrahmenAufbauen()
{
    // Built ahead of the grid because its list below takes `kom[0]` and `kom[7]` from the members,
    // which are null until then.
    auswahlfeldBauen(0, QStringLiteral("Anrede"), false, 15);
    auswahlfeldBauen(7, QStringLiteral("Geschlecht"), false, 15);
    // Built in its own statement to receive the tooltip; the group in the next one picks it up as
    // `tdat[5]`.
    datumsfeldBauen(5, QStringLiteral("WE"))->setToolTip(QStringLiteral("WE=Wiedereintrittsdatum"));
    auto* austritt = gruppe({datumsfeldBauen(2, QStringLiteral("Austrittsdatum")), tdat[5]});
    // The order in this list is the order on screen, left to right and then down. The group of
    // leaving and re-entry date counts as one element, so inserting a single field moves all later
    // ones by a column.
    auto* raster = zweispaltig({
        kom[0], textfeldBauen(3, QStringLiteral("Straße")),
        textfeldBauen(4, QStringLiteral("Postleitzahl")), textfeldBauen(5, QStringLiteral("Wohnort")),
        kom[7], textfeldBauen(6, QStringLiteral("Tel. Privat")),
        textfeldBauen(23, QStringLiteral("Tel. Geschäft")), textfeldBauen(22, QStringLiteral("FAX")),
        textfeldBauen(24, QStringLiteral("Funktelefon")), datumsfeldBauen(0, QStringLiteral("Geburtsdatum")),
        datumsfeldBauen(3, QStringLiteral("Hochzeitsdatum")), datumsfeldBauen(1, QStringLiteral("Eintrittsdatum")),
        austritt, datumsfeldBauen(4, QStringLiteral("Verstorben am")),
        textfeldBauen(26, QStringLiteral("Geburtsort")), textfeldBauen(27, QStringLiteral("Beruf")),
    });
    // The sixteen elements above fill rows 0 to 7, so `reihe` is 8: the mail address takes row 8
    // across both columns, the three membership numbers rows 9 and 10.
    const int reihe = raster->rowCount();
    raster->addWidget(textfeldBauen(25, QStringLiteral("Mailadresse")), reihe, 0, 1, 2);
    raster->addWidget(textfeldBauen(37, QStringLiteral("MtgNr Kreis")), reihe + 1, 0);
    raster->addWidget(textfeldBauen(38, QStringLiteral("MtgNr Verband")), reihe + 1, 1);
    raster->addWidget(textfeldBauen(39, QStringLiteral("MtgNr SchBund")), reihe + 2, 0);
    // The empty row below the last field takes the spare height and keeps the fields together at
    // the top.
    raster->setRowStretch(reihe + 3, 1);
    return benannt(rahmen(QStringLiteral("Persönliche Daten"), raster), QStringLiteral("persoenlichedaten"));
}

// Gives back a container holding both the finance frame and the notice that replaces it, not the
// frame alone. `finanzdaten` is the part that is hidden.
QWidget* PersoenlicheDaten::finanzrahmenAufbauen()
{
    rovonn = knopf(QStringLiteral("rovonn"), QStringLiteral("Vn+Nn"));
    rovonn->setHinweis(QStringLiteral("Kontoinhaber = Vorname + Nachname"));
    label = benannt(new Merktext(QStringLiteral("Hinweis: Bei Änderungen des Jahresbeitrages und der Pflichtstunden "
                                              "werden die Änderungen erst durch einen Jahresabschluß gebucht.")),
                    QStringLiteral("label"));
    label->setWordWrap(true);
    // Account number and bank code are built first to limit them to digits; the grid places them
    // later through `t[7]` and `t[8]`.
    textfeldBauen(7, QStringLiteral("Kontonummer"))->setErlaubteZeichen(QStringLiteral("0123456789"));
    textfeldBauen(8, QStringLiteral("Bankleitzahl"))->setErlaubteZeichen(QStringLiteral("0123456789"));

    auto* raster = new QGridLayout;
    // The grid has three columns; the IBAN spans two of them and leaves the third to the account
    // number.
    raster->addWidget(textfeldBauen(40, QStringLiteral("IBAN")), 0, 0, 1, 2);
    raster->addWidget(t[7], 0, 2);
    raster->addWidget(textfeldBauen(41, QStringLiteral("BIC")), 1, 0);
    raster->addWidget(auswahlfeldBauen(1, QStringLiteral("Bank"), false, 40), 1, 1);
    raster->addWidget(t[8], 1, 2);
    raster->addWidget(datumsfeldBauen(6, QStringLiteral("Mandatsdatum")), 2, 0);
    raster->addWidget(gruppe({textfeldBauen(9, QStringLiteral("Kontoinhaber")), rovonn}), 2, 1, 1, 2);
    raster->addWidget(auswahlfeldBauen(3, QStringLiteral("Beitragsatz"), true, 0), 3, 0, 1, 2);
    zahlungsarthinweis = benannt(new QLabel(QStringLiteral("Wie beim zuvor gespeicherten Mitglied: Barzahler, "
                                                           "kein Lastschrifteinzug")),
                                 QStringLiteral("zahlungsarthinweis"));
    zahlungsarthinweis->setWordWrap(true);
    zahlungsarthinweis->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Hidden until `mitgliedZeigen` finds a new member with the cash entry chosen.
    zahlungsarthinweis->hide();
    // Field and notice share one grid cell, so the notice appears directly below the payment kind
    // without a grid row of its own.
    auto* zahlungsart = new QVBoxLayout;
    zahlungsart->setContentsMargins(0, 0, 0, 0);
    zahlungsart->addWidget(auswahlfeldBauen(6, QStringLiteral("Zahlungsart"), true, 0));
    zahlungsart->addWidget(zahlungsarthinweis);
    raster->addLayout(zahlungsart, 3, 2);
    // The duty hours are a count, not money, but take the same decimal format and length as the
    // amounts beside them.
    raster->addWidget(gruppe({betragsfeldBauen(10, QStringLiteral("Jahresbeitrag")),
                              betragsfeldBauen(11, QStringLiteral("Pflichtstunden")),
                              betragsfeldBauen(12, QStringLiteral("Ersatzleistung")),
                              betragsfeldBauen(36, QStringLiteral("Standgeld"))}),
                      4, 0, 1, 3);
    // Each deposit stands beside its own text: t(28) goes with t(30), and t(29) in the next row
    // with t(31).
    raster->addWidget(gruppe({betragsfeldBauen(28, QStringLiteral("Pfandauslagen")),
                              textfeldBauen(30, QStringLiteral("für"))}),
                      5, 0, 1, 3);
    raster->addWidget(gruppe({betragsfeldBauen(29, QStringLiteral("Pfandauslagen")),
                              textfeldBauen(31, QStringLiteral("für"))}),
                      6, 0, 1, 3);
    raster->addWidget(label, 7, 0, 1, 3);
    finanzdaten = benannt(rahmen(QStringLiteral("Finanzdaten"), raster), QStringLiteral("finanzdaten"));

    // The notice lies in the frame's place and shows only when the frame is hidden.
    bez37 = benannt(new QLabel(QStringLiteral("Der Paßwortstatus erlaubt keine Sicht auf die Finanzen!!!")),
                    QStringLiteral("bez_37"));
    bez37->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    bez37->setAlignment(Qt::AlignCenter);
    // Hidden explicitly, because a child widget otherwise appears together with its parent.
    bez37->hide();
    auto* behaelter = new QWidget;
    auto* platz = new QVBoxLayout(behaelter);
    platz->setContentsMargins(0, 0, 0, 0);
    platz->addWidget(finanzdaten);
    platz->addWidget(bez37);
    return behaelter;
}

QWidget* PersoenlicheDaten::statusrahmenAufbauen()
{
    // A button group is exclusive by default, so checking one option clears the others;
    // `statuszeigen` relies on that.
    m_status = new QButtonGroup(this);
    const std::array<const char*, 4> namen{"Aktiv", "Passiv", "Verst.", "Ausgetr."};
    auto* raster = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        optia[i] = benannt(new QRadioButton(QString::fromUtf8(namen[i])), feldname("optia", i));
        // The id given here is what `maske` reads back as the status, so the order of `namen` must
        // match the status numbers in `Maskenfeld`: "Verst." is 2 and lands in row 1, column 0.
        m_status->addButton(optia[i], i);
        raster->addWidget(optia[i], i / 2, i % 2);
    }
    // One option is checked from the start, so `checkedId` gives a status and not -1 even before a
    // member is shown.
    optia[Maskenfeld::aktiv]->setChecked(true);
    auto* kasten = new QGroupBox;
    kasten->setLayout(raster);
    return kasten;
}

QGroupBox* PersoenlicheDaten::vereinsrahmenAufbauen()
{
    // Made first, because the groups below put each bin next to the list it removes from.
    mtgpapierkorb = {papierkorb(0), papierkorb(1)};
    auto* links = new QVBoxLayout;
    links->addWidget(gruppe({auswahlfeldBauen(4, QStringLiteral("Abteilung"), false, 40), mtgpapierkorb[0]}));
    links->addWidget(auswahlfeldBauen(2, QStringLiteral("Klasse"), true, 0));
    links->addWidget(gruppe({auswahlfeldBauen(5, QStringLiteral("Rang"), false, 40), mtgpapierkorb[1]}));
    links->addWidget(textfeldBauen(13, QStringLiteral("Aktueller Titel")));
    links->addWidget(gruppe({textfeldBauen(14, QStringLiteral("Sportpass")),
                             textfeldBauen(15, QStringLiteral("Wettkampfpass"))}));
    links->addStretch();

    bez16 = benannt(new Merktext(QStringLiteral("Status:")), QStringLiteral("bez_16"));
    konvorstand = kontrollkaestchen(QStringLiteral("konvorstand"), QStringLiteral("In Vorstandschaft tätig"));
    konkarte = {kontrollkaestchen(feldname("konkarte", 0), QStringLiteral("Gelbe Waffenbesitzkarte")),
                kontrollkaestchen(feldname("konkarte", 1), QStringLiteral("Grüne Waffenbesitzkarte"))};
    konehrmtg = kontrollkaestchen(QStringLiteral("konehrmtg"), QStringLiteral("Ehrenmitglied"));
    konpostsperre = kontrollkaestchen(QStringLiteral("konpostsperre"), QStringLiteral("Postsperre bei Serienbriefen"));
    konstamm = kontrollkaestchen(QStringLiteral("konstamm"), QStringLiteral("Anderer Stammverein"));
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(bez16);
    rechts->addWidget(statusrahmenAufbauen());
    // The order of this list is the order on screen; the boxes are read and set by name, so it can
    // change without touching stored values.
    for (QCheckBox* kaestchen : {konvorstand, konkarte[0], konkarte[1], konehrmtg, konpostsperre, konstamm})
        rechts->addWidget(kaestchen);
    rechts->addStretch();

    auto* anordnung = new QHBoxLayout;
    // Only the left column has a stretch, so it takes the spare width, while status and check
    // boxes keep the width they need.
    anordnung->addLayout(links, 1);
    anordnung->addLayout(rechts);
    return benannt(rahmen(QStringLiteral("Vereinsbezogene Daten"), anordnung), QStringLiteral("vereinsdaten"));
}

