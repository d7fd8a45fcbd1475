/*
 * Lets the user pick a target type and a range of shots and reports both by signal; it draws
 * nothing itself. The button index carries the meaning throughout: for the types it is the number
 * `Scheibengeometrie` uses, for the ranges it is the input of `bereich`.
 */
#include "shotcapture/scheibe/Scheibenwahl.h"

#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "shotcapture/scheibe/Scheibengeometrie.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace fensterbau;

Scheibenwahl::Scheibenwahl(QWidget* parent) : QWidget(parent)
{
    auto* arten = new QVBoxLayout;
    auto* gruppe = new QButtonGroup(this);
    for (int i = 0; i < int(optidiszi.size()); ++i) {
        optidiszi[std::size_t(i)] = benannt(new QRadioButton(Scheibengeometrie::name(i)), feldname("optidiszi", i));
        // The group id is the type number, so `idClicked` can be passed straight on as
        // `artGewaehlt`.
        gruppe->addButton(optidiszi[std::size_t(i)], i);
        arten->addWidget(optidiszi[std::size_t(i)]);
    }
    optidiszi[0]->setChecked(true);
    connect(gruppe, &QButtonGroup::idClicked, this, &Scheibenwahl::artGewaehlt);

    auto* knoepfe = new QGridLayout;
    for (int k = 0; k < int(schusszeigen.size()); ++k) {
        const auto [von, bis] = bereich(k);
        const QString text = k == 6 ? QStringLiteral("Alle") : QStringLiteral("%1 - %2").arg(von).arg(bis);
        auto* knopf = fensterbau::knopf(feldname("schusszeigen", k), text);
        schusszeigen[std::size_t(k)] = knopf;
        // Two buttons to a row: button 3 stands in row 1, column 1, and "Alle" alone in the last
        // row.
        knoepfe->addWidget(knopf, k / 2, k % 2);
        connect(knopf, &QPushButton::clicked, this, [this, von = von, bis = bis] { emit bereichGewaehlt(von, bis); });
    }

    auto* anordnung = new QVBoxLayout(this);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(rahmen(QStringLiteral("Scheibenart"), arten));
    anordnung->addWidget(rahmen(QStringLiteral("Anzeigen der Schüsse"), knoepfe));
    anordnung->addStretch();
}

int Scheibenwahl::art() const
{
    for (int i = 0; i < int(optidiszi.size()); ++i)
        if (optidiszi[std::size_t(i)]->isChecked())
            return i;
    return 0;
}

void Scheibenwahl::artsetzen(int neu)
{
    // Unknown numbers, such as the -1 of `Grafikauswertung::scheibenart`, leave the choice as it
    // is, and the type already chosen raises no signal, so nothing is redrawn without need.
    if (neu < 0 || neu >= int(optidiszi.size()) || neu == art())
        return;
    optidiszi[std::size_t(neu)]->setChecked(true);
    // `setChecked` does not make the group report a click, so the signal has to be raised here.
    emit artGewaehlt(neu);
}

std::pair<int, int> Scheibenwahl::bereich(int knopf)
{
    if (knopf >= 6)
        return {1, 60};
    // Button 2 gives 21 to 30.
    return {10 * knopf + 1, 10 * knopf + 10};
}
