#pragma once

#include "platform/Betrag.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVector>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The SEPA direct-debit file: ISO 20022 pain.008.001.08, one payment block
// ("CORE" or "B2B", sequence FRST/RCUR/OOFF/FNAL), a unique message id, the
// exact control sum, no postal addresses. Texts are kept to the EPC Latin
// set (umlauts and "ß" transliterated, other characters a blank) and to the
// schema's lengths. The file is written only by `beenden`, streamed as it
// is built under a temporary name that is renamed at the end: an abort or
// a failure leaves the file that was there before.
//
// Calls return 0 or the bank layer's codes: 301 IBAN, 302 BIC (also a
// missing one outside the EEA), 303 name, 304/305 payer name, 306 amount,
// 307 creditor identifier, 308 purpose, 309 mandate id, 310 mandate date,
// 311 execution date.
class Sepalastschrift
{
public:
    enum Ergebnis : int {
        ok = 0,
        ibanFalsch = 301,
        bicFalsch = 302,
        nameFehlt = 303,
        zahlerUngueltig = 304,
        betragFehlt = 306,
        glaeubigerFalsch = 307,
        verwendungFehlt = 308,
        mandatFehlt = 309,
        mandatsdatumFalsch = 310,
        datumFalsch = 311,
        keinKopf = 399,
    };

    struct Kopf
    {
        QString name;       // initiating party (the club)
        QString ktoinhaber; // creditor, holder of the account
        QString iban;
        QString bic;        // may be empty within the EEA
        QString refid;      // payment information id
        QString datum;      // requested collection date "dd.mm.yyyy"
        int art = 0;        // 0 CORE, 1 B2B
        int sequenz = 2;    // 0 FRST, 1 RCUR, 2 OOFF, 3 FNAL
        QString cdtrid;     // creditor identifier
    };

    struct Satz
    {
        QString refid;   // end-to-end id
        QString betrag;  // "12.50"
        QString zahler;
        QString iban;
        QString bic;
        QString verwendung;
        QString mandatid;
        QString mandatsdatum; // "dd.mm.yyyy"
    };

    // The target path; 1 (a handle) when its folder exists, else 0.
    int erstellen(const QString& pfad);
    // `nachrichtenid`: the message id of a file written before, whose note
    // is made anew; empty for a new, unique one.
    int init(const Kopf& kopf, const QString& nachrichtenid = QString());
    // Checks the record and keeps it; a refused record is not in the file.
    int hinzufuegen(const Satz& satz);
    // Writes the file with every kept record. False when it could not be
    // written (the old file stays); `fehler` then says why.
    bool beenden(QString* fehler = nullptr);

    int anzahl() const { return int(m_saetze.size()); }
    Betrag summe() const;
    QString dateiinhalt() const; // the XML as it is (or would be) written

    // The accompanying note of the file: creditor, date and every record
    // as an HTML table, texts escaped. False when it could not be written;
    // `fehler` then names the file and the reason.
    bool htmlExportieren(const QString& pfad, QString* fehler = nullptr) const;

    // The EPC Latin set: umlauts and "ß" transliterated, "&" as "+", every
    // other character outside the set a blank; cut to `laenge` characters.
    static QString epctext(const QString& text, int laenge);
    // Whether a debit from the account needs the debtor bank's BIC: only
    // outside the EEA (Switzerland, the United Kingdom, Monaco ...); within
    // it the IBAN alone will do.
    static bool bicerforderlich(const QString& iban);
    // The creditor identifier: country, check digits by ISO 7064 mod 97-10
    // over the national part (the business code is not part of it), the
    // business code, the national id.
    static bool glaeubigeridPruefen(const QString& id);

private:
    // A kept record: its amount and its texts (IBAN, BIC, payer, purpose,
    // mandate id, mandate date, reference), one after the other in
    // m_texte. Each is plain ASCII with nothing to escape in XML or HTML.
    static constexpr int textzahl = 7;
    struct Geprueft
    {
        Betrag betrag;
        std::size_t anfang = 0;
        std::array<std::uint8_t, textzahl> laengen{};
    };
    using Satztexte = std::array<std::string_view, textzahl>;
    Satztexte texte(const Geprueft& g) const;

    // Writes the XML as UTF-8 in pieces, each ending after a whole record,
    // to `abgeben`; stops at the first piece it refuses.
    bool xmlschreiben(const std::function<bool(QByteArrayView)>& abgeben) const;

    QString m_pfad;
    bool m_kopfOk = false;
    Kopf m_kopf;
    QDate m_faelligkeit; // the head's date, read once
    QString m_nachrichtenId;
    QVector<Geprueft> m_saetze;
    std::string m_texte; // every kept record's texts, in one block
};
