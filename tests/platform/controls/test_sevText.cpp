/*
 * Exercises the sevText widget in its three kinds, plain field, pick list and combo field, by
 * calling its setters, sending it key, focus and clipboard input, and reading back text, index and
 * signals. Input goes to the inner line edit or combo box, while results are mostly read through
 * sevText itself, so a test covers the path from the Qt child widget to the outer interface. Where
 * a list must behave like a QComboBox, a stock one is set up beside it and the two are compared.
 * Signal spies count from the moment they are made, so their place among the calls is part of each
 * test. Widgets need a running QApplication before the first of them is built.
 */
#include <gtest/gtest.h>

#include "platform/Dialoge.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "support/Feldmasse.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QCompleter>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// One key per character, as a keyboard or an input method types it (an
// emoji is one key that brings two UTF-16 units).
void tippen(QWidget* feld, const QString& text)
{
    // toUcs4 yields whole code points, so a surrogate pair is not split into two events. With
    // Key_unknown the event's text alone tells the character, and ü or € needs no key code.
    for (const char32_t zeichen : text.toUcs4())
        QTest::sendKeyEvent(QTest::Click, feld, Qt::Key_unknown, QString::fromUcs4(&zeichen, 1), Qt::NoModifier);
}

// Reads the list through eintragsanzahl and eintrag in index order, so one comparison with a
// QStringList checks number, order and spelling together.
QStringList eintraege(const sevText& feld)
{
    QStringList liste;
    for (int i = 0; i < feld.eintragsanzahl(); ++i)
        liste.append(feld.eintrag(i));
    return liste;
}

// Starts each test with an unsorted pick list: 0 "Keine Klasse", 1 "Schüler", 2 "Jugend", 3
// "Herren". The indexes used in the tests rest on this order.
class sevTextAuswahlliste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The narrow literals hold UTF-8 bytes, so they must go through fromUtf8 for the ü to
        // arrive as one character.
        for (const char* eintrag : {"Keine Klasse", "Schüler", "Jugend", "Herren"})
            kom.eintragHinzufuegen(QString::fromUtf8(eintrag));
    }

    sevText kom{QStringLiteral("Klasse"), sevText::Art::Auswahlliste};
    // The spies take the address of kom, so they must be declared after it. As members they
    // already listen when SetUp adds the entries, and a signal sent while filling would be
    // counted.
    QSignalSpy wahl{&kom, &sevText::gewaehlt};
    QSignalSpy aenderung{&kom, &sevText::textGeaendert};
};

TEST_F(sevTextAuswahlliste, GefuelltIstNochNichtsGewaehlt)
{
    EXPECT_EQ(kom.eintragsanzahl(), 4);
    EXPECT_EQ(kom.eintrag(1), QStringLiteral("Schüler"));
    // Index 4 is one past the last entry and gives an empty string instead of failing.
    EXPECT_EQ(kom.eintrag(4), QString());
    // Filling must not choose the first entry by itself, as a plain QComboBox does when items are
    // added to an empty list.
    EXPECT_EQ(kom.index(), -1);
    EXPECT_EQ(kom.text(), QString());
    EXPECT_EQ(kom.beschriftung(), QStringLiteral("Klasse"));
    EXPECT_EQ(wahl.count(), 0);
    EXPECT_EQ(aenderung.count(), 0);
}

TEST_F(sevTextAuswahlliste, IndexAusDemProgrammMeldetDieWahlWieDerBenutzer)
{
    kom.setIndex(2);
    EXPECT_EQ(kom.text(), QStringLiteral("Jugend"));
    kom.setIndex(2); // the same entry again is a choice again
    ASSERT_EQ(wahl.count(), 2);
    EXPECT_EQ(wahl.at(1).at(0).toInt(), 2);
    // Two calls of setIndex(2) report two choices, but the text went from empty to "Jugend" just
    // once, so there is one text change.
    EXPECT_EQ(aenderung.count(), 1);

    // The key goes to the inner combo box and moves the choice from 2 to 3; it must be reported
    // the same way as a call of setIndex.
    QTest::keyClick(kom.auswahlfeld(), Qt::Key_Down);
    EXPECT_EQ(kom.index(), 3);
    ASSERT_EQ(wahl.count(), 3);
    EXPECT_EQ(wahl.at(2).at(0).toInt(), 3);

    // An index beyond the list clears the choice and the text. That is not a choice, so the count
    // stays at 3.
    kom.setIndex(9);
    EXPECT_EQ(kom.index(), -1);
    EXPECT_EQ(kom.text(), QString());
    EXPECT_EQ(wahl.count(), 3);
}

TEST_F(sevTextAuswahlliste, TextEinesEintragsWaehltIhn)
{
    kom.setText(QStringLiteral("Herren"));
    EXPECT_EQ(kom.index(), 3);
    ASSERT_EQ(wahl.count(), 1);
    // The comparison is case-sensitive: "herren" equals no entry, so the earlier choice of index 3
    // is dropped and no choice is reported.
    kom.setText(QStringLiteral("herren"));
    EXPECT_EQ(kom.index(), -1);
    EXPECT_EQ(wahl.count(), 1);
}

