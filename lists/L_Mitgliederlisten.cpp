/*
 * Builds the member list dialog over a borrowed main list and runs its report. The column table
 * mitgliederspalten() drives it: one index links a table entry, its checkbox in kon and its flag
 * in the choice. A run reads the controls with wahl(), reduces the result to what the login may
 * see, checks it, and only then opens the database and writes the file. Closing with abbvKlick()
 * stores the unreduced choice instead.
 */
#include "lists/L_Mitgliederlisten.h"

#include "core/Berichtsdatei.h"
#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "lists/Tabellenleser.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using fensterbau::feldname;

const QString mitgliederbericht = QStringLiteral("MTGLIST.TXT");
constexpr int kaestchenJeSpalte = 20;

// Gathers the contribution rate rows and the class names, in table order, that the columns are
// written with. It is built anew for each run, so one state serves all rows of a list.
Spaltenumfeld spaltenumfeld()
{
    Spaltenumfeld umfeld;
    umfeld.beitragsatzzeilen = beitragsatzzeilen();
    for (const QString& name : klassennamen)
        umfeld.klassen << name;
    return umfeld;
}

} // namespace

// The main list is held by reference and read again at each run, so it must outlive the dialog.
L_Mitgliederlisten::L_Mitgliederlisten(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("L_Mitgliederlisten"), QStringLiteral("Mitglieder listen"));
    const Berichtsknoepfe k = berichtsknoepfebauen(*this, QStringLiteral("L_Mitgliederlisten"), [this] { aktivieren(); });
    letzteliste = k.letzteliste;
    hilfe = k.hilfe;
    ok = k.ok;
    abbv = k.abbv;
    connect(ok, &QPushButton::clicked, this, &L_Mitgliederlisten::okKlick);
    connect(abbv, &QPushButton::clicked, this, &L_Mitgliederlisten::abbvKlick);

    auto* spalten = new QHBoxLayout;
    // These three calls together have to cover every frame used in the column table. A column of
    // another frame would keep a null pointer in kon, and wahlZeigen() and wahl() go through all
    // of them.
    spalten->addWidget(spaltenrahmenBauen(Spaltenrahmen::Persoenlich, QStringLiteral("Persönliche Daten")));
    spalten->addWidget(spaltenrahmenBauen(Spaltenrahmen::Finanzen, QStringLiteral("Finanzdaten")));
    spalten->addWidget(spaltenrahmenBauen(Spaltenrahmen::Verein, QStringLiteral("Vereinsbezogene Daten")));
    spalten->addWidget(filterBauen());
    Label1 = fensterbau::benannt(new QLabel(QStringLiteral("Die Sortierung erfolgt, wie im Hauptmodul eingestellt")),
                                 QStringLiteral("Label1"));
    meter = fortschrittsbalken();
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(Label1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));

    wahlZeigen(Mitgliederlistenwahl::gemerkte());
    // The frame's boxes keep their remembered values: only the run leaves
    // them out, so another login finds its choices as it left them.
    frame1[1]->setVisible(Zugriffsrechte::aktuell().finanzdatenSehen());
}

// Walks the whole table and takes the columns of one frame. i stays the table index that names the
// box and places it in kon, while n counts only the boxes of this frame and sets their position.
QGroupBox* L_Mitgliederlisten::spaltenrahmenBauen(Spaltenrahmen rahmen, const QString& titel)
{
    auto* raster = new QGridLayout;
    int n = 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i) {
        const Mitgliederspalte& s = mitgliederspalten()[std::size_t(i)];
        if (s.rahmen != rahmen)
            continue;
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(s.beschriftung));
        // Fills downwards first: boxes 0 to 19 form the first column, box 20 starts the second at
        // row 0, and box 43 lands in row 3 of the third.
        raster->addWidget(kon[std::size_t(i)], n % kaestchenJeSpalte, n / kaestchenJeSpalte);
        ++n;
    }
    const int r = int(rahmen);
    auto* knoepfe = new QHBoxLayout;
    for (int j = 0; j < 2; ++j) {
        // Each frame owns two neighbouring buttons: frame 1 gets index 2 for "Alle" and 3 for
        // "Keine". allepersonKlick() reverses this sum, so both must change together, and the
        // frame's enum value may not exceed 2 with six buttons.
        const int index = 2 * r + j;
        alleperson[std::size_t(index)] =
            fensterbau::knopf(feldname("alleperson", index), j == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"));
        connect(alleperson[std::size_t(index)], &QPushButton::clicked, this, [this, index] { allepersonKlick(index); });
        knoepfe->addWidget(alleperson[std::size_t(index)]);
    }
    auto* inhalt = new QVBoxLayout;
    inhalt->addLayout(raster);
    inhalt->addStretch();
    inhalt->addLayout(knoepfe);
    frame1[std::size_t(r)] = fensterbau::benannt(fensterbau::rahmen(titel, inhalt), feldname("frame1", r));
    return frame1[std::size_t(r)];
}

