#pragma once

#include "finance/sepa/kosten/Kostenabrechnung.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;

// "Mitgliederbezogene Kostenrechnung erstellen": the choices of the cost
// statements, and the run that hands them to the report viewer or, for
// members with a mail address, to the mail window. The rules are
// `Kostenabrechnung`'s.
class F_Kostenrechnung : public QDialog
{
    Q_OBJECT

public:
    explicit F_Kostenrechnung(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void aktivieren();
    void okKlick(int index); // 0 plain report, 1 mail

    Kostenoptionen optionen() const;

    std::array<QRadioButton*, 2> opti{};
    std::array<QCheckBox*, 4> kon{};
    std::array<QPlainTextEdit*, 2> t{};
    std::array<QCheckBox*, 8> konlist{};
    std::array<sevText*, 2> tdat{};
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    std::array<roCommand*, 2> ok{};
    roCommand* abbv = nullptr;

private:
    QWidget* textBauen(int i, const QString& titel);
    QWidget* inhaltBauen();
    void optionenZeigen(const Kostenoptionen& o);
    bool texteSpeichern();

    const Mitgliederlistenzugriff& m_liste;
    std::array<bool, 2> m_textgelesen{true, true}; // false: the text's file stays as it is
};

// The menu item: opens the window modally.
void kostenrechnungzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
