/*
 * Checks how Mitgliedsdaten moves a member between a row of the Mitglieder table and a
 * Mitgliedsmaske, the set of values that a form shows. Tests create rows through the fixture, load
 * them into a mask, change it, write it back and compare the stored columns. The mask as first
 * loaded matters throughout: handed back when writing, it is what decides which columns have
 * changed. Further tests cover the defaults for a new member, the key made of surname, first name
 * and number, and saving with its refusals.
 */
#include "Mitgliederumgebung.h"

#include "core/einstellungen/Einstellungsdatei.h"
#include "members/Mitgliedsdaten.h"
#include "platform/Betrag.h"
#include "core/Mitgliedervorgaben.h"

#include <QDate>

#include <functional>

namespace {

// Opens the whole table and moves to the row with this id. Callers pass an id they have just
// created and do not check that the search found it. The caller owns the recordset, which stays on
// that row for a later edit().
std::unique_ptr<Recordset> mitglied(Datenbank& db, int id)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder"));
    rs->findFirst(QStringLiteral("id = ") + QString::number(id));
    return rs;
}

} // namespace

using Mitgliedsdatensatz = Mitgliederumgebung;

// The index passed to textfeld() is the one used for the mask's t array, so the lengths here
// belong to t[0] and t[9]. Index 17 has no text column behind it and must give a null pointer, so
// callers have to test the result.
TEST_F(Mitgliedsdatensatz, FeldtabelleDecktDieVierundfuenfzigSpaltenAb)
{
    EXPECT_EQ(Mitgliedsdaten::felder().size(), 54u);
    EXPECT_EQ(Mitgliedsdaten::textfeld(0)->laenge, 40);
    EXPECT_EQ(Mitgliedsdaten::textfeld(9)->laenge, 25);
    EXPECT_EQ(Mitgliedsdaten::auswahlfeld(0)->laenge, 15);
    EXPECT_EQ(Mitgliedsdaten::textfeld(17), nullptr);
}

// Loading and writing back without a change touches no column; a change
// of one field writes that column alone, whatever the load converted.
TEST_F(Mitgliedsdatensatz, UnveraendertGeschriebenBleibtJedeSpalteWieSieWar)
{
    // Several values do not survive a trip through the mask. A Beitragsatz of 150, for example,
    // loads as index -1, because the list ends at 100. Writing the mask back blindly would change
    // such columns, so they show whether an untouched field is really skipped.
    const int id = mitgliedanlegen({{"Nachname", "O'Neill"}, {"Vorname", "Zoë"}, {"Strasse", "Weg; \"5\" €"},
                                    {"Aktiv", "X"}, {"IBAN", "DE00123"}, {"BIC", "?"}, {"Geschlecht", "w"},
                                    {"Beitrag", QVariant::fromValue(*Betrag::lesen(u"12,3456"))},
                                    {"Pflichtstunden", 1.25f}, {"Beitragsatz", 150}, {"Waffenkarte_gelb", "x"}});
    const QVariantMap vorher = spalten(id);
    auto rs = mitglied(db, id);
    const Mitgliedsmaske geladen = Mitgliedsdaten::laden(*rs, Mitgliedsmaske{});

    ASSERT_TRUE(rs->edit());
    // The third argument is the state to compare with, and the result is the number of columns
    // written. Comparing a mask with itself must give 0, even between edit() and update().
    EXPECT_EQ(Mitgliedsdaten::schreiben(*rs, geladen, &geladen), 0);
    ASSERT_TRUE(rs->update());
    EXPECT_EQ(spalten(id), vorher);

    Mitgliedsmaske geaendert = geladen;
    geaendert.t[6] = QStringLiteral("0815");
    // The recordset is still on the same row after update(), so a second edit() can follow without
    // a new search.
    ASSERT_TRUE(rs->edit());
    EXPECT_EQ(Mitgliedsdaten::schreiben(*rs, geaendert, &geladen), 1);
    ASSERT_TRUE(rs->update());
    // Starting from the earlier columns and replacing one makes the comparison cover the whole
    // row: a second column touched by mistake would fail here too.
    QVariantMap erwartet = vorher;
    erwartet[QStringLiteral("Tel_Privat")] = QStringLiteral("0815");
    EXPECT_EQ(spalten(id), erwartet);
}

