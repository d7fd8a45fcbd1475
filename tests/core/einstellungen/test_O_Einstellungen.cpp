/*
 * Drives the settings window by filling its fields and calling its click handlers directly, then
 * compares the outcome with the live settings, the recorded dialogs and the settings file. Replies
 * to questions are put into dialoge.antworten before the click, and the texts shown are read back
 * from dialoge.protokoll or meldungstexte(). Bank and rate entries are checked as fixed-column
 * text lines, so several tests cut amounts out by position. A later program run is imitated by
 * resetting the settings object and loading the file again, with the live value changed in between
 * so that only the file can supply the expected one.
 */
#include "Einstellungstest.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"
#include "platform/mail/Mailversand.h"
#include "support/Tastatur.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

namespace {

class O_EinstellungenTest : public Einstellungstest
{
protected:
    // Asking for the window is what loads it, so a check that depends on no window being there has
    // to come before the first f().
    O_Einstellungen& f() { return einstellungsfenster(); }

    // knopf picks the action of bankeinfKlick: 0 adds a new line, 1 replaces the marked one.
    // Deleting, 2, needs no input and is called directly.
    void bankeingeben(const QString& name, const QString& blz, int knopf)
    {
        f().tbank[0]->setText(name);
        f().tblz[0]->setText(blz);
        f().bankeinfKlick(knopf);
    }

    // tb[0] takes the name and tb[1] onwards the amounts, so betraege[0] is the fee. A shorter
    // list leaves the later fields as they stand.
    void satzeingeben(int zeile, const QString& name, const QStringList& betraege)
    {
        // The row comes first because selecting a line loads its values into the edit fields and
        // would overwrite texts set earlier.
        f().lib->setCurrentRow(zeile);
        f().tb[0]->setText(name);
        for (int i = 0; i < betraege.size(); ++i)
            f().tb[i + 1]->setText(betraege[i]);
        f().beitrageinKlick();
    }

    // The expected line for rate 3: three characters of number, twenty of name, then four amounts
    // of eight characters each. The number is one higher than the row index 2.
    QString jugend() const
    {
        return QStringLiteral(" 3 ") + textlinksausrichten(QStringLiteral("Jugend"), 20)
               + QStringLiteral("   24.00   10.00    5.00    2.50");
    }
};

} // namespace

TEST_F(O_EinstellungenTest, OhneEinstellungsdateiGeltenDieErststartwerte)
{
    // Precondition of the test: with a file present, the values below would be stored ones and not
    // the first-start defaults.
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));
    EXPECT_FALSE(einstellungsfensterGeladen()); // the start-up reads the settings, it builds no window
    EXPECT_FALSE(f().isVisible());
    EXPECT_TRUE(bankzeilen().isEmpty());
    const QStringList saetze = beitragsatzzeilen();
    // The list has a fixed size, and an unused rate is a line with a blank name and zero amounts.
    // Index 0 carries number 1, index 98 number 99.
    ASSERT_EQ(saetze.size(), 99);
    EXPECT_EQ(saetze[0], QStringLiteral(" 1                         0.00    0.00    0.00    0.00"));
    EXPECT_EQ(saetze[98].left(2), QStringLiteral("99"));
    EXPECT_TRUE(kopfdatum());
    EXPECT_FALSE(kopfdrucken());
    EXPECT_EQ(auswertemaschine(), 0);
    EXPECT_EQ(schnittstelle(), 0);
    EXPECT_EQ(f().ttab->text(), QStringLiteral(" | "));
    EXPECT_EQ(f().komb[0]->index(), 0);
    EXPECT_EQ(f().komb[0]->eintragsanzahl(), 3);
    // The start-up gives an empty header its default.
    EXPECT_TRUE(kopftext().endsWith(QStringLiteral(" ZEB 7.0")));
    EXPECT_EQ(f().sstab->count(), 5);
    EXPECT_EQ(f().sstab->tabText(3), QStringLiteral("Beitragsätze"));
}

