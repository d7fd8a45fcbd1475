#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class roCommand;

// Choice of one document file of the data folder among those matching a
// pattern. "&OK" (or a double-click) puts `datenordner` and the marked name
// into `dateipfad` and accepts; "&Schließen" (or Escape) empties it and
// rejects. "&OK" without a marked file does nothing.
class S_Dateiauswahl : public QDialog
{
    Q_OBJECT

public:
    explicit S_Dateiauswahl(const QString& muster, QWidget* parent = nullptr);

    // Lists the matching files of `datenordner` anew.
    void auffrischen();

    QListWidget* Datei1;
    roCommand* ok;
    roCommand* beenden;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void okGeklickt();
    void dateiUebernehmen(const QListWidgetItem& eintrag);

    QString m_muster;
};
