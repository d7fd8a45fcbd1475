#include "finance/sepa/lastschrift/Begleitzettel.h"

#include "platform/Dateiersetzung.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

namespace {

// What the file holds for its note: its head and every debit.
struct Dateiinhalt
{
    QString nachrichtenid;
    Sepalastschrift::Kopf kopf;
    QVector<Sepalastschrift::Satz> saetze;
};

QString datumstext(const QString& iso)
{
    return QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("dd.MM.yyyy"));
}

int sequenz(const QString& code)
{
    const QStringList codes{QStringLiteral("FRST"), QStringLiteral("RCUR"), QStringLiteral("OOFF"),
                            QStringLiteral("FNAL")};
    return std::max(0, int(codes.indexOf(code)));
}

// Where an element stands: the names of the elements around it, the
// nearest last, joined by "/" ("Dbtr/Nm").
bool endetMit(const QStringList& pfad, QLatin1StringView ende)
{
    return pfad.join(QLatin1Char('/')).endsWith(ende);
}

// A text element of the head, by where it stands.
void kopfwert(Dateiinhalt& d, const QStringList& pfad, const QString& wert)
{
    Sepalastschrift::Kopf& k = d.kopf;
    if (endetMit(pfad, QLatin1StringView("GrpHdr/MsgId")))
        d.nachrichtenid = wert;
    else if (endetMit(pfad, QLatin1StringView("InitgPty/Nm")))
        k.name = wert;
    else if (endetMit(pfad, QLatin1StringView("PmtInf/PmtInfId")))
        k.refid = wert;
    else if (endetMit(pfad, QLatin1StringView("LclInstrm/Cd")))
        k.art = wert == QLatin1String("B2B") ? 1 : 0;
    else if (endetMit(pfad, QLatin1StringView("SeqTp")))
        k.sequenz = sequenz(wert);
    else if (endetMit(pfad, QLatin1StringView("ReqdColltnDt")))
        k.datum = datumstext(wert);
    else if (endetMit(pfad, QLatin1StringView("Cdtr/Nm")))
        k.ktoinhaber = wert;
    else if (endetMit(pfad, QLatin1StringView("CdtrAcct/Id/IBAN")))
        k.iban = wert;
    else if (endetMit(pfad, QLatin1StringView("CdtrAgt/FinInstnId/BICFI")))
        k.bic = wert;
    else if (endetMit(pfad, QLatin1StringView("CdtrSchmeId/Id/PrvtId/Othr/Id")))
        k.cdtrid = wert;
}

// A text element of a debit, by where it stands.
void satzwert(Sepalastschrift::Satz& s, const QStringList& pfad, const QString& wert)
{
    if (endetMit(pfad, QLatin1StringView("PmtId/EndToEndId")))
        s.refid = wert;
    else if (endetMit(pfad, QLatin1StringView("InstdAmt")))
        s.betrag = wert;
    else if (endetMit(pfad, QLatin1StringView("MndtId")))
        s.mandatid = wert;
    else if (endetMit(pfad, QLatin1StringView("DtOfSgntr")))
        s.mandatsdatum = datumstext(wert);
    else if (endetMit(pfad, QLatin1StringView("DbtrAgt/FinInstnId/BICFI")))
        s.bic = wert;
    else if (endetMit(pfad, QLatin1StringView("Dbtr/Nm")))
        s.zahler = wert;
    else if (endetMit(pfad, QLatin1StringView("DbtrAcct/Id/IBAN")))
        s.iban = wert;
    else if (endetMit(pfad, QLatin1StringView("RmtInf/Ustrd")))
        s.verwendung = wert;
}

// The file read whole; nothing (`grund` saying why) when it is no bank
// file of this program.
std::optional<Dateiinhalt> lesen(const QString& datei, QString& grund)
{
    const std::unique_ptr<QFile> f = Dateiersetzung::einfachedateiobjekt(datei);
    if (!f) {
        grund = Dateiersetzung::oeffnungsgrund(datei, errno);
        return std::nullopt;
    }
    Dateiinhalt d;
    QXmlStreamReader xml(f.get());
    QStringList pfad;
    bool imSatz = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("DrctDbtTxInf"))
                imSatz = false;
            pfad.removeLast();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        pfad << xml.name().toString();
        if (xml.name() == QLatin1String("DrctDbtTxInf")) {
            d.saetze.append(Sepalastschrift::Satz());
            imSatz = true;
            continue;
        }
        if (pfad.size() < 3)
            continue;
        const bool mitText = QStringList{QStringLiteral("MsgId"), QStringLiteral("Nm"), QStringLiteral("PmtInfId"),
                                         QStringLiteral("Cd"), QStringLiteral("SeqTp"), QStringLiteral("ReqdColltnDt"),
                                         QStringLiteral("IBAN"), QStringLiteral("BICFI"), QStringLiteral("Id"),
                                         QStringLiteral("EndToEndId"), QStringLiteral("InstdAmt"),
                                         QStringLiteral("MndtId"), QStringLiteral("DtOfSgntr"), QStringLiteral("Ustrd")}
                                 .contains(pfad.last());
        if (!mitText || (pfad.last() == QLatin1String("Id") && !endetMit(pfad, QLatin1StringView("Othr/Id"))))
            continue;
        const QString wert = xml.readElementText();
        if (imSatz)
            satzwert(d.saetze.last(), pfad, wert);
        else
            kopfwert(d, pfad, wert);
        pfad.removeLast(); // readElementText stands on the element's end
    }
    if (xml.hasError() || d.nachrichtenid.isEmpty() || d.saetze.isEmpty()) {
        grund = QStringLiteral("sie ist keine vollständige Datenträgerdatei");
        return std::nullopt;
    }
    return d;
}

} // namespace

namespace Begleitzettel {

bool ausDatei(const QString& datei, const QString& notiz, QString* fehler)
{
    QString grund;
    const std::optional<Dateiinhalt> inhalt = lesen(datei, grund);
    Sepalastschrift zettel;
    bool gelesen = inhalt && zettel.erstellen(notiz) == 1 && zettel.init(inhalt->kopf, inhalt->nachrichtenid) == 0;
    for (int i = 0; gelesen && i < inhalt->saetze.size(); ++i)
        gelesen = zettel.hinzufuegen(inhalt->saetze[i]) == 0;
    if (!gelesen) {
        if (fehler)
            *fehler = Dateiersetzung::schrittfehler(
                QStringLiteral("Lesen von"), datei,
                grund.isEmpty() ? QStringLiteral("ihre Angaben sind keine gültige Datenträgerdatei") : grund);
        return false;
    }
    return zettel.htmlExportieren(notiz, fehler);
}

} // namespace Begleitzettel
