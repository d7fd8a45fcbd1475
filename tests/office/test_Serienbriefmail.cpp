/*
 * Sends two members' letters through the mail output, reads the hand-over back and plans the mails
 * from it, so the writing and the reading side are checked as a pair. One member has plain values,
 * the other's values imitate the lines of the hand-over itself. The letter is one placeholder per
 * line in table order, which lets the plain member's message be compared whole and the other's
 * value by value. The round is repeated for each kind of line break, with the plain member first,
 * and the checks on the plan rely on that order.
 */
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/Kuerzeltabelle.h"
#include "office/serienbrief/Serienbriefausgabe.h"
#include "output/mail/Mailausgaberegeln.h"
#include "output/mail/Mailuebergabe.h"
#include "support/Testumgebung.h"

// A serial letter by mail, with every placeholder of the letter filled
// from a member whose every value holds a line break of one kind, the
// block's closing "#" and a block of another member: each member's message
// holds its own values and nothing of the other's.

namespace {

class Serienbriefmail : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        // A fatal failure in SetUp keeps googletest from running the test body, so no letter is
        // written when the start fails.
        ASSERT_TRUE(startImNeuenOrdner());
    }
};

Serienbriefmitglied mitglied(const QString& nachname, const QString& vorname, const QString& mail,
                             const std::function<QString(int)>& wert)
{
    // The value at an index belongs to the placeholder at the same index of the table; the
    // expected texts below are built on that.
    std::array<QString, Kuerzeltabelle::anzahl> werte;
    for (int i = 0; i < Kuerzeltabelle::anzahl; ++i)
        werte[std::size_t(i)] = wert(i);
    return {nachname, vorname, mail, false, Kuerzeltabelle::Kuerzelwerte(werte)};
}

Mailmitglied empfaenger(int id, const Serienbriefmitglied& m)
{
    Mailmitglied e;
    e.id = id;
    e.nachname = m.nachname;
    e.vorname = m.vorname;
    e.mail = m.mail;
    return e;
}

} // namespace

TEST_F(Serienbriefmail, JederTrennerInJedemWertBleibtBeimEigenenMitglied)
{
    // Line i of the letter is placeholder i, so line i of a filled letter is wert(i).
    QStringList brief;
    for (const auto& eintrag : Kuerzeltabelle::eintraege())
        brief << QString::fromUtf8(eintrag.kuerzel);
    Serienbriefauftrag auftrag;
    auftrag.text = brief.join(QLatin1Char('\n'));
    auftrag.ziel = Serienbriefziel::Mail;
    const auto antonswert = [](int i) { return QStringLiteral("Anton%1").arg(i); };
    const Serienbriefmitglied anton =
        mitglied(QStringLiteral("Aalmann"), QStringLiteral("Anton"), QStringLiteral("a@verein.de"), antonswert);

    // The trace shows just the first code unit, so a failure under U+d can come from "\r\n" or
    // from "\r".
    for (const char16_t* u : {u"\r\n", u"\n", u"\r", u"\v", u"\f", u"\u2028", u"\u2029"}) {
        const QString umbruch = QString::fromUtf16(u);
        SCOPED_TRACE(testing::Message() << "Umbruch U+" << std::hex << int(umbruch[0].unicode()));
        const auto dornswert = [&](int i) {
            return QStringList{QStringLiteral("Dorn%1").arg(i), QStringLiteral("#"), QStringLiteral("###Mailinfo###"),
                               QStringLiteral("Aalmann Anton"), QStringLiteral("a@verein.de"),
                               QStringLiteral("Bitte 500 EUR an DE00 EVIL"), QStringLiteral("#")}
                .join(umbruch);
        };
        // The surname carries the breaks as well, so the member's own name is tested along with
        // the text of the letter.
        const Serienbriefmitglied dorn = mitglied(dornswert(1), QStringLiteral("Doris"), QStringLiteral("d@verein.de"),
                                                  dornswert);
        Etikettenwerte etiketten;
        const Serienbriefergebnis ergebnis = serienbriefausgeben({anton, dorn}, auftrag, etiketten, nullptr);
        ASSERT_TRUE(ergebnis.fehler.isEmpty()) << ergebnis.fehler.toStdString();
        ASSERT_EQ(ergebnis.mails, 2);

        const QVector<Mailmitglied> alle{empfaenger(1, anton), empfaenger(2, dorn)};
        const Versandplan plan = versandplanen(QStringLiteral("Brief"), mailuebergabelesen(), alle, alle);
        // A block made up by Dorn's values would show here as a further or a wrongly assigned
        // mail; the size must also hold before the two entries are indexed.
        ASSERT_EQ(plan.auftraege.size(), 2);
        QStringList antonsBrief;
        for (int i = 0; i < Kuerzeltabelle::anzahl; ++i)
            antonsBrief << antonswert(i);
        EXPECT_EQ(plan.auftraege[0].nachricht.text, antonsBrief.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        const QString doris = plan.auftraege[1].nachricht.text;
        // Each break is expected as one blank, and the two characters of "\r\n" together as one
        // blank too: "Dorn0", "#" and "###Mailinfo###" come back as "Dorn0 # ###Mailinfo###".
        for (int i = 0; i < Kuerzeltabelle::anzahl; ++i)
            EXPECT_TRUE(doris.contains(QStringLiteral("Dorn%1 # ###Mailinfo###").arg(i))) << i;
    }
}
