#pragma once

#include <QString>

#include <array>

// The creditor data and the choices of the SEPA window, as kept in
// "frmSEPA.txt" in the data folder.
struct Sepawahl
{
    // Creditor data.
    QString name;       // txtName
    QString ktoinhaber; // txtKtoInh
    QString iban;       // txtIBAN
    QString bic;        // txtBIC
    QString refid;      // txtRefId
    QString datum;      // txtDatum, execution date
    QString cdtrid;     // txtCdtrId
    int lastschriftart = 0; // cmbLcCode: 0 Basis, 1 Firmen
    int sequenz = 2;        // cmbSeqType: 0 Erst, 1 Folge, 2 Einmal, 3 letztmalig
    QString mandatsdatum;   // datmandat, for members without their own

    // Choices for building the list.
    QString verwendung;  // txtVerwendung
    int option = 0;      // optizahlungen: 0 yearly … 3 monthly, 4 open amounts
    bool konverwendung = false;
    bool konselekt = false;
    bool konidart = false;
    std::array<bool, 5> kon{}; // kon(0) Standgeld, (1) fees, (2) costs, (3) hours, (4) settle

    static QString pfad(); // datenordner + "frmSEPA.txt"

    // Reads the file over the values given (a file of an earlier version
    // ends after line 11, 12, 14 or 15 and leaves the rest as it is); false
    // when there is no file, or when one stands there that cannot be read
    // (a link leading nowhere included): `fehler` then names it and the
    // reason. kon(0) is never read.
    bool lesen(const QString& datei = pfad(), QString* fehler = nullptr);
    // The 19 lines, written whole, as UTF-8 behind the byte-order mark:
    // only this program reads the file, so a creditor's name keeps every
    // letter typed (the bank file spells it in its own characters). An
    // older file without the mark reads as Windows-1252.
    bool schreiben(const QString& datei = pfad(), QString* fehler = nullptr) const;
};