TEST_F(sevTextAuswahlliste, EntfernenVerschiebtOderLoeschtDieWahl)
{
    kom.setIndex(2);
    // Removing an entry above the chosen one moves the index from 2 to 1, while the text stays on
    // the same entry.
    kom.eintragEntfernen(0);
    EXPECT_EQ(kom.index(), 1);
    EXPECT_EQ(kom.text(), QStringLiteral("Jugend"));
    // Now the chosen entry itself goes. The choice must not slide to a neighbour; it is cleared,
    // and the last text change carries the empty text.
    kom.eintragEntfernen(1);
    EXPECT_EQ(kom.index(), -1);
    EXPECT_EQ(kom.text(), QString());
    EXPECT_EQ(aenderung.last().at(0).toString(), QString());
    // Two entries are left, so index 7 does not exist and the call must leave the list as it is.
    kom.eintragEntfernen(7);
    EXPECT_EQ(eintraege(kom), (QStringList{QStringLiteral("Schüler"), QStringLiteral("Herren")}));

    kom.setIndex(0);
    kom.eintraegeLeeren();
    EXPECT_EQ(kom.eintragsanzahl(), 0);
    EXPECT_EQ(kom.index(), -1);
    // After emptying, the first new entry meets an empty list again and must still not be chosen
    // by itself.
    kom.eintragHinzufuegen(QStringLiteral("Damen"));
    EXPECT_EQ(kom.index(), -1);
}

TEST_F(sevTextAuswahlliste, NurLesenLaesstDieWahlStehen)
{
    kom.setIndex(1);
    kom.setNurLesen(true);
    // The lock must hold against keys sent straight to the inner combo box, not just against calls
    // on the outer widget. Once it is lifted, the same key moves on from the kept index, 1 to 2.
    QTest::keyClick(kom.auswahlfeld(), Qt::Key_Down);
    EXPECT_EQ(kom.index(), 1);
    kom.setNurLesen(false);
    QTest::keyClick(kom.auswahlfeld(), Qt::Key_Down);
    EXPECT_EQ(kom.index(), 2);
}

TEST(sevTextKombifeld, TextBleibtUndIndexFolgtDemGleichenEintrag)
{
    sevText kom(QStringLiteral("Verein/Ort"), sevText::Art::Kombifeld);
    kom.setText(QStringLiteral("Musterdorf"));
    kom.eintragHinzufuegen(QStringLiteral("Beispielstadt"));
    kom.eintragHinzufuegen(QStringLiteral("Musterdorf"));
    EXPECT_EQ(kom.text(), QStringLiteral("Musterdorf"));
    // The text was there before the equal entry was added. Adding entries does not look the text
    // up again, so the index stays -1 until the text is set or typed.
    EXPECT_EQ(kom.index(), -1);

    QSignalSpy wahl(&kom, &sevText::gewaehlt);
    // Setting the same text again does look it up and finds index 1. Unlike in the pick list, a
    // text that matches here is not reported as a choice.
    kom.setText(QStringLiteral("Musterdorf"));
    EXPECT_EQ(kom.index(), 1);
    // In a combo field the text stands on its own, so giving up the index must not empty it.
    kom.setIndex(-1);
    EXPECT_EQ(kom.text(), QStringLiteral("Musterdorf"));
    EXPECT_EQ(wahl.count(), 0);

    kom.setText(QString());
    // The field is emptied first, as typing adds to what is there. The index becomes 0 once the
    // typed text equals the whole entry, and falls back to -1 as soon as more is typed.
    tippen(kom.eingabefeld(), QStringLiteral("Beispielstadt"));
    EXPECT_EQ(kom.index(), 0);
    tippen(kom.eingabefeld(), QStringLiteral("-Süd"));
    EXPECT_EQ(kom.text(), QStringLiteral("Beispielstadt-Süd"));
    EXPECT_EQ(kom.index(), -1);

    kom.setIndex(1);
    EXPECT_EQ(kom.text(), QStringLiteral("Musterdorf"));
    EXPECT_EQ(wahl.count(), 1);
    // "Musterdorf" has exactly 10 characters, so the limit cuts nothing off but leaves no room for
    // a further key.
    kom.setMaxLaenge(10);
    tippen(kom.eingabefeld(), QStringLiteral("xyz"));
    EXPECT_EQ(kom.text(), QStringLiteral("Musterdorf"));
}

