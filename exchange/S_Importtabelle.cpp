/*
 * Shows a four-tab dialog that leads through importing member rows from a semicolon-separated
 * file: instructions, file choice with preview, column mapping and the run itself. Choosing a file
 * stores its path in importdatei and fills the combo boxes in kom with the names from the header
 * line. The start button checks the mapping, asks for consent, reads the file again and passes its
 * data lines with the chosen column numbers to Csvimport::importieren. The index of a combo box is
 * the index of its target field, and the position of an entry in it is the column number, which
 * ties the mapping page to the import. After a successful run the dialog closes its database and
 * calls the callback it was given for ending the program.
 */
#include "exchange/S_Importtabelle.h"

#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "exchange/Csvdatei.h"
#include "exchange/Csvimport.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Appended to the header line so that a short header still splits into enough fields: a header of
// three names has 2 separators of its own and 35 with these.
const QString semikolons = QString(33, QLatin1Char(';'));
// Counted in QString characters, not in bytes of the file.
constexpr int vorschaugrenze = 32000;

} // namespace

// The two empty entries at the end make the joined text finish with two line breaks after the
// sample row.
QString csvimporthinweis()
{
    return QStringList{
        QStringLiteral("Folgende Vorbereitungen sind notwendig, um den Datemimport auszuführen:"),
        QString(),
        QStringLiteral("Die Mitgliedsdaten müssen in einer CSV-Datei vorliegen. D.h. die Mitgliedsdaten liegen in einer "
                       "Textdatei vor, wobei die verschiedenen Datenfelder mit einem Semikolon getrennt sind. Eine solche "
                       "Datei erstellen Sie mit Excel, Open Office und allen gängigen Mitgliedsverwaltungen."),
        QString(),
        QStringLiteral("Beispiel für Excel: Wenn die Mitgliedsdaten in einer Excel-Datei vorliegen, dann gehen Sie in "
                       "Excel unter Datei -> Speichern unter, wählen dort den Dateityp 'CSV (Trennzeichen getrennt)' aus "
                       "und speichern die Datei unter einem beliebigen Dateinamen ab."),
        QString(),
        QStringLiteral("Die CSV-Datei können Sie mit jedem Textprogramm öffnen. Sehen Sie sich die CSV-Datei zur "
                       "Sicherheit nochmals an. Diese sollte wie folgt aufgebaut sein:"),
        QStringLiteral("In der ersten Zeile die Überschrift, z.B."),
        QStringLiteral("Nachname;Vorname;Straße;Postleitzahl;Wohnort;Telefon;Geburtsdatum; ..."),
        QStringLiteral("Ab der zweiten Zeile stehen die Mitglieder, z.B."),
        QStringLiteral("Mustermann;Erika;Lindenweg 3;54321;Beispielstadt;01234-5678;12.08.1964; ..."),
        QString(),
        QString(),
    }
        .join(QStringLiteral("\r\n"));
}

// Builds the pages first, because t exists only once aufbauen() has run. When the database does
// not open, the constructor reports it and returns early; the object still exists, so
// csvimportzeigen() asks geladen() before showing it.
S_Importtabelle::S_Importtabelle(std::function<int()> zeilenanzahl, std::function<void()> beenden, QWidget* parent)
    : QDialog(parent), m_zeilenanzahl(std::move(zeilenanzahl)), m_beenden(std::move(beenden))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Importtabelle"),
                                       QStringLiteral("Datenimport aus Datenbanken und Tabellenkalkulationen"));
    aufbauen();
    t->setPlainText(csvimporthinweis());
    if (!m_db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    SSTab1->setCurrentIndex(0);
    aktivieren();
}

S_Importtabelle::~S_Importtabelle() = default;

// The index only goes into the object name and is not the tab number: the back button on the last
// page has index 0. The target is worked out at the click from the current tab, so on tab 2
// forward leads to 3 and back to 1.
roCommand* S_Importtabelle::blaetterknopf(bool vor, int index)
{
    auto* k = knopf(feldname(vor ? "comnächster2" : "comvorheriger2", index),
                    vor ? QStringLiteral("&Nächster") : QStringLiteral("&Vorheriger"));
    connect(k, &QPushButton::clicked, this,
            [this, vor] { SSTab1->setCurrentIndex(SSTab1->currentIndex() + (vor ? 1 : -1)); });
    return k;
}

QWidget* S_Importtabelle::vorbereitungsseite()
{
    auto* seite = new QWidget;
    t = benannt(new QPlainTextEdit, QStringLiteral("t"));
    t->setReadOnly(true);
    t->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    t->setStyleSheet(QStringLiteral("background-color: #FFFFE0;"));
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addWidget(t);
    anordnung->addLayout(fensterbau::knopfreihe({blaetterknopf(true, 0)}));
    return seite;
}

