#pragma once

#include "members/Mitgliedsreiter.h"

class Datenbank;
class QPlainTextEdit;
class roCommand;
class sevText;

// The tab "Notizen": the member's note `t(17)` and the date of its last
// change `td(4)`, which every key typed into the note sets to the
// reference date. Only "&Übernehmen" (`buchennotiz`) stores them.
class Notizen : public Mitgliedsreiter
{
    Q_OBJECT

public:
    explicit Notizen(Datenbank& db, QWidget* parent = nullptr);

    void mitgliedZeigen(int id) override;
    // "&Übernehmen": stores note and date once the date is one.
    void buchennotizKlick();

    QPlainTextEdit* notiz = nullptr; // t(17)
    sevText* td4 = nullptr;          // td(4)
    roCommand* buchennotiz = nullptr;
    roCommand* comlisten_notizen = nullptr; // the notes list of the main list's members

signals:
    void notizlistenGewuenscht();

private:
    Datenbank& m_db;
};
