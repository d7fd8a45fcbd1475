#include "platform/bank/Sepalastschrift.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateistrom.h"
#include "platform/bank/Bankdaten.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QXmlStreamWriter>

namespace {

const char* const namensraum = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.08";
// The schema's limits: names and purpose as the EPC takes them, ids.
constexpr int namenslaenge = 70;
constexpr int verwendungslaenge = 140;
constexpr int idlaenge = 35;
// The file is handed on in pieces of about this many characters.
constexpr qsizetype stueckgroesse = 1 << 16;
const Betrag hoechstbetrag = *Betrag::lesen(u"999999999.99");

// "dd.mm.yyyy". The usual exact form is read by hand, as each record has
// a date and the general parser costs more than the rest of the record.
QDate datumlesen(const QString& text)
{
    const QString t = text.trimmed();
    const auto ziffern = [&t](int von, int anzahl) {
        int zahl = 0;
        for (int i = von; i < von + anzahl; ++i) {
            if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
                return -1;
            zahl = zahl * 10 + (t[i].unicode() - '0');
        }
        return zahl;
    };
    if (t.size() == 10 && t[2] == QLatin1Char('.') && t[5] == QLatin1Char('.')) {
        const int tag = ziffern(0, 2);
        const int monat = ziffern(3, 2);
        const int jahr = ziffern(6, 4);
        if (tag >= 0 && monat >= 0 && jahr >= 0)
            return QDate(jahr, monat, tag);
    }
    return QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
}

int mod97(const QString& ziffern)
{
    int rest = 0;
    for (const QChar c : ziffern)
        rest = (rest * 10 + c.digitValue()) % 97;
    return rest;
}

// Letters as 10 to 35, digits as they are; empty for any other character.
QString alsziffern(const QString& text)
{
    QString ziffern;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128)
            ziffern += c;
        else if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            ziffern += QString::number(c.unicode() - 'A' + 10);
        else
            return {};
    }
    return ziffern;
}

QString sequenzcode(int sequenz)
{
    static const char* const codes[] = {"FRST", "RCUR", "OOFF", "FNAL"};
    return QString::fromLatin1(codes[qBound(0, sequenz, 3)]);
}

void agent(QXmlStreamWriter& xml, const QString& name, const QString& bic)
{
    xml.writeStartElement(name);
    xml.writeStartElement(QStringLiteral("FinInstnId"));
    if (bic.isEmpty()) {
        xml.writeStartElement(QStringLiteral("Othr"));
        xml.writeTextElement(QStringLiteral("Id"), QStringLiteral("NOTPROVIDED"));
        xml.writeEndElement();
    } else {
        xml.writeTextElement(QStringLiteral("BICFI"), bic);
    }
    xml.writeEndElement();
    xml.writeEndElement();
}

void konto(QXmlStreamWriter& xml, const QString& name, const QString& iban)
{
    xml.writeStartElement(name);
    xml.writeStartElement(QStringLiteral("Id"));
    xml.writeTextElement(QStringLiteral("IBAN"), iban);
    xml.writeEndElement();
    xml.writeEndElement();
}

void partei(QXmlStreamWriter& xml, const QString& element, const QString& name)
{
    xml.writeStartElement(element);
    xml.writeTextElement(QStringLiteral("Nm"), name);
    xml.writeEndElement();
}

} // namespace

QString Sepalastschrift::epctext(const QString& text, int laenge)
{
    static const QString erlaubt = QStringLiteral("/-?:().,'+ ");
    QString aus;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case 0xC4: aus += QStringLiteral("Ae"); continue;
        case 0xD6: aus += QStringLiteral("Oe"); continue;
        case 0xDC: aus += QStringLiteral("Ue"); continue;
        case 0xE4: aus += QStringLiteral("ae"); continue;
        case 0xF6: aus += QStringLiteral("oe"); continue;
        case 0xFC: aus += QStringLiteral("ue"); continue;
        case 0xDF: aus += QStringLiteral("ss"); continue;
        case '&': aus += QLatin1Char('+'); continue;
        default: break;
        }
        const bool ascii = c.unicode() < 128;
        aus += ascii && (c.isLetterOrNumber() || erlaubt.contains(c)) ? c : QLatin1Char(' ');
    }
    return aus.left(laenge).trimmed();
}

