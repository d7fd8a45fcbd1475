/*
 * Converts a value the program gives into what a column of a certain kind stores. speicherwert
 * settles Null and blank input first, then hands the value to the helper for the column's kind,
 * which converts it by way of a date text, a whole number, a double or an amount. Two results must
 * be kept apart: an optional holding an invalid QVariant means "store Null", while an empty
 * optional means "refused", with the reason put into `fehler` by abgelehnt. Accepted values have
 * the types binden expects.
 */
#include "platform/DatenbankWerte.h"

#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankWerteIntern.h"
#include "platform/Zeichensatz.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Datenbankwerte {

namespace {

using Ergebnis = std::optional<QVariant>;

// "31.12.2020", "1.2.20", "31.12.2020 10:30", "2020-12-31", "2020-12-31 10:30:00".
std::optional<QString> datumstextLesen(const QString& text)
{
    // The shared tail of both patterns. Each date part before it has exactly three groups, so
    // hour, minute and second are groups 4 to 6 whichever pattern matched; a new group in front
    // would shift them.
    static const QString zeit = QStringLiteral("(?:[ T]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$");
    static const QRegularExpression deutsch(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4}|\\d{2})") + zeit);
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})") + zeit);

    QDate datum;
    QRegularExpressionMatch m = deutsch.match(text);
    if (m.hasMatch()) {
        int jahr = m.captured(3).toInt();
        // Two-digit years below 30 belong to this century's side: "29" gives 2029, "30" gives
        // 1930. Four digits are taken as typed.
        if (m.captured(3).size() == 2)
            jahr += jahr < 30 ? 2000 : 1900;
        datum = QDate(jahr, m.captured(2).toInt(), m.captured(1).toInt());
    } else if ((m = iso.match(text)).hasMatch()) {
        datum = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else {
        return std::nullopt;
    }
    // Without a time, group 4 is empty and midnight is used. Missing seconds are an empty group
    // too, which toInt reads as 0.
    const QTime uhrzeit = m.captured(4).isEmpty()
        ? QTime(0, 0)
        : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The patterns check only the shape; "31.02.2020" matches and is turned down here.
    if (!datum.isValid() || !uhrzeit.isValid())
        return std::nullopt;
    return isoText(datum, uhrzeit);
}

