#pragma once

#include <QAbstractListModel>

class Mitgliederlistenzugriff;

// The entries of the member editor's name choice `komnamen`: one per row
// of the main window's member list, "ID  surname  first name", made when
// shown, so a club of any size opens at once.
class Namensauswahlmodell : public QAbstractListModel
{
    Q_OBJECT

public:
    Namensauswahlmodell(const Mitgliederlistenzugriff& liste, QObject* parent);

    int rowCount(const QModelIndex& eltern = {}) const override;
    QVariant data(const QModelIndex& index, int rolle) const override;

    // After the list re-read rows, which may have moved, come or gone.
    void neuLesen();

    static QString eintrag(const Mitgliederlistenzugriff& liste, int zeile);

private:
    const Mitgliederlistenzugriff& m_liste;
    int m_zeilen = 0;
};
