#pragma once

#include "finance/Jahresabschluss.h"
#include "platform/Datenbank.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QListWidget;
class QProgressBar;
class roCommand;
class sevText;

// "Jahres-Abschluß": the criteria, the code and the run. The rules live in
// Jahresabschluss.
class S_Jahresabschluss : public QDialog
{
    Q_OBJECT

public:
    explicit S_Jahresabschluss(QWidget* parent = nullptr);
    ~S_Jahresabschluss() override;

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    std::array<QCheckBox*, 14> kon{};
    std::array<QListWidget*, 2> li{};
    sevText* tdat = nullptr;
    sevText* t = nullptr;
    QProgressBar* meter = nullptr;
    roCommand* starten = nullptr;
    roCommand* befehl1 = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

    void startenKlick();
    void befehl1Klick();
    void hilfeKlick();

private:
    void aufbauen();
    Jahresabschluss::Auswahl auswahl() const;
    QVector<Jahresabschluss::Art> markierte(int liste) const;

    Datenbank m_db;
    std::array<QVector<Jahresabschluss::Art>, 2> m_arten; // li(0) honours, li(1) results
};

// The menu item "&Jahresabschluß": hourglass, then the window modally.
void jahresabschlusszeigen(QWidget* parent);
