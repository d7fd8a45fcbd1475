/*
 * Runs the window that backs up the data folder, restores a backup and carries backups to and from
 * a drive. The left list holds the folder's files and is what a backup saves; the right one holds
 * the backups and supplies the name for a restore or a copy to the drive through sicherungwaehlen.
 * The work itself is done by Datensicherung, with errors coming back as text for a message. A
 * restore also closes the main window's connection through Laufanschluss and, unless it changed
 * nothing, ends the program.
 */
#include "exchange/O_Datensicherung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "exchange/Datensicherung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

QString leerzeile()
{
    return zeilenumbruch + zeilenumbruch;
}

QString nativerPfad(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

// What a restore says of its end. Unless all is unchanged, the program
// ends: a restored club is opened anew, and files of two dates wait for
// the next start to finish or undo the restore.
void rueckgewinnungmelden(Gesamtersetzung::Ergebnis ergebnis, const QString& archiv, const QString& fehler)
{
    switch (ergebnis) {
    // Also the outcome when vorbereiten fails, since rueckgewinnenKlick starts from this value;
    // the window then stays open.
    case Gesamtersetzung::Ergebnis::unveraendert:
        meldung(QStringLiteral("Die Datensicherung ") + nativerPfad(archiv)
                    + QStringLiteral(" wurde nicht eingelesen; die Daten sind unverändert.") + leerzeile() + fehler,
                Symbol::Kritisch);
        return;
    case Gesamtersetzung::Ergebnis::unvollendet:
        meldung(QStringLiteral("Die Datensicherung ") + nativerPfad(archiv)
                    + QStringLiteral(" wurde nicht vollständig eingelesen, und der vorige Stand ließ sich nicht "
                                     "wiederherstellen:")
                    + leerzeile() + fehler + leerzeile()
                    + QStringLiteral("Das Programm wird nun beendet. Beim nächsten Programmstart wird die "
                                     "Rückgewinnung zu Ende geführt oder rückgängig gemacht; eine Meldung sagt dann, "
                                     "welches von beiden."),
                Symbol::Kritisch);
        return;
    case Gesamtersetzung::Ergebnis::eingesetzt:
        meldung(QStringLiteral("Die Daten wurden eingelesen. Das Programm wird nun beendet. Bei einem erneuten "
                               "Programmstart werden die Daten endgültig übernommen!"),
                Symbol::Information);
        return;
    }
}

} // namespace

O_Datensicherung::O_Datensicherung(Laufanschluss anschluss, QWidget* parent)
    : QDialog(parent), m_anschluss(std::move(anschluss))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("O_Datensicherung"),
                                       QStringLiteral("Daten kopieren (Sicherungsdisketten erstellen)"));
    // Takes the close button off the title bar, so that leaving with the mouse goes through
    // abbvKlick and its question about old backups. Set before the window is shown, because
    // changing window flags hides a visible one.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    aufbauen();
    datei1->addItems(Datensicherung::ordnerdateien(datenordner));
    sicherungenlesen();
    aktivieren();
}

O_Datensicherung::~O_Datensicherung() = default;

