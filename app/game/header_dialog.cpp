/*
 * Builds a modal dialog that edits a game header across tabbed forms of line edits, spin boxes and
 * result radio buttons, each kept in a member. FillFromHeader copies a TEventData into those
 * widgets, and ReadBackInto writes them back into one. A caller is expected to fill first, since
 * ReadBackInto overwrites every numeric field and the result with whatever the widgets hold.
 * Ticking an opening box computes that field from the game text that the gamePgn callback returns
 * at that moment.
 */
#include "app/game/header_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

#include "app/game/header_dialog_texts.h"
#include "app/game/game_captions.h"
#include "classify/openings/eco.h"
#include "classify/openings/nic.h"
#include "store/gui/pgn_display_text.h"

namespace {

// The tab bar's own inset in the tab widget and the tab frame's border.
constexpr int TabBarSlack = 12;

// Takes the font by value, so the widget's own font is not changed until it is set back.
QFont BoldFont(QFont font) {
    font.setBold(true);
    return font;
}

QLineEdit* NewEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(BoldFont(edit->font()));
    return edit;
}

// The header's numbers are 16-bit; the spin edits hold every value a header can.
QSpinBox* NewSpin(QWidget* parent, const char* name) {
    // The widget's parent owns it.
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setFont(BoldFont(spin->font()));
    // A 0..65535 range matches uint16_t exactly, so Number's cast back never loses a value.
    spin->setRange(0, std::numeric_limits<std::uint16_t>::max());
    return spin;
}

QString Shown(const std::string& value) { return PgnDisplayText(value); }

// What the player typed is written as UTF-8; an unchanged value keeps its bytes, so a
// Latin-1 name from an old file is not rewritten behind the player's back.
void ReadText(const QLineEdit* edit, std::string& field) {
    // Only a text that differs from the field's shown form replaces the field, as the UTF-8 bytes
    // of the edit's text.
    if (edit->text() != Shown(field)) field = edit->text().toStdString();
}
std::uint16_t Number(const QSpinBox* spin) { return static_cast<std::uint16_t>(spin->value()); }

// An unknown part of a date (0) shows as the "?" it is written as.
QSpinBox* NewDateSpin(QWidget* parent, const char* name) {
    QSpinBox* spin = NewSpin(parent, name);
    // The special text shows at the spin's minimum, 0, so an unknown part reads "?" while its
    // value stays 0.
    spin->setSpecialValueText(QStringLiteral("?"));
    return spin;
}

// Year, month and day side by side.
QWidget* DateRow(QWidget* parent, const THeaderDialogTexts& texts, QSpinBox* year, QSpinBox* month, QSpinBox* day) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each label is the spin's buddy, so its mnemonic moves focus to the spin. The stretch factor
    // of 1 shares the row's spare width among the three spins.
    for (auto [caption, spin] : {std::pair{texts.Year, year}, {texts.Month, month}, {texts.Day, day}}) {
        auto* label = new QLabel(caption, row);
        label->setBuddy(spin);
        layout->addWidget(label);
        layout->addWidget(spin, 1);
    }
    return row;
}

}  // namespace