// The field builds its line edit itself (no completer is made and thrown
// away); its list must still be the one a stock editable QComboBox has:
// typing completes nothing, and the open list looks and lists the same.
TEST(sevTextKombifeld, ListeWieEineBearbeitbareQComboBox)
{
    const QStringList eintraege{QStringLiteral("Herr"), QStringLiteral("Frau"), QStringLiteral("Familie")};
    QComboBox stock;
    stock.setEditable(true);
    stock.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    stock.setInsertPolicy(QComboBox::NoInsert);
    // An editable QComboBox gets a completer of its own; it has to be removed here for the two to
    // be comparable.
    stock.setCompleter(nullptr);
    stock.addItems(eintraege);
    // The stock box has chosen its first item while being filled; sevText does not, so the choice
    // is taken back before comparing.
    stock.setCurrentIndex(-1);
    sevText kom(QString(), sevText::Art::Kombifeld);
    for (const QString& e : eintraege)
        kom.eintragHinzufuegen(e);
    QComboBox& liste = *kom.auswahlfeld();

    // eingabefeld must be the very line edit the combo box works with, or keys and text would go
    // to different widgets.
    EXPECT_EQ(liste.lineEdit(), kom.eingabefeld());
    EXPECT_EQ(kom.eingabefeld()->completer(), nullptr);
    // "Fa" is the start of "Familie", so an inline completer would show itself here by lengthening
    // the text.
    tippen(kom.eingabefeld(), QStringLiteral("Fa"));
    EXPECT_EQ(kom.text(), QStringLiteral("Fa"));
    EXPECT_EQ(liste.sizeHint(), stock.sizeHint());
    EXPECT_EQ(liste.minimumSizeHint(), stock.minimumSizeHint());
    EXPECT_EQ(liste.focusPolicy(), stock.focusPolicy());
    EXPECT_EQ(liste.testAttribute(Qt::WA_InputMethodEnabled), stock.testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(liste.lineEdit()->hasFrame(), stock.lineEdit()->hasFrame());
    EXPECT_EQ(liste.lineEdit()->palette(), stock.lineEdit()->palette());

    kom.show();
    stock.show();
    // Both pop-ups are opened before they are measured, since their height and margins are settled
    // on opening.
    liste.showPopup();
    stock.showPopup();
    QAbstractItemView* ansicht = liste.view();
    QAbstractItemView* stockansicht = stock.view();
    EXPECT_TRUE(ansicht->isVisible());
    EXPECT_STREQ(liste.itemDelegate()->metaObject()->className(), stock.itemDelegate()->metaObject()->className());
    EXPECT_EQ(ansicht->verticalScrollBarPolicy(), stockansicht->verticalScrollBarPolicy());
    // The parent of the view is the pop-up's frame. Equal heights and margins there mean that the
    // same number of rows fits and that the border is the same.
    EXPECT_EQ(ansicht->parentWidget()->height(), stockansicht->parentWidget()->height());
    EXPECT_EQ(ansicht->parentWidget()->contentsMargins(), stockansicht->parentWidget()->contentsMargins());
    EXPECT_EQ(ansicht->parentWidget()->layout()->contentsMargins(),
              stockansicht->parentWidget()->layout()->contentsMargins());
    for (int i = 0; i < eintraege.size(); ++i)
        EXPECT_EQ(ansicht->model()->index(i, 0).data().toString(), eintraege[i]);
    liste.hidePopup();
    stock.hidePopup();
}

// A list gives the sizes of a QComboBox with the policy
// AdjustToMinimumContentsLengthWithIcon (or of the policy a window sets),
// though its pop-up is built only when it first opens.
TEST(sevTextListe, GroesseWieQComboBoxUndAufklappenErstBeimOeffnen)
{
    // One row of settings given alike to the sevText list and to the stock box. A length or font
    // growth of 0 and an empty placeholder stand for the default.
    struct Fall
    {
        sevText::Art art;
        int mindestlaenge;
        QString platzhalter;
        int schriftzuwachs;
        QComboBox::SizeAdjustPolicy regel;
    };
    const auto mit = QComboBox::AdjustToMinimumContentsLengthWithIcon;
    const std::vector<Fall> faelle{
        {sevText::Art::Auswahlliste, 0, {}, 0, mit},
        {sevText::Art::Kombifeld, 0, {}, 0, mit},
        {sevText::Art::Auswahlliste, 60, {}, 0, mit},
        {sevText::Art::Kombifeld, 12, {}, 5, mit},
        {sevText::Art::Auswahlliste, 0, QStringLiteral("Bitte eine Klasse wählen"), 0, mit},
        {sevText::Art::Auswahlliste, 0, {}, 3, mit},
        {sevText::Art::Auswahlliste, 0, {}, 0, QComboBox::AdjustToContents},
        {sevText::Art::Kombifeld, 4, {}, 0, QComboBox::AdjustToContents},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << int(f.art) << " " << f.mindestlaenge << " " << f.platzhalter.size() << " "
                                        << f.schriftzuwachs << " " << int(f.regel));
        sevText kom(QString(), f.art);
        QComboBox stock;
        stock.setEditable(f.art == sevText::Art::Kombifeld);
        // Only the stock box is given this policy. The sevText list must bring it along by itself,
        // which is why the loop below sets a policy on both just when the case asks for a
        // different one.
        stock.setSizeAdjustPolicy(mit);
        QComboBox& liste = *kom.auswahlfeld();
        for (QComboBox* k : {&liste, &stock}) {
            if (f.regel != mit)
                k->setSizeAdjustPolicy(f.regel);
            k->setMinimumContentsLength(f.mindestlaenge);
            k->setPlaceholderText(f.platzhalter);
            // The font grows before the entries are added, so the size must follow the font now in
            // force and not one measured when the widget was built.
            if (f.schriftzuwachs) {
                QFont schrift = k->font();
                schrift.setPointSize(schrift.pointSize() + f.schriftzuwachs);
                k->setFont(schrift);
            }
        }
        // Entries come after the settings, so a size worked out too early would differ from that
        // of the stock box, above all with AdjustToContents.
        for (const char* eintrag : {"Keine Klasse", "Schüler", "Damen Altersklasse"}) {
            kom.eintragHinzufuegen(QString::fromUtf8(eintrag));
            stock.addItem(QString::fromUtf8(eintrag));
        }
        EXPECT_EQ(liste.sizeHint(), stock.sizeHint());
        EXPECT_EQ(liste.minimumSizeHint(), stock.minimumSizeHint());
    }

    sevText namen(QString(), sevText::Art::Auswahlliste);
    // Set before any view exists, so the wish has to be kept and handed to the view when it is
    // built; uniformItemSizes below checks that.
    namen.setGleichhoheZeilen(true);
    for (const char* eintrag : {"1 Zander, Anna", "2 Abel, Bernd", "3 Müller, Jörg"})
        namen.eintragHinzufuegen(QString::fromUtf8(eintrag));
    QComboBox& liste = *namen.auswahlfeld();
    namen.show();
    QCoreApplication::processEvents();
    // view() would build the pop-up by being called, so its absence is checked by searching the
    // children. The events are processed first, so that showing the field is also proven not to
    // build it.
    EXPECT_TRUE(liste.findChildren<QAbstractItemView*>().isEmpty());
    liste.showPopup();
    auto* ansicht = qobject_cast<QListView*>(liste.view());
    ASSERT_NE(ansicht, nullptr);
    EXPECT_TRUE(ansicht->isVisible());
    EXPECT_TRUE(ansicht->uniformItemSizes());
    EXPECT_EQ(ansicht->model()->rowCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ansicht->model()->index(i, 0).data().toString(), namen.eintrag(i));
    liste.hidePopup();
}

