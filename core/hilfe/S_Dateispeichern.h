#pragma once

#include <QDialog>

class roCommand;
class QLabel;
class sevText;

// Asks for the name of a new document file, without its extension. "&OK"
// checks the whole name, so a pasted "../x" is refused like a typed one,
// and puts `datenordner` and the trimmed name into `dateipfad`;
// "&Schließen" (or Escape) empties `dateipfad`.
class S_Dateispeichern : public QDialog
{
    Q_OBJECT

public:
    explicit S_Dateispeichern(QWidget* parent = nullptr);

    sevText* t;
    QLabel* namensvorschau = nullptr; // the name the file will get
    roCommand* ok;
    roCommand* beenden;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void okGeklickt();
};
