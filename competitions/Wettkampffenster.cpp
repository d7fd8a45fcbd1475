#include "competitions/Wettkampffenster.h"

#include "competitions/Meisterschaftswertung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Programmvariablen.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::rollbar;

namespace {

const char* const kontrolltexte[12] = {
    nullptr,
    "Startnummer automatisch hochzählen",
    "Name auf Doppeleingabe prüfen",
    "Startnummer auf Doppeleingabe prüfen",
    "Name und Startnr. auf Doppeleingabe prüfen",
    "Name und Verein/Ort auf Doppeleingabe prüfen",
    "Die Einzelschützen bei jeder Mannschaft mit auflisten (nur bei Mannschaftswertungen)",
    "In der Abrechnung alle Startgeldpositionen getrennt auflisten",
    "Jeder Schütze nur 1 Mal",
    "Bei Ringgleichheit entscheidet der Teiler",
    "Bei Ringgleichheit entscheiden die Teiler",
    "Auswertung Mannschafts- und Einzelwertung sowie Startgeld nur mit Masterpasswort"};

// Caption before the count field, the field, caption after it (empty: none).
struct Modustext
{
    const char* vor;
    int zaehlfeld;
    const char* nach;
};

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

sevText* eingabefeld(int index, const QString& titel, int laenge, const QString& zeichen)
{
    sevText* feld = fensterbau::textfeld(feldname("t", index), titel, laenge);
    feld->setErlaubteZeichen(zeichen);
    return feld;
}

sevText* auswahlfeld(int index, const QString& titel)
{
    auto* feld = benannt(new sevText(titel, sevText::Art::Kombifeld), feldname("kom", index));
    feld->setNurWindows1252(true);
    return feld;
}

// A count field of a few digits: as wide as its digits, whatever the
// captions beside it claim.
sevText* zaehlfeld(const QString& name, int stellen)
{
    sevText* feld = fensterbau::textfeld(name, QString(), stellen);
    feld->setErlaubteZeichen(QStringLiteral("0123456789"));
    feld->setFixedWidth(steuerelemente::twipsInPixel(300 + 150 * stellen, feld));
    return feld;
}

QProgressBar* fortschritt(const QString& name)
{
    auto* balken = benannt(new QProgressBar, name);
    balken->setVisible(false);
    return balken;
}

// The boxes top to bottom, then in the next column.
QGridLayout* spaltenweise(const QList<QWidget*>& kaestchen, int spalten)
{
    auto* gitter = new QGridLayout;
    const int zeilen = (int(kaestchen.size()) + spalten - 1) / spalten;
    for (int i = 0; i < kaestchen.size(); ++i)
        gitter->addWidget(kaestchen[i], i % zeilen, i / zeilen);
    return gitter;
}

} // namespace

Wettkampffenster::Wettkampffenster(const Wettkampfart& art, const Mitgliederlistenzugriff* mitglieder, QWidget* parent)
    : QDialog(parent), m_art(art), m_mitglieder(mitglieder)
{
    setObjectName(art.fenstername);
    setWindowTitle(art.titel);
    aufbauen();
    verbinden();
    // Loading the window.
    if (!m_art.turnier)
        artGewaehlt();
    neuesDokument();
    einstellungenLaden();
    if (m_art.turnier) {
        const bool gesperrt = kon[11]->isChecked() && passwortstufe != 0;
        sstab->setTabEnabled(1, !gesperrt);
        sstab->setTabEnabled(2, !gesperrt);
        sstab->setCurrentIndex(0);
    } else if (m_mitglieder && m_mitglieder->zeilenanzahl() == 0) {
        mtguebernahme[0]->setEnabled(false);
        mtguebernahme[1]->setEnabled(false);
    }
    Timer1->start();
}

Wettkampffenster::~Wettkampffenster() = default;

void Wettkampffenster::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    Timer1 = benannt(new QTimer(this), QStringLiteral("Timer1"));
    Timer1->setInterval(60000);
    QWidget* eingabeseite = new QWidget;
    auto* seite = new QVBoxLayout(eingabeseite);
    seite->addWidget(listenbereich(), 1);
    seite->addWidget(eingabezeile());
    seite->addLayout(eingabeknoepfe());
    if (m_art.turnier) {
        sstab = benannt(new QTabWidget, QStringLiteral("sstab"));
        sstab->addTab(eingabeseite, QStringLiteral("Startmodul / Ergebniseingabe"));
        sstab->addTab(rollbar(wertungsreiter()), QStringLiteral("Mannschafts- und Einzelwertung"));
        sstab->addTab(startgeldreiter(), QStringLiteral("&Startgeldberechnung"));
        haupt->addWidget(sstab, 1);
    } else {
        haupt->addWidget(eingabeseite, 1);
    }
    auto* unten = new QHBoxLayout;
    unten->addWidget(dateneinstellungen(), 1);
    if (!m_art.turnier)
        unten->addWidget(meisterschaftswertung(), 1);
    haupt->addLayout(unten);
    haupt->addLayout(knopfbereich());
}

