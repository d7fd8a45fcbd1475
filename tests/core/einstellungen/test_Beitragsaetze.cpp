/*
 * Checks how contribution rates are kept as lines of fixed columns and applied to the members in
 * the database. The first tests form, read and check single lines. The Neuzuordnen tests put
 * members into the database of the start-up, let saetzeneuzuordnen compare them with a list of
 * rate lines and read the changed columns back. Rates are counted from 1, while a member's code is
 * that number plus 1: code 4 means rate 3, at index 2 of the list.
 */
#include "Einstellungstest.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Laufzustand.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "platform/Datenbank.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>

#include <memory>

namespace {

// The text has to be a valid amount, such as "2.5", because the result of lesen is dereferenced at
// once.
Betrag betrag(const char* text)
{
    return *Betrag::lesen(QString::fromLatin1(text));
}

QVariant geld(const char* text)
{
    return QVariant::fromValue(betrag(text));
}

// nummer runs from 1; it is written into the line and, less 1, gives its index. The other rates
// keep their start lines.
QStringList saetzemit(int nummer, const Beitragsatz& satz)
{
    QStringList zeilen = beitragsatzstartzeilen();
    zeilen[nummer - 1] = beitragsatzzeilebilden(nummer, satz);
    return zeilen;
}

class Neuzuordnen : public Einstellungstest
{
protected:
    // The base has to run first: its start-up makes the database that is opened here.
    void SetUp() override
    {
        Einstellungstest::SetUp();
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
    }

    // A member with the rate code and the four amounts (QVariant(): Null).
    void mitglied(const QString& name, QVariant beitragsatz, QVariant beitrag = geld("0"),
                  QVariant stunden = 0.0f, QVariant ersatz = geld("0"), QVariant standgeld = geld("0"))
    {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname, Beitragsatz, Beitrag, "
                                                 "Pflichtstunden, Ersatzleistung, Standgeld) values (?, ?, ?, ?, ?, ?)"),
                                  {name, beitragsatz, beitrag, stunden, ersatz, standgeld}));
    }

    QVariant feld(const QString& name, const char* spalte)
    {
        // A placeholder can stand for a value but not for a column, so spalte goes into the SQL
        // text. The surname picks the row, so each member of a test needs its own.
        return db.wert(QStringLiteral("select %1 from Mitglieder where Nachname = ?").arg(QString::fromLatin1(spalte)),
                       {name});
    }

    Datenbank db;
    const Beitragsatz jugend{QStringLiteral("Jugend"), betrag("24"), 10.0f, betrag("5"), betrag("2.5")};
};

} // namespace

using Beitragsatzzeile = Testumgebung;

TEST_F(Beitragsatzzeile, WirdSpaltengenauGebildetUndGelesen)
{
    const QString zeile = beitragsatzzeilebilden(3, {QStringLiteral("Jugend"), betrag("24"), 10.0f, betrag("5"),
                                                     betrag("2.5")});
    // The number takes 2 columns and a space, the name 20 and each of the four amounts 8,
    // right-aligned: 3 + 20 + 4 * 8 = 55 characters.
    EXPECT_EQ(zeile, QStringLiteral(" 3 Jugend                 24.00   10.00    5.00    2.50"));
    EXPECT_EQ(zeile.size(), beitragsatzzeilenlaenge);

    // Every amount fills its 8 columns; none loses its first digit.
    const Beitragsatz gross{QStringLiteral("Förderer"), betrag("10000"), 12345.5f, betrag("99999.99"),
                            betrag("1234567.89") /* wider than the field */};
    // The first three amounts are exactly 8 characters wide, such as 10000.00, and stand without a
    // space between them, so reading has to go by column. The fourth needs 10 characters; its read
    // value is left open here.
    const Beitragsatz gelesen = beitragsatzlesen(beitragsatzzeilebilden(12, gross));
    EXPECT_EQ(gelesen.name, QStringLiteral("Förderer"));
    EXPECT_EQ(gelesen.beitrag, betrag("10000"));
    EXPECT_EQ(gelesen.stunden, 12345.5f);
    EXPECT_EQ(gelesen.ersatzleistung, betrag("99999.99"));
    EXPECT_EQ(beitragsatzfeldtext(beitragsatzzeilebilden(12, gross), 1), QStringLiteral("10000,00"));
    EXPECT_FALSE(beitragsatzpruefen(gross).isEmpty());
}

