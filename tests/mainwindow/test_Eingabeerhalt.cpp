#include "mainwindow/Testverein.h"
#include "platform/controls/sevText.h"
#include "support/Tastatur.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>

#include <set>
#include <utility>
#include <vector>

namespace {

using Eingabeerhalt = Hauptfenstertest;

// What the user typed into a field and what it must show once he left it.
struct Datumseingabe
{
    const char* getippt;
    const char* gezeigt; // empty: the digits as typed, with or without dots
};

// The fields of the window the user can type into, in their order.
std::vector<sevText*> tippbareFelder(QWidget& w)
{
    std::vector<sevText*> felder;
    for (sevText* feld : w.findChildren<sevText*>())
        if (feld->art() == sevText::Art::Textfeld && feld->eingabefeld() && feld->isVisibleTo(&w)
            && feld->isEnabled() && !feld->nurLesen())
            felder.push_back(feld);
    return felder;
}

// What a user types into a field that takes no date.
QString probetext(const sevText& feld)
{
    switch (feld.format()) {
    case sevText::Format::Dezimal:
        return QStringLiteral("12,5");
    case sevText::Format::Ganzzahl:
        return QStringLiteral("7");
    default:
        return QStringLiteral("Abc");
    }
}

bool zeigtGetipptes(const QString& text, const Datumseingabe& eingabe)
{
    if (*eingabe.gezeigt)
        return text == QLatin1String(eingabe.gezeigt);
    return QString(text).remove(QLatin1Char('.')).trimmed() == QLatin1String(eingabe.getippt);
}

// A user going through a window's fields, page by page: he fills the
// fields that take no date first, then types each date field's digits.
// What he typed stays, whatever the window says to it.
class Eingabegang
{
public:
    Eingabegang(QWidget& w, const QString& punkt, GeskripteteDialoge& dialoge)
        : m_w(w), m_punkt(punkt), m_dialoge(dialoge)
    {
    }

    // The fields shown now and not yet gone through.
    void seiteDurchgehen()
    {
        std::vector<sevText*> felder;
        for (sevText* feld : tippbareFelder(m_w))
            if (m_erledigt.insert(feld).second)
                felder.push_back(feld);
        for (sevText* feld : felder)
            if (feld->format() != sevText::Format::Datum && anklickenUndTippen(*feld, probetext(*feld)))
                m_getippt.emplace_back(feld, feld->text());
        for (sevText* feld : felder)
            if (feld->format() == sevText::Format::Datum)
                datumsfeldDurchgehen(*feld);
    }

    int datumsfelder() const { return m_datumsfelder; }

private:
    void datumsfeldDurchgehen(sevText& feld)
    {
        ++m_datumsfelder;
        for (const Datumseingabe& eingabe : {Datumseingabe{"32132020", ""}, Datumseingabe{"15112020", "15.11.2020"}}) {
            SCOPED_TRACE((m_punkt + QLatin1Char(' ') + m_w.objectName() + QLatin1Char(' ') + feld.objectName()
                          + QLatin1Char(' ') + QLatin1String(eingabe.getippt))
                             .toStdString());
            const std::size_t meldungenVorher = m_dialoge.protokoll.size();
            ASSERT_TRUE(anklickenUndTippen(feld, QString::fromLatin1(eingabe.getippt)));
            ASSERT_TRUE(m_w.isVisible());
            EXPECT_TRUE(zeigtGetipptes(feld.text(), eingabe)) << feld.text().toStdString();
            const bool abgelehnt = m_dialoge.protokoll.size() > meldungenVorher;
            for (const auto& [frueheres, text] : m_getippt)
                EXPECT_EQ(frueheres->text(), text)
                    << frueheres->objectName().toStdString() << (abgelehnt ? " nach einer Meldung" : "");
        }
        m_getippt.emplace_back(&feld, feld.text());
    }

    QWidget& m_w;
    QString m_punkt;
    GeskripteteDialoge& m_dialoge;
    std::set<const sevText*> m_erledigt;
    std::vector<std::pair<const sevText*, QString>> m_getippt;
    int m_datumsfelder = 0;
};

// Every date field of every window a menu opens, on each of its tab pages,
// typed into as bare digits and left for the next field: an impossible
// date and a valid one. A refusal that comes keeps the window open and
// takes nothing away that was typed, in that field or in one typed before.
TEST_F(Eingabeerhalt, JedesDatumsfeldBehaeltWasGetipptWurde)
{
    Testmitglied m; // the lists and the member editor need one
    m.nachname = QStringLiteral("Adler");
    m.vorname = QStringLiteral("Eva");
    m.aktiv = QStringLiteral("A");
    ASSERT_NO_FATAL_FAILURE(fensterZeigenUeber(m));
    int datumsfelder = 0;
    jedesMenuefensterPruefen([&](QWidget& w, const QString& punkt) {
        // A window that leaving a field opens is closed at once.
        const auto behandlung = std::exchange(dialoge.fensterbehandlung, [](QWidget& weiteres) {
            if (auto* dialog = qobject_cast<QDialog*>(&weiteres))
                dialog->reject();
            weiteres.hide();
        });
        w.show();
        QApplication::setActiveWindow(&w);
        QApplication::processEvents();
        Eingabegang gang(w, punkt, dialoge);
        gang.seiteDurchgehen();
        for (QTabWidget* reiter : w.findChildren<QTabWidget*>())
            for (int seite = 0; seite < reiter->count() && w.isVisible(); ++seite)
                if (reiter->isTabEnabled(seite) && reiter->isVisibleTo(&w)) {
                    reiter->setCurrentIndex(seite);
                    QApplication::processEvents();
                    gang.seiteDurchgehen();
                }
        datumsfelder += gang.datumsfelder();
        dialoge.fensterbehandlung = behandlung;
    });
    EXPECT_GE(datumsfelder, 60);
}

} // namespace