TEST_F(O_EinstellungenTest, BeitragsatzWirdAusDenEingabenGebildet)
{
    // The amount 2,5 is typed with a comma and no second decimal; it is stored as 2.50 with a
    // point and shown again as 2,50.
    satzeingeben(2, QStringLiteral("Jugend"), {QStringLiteral("24"), QStringLiteral("10"), QStringLiteral("5"),
                                                QStringLiteral("2,5")});
    EXPECT_EQ(beitragsatzzeilen()[2], jugend());
    EXPECT_TRUE(dialoge.protokoll.empty()); // an empty rate is filled without a question

    // Clicking the line brings its values back into the edit row.
    f().lib->setCurrentRow(0);
    // Row 2 is still current after satzeingeben, and a QListWidget reports only a change of row.
    // The detour over row 0 makes this selection load the fields afresh.
    f().lib->setCurrentRow(2);
    EXPECT_EQ(f().tb[0]->text(), QStringLiteral("Jugend"));
    EXPECT_EQ(f().tb[4]->text(), QStringLiteral("2,50"));
}

TEST_F(O_EinstellungenTest, UmbenennenFragtMitBeidenNamen)
{
    satzeingeben(2, QStringLiteral("Jugend"), {QStringLiteral("24"), QStringLiteral("10"), QStringLiteral("5"),
                                                QStringLiteral("2,5")});
    const QString frage = QStringLiteral("Soll der Beitragsatz 'Jugend' auf 'Jugendliche' geändert werden?");

    // With "Nein" the whole input is dropped, the new fee of 30 as well as the new name.
    dialoge.antworten = {Antwort::Nein};
    satzeingeben(2, QStringLiteral("Jugendliche"), {QStringLiteral("30")});
    // Exactly one message is recorded, so filling the empty rate above raised no question; only
    // replacing an existing name does.
    EXPECT_EQ(dialoge.meldungstexte(), QStringList{frage});
    EXPECT_EQ(beitragsatzzeilen()[2], jugend());

    dialoge.antworten = {Antwort::Ja};
    satzeingeben(2, QStringLiteral("Jugendliche"), {QStringLiteral("30")});
    // Positions 3 to 22 hold the name and the fee column starts at 23, right aligned in eight
    // characters.
    EXPECT_EQ(beitragsatzzeilen()[2].mid(3, 20).trimmed(), QStringLiteral("Jugendliche"));
    EXPECT_EQ(beitragsatzzeilen()[2].mid(23, 8), QStringLiteral("   30.00"));
}

TEST_F(O_EinstellungenTest, BeitragsatzOhneMarkierteZeileOderMitZuGrossemBetragWirdAbgelehnt)
{
    // Row -1 means no line is marked. The click then has no target: it ends in the hint, and the
    // name field stays read-only.
    f().lib->setCurrentRow(-1);
    f().beitrageinKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Bitte markieren Sie in der obigen Liste zuerst, welchen Datensatz Sie "
                                         "aktualisieren möchten!")});
    EXPECT_TRUE(f().tb[0]->nurLesen());

    dialoge.protokoll.clear();
    // The limit 99999,99 is written as 99999.99 and just fills the eight-character column.
    // 100000.00 would need nine and push the following columns out of place.
    satzeingeben(0, QStringLiteral("Gönner"), {QStringLiteral("100000")});
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Der Beitragsatz kann nicht eingefügt werden weil...\r\n\r\n"
                                         "...der Beitrag ist zu groß (höchstens 99999,99)\r\n")});
    // The name is refused together with the amount: the line still equals the start line of rate
    // 1.
    EXPECT_EQ(beitragsatzzeilen()[0], beitragsatzstartzeile(1));
}

