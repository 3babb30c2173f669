// The interface language of the main window: the "Idioma" submenu, and the switch that
// gives every target of the caption table and of the program's texts the chosen column.
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QDockWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTranslator>

#include "app/board_panel/board_panel.h"
#include "app/languages/captions.h"
#include "app/widgets/elided_label.h"
#include "app/positions/tree_panel.h"
#include "app/window/main_form.h"
#include "app/widgets/menu_lookup.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "app/workspace/workspace.h"
#include "board/brett.h"
#include "engine/gui/analysis_control.h"
#include "notation/gui/notation_view.h"
#include "notation/game/notation.h"
#include "store/gui/game_columns.h"
#include "store/gui/rejilla.h"

namespace {

struct TLanguageAction {
    const char* Name;
    const char* Caption;  // each language in its own name
};

// Indexed by language column, the value SetLanguage and the menu's lambdas pass around;
// LoadQtTranslation assumes the same order, with column 0 loading "es", column 1 loading nothing
// and any other column loading "it".
constexpr TLanguageAction LanguageActions[LanguageCount] = {
    {"actAespanol", "Español"}, {"actAingles", "English"}, {"actAitaliano", "Italiano"}};

// The pointer to member lets WriteBoard assign any of the board's translated strings found by name
// in BoardFields.
struct TBoardField {
    const char* Name;
    QString TBrett::TTraduccion::*Field;
};

// Searched by exact name with qstrcmp; a target name not listed here makes WriteBoard return
// false, so it lands in Missing.
constexpr TBoardField BoardFields[] = {
    {"ConfigurarPosicion", &TBrett::TTraduccion::ConfigurarPosicion},
    {"QuitarFichas", &TBrett::TTraduccion::QuitarFichas},
    {"Restaurar", &TBrett::TTraduccion::Restaurar},
    {"Cancelar", &TBrett::TTraduccion::Cancelar},
    {"Enroque", &TBrett::TTraduccion::Enroque},
    {"Mueven", &TBrett::TTraduccion::Mueven},
    {"Blancas", &TBrett::TTraduccion::Blancas},
    {"Negras", &TBrett::TTraduccion::Negras},
    {"Move", &TBrett::TTraduccion::Move},
    {"Enpassant", &TBrett::TTraduccion::Enpassant},
    {"Aceptar", &TBrett::TTraduccion::Aceptar},
};

struct TNotationField {
    const char* Name;
    std::string TTraduccion::*Field;
};

// Same lookup as BoardFields, but these members are std::string, so WriteNotation converts the
// text with toStdString.
constexpr TNotationField NotationFields[] = {
    {"ErrorAlLeerMovimientos", &TTraduccion::ErrorAlLeerMovimientos},
    {"NuevoMovimiento", &TTraduccion::NuevoMovimiento},
    {"NuevaVariante", &TTraduccion::NuevaVariante},
    {"Sobreescribir", &TTraduccion::Sobreescribir},
    {"Reemplazar", &TTraduccion::Reemplazar},
    {"Cancelar", &TTraduccion::Cancelar},
    {"SeleccionarMovimiento", &TTraduccion::SeleccionarMovimiento},
};

struct TListColumn {
    const char* Name;
    TGameColumn Column;
};

// WriteListHeader uses each column's integer value as an index into the captions read from the
// list model, so every value here must be below GameColumnCount.
constexpr TListColumn ListColumns[] = {
    {"Number", TGameColumn::Number},   {"White", TGameColumn::White},     {"Black", TGameColumn::Black},
    {"EventSite", TGameColumn::EventSite}, {"Year", TGameColumn::Year},   {"Result", TGameColumn::Result},
    {"ECO", TGameColumn::ECO},         {"Date", TGameColumn::Date},       {"Round", TGameColumn::Round},
    {"WhiteElo", TGameColumn::WhiteElo}, {"BlackElo", TGameColumn::BlackElo}, {"Moves", TGameColumn::Moves},
    {"Note", TGameColumn::Note},
};

// Tells whether a widget still shows one of the slot's texts in any language, so only a default
// caption is replaced and a file name or game title put there by the program stays; an empty texts
// list gives false.
bool ShowsOneOf(const QString& shown, const TCaptionTexts& texts) {
    for (const char* text : texts)
        if (shown == QString::fromUtf8(text)) return true;
    return false;
}

// Names are compared without regard to case: "mnuClasificarLasPartidasPor" is the same
// submenu as "mnuClasificarlaspartidaspor".
template <typename TObject>
QList<TObject*> Named(QObject& root, const char* name) {
    // Collects every match, not just the first, so all objects sharing a name get the text.
    QList<TObject*> found;
    const QString wanted = QString::fromLatin1(name);
    for (TObject* object : root.findChildren<TObject*>())
        if (object->objectName().compare(wanted, Qt::CaseInsensitive) == 0) found << object;
    return found;
}

// Gives each top menu a mnemonic on the first letter no earlier menu uses.
void PlaceMenuMnemonics(QMenuBar& bar) {
    // Lower-case letters already taken; for titles "Fichero" then "Fin" the first gets "&Fichero"
    // and the second "F&in", while a title with no free letter gets no mnemonic.
    QString used;
    for (QAction* action : bar.actions()) {
        // Existing ampersands are dropped first, so calling this again after each language switch
        // never doubles them.
        QString title = action->text().remove(QLatin1Char('&'));
        for (int at = 0; at < title.size(); ++at) {
            const QChar letter = title[at].toLower();
            if (!letter.isLetter() || used.contains(letter)) continue;
            used += letter;
            title.insert(at, QLatin1Char('&'));
            break;
        }
        action->setText(title);
    }
}

// Qt's own texts (standard buttons, file dialogs) in the same language.
void LoadQtTranslation(int column) {
    // Found by this object name, so each switch deletes the translator left by the previous one
    // before installing another.
    const QString name = QStringLiteral("qtbaseTranslator");
    delete qApp->findChild<QTranslator*>(name);
    if (column == 1) return;
    auto* translator = new QTranslator(qApp);
    translator->setObjectName(name);
    const QString locale = column == 0 ? QStringLiteral("es") : QStringLiteral("it");
    // When the file cannot be loaded the translator is deleted and Qt's texts stay as they are.
    if (translator->load(QStringLiteral("qtbase_") + locale, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    else
        delete translator;
}

// Sets the targets found in the main window; the names not found are kept for a look.
class TTargetWriter {
public:
    // Starts from the model's current header captions, so a column with no target keeps its
    // caption; Finish hands the whole list back in one call.
    explicit TTargetWriter(TMainForm& form) : form_(form) {
        for (int column = 0; column < GameColumnCount; ++column)
            headerCaptions_ << form.Rejilla->View()->model()->headerData(column, Qt::Horizontal).toString();
    }

    void Write(TTargetKind kind, const char* name, const QString& text, const TCaptionTexts& texts) {
        // A name with no object behind it is collected in Missing, which SetLanguage returns.
        if (!WriteFound(kind, name, text, texts)) Missing << QString::fromLatin1(name);
    }

    void Finish() { form_.Rejilla->SetHeaderCaptions(headerCaptions_); }

    QStringList Missing;

private:
    bool WriteFound(TTargetKind kind, const char* name, const QString& text, const TCaptionTexts& texts) {
        switch (kind) {
        case TTargetKind::ActionCaption: return ForEach<QAction>(name, [&](QAction& a) { a.setText(text); });
        case TTargetKind::ActionHint: return ForEach<QAction>(name, [&](QAction& a) { a.setToolTip(text); });
        case TTargetKind::MenuTitle: return ForEach<QMenu>(name, [&](QMenu& m) { m.setTitle(text); });
        case TTargetKind::StatusHint: return ForEach<QWidget>(name, [&](QWidget& w) { w.setToolTip(text); });
        // Replaces the tooltip only while it still shows one of the slot's default texts.
        case TTargetKind::ReadOnlyHint:
            return ForEach<QWidget>(name, [&](QWidget& w) {
                if (ShowsOneOf(w.toolTip(), texts)) w.setToolTip(text);
            });
        case TTargetKind::TabCaption: return WriteTab(name, text, texts);
        case TTargetKind::ChevronHint: return WriteChevron(name, text);
        case TTargetKind::ListHeader: return WriteListHeader(name, text);
        case TTargetKind::BoardText: return WriteBoard(name, text);
        case TTargetKind::NotationText: return WriteNotation(name, text);
        case TTargetKind::AnalysisCaption: return WriteAnalysis(text);
        // Kinds read elsewhere count as found, so they never appear in Missing.
        default: return true;  // read later by the code that needs it
        }
    }

    template <typename TObject, typename TSet>
    bool ForEach(const char* name, TSet set) {
        const QList<TObject*> objects = Named<TObject>(form_, name);
        for (TObject* object : objects) set(*object);
        // True when the name matched anything, even if the setter then changed nothing, as in
        // WriteTab's panel branch.
        return !objects.isEmpty();
    }

    // The panel holding the page: a panel showing a file name or a game title keeps it;
    // only its default title follows.
    bool WriteTab(const char* name, const QString& text, const TCaptionTexts& texts) {
        return ForEach<QWidget>(name, [&](QWidget& page) {
            // The notation's caption is a label above the notation.
            if (auto* label = qobject_cast<TElidedLabel*>(&page)) {
                if (ShowsOneOf(label->text(), texts)) label->setText(text);
                return;
            }
            // Every panel holding the page is retitled, but only while its title is still a
            // default, with the panel's width as the limit.
            for (QDockWidget* panel : form_.findChildren<QDockWidget*>())
                if (panel->isAncestorOf(&page) && ShowsOneOf(PanelTitle(*panel), texts))
                    SetPanelTitle(*panel, text, panel->width());
        });
    }

    bool WriteChevron(const char* name, const QString& text) {
        return ForEach<QToolBar>(name, [&](QToolBar& bar) {
            // The toolbar's overflow button, found by Qt's own object name; only the text before
            // the first '|' is used, so "Más|x" sets "Más".
            if (auto* chevron = bar.findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
                chevron->setToolTip(text.section(QLatin1Char('|'), 0, 0));
        });
    }

    bool WriteListHeader(const char* name, const QString& text) {
        for (const TListColumn& column : ListColumns)
            if (qstrcmp(column.Name, name) == 0) {
                headerCaptions_[int(column.Column)] = text;
                return true;
            }
        return false;
    }

    bool WriteBoard(const char* name, const QString& text) {
        // Without a board panel the name is reported missing.
        if (!form_.BoardPanel) return false;
        for (const TBoardField& field : BoardFields)
            if (qstrcmp(field.Name, name) == 0) {
                form_.BoardPanel->Tablero->Traduccion.*field.Field = text;
                return true;
            }
        return false;
    }

    bool WriteNotation(const char* name, const QString& text) {
        for (const TNotationField& field : NotationFields)
            if (qstrcmp(field.Name, name) == 0) {
                form_.Notacion->Notation().Traduccion.*field.Field = text.toStdString();
                return true;
            }
        return false;
    }

    // The analysis panel is titled by its engine's name, not by this caption.
    bool WriteAnalysis(const QString&) { return form_.Analysis != nullptr; }

    TMainForm& form_;
    QStringList headerCaptions_;
};

}  // namespace

// Hung under the Help menu; the exclusive group keeps one language checked, and each lambda
// captures its own column.
void TMainForm::CreateLanguageMenu() {
    QMenu* menu = AddNamedMenu(*menus_.Help, "mnuIdioma", QStringLiteral("Idioma"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (int column = 0; column < LanguageCount; ++column) {
        QAction* action = AddNamedAction(*menu, LanguageActions[column].Name, QString::fromUtf8(LanguageActions[column].Caption));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, column] { SetLanguage(column); });
    }
}

QStringList TMainForm::SetLanguage(int index) {
    // An out-of-range index changes nothing and reports nothing missing.
    if (index < 0 || index >= LanguageCount) return {};
    state_.Language = LanguageName(index);
    TTargetWriter writer(*this);
    // Caption targets first, then program texts, through one writer, so list header captions from
    // both reach the view in the single Finish call.
    for (const TCaptionTarget& target : CaptionTargets())
        writer.Write(target.Kind, target.Name, CaptionText(target.Slot, index), CaptionTexts(target.Slot));
    for (const TProgramText& row : ProgramTexts())
        writer.Write(row.Kind, row.Name, QString::fromUtf8(row.Texts[std::size_t(index)]), row.Texts);
    writer.Finish();
    // Run after every title is written, since the free letters depend on the new titles.
    PlaceMenuMnemonics(*menuBar());
    TranslateProgramTexts(*this, index);
    LoadQtTranslation(index);
    FollowLanguageInAnalysis();
    if (scanMark_->isVisible()) MarkPartialScan();
    if (find_) TranslateFind();
    if (Tree) {
        // The model takes the language before the tree position is shown again, so the redrawn
        // moves use its letters.
        Tree->Model().SetLanguage(state_.Language);
        ShowTreePosition(Notacion->Notation());  // the moves' letters are the language's
    }
    // The opening's names come from the table of the new language.
    RefreshOpeningLabels();
    ShowMoveLabels();  // the move's letters are the language's
    // Checking the action here also marks the language when SetLanguage is called from code rather
    // than from the menu.
    if (QAction* checked = findChild<QAction*>(QString::fromLatin1(LanguageActions[index].Name))) checked->setChecked(true);
    return writer.Missing;
}
