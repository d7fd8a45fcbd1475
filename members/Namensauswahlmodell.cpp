/*
 * Serves the rows of the member list as one-line entries, building each text on request and
 * holding only the row count, which `neuLesen` refreshes inside a model reset.
 */
#include "members/Namensauswahlmodell.h"

#include "core/Mitgliederlistenzugriff.h"

#include <QStringBuilder>

Namensauswahlmodell::Namensauswahlmodell(const Mitgliederlistenzugriff& liste, QObject* parent)
    : QAbstractListModel(parent), m_liste(liste), m_zeilen(liste.zeilenanzahl())
{
}

int Namensauswahlmodell::rowCount(const QModelIndex& eltern) const
{
    // The list is flat, so an entry has no children.
    return eltern.isValid() ? 0 : m_zeilen;
}

QVariant Namensauswahlmodell::data(const QModelIndex& index, int rolle) const
{
    if (!index.isValid() || index.row() >= m_zeilen || (rolle != Qt::DisplayRole && rolle != Qt::EditRole))
        return {};
    // Model rows count from 0 and list rows from 1: model row 0 shows list row 1.
    return eintrag(m_liste, index.row() + 1);
}

void Namensauswahlmodell::neuLesen()
{
    beginResetModel();
    m_zeilen = m_liste.zeilenanzahl();
    endResetModel();
}

QString Namensauswahlmodell::eintrag(const Mitgliederlistenzugriff& liste, int zeile)
{
    const QLatin1StringView abstand("  ");
    return QString::number(liste.mitgliedsnummer(zeile)) % abstand % liste.name(zeile) % abstand % liste.vorname(zeile);
}
