/*
 * Runs the diary dialog: one tab edits an entry, one lists the entries, one prints a selection of
 * them. The list holds only date, heading and ID; the content is fetched from the table by the ID
 * of the current row whenever an entry is shown or printed. Inserting, changing and deleting go to
 * the table first, and the list follows only when that worked. `m_geaendert` remembers typing that
 * has not been stored and is asked about in done(), which also closes the database and keeps the
 * print choice for the next opening.
 */
#include "office/tagebuch/S_Tagebuch.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/hilfe/Hilfsprozeduren.h"
#include "core/Textdatei.h"
#include "core/Zugriffsrechte.h"
#include "office/Kalenderdatum.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QDir>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The column order is a contract: rows from Tagebuch::listenzeilen() and einfuegenKlick() follow
// it, and cells are read by number counted from 1, the date as 1 and the ID as 3.
const std::array<Listenspalte, 3> spalten{{
    {"Datum", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Überschrift/Inhalt", 5000, Sortierart::Text, Qt::AlignLeft},
    {"Satznr", 900, Sortierart::Zahl, Qt::AlignRight},
}};

// Builds one of the three date fields. A date changed by the user is completed when the field is
// left; the field is also the connection's context, so the connection ends with it.
sevText* datumsfeld(int index, const QString& beschriftung)
{
    sevText* feld = benannt(new sevText(beschriftung), feldname("tdat", index));
    feld->setMaske(QStringLiteral("dd.mm.yyyy"));
    QObject::connect(feld, &sevText::geaendertVerlassen, feld, [feld] { feld->setText(datumergaenzen(feld->text())); });
    return feld;
}

const QString eingabefehler = QStringLiteral(
    "Die Eingabe kann nicht übernommen werden, weil ein korrektes Datum sowie eine Überschrift und Protokolltext "
    "zwingend vorgeschrieben ist.");

} // namespace

// The pages must be built before verbinden(), which uses their widgets. If the database or the
// table cannot be opened, the window still appears after the message, with an empty list, because
// listenzeilen() then returns no rows.
S_Tagebuch::S_Tagebuch(QWidget* parent)
    : QDialog(parent)
    , m_db(std::make_unique<Datenbank>())
    , m_tagebuch(std::make_unique<Tagebuch>(*m_db))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Tagebuch"),
                                       QStringLiteral("Tagebuch / Protokolle erstellen und listen"));
    reiter = benannt(new QTabWidget, QStringLiteral("reiter"));
    reiter->addTab(eingabeseite(), QStringLiteral("Protokoll eingeben/ändern"));
    reiter->addTab(auswahlseite(), QStringLiteral("Protokoll auswählen/löschen"));
    reiter->addTab(listenseite(), QStringLiteral("Protokolle listen"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(reiter, 1);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    // The size is given in twips, 1440 to the inch: at 96 dpi, 9000 by 7000 twips become 600 by
    // 466 pixels.
    resize(9000 * logicalDpiX() / 1440, 7000 * logicalDpiY() / 1440);
    verbinden();

    // The table is only tried once the database is open; the || stops at the first failure, so one
    // message covers both cases.
    if (!m_db->oeffnen(datenbankpfad) || !m_tagebuch->oeffnen())
        meldung(QStringLiteral("Das Tagebuch in der Datenbank %1 kann nicht gelesen werden.").arg(datenbankpfad),
                Symbol::Warnung);
    reiter->setCurrentIndex(1);
    li->aktualisierungAnhalten();
    li->setzeZeilen(m_tagebuch->listenzeilen());
    li->aktualisierungFortsetzen();
    tdat[0]->setText(berechnungsdatum);
    auswahlherstellen();
}

S_Tagebuch::~S_Tagebuch() = default;

// Creates the entry tab. The widgets start without a parent; the layout of `seite` hands them to
// the page, and the page goes to the tab widget, so none needs deleting by hand.
QWidget* S_Tagebuch::eingabeseite()
{
    tdat[0] = datumsfeld(0, QStringLiteral("Datum"));
    tueber = benannt(new sevText(QStringLiteral("Überschrift")), QStringLiteral("tueber"));
    tueber->setMaxLaenge(50);
    t = benannt(new QPlainTextEdit, QStringLiteral("t"));
    einfuegen[0] = knopf(QStringLiteral("einfuegen_0"), QStringLiteral("&Einfügen"));
    einfuegen[1] = knopf(QStringLiteral("einfuegen_1"), QStringLiteral("&Ändern"));
    naechster[0] = knopf(QStringLiteral("naechster_0"), QStringLiteral("&Vorheriges"));
    naechster[1] = knopf(QStringLiteral("naechster_1"), QStringLiteral("&Nächstes"));
    textinhaltloeschen = knopf(QStringLiteral("textinhaltloeschen"), QStringLiteral("Textinhalt löschen für Neueingabe"));
    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(tdat[0]);
    kopf->addWidget(tueber, 1);
    anordnung->addLayout(kopf);
    anordnung->addWidget(new QLabel(QStringLiteral("Tagebuchinhalt / Protokollinhalt")));
    anordnung->addWidget(t, 1);
    auto* knoepfe = new QHBoxLayout;
    for (QWidget* k : {static_cast<QWidget*>(einfuegen[0]), static_cast<QWidget*>(einfuegen[1]),
                       static_cast<QWidget*>(naechster[0]), static_cast<QWidget*>(naechster[1])})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(textinhaltloeschen);
    anordnung->addLayout(knoepfe);
    return seite;
}

QWidget* S_Tagebuch::auswahlseite()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, spalten);
    markiertereintraglsch = knopf(QStringLiteral("markiertereintraglsch"), QStringLiteral("&Löschen"));
    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addWidget(li, 1);
    anordnung->addLayout(fensterbau::knopfreihe({markiertereintraglsch}));
    return seite;
}

