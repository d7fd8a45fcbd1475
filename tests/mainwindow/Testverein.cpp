/*
 * Gives main window tests a real club database and drives the real menu on it. A test stores its
 * members first and starts the window afterwards, since the window loads what the database holds
 * at that moment. The menu helpers install a handler for modal windows, trigger the actions and
 * remove the handler again. Test and helpers share the database and the window as fixture members.
 */
#include "mainwindow/Testverein.h"

#include "core/Datenordner.h"
#include "core/Startablauf.h"
#include "mainwindow/Menuestruktur.h"
#include "platform/Datenbank.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QVariantList>

namespace {

// Keeps unset flags as NULL in the database instead of an empty string.
QVariant textOderNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// A default QDate is invalid, so a member without such a date gets NULL.
QVariant datumOderNull(const QDate& datum)
{
    return datum.isValid() ? QVariant(datum) : QVariant();
}

} // namespace

int mitgliedEinfuegen(Datenbank& db, const Testmitglied& m)
{
    // The fifteen values are bound by position and must follow the column list. Birth date and
    // member number are fixed by this function: "Adler" gets the number "N-Adler".
    const bool ok = db.ausfuehren(
        QStringLiteral("insert into Mitglieder (Nachname, Vorname, Geschlecht, Aktiv, Ehrenmitglied, "
                       "Waffenkarte_gelb, Waffenkarte_gruen, Postsperre, Selektiert, Hochzeitsdatum, "
                       "Verstorben_am, Beitrag_offen, Stunden_offen, Geburtsdatum, Mitgliedsnr) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {m.nachname, m.vorname, textOderNull(m.geschlecht), textOderNull(m.aktiv),
         textOderNull(m.ehrenmitglied), textOderNull(m.waffenkarteGelb), textOderNull(m.waffenkarteGruen),
         textOderNull(m.postsperre), textOderNull(m.selektiert), datumOderNull(m.hochzeitsdatum),
         datumOderNull(m.verstorbenAm), m.beitragOffen, m.stundenOffen, QDate(1970, 3, 9),
         QStringLiteral("N-") + m.nachname});
    // The highest ID is that of the new row as long as IDs ascend.
    return ok ? db.wert(QStringLiteral("select max(ID) from Mitglieder")).toInt() : 0;
}

bool vereinsdatenbankOeffnen(Datenbank& db)
{
    return db.oeffnen(datenbankpfad);
}

void Hauptfenstertest::SetUp()
{
    Testumgebung::SetUp();
    ASSERT_TRUE(startImNeuenOrdner());
    ASSERT_TRUE(vereinsdatenbankOeffnen(db));
}

void Hauptfenstertest::TearDown()
{
    // The window goes before the environment it was started in is torn down.
    fenster.reset();
    Testumgebung::TearDown();
}

void Hauptfenstertest::fensterStarten()
{
    fenster = std::make_unique<A_Startmodul>();
    // A failed load ends just this function and leaves `fenster` set; a caller goes on unless it
    // checks for the failure itself.
    ASSERT_TRUE(fenster->laden());
    fenster->aktivieren();
}

void Hauptfenstertest::fensterZeigenUeber(const Testmitglied& m)
{
    ASSERT_GT(mitgliedEinfuegen(db, m), 0);
    fensterStarten();
    fenster->show();
    QApplication::processEvents();
}

QStringList Hauptfenstertest::menuepunkteOeffnen(std::initializer_list<const char*> punkte)
{
    Testmitglied m;
    m.nachname = QStringLiteral("Adler");
    m.aktiv = QStringLiteral("A");
    EXPECT_GT(mitgliedEinfuegen(db, m), 0);
    fensterStarten();
    QStringList geoeffnet;
    // Must be in place before the first trigger, because a modal dialog would otherwise have
    // nobody to close it. Rejecting it lets trigger() return.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        geoeffnet << w.objectName();
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
    };
    for (const char* name : punkte) {
        QAction* punkt = fenster->aktion(QString::fromUtf8(name));
        if (!punkt || !punkt->isEnabled()) {
            // A non-fatal failure, so the remaining items are still tried.
            ADD_FAILURE() << name << " fehlt oder ist gesperrt";
            continue;
        }
        punkt->trigger();
    }
    // The handler refers to locals of this function and must not outlive it.
    dialoge.fensterbehandlung = nullptr;
    return geoeffnet;
}

void Hauptfenstertest::jedesMenuefensterPruefen(const std::function<void(QWidget& w, const QString& punkt)>& pruefung)
{
    // Items that open no window of their own or end the run.
    const auto ohneFenster = [](const QString& name) {
        return name == QLatin1String("mbeenden") || name.startsWith(QLatin1String("xmansicht_"));
    };
    // Tells the handler which item is running; the loop sets it before each trigger.
    QString punkt;
    dialoge.fensterbehandlung = [&](QWidget& w) {
        pruefung(w, punkt);
        if (auto* dialog = qobject_cast<QDialog*>(&w))
            dialog->reject();
        w.hide();
    };
    for (const Menuestruktur::Punkt& p : Menuestruktur::punkte()) {
        // The condition covers both tests before the "?", so an unnamed entry or an excluded item
        // gives a null action and is skipped.
        QAction* aktion = p.name.isEmpty() || ohneFenster(p.name) ? nullptr : fenster->aktion(p.name);
        if (!aktion || !aktion->isEnabled())
            continue;
        punkt = p.name;
        QApplication::setActiveWindow(fenster.get()); // where the user clicked the menu
        aktion->trigger();
        // Lets pending events run, so that a window shown without blocking is visible to the
        // search below.
        QApplication::processEvents();
        // Qt returns the list by value, so closing a window does not disturb the loop. The type
        // check leaves out popups and tool tips.
        for (QWidget* offen : QApplication::topLevelWidgets())
            if (offen != fenster.get() && offen->isVisible() && offen->isWindow()
                && (offen->windowType() == Qt::Window || offen->windowType() == Qt::Dialog)) {
                pruefung(*offen, punkt);
                offen->close();
            }
    }
    dialoge.fensterbehandlung = nullptr;
}