// The money of a rate is read as a German user types it; a text that is
// no amount is refused with a message naming the field, and the rate line
// stays as it was.
TEST_F(O_EinstellungenTest, GetippteBetraegeWerdenGespeichertWieGemeint)
{
    const struct
    {
        const char* getippt;
        // In 1.000 the point groups thousands, as three digits follow it; in 12.5 it is the
        // decimal point. 1.0000,00 fits neither reading because four digits follow the point.
        const char* spalte; // the amount as the 8-character column holds it; nullptr: refused
    } faelle[] = {{"1.000", " 1000.00"}, {"2.500,50", " 2500.50"}, {"12.5", "   12.50"}, {"1.0000,00", nullptr}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.getippt);
        dialoge.protokoll.clear();
        f().lib->setCurrentRow(4);
        // Taken afresh in each pass. The refused case runs last, so the line it must leave alone
        // already holds the 12.50 of the case before.
        const QString vorher = beitragsatzzeilen()[4];
        // The name is the same in each pass; a different one would raise the rename question and
        // spoil the check for an empty message list.
        f().tb[0]->setText(QStringLiteral("Verein"));
        for (int feld : {1, 3, 4}) // fee, compensation, range fee
            eintippen(*f().tb[std::size_t(feld)], QString::fromUtf8(fall.getippt));
        f().beitrageinKlick();
        if (!fall.spalte) {
            // Each faulty field adds its own reason to a single message, in field order. Field 2
            // was not typed into and so does not appear.
            EXPECT_EQ(dialoge.meldungstexte(),
                      QStringList{QStringLiteral("Der Beitragsatz kann nicht eingefügt werden weil...\r\n\r\n"
                                                 "...der Beitrag ist keine gültige Zahl\r\n"
                                                 "...die Ersatzleistung ist keine gültige Zahl\r\n"
                                                 "...das Standgeld ist keine gültige Zahl\r\n")});
            EXPECT_EQ(beitragsatzzeilen()[4], vorher);
            continue;
        }
        EXPECT_TRUE(dialoge.meldungstexte().isEmpty()) << dialoge.meldungstexte().join(u'|').toStdString();
        const QString zeile = beitragsatzzeilen()[4];
        // Field 1 starts at 23, field 3 at 23 + 2 * 8 = 39 and field 4 at 47.
        for (int feld : {1, 3, 4})
            EXPECT_EQ(zeile.mid(23 + (feld - 1) * 8, 8), QString::fromLatin1(fall.spalte)) << feld;
    }
}

TEST_F(O_EinstellungenTest, BankverzeichnisBleibtSortiertUndOhneDoppelteZeilen)
{
    // The blanks around the name are cut off before storing, otherwise the line would sort and
    // compare differently from one typed without them.
    bankeingeben(QStringLiteral("  Volksbank "), QStringLiteral("87654321"), 0);
    bankeingeben(QStringLiteral("Sparkasse"), QStringLiteral("12345678"), 0);
    EXPECT_EQ(f().tbank[0]->text(), QStringLiteral("Sparkasse"));
    // Sparkasse was entered second but stands first: the order comes from sorting, not from the
    // input.
    EXPECT_EQ(bankzeilen(), (QStringList{QStringLiteral("Sparkasse                      12345678"),
                                         QStringLiteral("Volksbank                      87654321")}));
    EXPECT_TRUE(dialoge.protokoll.empty());

    bankeingeben(QStringLiteral("Sparkasse"), QStringLiteral("12345678"), 0);
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Bank wird nicht in das Bankenverzeichnis eingefügt, weil die Bank "
                                         "bereits im Verzeichnis enthalten ist!")});
    // Name and Bankleitzahl together decide what a duplicate is. The same name with 12345679 is a
    // new entry and makes three lines.
    bankeingeben(QStringLiteral("Sparkasse"), QStringLiteral("12345679"), 0);
    EXPECT_EQ(bankzeilen().size(), 3);
}

TEST_F(O_EinstellungenTest, BankeingabeWirdGeprueft)
{
    struct Fall
    {
        QString name, blz, meldung;
    };
    // Seven digits and an empty Bankleitzahl give the same message; a name made only of blanks
    // counts as missing.
    const std::vector<Fall> faelle{
        {QStringLiteral("Sparkasse"), QStringLiteral("1234567"),
         QStringLiteral("Die Bankleitzahl muß genau 8 Stellen lang sein!")},
        {QStringLiteral("Sparkasse"), QString(), QStringLiteral("Die Bankleitzahl muß genau 8 Stellen lang sein!")},
        {QStringLiteral("   "), QStringLiteral("12345678"), QStringLiteral("Es muß ein Bankname eingegeben werden!")},
    };
    for (const Fall& fall : faelle) {
        dialoge.protokoll.clear();
        bankeingeben(fall.name, fall.blz, 0);
        EXPECT_EQ(dialoge.meldungstexte(), QStringList{fall.meldung}) << fall.blz.toStdString();
    }
    EXPECT_TRUE(bankzeilen().isEmpty());
}

