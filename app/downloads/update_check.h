#pragma once
// "Actualizar la aplicación": the program's web site announces its newest version on
// the information page; when it is newer, the user may download it. The program never
// runs what it downloaded: it opens the download's folder (a private folder in the
// temporary folder) or the announced page, so that the user installs the package.

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

class QMenu;
class QMessageBox;
class QWidget;
class TDownloads;
class QWidget;
struct TProgramState;

class TUpdateCheck : public QObject {
    Q_OBJECT
public:
    // window: the parent of its questions and of the download dialog.
    TUpdateCheck(QWidget& window, const TProgramState& state, TDownloads& downloads);

    // actAactualizar at the end of the help menu.
    void CreateAction(QMenu& helpMenu);
    void Run();

    // The dialogs and the file browser, replaceable for tests.
    std::function<void()> ShowNoUpdate;
    std::function<bool(const QString& current, const QString& newer)> AskUpdate;  // true: OK
    std::function<bool()> AskInstall;                                              // true: OK
    std::function<void(const QString& reason)> ShowFailure;
    std::function<void(const QUrl& location)> ShowLocation;  // a folder or a web page

private:
    void Install(const QUrl& page, const QString& download, const QString& redirection);

    QWidget& window_;
    const TProgramState& state_;
    TDownloads& downloads_;
    bool running_ = false;
};

// The dialogs, built for the language ("Castellano" or another).
QMessageBox* NoUpdateBox(const QString& language, QWidget* parent);
QMessageBox* UpdateAvailableBox(const QString& language, const QString& current, const QString& newer,
                                QWidget* parent);
QMessageBox* InstallBox(const QString& language, QWidget* parent);

// The name a download is saved under: the address's file name, or fallback when that
// is empty or names no plain file.
QString DownloadFileName(const QUrl& url, const QString& fallback);
