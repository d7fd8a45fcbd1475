#include "mainwindow/Menuesteuerung.h"

#include "core/Zugriffsrechte.h"

#include "mainwindow/Menuestruktur.h"

#include <QStringList>

namespace {

QStringList namen(std::initializer_list<const char*> liste)
{
    QStringList ergebnis;
    for (const char* name : liste)
        ergebnis.append(QString::fromUtf8(name));
    return ergebnis;
}

QStringList popupzeilen(std::initializer_list<int> indexe)
{
    QStringList ergebnis;
    for (const int index : indexe)
        ergebnis.append(Menuestruktur::popupzeilenname(index));
    return ergebnis;
}

// Work on the member of the current row. The search button stands with
// them in the toolbar and goes with them.
const QStringList& zeilengruppe()
{
    static const QStringList gruppe =
        namen({"mmtgändern", "mmtglöschen_0", "mmtglöschen_1", "mmtgehrungen", "mmtglaufbahn",
               "mmtgsportgeräte", "mmtgnotizen", "sleistungsabzeichen", "mmannschaften", "maktmtgselekt",
               "Mtraindat", "fbuchungen", "menue_aendern", "menue_loeschen", "menue_suchen", "menue_finanzen",
               "menue_ehrungen", "menue_laufbahn", "menue_sportgeraete", "menue_notizen",
               "menue_leistungsnadeln", "menue_mannschaften", "menue_trainingsdaten"})
        + popupzeilen({2, 4, 5, 6, 7, 8, 9, 10, 11, 13});
    return gruppe;
}

// Work on the members the list shows.
const QStringList& listengruppe()
{
    static const QStringList gruppe = namen(
        {"csuchen", "cselektieren", "mklasänd", "Mmtglis", "lstatlist", "Mmannlist", "Mjublist", "Mnotizlist",
         "Mehrlist", "mlaufbahnlist", "Msportlist", "mnadellist", "mselektinfo", "Mranglist", "Mtrainlist",
         "Mjahrbestlist", "Manzser", "mgrafikauswertung", "Mdatenaus_SEPA", "Mgesamtaus", "Mserbrief",
         "memailfunktion", "Mbeitrag", "santragundpass", "settikette", "Mjahrab", "menue_selektieren"});
    return gruppe;
}

// Everything that writes the database or the club's documents. "Mitglied
// ändern" stays open, to look at a member; the editor refuses to save. The
// selection is stored in the members' rows, so it stays as it is.
// Generating bank data, compacting, the take-over of the previous version
// (which deletes every member) and the handheld import write the database
// too, so a read-only login does not get them either.
const QStringList& nurLesenGruppe()
{
    static const QStringList gruppe =
        namen({"mneuesmitglied", "mmtglöschen_0", "mmtglöschen_1", "mmtgehrungen",
               "mmtglaufbahn", "mmtgsportgeräte", "mmtgnotizen", "sleistungsabzeichen", "mmannschaften",
               "fbuchungen", "Mtraindat", "mklasänd", "Mtrainplan", "Mtrainprog", "Mvereinsmeist",
               "Mwettschieß", "sausscheidungssch", "sbiathlon", "santragundpass", "memailfunktion", "Mserbrief",
               "settikette", "Mjahrab", "Mtermin", "stagebuchprotokoll", "sjahresplanung", "Mballist", "simport",
               "Mdatenaus_SEPA", "M_BIC_aus_BLZ", "FF_Kostenabrechnung", "mf_ware", "f_kontoverwaltung", "fabschreibungen",
               "fbonberechnung", "mmuniverkauf", "sx_vereinsvermoegen", "Meinst", "Mklassendaten", "Mschießdis", "datensicherung",
               "mdatenabgleich", "mdatenbankkomprimieren", "mdatenwinzeb40", "o_importpocket", "menue_neu",
               "menue_loeschen", "menue_finanzen", "menue_einstellungen", "menue_ehrungen", "menue_laufbahn",
               "menue_sportgeraete", "menue_notizen", "menue_leistungsnadeln", "menue_mannschaften",
               "menue_trainingsdaten", "maktmtgselekt", "mgrauselekt"})
        + popupzeilen({1, 4, 5, 6, 7, 8, 9, 10, 11, 13});
    return gruppe;
}

// Everything that shows or changes finance data, wherever its item
// stands: the finance menu as a whole, the bookings tab, the year-end
// closing under "Spezial".
const QStringList& finanzgruppe()
{
    static const QStringList gruppe =
        namen({"Mfinanzen", "fbuchungen", "Mbeitrag", "FF_Kostenabrechnung", "Mdatenaus_SEPA", "Mgesamtaus",
               "M_BIC_aus_BLZ", "mf_ware", "f_kontoverwaltung", "fabschreibungen", "fbonberechnung",
               "mmuniverkauf", "sx_vereinsvermoegen", "Mjahrab", "menue_finanzen", "mdatenabgleich",
               "o_exportpocket", "o_importpocket"})
        + popupzeilen({4});
    return gruppe;
}

// Everything that adds, removes or rewrites members' personal data as a
// whole: new and deleted members, generated bank data, the automatic
// adjustment, imports and the data exchange. "Mitglied ändern" stays: the
// editor itself refuses to store.
const QStringList& personendatengruppe()
{
    static const QStringList gruppe =
        namen({"mneuesmitglied", "mmtglöschen_0", "mmtglöschen_1", "M_BIC_aus_BLZ", "mklasänd", "simport",
               "mdatenabgleich", "mdatenwinzeb40", "o_importpocket", "menue_neu", "menue_loeschen"})
        + popupzeilen({1});
    return gruppe;
}

const QStringList& persoenlicheGruppe()
{
    static const QStringList gruppe =
        namen({"Mspezial", "Mfinanzen", "Moptionen", "mneuesmitglied", "mmtglöschen_0", "mmtglöschen_1",
               "csuchen", "cselektieren", "mklasänd", "Mtrainprog", "datensicherung", "mdatenabgleich",
               "Mballist", "santragundpass", "stagebuchprotokoll", "menue_neu", "menue_loeschen",
               "menue_finanzen", "menue_einstellungen", "menue_selektieren", "menue_suchen"})
        + popupzeilen({1, 4});
    return gruppe;
}

// What replaces or copies the whole database.
const QStringList& datenbestandgruppe()
{
    static const QStringList gruppe = namen({"datensicherung", "mdatenbankkomprimieren", "mdatenwinzeb40"});
    return gruppe;
}

// What writes the club's files beside the database: the league and
// archery files, the certificate layouts, the handheld and online exports.
const QStringList& vereinsdateiengruppe()
{
    static const QStringList gruppe = namen({"MS_Bogen", "Msrwk", "murkunde", "o_exportpocket", "mexportozeb"});
    return gruppe;
}

// Lists over the whole club rather than the main list's rows, and the
// team window, which shows every teammate with his birthday.
const QStringList& vereinslistengruppe()
{
    static const QStringList gruppe =
        namen({"lstatlist", "Mmannlist", "Mjublist", "mexportozeb", "mmannschaften", "menue_mannschaften"})
        + popupzeilen({11});
    return gruppe;
}

void setzen(Menuefreigabe& freigabe, const QStringList& gruppe, bool an)
{
    for (const QString& name : gruppe)
        freigabe.aktiv[name] = an;
}

Menuefreigabe allesAn()
{
    Menuefreigabe freigabe;
    for (const auto& menue : Menuestruktur::menues())
        freigabe.aktiv[menue.name] = true;
    for (const auto& punkt : Menuestruktur::punkte())
        if (!punkt.name.isEmpty())
            freigabe.aktiv[punkt.name] = true;
    for (const auto& knopf : Menuestruktur::knoepfe())
        freigabe.aktiv[knopf.name] = true;
    for (const auto& punkt : Menuestruktur::popuppunkte())
        if (!punkt.name.isEmpty())
            freigabe.aktiv[punkt.name] = true;
    freigabe.aktiv[Menuestruktur::hilfename()] = true;
    return freigabe;
}


// An item cannot be reached through a disabled menu, and a button or pop-up
// item never opens what its menu item keeps closed.
void folgenAnwenden(Menuefreigabe& freigabe)
{
    for (const auto& punkt : Menuestruktur::punkte())
        if (!punkt.name.isEmpty() && !freigabe.aktiviert(punkt.menue))
            freigabe.aktiv[punkt.name] = false;
    for (const auto& knopf : Menuestruktur::knoepfe())
        if (!knopf.ausloeser.isEmpty() && !freigabe.aktiviert(knopf.ausloeser))
            freigabe.aktiv[knopf.name] = false;
    for (const auto& punkt : Menuestruktur::popuppunkte())
        if (!punkt.ausloeser.isEmpty() && !freigabe.aktiviert(punkt.ausloeser))
            freigabe.aktiv[punkt.name] = false;
}

} // namespace

