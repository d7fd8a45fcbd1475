#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The twelve values of a sheet of address labels, each kept as the text of
// its dialog field: margins, label size and spacing in millimetres, labels
// across and down, the label the next print begins on, and a shift of the
// whole print. The label print reads them whenever it needs them and moves
// the start label on as it goes, so the next run continues on a partly used
// sheet.
class Etikettenwerte
{
public:
    enum Feld {
        randlinks, randoben, etikettbreite, etiketthoehe, spaltenabstand, zeilenabstand,
        spaltenzahl, zeilenzahl, startspalte, startzeile, verschiebunglinks, verschiebungoben,
        anzahl
    };

    static constexpr double twipsProMillimeter = 56.7;

    // Every field holds its default.
    Etikettenwerte();

    static QString vorgabe(int feld);

    const QString& text(int feld) const { return m_texte.at(feld); }
    void setText(int feld, const QString& text) { m_texte.at(feld) = text; }
    // The field's text read as a whole number (0 for no number).
    int zahl(int feld) const;

    // The rule of a field that the user leaves, applied to that field alone.
    void feldVerlassen(int feld);
    // The check on closing the dialog: label height and column distance
    // above 200 become 200. True when one of them was cut.
    bool schliessenPruefen();

    // The label file: the first 10 lines give the fields up to the start
    // row, the next two the shifts; whatever is missing or blank takes its
    // default. False (all defaults) when the file does not exist.
    bool dateiLesen(const QString& pfad);
    // False when the file could not be written; `fehler` names it and the reason.
    bool dateiSchreiben(const QString& pfad, QString* fehler = nullptr) const;
    QStringList zeilen() const;
    // Takes up to twelve lines as they stand (a serial-letter file).
    void zeilenUebernehmen(const QStringList& zeilen);

    // The edges of the label the print is at, in twips from the printer's
    // origin.
    double etikettlinks() const;
    double etikettoben() const;
    // Moves the start label on by one; true when the sheet is full and the
    // next label starts a new page.
    bool etikettweiterschalten();

    static QString dateiname() { return QStringLiteral("Etikettengroesse_ZEB7.ZEB"); }

private:
    std::array<QString, anzahl> m_texte;
};
