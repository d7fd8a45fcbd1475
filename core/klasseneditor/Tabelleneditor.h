#pragma once

#include "core/klasseneditor/Slottabelle.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"

#include <QDialog>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class roCommand;
class roListBox;

// What sets one table editor apart from the other: captions, columns,
// fields and the texts of its questions.
struct Tabelleneditorart
{
    struct Feld
    {
        const char* name; // control array: the object name is "name_index"
        int index;
        const char* beschriftung;
        sevText::Art art;
        sevText::Format format;
        int maxLaenge;
        QStringList vorschlaege;
        bool sortiert = false;
        const char* einheit = "";
    };

    QString objektname;
    QString titel;
    QString eintragsart; // "Klasse": the question before a replacement names it
    std::vector<Listenspalte> spalten;
    std::vector<Feld> felder;
    int felderJeZeile;
    QString loeschfrage;
    QString importbeschriftung;
    QString importfrage;
};

// The editor of a table of fixed slots: a list with one row per slot
// (row r shows slot r - 1), the fields of the current row, and buttons to
// store the fields into the current slot, clear it and reload the defaults.
// Changes act on the program-wide table at once; "&Schließen" (and Escape,
// as the window has no close box) writes the table's file and closes.
class Tabelleneditor : public QDialog
{
    Q_OBJECT

public:
    Tabelleneditor(std::unique_ptr<Slottabelle> tabelle, const Tabelleneditorart& art, QWidget* parent = nullptr);
    ~Tabelleneditor() override;

    // Every slot anew; the lowest free slot's row becomes current (row 1
    // when none is free). The fields keep what they hold.
    void listefuellen();
    // The current row's slot in the fields; without a current row the
    // buttons that need one are disabled.
    void zeileanzeigen();
    QStringList feldtexte() const;

    // Event handlers.
    void einfuegenKlick();
    void loeschenKlick();
    void importKlick();
    void hilfeKlick();
    void abbvKlick();

    roListBox* li = nullptr;
    std::vector<sevText*> felder; // in field order
    std::array<roCommand*, 2> einfuegen{}; // "Einfügen", "&Löschen"
    roCommand* comimport = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

public slots:
    void reject() override; // Escape closes like "&Schließen"

protected:
    void showEvent(QShowEvent* ereignis) override;
    // A button of this editor alone, in the row above the common ones.
    roCommand* zusatzknopf(const QString& name, const QString& beschriftung);
    // Writes the table's file, after the user's word when the run could not
    // read it; shows why when it could not be written.
    bool speichern();
    sevText& feld(int index) const { return *felder[std::size_t(index)]; }
    Slottabelle& tabelle() const { return *m_tabelle; }

private:
    void listeAufbauen(const Tabelleneditorart& art);
    QGridLayout* felderAufbauen(const Tabelleneditorart& art);
    void knoepfeVerbinden();
    int aktuellerSlot() const; // -1 without a current row
    bool ersetzenBestaetigt(int slot, const QStringList& werte) const;

    std::unique_ptr<Slottabelle> m_tabelle;
    QString m_eintragsart;
    QString m_loeschfrage;
    QString m_importfrage;
    QHBoxLayout* m_zusatzreihe = nullptr;
};

// Texts given as UTF-8 literals, as the editors' tables list them.
QStringList utf8texte(std::initializer_list<const char*> texte);

// Builds an editor with the hourglass and shows it modally.
void editorzeigen(const std::function<std::unique_ptr<Tabelleneditor>()>& bauen);
