#pragma once
// The file tools of the main window: classifying the open file into category files,
// a sorted copy of it, merging files. Each runs on a worker thread with its progress on
// the status bar and Esc to stop it; at the end the report is shown and the folder
// written into is opened.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "app/files/background_scan.h"
#include "classify/file_tools/classify_kinds.h"
#include "classify/duplicates/duplicate_search.h"
#include "classify/output/file_tool_report.h"
#include "store/sort/sort_keys.h"

class QMenu;
class TFileSession;

class TFileTools : public QObject {
    Q_OBJECT
public:
    explicit TFileTools(TFileSession& files);
    ~TFileTools() override;

    // The "Clasificar las partidas por" and "Ordenar por" submenus and "Unir ficheros".
    void CreateActions(QMenu& fileMenu);
    bool Running() const { return scan_.Running(); }

    // The commands without their dialogs. False when another operation runs.
    bool Classify(TClassifyKind kind);
    bool SortedCopy(TSortKey key, const QString& target);
    // skipDuplicates leaves out the games the target or the sources already hold.
    bool Merge(const QStringList& sources, const QString& target, bool skipDuplicates = false);
    // The games the list's filter shows, in the list's order, at the end of target.
    bool CopyFiltered(const QString& target);
    // Asks for the target, then CopyFiltered.
    void AskCopyFiltered();
    // The open file's duplicates, searched on the worker, become the list's filter.
    bool FindDuplicates();

    // Replaceable for tests: the file browser and the closing report.
    std::function<void(const QString& folder)> OpenFolder;
    std::function<void(const QString& title, const QStringList& lines)> ShowReport;
    const TFileToolReport& LastReport() const { return report_; }

signals:
    void Finished();

private:
    using TJob = std::function<TFileToolReport(const TBackgroundScan::TProgress& report)>;
    bool Start(const QString& title, TJob job, bool usesList);
    void Done();
    void ShowDuplicates();
    void AskSortTarget(TSortKey key);
    void AskMerge();
    // title: the Spanish text of a program text; with option (also one), a check box
    // under the files whose state comes back in checked.
    QString AskTarget(const char* title, const char* option = nullptr, bool* checked = nullptr);
    bool Idle() const;

    TFileSession& files_;
    TBackgroundScan scan_;
    TFileToolReport report_;  // written by the job, read once it has ended
    TDuplicateSearch duplicates_;  // the same, for the duplicate search
    QString title_;
    bool usesList_ = false;
};

// Stops the background appender once it has written what it could; the texts it could
// not write are listed in a message box in the language.
void FinishBackgroundWritesWithReport(const QString& language);
