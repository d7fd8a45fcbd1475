#pragma once

#include "core/klasseneditor/Slottabelle.h"

// The age-class table as the class editor edits it. Field order: name,
// number, sex ("Männlich", "Weiblich", "Egal"), first and last birth year,
// annual fee, duty hours, substitute payment, range fee.
class Klassentabelle : public Slottabelle
{
public:
    enum Feld { Name, Nummer, Geschlecht, JahrVon, JahrBis, Beitrag, Pflichtstunden, Ersatzleistung, Standgeld };
    static constexpr int feldanzahl = 9;
    static constexpr int erstesJahr = 1901; // the year fields' range
    static constexpr int letztesJahr = 2099;

    static QStringList geschlechter(); // the pick list, index 0 to 2

    int anzahl() const override;
    QString name(int slot) const override;
    QStringList zellen(int slot) const override;
    QStringList felder(int slot) const override;
    QString eingabefehler(const QStringList& felder) const override;
    void uebernehmen(int slot, const QStringList& felder) override;
    void leeren(int slot) override;
    void vorbelegen() override;
    QString dateipfad() const override;
    bool speichern(QString* grund, QString* dateifehler = nullptr) override;

    // Raises (+1) or lowers (-1) every birth year that is set; 0 stays 0.
    void jahreverschieben(int jahre);
    // The four amounts of every slot to 0.
    void betraegeleeren();
};
