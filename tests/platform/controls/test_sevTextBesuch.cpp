#include <gtest/gtest.h>

#include "core/Datumprozeduren.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

// A visit is the time the user spends in a field: from entering it to
// leaving it. Only a visit in which the user changed the text ends with
// `geaendertVerlassen`; completions hang on that signal, so browsing through
// a stored record never changes it.
namespace {

void fokus(sevText& feld, QEvent::Type art, Qt::FocusReason grund)
{
    QFocusEvent ereignis(art, grund);
    QCoreApplication::sendEvent(feld.focusProxy(), &ereignis);
}

void feldtippen(sevText& feld, const QString& text)
{
    for (const QChar zeichen : text)
        QTest::sendKeyEvent(QTest::Click, feld.focusProxy(), Qt::Key_unknown, QString(zeichen), Qt::NoModifier);
}

struct Fall
{
    const char* name;
    sevText::Art art;
    std::function<void(sevText&)> imFeld; // what happens between entering and leaving
    bool geaendert;
};

TEST(sevTextBesuch, NurEineAenderungDesBenutzersGiltAlsGeaendert)
{
    using A = sevText::Art;
    const Fall faelle[] = {
        {"nur durchgegangen", A::Textfeld, [](sevText&) {}, false},
        {"getippt", A::Textfeld, [](sevText& f) { feldtippen(f, QStringLiteral("9")); }, true},
        {"getippt und zurückgenommen", A::Textfeld,
         [](sevText& f) {
             QTest::keyClick(f.focusProxy(), Qt::Key_End);
             feldtippen(f, QStringLiteral("9"));
             QTest::keyClick(f.focusProxy(), Qt::Key_Backspace);
         },
         false},
        {"eingefügt", A::Textfeld, [](sevText& f) { f.eingabefeld()->insert(QStringLiteral("X")); }, true},
        {"vom Programm gesetzt (nächster Datensatz)", A::Textfeld,
         [](sevText& f) { f.setText(QStringLiteral("63785")); }, false},
        {"vom Programm im Eingabefeld gesetzt", A::Textfeld,
         [](sevText& f) { f.eingabefeld()->setText(QStringLiteral("63785")); }, false},
        {"vom Programm gesetzt, dann getippt", A::Textfeld,
         [](sevText& f) {
             f.setText(QStringLiteral("63785"));
             feldtippen(f, QStringLiteral("1"));
         },
         true},
        {"getippt, dann vom Programm umgeformt", A::Textfeld,
         [](sevText& f) {
             feldtippen(f, QStringLiteral("1"));
             f.setText(QStringLiteral("01.01.2020"));
         },
         true},
        {"Vorschlag mit der Taste gewählt", A::Kombifeld,
         [](sevText& f) { QTest::keyClick(f.auswahlfeld(), Qt::Key_Down); }, true},
        {"Eintrag mit der Taste gewählt", A::Auswahlliste,
         [](sevText& f) { QTest::keyClick(f.auswahlfeld(), Qt::Key_Down); }, true},
        {"Eintrag vom Programm gewählt", A::Auswahlliste, [](sevText& f) { f.setIndex(1); }, false},
        {"Liste vom Programm neu gefüllt", A::Auswahlliste,
         [](sevText& f) {
             f.eintraegeLeeren();
             f.eintragHinzufuegen(QStringLiteral("C"));
         },
         false},
    };
    for (const Fall& fall : faelle) {
        sevText feld(QString(), fall.art);
        feld.eintragHinzufuegen(QStringLiteral("A"));
        feld.eintragHinzufuegen(QStringLiteral("B"));
        feld.setText(QStringLiteral("A"));
        QSignalSpy verlassen(&feld, &sevText::fokusVerloren);
        QSignalSpy geaendert(&feld, &sevText::geaendertVerlassen);
        bool beimVerlassen = !fall.geaendert;
        QObject::connect(&feld, &sevText::fokusVerloren, [&] { beimVerlassen = feld.textSeitFokusGeaendert(); });

        fokus(feld, QEvent::FocusIn, Qt::TabFocusReason);
        fall.imFeld(feld);
        EXPECT_EQ(feld.textSeitFokusGeaendert(), fall.geaendert) << fall.name;
        fokus(feld, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(verlassen.count(), 1) << fall.name;
        EXPECT_EQ(geaendert.count(), fall.geaendert ? 1 : 0) << fall.name;
        EXPECT_EQ(beimVerlassen, fall.geaendert) << fall.name;

        // The next visit starts afresh.
        fokus(feld, QEvent::FocusIn, Qt::TabFocusReason);
        EXPECT_FALSE(feld.textSeitFokusGeaendert()) << fall.name;
        fokus(feld, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(geaendert.count(), fall.geaendert ? 1 : 0) << fall.name;
    }
}

// A message box or the field's own drop-down list takes the focus for a
// moment; the user is still in the field and the change is remembered.
TEST(sevTextBesuch, MeldungOderAufklappenVerlaesstDasFeldNicht)
{
    for (const Qt::FocusReason grund : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        sevText feld;
        QSignalSpy erhalten(&feld, &sevText::fokusErhalten);
        QSignalSpy verlassen(&feld, &sevText::fokusVerloren);
        QSignalSpy geaendert(&feld, &sevText::geaendertVerlassen);
        fokus(feld, QEvent::FocusIn, Qt::MouseFocusReason);
        feldtippen(feld, QStringLiteral("Ab"));
        fokus(feld, QEvent::FocusOut, grund);
        fokus(feld, QEvent::FocusIn, grund);
        EXPECT_EQ(verlassen.count(), 0) << grund;
        EXPECT_EQ(erhalten.count(), 1) << grund;
        EXPECT_TRUE(feld.textSeitFokusGeaendert()) << grund;
        fokus(feld, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(geaendert.count(), 1) << grund;
    }
}

// The whole way through a real window: Tab through both fields without
// typing, then type in one and go on; a window closed while the user is in
// a field leaves it.
TEST(sevTextBesuch, TabulatorDurchDasFensterUndSchliessen)
{
    QWidget fenster;
    auto* anordnung = new QVBoxLayout(&fenster);
    auto* plz = new sevText(QStringLiteral("PLZ"));
    auto* ort = new sevText(QStringLiteral("Ort"));
    anordnung->addWidget(plz);
    anordnung->addWidget(ort);
    plz->setText(QStringLiteral("63785"));
    ort->setText(QStringLiteral("Obernburg"));
    QSignalSpy plzGeaendert(plz, &sevText::geaendertVerlassen);
    QSignalSpy ortGeaendert(ort, &sevText::geaendertVerlassen);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    plz->setFocus(Qt::TabFocusReason);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(ort->eingabefeld()->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(plz->eingabefeld()->hasFocus());
    EXPECT_EQ(plzGeaendert.count() + ortGeaendert.count(), 0);

    QTest::keyClick(plz->eingabefeld(), Qt::Key_End);
    QTest::keyClick(plz->eingabefeld(), Qt::Key_Backspace);
    QTest::keyClick(plz->eingabefeld(), Qt::Key_4);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(plzGeaendert.count(), 1);
    EXPECT_EQ(ortGeaendert.count(), 0);

    QTest::keyClick(ort->eingabefeld(), Qt::Key_X);
    fenster.hide();
    EXPECT_EQ(ortGeaendert.count(), 1);
    EXPECT_FALSE(ort->textSeitFokusGeaendert());
}

} // namespace

namespace {

// Digits typed into a date field become a date when the user leaves it,
// before anyone reads it; a text field, a form the completion does not
// know and a date the program set stay as they are.
TEST(sevTextBesuch, GetippteZiffernWerdenBeimVerlassenZumDatum)
{
    sevText::setDatumsergaenzung([](const QString& text) {
        return text == QLatin1String("15112020") ? QStringLiteral("15.11.2020") : QString();
    });
    struct Datumsfall
    {
        bool datum;
        const char* getippt;
        const char* erwartet;
    };
    const Datumsfall faelle[] = {
        {true, "15112020", "15.11.2020"},
        {true, "1.2", "1.2"},
        {false, "15112020", "15112020"},
    };
    for (const Datumsfall& fall : faelle) {
        sevText feld(QString(), sevText::Art::Textfeld);
        if (fall.datum)
            feld.setMaske(QStringLiteral("dd.mm.yyyy"));
        QString beimVerlassen;
        QObject::connect(&feld, &sevText::fokusVerloren, [&] { beimVerlassen = feld.text(); });
        fokus(feld, QEvent::FocusIn, Qt::TabFocusReason);
        feldtippen(feld, QString::fromLatin1(fall.getippt));
        fokus(feld, QEvent::FocusOut, Qt::TabFocusReason);
        EXPECT_EQ(beimVerlassen, QString::fromLatin1(fall.erwartet)) << fall.getippt;
    }
    sevText gesetzt(QString(), sevText::Art::Textfeld);
    gesetzt.setMaske(QStringLiteral("dd.mm.yyyy"));
    gesetzt.setText(QStringLiteral("15112020"));
    fokus(gesetzt, QEvent::FocusIn, Qt::TabFocusReason);
    fokus(gesetzt, QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(gesetzt.text(), QStringLiteral("15112020"));
    sevText::setDatumsergaenzung(datumergaenzen); // as the program sets it
}

} // namespace
