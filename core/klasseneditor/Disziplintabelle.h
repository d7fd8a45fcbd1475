#pragma once

#include "core/klasseneditor/Slottabelle.h"

// The discipline table as the discipline editor edits it. Field order:
// name, code number.
class Disziplintabelle : public Slottabelle
{
public:
    int anzahl() const override;
    QString name(int slot) const override;
    QStringList zellen(int slot) const override;
    QStringList felder(int slot) const override;
    QString eingabefehler(const QStringList& felder) const override;
    void uebernehmen(int slot, const QStringList& felder) override;
    void leeren(int slot) override;
    void vorbelegen() override;
    QString dateipfad() const override;
    bool speichern(QString* grund, QString* dateifehler = nullptr) override;
};
