/*
 * Runs the window in which a serial letter or label text is written, loaded, saved and sent to one
 * of three outputs. The constructor reads the selected members once into `m_mitglieder`; each
 * output click bundles text and options in `auftrag` and gives them, with the members and the live
 * label values, to `serienbriefausgeben`. The globals `aufrufmodus` and `dateipfad` hold the mode
 * and the current letter's file, an empty path meaning that it has no name yet. `m_geaendert`
 * decides whether New, Load and Close must deal with the old text first, so text set by the
 * program goes through `textSetzen`, which leaves that flag alone.
 */
#include "office/serienbrief/S_Serienbrief.h"

#include "core/Textdatei.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "office/Druckerschriften.h"
#include "office/serienbrief/S_Etikettengroesse.h"
#include "office/serienbrief/Serienbriefdatei.h"
#include "output/mail/S_Mailausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTextCursor>
#include <QVBoxLayout>

#include <optional>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

const QString keineMitglieder = QStringLiteral(
    "Es wurden keine Mitglieder gefunden. Bitte beachten Sie, daß der Serienbrief nur für selektierte Mitglieder "
    "ohne Postsperre erstellbar ist!");
const QString nichtDruckbar = QStringLiteral(
    "Der Serienbrief kann nicht gedruckt werden, weil keine Mitglieder selektiert sind bzw. ggf. eine Postsperre "
    "bei den selektierten Mitgliedern eingerichtet ist!");
const QString keineUmleitung =
    QStringLiteral("Bei einem Etikettendruck ist eine Umleitung als Textausgabe oder Mail nicht möglich!");
const QString teilweiseTextausgabe = QStringLiteral(
    "Sie hatten den Serienbrief für Mailing vorbereitet. Da bei nicht allen selektierten Mitgliedern eine "
    "Mail-Adresse eingetragen ist, werden die davon betroffenen Serienbriefe jetzt in der Textausgabe angezeigt. "
    "Danach wird dann die Mailausgabe geöffnet.");

} // namespace

// The order matters: the controls must exist before they are arranged and filled, and the label
// dialog must exist before `aktivieren`, a load or a save asks it for its values. The members come
// last, since their message may already appear here, before the window itself is shown.
S_Serienbrief::S_Serienbrief(const Mitgliederlistenzugriff* liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Serienbrief"),
                                       QStringLiteral("Serienbriefe / Ettikettendruck"));
    steuerelementeBauen();
    anordnen();

    m_etiketten = std::make_unique<S_Etikettengroesse>(this);
    for (int groesse = 4; groesse <= 24; ++groesse)
        kom1->eintragHinzufuegen(QString::number(groesse));
    kom1->setText(QStringLiteral("12"));
    const QStringList schriften = druckerschriften();
    for (const QString& schrift : schriften)
        kom->eintragHinzufuegen(schrift);
    // Falls back to the first font of the list when Arial is not among the printer's fonts.
    kom->setIndex(schriften.contains(QStringLiteral("Arial")) ? int(schriften.indexOf(QStringLiteral("Arial"))) : 0);
    // The entries are made by `pickereintrag` and taken apart again by `kuerzelAusPickereintrag`
    // in `kuerzelGewaehlt`, so the two must keep to one format.
    for (int i = 0; i < Kuerzeltabelle::anzahl; ++i)
        kom2->eintragHinzufuegen(Kuerzeltabelle::pickereintrag(i));
    schriftAnwenden();
    textSetzen(QString());
    dateipfad.clear();
    m_geaendert = false;

    // A database that does not open and a query that fails both end in an empty list. The window
    // still opens, and `druckenKlick` then refuses every output.
    if (!m_db.oeffnen(datenbankpfad) || !serienbriefmitgliederlesen(m_db, m_mitglieder))
        m_mitglieder.clear();
    // Without the right to see finance data the values are blanked in the loaded members
    // themselves. Printer, text output and mail all merge from this one list, so none of them
    // needs a check of its own.
    if (!Zugriffsrechte::aktuell().finanzdatenSehen())
        for (Serienbriefmitglied& m : m_mitglieder)
            Kuerzeltabelle::finanzwerteleeren(m.werte);
    mitgliederZeigen();
}

// Defined here and not in the header, because the `unique_ptr` needs the complete
// `S_Etikettengroesse` to delete it. The dialog is also a Qt child of this window; the member is
// destroyed before the base class deletes its children, and the dialog leaves its parent then, so
// it is deleted once.
S_Serienbrief::~S_Serienbrief() = default;

