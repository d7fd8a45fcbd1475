#pragma once

#include <QString>
#include <QStringList>

// One of the program-wide tables of fixed slots (age classes, disciplines)
// as its editor works on it. Records elsewhere keep slot positions, so the
// editor stores into a slot or clears it but never moves an entry. Every
// change acts at once on the program-wide table; the side file is written
// only by `speichern`.
//
// The editor's fields travel as texts in field order, as the window shows
// them; a pick list's field holds its chosen entry's text ("" for none).
class Slottabelle
{
public:
    virtual ~Slottabelle() = default;

    virtual int anzahl() const = 0;
    virtual QString name(int slot) const = 0; // as stored, blank-padded

    bool frei(int slot) const { return name(slot).trimmed().isEmpty(); }
    // The lowest free slot; -1 when every slot is in use.
    int ersterFreierSlot() const;

    // The cells of the slot's list row, in column order.
    virtual QStringList zellen(int slot) const = 0;
    // The field texts that show the slot.
    virtual QStringList felder(int slot) const = 0;
    // The message that refuses the field texts; empty when they can be stored.
    virtual QString eingabefehler(const QStringList& felder) const = 0;
    // Stores checked field texts into the slot.
    virtual void uebernehmen(int slot, const QStringList& felder) = 0;
    // True when storing the field texts would put another entry in place
    // of the one the slot holds (its records would then belong to it).
    bool ersetztAnderenEintrag(int slot, const QStringList& felder) const;

    virtual void leeren(int slot) = 0;
    virtual void vorbelegen() = 0;

    virtual QString dateipfad() const = 0;
    // Writes the whole table to its side file, whole or not at all. False
    // when it could not; `grund` then names a value the file cannot hold,
    // or stays empty when the disk refused, and `dateifehler` says what
    // the disk refused (the step, the file and the system's reason).
    virtual bool speichern(QString* grund, QString* dateifehler = nullptr) = 0;
};

// The text that says why the table's file could not be written.
QString speicherfehlertext(const Slottabelle& tabelle, const QString& grund, const QString& dateifehler = QString());
