/*
 * Runs the club's year-end closing against a filled test database, partly through the form
 * S_Jahresabschluss and partly by calling Jahresabschluss::ausfuehren directly. The fixture
 * creates members, journal rows and honours and then derives the open amounts from the journal, so
 * a test starts with the two in step. The form tests tick boxes in kon, type the code, queue an
 * answer in dialoge and click start; after that they compare messages, tables and the report
 * JAHRAB.TXT. Refused and failed runs are checked with a text dump of the tables taken before and
 * after.
 */
#include "finance/Finanzumgebung.h"

#include "core/Finanzkonto.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "finance/Jahresabschluss.h"
#include "finance/S_Jahresabschluss.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QListWidget>
#include <QProgressBar>

#include <sqlite3.h>

namespace {

// A club with members of every status, their dues journal in step with
// their open amounts, and honours and results of awkward kinds.
class JahresabschlussTest : public Finanzumgebung
{
protected:
    // The order matters: journal rows carry the members' IDs, and the open amounts are worked out
    // from those rows. Adler starts with 10,00 of fees and 2 hours open, Tot with 25,00 of costs,
    // the others with nothing.
    void SetUp() override
    {
        Finanzumgebung::SetUp();
        // The third argument is the status. The closing charges A and P and passes over V, Z and a
        // missing status; the three members it passes over have a fee, hours and a rate, so
        // charging them by mistake would show.
        adler = mitglied("Adler", "Anna", "A", "1", QVariant::fromValue(Betrag::ausCent(12000)), 10.0f, 750);
        berg = mitglied("Berg", "Bernd", "P", "2", QVariant(), 0.0f, 0);
        tot = mitglied("Tot", "Tina", "V", "3", QVariant::fromValue(Betrag::ausCent(5000)), 5.0f, 1000);
        zahn = mitglied("Zahn", "Zoe", "Z", "4", QVariant::fromValue(Betrag::ausCent(5000)), 5.0f, 1000);
        ohne = mitglied("Ohne", "Olaf", QVariant(), "5", QVariant::fromValue(Betrag::ausCent(5000)), 5.0f, 1000);
        journal(adler, "B", 1000, 0);
        // Hours use the same amount columns as money: 200 stands for 2,00 hours.
        journal(adler, "S", 200, 0);
        journal(tot, "K", 2500, 0);
        ASSERT_TRUE(Finanzkonto::offenneuberechnen(db, Finanzkonto::beitraege));
        ASSERT_TRUE(Finanzkonto::offenneuberechnen(db, Finanzkonto::stunden));
        ASSERT_TRUE(Finanzkonto::offenneuberechnen(db, Finanzkonto::kosten));
        // The apostrophe would break SQL text put together without quoting; the missing kind turns
        // up in the pick list as an empty entry.
        for (const QVariant& art : {QVariant(QStringLiteral("Gold")), QVariant(QStringLiteral("O'Brien")), QVariant()})
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (?, 'E', ?, ?)"),
                                      {QDate(2020, 1, 1), art, adler}));
    }

    // Status and fee are QVariants so that they can be left null. ersatzCent is the rate for one
    // open hour: at 750, 2 hours cost 15,00. Everyone gets the note 'alt' for the step that clears
    // notes.
    int mitglied(const char* nachname, const char* vorname, const QVariant& aktiv, const char* nr,
                 const QVariant& beitrag, float pflicht, int ersatzCent)
    {
        return mitgliedanlegen({{QStringLiteral("Nachname"), QString::fromUtf8(nachname)},
                                {QStringLiteral("Vorname"), QString::fromUtf8(vorname)},
                                {QStringLiteral("Aktiv"), aktiv},
                                {QStringLiteral("Mitgliedsnr"), QString::fromUtf8(nr)},
                                {QStringLiteral("Beitrag"), beitrag},
                                {QStringLiteral("Pflichtstunden"), pflicht},
                                {QStringLiteral("Ersatzleistung"), QVariant::fromValue(Betrag::ausCent(ersatzCent))},
                                {QStringLiteral("Notiz"), QStringLiteral("alt")}});
    }
    // Books one row, with art B for fees, S for hours and K for costs; Zugang raises the open
    // amount. The remark 'alt' tells these rows from the ones the closing writes.
    void journal(int kennung, const char* art, int zugangCent, int abgangCent)
    {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) "
                                                 "values (?, ?, ?, ?, 'alt', ?)"),
                                  {QDate(2023, 12, 1), QVariant::fromValue(Betrag::ausCent(zugangCent)),
                                   QVariant::fromValue(Betrag::ausCent(abgangCent)), QString::fromLatin1(art), kennung}));
    }
    // Every member's open amounts agree with the sums of its journal rows.
    void offenStimmtMitJournal()
    {
        auto rs = db.oeffnenRecordset(QStringLiteral("select ID, Beitrag_offen, Stunden_offen, Kosten_offen from Mitglieder"));
        ASSERT_TRUE(rs);
        for (; !rs->eof(); rs->moveNext()) {
            const int id = rs->feld(0).toInt();
            // art is both account kind and column offset, so the columns after ID must stand in
            // the order of the Finanzkonto constants.
            for (int art = 0; art < Finanzkonto::artenanzahl; ++art) {
                const Betrag soll = *Finanzkonto::offenerbetrag(db, id, art);
                const QVariant ist = rs->feld(art + 1);
                // Hours are stored as floating point and compared with tolerance; money must match
                // exactly, an empty column counting as zero.
                if (art == Finanzkonto::stunden)
                    EXPECT_FLOAT_EQ(ist.toFloat(), float(soll.alsDouble())) << id;
                else
                    EXPECT_EQ(ist.isValid() ? ist.value<Betrag>() : Betrag(), soll) << id << " art " << art;
            }
        }
    }
    // Puts the fields of four tables into one string, so that a single comparison shows rows
    // changed, added or removed there. Sorting by ID gives equal text for equal content. Null and
    // empty text look alike in it.
    QString stand()
    {
        QString text;
        for (const char* sql : {"select * from Mitglieder order by ID", "select * from Finanzen order by ID",
                                "select * from Ehrungen order by ID", "select * from Mannschaften order by ID"}) {
            auto rs = db.oeffnenRecordset(QString::fromLatin1(sql));
            for (; rs && !rs->eof(); rs->moveNext())
                for (int i = 0; i < rs->feldanzahl(); ++i)
                    text += rs->feld(i).toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
        return text;
    }
    // Selects exactly the entries named in texte and deselects the rest. An empty QString picks
    // the entry without text.
    static void markieren(QListWidget& liste, const QStringList& texte)
    {
        for (int i = 0; i < liste.count(); ++i)
            liste.item(i)->setSelected(texte.contains(liste.item(i)->text()));
    }

    int adler = 0, berg = 0, tot = 0, zahn = 0, ohne = 0;
};

