/*
 * Chooses the protocol object for a machine and frames outgoing telegrams with their checksum.
 */
#include "shotcapture/geraete/Maschinenprotokoll.h"

#include "shotcapture/geraete/Disagprotokoll.h"
#include "shotcapture/geraete/Rahmenprotokoll.h"

const QString keineantworttext = QStringLiteral(
    "Bei fehlerhaften Datenübertragungen kann es vorkommen, daß Ihre Auswertemaschine nicht mehr reagiert. "
    "Schalten Sie dann die Auswertemaschine einfach nochmals aus und ein.");

std::unique_ptr<Maschinenprotokoll> maschinenprotokoll(Auswertemaschine maschine)
{
    switch (maschine) {
    case Auswertemaschine::rika:
        return std::make_unique<Rahmenprotokoll>(rikaeasyscore);
    case Auswertemaschine::sam:
        return std::make_unique<Rahmenprotokoll>(sam4000);
    case Auswertemaschine::disag:
        break;
    }
    // Standing after the switch, this also serves a value outside the enumeration, so the caller
    // gets an object in every case.
    return std::make_unique<Disagprotokoll>();
}

int pruefsummebilden(const QByteArray& telegramm)
{
    unsigned char summe = 0;
    for (const char c : telegramm)
        summe ^= static_cast<unsigned char>(c);
    // Adding 32 keeps the checksum from being a control byte such as CR, which ends the telegram:
    // "AB" gives 65 xor 66 = 3, sent as 35.
    return summe < 32 ? summe + 32 : summe;
}

QByteArray telegrammrahmen(const QByteArray& telegramm)
{
    return telegramm + char(pruefsummebilden(telegramm)) + char(Steuerzeichen::cr);
}