void S_Serienbrief::steuerelementeBauen()
{
    t = benannt(new QPlainTextEdit(this), QStringLiteral("t"));
    t->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Fires for typing and for `setPlainText` alike; the flag set by `textSetzen` tells the two
    // apart.
    connect(t, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_textWirdGesetzt)
            m_geaendert = true;
    });
    kom = fensterbau::textfeld(QStringLiteral("kom"), QStringLiteral("Schriftart"), 0, this);
    kom->setArt(sevText::Art::Auswahlliste);
    kom1 = fensterbau::textfeld(QStringLiteral("kom1"), QStringLiteral("Schriftgröße"), 0, this);
    kom1->setArt(sevText::Art::Kombifeld);
    kom2 = fensterbau::textfeld(QStringLiteral("kom2"), QStringLiteral("Kürzel-Auswahl für Serienbrief/Etikette"), 0,
                                this);
    kom2->setArt(sevText::Art::Auswahlliste);
    connect(kom, &sevText::gewaehlt, this, [this] { schriftAnwenden(); });
    connect(kom1, &sevText::textGeaendert, this, [this] { schriftAnwenden(); });
    connect(kom2, &sevText::gewaehlt, this, [this](int index) { kuerzelGewaehlt(index); });

    li = benannt(new roListBox(this), QStringLiteral("li"));
    li->spalteHinzufuegen(QStringLiteral("Nachname"), 2200);
    li->spalteHinzufuegen(QStringLiteral("Vorname"), 1800);
    aouwandel = fensterbau::kontrollkaestchen(QStringLiteral("aouwandel"),
                                              QStringLiteral("äöüß umwandeln in ae oe ue ss"), this);
    konpostsperre = fensterbau::kontrollkaestchen(QStringLiteral("konpostsperre"),
                                                  QStringLiteral("Postsperre nicht berücksichtigen"), this);
    meter = benannt(new QProgressBar(this), QStringLiteral("meter"));
    meter->setVisible(false);

    const std::array<QString, 3> druckertitel{QStringLiteral("Serienbrief sofort drucken"),
                                              QStringLiteral("Serienbrief(e) im Textausgabemodul listen"),
                                              QStringLiteral("Serienbrief(e) für Mailfunktion aufbereiten")};
    // The button's place is the output kind: `i` reaches `auftrag` unchanged and is cast to
    // `Serienbriefziel` there. A new order of the buttons would send letters to the wrong output.
    for (int i = 0; i < 3; ++i) {
        drucken[i] = fensterbau::knopf(feldname("drucken", i), druckertitel[i], this);
        connect(drucken[i], &QPushButton::clicked, this, [this, i] { druckenKlick(i); });
    }
    laden = fensterbau::knopf(QStringLiteral("laden"), QStringLiteral("Laden"), this);
    sichern[0] = fensterbau::knopf(feldname("sichern", 0), QStringLiteral("Speichern"), this);
    sichern[1] = fensterbau::knopf(feldname("sichern", 1), QStringLiteral("Speichern unter"), this);
    neu = fensterbau::knopf(QStringLiteral("neu"), QStringLiteral("Neu"), this);
    ettikettgroesse = fensterbau::knopf(QStringLiteral("ettikettgröße"), QStringLiteral("Etikettengröße"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(laden, &QPushButton::clicked, this, [this] { ladenKlick(); });
    for (int i = 0; i < 2; ++i)
        connect(sichern[i], &QPushButton::clicked, this, [this, i] { sichernKlick(i); });
    connect(neu, &QPushButton::clicked, this, [this] { neuKlick(); });
    connect(ettikettgroesse, &QPushButton::clicked, this, [this] { etikettgroesseKlick(); });
    // The help call takes its topic from the global `hilfetext`, which therefore has to be set
    // first.
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("S_Serienbrief");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, [this] { schliessenKlick(); });
}

// The nested layouts get their widgets without a parent; installing the outer layout on the window
// makes it the parent of them all. The text field is the exception: `setWidget` hands it to the
// scroll area.
void S_Serienbrief::anordnen()
{
    m_textflaeche = benannt(new QScrollArea, QStringLiteral("textflaeche"));
    m_textflaeche->setFrameShape(QFrame::NoFrame);
    m_textflaeche->setWidgetResizable(true); // a letter's field fills it, a label's keeps its size
    m_textflaeche->setWidget(t);
    auto* links = new QVBoxLayout;
    links->addWidget(new QLabel(QStringLiteral("Texteingabefeld für den Serienbrief")));
    links->addWidget(m_textflaeche, 1);
    auto* schrift = new QHBoxLayout;
    schrift->addWidget(kom, 1);
    schrift->addWidget(kom1);
    links->addLayout(schrift);
    links->addWidget(kom2);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Serienbrief wird für folgende selektierte Mitglieder erstellt")));
    rechts->addWidget(li, 1);
    rechts->addWidget(aouwandel);
    rechts->addWidget(konpostsperre);
    for (roCommand* knopf : drucken)
        rechts->addWidget(knopf);

    auto* spalten = new QHBoxLayout;
    spalten->addLayout(links, 3);
    spalten->addLayout(rechts, 2);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(
        fensterbau::knopfreihe({laden, sichern[0], sichern[1], neu, ettikettgroesse, hilfe, abbv}));
    resize(980, 620);
}