// Sends one form through its checks, one refusal per click. The form keeps its state between
// clicks, so each round changes just what leads to the next message.
TEST_F(JahresabschlussTest, PruefungenVorDemLaufAendernNichts)
{
    const QString vorher = stand();
    S_Jahresabschluss f;
    // Box 13 puts the limit date into force and is no step itself, so even with the right code
    // nothing counts as chosen.
    f.kon[13]->setChecked(true);
    f.t->setText(QStringLiteral("ZEB"));
    f.startenKlick();
    for (const char* code : {"zeb", "Zeb", ""}) {
        f.kon[0]->setChecked(true);
        f.t->setText(QString::fromLatin1(code));
        f.startenKlick();
    }
    // Blanks around the code are accepted. The date is checked after the question is answered with
    // yes; box 13 is still ticked, so 31 February stops the run.
    f.t->setText(QStringLiteral(" ZEB "));
    f.tdat->setText(QStringLiteral("31.02.2024"));
    dialoge.antworten = {Antwort::Ja};
    f.startenKlick();
    EXPECT_EQ(dialoge.meldungstexte(),
              (QStringList{Jahresabschluss::kriterienmeldung, Jahresabschluss::codemeldung, Jahresabschluss::codemeldung,
                           Jahresabschluss::codemeldung, Jahresabschluss::frage(), Jahresabschluss::datummeldung}));
    EXPECT_EQ(stand(), vorher);
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("JAHRAB.TXT")));
}

