#include "members/Mitgliederumgebung.h"

#include "core/Programmvariablen.h"
#include "members/details/Notizdaten.h"
#include "members/details/Notizen.h"
#include "platform/controls/sevText.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTest>

using Notizreiter = Mitgliederumgebung;

TEST_F(Notizreiter, NotizWirdWieGespeichertGeladen)
{
    const int mit = mitgliedanlegen({{"Notiz", "Zeile 1\r\nO'Brien €"}, {"Notizdatum", QDate(2023, 2, 1)}});
    const int ohne = mitgliedanlegen({{"Nachname", "Leer"}});
    struct Fall
    {
        int id;
        const char* text;
        const char* datum;
    };
    for (const Fall& f : {Fall{mit, "Zeile 1\r\nO'Brien €", "01.02.2023"}, Fall{ohne, "", ""}, Fall{ohne + 1, "", ""}}) {
        const auto n = Notizdaten::laden(db, f.id);
        ASSERT_TRUE(n) << f.id;
        EXPECT_EQ(n->text, QString::fromUtf8(f.text));
        EXPECT_EQ(n->datum, QString::fromLatin1(f.datum));
    }
}

TEST_F(Notizreiter, TippenSetztDasDatumZeigenNicht)
{
    const int id = mitgliedanlegen({{"Notiz", "alt"}, {"Notizdatum", QDate(2023, 2, 1)}});
    Notizen reiter(db);
    reiter.mitgliedZeigen(id);
    EXPECT_EQ(reiter.notiz->toPlainText(), QStringLiteral("alt"));
    EXPECT_EQ(reiter.td4->text(), QStringLiteral("01.02.2023")) << "showing a note is no change";

    QTest::keyClick(reiter.notiz, Qt::Key_X);
    EXPECT_EQ(reiter.td4->text(), berechnungsdatum);

    reiter.mitgliedZeigen(0);
    EXPECT_EQ(reiter.notiz->toPlainText(), QString());
    EXPECT_EQ(reiter.td4->text(), QString());
}
