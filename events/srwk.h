#pragma once

#include "events/Rundenwettkampf.h"

#include <QDialog>

#include <array>

class QLabel;
class roCommand;
class sevText;

// "Rundenwettkampf": the result sheet of one league match, kept as a
// ".RWK" file, printed with its confirmation block, ranked into
// "LISTE.TXT" and sent as a result mail. The rules are in Rundenwettkampf.
class srwk : public QDialog
{
    Q_OBJECT

public:
    explicit srwk(QWidget* parent = nullptr);

    std::array<sevText*, Rundenwettkampf::feldanzahl> sevt{};
    std::array<sevText*, Rundenwettkampf::ergebnisanzahl> tz{};
    std::array<QLabel*, 2> tzgesamt{};
    std::array<QLabel*, 3> Label2{};
    roCommand* laden = nullptr;
    roCommand* sichern = nullptr;
    roCommand* roneu = nullptr;
    roCommand* drucken = nullptr;
    roCommand* einzelwertung = nullptr;
    roCommand* senden = nullptr;
    roCommand* beenden = nullptr;
    roCommand* rika = nullptr;

    bool geaendert() const { return m_geaendert; }
    int gewaehltesErgebnisfeld() const { return m_ergebnisfeld; }
    int normalhoehe() const { return m_normalhoehe; }
    Rundenwettkampf::Blatt blatt() const;

    void aktivieren();
    void rwksummenbilden();
    enum class Sicherung { nichts, gesichert, fehlgeschlagen };
    Sicherung rwksichern();
    void ladenKlick();
    void roneuKlick();
    void druckenKlick();
    void beendenKlick();
    void rikaKlick();
    void einzelwertungKlick();
    void sendenKlick();
    // The focus enters a field: a result field becomes the chosen one,
    // any other field clears the choice.
    void feldBetreten(bool ergebnisfeld, int index);

public slots:
    void reject() override { beendenKlick(); }

private:
    void aufbauen();
    void anzeigen(const Rundenwettkampf::Blatt& b);
    void geaendertMarkieren();

    bool m_geaendert = false;
    bool m_neuerName = false;
    bool m_programmsetzt = false;
    int m_ergebnisfeld = -1;
    int m_normalhoehe = 0;
};

// The menu item "Rundenwettkampf".
void rundenwettkampfzeigen(QWidget* parent);
