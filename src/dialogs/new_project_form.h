#pragma once

#include <QDialog>

#include <array>
#include <filesystem>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tolve {

// The File > New dialog: lists the template projects of a folder and
// reports whether the user loads one, starts blank, opens an existing
// project instead, or cancels. Reading the template is the caller's work.
// The object lives for the whole run; its results survive the closing of
// the window.
class NewForm : public QDialog {
    Q_OBJECT
public:
    enum ButtonIndex { LoadSelection = 0, Cancel = 1, OpenExisting = 2, StartWithBlank = 3 };

    explicit NewForm(QWidget* parent = nullptr);

    // Loads the dialog: clears the two flags, enables every button and lists
    // the folder (the user data folder when the folder does not exist).
    void SetTemplatePath(const std::filesystem::path& folder);
    // Full path of the chosen template, "" for a blank project; kept from an
    // earlier opening until Load Selection or Start with Blank is pressed.
    const std::filesystem::path& TemplateSelected() const { return templateSelected_; }
    bool CancelClicked() const { return cancelClicked_; }
    bool OpenExistingClicked() const { return openExistingClicked_; }

    // The folder listed and the controls, for the window's own use and tests.
    const std::filesystem::path& ListedFolder() const { return listedFolder_; }
    QListWidget* lstviewNew() const { return list_; }
    QLabel* labPath() const { return labPath_; }
    QPushButton* cmdButton(int index) const { return buttons_.at(static_cast<std::size_t>(index)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ButtonClicked(int index);
    void ListFolder();
    void UpdatePathLabel();
    void ItemClicked(QListWidgetItem* item);

    std::filesystem::path listedFolder_;
    std::filesystem::path templateSelected_;
    bool cancelClicked_ = false;
    bool openExistingClicked_ = false;
    bool itemClicked_ = false;
    bool buttonPressed_ = false;

    QLabel* labPath_ = nullptr;
    QListWidget* list_ = nullptr;
    std::array<QPushButton*, 4> buttons_{};
};

} // namespace tolve