TEST(sevTextListe, SortierteListeOrdnetDeutsch)
{
    sevText kom(QString(), sevText::Art::Auswahlliste);
    kom.setSortiert(true);
    for (const char* eintrag : {"Zebra", "Äpfel", "Birne", "apfel", "Straße", "Strasse", "Öl"})
        kom.eintragHinzufuegen(QString::fromUtf8(eintrag));
    // "Äpfel" and "apfel" count as equal, as do "Straße" and "Strasse"; each pair keeps the order
    // in which it was added. "Öl" sorts like an O, between "Birne" and "Straße", not after
    // "Zebra".
    const QStringList erwartet{QStringLiteral("Äpfel"), QStringLiteral("apfel"), QStringLiteral("Birne"),
                               QStringLiteral("Öl"), QStringLiteral("Straße"), QStringLiteral("Strasse"),
                               QStringLiteral("Zebra")};
    EXPECT_EQ(eintraege(kom), erwartet);
}

// A sorted list places each new entry after every entry that does not come
// after it, whatever the list's length; a list whose order is not known
// (entries appended unsorted, or put in by the window itself) is walked.
TEST(sevTextListe, SortiertesEinfuegenFolgtDerDeutschenOrdnung)
{
    QStringList eingang;
    const QStringList woerter{QStringLiteral("Straße"), QStringLiteral("Strasse"), QStringLiteral("Äpfel"),
                              QStringLiteral("apfel"), QStringLiteral("Öl"), QStringLiteral("Zebra"),
                              QStringLiteral("birne"), QStringLiteral("Birne")};
    // Mixes words and numbers so that they arrive out of order: i = 1 takes word 7 and number 14,
    // giving "Birne14". The pairs repeat after 8 * 23 = 184 steps, so the 300 entries also contain
    // exact duplicates.
    for (int i = 0; i < 300; ++i)
        eingang.append(woerter[(i * 7) % woerter.size()] + QString::number((i * 37) % 23));
    sevText kom(QString(), sevText::Art::Auswahlliste);
    kom.setSortiert(true);
    for (const QString& e : eingang)
        kom.eintragHinzufuegen(e);
    QStringList erwartet = eingang;
    // The sort must be stable. Inserting behind equal entries keeps them in order of arrival, and
    // an unstable sort could swap "Straße5" and "Strasse5", which compare as equal.
    std::stable_sort(erwartet.begin(), erwartet.end(), [](const QString& a, const QString& b) {
        return steuerelemente::textVergleich(a, b) < 0;
    });
    EXPECT_EQ(eintraege(kom), erwartet);

    sevText unsortiert(QString(), sevText::Art::Auswahlliste);
    unsortiert.eintragHinzufuegen(QStringLiteral("Mitte"));
    unsortiert.eintragHinzufuegen(QStringLiteral("Anfang"));
    // Switching sorting on does not reorder what is there. "Dazwischen" goes before the first
    // entry that comes after it, "Mitte", so to index 0; a halving search would see "Anfang" first
    // and put it at the end.
    unsortiert.setSortiert(true);
    unsortiert.eintragHinzufuegen(QStringLiteral("Dazwischen"));
    EXPECT_EQ(eintraege(unsortiert),
              (QStringList{QStringLiteral("Dazwischen"), QStringLiteral("Mitte"), QStringLiteral("Anfang")}));

    sevText vomFenster(QString(), sevText::Art::Auswahlliste);
    vomFenster.setSortiert(true);
    // These entries go past sevText straight into the combo box, so the list is marked as sorted
    // but is not in order. Trusting the mark, a halving search would land before "Zuletzt" at
    // index 2; walking from the front gives index 0.
    for (const char* e : {"Mitte", "Anfang", "Zuletzt"})
        vomFenster.auswahlfeld()->addItem(QString::fromLatin1(e));
    vomFenster.eintragHinzufuegen(QStringLiteral("Dazwischen"));
    EXPECT_EQ(eintraege(vomFenster), (QStringList{QStringLiteral("Dazwischen"), QStringLiteral("Mitte"),
                                                  QStringLiteral("Anfang"), QStringLiteral("Zuletzt")}));
}

