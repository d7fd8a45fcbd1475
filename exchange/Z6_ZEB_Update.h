#pragma once

#include "exchange/O_Datensicherung.h"
#include "platform/Laufwerke.h"

#include <QDialog>

#include <array>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPlainTextEdit;
class QTreeView;
class roCommand;

// "Datenübernahme aus ZEB 6.0": finds the previous version's installation,
// lets the user point at another folder, and takes its data over. The
// rules live in Datenuebernahme.
class Z6_ZEB_Update : public QDialog
{
    Q_OBJECT

public:
    explicit Z6_ZEB_Update(Laufanschluss anschluss, QWidget* parent = nullptr);
    ~Z6_ZEB_Update() override;

    // Looks for the previous installation where it usually lies.
    void aktivieren();

    std::array<QLabel*, 3> Label1{};
    QComboBox* lw = nullptr;
    QTreeView* verzeichnis = nullptr;
    QPlainTextEdit* t = nullptr;
    roCommand* start = nullptr;
    roCommand* beenden = nullptr;

    QString quellordner;
    int laufwerksindex = 0;

    void laufwerkswechsel();
    // Shows `ordner` in the folder list, which changes the folder.
    void ordnerwaehlen(const QString& ordner);
    void ordnerwechsel();
    void startKlick();

private:
    void aufbauen();
    void zeileanfuegen(const QString& zeile);
    QString gewaehlterordner() const;
    void abbrechen(const QString& fehler);

    Laufanschluss m_anschluss;
    QVector<Laufwerk> m_laufwerke;
    QFileSystemModel* m_modell = nullptr;
    QString m_ordner; // the folder shown, set by ordnerwaehlen or a click
};

// The menu item "Datenübernahme der Mitglieder von ZEB 6.0": with members
// in the database the question first, then the window.
void datenuebernahmezeigen(Laufanschluss anschluss, QWidget* parent);
