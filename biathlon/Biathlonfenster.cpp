/*
 * Describes the biathlon windows by name, caption and size, and gives them a common frame, sizing
 * and list foot. The constructor keeps a reference to the window's description, from which
 * groesseSetzen() later works out the size; as it asks the layout for its hints, the widgets must
 * be in place by then. Apart from that, the file stores and restores the ticks of the column
 * boxes, one line per box.
 */
#include "biathlon/Biathlonfenster.h"

#include "biathlon/Biathlondatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBoxModell.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace biathlonfensterarten {

const Biathlonfensterart& startmodul()
{
    // Built on the first call and alive until the program ends, as in the functions below.
    // Biathlonfenster keeps just a reference in m_art, so a description with a shorter life would
    // leave it dangling.
    static const Biathlonfensterart art{QStringLiteral("S_Biath_Startmodul"), QStringLiteral("Biathlon"), 14000, 7000};
    return art;
}
const Biathlonfensterart& neuedatei()
{
    static const Biathlonfensterart art{QStringLiteral("S_Biath_NeueDatei"),
                                        QStringLiteral("Neue Biathlon-Datei anlegen"), 6000, 0};
    return art;
}
const Biathlonfensterart& klassen()
{
    static const Biathlonfensterart art{QStringLiteral("S_Biath_Klassen"), QStringLiteral("Biathlon-Klassen"), 11000, 7000};
    return art;
}
const Biathlonfensterart& startkarte()
{
    static const Biathlonfensterart art{QStringLiteral("S_Biath_Startkarte"),
                                        QStringLiteral("Daten der Biathleten eingeben/ändern"), 10380, 7380, true};
    return art;
}
const Biathlonfensterart& teilnehmerliste()
{
    // Without a width groesseSetzen() returns at once and the layout decides the size.
    static const Biathlonfensterart art{QStringLiteral("S_Biath_Teilnehmerliste"), QStringLiteral("Biathleten listen")};
    return art;
}
const Biathlonfensterart& wertungsliste()
{
    static const Biathlonfensterart art{QStringLiteral("S_Biath_Wertungsliste"),
                                        QStringLiteral("Wertungsliste (Mannschafts- und Einzelwertung)")};
    return art;
}
const Biathlonfensterart& startkartendruck()
{
    static const Biathlonfensterart art{QStringLiteral("S_Biath_Startkartendruck"),
                                        QStringLiteral("Startkarten drucken")};
    return art;
}

} // namespace biathlonfensterarten

Biathlonfenster::Biathlonfenster(const Biathlonfensterart& art, QWidget* parent) : QDialog(parent), m_art(art)
{
    fensterbau::dialograhmeneinrichten(*this, art.fenstername, art.titel);
}

void Biathlonfenster::groesseSetzen()
{
    if (m_art.breiteTwips == 0)
        return;
    // At 96 dpi 15 twips make one pixel, so 6000 come to 400. A height of 0 is replaced by the
    // layout's own.
    const QSize groesse(steuerelemente::twipsInPixel(m_art.breiteTwips, this),
                        m_art.hoeheTwips ? steuerelemente::twipsInPixel(m_art.hoeheTwips, this) : sizeHint().height());
    // The described size is a lower bound, taken per direction: 400 x 300 against a hint of 450 x
    // 280 gives 450 x 300.
    if (m_art.festeGroesse)
        setFixedSize(groesse.expandedTo(minimumSizeHint()));
    else
        resize(groesse.expandedTo(sizeHint()));
}

namespace biathlonspaltenwahl {

QString pfad()
{
    return datenordner + QStringLiteral("F_Biathlon_ZEB7.ZEB");
}

std::array<bool, anzahl> lesen()
{
    std::array<bool, anzahl> werte;
    werte.fill(true);
    QStringList zeilen;
    if (!Textdatei::lesen(pfad(), zeilen))
        return werte;
    // A file of 32 lines sets boxes 0 to 31 and leaves 32 to 48 ticked; lines past the 49th are
    // ignored. Text that is no number reads as 0 and clears its box.
    for (int i = 0; i < anzahl && i < zeilen.size(); ++i)
        werte[std::size_t(i)] = zeilen[i].trimmed().toInt() == 1;
    return werte;
}

bool schreiben(const std::array<bool, anzahl>& werte, QString* fehler)
{
    QStringList zeilen;
    for (const bool an : werte)
        zeilen << biathlondatei::zahlzeile(an ? 1 : 0);
    return Textdatei::schreiben(pfad(), zeilen, fehler);
}

} // namespace biathlonspaltenwahl

Biathlonfenster::Listenfuss Biathlonfenster::listenfussBauen(QVBoxLayout* haupt, std::function<void()> okAktion)
{
    Listenfuss fuss;
    fuss.meter = fensterbau::benannt(new QProgressBar, QStringLiteral("meter"));
    fensterbau::platzBehalten(*fuss.meter);
    // Hidden explicitly, so Qt does not show the bar along with its window.
    fuss.meter->hide();
    haupt->addWidget(fuss.meter);
    fuss.ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    fuss.abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    haupt->addLayout(fensterbau::knopfreihe({fuss.ok, fuss.abbv}));
    connect(fuss.ok, &roCommand::clicked, this, std::move(okAktion));
    // The call is virtual, so the button reaches a window's own schliessen(), just as Escape does
    // through reject().
    connect(fuss.abbv, &roCommand::clicked, this, [this] { schliessen(); });
    return fuss;
}