// gamePgn is called each time a look-up box is ticked, so it must return the game as it stands
// then. An empty function makes the look-ups work on an empty string.
TfGuardarPartida::TfGuardarPartida(const QString& language, std::function<std::string()> gamePgn, QWidget* parent)
    : QDialog(parent), language_(language), gamePgn_(std::move(gamePgn)) {
    setObjectName(QStringLiteral("TfGuardarPartida"));
    const THeaderDialogTexts& texts = HeaderDialogTexts(language);
    setWindowTitle(texts.Caption);
    Tabs = new QTabWidget(this);
    Tabs->setObjectName(QStringLiteral("Tabs"));
    Tabs->addTab(CreateSevenTagsTab(), texts.SevenTags);
    Tabs->addTab(CreateEventTab(), texts.Event);
    Tabs->addTab(CreatePlayersTab(), texts.Players);
    Tabs->addTab(CreateOpeningTab(), texts.Openings);
    // An empty Time tab holds index 4, so the Misc tab sits at index 5.
    Tabs->addTab(new QWidget(Tabs), texts.Time);
    Tabs->setTabVisible(4, false);
    Tabs->setTabEnabled(4, false);  // Ctrl+Tab passes over disabled tabs only, not hidden ones
    Tabs->addTab(CreateMiscTab(), texts.Misc);
    Tabs->setCurrentIndex(0);
    QFont tabFont = Tabs->tabBar()->font();
    // Tab names are drawn at 90% of the bar's font size, which also shrinks the tab bar's size
    // hint used below.
    tabFont.setPointSizeF(tabFont.pointSizeF() * 0.9);
    Tabs->tabBar()->setFont(tabFont);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(texts.Ok, QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(texts.Cancel, QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("btnAceptar"));
    // As the default button, Ok accepts the dialog when Return is pressed in any edit.
    ok->setDefault(true);
    cancel->setObjectName(QStringLiteral("btnCancelar"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Tabs, 1);
    layout->addWidget(buttons);
    // The look-ups connect to the check boxes and edits, so this call must come after the tabs
    // that create them.
    ConnectLookUps();
    // The dialog is as wide as its five tabs need (the longer tab names of a language
    // would otherwise cut the last one off), and no wider than the screen, where the tab
    // bar's scroll arrows take over.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With a tab-bar hint of 500, the two margins of 6 and the slack of 12 give 524.
    const int tabsWidth = Tabs->tabBar()->sizeHint().width() + 2 * layout->contentsMargins().left() + TabBarSlack;
    const int width = std::max(420, tabsWidth);
    // Without a primary screen, room equals width, so no scroll buttons are used and the width is
    // not capped.
    const int room = screen != nullptr ? screen->availableGeometry().width() : width;
    Tabs->setUsesScrollButtons(width > room);
    // For example, on a screen 480 wide, a needed 524 turns the scroll buttons on and the dialog
    // is 480 wide. The height is always 326.
    setFixedSize(std::min(width, room), 326);
    // The dialog is centered within the screen's available area.
    if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
}

QWidget* TfGuardarPartida::CreateSevenTagsTab() {
    const THeaderDialogTexts& texts = HeaderDialogTexts(language_);
    auto* tab = new QWidget(this);
    eQuelle = NewEdit(tab, "eQuelle");
    eSite = NewEdit(tab, "eSite");
    seJahr = NewDateSpin(tab, "seJahr");
    seMonat = NewDateSpin(tab, "seMonat");
    seTag = NewDateSpin(tab, "seTag");
    eRunde = NewEdit(tab, "eRunde");
    eWeiss = NewEdit(tab, "eWeiss");
    eSchwarz = NewEdit(tab, "eSchwarz");

    // The four radio buttons share the group box as parent, so checking one unchecks the others.
    auto* result = new QGroupBox(texts.Result, tab);
    auto* resultRow = new QHBoxLayout(result);
    const auto radio = [result, resultRow](const char* name, const char* caption) {
        auto* button = new QRadioButton(QString::fromLatin1(caption), result);
        button->setObjectName(QString::fromLatin1(name));
        resultRow->addWidget(button);
        return button;
    };
    rbGewinn = radio("rbGewinn", "1-0");
    rbRemis = radio("rbRemis", "1/2-1/2");
    rbVerlust = radio("rbVerlust", "0-1");
    rbKeinErgebnis = radio("rbKeinErgebnis", "*");

    auto* form = new QFormLayout(tab);
    form->addRow(texts.Event, eQuelle);
    form->addRow(texts.Site, eSite);
    // The date row spans both form columns, since its labels sit beside each spin.
    form->addRow(DateRow(tab, texts, seJahr, seMonat, seTag));
    form->addRow(result);
    form->addRow(texts.Round, eRunde);
    form->addRow(texts.White, eWeiss);
    form->addRow(texts.Black, eSchwarz);
    return tab;
}

QWidget* TfGuardarPartida::CreateEventTab() {
    const THeaderDialogTexts& texts = HeaderDialogTexts(language_);
    auto* tab = new QWidget(this);
    seAnoEvent = NewDateSpin(tab, "seAnoEvent");
    seMesEvent = NewDateSpin(tab, "seMesEvent");
    seDiaEvent = NewDateSpin(tab, "seDiaEvent");
    eSponsor = NewEdit(tab, "eSponsor");
    eSection = NewEdit(tab, "eSection");
    eStage = NewEdit(tab, "eStage");
    seBoard = NewSpin(tab, "seBoard");
    auto* form = new QFormLayout(tab);
    form->addRow(DateRow(tab, texts, seAnoEvent, seMesEvent, seDiaEvent));
    form->addRow(texts.Sponsor, eSponsor);
    form->addRow(texts.Section, eSection);
    form->addRow(texts.Stage, eStage);
    form->addRow(texts.Board, seBoard);
    return tab;
}

QWidget* TfGuardarPartida::CreatePlayersTab() {
    const THeaderDialogTexts& texts = HeaderDialogTexts(language_);
    auto* tab = new QWidget(this);
    auto* row = new QHBoxLayout(tab);
    // One group per side; "Email" and "ELO" read the same in every language.
    const auto group = [&](const QString& caption, const char* names[5], QLineEdit*& mail, QLineEdit*& title,
                           QLineEdit*& type, QSpinBox*& elo, QSpinBox*& federation) {
        auto* box = new QGroupBox(caption, tab);
        mail = NewEdit(box, names[0]);
        title = NewEdit(box, names[1]);
        type = NewEdit(box, names[2]);
        elo = NewSpin(box, names[3]);
        // The federation spin is filled from the USCF field and written back to it.
        federation = NewSpin(box, names[4]);
        auto* form = new QFormLayout(box);
        form->setRowWrapPolicy(QFormLayout::WrapLongRows);
        form->addRow(QStringLiteral("Email"), mail);
        form->addRow(texts.Title, title);
        form->addRow(texts.Type, type);
        form->addRow(QStringLiteral("ELO"), elo);
        form->addRow(texts.FederationRating, federation);
        row->addWidget(box);
    };
    const char* white[5] = {"eMailB", "eTituloB", "eTipoB", "sewElo", "seFedB"};
    const char* black[5] = {"eMailN", "eTituloN", "eTipoN", "sesElo", "seFedN"};
    // Both groups go into the same row, White first.
    group(texts.White, white, eMailB, eTituloB, eTipoB, sewElo, seFedB);
    group(texts.Black, black, eMailN, eTituloN, eTipoN, sesElo, seFedN);
    return tab;
}

QWidget* TfGuardarPartida::CreateOpeningTab() {
    const THeaderDialogTexts& texts = HeaderDialogTexts(language_);
    auto* tab = new QWidget(this);
    const auto box = [tab](const char* name, const QString& caption) {
        auto* check = new QCheckBox(caption, tab);
        check->setObjectName(QString::fromLatin1(name));
        return check;
    };
    // Each check box serves as the row's label. Sub-variation has a plain label and no look-up.
    cbECO = box("cbECO", QStringLiteral("ECO"));
    cbApertura = box("cbApertura", texts.Opening);
    cbVariante = box("cbVariante", texts.Variation);
    cbNic = box("cbNic", texts.NicCode);
    eeco = NewEdit(tab, "eeco");
    eApertura = NewEdit(tab, "eApertura");
    eVariante = NewEdit(tab, "eVariante");
    eSubvariante = NewEdit(tab, "eSubvariante");
    eNic = NewEdit(tab, "eNic");
    auto* form = new QFormLayout(tab);
    form->addRow(cbECO, eeco);
    form->addRow(cbApertura, eApertura);
    form->addRow(cbVariante, eVariante);
    form->addRow(texts.SubVariation, eSubvariante);
    form->addRow(cbNic, eNic);
    return tab;
}

QWidget* TfGuardarPartida::CreateMiscTab() {
    const THeaderDialogTexts& texts = HeaderDialogTexts(language_);
    auto* tab = new QWidget(this);
    eKommentator = NewEdit(tab, "eKommentator");
    eTerminacion = NewEdit(tab, "eTerminacion");
    eModo = NewEdit(tab, "eModo");
    auto* form = new QFormLayout(tab);
    form->addRow(texts.Annotator, eKommentator);
    form->addRow(texts.Termination, eTerminacion);
    form->addRow(texts.Mode, eModo);
    return tab;
}

// Each box looks its field up when it becomes ticked; unticking leaves the edit alone.
void TfGuardarPartida::ConnectLookUps() {
    // Each lookUp is copied into the slot, and the game text is read at the moment of ticking, not
    // when connecting.
    const auto onTick = [this](QCheckBox* box, QLineEdit* edit, std::function<QString(const std::string&)> lookUp) {
        connect(box, &QCheckBox::toggled, this, [this, edit, lookUp](bool ticked) {
            if (ticked) edit->setText(lookUp(gamePgn_ ? gamePgn_() : std::string()));
        });
    };
    // The language is copied once and captured by value, so each look-up builds its own TfEco
    // without referring to the dialog.
    const std::string ecoLanguage = language_.toStdString();
    onTick(cbECO, eeco, [ecoLanguage](const std::string& pgn) {
        TfEco eco;
        eco.Language = ecoLanguage;
        return Shown(eco.EcoCode(pgn));
    });
    onTick(cbApertura, eApertura, [ecoLanguage](const std::string& pgn) {
        TfEco eco;
        eco.Language = ecoLanguage;
        // Opening and variation names have their gambit abbreviations written out. The ECO and NIC
        // codes do not.
        return ExpandOpeningAbbreviations(Shown(eco.EcoOpening(pgn)));
    });
    onTick(cbVariante, eVariante, [ecoLanguage](const std::string& pgn) {
        TfEco eco;
        eco.Language = ecoLanguage;
        return ExpandOpeningAbbreviations(Shown(eco.EcoVariation(pgn)));
    });
    // The NIC look-up takes no language.
    onTick(cbNic, eNic, [](const std::string& pgn) {
        TfNic nic;
        return Shown(nic.NicCode(pgn));
    });
}

void TfGuardarPartida::FillFromHeader(const TEventData& h) {
    // One table pairs each edit with its header field, so a field is added to both directions by
    // editing the tables here and in ReadBackInto.
    const std::pair<QLineEdit*, const std::string*> texts[] = {
        {eQuelle, &h.Event},       {eSite, &h.Site},         {eWeiss, &h.White},         {eSchwarz, &h.Black},
        {eSponsor, &h.EventSponsor}, {eSection, &h.Section},   {eStage, &h.Stage},
        {eMailB, &h.WhiteNA},      {eTituloB, &h.WhiteTitle}, {eTipoB, &h.WhiteType},
        {eMailN, &h.BlackNA},      {eTituloN, &h.BlackTitle}, {eTipoN, &h.BlackType},
        {eeco, &h.ECO},            {eApertura, &h.Opening},   {eVariante, &h.Variation},
        {eSubvariante, &h.SubVariation}, {eNic, &h.NIC},
        {eKommentator, &h.Annotator}, {eTerminacion, &h.Termination}, {eModo, &h.Mode},
        {eRunde, &h.RoundText},
    };
    for (const auto& [edit, value] : texts) edit->setText(Shown(*value));
    const std::pair<QSpinBox*, std::uint16_t> numbers[] = {
        {seJahr, h.Year},         {seMonat, h.Month},        {seTag, h.Day},
        {seAnoEvent, h.EventYear}, {seMesEvent, h.EventMonth}, {seDiaEvent, h.EventDay}, {seBoard, h.BoardNumber},
        {sewElo, h.WhiteElo},     {seFedB, h.WhiteUSCF},     {sesElo, h.BlackElo},    {seFedN, h.BlackUSCF},
    };
    for (const auto& [spin, value] : numbers) spin->setValue(value);
    // Any result other than the three scores, including an empty one, checks "*".
    QRadioButton* result = rbKeinErgebnis;
    if (h.Result == "1-0") result = rbGewinn;
    else if (h.Result == "1/2-1/2") result = rbRemis;
    else if (h.Result == "0-1") result = rbVerlust;
    result->setChecked(true);
}

void TfGuardarPartida::ReadBackInto(TEventData& h) const {
    ReadText(eQuelle, h.Event);
    ReadText(eSite, h.Site);
    h.Year = Number(seJahr);
    h.Month = Number(seMonat);
    h.Day = Number(seTag);
    // When no result button is checked, the value falls through to "*".
    h.Result = rbGewinn->isChecked() ? "1-0" : rbRemis->isChecked() ? "1/2-1/2" : rbVerlust->isChecked() ? "0-1" : "*";
    ReadText(eRunde, h.RoundText);
    // Round is computed again from the text just read, so it follows whatever the round edit
    // holds.
    h.Round = TagNumber(h.RoundText);
    ReadText(eWeiss, h.White);
    ReadText(eSchwarz, h.Black);
    h.EventYear = Number(seAnoEvent);
    h.EventMonth = Number(seMesEvent);
    h.EventDay = Number(seDiaEvent);
    ReadText(eSponsor, h.EventSponsor);
    ReadText(eSection, h.Section);
    ReadText(eStage, h.Stage);
    h.BoardNumber = Number(seBoard);
    ReadText(eMailB, h.WhiteNA);
    ReadText(eTituloB, h.WhiteTitle);
    ReadText(eTipoB, h.WhiteType);
    h.WhiteElo = Number(sewElo);
    h.WhiteUSCF = Number(seFedB);
    ReadText(eMailN, h.BlackNA);
    ReadText(eTituloN, h.BlackTitle);
    ReadText(eTipoN, h.BlackType);
    h.BlackElo = Number(sesElo);
    h.BlackUSCF = Number(seFedN);
    // An emptied opening edit keeps what the header had.
    const std::pair<QLineEdit*, std::string*> openings[] = {
        {eeco, &h.ECO}, {eApertura, &h.Opening}, {eVariante, &h.Variation}, {eSubvariante, &h.SubVariation}, {eNic, &h.NIC},
    };
    // Unlike these, an ordinary edit that is emptied clears its field, because "" differs from a
    // non-empty shown value.
    for (const auto& [edit, field] : openings)
        if (!edit->text().isEmpty()) ReadText(edit, *field);
    // The Misc tab's fields are read last and always through ReadText, with no check for empty.
    ReadText(eKommentator, h.Annotator);
    ReadText(eTerminacion, h.Termination);
    ReadText(eModo, h.Mode);
}