// Fills one row per loaded member, including those with a Postsperre, which the run itself leaves
// out unless `konpostsperre` is ticked. The row count serves `druckenKlick` as its test for an
// empty selection and as the end of the progress bar.
void S_Serienbrief::mitgliederZeigen()
{
    li->leeren();
    if (m_mitglieder.empty()) {
        meldung(keineMitglieder);
        return;
    }
    QVector<QStringList> zeilen;
    zeilen.reserve(qsizetype(m_mitglieder.size()));
    for (const Serienbriefmitglied& m : m_mitglieder)
        zeilen.append({m.nachname, m.vorname});
    li->setzeZeilen(zeilen);
}

bool S_Serienbrief::etikettenmodus() const
{
    return aufrufmodus == 305;
}

// An empty font name or a size that is not above zero leaves that part of the font as it is, so a
// half-typed size does no harm. Sizes are rounded to whole points, 11.5 to 12.
void S_Serienbrief::schriftAnwenden()
{
    QFont schrift = t->font();
    if (!kom->text().isEmpty())
        schrift.setFamily(kom->text());
    const int groesse = qRound(zahllesen(kom1->text()));
    if (groesse > 0)
        schrift.setPointSize(groesse);
    t->setFont(schrift);
}

// The flag must be up during `setPlainText`, because `textChanged` arrives before that call
// returns. The call also resets the cursor and the undo history.
void S_Serienbrief::textSetzen(const QString& text)
{
    m_textWirdGesetzt = true;
    t->setPlainText(text);
    m_textWirdGesetzt = false;
}