TEST_F(JahresabschlussTest, LaufBuchtUndLoeschtUndHaeltJournalUndOffeneBetraegeGleich)
{
    S_Jahresabschluss f;
    ASSERT_EQ(f.li[0]->count(), 3);
    // 0 charges the fee, 3 turns open hours into costs, 4 charges the new required hours, 8 and 10
    // clear the notes and the marked honours. Step 3 must run before 4: the other way round Adler
    // would pay for 12 hours, 90,00 instead of 15,00.
    for (int i : {0, 3, 4, 8, 10})
        f.kon[std::size_t(i)]->setChecked(true);
    markieren(*f.li[0], {QString(), QStringLiteral("O'Brien")});
    f.t->setText(QStringLiteral(" ZEB "));
    dialoge.antworten = {Antwort::Ja};
    f.startenKlick();
    ASSERT_EQ(dialoge.protokoll.size(), 2u) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialoge.protokoll[0].vorbelegt, Antwort::Nein);
    EXPECT_TRUE(f.t->text().isEmpty());
    EXPECT_FALSE(f.meter->isVisible());
    EXPECT_EQ(viewerGeoeffnet(), 1);
    // Adler: 10,00 open plus the fee of 120,00 makes 130,00; 2 hours at 7,50 make 15,00; with
    // those settled, just the new 10 hours are open. Berg has no fee and is still listed, with
    // zeros.
    EXPECT_EQ(berichtstext(QStringLiteral("JAHRAB.TXT")),
              erwartet({"Informationsliste der durch den Jahresabschluß getätigten Änderungen", "", "",
                        "Es wurden folgende Beiträge dazugebucht:", "#t#",
                        "<Nachname|<Vorname|<Mitgliedsnr|>Beitrag|>Neu Offener Beitrag|", "#s#",
                        "Adler|Anna|1|120,00|130,00|", "Berg|Bernd|2|0,00|0,00|", "#e#", "", "",
                        "Es wurden folgende offene Pflichtstunden in Kosten umgewandelt:", "#t#",
                        "<Nachname|<Vorname|<Mitgliedsnr|>Offene Std|>Std-Ersatz|>Kosten|>Off.Kost.Gesamt|", "#s#",
                        "Adler|Anna|1|2,00|7,50|15,00|15,00|", "Berg|Bernd|2|0,00|0,00|0,00|0,00|", "#e#", "", "",
                        "Es wurden folgende Pflichtstunden dazugebucht:", "#t#",
                        "<Nachname|<Vorname|<Mitgliedsnr|>PflichtStd|>Neu Offene Std.|", "#s#",
                        "Adler|Anna|1|10,00|10,00|", "Berg|Bernd|2|0,00|0,00|", "#e#", "", "",
                        "Es wurden alle Notizen gelöscht.", "", "",
                        "Die Ehrungen der Art '' wurden gelöscht.", "Die Ehrungen der Art 'O'Brien' wurden gelöscht.", "",
                        ""}));
    offenStimmtMitJournal();
    // Adler's fee row from SetUp has the remark 'alt', so the single hit is the booking made by
    // the closing.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Finanzen where Kennung = ? and Bemerkung = ?"),
                      {adler, QStringLiteral("Mitgliedsbeitrag 20.09.2024")}).toInt(), 1);
    // Adler had no K row before, so this reads the converted hours: 2 times 7,50.
    EXPECT_EQ(db.wert(QStringLiteral("select Zugang from Finanzen where Kennung = ? and ART = 'K'"), {adler})
                  .value<Betrag>(), Betrag::ausCent(1500));
    // The one row is Tot's cost entry from SetUp.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Finanzen where Kennung in (?, ?, ?)"), {tot, zahn, ohne}).toInt(), 1);
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Ehrungen")).toInt(), 1);
    EXPECT_EQ(db.wert(QStringLiteral("select Art from Ehrungen")).toString(), QStringLiteral("Gold"));
    // Clearing the notes also reaches the members who are not charged.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Notiz <> ''")).toInt(), 0);

    // A second click without typing the code again charges nothing.
    dialoge.antworten = {Antwort::Ja};
    // The queued yes would let a run go through if the emptied code field did not stop it.
    f.startenKlick();
    EXPECT_EQ(dialoge.meldungstexte().last(), Jahresabschluss::codemeldung);
}

