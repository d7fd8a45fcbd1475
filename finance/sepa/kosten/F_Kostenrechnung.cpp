/*
 * Builds the window for the members' cost statements, fills it with the remembered choices and
 * starts the output when a button is clicked. The choices travel as one `Kostenoptionen`:
 * `optionenZeigen()` writes it into the widgets and `optionen()` reads it back, while the checks,
 * the database work and the file writing are left to the functions of `Kostenabrechnung`.
 * `okKlick()` leads from the check through saving and the run to the report viewer or the mail
 * window, and ends at the first step that fails. The report's path is shared state in
 * `listendatei`, which `aktivieren()` has to set before the first run.
 */
#include "finance/sepa/kosten/F_Kostenrechnung.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "finance/Mitgliederauswahlrahmen.h"
#include "output/mail/S_Mailausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

const QString berichtsname = QStringLiteral("F_KOSTENRECHNUNG.TXT");

} // namespace

// Keeps only a reference to `liste`, which must outlive the window. The widgets are all built
// before `optionenZeigen()`, which writes to them through the member arrays.
F_Kostenrechnung::F_Kostenrechnung(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Kostenrechnung"),
                                       QStringLiteral("Mitgliederbezogene Kostenrechnung erstellen"));
    letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte &Liste"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    ok[1] = fensterbau::knopf(feldname("ok", 1), QStringLiteral("Für Mail aufbereiten"), this);
    ok[0] = fensterbau::knopf(feldname("ok", 0), QStringLiteral("&OK"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(letzteliste, &QPushButton::clicked, this, [this] {
        listenausgabezeigen();
        aktivieren();
    });
    // `hilfezeigen()` takes no argument, so the topic has to be in `hilfetext` before the call.
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("F_Kostenrechnung");
        hilfezeigen();
    });
    // `i` is captured by value: the click comes long after the loop has ended, and the number
    // decides between plain report (0) and mail (1).
    for (int i = 0; i < 2; ++i)
        connect(ok[i], &QPushButton::clicked, this, [this, i] { okKlick(i); });
    connect(abbv, &QPushButton::clicked, this, &F_Kostenrechnung::reject);

    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    fensterbau::platzBehalten(*meter); // a run leaves the window as it was shown
    meter->setVisible(false);
    auto* spalten = new QHBoxLayout;
    spalten->addWidget(Mitgliederauswahlrahmen{opti, kon}.bauen(QStringLiteral("Ausgetretene Mitglieder berücksichtigen")));
    auto* texte = new QVBoxLayout;
    texte->addWidget(textBauen(0, QStringLiteral("Kopftext / Absender")), 1);
    texte->addWidget(textBauen(1, QStringLiteral("Sonstige Informationen / Brieftext")), 1);
    spalten->addLayout(texte, 1);
    spalten->addWidget(inhaltBauen());
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok[1], ok[0], abbv}));
    resize(1040, 560);

    std::array<QString, 2> lesefehler;
    optionenZeigen(kostenoptionenlesen(&lesefehler));
    // A text that could not be read is not replaced by the empty box.
    for (std::size_t i = 0; i < lesefehler.size(); ++i)
        if (!lesefehler[i].isEmpty()) {
            // Nothing sets this back to true, so `texteSpeichern()` skips the file for as long as
            // the window lives. What is typed into the box still goes into the statements, since
            // `optionen()` reads it all the same.
            m_textgelesen[i] = false;
            meldung(Textdatei::schreibfehlermeldung(
                        QStringLiteral("Der %1 kann nicht gelesen werden. Er bleibt unverändert; was Sie hier "
                                       "eingeben, wird nicht gespeichert.")
                            .arg(i == 0 ? QStringLiteral("Kopftext") : QStringLiteral("Brieftext")),
                        lesefehler[i]),
                    Symbol::Warnung);
        }
}

QWidget* F_Kostenrechnung::textBauen(int i, const QString& titel)
{
    t[i] = benannt(new QPlainTextEdit, feldname("t", i));
    t[i]->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // One row on the screen is one line of the statement; a wrapped line would look like two.
    t[i]->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Room for a letter line of 60 characters before it scrolls.
    t[i]->setMinimumWidth(t[i]->fontMetrics().horizontalAdvance(QString(60, QLatin1Char('x')))
                          + t[i]->verticalScrollBar()->sizeHint().width() + 2 * t[i]->frameWidth() + 8);
    auto* bereich = new QWidget;
    auto* anordnung = new QVBoxLayout(bereich);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(benannt(new QLabel(titel), feldname("bez", i)));
    anordnung->addWidget(t[i], 1);
    return bereich;
}

QWidget* F_Kostenrechnung::inhaltBauen()
{
    // The order is that of `Kostenoptionen::Inhalt`, because the same index serves the box, the
    // choice and its remembered setting. A title moved here alone would label another choice. 0 to
    // 3 are the address, 4 to 6 the amounts, 7 the single bookings.
    const std::array<QString, 8> titel{QStringLiteral("Anrede"), QStringLiteral("Vor- und Nachname"),
                                       QStringLiteral("Straße"), QStringLiteral("PLZ und Ort"),
                                       QStringLiteral("Beiträge"), QStringLiteral("Stunden-Ersatzleistungen"),
                                       QStringLiteral("Kosten"), QStringLiteral("Einzelne Buchungen auflisten")};
    for (int i = 0; i < 8; ++i)
        konlist[i] = fensterbau::kontrollkaestchen(feldname("konlist", i), titel[i]);
    auto* adresse = new QVBoxLayout;
    for (int i = 0; i < 4; ++i)
        adresse->addWidget(konlist[i]);
    auto* inhalt = new QVBoxLayout;
    for (int i = 4; i < 7; ++i)
        inhalt->addWidget(konlist[i]);
    const std::array<QString, 2> datum{QStringLiteral("Vom"), QStringLiteral("bis")};
    auto* zeitraum = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        tdat[i] = fensterbau::textfeld(feldname("tdat", i), datum[i], 10);
        tdat[i]->setMaske(QStringLiteral("dd.mm.yyyy"));
        zeitraum->addWidget(tdat[i]);
    }
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Adressfeld"), adresse));
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Zu listende Kosteninhalte"), inhalt));
    // Takes effect only together with box 4, "Beiträge": with 6 and 7 ticked but not 4, the
    // statement lists no bookings.
    anordnung->addWidget(konlist[7]);
    anordnung->addLayout(zeitraum);
    anordnung->addStretch();
    return spalte;
}