TEST_F(Beitragsatzzeile, BetraegeDieNichtInIhreSpaltePassenWerdenAbgelehnt)
{
    // Both limits are 8 characters wide, 99999.99 and -9999.99, as the minus sign costs one digit.
    // An empty amount is accepted as well.
    EXPECT_TRUE(beitragsatzpruefen(beitragsatzausEingaben(QStringLiteral("A"), QStringLiteral("99999,99"),
                                                          QStringLiteral("-9999,99"), QStringLiteral("0"),
                                                          QStringLiteral("")))
                    .isEmpty());
    // Just beyond the limits: 99999,995 rounds to 100000.00, which is 9 characters, as is
    // -10000.00. The contribution of 0 fits and gets no line, and the reasons come in the order of
    // the columns.
    EXPECT_EQ(beitragsatzpruefen(beitragsatzausEingaben(QStringLiteral("A"), QStringLiteral("0"),
                                                        QStringLiteral("100000"), QStringLiteral("99999,995"),
                                                        QStringLiteral("-10000"))),
              QStringLiteral("Der Beitragsatz kann nicht eingefügt werden weil...\r\n\r\n"
                             "...die Stunden sind zu groß (höchstens 99999,99)\r\n"
                             "...die Ersatzleistung ist zu groß (höchstens 99999,99)\r\n"
                             "...das Standgeld ist zu klein (mindestens -9999,99)\r\n"));
}

TEST_F(Neuzuordnen, GleichtNurAbweichendeFelderAnUndZaehltSie)
{
    // Codes 0 and 1 refer to no numbered rate, so both members keep their 99.
    mitglied(QStringLiteral("Ohne"), 0, geld("99"));
    mitglied(QStringLiteral("Klasse"), 1, geld("99"));
    mitglied(QStringLiteral("Passt"), 4, geld("24"), 10.0f, geld("5"), geld("2.5"));
    // Alt differs in two amounts, 20 against 24 and 4 against 5, and counts once under each.
    mitglied(QStringLiteral("Alt"), 4, geld("20"), 10.0f, geld("4"), geld("2.5"));
    // A Null amount is neither filled nor counted; just the 1 becomes 5, the second change in that
    // column.
    mitglied(QStringLiteral("Leer"), 4, QVariant(), QVariant(), geld("1"), QVariant());
    // Code 150 lies beyond the 99 rates and Null names none, so both members count among the 7 but
    // stay as they are.
    mitglied(QStringLiteral("Import"), 150, geld("1"));
    mitglied(QStringLiteral("Satzlos"), QVariant(), geld("1"));

    std::vector<std::pair<int, int>> fortschritt;
    const Neuzuordnung e = saetzeneuzuordnen(db, saetzemit(3, jugend),
                                             [&](int erledigt, int anzahl) { fortschritt.emplace_back(erledigt, anzahl); });

    EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    EXPECT_EQ(e.mitglieder, 7);
    EXPECT_EQ(e.beitraege, 1);
    EXPECT_EQ(e.pflichtstunden, 0);
    EXPECT_EQ(e.ersatzleistungen, 2);
    EXPECT_EQ(e.standgelder, 0);
    // The progress call comes once per member, changed or not, and ends at 7 of 7.
    EXPECT_EQ(fortschritt.size(), 7u);
    EXPECT_EQ(fortschritt.back(), std::make_pair(7, 7));
    EXPECT_EQ(feld(QStringLiteral("Alt"), "Beitrag").value<Betrag>(), betrag("24"));
    EXPECT_EQ(feld(QStringLiteral("Alt"), "Ersatzleistung").value<Betrag>(), betrag("5"));
    EXPECT_FALSE(feld(QStringLiteral("Leer"), "Beitrag").isValid());
    EXPECT_EQ(feld(QStringLiteral("Leer"), "Ersatzleistung").value<Betrag>(), betrag("5"));
    for (const char* name : {"Ohne", "Klasse"})
        EXPECT_EQ(feld(QString::fromLatin1(name), "Beitrag").value<Betrag>(), betrag("99"));
    EXPECT_EQ(feld(QStringLiteral("Import"), "Beitrag").value<Betrag>(), betrag("1"));

    EXPECT_EQ(neuzuordnungsmeldung(e),
              QStringLiteral("Von 7 Mitgliedern wurden folgende Änderungen vorgenommen:\r\n\r\n"
                             "bei 1 Mitgliedern die Beiträge\r\n"
                             "bei 0 Mitgliedern die Pflichtstunden\r\n"
                             "bei 2 Mitgliedern die Ersatzleistung\r\n"
                             "bei 0 Mitgliedern das Standgeld\r\n\r\n"
                             "Bitte beachten Sie, daß sich an den offenen Beiträgen/Pflichtstunden nichts geändert "
                             "hat, weil lediglich die Beiträge neu definiert wurden, jedoch keine Buchungen "
                             "vorgenommen wurden!"));
}