// Open amounts taken over from an older version, imported or typed have no
// journal rows behind them: the closing charges from them as stored, and
// changes nothing that its change list does not show.
TEST_F(JahresabschlussTest, OffeneBetraegeOhneJournalWerdenAlsGespeichertBelastet)
{
    // Recalculating from the journal would set Alt's stored amounts to zero before charging, and
    // the sums below would come out too low.
    const int altbestand = mitglied("Alt", "Alfred", "A", "6", QVariant::fromValue(Betrag::ausCent(3000)), 0.0f, 750);
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Beitrag_offen = ?, Stunden_offen = 2, "
                                             "Kosten_offen = ? where ID = ?"),
                              {QVariant::fromValue(Betrag::ausCent(4000)), QVariant::fromValue(Betrag::ausCent(500)),
                               altbestand}));
    // Not charged (deceased), with an open cost the journal does not show.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Kosten_offen = ? where ID = ?"),
                              {QVariant::fromValue(Betrag::ausCent(9900)), tot}));
    S_Jahresabschluss f;
    // Step 4 is left out, so the hours end at 0 once they are converted.
    for (int i : {0, 3})
        f.kon[std::size_t(i)]->setChecked(true);
    f.t->setText(QStringLiteral("ZEB"));
    dialoge.antworten = {Antwort::Ja};
    f.startenKlick();
    const QString aenderungen = berichtstext(QStringLiteral("JAHRAB.TXT"));
    // The stored 40,00 plus the fee of 30,00.
    EXPECT_TRUE(aenderungen.contains(QStringLiteral("Alt|Alfred|6|30,00|70,00|"))) << aenderungen.toStdString();
    // 2 hours at 7,50 are 15,00, added to the stored 5,00 of costs.
    EXPECT_TRUE(aenderungen.contains(QStringLiteral("Alt|Alfred|6|2,00|7,50|15,00|20,00|"))) << aenderungen.toStdString();
    const QVariantMap nachher = spalten(altbestand);
    EXPECT_EQ(nachher.value(QStringLiteral("Beitrag_offen")).value<Betrag>(), Betrag::ausCent(7000));
    EXPECT_EQ(nachher.value(QStringLiteral("Kosten_offen")).value<Betrag>(), Betrag::ausCent(2000));
    EXPECT_EQ(nachher.value(QStringLiteral("Stunden_offen")).toDouble(), 0.0);
    // Tot's journal adds up to 25,00; finding 99,00 shows that the stored amount was not
    // recalculated.
    EXPECT_EQ(spalten(tot).value(QStringLiteral("Kosten_offen")).value<Betrag>(), Betrag::ausCent(9900))
        << "a member the closing does not charge keeps what it had";
}

