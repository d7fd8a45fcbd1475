#pragma once

#include "stock/Abschreibung.h"

#include <QDialog>

#include <array>

class roCommand;
class roListBox;
class sevText;

// "Abschreibungs-Objekte": the depreciation objects, the derivation of
// their values as the user leaves a field, the object list and the
// yearly table. The rules live in Abschreibung.
class F_Abschreibungen : public QDialog
{
    Q_OBJECT

public:
    explicit F_Abschreibungen(QWidget* parent = nullptr);

    void aktivieren();

    roListBox* li = nullptr;
    sevText* t = nullptr;
    sevText* tdat = nullptr;
    std::array<sevText*, 7> tz{};
    std::array<roCommand*, 2> lineu{};
    roCommand* lilsch = nullptr;
    roCommand* abschreibunglisten = nullptr;
    roCommand* abschreibungberechnen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

    void liKlick();
    void lineuKlick(int index);
    void lilschKlick();
    void tzBetreten(int feld);
    void tzVerlassen(int feld);
    void tdatVerlassen();
    void abschreibunglistenKlick();
    void abschreibungberechnenKlick();
    void hilfeKlick();
    void abbvKlick();

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    void schalterpruefen();
    Abschreibung::Werte werte() const;
    void werteZeigen(const Abschreibung::Werte& w);
    QVector<QStringList> zeilen() const;

    bool m_geschlossen = false;
};

// The menu item "&Abschreibungen".
void abschreibungenzeigen(QWidget* parent);
