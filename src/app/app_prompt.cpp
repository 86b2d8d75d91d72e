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
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QString>
#include <QStringList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <iostream>
#include <vector>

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
// width less 480 px (the whole width on a screen up to 1024 px wide). A box
// also keeps clear of the screen's edges, by this margin on each side (room
// for the frame a window manager puts around it).
constexpr int BoxScreenMargin = 32;

int BoxWidthLimit(int availableWidth)
{
    const int qtLimit = availableWidth <= 1024 ? availableWidth : std::min(availableWidth - 480, 1000);
    return std::min(qtLimit, availableWidth - 2 * BoxScreenMargin);
}

// The names of the scroll area and label that show a box's text.
const QString MessageAreaName = QStringLiteral("tolve_msgbox_area");
const QString MessageTextName = QStringLiteral("tolve_msgbox_text");

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The width a piece of a line takes on the screen: blanks at its end take
// no room.
qreal InkWidth(const QFontMetricsF& metrics, QStringView piece)
{
    qsizetype end = piece.size();
    while (end > 0 && IsBlank(piece[end - 1])) {
        --end;
    }
    return metrics.horizontalAdvance(piece.first(end).toString());
}

// One line of a message (no line break in it) broken into pieces that are
// each at most `width` wide. A piece ends after the last blank or '/' that
// lets it fit; where a run holds none within the width, after its last '_',
// '-' or '.' that does; else after the last character that fits (never
// inside a character made of several code points). Blanks at a break stay at
// the end of the piece before it, where they take no room. Joined, the
// pieces are the line.
QStringList BreakLine(const QString& line, const QFontMetricsF& metrics, qreal width)
{
    QStringList pieces;
    std::vector<qsizetype> bounds{0};
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, line);
    for (qsizetype at = characters.toNextBoundary(); at > 0; at = characters.toNextBoundary()) {
        bounds.push_back(at);
    }
    const std::size_t last = bounds.size() - 1;
    std::size_t first = 0;
    auto widthTo = [&](std::size_t end) {
        return InkWidth(metrics, QStringView(line).sliced(bounds[first], bounds[end] - bounds[first]));
    };
    while (first < last && widthTo(last) > width) {
        // The furthest end that fits: at least one character.
        std::size_t fits = first + 1;
        std::size_t over = last;
        while (over - fits > 1) {
            const std::size_t mid = fits + (over - fits) / 2;
            (widthTo(mid) <= width ? fits : over) = mid;
        }
        // Where the piece may end: after a character that has ink before it
        // in the piece.
        auto lastAfter = [&](auto breaksAfter) -> std::size_t {
            for (std::size_t end = fits; end > first + 1; --end) {
                const QChar before = line[bounds[end] - 1];
                const bool blankRunEnds = IsBlank(before) && !IsBlank(line[bounds[end]]);
                if ((blankRunEnds || breaksAfter(before)) && widthTo(end) > 0) {
                    return end;
                }
            }
            return 0;
        };
        std::size_t end = lastAfter([](QChar c) { return c == QLatin1Char('/'); });
        if (end == 0) {
            end = lastAfter([](QChar c) {
                return c == QLatin1Char('/') || c == QLatin1Char('_') || c == QLatin1Char('-') ||
                       c == QLatin1Char('.');
            });
        }
        if (end == 0) {
            end = fits;
        }
        pieces.append(line.sliced(bounds[first], bounds[end] - bounds[first]));
        first = end;
    }
    pieces.append(line.sliced(bounds[first]));
    return pieces;
}

// The text as it is shown at most `width` wide: each line of the message on
// lines of its own, a longer line broken as BreakLine says.
QString BrokenText(const QString& text, const QFontMetricsF& metrics, qreal width)
{
    QStringList shown;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        shown.append(BreakLine(line, metrics, width));
    }
    return shown.join(QLatin1Char('\n'));
}

// The box lays its text out by itself: it keeps a line whole up to a width
// of its own choosing and wraps a longer one at its blanks, while a word
// wider than the box is cut at the box's edge. So when the box is shown, on
// the screen it is shown on, its own label (which keeps the text, for the
// box's Copy) gives its place to a label that shows the same text broken by
// BreakLine: each line of the message stays one line while it fits the width
// a box may take; a longer one is broken to that width, and every character
// is shown. A text taller than the box may be on the screen's available
// height scrolls.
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
    // The scroll area and label in place of the box's own label, made at the
    // first showing.
    static QScrollArea* TextArea(QMessageBox& box, QLabel& boxLabel)
    {
        if (auto* area = box.findChild<QScrollArea*>(MessageAreaName)) {
            return area;
        }
        auto* area = new QScrollArea(&box);
        area->setObjectName(MessageAreaName);
        area->setFrameShape(QFrame::NoFrame);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        auto* text = new QLabel;
        text->setObjectName(MessageTextName);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(false);
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setTextInteractionFlags(boxLabel.textInteractionFlags());
        text->setContentsMargins(boxLabel.contentsMargins());
        area->setWidget(text);
        if (box.layout()->replaceWidget(&boxLabel, area) == nullptr) {
            delete area;
            return nullptr;
        }
        boxLabel.hide();
        // The box's children are shown before the box's show event comes.
        area->show();
        return area;
    }

    static void Fit(QMessageBox& box)
    {
        auto* boxLabel = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QScreen* screen = box.screen();
        QLayout* layout = box.layout();
        if (boxLabel == nullptr || layout == nullptr || screen == nullptr) {
            return;
        }
        QScrollArea* area = TextArea(box, *boxLabel);
        auto* text = area == nullptr ? nullptr : qobject_cast<QLabel*>(area->widget());
        if (text == nullptr) {
            return;
        }
        const QString message = boxLabel->text();
        const QFontMetricsF metrics(text->font());
        const QMargins margins = text->contentsMargins();
        // One pixel more than the text, so that rounding never cuts it.
        const int pad = margins.left() + margins.right() + 1;
        qreal widest = 0;
        for (const QString& line : message.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
            widest = std::max(widest, InkWidth(metrics, line));
        }
        auto showBroken = [&](int labelWidth) {
            text->setText(BrokenText(message, metrics, labelWidth - pad));
            text->resize(labelWidth, text->sizeHint().height());
        };

        // What the box puts around the text (icon, spacing, margins, the
        // buttons below), measured with the text at full width and height.
        const QRect available = screen->availableGeometry();
        int width = static_cast<int>(std::ceil(widest)) + pad;
        const int fullHeight = available.height();
        area->setFixedSize(width, fullHeight);
        layout->invalidate();
        const QSize whole = layout->totalMinimumSize();
        const int roomWidth = BoxWidthLimit(available.width()) - std::max(0, whole.width() - width);
        const int roomHeight = available.height() - 2 * BoxScreenMargin - std::max(0, whole.height() - fullHeight);

        width = std::max(1, std::min(width, roomWidth));
        showBroken(width);
        if (text->height() <= roomHeight) {
            area->setFocusPolicy(Qt::NoFocus);
            area->setFixedSize(width, text->height());
        } else {
            const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
            width = std::max(1, std::min(width, roomWidth - bar));
            showBroken(width);
            area->setFocusPolicy(Qt::StrongFocus);
            area->setFixedSize(width + bar, std::max(1, roomHeight));
        }
        layout->invalidate();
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
