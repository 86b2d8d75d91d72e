/*
 * Supplies test doubles and environment setup for the Qt Test programs. RecordingSurface keeps pen
 * style, pen width, font and current position as state set by the setter calls. Each Line, Circle
 * or Print copies that state into a Call appended to calls, so a test sets state before it draws.
 * ScriptedPrompt answers questions and file choices from queues the test fills beforehand, and
 * records everything shown. IsolatedDataFolder changes the process environment and the program's
 * global folders in its constructor. RestartUnderXvfb replaces the running process, so any work
 * done before it is lost.
 */
#pragma once

// Helpers shared by the application's Qt Test programs: a drawing surface
// that records what is drawn, a prompt whose answers a test scripts, and an
// isolated per-user data folder.

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app_prompt.h"
#include "app/drawing_surface.h"
#include "model/process_globals.h"
#include "model/utility_file_ops.h"

namespace tolve::test {

// Pixels of the rectangle whose red, green and blue each lie within
// tolerance of the colour's (smoothed lines and pictures match few pixels
// exactly).
inline int CountNear(const QImage& image, const QRect& area, QRgb colour, int tolerance)
{
    int n = 0;
    // QRect's bottom() and right() are inclusive, so a 10 by 10 rectangle at (0,0) visits x and y
    // from 0 to 9, which is 100 pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The test is strict: with a tolerance of 10, a channel 9 away matches and one 10 away
            // does not. A tolerance of 0 matches nothing, and alpha is never compared.
            n += (std::abs(qRed(p) - qRed(colour)) < tolerance && std::abs(qGreen(p) - qGreen(colour)) < tolerance &&
                  std::abs(qBlue(p) - qBlue(colour)) < tolerance)
                     ? 1
                     : 0;
        }
    }
    return n;
}

// Records every call in order. Texts are 100 twips wide per character and
// 200 twips high.
class RecordingSurface : public DrawingSurface {
public:
    enum class Kind { Line, Circle, Text };
    // Only the fields that its kind fills are meaningful; the rest keep these defaults.
    struct Call {
        Kind kind = Kind::Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // line ends; circle centre in x1, y1
        // start and end are the arc angles passed to Circle as given, with no conversion.
        double radius = 0, start = 0, end = 0;
        int16_t color = 0;
        int16_t style = 0;
        int16_t width = 0;
        std::string text;
        // Only text calls set this; line and circle records leave it true.
        bool transparent = true;
        std::string font;
        double fontSize = 0;
    };

    // The size is only reported back through Width and Height; drawing calls are not clipped to
    // it.
    RecordingSurface(double width = 56700, double height = 56700) : width_(width), height_(height) {}

    double Width() const override { return width_; }
    double Height() const override { return height_; }
    // Style and width are state: they apply to every later Line and Circle until changed, and are
    // not recorded on text.
    void SetDrawStyle(int16_t style) override { style_ = style; }
    void SetDrawWidth(int16_t width) override { penWidth_ = width; }
    void Line(double x1, double y1, double x2, double y2, int16_t color) override
    {
        Call c;
        c.kind = Kind::Line;
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2, c.color = color, c.style = style_, c.width = penWidth_;
        calls.push_back(c);
    }
    void Circle(double cx, double cy, double radius, int16_t color, double start, double end) override
    {
        Call c;
        c.kind = Kind::Circle;
        c.x1 = cx, c.y1 = cy, c.radius = radius, c.color = color, c.start = start, c.end = end, c.style = style_;
        c.width = penWidth_;
        calls.push_back(c);
    }
    void SetFontTransparent(bool transparent) override { transparent_ = transparent; }
    void SetFontName(const std::string& name) override { font_ = name; }
    void SetFontSize(double points) override { fontSize_ = points; }
    // Fixed metrics let a test work out layout by hand: "abc" measures 300 wide and 200 high
    // whatever font is set. size() counts bytes, so a multi-byte UTF-8 character counts as several
    // characters.
    double TextWidth(const std::string& text) override { return 100.0 * static_cast<double>(text.size()); }
    double TextHeight(const std::string&) override { return 200.0; }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    // Print uses the position set last and never advances it, so two prints with no SetCurrentX
    // between them are recorded at the same point.
    void Print(const std::string& text) override
    {
        Call c;
        c.kind = Kind::Text;
        c.x1 = x_, c.y1 = y_, c.text = text, c.transparent = transparent_, c.font = font_, c.fontSize = fontSize_;
        calls.push_back(c);
    }

    // Returns copies in recording order, so a test can pick the nth line without counting circles
    // and texts.
    std::vector<Call> Of(Kind kind) const
    {
        std::vector<Call> out;
        for (const Call& c : calls) {
            if (c.kind == kind) {
                out.push_back(c);
            }
        }
        return out;
    }

    std::vector<Call> calls;

private:
    double width_;
    double height_;
    int16_t style_ = 0;
    // Before any SetDrawWidth call, lines and circles record a width of 1 and a style of 0.
    int16_t penWidth_ = 1;
    bool transparent_ = true;
    std::string font_;
    double fontSize_ = 0;
    double x_ = 0;
    double y_ = 0;
};