// To be called whenever the label values may have changed or another window has been in front. For
// letters it only resets the mouse pointer; for labels it gives the text field the label's real
// width and height, so that lines wrap on screen at about the label's edge.
void S_Serienbrief::aktivieren()
{
    fensterbau::mauszeigernormal();
    if (!etikettenmodus())
        return;
    const Etikettenwerte& werte = m_etiketten->werte();
    const auto pixel = [this](int millimeter) {
        return steuerelemente::twipsInPixel(qRound(millimeter * Etikettenwerte::twipsProMillimeter), this);
    };
    t->setFixedSize(pixel(werte.zahl(Etikettenwerte::etikettbreite)),
                    pixel(werte.zahl(Etikettenwerte::etiketthoehe)));
    // The label-sized field keeps to the corner under its caption; the
    // room it leaves stays below it, not between the captions.
    m_textflaeche->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Inserts the placeholder at the cursor, or before a selection, which stays in the text. As
// `setPlainText` sends the cursor back to the start, it is placed again behind the insertion: a
// placeholder of 4 characters inserted at position 6 leaves it at 10.
void S_Serienbrief::kuerzelGewaehlt(int index)
{
    if (index < 0)
        return;
    const QString kuerzel = Kuerzeltabelle::kuerzelAusPickereintrag(kom2->eintrag(index));
    QTextCursor cursor = t->textCursor();
    const int stelle = cursor.selectionStart();
    const QString alt = t->toPlainText();
    textSetzen(alt.left(stelle) + kuerzel + alt.mid(stelle));
    cursor = t->textCursor();
    cursor.setPosition(int(stelle + kuerzel.size()));
    t->setTextCursor(cursor);
}

// True means that the caller may drop the current text: it was unchanged, the user declined to
// save it, or it was saved.
bool S_Serienbrief::vorherSichern(const QString& text)
{
    if (!m_geaendert)
        return true;
    const Antwort antwort = frage(text, Antwort::Ja, true);
    if (antwort == Antwort::Abbrechen)
        return false;
    // A save that did not happen (name dialog cancelled, overwrite refused,
    // write failed) keeps the letter: the action waits for the next try.
    return antwort != Antwort::Ja || speichern(false);
}

void S_Serienbrief::neuKlick()
{
    if (!vorherSichern(QStringLiteral("Ein neuer Serienbrief löscht den geänderten aktuellen Serienbrief. Soll der "
                                      "aktuelle Serienbrief vorher gesichert werden?")))
        return;
    // With the path empty, the next save asks for a name instead of offering to overwrite the
    // previous letter. Font and label values stay for the new letter.
    dateipfad.clear();
    textSetzen(QString());
    m_geaendert = false;
}

void S_Serienbrief::ladenKlick()
{
    if (!vorherSichern(QStringLiteral("Das laden eines neuen Serienbriefes löscht den geänderten aktuellen "
                                      "Serienbrief. Soll der aktuelle Serienbrief vorher gesichert werden?")))
        return;
    // The path is put back right after the choice, so a cancelled choice or an unreadable file
    // leaves the open letter tied to its own file.
    const QString aktuell = dateipfad;
    const QString pfad = dateiauswaehlen(QStringLiteral("*.SBR"));
    dateipfad = aktuell;
    // The file choice answers "-" when there is no letter to choose from and an empty string when
    // nothing was chosen; only the first gets a message.
    if (pfad == QStringLiteral("-")) {
        meldung(QStringLiteral("Es befindet sich kein Serienbrief auf dem Datenträger"));
        return;
    }
    if (pfad.isEmpty())
        return;
    // Read into a local letter first, so a failed read changes nothing in the window.
    Serienbrief brief;
    QString fehler;
    if (!Serienbriefdatei::lesen(pfad, brief, fehler)) {
        meldung(fehler, Symbol::Warnung);
        return;
    }
    // A font that this computer does not offer is passed over: the current choice stays, and the
    // next save writes that one.
    for (int i = 0; i < kom->eintragsanzahl(); ++i)
        if (kom->eintrag(i) == brief.schriftname) {
            kom->setIndex(i);
            break;
        }
    kom1->setText(brief.schriftgroesse);
    // The values have to be taken over before `aktivieren` below, which sizes the label field from
    // them.
    m_etiketten->werte().zeilenUebernehmen(brief.etikettenwerte);
    m_etiketten->werteZeigen();
    schriftAnwenden();
    aktivieren();
    textSetzen(brief.text);
    // Reset only after all fields are filled, so nothing set on the way counts as the user's
    // change.
    m_geaendert = false;
    dateipfad = pfad;
}

void S_Serienbrief::sichernKlick(int index)
{
    if (index == 0 && !m_geaendert)
        return;
    speichern(index == 1);
}

// "Speichern unter" works by emptying the path, which leads into the same name dialog as a letter
// never saved. An entered "Einladung" becomes "Einladung.SBR". An existing file is overwritten
// only after a question, also on a plain save of a loaded letter.
bool S_Serienbrief::speichern(bool unterNeuemNamen)
{
    QString gemerkt;
    if (unterNeuemNamen) {
        gemerkt = dateipfad;
        dateipfad.clear();
    }
    if (dateipfad.isEmpty()) {
        const QString name = dateinamenabfragen();
        dateipfad = name.isEmpty() ? QString() : name + QStringLiteral(".SBR");
    }
    bool gesichert = false;
    if (!dateipfad.isEmpty()) {
        if (!QFile::exists(dateipfad)
            || frage(QStringLiteral("Der Serienbrief existiert bereits auf dem Datenträger! Soll die Datei "
                                    "überschrieben werden?"),
                     Antwort::Ja)
                   == Antwort::Ja)
            gesichert = dateiSchreiben();
    }
    // The path is empty here only when no name was given; the letter then keeps the file it had.
    if (unterNeuemNamen && dateipfad.isEmpty() && !gemerkt.isEmpty())
        dateipfad = gemerkt;
    return gesichert;
}

bool S_Serienbrief::dateiSchreiben()
{
    // The values follow the order of the fields in `Serienbrief`: font name, size, label values,
    // text.
    const Serienbrief brief{kom->text(), kom1->text(), m_etiketten->werte().zeilen(), t->toPlainText()};
    QString fehler;
    if (!Serienbriefdatei::schreiben(dateipfad, brief, &fehler)) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Der Serienbrief konnte nicht gespeichert werden: ")
                                                    + dateipfad,
                                                fehler),
                Symbol::Warnung);
        return false;
    }
    // Cleared only after a successful write, so a failed one leaves the letter marked as changed.
    m_geaendert = false;
    return true;
}

// The dialog is modal, so its values are settled when `modalzeigen` returns and the text field can
// take the new label size.
void S_Serienbrief::etikettgroesseKlick()
{
    m_etiketten->aktivieren();
    modalzeigen(*m_etiketten);
    aktivieren();
}

