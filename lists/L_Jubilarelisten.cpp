/*
 * Shows the window in which the jubilee lists are chosen, and writes the chosen ones into one
 * report. The number of a check box is also its index in `kon` and, for a list kind, the number
 * the row building knows it by. The constructor builds the frames, which fill `kon`, `t` and
 * `tdat`, then reads the member table once and shows the remembered selection. OK takes the state
 * of the controls as one `Jubilarauswahl`, has it checked, writes the lists from the table already
 * read and hands the file to the output. Cancel remembers the selection for the next opening.
 */
#include "lists/L_Jubilarelisten.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "lists/Listenfenster.h"
#include "lists/Tabellenleser.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

using fensterbau::feldname;

const QString fenstername = QStringLiteral("L_Jubilarelisten");
const QString berichtsname = QStringLiteral("JUBLIST.TXT");

// The layout has no parent yet; it gets one when the caller puts it into another layout.
QVBoxLayout* spalte(std::initializer_list<QWidget*> inhalt)
{
    auto* anordnung = new QVBoxLayout;
    for (QWidget* w : inhalt)
        anordnung->addWidget(w);
    return anordnung;
}

} // namespace

L_Jubilarelisten::L_Jubilarelisten(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, fenstername, QStringLiteral("Jubilare listen"));
    // `aktivieren` uses `meter`, which is created further down, so it must not run before the
    // constructor has got that far.
    const Berichtsknoepfe k = berichtsknoepfebauen(*this, fenstername, [this] { aktivieren(); });
    letzteliste = k.letzteliste;
    hilfe = k.hilfe;
    ok = k.ok;
    abbv = k.abbv;
    connect(ok, &QPushButton::clicked, this, &L_Jubilarelisten::okKlick);
    connect(abbv, &QPushButton::clicked, this, &L_Jubilarelisten::abbvKlick);

    // Characters 7 to 10 of "dd.mm.yyyy": "31.12.2024" gives "2024". This has to come before the
    // frames, since `hochzeitsrahmen` puts the year into its captions. The same text goes to the
    // list writing later, so captions and titles name the same year.
    m_beschriftungsjahr = berechnungsdatum.mid(6, 4);
    auto* links = spalte({geburtsrahmen(), eintrittsrahmen()});
    auto* rechts = spalte({austrittsrahmen(), hochzeitsrahmen(), statusrahmen()});
    rechts->addWidget(kaestchen(23, QStringLiteral("Mitgliedsnummer und Anschrift mit auflisten")));
    rechts->addWidget(kaestchen(28, QStringLiteral("Auswertung für das nächste Jahr")));
    links->addStretch();
    rechts->addStretch();
    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);
    meter = fortschrittsbalken();
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));

    tabelleLaden();
    // Last, because it writes to each entry of `kon`, `t` and `tdat` without asking whether there
    // is a control: the frames and the two single boxes must all have been built.
    auswahlZeigen(Jubilarauswahl::gemerkte());
}

void L_Jubilarelisten::tabelleLaden()
{
    // Needed just for this reading: the table keeps the texts itself, so the lists are later made
    // without the database.
    Datenbank db;
    // Without a database the window still opens, with an empty table.
    if (!listendatenbankoeffnen(db))
        return;
    QString fehler;
    if (!m_tabelle.lesen(db, fehler))
        meldung(lesefehlertext(fehler), Symbol::Warnung);
}

QCheckBox* L_Jubilarelisten::kaestchen(int index, const QString& text)
{
    // The pointer is stored under the box's number, through which `auswahl`, `auswahlZeigen` and
    // `setzen` reach it. Giving a number twice would leave the first box unreachable for them.
    kon[std::size_t(index)] = fensterbau::kontrollkaestchen(feldname("kon", index), text);
    return kon[std::size_t(index)];
}

