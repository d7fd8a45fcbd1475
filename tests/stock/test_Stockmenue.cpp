#include "mainwindow/Menuesteuerung.h"
#include "stock/Stockmenue.h"
#include "support/Mitgliederlistenattrappe.h"

#include <gtest/gtest.h>

namespace {

const QStringList punkte{QStringLiteral("mf_ware"), QStringLiteral("fbonberechnung"), QStringLiteral("mmuniverkauf"),
                         QStringLiteral("fabschreibungen"), QStringLiteral("sx_vereinsvermoegen")};

// Every item of the stock windows gets its work, and each writes a side
// file: a read-only login and a login without finance rights get none of
// them, a user with full rights gets all.
TEST(Stockmenue, EveryItemIsWiredAndOnlyAWritingFinanceLoginGetsIt)
{
    QStringList verbunden;
    Mitgliederlistenattrappe liste;
    stockmenueverbinden([&](const QString& name, std::function<void()>) { verbunden << name; }, liste, nullptr);
    EXPECT_EQ(verbunden, punkte);

    struct Fall
    {
        const char* was;
        int stufe;
        const char* rechte;
        bool offen;
    };
    const Fall faelle[] = {
        {"master", 0, "00", true},
        {"user", 2, "00", true},
        {"read only", 6, "00", false},
        {"no finance data", 2, "01", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Menuefreigabe freigabe = menuesteuern({f.stufe, QString::fromUtf8(f.rechte), 1, 3});
        for (const QString& punkt : punkte)
            EXPECT_EQ(freigabe.aktiviert(punkt), f.offen) << punkt.toStdString();
    }
}

} // namespace