// A number typed the German way ("1.234,5") or the technical way ("1234.5").
std::optional<double> zahlAusText(QString text)
{
    if (text.contains(QLatin1Char(','))) {
        text.remove(QLatin1Char('.'));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString zahlAlsText(double d)
{
    QString t = QString::number(d, 'g', QLocale::FloatingPointShortest);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// Serves two purposes: it makes the content of text columns and shows the refused value in error
// messages. A change of format here changes stored data as well.
QString alsText(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (istBetrag(wert)) {
        QString t = wert.value<Betrag>().text(4);
        // The comma stops the loop, so zeros before it survive: "12,5000" becomes "12,5", and
        // "100,0000" becomes "100," and then "100".
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
        return t;
    }
    if (wert.typeId() == QMetaType::Float)
        return zahlAlsText(singleAlsDouble(wert.toFloat()));
    if (wert.typeId() == QMetaType::Double)
        return zahlAlsText(wert.toDouble());
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
    return wert.toString();
}

// Writes the message and returns the empty result, so callers can refuse in one statement.
// `fehler` is written without a test and must point to a string. The three-argument arg() fills
// all places in one pass, so a "%1" inside the value is not replaced.
Ergebnis abgelehnt(QString* fehler, const Feldinfo& feld, const QVariant& wert, const char* warum)
{
    *fehler = QStringLiteral("%1: \"%2\" für das Feld %3").arg(QString::fromUtf8(warum),
                                                              alsText(wert), feld.name);
    return std::nullopt;
}

// Never refuses: a text that is too long is shortened silently. A length of 0 sets no limit, Memo
// columns are not cut, and blanks at the ends stay when the text fits.
Ergebnis textSpeichern(const QVariant& wert, const Feldinfo& feld)
{
    QString t = alsText(wert);
    // A text too long for its column loses the blanks at its ends before
    // any character: " COBADEFFXXX " fits an 11-character column whole.
    if (feld.typ == Feldtyp::Text && feld.laenge > 0 && t.size() > feld.laenge)
        t = ganzeZeichenLinks(t.trimmed(), feld.laenge);
    return QVariant(t);
}

// Dates are kept as ISO text, whose character order is also their time order. A number is refused,
// and so is an invalid QDate, which falls through to the end.
Ergebnis datumSpeichern(const QVariant& wert, const Feldinfo& feld, QString* fehler)
{
    if (wert.typeId() == QMetaType::QDate && wert.toDate().isValid())
        return QVariant(isoText(wert.toDate(), QTime(0, 0)));
    if (wert.typeId() == QMetaType::QDateTime && wert.toDateTime().isValid())
        return QVariant(isoText(wert.toDateTime().date(), wert.toDateTime().time()));
    if (wert.typeId() == QMetaType::QString) {
        if (const auto iso = datumstextLesen(wert.toString().trimmed()))
            return QVariant(*iso);
    }
    return abgelehnt(fehler, feld, wert, "Ungültiges Datum");
}

std::optional<qint64> alsGanzzahl(const QVariant& wert)
{
    if (istGanzzahltyp(wert))
        return wert.toLongLong();
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? -1 : 0; // Jet's True
    // gerundet(0) comes before the division because a whole-number division alone would cut
    // towards zero.
    if (istBetrag(wert))
        return wert.value<Betrag>().gerundet(0).einheiten() / Betrag::einheitenJeWaehrung;
    std::optional<double> d;
    if (istGleitkommatyp(wert))
        d = wert.toDouble();
    else if (wert.typeId() == QMetaType::QString) {
        bool ok = false;
        // A plain whole number is read directly; only what fails here, such as "2,5", goes through
        // zahlAusText and is then rounded, to 2 in this case ("3,5" gives 4).
        const qint64 n = wert.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        d = zahlAusText(wert.toString().trimmed());
    }
    // 9e18 lies just under the largest qint64 (about 9.22e18), so the conversion below cannot
    // leave the range.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > 9e18)
        return std::nullopt;
    return qint64(std::nearbyint(*d)); // Jet rounds half to even
}

Ergebnis ganzzahlSpeichern(const QVariant& wert, const Feldinfo& feld, QString* fehler)
{
    const auto n = alsGanzzahl(wert);
    if (!n)
        return abgelehnt(fehler, feld, wert, "Keine Zahl");
    const qint64 grenze = feld.typ == Feldtyp::Short ? 32767 : 2147483647;
    // The negative side reaches one further: Short takes -32768 to 32767. A value outside is
    // refused, not wrapped round.
    if (*n > grenze || *n < -grenze - 1)
        return abgelehnt(fehler, feld, wert, "Zahl zu groß");
    return QVariant::fromValue<qint64>(*n);
}

std::optional<double> alsDouble(const QVariant& wert)
{
    if (istBetrag(wert))
        return wert.value<Betrag>().alsDouble();
    if (istGanzzahltyp(wert) || istGleitkommatyp(wert))
        return wert.toDouble();
    if (wert.typeId() == QMetaType::Bool)
        return wert.toBool() ? -1.0 : 0.0;
    if (wert.typeId() == QMetaType::QString)
        return zahlAusText(wert.toString().trimmed());
    return std::nullopt;
}

Ergebnis singleSpeichern(const QVariant& wert, const Feldinfo& feld, QString* fehler)
{
    const auto d = alsDouble(wert);
    if (!d)
        return abgelehnt(fehler, feld, wert, "Keine Zahl");
    // Tested before the conversion, since turning a double beyond float's range into a float is
    // undefined.
    if (std::fabs(*d) > double(std::numeric_limits<float>::max()))
        return abgelehnt(fehler, feld, wert, "Zahl zu groß");
    // The detour through float drops digits a single cannot hold: 1.23456789 is stored as
    // 1.2345679, the value the program reads back.
    return QVariant(singleAlsDouble(float(*d)));
}

std::optional<Betrag> alsBetrag(const QVariant& wert)
{
    constexpr double grenze = 9.2e14; // the range of Jet's currency
    if (istBetrag(wert))
        return wert.value<Betrag>();
    if (istGanzzahltyp(wert) || wert.typeId() == QMetaType::Bool) {
        const qint64 n = wert.typeId() == QMetaType::Bool ? (wert.toBool() ? -1 : 0) : wert.toLongLong();
        // The limit is tested before the multiplication, so a huge number is refused instead of
        // being multiplied.
        if (double(n) > grenze || double(n) < -grenze)
            return std::nullopt;
        return Betrag::ausEinheiten(n * Betrag::einheitenJeWaehrung);
    }
    if (istGleitkommatyp(wert)) {
        const double d = wert.toDouble();
        if (!std::isfinite(d) || std::fabs(d) > grenze)
            return std::nullopt;
        return Betrag::ausDouble(d);
    }
    if (wert.typeId() == QMetaType::QString)
        return Betrag::lesen(wert.toString());
    return std::nullopt;
}

// One message covers both unreadable text and an amount beyond the limit. The result is a double,
// the same form in which parameterwert binds a Betrag.
Ergebnis betragSpeichern(const QVariant& wert, const Feldinfo& feld, QString* fehler)
{
    const auto b = alsBetrag(wert);
    if (!b)
        return abgelehnt(fehler, feld, wert, "Kein Betrag");
    return QVariant(b->alsDouble());
}

bool istLeererText(const QVariant& wert)
{
    return wert.typeId() == QMetaType::QString && wert.toString().trimmed().isEmpty();
}


} // namespace

// The order of the tests matters. Null is accepted for every kind, even for a counter; a blank
// text becomes Null except in Text and Memo columns, where it is kept as text. Only then does the
// kind decide.
std::optional<QVariant> speicherwert(const QVariant& wert, const Feldinfo& feld, QString* fehler)
{
    if (!wert.isValid() || wert.isNull())
        return QVariant();
    const bool textfeld = feld.typ == Feldtyp::Text || feld.typ == Feldtyp::Memo;
    if (!textfeld && istLeererText(wert))
        return QVariant(); // an empty input means no value
    switch (feld.typ) {
    case Feldtyp::Text:
    case Feldtyp::Memo:
        return textSpeichern(wert, feld);
    case Feldtyp::Datum:
        return datumSpeichern(wert, feld, fehler);
    case Feldtyp::Short:
    case Feldtyp::Long:
        return ganzzahlSpeichern(wert, feld, fehler);
    case Feldtyp::Single:
        return singleSpeichern(wert, feld, fehler);
    case Feldtyp::Currency:
        return betragSpeichern(wert, feld, fehler);
    // A counter takes no value from the program; whatever gets this far is refused after the
    // switch.
    case Feldtyp::Counter:
        break;
    }
    return abgelehnt(fehler, feld, wert, "Ein Zählerfeld wird nicht geschrieben");
}

} // namespace Datenbankwerte
