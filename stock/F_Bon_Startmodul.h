#pragma once

#include <QDialog>

#include <array>
#include <memory>

class Mitgliederlistenzugriff;
class F_Bon_Personen;
class roCommand;
class roListBox;
class sevText;

// "Bon-Berechnung": chooses or creates a voucher event file (".BON"),
// lists its serving persons and opens the person and takings windows.
// The open file's path is in `kontoname`; it is written when the user
// leaves it and the list was changed.
class F_Bon_Startmodul : public QDialog
{
    Q_OBJECT

public:
    explicit F_Bon_Startmodul(const Mitgliederlistenzugriff& mitglieder, QWidget* parent = nullptr);
    ~F_Bon_Startmodul() override;

    void aktivieren();

    sevText* kom = nullptr;
    roListBox* li = nullptr;
    std::array<roCommand*, 2> lineu{};
    roCommand* lilsch = nullptr;
    roCommand* neueskonto = nullptr;
    roCommand* berechnen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

    F_Bon_Personen& personen() { return *m_personen; }
    bool dateigeaendert() const { return m_geaendert; }

    void dateiGewaehlt();
    void neueskontoKlick();
    void lineuKlick(int index);
    void lilschKlick();
    void berechnenKlick();
    void hilfeKlick();
    void abbvKlick();
    void knoepfepruefen();

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    void bondateilesen();
    // False when the file could not be written: the list then stays.
    bool bondateispeichern();
    void dateiWaehlen(const QString& name);

    std::unique_ptr<F_Bon_Personen> m_personen;
    QString m_gewaehlt; // the entry of the open file
    bool m_geaendert = false;
    bool m_geschlossen = false;
};

// The menu item "B&on-Berechnung".
void bonberechnungzeigen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent);