QWidget* Wettkampffenster::listenbereich()
{
    roli = benannt(new roListBox, QStringLiteral("roli"));
    fensterbau::spaltenAnlegen(*roli, m_art.spalten);
    roli->setSortiert(true);
    // A competition has dozens of rows: the list keeps room for a score of
    // them however much the frames below ask for.
    roli->setMinimumHeight(steuerelemente::twipsInPixel(4800, roli));
    return roli;
}

QWidget* Wettkampffenster::eingabezeile()
{
    t[0] = eingabefeld(0, QStringLiteral("Nachname"), 40, QString());
    t[1] = eingabefeld(1, QStringLiteral("Vorname"), 40, QString());
    t[2] = eingabefeld(2, QStringLiteral("Startnr"), 6, m_art.startnrZeichen);
    t[3] = eingabefeld(3, QStringLiteral("Ringe"), m_art.ringeLaenge, m_art.ringeZeichen);
    t[4] = eingabefeld(4, QStringLiteral("Teiler"), 6, QStringLiteral("0123456789.,"));
    kom[0] = auswahlfeld(0, m_art.spalten[5].titel);
    kom[1] = auswahlfeld(1, QStringLiteral("Diszplin"));
    for (int i = 0; i < 5; ++i)
        t[i]->setNurWindows1252(true);
    Label1[0] = benannt(new QLabel(m_art.ringeForm), feldname("Label1", 0));
    Label1[1] = benannt(new QLabel(QStringLiteral("TTTT.T")), feldname("Label1", 1));
    t[3]->setEinheit(m_art.ringeForm);
    t[4]->setEinheit(QStringLiteral("TTTT.T"));
    if (m_art.turnier) {
        t[5] = eingabefeld(5, QStringLiteral("Startgeld"), 8, QString());
        t[5]->setRechtsbuendig(true);
        t[5]->setText(QStringLiteral("0,00 €"));
        return fensterbau::eingabenUnterSpalten(*roli, {t[0], t[1], t[2], t[3], t[4], kom[0], kom[1], t[5]});
    }
    return fensterbau::eingabenUnterSpalten(*roli, {t[0], t[1], t[2], t[3], t[4], kom[0], kom[1]});
}

QHBoxLayout* Wettkampffenster::eingabeknoepfe()
{
    eingeben[0] = fensterbau::knopf(feldname("eingeben", 0), QStringLiteral("&Einfügen"));
    eingeben[1] = fensterbau::knopf(feldname("eingeben", 1), QStringLiteral("&Ändern"));
    eingeben[2] = fensterbau::knopf(feldname("eingeben", 2), QStringLiteral("&Einfügen + neues Ergebnis von selbem Schützen"));
    loeschen = fensterbau::knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"));
    einzelschuss = fensterbau::knopf(QStringLiteral("einzelschuss"), QStringLiteral("Einzelschußeingabe"));
    rika = fensterbau::knopf(QStringLiteral("rika"), QStringLiteral("Auswertemaschine"));
    auto* reihe = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{eingeben[0], eingeben[1], eingeben[2], loeschen, einzelschuss, rika})
        reihe->addWidget(w);
    reihe->addStretch();
    return reihe;
}

QVBoxLayout* Wettkampffenster::knopfbereich()
{
    laden = fensterbau::knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern = fensterbau::knopf(QStringLiteral("sichern"), QStringLiteral("Sichern"));
    neuedateianlegen = fensterbau::knopf(QStringLiteral("neuedateianlegen"), QStringLiteral("Neue Datei anlegen"));
    mtguebernahme[0] = fensterbau::knopf(feldname("mtgübernahme", 0), QStringLiteral("Mitgliederübernahme selektierte Mitglieder"));
    if (!m_art.turnier)
        mtguebernahme[1] = fensterbau::knopf(feldname("mtgübernahme", 1), QStringLiteral("Mitgliederübernahme alle aktiven Mitglieder"));
    klassenanpassung = fensterbau::knopf(QStringLiteral("klassenanpassung"),
                                         m_art.turnier ? QStringLiteral("Verein/Disziplin anpassen")
                                                       : QStringLiteral("Klasse/Disziplin anpassen"));
    letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte Liste"));
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    // Two rows: in one, the long take-over captions would make the window
    // wider than a laptop screen.
    auto* reihen = new QVBoxLayout;
    auto* oben = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{laden, sichern, neuedateianlegen, mtguebernahme[0], mtguebernahme[1]})
        if (w)
            oben->addWidget(w);
    auto* darunter = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{klassenanpassung, letzteliste, hilfe, beenden})
        darunter->addWidget(w);
    reihen->addLayout(oben);
    reihen->addLayout(darunter);
    return reihen;
}

