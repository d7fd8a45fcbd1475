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

QString datumstext(const QVariant& wert)
{
    if (istLeer(wert))
        return {};
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().date().toString(QStringLiteral("dd.MM.yyyy"));
    return feldtextlesen(wert);
}

QString wertBilden(const Eintrag& e, const std::function<QVariant(const QString&)>& feld)
{
    switch (e.form) {
    case Form::Text:
        return feldtextlesen(feld(QString::fromUtf8(e.feld)));
    case Form::Zahl: {
        const QVariant wert = feld(QString::fromUtf8(e.feld));
        return istLeer(wert) ? QString() : QString::number(wert.toLongLong());
    }
    case Form::Datum:
        return datumstext(feld(QString::fromUtf8(e.feld)));
    case Form::Betrag: {
        const QVariant wert = feld(QString::fromUtf8(e.feld));
        return istLeer(wert) ? QString() : betragformatieren(betraglesen(wert));
    }
    case Form::Pfandsumme:
        return betragformatieren(betraglesen(feld(QStringLiteral("Pfand_1")))
                                 + betraglesen(feld(QStringLiteral("Pfand_2"))));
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

std::array<QString, anzahl> werte(const std::function<QVariant(const QString&)>& feld)
{
    std::array<QString, anzahl> ergebnis;
    for (int i = 0; i < anzahl; ++i)
        ergebnis[i] = wertBilden(tabelle[i], feld).trimmed();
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
    std::vector<Stueck> stuecke{{zeile, false}};
    for (int i = 0; i < anzahl; ++i) {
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
