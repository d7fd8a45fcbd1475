#include "platform/bank/Sepalastschrift.h"

#include "platform/Dateiersetzung.h"
#include "platform/Dateistrom.h"
#include "platform/bank/Bankdaten.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

const char* const namensraum = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.08";
// The schema's limits: names and purpose as the EPC takes them, ids.
constexpr int namenslaenge = 70;
constexpr int verwendungslaenge = 140;
constexpr int idlaenge = 35;
// The file is handed on in pieces of about this many bytes: large enough
// to go to the file without a copy.
constexpr qsizetype stueckgroesse = Dateistrom::blockgroesse;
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
void isodatumAnhaengen(std::string& ziel, QDate datum)
{
    char text[10] = {0, 0, 0, 0, '-', 0, 0, '-', 0, 0};
    const auto ziffern = [&text](int stelle, int anzahl, int zahl) {
        for (int i = stelle + anzahl - 1; i >= stelle; --i, zahl /= 10)
            text[i] = char('0' + zahl % 10);
    };
    int jahr = 0, monat = 0, tag = 0;
    datum.getDate(&jahr, &monat, &tag); // one conversion for all three
    ziffern(0, 4, jahr);
    ziffern(5, 2, monat);
    ziffern(8, 2, tag);
    ziel.append(text, sizeof text);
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

// A piece of a file built in `text`, handed on without a copy.
QByteArrayView alsStueck(const std::string& text)
{
    return QByteArrayView(text.data(), qsizetype(text.size()));
}

// Every record written by `schreiben` into `stueck`, handed on to `abgeben`
// whenever the piece is full; what is left of the last stays in `stueck`.
// False at the first piece refused.
template <typename Saetze, typename Schreiben>
bool stueckweise(const Saetze& saetze, std::string& stueck, Schreiben schreiben,
                 const std::function<bool(QByteArrayView)>& abgeben)
{
    stueck.reserve(stueckgroesse + 4096);
    for (const auto& satz : saetze) {
        schreiben(satz);
        if (stueck.size() >= size_t(stueckgroesse)) {
            if (!abgeben(alsStueck(stueck)))
                return false;
            stueck.clear();
        }
    }
    return true;
}

// The texts of a record in the order they are checked and kept.
enum Feld : int { ibanfeld, bicfeld, zahlerfeld, verwendungsfeld, mandatfeld, mandatsdatumsfeld, referenzfeld,
                  feldzahl, betragsfeld = feldzahl };

// A record's part of a file as fixed text between its fields: built once
// from the layout, then each record copies the pieces and its own texts.
class Satzvorlage
{
public:
    explicit Satzvorlage(char dezimalzeichen) : m_dezimalzeichen(dezimalzeichen) {}

    void text(std::string_view text) { m_stuecke.back().text += text; }
    void feld(Feld feld)
    {
        m_stuecke.back().feld = feld;
        m_stuecke.emplace_back();
    }

    template <typename Texte>
    void schreiben(std::string& ziel, const Texte& texte, const Betrag& betrag) const
    {
        for (const Stueck& s : m_stuecke) {
            ziel += s.text;
            if (s.feld == betragsfeld)
                betrag.textAnhaengen(ziel, 2, m_dezimalzeichen);
            else if (s.feld >= 0)
                ziel += texte[s.feld];
        }
    }

private:
    struct Stueck
    {
        std::string text;
        int feld = -1; // after the text; -1: none
    };
    std::vector<Stueck> m_stuecke{1};
    char m_dezimalzeichen;
};

// The records of the file in the form the XML writer gives them with
// automatic formatting: each element on a line of its own, indented by
// four blanks a level; an element with only text on one line.
class Satzzeilen
{
public:
    explicit Satzzeilen(Satzvorlage& ziel) : m_ziel(ziel) {}

    void oeffnen(std::string_view name, std::string_view attribute = {})
    {
        einruecken();
        m_ziel.text("<");
        m_ziel.text(name);
        m_ziel.text(attribute);
        m_ziel.text(">");
        ++m_tiefe;
    }
    void schliessen(std::string_view name)
    {
        --m_tiefe;
        einruecken();
        schlusstag(name);
    }
    void text(std::string_view name, Feld feld, std::string_view attribute = {})
    {
        oeffnen(name, attribute);
        --m_tiefe;
        m_ziel.feld(feld);
        schlusstag(name);
    }
    void festerText(std::string_view name, std::string_view wert)
    {
        oeffnen(name);
        --m_tiefe;
        m_ziel.text(wert);
        schlusstag(name);
    }
    // An element around a single text element.
    void umschlossen(std::string_view aussen, std::string_view name, Feld feld)
    {
        oeffnen(aussen);
        text(name, feld);
        schliessen(aussen);
    }

private:
    void einruecken()
    {
        m_ziel.text("\n");
        m_ziel.text(std::string(size_t(4 * m_tiefe), ' '));
    }
    void schlusstag(std::string_view name)
    {
        m_ziel.text("</");
        m_ziel.text(name);
        m_ziel.text(">");
    }

    Satzvorlage& m_ziel;
    int m_tiefe = 3; // Document, CstmrDrctDbtInitn, PmtInf
};

// A direct-debit transaction; without the debtor's BIC its agent is
// "NOTPROVIDED".
Satzvorlage xmlsatz(bool mitBic)
{
    Satzvorlage v('.');
    Satzzeilen z(v);
    z.oeffnen("DrctDbtTxInf");
    z.umschlossen("PmtId", "EndToEndId", referenzfeld);
    z.text("InstdAmt", betragsfeld, " Ccy=\"EUR\"");
    z.oeffnen("DrctDbtTx");
    z.oeffnen("MndtRltdInf");
    z.text("MndtId", mandatfeld);
    z.text("DtOfSgntr", mandatsdatumsfeld);
    z.schliessen("MndtRltdInf");
    z.schliessen("DrctDbtTx");
    z.oeffnen("DbtrAgt");
    z.oeffnen("FinInstnId");
    if (mitBic) {
        z.text("BICFI", bicfeld);
    } else {
        z.oeffnen("Othr");
        z.festerText("Id", "NOTPROVIDED");
        z.schliessen("Othr");
    }
    z.schliessen("FinInstnId");
    z.schliessen("DbtrAgt");
    z.umschlossen("Dbtr", "Nm", zahlerfeld);
    z.oeffnen("DbtrAcct");
    z.umschlossen("Id", "IBAN", ibanfeld);
    z.schliessen("DbtrAcct");
    z.umschlossen("RmtInf", "Ustrd", verwendungsfeld);
    z.schliessen("DrctDbtTxInf");
    return v;
}

// A row of the accompanying note; the amount with a decimal comma.
Satzvorlage htmlzeile()
{
    Satzvorlage v(',');
    v.text("<tr>");
    for (const Feld spalte : {zahlerfeld, ibanfeld, bicfeld, verwendungsfeld, betragsfeld, mandatfeld, mandatsdatumsfeld}) {
        v.text("<td>");
        v.feld(spalte);
        v.text("</td>");
    }
    v.text("</tr>\n");
    return v;
}

// What an ASCII character becomes in the EPC Latin set: itself, "&" a
// "+", any other outside the set a blank.
constexpr std::array<char, 128> epcAscii = [] {
    std::array<char, 128> tabelle{};
    for (int z = 0; z < 128; ++z) {
        const bool passt = (z >= 'a' && z <= 'z') || (z >= 'A' && z <= 'Z') || (z >= '0' && z <= '9')
                           || std::string_view("/-?:().,'+ ").find(char(z)) != std::string_view::npos;
        tabelle[size_t(z)] = passt ? char(z) : z == '&' ? '+' : ' ';
    }
    return tabelle;
}();

// The EPC Latin form of `text` appended to `ziel` as epctext gives it;
// gives its length.
std::size_t epcAnhaengen(std::string& ziel, QStringView text, qsizetype laenge)
{
    const std::size_t anfang = ziel.size();
    // Written into place: at most two characters for each one read, and
    // nothing once the length is reached, as the rest is cut off anyway.
    ziel.resize(anfang + size_t(std::min(2 * text.size(), laenge + 1)));
    char* aus = ziel.data() + anfang;
    qsizetype n = 0;
    const auto zwei = [&](char a, char b) {
        aus[n++] = a;
        aus[n++] = b;
    };
    for (const QChar c : text) {
        if (n >= laenge)
            break;
        const char16_t z = c.unicode();
        if (z < 128) {
            aus[n++] = epcAscii[z];
            continue;
        }
        switch (z) {
        case 0xC4: zwei('A', 'e'); break;
        case 0xD6: zwei('O', 'e'); break;
        case 0xDC: zwei('U', 'e'); break;
        case 0xE4: zwei('a', 'e'); break;
        case 0xF6: zwei('o', 'e'); break;
        case 0xFC: zwei('u', 'e'); break;
        case 0xDF: zwei('s', 's'); break;
        default: aus[n++] = ' '; break;
        }
    }
    // Cut to the length, then the blanks at both ends dropped.
    qsizetype ende = std::min(n, laenge);
    while (ende > 0 && aus[ende - 1] == ' ')
        --ende;
    qsizetype beginn = 0;
    while (beginn < ende && aus[beginn] == ' ')
        ++beginn;
    if (beginn > 0)
        std::memmove(aus, aus + beginn, size_t(ende - beginn));
    ziel.resize(anfang + size_t(ende - beginn));
    return size_t(ende - beginn);
}

} // namespace

