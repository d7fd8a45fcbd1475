/*
 * Edits a training programme made of several text parts, loads and saves it as a file, fills some
 * parts from a library of ready blocks and lists the whole as a report. The text fields hold the
 * programme; programmdatei names its file and is empty for a new one, and geaendert is 1 while
 * changes are unsaved. Since typing is noticed through textChanged, code that writes into the
 * fields raises m_setztText meanwhile. After saving or deleting, dateilisteLesen renews the file
 * list first and ldateiGeklickt then follows the selection.
 */
#include "training/plan/T_Trainingsprogramme.h"

#include "core/Berichtsdatei.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/plan/Trainingsaufrufe.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

const QString bibliotheksname = QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB");

} // namespace

T_Trainingsprogramme::T_Trainingsprogramme(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("T_Trainingsprogramme"),
                                       QStringLiteral("Trainings-Programme"));
    // The buttons come before the panels: auswahlBauen places loeschen in its column, and the
    // fields of teileBauen reach sichern through geaendertSetzen.
    sichern = fensterbau::knopf(QStringLiteral("sichern"), QStringLiteral("&Speichern"), this);
    loeschen = fensterbau::knopf(QStringLiteral("löschen"), QStringLiteral("Markierte Datei löschen"), this);
    neu = fensterbau::knopf(QStringLiteral("neu"), QStringLiteral("Neue Datei anlegen"), this);
    erstellen = fensterbau::knopf(QStringLiteral("erstellen"), QStringLiteral("Trainingsprogramm listen"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(sichern, &QPushButton::clicked, this, [this] { sichernKlick(); });
    connect(loeschen, &QPushButton::clicked, this, &T_Trainingsprogramme::loeschenKlick);
    connect(neu, &QPushButton::clicked, this, &T_Trainingsprogramme::neuKlick);
    connect(erstellen, &QPushButton::clicked, this, &T_Trainingsprogramme::erstellenKlick);
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("T_Trainingsprogramme");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &T_Trainingsprogramme::reject);

    auto* oben = new QHBoxLayout;
    oben->addWidget(teileBauen(), 3);
    oben->addWidget(auswahlBauen(), 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben, 1);
    anordnung->addLayout(fensterbau::knopfreihe({sichern, neu, erstellen, hilfe, abbv}));
    resize(QSize(13000, 9000) / 15);

    // Set once for the window; erstellenKlick opens its report file under this name.
    listendatei = QStringLiteral("FPROGRAM.TXT");
    dateilisteLesen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Textdatei::lesen(programmordner + bibliotheksname, m_bibliothek);
    // One list of names for each of the three selection fields: openings, main parts and closings,
    // in the order of the titles in auswahlBauen.
    const auto namen = Trainingsprogramm::bausteinnamen(m_bibliothek);
    for (int k = 0; k < 3; ++k) {
        for (const QString& name : namen[k])
            kom[k]->eintragHinzufuegen(name);
        // As wide as the longest block name of the library, so none is cut.
        kom[k]->auswahlfeld()->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }
    fensterbau::mauszeigernormal();
    // Sets the starting state after all fields are filled: nothing changed, and sichern disabled.
    geaendertSetzen(0);
    ldateiGeklickt();
}

QWidget* T_Trainingsprogramme::teileBauen()
{
    auto* spalte = new QVBoxLayout;
    for (int i = 0; i < Trainingsprogramm::teilanzahl; ++i) {
        Label1[i] = benannt(new QLabel(Trainingsprogramm::teilnamen[i]), feldname("Label1", i));
        t[i] = benannt(new QPlainTextEdit, feldname("t", i));
        t[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        connect(t[i], &QPlainTextEdit::textChanged, this, [this] {
            // Only typing counts as a change; text set by teileSetzen or bausteinGewaehlt is
            // passed over here.
            if (!m_setztText)
                geaendertSetzen(1);
        });
        spalte->addWidget(Label1[i]);
        spalte->addWidget(t[i], 1);
    }
    auto* block = new QWidget;
    block->setLayout(spalte);
    return block;
}

QWidget* T_Trainingsprogramme::auswahlBauen()
{
    const std::array<QString, 3> titel{QStringLiteral("Einleitungen"), QStringLiteral("Hauptteile"),
                                       QStringLiteral("Schlußteile")};
    auto* bausteine = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        // Labels 5 to 7 stand behind those that teileBauen fills from 0, so teilanzahl must not
        // exceed 5.
        Label1[5 + k] = benannt(new QLabel(titel[k]), feldname("Label1", 5 + k));
        kom[k] = benannt(new sevText(QString(), sevText::Art::Auswahlliste), feldname("kom", k));
        // Sorting breaks the link between a row and the place of the block in the library, which
        // is why bausteinGewaehlt looks the block up by its name.
        kom[k]->setSortiert(true);
        connect(kom[k], &sevText::gewaehlt, this, [this, k](int index) {
            // A negative index means no choice, as neuKlick sets it, and must not load a block or
            // mark a change.
            if (index >= 0)
                bausteinGewaehlt(k);
        });
        bausteine->addWidget(Label1[5 + k]);
        bausteine->addWidget(kom[k]);
    }
    ldatei = benannt(new QListWidget, QStringLiteral("ldatei"));
    connect(ldatei, &QListWidget::itemClicked, this, &T_Trainingsprogramme::ldateiGeklickt);
    auto* spalte = new QVBoxLayout;
    spalte->addWidget(fensterbau::rahmen(QStringLiteral("Trainings-Programmteile übernehmen"), bausteine));
    spalte->addWidget(ldatei, 1);
    spalte->addWidget(loeschen);
    auto* block = new QWidget;
    block->setLayout(spalte);
    return block;
}