// Creates the print tab. The index of each radio button is the value of Protokollauswahl::option,
// so the order of the texts must match the cases in protokollgelistet().
QWidget* S_Tagebuch::listenseite()
{
    static const std::array<const char*, 4> texte{"Alle Protokolle listen",
                                                  "Die Protokolle listen zwischen den Zeiträumen",
                                                  "Alle Protokolle listen für das Jahr",
                                                  "Das in der Protokollauswahl markierte Protokoll listen"};
    for (int i = 0; i < 4; ++i)
        opti[std::size_t(i)] = benannt(new QRadioButton(QString::fromUtf8(texte[std::size_t(i)])), feldname("opti", i));
    tdat[1] = datumsfeld(1, QString());
    tdat[2] = datumsfeld(2, QString());
    // The year is compared as text with the first four characters of a date key, so it has to be
    // typed in full: "2024" finds entries, "24" finds none.
    tjahr = benannt(new sevText, QStringLiteral("tjahr"));
    tjahr->setFormat(sevText::Format::Ganzzahl);
    tjahr->setMaxLaenge(4);
    tjahr->setStartbreiteTwips(800);
    tjahr->setErlaubteZeichen(QStringLiteral("0123456789"));
    kon = fensterbau::kontrollkaestchen(QStringLiteral("kon"), QStringLiteral("Mit Seitenumbruch zwischen den Protokollen"));
    listeerstellen = knopf(QStringLiteral("listeerstellen"), QStringLiteral("Liste erstellen"));
    auto* seite = new QWidget;
    auto* anordnung = new QGridLayout(seite);
    anordnung->addWidget(opti[0], 0, 0, 1, 3);
    auto* zeitraum = new QHBoxLayout;
    zeitraum->addWidget(tdat[1]);
    zeitraum->addWidget(new QLabel(QStringLiteral("und")));
    zeitraum->addWidget(tdat[2]);
    anordnung->addWidget(opti[1], 1, 0);
    anordnung->addLayout(zeitraum, 1, 1, 1, 2);
    auto* jahr = new QHBoxLayout;
    jahr->addWidget(tjahr);
    jahr->addStretch(1);
    anordnung->addWidget(opti[2], 2, 0);
    anordnung->addLayout(jahr, 2, 1, 1, 2);
    anordnung->addWidget(opti[3], 3, 0, 1, 3);
    anordnung->addWidget(kon, 4, 0, 1, 3);
    anordnung->setRowStretch(5, 1);
    anordnung->addWidget(listeerstellen, 6, 2);
    return seite;
}

