#include "core/Datenordner.h"
#include "mainwindow/Menuefenster.h"
#include "mainwindow/Testverein.h"
#include "platform/controls/roListBox.h"
#include "support/Testpfade.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QThreadPool>

#include <vector>

namespace {

// What a window could leave behind when it goes: widgets, other objects,
// open files and connections to the club database.
struct Bestand
{
    int widgets = 0;
    int objekte = 0;
    int dateien = 0;
    int datenbankverbindungen = 0;
    QStringList dateinamen; // for the message only

    bool operator==(const Bestand& b) const
    {
        return widgets == b.widgets && objekte == b.objekte && dateien == b.dateien
               && datenbankverbindungen == b.datenbankverbindungen;
    }

    static Bestand jetzt()
    {
        // Qt paints large images with the threads of its global pool, which
        // come and go with the work; they are no window's leftovers.
        QThreadPool::globalInstance()->waitForDone();
        Bestand b;
        b.widgets = int(QApplication::allWidgets().size());
        b.objekte = int(qApp->findChildren<QObject*>().size());
        for (QWidget* w : QApplication::topLevelWidgets())
            b.objekte += 1 + int(w->findChildren<QObject*>().size());
        const QFileInfoList offen = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System);
        b.dateien = int(offen.size());
        for (const QFileInfo& fd : offen)
            b.dateinamen << fd.symLinkTarget();
        for (const QFileInfo& fd : offen)
            if (fd.symLinkTarget().endsWith(QStringLiteral(".mdb")))
                ++b.datenbankverbindungen;
        return b;
    }
};

void PrintTo(const Bestand& b, std::ostream* os)
{
    *os << b.widgets << " Widgets, " << b.objekte << " Objekte, " << b.dateien << " Dateien, "
        << b.datenbankverbindungen << " Datenbankverbindungen (" << b.dateinamen.join(QStringLiteral(", ")).toStdString()
        << ")";
}

// Fifty openings; a run under the sanitizers, ten times slower, may ask
// for fewer (ZEB_FENSTERKREISLAUF_RUNDEN): a leftover shows after a few.
int rundenzahl()
{
    bool ok = false;
    const int runden = qEnvironmentVariableIntValue("ZEB_FENSTERKREISLAUF_RUNDEN", &ok);
    return ok && runden > 0 ? runden : 50;
}

// A day's use: each window opened from its menu item and closed many times,
// the cursor in one of its text fields when it goes.
class Fensterkreislauf : public Hauptfenstertest, public ::testing::WithParamInterface<Menuefenster>
{
protected:
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A"});
        fensterStarten();
        fenster->roli().setAktuelleZeile(1); // the items for the member of the current row
        fenster->aktivieren();
        programmordner = testprogrammordner(); // where the shipped files lie
        dialoge.fensterbehandlung = [this](QWidget& w) {
            geoeffnet << w.objectName();
            mitCursorSchliessen(w);
        };
    }

    static void mitCursorSchliessen(QWidget& w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
        for (QWidget* feld : w.findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(feld) || qobject_cast<QPlainTextEdit*>(feld)
                 || qobject_cast<QTextEdit*>(feld))
                && feld->isVisible() && feld->isEnabled()) {
                feld->setFocus(Qt::OtherFocusReason);
                break;
            }
        QApplication::processEvents();
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
        w.hide();
    }

    void oeffnen(const Menuefenster& f)
    {
        dialoge.antworten.assign(f.antworten.begin(), f.antworten.end());
        QAction* punkt = fenster->aktion(QString::fromUtf8(f.punkt));
        ASSERT_TRUE(punkt && punkt->isEnabled()) << f.punkt;
        punkt->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList geoeffnet;
};

} // namespace

TEST_P(Fensterkreislauf, FuenfzigMalOeffnenUndSchliessenLaesstNichtsZurueck)
{
    const Menuefenster& f = GetParam();
    // What the first openings build once for the run. The first member
    // editor of a run builds its whole personal form to measure the window,
    // later ones only the tab they open on; Qt deletes the scroll gestures
    // of a closed window's areas only while the next window handles events.
    oeffnen(f);
    oeffnen(f);
    ASSERT_EQ(geoeffnet, QStringList(2, QString::fromUtf8(f.fenster)));
    const Bestand vorher = Bestand::jetzt();
    const int runden = rundenzahl();
    for (int i = 0; i < runden && !HasFatalFailure(); ++i)
        oeffnen(f);
    EXPECT_EQ(geoeffnet.size(), runden + 2);
    EXPECT_EQ(Bestand::jetzt(), vorher);
}

INSTANTIATE_TEST_SUITE_P(JedesMenuefenster, Fensterkreislauf, ::testing::ValuesIn(menuefenster()), menuefenstername);
