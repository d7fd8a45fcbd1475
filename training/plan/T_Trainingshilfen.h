#pragma once

#include <QDialog>

#include <array>

class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class roCommand;

// "Trainings-Hilfen  (Nur Stehend-Schießen)": the causes of a fault of the
// standing position with their explanation and exercises, and the advice
// as the report "TTRHILFE.TXT". The content is `Trainingshilfe`'s.
class T_Trainingshilfen : public QDialog
{
    Q_OBJECT

public:
    explicit T_Trainingshilfen(QWidget* parent = nullptr);

    void aktivieren();
    void ursachenfiltern();
    void ursacheanzeigen();
    void druckenKlick();

    QListWidget* li1 = nullptr;
    QListWidget* li2 = nullptr;
    std::array<QPlainTextEdit*, 2> t{};
    std::array<QRadioButton*, 4> opti{};
    roCommand* drucken = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
};
