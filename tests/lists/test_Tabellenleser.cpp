/*
 * Checks the functions that read table cells directly as text against the longer way, in which a
 * query first gives the program's value and feldtextlesen turns it into text. Both ways run over
 * the same rows, and fixed expected texts are added so that a fault common to both would still
 * show. The first test takes single cells of a forward query; the second takes whole reads, in
 * which a callback decides row by row what is kept. Each test builds its own database in a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QTemporaryDir>

namespace {

// The texts of a member's cells read straight from the stored values are
// those the program's value gives through `feldtextlesen`, whatever a
// column holds: texts with an apostrophe, ISO dates valid and invalid,
// date and time, foreign forms, numbers and nothing. A cell compared with
// a short text ("X" of a mark) is equal exactly when that text is.
TEST(Tabellenleser, ZellentexteWieUeberDenProgrammwert)
{
    // Declared before the database so that it is destroyed after it: the folder is removed once
    // the database object is gone.
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Probe(Nr LONG, T TEXT (50), M MEMO, D DATETIME)")));
    // The values as they are inserted, with the texts expected for T and D. The memo column has no
    // fixed text and is checked just against the other way of reading.
    struct Fall
    {
        QVariant text, memo, datum;
        const char* erwartetT;
        const char* erwartetD;
    };
    // A valid ISO date is turned round, and a time of midnight is dropped. What is not a full
    // valid date stays as stored: 2019-02-29 does not exist, and 2020-1-31 lacks a digit. The
    // number 2.5 in the date column appears with a decimal comma.
    const Fall faelle[] = {
        {QStringLiteral("Müller"), QStringLiteral("a|b"), QStringLiteral("2020-12-31"), "Müller", "31.12.2020"},
        {QStringLiteral("O'Neil"), QStringLiteral("x'y"), QStringLiteral("0999-01-02"), "O'Neil", "02.01.0999"},
        {QString(), QVariant(), QStringLiteral("2019-02-29"), "", "2019-02-29"},
        {QStringLiteral(""), QStringLiteral(" "), QStringLiteral("2020-12-31 10:30:00"), "", "31.12.2020 10:30:00"},
        {QVariant(), QVariant(), QStringLiteral("2020-12-31 00:00:00"), "", "31.12.2020"},
        {QStringLiteral("x"), QVariant(), QStringLiteral("31.12.2020"), "x", "31.12.2020"},
        {QStringLiteral("y"), QVariant(), QStringLiteral("2020-1-31"), "y", "2020-1-31"},
        {QStringLiteral("z"), QVariant(), QVariant(), "z", ""},
        {qint64(42), QVariant(), qint64(12), "42", "12"},
        {QStringLiteral("X"), QStringLiteral("X "), QStringLiteral("X"), "X", "X"},
        {1.0, QStringLiteral("x"), 2.5, "1.0", "2,5"},
    };
    int nr = 0;
    // Numbering in the order of the array lets the query below, sorted by Nr, be matched with
    // `faelle` by a plain counter.
    for (const Fall& f : faelle)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Probe (Nr, T, M, D) values (?, ?, ?, ?)"),
                                  {++nr, f.text, f.memo, f.datum}));
    const QStringList spalten{QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("D")};
    QVector<Feldinfo> felder;
    QString fehler;
    // The fields come back in the order of `spalten`. The query names its columns in the same
    // order, so one index serves both.
    ASSERT_TRUE(felderfinden(db, QStringLiteral("Probe"), spalten, felder, fehler)) << fehler.toStdString();
    Vorwaertsabfrage abfrage(db, QStringLiteral("select T, M, D from Probe order by Nr"));
    std::size_t i = 0;
    while (abfrage.naechste()) {
        // Keeps a surplus row from reading beyond the end of `faelle`.
        ASSERT_LT(i, std::size(faelle));
        for (int s = 0; s < spalten.size(); ++s)
            EXPECT_EQ(zellentextlesen(abfrage, s, felder[s]),
                      feldtextlesen(abfrage.programmwert(s, &felder[s])))
                << i << ' ' << spalten[s].toStdString();
        EXPECT_EQ(zellentextlesen(abfrage, 0, felder[0]), QString::fromUtf8(faelle[i].erwartetT)) << i;
        EXPECT_EQ(zellentextlesen(abfrage, 2, felder[2]), QString::fromUtf8(faelle[i].erwartetD)) << i;
        // These short texts hit near misses too: "X" against "x" and against "X " with a trailing
        // blank, and the empty text against both empty and Null cells.
        for (const char* kurz : {"X", "x", "", "1.0", "12", "z"})
            for (int s = 0; s < spalten.size(); ++s)
                EXPECT_EQ(zellentextgleich(abfrage, s, felder[s], QLatin1String(kurz)),
                          feldtextlesen(abfrage.programmwert(s, &felder[s])) == QLatin1String(kurz))
                    << i << ' ' << spalten[s].toStdString() << ' ' << kurz;
        ++i;
    }
    // The loop also ends when reading fails, so the state of the query and the row count are
    // needed to show that no case was skipped.
    EXPECT_TRUE(abfrage.ok());
    EXPECT_EQ(i, std::size(faelle));

    EXPECT_FALSE(felderfinden(db, QStringLiteral("Probe"), {QStringLiteral("T"), QStringLiteral("Fehlt")}, felder,
                              fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Tabelle Probe hat kein Feld Fehlt."));
    // `felder` still held the three fields of the successful call; a refusal must empty it rather
    // than leave old entries.
    EXPECT_TRUE(felder.isEmpty());
}

// Row by row the texts and keys the values of the same query give: a
// Null key as none, a key stored as text as its number; the condition and
// its values applied; a row refused leaves no trace; a missing column
// refused by name.
TEST(Tabellenleser, TextzeilenWieDieWerte)
{
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Probe(Kennung LONG, T TEXT (50), D DATETIME, Nr LONG)")));
    // Nr is the last value and serves only to select and sort. The key 3 occurs twice, one key is
    // Null and one is given as the text "7".
    const QVariantList zeilen[] = {
        {qint64(3), QStringLiteral("O'Neil"), QStringLiteral("2020-12-31"), 1},
        {QVariant(), QStringLiteral("ohne"), QStringLiteral("2019-02-29"), 2},
        {QStringLiteral("7"), QStringLiteral("Jürgen"), QVariant(), 3},
        {qint64(3), QString(), QStringLiteral("2020-12-31 10:30:00"), 4},
        {qint64(9), QStringLiteral("weg"), QVariant(), 5},
    };
    for (const QVariantList& z : zeilen)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Probe (Kennung, T, D, Nr) values (?, ?, ?, ?)"), z));
    // Nr 5 falls out by the condition, and the rest comes in the order 4, 3, 2, 1. Sorting
    // downwards makes a read that ignored this clause stand out.
    const QString rest = QStringLiteral(" where Nr < ? order by Nr desc");
    Tabellenauszug werte;
    QString fehler;
    // The reference read asks for the key as third column, so it is w[2] in the comparison below.
    ASSERT_TRUE(tabellelesen(db, QStringLiteral("Probe"),
                             {QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("Kennung")}, rest, {5}, werte,
                             fehler));
    QVector<std::pair<std::optional<qint64>, QStringList>> gelesen;
    Textzeilen texte;
    // The callback already reads the row from `texte`, which must therefore hold it before the
    // decision is made. Returning true keeps the row.
    ASSERT_TRUE(textzeilenlesen(db, QStringLiteral("Probe"), {QStringLiteral("T"), QStringLiteral("D")},
                                QStringLiteral("Kennung"), rest, {5}, texte,
                                [&](std::optional<qint64> k, int zeile) {
                                    gelesen.append({k, {texte.zelle(zeile, 0).toString(),
                                                        texte.zelle(zeile, 1).toString()}});
                                    return true;
                                },
                                fehler));
    ASSERT_EQ(texte.zeilenanzahl(), 4);
    ASSERT_EQ(gelesen.size(), 4);
    ASSERT_EQ(werte.zeilen.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const QVector<QVariant>& w = werte.zeilen[i];
        EXPECT_EQ(gelesen[i].second, (QStringList{feldtextlesen(w[0]), feldtextlesen(w[1])})) << i;
        EXPECT_EQ(gelesen[i].first, w[2].isNull() ? std::nullopt : std::optional<qint64>(w[2].toLongLong())) << i;
    }
    // Fixed values besides the comparison: index 0 is Nr 4 with key 3, index 1 is Nr 3 whose text
    // key became 7, and index 2 is Nr 2 without a key.
    EXPECT_EQ(gelesen[0].first, std::optional<qint64>(3));
    EXPECT_EQ(gelesen[1].first, std::optional<qint64>(7));
    EXPECT_EQ(gelesen[1].second, (QStringList{QStringLiteral("Jürgen"), QString()}));
    EXPECT_EQ(gelesen[2].first, std::nullopt);
    EXPECT_EQ(gelesen[3].second, (QStringList{QStringLiteral("O'Neil"), QStringLiteral("31.12.2020")}));

    // A refused row is taken back whole: the rows kept stand as if alone.
    ASSERT_TRUE(textzeilenlesen(db, QStringLiteral("Probe"), {QStringLiteral("T"), QStringLiteral("D")},
                                QStringLiteral("Kennung"), rest, {5}, texte,
                                [&](std::optional<qint64>, int zeile) { return texte.zelle(zeile, 0) != u"ohne"; },
                                fehler));
    // `texte` still had four rows from the read before; three now means that the call starts
    // afresh.
    ASSERT_EQ(texte.zeilenanzahl(), 3);
    for (int i = 0; i < 3; ++i)
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(texte.zelle(i, s), gelesen[i < 2 ? i : i + 1].second[s]) << i << ' ' << s;

    // A row whose text in the required column is empty is passed over before `behalten` hears of it.
    for (int pflicht = 0; pflicht < 2; ++pflicht) {
        QVector<std::optional<qint64>> gemeldet;
        ASSERT_TRUE(textzeilenlesen(db, QStringLiteral("Probe"), {QStringLiteral("T"), QStringLiteral("D")},
                                    QStringLiteral("Kennung"), rest, {5}, texte,
                                    [&](std::optional<qint64> k, int) {
                                        gemeldet.append(k);
                                        return true;
                                    },
                                    fehler, pflicht));
        // Derived from the full read, so keys and texts are both compared in the remaining order.
        QVector<std::pair<std::optional<qint64>, QStringList>> erwartet;
        for (const auto& g : gelesen)
            if (!g.second[pflicht].isEmpty())
                erwartet.append(g);
        // Guards the test data: each required column has to drop exactly one row, otherwise a
        // round would prove nothing.
        ASSERT_EQ(erwartet.size(), 3) << pflicht;
        ASSERT_EQ(texte.zeilenanzahl(), erwartet.size()) << pflicht;
        // The callback's own record must match as well, since a row reported and then dropped
        // would leave `texte` looking right.
        ASSERT_EQ(gemeldet.size(), erwartet.size()) << pflicht;
        for (int i = 0; i < erwartet.size(); ++i) {
            EXPECT_EQ(gemeldet[i], erwartet[i].first) << pflicht << ' ' << i;
            for (int s = 0; s < 2; ++s)
                EXPECT_EQ(texte.zelle(i, s), erwartet[i].second[s]) << pflicht << ' ' << i << ' ' << s;
        }
    }

    // The key column is checked like the text columns and refused with the same kind of message.
    EXPECT_FALSE(textzeilenlesen(db, QStringLiteral("Probe"), {QStringLiteral("T")}, QStringLiteral("Fehlt"),
                                 QString(), {}, texte, [](std::optional<qint64>, int) { return true; }, fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Tabelle Probe hat kein Feld Fehlt."));
}

} // namespace
