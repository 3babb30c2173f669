#pragma once
// A one-line label that never takes more than a share of its parent's width: a longer
// text is cut with an ellipsis and shown whole in the tool tip.

#include <QWidget>

class TElidedLabel : public QWidget {
    Q_OBJECT
public:
    // share: the part of the parent's width the label may take at most.
    TElidedLabel(QWidget* parent, double share);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString text_;
    double share_;
};
