#include "app/find/find_session.h"

#include "app/files/file_session.h"
#include "app/find/find_run.h"
#include "app/languages/program_texts.h"
#include "app/settings/program_state.h"
#include "store/gui/rejilla.h"
#include "store/list/list_header_cache.h"

namespace {

// Often enough that rows seem to come as found, rarely enough that laying them out costs little.
constexpr int PollMilliseconds = 40;

}  // namespace

TFindSession::TFindSession(TFileSession& files, QObject* parent)
    : QObject(parent), files_(files), cacheKeeper_(files.Rejilla.List()) {
    poll_.setInterval(PollMilliseconds);
    connect(&poll_, &QTimer::timeout, this, &TFindSession::Poll);
    files_.Rejilla.List().OnEntryChanged = [this](TGameList::TEntryChange change, std::int64_t entry,
                                                  std::string_view text) { EntryChanged(change, entry, text); };
    files_.Rejilla.List().OnEntriesRemoved = [this](std::span<const std::int64_t> entries) {
        StopForWrite();
        if (index_) index_->RemoveEntries(entries);
        cacheKeeper_.FileWritten();
    };
}

TFindSession::~TFindSession() {
    files_.Rejilla.List().OnEntryChanged = nullptr;
    files_.Rejilla.List().OnEntriesRemoved = nullptr;
    run_.reset();
}

void TFindSession::SetIndex(std::shared_ptr<THeaderIndex> index) {
    run_.reset();
    poll_.stop();
    shownFor_.clear();
    // An index that does not hold one record per entry would find other games than it names.
    index_ = index && std::int64_t(index->Size()) == files_.Rejilla.List().EntryCount() ? std::move(index) : nullptr;
    cacheKeeper_.SetIndex(index_);
}

QString TFindSession::Refusal() const {
    const QString& language = files_.State.Language;
    TGameList& list = files_.Rejilla.List();
    if (files_.Busy() || Running()) return ProgramText("Espere a que termine la operación en curso", language);
    if (!list.FileOpen()) return ProgramText("No hay ningún fichero abierto", language);
    if (list.ChangedSinceRead())
        return ProgramText("Otro programa ha modificado el fichero desde que se leyó; ábralo de nuevo", language);
    if (!index_) return ProgramText("El índice de cabeceras del fichero no está disponible; ábralo de nuevo", language);
    return {};
}

QString TFindSession::Start(const TFindCriteria& criteria, TFilterCombine how) {
    if (!FindCriteriaError(criteria).empty())
        return ProgramText("Los criterios no son válidos", files_.State.Language);
    return Begin({criteria}, how);
}

QString TFindSession::StartQuick(const QString& text) {
    const std::string wanted = text.trimmed().toStdString();
    if (wanted.empty()) {
        if (Running()) Stop();
        Reset();
        return {};
    }
    if (Running()) run_.reset();  // typing on: the newer text counts
    std::vector<TFindCriteria> alternatives(3);
    alternatives[0].Player = wanted;
    alternatives[1].Event = wanted;
    alternatives[2].Site = wanted;
    return Begin(std::move(alternatives), TFilterCombine::Replace);
}

QString TFindSession::Begin(std::vector<TFindCriteria> alternatives, TFilterCombine how) {
    if (const QString refusal = Refusal(); !refusal.isEmpty()) return refusal;
    const TGameFilter* current = files_.Rejilla.Filter();
    before_ = current ? std::optional<TGameFilter>(*current) : std::nullopt;
    how_ = how;
    found_ = TGameFilter();
    shownFor_ = alternatives;
    run_ = std::make_unique<TFindRun>(index_, std::move(alternatives));
    emit Progress(0);
    poll_.start();
    return {};
}

void TFindSession::Poll() {
    if (!run_) return;
    emit Progress(run_->Percent());
    ShowFound(run_->Done());
}

// The rows found so far join the list; at the end the search's mark goes with them.
void TFindSession::ShowFound(bool last) {
    for (const std::int64_t entry : run_->TakeFound()) found_.Add(entry);
    if (last) {
        found_.SetPartial(run_->Stop());
        for (const std::int64_t entry : run_->TakeFound()) found_.Add(entry);
    }
    const std::optional<TGameFilter> shown = CombineFilters(before_ ? &*before_ : nullptr, found_, how_);
    // A widened list that shows every game needs no filter, unless the search fell short.
    files_.Rejilla.SetFilter(shown || !found_.Partial() ? shown : std::optional<TGameFilter>(found_));
    if (!last) return;
    poll_.stop();
    const bool partial = found_.Partial();
    run_.reset();
    emit Finished(qint64(found_.Count()), partial);
}

void TFindSession::Stop() {
    if (!run_) return;
    run_->Stop();
    ShowFound(true);
}

void TFindSession::Reset() {
    shownFor_.clear();
    files_.Rejilla.SetFilter(std::nullopt);
}

// The entries a running search hands over no longer name the same games.
void TFindSession::StopForWrite() {
    if (!run_) return;
    run_.reset();
    poll_.stop();
    if (TGameFilter* filter = files_.Rejilla.List().Filter()) filter->SetPartial(true);
}

bool TFindSession::Matches(std::int64_t entry) const {
    for (const TFindCriteria& criteria : shownFor_)
        if (THeaderIndex::TSearch(*index_, criteria).Matches(std::size_t(entry))) return true;
    return false;
}

// The program's own writes: the index follows the file, and a game written while the list
// is filtered is marked when the search would no longer find it.
void TFindSession::EntryChanged(TGameList::TEntryChange change, std::int64_t entry, std::string_view gameText) {
    StopForWrite();
    if (!index_ || entry < 0) return;
    FollowEntryChange(*index_, change, entry, gameText);
    cacheKeeper_.FileWritten();
    TGameFilter* filter = files_.Rejilla.List().Filter();
    using enum TGameList::TEntryChange;
    if (filter && !shownFor_.empty() && (change == Inserted || change == Replaced))
        filter->SetMarked(entry, !Matches(entry));
}
