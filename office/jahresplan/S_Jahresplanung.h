#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

#include <array>

class QLabel;
class roCommand;
class roListBox;
class sevText;

// "Jahresplanung für Termine und Veranstaltungen": one annual plan at a
// time, its totals, its plan file and its report. The rules live in
// Jahresplan.
class S_Jahresplanung : public QDialog
{
    Q_OBJECT

public:
    explicit S_Jahresplanung(QWidget* parent = nullptr);

    void aktivieren();

    roListBox* roli = nullptr;
    std::array<sevText*, 5> t{};
    std::array<QLabel*, 3> summe{};
    std::array<roCommand*, 2> eingeben{};
    roCommand* loeschen = nullptr;
    roCommand* laden = nullptr;
    std::array<roCommand*, 2> sichern{};
    roCommand* neuedateianlegen = nullptr;
    roCommand* berechnen = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* beenden = nullptr;

    const QString& pfad() const { return m_pfad; }
    bool gesichert() const { return m_gesichert; }

    void zeileKlick();
    void eingebenKlick(int index);
    void loeschenKlick();
    void ladenKlick();
    void sichernKlick(int index);
    void neuedateianlegenKlick();
    void berechnenKlick();
    void letztelisteKlick();
    void hilfeKlick();
    void beendenKlick();

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    QLayout* summenbereich();
    void verbinden();
    QVector<QStringList> zeilen() const;
    void pfadsetzen(const QString& pfad);
    // Writes the plan when it has a name and unsaved changes; false only
    // when writing failed.
    bool plandateischreiben();
    bool planleeren();
    void schaltflaechensteuern();
    void plansummenbilden();
    void eingabenleeren();
    void eintragmerken(sevText* feld, const QString& text);

    QString m_pfad;
    bool m_gesichert = true;
    bool m_neuername = false;
    bool m_schreibfehler = false;
    bool m_geschlossen = false;
};

// The menu item "Jahresplanung".
void jahresplanungzeigen(QWidget* parent);
