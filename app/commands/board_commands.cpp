#include "app/commands/board_commands.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>
#include <QSettings>
#include <QStyle>
#include <QToolBar>

#include "app/board_panel/appearance_dialog.h"
#include "app/board_panel/board_panel.h"
#include "app/board_panel/board_picture.h"
#include "app/languages/captions.h"
#include "app/board_panel/coordinate_flip.h"
#include "app/desktop/desktop_hand_over.h"
#include "app/commands/exports.h"
#include "app/game/game_session.h"
#include "app/settings/program_state.h"
#include "app/widgets/window_menus.h"
#include "app/widgets/menu_lookup.h"
#include "rules/diagram.h"

TBoardCommands::TBoardCommands(const TWindowMenus& menus, TGameSession& game)
    : QObject(menus.Window), window_(*menus.Window), game_(game) {
    CreateActions(*menus.Board);
    ConnectActions();
    CreatePopupAndToolBar(*menus.ToolBar);
    QSettings settings;
    appearance_ = LoadBoardAppearance(settings);
    ApplyAppearance(*game_.BoardPanel, appearance_);
}

void TBoardCommands::CreateActions(QMenu& menu) {
    actTinvertir = AddNamedAction(menu, "actTinvertir", QStringLiteral("Invertir"),
                                  QStringLiteral("Invertir la posición del tablero"));
    actTcopiar = AddNamedAction(menu, "actTcopiar", QStringLiteral("Copiar"));
    actTguardarposicioncomoficherografico =
        AddNamedAction(menu, "actTguardarposicioncomoficherografico",
                       QStringLiteral("Guardar la posición del tablero como fichero gráfico"),
                       QStringLiteral("Guardar la posición actual del tablero como fichero gráfico"));
    actTGuardarComo = AddNamedAction(menu, "actTGuardarComo", QStringLiteral("Guardar como..."));
    actTverposiciontexto = AddNamedAction(menu, "actTverposiciontexto", QStringLiteral("Ver la posición del tablero como texto"));
    menu.addSeparator();
    actTconfigurar = AddNamedAction(menu, "actTconfigurar", QStringLiteral("Configurar"),
                                    QStringLiteral("Configurar la posición del tablero"));
    actTconfigurarnolegal = AddNamedAction(menu, "actTconfigurarnolegal", QStringLiteral("Configurar con una posición no legal"));
    menu.addSeparator();
    actTocultar = AddNamedAction(menu, "actTocultar", QStringLiteral("Ocultar las piezas"));
    actTocultar->setCheckable(true);
    actTvernotacionICCF = AddNamedAction(menu, "actTvernotacionICCF", QStringLiteral("Ver notación ICCF"));
    actTvernotacionICCF->setCheckable(true);
    actTapariencia = AddNamedAction(menu, "actTapariencia", QStringLiteral("Apariencia del tablero…"));
}

void TBoardCommands::ConnectActions() {
    TBrett& board = *game_.BoardPanel->Tablero;
    connect(actTinvertir, &QAction::triggered, this, [this] { FlipBoardAndLabels(*game_.BoardPanel); });
    connect(actTcopiar, &QAction::triggered, this, [&board] { board.CopyPicture(); });
    connect(actTguardarposicioncomoficherografico, &QAction::triggered, this, &TBoardCommands::SavePictureFile);
    connect(actTGuardarComo, &QAction::triggered, this, &TBoardCommands::SavePictureAs);
    connect(actTverposiciontexto, &QAction::triggered, this, &TBoardCommands::ShowPositionText);
    connect(actTconfigurar, &QAction::triggered, this, [&board] { board.SetupPosition(false); });
    connect(actTconfigurarnolegal, &QAction::triggered, this, [&board] { board.SetupPosition(true); });
    connect(actTocultar, &QAction::toggled, this, [&board](bool hide) {
        board.HidePieces = hide;
        board.Redraw(true);
    });
    connect(actTvernotacionICCF, &QAction::toggled, this, [&board](bool show) { board.SetShowCoordinates(show); });
    connect(actTapariencia, &QAction::triggered, this, &TBoardCommands::ChooseAppearance);
}

void TBoardCommands::CreatePopupAndToolBar(QToolBar& toolBar) {
    TBrett& board = *game_.BoardPanel->Tablero;
    board.addActions({actTinvertir, actTcopiar, actTguardarposicioncomoficherografico, actTGuardarComo,
                      actTverposiciontexto, actTconfigurar, actTconfigurarnolegal, actTocultar, actTvernotacionICCF, actTapariencia});
    board.setContextMenuPolicy(Qt::DefaultContextMenu);  // the board opens it (the right button draws)
    actTinvertir->setIcon(window_.style()->standardIcon(QStyle::SP_BrowserReload));
    actTconfigurar->setIcon(window_.style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    toolBar.addAction(actTinvertir);
    toolBar.addAction(actTconfigurar);
}

void TBoardCommands::SavePictureFile() {
    const QString path = WriteExportPicture(QStringLiteral("Tablero.png"), game_.BoardPanel->Tablero->Picture());
    if (!path.isEmpty()) OpenWithDesktop(path);
}

void TBoardCommands::SavePictureAs() {
    const QImage picture = PositionPicture(*game_.BoardPanel->Tablero);
    QFileDialog dialog(&window_, Caption(TCaptionSlot::SavePictureAsCommand, game_.State.Language));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PNG (*.png)"));
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (!game_.State.Folders.DocumentsFolder.isEmpty()) dialog.setDirectory(game_.State.Folders.DocumentsFolder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    picture.save(dialog.selectedFiles().front(), "PNG");  // a failed write is not reported
}

void TBoardCommands::ShowPositionText() {
    TSchachbrett position;
    game_.BoardPanel->Tablero->GetBoard(position);
    const std::string text = BoardToText(position, true);
    const QString path = WriteExportText(QStringLiteral("PosicionTexto.txt"), QByteArray::fromStdString(text));
    if (!path.isEmpty()) OpenWithDesktop(path);
}

void TBoardCommands::ChooseAppearance() {
    TAppearanceDialog dialog(appearance_, game_.State.Language, &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    appearance_ = dialog.Chosen();
    QSettings settings;
    SaveBoardAppearance(settings, appearance_);
    ApplyAppearance(*game_.BoardPanel, appearance_);
}
