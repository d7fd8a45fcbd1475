#pragma once

#include "stock/Bonliste.h"

#include <QDialog>
#include <QStringList>

#include <array>

class QCheckBox;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;

// "Bonberechnungen listen": the takings of the open voucher file's serving
// persons as the report "F_BONL.TXT".
class F_Bon_Listen : public QDialog
{
    Q_OBJECT

public:
    explicit F_Bon_Listen(QStringList zeilen, QWidget* parent = nullptr);

    std::array<QCheckBox*, 7> kon{};
    std::array<QRadioButton*, 2> opti{};
    sevText* tdat = nullptr;
    QProgressBar* meter = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

    void aktivieren();
    void okKlick();
    void abbvKlick();

protected:
    void done(int ergebnis) override;

private:
    QStringList m_zeilen;
};
