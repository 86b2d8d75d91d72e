#include "app/app_prompt.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iostream>

#include "model/process_globals.h"

namespace tolve {

void AppPrompt::ShowMessage(const std::string& text, const std::string& title, Kind kind)
{
    Icon icon = Icon::Information;
    if (kind == Kind::Exclamation) {
        icon = Icon::Exclamation;
    } else if (kind == Kind::Critical) {
        icon = Icon::Critical;
    }
    Message(text, title, icon);
}

void AppPrompt::SetBusy(bool busy)
{
    if (QApplication::instance() == nullptr) {
        return;
    }
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

// ------------------------------------------------------------------- Qt

namespace {

// The busy pointer is put aside while the user is asked something.
class NormalPointer {
public:
    NormalPointer()
    {
        while (QApplication::overrideCursor() != nullptr) {
            QApplication::restoreOverrideCursor();
            ++count_;
        }
    }
    ~NormalPointer()
    {
        for (int i = 0; i < count_; ++i) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }
    NormalPointer(const NormalPointer&) = delete;
    NormalPointer& operator=(const NormalPointer&) = delete;

private:
    int count_ = 0;
};

QString Q(const std::string& s) { return QString::fromStdString(s); }

std::optional<std::filesystem::path> ChosenPath(const QString& name)
{
    if (name.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(name.toStdString());
}

// QMessageBox never grows wider than 1000 px, nor than the screen's available
// width less 480 px (the whole width on a screen up to 1024 px wide); a label
// wider than that is cut. A box also keeps clear of the screen's edges.
constexpr int BoxScreenMargin = 32;

int BoxWidthLimit(int availableWidth)
{
    const int qtLimit = availableWidth <= 1024 ? availableWidth : std::min(availableWidth - 480, 1000);
    return std::min(qtLimit, availableWidth - 2 * BoxScreenMargin);
}

// The box wraps a text wider than a fixed width by itself, which breaks the
// lines of a text that is already broken into lines. When the box is shown,
// on the screen it is shown on, its label is made as wide as the widest line,
// so that each line of the text stays one line, but no wider than the box may
// grow: a longer line wraps, at its blanks or after a '/' of a path.
class LineKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                Fit(*box);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void Fit(QMessageBox& box)
    {
        auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QScreen* screen = box.screen();
        if (label == nullptr || box.layout() == nullptr || screen == nullptr) {
            return;
        }
        const QFontMetrics metrics(label->font());
        int widest = 0;
        for (const QString& line : label->text().split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
            widest = std::max(widest, metrics.horizontalAdvance(line));
        }
        const int wanted = widest + 2 * label->margin() + 2 * label->frameWidth() + 2;
        // What the box's layout adds around the label: icon, spacing, margins.
        label->setMinimumWidth(wanted);
        box.layout()->invalidate();
        const int around = std::max(0, box.layout()->totalMinimumSize().width() - wanted);
        const int room = BoxWidthLimit(screen->availableGeometry().width()) - around;
        label->setMinimumWidth(std::max(1, std::min(wanted, room)));
    }
};

void KeepLines(QMessageBox& box) { box.installEventFilter(new LineKeeper(&box)); }

} // namespace

void QtPrompt::Message(const std::string& text, const std::string& title, Icon icon)
{
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::Information:
        boxIcon = QMessageBox::Information;
        break;
    case Icon::Exclamation:
        boxIcon = QMessageBox::Warning;
        break;
    case Icon::Critical:
        boxIcon = QMessageBox::Critical;
        break;
    case Icon::None:
        break;
    }
    NormalPointer normal;
    QMessageBox box(boxIcon, Q(title), Q(text), QMessageBox::Ok, parent_);
    KeepLines(box);
    box.exec();
}

AppPrompt::Answer QtPrompt::AskYesNoCancel(const std::string& text, const std::string& title)
{
    NormalPointer normal;
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    parent_);
    KeepLines(box);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    if (answer == QMessageBox::Yes) {
        return Answer::Yes;
    }
    if (answer == QMessageBox::No) {
        return Answer::No;
    }
    return Answer::Cancel;
}