// Each case stores one column in a new row, loads it and checks the single mask field that belongs
// to it. A further conversion rule needs just one more line in the table.
TEST_F(Mitgliedsdatensatz, LadenZeigtDieGespeichertenWerte)
{
    struct Fall
    {
        const char* spalte;
        QVariant wert;
        std::function<void(const Mitgliedsmaske&)> pruefen;
    };
    // The helpers return a check that runs later, after the helper's own parameters are gone. It
    // therefore captures by value; a capture by reference would dangle.
    const auto text = [](int i, const char* erwartet) {
        return [=](const Mitgliedsmaske& m) { EXPECT_EQ(m.t[i], QString::fromUtf8(erwartet)); };
    };
    const auto index = [](int i, int erwartet) {
        return [=](const Mitgliedsmaske& m) { EXPECT_EQ(m.komindex[i], erwartet); };
    };
    const auto status = [](int erwartet) { return [=](const Mitgliedsmaske& m) { EXPECT_EQ(m.status, erwartet); }; };
    const auto geschlecht = [](const char* erwartet) {
        return [=](const Mitgliedsmaske& m) { EXPECT_EQ(m.kom[7], QString::fromLatin1(erwartet)); };
    };
    // Neighbouring cases mark the limits. Klasse accepts 31 but turns 32 into -1, and Beitragsatz
    // accepts 100 but not 101. Null is not the same as 0: an empty Zahlungsart loads as 1, a
    // stored 0 stays 0. A lower-case "x" does not set Postsperre.
    const std::vector<Fall> faelle{
        {"Nachname", "O'Neill", text(0, "O'Neill")},
        {"Beitrag", QVariant(), text(10, "0,00")},
        {"Beitrag", QVariant::fromValue(*Betrag::lesen(u"10000,5")), text(10, "10000,50")},
        {"Pfand_1", 2.5f, text(28, "2,50")},
        {"Zahlungsart", QVariant(), index(6, 1)},
        {"Zahlungsart", 0, index(6, 0)},
        {"Klasse", QVariant(), index(2, -1)},
        {"Klasse", 31, index(2, 31)},
        {"Klasse", 32, index(2, -1)},
        {"Beitragsatz", 100, index(3, 100)},
        {"Beitragsatz", 101, index(3, -1)},
        {"Beitragsatz", -1, index(3, -1)},
        {"Aktiv", "V", status(2)},
        {"Aktiv", "Z", status(3)},
        {"Aktiv", "X", status(1)}, // stays as before
        {"Geschlecht", "W", geschlecht("W")},
        {"Geschlecht", QVariant(), geschlecht("M")},
        {"Geburtsdatum", QDate(1970, 2, 3), [](const Mitgliedsmaske& m) { EXPECT_EQ(m.tdat[0], "03.02.1970"); }},
        {"Ehrenmitglied", "X", [](const Mitgliedsmaske& m) { EXPECT_TRUE(m.ehrenmitglied); }},
        {"Postsperre", "x", [](const Mitgliedsmaske& m) { EXPECT_FALSE(m.postsperre); }},
    };
    Mitgliedsmaske vorher;
    // Status 1 differs from the 2 and 3 expected for "V" and "Z", so those cases prove that
    // loading overwrote it. "X" matches no option, and there the 1 must come through from this
    // mask.
    vorher.status = 1;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.spalte);
        const int id = mitgliedanlegen({{QString::fromLatin1(fall.spalte), fall.wert}});
        // The recordset is a temporary that lives until the end of the whole statement, long
        // enough for laden() to read from it.
        fall.pruefen(Mitgliedsdaten::laden(*mitglied(db, id), vorher));
    }
}

// Another program may have stored a text longer than its column: one that
// is too long only by its end blanks loses the blanks, not a character.
TEST_F(Mitgliedsdatensatz, ZuLangerTextVerliertErstSeineRandblanks)
{
    const int id = mitgliedanlegen({});
    // The first value has 13 characters and drops to 11 without its end blanks. " COBA" is short
    // enough to keep its leading blank, so trimming is not done as a matter of course. The last
    // has 12 characters and no blanks to give up, and is shown uncut.
    for (const auto& [gespeichert, gezeigt] :
         {std::pair{" cobadeffxxx ", "cobadeffxxx"}, {" COBA", " COBA"}, {"COBADEFFXXX1", "COBADEFFXXX1"}}) {
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set BIC = '%1' where ID = %2")
                                      .arg(QString::fromLatin1(gespeichert))
                                      .arg(id)));
        EXPECT_EQ(Mitgliedsdaten::laden(*mitglied(db, id), Mitgliedsmaske{}).t[41], QString::fromLatin1(gezeigt));
    }
}

