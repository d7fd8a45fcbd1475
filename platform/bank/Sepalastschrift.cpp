#include "platform/bank/Sepalastschrift.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateistrom.h"
#include "platform/bank/Bankdaten.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QXmlStreamWriter>

#include <string>
#include <string_view>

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

// "yyyy-mm-dd" of a date with a four-digit year, as Qt::ISODate gives it.
QString isodatum(QDate datum)
{
    char16_t text[10] = {0, 0, 0, 0, u'-', 0, 0, u'-', 0, 0};
    const auto ziffern = [&text](int stelle, int anzahl, int zahl) {
        for (int i = stelle + anzahl - 1; i >= stelle; --i, zahl /= 10)
            text[i] = char16_t(u'0' + zahl % 10);
    };
    ziffern(0, 4, datum.year());
    ziffern(5, 2, datum.month());
    ziffern(8, 2, datum.day());
    return QString(reinterpret_cast<const QChar*>(text), 10);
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

// A text as UTF-8 with "<", ">", "&" and '"' escaped, as both the XML
// writer and QString::toHtmlEscaped escape them. Checked texts are plain
// ASCII: those are copied without a temporary.
void maskiertAnhaengen(std::string& ziel, QStringView text)
{
    const size_t anfang = ziel.size();
    ziel.resize(anfang + size_t(text.size()));
    char* platz = ziel.data() + anfang;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80 || c == '<' || c == '>' || c == '&' || c == '"') {
            // The rest from the first such character, escaped as a whole.
            ziel.resize(anfang + size_t(i));
            ziel += text.sliced(i).toString().toHtmlEscaped().toStdString();
            return;
        }
        platz[i] = char(c);
    }
}

// A piece of a file built in `text`, handed on without a copy.
QByteArrayView alsStueck(const std::string& text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// The records of the file in the form the XML writer gives them with
// automatic formatting: each element on a line of its own, indented by
// four blanks a level; an element with only text on one line.
class Satzzeilen
{
public:
    explicit Satzzeilen(std::string& ziel) : m_ziel(ziel) {}

    void oeffnen(std::string_view name, std::string_view attribute = {})
    {
        einruecken();
        m_ziel += '<';
        m_ziel += name;
        m_ziel += attribute;
        m_ziel += '>';
        ++m_tiefe;
    }
    void schliessen(std::string_view name)
    {
        --m_tiefe;
        einruecken();
        schlusstag(name);
    }
    void text(std::string_view name, QStringView wert, std::string_view attribute = {})
    {
        oeffnen(name, attribute);
        --m_tiefe;
        maskiertAnhaengen(m_ziel, wert);
        schlusstag(name);
    }
    // An element around a single text element.
    void umschlossen(std::string_view aussen, std::string_view name, QStringView wert)
    {
        oeffnen(aussen);
        text(name, wert);
        schliessen(aussen);
    }

private:
    void einruecken()
    {
        static constexpr char zeilenanfang[] = "\n                                        ";
        m_ziel.append(zeilenanfang, size_t(1 + 4 * m_tiefe));
    }
    void schlusstag(std::string_view name)
    {
        m_ziel += "</";
        m_ziel += name;
        m_ziel += '>';
    }

    std::string& m_ziel;
    int m_tiefe = 3; // Document, CstmrDrctDbtInitn, PmtInf
};

} // namespace