Menuefreigabe menuesteuern(const Menuelage& lage)
{
    const Zugriffsrechte rechte(lage.passwortstufe, lage.benutzerrechte);
    Menuefreigabe freigabe = allesAn();
    setzen(freigabe, zeilengruppe(), lage.aktuelleZeile != 0);
    setzen(freigabe, listengruppe(), lage.zeilenanzahl > 0);
    if (rechte.nurLesen())
        setzen(freigabe, nurLesenGruppe(), false);
    if (!rechte.personendatenAendern())
        setzen(freigabe, personendatengruppe(), false);
    if (!rechte.finanzdatenSehen()) {
        setzen(freigabe, finanzgruppe(), false);
        freigabe.finanzspaltenVerbergen = true;
    }
    if (rechte.persoenlich())
        setzen(freigabe, persoenlicheGruppe(), false);
    if (!rechte.datenbestandErsetzen())
        setzen(freigabe, datenbestandgruppe(), false);
    if (!rechte.vereinsdateienSchreiben())
        setzen(freigabe, vereinsdateiengruppe(), false);
    if (!rechte.vereinslistenSehen())
        setzen(freigabe, vereinslistengruppe(), false);
    // Only the MASTER (or a run without login) administers the passwords.
    freigabe.aktiv[QStringLiteral("opasswort")] = rechte.master();
    folgenAnwenden(freigabe);
    return freigabe;
}
