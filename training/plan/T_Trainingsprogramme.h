#pragma once

#include "training/plan/Trainingsprogramm.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class roCommand;
class sevText;

// "Trainings-Programme": a programme of five text parts composed from the
// library's blocks and the trainer's own text, kept as "*.TPG" files in
// the data folder and listed as "FPROGRAM.TXT". The file formats are
// `Trainingsprogramm`'s.
class T_Trainingsprogramme : public QDialog
{
    Q_OBJECT

public:
    explicit T_Trainingsprogramme(QWidget* parent = nullptr);

    void aktivieren();
    void bausteinGewaehlt(int k);
    void ldateiGeklickt();
    // True when nothing is left unsaved afterwards.
    bool sichernKlick();
    void loeschenKlick();
    void neuKlick();
    void erstellenKlick();

    int geaendert = 0;
    QString programmdatei;

    std::array<QPlainTextEdit*, Trainingsprogramm::teilanzahl> t{};
    std::array<QLabel*, 8> Label1{};
    std::array<sevText*, 3> kom{};
    QListWidget* ldatei = nullptr;
    roCommand* sichern = nullptr;
    roCommand* loeschen = nullptr;
    roCommand* neu = nullptr;
    roCommand* erstellen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

public slots:
    // "&Schließen" and Escape: saves first; when that save does not
    // complete, asks before the text is dropped.
    void reject() override;

private:
    QWidget* teileBauen();
    QWidget* auswahlBauen();
    void dateilisteLesen();
    void geaendertSetzen(int wert);
    void programmladen();
    Trainingsprogramm::Teile teile() const;
    void teileSetzen(const Trainingsprogramm::Teile& teile);

    QStringList m_bibliothek;
    bool m_setztText = false;
};
