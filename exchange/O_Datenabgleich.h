#pragma once

#include "platform/Datenbank.h"
#include "platform/Laufwerke.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class roCommand;

// "Datenabgleich": writes the exchange file for another installation of
// the club's data and merges one from it. The file format lives in
// Datenabgleichsdatei, the merge in Datenabgleich.
class O_Datenabgleich : public QDialog
{
    Q_OBJECT

public:
    explicit O_Datenabgleich(QWidget* parent = nullptr);
    ~O_Datenabgleich() override;

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    QPlainTextEdit* t = nullptr;
    std::array<QCheckBox*, 7> kon{};
    QLabel* Label1 = nullptr;
    QComboBox* Drive = nullptr;
    QProgressBar* meter = nullptr;
    roCommand* exportknopf = nullptr; // "export"
    roCommand* importknopf = nullptr; // "import"
    roCommand* abbv = nullptr;

    void exportKlick();
    void importKlick();

private:
    void aufbauen();
    QString laufwerksanzeige() const;
    QString dateipfad() const;

    Datenbank m_db;
    QVector<Laufwerk> m_laufwerke;
};

// The menu item "Daten&abgleich": hourglass, then the window modally.
void datenabgleichzeigen(QWidget* parent);

// The hint text of the window, its lines joined by CR LF.
QString datenabgleichhinweis();
