#include "office/serienbrief/Kuerzeltabelle.h"

#include "core/Textprozeduren.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <vector>

namespace Kuerzeltabelle {

namespace {

using F = Form;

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
    if (!datum.isValid() || datum.year() < 1 || datum.year() > 9999)
        return datum.toString(QStringLiteral("dd.MM.yyyy"));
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
    zwei(datum.year() / 100);
    zwei(datum.year() % 100);
    return text;
}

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
    QStringList namen;
    std::array<int, anzahl> spalte{};
    int pfand1 = -1;
    int pfand2 = -1;
};

const Spaltenplan& spaltenplan()
{
    static const Spaltenplan plan = [] {
        Spaltenplan p;
        const auto stelle = [&p](const QString& name) {
            if (!p.namen.contains(name))
                p.namen << name;
            return int(p.namen.indexOf(name));
        };
        for (int i = 0; i < anzahl; ++i)
            p.spalte[std::size_t(i)] = tabelle[std::size_t(i)].form == Form::Pfandsumme
                                           ? -1
                                           : stelle(QString::fromUtf8(tabelle[std::size_t(i)].feld));
        p.pfand1 = stelle(QStringLiteral("Pfand_1"));
        p.pfand2 = stelle(QStringLiteral("Pfand_2"));
        return p;
    }();
    return plan;
}

QString wertBilden(const Eintrag& e, int i, const std::function<QVariant(int)>& wert)
{
    const Spaltenplan& plan = spaltenplan();
    const int spalte = plan.spalte[std::size_t(i)];
    switch (e.form) {
    case Form::Text:
        return feldtextlesen(wert(spalte));
    case Form::Zahl: {
        const QVariant w = wert(spalte);
        return istLeer(w) ? QString() : QString::number(w.toLongLong());
    }
    case Form::Datum:
        return datumstext(wert(spalte));
    case Form::Betrag: {
        const QVariant w = wert(spalte);
        return istLeer(w) ? QString() : betragformatieren(betraglesen(w));
    }
    case Form::Pfandsumme:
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
    const qsizetype anfang = eintrag.indexOf(QStringLiteral("&&"));
    if (anfang < 0)
        return {};
    return eintrag.mid(anfang, 20).trimmed();
}

const QStringList& spalten()
{
    return spaltenplan().namen;
}

std::array<QString, anzahl> werte(const std::function<QVariant(int)>& wert)
{
    std::array<QString, anzahl> ergebnis;
    for (int i = 0; i < anzahl; ++i)
        ergebnis[std::size_t(i)] = wertBilden(tabelle[std::size_t(i)], i, wert).trimmed();
    return ergebnis;
}

void finanzwerteleeren(std::array<QString, anzahl>& werte)
{
    // Account, bank code, IBAN, BIC, bank, fee, account holder and the open
    // and charged amounts.
    for (const int i : {11, 12, 13, 14, 15, 16, 26, 27, 28, 29, 30, 31, 32})
        werte[std::size_t(i)].clear();
}

QString kuerzelersetzen(const QString& zeile, const std::array<QString, anzahl>& werte)
{
    // The line as pieces of the typed text and inserted values; only typed
    // pieces are searched for the next token.
    struct Stueck
    {
        QString text;
        bool eingesetzt = false;
    };
    // Every token begins with "&"; a line without one has nothing to replace.
    if (!zeile.contains(QLatin1Char('&')))
        return zeile;
    static const std::array<QString, anzahl> kuerzeltexte = [] {
        std::array<QString, anzahl> texte;
        for (int i = 0; i < anzahl; ++i)
            texte[std::size_t(i)] = QString::fromUtf8(tabelle[i].kuerzel);
        return texte;
    }();
    // A typed piece is a part of the line, so only the tokens the line
    // holds can be found in one: found once in a walk over its "&&".
    std::array<bool, anzahl> enthalten{};
    bool irgendeins = false;
    for (qsizetype stelle = zeile.indexOf(QLatin1String("&&")); stelle >= 0;
         stelle = zeile.indexOf(QLatin1String("&&"), stelle + 1)) {
        const QStringView rest = QStringView(zeile).mid(stelle);
        for (int i = 0; i < anzahl; ++i) {
            const QString& kuerzel = kuerzeltexte[std::size_t(i)];
            // Every token begins with "&&": its third character sorts
            // most of them out at once.
            if (rest.size() >= kuerzel.size() && rest[2] == kuerzel[2] && rest.first(kuerzel.size()) == kuerzel) {
                enthalten[std::size_t(i)] = true;
                irgendeins = true;
            }
        }
    }
    if (!irgendeins)
        return zeile;
    std::vector<Stueck> stuecke{{zeile, false}};
    for (int i = 0; i < anzahl; ++i) {
        if (!enthalten[std::size_t(i)])
            continue;
        const QString& kuerzel = kuerzeltexte[std::size_t(i)];
        // The pieces stay as they are unless a typed one holds the token.
        if (std::none_of(stuecke.begin(), stuecke.end(),
                         [&](const Stueck& s) { return !s.eingesetzt && s.text.contains(kuerzel); }))
            continue;
        std::vector<Stueck> neu;
        neu.reserve(stuecke.size());
        for (Stueck& stueck : stuecke) {
            if (stueck.eingesetzt || !stueck.text.contains(kuerzel)) {
                neu.push_back(std::move(stueck));
                continue;
            }
            qsizetype von = 0;
            for (qsizetype fund = stueck.text.indexOf(kuerzel); fund >= 0;
                 fund = stueck.text.indexOf(kuerzel, von)) {
                neu.push_back({stueck.text.mid(von, fund - von), false});
                neu.push_back({werte[i], true});
                von = fund + kuerzel.size();
            }
            neu.push_back({stueck.text.mid(von), false});
        }
        stuecke = std::move(neu);
    }
    QString ergebnis;
    for (const Stueck& stueck : stuecke)
        ergebnis += stueck.text;
    return ergebnis;
}

} // namespace Kuerzeltabelle