void S_Tagebuch::verbinden()
{
    connect(li, &roListBox::zeileGeklickt, this, [this] { zeilenauffrischen(); });
    connect(li, &roListBox::doppelklick, this, [this] { doppelklick(); });
    // Marks unsaved typing. QPlainTextEdit reports textChanged for text set by the program too, so
    // `m_zeigt` has to mask the moments when an entry is being displayed.
    const auto markieren = [this] {
        if (!m_zeigt)
            m_geaendert = true;
    };
    connect(tdat[0]->eingabefeld(), &QLineEdit::textEdited, this, markieren);
    connect(tueber->eingabefeld(), &QLineEdit::textEdited, this, markieren);
    connect(t, &QPlainTextEdit::textChanged, this, markieren);
    // Typing a date of the range selects the range option, and typing a year selects the year
    // option. textEdited reports only the user's typing, so restoring the saved texts does not
    // move the choice.
    for (int i : {1, 2})
        connect(tdat[std::size_t(i)]->eingabefeld(), &QLineEdit::textEdited, this, [this] { opti[1]->setChecked(true); });
    connect(tjahr->eingabefeld(), &QLineEdit::textEdited, this, [this] { opti[2]->setChecked(true); });
    for (int i = 0; i < 2; ++i) {
        connect(einfuegen[std::size_t(i)], &QPushButton::clicked, this, [this, i] { einfuegenKlick(i); });
        connect(naechster[std::size_t(i)], &QPushButton::clicked, this, [this, i] { naechsterKlick(i); });
    }
    connect(textinhaltloeschen, &QPushButton::clicked, this, &S_Tagebuch::textinhaltloeschenKlick);
    connect(markiertereintraglsch, &QPushButton::clicked, this, &S_Tagebuch::loeschenKlick);
    connect(listeerstellen, &QPushButton::clicked, this, &S_Tagebuch::listeerstellenKlick);
    connect(hilfe, &QPushButton::clicked, this, &S_Tagebuch::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &S_Tagebuch::abbvKlick);
}

// Restores the print choice from the shared settings arrays, the counterpart of auswahlmerken();
// both must use the same slots.
void S_Tagebuch::auswahlherstellen()
{
    const int option = einstellwerte[Einstellslot::protokollauswahl];
    // A stored number outside 0 to 3 would index past the array, so for example 7 or -1 falls back
    // to option 0, all entries.
    opti[std::size_t(option >= 0 && option < 4 ? option : 0)]->setChecked(true);
    kon->setChecked(einstellwerte[Einstellslot::protokollseitenumbruch] == 1);
    tdat[1]->setText(einstelltexte[Einstelltextslot::protokollevon]);
    tdat[2]->setText(einstelltexte[Einstelltextslot::protokollebis]);
    tjahr->setText(einstelltexte[Einstelltextslot::protokolljahr]);
}

void S_Tagebuch::auswahlmerken() const
{
    einstellwerte[Einstellslot::protokollauswahl] = auswahl().option;
    einstellwerte[Einstellslot::protokollseitenumbruch] = kon->isChecked() ? 1 : 0;
    einstelltexte[Einstelltextslot::protokollevon] = tdat[1]->text();
    einstelltexte[Einstelltextslot::protokollebis] = tdat[2]->text();
    einstelltexte[Einstelltextslot::protokolljahr] = tjahr->text();
}

// Takes a snapshot of the print tab. The buttons share one parent and so exclude each other, which
// leaves at most one checked; with none checked the option stays 0.
Protokollauswahl S_Tagebuch::auswahl() const
{
    Protokollauswahl a;
    for (int i = 0; i < 4; ++i)
        if (opti[std::size_t(i)]->isChecked())
            a.option = i;
    a.von = tdat[1]->text();
    a.bis = tdat[2]->text();
    a.jahr = tjahr->text();
    a.seitenumbruch = kon->isChecked();
    return a;
}

void S_Tagebuch::aktivieren()
{
    fensterbau::mauszeigernormal();
    zeilenauffrischen();
}

// Gives the table ID of the current list row, or 0 when no row is current. Rows count from 1, so
// row 0 means "none".
int S_Tagebuch::aktuelleId() const
{
    const int zeile = li->aktuelleZeile();
    return zeile > 0 ? li->zelltext(zeile, 3).toInt() : 0;
}

