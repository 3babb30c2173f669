#pragma once
// The position index of the open file for the window: taken from its cache or built on a
// worker thread after the list's scan, with progress and cancel; built again after the
// program's own writes change the file.

#include <QObject>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "positions/cache/indexed_file.h"

class TPositionIndexSession : public QObject {
    Q_OBJECT
public:
    explicit TPositionIndexSession(QObject* parent = nullptr);
    ~TPositionIndexSession() override;

    // Starts on the file (its cache, else a build); the index of another file goes.
    void Open(const QString& fileName);
    // The file changed under the index (a save, an append, a delete): built again.
    void Rebuild() { Open(fileName_); }
    void Close();
    // Stops a build; the index stays absent until the next Open or Rebuild.
    void Cancel();

    bool Building() const { return building_; }
    // Null while there is none (building, cancelled, no file).
    const positions::TPositionIndex* Index() const { return indexed_ ? &indexed_->Index() : nullptr; }
    // Why the last build failed (the system's words, a full disk say); empty when it was cancelled.
    const QString& Error() const { return error_; }

signals:
    void Progress(int percent);
    void Ready();
    void Cancelled();

private:
    // The worker of that generation, once it has ended.
    void Join(int generation);
    void Finish(int generation, std::shared_ptr<positions::TIndexedFile> indexed, const QString& error);

    QString fileName_, error_;
    std::shared_ptr<positions::TIndexedFile> indexed_;
    // Usually one; a build told to stop may still be ending beside the next one.
    std::map<int, std::thread> workers_;
    std::shared_ptr<std::atomic<bool>> cancel_ = std::make_shared<std::atomic<bool>>(false);
    int generation_ = 0;
    bool building_ = false;
};