bool Sepalastschrift::bicerforderlich(const QString& iban)
{
    // The EU's member states, Iceland, Liechtenstein and Norway.
    static const QStringList ewr = QStringLiteral("AT BE BG CY CZ DE DK EE ES FI FR GR HR HU IE IS IT LI LT LU LV MT NL "
                                                  "NO PL PT RO SE SI SK")
                                       .split(QLatin1Char(' '));
    return !ewr.contains(Bankdaten::ibannormalisieren(iban).left(2));
}

bool Sepalastschrift::glaeubigeridPruefen(const QString& id)
{
    const QString t = id.trimmed().toUpper().remove(QLatin1Char(' '));
    if (t.size() < 9 || t.size() > 35 || !t[0].isLetter() || !t[1].isLetter() || !t[2].isDigit() || !t[3].isDigit())
        return false;
    const QString national = t.mid(7);
    const QString ziffern = alsziffern(national + t.left(2) + QStringLiteral("00"));
    if (ziffern.isEmpty() || alsziffern(t.mid(4, 3)).isEmpty())
        return false;
    return 98 - mod97(ziffern) == t.mid(2, 2).toInt();
}

int Sepalastschrift::erstellen(const QString& pfad)
{
    m_pfad = pfad;
    m_kopfOk = false;
    m_saetze.clear();
    return QFileInfo(QFileInfo(pfad).absolutePath()).isDir() ? 1 : 0;
}

int Sepalastschrift::init(const Kopf& kopf)
{
    m_kopfOk = false;
    if (epctext(kopf.name, namenslaenge).isEmpty() || epctext(kopf.ktoinhaber, namenslaenge).isEmpty())
        return nameFehlt;
    if (const int fehler = Bankdaten::ibanpruefen(kopf.iban, kopf.bic); fehler != Bankdaten::ok)
        return fehler;
    if (!glaeubigeridPruefen(kopf.cdtrid))
        return glaeubigerFalsch;
    m_faelligkeit = datumlesen(kopf.datum);
    if (!m_faelligkeit.isValid())
        return datumFalsch;
    m_kopf = kopf;
    m_nachrichtenId = QStringLiteral("ZEB7-%1-%2")
                          .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz")))
                          .arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    m_kopfOk = true;
    return ok;
}

int Sepalastschrift::hinzufuegen(const Satz& satz)
{
    if (!m_kopfOk)
        return keinKopf;
    Geprueft g;
    if (Bankdaten::ibanpruefen(satz.iban, QString()) != Bankdaten::ok)
        return ibanFalsch;
    if (Bankdaten::ibanpruefen(satz.iban, satz.bic) != Bankdaten::ok
        || (Bankdaten::bicnormalisieren(satz.bic).isEmpty() && bicerforderlich(satz.iban)))
        return bicFalsch;
    g.zahler = epctext(satz.zahler, namenslaenge);
    if (g.zahler.isEmpty())
        return zahlerUngueltig;
    const auto betrag = Betrag::lesen(satz.betrag);
    if (!betrag || *betrag <= Betrag() || *betrag > hoechstbetrag || *betrag != betrag->gerundet(2))
        return betragFehlt;
    g.verwendung = epctext(satz.verwendung, verwendungslaenge);
    if (g.verwendung.isEmpty())
        return verwendungFehlt;
    g.mandatid = epctext(satz.mandatid, idlaenge);
    if (g.mandatid.isEmpty())
        return mandatFehlt;
    const QDate mandat = datumlesen(satz.mandatsdatum);
    if (!mandat.isValid() || mandat > m_faelligkeit)
        return mandatsdatumFalsch;
    g.mandatsdatum = mandat.toString(Qt::ISODate);
    g.betrag = *betrag;
    g.iban = Bankdaten::ibannormalisieren(satz.iban);
    g.bic = Bankdaten::bicnormalisieren(satz.bic);
    g.refid = epctext(satz.refid, idlaenge);
    if (g.refid.isEmpty())
        g.refid = QStringLiteral("NOTPROVIDED");
    m_saetze.append(g);
    return ok;
}