TEST_F(Mitgliedsdatensatz, NeuesMitgliedNimmtDieVorgaben)
{
    // These values differ from the ones expected in an empty mask, so the checks can tell what is
    // carried over from the previous member: komindex[6] is, while the text, the date and both
    // karte flags are cleared.
    Mitgliedsmaske vorher;
    vorher.komindex[6] = 1;
    vorher.tdat[6] = QStringLiteral("01.02.2024");
    vorher.t[3] = QStringLiteral("alt");
    vorher.karte = {true, true};

    // This call has to come before the vorgabe variables are set below, since neuesmitglied()
    // takes its defaults from them. Without defaults t[10] stays empty, while t[28] starts as
    // "0,00".
    Mitgliedsmaske leer = Mitgliedsdaten::neuesmitglied(vorher);
    EXPECT_EQ(leer.komindex[3], 0);
    EXPECT_EQ(leer.komindex[2], 0);
    EXPECT_EQ(leer.kom[7], QStringLiteral("M"));
    EXPECT_EQ(leer.status, 0);
    EXPECT_EQ(leer.t[10], QString());
    EXPECT_EQ(leer.t[28], QStringLiteral("0,00"));
    EXPECT_EQ(leer.t[3], QString());
    EXPECT_EQ(leer.karte, (std::array<bool, 2>{false, false}));
    EXPECT_EQ(leer.komindex[6], 1);
    EXPECT_EQ(leer.tdat[6], QString()) << "a mandate is never taken over";

    // The defaults are plain text and are converted on use: blanks around "Herr" are removed, "3"
    // becomes index 3, and "40" lies beyond the last Klasse index, 31, and so becomes -1.
    vorgabeanrede = QStringLiteral("  Herr ");
    vorgabebeitragsatz = QStringLiteral("3");
    vorgabeklasse = QStringLiteral("40");
    vorgabestatus = QStringLiteral("Z");
    vorgabegeschlecht = QStringLiteral("W");
    vorgabevorstand = QStringLiteral("J");
    vorgabeplz = QStringLiteral("82110");
    vorgabebic = QStringLiteral("COBADEFFXXX");
    const Mitgliedsmaske m = Mitgliedsdaten::neuesmitglied(vorher);
    EXPECT_EQ(m.kom[0], QStringLiteral("Herr"));
    EXPECT_EQ(m.komindex[3], 3);
    EXPECT_EQ(m.komindex[2], -1) << "an index outside the list chooses nothing";
    EXPECT_EQ(m.status, 0) << "\"Z\" gives an active member";
    EXPECT_EQ(m.kom[7], QStringLiteral("W"));
    EXPECT_TRUE(m.vorstand);
    EXPECT_EQ(m.t[4], QStringLiteral("82110"));
    EXPECT_EQ(m.t[41], QStringLiteral("COBADEFFXXX"));
    // "P" gives status 1. The letters do not mean the same as in a stored row, where "Z" loads as
    // status 3 but as a default gives 0.
    vorgabestatus = QStringLiteral("P");
    EXPECT_EQ(Mitgliedsdaten::neuesmitglied(vorher).status, 1);
}

// Without a mask to compare with, schreiben() also stores fields that were never filled in. Each
// kind has its own empty form: text becomes an empty string, a number 0 and a blank date Null.
TEST_F(Mitgliedsdatensatz, SchreibenWandeltJedeArtUm)
{
    Mitgliedsmaske m;
    m.t[0] = QStringLiteral("Ötzi");
    // The dot groups thousands and the comma starts the decimals, so this must be stored as
    // 1250.75.
    m.t[10] = QStringLiteral("1.250,75");
    m.t[11] = QString();
    m.tdat[0] = QStringLiteral("  ");
    m.tdat[1] = QStringLiteral("31.12.2020");
    // "x" is not a known choice and must be stored as "M".
    m.kom[7] = QStringLiteral("x");
    m.status = -1;
    m.komindex[3] = -1;
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder"));
    // schreiben() fills the row that addNew() has begun; update() then stores it, so the three
    // calls must keep this order.
    ASSERT_TRUE(rs->addNew());
    Mitgliedsdaten::schreiben(*rs, m);
    ASSERT_TRUE(rs->update());
    const QVariantMap z = spaltenAlle();
    EXPECT_EQ(z.value("Nachname").toString(), QStringLiteral("Ötzi"));
    EXPECT_EQ(z.value("Vorname").toString(), QString());
    EXPECT_TRUE(z.value("Vorname").isValid()) << "an empty text is stored as text, not Null";
    EXPECT_EQ(z.value("Beitrag").value<Betrag>(), *Betrag::lesen(u"1250,75"));
    EXPECT_FLOAT_EQ(z.value("Pflichtstunden").toFloat(), 0.0f);
    EXPECT_FALSE(z.value("Geburtsdatum").isValid());
    EXPECT_EQ(z.value("Eintrittsdatum").toDate(), QDate(2020, 12, 31));
    EXPECT_EQ(z.value("Geschlecht").toString(), QStringLiteral("M"));
    EXPECT_FALSE(z.value("Aktiv").isValid()) << "no option chosen: the column is left alone";
    EXPECT_EQ(z.value("Beitragsatz").toInt(), -1);
    EXPECT_EQ(z.value("Vorstand").toString(), QString());
}