// Entries put in all at once make the same list as one after another: no
// entry chosen, the text kept, a sorted list in German order, and an entry
// that comes later goes where it would have gone. A sorted list that took
// entries in order places later ones by that order.
TEST(sevTextListe, VieleEintraegeAufEinmal)
{
    const QStringList ungeordnet{QStringLiteral("Zebra"), QStringLiteral("Äpfel"), QStringLiteral("Birne"),
                                 QStringLiteral("apfel")};
    for (const sevText::Art art : {sevText::Art::Auswahlliste, sevText::Art::Kombifeld})
        for (const bool sortiert : {false, true}) {
            sevText einzeln(QString(), art), zugleich(QString(), art);
            for (sevText* f : {&einzeln, &zugleich}) {
                f->setSortiert(sortiert);
                // The text is set while the list is still empty, so it matches no entry. The two
                // fields then differ only in how they are filled.
                f->setText(QStringLiteral("getippt"));
            }
            // Made after setText, so it counts just what adding the entries in one go causes.
            QSignalSpy aenderung(&zugleich, &sevText::textGeaendert);
            for (const QString& e : ungeordnet)
                einzeln.eintragHinzufuegen(e);
            zugleich.eintraegeHinzufuegen(ungeordnet);
            EXPECT_EQ(eintraege(zugleich), eintraege(einzeln)) << sortiert;
            EXPECT_EQ(zugleich.index(), -1);
            EXPECT_EQ(zugleich.text(), einzeln.text());
            EXPECT_EQ(aenderung.count(), 0);
            for (sevText* f : {&einzeln, &zugleich}) {
                // For the unsorted case sorting is switched on only now, over entries in no order.
                // The field filled at once must not take them for ordered, or the new entry would
                // land elsewhere than in the other field.
                f->setSortiert(true);
                f->eintragHinzufuegen(QStringLiteral("Dazwischen"));
            }
            EXPECT_EQ(eintraege(zugleich), eintraege(einzeln)) << sortiert;
        }

    sevText kom(QString(), sevText::Art::Auswahlliste);
    kom.setSortiert(true);
    QStringList geordnet;
    // Gives "Name0000", "Name0002" up to "Name0398". The padding to four digits makes the text
    // order equal to the number order, and the step of 2 leaves gaps for a later entry.
    for (int i = 0; i < 200; ++i)
        geordnet.append(QStringLiteral("Name%1").arg(i * 2, 4, 10, QLatin1Char('0')));
    kom.eintraegeHinzufuegen(geordnet, true);
    EXPECT_EQ(eintraege(kom), geordnet);
    // "Name0100" has index 50 and "Name0102" index 51, so the new entry takes index 51. The small
    // n shows that the place follows the list's comparison and not the character codes.
    kom.eintragHinzufuegen(QStringLiteral("name0101"));
    EXPECT_EQ(kom.eintrag(51), QStringLiteral("name0101"));
}

// Keys go to the widget that has the focus: the line edit of a plain field,
// the combo box of a field with proposals.
class sevTextTasten : public ::testing::TestWithParam<sevText::Art>
{
};

TEST_P(sevTextTasten, FilterDesFenstersVerwirftUndErsetzt)
{
    sevText t(QString(), GetParam());
    QList<int> gesehen;
    // The filter gets the character code and returns the code to enter in its place; 0 drops the
    // key. It also notes each code, so the test can tell a dropped key from one that was never
    // offered.
    t.setTastenfilter([&](int code) {
        gesehen.append(code);
        if (code == 'x')
            return 0;
        if (code == '.')
            return int(',');
        return int(QChar::toUpper(char32_t(code)));
    });
    // The focus proxy is the widget that gets the keys in real use, so the same test fits both
    // kinds of field.
    QWidget* fokus = t.focusProxy();
    // Four keys reach the filter: a becomes A, the dot a comma, x is dropped, and ü (0xFC) becomes
    // Ü, which leaves "A,Ü".
    tippen(fokus, QStringLiteral("a.xü"));
    EXPECT_EQ(t.text(), QStringLiteral("A,Ü"));
    EXPECT_EQ(gesehen, (QList<int>{'a', '.', 'x', 0xFC}));

    // Backspace is offered to the filter as code 8. toUpper leaves 8 unchanged, so the key takes
    // effect and removes the Ü.
    QTest::keyClick(fokus, Qt::Key_Backspace);
    EXPECT_EQ(gesehen.last(), 8);
    EXPECT_EQ(t.text(), QStringLiteral("A,"));
    QTest::keyClick(fokus, Qt::Key_Left); // moving types no character
    EXPECT_EQ(gesehen.size(), 5);
}

INSTANTIATE_TEST_SUITE_P(sevTextFelder, sevTextTasten,
                         ::testing::Values(sevText::Art::Textfeld, sevText::Art::Kombifeld));

