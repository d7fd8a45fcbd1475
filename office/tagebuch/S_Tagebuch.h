#pragma once

#include "office/tagebuch/Tagebuch.h"

#include <QDialog>

#include <array>
#include <memory>

class Datenbank;
class QCheckBox;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class roCommand;
class roListBox;
class sevText;

// "Tagebuch / Protokolle erstellen und listen": the club diary. The entry
// list is the window's index of the table; every change goes to the
// table at once through Tagebuch.
class S_Tagebuch : public QDialog
{
    Q_OBJECT

public:
    explicit S_Tagebuch(QWidget* parent = nullptr);
    ~S_Tagebuch() override;

    void aktivieren();

    QTabWidget* reiter = nullptr;
    std::array<sevText*, 3> tdat{};
    sevText* tueber = nullptr;
    QPlainTextEdit* t = nullptr;
    std::array<roCommand*, 2> einfuegen{};
    std::array<roCommand*, 2> naechster{};
    roCommand* textinhaltloeschen = nullptr;
    roListBox* li = nullptr;
    roCommand* markiertereintraglsch = nullptr;
    std::array<QRadioButton*, 4> opti{};
    sevText* tjahr = nullptr;
    QCheckBox* kon = nullptr;
    roCommand* listeerstellen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

    bool geaendert() const { return m_geaendert; }

    void zeilenauffrischen();
    void doppelklick();
    void naechsterKlick(int index);
    void einfuegenKlick(int index);
    void textinhaltloeschenKlick();
    void loeschenKlick();
    void listeerstellenKlick();
    void hilfeKlick();
    void abbvKlick();

protected:
    void done(int ergebnis) override;

private:
    QWidget* eingabeseite();
    QWidget* auswahlseite();
    QWidget* listenseite();
    void verbinden();
    void eintraganzeigen();
    int aktuelleId() const;
    Protokollauswahl auswahl() const;
    void auswahlherstellen();
    void auswahlmerken() const;
    QString mitDatenbankgrund(const QString& satz) const;

    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Tagebuch> m_tagebuch;
    bool m_geaendert = false;
    bool m_zeigt = false; // the program fills the fields: no change
    bool m_geschlossen = false;
};

// The menu item "Tagebuch / Protokolle".
void tagebuchzeigen(QWidget* parent);
