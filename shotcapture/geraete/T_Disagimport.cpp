/*
 * Gathers one shooter's shots in a single list, empfang->empfangen, draws them and hands them back
 * to the opener. The list is filled by the serial poll of Zeit1, by an import file chosen in `kom`
 * or by a name chosen in `komopticscore`. m_dateigeladen records whether the shots came from the
 * chosen file, which decides if OK deletes it. The window is built once, and aktivieren() has to
 * run for each showing. OK and cancel both close the port, set auswertunggeladen and hide the
 * window.
 */
#include "shotcapture/geraete/T_Disagimport.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Laufzustand.h"
#include "core/Schussuebergabe.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/seriell/Schnittstellentabelle.h"
#include "platform/seriell/SeriellerAnschluss.h"
#include "shotcapture/geraete/Importdateien.h"
#include "shotcapture/geraete/Maschinenempfang.h"
#include "shotcapture/geraete/Rikastandard.h"
#include "shotcapture/geraete/T_Disageinstellen.h"
#include "shotcapture/scheibe/Ergebnisuebergabe.h"
#include "shotcapture/scheibe/Scheibenwahl.h"
#include "shotcapture/scheibe/Schussanzeige.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>
#include <QStyle>
#include <QVBoxLayout>

using namespace fensterbau;

const QString T_Disagimport::schnittstellentext =
    QStringLiteral("Bitte wählen Sie die COM-Schnittstelle aus, an der die Auswertemaschine angeschaltet ist!");

const QString T_Disagimport::hinweistext = [] {
    const QString absatz = QStringLiteral("\r\n\r\n");
    return QStringLiteral("Bitte beachten Sie bei der Einlesung der Daten über eine Auswertemaschine folgendes:") + absatz
           + QStringLiteral("Je nach Auswertemaschine werden die Daten erst an den PC übertragen, wenn Sie alle Scheiben "
                            "gewertet haben.")
           + absatz
           + QStringLiteral("Die Auswertemaschine muß angeschaltet sein, bevor Sie dieses Modul öffnen. Dies hängt mit "
                            "der Anmeldung bei den Auswertemaschinen zusammen. Wenn Sie die Auswertemaschine erst später "
                            "einschalten, dann verlassen Sie diese Modul nochmal oder wechseln einmal die "
                            "COM-Schnittstelle in den Einstellungen.")
           + absatz + keineantworttext;
}();

namespace {

QString rikastd()
{
    return datenordner + QStringLiteral("rika.std");
}

QString opticscoredatei()
{
    return datenordner + QStringLiteral("OpticScore.txt");
}

} // namespace

T_Disagimport::T_Disagimport(QWidget* parent) : QDialog(parent)
{
    dialograhmeneinrichten(*this, QStringLiteral("T_Disagimport"), QStringLiteral("Ergebnis holen von Auswertemaschine"));
    // The port must exist before the receiver, which takes a reference to it.
    MSComm1 = new SeriellerAnschluss(this);
    empfang = new Maschinenempfang(*MSComm1, datenordner + QStringLiteral("disaglog.txt"), this);
    Zeit1 = new QTimer(this);
    aufbauen();
    connect(Zeit1, &QTimer::timeout, this, &T_Disagimport::zeit1Tick);
    connect(empfang, &Maschinenempfang::neueSchuesse, this, &T_Disagimport::neueSchuesse);
    connect(empfang, &Maschinenempfang::meldung, this, &T_Disagimport::maschinenmeldung);
    // Gives the target display access to the received list without a copy of its own here: the
    // first function reads it, the second replaces it and refreshes the text list, so the two
    // cannot drift apart.
    anzeige->empfangsetzen({[this] { return empfang->empfangen; },
                            [this](const QStringList& saetze) {
                                empfang->empfangen = saetze;
                                empfangzeigen();
                            }});
    // Comes last because it sets the rule in `anzeige` and fills `komopticscore`, both made by
    // aufbauen().
    laden();
}

// Stops the poll and closes the port also when the window is destroyed without a button having
// been pressed.
T_Disagimport::~T_Disagimport()
{
    schliessen();
}

