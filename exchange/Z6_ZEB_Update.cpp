/*
 * Lets the user pick the folder of a ZEB 6.0 installation and runs the take-over from it.
 * datenuebernahmezeigen checks the rights, asks about existing members and opens the window, where
 * aktivieren preselects an installation found in the usual folder. A change of drive, a click in
 * the tree and the preselection all end in ordnerwechsel, which sets quellordner and shows or
 * hides the Start button. startKlick then checks, confirms and copies; once it has prepared the
 * shutdown, success and failure alike close the window and call the beenden callback.
 */
#include "exchange/Z6_ZEB_Update.h"

#include "core/Herstelleradressen.h"
#include "core/Zeilenzeichen.h"
#include "core/Zugriffsrechte.h"
#include "exchange/Datenuebernahme.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QTreeView>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// A drive root such as "C:/" already ends in a slash and stays as it is.
QString mitSchraegstrich(QString ordner)
{
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

// The message at the end of a take-over: what came over per table, and
// "erfolgreich" only when every table of the old database came over whole.
QString abschlussmeldung(const Datenbankuebernahme::Bericht& bericht)
{
    QString text = bericht.vollstaendig()
                       ? QStringLiteral("Die Datenübernahme aus ZEB 6.0 war erfolgreich. Bitte bachten Sie folgende "
                                        "Hinweise:")
                       : QStringLiteral("Die Datenübernahme aus ZEB 6.0 ist abgeschlossen, aber nicht vollständig: "
                                        "Nicht übernommen wurde:")
                             + zeilenumbruch + bericht.verluste.join(zeilenumbruch) + zeilenumbruch + zeilenumbruch
                             + QStringLiteral("Bitte bachten Sie folgende Hinweise:");
    text += zeilenumbruch
            + QStringLiteral("Falls die Daten nicht korrekt übernommen wurden, kontrollieren Sie bitte, ob Sie ZEB 6.0 "
                             "doppelt und somit in einem anderen Verzeichnis installiert haben.");
    // The counts are listed after an incomplete take-over too, below the losses.
    if (!bericht.zaehlung.isEmpty())
        text += zeilenumbruch + zeilenumbruch + QStringLiteral("Übernommen wurden:") + zeilenumbruch
                + bericht.zaehlung.join(zeilenumbruch);
    return text;
}

} // namespace

Z6_ZEB_Update::Z6_ZEB_Update(Laufanschluss anschluss, QWidget* parent) : QDialog(parent), m_anschluss(std::move(anschluss))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("Z6_ZEB_Update"), QStringLiteral("Datenübernahme aus ZEB 6.0"));
    // Removes the close button from the title bar; the window offers its own button, beenden,
    // instead.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    aufbauen();
}

Z6_ZEB_Update::~Z6_ZEB_Update() = default;