TEST_F(Neuzuordnen, FensterZeigtDieZaehlungUndVerlangtNeuesLesenDerListe)
{
    for (int i = 0; i < 12; ++i)
        mitglied(QStringLiteral("M%1").arg(i), 2, geld("1"));
    O_Einstellungen& f = einstellungsfenster();
    // Row 0 is rate 1, which the members refer to by code 2.
    f.lib->setCurrentRow(0);
    f.tb[0]->setText(QStringLiteral("Erwachsene"));
    f.tb[1]->setText(QStringLiteral("120"));
    f.beitrageinKlick();

    f.saetzeneuzuordnenKlick();

    ASSERT_EQ(dialoge.meldungstexte().size(), 1);
    EXPECT_TRUE(dialoge.meldungstexte()[0].contains(QStringLiteral("\r\nbei 12 Mitgliedern die Beiträge\r\n")));
    EXPECT_TRUE(dialoge.meldungstexte()[0].startsWith(QStringLiteral("Von 12 Mitgliedern")));
    EXPECT_EQ(listenaktualisierung, 1);
    // isVisible is also false when just the window is not shown; isVisibleTo asks whether the bar
    // itself is hidden again.
    EXPECT_FALSE(f.meter->isVisibleTo(&f));
    EXPECT_EQ(feld(QStringLiteral("M5"), "Beitrag").value<Betrag>(), betrag("120"));
}

TEST_F(Neuzuordnen, OhneMitgliederGeschiehtNichts)
{
    einstellungsfenster().saetzeneuzuordnenKlick();
    EXPECT_TRUE(dialoge.protokoll.empty());
    EXPECT_EQ(listenaktualisierung, 0);
}

// A report header and a fee calculation read the settings without building
// a window: the start-up reads the file into the settings value only.
TEST_F(Neuzuordnen, BerichtskopfUndBeitragsrechnungOhneFenster)
{
    ASSERT_TRUE(QApplication::allWidgets().isEmpty());
    einstellungsobjekt().kopftext = QStringLiteral("SV Tell");
    einstellungsobjekt().kopfdatum = false;
    einstellungsobjekt().beitragsatzzeilen[2] = beitragsatzzeilebilden(3, jugend);
    mitglied(QStringLiteral("Tell"), 4);

    Berichtsdatei bericht(datenordner + QStringLiteral("kopf.txt"));
    listenkopfschreiben(bericht);
    const Neuzuordnung e = saetzeneuzuordnen(db, beitragsatzzeilen());

    EXPECT_EQ(bericht.inhalt(), QStringLiteral("SV Tell\r\n\r\n"));
    EXPECT_EQ(e.beitraege, 1);
    EXPECT_EQ(feld(QStringLiteral("Tell"), "Standgeld").value<Betrag>(), betrag("2.5"));
    EXPECT_TRUE(QApplication::allWidgets().isEmpty());
    EXPECT_FALSE(einstellungsfensterGeladen());
}
