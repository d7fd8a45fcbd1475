#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <optional>

// What the bank-data layer needs of one bank code.
struct Bankeintrag
{
    QString name;         // the bank's name, blanks at both ends removed
    QString bic;          // empty when no record of the bank code carries one
    QString pruefmethode; // the two-character account check method
};

// The Bundesbank bank-code file ("blz_YYYYMMDD.txt"): fixed-width records in
// ISO-8859-1, one line each, several lines per bank code (feature "1" is the
// bank's main record, "2" a branch). Read once into a table keyed by the
// eight-digit bank code.
class Bankleitzahlendatei
{
public:
    // Reads the file; a missing or unreadable file gives an empty table.
    static Bankleitzahlendatei lesen(const QString& pfad);

    // The newest "blz_*.txt" in the folder (the date in the name decides),
    // or the empty text when the folder holds none.
    static QString neuesteIn(const QString& ordner);

    bool leer() const { return m_eintraege.isEmpty(); }
    qsizetype anzahl() const { return m_eintraege.size(); }
    std::optional<Bankeintrag> finden(const QString& blz) const;

private:
    void aufnehmen(QByteArrayView zeile);

    QHash<QString, Bankeintrag> m_eintraege;
};
