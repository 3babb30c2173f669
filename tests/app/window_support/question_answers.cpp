#include "tests/app/window_support/question_answers.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "app/window/main_form.h"

TQuestionAnswers::TQuestionAnswers(TMainForm& window, std::deque<int> replies)
    : window_(window), replies_(std::move(replies)) {
    window_.RunQuestion = [this](QMessageBox& box) { Answer(box); };
}

TQuestionAnswers::~TQuestionAnswers() { window_.RunQuestion = nullptr; }

void TQuestionAnswers::Add(std::initializer_list<int> replies) { replies_.insert(replies_.end(), replies); }

QStringList TQuestionAnswers::TakeNames() {
    QStringList names;
    for (const TAskedQuestion& question : asked_) names << question.Name;
    asked_.clear();
    return names;
}

void TQuestionAnswers::Answer(QMessageBox& box) {
    const int reply = replies_.empty() ? Escape : replies_.front();
    if (!replies_.empty()) replies_.pop_front();
    QTimer::singleShot(0, &box, [this, &box, reply] {
        TAskedQuestion asked;
        asked.Name = box.objectName();
        asked.Title = box.windowTitle();
        asked.Text = box.text();
        asked.Informative = box.informativeText();
        for (QAbstractButton* button : box.buttons())
            if (box.buttonRole(button) != QMessageBox::ActionRole)  // the details toggle
                asked.Buttons << button->text().remove(QLatin1Char('&'));
        asked.Buttons.sort();
        if (box.defaultButton() != nullptr) asked.DefaultButton = box.defaultButton()->text().remove(QLatin1Char('&'));
        const QTextEdit* details = box.findChild<QTextEdit*>();
        asked.DetailsShown = details != nullptr && details->isVisible();
        asked_.push_back(asked);
        if (reply == Escape)
            QTest::keyClick(&box, Qt::Key_Escape);
        else if (reply == CloseBox)
            box.close();
        else
            for (QAbstractButton* button : box.buttons())
                if (box.buttonRole(button) == QMessageBox::ButtonRole(reply)) {
                    button->click();
                    return;
                }
        // No such button: a close without an answer, which the test sees in its results.
        if (box.isVisible()) box.done(0);
    });
    box.exec();
}
