#pragma once

#include "mainwindow/Mitgliederliste.h"

#include "core/Mitgliederlistenzugriff.h"

#include <functional>
#include <optional>

class Datenbank;
class roListBox;

// The main window's member list `roli` as modules reach it. It reads the
// rows of the ticked view in name order; a module that stored one member
// has just that row read again and put in its place, so a save does not
// cost a read of the whole club.
class Hauptliste : public Mitgliederlistenzugriff
{
public:
    // Sorts `roli` by surname, first names in order within a surname.
    explicit Hauptliste(roListBox& roli);

    // Where the rows come from: the connection, the view and, after a
    // personal login, the one member shown (0: the whole view).
    void quelleSetzen(Datenbank* db, int ansicht, int nurMitglied);
    // Replaces the rows by those of the view. The fault's text when the
    // query failed (the list is then empty).
    std::optional<QString> fuellen();

    // The window's whole re-read (columns, widths, rows, counters), and what
    // follows a changed row (counters, menus).
    std::function<void()> allesLesen;
    std::function<void(const Mitgliederliste::Zeilenwechsel&)> zeileGeaendert;

    int zeilenanzahl() const override;
    int aktuelleZeile() const override;
    void aktuelleZeileSetzen(int zeile) override;
    int mitgliedsnummer(int zeile) const override;
    QString name(int zeile) const override;
    QString vorname(int zeile) const override;
    int zeileVon(int mitgliedsnummer) const override;
    QVector<int> markierteZeilen() const override;
    bool selektiert(int zeile) const override;
    bool selektionsspalteVorhanden() const override;
    void selektionZeigen(int zeile, bool selektiert) override;
    int spaltenanzahl() const override;
    Mitgliederlistenspalte spalte(int spalte) const override;
    QString zelltext(int zeile, int spalte) const override;
    void mitgliedNeuLesen(int mitgliedsnummer) override;
    void alleNeuLesen() override;

private:
    int selektionsspalte() const;

    roListBox& m_roli;
    Datenbank* m_db = nullptr;
    int m_ansicht = 0;
    int m_nurMitglied = 0;
};