void Z6_ZEB_Update::aufbauen()
{
    // Names the folder the window really looks in, which is not the old
    // program's drive on this system.
    const QString vorgaenger = QDir::toNativeSeparators(QDir::cleanPath(Datenuebernahme::vorgaengerordner()));
    Label1[1] = benannt(new QLabel(QStringLiteral("Auswahl ZEB 6.x (In älteren ZEB6-Versionen wählen sie den "
                                                  "Installationsorder aus. In neueren Versionen wird automatisch unter ")
                                   + vorgaenger + QStringLiteral(" nachgesehen)")),
                        feldname("Label1", 1));
    Label1[1]->setWordWrap(true);
    Label1[0] = benannt(new QLabel(QStringLiteral("Info über den Verlauf der Datenübernahme aus ZEB 6.0")),
                        feldname("Label1", 0));
    Label1[2] = benannt(new QLabel, feldname("Label1", 2));
    Label1[2]->setFrameShape(QFrame::Box);
    Label1[2]->setAlignment(Qt::AlignCenter);
    Label1[2]->setWordWrap(true);
    Label1[2]->setMinimumHeight(49);
    Label1[2]->setStyleSheet(QStringLiteral("color: white; background-color: palette(highlight);"));
    lw = benannt(new QComboBox, QStringLiteral("lw"));
    // The combo box gets its entries in the order of m_laufwerke, so one index serves both.
    // laufwerkswechsel and aktivieren rely on this.
    m_laufwerke = laufwerke();
    for (const Laufwerk& l : m_laufwerke)
        lw->addItem(l.anzeige);
    m_modell = new QFileSystemModel(this);
    m_modell->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    verzeichnis = benannt(new QTreeView, QStringLiteral("verzeichnis"));
    verzeichnis->setModel(m_modell);
    // Leaves column 0, the folder name, as the only one visible.
    for (int spalte = 1; spalte < m_modell->columnCount(); ++spalte)
        verzeichnis->hideColumn(spalte);
    verzeichnis->setHeaderHidden(true);
    t = benannt(new QPlainTextEdit, QStringLiteral("t"));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->setStyleSheet(QStringLiteral("color: black; background-color: rgb(192, 255, 192);"));
    start = knopf(QStringLiteral("start"), QStringLiteral("Start"));
    // Stays hidden until ordnerwechsel finds an installation in the chosen folder.
    start->setVisible(false);
    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));

    auto* links = new QVBoxLayout;
    links->addWidget(Label1[1]);
    links->addWidget(lw);
    links->addWidget(verzeichnis, 1);
    links->addWidget(Label1[2]);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(Label1[0]);
    rechts->addWidget(t, 1);
    rechts->addLayout(fensterbau::knopfreihe({start, beenden}));
    auto* anordnung = new QHBoxLayout(this);
    anordnung->addLayout(links, 4);
    anordnung->addLayout(rechts, 6);
    // Gives 761 by 451 pixels.
    resize(11415 / 15, 6765 / 15);

    if (!m_laufwerke.isEmpty())
        verzeichnis->setRootIndex(m_modell->setRootPath(m_laufwerke.first().wurzel));
    // Connected only after the drives are filled in: the first addItem makes entry 0 current and
    // would otherwise already run laufwerkswechsel, with its messages.
    connect(lw, &QComboBox::currentIndexChanged, this, &Z6_ZEB_Update::laufwerkswechsel);
    // The clicked row is already current in the tree, so this sets m_ordner itself and skips
    // ordnerwaehlen. Setting the current index from code does not emit clicked, so the two ways do
    // not trigger each other.
    connect(verzeichnis, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        m_ordner = m_modell->filePath(index);
        ordnerwechsel();
    });
    connect(start, &QPushButton::clicked, this, &Z6_ZEB_Update::startKlick);
    connect(beenden, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void Z6_ZEB_Update::aktivieren()
{
    const QString vorgaenger = Datenuebernahme::vorgaengerordner();
    // Without an installation there, nothing is chosen: m_ordner stays empty and Start hidden
    // until the user picks a folder.
    if (Datenuebernahme::installationgefunden(vorgaenger)) {
        for (int i = 0; i < m_laufwerke.size(); ++i)
            if (vorgaenger.startsWith(m_laufwerke[i].wurzel)) {
                // Without the blocker, setCurrentIndex would run laufwerkswechsel, which selects
                // the drive's root and so checks that folder before the right one. The steps it
                // would have done, the index and the tree's root, are therefore done here by hand.
                const QSignalBlocker sperre(lw);
                lw->setCurrentIndex(i);
                laufwerksindex = i;
                verzeichnis->setRootIndex(m_modell->setRootPath(m_laufwerke[i].wurzel));
                break;
            }
        // Runs even when no drive in the list matches, since the choice rests on the path and not
        // on the drive.
        ordnerwaehlen(vorgaenger);
    }
    fensterbau::mauszeigernormal();
}

void Z6_ZEB_Update::laufwerkswechsel()
{
    // An empty combo box reports -1.
    const int i = lw->currentIndex();
    if (i < 0 || i >= m_laufwerke.size())
        return;
    const QDir wurzel(m_laufwerke[i].wurzel);
    if (!wurzel.exists() || !wurzel.isReadable()) {
        meldung(QStringLiteral("Das Laufwerk ist nicht ansprechbar! Bitte wählen Sie ein korrektes Laufwerk aus!"),
                Symbol::Information);
        // Going back emits the signal again, so this method runs a second time for the earlier
        // drive and selects its root. Say drive 0 was in use and drive 2 fails: the nested call
        // has index 0. If drive 0 fails as well, laufwerksindex equals i and the calls end there
        // instead of repeating.
        if (laufwerksindex != i && laufwerksindex < lw->count())
            lw->setCurrentIndex(laufwerksindex);
        return;
    }
    // Noted only after the drive has proved readable, because it is the one to fall back to.
    laufwerksindex = i;
    verzeichnis->setRootIndex(m_modell->setRootPath(m_laufwerke[i].wurzel));
    ordnerwaehlen(m_laufwerke[i].wurzel);
}

// m_ordner must be set before ordnerwechsel, which reads the path from there and not from the
// tree's selection.
void Z6_ZEB_Update::ordnerwaehlen(const QString& ordner)
{
    m_ordner = ordner;
    verzeichnis->setCurrentIndex(m_modell->index(ordner));
    ordnerwechsel();
}

QString Z6_ZEB_Update::gewaehlterordner() const
{
    return m_ordner;
}

void Z6_ZEB_Update::ordnerwechsel()
{
    // startKlick works with quellordner, so Start may be visible only while this folder holds an
    // installation; both branches therefore set the button.
    quellordner = mitSchraegstrich(gewaehlterordner());
    if (Datenuebernahme::installationgefunden(quellordner)) {
        Label1[2]->setText(QStringLiteral("ZEB 6.0 wurde gefunden. Sie können jetzt mit [Start] die Übernahme anstarten!"));
        meldung(QStringLiteral("ZEB 6.0 wurde gefunden! Sie können die Datenübernahme jetzt mit [Start] starten!"),
                Symbol::Information);
        start->setVisible(true);
    } else {
        Label1[2]->setText(QStringLiteral("Im aktuellen Ordner ist ZEB 6.0 nicht installiert!"));
        start->setVisible(false);
    }
}

void Z6_ZEB_Update::zeileanfuegen(const QString& zeile)
{
    // Replacing the whole text puts the cursor back at the start, hence the move to the end and
    // the scrolling after it.
    t->setPlainText(t->toPlainText() + zeile + QLatin1Char('\n'));
    QTextCursor cursor = t->textCursor();
    cursor.movePosition(QTextCursor::End);
    t->setTextCursor(cursor);
    t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
    // Draws at once instead of waiting for the event loop, so that the progress shows while
    // startKlick is still running.
    t->repaint();
}

// Ends a failed take-over. It takes back the wait cursor, so it may be called only after
// startKlick has set it.
void Z6_ZEB_Update::abbrechen(const QString& fehler)
{
    QApplication::restoreOverrideCursor();
    meldung(QStringLiteral("Fehler beim Zugriff auf eine Datei. Bitte starten Sie Ihren Rechner neu und wiederholen Sie "
                           "die Datenübernahme aus ZEB 6.0! Sollte es dann noch immer nicht funktionieren, kontaktieren "
                           "Sie bitte ")
                + herstelleradresse() + QStringLiteral(". ZEB 7.0 wird jetzt beendet.") + zeilenumbruch + zeilenumbruch
                + fehler,
            Symbol::Information);
    done(QDialog::Accepted);
    if (m_anschluss.beenden)
        m_anschluss.beenden();
}

void Z6_ZEB_Update::startKlick()
{
    // A database of another engine would leave no readable database, a
    // link that leads nowhere no place for the new content, nor would a
    // folder that takes no new folder: refused before anything is shut
    // down.
    for (const QString& abweisung :
         {Datenuebernahme::datenbankpruefen(quellordner), Datenuebernahme::einstellungenpruefen(quellordner),
          Datenuebernahme::verknuepfungenpruefen(quellordner), Datenuebernahme::platzpruefen()})
        if (!abweisung.isEmpty()) {
            // All four checks have already run when the loop begins, as the list is built first;
            // the first refusal is shown and the window stays open for another folder.
            meldung(abweisung, Symbol::Information);
            return;
        }
    // Asks again although datenuebernahmezeigen has asked, this time for a typed word. The
    // comparison is exact: "ja" stops the import as well.
    const int anzahl = Datenuebernahme::mitgliederanzahl();
    if (anzahl > 0) {
        const QString antwort = eingabe(
            QStringLiteral("Sie haben bereits ") + QString::number(anzahl)
            + QStringLiteral(" Mitglieder in der Datenbasis eingetragen. Durch die Datenübernahme von ZEB 6.0 werden "
                             "diese gelöscht. Falls Sie jetzt wirklich fortfahren möchten, dann geben Sie bitte das "
                             "Wort  JA  ein!"));
        if (antwort != QLatin1String("JA")) {
            meldung(QStringLiteral("Der Datenimport wurde gestoppt!"), Symbol::Information);
            return;
        }
    }
    // The plan is made before the shutdown is prepared. After that step there is no return to the
    // window's choices: each path below ends in the beenden callback.
    const QVector<Datenuebernahme::Kopie> plan = Datenuebernahme::kopierplan(quellordner);
    if (m_anschluss.beendenvorbereiten)
        m_anschluss.beendenvorbereiten();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    t->setPlainText(QStringLiteral("Die Datenübernahme wurde angestartet.\n"));
    QString fehler;
    Datenbankuebernahme::Bericht bericht;
    // Both kinds of progress text go to the same box. On failure only fehler is used; the report
    // matters only after success.
    const bool ok = Datenuebernahme::uebernehmen(plan, [this](const QString& z) { zeileanfuegen(z); },
                                                 [this](const QString& z) { zeileanfuegen(z); }, &fehler, &bericht);
    if (!ok) {
        abbrechen(fehler);
        return;
    }
    // A take-over with losses still counts as carried out here; only the wording differs, and
    // abschlussmeldung lists what is missing.
    zeileanfuegen(bericht.vollstaendig()
                      ? QStringLiteral("Die Übernahme wurde erfolgreich abgeschlossen.")
                      : QStringLiteral("Die Übernahme wurde abgeschlossen; nicht alles wurde übernommen."));
    // Restored before the messages, so that the user does not answer them under a wait cursor;
    // abbrechen does the same on the failure path.
    QApplication::restoreOverrideCursor();
    meldung(abschlussmeldung(bericht), Symbol::Information);
    meldung(QStringLiteral("Hinweis:") + zeilenumbruch + zeilenumbruch
                + QStringLiteral("ZEB 7.0 wird jetzt beendet. Beim nächsten Programmstart sind alle Daten aus ZEB 6.0 "
                                 "in ZEB 7.0 eingearbeitet."),
            Symbol::Information);
    // The dialog is closed first, then the program's end is requested; the callback may be empty.
    done(QDialog::Accepted);
    if (m_anschluss.beenden)
        m_anschluss.beenden();
}

void datenuebernahmezeigen(Laufanschluss anschluss, QWidget* parent)
{
    // The right to replace the data comes first, so a user without it is not asked about the
    // members.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().datenbestandErsetzen(),
                          QStringLiteral("dürfen keine Mitgliedsdaten übernommen werden.")))
        return;
    if (Datenuebernahme::mitgliederanzahl() > 0
        && frage(QStringLiteral("Durch die Datenübernahme aus ZEB 7.0 werden die momentan eingetragenen Mitglieder "
                                "wieder gelöscht. Soll die Aktion trotzdem ausgeführt werden?"))
               != Antwort::Ja)
        return;
    Z6_ZEB_Update fenster(std::move(anschluss), parent);
    // Runs before the window is shown, so the message that an installation was found appears ahead
    // of it.
    fenster.aktivieren();
    modalzeigen(fenster);
}