// Brings buttons and entry fields into line with the current row. With a row selected it also
// reloads the fields from the table; without one the fields keep their contents, and changing and
// deleting are disabled.
void S_Tagebuch::zeilenauffrischen()
{
    const bool gewaehlt = li->aktuelleZeile() > 0;
    einfuegen[1]->setEnabled(gewaehlt);
    markiertereintraglsch->setEnabled(gewaehlt);
    if (gewaehlt)
        eintraganzeigen();
    // Browsing needs at least two rows, since with one row both directions lead back to it.
    naechster[0]->setEnabled(li->zeilenanzahl() > 1);
    naechster[1]->setEnabled(li->zeilenanzahl() > 1);
}

// Fills the entry fields from the table, not from the list, which has no content column. If the
// row is no longer found, the fields stay as they are.
void S_Tagebuch::eintraganzeigen()
{
    const std::optional<Tagebucheintrag> e = m_tagebuch->eintrag(aktuelleId());
    if (!e)
        return;
    // Setting the content fires textChanged; without this bracket merely looking at an entry would
    // count as a change and bring up the question on closing.
    m_zeigt = true;
    tdat[0]->setText(e->datum);
    tueber->setText(e->ueberschrift);
    t->setPlainText(e->inhalt);
    m_zeigt = false;
}

void S_Tagebuch::doppelklick()
{
    eintraganzeigen();
    reiter->setCurrentIndex(0);
}

// Steps through the list in a ring, 0 for back and 1 for forward. With 5 rows, forward from row 5
// goes to 1 and back from row 1 goes to 5; with no current row (0), forward gives 1 and back gives
// 5.
void S_Tagebuch::naechsterKlick(int index)
{
    const int anzahl = li->zeilenanzahl();
    const int zeile = li->aktuelleZeile();
    if (index == 1)
        li->setAktuelleZeile(zeile >= anzahl ? 1 : zeile + 1);
    else
        li->setAktuelleZeile(zeile <= 1 ? anzahl : zeile - 1);
    zeilenauffrischen();
}

// Stores the entry fields, as a new row for index 0 or over the current row for index 1. Each
// failure returns before the list and the fields are touched, so the typed text remains for
// another try.
void S_Tagebuch::einfuegenKlick(int index)
{
    const QString datum = tdat[0]->text();
    const QString ueberschrift = tueber->text().trimmed();
    const QString inhalt = t->toPlainText();
    // The content is trimmed only for this test, so blanks alone are refused, while accepted
    // content is stored with its spaces and line breaks.
    if (!kalendertaggueltig(datum) || ueberschrift.isEmpty() || inhalt.trimmed().isEmpty()) {
        meldung(eingabefehler, Symbol::Information);
        return;
    }
    int id = 0;
    const int zeile = li->aktuelleZeile();
    if (index == 1) {
        id = aktuelleId();
        // Without a current row the || stops before the table is asked, and the same message
        // appears.
        if (zeile == 0 || !m_tagebuch->aendern(id, datum, ueberschrift, inhalt)) {
            meldung(mitDatenbankgrund(QStringLiteral("Der Eintrag kann nicht geändert werden, weil er in der Datenbank "
                                                     "nicht gefunden oder nicht geschrieben werden konnte.")),
                    Symbol::Warnung);
            return;
        }
    } else {
        const std::optional<int> neu = m_tagebuch->einfuegen(datum, ueberschrift, inhalt);
        if (!neu) {
            meldung(mitDatenbankgrund(QStringLiteral("Der Eintrag kann nicht eingefügt werden, weil er nicht in die "
                                                     "Datenbank geschrieben werden konnte.")),
                    Symbol::Warnung);
            return;
        }
        id = *neu;
    }
    // Mirrors what was stored, in column order: date and heading trimmed as Tagebuch::schreiben()
    // does, then the ID that later lookups depend on.
    const QStringList listenzeile{datum.trimmed(), ueberschrift, QString::number(id)};
    if (index == 1)
        li->setZeilentext(zeile, listenzeile.join(QLatin1Char('\t')));
    else
        li->zeileHinzufuegen(listenzeile);
    textinhaltloeschenKlick();
    // Must follow the clearing, because textinhaltloeschenKlick() puts the flag back to its
    // earlier value, which is usually true after typing.
    m_geaendert = false;
}

