/*
 * Sets left offset and font on either kind of print target, asks the save question and tests for
 * folders.
 */
#include "core/hilfe/Hilfsprozeduren.h"

#include "platform/drucker/Drucker.h"

#include <QFileInfo>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr int linkerVersatzTwips = 1134;
constexpr int twipsJeZoll = 1440;

} // namespace

void druckerschriftsetzen(QPainter& drucker, const QString& schriftname, qint16 groesse)
{
    if (!drucker.isActive())
        return;
    // Twips become device pixels through the resolution: at 600 dpi 1134 * 600 / 1440 = 472.5.
    const qreal versatz = qreal(linkerVersatzTwips) * drucker.device()->logicalDpiX() / twipsJeZoll;
    const QTransform alt = drucker.worldTransform();
    // Scale, rotation and vertical shift are carried over from the old transform; only the
    // horizontal shift is exchanged.
    drucker.setWorldTransform(QTransform(alt.m11(), alt.m12(), alt.m21(), alt.m22(), versatz, alt.dy()));
    QFont schrift = drucker.font();
    schrift.setFamily(schriftname);
    if (groesse > 0)
        schrift.setPointSize(groesse);
    drucker.setFont(schrift);
}

void druckerschriftsetzen(Drucker& drucker, const QString& schriftname, qint16 groesse)
{
    drucker.setLinkerversatz(linkerVersatzTwips);
    drucker.setSchriftname(schriftname);
    if (groesse > 0)
        drucker.setSchriftgroesse(groesse);
}

Antwort aenderungenabfragen()
{
    const Antwort antwort =
        frage(QStringLiteral("Die Daten wurden geändert! Sollen die Änderungen gesichert werden?"), Antwort::Ja);
    // Any answer other than Ja counts as Nein, so callers have just two cases to handle.
    return antwort == Antwort::Ja ? Antwort::Ja : Antwort::Nein;
}

bool ordnerpruefen(const QString& pfad)
{
    return !pfad.isEmpty() && QFileInfo(pfad).isDir();
}
