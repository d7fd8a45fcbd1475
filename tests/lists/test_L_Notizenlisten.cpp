/*
 * Runs the notes list from stored members to the finished report, and checks which window each
 * list menu item opens. The note tests store members, fill the main list, then open the window by
 * its menu item and work its controls in a callback. The report text is compared only after that
 * callback has closed the window. A last fixture, built on the main window's tests, compares
 * window names alone.
 */
#include "lists/Listenumgebung.h"

#include "core/Fensteruebergabe.h"
#include "lists/L_Notizenlisten.h"
#include "mainwindow/Testverein.h"
#include "platform/controls/roCommand.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

class NotizlisteTest : public Listenumgebung
{
protected:
    // Gives each handler the same starting choice, so a test sets only what it is about: the first
    // member option, statuses 0 to 2 ticked and 3 (left members) clear.
    void listen(const std::function<void(L_Notizenlisten&)>& handlung)
    {
        menuepunkt(QStringLiteral("Mnotizlist"), [&](QDialog& w) {
            auto* f = qobject_cast<L_Notizenlisten*>(&w);
            // A failed assertion here leaves only the lambda; the test goes on after `listen` with
            // the handler never run.
            ASSERT_NE(f, nullptr);
            f->opti[0]->setChecked(true);
            for (int i = 0; i < 4; ++i)
                f->kon[std::size_t(i)]->setChecked(i < 3);
            handlung(*f);
        });
    }
};

// One block per member with a note, in the main list's order: the dash
// line as long as the heading, the note's own lines, an apostrophe as
// stored; a date without a note lists nothing; a left member only when
// ticked; no status is refused.
TEST_F(NotizlisteTest, BloeckeDerMitgliederMitNotiz)
{
    const int adler = mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0);
    // The id in `bauer` belongs to O'Neil; the member Bauer is `ohne`.
    const int bauer = mitglied(QStringLiteral("O'Neil"), QStringLiteral("Owen"), QStringLiteral("P"), 0);
    const int ohne = mitglied(QStringLiteral("Bauer"), QStringLiteral("Bernd"), QStringLiteral("A"), 0);
    const int zorn = mitglied(QStringLiteral("Zorn"), QStringLiteral("Zita"), QStringLiteral("Z"), 0);
    setzen(adler, QStringLiteral("Mitgliedsnr"), QStringLiteral("17"));
    // Mixes both line endings on purpose: the report must break at "\r\n" and at "\n" alike,
    // giving three lines.
    setzen(adler, QStringLiteral("Notiz"), QStringLiteral("Zeile eins\r\nZeile zwei\nZeile drei"));
    setzen(adler, QStringLiteral("Notizdatum"), datum("03.04.2024"));
    setzen(bauer, QStringLiteral("Notiz"), QStringLiteral("Schlüssel für's Lager"));
    setzen(ohne, QStringLiteral("Notizdatum"), datum("01.01.2024"));
    setzen(zorn, QStringLiteral("Notiz"), QStringLiteral("ausgetreten"));
    hauptlistefuellen();
    listen([](L_Notizenlisten& f) {
        for (QCheckBox* k : f.kon)
            k->setChecked(false);
        // With no status ticked this click is refused, but the window stays open, so the second
        // click below makes the list.
        f.ok->click();
        for (int i = 0; i < 3; ++i)
            f.kon[std::size_t(i)]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(meldungen(),
              QStringList{QStringLiteral("Bitte mindestens einen Status (Aktiv/Passiv/Verstorben/Ausgetreten) angeben!")});
    const QString kopfA = QStringLiteral("Notizen von:     Adler Änne 17");
    // Without a member number the heading keeps its trailing blank, and the dash line counts it:
    // 29 characters, 29 dashes.
    const QString kopfO = QStringLiteral("Notizen von:     O'Neil Owen ");
    EXPECT_EQ(berichtstext(QStringLiteral("NOTIZLIS.TXT")),
              erwartet({QStringLiteral("Mitglieder-Notizen"), QString(), QString(), kopfA,
                        QString(kopfA.size(), QLatin1Char('-')), QStringLiteral("Letzter Eintrag: 03.04.2024"),
                        QStringLiteral("Zeile eins"), QStringLiteral("Zeile zwei"), QStringLiteral("Zeile drei"),
                        QString(), QString(), kopfO, QString(kopfO.size(), QLatin1Char('-')),
                        QStringLiteral("Letzter Eintrag: "), QStringLiteral("Schlüssel für's Lager"), QString(),
                        QString()}));
    // Holds the heading of the last block, not the first.
    EXPECT_EQ(uebergabetext, kopfO);
}

TEST_F(NotizlisteTest, NiemandGefunden)
{
    // Active but not selected, so only the choice `opti[1]` can keep this member out.
    mitglied(QStringLiteral("Adler"), QStringLiteral("Änne"), QStringLiteral("A"), 0, false);
    hauptlistefuellen();
    listen([](L_Notizenlisten& f) {
        f.opti[1]->setChecked(true);
        f.ok->click();
        f.reject();
    });
    EXPECT_EQ(berichtstext(QStringLiteral("NOTIZLIS.TXT")),
              erwartet({QStringLiteral("Mitglieder-Notizen"), QString(), QString(),
                        QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden")}));
}

} // namespace

// The items of "&Listen" open their windows from the main window.
class Listenmenue : public Hauptfenstertest
{
};

TEST_F(Listenmenue, OeffnetDieFenster)
{
    // Names are matched by position, so a new item needs its window at the same place in the
    // second list.
    EXPECT_EQ(menuepunkteOeffnen({"Mmtglis", "Mehrlist", "mlaufbahnlist", "Msportlist", "Mnotizlist", "mnadellist",
                                  "lstatlist", "Mmannlist"}),
              (QStringList{QStringLiteral("L_Mitgliederlisten"), QStringLiteral("L_Ehrungenlisten"),
                           QStringLiteral("L_Laufbahnlisten"), QStringLiteral("L_Sportgeräte"),
                           QStringLiteral("L_Notizenlisten"), QStringLiteral("L_Leistungsnadeln"),
                           QStringLiteral("L_Mitgliederstatistik"), QStringLiteral("L_Mannschaftenlisten")}));
}
