#include "mainwindow/A_Startmodul.h"

#include "competitions/Urkundendatei.h"
#include "biathlon/Biathlonmenue.h"
#include "competitions/Wettkampffenster.h"
#include "core/Einstellslots.h"
#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/Seitendateischutz.h"
#include "core/Startablauf.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/klasseneditor/O_Disziplinen.h"
#include "core/klasseneditor/O_Klassen.h"
#include "exchange/Austauschmenue.h"
#include "exchange/HV_Updatemanager.h"
#include "events/Veranstaltungsmenue.h"
#include "finance/Finanzmenue.h"
#include "stock/Stockmenue.h"
#include "finance/sepa/kosten/Bankdatenumrechnung.h"
#include "finance/sepa/kosten/F_Kostenrechnung.h"
#include "finance/sepa/lastschrift/frmSEPA.h"
#include "lists/Listenmenue.h"
#include "mainwindow/Hauptliste.h"
#include "mainwindow/Hauptmenue.h"
#include "mainwindow/Infobereich.h"
#include "mainwindow/Listenaktionen.h"
#include "mainwindow/Listenknoepfeverbindung.h"
#include "mainwindow/Menuestruktur.h"
#include "mainwindow/Mitgliederliste.h"
#include "mainwindow/Spaltenbreiten.h"
#include "mainwindow/passwort/O_Passwortabfrage.h"
#include "mainwindow/passwort/O_Passwortverwaltung.h"
#include "members/Mitgliedbearbeitung.h"
#include "office/Bueromenue.h"
#include "members/auswahl/M_Datenaktualisierung.h"
#include "members/auswahl/M_Selektieren.h"
#include "members/auswahl/M_Suchen.h"
#include "output/mail/S_Mailausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"
#include "shotcapture/scheibe/T_Grafikauswertung.h"
#include "training/ergebnislisten/T_Anzahlserien.h"
#include "training/ergebnislisten/T_Bestleistungen.h"
#include "training/ergebnislisten/T_Ergebnisse.h"
#include "training/ergebnislisten/T_Rangliste.h"
#include "training/plan/Trainingsaufrufe.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {


const char* hauptabfrage =
    "select ID, Nachname, Vorname, Mitgliedsnr, Strasse, PLZ, Ort, Tel_Privat, Tel_Gesch, Tel_Funk, FAX, "
    "Geburtsdatum, Eintrittsdatum, Austrittsdatum, Hochzeitsdatum, Ehrenmitglied, Geschlecht, Aktiv, Vorstand, "
    "Rang, Abteilung, Kontonr, BLZ, Bank, Beitrag, Beitrag_offen, Stunden_offen, Kosten_offen, Waffenkarte_gelb, "
    "Waffenkarte_gruen, Sportpassnr, Wettkampfpassnr, Selektiert, Zweitmitglied, MtgNrKreis, MtgNrVerband, "
    "MtgNrBund from Mitglieder";

const std::array<const char*, 7> statistiktitel{"Gesamt:",   "Aktiv:",    "Passiv:",    "Mannlich:",
                                                "Weiblich:", "Ehrenmtg:", "Verstorben:"};

// A database kept as a link that leads to no file cannot be compacted, and
// no advice about other programs' files helps: a warning says what stands
// at its name and what to do, before anything is asked or closed.
bool datenbankablageerreichbar()
{
    QString fehler;
    if (!Dateiersetzung::ablageort(datenbankpfad, &fehler).isEmpty())
        return true;
    const QString absatz = zeilenumbruch + zeilenumbruch;
    meldung(QStringLiteral("Die Datenbank kann nicht komprimiert werden.") + absatz
                + Seitendateischutz::rat(datenbankpfad, fehler) + absatz + QStringLiteral("Die Datenbank ist unverändert."),
            Symbol::Warnung);
    return false;
}

} // namespace

A_Startmodul::A_Startmodul(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("A_Startmodul"));
    sofortbeenden = [] { QCoreApplication::exit(0); };
    fensterBauen();
    handlerVerbinden();
}

A_Startmodul::~A_Startmodul() = default;

