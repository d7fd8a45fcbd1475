/*
 * Runs the automatic adjustment from a dialog: an entry function checks the class table, the
 * constructor builds the controls and fills them from the remembered options, and OK reads the
 * boxes back, stores the choices and hands the run to `Datenanpassung`. While that call runs, it
 * comes back through two callbacks, one for questions and one for progress, and its outcome then
 * goes into a report file that is shown. The seven boxes are known by their index in `kon`, and
 * the caption table and both option lists must agree on it.
 */
#include "members/auswahl/M_Datenaktualisierung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "members/auswahl/Auswahlfenster.h"
#include "members/auswahl/Datenanpassung.h"
#include "output/Berichtsausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// The boxes that correct finance data: fees, duty hours, substitute
// payment, range fee.
constexpr std::array finanzkaesten{2, 3, 5, 6};

// The boxes from top to bottom, as the frame shows them.
constexpr std::array kastenfolge{0, 2, 3, 4, 1, 6, 5};
// Indexed like `kon`, not in the order on screen: entry 4 is "Klasse korrigieren" although it is
// shown fourth, before entry 1. Moving a text here without the option lists in `optionenZeigen`
// and `okGeklickt` would make a box switch a different correction.
const std::array<const char*, 7> kastentexte{
    "Unkorrektheiten listen", "Klassenänderung mit Sicherheitsabfrage", "Jahresbeiträge korrigieren",
    "Pflichtstunden korrigieren", "Klasse korrigieren", "Standgeld korrigieren", "Ersatzleistung korrigieren"};
// Caption i labels the value in `bez[i + 7]`, so "Von Klasse:" at 3 belongs to `bez[10]`.
const std::array<const char*, 7> beobachtungstexte{"Mtg-Nr:", "Nachname:", "Vorname:", "Von Klasse:",
                                                   "Nach Klasse:", "Anzahl Mitglieder:", "Davon bearbeitet:"};
const std::array<const char*, 7> beobachtungsfarben{"blue", "blue", "blue", "darkred", "darkred", "purple", "purple"};

QString zahltext(int zahl)
{
    return QLatin1Char(' ') + QString::number(zahl);
}

// A name of blanks counts as no class, so a table whose names are all blank is treated like an
// empty one.
bool klassenvorhanden()
{
    return std::any_of(klassennamen.begin(), klassennamen.end(),
                       [](const QString& name) { return !name.trimmed().isEmpty(); });
}

} // namespace

// The builders must run before `optionenZeigen`, which dereferences the buttons and boxes they
// create. A database that fails to open does not stop the construction; callers learn of it
// through `geladen`.
M_Datenaktualisierung::M_Datenaktualisierung(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("M_Datenaktualisierung"),
                                       QStringLiteral("Automatische Datenanpassung für Klassen, Beiträge etc."));
    meter = benannt(new QProgressBar(this), QStringLiteral("meter"));
    meter->setVisible(false);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(ok, &QPushButton::clicked, this, &M_Datenaktualisierung::okGeklickt);
    connect(hilfe, &QPushButton::clicked, this, &M_Datenaktualisierung::hilfeGeklickt);
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    auto* oben = new QHBoxLayout;
    oben->addLayout(auswahlBauen());
    oben->addWidget(beobachtungBauen());
    auto* unten = fensterbau::knopfreihe({hilfe, ok, abbv});
    unten->insertWidget(0, meter, 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben);
    anordnung->addLayout(unten);

    auswahlfenster::datenbankoeffnen(m_db);
    optionenZeigen();
}

QLayout* M_Datenaktualisierung::auswahlBauen()
{
    auto* wahl = new QVBoxLayout;
    opti[0] = benannt(new QRadioButton(QStringLiteral("Alle Mitglieder")), feldname("opti", 0));
    opti[1] = benannt(new QRadioButton(QStringLiteral("Selektierte Mitglieder")), feldname("opti", 1));
    wahl->addWidget(opti[0]);
    wahl->addWidget(opti[1]);
    auto* kaesten = new QVBoxLayout;
    // Created in display order but stored under the fixed index, so the layout can be rearranged
    // through `kastenfolge` alone.
    for (const int i : kastenfolge) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(kastentexte[i]));
        if (i == 1) // asks before a class change: belongs under "Klasse korrigieren"
            kon[i]->setContentsMargins(20, 0, 0, 0);
        kaesten->addWidget(kon[i]);
    }
    auto* spalte = new QVBoxLayout;
    spalte->addWidget(fensterbau::rahmen(QStringLiteral("Mitglieder-Auswahl"), wahl));
    spalte->addWidget(fensterbau::rahmen(QStringLiteral("Eingrenzungen"), kaesten));
    return spalte;
}

