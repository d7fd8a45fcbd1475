#include "finance/sepa/lastschrift/Bankdateikennung.h"

#include "platform/Dateiersetzung.h"

#include <QFile>
#include <QXmlStreamReader>

#include <memory>

namespace {

// Whether the file read from its start to its end is whole: it ends with
// the document's end, and no block of zero bytes stands in it (what a
// crash leaves in a file the disk had not written yet). A file cut off or
// so damaged is no file to hand to the bank. Read in pieces at the pace of
// the disk: parsing each debit of a long list would take seconds.
bool ganz(QFile& datei)
{
    constexpr qint64 stueck = 1 << 20;
    if (!datei.seek(0))
        return false;
    QByteArray ende;
    while (!datei.atEnd()) {
        const QByteArray gelesen = datei.read(stueck);
        if (gelesen.isEmpty() || gelesen.contains('\0'))
            return false;
        ende = ende.right(64) + gelesen.right(64);
    }
    return ende.trimmed().endsWith("</Document>");
}

// The note names its message in its first paragraph, before any debit.
constexpr qint64 notizkopf = 64 * 1024;

} // namespace

std::optional<Bankdateikennung> Bankdateikennung::lesen(const QString& pfad)
{
    const std::unique_ptr<QFile> datei = Dateiersetzung::einfachedateiobjekt(pfad);
    if (!datei)
        return std::nullopt;
    // The group header stands at the top: the rest is not parsed, only
    // checked to be whole.
    QXmlStreamReader xml(datei.get());
    Bankdateikennung kennung;
    bool anzahlGelesen = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QLatin1String("GrpHdr"))
            break;
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("MsgId"))
            kennung.nachrichtenid = xml.readElementText();
        else if (name == QLatin1String("CtrlSum"))
            kennung.kontrollsumme = xml.readElementText();
        else if (name == QLatin1String("NbOfTxs"))
            kennung.anzahl = xml.readElementText().toInt(&anzahlGelesen);
        else if (name == QLatin1String("CreDtTm"))
            kennung.erstellt = QDateTime::fromString(xml.readElementText(), Qt::ISODate);
    }
    if (xml.hasError() || kennung.nachrichtenid.isEmpty() || kennung.kontrollsumme.isEmpty() || !anzahlGelesen
        || !ganz(*datei))
        return std::nullopt;
    return kennung;
}

Bankdateikennung Bankdateikennung::erwartet(const QVector<Zahlungszeile>& markiert)
{
    Bankdateikennung kennung;
    const Listenstand stand = Zahlungsliste::stand(markiert);
    kennung.nachrichtenid = stand.nachrichtenid;
    kennung.kontrollsumme = stand.kontrollsumme;
    if (!kennung.nachrichtenid.isEmpty())
        return kennung;
    Betrag summe;
    for (const Zahlungszeile& z : markiert) {
        if (z.stand.art != Listenstand::inBuchung || !z.stand.imDatei)
            continue;
        summe += Zahlungsliste::betrag(z.zellen[Zahlungszeile::betrag]).value_or(Betrag());
        ++kennung.anzahl;
    }
    kennung.kontrollsumme = summe.text(2, QLatin1Char('.'));
    // The file states its moment to the second, in local time.
    kennung.erstellt = stand.zeitpunkt.toLocalTime();
    kennung.erstellt.setTime(QTime(kennung.erstellt.time().hour(), kennung.erstellt.time().minute(),
                                   kennung.erstellt.time().second()));
    return kennung;
}

std::optional<Bankdateikennung> Bankdateikennung::gefunden(const QString& pfad) const
{
    std::optional<Bankdateikennung> datei = lesen(pfad);
    if (!datei || datei->kontrollsumme != kontrollsumme)
        return std::nullopt;
    const bool eigene = !nachrichtenid.isEmpty() ? datei->nachrichtenid == nachrichtenid
                                                 : datei->anzahl == anzahl && erstellt.isValid()
                                                       && datei->erstellt.isValid() && datei->erstellt >= erstellt;
    return eigene ? datei : std::nullopt;
}

bool Bankdateikennung::notizvon(const QString& pfad, const QString& nachrichtenid)
{
    if (nachrichtenid.isEmpty())
        return false;
    const std::unique_ptr<QFile> notiz = Dateiersetzung::einfachedateiobjekt(pfad);
    return notiz && notiz->read(notizkopf).contains(QStringLiteral("Nachricht: %1<").arg(nachrichtenid).toUtf8());
}