TEST(sevTextEingabe, ErlaubteZeichenMaskeUndBereich)
{
    // One rule for input: how the field is set up, what is typed, and what must be left of it.
    struct Fall
    {
        const char* name;
        std::function<void(sevText&)> einrichten;
        const char* getippt;
        const char* ergebnis;
    };
    // Each key is judged against the text so far, and a refused one does not stop those after it:
    // "12a-3ü" leaves "123". In the range 0 to 999 the fourth key would make 1000, so "100" stays.
    // The date mask is full after ten characters, which keeps out the x and the 9.
    const Fall faelle[] = {
        {"Ziffern", [](sevText& t) { t.setErlaubteZeichen(QStringLiteral("0123456789")); }, "12a-3ü", "123"},
        {"Datum", [](sevText& t) { t.setMaske(QStringLiteral("dd.mm.yyyy")); }, "01.02.2020x9", "01.02.2020"},
        {"Betrag", [](sevText& t) { t.setFormat(sevText::Format::Dezimal); }, "-1.234,5€", "-1.234,5"},
        {"Bereich", [](sevText& t) { t.setFormat(sevText::Format::Ganzzahl); t.setBereich(0, 999); }, "1000-", "100"},
        {"Laenge", [](sevText& t) { t.setMaxLaenge(3); }, "Müller", "Mül"},
    };
    for (const Fall& fall : faelle) {
        // A new field for each case, so that no rule carries over to the next.
        sevText t;
        fall.einrichten(t);
        tippen(t.eingabefeld(), QString::fromUtf8(fall.getippt));
        EXPECT_EQ(t.text(), QString::fromUtf8(fall.ergebnis)) << fall.name;
    }
    sevText datum;
    datum.setMaske(QStringLiteral("dd.mm.yyyy"));
    // No length was set; the limit of 10 comes from the ten characters of the mask.
    EXPECT_EQ(datum.maxLaenge(), 10);
    EXPECT_EQ(datum.maske(), QStringLiteral("dd.mm.yyyy"));
}

TEST(sevTextEreignisse, AenderungUndFokusverlust)
{
    sevText t(QStringLiteral("Nachname"));
    QSignalSpy aenderung(&t, &sevText::textGeaendert);
    QSignalSpy verloren(&t, &sevText::fokusVerloren);
    QSignalSpy erhalten(&t, &sevText::fokusErhalten);

    t.setText(QStringLiteral("Meier"));
    tippen(t.eingabefeld(), QStringLiteral("ß"));
    // A text set by the program is reported just like a typed one: one change for setText, one for
    // the ß.
    ASSERT_EQ(aenderung.count(), 2);
    EXPECT_EQ(aenderung.last().at(0).toString(), QStringLiteral("Meierß"));

    // The field is not shown in a window and so cannot gain real focus. The events are sent by
    // hand to the inner line edit, and the outer widget must pass them on as its own signals.
    QFocusEvent hinein(QEvent::FocusIn, Qt::TabFocusReason);
    QFocusEvent hinaus(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(t.eingabefeld(), &hinein);
    QCoreApplication::sendEvent(t.eingabefeld(), &hinaus);
    EXPECT_EQ(erhalten.count(), 1);
    EXPECT_EQ(verloren.count(), 1);

    t.setNurLesen(true);
    tippen(t.eingabefeld(), QStringLiteral("x"));
    EXPECT_EQ(t.text(), QStringLiteral("Meierß"));
}

// One character but two UTF-16 units, the unit in which QString counts its length.
const QString emoji = QStringLiteral("\U0001F600");

// An emoji that does not fit whole stays out; its first half never stays in
// the field (it would be stored as "?").
TEST(sevTextLaenge, GrenzeSchneidetKeinZeichen)
{
    for (const sevText::Art art : {sevText::Art::Textfeld, sevText::Art::Kombifeld}) {
        sevText t(QString(), art);
        t.setMaxLaenge(5);
        // Four letters and the emoji make 6 units against a limit of 5. A plain cut would keep
        // half of the emoji, so the text must end after 4, below the limit.
        t.setText(QStringLiteral("abcd") + emoji);
        EXPECT_EQ(t.text(), QStringLiteral("abcd"));
        tippen(t.eingabefeld(), emoji);
        EXPECT_EQ(t.text(), QStringLiteral("abcd"));
        t.eingabefeld()->setCursorPosition(2);
        // Inserting in the middle is the harder case: neither the "cd" behind the cursor may be
        // pushed out nor the cursor move when the insertion is refused.
        t.eingabefeld()->insert(emoji);
        EXPECT_EQ(t.text(), QStringLiteral("abcd"));
        EXPECT_EQ(t.eingabefeld()->cursorPosition(), 2);

        // Three letters and the emoji make exactly 5 units, so it fits whole.
        t.setText(QStringLiteral("abc"));
        tippen(t.eingabefeld(), emoji);
        EXPECT_EQ(t.text(), QStringLiteral("abc") + emoji);
        t.setText(QStringLiteral("xyz") + emoji);
        // Lowering the limit also cuts the text already there. The cut at 4 would fall inside the
        // emoji, so it moves back to 3.
        t.setMaxLaenge(4);
        EXPECT_EQ(t.text(), QStringLiteral("xyz"));
    }
}

// A field whose text goes to a side file refuses what Windows-1252 cannot
// hold, typed or pasted, and says which characters it refused.
TEST(sevTextWindows1252, FremdeZeichenWerdenMitMeldungAbgelehnt)
{
    GeskripteteDialoge dialoge;
    // The & marks the shortcut letter of the label; the message must name the field without it.
    sevText t(QStringLiteral("&Kopftext"));
    t.setNurWindows1252(true);
    QSignalSpy aenderung(&t, &sevText::textGeaendert);
    // ü, ß and € exist in Windows-1252 and come through; the check mark does not. For a typed key
    // the message is there at once, without the event loop running.
    tippen(t.eingabefeld(), QStringLiteral("Grüße €✓"));
    EXPECT_EQ(t.text(), QStringLiteral("Grüße €"));
    ASSERT_EQ(dialoge.protokoll.size(), 1u);
    EXPECT_EQ(dialoge.protokoll[0].text,
              QStringLiteral("Der Text kann nicht übernommen werden weil...\r\n\r\n...die Eingabe in \"Kopftext\" "
                             "enthält Zeichen, die nicht gespeichert werden können: \"✓\"\r\n"));
    EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Warnung);

    // Pasted text is refused whole; the message follows once the field has
    // finished its change.
    const int vorher = int(aenderung.count());
    // " und " could be stored, but the insertion is taken whole or not at all. The message names Ω
    // once although it occurs twice, and the emoji as one character and not as two halves.
    t.eingabefeld()->insert(QStringLiteral(" Ω und ") + emoji + QStringLiteral(" und Ω"));
    EXPECT_EQ(t.text(), QStringLiteral("Grüße €"));
    EXPECT_EQ(aenderung.count(), vorher);
    // The message for inserted text is put off until the event loop runs, so the second entry can
    // be expected only after this call.
    QCoreApplication::processEvents();
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_TRUE(dialoge.protokoll[1].text.endsWith(QStringLiteral(": \"Ω\", \"") + emoji + QStringLiteral("\"\r\n")));

    // What the program sets stays as it is, and a field for the database
    // takes every character.
    t.setText(QStringLiteral("aus der Datenbank ✓"));
    // Only what is newly entered is tested. If the whole text were, the check mark set by the
    // program would block every further key.
    tippen(t.eingabefeld(), QStringLiteral("!"));
    EXPECT_EQ(t.text(), QStringLiteral("aus der Datenbank ✓!"));
    sevText vorschlaege(QString(), sevText::Art::Kombifeld);
    vorschlaege.setNurWindows1252(true);
    vorschlaege.eintragHinzufuegen(QStringLiteral("✓ erledigt"));
    // Choosing a proposal counts as text from the program, so its check mark is accepted too.
    QTest::keyClick(vorschlaege.auswahlfeld(), Qt::Key_Down);
    EXPECT_EQ(vorschlaege.text(), QStringLiteral("✓ erledigt"));
    sevText frei;
    tippen(frei.eingabefeld(), QStringLiteral("✓") + emoji);
    // Lets a message that was put off come up before the count is compared; otherwise the check
    // for 2 could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(frei.text(), QStringLiteral("✓") + emoji);
    EXPECT_EQ(dialoge.protokoll.size(), 2u);
}