Serienbriefauftrag S_Serienbrief::auftrag(int index) const
{
    Serienbriefauftrag a;
    a.text = t->toPlainText();
    a.schriftname = kom->text();
    a.schriftgroesse = qRound(zahllesen(kom1->text()));
    a.etiketten = etikettenmodus();
    a.postsperreIgnorieren = konpostsperre->isChecked();
    a.umlauteUmwandeln = aouwandel->isChecked();
    a.ziel = Serienbriefziel(index);
    return a;
}

// All refusals come before anything is opened or written. The run gets a printer only for kind 0;
// for the others it gets a null pointer and writes the run's files, which the windows opened below
// then show.
void S_Serienbrief::druckenKlick(int index)
{
    if (li->zeilenanzahl() == 0) {
        meldung(nichtDruckbar);
        return;
    }
    if (etikettenmodus() && index != 0) {
        meldung(keineUmleitung);
        return;
    }
    if (index == 2 && !Zugriffsrechte::aktuell().mailen()) {
        meldung(QStringLiteral("Mit Ihrem Paßwort dürfen keine Mails an Mitglieder versandt werden."));
        return;
    }
    // The printer or the PDF file is chosen before the hourglass shows; a
    // cancelled choice of the file prints nothing, says nothing and leaves
    // the labels' next place where it was.
    std::optional<Drucker> drucker;
    if (index == 0)
        drucker.emplace();
    if (drucker && drucker->abgebrochen())
        return;
    // The run reports each member it reaches, also those skipped for a Postsperre, so the bar's
    // end is the row count and not the number of letters.
    meter->setMaximum(li->zeilenanzahl());
    meter->setValue(0);
    meter->setVisible(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Serienbriefergebnis ergebnis = serienbriefausgeben(
        m_mitglieder, auftrag(index), m_etiketten->werte(), drucker ? &*drucker : nullptr,
        [this](int anzahl) { meter->setValue(anzahl); });
    // A label print moves the next free place on in these same values, and a failed or cancelled
    // one puts them back. The fields are refreshed before the error check so that they match in
    // both cases.
    m_etiketten->werteZeigen();
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    meter->setVisible(false);
    if (!ergebnis.fehler.isEmpty()) {
        meldung(ergebnis.fehler, Symbol::Warnung);
        return;
    }
    if (index == 1) {
        listenausgabezeigen();
        aktivieren();
    }
    if (index == 2) {
        // Members without a mail address had their letters written to the text output; these are
        // shown first, then the mail window opens for the rest.
        if (ergebnis.textausgabeBenutzt) {
            meldung(teilweiseTextausgabe);
            listenausgabezeigen();
            aktivieren();
        }
        mailausgabezeigen(m_liste);
        aktivieren();
    }
}

void S_Serienbrief::schliessenKlick()
{
    // When the offered save does not happen, the window stays open with
    // its letter.
    if (m_geaendert && !speichern(false))
        return;
    QString fehler;
    // A failure here only warns: the label values are lost for the next start, but the window
    // still closes.
    if (!m_etiketten->werte().dateiSchreiben(datenordner + Etikettenwerte::dateiname(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Etikettengrößen konnten nicht gespeichert werden: ")
                                                    + datenordner + Etikettenwerte::dateiname(),
                                                fehler),
                Symbol::Warnung);
    // From here on the window cannot be used again, as its members are gone; `serienbriefzeigen`
    // builds a new one for each call.
    m_mitglieder.clear();
    m_db.schliessen();
    // Calls `done` directly, because `reject` is overridden to come back to this method and would
    // recurse without end.
    done(QDialog::Rejected);
}

// Qt calls this for the Escape key and for the close box. If `schliessenKlick` returns early, the
// dialog stays visible and Qt ignores the close.
void S_Serienbrief::reject()
{
    schliessenKlick();
}

// The hourglass covers the constructor, which reads the members. The mode must be set before
// `aktivieren`, which decides by it whether the text field takes the label's size; letters (304)
// have no use for the label size button.
void serienbriefzeigen(int modus, const Mitgliederlistenzugriff* liste, QWidget* parent)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().mailen(),
                          QStringLiteral("dürfen keine Serienbriefe und Etiketten bearbeitet werden.")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    aufrufmodus = modus;
    S_Serienbrief fenster(liste, parent);
    if (modus == 304) {
        fenster.ettikettgroesse->setVisible(false);
        fensterbau::mauszeigernormal();
    }
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