// The preview starts hidden and appears once a path has been chosen; comoeffnenKlick() and
// tabgewechselt() both set its visibility.
QWidget* S_Importtabelle::dateiseite()
{
    auto* seite = new QWidget;
    comoeffnen = knopf(QStringLiteral("comöffnen"), QStringLiteral("Datei für den Import auswählen"));
    Label1 = benannt(new QLabel, QStringLiteral("Label1"));
    Text1 = benannt(new QPlainTextEdit, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text1->setVisible(false);
    auto* anordnung = new QVBoxLayout(seite);
    auto* oben = new QHBoxLayout;
    oben->addWidget(comoeffnen);
    oben->addWidget(Label1, 1);
    anordnung->addLayout(oben);
    anordnung->addWidget(Text1, 1);
    anordnung->addLayout(fensterbau::knopfreihe({blaetterknopf(false, 1), blaetterknopf(true, 1)}));
    connect(comoeffnen, &QPushButton::clicked, this, &S_Importtabelle::comoeffnenKlick);
    return seite;
}

// Lays out one row per target field, a read-only name beside a combo box, in two blocks side by
// side. The combo boxes stay empty here; comoeffnenKlick() fills them from the header of the
// chosen file.
QWidget* S_Importtabelle::zuordnungsseite()
{
    auto* seite = new QWidget;
    auto* raster = new QGridLayout;
    for (int spalte = 0; spalte < 2; ++spalte)
        raster->addWidget(benannt(new QLabel(QStringLiteral("Datenfeld ZEB entspricht -> aus CSV-Datei")),
                                  feldname("Label2", spalte)),
                          0, spalte * 2, 1, 2);
    // Index i links zielfelder()[i], Text2[i] and kom[i], and okKlick() writes the choice to
    // zuordnung[i]. Moving a field on the screen must therefore change only its grid place, not
    // its index.
    for (int i = 0; i < Csvimport::feldanzahl; ++i) {
        const auto& ziel = Csvimport::zielfelder()[std::size_t(i)];
        Text2[std::size_t(i)] = benannt(new QLineEdit(QString::fromUtf8(ziel.name)), feldname("Text2", i));
        Text2[std::size_t(i)]->setReadOnly(true);
        Text2[std::size_t(i)]->setToolTip(QString::fromUtf8(ziel.hinweis));
        kom[std::size_t(i)] = benannt(new QComboBox, feldname("kom", i));
        // The first 18 fields go into grid columns 0 and 1, the rest into 2 and 3, starting again
        // at the top. Field 20, for example, gets place 2.
        const bool links = i < 18;
        // In the left column row 9 stands above row 8.
        const int platz = i == 8 ? 9 : i == 9 ? 8 : links ? i : i - 18;
        // Grid row 0 holds the headings, so places are shifted down by one: field 9 has place 8
        // and lands in grid row 9, field 8 in grid row 10.
        raster->addWidget(Text2[std::size_t(i)], platz + 1, links ? 0 : 2);
        raster->addWidget(kom[std::size_t(i)], platz + 1, links ? 1 : 3);
    }
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addLayout(raster);
    anordnung->addStretch();
    anordnung->addLayout(fensterbau::knopfreihe({blaetterknopf(false, 2), blaetterknopf(true, 2)}));
    // The tab receives the widget that rollbar() returns, not seite itself.
    return fensterbau::rollbar(seite);
}

// Besides the start button the page holds bez, which stays empty until okKlick() writes the
// progress of a running import into it.
QWidget* S_Importtabelle::ausfuehrungsseite()
{
    auto* seite = new QWidget;
    ok = knopf(QStringLiteral("ok"), QStringLiteral("Hier klicken, um den Import zu starten"));
    ok->setMinimumHeight(80);
    bez = benannt(new QLabel, QStringLiteral("bez"));
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->addStretch();
    anordnung->addWidget(ok);
    anordnung->addWidget(bez);
    anordnung->addStretch();
    anordnung->addLayout(fensterbau::knopfreihe({blaetterknopf(false, 0)}));
    connect(ok, &QPushButton::clicked, this, &S_Importtabelle::okKlick);
    return seite;
}

// The order of the addTab calls fixes the tab numbers used elsewhere: tabgewechselt() tests for 1,
// and okKlick() jumps to 1 for a missing file and to 2 for a missing mapping. A page inserted
// between them means changing those numbers too.
void S_Importtabelle::aufbauen()
{
    SSTab1 = benannt(new QTabWidget, QStringLiteral("SSTab1"));
    SSTab1->addTab(vorbereitungsseite(), QStringLiteral("Vorbereitung"));
    SSTab1->addTab(dateiseite(), QStringLiteral("Import-Datei"));
    SSTab1->addTab(zuordnungsseite(), QStringLiteral("Datenzuordnung"));
    SSTab1->addTab(ausfuehrungsseite(), QStringLiteral("Import ausführen"));
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged.
    connect(SSTab1, &QTabWidget::currentChanged, this, &S_Importtabelle::tabgewechselt);
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    // Closes with Accepted, just as a finished import does, so the dialog's result does not tell
    // whether anything was imported.
    connect(abbv, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(SSTab1, 1);
    anordnung->addLayout(fensterbau::knopfreihe({abbv}));
    resize(720, 560);
}

void S_Importtabelle::aktivieren()
{
    fensterbau::mauszeigernormal();
}

// Label1 shows the chosen path, so its text serves as the sign that there is a preview to show
// when the file tab comes up.
void S_Importtabelle::tabgewechselt()
{
    if (SSTab1->currentIndex() == 1)
        Text1->setVisible(!Label1->text().isEmpty());
}

// Takes the path, then builds both the preview and the column lists in one pass over the lines. An
// empty path from the file dialog also replaces an earlier choice: label and preview vanish, and
// okKlick() will ask for a file again.
void S_Importtabelle::comoeffnenKlick()
{
    importdatei = dialoge().dateiOeffnen(QString(), QString(),
                                         QStringLiteral("CSV-Dateien (*.CSV *.csv);;TXT-Dateien (*.TXT *.txt);;"
                                                        "Alle Dateien (*)"));
    Label1->setText(importdatei);
    Text1->setVisible(!importdatei.isEmpty());
    if (importdatei.isEmpty())
        return;
    meldung(QStringLiteral("Es werden jetzt einige Zeilen (max 32 kB) aus der CSV eingelesen, damit Sie überprüfen können, "
                           "ob die CSV-Datei korrekt ist. In der ersten Zeile sollte die Überschrift stehen und ab der "
                           "zweiten Zeile die Daten. Falls in der Datei Steuerzeichen enthalten sind, könnte dies zu einem "
                           "Abbruch von ZEB führen! Außerdem sollten Sie die folgenden Schritte nur dann ausführen, wenn es "
                           "sich um eine korrekte CSV-Datei handelt (Daten mit Semikolon ; getrennt, erste Zeile "
                           "Überschrift, Rest Daten)!"),
            Symbol::Information);
    QStringList zeilen;
    // Only an unreadable file stops here. Any other reading state goes on to the preview, whereas
    // okKlick() accepts nothing but gelesen.
    if (QString fehler; Csvdatei::lesen(importdatei, zeilen, &fehler) == Textdatei::Lesestand::unlesbar) {
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Datei ") + importdatei + QStringLiteral(" kann nicht gelesen werden."), fehler),
                Symbol::Warnung);
        return;
    }
    QString vorschau;
    // The limit is tested before a line is added, so lines stay whole and the last one may pass
    // it: at 31990 characters a line of 500 is still added with its line break, giving 32492, and
    // then the loop ends.
    for (int i = 0; i < zeilen.size() && vorschau.size() < vorschaugrenze; ++i) {
        QString zeile = zeilen.at(i);
        if (i == 0) {
            // Changes only the local copy, which also goes into the preview; the header is
            // therefore shown there with the added semicolons.
            zeile += semikolons;
            const QStringList namen = Csvimport::felder(zeile);
            for (QComboBox* liste : kom) {
                liste->clear();
                // The empty entry takes position 0 and means "not assigned", so header field k
                // sits at position k. With the header "Nachname;Vorname;Straße", Vorname is entry
                // 2. Refilling also drops the choices made for an earlier file, since the empty
                // entry becomes the current one.
                liste->addItem(QString());
                for (int k = 1; k <= Csvimport::feldanzahl; ++k)
                    liste->addItem(Csvimport::feld(namen, k));
            }
        }
        vorschau += zeile + QStringLiteral("\r\n");
    }
    Text1->setPlainText(vorschau);
}

// Runs the checks from mapping to file to final consent, and each one that fails returns before
// anything is read or written. Where input is missing, the dialog also moves to the tab on which
// it can be supplied.
void S_Importtabelle::okKlick()
{
    // Tests the text rather than the position, so an entry whose header field is blank counts as
    // not assigned even though its position is above 0.
    const auto zugeordnet = [this](int i) { return !kom[std::size_t(i)]->currentText().isEmpty(); };
    if (!zugeordnet(0) || !zugeordnet(1)) {
        meldung(QStringLiteral("Der Nachname und der Vorname müssen zugeordnet sein. Sonst ist ein Import nicht möglich."),
                Symbol::Information);
        SSTab1->setCurrentIndex(2);
        return;
    }
    // An empty callback skips the question about existing members, as does a count of 0.
    if (m_zeilenanzahl && m_zeilenanzahl() > 0
        && frage(QStringLiteral("ACHTUNG!!!") + zeilenumbruch + zeilenumbruch
                     + QStringLiteral("Es existieren bereits Mitglieder. Soll diese Importdatei zu den bestehenden "
                                      "Mitgliedern importiert werden?)"),
                 Antwort::Ja)
               != Antwort::Ja)
        return;
    if (importdatei.isEmpty()) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst die Datei aus, aus der Sie die Daten importieren möchten."),
                Symbol::Information);
        SSTab1->setCurrentIndex(1);
        return;
    }
    if (frage(QStringLiteral("Sollen die Daten auf der Import-Datei ") + importdatei
                  + QStringLiteral(" wirklich eingelesen werden?"),
              Antwort::Ja)
        != Antwort::Ja)
        return;
    QStringList zeilen;
    QString lesefehler;
    // Reads the whole file afresh, as the preview kept no lines. The mapping holds column
    // positions, so it fits only if the columns still stand in the order they had when the file
    // was chosen.
    const Textdatei::Lesestand stand = Csvdatei::lesen(importdatei, zeilen, &lesefehler);
    // A file that was cut off is refused as well, with its own message, so that no part of it is
    // imported.
    if (stand != Textdatei::Lesestand::gelesen) {
        meldung(stand == Textdatei::Lesestand::unlesbar
                    ? Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei ") + importdatei
                                                          + QStringLiteral(" kann nicht gelesen werden. Es wurde "
                                                                           "nichts importiert."),
                                                      lesefehler)
                    : Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei ") + importdatei
                                                          + QStringLiteral(" ist unvollständig und wird nicht "
                                                                           "eingelesen. Es wurde nichts importiert."),
                                                      Csvdatei::abgeschnittengrund()),
                Symbol::Warnung);
        return;
    }
    // Drops the header so that only data lines reach the import. The test is needed because
    // removeFirst() must not be called on an empty list.
    if (!zeilen.isEmpty())
        zeilen.removeFirst();
    Csvimport::Zuordnung zuordnung{};
    // Turns each choice into a column number counted from 1, with 0 for a field without a column.
    // If kom[1] stands on its third header name, zuordnung[1] becomes 3.
    for (int i = 0; i < Csvimport::feldanzahl; ++i)
        zuordnung[std::size_t(i)] = zugeordnet(i) ? kom[std::size_t(i)]->currentIndex() : 0;
    QString fehler;
    std::optional<Csvimport::Ergebnis> ergebnis;
    {
        // The inner block ends the life of sanduhr before the message boxes below open.
        Sanduhr sanduhr;
        ergebnis = Csvimport::importieren(m_db, zeilen, zuordnung,
                                          [this](int n, const QString& nachname, const QString& vorname) {
                                              bez->setText(QLatin1Char(' ') + QString::number(n)
                                                           + QStringLiteral(" Datensätze erledigt (") + nachname
                                                           + QLatin1Char(' ') + vorname + QLatin1Char(')'));
                                              // setText() only schedules a repaint for the event
                                              // loop; painting at once makes the count visible
                                              // while the import is still running.
                                              bez->repaint();
                                          },
                                          &fehler);
        bez->clear();
    }
    if (!ergebnis) {
        meldung(QStringLiteral("Der Import konnte nicht ausgeführt werden; es wurde kein Mitglied gespeichert.")
                    + (fehler.isEmpty() ? QString() : zeilenumbruch + zeilenumbruch + fehler),
                Symbol::Kritisch);
        return;
    }
    // Reached only after a successful import: the names listed here are a notice to check them and
    // do not undo the run.
    if (!ergebnis->doppelte.isEmpty())
        meldung(QStringLiteral("Bitte beachten Sie, dass die folgenden Namen bereits existiert hatten. Bitte überprpüfen Sie "
                               "diese Namen nochmals!")
                    + zeilenumbruch + zeilenumbruch + ergebnis->doppelte.join(zeilenumbruch) + zeilenumbruch,
                Symbol::Information);
    meldung(QStringLiteral("Die Daten wurden in der Datenbasis gespeichert und werden beim nächsten Programmstart "
                           "eingelesen. ZEB 7.0 wird nun beendet. Bitte starten Sie ZEB 7.0 danach wieder."),
            Symbol::Information);
    // The database is closed and the dialog finished before the callback runs, since m_beenden is
    // meant to end the program. An empty callback leaves it at closing the dialog.
    m_db.schliessen();
    done(QDialog::Accepted);
    if (m_beenden)
        m_beenden();
}

// The wait cursor covers the construction, in which the pages are built and the database is
// opened. The dialog is a local object, so both callbacks it holds are released when this function
// returns.
void csvimportzeigen(std::function<int()> zeilenanzahl, std::function<void()> beenden, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    S_Importtabelle fenster(std::move(zeilenanzahl), std::move(beenden), parent);
    QApplication::restoreOverrideCursor();
    if (fenster.geladen())
        modalzeigen(fenster);
}
