#pragma once

#include "shotcapture/geraete/Maschinenprotokoll.h"

#include <optional>

// The DISAG RM III: not polled; every text it sends is answered at once
// (ACK, NAK, or the abort telegram for a target it could not score) and its
// shot lines "SCH=…;ring;Teiler;angle;" become shot records. Nothing is
// kept between polls but the received list.
class Disagprotokoll : public Maschinenprotokoll
{
public:
    QString leitung() const override { return QStringLiteral("38400,n,8,1"); }
    QByteArray anmeldung() const override { return {}; }
    int zeichnenbis() const override { return 120; }
    bool protokolliert() const override { return true; }
    void zuruecksetzen() override {}
    Protokollschritt schritt(const QByteArray& gelesen, QStringList& empfangen) override;

    // The record of one shot line (from "SCH=" to its CR); nothing when the
    // line has no fourth field ended by ";" or its values do not fit a
    // record (a ring outside 0 to 10, a Teiler of more than five digits).
    static std::optional<QString> zeilelesen(const QString& zeile);

    static const QString nichtgewertettext;

private:
    static void beantworten(const QString& text, Protokollschritt& schritt);
};
