#pragma once

#include <QMainWindow>

#include <memory>

class Datenbank;
class Recordset;

// The main window: the only window that stays open for the whole run. Its
// load performs the start-up, its first activation the start tasks, every
// later activation refreshes what a closed module changed, and closing it
// performs the shut-down.
class A_Startmodul : public QMainWindow
{
    Q_OBJECT

public:
    explicit A_Startmodul(QWidget* parent = nullptr);
    ~A_Startmodul() override;

    // The start-up. False when the program must end (the reason was shown).
    bool laden();
    // Runs at the first display and whenever a modal child window closes.
    void aktivieren();
    // The shut-down steps, without ending the program.
    void beendenvorbereiten();

    Datenbank* hauptverbindung() const { return m_db.get(); }

protected:
    void changeEvent(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void fensteranordnen();

    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_mitglieder; // the main recordset over Mitglieder
    bool m_beendet = false;
};
