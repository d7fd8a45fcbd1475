/*
 * Runs the window that exchanges member data with another installation through a file on a chosen
 * drive. Building the window fills the drive list, and dateipfad turns the chosen row into the
 * file's path for both directions. Export hands the open database and that path to
 * Datenabgleichsdatei. Import goes in strict order: read and check the file, take over the
 * category ticks, merge through Datenabgleich, then tell the user and show a report.
 * datenabgleichzeigen builds the window and shows it when the database could be opened.
 */
#include "exchange/O_Datenabgleich.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "exchange/Datenabgleich.h"
#include "exchange/Datenabgleichsdatei.h"
#include "output/Berichtsausgabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Position is the link here: entry i labels kon[i], and importKlick passes that box's tick on as
// ticks[i]. Moving a text without the matching category in Datenabgleich would put a label on
// another category's switch. The umlauts are why aufbauen reads the texts with fromUtf8.
const std::array<const char*, 7> kategorietexte{
    "Finanzbuchungen (Beiträge, Kosten, Stunden)", "Ehrungen", "Laufbahnen", "Waffen / Sportgeräte",
    "Trainings- und Wettkampfergebnisse", "Leistungsnadeln", "Mannschaften",
};

// One entry is one line of the hint. Neighbouring literals without a comma between them join into
// one entry, so a long paragraph stays one line. The size must follow when an entry is added or
// removed: too small does not compile, too large leaves null entries that end up as extra blank
// lines.
const std::array<const char*, 26> hinweiszeilen{
    "Hinweise zum Datenabgleich!",
    "",
    "Mit dem Datenabgleich gleichen Sie die Mitgliederdaten zweier Installationen der Vereinsverwaltung ab.",
    "",
    "Ein Dabenabgleich ist z.B. dann sinnvoll, wenn in einem Verein mehrere Daten von verschiedenen Personen "
    "verwaltet werden. Dadurch kann ermöglich werden, daß z.B. der Kassierer dem Sportleiter seine Daten "
    "übermitteln kann, ohne daß die Trainingsergebnisse beim Sportleiter gelöscht werden.",
    "",
    "Bei einem Datenabgleich werden folgende Daten abgeglichen: ",
    "Finanzbuchungen (Beiträge, Kosten, Stunden)",
    "Trainings- und Wettkampfergebnisse",
    "Ehrungen",
    "Laufbahnen",
    "Waffen/Sportgeräte",
    "Leistungsnadeln",
    "Mannschaften",
    "",
    "Beachten Sie dabei bitte folgendes:",
    "-durch einen Datenabgleich werden keinesfalls Daten gelöscht, sondern lediglich aktualisiert und erweitert. "
    "Wenn z.B. der Sportleiter dem Kassierer seinen Datenbestand weitergibt, danach ein Trainingsergebnis löscht "
    "und die Daten nochmals weitergibt, dann wird dieses Ergebnis beim Kassierer nicht gelöscht. Neu "
    "hinzugekommene Ergebnisse werden jedoch eingefügt.",
    "-eine absolut 100%ige Datenübereinstimmung erreichen Sie nur mit einem Backup. Allerdings werden dadurch "
    "Datenbestände, die der Diskettenempfänger eingegeben hat, mit dem Bestand des Diskettengebers überschrieben.",
    "-die Kostenbuchungsdatei (diese beinhaltet die Buchungen für Mitgliedsbeiträge, Kosten und Pflichtstunden) "
    "wird nur aktualisiert, wenn es sich um eine neuere Kostendatei handelt oder sich Änderungen an den offenen "
    "Beiträgen, Pflichtstunden bzw. Kosten ergeben haben.",
    "-Daten von Vereinsmeisterschaften, Wettschießen, Teilerauswertungen, Biathlon, Konten, Bonberechnungen etc. "
    "sind keine Mitgliederspezifischen Daten und werden deshalb nicht abgeglichen. Ein Abgleich dieser Daten ist "
    "dennoch mit einem Trick möglich. Führen Sie auf  2 Rechnern zuerst einen gegenseitigen Datenabgleich aus. "
    "Somit sind die Mitgliedsdaten auf beiden Rechnern identisch. Danach führen Sie auf beiden Rechnern eine "
    "Datensicherung aus und spielen diese jeweils auf dem anderen Rechner auf. Dadurch werden sämtliche andere "
    "Daten ebenfalls abgeglichen.",
    "-Mit [Datenexport] schreiben Sie den Datenbestand der Mitglieder von Ihrem Rechner auf Diskette. Mit "
    "[Datenimport] lesen Sie die Daten von Diskette auf Ihren Rechner.",
    "-Bei einem Datenimport können nur die Daten von Mitgliedern übernommen, die in der Empfänger-Datenbank bereits "
    "existieren. Sie werden jedoch über alle Mitglieder informiert, die auf der Diskette vorhanden sind und auf der "
    "Festplatte fehlen. Falls solche Mitglieder gefunden wurden, dann geben Sie diese Mitglieder ein. Die Eingabe "
    "des Nach- und Vornamens sowie der Mitgliedsnummer genügt. Danach starten Sie den Datenabgleich nochmals an, "
    "damit die restlichen Daten dieser Mitglieder eingelesen werden können.",
    "-Bei einem Datenimport werden Sie nach dem Datenimport über sämmtliche vorgenommene Änderungen informiert",
    "-Vor einem Datenabgleich sollten Sie aus Sicherheitsgründen immer ein Backup erstellen, damit Sie ggf. den "
    "letzten Datenbestand nochmals herstellen können.",
    "-Sämtliche Daten, die Sie im Mitgliedereingabemodul direkt in der Mitgliedereingabemaske tätigen sowie die "
    "Notizen werden nicht abgeglichen. Falls dieses auch erforderlich ist, ist es am besten, von 2 Datenbeständen "
    "zuerst einen Abgleich in jede Richtung auszuführen und dann eine der beiden Datenbestände mit einem Backup "
    "einzulesen.",
    "-Verglichen werden oftmals nur die Datumwerte und Bemerkungen. Wenn hier nichts übereinstimmendes gefunden "
    "wird, dann wird der neue Datensatz eingefügt.",
};

