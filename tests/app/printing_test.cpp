// Printing: the page size of the printer lent to the drawing, the drawing on
// the page against the screen's, the file-name stamp, the page given back
// after a failure, a cancelled and a failing printer, and the sample project
// printed to a PDF file that is turned into a PNG picture in the build
// folder (printing/sample-a4.png).

#include <QImage>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QtTest>

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "app/printing.h"
#include "app/roundabout_main_form.h"
#include "app/view_commands.h"
#include "app_test_support.h"
#include "roundabout/roundabout.h"
#include "view_test_support.h"

using namespace tolve;
using tolve::test::RecordingSurface;
using tolve::test::ScriptedPrompt;
using Kind = RecordingSurface::Kind;
namespace fs = std::filesystem;

namespace {

// A4 in twips, at 1440 twips to the inch: 210 mm is 8.2677 in, or 11905.5 twips, rounded to 11906;
// 297 mm gives 16837.8, rounded to 16838.
constexpr double A4WidthTwips = 11906;
constexpr double A4HeightTwips = 16838;

// Chooses a PDF file (or cancels) in place of the printer dialog.
class PdfChooser : public PrinterChooser {
public:
    // Counts every call; an empty file means a cancelled choice and returns false without touching
    // the printer. Otherwise it sets PDF output to the file on A4 portrait with the chosen copy
    // count.
    bool ChoosePrinter(QPrinter& printer) override
    {
        ++asked;
        if (file.empty()) {
            return false;
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setCopyCount(copies);
        return true;
    }
    fs::path file;
    // Passed to setCopyCount; sampleToPdfAndPng uses 3.
    int copies = 1;
    int asked = 0;
};

// Records the page the window lends the drawing while it draws.
class PageWatchingSurface : public RecordingSurface {
public:
    // On each line it samples the page size the form holds at that moment, the page lent to the
    // drawing, and can throw to stand for a printer failing part way through.
    PageWatchingSurface(RoundaboutMainForm& form, double w, double h) : RecordingSurface(w, h), form_(form) {}
    void Line(double x1, double y1, double x2, double y2, int16_t color) override
    {
        // The sample is taken before the throw, so a failing drawing still shows which page was
        // lent.
        pageWidth = form_.PageWidth();
        pageHeight = form_.PageHeight();
        if (failOnLine) {
            throw std::runtime_error("printer out of paper");
        }
        RecordingSurface::Line(x1, y1, x2, y2, color);
    }
    double pageWidth = 0;
    double pageHeight = 0;
    bool failOnLine = false;

private:
    RoundaboutMainForm& form_;
};

// An absolute tolerance of 1e-6, used for twip coordinates and angles.
bool Near(double a, double b) { return std::fabs(a - b) < 1e-6; }

// Counts the pixels in the area, edges included, whose red, green and blue add up to less than
// 600, out of 765 for white. Pure red (255, 0, 0) gives 255 and counts; light grey (210, 210, 210)
// gives 630 and does not.
int CountInk(const QImage& image, const QRect& area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            n += (qRed(p) + qGreen(p) + qBlue(p) < 600) ? 1 : 0;
        }
    }
    return n;
}

} // namespace

class PrintingTest : public QObject {
    Q_OBJECT
private slots:
    // The sample is copied into a temporary folder so printing never writes beside the source
    // data; the stamp checks compare against this copy's path.
    void initTestCase()
    {
        data_ = std::make_unique<tolve::test::IsolatedDataFolder>();
        QVERIFY(dir_.isValid());
        project_ = fs::path(dir_.path().toStdString()) / "sample.rnd";
        fs::copy_file(tolve::test::SourceData("sample.rnd"), project_);
    }

    void a4PortraitPage()
    {
        QPrinter printer;
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        const QSizeF paper = Printing::PaperTwips(printer);
        QCOMPARE(paper.width(), A4WidthTwips);
        QCOMPARE(paper.height(), A4HeightTwips);

        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        form.OpSettings().ViewSettings()->SetScaleFactor(500);
        PageWatchingSurface page(form, paper.width(), paper.height());
        Printing::DrawPage(form, page);
        // 210 mm by 297 mm of paper; at 1:500 105 m by about 149 m of the world.
        QVERIFY(std::fabs(page.pageWidth - 0.210) < 0.0002);
        QVERIFY(std::fabs(page.pageHeight - 0.297) < 0.0002);
        QVERIFY(std::fabs(500 * page.pageWidth - 105) < 0.1);
        QVERIFY(std::fabs(500 * page.pageHeight - 148.5) < 0.1);
        // Once DrawPage returns, the form's page is back to 1 by 1 and the scale is unchanged.
        QCOMPARE(form.PageWidth(), 1.0);
        QCOMPARE(form.PageHeight(), 1.0);
        QCOMPARE(form.OpSettings().ViewSettings()->ScaleFactor(), 500.0);
    }

