#pragma once

#include <QDialog>

class QPlainTextEdit;
class roCommand;

// The help window: the help text of one window, read only, and "&Schließen".
class S_Hilfemodul : public QDialog
{
    Q_OBJECT

public:
    explicit S_Hilfemodul(const QString& text, QWidget* parent = nullptr);

    QPlainTextEdit* ht;
    roCommand* beenden;

protected:
    void showEvent(QShowEvent* ereignis) override;
};