QString absatz()
{
    return zeilenumbruch + zeilenumbruch;
}

} // namespace

QString datenabgleichhinweis()
{
    QStringList zeilen;
    for (const char* z : hinweiszeilen)
        zeilen << QString::fromUtf8(z);
    return zeilen.join(QStringLiteral("\r\n"));
}

// aufbauen has to come first, since t and the other control pointers are null until it has run.
// When the database does not open, the user is told here, the constructor still completes, and
// geladen() then returns false, which datenabgleichzeigen checks before it shows the window.
O_Datenabgleich::O_Datenabgleich(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("O_Datenabgleich"),
                                       QStringLiteral("Datenabgleich zwischen zwei Installationen der Vereinsverwaltung"));
    aufbauen();
    t->setPlainText(datenabgleichhinweis());
    if (!m_db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    aktivieren();
}

O_Datenabgleich::~O_Datenabgleich() = default;

// Creates the controls without a parent. They come to belong to the dialog through the layouts,
// once the outermost one is installed on it, so the raw member pointers need no delete and stay
// valid as long as the window lives.
void O_Datenabgleich::aufbauen()
{
    t = benannt(new QPlainTextEdit, QStringLiteral("t"));
    t->setReadOnly(true);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* kaestchen = new QVBoxLayout;
    for (std::size_t i = 0; i < kon.size(); ++i) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", int(i)), QString::fromUtf8(kategorietexte[i]));
        kon[i]->setChecked(true);
        kaestchen->addWidget(kon[i]);
    }
    Label1 = benannt(new QLabel(QStringLiteral("Im-/Export von/nach:")), QStringLiteral("Label1"));
    Drive = benannt(new QComboBox, QStringLiteral("Drive"));
    // Kept because Drive holds just the display texts: row i of the box is m_laufwerke[i], and
    // dateipfad depends on that. Sorting or filtering one without the other would send the file to
    // another drive.
    m_laufwerke = laufwerke();
    for (const Laufwerk& l : m_laufwerke)
        Drive->addItem(l.anzeige);
    auto* laufwerk = new QVBoxLayout;
    laufwerk->addWidget(Label1);
    laufwerk->addWidget(Drive);
    laufwerk->addStretch();
    auto* rahmeninhalt = new QHBoxLayout;
    rahmeninhalt->addLayout(kaestchen, 1);
    rahmeninhalt->addLayout(laufwerk);

    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    meter->setVisible(false);
    exportknopf = knopf(QStringLiteral("export"), QStringLiteral("&Export"));
    importknopf = knopf(QStringLiteral("import"), QStringLiteral("&Import"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(meter, 1);
    unten->addLayout(fensterbau::knopfreihe({exportknopf, importknopf, abbv}));

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(t, 1);
    anordnung->addWidget(
        fensterbau::rahmen(QStringLiteral("Welche Daten sollen beim Import eingelesen werden?"), rahmeninhalt));
    anordnung->addLayout(unten);
    resize(7485 / 15, 6120 / 15);

    connect(exportknopf, &QPushButton::clicked, this, &O_Datenabgleich::exportKlick);
    connect(importknopf, &QPushButton::clicked, this, &O_Datenabgleich::importKlick);
    // The lambda fixes the result code. Connected directly, done would receive the button's
    // checked state from clicked, and false would count as QDialog::Rejected.
    connect(abbv, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void O_Datenabgleich::aktivieren()
{
    fensterbau::mauszeigernormal();
}

QString O_Datenabgleich::laufwerksanzeige() const
{
    return Drive->currentText();
}

QString O_Datenabgleich::dateipfad() const
{
    // currentIndex is -1 when the box has no entry, so the range check comes before the access.
    // With three drives, 0 to 2 pass, and -1 gives an empty path. The caller has to deal with
    // that: exportKlick counts it as a failed export, importKlick hands it on to
    // Datenabgleichsdatei::lesen.
    const int i = Drive->currentIndex();
    if (i < 0 || i >= m_laufwerke.size())
        return QString();
    return Datenabgleichsdatei::pfad(m_laufwerke[i].wurzel);
}

// Asks first, writes under the hourglass and then reports. The category ticks play no part here:
// they are not passed to schreiben and take effect on import, as the frame's title says.
void O_Datenabgleich::exportKlick()
{
    const QString text =
        QStringLiteral("Sollen die Mitgliedersdaten in eine Exportdatei geschrieben werden?") + absatz()
        + QStringLiteral("Falls Sie diese Frage mit 'Ja' beantworten und des sich beim ausgewählten Laufwerk um ein "
                         "Diskettenlaufwerk handelt, dann legen Sie bitte vorher eine leere Diskette in das Laufwerk ")
        + laufwerksanzeige() + QStringLiteral(" ein.") + absatz()
        + QStringLiteral("Datenabgleiche auf CD sind nicht möglich. Sie können den Datenabgleich aber auf eine "
                         "Festplatte legen und danach die Datei O_Datenabgleich_ZEB7.ZEB händisch auf CD brennen. "
                         "Empfohlen wird der Abgleich über Diskette oder einen Datenstick.");
    if (frage(text, Antwort::Ja) != Antwort::Ja)
        return;
    const QString pfad = dateipfad();
    QString fehler;
    bool geschrieben = false;
    {
        // The braces end the hourglass's life before a message opens; without them it would last
        // until the function returns, with the message box still waiting for its answer.
        Sanduhr sanduhr;
        meter->setMaximum(Datenabgleichsdatei::abschnittsanzahl);
        meter->setValue(0);
        meter->setVisible(true);
        // The && keeps an empty path away from schreiben. In that case geschrieben is false and
        // fehler stays empty, so the message below has neither a path nor a reason to add.
        geschrieben = !pfad.isEmpty()
                      && Datenabgleichsdatei::schreiben(m_db, pfad, [this](int n) { meter->setValue(n); }, &fehler);
        meter->setValue(0);
        meter->setVisible(false);
    }
    if (!geschrieben) {
        meldung(QStringLiteral("Beim Kopieren ist ein Fehler aufgetreten oder die Diskette ist voll.") + absatz()
                    + QStringLiteral("Verwenden Sie die Disketten keinesfalls für einen Datenabgleich.") + absatz()
                    + QStringLiteral("Datei: ") + pfad + (fehler.isEmpty() ? QString() : zeilenumbruch + fehler),
                Symbol::Information);
        return;
    }
    meldung(QStringLiteral("Die Daten wurden erfolgreich exportiert!"), Symbol::Information);
}

void O_Datenabgleich::importKlick()
{
    listendatei = QStringLiteral("O_Datenabgleich.txt");
    const QString pfad = dateipfad();
    Datenabgleichsdatei::Inhalt inhalt;
    // lesen fills inhalt and says whether it can be used. Every result but keiner returns here, so
    // the merge never gets a file reported as missing, unreadable, foreign or damaged. For
    // unlesbar and beschaedigt the message adds the detail from inhalt.mangel.
    switch (Datenabgleichsdatei::lesen(pfad, inhalt)) {
    case Datenabgleichsdatei::Lesefehler::fehlt:
        meldung(QStringLiteral("Im Laufwerk ") + laufwerksanzeige()
                    + QStringLiteral(" befindet sich keine Datenabgleichsdatei. Bitte erstellen Sie zuerst bei einem "
                                     "Vereinskameraden eine Datenabgleichsdatei und starten Sie dann den Import erneut!"),
                Symbol::Information);
        return;
    case Datenabgleichsdatei::Lesefehler::unlesbar:
        meldung(QStringLiteral("Die Datenabgleichsdatei ") + pfad
                    + QStringLiteral(" kann nicht gelesen werden. Es wurde nichts verändert.") + absatz()
                    + inhalt.mangel,
                Symbol::Warnung);
        return;
    case Datenabgleichsdatei::Lesefehler::fremd:
        meldung(QStringLiteral("Die Datei ") + pfad
                    + QStringLiteral(" ist keine Datenabgleichsdatei. Es wurde nichts verändert."),
                Symbol::Warnung);
        return;
    case Datenabgleichsdatei::Lesefehler::beschaedigt:
        meldung(QStringLiteral("Die Datenabgleichsdatei ") + pfad
                    + QStringLiteral(" ist unvollständig oder beschädigt und wird nicht eingelesen. Es wurde nichts "
                                     "verändert.")
                    + absatz() + inhalt.mangel,
                Symbol::Warnung);
        return;
    case Datenabgleichsdatei::Lesefehler::keiner:
        break;
    }
    // Carried over by index: ticks[4] is the box for training and competition results.
    // kategorienanzahl must not exceed the seven boxes in kon, or the loop would read past them.
    std::array<bool, Datenabgleich::kategorienanzahl> ticks{};
    for (std::size_t i = 0; i < ticks.size(); ++i)
        ticks[i] = kon[i]->isChecked();
    QString fehler;
    // Stays empty when the merge fails. The message then promises an unchanged database, so
    // zusammenfuehren may return nothing only if it has left nothing behind.
    std::optional<Datenabgleich::Ergebnis> ergebnis;
    {
        Sanduhr sanduhr;
        meter->setValue(0);
        meter->setVisible(true);
        // QProgressBar with a maximum of 0 shows a busy bar without a value, hence at least 1: a
        // file with 120 entries in limitgl gives 120, one with none gives 1.
        meter->setMaximum(std::max<int>(1, int(inhalt.abschnitt(QStringLiteral("limitgl")).size())));
        ergebnis = Datenabgleich::zusammenfuehren(m_db, inhalt, ticks, [this](int n) { meter->setValue(n); }, &fehler);
    }
    meter->setValue(0);
    meter->setVisible(false);
    if (!ergebnis) {
        meldung(QStringLiteral("Der Datenabgleich konnte nicht ausgeführt werden; die Datenbank ist unverändert.")
                    + (fehler.isEmpty() ? QString() : absatz() + fehler),
                Symbol::Kritisch);
        return;
    }
    const QString anzeige = QStringLiteral("Welche Änderungen am Datenbestand vorgenommen wurden, wird Ihnen nach "
                                           "betätigen des [OK]-Schalters angezeigt.");
    if (ergebnis->mehrdeutige.isEmpty())
        meldung(QStringLiteral("Die Daten wurden erfolgreich importiert!") + absatz() + anzeige, Symbol::Information);
    else
        // A line named here fits several members by name, or one whose ID
        // is not the line's: the sentence holds for both.
        meldung(QStringLiteral("Die Daten wurden importiert, die folgender Mitglieder aber nicht: Ihr Name passt auf "
                               "ein Mitglied oder mehrere Mitglieder der Datenbank, ihre Kennung aber auf keines davon. "
                               "Von ihnen wurde nichts gebucht.")
                    + absatz() + ergebnis->mehrdeutige.join(zeilenumbruch) + absatz() + anzeige,
                Symbol::Warnung);
    // Independent of the message before it, so one import can bring up both. It tells the user
    // that the missing members stand at the end of the list, which holds as long as
    // protokollschreiben writes them last.
    if (!ergebnis->fehlende.isEmpty())
        meldung(QStringLiteral("Es konnten nicht die Datenbestände aller Mitglieder importiert werden, da nicht alle "
                               "Mitglieder in der Datenbank vorhanden sind.")
                    + absatz()
                    + QStringLiteral("Am Ende Liste, die Ihnen nachher angezeigt wird, sehen Sie die Mitglieder, die "
                                     "nicht in der Datenbank existieren. Bitte geben Sie diese Mitglieder noch ein. Dabei "
                                     "genügt es, wenn Sie den Nachnamen, den Vornamen und die Mitgliedsnummer eingeben. "
                                     "Diese Daten müssen allerdings 100%ig stimmen. Führen Sie danach den Datenabgleich "
                                     "nochmals aus."),
                Symbol::Information);
    Berichtsdatei datei(listendatei);
    listenkopfschreiben(datei);
    Datenabgleich::protokollschreiben(datei, *ergebnis);
    berichtzeigen(datei);
    aktivieren();
}

// The waiting pointer covers the building of the window, which opens the database. Override
// cursors are stacked, so the set needs exactly one restore, before the modal window takes over. A
// database that did not open was already reported by the constructor, so nothing more is said
// here.
void datenabgleichzeigen(QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    O_Datenabgleich fenster(parent);
    QApplication::restoreOverrideCursor();
    if (fenster.geladen())
        modalzeigen(fenster);
}
