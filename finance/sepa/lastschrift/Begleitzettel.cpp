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
#include <iterator>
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

// Where a text of the file stands (the end of its path), and what it
// sets: in the head, or in the debit being read.
template <typename Ziel>
struct Stelle
{
    const char* ende;
    void (*setzen)(Ziel&, const QString&);
};

const Stelle<Dateiinhalt> kopfstellen[] = {
    {"GrpHdr/MsgId", [](Dateiinhalt& d, const QString& w) { d.nachrichtenid = w; }},
    {"InitgPty/Nm", [](Dateiinhalt& d, const QString& w) { d.kopf.name = w; }},
    {"PmtInf/PmtInfId", [](Dateiinhalt& d, const QString& w) { d.kopf.refid = w; }},
    {"LclInstrm/Cd", [](Dateiinhalt& d, const QString& w) { d.kopf.art = w == QLatin1String("B2B") ? 1 : 0; }},
    {"SeqTp", [](Dateiinhalt& d, const QString& w) { d.kopf.sequenz = sequenz(w); }},
    {"ReqdColltnDt", [](Dateiinhalt& d, const QString& w) { d.kopf.datum = datumstext(w); }},
    {"Cdtr/Nm", [](Dateiinhalt& d, const QString& w) { d.kopf.ktoinhaber = w; }},
    {"CdtrAcct/Id/IBAN", [](Dateiinhalt& d, const QString& w) { d.kopf.iban = w; }},
    {"CdtrAgt/FinInstnId/BICFI", [](Dateiinhalt& d, const QString& w) { d.kopf.bic = w; }},
    {"CdtrSchmeId/Id/PrvtId/Othr/Id", [](Dateiinhalt& d, const QString& w) { d.kopf.cdtrid = w; }},
};

const Stelle<Sepalastschrift::Satz> satzstellen[] = {
    {"PmtId/EndToEndId", [](Sepalastschrift::Satz& s, const QString& w) { s.refid = w; }},
    {"InstdAmt", [](Sepalastschrift::Satz& s, const QString& w) { s.betrag = w; }},
    {"MndtId", [](Sepalastschrift::Satz& s, const QString& w) { s.mandatid = w; }},
    {"DtOfSgntr", [](Sepalastschrift::Satz& s, const QString& w) { s.mandatsdatum = datumstext(w); }},
    {"DbtrAgt/FinInstnId/BICFI", [](Sepalastschrift::Satz& s, const QString& w) { s.bic = w; }},
    {"Dbtr/Nm", [](Sepalastschrift::Satz& s, const QString& w) { s.zahler = w; }},
    {"DbtrAcct/Id/IBAN", [](Sepalastschrift::Satz& s, const QString& w) { s.iban = w; }},
    {"RmtInf/Ustrd", [](Sepalastschrift::Satz& s, const QString& w) { s.verwendung = w; }},
};

// Sets what the text `wert` at `pfad` stands for; whether it stands for
// anything.
template <typename Ziel, std::size_t n>
bool setzen(const Stelle<Ziel> (&stellen)[n], Ziel& ziel, const QStringList& pfad, const QString& wert)
{
    const QString weg = pfad.join(QLatin1Char('/'));
    for (const Stelle<Ziel>& stelle : stellen)
        if (weg.endsWith(QLatin1String(stelle.ende))) {
            stelle.setzen(ziel, wert);
            return true;
        }
    return false;
}

// Whether the element at the end of `pfad` holds a text the note needs:
// one of the places above.
template <typename Ziel, std::size_t n>
bool gesucht(const Stelle<Ziel> (&stellen)[n], const QStringList& pfad)
{
    const QString weg = pfad.join(QLatin1Char('/'));
    return std::any_of(std::begin(stellen), std::end(stellen),
                       [&weg](const Stelle<Ziel>& s) { return weg.endsWith(QLatin1String(s.ende)); });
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
        // Where an element stands: the names of the elements around it,
        // the nearest last ("Dbtr/Nm").
        if (imSatz ? !gesucht(satzstellen, pfad) : !gesucht(kopfstellen, pfad))
            continue;
        const QString wert = xml.readElementText();
        if (imSatz)
            setzen(satzstellen, d.saetze.last(), pfad, wert);
        else
            setzen(kopfstellen, d, pfad, wert);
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
