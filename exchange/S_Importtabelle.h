#pragma once

#include "platform/Datenbank.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class roCommand;

// "Datenimport aus Datenbanken und Tabellenkalkulationen": how to prepare
// a CSV file, choosing it with a preview, mapping its columns to 35 member
// fields, and the run. The rules live in Csvimport.
class S_Importtabelle : public QDialog
{
    Q_OBJECT

public:
    // `zeilenanzahl` gives the rows of the main list, `beenden` ends the
    // program run at once after a run.
    S_Importtabelle(std::function<int()> zeilenanzahl, std::function<void()> beenden, QWidget* parent = nullptr);
    ~S_Importtabelle() override;

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    QTabWidget* SSTab1 = nullptr;
    QPlainTextEdit* t = nullptr;
    roCommand* comoeffnen = nullptr; // "comöffnen"
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    std::array<QLineEdit*, 35> Text2{};
    std::array<QComboBox*, 35> kom{};
    roCommand* ok = nullptr;
    QLabel* bez = nullptr;
    roCommand* abbv = nullptr;

    QString importdatei;

    void comoeffnenKlick();
    void okKlick();
    void tabgewechselt();

private:
    void aufbauen();
    QWidget* vorbereitungsseite();
    QWidget* dateiseite();
    QWidget* zuordnungsseite();
    QWidget* ausfuehrungsseite();
    roCommand* blaetterknopf(bool vor, int index);

    Datenbank m_db;
    std::function<int()> m_zeilenanzahl;
    std::function<void()> m_beenden;
};

// The menu item "&Import aus CSV-Datei".
void csvimportzeigen(std::function<int()> zeilenanzahl, std::function<void()> beenden, QWidget* parent);

// The hint text of the first tab.
QString csvimporthinweis();