// A list kind with its year count: the box, the field and the text after it.
// Typing into the field ticks the box.
QHBoxLayout* L_Jubilarelisten::mitJahren(int index, const QString& text, int feld, const QString& danach)
{
    // A reference to the slot in `t`, so that the assignment below fills the member and not a
    // local copy.
    sevText*& f = t[std::size_t(feld)];
    f = fensterbau::textfeld(feldname("t", feld), QString(), 3);
    f->setFormat(sevText::Format::Ganzzahl);
    f->setBereich(1, 999);
    f->setStartbreiteTwips(600);
    f->setEinheit(danach);
    QCheckBox* box = kaestchen(index, text);
    // Any change of the text ticks the box, also one made by the program; clearing the field does
    // not untick it. The box is the context object, so the connection ends with it.
    connect(f, &sevText::textGeaendert, box, [box] { box->setChecked(true); });
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(box);
    reihe->addWidget(f);
    reihe->addStretch();
    return reihe;
}

// A list kind with its date range: the box, the first date, "bis", the
// last. Typing into either ticks the box; leaving one completes its date.
QHBoxLayout* L_Jubilarelisten::mitBereich(int index, const QString& text, int erstesFeld)
{
    QCheckBox* box = kaestchen(index, text);
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(box);
    // A range takes two neighbouring places in `tdat`: kind 14 begins at 4 and has its first date
    // in 4 and its last in 5. The callers therefore count on in steps of two.
    for (int i = erstesFeld; i <= erstesFeld + 1; ++i) {
        sevText*& f = tdat[std::size_t(i)];
        f = fensterbau::textfeld(feldname("tdat", i), QString(), 10);
        f->setMaske(QStringLiteral("dd.mm.yyyy"));
        f->setStartbreiteTwips(1300);
        if (i == erstesFeld)
            f->setEinheit(QStringLiteral("bis"));
        connect(f, &sevText::textGeaendert, box, [box] { box->setChecked(true); });
        // Completed on leaving and not while typing, where a half-written date would be changed
        // under the user's hands.
        connect(f, &sevText::geaendertVerlassen, f, [f] { f->setText(datumergaenzen(f->text())); });
        reihe->addWidget(f);
    }
    reihe->addStretch();
    return reihe;
}