// A prompt answered by the test: scripted answers, recorded messages.
class ScriptedPrompt : public AppPrompt {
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
    Answer AskYesNoCancel(const std::string& text, const std::string& title) override
    {
        // The question is recorded before the queue is checked, so an unexpected question still
        // shows up in questions.
        questions.push_back({text, title, Icon::None});
        if (answers.empty()) {
            // qFail records a failure in the running test but does not stop the code under test,
            // which receives Cancel and carries on.
            QTest::qFail("unexpected question", __FILE__, __LINE__);
            return Answer::Cancel;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    bool AskYesNo(const std::string& text, const std::string& title) override
    {
        // Takes from the same answers queue, so a scripted No and a scripted Cancel both give
        // false.
        return AskYesNoCancel(text, title) == Answer::Yes;
    }
    std::optional<std::filesystem::path> ChooseFolder(const std::string& title,
                                                      const std::filesystem::path&) override
    {
        // The three choosers share the files queue, ignore their filters and start folder, and
        // record only the title.
        return NextFile(title);
    }
    std::optional<std::filesystem::path> ChooseOpenFile(const std::string& title, const std::string&,
                                                        const std::string&, const std::filesystem::path&) override
    {
        return NextFile(title);
    }
    std::optional<std::filesystem::path> ChooseSaveFile(const std::string& title, const std::string&,
                                                        const std::string&, const std::filesystem::path&) override
    {
        return NextFile(title);
    }
    int Exec(QDialog& dialog) override
    {
        dialogs.push_back(dialog.objectName().toStdString());
        // With no onDialog handler, every dialog is rejected without being shown. The handler
        // receives the dialog to drive and returns its result code.
        return onDialog ? onDialog(dialog) : QDialog::Rejected;
    }
    // Counts nesting: each true adds 1 and each false subtracts 1, so balanced calls return to 0.
    void SetBusy(bool busy) override { busyDepth += busy ? 1 : -1; }

    std::optional<std::filesystem::path> NextFile(const std::string& title)
    {
        fileDialogs.push_back(title);
        // An empty queue answers like a cancelled chooser. A nullopt entry in the queue scripts a
        // cancel in the middle of a sequence.
        if (files.empty()) {
            return std::nullopt;
        }
        auto f = files.front();
        files.pop_front();
        return f;
    }

    std::vector<Shown> messages;
    std::vector<Shown> questions;
    std::deque<Answer> answers;
    std::deque<std::optional<std::filesystem::path>> files;
    std::vector<std::string> fileDialogs;
    std::vector<std::string> dialogs;
    std::function<int(QDialog&)> onDialog;
    int busyDepth = 0;
};

// A per-user data folder of its own for the test program, and the source
// tree's data folder as the program's read-only data.
class IsolatedDataFolder {
public:
    IsolatedDataFolder()
    {
        // If the temporary folder could not be made, QVERIFY records the failure and returns,
        // which skips the rest of the setup.
        QVERIFY(home_.isValid());
        // The variable is set before InitUserDataFolder is called, so that call runs with it in
        // place. It stays set after this object is destroyed.
        setenv("XDG_DATA_HOME", home_.path().toStdString().c_str(), 1);
        SetProgramFolder(TOLVE_SOURCE_DIR);
        SetUserDataFolder(UtilityFileOps::InitUserDataFolder());
    }
    std::filesystem::path Home() const { return home_.path().toStdString(); }

private:
    // QTemporaryDir deletes the folder and its contents when the object is destroyed.
    QTemporaryDir home_;
};

inline std::filesystem::path SourceData(const std::string& name)
{
    return std::filesystem::path(TOLVE_SOURCE_DIR) / "data" / name;
}

inline std::filesystem::path TestData(const std::string& name)
{
    return std::filesystem::path(TOLVE_TEST_DATA_DIR) / name;
}

// Runs this test program again inside xvfb-run on a real X server (the xcb
// platform) and does not come back; returns at once when already there. A
// program that cannot start xvfb-run ends with status 1.
inline void RestartUnderXvfb(int argc, char* argv[])
{
    // The marker is inherited by the relaunched process, so that process returns here instead of
    // starting xvfb-run again.
    if (std::getenv("TOLVE_UNDER_XVFB") != nullptr) {
        return;
    }
    setenv("TOLVE_UNDER_XVFB", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The -a option makes xvfb-run pick a free display number, and the screen setting travels as
    // one argument. The casts only satisfy execvp's signature.
    std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
                            const_cast<char*>("-screen 0 1280x1024x24")};
    for (int i = 0; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    // execvp needs a null-terminated argument array.
    args.push_back(nullptr);
    // execvp returns only if it fails; on success the test program restarts under xvfb-run with
    // its original arguments.
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    std::exit(1);
}

} // namespace tolve::test
