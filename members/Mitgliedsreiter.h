#pragma once

#include <QString>
#include <QWidget>

// One tab of the member editor: its controls, its handlers and what it
// reads and stores through its rules class. The editor hosts the tabs,
// tells each which member is current, and applies the rights through them.
class Mitgliedsreiter : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The member whose rows the tab shows; 0 for a new member.
    virtual void mitgliedZeigen(int id) { m_id = id; }
    int mitglied() const { return m_id; }
    // For a user who may not change data: disables what stores or removes.
    virtual void aenderungenSperren() {}
    // For a read-only login: besides the change lock, every button of the
    // tab that books, changes or deletes is disabled; the lists stay
    // readable. A button that only shows something sets the property
    // `zumAnsehen` to true and stays enabled.
    virtual void nurLesenSetzen();

private:
    int m_id = 0;
};