QString Sepalastschrift::epctext(const QString& text, int laenge)
{
    static constexpr std::string_view erlaubt = "/-?:().,'+ ";
    // Written into place: at most two characters for each one read, and
    // nothing once the length is reached, as the rest is cut off anyway.
    QString aus(std::min<qsizetype>(2 * text.size(), qsizetype(laenge) + 1), Qt::Uninitialized);
    char16_t* ziel = reinterpret_cast<char16_t*>(aus.data());
    qsizetype n = 0;
    const auto zwei = [&](char a, char b) {
        ziel[n++] = char16_t(a);
        ziel[n++] = char16_t(b);
    };
    for (const QChar c : text) {
        if (n >= laenge)
            break;
        const char16_t z = c.unicode();
        switch (z) {
        case 0xC4: zwei('A', 'e'); continue;
        case 0xD6: zwei('O', 'e'); continue;
        case 0xDC: zwei('U', 'e'); continue;
        case 0xE4: zwei('a', 'e'); continue;
        case 0xF6: zwei('o', 'e'); continue;
        case 0xFC: zwei('u', 'e'); continue;
        case 0xDF: zwei('s', 's'); continue;
        case '&': ziel[n++] = u'+'; continue;
        default: break;
        }
        const bool passt = (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9')
                           || (z < 128 && erlaubt.find(char(z)) != std::string_view::npos);
        ziel[n++] = passt ? z : u' ';
    }
    aus.truncate(std::min<qsizetype>(n, laenge));
    return aus.trimmed();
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
    // The IBAN is checked before the BIC: a wrong IBAN is named as such.
    const int konto = Bankdaten::ibanpruefen(satz.iban, satz.bic);
    if (konto == Bankdaten::ibanFalsch)
        return ibanFalsch;
    g.bic = Bankdaten::bicnormalisieren(satz.bic);
    if (konto != Bankdaten::ok || (g.bic.isEmpty() && bicerforderlich(satz.iban)))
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
    g.mandatsdatum = isodatum(mandat);
    g.betrag = *betrag;
    g.iban = Bankdaten::ibannormalisieren(satz.iban);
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

bool Sepalastschrift::xmlschreiben(const std::function<bool(QByteArrayView)>& abgeben) const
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

    // The records, the bulk of the file, are written as UTF-8 in the
    // writer's own form; the writer closes the document after them.
    if (!abgeben(text.toUtf8()))
        return false;
    text.resize(0);
    std::string stueck;
    stueck.reserve(stueckgroesse + 4096);
    Satzzeilen z(stueck);
    for (const Geprueft& g : m_saetze) {
        z.oeffnen("DrctDbtTxInf");
        z.umschlossen("PmtId", "EndToEndId", g.refid);
        z.text("InstdAmt", g.betrag.text(2, QLatin1Char('.')), " Ccy=\"EUR\"");
        z.oeffnen("DrctDbtTx");
        z.oeffnen("MndtRltdInf");
        z.text("MndtId", g.mandatid);
        z.text("DtOfSgntr", g.mandatsdatum);
        z.schliessen("MndtRltdInf");
        z.schliessen("DrctDbtTx");
        z.oeffnen("DbtrAgt");
        z.oeffnen("FinInstnId");
        if (g.bic.isEmpty())
            z.umschlossen("Othr", "Id", u"NOTPROVIDED");
        else
            z.text("BICFI", g.bic);
        z.schliessen("FinInstnId");
        z.schliessen("DbtrAgt");
        z.umschlossen("Dbtr", "Nm", g.zahler);
        z.oeffnen("DbtrAcct");
        z.umschlossen("Id", "IBAN", g.iban);
        z.schliessen("DbtrAcct");
        z.umschlossen("RmtInf", "Ustrd", g.verwendung);
        z.schliessen("DrctDbtTxInf");
        if (stueck.size() >= size_t(stueckgroesse)) {
            if (!abgeben(alsStueck(stueck)))
                return false;
            stueck.clear();
        }
    }
    if (!stueck.empty() && !abgeben(alsStueck(stueck)))
        return false;
    xml.writeEndDocument();
    return abgeben(text.toUtf8());
}

QString Sepalastschrift::dateiinhalt() const
{
    QString inhalt;
    xmlschreiben([&inhalt](QByteArrayView stueck) {
        inhalt += QString::fromUtf8(stueck);
        return true;
    });
    return inhalt;
}

bool Sepalastschrift::beenden()
{
    if (!m_kopfOk)
        return false;
    Dateistrom datei(m_pfad);
    return xmlschreiben([&datei](QByteArrayView stueck) { return datei.schreiben(stueck); })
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
    // Streamed like the file itself, each row written as UTF-8 cell by cell.
    Dateistrom datei(pfad);
    bool geschrieben = datei.schreiben(html.toUtf8());
    std::string stueck;
    stueck.reserve(stueckgroesse + 4096);
    const auto zelle = [&stueck](QStringView text) {
        stueck += "<td>";
        maskiertAnhaengen(stueck, text);
        stueck += "</td>";
    };
    for (const Geprueft& g : m_saetze) {
        stueck += "<tr>";
        zelle(g.zahler);
        zelle(g.iban);
        zelle(g.bic);
        zelle(g.verwendung);
        zelle(g.betrag.text(2));
        zelle(g.mandatid);
        zelle(g.mandatsdatum);
        stueck += "</tr>\n";
        if (stueck.size() >= size_t(stueckgroesse)) {
            geschrieben = geschrieben && datei.schreiben(alsStueck(stueck));
            stueck.clear();
        }
    }
    stueck += QStringLiteral("</table>\n<p>Anzahl: %1, Summe: %2 EUR</p>\n</body></html>\n")
                  .arg(m_saetze.size())
                  .arg(summe().text(2))
                  .toStdString();
    return geschrieben && datei.schreiben(alsStueck(stueck)) && datei.fertigstellen();
}