// The database's reason for the step that just failed, with the file it
// concerns; a row that was merely not found has none.
QString S_Tagebuch::mitDatenbankgrund(const QString& satz) const
{
    const auto fehler = m_db->letzterFehler();
    if (!fehler)
        return satz;
    // The two-argument arg() replaces both places in one pass, so a "%2" inside the path is not
    // taken for a placeholder.
    return Textdatei::schreibfehlermeldung(
        satz, QStringLiteral("Datenbank \"%1\": %2").arg(QDir::toNativeSeparators(datenbankpfad), fehler->meldung));
}

// Empties the fields for a new entry and sets the date back to the calculation date. Clearing the
// content fires textChanged, so the flag is saved and restored: clearing neither creates nor
// discards an unsaved change.
void S_Tagebuch::textinhaltloeschenKlick()
{
    const bool vorher = m_geaendert;
    tueber->setText(QString());
    t->clear();
    tdat[0]->setText(berechnungsdatum);
    m_geaendert = vorher;
}

// Deletes the current entry after a question whose default is No. The list row goes only after the
// table row is gone, and the refresh then shows whichever row is current.
void S_Tagebuch::loeschenKlick()
{
    const int zeile = li->aktuelleZeile();
    if (zeile == 0)
        return;
    if (frage(QStringLiteral("Soll der markierte Eintrag wirklich unwiederbringlich gelscht werden?"), Antwort::Nein)
        != Antwort::Ja)
        return;
    if (!m_tagebuch->loeschen(aktuelleId())) {
        meldung(mitDatenbankgrund(QStringLiteral("Der Eintrag kann nicht gelöscht werden, weil er in der Datenbank "
                                                 "nicht gefunden oder nicht gelöscht werden konnte.")),
                Symbol::Warnung);
        return;
    }
    li->zeileEntfernen(zeile);
    zeilenauffrischen();
}

// Writes the report by walking the list, so entries appear in list order. The choice and the
// current row are read once at the start and hold for the whole run.
void S_Tagebuch::listeerstellenKlick()
{
    const Protokollauswahl a = auswahl();
    const int aktuell = li->aktuelleZeile();
    if (!eingabefehlerzeigen(QStringLiteral("Die Liste kann nicht erstellt werden, weil..."),
                             protokollauswahlfehler(a, aktuell > 0)))
        return;
    Berichtsdatei datei(QStringLiteral("FPROTOKO.TXT"));
    listenkopfschreiben(datei);
    for (int z = 1; z <= li->zeilenanzahl(); ++z) {
        if (!protokollgelistet(a, li->zelltext(z, 1), z == aktuell))
            continue;
        // Only rows that pass the filter are fetched from the table; one that is no longer found
        // there is left out of the report.
        if (const std::optional<Tagebucheintrag> e = m_tagebuch->eintrag(li->zelltext(z, 3).toInt()))
            tagebucheintragschreiben(datei, *e, a.seitenumbruch);
    }
    berichtzeigen(datei);
    aktivieren();
}

void S_Tagebuch::hilfeKlick()
{
    hilfetext = QStringLiteral("S_Tagebuch");
    hilfezeigen();
    aktivieren();
}

void S_Tagebuch::abbvKlick()
{
    done(QDialog::Accepted);
}

// The close button, Escape and the window's own close all end in done(), so the question and the
// cleanup sit here. Answering Yes keeps the window open and brings the entry tab forward, so that
// the user can store the text.
void S_Tagebuch::done(int ergebnis)
{
    if (!m_geschlossen) {
        if (m_geaendert && aenderungenabfragen() == Antwort::Ja) {
            reiter->setCurrentIndex(0);
            return;
        }
        m_geaendert = false;
        // The diary holds a recordset of this database, so it is released before the database
        // closes. `m_geschlossen` keeps a second call from repeating the cleanup or asking again.
        m_tagebuch.reset();
        m_db->schliessen();
        auswahlmerken();
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

// Opens the window only for a login that may write club files; otherwise nothing is created.
void tagebuchzeigen(QWidget* parent)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Tagebücher und Protokolle bearbeitet werden.")))
        return;
    fensteroeffnen<S_Tagebuch>(parent);
}
