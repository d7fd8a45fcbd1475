#pragma once

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QProgressBar;
class roCommand;
class roListBox;
class sevText;

// "Munitions-Verkaufsbuch": the sales since the last year-end closing,
// their closing into an archive, and the two reports of the book or an
// archive. The rules live in Munitionsbuch.
class F_Munitionsverkauf : public QDialog
{
    Q_OBJECT

public:
    explicit F_Munitionsverkauf(const Mitgliederlistenzugriff& mitglieder, QWidget* parent = nullptr);

    void aktivieren();

    roListBox* li = nullptr;
    sevText* tdat = nullptr;
    std::array<sevText*, 4> kom{};
    std::array<sevText*, 2> tz{};
    std::array<roCommand*, 2> lineu{};
    roCommand* lilsch = nullptr;
    roCommand* jahrab = nullptr;
    std::array<roCommand*, 2> ok{};
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
    QProgressBar* meter = nullptr;

    void liKlick();
    void lineuKlick(int index);
    void lilschKlick();
    void jahrabKlick();
    void okKlick(int index);
    void hilfeKlick();
    void abbvKlick();
    void kom2laden();

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    void eingabeleeren();
    QVector<QStringList> zeilen() const;
    void auswahlfuellen(sevText& feld, int spalte);

    bool m_geschlossen = false;
};

// The menu item "&Munitions-Verkaufsbuch".
void munitionsverkaufzeigen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent);

// Completes or undoes a year-end closing of the ammunition book that was
// cut off, and says so. False when the book could not be emptied: it must
// not be opened then. Runs at the program's start and before the book opens.
bool abschlussnachlaufzeigen();
