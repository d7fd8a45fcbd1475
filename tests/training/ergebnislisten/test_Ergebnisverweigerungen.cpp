/*
 * Checks that three result windows refuse to run on a faulty choice or without data. A table
 * describes each window by factory, report file and texts, and pruefen() takes one window through
 * one fault: open, activate, spoil the choice, start, then compare the message and make sure that
 * no report or viewer appeared.
 */
#include "training/ergebnislisten/Ergebnislistenumgebung.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "training/ergebnislisten/T_Anzahlserien.h"
#include "training/ergebnislisten/T_Bestleistungen.h"
#include "training/ergebnislisten/T_Rangliste.h"

#include <QFile>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A result window with its report, its heading and its discipline line.
struct Fenster
{
    const char* name;
    // A factory instead of a window, so that each check starts with a fresh one and no earlier
    // fault carries over.
    std::function<std::unique_ptr<Ergebnisauswahlfenster>(const Mitgliederlistenzugriff&)> oeffnen;
    QString datei;
    QString ueberschrift;
    QString disziplin;
};

// Gives every window class the same creating function, returning the common base, so that the
// table can hold them side by side.
template <typename T>
std::unique_ptr<Ergebnisauswahlfenster> neu(const Mitgliederlistenzugriff& liste)
{
    return std::make_unique<T>(liste);
}

} // namespace

class Ergebnisverweigerung : public Ergebnislistenumgebung
{
protected:
    void SetUp() override
    {
        // One marked member with one result is enough for a report, so a refusal comes from the
        // fault a test brings in.
        Ergebnislistenumgebung::SetUp();
        const int a = mitglied(QStringLiteral("Adler"), QStringLiteral("Anna"), QStringLiteral("A"), 1, true);
        ergebnis(a, 0, QStringLiteral("01.03.2024"), 90, 0, QStringLiteral("Training"));
        hauptlistefuellen();
        einstellwerte[Einstellslot::ergebnisstatus] = 1;
    }

    // Starts the window after `wahl`; the refusal must name exactly these
    // lines under the window's heading, and nothing may be written.
    void pruefen(const Fenster& fenster, const std::function<void(Ergebnisauswahlfenster&)>& wahl,
                 const QStringList& zeilen)
    {
        // Messages and report files of an earlier check would otherwise be taken for those of this
        // one.
        dialoge.protokoll.clear();
        QFile::remove(datenordner + fenster.datei);
        auto f = fenster.oeffnen(liste);
        ASSERT_TRUE(f->geladen());
        f->aktivieren();
        wahl(*f);
        f->starten(0);
        // Exactly one message is allowed: heading, blank line, then the reasons, each ending in CR
        // LF. A second reason or a second message fails the check.
        EXPECT_EQ(meldungen(), QStringList{fenster.ueberschrift + QStringLiteral("\r\n\r\n")
                                           + zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")});
        EXPECT_FALSE(QFile::exists(datenordner + fenster.datei));
        EXPECT_EQ(viewerGeoeffnet(), 0);
    }
};

// The faults the ranking list, the best performances and the series count
// share with the result list, each under its own window's heading.
TEST_F(Ergebnisverweigerung, JedesFensterMitSeinerUeberschrift)
{
    // Two windows share this wording; the ranking list has a sentence of its own.
    const QString disziplin = QStringLiteral("...mindestend eine Disziplin ausgewählt werden muß.");
    const std::vector<Fenster> fenster{
        {"Rangliste", neu<T_Rangliste>, QStringLiteral("RANGLIST.TXT"),
         QStringLiteral("Die Rangliste kann nicht erstellt werden, weil..."),
         QStringLiteral("...zur Berechnung der Rangliste mindestend eine Disziplin ausgewählt werden muß.")},
        {"Bestleistungen", neu<T_Bestleistungen>, QStringLiteral("TBESTLIS.TXT"),
         QStringLiteral("Die Bestleistungen können nicht gelistet werden, weil..."), disziplin},
        {"Anzahl Serien", neu<T_Anzahlserien>, QStringLiteral("TANZSER.TXT"),
         QStringLiteral("Die Trainingseinheiten können nicht gelistet werden, weil..."), disziplin},
    };
    // Returns the step that enters the period. It keeps only the pointers, which is enough because
    // string literals live as long as the program.
    const auto zeitraum = [](const char* vom, const char* bis) {
        return [vom, bis](Ergebnisauswahlfenster& f) {
            f.tdat[0]->setText(QString::fromUtf8(vom));
            f.tdat[1]->setText(QString::fromUtf8(bis));
        };
    };
    for (const Fenster& w : fenster) {
        SCOPED_TRACE(w.name);
        pruefen(w, [](Ergebnisauswahlfenster& f) { f.alle[1]->click(); }, {w.disziplin});
        // 31 February does not exist, and only the date fault may be named, with no extra line
        // about the order.
        pruefen(w, zeitraum("31.02.2024", "01.03.2024"), {QStringLiteral("...ein Datum nicht korrekt ist.")});
        // Both dates exist here but are one day the wrong way round.
        pruefen(w, zeitraum("02.03.2024", "01.03.2024"),
                {QStringLiteral("...das Datum 'von' kleiner sein muß als das Datum 'bis'.")});
    }
    // Comes after the first loop, since those checks need a stored result. From here the choice is
    // left untouched, so the empty table is the only reason to refuse.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("delete from Ergebnisse")));
    for (const Fenster& w : fenster) {
        SCOPED_TRACE(w.name);
        pruefen(w, [](Ergebnisauswahlfenster&) {}, {QStringLiteral("...keine Daten vorhanden sind.")});
    }
}