void A_Startmodul::fensterBauen()
{
    m_menue = new Hauptmenue(*this);
    m_menue->setPopupvorpruefung([this] { return zeileGewaehlt(); });

    auto* mitte = new QWidget(this);
    auto* spalte = new QVBoxLayout(mitte);
    m_roli = new roListBox(mitte);
    m_roli->setObjectName(QStringLiteral("roli"));
    m_roli->setMehrfachauswahl(true);
    m_roli->setShowGrid(true);
    m_hauptliste = std::make_unique<Hauptliste>(*m_roli);
    m_hauptliste->allesLesen = [this] { datenzeblesen(); };
    m_hauptliste->zeileGeaendert = [this](const Mitgliederliste::Zeilenwechsel& wechsel) {
        statistikNachfuehren(wechsel);
        menuesteuern();
    };
    m_info = new Infobereich(mitte);
    m_listenzeile = new QHBoxLayout;
    m_listenzeile->setSpacing(steuerelemente::twipsInPixel(100, this));
    m_listenzeile->addWidget(m_roli, 1);
    m_listenzeile->addWidget(m_info);
    spalte->addLayout(m_listenzeile, 1);
    spalte->addWidget(statistikBauen());
    setCentralWidget(mitte);

    connect(m_roli, &roListBox::aktuelleZeileGeaendert, this, [this] { menuesteuern(); });
    connect(m_roli, &roListBox::mausGeklickt, this, [this](int knopf, int, QPoint position) {
        if (knopf == 2)
            m_menue->popupZeigen(m_roli->viewport()->mapToGlobal(position));
    });
    connect(m_roli, &roListBox::doppelklick, this, [this] { doppelklickBehandeln(); });
    m_aktionen = std::make_unique<Listenaktionen>(
        *m_roli, *m_hauptliste, [this] { return m_db.get(); }, [this] { nachLoeschenNeuLesen(); });
    connect(m_roli, &roListBox::zeichenGetippt, this, [this](int zeichen) { m_aktionen->zeichenGetippt(zeichen); });
}

// A double-click opens the member for changing, as "Mitglied ändern" does.
void A_Startmodul::doppelklickBehandeln()
{
    if (Zugriffsrechte::aktuell().nurLesen()) {
        meldung(QStringLiteral("Die Doppel-Klick-Funktion ist ausgeschaltet, weil ein 'NUR-LESEN-Paßwort' aktiv ist!"));
        return;
    }
    if (QAction* aendern = aktion(QStringLiteral("mmtgändern")); aendern && aendern->isEnabled())
        aendern->trigger();
}

// The seven counters with their captions, and the choice of what they count.
QWidget* A_Startmodul::statistikBauen()
{
    auto* bereich = new QWidget(this);
    auto* zeile = new QHBoxLayout(bereich);
    zeile->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(statistiktitel.size()); ++i) {
        auto* titel = new QLabel(QString::fromUtf8(statistiktitel[i]), bereich);
        titel->setObjectName(QStringLiteral("Label1_%1").arg(i));
        m_bezstati[i] = new QLabel(QStringLiteral("0"), bereich);
        m_bezstati[i]->setObjectName(QStringLiteral("bezstati_%1").arg(i));
        m_bezstati[i]->setMinimumWidth(m_bezstati[i]->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
        zeile->addWidget(titel);
        zeile->addWidget(m_bezstati[i]);
        zeile->addSpacing(8);
    }
    zeile->addStretch(1);
    const std::array<const char*, 2> optionen{"Auswahl", "Alle"};
    for (int i = 0; i < 2; ++i) {
        m_optianzeige[i] = new QRadioButton(QString::fromLatin1(optionen[i]), bereich);
        m_optianzeige[i]->setObjectName(QStringLiteral("optianzeige_%1").arg(i));
        connect(m_optianzeige[i], &QRadioButton::clicked, this, [this] { datenzeblesen(); });
        zeile->addWidget(m_optianzeige[i]);
    }
    m_optianzeige[0]->setChecked(true);
    return bereich;
}

