#pragma once

#include <QDialog>

#include <array>

class QLabel;
class roCommand;

// "Zur Information": the program's version, the number of members the main
// list shows (in its view, for the login) and the reference date.
class O_Programminfos : public QDialog
{
    Q_OBJECT

public:
    // `mitgliederanzahl`: the rows of the main list when the window loads.
    explicit O_Programminfos(int mitgliederanzahl, QWidget* parent = nullptr);

    void bildKlick();
    void hilfeKlick();

    std::array<QLabel*, 3> bez{};
    QWidget* picture = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;

protected:
    void showEvent(QShowEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
};

// The product's web page, which a click on the picture opens.
QString produktseite();

// Opens the window modally over `parent`; returns when it is closed.
void programminfoszeigen(int mitgliederanzahl, QWidget* parent);