TEST_F(O_EinstellungenTest, BankAendernUndLoeschenWirkenNurAufDieMarkierteZeile)
{
    bankeingeben(QStringLiteral("Sparkasse"), QStringLiteral("12345678"), 0);
    bankeingeben(QStringLiteral("Volksbank"), QStringLiteral("87654321"), 0);
    // Changing and deleting need a marked line, so both buttons are disabled while none is marked.
    f().li->setCurrentRow(-1);
    EXPECT_FALSE(f().bankeinf[1]->isEnabled());
    EXPECT_FALSE(f().bankeinf[2]->isEnabled());

    f().li->setCurrentRow(0);
    EXPECT_TRUE(f().bankeinf[1]->isEnabled());
    EXPECT_EQ(f().tbank[0]->text(), QStringLiteral("Sparkasse"));
    EXPECT_EQ(f().tblz[0]->text(), QStringLiteral("12345678"));
    // Replaces Sparkasse in row 0. The new name sorts behind Volksbank, so the line moves to row 1
    // and the mark must move with it, or the deletion below would hit the wrong bank.
    bankeingeben(QStringLiteral("Zentralbank"), QStringLiteral("11111111"), 1);
    EXPECT_EQ(bankzeilen(), (QStringList{bankzeilebilden(QStringLiteral("Volksbank"), QStringLiteral("87654321")),
                                         bankzeilebilden(QStringLiteral("Zentralbank"), QStringLiteral("11111111"))}));
    EXPECT_EQ(f().li->currentRow(), 1);

    // Deleting asks first; "Nein" keeps both lines and leaves the mark where it is, so the second
    // click still means Zentralbank.
    dialoge.antworten = {Antwort::Nein};
    f().bankeinfKlick(2);
    EXPECT_EQ(bankzeilen().size(), 2);
    EXPECT_EQ(dialoge.meldungstexte().last(),
              QStringLiteral("Soll die markierte Bank wirklich aus dem Bankenverzeichnis entfernt werden?"));
    dialoge.antworten = {Antwort::Ja};
    f().bankeinfKlick(2);
    EXPECT_EQ(bankzeilen(), QStringList{bankzeilebilden(QStringLiteral("Volksbank"), QStringLiteral("87654321"))});
    // One line is left, but the mark went with the deleted one, so a further click cannot remove
    // Volksbank by accident.
    EXPECT_FALSE(f().bankeinf[2]->isEnabled());
}

TEST_F(O_EinstellungenTest, GeschlechtWirdBeimVerlassenVereinheitlicht)
{
    // A letter other than w, such as x, becomes M, while an empty field stays empty.
    const std::vector<std::pair<QString, QString>> faelle{
        {QStringLiteral("x"), QStringLiteral("M")}, {QStringLiteral("w"), QStringLiteral("W")},
        {QStringLiteral("m"), QStringLiteral("M")}, {QString(), QString()}};
    for (const auto& [eingabe, erwartet] : faelle) {
        f().tges[3]->setText(eingabe);
        // Setting the text does not move the focus, so the handler for leaving the field is called
        // by hand.
        f().tgesVerlassen(3);
        EXPECT_EQ(anredegeschlecht(3), erwartet) << eingabe.toStdString();
    }
}

TEST_F(O_EinstellungenTest, TrennzeichenVorlagenUndLeeresTrennzeichen)
{
    const QStringList vorlagen{";", "|", ":", " | ", " ; ", " ", "  "};
    for (int i = 0; i < vorlagen.size(); ++i) {
        // The button index selects the template at the same position in vorlagen, so the two
        // orders must agree.
        f().makettabKlick(i);
        EXPECT_EQ(f().ttab->text(), vorlagen[i]);
    }
    f().ttab->setText(QString());
    // An empty separator is replaced only on leaving the field, with the first-start value.
    f().ttabVerlassen();
    EXPECT_EQ(f().ttab->text(), QStringLiteral(" | "));
}

