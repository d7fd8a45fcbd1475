/*
 * Manages the voucher files: one is chosen or started, its lines are edited in a list, and reports
 * are made from them. kontoname holds the path of the open file and m_gewaehlt the name chosen for
 * it; both are empty while none is open. Edits stay in the list and set m_geaendert, and
 * bondateispeichern writes them before another file is opened, a new one is started or the window
 * closes. When that fails, the step is given up so the lines are not lost. The person dialog works
 * on the same list, while the report dialog gets a copy of the lines.
 */
#include "stock/F_Bon_Startmodul.h"

#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/F_Bon_Listen.h"
#include "stock/F_Bon_Personen.h"
#include "stock/Seitendatei.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::knopf;

F_Bon_Startmodul::F_Bon_Startmodul(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Bon_Startmodul"), QStringLiteral("Bon-Berechnung"));
    aufbauen();
    // Needs the finished li, because the dialog keeps a reference to it; aufbauen must therefore
    // run first. The one instance serves for each insert and change.
    m_personen = std::make_unique<F_Bon_Personen>(*li, mitglieder, this);
    kontoname.clear();
    for (const QString& name : passendedateien(datenordner, QStringLiteral("*.bon")))
        kom->eintragHinzufuegen(name);
    // No file is selected at the start, so inserting stays off until the user chooses one.
    kom->setIndex(-1);
    knoepfepruefen();
}

// The member m_personen is destroyed before QDialog deletes the child widgets, so its reference to
// li stays valid to the end.
F_Bon_Startmodul::~F_Bon_Startmodul() = default;

void F_Bon_Startmodul::aufbauen()
{
    kom = benannt(new sevText(QStringLiteral("Aktuelle Datei"), sevText::Art::Auswahlliste), QStringLiteral("kom"));
    kom->setSortiert(true);
    neueskonto = knopf(QStringLiteral("neueskonto"), QStringLiteral("Neue Datei anlegen"));
    li = benannt(new roListBox, QStringLiteral("li"));
    li->spalteHinzufuegen(QString(), 9000);
    li->setSortiert(true);
    li->horizontalHeader()->setVisible(false);
    QFont fest(QStringLiteral("Courier New"));
    fest.setStyleHint(QFont::Monospace);
    li->setFont(fest);
    li->setToolTip(QStringLiteral("Name auswählen und ändern/löschen"));
    // Replaces the hidden column header. Each line is a single cell, so the titles match it by
    // character position alone, which works only while label and list share the fixed-width font.
    auto* kopf = new QLabel(QStringLiteral("Name                           Straße               Ort                  Datum"));
    kopf->setFont(fest);
    lineu[0] = knopf(QStringLiteral("lineu_0"), QStringLiteral("&Einfügen"));
    lineu[1] = knopf(QStringLiteral("lineu_1"), QStringLiteral("&Ändern"));
    lilsch = knopf(QStringLiteral("lilsch"), QStringLiteral("&Löschen"));
    berechnen = knopf(QStringLiteral("berechnen"), QStringLiteral("Bon-Berechnung ausführen"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    auto* oben = new QHBoxLayout;
    oben->addWidget(kom, 1);
    oben->addWidget(neueskonto, 0, Qt::AlignBottom);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben);
    anordnung->addWidget(kopf);
    anordnung->addWidget(li, 1);
    anordnung->addLayout(fensterbau::knopfreihe({lineu[0], lineu[1], lilsch, berechnen}));
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    // Measured in 1/1440 inch: at 96 dpi this gives 653 by 400 pixels.
    resize(9800 * logicalDpiX() / 1440, 6000 * logicalDpiY() / 1440);

    connect(kom, &sevText::gewaehlt, this, [this] { dateiGewaehlt(); });
    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { knoepfepruefen(); });
    // A double click is the same as "&Ändern"; it does not pass through that button, so lineuKlick
    // tests for a current row itself.
    connect(li, &roListBox::doppelklick, this, [this] { lineuKlick(1); });
    connect(neueskonto, &QPushButton::clicked, this, &F_Bon_Startmodul::neueskontoKlick);
    for (int i = 0; i < 2; ++i)
        connect(lineu[std::size_t(i)], &QPushButton::clicked, this, [this, i] { lineuKlick(i); });
    connect(lilsch, &QPushButton::clicked, this, &F_Bon_Startmodul::lilschKlick);
    connect(berechnen, &QPushButton::clicked, this, &F_Bon_Startmodul::berechnenKlick);
    connect(hilfe, &QPushButton::clicked, this, &F_Bon_Startmodul::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Bon_Startmodul::abbvKlick);
}

