#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "model/user_prompt.h"

class QDialog;
class QWidget;

namespace tolve {

// Everything the application asks of the user: message boxes, the
// Yes/No/Cancel question, the file dialogs and modal dialogs. The window
// uses it for every interaction, so that tests answer it and a silent run
// never waits for a click. It is also the core's UserPrompt.
class AppPrompt : public UserPrompt {
public:
    enum class Icon { None, Information, Exclamation, Critical };
    enum class Answer { Yes, No, Cancel };

    // A message box with an OK button.
    virtual void Message(const std::string& text, const std::string& title, Icon icon) = 0;
    // A question with the buttons Yes, No and Cancel and no icon; closing
    // the box answers Cancel.
    virtual Answer AskYesNoCancel(const std::string& text, const std::string& title) = 0;
    // A question with the buttons Yes and No and no icon; true for Yes.
    virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
    // The folder browser: the chosen folder, or nothing when cancelled.
    virtual std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                              const std::filesystem::path& current) = 0;
    // The file dialogs: the chosen path, or nothing when cancelled. The
    // filter is in Qt's form ("Name (*.x);;Other (*.y)"); selectedFilter is
    // the entry shown first.
    virtual std::optional<std::filesystem::path> ChooseOpenFile(const std::string& title, const std::string& filter,
                                                                const std::string& selectedFilter,
                                                                const std::filesystem::path& folder) = 0;
    virtual std::optional<std::filesystem::path> ChooseSaveFile(const std::string& title, const std::string& filter,
                                                                const std::string& selectedFilter,
                                                                const std::filesystem::path& folder) = 0;
    // Shows the dialog modally and answers its result code.
    virtual int Exec(QDialog& dialog) = 0;

    // UserPrompt: a core message becomes a message box of the same kind.
    void ShowMessage(const std::string& text, const std::string& title, Kind kind) override;
    // The busy (wait) mouse pointer on or off; calls nest.
    void SetBusy(bool busy) override;
};

// Shows the pointer as busy while it lives.
class BusyPointer {
public:
    explicit BusyPointer(UserPrompt& prompt) : prompt_(prompt) { prompt_.SetBusy(true); }
    ~BusyPointer() { prompt_.SetBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    UserPrompt& prompt_;
};

// The prompt of an interactive run: Qt message boxes and file dialogs.
class QtPrompt : public AppPrompt {
public:
    // Boxes and dialogs are owned by the parent window (may be nullptr).
    void SetParentWindow(QWidget* parent) { parent_ = parent; }

    void Message(const std::string& text, const std::string& title, Icon icon) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path& current) override;
    std::optional<std::filesystem::path> ChooseOpenFile(const std::string& title, const std::string& filter,
                                                        const std::string& selectedFilter,
                                                        const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const std::string& title, const std::string& filter,
                                                        const std::string& selectedFilter,
                                                        const std::filesystem::path& folder) override;
    int Exec(QDialog& dialog) override;

private:
    QWidget* parent_ = nullptr;
};

// The prompt of a silent run ("-S"): nothing waits for a click. Messages go
// to standard error and are appended to error.log in the data folder;
// questions answer No, file dialogs are cancelled and dialogs rejected. A
// critical message counts as a failure of the run.
class ConsolePrompt : public AppPrompt {
public:
    void Message(const std::string& text, const std::string& title, Icon icon) override;
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override;
    bool AskYesNo(const std::string& text, const std::string& title) override;
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path& current) override;
    std::optional<std::filesystem::path> ChooseOpenFile(const std::string& title, const std::string& filter,
                                                        const std::string& selectedFilter,
                                                        const std::filesystem::path& folder) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const std::string& title, const std::string& filter,
                                                        const std::string& selectedFilter,
                                                        const std::filesystem::path& folder) override;
    int Exec(QDialog& dialog) override;

    bool Failed() const { return failed_; }

private:
    bool failed_ = false;
};

} // namespace tolve
