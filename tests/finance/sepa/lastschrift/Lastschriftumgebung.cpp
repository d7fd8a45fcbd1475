#include "Lastschriftumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "finance/sepa/lastschrift/frmSEPA.h"

#include <QDate>

void Lastschriftumgebung::SetUp()
{
    Finanzreiterumgebung::SetUp();
    berechnungsdatum = heute();
}

void Lastschriftumgebung::TearDown()
{
    m_fenster.reset();
    Finanzreiterumgebung::TearDown();
}

QString Lastschriftumgebung::heute(int tage)
{
    return QDate::currentDate().addDays(tage).toString(QStringLiteral("dd.MM.yyyy"));
}

int Lastschriftumgebung::zahler(const QString& nachname, const QString& vorname, const Spalten& weitere)
{
    Spalten spalten{{"Nachname", nachname},
                    {"Vorname", vorname},
                    {"Aktiv", "A"},
                    {"IBAN", "DE89370400440532013000"},
                    {"BIC", "COBADEFFXXX"},
                    {"Zahlungsart", 0},
                    {"Mandatsdatum", "2020-03-01"},
                    {"Beitrag_offen", QVariant::fromValue(Betrag())},
                    {"Stunden_offen", 0.0},
                    {"Kosten_offen", QVariant::fromValue(Betrag())}};
    for (const auto& [name, wert] : weitere) {
        auto it = std::find_if(spalten.begin(), spalten.end(), [&](const auto& s) { return s.first == name; });
        if (it != spalten.end())
            it->second = wert;
        else
            spalten.emplace_back(name, wert);
    }
    const int id = mitgliedanlegen(spalten);
    liste.zeilen.append({id, nachname, vorname, false});
    return id;
}

frmSEPA& Lastschriftumgebung::fenster()
{
    if (!m_fenster)
        m_fenster = std::make_unique<frmSEPA>(liste);
    return *m_fenster;
}

Sepawahl Lastschriftumgebung::glaeubiger() const
{
    Sepawahl w;
    w.name = QStringLiteral("Schützenverein Tell e.V.");
    w.ktoinhaber = QStringLiteral("SV Tell");
    w.iban = QStringLiteral("DE89370400440532013000");
    w.bic = QStringLiteral("COBADEFFXXX");
    w.refid = QStringLiteral("BEITRAG2024");
    w.datum = heute(10);
    w.cdtrid = QStringLiteral("DE98ZZZ09999999999");
    w.mandatsdatum = heute(-30);
    w.verwendung = QStringLiteral("Beitrag 2024");
    return w;
}

void Lastschriftumgebung::listebauen(const Sepawahl& wahl)
{
    frmSEPA& f = fenster();
    f.wahlsetzen(wahl);
    f.einlesen();
}

QStringList Lastschriftumgebung::sepadat()
{
    QStringList zeilen;
    Textdatei::lesen(datenordner + QStringLiteral("SEPA.DAT"), zeilen);
    return zeilen;
}