// A field holds one line of one value: cells or lines pasted, inserted or
// set come in with a blank for each TAB and line break (CR LF as one), the
// cursor after what was pasted; Tab typed as a key still leaves the field
// and Return types nothing.
TEST(sevTextEinzeilig, TabUndZeilenumbruchWerdenLeerzeichen)
{
    sevText frei;
    sevText vorschlaege(QString(), sevText::Art::Kombifeld);
    for (sevText* t : {&frei, &vorschlaege}) {
        SCOPED_TRACE(t == &frei ? "Textfeld" : "Kombifeld");
        t->setText(QStringLiteral("[]"));
        // The cursor stands between the brackets, so the paste has text on both sides and a wrong
        // cursor position afterwards can be told from the end of the text.
        t->eingabefeld()->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("Luftgewehr\tFeinwerkbau\r\n300\u2028m"));
        t->eingabefeld()->paste();
        EXPECT_EQ(t->text(), QStringLiteral("[Luftgewehr Feinwerkbau 300 m]"));
        // 1 for the bracket plus 28 pasted characters: 10 + 1 + 11 + 1 + 3 + 1 + 1. With CR and LF
        // as two blanks it would be 30.
        EXPECT_EQ(t->eingabefeld()->cursorPosition(), 29);
        t->eingabefeld()->selectAll();
        // Replaces the selected text and tries the single breaks, CR, LF and vertical tab, each of
        // which must become one blank.
        t->eingabefeld()->insert(QStringLiteral("a\rb\nc\vd"));
        EXPECT_EQ(t->text(), QStringLiteral("a b c d"));
        t->setText(QStringLiteral("aus\tder\r\nDatenbank"));
        EXPECT_EQ(t->text(), QStringLiteral("aus der Datenbank"));
    }

    QWidget fenster;
    auto* reihe = new QHBoxLayout(&fenster);
    // Both fields become children of the window through the layout and are deleted with it.
    auto* erstes = new sevText;
    auto* zweites = new sevText;
    reihe->addWidget(erstes);
    reihe->addWidget(zweites);
    fenster.show();
    // hasFocus is true only in the active window, so without this the check after Tab would fail.
    QApplication::setActiveWindow(&fenster);
    erstes->setFocus();
    QTest::keyClick(erstes->eingabefeld(), Qt::Key_A);
    QTest::keyClick(erstes->eingabefeld(), Qt::Key_Return);
    QTest::keyClick(erstes->eingabefeld(), Qt::Key_Tab);
    EXPECT_EQ(erstes->text(), QStringLiteral("a"));
    EXPECT_TRUE(zweites->eingabefeld()->hasFocus());
}