void F_Bon_Startmodul::aktivieren()
{
    fensterbau::mauszeigernormal();
    knoepfepruefen();
}

// Changing and deleting need a current row, inserting needs a chosen file. Handlers call this
// after they switch files or alter the list.
void F_Bon_Startmodul::knoepfepruefen()
{
    const bool zeile = li->aktuelleZeile() > 0;
    lineu[1]->setEnabled(zeile);
    lilsch->setEnabled(zeile);
    lineu[0]->setEnabled(kom->index() >= 0);
}

void F_Bon_Startmodul::bondateilesen()
{
    if (kontoname.trimmed().isEmpty())
        return;
    QString schaden;
    QStringList zeilen = Seitendatei::lesen(kontoname, schaden);
    // At most hoechstzeilen lines are taken into the list. The message about the cut then takes
    // the place of what reading reported.
    if (zeilen.size() > Seitendatei::hoechstzeilen) {
        zeilen = zeilen.mid(0, Seitendatei::hoechstzeilen);
        schaden = QStringLiteral("mehr als %1 Zeilen").arg(Seitendatei::hoechstzeilen);
    }
    Seitendatei::schadenmelden(kontoname, schaden);
    QVector<QStringList> reihen;
    reihen.reserve(zeilen.size());
    for (const QString& z : zeilen)
        reihen.append(QStringList{z});
    li->setzeZeilen(reihen);
    li->sortieren();
}

// Returns true when there was nothing to save as well. On a failed write the lines and m_geaendert
// stay as they are, so a later call tries again; callers must not switch files after false.
bool F_Bon_Startmodul::bondateispeichern()
{
    if (m_geaendert) {
        QStringList zeilen;
        for (int z = 1; z <= li->zeilenanzahl(); ++z)
            zeilen << li->zeilentext(z);
        if (!Seitendatei::schreiben(kontoname, zeilen))
            return false;
        li->leeren();
    }
    m_geaendert = false;
    return true;
}

void F_Bon_Startmodul::dateiGewaehlt()
{
    // Choosing the open file again must not reload it, or unsaved edits in the list would be lost.
    if (kom->index() < 0 || kom->text() == m_gewaehlt) {
        knoepfepruefen();
        return;
    }
    const QString name = kom->text();
    if (!kontoname.trimmed().isEmpty() && !bondateispeichern()) {
        // The open file stays open with its lines.
        QSignalBlocker sperre(kom);
        // Puts the old name back in the box. With its signals blocked, this does not call
        // dateiGewaehlt again.
        kom->setText(m_gewaehlt);
        knoepfepruefen();
        return;
    }
    dateiWaehlen(name);
    knoepfepruefen();
}

// Empties the list without saving, so the caller must have saved the old file. kontoname has to be
// set before bondateilesen, which reads from it.
void F_Bon_Startmodul::dateiWaehlen(const QString& name)
{
    li->leeren();
    m_gewaehlt = name;
    kontoname = datenordner + name;
    bondateilesen();
}

