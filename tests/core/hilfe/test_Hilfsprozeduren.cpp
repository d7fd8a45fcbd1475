/*
 * Tests helpers that check a folder, ask whether changes are to be saved, and set margin and font
 * for printing. The print helper is called twice in a row, on a bare QPainter and on a real print
 * job, because a later call has to replace the margin of the earlier one. The print job is judged
 * by the word positions in the finished PDF.
 */
#include "core/hilfe/Hilfsprozeduren.h"
#include "platform/drucker/Drucker.h"
#include "support/Pdfauslesen.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

using HilfeProzeduren = Testumgebung;

TEST_F(HilfeProzeduren, OrdnerpruefenNurFuerVorhandeneOrdner)
{
    const QString ordner = heimordner() + QStringLiteral("/Daten");
    QDir().mkpath(ordner);
    QFile datei(heimordner() + QStringLiteral("/datei.txt"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();

    EXPECT_TRUE(ordnerpruefen(ordner));
    EXPECT_TRUE(ordnerpruefen(ordner + QLatin1Char('/')));
    EXPECT_FALSE(ordnerpruefen(datei.fileName()));
    EXPECT_FALSE(ordnerpruefen(heimordner() + QStringLiteral("/fehlt")));
    // QDir takes an empty path as the current folder, which exists, yet here it must count as no
    // folder.
    EXPECT_FALSE(ordnerpruefen(QString()));
}

TEST_F(HilfeProzeduren, AenderungenabfragenGibtDieAntwort)
{
    // The answers are used up in this order, one for each question.
    dialoge.antworten = {Antwort::Ja, Antwort::Nein};
    EXPECT_EQ(aenderungenabfragen(), Antwort::Ja);
    EXPECT_EQ(aenderungenabfragen(), Antwort::Nein);
    ASSERT_EQ(dialoge.protokoll.size(), 2u);
    EXPECT_EQ(dialoge.protokoll[0].text,
              QStringLiteral("Die Daten wurden geändert! Sollen die Änderungen gesichert werden?"));
    EXPECT_EQ(dialoge.protokoll[0].art, GeskripteteDialoge::Eintrag::Art::Frage);
}

TEST(HilfeDruckerschrift, SetztRandUndSchriftOhneAufzuaddieren)
{
    QImage seite(200, 200, QImage::Format_RGB32);
    seite.setDotsPerMeterX(qRound(1440 / 0.0254)); // one pixel per twip
    seite.setDotsPerMeterY(qRound(1440 / 0.0254));
    QPainter drucker(&seite);
    // A vertical shift made beforehand has to survive; dy is still 50 at the end.
    drucker.translate(0, 50);

    druckerschriftsetzen(drucker, QStringLiteral("DejaVu Sans"), 14);
    druckerschriftsetzen(drucker, QStringLiteral("DejaVu Serif"), 12);

    // 2 cm are 2 / 2.54 * 1440, about 1134 twips. Two margins added up would give about 2268.
    EXPECT_NEAR(drucker.worldTransform().dx(), 1134.0, 1.0);
    EXPECT_DOUBLE_EQ(drucker.worldTransform().dy(), 50.0);
    EXPECT_EQ(drucker.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(drucker.font().pointSize(), 12);
    drucker.end();

    // Not printing: the call leaves the painter alone (Qt would warn of
    // every change to a painter that is not active).
    static QStringList warnungen;
    // The list is static because a message handler is a plain function pointer and its lambda
    // cannot capture anything. It therefore outlives the test and is emptied before use.
    warnungen.clear();
    const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnungen << text; });
    druckerschriftsetzen(drucker, QStringLiteral("DejaVu Sans"), 10);
    // The former handler is put back before the check, so that later warnings do not end up in the
    // list.
    qInstallMessageHandler(vorher);
    EXPECT_EQ(warnungen, QStringList());
}

// On a print job: x 0 lies 2 cm right of where it lay before, whatever the
// offset was; the text comes in the font asked for.
TEST_F(HilfeProzeduren, DruckerschriftAufEinemDruckauftrag)
{
    Drucker drucker;
    // Printed before the margin is set, this word marks the old x 0 from which the distance is
    // measured.
    drucker.zeiledrucken(QStringLiteral("Rand"));
    druckerschriftsetzen(drucker, QStringLiteral("DejaVu Sans"), 14);
    druckerschriftsetzen(drucker, QStringLiteral("DejaVu Serif"), 12);
    EXPECT_EQ(drucker.schriftname(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(drucker.schriftgroesse(), 12);
    drucker.zeiledrucken(QStringLiteral("Brief"));
    // An empty text means success. The job must be finished before its PDF can be read.
    ASSERT_EQ(drucker.dokumentende(), QString());
    const auto woerter = pdfwoerter(druckablage.dateien.last());
    // 1134 twips are 56.7 points.
    EXPECT_NEAR(pdfwort(woerter, QStringLiteral("Brief")).links - pdfwort(woerter, QStringLiteral("Rand")).links, 56.7, 0.5);
}

} // namespace
