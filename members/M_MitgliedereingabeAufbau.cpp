// The layout of the member editor: the key fields above the tabs and the
// name choice and buttons below them.

#include "members/M_Mitgliedereingabe.h"
#include "members/Mitgliedsdaten.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Merktext.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// ID, surname and first name as the name choice shows them.
constexpr int namensbreite = 60;

} // namespace

QWidget* M_Mitgliedereingabe::kopfzeileAufbauen()
{
    const std::array<const char*, 3> beschriftungen{"Nachname", "Vorname", "Mitglieds-Nr."};
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(t.size()); ++i) {
        t[i] = fensterbau::textfeld(feldname("t", i), QString::fromUtf8(beschriftungen[i]),
                                    Mitgliedsdaten::textfeld(i)->laenge);
        anordnung->addWidget(t[i], 0, Qt::AlignBottom);
    }
    return zeile;
}

QWidget* M_Mitgliedereingabe::fusszeileAufbauen()
{
    bez33 = benannt(new Merktext(QStringLiteral("Direkte Namensauswahl bei Änderungen (ohne das Modul zu schließen):")),
                    QStringLiteral("bez_33"));
    komnamen = benannt(new sevText(QStringLiteral("Name"), sevText::Art::Auswahlliste), QStringLiteral("komnamen"));
    // Its width comes from a fixed length, not from measuring every member.
    komnamen->auswahlfeld()->setMinimumContentsLength(namensbreite);
    komnamen->setGleichhoheZeilen(true);
    naechstes = {knopf(feldname("nächstes", 0), QStringLiteral("&Vorheriges")),
                 knopf(feldname("nächstes", 1), QStringLiteral("&Nächstes"))};
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    auto* links = new QVBoxLayout;
    links->addWidget(bez33);
    links->addWidget(komnamen);
    auto* zeile = new QWidget;
    auto* anordnung = new QHBoxLayout(zeile);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addLayout(links, 1);
    for (roCommand* k : {naechstes[0], naechstes[1], hilfe, abbv})
        anordnung->addWidget(k, 0, Qt::AlignBottom);
    return zeile;
}