void O_Datensicherung::aufbauen()
{
    Bezeichnung1[0] = benannt(new QLabel(QStringLiteral("Dateien Festplatte:")), feldname("Bezeichnung1", 0));
    Bezeichnung1[1] = benannt(new QLabel(QStringLiteral("Vorhandene Backupdateien:")), feldname("Bezeichnung1", 1));
    datei1 = benannt(new QListWidget, QStringLiteral("datei1"));
    datei2 = benannt(new QListWidget, QStringLiteral("datei2"));
    drive = benannt(new QComboBox, QStringLiteral("drive"));
    m_laufwerke = laufwerke();
    for (const Laufwerk& l : m_laufwerke)
        drive->addItem(l.anzeige);
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    meter->setVisible(false);
    sichern[0] = knopf(feldname("sichern", 0), QStringLiteral("Backupdatei erstellen"));
    sichern[1] = knopf(feldname("sichern", 1), QStringLiteral("Markierte Backupdatei rückgewinnen"));
    lwakopie[0] = knopf(feldname("lwakopie", 0), QStringLiteral("Backupdatei nach Laufwerk ^"));
    lwakopie[1] = knopf(feldname("lwakopie", 1), QStringLiteral("Backupdatei von Laufwerk ^"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    auto* raster = new QGridLayout;
    raster->addWidget(Bezeichnung1[0], 0, 0);
    raster->addWidget(Bezeichnung1[1], 0, 1);
    raster->addWidget(datei1, 1, 0, 4, 1);
    raster->addWidget(datei2, 1, 1);
    raster->addWidget(drive, 2, 1);
    raster->addWidget(lwakopie[0], 3, 1);
    raster->addWidget(lwakopie[1], 4, 1);
    raster->addWidget(meter, 5, 0);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(raster, 1);
    anordnung->addLayout(fensterbau::knopfreihe({sichern[0], sichern[1], hilfe, abbv}));
    resize(640, 420);

    connect(sichern[0], &QPushButton::clicked, this, &O_Datensicherung::sichernKlick);
    connect(sichern[1], &QPushButton::clicked, this, &O_Datensicherung::rueckgewinnenKlick);
    connect(lwakopie[0], &QPushButton::clicked, this, &O_Datensicherung::nachLaufwerkKlick);
    connect(lwakopie[1], &QPushButton::clicked, this, &O_Datensicherung::vonLaufwerkKlick);
    connect(hilfe, &QPushButton::clicked, this, [this] {
        // hilfezeigen takes no argument; the topic reaches it through hilfetext, so the assignment
        // must come first.
        hilfetext = objectName();
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &O_Datensicherung::abbvKlick);
}

void O_Datensicherung::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
}

void O_Datensicherung::sicherungenlesen()
{
    // Clearing also drops the mark, so after a reread sicherungwaehlen falls back to the last row.
    // That row counts as the newest, so sicherungen has to deliver the names from oldest to
    // newest.
    datei2->clear();
    datei2->addItems(Datensicherung::sicherungen(datenordner));
}

QString O_Datensicherung::laufwerkswurzel() const
{
    const int i = drive->currentIndex();
    // The row serves as index because aufbauen fills drive from m_laufwerke in the same order.
    // Without a valid selection (-1 in an empty box) the root is empty, and both drive handlers
    // stop on that.
    return i >= 0 && i < m_laufwerke.size() ? m_laufwerke[i].wurzel : QString();
}

void O_Datensicherung::sichernKlick()
{
    // The name is made from the date, so a second backup for the same date hits the same file and
    // needs the question. Folder and name are joined without a separator, so datenordner has to
    // end with one.
    const QString archiv = datenordner + Datensicherung::archivname(berechnungsdatum);
    if (QFileInfo::exists(archiv)
        && frage(QStringLiteral("Für den heutigen Tag existiert bereits eine Datensicherung. Soll diese überschrieben "
                                "werden?"))
               != Antwort::Ja)
        return;
    QStringList dateien;
    for (int i = 0; i < datei1->count(); ++i)
        dateien << datei1->item(i)->text();
    meter->setMaximum(dateien.size());
    meter->setValue(0);
    meter->setVisible(true);
    QString fehler;
    QStringList ausgelassen;
    // n is taken as counting from 1: with 3 files, n = 3 marks row 2 and fills the bar. dateien
    // was filled in row order, so the mark follows the file being saved. sichern can succeed and
    // still name files in ausgelassen.
    const bool ok = Datensicherung::sichern(datenordner, dateien, archiv, [this](int n) {
        datei1->setCurrentRow(n - 1);
        meter->setValue(n);
    }, &fehler, &ausgelassen);
    const QString erfolg = QStringLiteral("Die Datensicherung wurde erfolgreich beendet. Die Datensicherung ist im "
                                          "Datenverzeichnis ")
                           + nativerPfad(datenordner) + QStringLiteral(" unter dem Dateinamen ") + nativerPfad(archiv)
                           + QStringLiteral(" abgelegt!");
    // Three outcomes: complete, written but with files left out, and failed. The middle one keeps
    // the success text but becomes a warning that lists the files, so that nobody relies on the
    // backup for them.
    if (ok && ausgelassen.isEmpty())
        meldung(erfolg, Symbol::Information);
    else if (ok)
        meldung(erfolg + leerzeile() + QStringLiteral("Nicht in der Datensicherung enthalten sind:") + leerzeile()
                    + ausgelassen.join(zeilenumbruch),
                Symbol::Warnung);
    else
        meldung(QStringLiteral("Die Datensicherung konnte nicht erstellt werden; vorhandene Datensicherungen sind "
                               "unverändert.")
                    + leerzeile() + fehler,
                Symbol::Kritisch);
    sicherungenlesen();
    meter->setValue(0);
    meter->setVisible(false);
}

QString O_Datensicherung::sicherungwaehlen(const QString& rueckfrage)
{
    if (datei2->count() == 0)
        return QString();
    // Marking the last row before the comparison means that a user who marked nothing is not
    // asked. With 4 backups, an unmarked list gives row 3, the newest; a mark on row 1 brings up
    // the question, and any answer but Ja returns an empty name. After this step currentItem is
    // not null.
    if (datei2->currentRow() < 0)
        datei2->setCurrentRow(datei2->count() - 1);
    if (datei2->currentRow() != datei2->count() - 1
        && frage(QStringLiteral("Sie haben nicht die aktuellste Datei markiert!") + leerzeile() + rueckfrage) != Antwort::Ja)
        return QString();
    return datei2->currentItem()->text();
}

void O_Datensicherung::rueckgewinnenKlick()
{
    const QString name = sicherungwaehlen(QStringLiteral("Soll diese Datei wirklich verwendet werden?"));
    if (name.isEmpty())
        return;
    if (frage(QStringLiteral("Soll die Datensicherung wirklich eingelesen werden. Alle Daten, die seit der "
                             "ausgewählten Datensicherung eingegeben wurden, gehen dabei verloren!"))
        != Antwort::Ja)
        return;
    const QString archiv = datenordner + name;
    Datensicherung::Wiederherstellung wiederherstellung(datenordner, archiv);
    QString fehler;
    auto ergebnis = Gesamtersetzung::Ergebnis::unveraendert;
    {
        Sanduhr sanduhr;
        // The archive proves sound before anything is closed.
        if (wiederherstellung.vorbereiten(&fehler)) {
            // The order matters: the main window's connection is closed just before its files are
            // replaced. The callbacks are tested first because calling an empty std::function
            // throws.
            if (m_anschluss.verbindungschliessen)
                m_anschluss.verbindungschliessen();
            ergebnis = wiederherstellung.einsetzen(&fehler);
            // Reopens what was closed above when the data stayed as they were. After the other two
            // results the connection stays closed, because the program is about to end. A failed
            // vorbereiten does not get here, and nothing was closed for it.
            if (ergebnis == Gesamtersetzung::Ergebnis::unveraendert && m_anschluss.verbindungoeffnen)
                m_anschluss.verbindungoeffnen();
        }
    }
    rueckgewinnungmelden(ergebnis, archiv, fehler);
    if (ergebnis == Gesamtersetzung::Ergebnis::unveraendert)
        return;
    // Closes the window first, then ends the program; past this point the main window must not go
    // on working, as its connection is closed.
    done(QDialog::Accepted);
    if (m_anschluss.beenden)
        m_anschluss.beenden();
}

void O_Datensicherung::laufwerksfehler(const QString& fehler)
{
    meldung(QStringLiteral("Es ist ein Fehler aufgetreten. Bitte überprüfen Sie den Datenträger. Eine Datensicherung "
                           "auf CD ist nur mit einem Brennprogramm möglich!")
                + leerzeile() + fehler,
            Symbol::Information);
}

void O_Datensicherung::nachLaufwerkKlick()
{
    const QString wurzel = laufwerkswurzel();
    const QString name = sicherungwaehlen(QStringLiteral("Soll diese Datei auf Diskette kopiert werden?"));
    if (name.isEmpty())
        return;
    if (wurzel.isEmpty()) {
        laufwerksfehler(QStringLiteral("Es ist kein Laufwerk gewählt."));
        return;
    }
    // As with datenordner, the root must bring its own trailing separator. The check finds a
    // backup of the same name, not others on the medium.
    const QString ziel = wurzel + name;
    if (QFileInfo::exists(ziel)
        && frage(QStringLiteral("Auf dem Datenträger befindet sich bereits eine Datensicherung. Soll die "
                                "Datensicherung dennoch kopiert werden?"))
               != Antwort::Ja)
        return;
    QString fehler;
    bool ok = false;
    {
        Sanduhr sanduhr;
        ok = Datensicherung::kopieren(datenordner + name, ziel, &fehler);
    }
    if (!ok) {
        laufwerksfehler(fehler);
        return;
    }
    meldung(QStringLiteral("Die Datensicherung wurde kopiert und ist unter ") + nativerPfad(ziel)
                + QStringLiteral(" abgelegt."),
            Symbol::Information);
}

void O_Datensicherung::vonLaufwerkKlick()
{
    const QString wurzel = laufwerkswurzel();
    // An empty root is tested first so that laufwerkssicherungen is not asked about it; no drive
    // and no backup get the same message.
    if (wurzel.isEmpty() || Datensicherung::laufwerkssicherungen(wurzel).isEmpty()) {
        meldung(QStringLiteral("Auf dem Datenträger wurde keine Datensicherung gefunden!"), Symbol::Information);
        return;
    }
    QString fehler;
    bool ok = false;
    {
        Sanduhr sanduhr;
        ok = Datensicherung::holen(wurzel, datenordner, &fehler);
        // Reread whether or not holen succeeded. On success there is no message, and the refreshed
        // list is what the user sees.
        sicherungenlesen();
    }
    if (!ok)
        laufwerksfehler(fehler);
}

void O_Datensicherung::abbvKlick()
{
    // With a limit of 3, as the text says, 3 backups close the window at once and 4 bring up the
    // question. The text has the 3 written out, so it must change along with behalteneSicherungen.
    // Neither a No nor a failed deletion keeps the window open.
    if (datei2->count() > Datensicherung::behalteneSicherungen
        && frage(QStringLiteral("Es sind zur Zeit mehr als 3 Datensicherungen auf Ihrem Rechner vorhanden.") + leerzeile()
                 + QStringLiteral("Sollen die ältesden Datensicherungen (bis auf die jünsten 3) gelöscht werden?"))
               == Antwort::Ja) {
        QString fehler;
        if (!Datensicherung::aufraeumen(datenordner, &fehler))
            meldung(QStringLiteral("Die älteren Datensicherungen konnten nicht alle gelöscht werden.") + leerzeile()
                        + fehler,
                    Symbol::Warnung);
        sicherungenlesen();
    }
    done(QDialog::Accepted);
}

void datensicherungzeigen(Laufanschluss anschluss, QWidget* parent)
{
    // The right to replace the data stock is needed for the whole window, backups included, and is
    // checked before it is built. The pointer waits during construction alone and is restored
    // before the modal window starts.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().datenbestandErsetzen(),
                          QStringLiteral("dürfen keine Daten gesichert oder zurückgewonnen werden.")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    O_Datensicherung fenster(std::move(anschluss), parent);
    QApplication::restoreOverrideCursor();
    modalzeigen(fenster);
}
