/*
 * Puts each test into a data folder below its home folder, makes that the working folder and
 * restores the former one afterwards; it also scripts the answer to the name dialog.
 */
#include "training/plan/Dokumentumgebung.h"

#include "core/Datenordner.h"
#include "core/hilfe/S_Dateispeichern.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QDir>
#include <QLineEdit>

void Dokumentumgebung::SetUp()
{
    Testumgebung::SetUp();
    datenordner = heimordner() + QStringLiteral("/Daten/");
    QDir().mkpath(datenordner);
    m_arbeitsordner = QDir::currentPath();
    QDir::setCurrent(datenordner);
}

void Dokumentumgebung::TearDown()
{
    QDir::setCurrent(m_arbeitsordner);
    Testumgebung::TearDown();
}

void namensdialogSkripten(GeskripteteDialoge& dialoge, const QString& name)
{
    // `name` is captured by value because the handler runs after this function has returned.
    dialoge.fensterbehandlung = [name](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        if (name.isEmpty()) {
            speichern.beenden->click();
            return;
        }
        speichern.t->eingabefeld()->setText(name);
        speichern.ok->click();
    };
}