QWidget* Wettkampffenster::dateneinstellungen()
{
    QList<QWidget*> kaestchen;
    for (int i = 1; i <= m_art.letzteDoppelpruefung; ++i) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(kontrolltexte[i]));
        kaestchen << kon[i];
    }
    if (!m_art.turnier) {
        kon[5] = fensterbau::kontrollkaestchen(feldname("kon", 5), QStringLiteral("Startnummer bei Berechnung mit listen"));
        kaestchen << kon[5];
    }
    // The tournament's frame spans the window alone: two columns leave its
    // height to the tabs above.
    QGridLayout* spalte = spaltenweise(kaestchen, m_art.turnier ? 2 : 1);
    eingabeeinstellungen = fensterbau::rahmen(m_art.turnier ? QStringLiteral("Einstellungen für Dateneingabe")
                                                            : QStringLiteral("Sonstige Einstellungen"),
                                              spalte);
    return eingabeeinstellungen;
}

QWidget* Wettkampffenster::wertungsreiter()
{
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    kon[11] = fensterbau::kontrollkaestchen(feldname("kon", 11), QString::fromUtf8(kontrolltexte[11]));
    layout->addWidget(kon[11]);
    auto* modi = new QVBoxLayout;
    for (int k = 0; k < 12; ++k) {
        auto* zeile = new QHBoxLayout;
        opti[k] = benannt(new QRadioButton(QString::fromUtf8(modustexte[k].vor)), feldname("opti", k));
        zeile->addWidget(opti[k]);
        const int feld = modustexte[k].zaehlfeld;
        if (feld >= 0) {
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
    QList<QWidget*> kaestchen{kon[0]};
    for (int i : {6, 8, 9, 10}) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(kontrolltexte[i]));
        kaestchen << kon[i];
    }
    layout->addLayout(spaltenweise(kaestchen, 2));
    meter = fortschritt(QStringLiteral("meter"));
    berechnen = fensterbau::knopf(QStringLiteral("berechnen"), QStringLiteral("Ergebnisse berechnen"));
    layout->addWidget(meter);
    layout->addWidget(berechnen, 0, Qt::AlignRight);
    layout->addStretch();
    return seite;
}

QWidget* Wettkampffenster::startgeldreiter()
{
    auto* seite = new QWidget;
    auto* layout = new QVBoxLayout(seite);
    auto* auswahl = new QVBoxLayout;
    const char* const texte[5] = {"allen Schützen (jeder Schütze seperat)",
                                  "allen Schützen (alle Schützen zusammen in einer Liste)", "",
                                  "allen Mannschaften (jede Mannschaft seperat)", ""};
    kom[2] = benannt(new sevText(QStringLiteral("des Schützen"), sevText::Art::Auswahlliste), feldname("kom", 2));
    kom[3] = benannt(new sevText(QStringLiteral("der Mannschaft"), sevText::Art::Auswahlliste), feldname("kom", 3));
    for (int i = 0; i < 5; ++i) {
        optisg[i] = benannt(new QRadioButton(QString::fromUtf8(texte[i])), feldname("optisg", i));
        sevText* feld = i == 2 ? kom[2] : i == 4 ? kom[3] : nullptr;
        if (!feld) {
            auswahl->addWidget(optisg[i]);
            continue;
        }
        // The option without a caption stands right beside its pick field.
        feld->setFixedWidth(steuerelemente::twipsInPixel(5000, feld));
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(optisg[i], 0, Qt::AlignBottom);
        zeile->addWidget(feld);
        zeile->addStretch(1);
        auswahl->addLayout(zeile);
    }
    kon[7] = fensterbau::kontrollkaestchen(feldname("kon", 7), QString::fromUtf8(kontrolltexte[7]));
    auswahl->addWidget(kon[7]);
    layout->addWidget(fensterbau::rahmen(QStringLiteral("Startgelder berechnen von ..."), auswahl));
    meter1 = fortschritt(QStringLiteral("meter1"));
    startgeldberechnen = fensterbau::knopf(QStringLiteral("startgeldberechnen"), QStringLiteral("Startgeld berechnen"));
    layout->addWidget(meter1);
    layout->addWidget(startgeldberechnen, 0, Qt::AlignRight);
    layout->addStretch();
    return seite;
}

