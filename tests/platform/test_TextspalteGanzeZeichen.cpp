#include <gtest/gtest.h>

#include "platform/Datenbank.h"

#include <QTemporaryDir>

namespace {

// A text column cuts what is too long for it, but never inside a character:
// the half of an emoji would come back as a replacement character. Blanks
// at the ends go before any character; a text that fits keeps them.
TEST(Textspalte, ZuLangerTextEndetNieInEinemZeichen)
{
    QTemporaryDir ordner;
    Datenbank db;
    ASSERT_TRUE(db.anlegen(ordner.filePath(QStringLiteral("zeb7.mdb"))));
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("create table Namen(Name TEXT (5), ID COUNTER)")));
    const QString emoji = QStringLiteral("\U0001F600");
    const QStringList geschrieben{QStringLiteral("abcd") + emoji, QStringLiteral("abc") + emoji + QStringLiteral("x"),
                                  QStringLiteral("Müllerin"), QStringLiteral(" abcde "), QStringLiteral(" ab ")};
    const QStringList erwartet{QStringLiteral("abcd"), QStringLiteral("abc") + emoji, QStringLiteral("Mülle"),
                               QStringLiteral("abcde"), QStringLiteral(" ab ")};
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Namen"));
    ASSERT_TRUE(rs);
    for (const QString& name : geschrieben) {
        ASSERT_TRUE(rs->addNew());
        rs->setzeFeld(QStringLiteral("Name"), name);
        ASSERT_TRUE(rs->update());
    }
    auto gelesen = db.oeffnenRecordset(QStringLiteral("select Name from Namen order by ID"));
    ASSERT_TRUE(gelesen);
    QStringList namen;
    for (; !gelesen->eof(); gelesen->moveNext())
        namen << gelesen->feld(0).toString();
    EXPECT_EQ(namen, erwartet);
}

} // namespace
