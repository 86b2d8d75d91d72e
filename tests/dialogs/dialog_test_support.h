#pragma once

#include <QLineEdit>
#include <QWidget>
#include <QtTest>

#include <deque>
#include <string>
#include <vector>

#include "dialogs/dialog_prompt.h"

namespace tolve::test {

// Records every message and answers questions from a queue (No when the
// queue is empty); never blocks.
class ScriptedPrompt : public DialogPrompt {
public:
    struct Shown {
        std::string text;
        std::string title;
        Icon icon;
    };

    void Message(const std::string& text, const std::string& title, Icon icon) override
    {
        messages.push_back({text, title, icon});
    }
    bool AskYesNo(const std::string& text, const std::string& title) override
    {
        questions.push_back({text, title, Icon::None});
        if (answers.empty()) {
            return false;
        }
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::optional<std::filesystem::path> BrowseForFolder(const std::string& title,
                                                         const std::filesystem::path& current) override
    {
        browseTitles.push_back(title);
        browseCurrent.push_back(current);
        return browseAnswer;
    }
    void Beep() override { ++beeps; }

    std::string LastText() const { return messages.empty() ? std::string() : messages.back().text; }
    void Clear()
    {
        messages.clear();
        questions.clear();
    }

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::deque<bool> answers;
    std::optional<std::filesystem::path> browseAnswer;
    std::vector<std::string> browseTitles;
    std::vector<std::filesystem::path> browseCurrent;
    int beeps = 0;
};

// Shows w and waits until it is on the screen and active.
inline void Activate(QWidget& w)
{
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Replaces the field's text by typing, as a user would.
inline void Type(QLineEdit* field, const char* text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace tolve::test
