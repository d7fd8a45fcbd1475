/*
 * Checks that a click on "Hilfe" brings up a help text that belongs to the window it was clicked
 * in. A handler in the scripted dialogs receives the windows as they open, clicks the help button,
 * reads the text from the help dialog and closes what it was given. Windows from the menu table
 * are opened through their menu action; the others are built by a factory in the test parameter.
 * Both suites share one fixture, which prepares a club with one member and points the program at
 * the help file.
 */
#include "core/Datenordner.h"
#include "core/hilfe/S_Hilfemodul.h"
#include "mainwindow/Menuefenster.h"
#include "mainwindow/Testverein.h"
#include "office/serienbrief/S_Etikettengroesse.h"
#include "platform/controls/roListBox.h"
#include "support/Testpfade.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>

#include <functional>
#include <memory>

namespace {

// A section that lacks its "#end" runs into the next window's section:
// the text shown then holds another window's name on a line of its own.
QStringList fremdeThemen(const QString& text, const QString& eigenesThema)
{
    // Two fixed names join those of the menu table, so a run into their sections is noticed too.
    QStringList themen{QStringLiteral("sbogen"), QStringLiteral("T_Trainingsplan")};
    for (const Menuefenster& f : menuefenster())
        themen << QString::fromUtf8(f.fenster);
    QStringList gefunden;
    // Only a line that consists of the name alone counts, spaces at its ends aside; a name within
    // a sentence is no find.
    for (const QString& zeile : text.split(QLatin1Char('\n')))
        if (zeile.trimmed() != eigenesThema && themen.contains(zeile.trimmed()))
            gefunden << zeile.trimmed();
    return gefunden;
}

// "Hilfe" in a window a menu opens shows that window's own section of the
// help file, never the note that the file has none.
class Hilfefenstertest : public Hauptfenstertest
{
protected:
    // The member goes in before the window starts, so that row 1 exists when it is made current.
    void SetUp() override
    {
        Hauptfenstertest::SetUp();
        mitgliedEinfuegen(db, {.nachname = "Abel", .vorname = "Emil", .geschlecht = "M", .aktiv = "A"});
        fensterStarten();
        fenster->roli().setAktuelleZeile(1);
        fenster->aktivieren();
        programmordner = testprogrammordner(); // the shipped help file lies there
    }

    // Finds only a button on show, so the window must be shown first. The mnemonic mark is dropped
    // for the comparison: "&Hilfe" matches "Hilfe".
    static QAbstractButton* hilfeknopf(QWidget& w)
    {
        for (auto* knopf : w.findChildren<QAbstractButton*>())
            if (knopf->isVisible() && knopf->isEnabled() && knopf->text().remove(QLatin1Char('&')) == QStringLiteral("Hilfe"))
                return knopf;
        return nullptr;
    }
};

class Fensterhilfe : public Hilfefenstertest, public ::testing::WithParamInterface<Menuefenster>
{
};

} // namespace

TEST_P(Fensterhilfe, HilfeZeigtDenAbschnittDesFensters)
{
    const Menuefenster& f = GetParam();
    bool mitKnopf = false;
    QStringList hilfetexte;
    // Runs for the menu's window and again for the help dialog its button opens, hence the test
    // for the help dialog first.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* hilfe = qobject_cast<S_Hilfemodul*>(&w)) {
            hilfetexte << hilfe->ht->toPlainText();
            hilfe->reject();
            return;
        }
        w.show();
        if (QAbstractButton* knopf = hilfeknopf(w)) {
            mitKnopf = true;
            knopf->click();
        }
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
        w.hide();
    };
    dialoge.antworten.assign(f.antworten.begin(), f.antworten.end());
    QAction* punkt = fenster->aktion(QString::fromUtf8(f.punkt));
    ASSERT_TRUE(punkt && punkt->isEnabled());
    punkt->trigger();
    // The handler refers to locals of this test, so it must not outlive them.
    dialoge.fensterbehandlung = nullptr;
    if (!mitKnopf)
        GTEST_SKIP() << f.fenster << " hat keinen Hilfeknopf";
    // Stops here unless there is exactly one text, as the next lines read element 0.
    ASSERT_EQ(hilfetexte.size(), 1) << dialoge.meldungstexte().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(hilfetexte[0].startsWith(QStringLiteral("Zu diesem Fenster"))) << hilfetexte[0].toStdString();
    EXPECT_EQ(fremdeThemen(hilfetexte[0], QString::fromUtf8(f.fenster)), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(JedesMenuefenster, Fensterhilfe, ::testing::ValuesIn(menuefenster()), menuefenstername);

// Windows with a help button that no menu opens directly: each is built
// here on its own and its "Hilfe" clicked.
namespace {

struct Unterfenster
{
    const char* name;
    // Called only in the test body, since a widget needs the running application and parameters
    // are made earlier.
    std::function<std::unique_ptr<QWidget>()> bauen;
};

// GoogleTest prints the parameter by this name instead of its raw bytes.
void PrintTo(const Unterfenster& f, std::ostream* os)
{
    *os << f.name;
}

class Unterfensterhilfe : public Hilfefenstertest, public ::testing::WithParamInterface<Unterfenster>
{
};

} // namespace

TEST_P(Unterfensterhilfe, HilfeZeigtDenAbschnittDesFensters)
{
    QStringList hilfetexte;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        if (auto* hilfe = qobject_cast<S_Hilfemodul*>(&w)) {
            hilfetexte << hilfe->ht->toPlainText();
            hilfe->reject();
        }
    };
    std::unique_ptr<QWidget> unterfenster = GetParam().bauen();
    // Without this the button would not count as visible and the search would return null.
    unterfenster->show();
    QAbstractButton* knopf = hilfeknopf(*unterfenster);
    ASSERT_NE(knopf, nullptr);
    knopf->click();
    dialoge.fensterbehandlung = nullptr;
    ASSERT_EQ(hilfetexte.size(), 1);
    EXPECT_FALSE(hilfetexte[0].startsWith(QStringLiteral("Zu diesem Fenster"))) << hilfetexte[0].toStdString();
}

// The window's name becomes the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Unterfenster, Unterfensterhilfe,
    ::testing::Values(Unterfenster{"S_Etikettengroesse", [] { return std::make_unique<S_Etikettengroesse>(); }}),
    [](const ::testing::TestParamInfo<Unterfenster>& eintrag) { return std::string(eintrag.param.name); });
