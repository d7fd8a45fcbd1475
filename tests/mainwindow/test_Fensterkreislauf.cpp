#include "core/Datenordner.h"
#include "mainwindow/Testverein.h"
#include "support/Testpfade.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <vector>

namespace {

// A window a menu item of the main window opens, and the answers to the
// questions asked before it opens.
struct Menuefenster
{
    const char* punkt;  // the menu item's name
    const char* fenster; // the object name of the window it opens
    std::vector<Antwort> antworten{};
};

// Every menu item that opens a window. The toolbar's buttons and the list's
// pop-up items run these same items.
const std::vector<Menuefenster>& menuefenster()
{
    static const std::vector<Menuefenster> tabelle{
        {"mneuesmitglied", "M_Mitgliedereingabe"},
        {"mmtgändern", "M_Mitgliedereingabe"},
        {"csuchen", "M_Suchen"},
        {"cselektieren", "M_Selektieren"},
        {"Mmtglis", "L_Mitgliederlisten"},
        {"lstatlist", "L_Mitgliederstatistik"},
        {"Mmannlist", "L_Mannschaftenlisten"},
        {"Mjublist", "L_Jubilarelisten"},
        {"Mnotizlist", "L_Notizenlisten"},
        {"Mehrlist", "L_Ehrungenlisten"},
        {"mlaufbahnlist", "L_Laufbahnlisten"},
        {"Msportlist", "L_Sportgeräte"},
        {"mnadellist", "L_Leistungsnadeln"},
        {"mselektinfo", "A_Textausgabe"},
        {"mexportozeb", "L_Onlinezebdaten"},
        {"Mranglist", "T_Rangliste"},
        {"Mtrainlist", "T_Ergebnisse"},
        {"Mjahrbestlist", "T_Bestleistungen"},
        {"Manzser", "T_Anzahlserien"},
        {"mgrafikauswertung", "T_Grafikauswertung"},
        {"Mtrainplan", "T_Trainingsplan"},
        {"Mtrainhilfe", "T_Trainingshilfen"},
        {"Mtrainprog", "T_Trainingsprogramme"},
        {"MS_Bogen", "sbogen"},
        {"Msrwk", "srwk"},
        {"Mvereinsmeist", "S_Vereinsmeister"},
        {"Mwettschieß", "S_Wettschiessen"},
        {"sausscheidungssch", "S_Ausscheidungsschiessen"},
        {"sbiathlon", "S_Biath_Startmodul"},
        {"murkunde", "S_Urkundendruck"},
        {"santragundpass", "S_Anträge"},
        {"memailfunktion", "S_Mailausgabe"},
        {"Mserbrief", "S_Serienbrief"},
        {"settikette", "S_Serienbrief"},
        {"Mjahrab", "S_Jahresabschluß"},
        {"Mtermin", "S_Terminplaner"},
        {"stagebuchprotokoll", "S_Tagebuch"},
        {"sjahresplanung", "S_Jahresplanung"},
        {"Mballist", "S_Ballistik"},
        {"simport", "S_Importtabelle"},
        {"fbuchungen", "M_Mitgliedereingabe"},
        {"Mbeitrag", "F_Buchungenlisten"},
        {"FF_Kostenabrechnung", "F_Kostenrechnung"},
        {"Mdatenaus_SEPA", "frmSEPA"},
        {"mf_ware", "F_Wareneinaus"},
        {"f_kontoverwaltung", "F_Kontostartmodul"},
        {"fabschreibungen", "F_Abschreibungen"},
        {"fbonberechnung", "F_Bon_Startmodul"},
        {"mmuniverkauf", "F_Munitionsverkauf"},
        {"sx_vereinsvermoegen", "S_Vereinsvermoegen"},
        {"Meinst", "O_Einstellungen"},
        {"opasswort", "O_Passwortverwaltung"},
        {"Mklassendaten", "O_Klassen"},
        {"Mschießdis", "O_Disziplinen"},
        {"Mproginf", "O_Programminfos"},
        {"datensicherung", "O_Datensicherung"},
        {"mdatenabgleich", "O_Datenabgleich"},
        {"mklasänd", "M_Datenaktualisierung"},
        {"mdatenwinzeb40", "Z6_ZEB_Update", {Antwort::Ja}},
    };
    return tabelle;
}

void PrintTo(const Menuefenster& f, std::ostream* os)
{
    *os << f.punkt << " -> " << f.fenster;
}

// What a window could leave behind when it goes: widgets, other objects,
// open files and connections to the club database.
struct Bestand
{
    int widgets = 0;
    int objekte = 0;
    int dateien = 0;
    int datenbankverbindungen = 0;

    bool operator==(const Bestand&) const = default;

    static Bestand jetzt()
    {
        Bestand b;
        b.widgets = int(QApplication::allWidgets().size());
        b.objekte = int(qApp->findChildren<QObject*>().size());
        for (QWidget* w : QApplication::topLevelWidgets())
            b.objekte += 1 + int(w->findChildren<QObject*>().size());
        const QFileInfoList offen = QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System);
        b.dateien = int(offen.size());
        for (const QFileInfo& fd : offen)
            if (fd.symLinkTarget().endsWith(QStringLiteral(".mdb")))
                ++b.datenbankverbindungen;
        return b;
    }
};

void PrintTo(const Bestand& b, std::ostream* os)
{
    *os << b.widgets << " Widgets, " << b.objekte << " Objekte, " << b.dateien << " Dateien, "
        << b.datenbankverbindungen << " Datenbankverbindungen";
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
    oeffnen(f); // what a first opening builds once for the run
    ASSERT_EQ(geoeffnet, QStringList{QString::fromUtf8(f.fenster)});
    const Bestand vorher = Bestand::jetzt();
    for (int i = 0; i < 50 && !HasFatalFailure(); ++i)
        oeffnen(f);
    EXPECT_EQ(geoeffnet.size(), 51);
    EXPECT_EQ(Bestand::jetzt(), vorher);
}

INSTANTIATE_TEST_SUITE_P(JedesMenuefenster, Fensterkreislauf, ::testing::ValuesIn(menuefenster()),
                         [](const ::testing::TestParamInfo<Menuefenster>& eintrag) {
                             QString name = QString::fromUtf8(eintrag.param.punkt);
                             name.replace(QStringLiteral("ä"), QStringLiteral("ae"))
                                 .replace(QStringLiteral("ö"), QStringLiteral("oe"))
                                 .replace(QStringLiteral("ß"), QStringLiteral("ss"));
                             return name.toStdString();
                         });
