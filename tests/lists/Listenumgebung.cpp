/*
 * Drives the member list windows from tests without a main window. The menu wiring stores its
 * callbacks in a hash, and a test runs one by name while a window hook hands the opened dialog to
 * the test's own code. The remaining helpers insert detail rows that the lists then read.
 */
#include "lists/Listenumgebung.h"

#include "lists/Listenmenue.h"

#include <QDate>
#include <QDialog>

void Listenumgebung::SetUp()
{
    Ergebnislistenumgebung::SetUp();
    // liste is passed on here, so the base fixture must be set up first.
    listenmenueverbinden([this](const QString& name, std::function<void()> arbeit) { menue.insert(name, arbeit); },
                         liste, nullptr);
}

void Listenumgebung::menuepunkt(const QString& name, const std::function<void(QDialog&)>& handlung)
{
    ASSERT_TRUE(menue.contains(name)) << name.toStdString();
    bool geoeffnet = false;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        // Passes over the report viewer and any window after the first, so handlung runs once.
        if (w.objectName() == QLatin1String("A_Textausgabe") || geoeffnet)
            return;
        geoeffnet = true;
        auto* fenster = qobject_cast<QDialog*>(&w);
        // A failed ASSERT leaves just this lambda; the menu item carries on.
        ASSERT_NE(fenster, nullptr);
        handlung(*fenster);
    };
    menue[name]();
    // The hook refers to local variables and must be gone before they are.
    dialoge.fensterbehandlung = nullptr;
    EXPECT_TRUE(geoeffnet) << name.toStdString();
}

QVariant Listenumgebung::datum(const QVariant& text)
{
    // An invalid QVariant stays invalid and is stored as null.
    return text.isValid() ? QVariant(QDate::fromString(text.toString(), QStringLiteral("dd.MM.yyyy"))) : QVariant();
}

void Listenumgebung::ehrung(int kennung, const QVariant& tag, const QVariant& art, const QVariant& text)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Ehrungen (Kennung, Datum, Art, Ehrung) values (?, ?, ?, ?)"),
                              {kennung, datum(tag), art, text}));
}

void Listenumgebung::laufbahn(int kennung, const QVariant& von, const QVariant& bis, const QString& text)
{
    ASSERT_TRUE(db.ausfuehren(
        QStringLiteral("insert into Laufbahnen (Kennung, Datum, Datum_bis, Laufbahn) values (?, ?, ?, ?)"),
        {kennung, datum(von), datum(bis), text}));
}

void Listenumgebung::waffe(int kennung, const QString& nummer, const QString& art, const QVariant& erwerb,
                           const QVariant& verkauf, const QString& besitzer, const QString& bemerkung)
{
    // Kaliber and WBK are fixed; expected report lines rely on ".22" and "WBK1".
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Waffen (Kennung, Waffennr, Waffenart, Kaliber, Erwerbsdatum, "
                                             "Verkaufsdatum, VorNachbesitzer, WBK, Bemerkung) values (?, ?, ?, ?, ?, ?, "
                                             "?, ?, ?)"),
                              {kennung, nummer, art, QStringLiteral(".22"), datum(erwerb), datum(verkauf), besitzer,
                               QStringLiteral("WBK1"), bemerkung}));
}

void Listenumgebung::nadel(int kennung, const QVariant& tag, const QString& verband, const QString& disziplin,
                           int schuss, const QString& klasse, int ringe, const QString& nadelname)
{
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Leistungsnadeln (Kennung, Datum, Schuetzenverband, Disziplin, "
                                             "Anzahl_Schuß, Klasse, Ringe, Nadel) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                              {kennung, datum(tag), verband, disziplin, schuss, klasse, ringe, nadelname}));
}

void Listenumgebung::setzen(int id, const QString& feld, const QVariant& wert)
{
    // Column names cannot be bound, so feld goes into the SQL as it is and must be a column of
    // Mitglieder.
    ASSERT_TRUE(db.ausfuehren(QStringLiteral("update Mitglieder set ") + feld + QStringLiteral(" = ? where ID = ?"),
                              {wert, id}));
}
