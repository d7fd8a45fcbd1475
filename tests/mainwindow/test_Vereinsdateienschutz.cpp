// A read-only login and a personal login open every window their menu
// offers, change whatever the window lets them change (texts, pick lists,
// check boxes, list rows, answering every question with "Ja"), press every
// button, the saving and closing ones last, and leave by Escape. The data
// folder is then as it was, byte for byte, but for what such a login may
// leave there: its line in the usage log (USER.TXT); the reports it made,
// which are the files the report viewer showed, their spreadsheet copies
// (the same name with ".xlsx") and the viewer's and printer's work files
// (text.txt, DRUCKAUF.TXT); and, for a personal login, which may change
// its own member and take over its own shots from the scoring machine, the
// database with the note of its checked state (zeb7.mdb, zeb7.mdb.geprueft)
// and the machine's reception log (disaglog.txt).

#include "core/Datenbankpruefung.h"
#include "core/Datenordner.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "lists/Altersgruppen.h"
#include "mainwindow/Anmeldetest.h"
#include "mainwindow/Menuestruktur.h"
#include "platform/Dateiersetzung.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTextEdit>

#include <map>

namespace {

// Every file below the data folder with its content and what identifies
// its state on the disk (file number, size, times): a window that writes a
// file over with the same bytes, or whose changes undo each other before
// it stores them, has written it all the same.
std::map<QString, QByteArray> dateistand()
{
    std::map<QString, QByteArray> stand;
    QDirIterator it(datenordner, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        QFile datei(pfad);
        stand[QFileInfo(pfad).absoluteFilePath()] = Dateiersetzung::dateistand(pfad).toUtf8() + '\n'
                                                     + (datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray());
    }
    return stand;
}

// The buttons that leave a window, pressed after all others; the buttons
// that store or make what the window shows, pressed before those; the help
// button, which shows the help file and nothing else.
const QRegularExpression schliessend(QStringLiteral("^(abbv|abbv_\\d+|beenden)$"));
const QRegularExpression sichernd(QStringLiteral("^(ok|ok_\\d+|sichern|sichern_\\d+|speichern)$"));
const QRegularExpression hilfeknopf(QStringLiteral("^hilfe(_\\d+)?$"));

// Items that end the run or reach the network.
bool ausgelassen(const QString& punkt)
{
    return punkt == QLatin1String("mbeenden") || punkt == QLatin1String("mupdatemanager");
}

bool innerhalbEinesFeldes(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const sevText*>(p))
            return true;
    return false;
}

struct Fall
{
    const Anmeldung* anmeldung;
    bool eigenesMitglied; // may change its own member and take over its shots
};

void PrintTo(const Fall& f, std::ostream* os)
{
    *os << f.anmeldung->name;
}

const Fall faelle[] = {{&lesen00, false}, {&lesen01, false}, {&person00, true}};

class Vereinsdateienschutz : public Anmeldetest, public ::testing::WithParamInterface<Fall>
{
protected:
    void SetUp() override
    {
        Anmeldetest::SetUp();
        // A club file the statistics window shows and could store.
        ASSERT_TRUE(altersgruppenschreiben(
            altersgruppendateipfad(), {altersgruppebilden(QStringLiteral("Jugend"), 2, QStringLiteral("2005"),
                                                          QStringLiteral("2012"), QStringLiteral("10,00"))}));
        // The DISAG as the scoring machine, whose window stores its
        // standard settings.
        Einstellungen einstellungen = Einstellungsdatei::lesen(Einstellungsdatei::pfad()).einstellungen;
        einstellungen.fenster.auswertemaschine = 2;
        ASSERT_TRUE(Einstellungsdatei::schreiben(Einstellungsdatei::pfad(), einstellungen));
    }

    // What an eager user does to a window: every field gets a value, every
    // pick list its first entry, every box and option its other state, and
    // the first row of every list is clicked.
    static void allesAendern(QWidget& w)
    {
        for (sevText* feld : w.findChildren<sevText*>()) {
            if (!feld->isEnabled() || feld->nurLesen())
                continue;
            if (feld->eintragsanzahl() > 0)
                feld->setIndex(feld->index() == 0 && feld->eintragsanzahl() > 1 ? 1 : 0);
            else if (feld->maske() == QLatin1String("dd.mm.yyyy"))
                feld->setText(QStringLiteral("01.01.1990"));
            else
                feld->setText(QStringLiteral("1990").left(feld->maxLaenge() > 0 ? feld->maxLaenge() : 4));
        }
        for (QLineEdit* e : w.findChildren<QLineEdit*>())
            if (e->isEnabled() && !e->isReadOnly() && !innerhalbEinesFeldes(e))
                e->setText(e->text() + QStringLiteral("X"));
        for (QPlainTextEdit* p : w.findChildren<QPlainTextEdit*>())
            if (p->isEnabled() && !p->isReadOnly())
                p->setPlainText(p->toPlainText() + QStringLiteral("X"));
        for (QTextEdit* t : w.findChildren<QTextEdit*>())
            if (t->isEnabled() && !t->isReadOnly())
                t->setPlainText(t->toPlainText() + QStringLiteral("X"));
        for (QCheckBox* k : w.findChildren<QCheckBox*>())
            if (k->isEnabled())
                k->click();
        for (QRadioButton* o : w.findChildren<QRadioButton*>())
            if (o->isEnabled() && !o->isChecked())
                o->click();
        for (roListBox* liste : w.findChildren<roListBox*>())
            if (liste->isEnabled() && liste->zeilenanzahl() > 0) {
                liste->setAktuelleZeile(1);
                emit liste->zeileGeklickt(1);
            }
    }