// A run stores only the open amounts its ticked steps change: an empty
// amount of an unticked step stays empty.
TEST_F(JahresabschlussTest, NurDieOffenenBetraegeDerGewaehltenSchritteWerdenGeschrieben)
{
    // Null makes a needless write visible: writing back an unchanged amount as 0 would make the
    // field valid.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Kosten_offen = null, Stunden_offen = null where ID = ?"),
                              {berg}));
    const auto vorher = spalten(adler);
    Jahresabschluss::Auswahl a;
    a.kon[0] = true;
    ASSERT_TRUE(Jahresabschluss::ausfuehren(db, a, berechnungsdatum));
    const QVariantMap bergNachher = spalten(berg);
    EXPECT_FALSE(bergNachher.value(QStringLiteral("Kosten_offen")).isValid());
    EXPECT_FALSE(bergNachher.value(QStringLiteral("Stunden_offen")).isValid());
    EXPECT_EQ(bergNachher.value(QStringLiteral("Beitrag_offen")).value<Betrag>(), Betrag());
    const QVariantMap adlerNachher = spalten(adler);
    EXPECT_EQ(adlerNachher.value(QStringLiteral("Beitrag_offen")).value<Betrag>(), Betrag::ausCent(13000));
    // Adler's 2 open hours must survive, as no step dealing with hours was ticked.
    for (const char* spalte : {"Kosten_offen", "Stunden_offen"})
        EXPECT_EQ(adlerNachher.value(QString::fromLatin1(spalte)), vorher.value(QString::fromLatin1(spalte))) << spalte;
}

TEST_F(JahresabschlussTest, LoeschschritteLeerenOffeneBetraegeAllerMitglieder)
{
    Jahresabschluss::Auswahl a;
    // Boxes 5, 6 and 7 between them empty the journal. The fee is charged before that; in the
    // reverse order its new bookings would be left over.
    a.kon[0] = a.kon[5] = a.kon[6] = a.kon[7] = true;
    const auto zeilen = Jahresabschluss::ausfuehren(db, a, berechnungsdatum);
    ASSERT_TRUE(zeilen);
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Finanzen")).toInt(), 0);
    // This includes Tot, who is not charged but had 25,00 of costs open.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mitglieder where Beitrag_offen <> 0 or Kosten_offen <> 0 "
                                     "or Stunden_offen <> 0")).toInt(), 0);
    EXPECT_TRUE(zeilen->contains(QStringLiteral("Es wurden alle Kostenbuchungen gelöscht.")));
}

