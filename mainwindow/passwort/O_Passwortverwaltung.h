#pragma once

#include "mainwindow/passwort/Passwortvergabe.h"

#include <QDialog>

#include <array>
#include <memory>

class Datenbank;
class Personenpasswoerter;
class QCheckBox;
class roCommand;
class roListBox;
class sevText;

// The administration of the ten global passwords (MASTER, four USER, five
// LESEN), the prompt at start, the members' personal passwords and the
// usage log USER.TXT. Only "&OK" closes it; the passwords then go to the
// settings file. A personal password is written to the member's row at
// once. The rules live in Passwortvergabe and Passwortpruefung.
class O_Passwortverwaltung : public QDialog
{
    Q_OBJECT

public:
    // `mitgliederliste` is the main window's member list, whose rows (in
    // their order) are the members offered.
    explicit O_Passwortverwaltung(roListBox& mitgliederliste, QWidget* parent = nullptr);
    ~O_Passwortverwaltung() override;

    // What every activation does: normal cursor, the usage log as the report.
    void aktivieren();

    // Event handlers.
    void komGewaehlt(int index);
    void passwortzuordnenKlick();
    void okKlick();
    void userlisteKlick();
    void userloeschenKlick();
    void hilfeKlick();

    QCheckBox* passaktiv = nullptr;
    std::array<sevText*, 11> t{};       // 0 MASTER, 1-4 USER, 5-9 LESEN, 10 personal
    std::array<sevText*, 10> tn{};      // "Passwort vergeben an"
    std::array<QCheckBox*, 11> konkae{}; // "KÄ"
    std::array<QCheckBox*, 11> konfb{};  // "FB"
    sevText* kom = nullptr;             // the member of the personal password
    roCommand* passwortzuordnen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* userliste = nullptr;
    roCommand* userloeschen = nullptr;

public slots:
    // Only "&OK" ends the administration.
    void reject() override {}

private:
    void aufbauen();
    void vergabeaufbauen();
    void knoepfeaufbauen();
    void zeilenanzeigen(const Passwortzeilen& zeilen);
    Passwortzeilen zeilenauslesen() const;
    void mitgliederauflisten();
    QString gewaehltesmitglied() const;
    bool masterbestaetigt();

    roListBox& m_liste;
    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Personenpasswoerter> m_personen;
    QString m_masterbeimladen;
};

// The main menu's "&Passwortverwaltung": shows the administration modally.
void passwortverwaltungzeigen(roListBox& mitgliederliste);
