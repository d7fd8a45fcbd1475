#pragma once

#include "members/Mitgliedsreiter.h"

class Datenbank;
class QPlainTextEdit;
class sevText;

// The tab "Notizen": the member's note `t(17)` and the date of its last
// change `td(4)`, which every key typed into the note sets to the
// reference date. Storing the note is not built yet, so the tab stays
// unavailable.
class Notizen : public Mitgliedsreiter
{
    Q_OBJECT

public:
    explicit Notizen(Datenbank& db, QWidget* parent = nullptr);

    void mitgliedZeigen(int id) override;

    QPlainTextEdit* notiz = nullptr; // t(17)
    sevText* td4 = nullptr;          // td(4)

private:
    Datenbank& m_db;
};
