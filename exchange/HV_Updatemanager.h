#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QPlainTextEdit;
class roCommand;

// "Update-Manager": compares the program's version with the version file
// on the web and shows the notes in between. The reading of the file lives
// in Updatepruefung.
class HV_Updatemanager : public QDialog
{
    Q_OBJECT

public:
    // `adresse` is the version file's HTTP address; `wartezeitMs` how long
    // the fetch may take.
    explicit HV_Updatemanager(QString adresse, int wartezeitMs = 10000, QWidget* parent = nullptr);
    ~HV_Updatemanager() override;

    // Asks whether to check; runs the check on Yes. False on No: the window
    // is then not to be shown.
    bool aktivieren();
    void updatepruefen();
    bool updategeprueft() const { return m_geprueft; }

    std::array<QLabel*, 4> Label1{};
    std::array<QLabel*, 2> labelakt{};
    QPlainTextEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    roCommand* cmdschliessen = nullptr;
    roCommand* cmdnochmal = nullptr; // shown after a failed check: tries again

private:
    void aufbauen();
    // `grund`: why the fetch failed; empty when the file came but could not be read.
    void abbrechen(const QString& grund);

    QString m_adresse;
    int m_wartezeit;
    bool m_geprueft = false;
};

// The menu item "Update-Manager", and the check offered at every 30th start.
void updatemanagerzeigen(QWidget* parent);