Betrag Sepalastschrift::summe() const
{
    Betrag s;
    for (const Geprueft& g : m_saetze)
        s += g.betrag;
    return s;
}

bool Sepalastschrift::xmlschreiben(const std::function<bool(const QString&)>& abgeben) const
{
    // The writer appends to `text`; whole records are handed on and
    // dropped from it as it grows, so the file is never in memory whole.
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QString::fromLatin1(namensraum));
    xml.writeStartElement(QStringLiteral("Document"));
    xml.writeStartElement(QStringLiteral("CstmrDrctDbtInitn"));
    const QString anzahltext = QString::number(m_saetze.size());
    const QString summentext = summe().text(2, QLatin1Char('.'));
    xml.writeStartElement(QStringLiteral("GrpHdr"));
    xml.writeTextElement(QStringLiteral("MsgId"), m_nachrichtenId);
    xml.writeTextElement(QStringLiteral("CreDtTm"),
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
    xml.writeTextElement(QStringLiteral("NbOfTxs"), anzahltext);
    xml.writeTextElement(QStringLiteral("CtrlSum"), summentext);
    partei(xml, QStringLiteral("InitgPty"), epctext(m_kopf.name, namenslaenge));
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("PmtInf"));
    const QString zahlungsid = epctext(m_kopf.refid, idlaenge);
    xml.writeTextElement(QStringLiteral("PmtInfId"), zahlungsid.isEmpty() ? m_nachrichtenId : zahlungsid);
    xml.writeTextElement(QStringLiteral("PmtMtd"), QStringLiteral("DD"));
    xml.writeTextElement(QStringLiteral("NbOfTxs"), anzahltext);
    xml.writeTextElement(QStringLiteral("CtrlSum"), summentext);
    xml.writeStartElement(QStringLiteral("PmtTpInf"));
    xml.writeStartElement(QStringLiteral("SvcLvl"));
    xml.writeTextElement(QStringLiteral("Cd"), QStringLiteral("SEPA"));
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("LclInstrm"));
    xml.writeTextElement(QStringLiteral("Cd"), m_kopf.art == 1 ? QStringLiteral("B2B") : QStringLiteral("CORE"));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("SeqTp"), sequenzcode(m_kopf.sequenz));
    xml.writeEndElement();
    xml.writeTextElement(QStringLiteral("ReqdColltnDt"), m_faelligkeit.toString(Qt::ISODate));
    partei(xml, QStringLiteral("Cdtr"), epctext(m_kopf.ktoinhaber, namenslaenge));
    konto(xml, QStringLiteral("CdtrAcct"), Bankdaten::ibannormalisieren(m_kopf.iban));
    agent(xml, QStringLiteral("CdtrAgt"), Bankdaten::bicnormalisieren(m_kopf.bic));
    xml.writeTextElement(QStringLiteral("ChrgBr"), QStringLiteral("SLEV"));
    xml.writeStartElement(QStringLiteral("CdtrSchmeId"));
    xml.writeStartElement(QStringLiteral("Id"));
    xml.writeStartElement(QStringLiteral("PrvtId"));
    xml.writeStartElement(QStringLiteral("Othr"));
    xml.writeTextElement(QStringLiteral("Id"), m_kopf.cdtrid.trimmed().toUpper().remove(QLatin1Char(' ')));
    xml.writeStartElement(QStringLiteral("SchmeNm"));
    xml.writeTextElement(QStringLiteral("Prtry"), QStringLiteral("SEPA"));
    for (int i = 0; i < 5; ++i)
        xml.writeEndElement();

    for (const Geprueft& g : m_saetze) {
        xml.writeStartElement(QStringLiteral("DrctDbtTxInf"));
        xml.writeStartElement(QStringLiteral("PmtId"));
        xml.writeTextElement(QStringLiteral("EndToEndId"), g.refid);
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("InstdAmt"));
        xml.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
        xml.writeCharacters(g.betrag.text(2, QLatin1Char('.')));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("DrctDbtTx"));
        xml.writeStartElement(QStringLiteral("MndtRltdInf"));
        xml.writeTextElement(QStringLiteral("MndtId"), g.mandatid);
        xml.writeTextElement(QStringLiteral("DtOfSgntr"), g.mandatsdatum);
        xml.writeEndElement();
        xml.writeEndElement();
        agent(xml, QStringLiteral("DbtrAgt"), g.bic);
        partei(xml, QStringLiteral("Dbtr"), g.zahler);
        konto(xml, QStringLiteral("DbtrAcct"), g.iban);
        xml.writeStartElement(QStringLiteral("RmtInf"));
        xml.writeTextElement(QStringLiteral("Ustrd"), g.verwendung);
        xml.writeEndElement();
        xml.writeEndElement();
        if (text.size() >= stueckgroesse) {
            if (!abgeben(text))
                return false;
            text.resize(0);
        }
    }
    xml.writeEndDocument();
    return abgeben(text);
}

