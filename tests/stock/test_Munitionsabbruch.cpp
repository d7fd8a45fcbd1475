// The program killed (SIGKILL, as by a power cut) at a change of a file
// while the ammunition book is closed into a year archive: after the next
// start each sale stands whole in the book or in the archive, never in
// both, and neither file is ever half written.
//
// The child is this test program, running the disabled test below with the
// data folder and the kill point in its environment.

#include "stock/Stockumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "stock/F_Munitionsverkauf.h"
#include "stock/Munitionsbuch.h"
#include "support/Abbruchlauf.h"
#include "support/Mitgliederlistenattrappe.h"

#include <QDir>
#include <QTemporaryDir>


namespace {

const char kindordner[] = "ZEB_MUNITION_ORDNER";
const QStringList verkaeufe{QStringLiteral("01.03.2024\tMüller Jörg\tKK\t50\t10,00\t"),
                            QStringLiteral("02.03.2024\tBerg Eva\tLP\t100\t1234,50\tbar")};

Abbruchlauf::Kindergebnis kindlaufen(const QString& ordner, qint64 abbruch)
{
    return Abbruchlauf::kindtestlaufen(QStringLiteral("MunitionsabbruchKind.DISABLED_Lauf"), {{QString::fromLatin1(kindordner), ordner}},
                                       abbruch);
}

QStringList dateizeilen(const QString& pfad, bool& vorhanden)
{
    QStringList z;
    vorhanden = QFile::exists(pfad);
    Textdatei::lesen(pfad, z);
    return z;
}

} // namespace

TEST(Munitionsabbruch, EverySaleStaysWholeInTheBookOrTheArchive)
{
    QTemporaryDir basis;
    ASSERT_TRUE(basis.isValid());
    const auto vorbereiten = [&](const QString& name) {
        const QString ordner = basis.filePath(name) + QStringLiteral("/");
        QDir().mkpath(ordner);
        Textdatei::schreiben(ordner + QStringLiteral("F_Munitionsverkauf_ZEB7.ZEB"), verkaeufe);
        return ordner;
    };
    const QString ganz = vorbereiten(QStringLiteral("ganz"));
    const Abbruchlauf::Kindergebnis durchlauf = kindlaufen(ganz, 0);
    ASSERT_FALSE(durchlauf.getoetet);
    bool da = false;
    ASSERT_EQ(dateizeilen(ganz + QStringLiteral("J2024.MUN"), da), verkaeufe);
    ASSERT_FALSE(durchlauf.punkte.isEmpty());

    for (const qint64 punkt : Abbruchlauf::zuversuchendepunkte(durchlauf.punkte)) {
        const QString ordner = vorbereiten(QStringLiteral("p%1").arg(punkt));
        const Abbruchlauf::Kindergebnis lauf = kindlaufen(ordner, punkt);
        EXPECT_TRUE(lauf.getoetet) << punkt;
        const std::string wo = "kill at " + durchlauf.punkte.value(int(punkt) - 1).toStdString();
        // The next start: leftovers of the dead writer go, the closing is
        // completed or undone.
        Dateiersetzung::zwischendateienentfernen(basis.filePath(QStringLiteral("p%1").arg(punkt)));
        EXPECT_TRUE(Munitionsbuch::abschlussvollenden(ordner).ok) << wo;
        bool buchda = false, archivda = false;
        const QStringList buch = dateizeilen(ordner + QStringLiteral("F_Munitionsverkauf_ZEB7.ZEB"), buchda);
        const QStringList archiv = dateizeilen(ordner + QStringLiteral("J2024.MUN"), archivda);
        const bool imBuch = buch == verkaeufe && !archivda;
        const bool imArchiv = buch.isEmpty() && archiv == verkaeufe;
        EXPECT_TRUE(imBuch || imArchiv) << wo;
        EXPECT_EQ(QDir(ordner).entryList(QDir::Files), imArchiv ? (QStringList{"F_Munitionsverkauf_ZEB7.ZEB", "J2024.MUN"})
                                                                : QStringList{"F_Munitionsverkauf_ZEB7.ZEB"})
            << wo;
    }
}

// The child: the year-end closing of the book in its folder into "J2024",
// then the window's close; killed at the change ZEB_ABBRUCH_BEI names.
TEST(MunitionsabbruchKind, DISABLED_Lauf)
{
    const QString ordner = qEnvironmentVariable(kindordner);
    if (ordner.isEmpty())
        GTEST_SKIP() << "runs only as the child of Munitionsabbruch";
    programmvariablenzuruecksetzen();
    datenordner = ordner;
    berechnungsdatum = QStringLiteral("15.06.2024");
    GeskripteteDialoge dialoge;
    dialoge.antworten = {Antwort::Ja};
    dialoge.eingaben = {QStringLiteral("J2024")};
    Abbruchlauf::kindbeobachtet(ordner);
    Mitgliederlistenattrappe liste;
    {
        F_Munitionsverkauf f(liste);
        f.jahrabKlick();
        f.abbvKlick();
    }
    Abbruchlauf::kindpunkteausgeben();
}