QWidget* M_Datenaktualisierung::beobachtungBauen()
{
    auto* gitter = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        bez[i] = benannt(new QLabel(QString::fromUtf8(beobachtungstexte[i])), feldname("bez", i));
        bez[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        bez[i + 7] = benannt(new QLabel, feldname("bez", i + 7));
        bez[i + 7]->setStyleSheet(QStringLiteral("color: %1").arg(QString::fromLatin1(beobachtungsfarben[i])));
        gitter->addWidget(bez[i], i, 0);
        gitter->addWidget(bez[i + 7], i, 1);
    }
    gitter->setColumnStretch(1, 1);
    // 12 and 13 are the value labels of captions 5 and 6, the member count and the count handled.
    // The first is set just here, the second again for each observed row.
    bez[12]->setText(zahltext(m_liste.zeilenanzahl()));
    bez[13]->setText(zahltext(0));
    auto* rahmen = fensterbau::rahmen(QStringLiteral("Beobachtungsfenster"), gitter);
    return rahmen;
}

void M_Datenaktualisierung::optionenZeigen()
{
    const Klassenanpassung::Optionen o = Klassenanpassung::optionenLesen();
    opti[o.nurSelektierte ? 1 : 0]->setChecked(true);
    // Must list the options in the index order of `kon`, the same order as the pointers in
    // `okGeklickt`.
    const std::array<bool, 7> werte{o.unkorrektheitenListen, o.mitRueckfrage, o.beitraege, o.pflichtstunden,
                                    o.klasse, o.standgeld, o.ersatzleistung};
    for (int i = 0; i < 7; ++i)
        kon[i]->setChecked(werte[i]);
    // Fees, hours, range fee and substitute payment are finance data: a
    // login that may not see them neither corrects them nor gets them in
    // the report.
    if (!Zugriffsrechte::aktuell().finanzdatenSehen())
        for (const int i : finanzkaesten) {
            // Clearing comes on top of disabling because `okGeklickt` reads a box's check state
            // whether or not it is enabled; a remembered tick left standing would still start that
            // correction.
            kon[i]->setChecked(false);
            kon[i]->setEnabled(false);
        }
}

void M_Datenaktualisierung::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = datenordner + QStringLiteral("KLASAEND.TXT");
    meter->setValue(0);
}

// Handles one run from start to end: choices are stored before the run, so they are remembered
// even if it fails. Both ways out after the run pass through `laufBeenden`.
void M_Datenaktualisierung::okGeklickt()
{
    Klassenanpassung::Optionen o;
    o.nurSelektierte = opti[1]->isChecked();
    // Pointers in `kon` order let one loop fill the named fields; box 4, for example, writes
    // `o.klasse`.
    bool* kaesten[] = {&o.unkorrektheitenListen, &o.mitRueckfrage, &o.beitraege, &o.pflichtstunden,
                       &o.klasse, &o.standgeld, &o.ersatzleistung};
    for (int i = 0; i < 7; ++i)
        *kaesten[i] = kon[i]->isChecked();
    if (Zugriffsrechte::aktuell().finanzdatenSehen()) {
        Klassenanpassung::optionenSpeichern(o);
    } else {
        // The finance choices stay as a login that sees them left them.
        Klassenanpassung::Optionen gemerkt = Klassenanpassung::optionenLesen();
        // Just the four choices this login can make are copied over the stored ones. Saving `o`
        // itself would overwrite the remembered finance choices with the false values of the
        // disabled boxes.
        gemerkt.nurSelektierte = o.nurSelektierte;
        gemerkt.unkorrektheitenListen = o.unkorrektheitenListen;
        gemerkt.mitRueckfrage = o.mitRueckfrage;
        gemerkt.klasse = o.klasse;
        Klassenanpassung::optionenSpeichern(gemerkt);
    }

    // The upper bound is at least 1 because a QProgressBar with the range 0 to 0 turns into a busy
    // indicator. Three rows give 0 to 3, an empty list 0 to 1.
    meter->setRange(0, std::max(m_liste.zeilenanzahl(), 1));
    meter->setValue(0);
    meter->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Forgets the last paint of an earlier run, so the first row observed in this one is shown
    // without waiting for the interval.
    m_letzteAnzeige.invalidate();
    // `o` is passed, not the stored options: for a login without finance rights the two can
    // differ, and the run must follow the cleared boxes.
    const Datenanpassung::Ausgang ausgang = Datenanpassung::anpassen(
        m_db, m_liste, o, beitragsatzzeilen(),
        [](const QString& text) { return frage(text, Antwort::Ja, true); },
        [this](const Datenanpassung::Beobachtung& b) { beobachten(b); });
    fensterbau::mauszeigernormal();
    // An error ends the run here, before a report is written or the message about missing changes
    // can appear.
    if (!ausgang.fehler.isEmpty()) {
        meldung(ausgang.fehler, Symbol::Warnung);
        laufBeenden();
        return;
    }
    // No return follows: a run without changes still writes and shows its report, which can hold
    // the members that could not be classified.
    if (!ausgang.geaendert)
        meldung(QStringLiteral("Es wurden keine Klassenänderungen vorgenommen!"));
    listendatei = datenordner + QStringLiteral("KLASAEND.TXT");
    QString fehler;
    // A failed write is not reported here; the result and the error text go on to `berichtzeigen`.
    const bool geschrieben = Datenanpassung::berichtschreiben(listendatei, ausgang, &fehler);
    berichtzeigen(listendatei, geschrieben, QString(), fehler);
    laufBeenden();
}

