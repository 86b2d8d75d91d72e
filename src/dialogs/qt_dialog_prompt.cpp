/*
 * Serves DialogPrompt through Qt. Each call opens a modal message box or folder picker and waits
 * for the user's answer. The box is owned by the active modal widget when there is one, otherwise
 * by the set parent window. Message text first has its line endings converted to "\n".
 */
#include "dialogs/qt_dialog_prompt.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace tolve {

namespace {

// Line breaks of the messages (CR LF or a lone CR) as Qt shows them.
QString BoxText(const std::string& text)
{
    QString s = QString::fromStdString(text);
    // The order matters: replacing lone CRs first would turn "a\r\nb" into "a\n\nb", while this
    // order gives "a\nb".
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// Owning the box by the active modal dialog keeps it above that dialog rather than behind it.
QWidget* Owner(QWidget* parent) { return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent; }

} // namespace

void QtDialogPrompt::Message(const std::string& text, const std::string& title, Icon icon)
{
    QMessageBox::Icon qtIcon = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::Exclamation: qtIcon = QMessageBox::Warning; break;
    case Icon::Information: qtIcon = QMessageBox::Information; break;
    case Icon::Critical: qtIcon = QMessageBox::Critical; break;
    // Icon::None keeps NoIcon.
    case Icon::None: break;
    }
    QMessageBox box(qtIcon, QString::fromStdString(title), BoxText(text), QMessageBox::Ok, Owner(parent_));
    box.exec();
}

bool QtDialogPrompt::AskYesNo(const std::string& text, const std::string& title)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), BoxText(text),
                    QMessageBox::Yes | QMessageBox::No, Owner(parent_));
    // Any answer other than Yes, including closing the box, counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::filesystem::path> QtDialogPrompt::BrowseForFolder(const std::string& title,
                                                                     const std::filesystem::path& current)
{
    const QString chosen = QFileDialog::getExistingDirectory(Owner(parent_), QString::fromStdString(title),
                                                             QString::fromStdString(current.string()));
    // An empty string means the user cancelled, which is reported as no path.
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return std::filesystem::path(chosen.toStdString());
}

void QtDialogPrompt::Beep() { QApplication::beep(); }

} // namespace tolve