void T_Disagimport::aufbauen()
{
    labelname = benannt(new QLabel, QStringLiteral("labelname"));
    anzeige = new Schussanzeige;
    ok[0] = knopf(QStringLiteral("ok_0"), QStringLiteral("&OK (Ergebnis mit 10tel)"));
    ok[1] = knopf(QStringLiteral("ok_1"), QStringLiteral("&OK (Ergebnis ohne 10tel)"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Abbrechen"));
    disageinstellen = knopf(QStringLiteral("disageinstellen"), QStringLiteral("DISAG einstellen"));
    hinweise = knopf(QStringLiteral("hinweise"), QStringLiteral("Hinweise"));

    auto* mitte = new QHBoxLayout;
    mitte->addWidget(empfangsspalte());
    mitte->addWidget(anzeige, 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(labelname);
    anordnung->addLayout(mitte, 1);
    anordnung->addLayout(knopfreihe({disageinstellen, hinweise, ok[0], ok[1], abbv}));

    for (int i = 0; i < 2; ++i)
        connect(ok[std::size_t(i)], &QPushButton::clicked, this, [this, i] { okKlick(i); });
    connect(abbv, &QPushButton::clicked, this, &T_Disagimport::abbvKlick);
    connect(disageinstellen, &QPushButton::clicked, this, &T_Disagimport::disageinstellenKlick);
    connect(hinweise, &QPushButton::clicked, this, &T_Disagimport::hinweiseKlick);
}

QWidget* T_Disagimport::empfangsspalte()
{
    liempfang = benannt(new QListWidget, QStringLiteral("liempfang"));
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::TypeWriter);
    liempfang->setFont(fest);
    kom = benannt(new QComboBox, QStringLiteral("kom"));
    kom->setMinimumContentsLength(16);
    compapierkorb = knopf(QStringLiteral("compapierkorb"), QString());
    compapierkorb->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    compapierkorb->setHinweis(QStringLiteral("Importdatei löschen"));
    opticscore = knopf(QStringLiteral("opticscore"), QStringLiteral("Import DISAG OpticScore"));
    komopticscore = benannt(new QComboBox, QStringLiteral("komopticscore"));

    auto* import = new QHBoxLayout;
    import->addWidget(new QLabel(QStringLiteral("Import:")));
    import->addWidget(kom, 1);
    import->addWidget(compapierkorb);
    auto* spalte = new QVBoxLayout;
    spalte->addWidget(liempfang, 1);
    spalte->addLayout(import);
    spalte->addWidget(opticscore);
    spalte->addWidget(komopticscore);
    auto* rahmenbox = rahmen(QStringLiteral("Daten-Empfang-Fenster"), spalte);
    rahmenbox->setMinimumWidth(260);

    // `kom` reacts to any change of its index, also one made by code, so filling it needs
    // m_ladesperre. `komopticscore` below uses activated, which only the user triggers, and can be
    // refilled without a lock.
    connect(kom, &QComboBox::currentIndexChanged, this, &T_Disagimport::komGewaehlt);
    connect(compapierkorb, &QPushButton::clicked, this, &T_Disagimport::compapierkorbKlick);
    connect(opticscore, &QPushButton::clicked, this, &T_Disagimport::opticscoreKlick);
    connect(komopticscore, &QComboBox::activated, this, &T_Disagimport::komopticscoreGewaehlt);
    return rahmenbox;
}

// The product is cut to whole milliseconds and raised to at least 1: 500 with factor 0.001 gives
// 0.5, then 0, then 1. A timer of 0 ms would fire on every pass of the event loop.
int T_Disagimport::zeit(int ms, double faktor) const
{
    return std::max(1, int(ms * faktor));
}

// Once a run: the remembered tie-break choice, a new traffic log and the
// shooters of the last OpticScore import.
void T_Disagimport::laden()
{
    rikastandardlesen();
    empfang->protokollbeginnen();
    schuetzennamenladen();
}

// The names are kept because the DISAG settings start the reception again with them and the import
// list uses them for its preselection.
void T_Disagimport::aktivieren(const QString& nachname, const QString& vorname)
{
    m_nachname = nachname;
    m_vorname = vorname;
    schnittstelleoeffnen();
    anzeige->scheibezeichnen(anzeige->wahl->art());
    zeichnen();
    // Only a notice: the import files and the OpticScore list work without a port, so the showing
    // goes on.
    if (!MSComm1->offen())
        meldung(schnittstellentext);
    // The window outlives a showing, so the list may still hold the previous shooter's shots.
    empfang->leeren();
    m_dateigeladen = false;
    empfangzeigen();
    anzeige->scheibezeichnen(anzeige->wahl->art());
    zeichnen();
    // The telegram is not cleared after sending, so it goes out again at each showing as long as
    // the machine is the DISAG and its port is open.
    if (!einstelltelegramm.isEmpty() && empfang->maschine() == Auswertemaschine::disag && MSComm1->offen()) {
        // No poll may come between the telegram and the machine's answers to it.
        Zeit1->stop();
        if (!empfang->telegrammsenden(einstelltelegramm, zeit(80, antwortfaktor), zeit(200, antwortfaktor)))
            meldung(keineantworttext);
    }
    // Started even with a closed port; zeit1Tick() then returns at once.
    Zeit1->start(zeit(500));
    fensterbau::mauszeigernormal();
    labelname->setText(schuetzenname + QStringLiteral("  ") + berechnungsdatum);
    // Must follow the emptying above: the preselection can load a file into the received list
    // through komGewaehlt(), and a later leeren() would wipe it out again.
    importdateienlisten();
}

// The poll rests while the port is being changed. Called on every showing, so a changed port or
// machine setting takes effect the next time the window appears.
void T_Disagimport::schnittstelleoeffnen()
{
    Zeit1->stop();
    // A user may point the ports at other devices (a USB adapter).
    Schnittstellentabelle::lesen(datenordner + QStringLiteral("Schnittstellen_ZEB7.ZEB"));
    // The setting counts ports from 0, the receiver from 1: a stored 2 opens port 3.
    empfang->oeffnen(auswertemaschine(), schnittstelle() + 1, zeit(200));
    Zeit1->start(zeit(500));
}

void T_Disagimport::zeit1Tick()
{
    if (!MSComm1->offen())
        return;
    // Stopped for the length of the query, so a slow one cannot be entered a second time; the next
    // interval counts from its end.
    Zeit1->stop();
    empfang->abfragen();
    Zeit1->start(zeit(500));
}

void T_Disagimport::neueSchuesse()
{
    // With shots from the machine the list no longer stands for the import file alone, so OK must
    // not delete that file.
    m_dateigeladen = false;
    empfangzeigen();
    zeichnen(empfang->zeichnenbis());
}

// A message holds the poll until it is confirmed.
void T_Disagimport::maschinenmeldung(const QString& text)
{
    const bool lief = Zeit1->isActive();
    Zeit1->stop();
    meldung(text);
    // A message raised during a poll finds the timer already stopped by zeit1Tick(), so `lief` is
    // false; the open port is then what keeps the polling going.
    if (lief || MSComm1->offen())
        Zeit1->start(zeit(500));
}

void T_Disagimport::zeichnen(int bis)
{
    anzeige->schusszeichnen(1, bis);
}

void T_Disagimport::empfangzeigen()
{
    liempfang->clear();
    liempfang->addItems(empfang->empfangen);
}

// The destructor calls this again after a button has done so, so both steps must bear repeating.
void T_Disagimport::schliessen()
{
    Zeit1->stop();
    empfang->schliessen();
}

void T_Disagimport::okKlick(int index)
{
    // The port is closed first, so no further poll can change the list while it is being
    // evaluated.
    schliessen();
    if (index == 1)
        Ergebnisuebergabe::maschineohnezehntel(empfang->empfangen, anzeige->ausschussregel());
    else
        Ergebnisuebergabe::maschinemitzehntel(empfang->empfangen, anzeige->ausschussregel());
    rikastandardschreiben();
    // An import file is used once: deleted when its own shots went back.
    if (m_dateigeladen)
        compapierkorbKlick();
    auswertunggeladen = 1;
    hide();
}

// Closing the window through reject() ends here too, so Esc also hands back the cancel text. The
// tie-break choice is not written and a loaded import file stays.
void T_Disagimport::abbvKlick()
{
    Ergebnisuebergabe::maschineabbrechen();
    schliessen();
    auswertunggeladen = 1;
    hide();
}

void T_Disagimport::disageinstellenKlick()
{
    // Tests the present setting, not the machine the running reception was opened with.
    if (auswertemaschine() != int(Auswertemaschine::disag)) {
        meldung(QStringLiteral("In den Einstellungen ist die DISAG noch nicht aktiviert - Bitte erst aktivieren"));
        return;
    }
    // The poll stays off while the dialog is open; aktivieren() below starts it again.
    Zeit1->stop();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The result is not asked: after a cancel, too, the reception begins anew and the shots
    // received so far are dropped.
    disagtelegrammeinstellen(this);
    fensterbau::mauszeigernormal();
    // As after every modal child: a new reception, which sends the
    // telegram (with its checksum and CR) to the machine.
    aktivieren(m_nachname, m_vorname);
}

void T_Disagimport::hinweiseKlick()
{
    meldung(hinweistext);
}

void T_Disagimport::importdateienlisten()
{
    // clear(), addItems() and setCurrentIndex() can each change the index. Without the lock
    // komGewaehlt() would load the first file, which Qt selects by itself when an empty box is
    // filled.
    m_ladesperre = true;
    kom->clear();
    kom->addItems(Importdateien::listen(datenordner + QStringLiteral("import")));
    kom->setCurrentIndex(-1);
    m_ladesperre = false;
    const int gewaehlt = Importdateien::vorauswahl(
        [this] {
            QStringList eintraege;
            for (int i = 0; i < kom->count(); ++i)
                eintraege << kom->itemText(i);
            return eintraege;
        }(),
        m_nachname, m_vorname);
    // Runs after the lock is lifted and from index -1, so it counts as a change and komGewaehlt()
    // loads the shooter's file.
    if (gewaehlt >= 0)
        kom->setCurrentIndex(gewaehlt);
}

void T_Disagimport::komGewaehlt(int index)
{
    if (m_ladesperre)
        return;
    // A new choice replaces whatever the list held, machine shots included. Index -1 or an entry
    // without a path therefore leaves it empty.
    empfang->empfangen.clear();
    m_dateigeladen = false;
    const QString eintrag = kom->itemText(index);
    const QString pfad = Importdateien::pfad(eintrag);
    if (index >= 0 && !pfad.isEmpty()) {
        // The file may have gone since the folder was listed. Returning here leaves m_dateigeladen
        // false.
        if (!QFile::exists(pfad)) {
            empfangzeigen();
            meldung(QStringLiteral("Die Importdatei ist nicht vorhanden."));
            return;
        }
        empfang->empfangen = Importdateien::dateilesen(pfad);
        m_dateigeladen = true;
        // Set before zeichnen(), so that the shots are drawn on the file's own target type.
        anzeige->wahl->artsetzen(Importdateien::scheibenart(eintrag, anzeige->wahl->art()));
    }
    empfangzeigen();
    zeichnen();
}

// Serves the bin button and okKlick(); with nothing chosen it does nothing.
void T_Disagimport::compapierkorbKlick()
{
    const int index = kom->currentIndex();
    if (index < 0)
        return;
    const QString pfad = Importdateien::pfad(kom->itemText(index));
    if (!pfad.isEmpty())
        Importdateien::loeschen(pfad);
    // Removing the chosen entry moves the index to a neighbour. Under the lock that loads no other
    // file, and the received shots stay in the list.
    m_ladesperre = true;
    kom->removeItem(index);
    kom->setCurrentIndex(-1);
    m_ladesperre = false;
    m_dateigeladen = false;
}

void T_Disagimport::opticscoreKlick()
{
    const QString datei = dialoge().dateiOeffnen(QStringLiteral("Import DISAG OpticScore"), datenordner,
                                                 QStringLiteral("XML-Dateien (*.xml)"));
    // An empty name means the file dialog was cancelled.
    if (datei.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An unreadable file changes nothing; the list below shows what is there.
    Importdateien::opticscoreuebernehmen(datei, opticscoredatei());
    fensterbau::mauszeigernormal();
    schuetzennamenladen();
}

void T_Disagimport::schuetzennamenladen()
{
    komopticscore->clear();
    komopticscore->addItems(Importdateien::opticscorenamen(opticscoredatei()));
    // Filling the box selects its first name; -1 takes that back, so no shooter appears chosen
    // whose shots are not loaded.
    komopticscore->setCurrentIndex(-1);
    komopticscore->setVisible(komopticscore->count() > 0);
}

void T_Disagimport::komopticscoreGewaehlt(int index)
{
    empfang->empfangen = Importdateien::opticscoreschuesse(opticscoredatei(), komopticscore->itemText(index));
    // These shots do not come from the file chosen in `kom`, so OK must leave that file alone.
    m_dateigeladen = false;
    empfangzeigen();
    zeichnen();
}

void T_Disagimport::rikastandardlesen()
{
    anzeige->ausschussregelsetzen(Rikastandard::lesen(rikastd()));
}

// Called only from okKlick(), so a changed rule reaches the file with an accepted result.
void T_Disagimport::rikastandardschreiben()
{
    // The rule is the club's choice for its machine: a login that may not
    // write the club's files takes its shots with it and keeps the file.
    if (!Zugriffsrechte::aktuell().vereinsdateienSchreiben())
        return;
    Rikastandard::schreiben(rikastd(), anzeige->ausschussregel());
}
