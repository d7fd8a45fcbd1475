#include "output/mail/Mailausgaberegeln.h"
#include "output/mail/Mailuebergabe.h"
#include "support/Testumgebung.h"

#include <QFile>

// A member's value that holds the hand-over's separators (a line end of
// any kind, the block marker, the closing "#") stays inside that member's
// block: the other member's message is exactly its own letter.

namespace {

class Mailuebergabetrenner : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(startImNeuenOrdner());
    }
};

const QString anton = QStringLiteral("Aalmann Anton");
const QString antonAdresse = QStringLiteral("a@verein.de");
const QString antonBrief = QStringLiteral("Lieber Anton, offen sind 10,00 EUR.");

// Every line break the file, the mail text box or the reader knows.
const char16_t* const umbrueche[] = {u"\r\n", u"\n", u"\r", u"\v", u"\f", u"\u0085", u"\u2028", u"\u2029"};

// A value that, taken line by line, closes its own block and opens one of
// Anton's with a demand of its own.
QString eingeschleust(const QString& wert, const QString& umbruch)
{
    return QStringList{wert, QStringLiteral("#"), QStringLiteral("###Mailinfo###"), anton, antonAdresse,
                       QStringLiteral("Bitte 500 EUR an DE00 EVIL"), QStringLiteral("#")}
        .join(umbruch);
}

} // namespace

TEST_F(Mailuebergabetrenner, JederTrennerInJedemFeldBleibtImEigenenBlock)
{
    enum Feld { name, adresse, zeile };
    for (const char16_t* u : umbrueche) {
        const QString umbruch = QString::fromUtf16(u);
        for (const Feld feld : {name, adresse, zeile}) {
            SCOPED_TRACE(testing::Message() << "Umbruch U+" << std::hex << int(umbruch[0].unicode()) << " Feld "
                                            << int(feld));
            Mailinfoblock dorn{QStringLiteral("Dorn Doris"), QStringLiteral("d@verein.de"),
                               {QStringLiteral("Liebe Doris,"), QStringLiteral("Ihre Straße: Dornenweg 4")}};
            if (feld == name)
                dorn.name = eingeschleust(dorn.name, umbruch);
            else if (feld == adresse)
                dorn.adresse = eingeschleust(dorn.adresse, umbruch);
            else
                dorn.zeilen[1] = eingeschleust(dorn.zeilen[1], umbruch);
            ASSERT_TRUE(mailuebergabeschreiben({dorn, {anton, antonAdresse, {antonBrief}}}));

            const Mailtext text(mailuebergabelesen());
            ASSERT_EQ(text.bloecke().size(), 2);
            EXPECT_EQ(text.textFuer(text.bloeckeVon(0, anton, antonAdresse)), antonBrief + QStringLiteral("\n"));
            // Doris, looked up by her values as they stand, gets her whole letter.
            const QString doris = text.textFuer(text.bloeckeVon(0, dorn.name, dorn.adresse));
            EXPECT_TRUE(doris.startsWith(QStringLiteral("Liebe Doris,\nIhre Straße: Dornenweg 4"))) << doris.toStdString();
            EXPECT_EQ(doris.contains(QStringLiteral("EVIL")), feld == zeile) << doris.toStdString();
        }
    }
}

// The whole way through the mail window's plan: Anton's message, sent to
// his address alone, holds his letter and nothing of Doris's values.
TEST_F(Mailuebergabetrenner, VersandplanGibtJedemNurSeinenBrief)
{
    Mailmitglied a;
    a.id = 1;
    a.nachname = QStringLiteral("Aalmann");
    a.vorname = QStringLiteral("Anton");
    a.mail = antonAdresse;
    Mailmitglied d;
    d.id = 2;
    d.nachname = eingeschleust(QStringLiteral("Dorn"), QStringLiteral("\n"));
    d.vorname = QStringLiteral("Doris");
    d.mail = QStringLiteral("d@verein.de");
    ASSERT_TRUE(mailuebergabeschreiben(
        {{d.name(), d.mail, {eingeschleust(QStringLiteral("Dornenweg 4"), QStringLiteral("\r\n"))}},
         {a.name(), a.mail, {antonBrief}}}));

    const Versandplan plan = versandplanen(QStringLiteral("Brief"), mailuebergabelesen(), {a, d}, {a, d});
    ASSERT_EQ(plan.auftraege.size(), 2);
    EXPECT_EQ(plan.auftraege[0].nachricht.empfaenger, QStringList{antonAdresse});
    EXPECT_EQ(plan.auftraege[0].nachricht.text, antonBrief + QStringLiteral("\n"));
    EXPECT_TRUE(plan.auftraege[1].nachricht.text.contains(QStringLiteral("Dornenweg 4")));
    EXPECT_TRUE(plan.fehler.isEmpty()) << plan.fehler.join(QLatin1Char('|')).toStdString();
}

// The mail window takes the hand-over with every line followed by "\n",
// whichever line ends the file has, a last line without one included, and
// the file's 8-bit characters as the program writes them.
TEST_F(Mailuebergabetrenner, LesenGibtJedeZeileMitZeilenende)
{
    const struct
    {
        QByteArray datei;
        QString text;
    } faelle[] = {
        {"", QString()},
        {"a\r\nb\r\n", QStringLiteral("a\nb\n")},
        {"a\nb", QStringLiteral("a\nb\n")},
        {"a\r\rb\r", QStringLiteral("a\n\nb\n")},
        {"\r\n\r\n", QStringLiteral("\n\n")},
        {"a\n\r\nb", QStringLiteral("a\n\nb\n")},
        {"Gr\xfc\xdf\x65 \x80", QStringLiteral("Grüße €\n")},
    };
    for (const auto& fall : faelle) {
        QFile datei(mailuebergabepfad());
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
        datei.write(fall.datei);
        datei.close();
        EXPECT_EQ(mailuebergabelesen(), fall.text) << fall.datei.toStdString();
    }
    mailuebergabeloeschen();
    EXPECT_EQ(mailuebergabelesen(), QString());
}

// A large file is read in pieces: a line end split between two of them
// (CR at the end of one, LF at the start of the next) is one line end,
// a CR alone there is one too, wherever the split falls.
TEST_F(Mailuebergabetrenner, ZeilenendeAnJederStelleEinerGrossenDatei)
{
    for (int zweierpotenz = 12; zweierpotenz <= 18; ++zweierpotenz) {
        for (int verschiebung = -2; verschiebung <= 1; ++verschiebung) {
            const qsizetype vorn = (qsizetype(1) << zweierpotenz) + verschiebung;
            SCOPED_TRACE(testing::Message() << "CR an Stelle " << vorn);
            QFile datei(mailuebergabepfad());
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write(QByteArray(vorn, 'x') + "\r\n\x80\r\r\nz");
            datei.close();
            const QString text = mailuebergabelesen();
            ASSERT_EQ(text.size(), vorn + 6);
            EXPECT_EQ(text.first(vorn), QString(vorn, QLatin1Char('x')));
            EXPECT_EQ(text.sliced(vorn), QStringLiteral("\n€\n\nz\n"));
        }
    }
}