bool QtPrompt::AskYesNo(const std::string& text, const std::string& title)
{
    NormalPointer normal;
    QMessageBox box(QMessageBox::NoIcon, Q(title), Q(text), QMessageBox::Yes | QMessageBox::No, parent_);
    KeepLines(box);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::filesystem::path> QtPrompt::ChooseFolder(const std::string& title,
                                                            const std::filesystem::path& current)
{
    NormalPointer normal;
    return ChosenPath(QFileDialog::getExistingDirectory(parent_, Q(title), Q(current.string())));
}

std::optional<std::filesystem::path> QtPrompt::ChooseOpenFile(const std::string& title, const std::string& filter,
                                                              const std::string& selectedFilter,
                                                              const std::filesystem::path& folder)
{
    NormalPointer normal;
    QString chosenFilter = Q(selectedFilter);
    return ChosenPath(QFileDialog::getOpenFileName(parent_, Q(title), Q(folder.string()), Q(filter), &chosenFilter));
}

std::optional<std::filesystem::path> QtPrompt::ChooseSaveFile(const std::string& title, const std::string& filter,
                                                              const std::string& selectedFilter,
                                                              const std::filesystem::path& folder)
{
    NormalPointer normal;
    QString chosenFilter = Q(selectedFilter);
    return ChosenPath(QFileDialog::getSaveFileName(parent_, Q(title), Q(folder.string()), Q(filter), &chosenFilter));
}

int QtPrompt::Exec(QDialog& dialog)
{
    NormalPointer normal;
    return dialog.exec();
}

// -------------------------------------------------------------- console

namespace {

void AppendToErrorLog(const std::string& title, const std::string& text) noexcept
{
    try {
        const std::filesystem::path log = UserDataFile("error.log");
        if (log.empty()) {
            return;
        }
        std::ofstream out(log, std::ios::out | std::ios::app | std::ios::binary);
        if (!out) {
            return;
        }
        char when[64] = "";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) != nullptr) {
            std::strftime(when, sizeof when, "%d/%m/%Y %H:%M:%S", &local);
        }
        out << std::string(112, '=') << "\r\n"
            << ApplicationTitle() << VersionText() << "  " << when << "\r\n"
            << title << "\r\n"
            << text << "\r\n";
    } catch (...) {
    }
}

} // namespace

void ConsolePrompt::Message(const std::string& text, const std::string& title, Icon icon)
{
    if (icon == Icon::Critical) {
        failed_ = true;
    }
    std::cerr << title << ": " << text << std::endl;
    // The error reporter writes its own record.
    if (title != "Application Error") {
        AppendToErrorLog(title, text);
    }
}

AppPrompt::Answer ConsolePrompt::AskYesNoCancel(const std::string& text, const std::string& title)
{
    std::cerr << title << ": " << text << " (answered No: silent run)" << std::endl;
    return Answer::No;
}

bool ConsolePrompt::AskYesNo(const std::string& text, const std::string& title)
{
    std::cerr << title << ": " << text << " (answered No: silent run)" << std::endl;
    return false;
}

std::optional<std::filesystem::path> ConsolePrompt::ChooseFolder(const std::string&, const std::filesystem::path&)
{
    return std::nullopt;
}

std::optional<std::filesystem::path> ConsolePrompt::ChooseOpenFile(const std::string&, const std::string&,
                                                                   const std::string&, const std::filesystem::path&)
{
    return std::nullopt;
}

std::optional<std::filesystem::path> ConsolePrompt::ChooseSaveFile(const std::string&, const std::string&,
                                                                   const std::string&, const std::filesystem::path&)
{
    return std::nullopt;
}

int ConsolePrompt::Exec(QDialog&) { return QDialog::Rejected; }

} // namespace tolve