// Button 0 is "Alle" and button 1 "Keine"; the click handlers rely on that when they compare the
// index with 0. Connecting them is left to the frame, since each frame switches boxes of its own.
QHBoxLayout* L_Jubilarelisten::alleKeine(std::array<roCommand*, 2>& knoepfe, const char* name)
{
    auto* reihe = new QHBoxLayout;
    reihe->addStretch();
    for (int i = 0; i < 2; ++i) {
        knoepfe[std::size_t(i)] =
            fensterbau::knopf(feldname(name, i), i == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"));
        reihe->addWidget(knoepfe[std::size_t(i)]);
    }
    return reihe;
}

QWidget* L_Jubilarelisten::geburtsrahmen()
{
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(kaestchen(0, QStringLiteral("Mitglieder nach dem Geburtsdatum sortieren")));
    inhalt->addWidget(kaestchen(1, QStringLiteral("Geburtsdatumliste monatlich sortiert")));
    auto* jubilare = new QHBoxLayout;
    jubilare->addWidget(kaestchen(2, QStringLiteral("Geburtsdatum 10er Jubilare")));
    jubilare->addWidget(kaestchen(26, QStringLiteral("5er Jubilare")));
    jubilare->addStretch();
    inhalt->addLayout(jubilare);
    inhalt->addLayout(mitJahren(3, QStringLiteral("Mitglieder, die"), 0, QStringLiteral("Jahre alt sind/werden")));
    inhalt->addWidget(kaestchen(4, QStringLiteral("Fehlende Geburtsdaten listen")));
    inhalt->addLayout(mitBereich(10, QStringLiteral("Geburtsdatum von"), 0));
    inhalt->addWidget(kaestchen(21, QStringLiteral("Spalte mit genauer Altersangabe anhängen")));
    inhalt->addLayout(alleKeine(alleg, "alleg"));
    // `i` is captured by value: the loop variable is gone by the time a button is clicked.
    for (int i = 0; i < 2; ++i)
        connect(alleg[std::size_t(i)], &QPushButton::clicked, this, [this, i] { allegKlick(i); });
    return fensterbau::rahmen(QStringLiteral("Geburtsdaten"), inhalt);
}

QWidget* L_Jubilarelisten::eintrittsrahmen()
{
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(kaestchen(5, QStringLiteral("Mitglieder nach dem Eintrittsdatum sortieren")));
    // The year fields are numbered across the frames: 0 for birth, 1 for entry, 2 for exit, 3 for
    // wedding. The number is the place in `t`, and so also in the selection.
    inhalt->addLayout(mitJahren(6, QStringLiteral("Vereinszugehörigheit seit"), 1, QStringLiteral("Jahren")));
    inhalt->addWidget(new QLabel(QStringLiteral("(ohne die Zeit zwischen Aus- und Wiedereintritt)")));
    inhalt->addWidget(kaestchen(7, QStringLiteral("Fehlende Eintrittsdaten listen")));
    inhalt->addLayout(mitBereich(11, QStringLiteral("Eintrittsdatum von"), 2));
    inhalt->addWidget(kaestchen(24, QStringLiteral("Spalte mit genauem Erst-Eintrittsalter anhängen")));
    inhalt->addWidget(kaestchen(
        25, QStringLiteral("Spalte mit genauer Vereinszugehörigkeit (ohne die Austrittszeit) anhängen")));
    inhalt->addLayout(alleKeine(allee, "allee"));
    for (int i = 0; i < 2; ++i)
        connect(allee[std::size_t(i)], &QPushButton::clicked, this, [this, i] { alleeKlick(i); });
    return fensterbau::rahmen(QStringLiteral("Eintrittsdaten"), inhalt);
}

QWidget* L_Jubilarelisten::austrittsrahmen()
{
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(kaestchen(12, QStringLiteral("Mitglieder nach dem Austrittsdatum sortieren")));
    inhalt->addLayout(mitJahren(13, QStringLiteral("Ausgetreten seit"), 2, QStringLiteral("Jahren")));
    inhalt->addLayout(mitBereich(14, QStringLiteral("Austrittsdatum von"), 4));
    return fensterbau::rahmen(QStringLiteral("Austrittsdaten"), inhalt);
}

QWidget* L_Jubilarelisten::hochzeitsrahmen()
{
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(kaestchen(15, QStringLiteral("Mitglieder nach dem Hochzeitsdatum sortieren")));
    // The captions name the reference year; the titles of their lists too.
    inhalt->addWidget(kaestchen(16, QStringLiteral("Silberne Hochzeiten ") + m_beschriftungsjahr));
    inhalt->addWidget(kaestchen(17, QStringLiteral("Goldene Hochzeiten ") + m_beschriftungsjahr));
    inhalt->addLayout(mitJahren(18, QStringLiteral("Mitglieder, die seit"), 3, QStringLiteral("Jahren verheiratet sind")));
    inhalt->addWidget(kaestchen(19, QStringLiteral("Fehlende Hochzeitsdaten listen")));
    inhalt->addLayout(mitBereich(20, QStringLiteral("Hochzeitssdatum von"), 6));
    inhalt->addLayout(alleKeine(alleh, "alleh"));
    for (int i = 0; i < 2; ++i)
        connect(alleh[std::size_t(i)], &QPushButton::clicked, this, [this, i] { allehKlick(i); });
    return fensterbau::rahmen(QStringLiteral("Hochzeitsdaten"), inhalt);
}

// These numbers are no list kinds: the row building has no frame for them. By their captions they
// choose which members are taken into account.
QWidget* L_Jubilarelisten::statusrahmen()
{
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(kaestchen(8, QStringLiteral("Aktive Mitglieder berücksichtigen")));
    inhalt->addWidget(kaestchen(9, QStringLiteral("Passive Mitglieder berücksichtigen")));
    inhalt->addWidget(kaestchen(22, QStringLiteral("Verstorbene Mitglieder")));
    inhalt->addWidget(kaestchen(27, QStringLiteral("Ausgetretene Mitglieder berücksichtigen")));
    return fensterbau::rahmen(QStringLiteral("Status"), inhalt);
}

// The counterpart of `auswahl`: both go through the same three arrays by index, so a selection
// read from the window and shown again gives the same state.
void L_Jubilarelisten::auswahlZeigen(const Jubilarauswahl& a)
{
    for (std::size_t i = 0; i < t.size(); ++i)
        t[i]->setText(a.t[i]);
    for (std::size_t i = 0; i < tdat.size(); ++i)
        tdat[i]->setText(a.tdat[i]);
    // After the fields: filling them ticks their boxes.
    for (std::size_t i = 0; i < kon.size(); ++i)
        kon[i]->setChecked(a.kon[i]);
}

// Takes the texts as they stand in the fields, complete or not; `jubilarlistepruefen` judges them
// before a list is written.
Jubilarauswahl L_Jubilarelisten::auswahl() const
{
    Jubilarauswahl a;
    for (std::size_t i = 0; i < kon.size(); ++i)
        a.kon[i] = kon[i]->isChecked();
    for (std::size_t i = 0; i < t.size(); ++i)
        a.t[i] = t[i]->text();
    for (std::size_t i = 0; i < tdat.size(); ++i)
        a.tdat[i] = tdat[i]->text();
    return a;
}

// Switches the boxes alone. Years and dates stay in their fields, so a kind unticked by "Keine"
// still has its values when it is ticked again.
void L_Jubilarelisten::setzen(std::initializer_list<int> kaestchen, bool an)
{
    for (const int i : kaestchen)
        kon[std::size_t(i)]->setChecked(an);
}

void L_Jubilarelisten::allegKlick(int index)
{
    // Number 21 is no list kind but the option for the exact age column; it is switched together
    // with the kinds.
    setzen({0, 1, 2, 3, 4, 10, 21}, index == 0);
}

void L_Jubilarelisten::alleeKlick(int index)
{
    // 24 and 25 are likewise column options, for the exact years since the entry and the
    // membership time.
    setzen({5, 6, 7, 11, 24, 25}, index == 0);
}

void L_Jubilarelisten::allehKlick(int index)
{
    setzen({15, 16, 17, 18, 19, 20}, index == 0);
}

// Puts the window back into its starting state: normal pointer, this window's report name, empty
// progress bar. The selection is left alone, so the next list can start from it.
void L_Jubilarelisten::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = berichtsname;
    meter->setValue(0);
}