QWidget* L_Mitgliederlisten::filterBauen()
{
    QWidget* rahmen = mitgliederstatusrahmenbauen(optimtg, konaktpas, QStringLiteral("Alle oder selektierte Mitglieder"));
    // The order fixes the meaning of konsonst[0] to konsonst[3], which wahlZeigen() and wahl()
    // address by number.
    const std::array<QString, 4> sonst{QStringLiteral("Nur Vorstände"), QStringLiteral("Anwesenheits-Liste"),
                                       QStringLiteral("Mit Nummerierung"), QStringLiteral("Nur Ehrenmitglieder")};
    auto* sonstiges = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        konsonst[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("konsonst", i), sonst[std::size_t(i)]);
        sonstiges->addWidget(konsonst[std::size_t(i)]);
    }
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    // Without its own margins the column lines up with the frames beside it.
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(rahmen);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Zu listenden Datensätze"), sonstiges));
    anordnung->addStretch();
    return spalte;
}

// The counterpart of wahl(). A new choice has to be added to both, or it is lost between closing
// and reopening the window.
void L_Mitgliederlisten::wahlZeigen(const Mitgliederlistenwahl& w)
{
    mitgliederwahlzeigen(w.mitglieder, optimtg, konaktpas);
    konsonst[0]->setChecked(w.nurVorstaende);
    konsonst[1]->setChecked(w.anwesenheitsliste);
    konsonst[2]->setChecked(w.nummerierung);
    konsonst[3]->setChecked(w.nurEhrenmitglieder);
    for (std::size_t i = 0; i < kon.size(); ++i)
        kon[i]->setChecked(w.spalten[i]);
}

// Reads hidden boxes as well, so finance columns can be set in the result even when their frame is
// not shown. okKlick() has to reduce it before use.
Mitgliederlistenwahl L_Mitgliederlisten::wahl() const
{
    Mitgliederlistenwahl w;
    w.mitglieder = mitgliederwahllesen(optimtg, konaktpas);
    w.nurVorstaende = konsonst[0]->isChecked();
    w.anwesenheitsliste = konsonst[1]->isChecked();
    w.nummerierung = konsonst[2]->isChecked();
    w.nurEhrenmitglieder = konsonst[3]->isChecked();
    for (std::size_t i = 0; i < kon.size(); ++i)
        w.spalten[i] = kon[i]->isChecked();
    return w;
}

// Index 3 gives frame 3 / 2 = 1 and, being odd, clears its boxes; index 2 sets them. Columns of
// other frames stay untouched.
void L_Mitgliederlisten::allepersonKlick(int index)
{
    const auto rahmen = Spaltenrahmen(index / 2);
    const bool an = index % 2 == 0;
    for (int i = 0; i < mitgliederspaltenanzahl; ++i)
        if (mitgliederspalten()[std::size_t(i)].rahmen == rahmen)
            kon[std::size_t(i)]->setChecked(an);
}

void L_Mitgliederlisten::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = mitgliederbericht;
    meter->setValue(0);
}

void L_Mitgliederlisten::okKlick()
{
    // The right is asked for at each run, not inferred from the frame's visibility. The check
    // below sees the reduced choice, so finance columns that were dropped no longer count in it.
    const Mitgliederlistenwahl w = wirksameWahl(wahl(), Zugriffsrechte::aktuell().finanzdatenSehen());
    const QString fehler = mitgliederlistepruefen(w);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    // Ends the run before the database is opened or the report file is set up.
    if (!m_liste.selektionsspalteVorhanden())
        return;
    Datenbank db;
    if (!listendatenbankoeffnen(db))
        return;
    listendatei = mitgliederbericht;
    Berichtsdatei datei(listendatei);
    datei.nachUndNach(); // a list of a large club never stands in memory whole
    QString lesefehler;
    const Spaltenumfeld umfeld = spaltenumfeld();
    // The row count of the main list sets the length of the meter. lesefehler is filled by
    // reference inside the lambda and used for the message if the read fails.
    const bool gelesen = mitfortschritt(*meter, m_liste.zeilenanzahl(), [&](const auto& fortschritt) {
        return mitgliederlisteschreiben(datei, db, m_liste, w, umfeld, lesefehler, fortschritt);
    });
    if (!gelesen) {
        meldung(lesefehlertext(lesefehler), Symbol::Warnung);
        return;
    }
    // The hint is derived from the reduced choice w, the one the list was written with.
    if (listeausgeben(datei, zellenhinweis(w)))
        aktivieren();
}

// Stores wahl() and not the result of wirksameWahl(), which would wipe the finance choices
// whenever a login without that right closes the window.
void L_Mitgliederlisten::abbvKlick()
{
    wahl().merken();
    reject();
}

void mitgliederlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<L_Mitgliederlisten>(liste, parent);
}