// A field whose value is a separator keeps a TAB, pasted or set; a line
// break is a blank there as everywhere.
TEST(sevTextEinzeilig, TrennzeichenfeldBehaeltTab)
{
    sevText trenner;
    trenner.setTabulatorBehalten(true);
    trenner.setText(QStringLiteral("\t|\t"));
    EXPECT_EQ(trenner.text(), QStringLiteral("\t|\t"));
    trenner.eingabefeld()->selectAll();
    // The TAB stays, CR LF becomes one blank, and the line separator U+2028 another, which gives a
    // TAB, a blank, the semicolon and a blank.
    QGuiApplication::clipboard()->setText(QStringLiteral("\t\r\n;\u2028"));
    trenner.eingabefeld()->paste();
    EXPECT_EQ(trenner.text(), QStringLiteral("\t ; "));
}

TEST(sevTextGroesse, StartbreiteOhneAbschneiden)
{
    sevText t(QStringLiteral("Eine sehr lange Beschriftung, die nicht abgeschnitten werden darf"));
    // Has to be read before a starting width is set, as it is the width the label needs by itself.
    const int noetig = t.sizeHint().width();
    // 1440 twips are one inch, so logicalDpiX pixels, 96 at 96 dpi. The long label needs more as a
    // rule, and the larger of the two values counts.
    t.setStartbreiteTwips(1440);
    EXPECT_EQ(t.sizeHint().width(), std::max(noetig, t.logicalDpiX()));
    // Ten inches, 960 pixels at 96 dpi, are meant to exceed the label, so here the starting width
    // decides.
    t.setStartbreiteTwips(14400);
    EXPECT_EQ(t.sizeHint().width(), 10 * t.logicalDpiX());
}

// A date field squeezed by its window shows a whole date, also in a larger
// font and with a unit beside it; a plain field may be squeezed.
TEST(sevTextGroesse, DatumsfeldZeigtImmerEinGanzesDatum)
{
    const QString datum = QStringLiteral("28.12.2026");
    QWidget fenster;
    auto* reihe = new QHBoxLayout(&fenster);
    auto* tag = new sevText(QStringLiteral("Datum"));
    auto* frei = new sevText(QStringLiteral("Text"));
    auto* mitEinheit = new sevText;
    for (sevText* feld : {tag, frei, mitEinheit})
        reihe->addWidget(feld);
    // The two date fields are set up in different ways, one by mask and one by format, and both
    // must keep the width for a whole date.
    tag->setMaske(QStringLiteral("dd.mm.yyyy"));
    mitEinheit->setFormat(sevText::Format::Datum);
    mitEinheit->setEinheit(QStringLiteral("Stichtag"));
    for (sevText* feld : {tag, frei, mitEinheit})
        feld->setText(datum);
    // 10 pixels are less than the fields need. On showing, the layout widens the window to its
    // minimum, so each field ends up about as narrow as it allows.
    fenster.resize(10, 40);
    fenster.show();
    QApplication::processEvents();
    EXPECT_TRUE(zeigtGanz(*tag->eingabefeld(), datum));
    EXPECT_TRUE(zeigtGanz(*mitEinheit->eingabefeld(), datum));
    // The counter-check: the plain field cuts the same date off, which proves that the window
    // really squeezes its fields.
    EXPECT_FALSE(zeigtGanz(*frei->eingabefeld(), datum));

    QFont groesser = fenster.font();
    groesser.setPointSizeF(groesser.pointSizeF() * 1.5);
    // The font passes from the window to its fields, so their minimum width must be worked out
    // anew. The window is then squeezed again, since it may have kept spare width.
    fenster.setFont(groesser);
    fenster.resize(10, 40);
    QApplication::processEvents();
    EXPECT_TRUE(zeigtGanz(*tag->eingabefeld(), datum));
    EXPECT_TRUE(zeigtGanz(*mitEinheit->eingabefeld(), datum));
}

} // namespace

// An open pick list shows its longest entry whole, however narrow the field.
TEST_F(sevTextAuswahlliste, OffeneListeZeigtLangeEintraegeGanz)
{
    const QString lang = QStringLiteral("Großkaliber Standardgewehr 300 m liegend");
    // 1200 twips are 80 pixels at 96 dpi, far less than the long entry needs, so the list cannot
    // get its width from the field.
    kom.setStartbreiteTwips(1200);
    kom.eintragHinzufuegen(QStringLiteral("kurz"));
    kom.eintragHinzufuegen(lang);
    kom.show();
    kom.auswahlfeld()->showPopup();
    QAbstractItemView* ansicht = kom.auswahlfeld()->view();
    // The view must be wider than the bare text, as the row also needs room for its margins.
    EXPECT_GT(ansicht->minimumWidth(), ansicht->fontMetrics().horizontalAdvance(lang));
    kom.auswahlfeld()->hidePopup();

    // An entry added while the list was closed is measured at the next opening.
    const QString laenger = lang + QStringLiteral(" und kniend im Freien");
    kom.eintragHinzufuegen(laenger);
    // The view from the first opening is used again, so its minimum width has to grow on this
    // opening; a width measured once would cut off the longer entry.
    kom.auswahlfeld()->showPopup();
    EXPECT_GT(ansicht->minimumWidth(), ansicht->fontMetrics().horizontalAdvance(laenger));
    kom.auswahlfeld()->hidePopup();
}