// With a limit date, results, careers and pins dated up to and on that day
// go, later and undated ones stay; weapons and teams go whole.
TEST_F(JahresabschlussTest, LoeschschritteBisZumTermin)
{
    auto zeile = [&](const char* sql, const QVariantList& werte) {
        ASSERT_TRUE(db.ausfuehren(QString::fromLatin1(sql), werte)) << sql;
    };
    // limittag and danach lie on either side of the limit; undatiert is an invalid QVariant and is
    // stored as null.
    const QVariant limittag(QDate(2023, 12, 31)), danach(QDate(2024, 1, 1)), frueher(QDate(2022, 5, 5)), undatiert;
    const char* ergebnis = "insert into Ergebnisse (Datum, Art, Kennung) values (?, ?, 1)";
    zeile(ergebnis, {limittag, QStringLiteral("Training")});
    zeile(ergebnis, {danach, QStringLiteral("Training")});
    zeile(ergebnis, {undatiert, QStringLiteral("Training")});
    zeile(ergebnis, {frueher, QStringLiteral("Kreis'Pokal")});
    // Old enough to be deleted; it stays because its kind is not marked.
    zeile(ergebnis, {frueher, QStringLiteral("Wettkampf")});
    for (const QVariant& tag : {limittag, danach, undatiert})
        zeile("insert into Laufbahnen (Datum, Laufbahn, Kennung) values (?, 'Kassierer', 1)", {tag});
    for (const QVariant& tag : {frueher, danach})
        zeile("insert into Leistungsnadeln (Datum, Nadel, Kennung) values (?, 'Gold', 1)", {tag});
    zeile("insert into Waffen (Waffennr, Kennung) values ('W1', 1)", {});
    zeile("insert into Mannschaften (Jahr_von, Kennung) values ('2024', 1)", {});

    S_Jahresabschluss f;
    // Five rows, three kinds: Training is offered once.
    ASSERT_EQ(f.li[1]->count(), 3);
    for (int i : {1, 9, 12, 2, 11, 13})
        f.kon[std::size_t(i)]->setChecked(true);
    markieren(*f.li[1], {QStringLiteral("Training"), QStringLiteral("Kreis'Pokal")});
    f.tdat->setText(QStringLiteral("31.12.2023"));
    f.t->setText(QStringLiteral("ZEB"));
    dialoge.antworten = {Antwort::Ja};
    f.startenKlick();
    // The question is the sole message; a failing step would add a second one.
    ASSERT_EQ(dialoge.meldungstexte().size(), 1) << dialoge.meldungstexte().join(QLatin1Char('|')).toStdString();
    // Gives the dates left in a table by ID, a null date as an empty string. The table name goes
    // in through arg because SQL cannot bind names.
    auto daten = [&](const char* tabelle) {
        QStringList tage;
        auto rs = db.oeffnenRecordset(QStringLiteral("select Datum from %1 order by ID").arg(QLatin1String(tabelle)));
        for (; rs && !rs->eof(); rs->moveNext())
            tage << rs->feld(0).toDate().toString(Qt::ISODate);
        return tage;
    };
    // Training of 31.12.2023 is gone, so the limit day itself is included.
    EXPECT_EQ(daten("Ergebnisse"), (QStringList{QStringLiteral("2024-01-01"), QString(), QStringLiteral("2022-05-05")}));
    // Two results had this date, so the kind shows that the right one was kept.
    EXPECT_EQ(db.wert(QStringLiteral("select Art from Ergebnisse where Datum = ?"), {frueher}).toString(),
              QStringLiteral("Wettkampf"));
    EXPECT_EQ(daten("Laufbahnen"), (QStringList{QStringLiteral("2024-01-01"), QString()}));
    EXPECT_EQ(daten("Leistungsnadeln"), QStringList{QStringLiteral("2024-01-01")});
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Waffen")).toInt(), 0);
    // The team is of 2024, after the limit, and goes all the same.
    EXPECT_EQ(db.wert(QStringLiteral("select count(*) from Mannschaften")).toInt(), 0);
    EXPECT_EQ(berichtstext(QStringLiteral("JAHRAB.TXT")),
              erwartet({"Informationsliste der durch den Jahresabschluß getätigten Änderungen", "", "",
                        "Die Trainingsdaten der Art 'Kreis'Pokal' wurden gelöscht.",
                        "Die Trainingsdaten der Art 'Training' wurden gelöscht.", "", "",
                        "Es wurden alle Sportgeräte (Waffen) gelöscht.", "", "",
                        "Es wurden alle Laufbahnen/Funktionen gelöscht.", "", "",
                        "Es wurden alle Leistungsnadeln gelöscht.", "", "",
                        "Es wurden alle Mannschaftseinträge gelöscht.", "", ""}));
}

TEST_F(JahresabschlussTest, FehlerImLetztenSchrittLaesstAllesWieVorher)
{
    // The trigger fires for each deleted row, so without a team the last step would succeed.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mannschaften (Jahr_von, Kennung) values ('2024', ?)"), {adler}));
    // The last step, deleting the teams, fails inside the engine.
    ASSERT_EQ(sqlite3_exec(db.handle(), "create trigger sperre before delete on Mannschaften "
                                        "begin select raise(abort, 'gesperrt'); end", nullptr, nullptr, nullptr), 0);
    const QString vorher = stand();
    S_Jahresabschluss f;
    // The steps ahead of the teams alter members, journal and honours, all covered by stand(), so
    // anything not rolled back would show.
    for (int i : {0, 3, 4, 5, 8, 10, 11})
        f.kon[std::size_t(i)]->setChecked(true);
    markieren(*f.li[0], {QStringLiteral("Gold")});
    f.t->setText(QStringLiteral("ZEB"));
    dialoge.antworten = {Antwort::Ja};
    f.startenKlick();
    EXPECT_EQ(stand(), vorher);
    // The question and the error message.
    EXPECT_EQ(dialoge.meldungstexte().size(), 2);
    EXPECT_EQ(viewerGeoeffnet(), 0);
    // A report would list changes that were undone.
    EXPECT_FALSE(QFile::exists(datenordner + QStringLiteral("JAHRAB.TXT")));
}

} // namespace
