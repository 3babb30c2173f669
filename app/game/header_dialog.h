#pragma once
// TfGuardarPartida: the modal dialog in which the player edits a game's header before it
// is written, on six tabs (the seven tag roster, the event, the players, the opening with
// its look-up boxes, a hidden time tab, and the rest).

#include <QDialog>
#include <functional>
#include <string>

#include "store/tags/event_data.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

class TfGuardarPartida : public QDialog {
    Q_OBJECT
public:
    // language: the window's interface language; gamePgn gives the PGN text of the game
    // whose opening the look-up boxes name.
    TfGuardarPartida(const QString& language, std::function<std::string()> gamePgn, QWidget* parent = nullptr);

    void FillFromHeader(const TEventData& header);
    // Text fields as they stand (also empty), numbers, the result; the opening fields
    // only when their edit is not empty.
    void ReadBackInto(TEventData& header) const;

    QTabWidget* Tabs = nullptr;
    // "Siete etiquetas"
    QLineEdit *eQuelle, *eSite, *eWeiss, *eSchwarz;
    QSpinBox *seJahr, *seMonat, *seTag;
    QLineEdit* eRunde;  // a round is text: "1.2", "?"
    QRadioButton *rbGewinn, *rbRemis, *rbVerlust, *rbKeinErgebnis;
    // "Evento"
    QSpinBox *seAnoEvent, *seMesEvent, *seDiaEvent, *seBoard;
    QLineEdit *eSponsor, *eSection, *eStage;
    // "Jugadores"
    QLineEdit *eMailB, *eTituloB, *eTipoB, *eMailN, *eTituloN, *eTipoN;
    QSpinBox *sewElo, *seFedB, *sesElo, *seFedN;
    // "Aperturas"
    QCheckBox *cbECO, *cbApertura, *cbVariante, *cbNic;
    QLineEdit *eeco, *eApertura, *eVariante, *eSubvariante, *eNic;
    // "Miscelanea"
    QLineEdit *eKommentator, *eTerminacion, *eModo;

private:
    QWidget* CreateSevenTagsTab();
    QWidget* CreateEventTab();
    QWidget* CreatePlayersTab();
    QWidget* CreateOpeningTab();
    QWidget* CreateMiscTab();
    void ConnectLookUps();

    QString language_;
    std::function<std::string()> gamePgn_;
};
