#pragma once
// TRejilla: the game list control. It shows the games of one open file as rows under a
// header of six sort buttons, reads a row's header only when the row is drawn, and
// raises OnPGNDblClick (and pgnDblClick) when a game is chosen by double click or Enter.
// File and game operations go through List(); call Reload() after changing its rows.

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "store/game_list.h"

class QListView;
class QPushButton;
class TGameListModel;

class TRejilla : public QWidget {
    Q_OBJECT
public:
    // The sort key of each header button, left to right.
    static constexpr std::array<TSortKey, 6> HeaderKeys = {TSortKey::FileOrder, TSortKey::White, TSortKey::Black,
                                                           TSortKey::Event, TSortKey::Year, TSortKey::Result};

    // Draws one row: painter, row, rectangle, the game's header and its entry index.
    using TPGNDrawItemEvent =
        std::function<void(QPainter& painter, int row, const QRect& rect, const TEventData& gameHeader, std::int64_t gameIndex)>;
    TPGNDrawItemEvent OnPGNDrawItem;
    // Paints a row's background instead of the style's item background.
    std::function<void(QPainter& painter, int row, const QRect& rect, bool selected)> OnDrawItemBackground;

    explicit TRejilla(QWidget* parent = nullptr);
    ~TRejilla() override;

    TGameList& List() { return list_; }
    TOpenResult OpenFile(const std::string& fileName);
    void SortBy(TSortKey key);
    void Reload();

    // Rows selected, ascending.
    std::vector<std::int64_t> SelectedRows() const;
    void SetHeaderCaptions(const QStringList& captions);
    QVector<int> ColumnWidths() const;
    QPushButton* HeaderButton(int column) const { return buttons_[std::size_t(column)]; }
    QListView* View() const { return view_; }

    // Used by the row delegate: the row's content, unless a long operation is running.
    void DrawRow(QPainter& painter, int row, const QRect& rect);

signals:
    void pgnDblClick(const QByteArray& pgnGame, int gameID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildHeader();

    TGameList list_;
    TGameListModel* model_;
    QListView* view_;
    std::array<QPushButton*, 6> buttons_{};
};