QWidget* Wettkampffenster::meisterschaftswertung()
{
    auto* gitter = new QGridLayout;
    kon[0] = fensterbau::kontrollkaestchen(feldname("kon", 0), QStringLiteral("Bei Wechselwertung Doppelwertungen zulassen"));
    Label1[3] = benannt(new QLabel(QStringLiteral("Auswahl der zu berechnenden Ergebnisart")), feldname("Label1", 3));
    kom[2] = benannt(new sevText(QString(), sevText::Art::Auswahlliste), feldname("kom", 2));
    for (const QString& eintrag : meisterschaftswertung::arten())
        kom[2]->eintragHinzufuegen(eintrag);
    kom[2]->setIndex(-1);
    te[0] = zaehlfeld(QStringLiteral("te"), 3);
    Label1[2] = benannt(new QLabel, feldname("Label1", 2));
    Label1[2]->setWordWrap(true);
    meter = fortschritt(QStringLiteral("meter"));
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
    return fensterbau::rahmen(QStringLiteral("Ergebnisse berechnen"), gitter);
}

void Wettkampffenster::verbinden()
{
    for (int k = 0; k < 3; ++k)
        connect(eingeben[k], &roCommand::clicked, this, [this, k] { eingebenKlick(k); });
    connect(loeschen, &roCommand::clicked, this, &Wettkampffenster::teilnehmerloeschen);
    connect(roli, &roListBox::zeileGeklickt, this, &Wettkampffenster::zeileKlick);
    if (!m_art.turnier)
        connect(roli, &roListBox::mausGeklickt, this, [this] { t[0]->setFocus(); });
    for (int i = 0; i < 5; ++i)
        connect(t[i], &sevText::fokusVerloren, this, [this, i] { feldVerlassen(i); });
    for (int i = 1; i <= m_art.letzteDoppelpruefung; ++i)
        connect(kon[i], &QCheckBox::clicked, this, [this, i] { kontrollkaestchenKlick(i); });
    connect(klassenanpassung, &roCommand::clicked, this, &Wettkampffenster::klassenanpassungKlick);
    connect(hilfe, &roCommand::clicked, this, &Wettkampffenster::hilfeKlick);
    connect(letzteliste, &roCommand::clicked, this, &Wettkampffenster::letztelisteKlick);
    connect(beenden, &roCommand::clicked, this, &Wettkampffenster::beendenKlick);
    connect(laden, &roCommand::clicked, this, &Wettkampffenster::ladenKlick);
    connect(sichern, &roCommand::clicked, this, &Wettkampffenster::sichernKlick);
    connect(neuedateianlegen, &roCommand::clicked, this, &Wettkampffenster::neuedateianlegenKlick);
    connect(Timer1, &QTimer::timeout, this, &Wettkampffenster::taktKlick);
    connect(berechnen, &roCommand::clicked, this, &Wettkampffenster::berechnenKlick);
    connect(einzelschuss, &roCommand::clicked, this, &Wettkampffenster::einzelschussKlick);
    connect(rika, &roCommand::clicked, this, &Wettkampffenster::rikaKlick);
    for (int i = 0; i < 2; ++i)
        if (mtguebernahme[i])
            connect(mtguebernahme[i], &roCommand::clicked, this, [this, i] { mitgliederuebernahme(i); });
    if (m_art.turnier) {
        for (int i = 0; i < 5; ++i)
            te[i]->setTastenfilter([this, i](int code) {
                zaehlfeldTaste(i);
                return code;
            });
        connect(sstab, &QTabWidget::currentChanged, this, &Wettkampffenster::reiterwechsel);
        connect(startgeldberechnen, &roCommand::clicked, this, &Wettkampffenster::startgeldberechnenKlick);
        connect(kom[2], &sevText::gewaehlt, this, [this] { optisg[2]->setChecked(true); });
        connect(kom[3], &sevText::gewaehlt, this, [this] { optisg[4]->setChecked(true); });
    } else {
        connect(kom[2], &sevText::gewaehlt, this, &Wettkampffenster::artGewaehlt);
    }
}

void Wettkampffenster::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    aktivieren();
}

void Wettkampffenster::changeEvent(QEvent* ereignis)
{
    QDialog::changeEvent(ereignis);
    if (ereignis->type() == QEvent::ActivationChange && isActiveWindow())
        aktivieren();
}

void Wettkampffenster::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    statusaktualisieren();
    listendatei = m_art.berichtsdatei;
}

void wettschiessenoeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Wettkampffenster fenster(turnierart(), &mitglieder, parent);
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}

void vereinsmeisteroeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Wettkampffenster fenster(meisterschaftsart(), &mitglieder, parent);
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
