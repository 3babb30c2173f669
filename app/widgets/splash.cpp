#include "app/widgets/splash.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

namespace {

// A corner of a board with the program's name over it.
QPixmap SplashPicture() {
    QPixmap picture(480, 270);
    QPainter painter(&picture);
    const int square = 30;
    for (int y = 0; y < picture.height(); y += square)
        for (int x = 0; x < picture.width(); x += square)
            painter.fillRect(x, y, square, square, ((x + y) / square) % 2 ? QColor(169, 192, 216) : QColor(236, 240, 245));
    painter.fillRect(QRect(40, 80, 400, 110), QColor(20, 40, 80, 225));
    painter.setPen(Qt::white);
    QFont title(QStringLiteral("DejaVu Sans"), 36, QFont::Bold);
    painter.setFont(title);
    painter.drawText(QRect(40, 80, 400, 70), Qt::AlignCenter, QStringLiteral("Veltrano"));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    painter.drawText(QRect(40, 145, 400, 35), Qt::AlignCenter, QStringLiteral("Partidas de ajedrez en PGN"));
    return picture;
}

}  // namespace

QSplashScreen* ShowSplash() {
    auto* splash = new QSplashScreen(SplashPicture());
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    QTimer::singleShot(5000, splash, &QWidget::close);
    return splash;
}
