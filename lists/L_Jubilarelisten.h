#pragma once

#include "lists/Jubilarliste.h"
#include "lists/Jubilartabelle.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QHBoxLayout;
class QProgressBar;
class QVBoxLayout;
class roCommand;
class sevText;

// "Jubilare listen": birthdays, ages, membership years, years since
// leaving, weddings, missing dates and date ranges of every member of the
// club database, written to "JUBLIST.TXT" and shown. The members are read
// once when the window opens; the rules are those of `Jubilarliste`.
// "&Schließen" keeps the choices.
class L_Jubilarelisten : public QDialog
{
    Q_OBJECT

public:
    explicit L_Jubilarelisten(QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();
    void abbvKlick();
    void allegKlick(int index); // 0 "Alle", 1 "Keine"
    void alleeKlick(int index);
    void allehKlick(int index);

    Jubilarauswahl auswahl() const;
    const Jubilartabelle& tabelle() const { return m_tabelle; }

    std::array<QCheckBox*, 29> kon{};
    std::array<sevText*, 4> t{};
    std::array<sevText*, 8> tdat{};
    std::array<roCommand*, 2> alleg{};
    std::array<roCommand*, 2> allee{};
    std::array<roCommand*, 2> alleh{};
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    void tabelleLaden();
    void auswahlZeigen(const Jubilarauswahl& a);
    QCheckBox* kaestchen(int index, const QString& text);
    QHBoxLayout* mitJahren(int index, const QString& text, int feld, const QString& danach);
    QHBoxLayout* mitBereich(int index, const QString& text, int erstesFeld);
    QHBoxLayout* alleKeine(std::array<roCommand*, 2>& knoepfe, const char* name);
    QWidget* geburtsrahmen();
    QWidget* eintrittsrahmen();
    QWidget* austrittsrahmen();
    QWidget* hochzeitsrahmen();
    QWidget* statusrahmen();
    void setzen(std::initializer_list<int> kaestchen, bool an);

    Jubilartabelle m_tabelle;
    QString m_beschriftungsjahr; // the reference year when the window opened
};

// The menu item "&Jubilare".
void jubilarelistenzeigen(QWidget* parent);
