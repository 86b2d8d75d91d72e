/*
 * Prints the main window's roundabout drawing on one page. FilePrint sets up a screen-resolution
 * QPrinter, lets a PrinterChooser pick the output, then paints through a QPainterSurface whose
 * size is the paper in twips. QtPrinterChooser writes a PDF file when no printer is installed.
 * While DrawPage runs, PrintedPage gives the window the printed page's size; DrawPage then stamps
 * the data file name near the top-left corner. Any failure is shown through the prompt, and the
 * print call returns false.
 */
#include "app/printing.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>
#include <exception>

#include "app/app_prompt.h"
#include "app/drawing_surface.h"
#include "app/qpainter_surface.h"
#include "app/roundabout_main_form.h"
#include "geometry/run_time_error.h"

namespace tolve {
namespace {

// There are 1440 twips per inch and 25.4 mm per inch, so about 56.69 twips per millimetre.
constexpr double TwipsPerMillimetre = 1440.0 / 25.4;

// The window's page is the printed page while it lives.
class PrintedPage {
public:
    PrintedPage(RoundaboutMainForm& form, const DrawingSurface& page) : form_(form)
    {
        // The page is stored in page metres. The destructor restores 1.0 by 1.0 even when drawing
        // throws, so the window's own drawing returns to its usual page.
        form_.SetPageHeight(page.Height() / RoundaboutMainForm::TwipsPerPageMetre);
        form_.SetPageWidth(page.Width() / RoundaboutMainForm::TwipsPerPageMetre);
    }
    ~PrintedPage()
    {
        form_.SetPageWidth(1.0);
        form_.SetPageHeight(1.0);
    }
    PrintedPage(const PrintedPage&) = delete;
    PrintedPage& operator=(const PrintedPage&) = delete;

private:
    RoundaboutMainForm& form_;
};

std::string Description(const std::exception& e)
{
    // A RunTimeError's own description is preferred over what().
    if (const auto* runTime = dynamic_cast<const RunTimeError*>(&e)) {
        return runTime->Description();
    }
    return e.what();
}

} // namespace

bool QtPrinterChooser::ChoosePrinter(QPrinter& printer)
{
    // No installed printer: the user picks a PDF file instead. "plan" becomes "plan.pdf", while a
    // name that already has any extension is kept.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        const auto file = prompt_.ChooseSaveFile("Print to PDF File", "PDF Files (*.pdf)", "PDF Files (*.pdf)", {});
        if (!file) {
            return false;
        }
        std::filesystem::path name = *file;
        if (name.extension().empty()) {
            name += ".pdf";
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(name.string()));
        return true;
    }
    QPrintDialog dialog(&printer, parent_);
    // Only one whole page is ever drawn, so page ranges, selection, print-to-file and current-page
    // choices are turned off.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return prompt_.Exec(dialog) == QDialog::Accepted;
}

namespace Printing {

QSizeF PaperTwips(const QPrinter& printer)
{
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    // Example: 210 mm wide paper gives 210 × 56.69 ≈ 11905.5, which rounds to 11906 twips.
    return {std::round(paper.width() * TwipsPerMillimetre), std::round(paper.height() * TwipsPerMillimetre)};
}

void DrawPage(RoundaboutMainForm& form, DrawingSurface& page)
{
    PrintedPage printed(form, page);
    form.DrawRoundabout(page);
    // Device point (50, 50) is mapped to world coordinates so the file name lands just inside the
    // top-left corner.
    const PointRecord corner = form.Drawing().DeviceToWorld({50, 50, 0}, page);
    // The file name is drawn on an opaque background; transparency is restored afterwards.
    page.SetFontTransparent(false);
    page.SetFontName("Courier New");
    page.SetFontSize(10);
    form.Drawing().DrawText(page, corner, form.DataFilename().string(), -1, -1);
    page.SetFontTransparent(true);
}

bool FilePrint(RoundaboutMainForm& form, PrinterChooser& chooser, AppPrompt& prompt)
{
    // Pens are measured in device pixels: at screen resolution a line of
    // width 1 is as heavy on paper as on the screen (a printer's own pixel
    // would make it a hairline).
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setFullPage(true);
    printer.setDocName(QString::fromStdString(form.DataFilename().filename().string()));
    if (!chooser.ChoosePrinter(printer)) {
        return false;
    }
    BusyPointer busy(prompt);
    // Full-page mode is set again after the chooser, which works on the same printer object.
    printer.setFullPage(true);
    // The copy count is kept between 1 and 32767.
    printer.setCopyCount(std::clamp(printer.copyCount(), 1, 32767));

    auto fail = [&](const std::string& reason) {
        prompt.Message("The drawing could not be printed:\n" + reason, Printing::PrintTitle,
                       AppPrompt::Icon::Critical);
        return false;
    };
    QPainter painter;
    if (!painter.begin(&printer)) {
        // The message names the output file when printing to a file, and otherwise the printer.
        return fail("the printer could not be started (" +
                    (printer.outputFileName().isEmpty() ? printer.printerName().toStdString()
                                                        : printer.outputFileName().toStdString()) +
                    ").");
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF paper = PaperTwips(printer);
    // The surface is measured in paper twips and uses the printer's resolution on both axes.
    QPainterSurface page(painter, paper.width(), paper.height(), printer.resolution(), printer.resolution());
    try {
        DrawPage(form, page);
    } catch (const std::exception& e) {
        // The job is aborted before the painter ends, so nothing partly drawn is sent.
        printer.abort();
        painter.end();
        return fail(Description(e));
    } catch (...) {
        printer.abort();
        painter.end();
        return fail("unknown error");
    }
    // A failed end, or a printer left in its error state, is still reported as a failure after a
    // successful drawing.
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        return fail("the printer reported an error.");
    }
    return true;
}

} // namespace Printing
} // namespace tolve