// The separator may be any separator, a TAB too: one read from the
// settings file or pasted into the field is still a TAB after "OK", in the
// file and in the next run. Every other field makes a TAB a blank.
TEST_F(O_EinstellungenTest, TabellentrennzeichenBehaeltTab)
{
    const QString tab = QStringLiteral("\t");
    tabellentrenner = tab;
    ASSERT_TRUE(einstellungenspeichern());
    // A different live value before the reload proves that the TAB comes out of the file and is
    // not just left over.
    tabellentrenner = QStringLiteral(" | ");
    einstellungsobjektzuruecksetzen();
    ASSERT_TRUE(einstellungenladen());
    EXPECT_EQ(tabellentrenner, tab);
    f().aktivieren();
    EXPECT_EQ(f().ttab->text(), tab);
    // "OK" checks the date as well, so the field gets the valid current one to keep the date from
    // blocking the separator.
    f().tdat->setText(berechnungsdatum);
    f().okKlick();
    EXPECT_EQ(tabellentrenner, tab);

    const QString gesetzt = QStringLiteral("\t;\t");
    // With everything selected, the paste replaces the old text. It goes through the input field
    // itself, as a user's paste does, where setText on the control would bypass that path.
    f().ttab->eingabefeld()->selectAll();
    QGuiApplication::clipboard()->setText(gesetzt);
    f().ttab->eingabefeld()->paste();
    EXPECT_EQ(f().ttab->text(), gesetzt);
    f().okKlick();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    EXPECT_EQ(tabellentrenner, gesetzt);
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(Einstellungsdatei::pfad(), zeilen));
    // Compares whole lines: the separator stands on a line of its own with both TABs at its ends
    // intact.
    EXPECT_TRUE(zeilen.contains(gesetzt));
    einstellungsfensterEntladen();
    einstellungsobjektzuruecksetzen();
    tabellentrenner = QStringLiteral(" | ");
    ASSERT_TRUE(einstellungenladen());
    EXPECT_EQ(tabellentrenner, gesetzt);

    // The clipboard still holds TAB, semicolon, TAB. In the header field each TAB turns into one
    // blank.
    f().kopftext->eingabefeld()->selectAll();
    f().kopftext->eingabefeld()->paste();
    EXPECT_EQ(f().kopftext->text(), QStringLiteral(" ; "));
}

TEST_F(O_EinstellungenTest, OkMitUngueltigemDatumWirdAbgelehnt)
{
    const QString vorher = berechnungsdatum;
    // The currency takes effect, in capitals, although "OK" is refused below. The separator chosen
    // by makettabKlick(0) waits for a successful "OK" and is dropped here.
    f().t->setText(QStringLiteral("eu"));
    f().tdat->setText(QStringLiteral("31.02.2024"));
    f().makettabKlick(0);
    f().okKlick();

    EXPECT_EQ(dialoge.meldungstexte(), QStringList{QStringLiteral("Die Datenübernahme ist nicht möglich weil...\r\n"
                                                                  "\r\n...das Berechnungsdatum nicht korrekt ist\r\n")});
    EXPECT_EQ(dialoge.protokoll[0].symbol, Symbol::Information);
    EXPECT_EQ(berechnungsdatum, vorher);
    EXPECT_EQ(tabellentrenner, QStringLiteral(" | "));
    EXPECT_EQ(landeswaehrung(), QStringLiteral("EU"));
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));
}