void T_Trainingsprogramme::aktivieren()
{
    fensterbau::mauszeigernormal();
}

// Flag and button change together here; setting geaendert directly would leave sichern in the
// wrong state.
void T_Trainingsprogramme::geaendertSetzen(int wert)
{
    geaendert = wert;
    sichern->setEnabled(wert == 1);
}

Trainingsprogramm::Teile T_Trainingsprogramme::teile() const
{
    Trainingsprogramm::Teile teile;
    for (int i = 0; i < Trainingsprogramm::teilanzahl; ++i)
        teile[i] = t[i]->toPlainText();
    return teile;
}

// Leaves geaendert as it is, so the caller decides whether the new text counts as saved. The guard
// works because setPlainText emits textChanged before it returns.
void T_Trainingsprogramme::teileSetzen(const Trainingsprogramm::Teile& teile)
{
    m_setztText = true;
    for (int i = 0; i < Trainingsprogramm::teilanzahl; ++i)
        t[i]->setPlainText(teile[i]);
    m_setztText = false;
}

// Keeps the selected file selected when it is still there.
void T_Trainingsprogramme::dateilisteLesen()
{
    // Taken before clear, which destroys the items. A current item need not be selected, so both
    // are asked.
    const QString gewaehlt = ldatei->currentItem() && ldatei->currentItem()->isSelected()
                                 ? ldatei->currentItem()->text()
                                 : QString();
    ldatei->clear();
    ldatei->addItems(passendedateien(datenordner, QStringLiteral("*.tpg")));
    const auto treffer = ldatei->findItems(gewaehlt, Qt::MatchExactly);
    // Setting the item in code emits no itemClicked, so nothing is loaded here; callers that want
    // that call ldateiGeklickt afterwards.
    if (!gewaehlt.isEmpty() && !treffer.isEmpty())
        ldatei->setCurrentItem(treffer.first());
}

void T_Trainingsprogramme::ldateiGeklickt()
{
    const bool gewaehlt = ldatei->currentItem() && ldatei->currentItem()->isSelected();
    loeschen->setEnabled(gewaehlt);
    if (gewaehlt)
        programmladen();
}