void F_Bon_Startmodul::neueskontoKlick()
{
    // Runs before the name is asked for: once the old file is saved it is closed, and cancelling
    // the question leaves the window with no file open.
    if (!bondateispeichern())
        return;
    li->leeren();
    {
        QSignalBlocker sperre(kom);
        // Deselecting is not a choice of file, so the signal is held back.
        kom->setIndex(-1);
    }
    m_gewaehlt.clear();
    kontoname.clear();
    const QString pfad = dateinamenabfragen();
    fensterbau::mauszeigernormal();
    if (pfad.isEmpty()) {
        knoepfepruefen();
        return;
    }
    // The folder part is dropped and the extension added: "fest" becomes "FEST.BON".
    const QString name = QFileInfo(pfad).fileName().toUpper() + QStringLiteral(".BON");
    // An existing file of that name (in any case) is opened, never started
    // anew: its first save would replace it with the new lines alone.
    for (int i = 0; i < kom->eintragsanzahl(); ++i)
        if (kom->eintrag(i).compare(name, Qt::CaseInsensitive) == 0) {
            // Signals are not blocked here, so the selection opens the file through dateiGewaehlt.
            // m_gewaehlt was cleared above, so the file is not mistaken for the open one.
            kom->setIndex(i);
            knoepfepruefen();
            return;
        }
    // Looks in the folder as well, for a file that was added after the box was filled.
    for (const QString& datei : passendedateien(datenordner, QStringLiteral("*.bon")))
        if (datei.compare(name, Qt::CaseInsensitive) == 0) {
            kom->eintragHinzufuegen(datei);
            kom->setText(datei);
            knoepfepruefen();
            return;
        }
    // The name is new, so there is nothing to read and the selection signal is blocked. The file
    // is created by the first save, which happens only after an edit.
    kom->eintragHinzufuegen(name);
    {
        QSignalBlocker sperre(kom);
        kom->setText(name);
    }
    m_gewaehlt = name;
    kontoname = datenordner + name;
    knoepfepruefen();
}

void F_Bon_Startmodul::lineuKlick(int index)
{
    if (index == 0 ? kom->index() < 0 : li->aktuelleZeile() == 0)
        return;
    // The person dialog writes straight into li and reports nothing back, so the list counts as
    // changed as soon as it is opened.
    m_geaendert = true;
    // No current row tells the person dialog to start a new person and add a line.
    if (index == 0)
        li->setAktuelleZeile(0);
    m_personen->aktivieren();
    modalzeigen(*m_personen);
    knoepfepruefen();
}

void F_Bon_Startmodul::lilschKlick()
{
    const int z = li->aktuelleZeile();
    if (z > 0
        && frage(QStringLiteral("Soll die markierte Bedienung wirklich aus der Datei gelöscht werden?"), Antwort::Nein)
               == Antwort::Ja)
        li->zeileEntfernen(z);
    m_geaendert = true;
    knoepfepruefen();
}

void F_Bon_Startmodul::berechnenKlick()
{
    if (li->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Die Bedienungsliste ist leer"));
        return;
    }
    QStringList zeilen;
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        zeilen << li->zeilentext(z);
    // The report is made from the lines in the list, so edits not yet saved are included.
    fensteroeffnen<F_Bon_Listen>(zeilen, this);
    aktivieren();
}

void F_Bon_Startmodul::hilfeKlick()
{
    hilfetext = QStringLiteral("F_Bon_Startmodul");
    hilfezeigen();
    aktivieren();
}

void F_Bon_Startmodul::abbvKlick()
{
    done(QDialog::Accepted);
}

void F_Bon_Startmodul::done(int ergebnis)
{
    // Saving comes before closing, also for Escape and the close box, which reach this through
    // QDialog::reject. If it fails, the window stays open; the flag stops a repeated call from
    // saving again.
    if (!m_geschlossen) {
        if (!bondateispeichern())
            return;
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void bonberechnungzeigen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
{
    fensteroeffnen<F_Bon_Startmodul>(mitglieder, parent);
}
