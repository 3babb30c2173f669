/*
 * Sets up, once for the whole test program, a QApplication whose home, config and runtime folders
 * point into a temporary folder, and gives the tests helpers built on it. The environment is set
 * before the QApplication is made, and the organisation and application names after, so that
 * QSettings in ClearSettings and in the window both use the private config folder.
 */
#include "tests/app/support/app_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Made in SetUp and deleted in TearDown; TestHome reads it, so it is only usable while the tests
// run.
QTemporaryDir* home = nullptr;

class TAppEnvironment : public testing::Environment {
public:
    void SetUp() override {
        home = new QTemporaryDir();
        const QByteArray path = QFile::encodeName(home->path());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // Inherited by the programs the tests start, so they meet the same folders.
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/.config");
        qputenv("XDG_RUNTIME_DIR", path);
        application_ = std::make_unique<QApplication>(argc_, argv_);
        QApplication::setOrganizationName(QStringLiteral("Veltrano"));
        QApplication::setApplicationName(QStringLiteral("Veltrano"));
    }

    void TearDown() override {
        // The application goes before the folder it lives in.
        application_.reset();
        delete home;
        home = nullptr;
    }

private:
    // QApplication keeps references to argc and argv, so they live as members as long as it does.
    int argc_ = 1;
    char name_[10] = "app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

const auto* const environment = testing::AddGlobalTestEnvironment(new TAppEnvironment);

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs) {
    return QTest::qWaitFor(condition, timeoutMs);
}

QString WriteShortGames(const QTemporaryDir& folder, const QString& name, int games) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    for (int game = 0; game < games; ++game)
        file.write(QStringLiteral("[Event \"Open\"]\n[Site \"Linares\"]\n[Date \"%1\"]\n[White \"G%2\"]\n"
                                  "[Black \"B\"]\n[Result \"1-0\"]\n\n1. e4 e5 1-0\n\n")
                       .arg(game == 1 ? QStringLiteral("????.??.??") : QStringLiteral("1990.01.01"))
                       .arg(game)
                       .toUtf8());
    return path;
}

QString FixturePath(const char* name) {
    return QDir(QStringLiteral(VELTRANO_FIXTURES)).filePath(QString::fromUtf8(name));
}

QString TestHome() {
    return home->path();
}

void ClearSettings() {
    QSettings settings;
    settings.clear();
    settings.sync();
}
