#include <gtest/gtest.h>

#include "platform/controls/Merktext.h"

#include <QFont>
#include <QLineEdit>

#include <functional>
#include <memory>

namespace {

const QString langerHinweis = QStringLiteral("Hinweis: Bei Änderungen des Jahresbeitrages und der Pflichtstunden "
                                             "werden die Änderungen erst durch einen Jahresabschluß gebucht.");

// The remembered sizes are the sizes a plain QLabel in the same state
// gives, whatever was measured before.
void wieQLabel(const QLabel& label, const QLabel& vergleich)
{
    EXPECT_EQ(label.sizeHint(), vergleich.sizeHint());
    EXPECT_EQ(label.minimumSizeHint(), vergleich.minimumSizeHint());
    if (!vergleich.wordWrap())
        return;
    for (const int breite : {60, 150, 400, 2000})
        EXPECT_EQ(label.heightForWidth(breite), vergleich.heightForWidth(breite)) << breite;
}

struct Aenderung
{
    const char* was;
    std::function<void(QLabel&)> anwenden;
};

// Every change that goes into the measuring is seen, however often the
// label was measured before and whatever other labels measured.
TEST(Merktext, MisstWieQLabelAuchNachJederAenderung)
{
    QLineEdit partner;
    QFont gross;
    gross.setPointSize(gross.pointSize() + 6);
    const std::vector<Aenderung> aenderungen{
        {"Anfang", [](QLabel& l) { l.setText(QStringLiteral("Straße")); }},
        {"anderer Text", [](QLabel& l) { l.setText(QStringLiteral("Postleitzahl")); }},
        {"größere Schrift", [gross](QLabel& l) { l.setFont(gross); }},
        {"Rand", [](QLabel& l) { l.setMargin(7); }},
        {"Einzug", [](QLabel& l) { l.setIndent(12); }},
        {"Rahmen", [](QLabel& l) { l.setFrameStyle(QFrame::Box | QFrame::Plain); }},
        {"Innenrand", [](QLabel& l) { l.setContentsMargins(3, 4, 5, 6); }},
        {"Kürzel mit Partner", [&partner](QLabel& l) {
             l.setText(QStringLiteral("&Wohnort && Land"));
             l.setBuddy(&partner);
         }},
        {"langer Hinweis", [](QLabel& l) { l.setText(langerHinweis); }},
        {"umbrochen", [](QLabel& l) { l.setWordWrap(true); }},
        {"mindestens breit", [](QLabel& l) { l.setMinimumWidth(90); }},
        {"höchstens breit", [](QLabel& l) { l.setMaximumWidth(300); }},
        {"rechtsbündig", [](QLabel& l) { l.setAlignment(Qt::AlignRight | Qt::AlignTop); }},
        {"Rich Text", [](QLabel& l) { l.setText(QStringLiteral("<b>fett</b> und <i>schräg</i> und noch mehr Text")); }},
        {"leer", [](QLabel& l) { l.setText(QString()); }},
    };
    // One label measured after every change, and a new label that gets
    // all changes before it is first measured: each gives what a QLabel
    // treated the same way gives.
    Merktext label;
    QLabel vergleich;
    std::vector<std::function<void(QLabel&)>> bisher;
    for (const Aenderung& a : aenderungen) {
        SCOPED_TRACE(a.was);
        a.anwenden(label);
        a.anwenden(vergleich);
        wieQLabel(label, vergleich);
        bisher.push_back(a.anwenden);
        Merktext neu;
        QLabel neuerVergleich;
        for (const auto& schritt : bisher) {
            schritt(neu);
            schritt(neuerVergleich);
        }
        wieQLabel(neu, neuerVergleich);
    }
}

// A caption shown at every opening of a window is the same caption: the
// second window's label gives what the first one measured.
TEST(Merktext, GleicheBeschriftungGleicheGroesseUndNeueSchriftMisstNeu)
{
    Merktext::merklisteLeeren();
    auto erste = std::make_unique<Merktext>(QStringLiteral("Mitglieds-Nr."));
    const QSize groesse = erste->sizeHint();
    erste.reset();
    Merktext zweite(QStringLiteral("Mitglieds-Nr."));
    EXPECT_EQ(zweite.sizeHint(), groesse);
    QFont klein = zweite.font();
    klein.setPointSize(std::max(4, klein.pointSize() - 3));
    zweite.setFont(klein);
    QLabel vergleich(QStringLiteral("Mitglieds-Nr."));
    vergleich.setFont(klein);
    EXPECT_EQ(zweite.sizeHint(), vergleich.sizeHint());
    EXPECT_NE(zweite.sizeHint(), groesse);
}

} // namespace
