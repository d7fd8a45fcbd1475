#pragma once

#include <QIcon>
#include <QPushButton>
#include <QString>

// The push button of every window. The caption may hold an accelerator
// letter after "&". A picture button shows an icon and says what it does
// in its tooltip. Return never presses a button that has not been made
// the dialog's default on purpose.
class roCommand : public QPushButton
{
    Q_OBJECT

public:
    explicit roCommand(QWidget* parent = nullptr);
    explicit roCommand(const QString& beschriftung, QWidget* parent = nullptr);
    roCommand(const QIcon& bild, const QString& hinweis, QWidget* parent = nullptr);

    QString beschriftung() const { return text(); }
    void setBeschriftung(const QString& beschriftung) { setText(beschriftung); }
    QString hinweis() const { return toolTip(); }
    void setHinweis(const QString& hinweis) { setToolTip(hinweis); }
    void setBild(const QIcon& bild);
    bool istBildknopf() const { return !icon().isNull(); }

    // A starting size; the button never shrinks below what its caption needs.
    void setStartgroesseTwips(int breite, int hoehe);
    QSize sizeHint() const override;

private:
    int m_startbreiteTwips = 0;
    int m_starthoeheTwips = 0;
};