// The items whose windows exist. Items without a handler stay disabled.
void A_Startmodul::handlerVerbinden()
{
    m_menue->verbinden(QStringLiteral("mbeenden"), [this] { close(); });
    for (int ansicht = 0; ansicht < Mitgliederliste::ansichtenanzahl; ++ansicht)
        m_menue->verbinden(Menuestruktur::ansichtsname(ansicht), [this, ansicht] { ansichtWaehlen(ansicht); });
    aktionVerbinden(QStringLiteral("mdatenbankkomprimieren"), [this] { komprimieren(); });
    aktionVerbinden(QStringLiteral("Meinst"), [this] { einstellungenZeigen(); });
    finanzmenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, mitgliederliste(),
                         [this] { return m_db.get(); }, this);
    stockmenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, mitgliederliste(), this);
    bueromenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, mitgliederliste(),
                        urkundendatei::lesen, this);
    austauschmenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, mitgliederliste(),
                            Laufanschluss{[this] {
                                              m_hauptliste->quelleSetzen(nullptr, 0, 0);
                                              m_mitglieder.reset();
                                              m_db.reset();
                                          },
                                          [this] {
                                              hauptverbindungHerstellen();
                                              listenquelleSetzen();
                                          },
                                          [this] { beendenvorbereiten(); },
                                          [this] {
                                              m_beendet = true;
                                              sofortbeenden();
                                          }},
                            this);
    listenmenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, mitgliederliste(),
                         this);
    biathlonmenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, this);
    veranstaltungsmenueverbinden([this](const QString& n, auto b) { aktionVerbinden(n, std::move(b)); }, this);
    listenknoepfeverbinden();
    aktionVerbinden(QStringLiteral("Mklassendaten"), [this] {
        klasseneditorzeigen(this, [this](QWidget& editor) { datenaktualisierungzeigen(mitgliederliste(), &editor); });
    });
    aktionVerbinden(QStringLiteral("Mschießdis"), [this] { disziplineneditorzeigen(this); });
    aktionVerbinden(QStringLiteral("Mtrainplan"), [this] { trainingsplanzeigen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Mballist"), [this] { ballistikzeigen(this); });
    aktionVerbinden(QStringLiteral("Mtrainprog"), [this] { trainingsprogrammezeigen(this); });
    aktionVerbinden(QStringLiteral("Mtrainhilfe"), [this] { trainingshilfenzeigen(this); });
    aktionVerbinden(Menuestruktur::hilfename(), [this] { hilfeZeigen(); });
    aktionVerbinden(QStringLiteral("opasswort"), [this] { passwortverwaltungzeigen(*m_roli); });
    aktionVerbinden(QStringLiteral("mneuesmitglied"), [this] { mitgliedbearbeiten(2, mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("mmtgändern"), [this] { mitgliedbearbeiten(3, mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("memailfunktion"), [this] { mailausgabezeigen(&mitgliederliste()); });
    reitermodiVerbinden();
    listenaktionenVerbinden();
    infobereichVerbinden();
    aktionVerbinden(QStringLiteral("mklasänd"), [this] { datenaktualisierungoeffnen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("csuchen"), [this] { mitgliedersuchen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("cselektieren"), [this] { mitgliederselektieren(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Mtrainlist"), [this] { ergebnislisteoeffnen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Mranglist"), [this] { auswahlfensteroeffnen<T_Rangliste>(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("mgrafikauswertung"), [this] { grafikauswertungzeigen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Mwettschieß"), [this] { wettschiessenoeffnen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Mvereinsmeist"), [this] { vereinsmeisteroeffnen(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Mjahrbestlist"),
                    [this] { auswahlfensteroeffnen<T_Bestleistungen>(mitgliederliste(), this); });
    aktionVerbinden(QStringLiteral("Manzser"), [this] { auswahlfensteroeffnen<T_Anzahlserien>(mitgliederliste(), this); });
    // The cost statement prepares mail to the members and shows their
    // finance data: not for a login that may not mail or see them.
    aktionVerbinden(QStringLiteral("FF_Kostenabrechnung"), [this] {
        const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
        if (rechte.mailen() && rechte.finanzdatenSehen())
            kostenrechnungzeigen(mitgliederliste(), this);
    });
    aktionVerbinden(QStringLiteral("M_BIC_aus_BLZ"), [this] { bankdatenumrechnen(mitgliederliste()); });
    aktionVerbinden(QStringLiteral("Mdatenaus_SEPA"), [this] { sepafensterzeigen(mitgliederliste(), this); });
}

Mitgliederlistenzugriff& A_Startmodul::mitgliederliste() const
{
    return *m_hauptliste;
}

QAction* A_Startmodul::aktion(const QString& name) const
{
    return m_menue->aktion(name);
}

void A_Startmodul::aktionVerbinden(const QString& name, std::function<void()> behandlung)
{
    m_menue->verbinden(name, [this, behandlung = std::move(behandlung)] {
        behandlung();
        aktivieren();
    });
    menuesteuern();
}

bool A_Startmodul::laden()
{
    setCursor(Qt::WaitCursor);
    programmordner = programmordnerbestimmen();
    if (!startvorbereiten() || !hauptverbindungHerstellen())
        return false;
    stockstartnachlauf();
    gemerkteAnsichtAnwenden();
    menuesteuern();
    unsetCursor();
    fensteranordnen();
    infobereichanordnen();
    if (!anmelden())
        return false;
    setWindowTitle(fenstertitel());
    return true;
}

bool A_Startmodul::hauptverbindungHerstellen()
{
    m_db = std::make_unique<Datenbank>();
    if (!hauptverbindungoeffnen(*m_db)) {
        m_db.reset();
        return false;
    }
    return true;
}

// Read on first use, not at start: a club of thousands would otherwise be
// read twice before the window shows.
Recordset* A_Startmodul::mitgliederrecordset()
{
    if (!m_mitglieder && m_db)
        m_mitglieder = m_db->oeffnenRecordset(QString::fromLatin1(hauptabfrage));
    return m_mitglieder.get();
}

// A stored view outside the fifteen shows all members.
void A_Startmodul::gemerkteAnsichtAnwenden()
{
    const int gemerkt = einstellwerte[Einstellslot::mitgliederansicht];
    ansichtWaehlen(Mitgliederliste::ansichtGueltig(gemerkt) ? gemerkt : Mitgliederliste::alleMitglieder);
}

// The login, when the prompt is on. A member logged in with a personal
// password sees only their own row from now on: the list and its counters
// are read again for that member.
bool A_Startmodul::anmelden()
{
    if (!anmeldungdurchfuehren(*m_roli, aktion(QStringLiteral("opasswort"))))
        return false;
    if (passwortstufe == 10)
        datenzeblesen();
    return true;
}

// The member of a personal login (level 10); 0 for none.
int A_Startmodul::persoenlichesMitglied()
{
    return Zugriffsrechte::aktuell().mitglied();
}

void A_Startmodul::fensteranordnen()
{
    fensterbau::bildschirmbreitOben(*this, 600);
}

void A_Startmodul::ansichtWaehlen(int ansicht)
{
    if (!Mitgliederliste::ansichtGueltig(ansicht))
        ansicht = Mitgliederliste::alleMitglieder;
    m_menue->ansichtAnhaken(ansicht);
    einstellwerte[Einstellslot::mitgliederansicht] = ansicht;
    datenzeblesen();
    if (m_roli->zeilenanzahl() > 0 || ansicht == Mitgliederliste::alleMitglieder || !m_db
        || !Mitgliederliste::mitgliederVorhanden(*m_db))
        return;
    meldung(QStringLiteral("In der aktuellen Ansicht wurden keine Mitglieder gefunden. Die Ansicht wird auf "
                           "'Alle Mitglieder' geschaltet!"));
    m_menue->ansichtAnhaken(Mitgliederliste::alleMitglieder);
    datenzeblesen();
}

void A_Startmodul::datenzeblesen()
{
    if (!m_db)
        return;
    // The member the user stood on stays current when the new list still
    // shows it, so the buttons that work on it stay usable.
    const int mitglied = m_hauptliste->mitgliedsnummer(m_roli->aktuelleZeile());
    m_roli->aktualisierungAnhalten();
    if (startabgeschlossen == 0 || m_roli->spaltenanzahl() == 0)
        Mitgliederliste::spaltenDefinieren(*m_roli);
    Spaltenbreiten::anwenden(*m_roli, Spaltenbreiten::pfad());
    listenquelleSetzen();
    const std::optional<QString> fehler = m_hauptliste->fuellen();
    m_roli->aktualisierungFortsetzen();
    if (const int zeile = m_hauptliste->zeileVon(mitglied); zeile > 0)
        m_roli->setAktuelleZeile(zeile);
    if (fehler)
        meldung(QStringLiteral("Die Mitgliederliste konnte nicht gelesen werden.") + zeilenumbruch + zeilenumbruch
                    + *fehler,
                Symbol::Warnung);
    statistikZeigen();
    // Widths from the file may show columns the rights hide: apply them again.
    menuesteuern();
}

void A_Startmodul::listenquelleSetzen()
{
    const int ansicht = qMax(m_menue->angehakteAnsicht(), Mitgliederliste::alleMitglieder);
    m_hauptliste->quelleSetzen(m_db.get(), ansicht, persoenlichesMitglied());
}

void A_Startmodul::statistikZeigen()
{
    m_statistik = m_optianzeige[1]->isChecked() ? Mitgliederliste::statistikAlle(*m_db)
                                                : Mitgliederliste::statistikAuswahl(*m_db, *m_roli);
    statistikAnzeigen();
}

// After one saved row the counters of the shown rows move by that row's
// old and new values, whatever the club's size. The deceased are counted
// over the whole table: anew only where the list did not show the row on
// both sides. "Alle" counts the whole table, which the list cannot tell.
void A_Startmodul::statistikNachfuehren(const Mitgliederliste::Zeilenwechsel& wechsel)
{
    if (m_optianzeige[1]->isChecked() || !m_db) {
        statistikZeigen();
        return;
    }
    const bool verstorbeneBekannt = wechsel.vorher && wechsel.nachher;
    if (wechsel.vorher)
        m_statistik -= *wechsel.vorher;
    if (wechsel.nachher)
        m_statistik += *wechsel.nachher;
    if (!verstorbeneBekannt)
        m_statistik.verstorben = Mitgliederliste::verstorbeneAnzahl(*m_db);
    statistikAnzeigen();
}

void A_Startmodul::statistikAnzeigen()
{
    const auto werte = m_statistik.werte();
    for (size_t i = 0; i < werte.size(); ++i)
        m_bezstati[i]->setText(QString::number(werte[i]));
}

void A_Startmodul::menuesteuern()
{
    Menuelage lage;
    lage.passwortstufe = passwortstufe;
    lage.benutzerrechte = benutzerrechte;
    lage.aktuelleZeile = m_roli->aktuelleZeile();
    lage.zeilenanzahl = m_roli->zeilenanzahl();
    const Menuefreigabe freigabe = ::menuesteuern(lage);
    m_menue->anwenden(freigabe);
    m_finanzspaltenVerborgen = freigabe.finanzspaltenVerbergen;
    if (freigabe.finanzspaltenVerbergen)
        for (int spalte = Mitgliederliste::ersteFinanzspalte; spalte <= Mitgliederliste::letzteFinanzspalte; ++spalte)
            m_roli->setSpaltenbreite(spalte, 0);
}

void A_Startmodul::aktivieren()
{
    if (m_beendet)
        return;
    unsetCursor();
    if (startabgeschlossen == 0) {
        // The due-date question and the report viewer close during this
        // activation, which activates the window again: the start tasks
        // still run once.
        if (m_startaufgabenLaufen)
            return;
        m_startaufgabenLaufen = true;
        terminebeiprogrammstart();
        startaufgabenausfuehren();
        // Every 30th start (the counter just raised) offers the update check.
        if (einstellwerte[Einstellslot::startzaehler] % 30 == 0) {
            meldung(QStringLiteral("Bitte [OK] klicken, um zu prüfen, ob Updates verfügbar sind."), Symbol::Information);
            updatemanagerzeigen(this);
        }
        m_startaufgabenLaufen = false;
    }
    if (listenaktualisierung == 1)
        listeNeuLesen();
    startabgeschlossen = 1;
    menuesteuern();
    listeSortieren();
    hilfetext.clear();
}

// A module changed what the list shows: read it again; the member the user
// stood on stays current, or, when it left the list, the row number.
void A_Startmodul::listeNeuLesen()
{
    const int zeile = m_roli->aktuelleZeile();
    datenzeblesen();
    listenaktualisierung = 0;
    if (m_roli->aktuelleZeile() == 0 && zeile > 0 && m_roli->zeilenanzahl() >= zeile)
        m_roli->setAktuelleZeile(zeile);
}

// Surname order, first names in order within a surname; a list already in
// that order is left as it is.
void A_Startmodul::listeSortieren()
{
    m_roli->setSortierspalten(Mitgliederliste::nachnamenspalte, Mitgliederliste::vornamenspalte);
}

bool A_Startmodul::zeileGewaehlt()
{
    if (m_roli->aktuelleZeile() >= 1)
        return true;
    meldung(QStringLiteral("Bitte wählen Sie zuerst das Mitglied aus, bei dem Änderungen/Eintragungen "
                           "vorgenommen werden sollen."));
    return false;
}

void A_Startmodul::einstellungenZeigen()
{
    setCursor(Qt::WaitCursor);
    modalzeigen(einstellungsfenster());
}

void A_Startmodul::hilfeZeigen()
{
    hilfetext = objectName();
    hilfezeigen();
}

// The compaction needs the file to itself. When it fails the run goes on
// with the connection opened again.
void A_Startmodul::komprimieren()
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().datenbestandErsetzen(),
                          QStringLiteral("darf die Datenbank nicht komprimiert werden."))
        || !datenbankablageerreichbar())
        return;
    m_hauptliste->quelleSetzen(nullptr, 0, 0);
    m_mitglieder.reset();
    m_db.reset();
    if (datenbankkomprimieren()) {
        m_beendet = true;
        sofortbeenden();
        return;
    }
    hauptverbindungHerstellen();
    listenquelleSetzen();
}

void A_Startmodul::spaltenbreitenspeichern()
{
    // Like the settings, the widths stay as they are for a login that may
    // not change settings.
    if (m_roli->spaltenanzahl() == 0 || !Zugriffsrechte::aktuell().einstellungenAendern())
        return;
    // The rights hid the finance columns for this run: their widths are
    // still the user's.
    QVector<int> vorbehalten;
    if (m_finanzspaltenVerborgen)
        for (int spalte = Mitgliederliste::ersteFinanzspalte; spalte <= Mitgliederliste::letzteFinanzspalte; ++spalte)
            vorbehalten.append(spalte);
    Spaltenbreiten::schreiben(*m_roli, Spaltenbreiten::pfad(), vorbehalten);
}

void A_Startmodul::beendenvorbereiten()
{
    if (m_beendet)
        return;
    m_beendet = true;
    programmendeschreiben();
    spaltenbreitenspeichern();
    if (listenausgabegeladen == 1)
        listenausgabeentladen();
    m_hauptliste->quelleSetzen(nullptr, 0, 0);
    m_mitglieder.reset();
    m_db.reset();
}

// Activation runs at the first display and when the window gets the focus
// back from a window of this program (a modal child closed), not when the
// user returns from another application.
void A_Startmodul::changeEvent(QEvent* ereignis)
{
    QMainWindow::changeEvent(ereignis);
    if (ereignis->type() != QEvent::ActivationChange)
        return;
    if (!isActiveWindow()) {
        m_kindGeoeffnet = QApplication::activeWindow() != nullptr;
        return;
    }
    if (startabgeschlossen == 0 || m_kindGeoeffnet) {
        m_kindGeoeffnet = false;
        aktivieren();
    }
}

void A_Startmodul::closeEvent(QCloseEvent* ereignis)
{
    beendenvorbereiten();
    ereignis->accept();
}