    // Every question answered "Ja", every name asked for given.
    void jaZuAllem()
    {
        dialoge.antworten.assign(8, Antwort::Ja);
        dialoge.eingaben.assign(2, QStringLiteral("Probe"));
    }

    void druecken(QWidget& w, const std::function<bool(const QString&)>& gemeint)
    {
        for (QPushButton* knopf : w.findChildren<QPushButton*>()) {
            const QString name = knopf->objectName();
            if (knopf->isEnabled() && !hilfeknopf.match(name).hasMatch() && gemeint(name)) {
                jaZuAllem();
                knopf->click();
            }
        }
    }

    // The windows a window opens in turn are changed and pressed through as
    // well, one level deep; deeper ones are only closed.
    void behandeln(QWidget& w)
    {
        if (++tiefe <= 3) {
            allesAendern(w);
            druecken(w, [](const QString& n) {
                return !schliessend.match(n).hasMatch() && !sichernd.match(n).hasMatch();
            });
            allesAendern(w);
            druecken(w, [](const QString& n) { return sichernd.match(n).hasMatch(); });
            druecken(w, [](const QString& n) { return schliessend.match(n).hasMatch(); });
        }
        --tiefe;
        static const QString viewertitel = QStringLiteral("Listen-Ausgabe ");
        if (w.windowTitle().startsWith(viewertitel))
            berichte << QFileInfo(w.windowTitle().mid(viewertitel.size())).absoluteFilePath();
        jaZuAllem();
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
        w.close();
        w.hide();
    }

    void allesDurchlaufen()
    {
        dialoge.fensterbehandlung = [this](QWidget& w) { behandeln(w); };
        for (const auto& punkt : Menuestruktur::punkte()) {
            QAction* aktion = punkt.name.isEmpty() || ausgelassen(punkt.name) ? nullptr : fenster->aktion(punkt.name);
            if (!aktion || !aktion->isEnabled())
                continue;
            gestartet << punkt.name;
            jaZuAllem();
            QApplication::setActiveWindow(fenster.get());
            aktion->trigger();
            QApplication::processEvents();
            for (QWidget* offen : QApplication::topLevelWidgets())
                if (offen != fenster.get() && offen->isVisible()
                    && (offen->windowType() == Qt::Window || offen->windowType() == Qt::Dialog))
                    behandeln(*offen);
        }
        dialoge.fensterbehandlung = nullptr;
    }

    // A report the run made: shown by the viewer, or its spreadsheet copy.
    bool bericht(const QString& pfad) const
    {
        const QFileInfo datei(pfad);
        if (berichte.contains(pfad))
            return true;
        if (datei.suffix() != QLatin1String("xlsx"))
            return false;
        for (const QString& b : berichte)
            if (QFileInfo(b).completeBaseName() == datei.completeBaseName())
                return true;
        return false;
    }

    // The files that changed, came or went, but those the login may leave.
    QStringList veraendert(const std::map<QString, QByteArray>& vorher, const std::map<QString, QByteArray>& nachher,
                           const Fall& fall) const
    {
        const QStringList erlaubt{QStringLiteral("USER.TXT"), QStringLiteral("text.txt"),
                                  QStringLiteral("DRUCKAUF.TXT")};
        const QStringList eigenes{QFileInfo(datenbankpfad).absoluteFilePath(),
                                  QFileInfo(pruefvermerkpfad()).absoluteFilePath(),
                                  QFileInfo(datenordner + QStringLiteral("disaglog.txt")).absoluteFilePath()};
        QStringList dateien;
        const auto pruefen = [&](const QString& pfad) {
            const auto a = vorher.find(pfad);
            const auto b = nachher.find(pfad);
            if (a != vorher.end() && b != nachher.end() && a->second == b->second)
                return;
            if (erlaubt.contains(QFileInfo(pfad).fileName()) || bericht(pfad)
                || (fall.eigenesMitglied && eigenes.contains(pfad)))
                return;
            dateien << QDir(datenordner).relativeFilePath(pfad);
        };
        for (const auto& [pfad, inhalt] : vorher)
            pruefen(pfad);
        for (const auto& [pfad, inhalt] : nachher)
            if (!vorher.count(pfad))
                pruefen(pfad);
        return dateien;
    }

    QStringList gestartet;
    QStringList berichte; // the files the report viewer showed
    int tiefe = 0;
};

} // namespace

TEST_P(Vereinsdateienschutz, JedesFensterLaesstDieVereinsdateienWieSieWaren)
{
    const Fall& fall = GetParam();
    neuerLauf();
    // The state of the database as the last run left it; the test's own
    // changes to it came after.
    pruefvermerkschreiben();
    const auto vorher = dateistand();
    anmelden(*fall.anmeldung);
    // Every member in the list, so a personal login keeps its row whatever
    // its editor changes.
    fenster->aktion(Menuestruktur::ansichtsname(0))->trigger();
    fenster->roli().setAktuelleZeile(1);
    allesDurchlaufen();
    fenster->close();
    fenster.reset();
    EXPECT_GT(gestartet.size(), 10);
    EXPECT_EQ(veraendert(vorher, dateistand(), fall), QStringList())
        << gestartet.join(QLatin1Char(' ')).toStdString() << "\n" << berichte.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(LeseUndPersoenlicheAnmeldungen, Vereinsdateienschutz, ::testing::ValuesIn(faelle),
                         [](const ::testing::TestParamInfo<Fall>& f) {
                             return "Stufe" + std::to_string(f.param.anmeldung->stufe);
                         });