QString Sepalastschrift::epctext(const QString& text, int laenge)
{
    std::string aus;
    epcAnhaengen(aus, text, std::max(laenge, 0));
    return QString::fromLatin1(aus.data(), qsizetype(aus.size()));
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
    m_texte.clear();
    return QFileInfo(QFileInfo(pfad).absolutePath()).isDir() ? 1 : 0;
}

int Sepalastschrift::init(const Kopf& kopf, const QString& nachrichtenid)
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
    m_nachrichtenId = !nachrichtenid.isEmpty()
                          ? nachrichtenid
                          : QStringLiteral("ZEB7-%1-%2")
                                .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmsszzz")))
                                .arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'));
    m_kopfOk = true;
    return ok;
}

int Sepalastschrift::hinzufuegen(const Satz& satz)
{
    if (!m_kopfOk)
        return keinKopf;
    // The IBAN is checked before the BIC: a wrong IBAN is named as such.
    QString iban, bic;
    const int konto = Bankdaten::ibanpruefen(satz.iban, satz.bic, iban, bic);
    if (konto == Bankdaten::ibanFalsch)
        return ibanFalsch;
    if (konto != Bankdaten::ok || (bic.isEmpty() && bicerforderlich(iban)))
        return bicFalsch;
    // The texts are kept as they are checked; a refused record takes its
    // own back out.
    Geprueft g;
    g.anfang = m_texte.size();
    const auto abgelehnt = [this, &g](int fehler) {
        m_texte.resize(g.anfang);
        return fehler;
    };
    // Plain ASCII: letters and digits, or the fixed reference.
    const auto anhaengen = [this, &g](Feld feld, QStringView text) {
        for (const QChar c : text)
            m_texte += char(c.unicode());
        g.laengen[feld] = std::uint8_t(text.size());
    };
    anhaengen(ibanfeld, iban);
    anhaengen(bicfeld, bic);
    const auto epc = [this, &g](Feld feld, const QString& text, int laenge) {
        g.laengen[feld] = std::uint8_t(epcAnhaengen(m_texte, text, laenge));
        return g.laengen[feld] > 0;
    };
    if (!epc(zahlerfeld, satz.zahler, namenslaenge))
        return abgelehnt(zahlerUngueltig);
    const auto betrag = Betrag::lesen(satz.betrag);
    if (!betrag || *betrag <= Betrag() || *betrag > hoechstbetrag || *betrag != betrag->gerundet(2))
        return abgelehnt(betragFehlt);
    g.betrag = *betrag;
    if (!epc(verwendungsfeld, satz.verwendung, verwendungslaenge))
        return abgelehnt(verwendungFehlt);
    if (!epc(mandatfeld, satz.mandatid, idlaenge))
        return abgelehnt(mandatFehlt);
    const QDate mandat = datumlesen(satz.mandatsdatum);
    if (!mandat.isValid() || mandat > m_faelligkeit)
        return abgelehnt(mandatsdatumFalsch);
    const std::size_t datumsanfang = m_texte.size();
    isodatumAnhaengen(m_texte, mandat);
    g.laengen[mandatsdatumsfeld] = std::uint8_t(m_texte.size() - datumsanfang);
    if (!epc(referenzfeld, satz.refid, idlaenge))
        anhaengen(referenzfeld, u"NOTPROVIDED");
    m_saetze.append(g);
    return ok;
}