void L_Jubilarelisten::okKlick()
{
    // Read once and used for the check, the count and the writing, so all three work from the same
    // state.
    const Jubilarauswahl a = auswahl();
    // Stops before the report file is set up, so a wrong entry does not touch it.
    if (!eingabefehlerzeigen(QStringLiteral("Die Jubilare können nicht gelistet werden, weil..."),
                             jubilarlistepruefen(a)))
        return;
    // The number of ticked kinds is the length of the progress. Boxes not in `jubilarlistenarten`
    // do not count, however many are ticked.
    const int arten = int(std::count_if(jubilarlistenarten.begin(), jubilarlistenarten.end(),
                                        [&](int art) { return a.kon[std::size_t(art)]; }));
    // Set again here although `aktivieren` does it too: the name is shared beyond this window, and
    // the report must be written under this one.
    listendatei = berichtsname;
    Berichtsdatei datei(listendatei);
    datei.nachUndNach();
    mitfortschritt(*meter, arten, [&](const auto& fortschritt) {
        jubilarlisteschreiben(datei, m_tabelle, a, berechnungsdatum, m_beschriftungsjahr, fortschritt);
        return true;
    });
    // The bar and the pointer go back just when the output reports success; otherwise the window
    // stays as the run left it.
    if (listeausgeben(datei))
        aktivieren();
}

void L_Jubilarelisten::abbvKlick()
{
    // Before `reject`, while the controls still hold what the user chose. The constructor fetches
    // it again with `Jubilarauswahl::gemerkte`.
    auswahl().merken();
    reject();
}

void jubilarelistenzeigen(QWidget* parent)
{
    fensteroeffnen<L_Jubilarelisten>(parent);
}