// The mail program is set here: a changed program is checked when the
// settings are taken and refused with the date's faults when it cannot be
// started; an empty field brings back the default, and the mail sending
// uses what is set. The variable ZEB7_MAILPROGRAMM is named when it
// overrides the setting.
TEST_F(O_EinstellungenTest, MailprogrammWirdBeimUebernehmenGeprueft)
{
    // A variable set on the machine running the test would override the setting and change the
    // results below.
    qunsetenv("ZEB7_MAILPROGRAMM");
    f().aktivieren();
    EXPECT_EQ(f().tmail->text(), QStringLiteral("/usr/sbin/sendmail"));
    // isVisibleTo tells whether the label would show along with its window; isVisible would also
    // depend on the window being on screen.
    EXPECT_FALSE(f().mailumgebung->isVisibleTo(&f()));

    f().tdat->setText(QStringLiteral("31.02.2024"));
    f().tmail->setText(QStringLiteral("/nicht/vorhanden/sendmail"));
    f().okKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              QStringList{QStringLiteral("Die Datenübernahme ist nicht möglich weil...\r\n\r\n"
                                         "...das Berechnungsdatum nicht korrekt ist\r\n"
                                         "...das Mailprogramm /nicht/vorhanden/sendmail nicht gefunden wurde oder "
                                         "nicht ausführbar ist\r\n")});
    // An empty setting stands for the default program; the field shows the default path instead of
    // an empty text.
    EXPECT_EQ(einstelltexte[Einstelltextslot::mailprogramm], QString());
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));

    const QString programm = datenordner + QStringLiteral("mailer");
    QFile skript(programm);
    ASSERT_TRUE(skript.open(QIODevice::WriteOnly));
    skript.write("#!/bin/sh\ncat > /dev/null\n");
    skript.close();
    // The execute right is needed, as the check refuses a program that exists but cannot be run.
    ASSERT_TRUE(skript.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    f().tdat->setText(berechnungsdatum);
    // The leading blank must be gone from the stored path.
    f().tmail->setText(QStringLiteral(" ") + programm);
    f().okKlick();
    EXPECT_EQ(einstelltexte[Einstelltextslot::mailprogramm], programm);
    // A program without arguments of its own gets -t -i added.
    EXPECT_EQ(Sendmailprogramm().programm(), programm + QStringLiteral(" -t -i"));
    ASSERT_TRUE(QFile::exists(Einstellungsdatei::pfad()));
    EXPECT_EQ(Einstellungsdatei::lesen(Einstellungsdatei::pfad()).einstellungen.einstelltexte[Einstelltextslot::mailprogramm],
              programm);

    // Unchanged, the program is not checked again; emptied, the default counts.
    ASSERT_TRUE(QFile::remove(programm));
    f().aktivieren();
    EXPECT_EQ(f().tmail->text(), programm);
    f().okKlick();
    // The one message is the refusal from the start; none of the later "OK" clicks has added
    // another.
    EXPECT_EQ(dialoge.meldungstexte().size(), 1);
    f().tmail->setText(QString());
    f().okKlick();
    EXPECT_EQ(einstelltexte[Einstelltextslot::mailprogramm], QString());
    EXPECT_EQ(Sendmailprogramm().programm(), QStringLiteral("/usr/sbin/sendmail -t -i"));
    f().aktivieren();
    EXPECT_EQ(f().tmail->text(), QStringLiteral("/usr/sbin/sendmail"));

    // Here the variable brings an argument of its own, so the command is used as written and no -i
    // is added.
    qputenv("ZEB7_MAILPROGRAMM", "/opt/msmtp -t");
    f().aktivieren();
    EXPECT_TRUE(f().mailumgebung->isVisibleTo(&f()));
    EXPECT_EQ(f().mailumgebung->text(), QStringLiteral("Die Umgebungsvariable ZEB7_MAILPROGRAMM gilt vorrangig: /opt/msmtp -t"));
    EXPECT_EQ(Sendmailprogramm().programm(), QStringLiteral("/opt/msmtp -t"));
    // A program named alone there is called as one typed alone here.
    qputenv("ZEB7_MAILPROGRAMM", programm.toLocal8Bit());
    EXPECT_EQ(Sendmailprogramm().programm(), programm + QStringLiteral(" -t -i"));
    qunsetenv("ZEB7_MAILPROGRAMM");
}