// Fills just the three fields that form the key and leaves the rest of the mask at its defaults.
Mitgliedsmaske mitSchluessel(const char* nachname, const char* vorname, const char* nummer)
{
    Mitgliedsmaske m;
    m.t[Maskenfeld::nachname] = QString::fromUtf8(nachname);
    m.t[Maskenfeld::vorname] = QString::fromUtf8(vorname);
    m.t[Maskenfeld::mitgliedsnr] = QString::fromUtf8(nummer);
    return m;
}

TEST_F(Mitgliedsdatensatz, SchluesselIstGetrimmtUndUnterscheidetGrossUndKlein)
{
    EXPECT_EQ(Mitgliedsdaten::schluessel(QStringLiteral("Müller "), QStringLiteral(" Hans"), QStringLiteral("17")),
              QStringLiteral("Müller:Hans:17"));
    // The stored parts carry blanks and even a tab, because trimming must apply to the table's
    // side of the comparison as well as to the values being looked up.
    mitgliedanlegen({{"Nachname", "O'Neill"}, {"Vorname", " Hans "}, {"Mitgliedsnr", "17"}});
    mitgliedanlegen({{"Nachname", " Über"}, {"Vorname", "Eva"}, {"Mitgliedsnr", "1"}});
    mitgliedanlegen({{"Nachname", "Müller\t "}, {"Vorname", "Eva"}, {"Mitgliedsnr", "2"}});
    mitgliedanlegen({{"Nachname", "A:B"}, {"Vorname", "C"}, {"Mitgliedsnr", ""}});
    mitgliedanlegen({{"Nachname", "Zander"}, {"Vorname", "Jo"}, {"Mitgliedsnr", "3"}});
    struct Fall
    {
        Mitgliedsmaske werte;
        bool vorhanden;
    };
    // "A:B" with "C" and "A" with "B:C" both join to "A:B:C:", yet the second must not be found,
    // so comparing joined keys is not enough. "Zand" guards against matching the mere beginning of
    // "Zander".
    for (const Fall& f : {Fall{mitSchluessel("O'Neill", "Hans", "17"), true},
                          Fall{mitSchluessel("O'Neill ", "Hans", "17 "), true},
                          Fall{mitSchluessel("o'neill", "Hans", "17"), false},
                          Fall{mitSchluessel("O'Neill", "Hans", ""), false},
                          Fall{mitSchluessel("Über", "Eva", "1"), true}, // stored with a leading blank
                          Fall{mitSchluessel("Müller", "Eva", "2"), true}, // stored with trailing white space
                          Fall{mitSchluessel("A:B", "C", ""), true},
                          Fall{mitSchluessel("A", "B:C", ""), false},
                          Fall{mitSchluessel("Zander", "Jo", "3"), true},
                          Fall{mitSchluessel("Zand", "Jo", "3"), false}}) {
        SCOPED_TRACE(Mitgliedsdaten::schluessel(f.werte).toStdString());
        // The expected value is wrapped in an optional, so an empty result fails the test instead
        // of passing for "not found".
        EXPECT_EQ(Mitgliedsdaten::schluesselvorhanden(db, f.werte), std::optional<bool>(f.vorhanden));
    }
}

