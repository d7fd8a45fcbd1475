#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class sevText;

// Runs what leaving a field derives only when the user changed the field's
// text since it got the focus (or since the values were last taken as
// shown): tabbing through a stored member changes nothing.
class Aenderungswaechter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void beobachten(sevText* feld, std::function<void()> verlassen);
    // The field's text when it got the focus or was last taken as shown.
    QString textBeiFokus(const sevText* feld) const { return m_textBeiFokus.value(feld); }
    void merken(const sevText* feld);
    // After a member was shown: every field's text counts as unchanged.
    void alleMerken();

private:
    QHash<const sevText*, QString> m_textBeiFokus;
};