void T_Trainingsprogramme::programmladen()
{
    // Any answer but Ja leaves the text, programmdatei and the change mark as they were.
    if (geaendert == 1
        && frage(QStringLiteral("Es wurden Änderungen am aktuellen Trainingsplan durchgeführt. Soll der aktuelle "
                                "Trainingsplan wirklich durch einen neuen überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    const QString pfad = datenordner + ldatei->currentItem()->text();
    QStringList zeilen;
    // Reading comes before any change to the fields, so a failure costs no text. The list is read
    // again because the file may have gone since it was shown.
    if (!Textdatei::lesen(pfad, zeilen)) {
        meldung(QStringLiteral("Die Datei ") + pfad + QStringLiteral(" kann nicht gelesen werden."), Symbol::Warnung);
        dateilisteLesen();
        return;
    }
    // From here on saving goes to this file without asking for a name.
    programmdatei = pfad;
    teileSetzen(Trainingsprogramm::teilelesen(zeilen));
    geaendertSetzen(0);
}

void T_Trainingsprogramme::bausteinGewaehlt(int k)
{
    const auto text = Trainingsprogramm::baustein(m_bibliothek, k, kom[k]->text());
    // Set by hand, because the guard below keeps the text change from being counted.
    geaendertSetzen(1);
    if (!text)
        return;
    m_setztText = true;
    // The blocks go into the parts after the first: an opening (k = 0) into t[1], a main part into
    // t[2], a closing into t[3]. The text already there is replaced.
    t[k + 1]->setPlainText(*text);
    m_setztText = false;
}

// Returns true when nothing is left unsaved, also when there was nothing to save. Every false is
// preceded by a message or an abandoned question for the name, and reject relies on the result.
bool T_Trainingsprogramme::sichernKlick()
{
    if (geaendert == 0)
        return true;
    const Trainingsprogramm::Teile inhalt = teile();
    if (Trainingsprogramm::alleLeer(inhalt)) {
        meldung(QStringLiteral("Bitte geben Sie erst ein Trainings-Programm ein!"));
        return false;
    }
    if (!eingabefehlerzeigen(QStringLiteral("Das Trainings-Programm kann nicht gespeichert werden, weil..."),
                             Trainingsprogramm::teilfehler(inhalt)))
        return false;
    // Only a new programme needs a name; a loaded one is written back to its own file.
    if (programmdatei.isEmpty()) {
        const QString name = dateinamenabfragen();
        if (name.isEmpty())
            return false;
        // Unlike a training plan, an existing file is not offered for overwriting; the user has to
        // save again under another name.
        if (QFileInfo::exists(name + QStringLiteral(".TPG"))) {
            meldung(QStringLiteral("Die Datei existiert bereits. Bitte vergeben Sie einen anderen Dateinamen."));
            return false;
        }
        programmdatei = name + QStringLiteral(".TPG");
    }
    QString fehler;
    if (!Trainingsprogramm::schreiben(programmdatei, inhalt, &fehler)) {
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Datei ") + programmdatei + QStringLiteral(" konnte nicht geschrieben werden."),
                    fehler),
                Symbol::Warnung);
        return false;
    }
    // Must come before ldateiGeklickt, which loads the selected file again: with geaendert still
    // 1, programmladen would ask whether to discard what was just saved.
    geaendertSetzen(0);
    dateilisteLesen();
    ldateiGeklickt();
    return true;
}

void T_Trainingsprogramme::loeschenKlick()
{
    if (!ldatei->currentItem()
        || frage(QStringLiteral("Soll der markierte Trainingsplan wirklich gelöscht werden?"), Antwort::Nein)
               != Antwort::Ja)
        return;
    QFile::remove(datenordner + ldatei->currentItem()->text());
    // The deleted file is no longer found in the list, so nothing stays selected and
    // ldateiGeklickt disables loeschen. The text in the fields remains.
    dateilisteLesen();
    ldateiGeklickt();
}

void T_Trainingsprogramme::neuKlick()
{
    if (geaendert == 1
        && frage(QStringLiteral("Durch einen neues Trainingsprogramm wird das aktuelle Trainingsprogramm gelöscht.")
                     + zeilenumbruch + zeilenumbruch
                     + QStringLiteral("Soll wirklich ein neues Trainingsprogramm erstellt werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    teileSetzen({});
    // The next save then asks for a name and does not write over the programme shown before.
    programmdatei.clear();
    for (sevText* feld : kom)
        feld->setIndex(-1);
    // Follows the emptying of fields and selections, so none of these steps can leave the new
    // programme marked as changed.
    geaendertSetzen(0);
    ldatei->clearSelection();
    // With neither a selection nor a current item, a later dateilisteLesen has nothing to select
    // again, and the new text is not replaced by an old file.
    ldatei->setCurrentItem(nullptr);
    loeschen->setEnabled(false);
    t[0]->setFocus();
}

void T_Trainingsprogramme::erstellenKlick()
{
    // The report is made from the fields as they stand, whether saved or not.
    const Trainingsprogramm::Teile inhalt = teile();
    if (Trainingsprogramm::alleLeer(inhalt)) {
        meldung(QStringLiteral("Bitte geben Sie erst die Textfelder ein oder übernehmen Sie Trainings-Programmteile "
                               "in die Textfelder!"));
        return;
    }
    Berichtsdatei datei(listendatei);
    for (const QString& zeile : Trainingsprogramm::berichtszeilen(inhalt))
        datei.zeile(zeile);
    if (berichtzeigen(datei))
        aktivieren();
}

void T_Trainingsprogramme::reject()
{
    // Saves first without asking; the question comes only if that failed. With changed but wholly
    // empty parts, for example, sichernKlick shows its message and returns false, and only Ja then
    // closes the window.
    if (!sichernKlick()
        && frage(QStringLiteral("Das Trainings-Programm wurde nicht gespeichert. Soll das Fenster trotzdem "
                                "geschlossen werden? Die Änderungen gehen dann verloren."),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    QDialog::reject();
}

void trainingsprogrammezeigen(QWidget* parent)
{
    // The right to write is checked before the window opens, so the methods above need no check of
    // their own.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Trainingsprogramme bearbeitet werden.")))
        return;
    // The constructor fills its selection fields from this library, so without the file the window
    // is not opened at all.
    if (!QFileInfo::exists(programmordner + bibliotheksname)) {
        meldung(QStringLiteral("Die Datei T_Trainingsprogramme_ZEB7.ZEB existiert nicht! Das Trainingsprogramm kann "
                               "nicht gestartet werden!"));
        return;
    }
    fensteroeffnen<T_Trainingsprogramme>(parent);
}
