// The status bar, left to right: read-only indicator, game number, progress bar, current
// move, move in PGN form, ply count and opening.
#include <QLabel>
#include <QStatusBar>

#include "app/files/file_session.h"
#include "app/window/main_form.h"
#include "app/widgets/status_progress.h"

namespace {

// Each label is parented to the bar and appended with addWidget, so the order of the calls sets
// the order from left to right. Vertical centring is always added to whatever horizontal alignment
// is passed.
QLabel* AddStatusLabel(QStatusBar& bar, const char* objectName, int width, const QString& hint,
                       Qt::Alignment alignment = Qt::AlignCenter) {
    auto* label = new QLabel(&bar);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setMinimumWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setToolTip(hint);
    bar.addWidget(label);
    return label;
}

}  // namespace

void TMainForm::CreateStatusBar() {
    QStatusBar& bar = *statusBar();
    LabelLectura = AddStatusLabel(bar, "LabelLectura", 20, {});
    LabelPartida = AddStatusLabel(bar, "LabelPartida", 50, QStringLiteral("Número de partida del fichero"));
    // The progress bar is stored in the file session, not in the window, so files_ must already
    // exist when this runs. It sits between the game number and the move labels.
    files_->Progress = new TStatusProgress(this);
    files_->Progress->setObjectName(QStringLiteral("ProgressBar"));
    bar.addWidget(files_->Progress);
    LabelPGN = AddStatusLabel(bar, "LabelPGN", 50, QStringLiteral("Movimiento actual"));
    LabelBN = AddStatusLabel(bar, "LabelBN", 70, QStringLiteral("Movimiento en formato PGN"));
    LabelPlyCount = AddStatusLabel(bar, "LabelPlyCount", 30, QStringLiteral("Número de movimientos de la partida"));
    // The opening label is the only one aligned left, and its 400-pixel minimum width is far wider
    // than the others.
    LabelOpening = AddStatusLabel(bar, "LabelOpening", 400, QStringLiteral("Código New In Chess"), Qt::AlignLeft);
}