QString Sepalastschrift::dateiinhalt() const
{
    QString inhalt;
    xmlschreiben([&inhalt](const QString& stueck) {
        inhalt += stueck;
        return true;
    });
    return inhalt;
}

bool Sepalastschrift::beenden()
{
    if (!m_kopfOk)
        return false;
    Dateistrom datei(m_pfad);
    return xmlschreiben([&datei](const QString& stueck) { return datei.schreiben(stueck.toUtf8()); })
           && datei.fertigstellen();
}

bool Sepalastschrift::htmlExportieren(const QString& pfad) const
{
    if (!m_kopfOk)
        return false;
    const auto e = [](const QString& t) { return t.toHtmlEscaped(); };
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>SEPA-Lastschrift"
                                  "</title></head><body>\n<h1>Begleitzettel SEPA-Lastschrift</h1>\n<p>");
    html += QStringLiteral("Gl&auml;ubiger: %1<br>IBAN: %2<br>BIC: %3<br>Gl&auml;ubiger-ID: %4<br>"
                           "Sammler-Referenz: %5<br>F&auml;lligkeit: %6<br>Nachricht: %7</p>\n")
                .arg(e(m_kopf.ktoinhaber), e(m_kopf.iban), e(m_kopf.bic), e(m_kopf.cdtrid), e(m_kopf.refid),
                     e(m_kopf.datum), e(m_nachrichtenId));
    html += QStringLiteral("<table border=\"1\">\n<tr><th>Zahlungspflichtiger</th><th>IBAN</th><th>BIC</th>"
                           "<th>Verwendung</th><th>Betrag</th><th>Mandat</th><th>Mandatsdatum</th></tr>\n");
    // Streamed like the file itself.
    Dateistrom datei(pfad);
    bool geschrieben = true;
    for (const Geprueft& g : m_saetze) {
        html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td>"
                               "<td>%7</td></tr>\n")
                    .arg(e(g.zahler), e(g.iban), e(g.bic), e(g.verwendung), g.betrag.text(2), e(g.mandatid),
                         e(g.mandatsdatum));
        if (html.size() >= stueckgroesse) {
            geschrieben = geschrieben && datei.schreiben(html.toUtf8());
            html.resize(0);
        }
    }
    html += QStringLiteral("</table>\n<p>Anzahl: %1, Summe: %2 EUR</p>\n</body></html>\n")
                .arg(m_saetze.size())
                .arg(summe().text(2));
    return geschrieben && datei.schreiben(html.toUtf8()) && datei.fertigstellen();
}
