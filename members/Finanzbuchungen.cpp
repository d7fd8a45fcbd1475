/*
 * Builds a tab around a single button and disables that button when changes are barred.
 */
#include "members/Finanzbuchungen.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QVBoxLayout>

Finanzbuchungen::Finanzbuchungen(QWidget* parent) : Mitgliedsreiter(parent)
{
    standgeldumbuchen = fensterbau::knopf(QStringLiteral("standgeldumbuchen"),
                                          QStringLiteral("Offene Standgelder aus den Trainingseinheiten in die "
                                                         "Kosten umbuchen"));
    auto* anordnung = new QVBoxLayout(this);
    // The stretch takes the spare height, so the button added after it sits at the bottom.
    anordnung->addStretch();
    anordnung->addWidget(standgeldumbuchen, 0, Qt::AlignLeft);
}

void Finanzbuchungen::aenderungenSperren()
{
    // No method here enables it again.
    standgeldumbuchen->setEnabled(false);
}
