/*
 * Turns a member's column values into the texts of a serial letter's placeholders and puts them
 * into its lines. One table ties token, column and format together, and a position in it
 * identifies a placeholder throughout. werte() reads the columns by way of spaltenplan(), formats
 * them and packs them into a Kuerzelwerte; finanzwerteleeren() can blank some of them afterwards.
 * Kuerzelzeile cuts a typed line into text and table positions, and fuellen() joins these pieces
 * with the packed values.
 */
#include "office/serienbrief/Kuerzeltabelle.h"

#include "core/Textprozeduren.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <vector>

namespace Kuerzeltabelle {

namespace {

using F = Form;

// The order is part of the contract: finanzwerteleeren() names entries by position, packed values
// are stored in this order, and Kuerzelzeile searches the tokens in it. A moved or inserted entry
// means adjusting those positions, and a new one also means raising `anzahl`.
const std::array<Eintrag, anzahl> tabelle{{
    {"Mitgliedsnummer", "&&mtgnr&", "Mitgliedsnr", F::Text},
    {"Nachname", "&&nachn&", "Nachname", F::Text},
    {"Vorname", "&&vorn&", "Vorname", F::Text},
    {"Anrede", "&&anrede&", "Anrede", F::Text},
    {"Straße", "&&straße&", "Strasse", F::Text},
    {"Postleitzahl", "&&plz&", "PLZ", F::Text},
    {"Wohnort", "&&ort&", "Ort", F::Text},
    {"Telefon", "&&tel&", "Tel_Privat", F::Text},
    {"Telefon geschäftl.", "&&telgesch&", "Tel_Gesch", F::Text},
    {"FAX", "&&fax&", "FAX", F::Text},
    {"Funktelefon", "&&funktel&", "Tel_Funk", F::Text},
    {"Kontonummer", "&&konto&", "Kontonr", F::Text},
    {"Bankleitzahl", "&&blz&", "BLZ", F::Text},
    {"IBAN", "&&iban&", "IBAN", F::Text},
    {"BIC", "&&bic&", "BIC", F::Text},
    {"Kreditinstitut", "&&bank&", "Bank", F::Text},
    {"Mitgliedsbeitrag", "&&beitrag&", "Beitrag", F::Betrag},
    {"Titel", "&&titel&", "Titel", F::Text},
    {"Abteilung", "&&abteilung&", "Abteilung", F::Text},
    {"Rang", "&&Rang&", "Rang", F::Text},
    {"Geburtsdatum", "&&gebdat&", "Geburtsdatum", F::Datum},
    {"Eintrittsdatum", "&&eindat&", "Eintrittsdatum", F::Datum},
    {"Hochzeitsdatum", "&&hochdat&", "Hochzeitsdatum", F::Datum},
    {"Austrittsdatum", "&&ausdat&", "Austrittsdatum", F::Datum},
    {"Sportpass-Nummer", "&&sportpass&", "Sportpassnr", F::Text},
    {"Wettkampfpass-Nummer", "&&wettkampfpass&", "Wettkampfpassnr", F::Text},
    {"Kontoinhaber", "&&kontoinhaber&", "Kontoinhaber", F::Text},
    {"Offene Beiträge", "&&offbeit&", "Beitrag_offen", F::Betrag},
    {"Pflichtstundensatz", "&&pflistd&", "Pflichtstunden", F::Betrag},
    {"Ersatzleistung", "&&ersatzleistung&", "Ersatzleistung", F::Betrag},
    {"Standgeld", "&&standgeld&", "Standgeld", F::Betrag},
    {"Offene Arbeitspflichtstunden", "&&offstd&", "Stunden_offen", F::Betrag},
    {"Offene Kosten", "&&offkost&", "Kosten_offen", F::Betrag},
    {"E-Mailadresse", "&&email&", "Mail", F::Text},
    {"Geburtsort", "&&gebort&", "Geburtsort", F::Text},
    {"Beruf", "&&beruf&", "Beruf", F::Text},
    {"Pfand eins", "&&pfand1&", "Pfand_1", F::Betrag},
    {"Pfand zwei", "&&pfand2&", "Pfand_2", F::Betrag},
    {"Pfand Summe", "&&pfandsumme&", "", F::Pfandsumme},
    {"Pfandart eins", "&&pfandart1&", "Pfandart_1", F::Text},
    {"Pfandart zwei", "&&pfandart2&", "Pfandart_2", F::Text},
    {"Mandanten-ID", "&&id&", "ID", F::Zahl},
}};

// No value, a null or a blank text counts as empty. A numeric 0 does not, so a fee of zero is
// still formatted.
bool istLeer(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return true;
    return wert.typeId() == QMetaType::QString && wert.toString().trimmed().isEmpty();
}

// "dd.MM.yyyy", put together by hand: a run over the whole club formats
// four dates per member.
QString datumstext(const QDate& datum)
{
    // The code below has room for four year digits only; other years and invalid dates take Qt's
    // own way.
    if (!datum.isValid() || datum.year() < 1 || datum.year() > 9999)
        return datum.toString(QStringLiteral("dd.MM.yyyy"));
    // The text starts uninitialised, so exactly ten characters must be written: 2 + 1 + 2 + 1 + 2
    // + 2.
    QString text(10, Qt::Uninitialized);
    QChar* z = text.data();
    const auto zwei = [&z](int wert) {
        *z++ = QLatin1Char(char('0' + wert / 10));
        *z++ = QLatin1Char(char('0' + wert % 10));
    };
    zwei(datum.day());
    *z++ = QLatin1Char('.');
    zwei(datum.month());
    *z++ = QLatin1Char('.');
    // The year goes out in two halves: 2024 as 20 and 24.
    zwei(datum.year() / 100);
    zwei(datum.year() % 100);
    return text;
}

// Real date values are formatted; anything else that is not empty, such as a date held as text,
// goes through feldtextlesen().
QString datumstext(const QVariant& wert)
{
    if (istLeer(wert))
        return {};
    if (wert.typeId() == QMetaType::QDate)
        return datumstext(wert.toDate());
    if (wert.typeId() == QMetaType::QDateTime)
        return datumstext(wert.toDateTime().date());
    return feldtextlesen(wert);
}

// Where each entry's column stands in spalten(); the pledge sum reads
// both pledges.
struct Spaltenplan
{
    // `namen` is what spalten() hands out; the numbers below are positions in it, not in the
    // table.
    QStringList namen;
    std::array<int, anzahl> spalte{};
    int pfand1 = -1;
    int pfand2 = -1;
};

const Spaltenplan& spaltenplan()
{
    // Built once on the first call and shared from then on, so the reference stays valid and
    // column positions do not change during a run.
    static const Spaltenplan plan = [] {
        Spaltenplan p;
        // Gives a column's position and adds it on first sight, so a column used twice is still
        // read under one number.
        const auto stelle = [&p](const QString& name) {
            if (!p.namen.contains(name))
                p.namen << name;
            return int(p.namen.indexOf(name));
        };
        // The pledge sum has no column of its own and gets -1, which must not reach `wert`. As it
        // is entry 38, the entries after it stand one column lower: entry 39, Pfandart_1, reads
        // column 38.
        for (int i = 0; i < anzahl; ++i)
            p.spalte[std::size_t(i)] = tabelle[std::size_t(i)].form == Form::Pfandsumme
                                           ? -1
                                           : stelle(QString::fromUtf8(tabelle[std::size_t(i)].feld));
        // Both pledges are already listed through entries 36 and 37, so this only finds their
        // positions.
        p.pfand1 = stelle(QStringLiteral("Pfand_1"));
        p.pfand2 = stelle(QStringLiteral("Pfand_2"));
        return p;
    }();
    return plan;
}

QString wertBilden(const Eintrag& e, int i, const std::function<QVariant(int)>& wert)
{
    // `wert` expects a column position, not the table position i; the two differ after the pledge
    // sum.
    const Spaltenplan& plan = spaltenplan();
    const int spalte = plan.spalte[std::size_t(i)];
    switch (e.form) {
    case Form::Text:
        return feldtextlesen(wert(spalte));
    case Form::Zahl: {
        const QVariant w = wert(spalte);
        // An empty number stays an empty text instead of turning into "0".
        return istLeer(w) ? QString() : QString::number(w.toLongLong());
    }
    case Form::Datum:
        return datumstext(wert(spalte));
    case Form::Betrag: {
        const QVariant w = wert(spalte);
        return istLeer(w) ? QString() : betragformatieren(betraglesen(w));
    }
    case Form::Pfandsumme:
        // Unlike a single amount, the sum is not checked for empty pledges and is formatted in
        // every case.
        return betragformatieren(betraglesen(wert(plan.pfand1)) + betraglesen(wert(plan.pfand2)));
    }
    return {};
}

} // namespace

const std::array<Eintrag, anzahl>& eintraege()
{
    return tabelle;
}

QString pickereintrag(int i)
{
    const Eintrag& e = tabelle.at(i);
    return QString::fromUtf8(e.beschreibung) + QStringLiteral(" -> ") + QString::fromUtf8(e.kuerzel);
}

QString kuerzelAusPickereintrag(const QString& eintrag)
{
    // "Nachname -> &&nachn&" gives "&&nachn&". The longest token, "&&ersatzleistung&", has 17
    // characters and so fits into the 20 taken; a text without "&&" gives an empty result.
    const qsizetype anfang = eintrag.indexOf(QStringLiteral("&&"));
    if (anfang < 0)
        return {};
    return eintrag.mid(anfang, 20).trimmed();
}

const QStringList& spalten()
{
    return spaltenplan().namen;
}

Kuerzelwerte::Kuerzelwerte(const std::array<QString, anzahl>& werte)
{
    // The values are taken as given, without the trimming that werte() does.
    Aufbau aufbau;
    for (const QString& wert : werte)
        aufbau.anhaengen(wert);
    *this = aufbau.fertig();
}

Kuerzelwerte::operator std::array<QString, anzahl>() const
{
    std::array<QString, anzahl> werte;
    for (int i = 0; i < anzahl; ++i)
        werte[std::size_t(i)] = (*this)[i].toString();
    return werte;
}

void Kuerzelwerte::Aufbau::anhaengen(QStringView wert)
{
    // Only the end of each value is kept, as its start is the end of the one before. "12", "Beck"
    // and an empty value give the ends 2, 6 and 6, so value 1 is the four characters from 2 on,
    // and value 2 is empty.
    Q_ASSERT(m_anzahl < anzahl);
    m_puffer.append(wert);
    m_ende[std::size_t(m_anzahl++)] = std::uint32_t(m_puffer.size());
}

Kuerzelwerte Kuerzelwerte::Aufbau::fertig()
{
    // All 42 values must have been appended, empty ones too, or the ends would not match the
    // table.
    Q_ASSERT(m_anzahl == anzahl);
    Kuerzelwerte werte;
    // A text of its own of exactly this length; the building room stays
    // for the next member.
    if (!m_puffer.isEmpty())
        werte.m_text = QString(m_puffer.constData(), m_puffer.size());
    werte.m_ende = m_ende;
    // Text and count go back to zero so that the builder can be used again. The old ends may stay,
    // as the next 42 values overwrite them.
    m_puffer.resize(0);
    m_anzahl = 0;
    return werte;
}

Kuerzelwerte werte(const std::function<QVariant(int)>& wert, const std::function<bool(int, QString&)>& text)
{
    const Spaltenplan& plan = spaltenplan();
    Kuerzelwerte::Aufbau aufbau;
    // Reused for all columns, so `text` must set it whenever it returns true; otherwise an earlier
    // column's text would be taken.
    QString gelesen;
    for (int i = 0; i < anzahl; ++i) {
        // The direct way is tried for text entries only, and only if `text` was given; when it
        // returns false, the value comes through `wert` as usual.
        const Eintrag& e = tabelle[std::size_t(i)];
        // A text column's own text is what feldtextlesen gives.
        const QString wertText = e.form == Form::Text && text && text(plan.spalte[std::size_t(i)], gelesen)
                                     ? gelesen
                                     : wertBilden(e, i, wert);
        aufbau.anhaengen(QStringView(wertText).trimmed());
    }
    return aufbau.fertig();
}

void finanzwerteleeren(Kuerzelwerte& werte)
{
    // Account, bank code, IBAN, BIC, bank, fee, account holder, the open
    // and charged amounts, and the deposits with their sum and kinds (the
    // member's finance data hold them too).
    static constexpr std::array<int, 18> finanzwerte{11, 12, 13, 14, 15, 16, 26, 27, 28,
                                                     29, 30, 31, 32, 36, 37, 38, 39, 40};
    // The views passed on point into `werte` itself, so the new values are built apart and
    // assigned only after the last one has been copied.
    Kuerzelwerte::Aufbau aufbau;
    for (int i = 0; i < anzahl; ++i)
        aufbau.anhaengen(std::find(finanzwerte.begin(), finanzwerte.end(), i) != finanzwerte.end() ? QStringView()
                                                                                                     : werte[i]);
    werte = aufbau.fertig();
}

QString kuerzelersetzen(const QString& zeile, const std::array<QString, anzahl>& werte)
{
    return Kuerzelzeile(zeile).einsetzen(werte);
}

Kuerzelzeile::Kuerzelzeile(const QString& zeile)
{
    // The line as pieces of the typed text and tokens; only typed pieces
    // are searched for the next token.
    m_stuecke.push_back({zeile, -1});
    // Every token begins with "&"; a line without one has nothing to replace.
    if (!zeile.contains(QLatin1Char('&')))
        return;
    static const std::array<QString, anzahl> kuerzeltexte = [] {
        std::array<QString, anzahl> texte;
        for (int i = 0; i < anzahl; ++i)
            texte[std::size_t(i)] = QString::fromUtf8(tabelle[std::size_t(i)].kuerzel);
        return texte;
    }();
    // Table order decides where tokens overlap: in "&&tel&&vorn&" the first name, entry 2, is
    // found before the telephone, entry 7, which leaves the typed text "&&tel" in front of it.
    for (int i = 0; i < anzahl; ++i) {
        const QString& kuerzel = kuerzeltexte[std::size_t(i)];
        // The pieces stay as they are unless a typed one holds the token.
        if (std::none_of(m_stuecke.begin(), m_stuecke.end(),
                         [&](const Stueck& s) { return s.kuerzel < 0 && s.text.contains(kuerzel); }))
            continue;
        std::vector<Stueck> neu;
        // One hit in the middle of a piece turns it into three, hence two more.
        neu.reserve(m_stuecke.size() + 2);
        for (Stueck& stueck : m_stuecke) {
            if (stueck.kuerzel >= 0 || !stueck.text.contains(kuerzel)) {
                // Moving is allowed because the old list is replaced as a whole after this loop.
                neu.push_back(std::move(stueck));
                continue;
            }
            // `von` is the end of the last hit. For "Hallo &&vorn&!" the pieces are "Hallo ",
            // entry 2 and "!"; empty typed pieces are left out.
            qsizetype von = 0;
            for (qsizetype fund = stueck.text.indexOf(kuerzel); fund >= 0; fund = stueck.text.indexOf(kuerzel, von)) {
                if (fund > von)
                    neu.push_back({stueck.text.mid(von, fund - von), -1});
                neu.push_back({QString(), i});
                von = fund + kuerzel.size();
            }
            if (von < stueck.text.size())
                neu.push_back({stueck.text.mid(von), -1});
        }
        m_stuecke = std::move(neu);
    }
}

QString Kuerzelzeile::einsetzen(const std::array<QString, anzahl>& werte) const
{
    // A line without a token is given back as it is, without a copy.
    if (m_stuecke.size() == 1 && m_stuecke.front().kuerzel < 0)
        return m_stuecke.front().text;
    QString ergebnis;
    fuellen(werte, ergebnis);
    return ergebnis;
}

void Kuerzelzeile::einsetzen(const Kuerzelwerte& werte, QString& ziel) const
{
    fuellen(werte, ziel);
}

template<typename Werte>
void Kuerzelzeile::fuellen(const Werte& werte, QString& ziel) const
{
    // Works for both kinds of values, as it only takes views; these point into the pieces and
    // `werte`, which outlive the call.
    const auto text = [&werte](const Stueck& s) -> QStringView {
        return s.kuerzel < 0 ? QStringView(s.text) : QStringView(werte[s.kuerzel]);
    };
    // The length is added up first so that the target grows at most once, however many pieces
    // follow.
    qsizetype laenge = 0;
    for (const Stueck& s : m_stuecke)
        laenge += text(s).size();
    ziel.resize(0);
    ziel.reserve(laenge);
    for (const Stueck& s : m_stuecke)
        ziel.append(text(s));
}

} // namespace Kuerzeltabelle