TEST_F(O_EinstellungenTest, SchliessenUndNeuesZeigenVerwerfenDatumUndTrennzeichen)
{
    const QString vorher = berechnungsdatum;
    f().tdat->setText(QStringLiteral("01.01.2020"));
    // Date, separator and the combo box wait for "OK" and are lost on closing; the check box for
    // printing the header writes to the live settings at once.
    f().makettabKlick(0);
    f().komb[0]->setIndex(1);
    f().kopfdrucken->setChecked(true);
    f().beendenKlick();

    EXPECT_EQ(berechnungsdatum, vorher);
    EXPECT_EQ(tabellentrenner, QStringLiteral(" | "));
    EXPECT_EQ(einstellwerte[Einstellslot::bezahltvorgabe], 0);
    EXPECT_TRUE(kopfdrucken()); // live at once, saved with the next write
    EXPECT_FALSE(QFile::exists(Einstellungsdatei::pfad()));
    f().aktivieren();
    EXPECT_EQ(f().tdat->text(), vorher);
    EXPECT_EQ(f().ttab->text(), QStringLiteral(" | "));
    EXPECT_EQ(f().komb[0]->index(), 0); // the cancelled "Bezahlt" default is not shown again
}

// The settings file holds every letter: a club's name in Polish, Czech or
// Turkish letters (or any sign) is taken as typed, stored, read back by the
// next run and heads the lists.
TEST_F(O_EinstellungenTest, TexteBehaltenJedenBuchstaben)
{
    const QString verein = QStringLiteral("Schützengilde Łódź-Süd");
    // The last sign lies outside the basic Unicode plane and takes two QChar, so code that handles
    // single QChar could split it.
    const QString zeichen = QStringLiteral("Çelik Ğ ✓ Ω 🎯");
    f().aktivieren();
    f().kopftext->setText(QStringLiteral("Schützengilde "));
    // Moves the cursor to the end without selecting, so that the insert appends to the text
    // already there and does not replace it.
    f().kopftext->eingabefeld()->end(false);
    f().kopftext->eingabefeld()->insert(QStringLiteral("Łódź-Süd"));
    for (sevText* feld : {f().tanrede[2], f().tstat[5], f().tstat[12]}) {
        feld->setText(QString());
        // insert passes through the input field as typing does, so a filter on single letters
        // would show up here.
        feld->eingabefeld()->insert(zeichen);
    }
    // Lets pending events of the fields run before "OK" takes the texts.
    QCoreApplication::processEvents();
    f().tdat->setText(berechnungsdatum);
    f().okKlick();
    EXPECT_EQ(dialoge.meldungstexte(), QStringList());
    // The file starts with the UTF-8 byte order mark, and the name must stand in it as UTF-8
    // bytes.
    EXPECT_TRUE(dateiinhalt(Einstellungsdatei::pfad()).startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(dateiinhalt(Einstellungsdatei::pfad()).contains(verein.toUtf8()));

    einstellungsfensterEntladen();
    einstellungsobjektzuruecksetzen();
    ASSERT_TRUE(einstellungenladen());
    EXPECT_EQ(kopftext(), verein);
    EXPECT_EQ(anrede(2), zeichen);
    EXPECT_EQ(statistiktext(5), zeichen);
    EXPECT_EQ(statistiktext(12), zeichen);

    const QString liste = datenordner + QStringLiteral("MTGLIST.TXT");
    Berichtsdatei bericht(liste);
    listenkopfschreiben(bericht);
    bericht.zeile(QStringLiteral("Nowak, Anna"));
    // The report is closed before it is read back, so that the text is complete in the file.
    ASSERT_TRUE(bericht.schliessen());
    QStringList zeilen;
    ASSERT_TRUE(Textdatei::lesen(liste, zeilen));
    ASSERT_FALSE(zeilen.isEmpty());
    EXPECT_EQ(zeilen.first(), verein + QStringLiteral("   Datum: ") + berechnungsdatum);
}

// The window shows the settings as they are when it is shown, also what
// another window changed in them since it was loaded.
TEST_F(O_EinstellungenTest, ZeigenFuelltDasFensterAusDenEinstellungen)
{
    // Loads the window with the old settings first; the changes below then reach only the settings
    // object, and show() has to bring them into the fields.
    f();
    einstellungsobjekt().kopftext = QStringLiteral("Geändert");
    einstellungsobjekt().bankzeilen = {bankzeilebilden(QStringLiteral("Sparkasse"), QStringLiteral("12345678"))};
    f().show();
    EXPECT_EQ(f().kopftext->text(), QStringLiteral("Geändert"));
    EXPECT_EQ(f().li->count(), 1);
    f().hide();
}