Sepalastschrift::Satztexte Sepalastschrift::texte(const Geprueft& g) const
{
    static_assert(feldzahl == textzahl);
    Satztexte t;
    std::size_t pos = g.anfang;
    for (int i = 0; i < textzahl; ++i) {
        t[i] = std::string_view(m_texte).substr(pos, g.laengen[i]);
        pos += g.laengen[i];
    }
    return t;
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
    static const Satzvorlage mitBic = xmlsatz(true), ohneBic = xmlsatz(false);
    std::string stueck;
    const auto satzSchreiben = [this, &stueck](const Geprueft& g) {
        const Satztexte t = texte(g);
        (t[bicfeld].empty() ? ohneBic : mitBic).schreiben(stueck, t, g.betrag);
    };
    if (!stueckweise(m_saetze, stueck, satzSchreiben, abgeben))
        return false;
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

bool Sepalastschrift::beenden(QString* fehler)
{
    if (!m_kopfOk)
        return false;
    Dateistrom datei(m_pfad);
    const bool geschrieben = xmlschreiben([&datei](QByteArrayView stueck) { return datei.schreiben(stueck); })
                             && datei.fertigstellen();
    if (fehler)
        *fehler = datei.fehler();
    return geschrieben;
}

bool Sepalastschrift::htmlExportieren(const QString& pfad, QString* fehler) const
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
    // Streamed like the file itself, each row its texts between fixed cells.
    Dateistrom datei(pfad);
    const std::function<bool(QByteArrayView)> abgeben = [&datei](QByteArrayView stueck) {
        return datei.schreiben(stueck);
    };
    static const Satzvorlage zeile = htmlzeile();
    std::string stueck;
    const auto zeileSchreiben = [this, &stueck](const Geprueft& g) { zeile.schreiben(stueck, texte(g), g.betrag); };
    const bool geschrieben = abgeben(html.toUtf8()) && stueckweise(m_saetze, stueck, zeileSchreiben, abgeben);
    stueck += QStringLiteral("</table>\n<p>Anzahl: %1, Summe: %2 EUR</p>\n</body></html>\n")
                  .arg(m_saetze.size())
                  .arg(summe().text(2))
                  .toStdString();
    const bool fertig = geschrieben && datei.schreiben(alsStueck(stueck)) && datei.fertigstellen();
    if (fehler)
        *fehler = datei.fehler();
    return fertig;
}
