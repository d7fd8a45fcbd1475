/*
 * Builds the controls of a member choice and carries its values to and from them. bauen() has to
 * run first: it fills the window's own pointer arrays, which the struct holds by reference, and
 * zeigen() uses those pointers unchecked. auswahl() is static and takes the arrays itself, so a
 * window can read its controls without this struct.
 */
#include "finance/Mitgliederauswahlrahmen.h"

#include "platform/controls/Fensterbau.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

QWidget* Mitgliederauswahlrahmen::bauen(const QString& ausgetreteneBeschriftung)
{
    using fensterbau::feldname;
    const std::array<QString, 2> wahl{QStringLiteral("Alle Mitglieder"), QStringLiteral("Selektierte Mitglieder")};
    auto* selektion = new QVBoxLayout;
    for (std::size_t i = 0; i < opti.size(); ++i) {
        opti[i] = fensterbau::benannt(new QRadioButton(wahl[i]), feldname("opti", int(i)));
        selektion->addWidget(opti[i]);
    }
    // The captions follow the order of Mitgliederauswahl::status, since zeigen() and auswahl()
    // pair box i with status[i].
    const std::array<QString, 4> status{
        QStringLiteral("Aktive Mitglieder berücksichtigen"), QStringLiteral("Passive Mitglieder berücksichtigen"),
        QStringLiteral("Verstorbene Mitglieder berücksichtigen"), ausgetreteneBeschriftung};
    auto* statusrahmen = new QVBoxLayout;
    for (std::size_t i = 0; i < kon.size(); ++i) {
        kon[i] = fensterbau::kontrollkaestchen(feldname("kon", int(i)), status[i]);
        statusrahmen->addWidget(kon[i]);
    }
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Mitglieder-Selektion"), selektion));
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Status"), statusrahmen));
    anordnung->addStretch();
    return spalte;
}

void Mitgliederauswahlrahmen::zeigen(const Mitgliederauswahl& a)
{
    opti[a.selektierte ? 1 : 0]->setChecked(true);
    for (std::size_t i = 0; i < kon.size(); ++i)
        kon[i]->setChecked(a.status[i]);
}

Mitgliederauswahl Mitgliederauswahlrahmen::auswahl(const std::array<QRadioButton*, 2>& opti,
                                                   const std::array<QCheckBox*, 4>& kon)
{
    Mitgliederauswahl a;
    // Only the second option is asked, so with neither option checked the choice reads as all
    // members.
    a.selektierte = opti[1]->isChecked();
    for (std::size_t i = 0; i < kon.size(); ++i)
        a.status[i] = kon[i]->isChecked();
    return a;
}