    void pageDrawingIsTheScreenDrawing()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        form.OpSettings().ViewSettings()->SetScaleFactor(500);
        form.OpSettings().ViewSettings()->SetDirection(0.3);
        VPathIDListClass& shown = form.VPathIDSelList();
        // GenerateSelectedVehiclePaths builds the geometry for these three paths, so both drawings
        // include them.
        shown = tolve::test::ListOf({{1, 3, 1}, {2, 4, 2}, {3, 2, 3}});
        form.Roundabout()->GenerateSelectedVehiclePaths(shown);

        RecordingSurface screen;
        form.DrawRoundabout(screen);
        RecordingSurface page(A4WidthTwips, A4HeightTwips);
        Printing::DrawPage(form, page);

        // Same scale, page centred on the roundabout: a page point is the
        // screen point moved by the difference of the two centres.
        const double dx = (A4WidthTwips - screen.Width()) / 2;
        const double dy = (A4HeightTwips - screen.Height()) / 2;
        // Lines within one twip of the page edge are left out of the match.
        auto inside = [](const RecordingSurface::Call& c) {
            auto in = [](double x, double y) { return x > 1 && x < A4WidthTwips - 1 && y > 1 && y < A4HeightTwips - 1; };
            return in(c.x1, c.y1) && in(c.x2, c.y2);
        };
        // An arc may reach one surface through the circle primitive and the
        // other as chords (the choice depends on where the circle lies on
        // the surface): a chord's ends lie on its circle, a dash along a
        // chord within the sagitta of its circle.
        auto onCircle = [](const RecordingSurface::Call& circle, double x, double y) {
            return std::fabs(std::hypot(x - circle.x1, y - circle.y1) - circle.radius) < 1e-4 * (1 + circle.radius);
        };
        const auto pageCircles = page.Of(Kind::Circle);
        const auto screenCircles = screen.Of(Kind::Circle);
        const auto screenLines = screen.Of(Kind::Line);
        int lines = 0;
        int chords = 0;
        // Each remaining page line must be either a screen line of the same colour shifted by (dx,
        // dy) or a chord of a screen circle of the same colour.
        for (const auto& c : page.Of(Kind::Line)) {
            // The north arrow sits where its surface puts it; a dash of no
            // length, where the pattern ends on a chord's end up to
            // rounding, shows nothing.
            if (!inside(c) || c.color == 8 || std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 1e-6) {
                continue;
            }
            ++lines;
            bool found = false;
            for (const auto& s : screenLines) {
                if (s.color == c.color && Near(s.x1 + dx, c.x1) && Near(s.y1 + dy, c.y1) && Near(s.x2 + dx, c.x2) &&
                    Near(s.y2 + dy, c.y2)) {
                    found = true;
                    break;
                }
            }
            // The !found test keeps a line already matched from also being counted as a chord, and
            // stops after the first circle that fits.
            for (const auto& s : screenCircles) {
                if (!found && s.color == c.color && onCircle(s, c.x1 - dx, c.y1 - dy) && onCircle(s, c.x2 - dx, c.y2 - dy)) {
                    found = true;
                    ++chords;
                }
            }
            QVERIFY2(found, qPrintable(QString("page line %1,%2 %3,%4").arg(c.x1).arg(c.y1).arg(c.x2).arg(c.y2)));
        }
        // Guards against a pass with almost nothing compared.
        QVERIFY(lines > 50);
        QVERIFY(!pageCircles.empty());
        // Each page circle must be a shifted screen circle with the same radius and angles, or
        // else the circle of some screen line of its colour.
        for (const auto& c : pageCircles) {
            bool found = false;
            for (const auto& s : screenCircles) {
                found = found || (s.color == c.color && Near(s.x1 + dx, c.x1) && Near(s.y1 + dy, c.y1) &&
                                  Near(s.radius, c.radius) && Near(s.start, c.start) && Near(s.end, c.end));
            }
            for (const auto& s : screenLines) {
                if (!found && s.color == c.color) {
                    // The page circle's centre is moved back into screen coordinates before the
                    // screen line's ends are tested against it.
                    RecordingSurface::Call moved = c;
                    moved.x1 -= dx;
                    moved.y1 -= dy;
                    found = onCircle(moved, s.x1, s.y1) && onCircle(moved, s.x2, s.y2);
                }
            }
            QVERIFY2(found, qPrintable(QString("page circle %1,%2 r %3").arg(c.x1).arg(c.y1).arg(c.radius)));
        }
        qInfo("%d page lines, %d of them chords of screen circles; %d page circles", lines, chords,
              int(pageCircles.size()));
        // The paths of the three types are on the page: CAL, SIIL, SIOL colours.
        for (int16_t colour : {9, 11, 13}) {
            bool any = false;
            for (const auto& c : page.calls) {
                any = any || (c.kind != Kind::Text && c.color == colour);
            }
            QVERIFY2(any, qPrintable(QString::number(colour)));
        }
        // The leg numbers, then the stamp: the project file's name in the
        // top-left corner, 50 twips in, in Courier New 10 on an opaque ground.
        const auto pageTexts = page.Of(Kind::Text);
        const auto screenTexts = screen.Of(Kind::Text);
        // The page has one more text than the screen, the stamp drawn last, so the first texts
        // pair up in order.
        QCOMPARE(pageTexts.size(), screenTexts.size() + 1);
        for (std::size_t i = 0; i < screenTexts.size(); ++i) {
            QCOMPARE(pageTexts[i].text, screenTexts[i].text);
            QVERIFY(Near(pageTexts[i].x1, screenTexts[i].x1 + dx) && Near(pageTexts[i].y1, screenTexts[i].y1 + dy));
        }
        const auto& stamp = page.calls.back();
        QVERIFY(stamp.kind == Kind::Text);
        QCOMPARE(stamp.text, project_.string());
        QVERIFY(Near(stamp.x1, 50) && Near(stamp.y1, 50));
        QCOMPARE(stamp.font, std::string("Courier New"));
        QCOMPARE(stamp.fontSize, 10.0);
        QVERIFY(!stamp.transparent);
    }

    // With no file the stamp is still drawn, as an empty string, and it is the page's only text.
    void neverSavedProjectPrintsAnEmptyStamp()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({});
        RecordingSurface page(A4WidthTwips, A4HeightTwips);
        Printing::DrawPage(form, page);
        QCOMPARE(page.Of(Kind::Text).size(), std::size_t{1});
        QCOMPARE(page.calls.back().text, std::string());
    }

    // While drawing, the lent page is the A4 size in metres, well under 0.5; after the throw the
    // form's page is 1 by 1 again.
    void aFailingDrawingGivesThePageBack()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        PageWatchingSurface page(form, A4WidthTwips, A4HeightTwips);
        page.failOnLine = true;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, Printing::DrawPage(form, page));
        QVERIFY(page.pageWidth < 0.5);
        QCOMPARE(form.PageWidth(), 1.0);
        QCOMPARE(form.PageHeight(), 1.0);
    }

    // On a cancel the chooser is asked once, no message is shown, the page is never lent and the
    // busy depth ends at zero.
    void cancelledPrintStaysQuiet()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        PdfChooser chooser;
        form.Commands().SetPrinterChooser(&chooser);
        QVERIFY(form.mnuFile(6)->isEnabled());
        form.mnuFile(6)->trigger();
        QCOMPARE(chooser.asked, 1);
        QVERIFY(prompt.messages.empty());
        QCOMPARE(form.PageWidth(), 1.0);
        QCOMPARE(prompt.busyDepth, 0);
    }

    // The folder does not exist, so the PDF cannot be written: FilePrint returns false after one
    // Critical message whose text starts with the given prefix (rfind at position 0), and no file
    // is left behind.
    void failingPrinterAbortsAndSaysSo()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        PdfChooser chooser;
        chooser.file = fs::path(dir_.path().toStdString()) / "no such folder" / "page.pdf";
        QVERIFY(!Printing::FilePrint(form, chooser, prompt));
        QCOMPARE(prompt.messages.size(), std::size_t{1});
        QVERIFY(prompt.messages[0].text.rfind("The drawing could not be printed:\n", 0) == 0);
        QCOMPARE(prompt.messages[0].title, std::string("TOLVE - Print"));
        QCOMPARE(prompt.messages[0].icon, AppPrompt::Icon::Critical);
        QVERIFY(!fs::exists(chooser.file));
        QCOMPARE(form.PageWidth(), 1.0);
        QCOMPARE(prompt.busyDepth, 0);
    }

    void sampleToPdfAndPng()
    {
        ScriptedPrompt prompt;
        RoundaboutMainForm form(prompt);
        form.Load({project_.string()});
        form.OpSettings().ViewSettings()->SetScaleFactor(500);
        VPathIDListClass& shown = form.VPathIDSelList();
        shown = tolve::test::ListOf({{1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {2, 4, 2}, {3, 2, 3}});
        form.Roundabout()->GenerateSelectedVehiclePaths(shown);

        // Kept in the build folder so the printed page can be looked at after the run.
        const fs::path folder = fs::path(TOLVE_BINARY_DIR) / "printing";
        fs::create_directories(folder);
        PdfChooser chooser;
        chooser.file = folder / "sample-a4.pdf";
        chooser.copies = 3;
        fs::remove(chooser.file);
        form.Commands().SetPrinterChooser(&chooser);
        form.mnuFile(6)->trigger();
        QVERIFY2(prompt.messages.empty(), prompt.messages.empty() ? "" : prompt.messages[0].text.c_str());
        QVERIFY(fs::exists(chooser.file));
        // PDF files start with the four bytes %PDF.
        std::ifstream in(chooser.file, std::ios::binary);
        std::string head(4, '\0');
        in.read(head.data(), 4);
        QCOMPARE(head, std::string("%PDF"));

        // 100 dots per inch: an A4 page is 827 by 1169 pixels.
        const fs::path stem = folder / "sample-a4";
        QProcess pdftoppm;
        pdftoppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                                   QStringLiteral("-singlefile"),
                                                   QString::fromStdString(chooser.file.string()),
                                                   QString::fromStdString(stem.string())});
        QVERIFY(pdftoppm.waitForFinished(60000));
        QCOMPARE(pdftoppm.exitCode(), 0);
        QImage picture(QString::fromStdString(stem.string() + ".png"));
        QVERIFY(!picture.isNull());
        // 8.27 in by 11.69 in at 100 dots per inch; rounding may move either side by one pixel.
        QVERIFY(std::abs(picture.width() - 827) <= 1 && std::abs(picture.height() - 1169) <= 1);
        // Converted so that pixel() gives RGB values whatever format the PNG was loaded in.
        picture = picture.convertToFormat(QImage::Format_RGB32);
        // The layout around the page centre, the stamp in the top-left corner,
        // and blank paper near the bottom-right corner.
        const QPoint centre(picture.width() / 2, picture.height() / 2);
        // A 300 by 300 box at the centre needs more than 800 dark pixels; the 300 by 25 strip at
        // (5, 5) holds the stamp; a 30 by 30 box 10 pixels in from the bottom-right corner must be
        // blank.
        QVERIFY(CountInk(picture, QRect(centre - QPoint(150, 150), QSize(300, 300))) > 800);
        QVERIFY(CountInk(picture, QRect(5, 5, 300, 25)) > 50);
        QCOMPARE(CountInk(picture, QRect(picture.width() - 40, picture.height() - 40, 30, 30)), 0);
    }

    void withoutPrintersThePageGoesToAPdfFile()
    {
        // Without printers, the chooser asks for a file through the prompt; an empty prompt.files
        // answers that dialog as cancelled.
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
            QSKIP("this system has a printer: the printer dialog is shown instead");
        }
        ScriptedPrompt prompt;
        QtPrinterChooser chooser(prompt, nullptr);
        QPrinter printer;
        QVERIFY(!chooser.ChoosePrinter(printer));  // the file dialog cancelled
        QCOMPARE(prompt.fileDialogs.size(), std::size_t{1});
        prompt.files.push_back(fs::path(dir_.path().toStdString()) / "drawing");
        QVERIFY(chooser.ChoosePrinter(printer));
        QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
        // The .pdf extension is added to the name given.
        QCOMPARE(printer.outputFileName().toStdString(), dir_.path().toStdString() + "/drawing.pdf");
        QVERIFY(prompt.messages.empty());
    }

private:
    // Created in initTestCase and kept until the test object is destroyed, so every test uses the
    // same isolated folder.
    std::unique_ptr<tolve::test::IsolatedDataFolder> data_;
    QTemporaryDir dir_;
    fs::path project_;
};

// QTEST_MAIN builds the application and runs the slots in order, starting with initTestCase.
QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
