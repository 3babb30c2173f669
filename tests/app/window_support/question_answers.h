#pragma once
// Answers the window's questions through its RunQuestion seam, in the order given, and
// keeps what each question showed. Each box is run for real: a zero timer inside its own
// event loop notes what is on screen and gives the answer, so no answer waits on time.

#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>

class TMainForm;

struct TAskedQuestion {
    QString Name;  // the box's object name
    QString Title;
    QString Text;
    QString Informative;
    QStringList Buttons;  // their texts without "&", sorted
    QString DefaultButton;
    bool DetailsShown = false;
};

class TQuestionAnswers {
public:
    // The role of the button to click (QMessageBox::ButtonRole), or one of these two: Esc
    // pressed, or the box closed.
    static constexpr int Escape = -1;
    static constexpr int CloseBox = -2;

    // Answers with replies in turn; once they run out, every further question is
    // answered with Esc (and shows up in Asked).
    TQuestionAnswers(TMainForm& window, std::deque<int> replies);
    ~TQuestionAnswers();
    TQuestionAnswers(const TQuestionAnswers&) = delete;
    TQuestionAnswers& operator=(const TQuestionAnswers&) = delete;

    // Further replies, after the ones still waiting.
    void Add(std::initializer_list<int> replies);
    const std::vector<TAskedQuestion>& Asked() const { return asked_; }
    // The names of the questions asked so far, and forgets them.
    QStringList TakeNames();

private:
    void Answer(QMessageBox& box);
    TMainForm& window_;
    std::deque<int> replies_;
    std::vector<TAskedQuestion> asked_;
};