// The labels follow every row; painting them is kept to a few times a
// second, so a large club is not held up by its own progress display.
void M_Datenaktualisierung::beobachten(const Datenanpassung::Beobachtung& b)
{
    // The meter and the count take each observed row, ahead of the time check that may skip the
    // other labels.
    meter->setValue(b.zeile);
    bez[13]->setText(zahltext(b.zeile));
    const bool letzte = b.zeile == m_liste.zeilenanzahl();
    // The time counts from the last paint, not from the last row. With rows at 0, 20, 45 and 60
    // ms, the first and the fourth are painted. The last row of the list passes regardless, so the
    // labels do not end on an earlier member.
    if (!letzte && m_letzteAnzeige.isValid() && m_letzteAnzeige.elapsed() < 50)
        return;
    m_letzteAnzeige.start();
    const std::array<QString, 5> texte{b.mitgliedsnr, b.nachname, b.vorname, b.klasseAlt, b.klasseNeu};
    for (int i = 0; i < 5; ++i)
        bez[7 + i]->setText(texte[i]);
    // Paints at once; a mere `update()` would wait for the event loop, which does not get its turn
    // while `okGeklickt` is still running.
    repaint();
}

void M_Datenaktualisierung::laufBeenden()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    meter->setVisible(false);
}

void M_Datenaktualisierung::hilfeGeklickt()
{
    // `hilfezeigen` takes no argument, so the topic has to be set before the call.
    hilfetext = QStringLiteral("M_Datenaktualisierung");
    hilfezeigen();
}

void datenaktualisierungzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    // Slots a cut-short table no longer reached hold fallback entries: an
    // adjustment by them would change class, fee or hours of almost every
    // member.
    if (klassentabellebeschaedigt()) {
        // The check sits here and not in `datenaktualisierungoeffnen`, so it also covers callers
        // that open the window directly.
        meldung(QStringLiteral("Die Klassendatei %1 konnte beim Start nicht ganz gelesen werden. Damit keine "
                               "Klassen, Beiträge oder Pflichtstunden nach unvollständigen Klassendaten geändert "
                               "werden, wird die Anpassung nicht ausgeführt. Bitte spielen Sie die Datei aus einer "
                               "Datensicherung zurück oder prüfen und speichern Sie die Klassendaten unter "
                               "OPTIONEN/Klassendaten.")
                    .arg(QDir::toNativeSeparators(klassendateipfad())),
                Symbol::Warnung);
        return;
    }
    auswahlfenster::zeigen<M_Datenaktualisierung>(liste, parent);
}

void datenaktualisierungoeffnen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    // Asked before the damage check: a table without a single name gets this message, even if its
    // file was also cut short.
    if (!klassenvorhanden()) {
        meldung(QStringLiteral("Es existieren keine Klassen (eingeben in OPTIONEN/Klassendaten)! Die Funktion wird "
                               "beendet!"));
        return;
    }
    datenaktualisierungzeigen(liste, parent);
}