// Also runs on an OK click that passes the check, where `setPlainText()` discards the undo history
// of both text boxes.
void F_Kostenrechnung::optionenZeigen(const Kostenoptionen& o)
{
    Mitgliederauswahlrahmen{opti, kon}.zeigen({o.selektierte, o.status});
    for (std::size_t i = 0; i < konlist.size(); ++i)
        konlist[i]->setChecked(o.inhalt[i]);
    t[0]->setPlainText(o.kopftext);
    t[1]->setPlainText(o.brieftext);
    tdat[0]->setText(o.von);
    tdat[1]->setText(o.bis);
}

// Takes the widgets as they stand, dates as typed; `kostenoptionenpruefen()` judges them
// afterwards.
Kostenoptionen F_Kostenrechnung::optionen() const
{
    Kostenoptionen o;
    const Mitgliederauswahl auswahl = Mitgliederauswahlrahmen::auswahl(opti, kon);
    o.selektierte = auswahl.selektierte;
    o.status = auswahl.status;
    for (std::size_t i = 0; i < konlist.size(); ++i)
        o.inhalt[i] = konlist[i]->isChecked();
    o.kopftext = t[0]->toPlainText();
    o.brieftext = t[1]->toPlainText();
    o.von = tdat[0]->text();
    o.bis = tdat[1]->text();
    return o;
}

// Called before the window is shown and again after the report viewer or the mail window, so that
// the next run writes to `berichtsname` whatever `listendatei` held in between.
void F_Kostenrechnung::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    listendatei = berichtsname;
}

// Stops at the first text that fails, so the header may already be saved when the letter text is
// not. A text that could not be read counts as no failure: with both skipped the result is true.
bool F_Kostenrechnung::texteSpeichern()
{
    for (int i = 0; i < 2; ++i)
        if (QString fehler; m_textgelesen[std::size_t(i)] && !kostentextspeichern(i, t[i]->toPlainText(), &fehler)) {
            meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Der Text konnte nicht gespeichert werden."), fehler),
                    Symbol::Warnung);
            return false;
        }
    return true;
}

void F_Kostenrechnung::okKlick(int index)
{
    const Kostenmodus modus = index == 1 ? Kostenmodus::Mail : Kostenmodus::Text;
    Kostenoptionen o = optionen();
    // Changes `o` as well as checking it: with none of name, street and town ticked, all three are
    // set. On an error the boxes keep what the user chose, as `o` is shown only further down.
    const QString fehler = kostenoptionenpruefen(o);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    optionenZeigen(o); // the defaults just applied
    // Remembered before anything is written, so the choices survive a run that fails later.
    kostenoptionenmerken(o);
    if (!texteSpeichern())
        return;
    // A run without the selection column comes back with `gelaufen` false and no error text. It
    // would pass both error checks below and open the viewer in text mode.
    if (!m_liste.selektionsspalteVorhanden())
        return;

    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank ") + datenbankpfad + QStringLiteral(" konnte nicht geöffnet werden."),
                Symbol::Warnung);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    meter->setVisible(true);
    const Kostenschreiblauf lauf = kostenabrechnungschreiben(db, m_liste, o, modus, listendatei);
    // Bar and cursor are put back before the result is looked at, so every message and return
    // below finds them restored.
    meter->setVisible(false);
    fensterbau::mauszeigernormal();
    if (!lauf.fehler.isEmpty()) {
        meldung(lauf.fehler, Symbol::Warnung);
        return;
    }
    // `abgebrochen` is tested as well, so a refused statement stops here even if no reason came
    // with it.
    if (!lauf.schreibfehler.isEmpty() || lauf.abgebrochen) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Kostenabrechnung konnte nicht geschrieben werden."),
                                                lauf.schreibfehler),
                Symbol::Warnung);
        return;
    }
    if (modus == Kostenmodus::Mail)
        meldung(QStringLiteral("Sie haben die Mailausgabe gewählt.") + zeilenumbruch + zeilenumbruch
                    + QStringLiteral("Alle Mitglieder ohne Mailadresse werden nun zuerst als normale Textausgabe "
                                     "ausgewertet. Alle Mitglieder mit Mailadresse werden danach an das "
                                     "Mail-Modul übergeben."),
                Symbol::Information);
    // Text mode opens the viewer even when nobody was stated. Mail mode does so only if a
    // statement went into the report: of five members, two without an address, the viewer shows
    // those two and the mail window then gets three. If all have an address, only the mail window
    // opens.
    if (modus == Kostenmodus::Text || lauf.berichtBenutzt) {
        listenausgabezeigen();
        aktivieren();
    }
    if (modus == Kostenmodus::Mail && lauf.mails > 0) {
        mailausgabezeigen(&m_liste);
        aktivieren();
    }
}

// The wait cursor covers building the window and reading the saved texts; `aktivieren()` ends it
// and sets the report path, and so comes before `modalzeigen()`.
void kostenrechnungzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    F_Kostenrechnung fenster(liste, parent);
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