// An id of 0 asks for a new row, and on success speichern() puts the new id into the variable. An
// empty result means that the save worked.
TEST_F(Mitgliedsdatensatz, SpeichernLegtAnOderAendertNurWasSichGeaendertHat)
{
    Mitgliedsmaske neu = mitSchluessel("Adam", "Eva", "1");
    neu.t[3] = QStringLiteral("Weg 1");
    int id = 0;
    EXPECT_EQ(Mitgliedsdaten::speichern(db, id, neu), std::nullopt);
    ASSERT_NE(id, 0);
    EXPECT_EQ(spalten(id).value("Strasse").toString(), QStringLiteral("Weg 1"));

    int nochmal = 0;
    // The blank after "Adam" is trimmed, so the key equals that of the first member. The refusal
    // comes from the key check, hence datenbank is false, and the id stays 0.
    const auto doppelt = Mitgliedsdaten::speichern(db, nochmal, mitSchluessel("Adam ", "Eva", "1"));
    ASSERT_TRUE(doppelt);
    EXPECT_FALSE(doppelt->datenbank);
    EXPECT_EQ(doppelt->text, QStringLiteral("Die Eingabe kann nicht übernommen werden, weil der Nachname + "
                                            "Vorname + Mitgliedsnummer bereits existiert!"));
    EXPECT_EQ(nochmal, 0);
    EXPECT_EQ(mitgliederanzahl(), 1);

    // A column changed by someone else since loading stays as they left it.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set Ort = 'Anderswo'")));
    // The key is unchanged and already in the table, but the save must succeed: a member does not
    // count as a duplicate of itself. Ort is the same in both masks, so the newer "Anderswo" is
    // not overwritten.
    Mitgliedsmaske geaendert = neu;
    geaendert.t[6] = QStringLiteral("0815");
    const int vorher = id;
    EXPECT_EQ(Mitgliedsdaten::speichern(db, id, geaendert, &neu), std::nullopt);
    EXPECT_EQ(id, vorher);
    EXPECT_EQ(spalten(id).value("Tel_Privat").toString(), QStringLiteral("0815"));
    EXPECT_EQ(spalten(id).value("Ort").toString(), QStringLiteral("Anderswo"));
    EXPECT_EQ(mitgliederanzahl(), 1);
}

TEST_F(Mitgliedsdatensatz, SpeichernMeldetDieVerweigerungUndSchreibtNichts)
{
    const int id = mitgliedanlegen({{"Nachname", "Adam"}, {"Vorname", "Eva"}});
    const QVariantMap vorher = spalten(id);
    // The triggers are created after the test row, since the one on insert would refuse that row
    // too. It fires after the insert, so the check at the end shows that SQLite has taken the
    // half-finished row back.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create trigger sperre before update on Mitglieder "
                                             "begin select raise(abort, 'gesperrt'); end")));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create trigger sperre2 after insert on Mitglieder "
                                             "begin select raise(abort, 'gesperrt'); end")));
    const Mitgliedsmaske geladen = Mitgliedsdaten::laden(*Mitgliedsdaten::mitgliedoeffnen(db, id), {});
    Mitgliedsmaske werte = geladen;
    // The new first name does two jobs: it gives the update something to write, and it makes the
    // key differ from the stored one, so that the insert gets past the duplicate check and reaches
    // the trigger.
    werte.t[1] = QStringLiteral("Evi");
    struct Fall
    {
        int id;
        const char* grund;
    };
    // The cases are a refused update, a refused insert and an id without a row. In the last no
    // trigger fires, so the empty grund means that "gesperrt" must not appear in the message.
    for (const Fall& f : {Fall{id, "gesperrt"}, Fall{0, "gesperrt"}, Fall{id + 1, ""}}) {
        // speichern() can change the id it is given, so it gets a copy, which must still hold the
        // old value after a failure.
        int ziel = f.id;
        const auto fehler = Mitgliedsdaten::speichern(db, ziel, werte, f.id ? &geladen : nullptr);
        ASSERT_TRUE(fehler) << f.id;
        EXPECT_TRUE(fehler->datenbank);
        EXPECT_TRUE(fehler->text.startsWith(QStringLiteral("Das Mitglied kann nicht gespeichert werden.")));
        EXPECT_EQ(fehler->text.contains(QLatin1String("gesperrt")), *f.grund != 0) << fehler->text.toStdString();
        EXPECT_EQ(ziel, f.id);
    }
    EXPECT_EQ(spalten(id), vorher);
    EXPECT_EQ(mitgliederanzahl(), 1) << "the refused row is not left behind";
}
