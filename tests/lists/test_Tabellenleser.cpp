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
// date and time, foreign forms, numbers and nothing.
TEST(Tabellenleser, ZellentexteWieUeberDenProgrammwert)
{
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Probe(Nr LONG, T TEXT (50), M MEMO, D DATETIME)")));
    struct Fall
    {
        QVariant text, memo, datum;
        const char* erwartetT;
        const char* erwartetD;
    };
    const Fall faelle[] = {
        {QStringLiteral("Müller"), QStringLiteral("a|b"), QStringLiteral("2020-12-31"), "Müller", "31.12.2020"},
        {QStringLiteral("O'Neil"), QStringLiteral("x'y"), QStringLiteral("0999-01-02"), "O`Neil", "02.01.0999"},
        {QString(), QVariant(), QStringLiteral("2019-02-29"), "", "2019-02-29"},
        {QStringLiteral(""), QStringLiteral(" "), QStringLiteral("2020-12-31 10:30:00"), "", "31.12.2020 10:30:00"},
        {QVariant(), QVariant(), QStringLiteral("2020-12-31 00:00:00"), "", "31.12.2020"},
        {QStringLiteral("x"), QVariant(), QStringLiteral("31.12.2020"), "x", "31.12.2020"},
        {QStringLiteral("y"), QVariant(), QStringLiteral("2020-1-31"), "y", "2020-1-31"},
        {QStringLiteral("z"), QVariant(), QVariant(), "z", ""},
        {qint64(42), QVariant(), qint64(12), "42", "12"},
    };
    int nr = 0;
    for (const Fall& f : faelle)
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Probe (Nr, T, M, D) values (?, ?, ?, ?)"),
                                  {++nr, f.text, f.memo, f.datum}));
    const QStringList spalten{QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("D")};
    QVector<Feldinfo> felder;
    QString fehler;
    ASSERT_TRUE(felderfinden(db, QStringLiteral("Probe"), spalten, felder, fehler)) << fehler.toStdString();
    Vorwaertsabfrage abfrage(db, QStringLiteral("select T, M, D from Probe order by Nr"));
    std::size_t i = 0;
    while (abfrage.naechste()) {
        ASSERT_LT(i, std::size(faelle));
        for (int s = 0; s < spalten.size(); ++s)
            EXPECT_EQ(zellentextlesen(abfrage, s, felder[s]),
                      feldtextlesen(abfrage.programmwert(s, &felder[s])))
                << i << ' ' << spalten[s].toStdString();
        EXPECT_EQ(zellentextlesen(abfrage, 0, felder[0]), QString::fromUtf8(faelle[i].erwartetT)) << i;
        EXPECT_EQ(zellentextlesen(abfrage, 2, felder[2]), QString::fromUtf8(faelle[i].erwartetD)) << i;
        ++i;
    }
    EXPECT_TRUE(abfrage.ok());
    EXPECT_EQ(i, std::size(faelle));

    EXPECT_FALSE(felderfinden(db, QStringLiteral("Probe"), {QStringLiteral("T"), QStringLiteral("Fehlt")}, felder,
                              fehler));
    EXPECT_EQ(fehler, QStringLiteral("Die Tabelle Probe hat kein Feld Fehlt."));
    EXPECT_TRUE(felder.isEmpty());
}

} // namespace
